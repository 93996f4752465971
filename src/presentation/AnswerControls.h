#pragma once

#include <QPushButton>
#include <array>
#include <functional>

class QCheckBox;

// The answer buttons and tick boxes the exam and practice windows share. The buttons read "A"-"D", or
// "√" and "X" for a true/false question; a multiple-choice question adds a tick box before each option.
namespace AnswerControls
{

// The caption of the true answer of a true/false question. Its button draws a tick for it: in most
// fonts the character reads as a square-root sign.
inline const QString TrueCaption = QStringLiteral("√");
inline const QString FalseCaption = QStringLiteral("X");

class AnswerButton : public QPushButton
{
    Q_OBJECT

  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent *event) override;
};

using Buttons = std::array<QPushButton *, 4>;
using TickBoxes = std::array<QCheckBox *, 4>;
using Placement = std::function<QRect(int option)>;

// Makes "btnOptA".."btnOptD" with captions A-D into the four pointers, placed by where (none: a layout
// places them).
Buttons MakeButtons(const std::array<QPushButton **, 4> &into, QWidget *parent, const Placement &where,
                    int pixelSize);
// Makes "chkOptA".."chkOptD" (hidden until a multiple-choice question) into the four pointers.
TickBoxes MakeTickBoxes(const std::array<QCheckBox **, 4> &into, QWidget *parent, const Placement &where);

// The buttons' captions and visibility for a question of subType.
void ShowCaptions(const Buttons &buttons, int subType);
// The same, and the tick boxes of a multiple-choice question showing its stored answer.
void ShowFor(const Buttons &buttons, const TickBoxes &ticks, int subType, const QString &stored);
// The ticked options as a stored answer ("ACD").
QString Ticked(const TickBoxes &ticks);

} // namespace AnswerControls
