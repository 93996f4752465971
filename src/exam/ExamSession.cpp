/*
 * Runs one mock exam on the notes table through a Connection. begin fixes the kind, the time and
 * the question count; show reads one notes row into the current question; storeAnswer writes its
 * da column; handIn scores in one transaction and ends the exam. A one-second Ticker drives tick,
 * which counts down and raises timedOut once at zero. m_ended and m_timeUp gate answering and the
 * clock, and each change goes out as a signal.
 */
#include "ExamSession.h"

#include "ExamRules.h"
#include "Paper.h"
#include "core/Codes.h"
#include "core/Connection.h"
#include "core/Errors.h"
#include "core/StrEncDec.h"
#include "ui/Ticker.h"

#include <QUuid>

ExamSession::ExamSession(Connection &connection, QObject *parent)
    : QObject(parent), m_connection(connection), m_row(&connection),
      m_id(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The clock runs from the moment the exam exists; begin() sets the time.
    m_clock = new Ticker(this, 1000, [this] { tick(); });
    m_clock->start();
}

ExamSession::Start ExamSession::begin(int examKind)
{
    m_examKind = examKind;
    m_timeLeft = ExamRules::TimeLimitSeconds(examKind);
    // Example: a Subject 4 paper with only 42 rows in notes gives Short and 42 questions; with 0
    // rows the session ends at once and its clock stops.
    m_questionCount = expectedQuestionCount();
    const int onPaper = Paper::QuestionCount(m_connection);
    if (onPaper == 0) {
        m_questionCount = 0;
        m_ended = true;
        m_clock->stop();
        return Start::Empty;
    }
    if (onPaper >= m_questionCount) return Start::Full;
    m_questionCount = onPaper;
    return Start::Short;
}

int ExamSession::expectedQuestionCount() const { return ExamRules::QuestionCount(m_examKind); }

int ExamSession::sheetColumns() const { return ExamRules::SheetColumns(m_examKind); }

int ExamSession::sheetRows() const { return ExamRules::SheetRows(m_examKind); }

int ExamSession::passMark() const { return ExamRules::PassMark; }

void ExamSession::show(int n)
{
    m_row.close();
    m_row.setSql(QStringLiteral("select * from notes where noteId=?"));
    m_row.bind(n);
    m_row.open();
    if (m_row.RecordCount() == 0) throw DatabaseError(QStringLiteral("试卷中没有第 %1 题").arg(n));

    Question question;
    question.noteId = n;
    question.subId = m_row.asInteger(QStringLiteral("subId"));
    question.sortId = m_row.asInteger(QStringLiteral("sortId"));
    question.subType = m_row.asInteger(QStringLiteral("subType"));
    question.correct = m_row.asString(QStringLiteral("answer"));
    question.given = m_row.asString(QStringLiteral("da"));
    question.explanation = m_row.asString(QStringLiteral("Info"));
    static const char *const optionColumns[] = {"OptA", "OptB", "OptC", "OptD"};
    for (int i = 0; i < 4; ++i) question.options[i] = m_row.asString(QLatin1String(optionColumns[i]));
    try {
        question.title = DecipherText(m_row.asString(QStringLiteral("subTitle")));
    } catch (const ConvertError &) {
        // The question can still be answered from its options; the window says the title is unreadable.
        question.titleUnreadable = true;
    }
    // m_current is replaced only after every field has been read, so an exception above leaves the
    // question on display as it was.
    m_current = question;
    // Only an answer already present when the question is shown locks it; answers stored later
    // during the same display do not set the lock.
    m_locked = !question.given.isEmpty();
    emit questionShown(n);
}

bool ExamSession::leavingIsWrong() const
{
    // Judged on the in-memory copy of the question on display, without reading the database.
    return !m_current.given.isEmpty() && m_current.given != m_current.correct;
}

void ExamSession::leave()
{
    // questionLeft goes out for every leave, unanswered ones included; wrongAnswerLeft follows it
    // only for a wrong answer.
    emit questionLeft(m_current.noteId, m_current.given);
    if (leavingIsWrong()) emit wrongAnswerLeft(m_current.noteId);
}

void ExamSession::moveTo(int n)
{
    // The leave signals carry the old question's noteId and answer, so they must go out before
    // show replaces m_current.
    leave();
    show(n);
}

