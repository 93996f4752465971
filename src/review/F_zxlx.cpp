/*
 * Runs weak-spot practice. The constructor lays out the group combo, the subject radios and the
 * answer pad, and wires the draw button and any change of group or subject to btnDrawClick.
 * btnDrawClick asks WeakSpots::Draw for a run, keeps each pick by subId in m_picks and opens the
 * list. ShowSubject hides the card's answer until m_given holds an answer for that question. The
 * pad's answer goes to judge, which records it, may mark the wrong book, and shows the card again.
 * Both maps are cleared on each draw, so answers live only as long as their run.
 */
#include "F_zxlx.h"

#include "core/Codes.h"
#include "core/F_ado.h"
#include "history/History.h"
#include "history/LearnerStore.h"
#include "history/WrongBook.h"
#include "presentation/AnswerPad.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using ErrorReport::Guarded;

namespace
{

// The licence group the learner used last, so that the run starts where the learner works.
int latestLicenceItem()
{
    // Without a learner store there is no history to read, so the first group item is used.
    if (!Learner()) return 0;
    Query latest(&Learner()->connection());
    latest.setSql(QStringLiteral(
        "SELECT licence FROM answers WHERE learnerId=? AND licence<>'' ORDER BY at DESC LIMIT 1"));
    latest.bind(Learner()->currentLearner());
    latest.open();
    // An empty result leaves code empty, and when no group item matches, the loop below falls
    // through to item 0.
    const QString code = latest.RecordCount() ? latest.asString(QStringLiteral("licence")) : QString();
    // Maps the latest licence code back to its index in LicenceGroupItems, the same list the combo
    // is filled with, so setCurrentIndex can select it directly.
    for (int i = 0; i < LicenceGroupItems.size(); ++i)
        if (LicCodeAt(i) == code) return i;
    return 0;
}

} // namespace

