/*
 * Offers one button per numbered fixed set of a subject. Pressing a button fills the notes table
 * with that set, closes the chooser and opens a Tmnks exam window labelled with the licence and
 * the set number. The Kind given to the constructor decides the subject text, the number of sets,
 * the sybz of set 1, the exam kind and the tab order. FormCreate empties notes when the window is
 * set up, so each set is copied into an empty table.
 */
#include "FixedSetScreen.h"

#include "ExamRulesPanel.h"
#include "ExamSession.h"
#include "F_mnks.h"
#include "Paper.h"
#include "core/F_ado.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

// The numeral is built from tens and units. For 16 the tens digit is 1 and takes no character, so
// 十 plus 六 gives 第十六套. For 10 it gives 第十套, and for 7 it gives 第七套. For 23 the tens digit is
// written, giving 第二十三套.
QString SetCaption(int number)
{
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    QString numeral;
    if (number >= 10)
        numeral = (number / 10 > 1 ? digits.mid(number / 10, 1) : QString()) + QStringLiteral("十");
    if (number % 10) numeral += digits.mid(number % 10, 1);
    return QStringLiteral("第") + numeral + QStringLiteral("套");
}

FixedSetScreen::FixedSetScreen(const Kind &kind, const char *objectName, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(QLatin1String(objectName));
    Windows::SetupWindow(this, kind.subject, Windows::FullWindowSize, Windows::Frame::Borderless,
                         Windows::Stacking::Normal);
    Windows::DeleteOnClose(this);
    Image1 = new Art::Backdrop(QStringLiteral("理论学习　·　") + kind.subject + QStringLiteral("　固定试卷"),
                               this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    AddExamRoomRules(this, 60, 110);

    Label10 = new QLabel(
        QStringLiteral("掌握这500道试题，模拟考试只要连续三次模拟考试成绩在93分以上，正式考试必过。"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(60, 500, 540, 64);
    Label10->setWordWrap(true);
    Label10->setFont(Art::CjkFont(17, QFont::Bold));
    Label10->setStyleSheet(QStringLiteral("color: #c62828;"));

    // Every set button lies inside the window, two columns on the right, reachable by mouse.
    const int rows = (kind.setCount + 1) / 2;
    const int step = kind.setCount > 10 ? 46 : 64;
    // With 16 sets, rows is 8 and step is 46, so set 9 lands in column 1, row 0, at (810, 100).
    // With 10 sets, rows is 5 and step is 64.
    for (int k = 1; k <= kind.setCount; ++k) {
        auto *button = new QPushButton(SetCaption(k), this);
        button->setObjectName(QStringLiteral("btnSt%1").arg(k));
        const int column = (k - 1) / rows, row = (k - 1) % rows;
        button->setGeometry(650 + column * 160, 100 + row * step, 146, step - 8);
        button->setFont(Art::CjkFont(18, QFont::Bold));
        // Each button captures its own sybz, set k being firstSybz + k - 1. Set 1 of a kind whose
        // firstSybz is 11 is therefore sybz 11.
        const int sybz = kind.firstSybz + k - 1;
        connect(button, &QPushButton::clicked, this, Guarded([this, sybz] { StartSet(sybz); }));
        btnSt << button;
    }
    btnReturn = new QPushButton(QStringLiteral("返回主界面"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    btnReturn->setGeometry(730, 600, 200, 50);
    btnReturn->setFont(Art::CjkFont(18, QFont::Bold));
    connect(btnReturn, &QPushButton::clicked, this, Guarded([this] { btnReturnClick(); }));

    // The indexing needs buttonsBeforeReturn to be no greater than setCount and at least one set,
    // because btnSt[0] also receives the focus.
    QList<QWidget *> order;
    for (int i = 0; i < kind.buttonsBeforeReturn; ++i) order << btnSt[i];
    order << btnReturn;
    for (int i = kind.buttonsBeforeReturn; i < kind.setCount; ++i) order << btnSt[i];
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    btnSt[0]->setFocus();
    Windows::SetUp(this, [this] { FormCreate(); });
}

// Clears notes each time the chooser is set up, so CopySet inserts into an empty table.
void FixedSetScreen::FormCreate() { Paper::Empty(forms::ado->UniConn); }

void FixedSetScreen::btnReturnClick() { close(); }

void FixedSetScreen::CopySet(int sybz) { Paper::CopySet(forms::ado->UniConn, sybz); }

void FixedSetScreen::StartSet(int sybz)
{
    // The set is copied and Paper::Close adds the closing row and blanks DA, all before the
    // chooser closes and the exam window is created.
    CopySet(sybz);
    Paper::Close(forms::ado->UniConn);
    close();
    auto *exam = new Tmnks();
    exam->LB_cx->setText(QStringLiteral("考试车型：") + LicCode);
    // The set number is sybz relative to firstSybz: sybz 13 with firstSybz 11 is set 3.
    exam->lblExamInfo->setText(m_kind.subject +
                               QStringLiteral("（第%1套）").arg(sybz - m_kind.firstSybz + 1));
    exam->ExamKind = m_kind.examKind;
    exam->session->setLicence(LicCode);
    exam->session->setSetNumber(sybz - m_kind.firstSybz + 1);
    Windows::ShowModeless(exam);
}
