/*
 * Lays out one answer row and turns clicks and keys into a single answered signal per question.
 * ShowQuestion resets the row for a question type and opens it only when no stored answer is
 * given. The click and key handlers all check the open flag, and the clicks close it before
 * emitting, so nothing more is emitted until ShowQuestion runs again.
 */
#include "AnswerPad.h"

#include "core/Codes.h"
#include "exam/ExamRules.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

namespace
{

const QString Letters = QStringLiteral("ABCD");

} // namespace

AnswerPad::AnswerPad(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnswerPad"));
    Label8 = new QLabel(QStringLiteral("请选择："), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(Art::CjkFont(17));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(Label8);
    m_buttons = AnswerControls::MakeButtons({&btnOptA, &btnOptB, &btnOptC, &btnOptD}, this, {}, 20);
    for (int i = 0; i < 4; ++i) {
        QPushButton *button = m_buttons[size_t(i)];
        button->setMinimumSize(62, 36);
        // A ticked letter of a multiple-choice answer stays pressed until it is judged.
        button->setStyleSheet(
            QStringLiteral("QPushButton { padding: 4px 8px; }"
                           " QPushButton:checked { background: #ffcdd2; color: #b71c1c; }"));
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, Guarded([this, i] { optionClicked(i); }));
    }
    btnSubmit = new QPushButton(QStringLiteral("确认答案"), this);
    btnSubmit->setObjectName(QStringLiteral("btnSubmit"));
    btnSubmit->setFont(Art::CjkFont(15));
    btnSubmit->setMinimumSize(96, 36);
    btnSubmit->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 8px; }"));
    row->addWidget(btnSubmit);
    connect(btnSubmit, &QPushButton::clicked, this, Guarded([this] { submitClicked(); }));
    row->addSpacing(16);
    lblVerdict = new QLabel(this);
    lblVerdict->setObjectName(QStringLiteral("lblVerdict"));
    lblVerdict->setFont(Art::CjkFont(17, QFont::Bold));
    lblVerdict->setWordWrap(true);
    row->addWidget(lblVerdict, 1);
    // Starts with no question: subType 0 leaves every button disabled and the submit button
    // hidden.
    ShowQuestion(0, std::nullopt);
}

void AnswerPad::ShowQuestion(int subType, const std::optional<QString> &given)
{
    m_subType = subType;
    // The row is open only for a real question not yet answered; an answered question shows its
    // stored answer with the buttons disabled.
    m_open = subType != 0 && !given;
    const bool multi = subType == SubTypes::Multi;
    AnswerControls::ShowCaptions(m_buttons, subType);
    for (int i = 0; i < 4; ++i) {
        QPushButton *button = m_buttons[size_t(i)];
        button->setEnabled(m_open);
        button->setCheckable(multi);
        // Buttons are checkable only for multiple choice. They start pressed for each letter of
        // the stored answer, so "ACD" presses A, C and D.
        button->setChecked(multi && given && given->contains(Letters[i]));
    }
    btnSubmit->setVisible(multi);
    btnSubmit->setEnabled(m_open);
    // The verdict is cleared only for an unanswered question; with a stored answer the label keeps
    // whatever text it had.
    if (!given) lblVerdict->clear();
}

void AnswerPad::ShowVerdict(const QString &text, bool right)
{
    lblVerdict->setText(text);
    lblVerdict->setStyleSheet(right ? QStringLiteral("color: #1b7a2a;") : QStringLiteral("color: #c62828;"));
}

QString AnswerPad::VerdictText(const QString &given, const QString &correct, int subType)
{
    if (given == correct) return QStringLiteral("回答正确！");
    return QStringLiteral("回答错误。您的答案：%1，正确答案：%2")
        .arg(given.isEmpty() ? QStringLiteral("未选") : ExamRules::ShownAnswer(given, subType),
             ExamRules::ShownAnswer(correct, subType));
}

void AnswerPad::optionClicked(int index)
{
    // For multiple choice a click only toggles the checkable button; the answer is emitted from
    // 确认答案 instead.
    if (!m_open || m_subType == SubTypes::Multi) return; // a ticked letter waits for 确认答案
    // The row is closed before emitting, so a second click or key cannot answer the same question
    // twice.
    m_open = false;
    emit answered(ExamRules::StoredAnswer(m_buttons[size_t(index)]->text()));
}

void AnswerPad::submitClicked()
{
    if (!m_open || m_subType != SubTypes::Multi) return;
    m_open = false;
    emit answered(ExamRules::AnswerFromTicks(btnOptA->isChecked(), btnOptB->isChecked(), btnOptC->isChecked(),
                                             btnOptD->isChecked()));
}

bool AnswerPad::pressKey(int key)
{
    if (!m_open) return false;
    int index = -1;
    // Letters A-D and digits 1-4 both map to indexes 0-3: Key_C gives 2, and so does Key_3.
    if (key >= Qt::Key_A && key <= Qt::Key_D) index = key - Qt::Key_A;
    if (key >= Qt::Key_1 && key <= Qt::Key_4) index = key - Qt::Key_1;
    // Hidden buttons are skipped, so C, D, 3 and 4 do nothing on a true/false question.
    if (index >= 0 && m_buttons[size_t(index)]->isVisible()) {
        m_buttons[size_t(index)]->click();
        return true;
    }
    return false;
}
