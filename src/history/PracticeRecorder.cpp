#include "PracticeRecorder.h"

#include "History.h"

PracticeRecorder::~PracticeRecorder() { flush(); }

void PracticeRecorder::answered(LearnerStore::Answer answer, bool multiple)
{
    if (m_pending && m_pending->subId != answer.subId) flush();
    answer.at = QDateTime::currentDateTimeUtc();
    if (!answer.learnerId && Learner()) answer.learnerId = Learner()->currentLearner();
    if (multiple) {
        m_pending = answer;
        return;
    }
    m_pending.reset(); // a click answer replaces nothing pending of its own question
    if (!answer.given.isEmpty()) History::Record([answer] { Learner()->recordAnswer(answer); });
}

void PracticeRecorder::questionShown(int subId)
{
    if (m_pending && m_pending->subId != subId) flush();
}

void PracticeRecorder::flush()
{
    if (!m_pending) return;
    const LearnerStore::Answer answer = *m_pending;
    m_pending.reset();
    // Unticking every box takes the answer back: nothing was given.
    if (!answer.given.isEmpty()) History::Record([answer] { Learner()->recordAnswer(answer); });
}
