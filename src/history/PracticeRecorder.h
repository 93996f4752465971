#pragma once

#include "LearnerStore.h"

#include <QObject>
#include <optional>

// Writes the answers of a practice run into the learner's history. A true/false or single-choice answer
// is one click and is written at once; a multiple-choice answer is built tick by tick and is written as
// it stands when the learner moves to another question or leaves the run.
class PracticeRecorder : public QObject
{
    Q_OBJECT

  public:
    explicit PracticeRecorder(QObject *parent) : QObject(parent) {}
    ~PracticeRecorder() override;

    // answer carries everything but the time; multiple is true for a multiple-choice question.
    void answered(LearnerStore::Answer answer, bool multiple);
    // A question is on display: a multiple-choice answer of another question is complete.
    void questionShown(int subId);
    void flush();

  private:
    std::optional<LearnerStore::Answer> m_pending;
};
