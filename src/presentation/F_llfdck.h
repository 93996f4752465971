#pragma once

#include "core/Query.h"

#include <QPointer>
#include <QWidget>

class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class WebView;

// The subId of the question whose media the next Tllfdck shows; set by whoever opens one.
inline int EnlargeSubId = 0;

// The enlarge window for a question of the bank: its picture and its large animation page. It reads
// the question once, when it is created, and is never modal; several may be open at once.
class Tllfdck : public QWidget
{
    Q_OBJECT

  public:
    explicit Tllfdck(QWidget *parent = nullptr);

    QFrame *Panel1;
    PictureBox *pic;
    QFrame *group;
    WebView *WebBrowser1 = nullptr; // created when the question has an animation page
    QLabel *Label1;
    QPushButton *fdck;
    Query q_subject;

    void FormCreate();
    void fdckClick();
};

namespace forms
{
inline QPointer<Tllfdck> llfdck;
} // namespace forms
