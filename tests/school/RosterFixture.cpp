#include "RosterFixture.h"

#include "core/Query.h"

#include <QtTest>

namespace RosterFixture
{

namespace
{

LearnerStore::Exam exam(const QString &learner, int day, int kind, int score, const QString &licence = "C1")
{
    LearnerStore::Exam e;
    e.id = LearnerStore::NewId();
    e.learnerId = learner;
    e.endedAt = Day(day);
    e.kind = kind;
    e.licence = licence;
    e.subject = kind == 2 || kind == 4 ? 4 : 1;
    e.setNo = kind <= 2 ? 3 : 0;
    e.score = score;
    e.judged = kind >= 3;
    e.passed = score >= 90;
    e.right = score;
    e.wrong = 100 - score;
    e.secondsUsed = 1500;
    e.endedBy = QStringLiteral("hand-in");
    return e;
}

QList<LearnerStore::Answer> answers(const QString &learner, int sortId, int right, int wrong, int day,
                                    const QString &examId = {})
{
    QList<LearnerStore::Answer> list;
    for (int n = 0; n < right + wrong; ++n) {
        LearnerStore::Answer a;
        a.learnerId = learner;
        a.source = examId.isEmpty() ? QStringLiteral("practice") : QStringLiteral("random");
        a.subId = sortId * 100 + n;
        a.sortId = sortId;
        a.subject = 1;
        a.licence = QStringLiteral("C1");
        a.right = n < right;
        a.given = a.right ? QStringLiteral("A") : QStringLiteral("B");
        a.examId = examId;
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
    r.exams[0].categories = {{1, 8, 2}, {2, 3, 9}};
    r.exams << exam(Zhang, 7, 1, 99);
    // ... and one Subject 4 paper, his newest record of all.
    r.exams << exam(Zhang, 8, 4, 50);
    // His practice, before the exams; the answers of his first paper are in its category tallies.
    r.answers << answers(Zhang, 1, 0, 5, 0) << answers(Zhang, 3, 6, 6, 0) << answers(Zhang, 5, 0, 5, 0)
              << answers(Zhang, 4, 0, 20, 1, r.exams[0].id);

    // 李四: one Subject 4 paper of group A2, then a practice answer, his newest record.
    r.exams << exam(Li, 9, 4, 95, QStringLiteral("A2"));
    r.answers << answers(Li, 1, 1, 0, 10);

    // The PC's records from before profiles: one Subject 1 paper.
    r.exams << exam(QString(), 3, 3, 60);
    return r;
}

} // namespace

QDateTime Day(int day) { return QDateTime(QDate(2026, 11, 1), QTime(8, 0), Qt::UTC).addDays(day); }

const Records &School()
{
    static const Records records = make();
    return records;
}

void WriteTo(LearnerStore &store)
{
    Query insert(&store.connection());
    for (const Learner &learner : School().learners) {
        insert.setSql(QStringLiteral("INSERT INTO learners (id, name, idNumber, createdAt) VALUES (?, ?, ?, ?)"));
        insert.bind(learner.id)
            .bind(learner.name)
            .bind(learner.idNumber.isEmpty() ? QVariant() : QVariant(learner.idNumber))
            .bind(LearnerStore::Timestamp(Day(0)));
        insert.execute();
    }
    for (const LearnerStore::Exam &exam : School().exams) QVERIFY(store.recordExam(exam));
    for (const LearnerStore::Answer &answer : School().answers) store.recordAnswer(answer);
}

} // namespace RosterFixture
