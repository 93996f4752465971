#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>

class ExamSession;

// Writes one mock exam into the learner's history: each answer given (when its question is left, so a
// multiple-choice answer is recorded as finally ticked, not tick by tick) and, once, the exam that ended
// with its counts per category. A child of the session; it never stands in the way of the exam.
class ExamRecorder : public QObject
{
    Q_OBJECT

  public:
    explicit ExamRecorder(ExamSession *session);

  private:
    void answerLeft(int noteId, const QString &given);
    void examEnded();

    ExamSession *m_session;
    QString m_learnerId;                // who sits the exam, fixed when it starts
    QHash<int, QDateTime> m_answeredAt; // noteId -> when its answer was last stored
    QHash<int, QString> m_recorded;     // noteId -> the answer already in the history
    QHash<int, int> m_wrongSubIds;      // noteId -> subId of a question whose recorded answer is wrong
};
