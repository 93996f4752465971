/*
 * Shows the hand-in confirmation for one ExamSession. The constructor lays out the fixed text and
 * two buttons. FormCreate fills the three red figures from countSoFar once, so they are not
 * refreshed while the window stays open. Button1 hands the paper in through HandIn::Run and
 * Button2 goes back through requestFront. Both close the window first and do nothing more when the
 * session is gone or has ended. Keypad 0 and the keypad decimal point call the same two handlers.
 */
#include "F_ksqr.h"

#include "ExamSession.h"
#include "HandIn.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Keys.h"
#include "ui/Windows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Tksqr::Tksqr(ExamSession *session, QWidget *parent) : QWidget(parent), m_session(session)
{
    forms::ksqr = this;
    setObjectName(QStringLiteral("ksqr"));
    Windows::SetupWindow(this, QStringLiteral("交卷确认"), {701, 640}, Windows::Frame::SingleNoButtons,
                         Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, Qt::white);

    const auto label = [this](const char *name, const QString &text, QRect where, int pixels,
                              const Art::LabelLook &look = {}) {
        return Art::MakeLabel(this, name, text, where, pixels, look);
    };
    // Shared look of the three figures lbl1–lbl3: red and centred.
    const Art::LabelLook figure{.colour = "red", .alignment = Qt::AlignCenter};
    Label2 = label("Label2", QStringLiteral("考试确认窗口"), {0, 40, 701, 60}, 34,
                   {.colour = "#0d47a1", .weight = QFont::Bold, .alignment = Qt::AlignCenter});
    Label1 = label("Label1", QStringLiteral("操作提示："), {70, 140, 200, 34}, 20, {.colour = "#37474f"});
    Label3 = label("Label3", QStringLiteral("你当前考试得"), {70, 200, 130, 40}, 22);
    lbl1 = label("lbl1", QString(), {200, 196, 70, 44}, 28, figure);
    Label7 = label("Label7", QStringLiteral("分，答错 "), {272, 200, 100, 40}, 22);
    lbl2 = label("lbl2", QString(), {370, 196, 70, 44}, 28, figure);
    Label8 = label("Label8", QStringLiteral("题，"), {442, 200, 60, 40}, 22);
    Label9 = label("Label9", QStringLiteral("未答"), {70, 256, 60, 40}, 22);
    lbl3 = label("lbl3", QString(), {130, 252, 70, 44}, 28, figure);
    Label11 = label("Label11", QStringLiteral("题。"), {202, 256, 60, 40}, 22);
    Label4 = label("Label4", QStringLiteral("1：点击【确认交卷】，将提交考试成绩，结束考试！"),
                   {70, 330, 580, 34}, 18);
    Label5 = label("Label5", QStringLiteral("2：点击【继续考试】，将关闭本窗口，继续考试！"),
                   {70, 372, 580, 34}, 18);

    Button1 = new QPushButton(QStringLiteral("确认交卷"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(110, 470, 210, 64);
    Button2 = new QPushButton(QStringLiteral("继续考试"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(381, 470, 210, 64);
    for (QPushButton *button : {Button1, Button2}) {
        button->setFocusPolicy(Qt::NoFocus); // not tab stops: the keypad drives the dialog
        button->setFont(Art::CjkFont(22, QFont::Bold));
    }
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    // Keys are previewed for the whole window, since neither button takes focus.
    new Keys::KeyPreview(this, [this](QKeyEvent *event) { FormKeyDown(event); });

    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tksqr::FormCreate()
{
    // With no session, the three figures stay blank.
    if (!m_session) return;
    const Scoring::HandInCounts counts = m_session->countSoFar();
    lbl1->setText(QString::number(counts.points));
    lbl2->setText(QString::number(counts.wrong));
    lbl3->setText(QString::number(counts.unanswered));
}

void Tksqr::FormKeyDown(QKeyEvent *event)
{
    const int key = Keys::KeyCode(event);
    // Any other key is ignored.
    if (key == Keys::Numpad0)
        Button1Click();
    else if (key == Keys::NumpadDecimal)
        Button2Click();
}

void Tksqr::Button1Click()
{
    // The window closes before the session check, so it closes even when nothing is handed in.
    close();
    // An exam that has already ended (time ran out while this was open) is not handed in twice.
    if (!m_session || m_session->ended()) return;
    HandIn::Run(*m_session);
}

void Tksqr::Button2Click()
{
    close();
    if (!m_session || m_session->ended()) return;
    // Only an exam still running is brought forward.
    m_session->requestFront();
}
