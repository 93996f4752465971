#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class LearnerStore;

// What the teacher's list shows of each learner, for one subject, and where it is read from.
namespace Teacher
{

constexpr int ScoresShown = 5;
constexpr int WeakestShown = 3;
// A category with fewer answers than this says little yet and is not called weak.
constexpr int MinimumAnswered = 10;

struct CategoryShare {
    int sortId = 0;
    int right = 0;
    int wrong = 0;
    int answered() const { return right + wrong; }
    // Rounded half up, as a learner would round it.
    int wrongPercent() const { return answered() ? (wrong * 200 + answered()) / (answered() * 2) : 0; }
};

struct LearnerSummary {
    QString id; // '' is the unnamed learner of a PC without profiles
    QString name;
    QString idNumber;
    QList<int> lastScores; // random papers of the subject, newest first, at most ScoresShown
    int papersPassed = 0;
    int papersSat = 0;
    QList<CategoryShare> weakest; // highest wrong share first, at most WeakestShown
    QDateTime lastActivity;       // UTC; invalid when the learner has done nothing yet
    QString licence;              // LicCode of the newest random paper of the subject; '' before any
};

// Puts together what a source reads in a few set-wise queries (never one per learner): call the adders
// in any order, then take the list, ordered by name.
class RosterBuilder
{
  public:
    void addLearner(const QString &id, const QString &name, const QString &idNumber);
    void addActivity(const QString &learnerId, const QDateTime &at);
    void addPapers(const QString &learnerId, int sat, int passed);
    // Scores of one learner must come newest first; those beyond ScoresShown are ignored.
    void addScore(const QString &learnerId, int score, const QString &licence);
    // Counts of one category may come in several parts (exams and practice): they are added up.
    void addCategory(const QString &learnerId, int sortId, int right, int wrong);
    QList<LearnerSummary> take();

  private:
    LearnerSummary &learner(const QString &id);
    QHash<QString, LearnerSummary> m_learners;
    QHash<QString, QHash<int, CategoryShare>> m_categories;
};

// One place the teacher's figures come from: the school server, or this PC's learner store.
class RosterSource
{
  public:
    virtual ~RosterSource() = default;
    // subject is 1 or 4. Raises AppError with the reason when it cannot be read.
    virtual QList<LearnerSummary> roster(int subject) = 0;
    // Where the figures come from, in a few words for the window.
    virtual QString description() const = 0;
    // The stored teacher password hash, '' before the first use.
    virtual QString passwordHash() = 0;
    // The first teacher password. False when one was set in the meantime (another teacher at another
    // PC), which then stays. Raises AppError when it cannot be kept.
    virtual bool setFirstPasswordHash(const QString &hash) = 0;
    // One learner's own records, for the progress window: this PC's store itself, or a copy of the
    // learner's records on the server made for the moment.
    virtual std::shared_ptr<LearnerStore> recordsOf(const QString &learnerId) = 0;
};

} // namespace Teacher
