/*
 * The sequential-practice window. FormCreate opens the chosen category's questions in q_subject
 * and empties the Exercise table, which then holds one row per answered question, with the given
 * answer in da. ShowSubject draws the current row of q_subject; the pager and the resume bar move
 * that row and call ShowSubject again. Each answer goes to Exercise through StoreAnswer and to the
 * learner history through PracticeRecorder, and showFeedback may then show right or wrong.
 * BitBtn1Click tallies the Exercise rows, may mark the wrong ones in the wrong-question book, and
 * opens the summary in place of this window.
 */
#include "F_sxlxst.h"

#include "F_Lxzj.h"
#include "F_sxlx.h"
#include "core/Codes.h"
#include "core/F_ado.h"
#include "core/StrEncDec.h"
#include "exam/ExamRules.h"
#include "history/History.h"
#include "history/LearnerStore.h"
#include "history/PracticeRecorder.h"
#include "history/WrongBook.h"
#include "presentation/AnswerControls.h"
#include "presentation/BookmarkStar.h"
#include "presentation/F_llfdck.h"
#include "presentation/ListPager.h"
#include "presentation/Media.h"
#include "presentation/MediaArea.h"
#include "presentation/QuestionCard.h"
#include "presentation/ResumeBar.h"
#include "ui/Art.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/PictureBox.h"
#include "ui/Style.h"
#include "ui/WebView.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

using ErrorReport::Guarded;

namespace
{

// Index i is option letter i: it builds the option captions and checks which letters the correct
// answer holds.
const QString Letters = QStringLiteral("ABCD");
// Stored as "1" or "0" in the learner store's settings.
const QString FeedbackSetting = QStringLiteral("practice.showFeedback");

void setLine(QLabel *label, const QString &text) { label->setText(text); }

} // namespace

