/*
 * Shows the start screen of a random-paper exam: the exam-room rules, a candidate card filled from
 * ExamRoom, and OK and Cancel buttons. Setting the screen up empties the previous paper. OK builds
 * a new random paper for LicCode and the kind's ratio type, closes it, closes this screen and
 * opens the Tmnks exam window with the licence, caption and exam kind. Cancel only closes.
 */
#include "ExamStartScreen.h"

#include "ExamRulesPanel.h"
#include "ExamSession.h"
#include "F_mnks.h"
#include "Paper.h"
#include "core/F_ado.h"
#include "school/ExamRoom.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

namespace
{

// A sample identity-card number (17 digits), as on the examination room's sample card.
const QString SampleIdNumber = QStringLiteral("11010819950101102");

} // namespace

ExamStartScreen::ExamStartScreen(const Kind &kind, const char *objectName, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(QLatin1String(objectName));
    Windows::SetupWindow(this, kind.examInfo, Windows::FullWindowSize, Windows::Frame::Borderless,
                         Windows::Stacking::Normal);
    Windows::DeleteOnClose(this);
    Image1 = new Art::Backdrop(QStringLiteral("理论模拟考试　·　") + kind.examInfo, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The backdrop covers the whole window and is created first, so the rules, card and buttons
    // made later sit above it.
    Image1->setGeometry(rect());
    AddExamRoomRules(this, 60, 110);

    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("candidateCard"));
    card->setGeometry(620, 120, 340, 250);
    card->setStyleSheet(QStringLiteral(
        "#candidateCard { background: white; border: 1px solid #9fb3cf; border-radius: 10px; }"));
    // Red labels use normal weight and the others bold blue; each spans the card's width at the
    // given top.
    const auto cardLabel = [card](const char *name, const QString &text, int top, bool red, int pixels) {
        auto *label = new QLabel(text, card);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(18, top, 304, 36);
        label->setFont(Art::CjkFont(pixels, red ? QFont::Normal : QFont::Bold));
        label->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: #0d47a1;"));
        return label;
    };
    const ExamRoom &room = ExamRoom::Instance();
    Label10 = cardLabel("Label10", room.roomCaption(), 16, false, 19);
    Label11 = cardLabel("Label11", QStringLiteral("身份证号：") + room.candidateIdNumber(SampleIdNumber), 76,
                        true, 17);
    Label12 =
        cardLabel("Label12", QStringLiteral("考生姓名：") + room.candidateName(QStringLiteral("示例学员")),
                  122, true, 17);
    Label13 = cardLabel("Label13", QStringLiteral("点击确认键开始考试！"), 180, true, 19);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(640, 420, 140, 52);
    btnReturn = new QPushButton(QStringLiteral("取消"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    btnReturn->setGeometry(800, 420, 140, 52);
    for (QPushButton *button : {btnOk, btnReturn}) button->setFont(Art::CjkFont(20, QFont::Bold));
    // OK comes before Cancel in the tab order and takes focus, so Enter or Space starts the exam.
    setTabOrder(btnOk, btnReturn);
    connect(btnOk, &QPushButton::clicked, this, Guarded([this] { btnOkClick(); }));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));
    btnOk->setFocus();
    Windows::SetUp(this, [this] { FormCreate(); });
}

void ExamStartScreen::FormCreate()
{
    // The previous paper is gone as soon as this screen exists, even if the learner then cancels.
    Paper::Empty(forms::ado->UniConn);
}

void ExamStartScreen::btnReturnClick() { close(); }

void ExamStartScreen::BuildPaper() { Paper::BuildRandom(forms::ado->UniConn, LicCode, m_kind.ratioExamType); }

void ExamStartScreen::ClosePaper() { Paper::Close(forms::ado->UniConn); }

void ExamStartScreen::btnOkClick()
{
    // The paper is built and closed before this screen closes and the exam window opens; if
    // building throws, the screen stays open and no exam window appears.
    BuildPaper();
    ClosePaper();
    close();
    auto *exam = new Tmnks();
    exam->LB_cx->setText(QStringLiteral("考试车型：") + LicCode);
    exam->lblExamInfo->setText(m_kind.examInfo);
    // Everything the exam window needs, its licence on the session included, is set before it is
    // shown.
    exam->ExamKind = m_kind.examKind;
    exam->session->setLicence(LicCode);
    Windows::ShowModeless(exam);
}