void ExamSession::storeAnswer(const QString &stored, bool byAnswerButton)
{
    // After the end or once time is up, no answer is written; the end is checked first, so its
    // message wins when both hold.
    if (m_ended) throw AppError(QStringLiteral("考试已经结束，答案不能再更改。"));
    if (m_timeUp) throw AppError(QStringLiteral("考试时间已到，不能再作答，请交卷。"));
    // Once set, sheet marking stays on; nothing here turns it off.
    if (byAnswerButton) m_sheetMarking = true;
    Query update(&m_connection);
    update.setSql(QStringLiteral("update notes set da=? where noteid=?"));
    update.bind(stored).bind(m_current.noteId);
    // The memory copy and answerStored follow the database write, so a failing execute leaves both
    // unchanged.
    update.execute();
    m_current.given = stored;
    emit answerStored(m_current.noteId, stored);
}

Scoring::HandInCounts ExamSession::countSoFar() const
{
    return Scoring::CountHandIn(m_connection, m_examKind);
}

std::vector<bool> ExamSession::wrongAnswers() const
{
    // Indexed by noteId, hence one more slot than questions; slot 0 stays false.
    std::vector<bool> wrong(size_t(m_questionCount) + 1, false);
    Query rows(&m_connection);
    rows.setSql(QStringLiteral("SELECT noteId, answer, da FROM notes WHERE noteId BETWEEN 1 AND ?"));
    rows.bind(m_questionCount);
    rows.open();
    for (rows.first(); !rows.eof(); rows.next())
        wrong[size_t(rows.asInteger(QStringLiteral("noteId")))] = ExamRules::IsWrongAnswer(
            rows.asString(QStringLiteral("da")), rows.asString(QStringLiteral("answer")));
    return wrong;
}

bool ExamSession::isWrongAnswer(int noteId) const
{
    Query cell(&m_connection);
    cell.setSql(QStringLiteral("SELECT * FROM notes where noteid=?"));
    cell.bind(noteId);
    cell.open();
    return ExamRules::IsWrongAnswer(cell.asString(QStringLiteral("da")),
                                    cell.asString(QStringLiteral("answer")));
}

std::vector<ExamSession::CategoryTally> ExamSession::categoryTallies() const
{
    Query rows(&m_connection);
    rows.setSql(
        QStringLiteral("SELECT sortid, sum(answer=da) AS rightCount, sum(answer<>da AND da<>'') AS "
                       "wrongCount FROM notes WHERE noteId BETWEEN 1 AND ? GROUP BY sortid ORDER BY sortid"));
    rows.bind(m_questionCount);
    rows.open();
    std::vector<CategoryTally> tallies;
    for (rows.first(); !rows.eof(); rows.next())
        tallies.push_back({rows.asInteger(QStringLiteral("sortid")),
                           rows.asInteger(QStringLiteral("rightCount")),
                           rows.asInteger(QStringLiteral("wrongCount"))});
    return tallies;
}

ExamSession::Result ExamSession::handIn()
{
    // A second hand-in returns the stored result without scoring again.
    if (m_ended) return m_result;
    Result result;
    result.examKind = m_examKind;
    {
        // Counting, scoring and marking share one transaction; an exception before commit leaves
        // nothing written and m_ended still false, so the exam can be handed in again.
        Connection::Transaction transaction(m_connection);
        const Scoring::HandInCounts counts = Scoring::CountHandIn(m_connection, m_examKind);
        result.score = Scoring::FinalScore(m_connection, m_examKind);
        // right is derived from the score: a Subject 4 score of 86 at 2 points gives 43 right.
        result.right = result.score / ExamRules::PointsPerQuestion(m_examKind);
        result.wrong = counts.wrong;
        result.unanswered = counts.unanswered;
        result.judged = ExamRules::IsRandomPaper(m_examKind);
        if (result.judged) {
            result.passed = ExamRules::Passed(result.score);
            result.marked = Scoring::MarkWrongAnswers(m_connection);
        }
        transaction.commit();
    }
    // A negative time left counts as zero, so a timed-out Subject 1 paper reports 2700 - 0 = 2700
    // seconds used.
    result.secondsUsed = ExamRules::TimeLimitSeconds(m_examKind) - qMax(0, m_timeLeft);
    result.timedOut = m_timeUp;
    m_result = result;
    m_ended = true;
    m_clock->stop();
    emit examEnded(m_result);
    return m_result;
}

void ExamSession::resumeClock()
{
    // The clock never restarts after hand-in or time-up, when it must stay stopped.
    if (!m_ended && !m_timeUp) m_clock->start();
}

void ExamSession::tick()
{
    m_timeLeft = m_timeLeft - 1;
    emit ticked(m_timeLeft);
    // Fires only on the step that reaches exactly 0, and m_timeUp keeps it to once.
    if (m_timeLeft == 0 && !m_ended && !m_timeUp) {
        m_timeUp = true;
        m_clock->stop();
        emit timedOut();
    }
}