Tsxlxst::Tsxlxst(QWidget *parent) : QWidget(parent)
{
    forms::sxlxst = this;
    setObjectName(QStringLiteral("sxlxst"));
    // No close box and no return button: the only way out is "结束练习".
    Windows::SetupWindow(this, QStringLiteral("驾校理论考试系统--顺序练习"), Windows::FullWindowSize,
                         Windows::Frame::Borderless, Windows::Stacking::Normal);
    Windows::DeleteOnClose(this);
    // The recorder is a child of this window and is deleted with it.
    m_history = new PracticeRecorder(this);
    buildControls();
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tsxlxst::buildControls()
{
    Image1 = new Art::Backdrop(QStringLiteral("顺序练习"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The backdrop fills the whole window behind every control.
    Image1->setGeometry(rect());

    Label3 = Art::MakeLabel(this, "Label3", QStringLiteral("车型："), {24, 84, 56, 32}, 17);
    lblLic = Art::MakeLabel(this, "lblLic", QString(), {80, 84, 176, 32}, 17, {.colour = "red"});
    lblSort = Art::MakeLabel(this, "lblSort", QString(), {262, 84, 372, 32}, 17,
                             {.colour = "#1b7a2a", .weight = QFont::Bold});
    lbl1 = Art::MakeLabel(this, "lbl1", QString(), {640, 84, 112, 32}, 17);
    lbl2 = Art::MakeLabel(this, "lbl2", QString(), {752, 84, 124, 32}, 17);
    for (QLabel *label : {lbl1, lbl2}) Style::CountLine(label);
    lbl3 = Art::MakeLabel(this, "lbl3", QString(), {876, 84, 110, 32}, 17,
                          {.colour = "navy", .weight = QFont::Bold});

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(20, 124, 960, 382);
    Style::Panel(Panel2);
    btnStar = new BookmarkStar(Panel2);
    const QSize star = btnStar->sizeHint();
    // The star sits against the right edge of the 960-wide panel, and the title is narrowed by the
    // star's width plus 8 so the two never overlap.
    btnStar->setGeometry(942 - star.width(), 10, star.width(), star.height());
    // Question texts are shown as stored, never as markup.
    lblTitle = Art::MakeLabel(Panel2, "lblTitle", QString(), {18, 12, 924 - star.width() - 8, 78}, 19,
                              {.weight = QFont::DemiBold, .bankText = true});
    QLabel **lines[] = {&lblOpta, &lblOptb, &lblOptc, &lbloptd};
    static const char *lineNames[] = {"lblOpta", "lblOptb", "lblOptc", "lbloptd"};
    for (int i = 0; i < 4; ++i)
        *lines[i] = Art::MakeLabel(Panel2, lineNames[i], QString(), {48, 100 + i * 66, 550, 60}, 17,
                                   {.bankText = true});
    // Box i sits at y 104 + 66·i, on the same pitch as option line i at 100 + 66·i, just left of
    // it.
    m_ticks = AnswerControls::MakeTickBoxes({&chkOptA, &chkOptB, &chkOptC, &chkOptD}, Panel2,
                                            [](int i) { return QRect(18, 104 + i * 66, 24, 24); });
    // Only a learner's click saves the ticks; ShowSubject setting boxes in code sends no click.
    for (QCheckBox *box : m_ticks)
        connect(box, &QCheckBox::clicked, this, Guarded([this] { SaveCheckedOptions(); }));

    // The picture and the animation share one area; the frame lies in front.
    const MediaArea media = MediaArea::Make(Panel2, {.where = {620, 100, 320, 200},
                                                     .whenNatural = PictureBox::Drawing::NaturalTopLeft,
                                                     .pictureEnlarges = true,
                                                     .frameEnlarges = true});
    pic = media.picture;
    group = media.frame;
    connect(pic, &PictureBox::clicked, this, Guarded([this] { picClick(); }));
    // Clicking the picture and clicking the enlarge button both open the enlarged view.
    connect(media.enlarge, &QPushButton::clicked, this, Guarded([this] { picClick(); }));

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(20, 516, 960, 152);
    Panel3->setStyleSheet(QStringLiteral(
        "#Panel3 { background: rgba(234,242,251,240); border: 1px solid #9fb3cf; border-radius: 8px; }"));
    Label8 = Art::MakeLabel(Panel3, "Label8", QStringLiteral("您的答案："), {18, 16, 92, 44}, 17);
    lblAnswer = Art::MakeLabel(Panel3, "lblAnswer", QString(), {110, 16, 110, 44}, 22,
                               {.colour = "red", .weight = QFont::Bold});
    Label7 = Art::MakeLabel(Panel3, "Label7", QStringLiteral("请选择："), {232, 16, 76, 44}, 17);

    const auto button = [this](const QString &text, const char *name, QRect where) {
        auto *b = new QPushButton(text, Panel3);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(where);
        b->setFont(Art::CjkFont(17));
        return b;
    };
    // Answer button i sits at x 310 + 72·i, with a fixed 62-wide size.
    m_answers = AnswerControls::MakeButtons(
        {&btnOptA, &btnOptB, &btnOptC, &btnOptD}, Panel3,
        [](int i) { return QRect(310 + i * 72, 16, 62, 44); }, 20);
    connect(btnOptA, &QPushButton::clicked, this, Guarded([this] { btnOptAClick(); }));
    connect(btnOptB, &QPushButton::clicked, this, Guarded([this] { btnOptBClick(); }));
    connect(btnOptC, &QPushButton::clicked, this, Guarded([this] { btnOptCClick(); }));
    connect(btnOptD, &QPushButton::clicked, this, Guarded([this] { btnOptDClick(); }));

    btnFirst = button(QStringLiteral("第一题"), "btnFirst", {18, 88, 104, 44});
    btnPrior = button(QStringLiteral("上一题"), "btnPrior", {130, 88, 104, 44});
    btnNext = button(QStringLiteral("下一题"), "btnNext", {242, 88, 104, 44});
    btnEnd = button(QStringLiteral("最末题"), "btnEnd", {354, 88, 104, 44});
    Edit2 = new QLineEdit(Panel3);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(490, 88, 70, 44);
    Edit2->setAlignment(Qt::AlignCenter);
    Edit2->setFont(Art::CjkFont(17));
    Edit2->setAccessibleName(QStringLiteral("题号"));
    Label2 = Art::MakeLabel(Panel3, "Label2", QStringLiteral("题"), {566, 88, 24, 44}, 17);
    BitBtn2 = button(QStringLiteral("跳转"), "BitBtn2", {596, 88, 90, 44});
    // The pager moves q_subject and calls ShowSubject after each move; the four moving buttons are
    // enabled again in ShowSubject.
    m_paging.emplace(this, q_subject,
                     PagingControls::Controls{btnFirst, btnPrior, btnNext, btnEnd, BitBtn2, Edit2},
                     [this] { ShowSubject(); });

    BitBtn1 = button(QStringLiteral("结束练习"), "BitBtn1", {790, 16, 152, 116});
    BitBtn1->setFont(Art::CjkFont(22, QFont::Bold));
    BitBtn1->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid #8e1c1c; border-radius: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ef5350, stop:1 #c62828); }"
        "QPushButton:hover { background: #e53935; } QPushButton:pressed { background: #b71c1c; }"));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));

    chkFeedback = new QCheckBox(QStringLiteral("答题后显示正误"), Panel3);
    chkFeedback->setObjectName(QStringLiteral("chkFeedback"));
    chkFeedback->setGeometry(604, 16, 180, 44);
    chkFeedback->setFont(Art::CjkFont(16));
    // A failed settings read is reported by Guard and leaves the box unchecked, so window building
    // carries on.
    if (LearnerStore *store = Learner())
        ErrorReport::Guard(
            [&] { chkFeedback->setChecked(store->setting(FeedbackSetting) == QLatin1String("1")); });
    connect(chkFeedback, &QCheckBox::clicked, this, Guarded([this] { chkFeedbackClick(); }));
    // Both feedback labels start hidden; showFeedback places them each time, because their spot
    // depends on the question type and on whether media shows.
    lblJudge =
        Art::MakeLabel(Panel2, "lblJudge", QString(), {620, 100, 322, 28}, 17, {.weight = QFont::Bold});
    lblInfo = Art::MakeLabel(Panel2, "lblInfo", QString(), {620, 132, 322, 240}, 15,
                             {.colour = "#1b7a2a", .bankText = true});
    lblJudge->hide();
    lblInfo->hide();
    // The resume bar moves q_subject to a remembered position and then redraws the card through
    // ShowSubject.
    resumeBar = new ResumeBar(
        q_subject, [this] { ShowSubject(); }, this);
    resumeBar->setGeometry(400, 16, 584, 48); // in the banner, right of the caption
}

