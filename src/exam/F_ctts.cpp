/*
 * Shows the wrong-answer prompt. The constructor lays out the question, the options, the correct
 * answer, the tips and a media area. FormCreate fills them from one notes row, read by m_noteId,
 * and then closes the query. The row is fixed when the prompt is built: the session's current
 * question, or EnlargeNoteId when there is no session. A one-second Ticker counts down the shared
 * PromptSecondsLeft; it enables 继续考试 at PromptContinueAt and closes the prompt at zero. Both ways
 * out call resumeExam, and only the button also asks the exam window to come forward.
 */
#include "F_ctts.h"

#include "ExamSession.h"
#include "core/Codes.h"
#include "core/Errors.h"
#include "core/F_ado.h"
#include "core/StrEncDec.h"
#include "presentation/F_fdck.h"
#include "presentation/Media.h"
#include "presentation/MediaArea.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/PictureBox.h"
#include "ui/Ticker.h"
#include "ui/WebView.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

namespace
{

QString countdownText(int seconds)
{
    return QStringLiteral("页面将在 %1 秒后自动关闭，回到考试状态").arg(seconds);
}

} // namespace

Tctts::Tctts(ExamSession *session, QWidget *parent)
    : QWidget(parent), m_session(session), m_noteId(session ? session->currentNo() : EnlargeNoteId)
{
    forms::ctts = this;
    setObjectName(QStringLiteral("ctts"));
    Windows::SetupWindow(this, QStringLiteral("答错题提示"), {746, 592}, Windows::Frame::SingleNoButtons,
                         Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, Qt::white);

    const auto label = [this](const char *name, const QString &text, QRect where, int pixels = 15) {
        return Art::MakeLabel(this, name, text, where, pixels, {.bankText = true});
    };
    lblSubTitle = label("lblSubTitle", QString(), {24, 18, 698, 80}, 17);
    lblOptA = label("lblOptA", QString(), {24, 104, 360, 50});
    lblOptB = label("lblOptB", QString(), {24, 158, 360, 50});
    lblOptC = label("lblOptC", QString(), {24, 212, 360, 50});
    lblOptD = label("lblOptD", QString(), {24, 266, 360, 50});
    Label1 = label("Label1", QStringLiteral("正确答案："), {24, 326, 100, 30}, 17);
    lblAnswer = Art::MakeLabel(this, "lblAnswer", QString(), {124, 322, 200, 34}, 22,
                               {.colour = "red", .weight = QFont::Bold, .bankText = true});

    const MediaArea media = MediaArea::Make(this, {.where = {402, 110, 320, 200},
                                                   .whenStretched = PictureBox::Drawing::Fit,
                                                   .whenNatural = PictureBox::Drawing::NaturalOrShrink,
                                                   .pictureEnlarges = true});
    pic = media.picture;
    group = media.frame;
    connect(pic, &PictureBox::clicked, this, Guarded([this] { picClick(); }));

    Label2 = label("Label2", QStringLiteral("答题技巧："), {24, 372, 120, 28}, 16);
    Label2->setStyleSheet(QStringLiteral("color: #2e7d32; font-weight: bold;"));
    LblInfo = label("LblInfo", QString(), {24, 402, 698, 76});
    LblInfo->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    Label3 = label("Label3", QStringLiteral("以上正确答案确认无误后点击“继续考试”按钮开始下一题答题"),
                   {24, 486, 500, 28}, 14);
    // The label starts with the full count before the first tick.
    LB_info = label("LB_info", countdownText(PromptStartSeconds), {24, 522, 500, 28}, 15);
    LB_info->setStyleSheet(QStringLiteral("color: #c62828;"));
    BT_xsks = new QPushButton(QStringLiteral("继续考试"), this);
    BT_xsks->setObjectName(QStringLiteral("BT_xsks"));
    BT_xsks->setGeometry(572, 500, 150, 48);
    BT_xsks->setFont(Art::CjkFont(18, QFont::Bold));
    connect(BT_xsks, &QPushButton::clicked, this, Guarded([this] { BT_xsksClick(); }));

    Timer1 = new Ticker(this, 1000, [this] { Timer1Timer(); });
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tctts::FormCreate()
{
    // The countdown is shared, so resetting it here restarts it for every prompt still open.
    PromptSecondsLeft = PromptStartSeconds;
    Q_sql.setConnection(&forms::ado->UniConn);
    Timer1->start();
    // The button stays disabled until the count reaches PromptContinueAt: with 10 and 5 it works
    // after five ticks.
    BT_xsks->setEnabled(false);

    Q_sql.setSql(QStringLiteral("select * from notes where noteId=?"));
    Q_sql.bind(m_noteId);
    Q_sql.open();
    QString title = QStringLiteral("（题目无法读取）");
    // Only ConvertError is caught here. An undecipherable title leaves the placeholder text while
    // the options and answer are still filled.
    try {
        title = DecipherText(Q_sql.asString(QStringLiteral("subTitle")));
    } catch (const ConvertError &) {
        // Shown with its options and answer all the same; the exam window has reported it.
    }
    // The media plan is built from the row before the query is closed below.
    const Media::Plan media = Media::PlanMedia(Q_sql, Media::CardPageSuffix);

    LblInfo->setText(Q_sql.asString(QStringLiteral("Info")));
    lblSubTitle->setText(Q_sql.asString(QStringLiteral("noteId")) + QStringLiteral("、") + title);
    lblAnswer->setText(Q_sql.asString(QStringLiteral("answer")));
    const int subType = Q_sql.asInteger(QStringLiteral("subType"));
    // Judge questions get fixed A/B captions. Types at or above Single fill all four option
    // columns. Any other type leaves the option labels as they are.
    if (subType == SubTypes::Judge) {
        lblOptA->setText(QStringLiteral("A 正确"));
        lblOptB->setText(QStringLiteral("B 错误"));
        lblOptC->clear();
        lblOptD->clear();
    } else if (subType >= SubTypes::Single) {
        lblOptA->setText(QStringLiteral("A ") + Q_sql.asString(QStringLiteral("OptA")));
        lblOptB->setText(QStringLiteral("B ") + Q_sql.asString(QStringLiteral("OptB")));
        lblOptC->setText(QStringLiteral("C ") + Q_sql.asString(QStringLiteral("OptC")));
        lblOptD->setText(QStringLiteral("D ") + Q_sql.asString(QStringLiteral("OptD")));
    }
    // Unlike the exam window, a picture here does not hide the animation.
    Media::ShowAnimation(media, group, WebBrowser1);
    Media::ShowPicture(media, pic);
    // The query is closed once every field has been read.
    Q_sql.close();
}

void Tctts::Timer1Timer()
{
    // Every open prompt's ticker decrements the same counter.
    PromptSecondsLeft = PromptSecondsLeft - 1;
    LB_info->setText(countdownText(PromptSecondsLeft));
    if (PromptSecondsLeft <= PromptContinueAt) BT_xsks->setEnabled(true);
    // Using <= 0 also ends the prompt when the shared count has already dropped below zero.
    if (PromptSecondsLeft <= 0) {
        Timer1->stop();
        resumeExam();
        close();
    }
}

void Tctts::BT_xsksClick()
{
    Timer1->stop();
    resumeExam();
    // Only the button asks for the exam window to come forward, and only while the exam is
    // running. A prompt that times out just closes.
    if (m_session && !m_session->ended()) m_session->requestFront();
    close();
}

void Tctts::resumeExam()
{
    // m_session is a QPointer, so it is null once the session is destroyed, and then nothing is
    // resumed.
    if (m_session) m_session->resumeClock();
}

void Tctts::picClick() { Windows::ShowModeless(new Tfdck()); }
