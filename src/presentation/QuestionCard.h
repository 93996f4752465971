#pragma once

#include "ui/PictureBox.h"

#include <QSet>
#include <QWidget>
#include <array>

class BookmarkStar;
class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class Query;
class WebView;

// The question card shared by the browse, error-prone, my-wrong and practice-review windows: one
// question with its correct answer. The card builds its own controls (title, type, options,
// explanation, animation frame and picture) in the standard arrangement; the host places the card and
// hands it the number line, jump box and navigation buttons of its own bar.
class QuestionCard : public QWidget
{
    Q_OBJECT

  public:
    struct Options {
        bool wrapOptions = true;
        // How the picture is drawn at its natural size (stretched, it always fills its area).
        PictureBox::Drawing naturalDrawing = PictureBox::Drawing::NaturalTopLeft;
        QSize mediaSize{320, 200};
        // The bookmark star beside the title, for rows that carry a subId.
        bool bookmarkStar = true;
    };

    explicit QuestionCard(QWidget *parent = nullptr) : QuestionCard(Options{}, parent) {}
    QuestionCard(const Options &options, QWidget *parent);

    // The host's own controls; any of them may be left out.
    void attachNavigation(QLabel *lbl2, QLineEdit *Edit2, QAbstractButton *btnFirst,
                          QAbstractButton *btnPrior, QAbstractButton *btnNext, QAbstractButton *btnEnd);

    // Fills the card from the current row of the host's result. An empty result shows the empty card.
    // A title that cannot be deciphered or a picture that cannot be decoded raises the error and leaves
    // every control as it was.
    void ShowSubject(const Query &row);
    // "没有试题", nothing else, and no way to move.
    void ShowEmpty();
    // While hidden, the options are drawn plain and the explanation is left out (a question still to
    // be answered); showing them again redraws the current question with its answer.
    void SetAnswerHidden(bool hidden);
    bool AnswerHidden() const { return m_answerHidden; }

    static QColor OptionColour() { return Qt::black; }
    static QColor CorrectColour() { return Qt::red; }
    static const QString &EmptyText();

    QLabel *lbl2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *lblTitle;
    QLabel *lbl3;
    QLabel *lblOpta;
    QLabel *lblOptb;
    QLabel *lblOptc;
    QLabel *lbloptd;
    QLabel *lblInfo;
    QFrame *group;
    WebView *WebBrowser1 = nullptr; // created with the first animation page
    PictureBox *pic;
    BookmarkStar *btnStar = nullptr; // hidden for rows without a subId
    QAbstractButton *btnFirst = nullptr;
    QAbstractButton *btnPrior = nullptr;
    QAbstractButton *btnNext = nullptr;
    QAbstractButton *btnEnd = nullptr;

  private:
    struct OptionLine {
        QString text;
        bool correct = false;
    };
    void setNavigation(int position, int count);
    void drawAnswer();
    std::array<OptionLine, 4> m_options;
    QString m_info;
    bool m_answerHidden = false;
    QSet<int> m_unreadableReported; // subIds whose title could not be read, said once each
};