void Tsxlxst::FormCreate()
{
    // Both queries are closed and rebound to the bank connection, so a reopened window never reads
    // an earlier query's rows.
    q_Exercise.close();
    q_subject.close();
    q_Exercise.setConnection(&forms::ado->UniConn);
    q_subject.setConnection(&forms::ado->UniConn);
    // No ORDER BY: the category is practised in the order the bank stores it.
    q_subject.setSql(QStringLiteral("SELECT * FROM subject WHERE sortid=?"));
    // The category comes from the chooser through the global PracticeSortId.
    q_subject.bind(PracticeSortId);
    q_subject.open();
    // Emptying Exercise starts each run with no answers, so the summary and the review count only
    // this run.
    q_Exercise.setSql(QStringLiteral("DELETE FROM Exercise"));
    q_Exercise.execute();
    q_Exercise.close();
    q_Exercise.setSql(QStringLiteral("SELECT * FROM Exercise"));
    q_Exercise.open();
    setLine(lbl1,
            QStringLiteral("共【 ") + QString::number(q_subject.RecordCount()) + QStringLiteral(" 】题"));
    setLine(lblSort, PracticeSortName);
    // ShowSubject falls back to the empty card when the category has no questions.
    q_subject.first();
    ShowSubject();
}

void Tsxlxst::ShowSubject()
{
    if (!hasQuestion()) {
        showEmpty();
        return;
    }
    // Everything that can fail comes first, so that a failure leaves the window as it was.
    const int n = q_subject.RecNo();
    const QString number = QString::number(n);
    const QString title =
        number + QStringLiteral("、") + DecipherText(q_subject.asString(QStringLiteral("subTitle")));
    const int subType = q_subject.asInteger(QStringLiteral("subType"));
    const QString subId = q_subject.asString(QStringLiteral("subId"));
    // An answer already given to this question in this run is shown again; otherwise the card
    // starts blank.
    const QString stored = q_Exercise.locate(QStringLiteral("subId"), subId)
                               ? q_Exercise.asString(QStringLiteral("da"))
                               : QString();
    const Media::Plan media = Media::PlanMedia(q_subject, Media::CardPageSuffix);

    m_history->questionShown(subId.toInt());
    btnStar->showQuestion(subId.toInt());
    Edit2->setText(number);
    setLine(lblTitle, title);
    // SelectOption and SaveCheckedOptions read the type from here to decide how a click becomes an
    // answer.
    PracticeSubType = subType;
    setLine(lbl2, QStringLiteral("  第【 ") + number + QStringLiteral(" 】题"));
    if (subType == SubTypes::Judge) setLine(lbl3, QStringLiteral("【判断题】"));
    if (subType == SubTypes::Single) setLine(lbl3, QStringLiteral("【单选题】"));
    if (subType == SubTypes::Multi) setLine(lbl3, QStringLiteral("【多选题】"));
    setLine(lblAnswer, ExamRules::ShownAnswer(stored, subType));

    // Sets the answer buttons and tick boxes for the type, restoring the stored answer.
    AnswerControls::ShowFor(m_answers, m_ticks, subType, stored);
    const std::array<QLabel *, 4> lines{lblOpta, lblOptb, lblOptc, lbloptd};
    // True/false questions show no option lines; their text is blanked so the previous question's
    // options do not stay.
    if (subType != SubTypes::Judge) {
        static const std::array<const char *, 4> columns{"OptA", "OptB", "OptC", "OptD"};
        for (int i = 0; i < 4; ++i)
            setLine(lines[i],
                    Letters.mid(i, 1) + QStringLiteral("、") + q_subject.asString(QLatin1String(columns[i])));
    } else {
        for (QLabel *line : lines) setLine(line, QString());
    }
    // The answer buttons are enabled again, since showEmpty may have disabled them.
    for (QPushButton *b : {btnOptA, btnOptB, btnOptC, btnOptD}) b->setEnabled(true);

    Media::ShowAnimation(media, group, WebBrowser1);
    Media::ShowPicture(media, pic);
    // Example: question 1 of 30 disables first and prior and enables next and last; at 30 it is
    // the reverse; a one-question category disables all four.
    btnFirst->setEnabled(n > 1);
    btnPrior->setEnabled(n > 1);
    btnNext->setEnabled(n < q_subject.RecordCount());
    btnEnd->setEnabled(n < q_subject.RecordCount());
    resumeBar->Remember(n);
    // Feedback comes last, after the media is shown, because its position depends on whether a
    // picture or animation is visible.
    showFeedback();
}

