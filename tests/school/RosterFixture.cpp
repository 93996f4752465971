/*
 * Builds one fixed set of learners, exam papers, category tallies and answers, and writes that
 * same set either into a local LearnerStore or straight into a school server's tables. `make`
 * assembles the records from the `exam` and `answers` helpers. `School` builds them once and hands
 * the same copy to every caller, so both `WriteTo` overloads see identical ids. `Day` pins every
 * timestamp to a fixed calendar at 08:00 UTC.
 */
#include "RosterFixture.h"

#include "history/LearnerProfiles.h"
#include "school/ServerConnection.h"

#include <QtTest>

namespace RosterFixture
{

namespace
{

// Derives most fields from `kind` and `score`. For example, `exam(Zhang, 1, 3, 80)` gives subject
// 1, setNo 0, judged and not passed, with 80 right and 20 wrong. `exam(Zhang, 7, 1, 99)` gives
// setNo 3 and judged false. Kinds 2 and 4 get subject 4, kinds up to 2 get setNo 3, and kinds from
// 3 on are judged.
LearnerStore::Exam exam(const QString &learner, int day, int kind, int score, const QString &licence = "C1")
{
    LearnerStore::Exam e;
    // Each call makes a fresh id, so an exam's id is only stable because `School` calls `make`
    // once.
    e.id = LearnerStore::NewId();
    e.learnerId = learner;
    e.endedAt = Day(day);
    e.kind = kind;
    e.licence = licence;
    e.subject = kind == 2 || kind == 4 ? 4 : 1;
    e.setNo = kind <= 2 ? 3 : 0;
    e.score = score;
    e.judged = kind >= 3;
    // `passed` is set even for unjudged kinds; the server writer sends NULL for it when `judged`
    // is false.
    e.passed = score >= 90;
    e.right = score;
    e.wrong = 100 - score;
    e.secondsUsed = 1500;
    e.endedBy = QStringLiteral("hand-in");
    return e;
}

// Makes `right + wrong` answers whose first `right` are correct. For example, `answers(Zhang, 3,
// 6, 6, 0)` gives subIds 300 to 311, with 300 to 305 right and 306 to 311 wrong. An empty `examId`
// marks them as practice, and a non-empty one as answers inside that random paper.
QList<LearnerStore::Answer> answers(const QString &learner, int sortId, int right, int wrong, int day,
                                    const QString &examId = {})
{
    QList<LearnerStore::Answer> list;
    for (int n = 0; n < right + wrong; ++n) {
        LearnerStore::Answer a;
        a.learnerId = learner;
        a.source = examId.isEmpty() ? QStringLiteral("practice") : QStringLiteral("random");
        // Keeps subIds distinct per category, provided no call makes more than 100 answers for one
        // sortId.
        a.subId = sortId * 100 + n;
        a.sortId = sortId;
        a.subject = 1;
        a.licence = QStringLiteral("C1");
        a.right = n < right;
        a.given = a.right ? QStringLiteral("A") : QStringLiteral("B");
        a.examId = examId;
        // A second apart, in order, so the answers keep a stable sequence within one day.
        a.at = Day(day).addSecs(n);
        list << a;
    }
    return list;
}

Records make()
{
    Records r;
    r.learners = {{Zhang, QStringLiteral("张三"), QStringLiteral("110101199001011234")},
                  {Li, QStringLiteral("李四"), QString()},
                  {Wang, QStringLiteral("王五, \"小五\""), QString()},
                  {Formula, QStringLiteral("=1+2"), QStringLiteral("@7")}};

    // 张三, Subject 1: six random papers, the last five all passed; a fixed set, which is no paper.
    const int scores[] = {80, 92, 95, 91, 96, 94};
    for (int day = 1; day <= 6; ++day) r.exams << exam(Zhang, day, 3, scores[day - 1]);
    // Only the first paper carries category tallies; they stand for the 20 wrong category-4
    // answers recorded against its id below.
    r.exams[0].categories = {{1, 8, 2}, {2, 3, 9}};
    r.exams << exam(Zhang, 7, 1, 99);
    // ... and one Subject 4 paper, his newest record of all.
    r.exams << exam(Zhang, 8, 4, 50);
    // His practice, before the exams; the answers of his first paper are in its category tallies.
    r.answers << answers(Zhang, 1, 0, 5, 0) << answers(Zhang, 3, 6, 6, 0) << answers(Zhang, 5, 0, 5, 0)
              << answers(Zhang, 4, 0, 20, 1, r.exams[0].id);

    // 李四: one Subject 4 paper of group A2, then a practice answer, his newest record.
    r.exams << exam(Li, 9, 4, 95, QStringLiteral("A2"));
    // Day 10 places this answer after his day-9 paper, making it his latest record.
    r.answers << answers(Li, 1, 1, 0, 10);

    // The PC's records from before profiles: one Subject 1 paper.
    r.exams << exam(QString(), 3, 3, 60);
    return r;
}

} // namespace

// Day(0) is the base morning; Day(n) is that moment n days later.
QDateTime Day(int day) { return QDateTime(QDate(2026, 11, 1), QTime(8, 0), Qt::UTC).addDays(day); }

const Records &School()
{
    // Built on first use and kept for the whole run, so every `NewId` in `make` runs only once and
    // both writers share the same exam ids.
    static const Records records = make();
    return records;
}

void WriteTo(LearnerStore &store)
{
    for (const Learner &learner : School().learners)
        LearnerProfiles::Keep(store, {learner.id, learner.name, learner.idNumber, Day(0)});
    // QVERIFY returns from this function on failure, so the records after a failing exam are not
    // written; callers see the failure through QtTest's state.
    for (const LearnerStore::Exam &exam : School().exams) QVERIFY(store.recordExam(exam));
    for (const LearnerStore::Answer &answer : School().answers) store.recordAnswer(answer);
}

void WriteTo(ServerConnection &station)
{
    // Every row written here is tagged as coming from station 01.
    const QString station01 = QStringLiteral("01");
    for (const Learner &learner : School().learners)
        station.execute(QStringLiteral("INSERT INTO school.learners (id, name, idNumber, createdAt, station)"
                                       " VALUES ($1, $2, $3, $4, $5)"),
                        {learner.id, learner.name, learner.idNumber.isEmpty() ? QVariant() : learner.idNumber,
                         LearnerStore::Timestamp(Day(0)), station01});
    for (const LearnerStore::Exam &exam : School().exams) {
        // The PC's pre-profile paper is not sent, as the header describes, so server counts
        // exclude it.
        if (exam.learnerId->isEmpty()) continue;
        station.execute(
            QStringLiteral(
                "INSERT INTO school.exams (id, learnerId, endedAt, kind, licence, subject, setNo, score,"
                " passed, rightCount, wrongCount, unansweredCount, secondsUsed, endedBy, station)"
                " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)"),
            {exam.id, *exam.learnerId, LearnerStore::Timestamp(exam.endedAt), exam.kind, exam.licence,
             exam.subject, exam.setNo > 0 ? QVariant(exam.setNo) : QVariant(), exam.score,
             exam.judged ? QVariant(exam.passed) : QVariant(), exam.right, exam.wrong, exam.unanswered,
             exam.secondsUsed, exam.endedBy, station01});
        // Category tallies are written after their exam row, keyed by the exam's id.
        for (const LearnerStore::CategoryCount &category : exam.categories)
            station.execute(QStringLiteral("INSERT INTO school.exam_categories (examId, sortId, rightCount,"
                                           " wrongCount) VALUES ($1, $2, $3, $4)"),
                            {exam.id, category.sortId, category.right, category.wrong});
    }
    // The answers carry no id from the fixture here; each row gets a new one from `NewId`.
    for (const LearnerStore::Answer &answer : School().answers)
        station.execute(
            QStringLiteral(
                "INSERT INTO school.answers (id, learnerId, at, subId, sortId, subject, licence, given,"
                " correct, source, examId, station)"
                " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"),
            {LearnerStore::NewId(), *answer.learnerId, LearnerStore::Timestamp(answer.at), answer.subId,
             answer.sortId, answer.subject, answer.licence, answer.given, answer.right, answer.source,
             answer.examId.isEmpty() ? QVariant() : answer.examId, station01});
}

} // namespace RosterFixture