Tzxlx::Tzxlx(QWidget *parent)
    : CardListWindow(QStringLiteral("驾校理论考试系统--专项练习"), "zxlx", JudgedShape(), parent)
{
    // forms::zxlx is a QPointer, so it reads null again once this window is destroyed.
    forms::zxlx = this;
    lblReason = MakeLabel(QString(), "lblReason", 16, QFont::Bold);
    lblReason->setStyleSheet(QStringLiteral("color: #c62828;"));
    auto *counts = new QHBoxLayout;
    counts->addWidget(lbl1);
    counts->addSpacing(24);
    counts->addWidget(lbl2);
    counts->addSpacing(24);
    counts->addWidget(lblReason);
    counts->addStretch(1);
    counts->addLayout(PagingRow());

    Label3 = MakeLabel(QStringLiteral("车型："), "Label3", 15);
    combLic = new QComboBox(this);
    combLic->setObjectName(QStringLiteral("combLic"));
    combLic->setFont(Art::CjkFont(15));
    combLic->addItems(LicenceGroupItems);
    Label3->setBuddy(combLic);
    rdbKm1 = MakeRadio(QStringLiteral("科目一"), "rdbKm1");
    rdbKm3 = MakeRadio(QStringLiteral("科目四"), "rdbKm3");
    btnDraw = MakeButton(QStringLiteral("再抽一组"), "btnDraw", 96);
    btnMain = MakeButton(QStringLiteral("返回主界面"), "btnMain", 96);
    auto *choices = new QHBoxLayout;
    choices->setSpacing(6);
    choices->addWidget(Label3);
    choices->addWidget(combLic);
    choices->addSpacing(10);
    choices->addWidget(rdbKm1);
    choices->addWidget(rdbKm3);
    choices->addSpacing(10);
    choices->addWidget(btnDraw);
    choices->addStretch(1);
    choices->addWidget(btnMain);

    lblRule = MakeLabel(WeakSpots::Rule(), "lblRule", 14);
    lblRule->setWordWrap(true);
    lblRule->setStyleSheet(QStringLiteral("color: #1b5e20;"));
    auto *rule = new QHBoxLayout;
    rule->addWidget(lblRule, 1);

    pad = new AnswerPad(this);
    Panel2 = LayOutJudgedColumn({choices, rule, counts}, 340, pad);

    // The pad's answer is judged under ErrorReport::Guard, as the button handlers are through
    // Guarded.
    connect(pad, &AnswerPad::answered, this,
            [this](const QString &given) { ErrorReport::Guard([this, given] { judge(given); }); });
    connect(btnDraw, &QPushButton::clicked, this, Guarded([this] { btnDrawClick(); }));
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    // A new choice of group or subject draws a new run at once.
    connect(combLic, &QComboBox::activated, this, Guarded([this] { btnDrawClick(); }));
    for (QRadioButton *radio : {rdbKm1, rdbKm3})
        connect(radio, &QRadioButton::clicked, this, Guarded([this] { btnDrawClick(); }));
    new Keys::KeyPreview(this, [this](QKeyEvent *event) {
        // Letters and digits typed into the jump box are the box's.
        if (!qobject_cast<QLineEdit *>(QApplication::focusWidget())) pad->pressKey(event->key());
    });
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tzxlx::FormCreate()
{
    // Group first, subject second, then the draw: btnDrawClick reads both through licence() and
    // subject(), so they must be set before it runs.
    combLic->setCurrentIndex(latestLicenceItem());
    rdbKm1->setChecked(true);
    btnDrawClick();
}

QString Tzxlx::licence() const { return LicCodeAt(combLic->currentIndex()); }

// Only a checked rdbKm3 gives subject four; any other state, including neither radio checked,
// gives subject one.
int Tzxlx::subject() const { return rdbKm3->isChecked() ? Subjects::Four : Subjects::One; }

void Tzxlx::btnDrawClick()
{
    // Both maps belong to the previous run. Clearing them first means a question drawn again
    // starts unanswered and takes its reason from its new pick.
    m_given.clear();
    m_picks.clear();
    QList<int> subIds;
    if (Learner()) {
        for (const WeakSpots::Pick &pick :
             WeakSpots::Draw(*Learner(), forms::ado->UniConn, licence(), subject())) {
            subIds << pick.subId;
            m_picks.insert(pick.subId, pick);
        }
    }
    OpenListOf(subIds);
    // With no learner store the run is empty, and this label is the only word on screen of why.
    if (!Learner()) SetLabelText(lblReason, QStringLiteral("学习记录无法打开，不能按您的薄弱环节抽题"));
}

void Tzxlx::ShowSubject()
{
    CardListWindow::ShowSubject();
    const bool any = q_subject.isActive() && q_subject.RecordCount() > 0;
    // subId falls back to 0 when there is no question, so the lookups below still work on an empty
    // run.
    const int subId = any ? q_subject.asInteger(QStringLiteral("subId")) : 0;
    const auto given = m_given.constFind(subId);
    const bool answered = given != m_given.constEnd();
    // Drawn before the event loop runs again: the answer of an unanswered question never shows.
    card->SetAnswerHidden(any && !answered);
    const int subType = any ? q_subject.asInteger(QStringLiteral("subType")) : 0;
    pad->ShowQuestion(subType, answered ? std::optional<QString>(*given) : std::nullopt);
    // The verdict compares strings with the same test judge uses for answer.right, so the verdict
    // shown and the one recorded agree.
    if (answered)
        pad->ShowVerdict(
            AnswerPad::VerdictText(*given, q_subject.asString(QStringLiteral("answer")), subType),
            *given == q_subject.asString(QStringLiteral("answer")));
    // m_picks.value returns a default Pick for a subId missing from the run.
    SetLabelText(lblReason, any ? WeakSpots::ReasonText(m_picks.value(subId)) : QString());
}

void Tzxlx::judge(const QString &given)
{
    // An answer with no question on screen is ignored, so nothing is recorded for an empty run.
    if (!q_subject.isActive() || q_subject.RecordCount() == 0) return;
    LearnerStore::Answer answer;
    answer.source = QStringLiteral("weak");
    answer.subId = q_subject.asInteger(QStringLiteral("subId"));
    answer.sortId = q_subject.asInteger(QStringLiteral("sortId"));
    answer.subject = subject();
    answer.licence = licence();
    answer.given = given;
    answer.right = given == q_subject.asString(QStringLiteral("answer"));
    answer.at = QDateTime::currentDateTimeUtc();
    answer.learnerId = Learner() ? Learner()->currentLearner() : QString();
    // Stored before ShowSubject below, which reads m_given to reveal the answer and show the
    // verdict.
    m_given.insert(answer.subId, given);
    // The learner's own choice: a wrong practice answer marks its question as a wrong exam answer does.
    if (!answer.right && WrongBook::PracticeAddsWrongAnswers(Learner()))
        WrongBook(forms::ado->UniConn, Learner(), History::Record).mark(answer.subId);
    // The answer is captured by value, so the callable handed to History::Record holds its own
    // copy of the record.
    History::Record([answer] { Learner()->recordAnswer(answer); });
    ShowSubject();
    // The answer buttons are done with: the next step is the next question.
    if (btnNext->isEnabled()) btnNext->setFocus();
}

void Tzxlx::btnMainClick() { close(); }