void Tsxlxst::chkFeedbackClick()
{
    showFeedback();
    // Without a store the choice lasts only for this window.
    if (LearnerStore *store = Learner())
        store->setSetting(FeedbackSetting,
                          chkFeedback->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Tsxlxst::showFeedback()
{
    const std::array<QLabel *, 4> lines{lblOpta, lblOptb, lblOptc, lbloptd};
    // All marks and feedback are cleared first, so switching feedback off or moving to an
    // unanswered question leaves a plain card.
    for (QLabel *line : lines) line->setStyleSheet(QString());
    lblJudge->hide();
    lblInfo->hide();
    if (!hasQuestion()) return;
    const int subType = q_subject.asInteger(QStringLiteral("subType"));
    if (subType != SubTypes::Judge) {
        static const std::array<const char *, 4> columns{"OptA", "OptB", "OptC", "OptD"};
        // The option captions are rewritten to drop any " √" added for the previous answer.
        for (int i = 0; i < 4; ++i)
            setLine(lines[i],
                    Letters.mid(i, 1) + QStringLiteral("、") + q_subject.asString(QLatin1String(columns[i])));
    }
    const QString subId = q_subject.asString(QStringLiteral("subId"));
    // Nothing more is shown while feedback is off or before this question has an answer in this
    // run.
    if (!chkFeedback->isChecked() || !q_Exercise.locate(QStringLiteral("subId"), subId)) return;

    const QString given = q_Exercise.asString(QStringLiteral("da"));
    const QString correct = q_subject.asString(QStringLiteral("answer"));
    // The stored answer texts are compared exactly.
    const bool right = given == correct;
    const QString shownCorrect = ExamRules::ShownAnswer(correct, subType);
    setLine(lblJudge,
            right ? QStringLiteral("√ 回答正确") : QStringLiteral("× 回答错误，正确答案：") + shownCorrect);
    lblJudge->setStyleSheet(right ? QStringLiteral("color: #1b7a2a;") : QStringLiteral("color: #c62828;"));
    if (subType != SubTypes::Judge) {
        // The card's mark of a correct option: red, with "√" after it.
        for (int i = 0; i < 4; ++i) {
            // Example: a correct answer "AC" marks lines A and C.
            if (!correct.contains(Letters[i])) continue;
            setLine(lines[i], lines[i]->text() + QStringLiteral(" √"));
            lines[i]->setStyleSheet(QStringLiteral("color: red;"));
        }
    }
    const QString info = q_subject.asString(QStringLiteral("info"));
    setLine(lblInfo, info.isEmpty() ? QString() : QStringLiteral("解释：") + info);
    // A true/false question shows no options: the feedback takes their place. Otherwise it goes beside
    // the options, under the picture or animation when there is one.
    const bool media = !pic->isHidden() || !group->isHidden();
    // A true/false question gets 48,100 at 550 by 270. Otherwise the area is 620,100 at 322 by
    // 270, or 620,304 at 322 by 66 below media; there the judgement takes 26 and the explanation
    // 38.
    const QRect area = subType == SubTypes::Judge ? QRect(48, 100, 550, 270)
                                                  : QRect(620, media ? 304 : 100, 322, media ? 66 : 270);
    lblJudge->setGeometry(area.left(), area.top(), area.width(), 26);
    lblInfo->setGeometry(area.left(), area.top() + 28, area.width(), area.height() - 28);
    lblJudge->show();
    lblJudge->raise();
    // The explanation label stays hidden when the bank has no explanation for the question.
    lblInfo->setVisible(!info.isEmpty());
    lblInfo->raise();
}

// A category without questions: the empty card, and nothing to answer or move to.
void Tsxlxst::showEmpty()
{
    // With type 0, SaveCheckedOptions treats the card as not a multiple-choice question and saves
    // nothing.
    PracticeSubType = 0;
    Edit2->clear();
    setLine(lblTitle, QuestionCard::EmptyText());
    btnStar->showQuestion(0);
    for (QLabel *label : {lbl2, lbl3, lblOpta, lblOptb, lblOptc, lbloptd, lblAnswer})
        setLine(label, QString());
    for (QCheckBox *box : m_ticks) box->hide();
    for (QPushButton *b : {btnOptA, btnOptB, btnOptC, btnOptD, btnFirst, btnPrior, btnNext, btnEnd})
        b->setEnabled(false);
    group->hide();
    // There may be no web view; it is stopped only when one exists.
    if (WebBrowser1) WebBrowser1->stop();
    pic->hide();
    pic->clear();
}

// The button's caption is passed, and SelectOption turns it into the stored answer.
void Tsxlxst::btnOptAClick() { SelectOption(btnOptA->text()); }
void Tsxlxst::btnOptBClick() { SelectOption(btnOptB->text()); }
void Tsxlxst::btnOptCClick() { SelectOption(btnOptC->text()); }
void Tsxlxst::btnOptDClick() { SelectOption(btnOptD->text()); }

// Every answering path checks this first, so an empty or closed category never writes to Exercise.
bool Tsxlxst::hasQuestion() const { return q_subject.isActive() && q_subject.RecordCount() > 0; }

void Tsxlxst::SelectOption(const QString &caption)
{
    if (!hasQuestion()) return;
    QString answer;
    // Types numbered below Multi take the caption as the whole answer. A multiple-choice click
    // toggles the tick for its letter and stores all ticked letters; a caption that is not one of
    // A–D toggles nothing.
    if (PracticeSubType < SubTypes::Multi) {
        answer = ExamRules::StoredAnswer(caption);
        setLine(lblAnswer, caption);
    } else if (PracticeSubType == SubTypes::Multi) {
        const int index = caption.size() == 1 ? int(Letters.indexOf(caption)) : -1;
        if (index >= 0) m_ticks[size_t(index)]->setChecked(!m_ticks[size_t(index)]->isChecked());
        answer = AnswerControls::Ticked(m_ticks);
        setLine(lblAnswer, answer);
    } else {
        return; // a type the trainer does not know takes no answer
    }
    // The answer is saved before feedback is drawn, because showFeedback reads it back from
    // Exercise.
    StoreAnswer(answer);
    showFeedback();
}

void Tsxlxst::SaveCheckedOptions()
{
    // Runs only for the learner's own tick: boxes ticked by the program send no click.
    if (PracticeSubType != SubTypes::Multi) return;
    const QString answer = AnswerControls::Ticked(m_ticks);
    setLine(lblAnswer, answer);
    StoreAnswer(answer);
    showFeedback();
}

void Tsxlxst::StoreAnswer(const QString &answer)
{
    if (!hasQuestion()) return;
    // da is always text: an empty answer is '' and never NULL.
    const QString da = answer.isNull() ? QStringLiteral("") : answer;
    // One Exercise row per subId: answering again overwrites da, so the summary counts only the
    // last answer.
    if (q_Exercise.locate(QStringLiteral("subId"), q_subject.asString(QStringLiteral("subId")))) {
        q_Exercise.edit();
        q_Exercise.setFieldValue(QStringLiteral("da"), da);
    } else {
        q_Exercise.insert();
        // The question's columns are copied with the answer, because the review window reads
        // Exercise alone.
        for (const char *column : {"subId", "answer", "subType", "subTitle", "optA", "optB", "optC", "optD",
                                   "subPic", "info", "dhlj"})
            q_Exercise.setFieldValue(QLatin1String(column),
                                     q_subject.fieldByName(QLatin1String(column)).value());
        q_Exercise.setFieldValue(QStringLiteral("da"), da);
    }
    q_Exercise.post();
    // Every change of answer is recorded in the history, not only the first one.
    recordInHistory(da);
}

void Tsxlxst::recordInHistory(const QString &given)
{
    LearnerStore::Answer answer;
    answer.source = QStringLiteral("practice");
    answer.subId = q_subject.asInteger(QStringLiteral("subId"));
    answer.sortId = q_subject.asInteger(QStringLiteral("sortId"));
    // examType 3 maps to subject 4 and anything else to subject 1, matching the chooser's resume
    // offer.
    answer.subject = PracticeExamType == 3 ? 4 : 1;
    answer.licence = LicCodeAt(LicenceGroupItems.indexOf(lblLic->text()));
    answer.given = given;
    // right means the given text matches the bank's answer exactly.
    answer.right = given == q_subject.asString(QStringLiteral("answer"));
    m_history->answered(answer, PracticeSubType == SubTypes::Multi);
}

void Tsxlxst::btnFirstClick() { m_paging->First(); }

void Tsxlxst::btnPriorClick() { m_paging->Prior(); }

void Tsxlxst::btnNextClick() { m_paging->Next(); }

void Tsxlxst::btnEndClick() { m_paging->Last(); }

void Tsxlxst::BitBtn2Click() { m_paging->Jump(); }

void Tsxlxst::picClick()
{
    // The enlarged view reads the question's id from the global EnlargeSubId.
    EnlargeSubId = q_subject.asInteger(QStringLiteral("subId"));
    Windows::ShowModeless(new Tllfdck());
}

void Tsxlxst::BitBtn1Click()
{
    if (!Dialogs::AskYesNo(this, QStringLiteral("你要结束练习吗?"))) return;
    // Only answered questions have Exercise rows. Example: a 30-question category with 12
    // answered, 9 of them right, gives total 12, right 9, wrong 3.
    int total = 0;
    int right = 0;
    int wrong = 0;
    QList<int> wrongIds;
    for (q_Exercise.first(); !q_Exercise.eof(); q_Exercise.next()) {
        ++total;
        if (q_Exercise.asString(QStringLiteral("answer")) == q_Exercise.asString(QStringLiteral("da"))) {
            ++right;
        } else {
            ++wrong;
            wrongIds << q_Exercise.asInteger(QStringLiteral("subId"));
        }
    }
    // The learner's own choice: the run's final wrong answers mark their questions as an exam does.
    if (WrongBook::PracticeAddsWrongAnswers(Learner())) {
        // Marking uses the bank's errorSign for the unnamed learner and the profile's rows
        // otherwise. Store writes go through History::Record, which reports a failure without
        // stopping the hand-in.
        WrongBook book(forms::ado->UniConn, Learner(), History::Record);
        // All the bank updates for the marks share one transaction.
        Connection::Transaction marking(forms::ado->UniConn);
        for (int subId : wrongIds) book.mark(subId);
        marking.commit();
    }
    // The queries are closed before the window closes; the Exercise rows stay in the table for the
    // review.
    q_subject.close();
    q_Exercise.close();

    auto *summary = new TLxzj();
    setLine(summary->lblLic, lblLic->text());
    setLine(summary->lblSort, lblSort->text());
    setLine(summary->lblSum, QString::number(total));
    setLine(summary->lblOK, QString::number(right));
    setLine(summary->lblError, QString::number(wrong));
    // With nothing wrong there is nothing to review.
    if (wrong == 0) summary->btnCkct->setEnabled(false);
    if (WebBrowser1) WebBrowser1->stop();
    // The window closes, and so is deleted, before the summary appears, leaving only the summary
    // on screen.
    close();
    Windows::ShowModeless(summary);
}
