/*
 * Shows the result of an exam session in a fixed-size white window that stays on top: the score, a
 * pass or fail line when the result is judged, counts of right, wrong and unanswered questions
 * with the time used, and buttons to open the wrong-question review and the answer sheet. The
 * constructor builds the controls and hands FormCreate to Windows::SetUp, and FormCreate fills
 * them from the session's result. The session is held by a QPointer, which turns null once the
 * session is destroyed, so each method checks it first. Closing with the button or with Enter
 * releases the session before the window closes.
 */
#include "F_xxts.h"

#include "ExamRules.h"
#include "ExamSession.h"
#include "F_ckbcct.h"
#include "F_ckdtk.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Keys.h"
#include "ui/Windows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Txxts::Txxts(ExamSession *session, QWidget *parent) : QWidget(parent), m_session(session)
{
    // Registers this window in forms::xxts so other code can reach the open result window.
    forms::xxts = this;
    setObjectName(QStringLiteral("xxts"));
    Windows::SetupWindow(this, QStringLiteral("理论模拟考试系统-测试成绩"), {699, 580},
                         Windows::Frame::SingleNoButtons, Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, Qt::white);

    const auto label = [this](const char *name, const QString &text, QRect where, int pixels,
                              const Art::LabelLook &look = {}) {
        return Art::MakeLabel(this, name, text, where, pixels, look);
    };
    Label2 = label("Label2", QStringLiteral("信息提示"), {0, 40, 699, 60}, 34,
                   {.colour = "#0d47a1", .weight = QFont::Bold, .alignment = Qt::AlignCenter});
    Label3 = label("Label3", QStringLiteral("尊敬的驾校学员您好："), {70, 140, 560, 40}, 22);
    lb_tsxx = label("lb_tsxx", QStringLiteral("您的本次模拟考试成绩为："), {110, 210, 330, 44}, 24);
    // Left empty here; FormCreate writes the score into it.
    lbksfs = label("lbksfs", QString(), {440, 200, 200, 60}, 40, {.weight = QFont::Bold});
    lb_ksjg = label("lb_ksjg", QString(), {0, 300, 699, 60}, 30,
                    {.colour = "maroon", .weight = QFont::Bold, .alignment = Qt::AlignCenter});

    Button1 = new QPushButton(QStringLiteral("关   闭"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(250, 430, 200, 64);
    Button1->setFocusPolicy(Qt::NoFocus);
    Button1->setFont(Art::CjkFont(22, QFont::Bold));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));

    lblCounts = label("lblCounts", QString(), {0, 368, 699, 40}, 19,
                      {.colour = "#37474f", .alignment = Qt::AlignCenter});
    btnReview = new QPushButton(QStringLiteral("查看本次错题"), this);
    btnReview->setObjectName(QStringLiteral("btnReview"));
    btnReview->setGeometry(140, 512, 190, 46);
    btnSheet = new QPushButton(QStringLiteral("查看答题卡"), this);
    btnSheet->setObjectName(QStringLiteral("btnSheet"));
    btnSheet->setGeometry(369, 512, 190, 46);
    for (QPushButton *button : {btnReview, btnSheet}) {
        button->setFocusPolicy(Qt::NoFocus); // Enter stays the close key
        button->setFont(Art::CjkFont(17, QFont::Bold));
    }
    connect(btnReview, &QPushButton::clicked, this, Guarded([this] { btnReviewClick(); }));
    connect(btnSheet, &QPushButton::clicked, this, Guarded([this] { btnSheetClick(); }));
    // The preview is not kept in a field; it is given this window and passes its key events to
    // FormKeyDown.
    new Keys::KeyPreview(this, [this](QKeyEvent *event) { FormKeyDown(event); });

    // FormCreate reads the controls built above, so it is handed over only after all of them
    // exist.
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Txxts::FormCreate()
{
    // With no session, or one already destroyed, a default-constructed Result is used, so the
    // window still shows with the default values.
    const ExamSession::Result result = m_session ? m_session->result() : ExamSession::Result{};
    // An unjudged result is worded as a study score in black with no verdict line. A judged result
    // shows the score in red with a pass or fail line.
    if (!result.judged) {
        lb_tsxx->setText(QStringLiteral("您的本次学习成绩为："));
        lbksfs->setStyleSheet(QStringLiteral("color: black;"));
        lb_ksjg->hide();
    } else {
        lb_tsxx->setText(QStringLiteral("您的本次模拟考试成绩为："));
        lbksfs->setStyleSheet(QStringLiteral("color: red;"));
        lb_ksjg->show();
        lb_ksjg->setText(result.passed ? QStringLiteral("恭喜您，考试合格！！")
                                       : QStringLiteral("考试不合格，还需要努力！！"));
    }
    lbksfs->setText(QString::number(result.score) + QStringLiteral(" 分"));

    // Stored because the review window needs only this count, and it can be opened after the
    // session has gone.
    m_questionCount = m_session ? m_session->questionCount() : 0;
    const QString counts = QStringLiteral("答对 %1 题　答错 %2 题　未答 %3 题　用时 %4")
                               .arg(result.right)
                               .arg(result.wrong)
                               .arg(result.unanswered)
                               .arg(ExamRules::FormatDuration(result.secondsUsed));
    lblCounts->setText(counts);
    // The same text becomes the accessible name, so screen readers announce the counts.
    lblCounts->setAccessibleName(counts);
    // Review is offered only when there is something to review. With 0 wrong and 0 unanswered, or
    // with no session, the button stays disabled.
    btnReview->setEnabled(m_session && result.wrong + result.unanswered > 0);
    btnSheet->setEnabled(m_session != nullptr);
}

void Txxts::btnReviewClick()
{
    // Repeats the enabled check so that a direct call cannot open an empty review.
    if (!btnReview->isEnabled()) return;
    // The review window gets only the question count, not the session.
    Windows::ShowModeless(new Tckbcct(m_questionCount));
}

void Txxts::btnSheetClick()
{
    if (!m_session) return;
    // The sheet needs the exam kind from the session, so it is refused once the session is gone.
    Windows::ShowModeless(new Tckdtk(m_session->examKind(), m_questionCount));
}

void Txxts::FormKeyDown(QKeyEvent *event)
{
    // Only Enter is acted on; every other key is ignored here.
    if (Keys::KeyCode(event) == Keys::Enter) Button1Click();
}

void Txxts::Button1Click()
{
    // With no session left, only the window closes.
    if (m_session) m_session->release();
    close();
}
