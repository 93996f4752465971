#pragma once

#include "core/Query.h"

#include <QPointer>
#include <QWidget>

class PictureBox;
class QFrame;
class QLabel;
class QPushButton;

// The noteId (position in the current paper) of the question whose picture the next Tfdck shows.
inline int EnlargeNoteId = 0;

// The enlarge window for a question of the current exam paper: its picture only. It reads the question
// once, when it is created, and is never modal; several may be open at once.
class Tfdck : public QWidget
{
    Q_OBJECT

  public:
    explicit Tfdck(QWidget *parent = nullptr);

    QFrame *Panel1;
    PictureBox *pic;
    QLabel *Label1;
    QPushButton *fdck;
    Query q_note;

    void FormCreate();
    void fdckClick();
};

namespace forms
{
inline QPointer<Tfdck> fdck;
} // namespace forms
