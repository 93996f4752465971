/*
 * Builds and updates the four option buttons and four tick boxes that answer windows share.
 * MakeButtons and MakeTickBoxes create them, write each pointer into the caller's field and return
 * them as arrays. ShowCaptions and ShowFor then set captions and visibility for each question
 * type, and Ticked turns the checked boxes back into a stored answer through ExamRules.
 */
#include "AnswerControls.h"

#include "core/Codes.h"
#include "exam/ExamRules.h"
#include "ui/Art.h"

#include <QCheckBox>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace AnswerControls
{

namespace
{
const QString Letters = QStringLiteral("ABCD");
} // namespace

void AnswerButton::paintEvent(QPaintEvent *event)
{
    // Only the true caption gets custom drawing; every other caption is painted by the ordinary
    // button code.
    if (text() != TrueCaption) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QColor ink =
        option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    // The style draws the frame and background with the text cleared, so the "√" glyph never shows
    // beneath the drawn tick.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The tick fills a centred square whose side is 46% of the shorter side: on a 62x36 button
    // that is about 16.6 pixels, starting at x 22.7, y 9.7.
    const qreal side = std::min(width(), height()) * 0.46;
    const QRectF box(QPointF(width() - side, height() - side) / 2, QSizeF(side, side));
    QPainterPath tick;
    tick.moveTo(box.left(), box.top() + side * 0.55);
    tick.lineTo(box.left() + side * 0.38, box.bottom() - side * 0.08);
    tick.lineTo(box.right(), box.top() + side * 0.08);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, std::max(2.0, side * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

Buttons MakeButtons(const std::array<QPushButton **, 4> &into, QWidget *parent, const Placement &where,
                    int pixelSize)
{
    Buttons buttons{};
    for (int i = 0; i < 4; ++i) {
        const QString letter = Letters.mid(i, 1);
        auto *button = new AnswerButton(letter, parent);
        button->setObjectName(QStringLiteral("btnOpt") + letter);
        // An empty placement leaves the geometry to a layout, as AnswerPad does.
        if (where) button->setGeometry(where(i));
        button->setFont(Art::CjkFont(pixelSize, QFont::Bold));
        *into[size_t(i)] = buttons[size_t(i)] = button;
    }
    return buttons;
}

TickBoxes MakeTickBoxes(const std::array<QCheckBox **, 4> &into, QWidget *parent, const Placement &where)
{
    TickBoxes ticks{};
    for (int i = 0; i < 4; ++i) {
        const QString letter = Letters.mid(i, 1);
        auto *box = new QCheckBox(parent);
        box->setObjectName(QStringLiteral("chkOpt") + letter);
        // Unlike MakeButtons, this calls the placement unconditionally, so it must not be empty.
        box->setGeometry(where(i));
        box->setAccessibleName(QStringLiteral("选项") + letter);
        box->hide();
        *into[size_t(i)] = ticks[size_t(i)] = box;
    }
    return ticks;
}

void ShowFor(const Buttons &buttons, const TickBoxes &ticks, int subType, const QString &stored)
{
    const bool multi = subType == SubTypes::Multi;
    for (int i = 0; i < 4; ++i) {
        ticks[size_t(i)]->setVisible(multi);
        // Boxes are ticked only for a multiple-choice question; for other types they are hidden
        // and keep whatever checked state they had.
        if (multi) ticks[size_t(i)]->setChecked(stored.contains(Letters[i]));
    }
    ShowCaptions(buttons, subType);
}

void ShowCaptions(const Buttons &buttons, int subType)
{
    const bool judge = subType == SubTypes::Judge;
    buttons[0]->setText(judge ? TrueCaption : QStringLiteral("A"));
    buttons[1]->setText(judge ? FalseCaption : QStringLiteral("B"));
    buttons[2]->setVisible(!judge);
    buttons[3]->setVisible(!judge);
}

QString Ticked(const TickBoxes &ticks)
{
    return ExamRules::AnswerFromTicks(ticks[0]->isChecked(), ticks[1]->isChecked(), ticks[2]->isChecked(),
                                      ticks[3]->isChecked());
}

} // namespace AnswerControls
