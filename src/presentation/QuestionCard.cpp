/*
 * Draws one question on the card: its type, numbered title, up to four option lines, explanation,
 * picture and animation, and the host's number line, jump box and navigation buttons. ShowSubject
 * reads and deciphers everything from the row before it changes any control. It then stores the
 * option lines and explanation so that drawAnswer and SetAnswerHidden can redraw the answer marks
 * without the row. A title that fails to decipher is shown with a note and reported once for each
 * question. ShowEmpty clears the card and disables every movement button.
 */
#include "QuestionCard.h"

#include "BookmarkStar.h"
#include "Media.h"
#include "MediaArea.h"
#include "core/Codes.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "core/StrEncDec.h"
#include "ui/Art.h"
#include "ui/Dialogs.h"
#include "ui/WebView.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <array>

namespace
{

void setLine(QLabel *label, const QString &text) { label->setText(text); }

// The label's palette is changed for WindowText only, so its other colours stay as they are.
void setColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QFont &font, bool wrap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // question texts are shown as stored, never as markup
    label->setFont(font);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

const QString &QuestionCard::EmptyText()
{
    static const QString text = QStringLiteral("没有试题");
    return text;
}

QuestionCard::QuestionCard(const Options &options, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuestionCard"));

    lbl3 = makeLabel(this, "lbl3", Art::CjkFont(17, QFont::Bold), false);
    setColour(lbl3, QColor(0x0d, 0x47, 0xa1));
    lblTitle = makeLabel(this, "lblTitle", Art::CjkFont(19, QFont::DemiBold), true);
    lblTitle->setMinimumHeight(52);
    lblOpta = makeLabel(this, "lblOpta", Art::CjkFont(17), options.wrapOptions);
    lblOptb = makeLabel(this, "lblOptb", Art::CjkFont(17), options.wrapOptions);
    lblOptc = makeLabel(this, "lblOptc", Art::CjkFont(17), options.wrapOptions);
    lbloptd = makeLabel(this, "lbloptd", Art::CjkFont(17), options.wrapOptions);
    lblInfo = makeLabel(this, "lblInfo", Art::CjkFont(16), true);
    setColour(lblInfo, QColor(0x00, 0x80, 0x00));

    // The picture and the animation share one area; the frame lies in front.
    auto *media = new QWidget(this);
    media->setObjectName(QStringLiteral("media"));
    media->setFixedSize(options.mediaSize);
    // The area gets the default name "pic", fills the whole media widget, and neither part opens
    // the enlarge window.
    const MediaArea area =
        MediaArea::Make(media, {.where = media->rect(), .whenNatural = options.naturalDrawing});
    pic = area.picture;
    group = area.frame;

    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(lbl3, 0, Qt::AlignTop);
    heading->addWidget(lblTitle, 1);
    if (options.bookmarkStar) {
        btnStar = new BookmarkStar(this);
        heading->addWidget(btnStar, 0, Qt::AlignTop);
    }

    auto *lines = new QVBoxLayout;
    lines->setSpacing(10);
    for (QLabel *line : {lblOpta, lblOptb, lblOptc, lbloptd}) lines->addWidget(line);
    lines->addStretch(1);

    auto *body = new QHBoxLayout;
    body->setSpacing(18);
    body->addLayout(lines, 1);
    body->addWidget(media, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(14);
    column->addLayout(heading);
    column->addLayout(body);
    column->addWidget(lblInfo);
    column->addStretch(1);
}

void QuestionCard::attachNavigation(QLabel *lbl2_, QLineEdit *Edit2_, QAbstractButton *btnFirst_,
                                    QAbstractButton *btnPrior_, QAbstractButton *btnNext_,
                                    QAbstractButton *btnEnd_)
{
    lbl2 = lbl2_;
    Edit2 = Edit2_;
    btnFirst = btnFirst_;
    btnPrior = btnPrior_;
    btnNext = btnNext_;
    btnEnd = btnEnd_;
}

void QuestionCard::ShowSubject(const Query &row)
{
    // An inactive result and one with no rows both give the empty card.
    if (!row.isActive() || row.RecordCount() == 0) {
        ShowEmpty();
        return;
    }

    // Everything that can fail comes first, so that a failure leaves the card as it was.
    const int n = row.RecNo();
    // RecNo is 1-based here: setNavigation treats 1 as the first question.
    const QString number = QString::number(n);
    const QString answer = row.asString(QStringLiteral("answer"));
    bool titleUnreadable = false;
    QString title = number + QStringLiteral("、");
    try {
        title += DecipherText(row.asString(QStringLiteral("subTitle")));
    } catch (const ConvertError &) {
        // Shown with its options and answer all the same, so that the card and the position agree.
        title += QStringLiteral("（题目无法读取）");
        titleUnreadable = true;
    }
    const QString info = row.asString(QStringLiteral("info"));
    const int subType = row.asInteger(QStringLiteral("subType"));
    // PlanMedia catches a picture that fails to decode by itself, so only the title needs a try
    // block here.
    const Media::Plan media = Media::PlanMedia(row, Media::CardPageSuffix);

    static const QString letters = QStringLiteral("ABCD");
    std::array<OptionLine, 4> option{};
    // A judge question has two lines, where A is correct and B is wrong; for example, answer "A"
    // marks only the first. The C and D lines stay empty.
    if (subType == SubTypes::Judge) {
        option[0] = {QStringLiteral("正确"), answer.contains(QLatin1Char('A'))};
        option[1] = {QStringLiteral("错误"), answer.contains(QLatin1Char('B'))};
    } else {
        static const std::array<const char *, 4> columns{"OptA", "OptB", "OptC", "OptD"};
        for (int i = 0; i < 4; ++i) {
            const Field field = row.fieldByName(QLatin1String(columns[i]));
            // NULL gives an empty line, an empty text the prefix alone.
            if (!field.isNull()) option[i].text = letters[i] + QStringLiteral("、") + field.asString();
            // The mark follows the answer even when the option is NULL; for example, answer "AC"
            // marks A and C.
            option[i].correct = answer.contains(letters[i]);
        }
    }

    if (lbl2) setLine(lbl2, QStringLiteral("第【%1】题").arg(n));
    if (Edit2) Edit2->setText(number);
    setLine(lblTitle, title);
    // The explanation starts on its own line, indented by three blanks, and is shown as stored.
    m_info = Media::TrimBlanks(info).isEmpty() ? QString() : QStringLiteral("难点分析：\n   ") + info;
    m_options = option;
    if (subType == SubTypes::Judge) setLine(lbl3, QStringLiteral("【判断题】"));
    if (subType == SubTypes::Single) setLine(lbl3, QStringLiteral("【单选题】"));
    if (subType == SubTypes::Multi) setLine(lbl3, QStringLiteral("【多选题】"));
    // drawAnswer keeps the current hidden state, so a question still to be answered is drawn
    // without its marks.
    drawAnswer();
    // No browser size is passed, so the browser fills the group.
    Media::ShowAnimation(media, group, WebBrowser1);
    Media::ShowPicture(media, pic);
    setNavigation(n, row.RecordCount());
    const bool hasSubId = row.hasField(QStringLiteral("subId"));
    // A row without subId gives the star 0.
    if (btnStar) btnStar->showQuestion(hasSubId ? row.asInteger(QStringLiteral("subId")) : 0);
    // Without a subId, the position is the key for the one-time report, so the same number in
    // another list counts as the same question.
    const int subId = hasSubId ? row.asInteger(QStringLiteral("subId")) : n;
    // m_unreadableReported lives as long as the card, so revisiting a question does not repeat the
    // dialog.
    if (titleUnreadable && !m_unreadableReported.contains(subId)) {
        m_unreadableReported.insert(subId);
        Dialogs::ShowError(
            QStringLiteral("第 %1 题的题目无法读取（题库中的文字已损坏），其余内容照常显示。").arg(n));
    }
}

void QuestionCard::drawAnswer()
{
    const std::array<QLabel *, 4> optionLabels{lblOpta, lblOptb, lblOptc, lbloptd};
    for (int i = 0; i < 4; ++i) {
        // For example, a correct option that is not hidden is drawn with "√" appended and in
        // CorrectColour; while hidden, every line is plain text in OptionColour and the
        // explanation line is empty.
        const bool marked = m_options[i].correct && !m_answerHidden;
        setLine(optionLabels[i], m_options[i].text + (marked ? QStringLiteral("√") : QString()));
        setColour(optionLabels[i], marked ? CorrectColour() : OptionColour());
    }
    setLine(lblInfo, m_answerHidden ? QString() : m_info);
}

void QuestionCard::SetAnswerHidden(bool hidden)
{
    m_answerHidden = hidden;
    drawAnswer();
}

void QuestionCard::ShowEmpty()
{
    // The stored options and explanation are cleared so that a later SetAnswerHidden redraws blank
    // lines, not the previous question.
    m_options = {};
    m_info.clear();
    if (lbl2) setLine(lbl2, QString());
    if (Edit2) Edit2->clear();
    setLine(lblTitle, EmptyText());
    for (QLabel *label : {lbl3, lblOpta, lblOptb, lblOptc, lbloptd, lblInfo}) setLine(label, QString());
    group->hide();
    // The page is stopped as well as hidden, because the browser stays alive for the next
    // question.
    if (WebBrowser1) WebBrowser1->stop();
    pic->hide();
    pic->clear();
    if (btnStar) btnStar->showQuestion(0);
    setNavigation(0, 0);
}

void QuestionCard::setNavigation(int position, int count)
{
    // For example, position 1 of 5 enables only Next and End, and position 5 of 5 only First and
    // Prior; ShowEmpty's 0 of 0 disables all four.
    const bool back = position > 1;
    const bool forward = position < count;
    for (QAbstractButton *button : {btnFirst, btnPrior})
        if (button) button->setEnabled(back);
    for (QAbstractButton *button : {btnNext, btnEnd})
        if (button) button->setEnabled(forward);
}
