#pragma once

#include "core/Query.h"
#include "presentation/ListPager.h"
#include "presentation/QuestionCard.h"
#include "ui/Windows.h"

#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A window that pages through one open list of questions with their answers shown: the count line, the
// shared card, the four paging buttons and the jump box. The browse, error-prone, my-wrong-questions and
// practice-review windows derive from it and arrange these controls in rows of their own.
class CardListWindow : public QWidget
{
    Q_OBJECT

  public:
    // The window itself: its size and frame, how it stacks, and how its card draws.
    struct Shape {
        QSize size = Windows::FullWindowSize;
        Windows::Frame frame = Windows::Frame::Borderless;
        Windows::Stacking stacking = Windows::Stacking::Normal;
        QuestionCard::Options card;
        bool backdrop = true; // the background picture; without it a plain light background
    };

    QWidget *Image1 = nullptr; // the background picture
    QLabel *lbl1;              // "共【n】题"
    QLabel *lbl2;              // "第【i】题", written by the card
    QuestionCard *card;
    // The card's own controls, under the names the windows give them.
    QLabel *lbl3, *lblTitle, *lblOpta, *lblOptb, *lblOptc, *lbloptd, *lblInfo;
    PictureBox *pic;
    QFrame *group;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnEnd, *btnGoto;
    QLineEdit *Edit2;                                   // the number to jump to
    QLabel *Label7;                                     // "题" after the jump box
    Query q_subject{nullptr, Query::Reading::RowByRow}; // the list on display

    // Draws the current row, or the empty card for an empty list. A window that shows more of the row
    // than the card draws it after the card.
    virtual void ShowSubject();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnEndClick();
    void btnGotoClick();

  protected:
    CardListWindow(const QString &caption, const char *objectName, const Shape &shape, QWidget *parent);

    // Replaces the list with the rows of sql, shows their count and the first of them.
    void OpenList(const QStringList &sql, const QVariantList &values);
    // The same for the bank's questions whose subIds are listed, in the list's order; condition (on the
    // columns of subject, with values bound to its marks) narrows them. Questions no longer in the bank
    // are left out.
    void OpenListOf(const QList<int> &subIds, const QString &condition = QStringLiteral("1"),
                    const QVariantList &values = {});
    void ShowCount(int n);

    QLabel *MakeLabel(const QString &text, const char *name, int pixels = 17,
                      QFont::Weight weight = QFont::Normal);
    QPushButton *MakeButton(const QString &text, const char *name, int minimumWidth = 72);
    QRadioButton *MakeRadio(const QString &text, const char *name);
    // The paging buttons followed by the jump box, "题" and "跳转".
    QHBoxLayout *PagingRow();
    // A white strip that carries a row of labels over the background.
    QWidget *Strip(QHBoxLayout *row);
    // The white panel the card sits in, named name, with margins around the card.
    QFrame *CardPanel(const char *name, const QMargins &margins);
    // Lays out a window that judges each answer at once: the strips, the card in its panel (Panel2, of
    // cardHeight) and the answer pad below it. Returns the panel.
    QFrame *LayOutJudgedColumn(const QList<QHBoxLayout *> &strips, int cardHeight, QWidget *answerPad);
    // Their shape: a full window whose card wraps long options, as the answer pad sits beside them.
    static Shape JudgedShape();

    // The small review dialogs (a practice run's wrong answers, an exam's wrong questions): 793 x 561, a
    // thin frame, above the other windows, no background picture.
    static Shape ReviewDialogShape();
    struct ReviewPanels {
        QFrame *bar;   // Panel1: the paging controls, then barButtons on the right
        QFrame *sheet; // Panel2: holds the card
    };
    // Lays a review dialog out: the bar, the count line (with countsTail at its right end, if any) and
    // the card.
    ReviewPanels LayOutReviewDialog(const QList<QPushButton *> &barButtons, QWidget *countsTail = nullptr);

  private:
    std::optional<PagingControls> m_paging;
};

// A label's words (its accessible name follows them).
void SetLabelText(QLabel *label, const QString &text);
