/*
 * Follows one ExamSession through its signals: answerStored notes when each answer was stored,
 * questionLeft writes the answer, and examEnded writes the last answer, the exam and, for a random
 * paper, the learner's wrong questions. Every write goes through History::Record with its data
 * captured by value. All of them use the learner fixed at construction, so a learner switch during
 * the exam does not move its records.
 */
#include "ExamRecorder.h"

#include "History.h"
#include "LearnerStore.h"
#include "WrongBook.h"
#include "core/Errors.h"
#include "exam/ExamRules.h"
#include "exam/ExamSession.h"

namespace
{

// Kinds 2 and 4 are Subject 4; every other kind counts as Subject 1.
int subjectOf(int examKind) { return examKind == 2 || examKind == 4 ? 4 : 1; }

} // namespace

ExamRecorder::ExamRecorder(ExamSession *session)
    : QObject(session), m_session(session), m_learnerId(Learner() ? Learner()->currentLearner() : QString())
{
    connect(session, &ExamSession::answerStored, this,
            [this](int noteId) { m_answeredAt.insert(noteId, QDateTime::currentDateTimeUtc()); });
    connect(session, &ExamSession::questionLeft, this, &ExamRecorder::answerLeft);
    connect(session, &ExamSession::examEnded, this, &ExamRecorder::examEnded);
}

void ExamRecorder::answerLeft(int noteId, const QString &given)
{
    const ExamSession::Question &question = m_session->current();
    // Skips an empty answer, a noteId that is not the question on display, and an answer equal to
    // the one already recorded; an answer changed after revisiting is written again as a new row.
    if (given.isEmpty() || question.noteId != noteId || m_recorded.value(noteId) == given) return;
    m_recorded.insert(noteId, given);
    LearnerStore::Answer answer;
    answer.source =
        ExamRules::IsRandomPaper(m_session->examKind()) ? QStringLiteral("random") : QStringLiteral("set");
    answer.subId = question.subId;
    answer.sortId = question.sortId;
    answer.subject = subjectOf(m_session->examKind());
    answer.licence = m_session->licence();
    answer.given = given;
    answer.right = given == question.correct;
    answer.examId = m_session->id();
    // Falls back to now when no answerStored arrived for this note.
    answer.at = m_answeredAt.value(noteId, QDateTime::currentDateTimeUtc());
    answer.learnerId = m_learnerId;
    // Keyed by noteId so that a later right answer to the same question takes it off the list
    // again.
    if (answer.right)
        m_wrongSubIds.remove(noteId);
    else
        m_wrongSubIds.insert(noteId, answer.subId);
    History::Record([answer] { Learner()->recordAnswer(answer); });
}

void ExamRecorder::examEnded()
{
    if (!Learner()) return;
    // The question on display when the paper went in was never left.
    answerLeft(m_session->currentNo(), m_session->current().given);

    const ExamSession::Result &result = m_session->result();
    LearnerStore::Exam exam;
    exam.id = m_session->id();
    exam.endedAt = QDateTime::currentDateTimeUtc();
    exam.kind = m_session->examKind();
    exam.licence = m_session->licence();
    exam.subject = subjectOf(exam.kind);
    exam.setNo = m_session->setNumber();
    exam.score = result.score;
    exam.judged = result.judged;
    exam.passed = result.passed;
    exam.right = result.right;
    exam.wrong = result.wrong;
    exam.unanswered = result.unanswered;
    exam.secondsUsed = result.secondsUsed;
    exam.learnerId = m_learnerId;
    exam.endedBy = result.timedOut ? QStringLiteral("time-out") : QStringLiteral("hand-in");
    try {
        for (const ExamSession::CategoryTally &tally : m_session->categoryTallies())
            exam.categories.append({tally.sortId, tally.right, tally.wrong});
    } catch (const AppError &) {
        // The bank has just scored this paper; should the categories still not read, the exam is kept
        // without them rather than not at all.
        exam.categories.clear();
    }
    History::Record([exam] { Learner()->recordExam(exam); });
    // The hand-in marks the bank for a random paper; a chosen learner's own book is marked alike.
    if (!m_learnerId.isEmpty() && ExamRules::IsRandomPaper(exam.kind) && !m_wrongSubIds.isEmpty())
        History::Record([learnerId = m_learnerId, subIds = m_wrongSubIds.values(), at = exam.endedAt] {
            WrongBook::MarkForLearner(*Learner(), learnerId, subIds, at);
        });
}
