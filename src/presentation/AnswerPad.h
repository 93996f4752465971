#pragma once

#include "AnswerControls.h"

#include <QWidget>
#include <optional>

class QLabel;

// The answer row of the windows that judge an answer at once: "请选择：", the option buttons ("√"/"X"
// for a true/false question, A-D otherwise; a multiple-choice answer is ticked letter by letter and
// handed in with "确认答案") and the verdict. The keys A-D (or 1-4) press the option buttons.
class AnswerPad : public QWidget
{
    Q_OBJECT

  public:
    explicit AnswerPad(QWidget *parent = nullptr);

    QLabel *Label8; // "请选择："
    QPushButton *btnOptA, *btnOptB, *btnOptC, *btnOptD;
    QPushButton *btnSubmit; // judges a multiple-choice answer
    QLabel *lblVerdict;

    // subType 0: no question. given: the stored answer once the question was answered; the buttons then
    // show it and take no other.
    void ShowQuestion(int subType, const std::optional<QString> &given);
    void ShowVerdict(const QString &text, bool right);
    // The standard verdict: right, or wrong with both answers as the learner reads them.
    static QString VerdictText(const QString &given, const QString &correct, int subType);
    // Reads a key of the window: true when it pressed a button.
    bool pressKey(int key);

  signals:
    // An answer in the stored form ("A"/"B" for true/false, letters A-D).
    void answered(const QString &given);

  private:
    void optionClicked(int index);
    void submitClicked();
    AnswerControls::Buttons m_buttons{};
    int m_subType = 0;
    bool m_open = false;
};
