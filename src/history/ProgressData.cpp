/*
 * Builds what the progress window shows from two databases: the learner's exam list, a readiness
 * verdict on the latest random papers, and per-category mastery ranked weakest first, plus text
 * and CSV forms of exam rows. JudgeReadiness counts in list order, so it needs the newest-first
 * list that ProgressData::exams returns. mastery reads the bank's categories first and then the
 * learner's latest answer to each of their questions, so both connections must stay open for the
 * whole call.
 */
#include "ProgressData.h"

#include "core/Connection.h"
#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Query.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>
#include <unordered_map>

namespace Progress
{

namespace
{

// Only kinds 3 and 4 count towards readiness, and KindText shows both as a random paper.
bool isRandomPaper(int kind) { return kind == 3 || kind == 4; }

} // namespace

// The constants are filled in rather than written into the text, so the rule the learner reads
// follows any change to them; the third figure is one pass fewer than the paper count.
QString Readiness::Rule()
{
    return QStringLiteral("判断规则：看最近 %1 次随机试卷。%1 次全部合格且平均不低于 %2 分，可以预约考试；"
                          "至少 %3 次合格且平均不低于 %4 分，已经接近；不满 %1 次，先考满再判断。")
        .arg(ReadinessPapers)
        .arg(ReadyAverage)
        .arg(ReadinessPapers - 1)
        .arg(PassScore);
}

QString Readiness::sentence() const
{
    // Without a paper there are no figures, so this returns before building them; the NoPapers
    // case below only completes the switch.
    if (verdict == Verdict::NoPapers)
        return QStringLiteral("还没有随机试卷的成绩：先做一套模拟考试，看看自己离合格还有多远。");
    const QString figures =
        QStringLiteral("最近 %1 次模拟考试：平均 %2 分，%3 次合格").arg(papers).arg(average).arg(passed);
    switch (verdict) {
    case Verdict::TooFew:
        // With three papers counted this asks for ReadinessPapers minus three, two more.
        return figures +
               QStringLiteral("。再考 %1 次才能判断是否可以预约考试。").arg(ReadinessPapers - papers);
    case Verdict::NotReady:
        return figures + QStringLiteral("。还没准备好：先把下面最弱的类别练一遍，再考。");
    case Verdict::Close:
        return figures + QStringLiteral("。已经接近：把薄弱类别再巩固一下，争取次次合格。");
    case Verdict::Ready:
        return figures + QStringLiteral("。成绩稳定，可以预约正式考试了。");
    case Verdict::NoPapers:
        break;
    }
    return figures;
}

Readiness JudgeReadiness(const QList<ExamRow> &newestFirst)
{
    Readiness readiness;
    int total = 0;
    // Fixed sets are skipped and the walk stops once ReadinessPapers random papers are counted, so
    // older papers never affect the verdict.
    for (const ExamRow &exam : newestFirst) {
        if (!isRandomPaper(exam.kind)) continue;
        total += exam.score;
        if (exam.score >= PassScore) ++readiness.passed;
        if (++readiness.papers == ReadinessPapers) break;
    }
    if (readiness.papers == 0) return readiness;
    // Rounded half up: an average of 91.5 reads as 92, as a learner would round it.
    readiness.average = (total * 2 + readiness.papers) / (readiness.papers * 2);
    const bool allPassed = readiness.passed == readiness.papers;
    // Ready and Close test the total, not the rounded average: 92, 92, 92, 91, 91 total 458 and
    // show an average of 92, yet fall short of 92 × 5 = 460 and are only Close. Fewer papers than
    // ReadinessPapers give TooFew even if all passed.
    if (readiness.papers < ReadinessPapers)
        readiness.verdict = Readiness::Verdict::TooFew;
    else if (allPassed && total >= ReadyAverage * ReadinessPapers)
        readiness.verdict = Readiness::Verdict::Ready;
    else if (readiness.passed >= ReadinessPapers - 1 && total >= PassScore * ReadinessPapers)
        readiness.verdict = Readiness::Verdict::Close;
    else
        readiness.verdict = Readiness::Verdict::NotReady;
    return readiness;
}

QString KindText(int kind, int setNo)
{
    switch (kind) {
    case 1:
    case 2:
        return setNo > 0 ? QStringLiteral("固定套题 第%1套").arg(setNo) : QStringLiteral("固定套题");
    case 3:
    case 4:
        return QStringLiteral("随机试卷");
    default:
        return QStringLiteral("其他");
    }
}

QString PassedText(const std::optional<bool> &passed)
{
    // A fixed set has no verdict and shows a dash.
    if (!passed) return QStringLiteral("—");
    return *passed ? QStringLiteral("合格") : QStringLiteral("不合格");
}

QString DurationText(int seconds)
{
    // A negative count reads 0:00; 125 seconds reads 2:05, seconds padded to two digits.
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString EndedByText(const QString &endedBy)
{
    if (endedBy == QLatin1String("time-out")) return QStringLiteral("时间到");
    if (endedBy == QLatin1String("hand-in")) return QStringLiteral("交卷");
    return endedBy;
}

QString DateText(const QDateTime &utc)
{
    // Stored times are UTC; this shows them in the computer's local zone.
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QByteArray ExamsCsv(const QList<ExamRow> &exams, const QString &licence, int subject)
{
    const QStringList header{QStringLiteral("日期"), QStringLiteral("科目"),    QStringLiteral("车型"),
                             QStringLiteral("类型"), QStringLiteral("得分"),    QStringLiteral("合格"),
                             QStringLiteral("答对"), QStringLiteral("答错"),    QStringLiteral("未答"),
                             QStringLiteral("用时"), QStringLiteral("结束方式")};
    // Every row shares the caller's subject and licence; any subject other than 4 is written as
    // subject one.
    const QString subjectText = subject == 4 ? QStringLiteral("科目四") : QStringLiteral("科目一");
    QList<QStringList> rows{header};
    for (const ExamRow &exam : exams)
        rows << QStringList{DateText(exam.endedAt),
                            subjectText,
                            licence,
                            KindText(exam.kind, exam.setNo),
                            QString::number(exam.score),
                            PassedText(exam.passed),
                            QString::number(exam.right),
                            QString::number(exam.wrong),
                            QString::number(exam.unanswered),
                            DurationText(exam.secondsUsed),
                            EndedByText(exam.endedBy)};
    return Csv::Document(rows);
}

QList<ExamRow> ProgressData::exams(const QString &licence, int subject) const
{
    Query query(&m_learner);
    query.setSql(QStringLiteral("SELECT id, endedAt, kind, setNo, score, passed, rightCount, wrongCount, "
                                "unansweredCount, secondsUsed,"
                                " endedBy FROM exams WHERE learnerId=? AND subject=? AND licence=?"
                                " ORDER BY endedAt DESC"));
    query.bind(m_learnerId).bind(subject).bind(licence);
    query.open();
    QList<ExamRow> rows;
    rows.reserve(query.RecordCount());
    for (query.first(); !query.eof(); query.next()) {
        ExamRow row;
        row.id = query.asString(QStringLiteral("id"));
        row.endedAt = QDateTime::fromString(query.asString(QStringLiteral("endedAt")), Qt::ISODateWithMs);
        // Marking the parsed value UTC makes a stored time without a zone suffix read as UTC
        // rather than local time before DateText converts it.
        row.endedAt.setTimeSpec(Qt::UTC);
        row.kind = query.asInteger(QStringLiteral("kind"));
        row.setNo = query.asInteger(QStringLiteral("setNo"));
        row.score = query.asInteger(QStringLiteral("score"));
        const Field passed = query.fieldByName(QStringLiteral("passed"));
        // A NULL column leaves the optional unset, which PassedText shows as a dash.
        if (!passed.isNull()) row.passed = passed.asInteger() != 0;
        row.right = query.asInteger(QStringLiteral("rightCount"));
        row.wrong = query.asInteger(QStringLiteral("wrongCount"));
        row.unanswered = query.asInteger(QStringLiteral("unansweredCount"));
        row.secondsUsed = query.asInteger(QStringLiteral("secondsUsed"));
        row.endedBy = query.asString(QStringLiteral("endedBy"));
        rows << row;
    }
    query.close();
    return rows;
}

QList<CategoryMastery> ProgressData::mastery(const QString &licence, int subject) const
{
    // The categories a paper of this licence group and subject draws from, as the choosers list them.
    Query categories(&m_bank);
    // Only categories with at least one question in the ratio row for this exam type and licence
    // are listed; inBank counts every bank question of the category.
    categories.setSql(QStringLiteral("SELECT sort.sortID, sort.sortName, (SELECT count(*) FROM subject WHERE "
                                     "subject.sortid=sort.sortID) AS inBank"
                                     " FROM sort INNER JOIN ratio ON sort.sortID=ratio.sortID"
                                     " WHERE ratio.pdt+ratio.xzt+ratio.dxt>0 AND ratio.examType=? AND "
                                     "ratio.licId=? ORDER BY sort.sortID"));
    // Subject 4 is looked up under examType 3, any other subject under 1.
    categories.bind(subject == 4 ? 3 : 1).bind(licence);
    categories.open();
    QList<CategoryMastery> list;
    for (categories.first(); !categories.eof(); categories.next()) {
        CategoryMastery category;
        category.sortId = categories.asInteger(QStringLiteral("sortID"));
        category.name = categories.asString(QStringLiteral("sortName"));
        category.inBank = categories.asInteger(QStringLiteral("inBank"));
        list << category;
    }
    categories.close();

    // The latest answer to each question of these categories, found through the history's index by
    // question: the cost follows the size of the bank's categories, never the length of the history.
    // Questions no longer in the bank are thereby skipped, and a question counts in its category of today.
    sqlite3_stmt *questions =
        m_bank.prepare(QStringLiteral("SELECT subId, sortid FROM subject WHERE sortid=?"));
    // Ties on at are broken by rowid, so of two answers with one timestamp the later-inserted one
    // counts.
    sqlite3_stmt *latest = m_learner.prepare(QStringLiteral(
        "SELECT correct FROM answers WHERE learnerId=?1 AND subId=?2 ORDER BY at DESC, rowid DESC LIMIT 1"));
    const QByteArray learnerId = m_learnerId.toUtf8();
    // Bound once for all lookups, since sqlite3_reset keeps bindings; SQLITE_TRANSIENT makes
    // SQLite keep its own copy of the text.
    sqlite3_bind_text(latest, 1, learnerId.constData(), int(learnerId.size()), SQLITE_TRANSIENT);
    QString error;
    for (CategoryMastery &category : list) {
        sqlite3_bind_int(questions, 1, category.sortId);
        int step;
        // A failed lookup ends the walk after the current question; the step check below then
        // blames the bank only if no learner-side error was kept.
        while (error.isEmpty() && (step = sqlite3_step(questions)) == SQLITE_ROW) {
            sqlite3_bind_int64(latest, 2, sqlite3_column_int64(questions, 0));
            const int found = sqlite3_step(latest);
            if (found == SQLITE_ROW) {
                ++category.seen;
                if (sqlite3_column_int(latest, 0) != 0) ++category.latestRight;
            } else if (found != SQLITE_DONE) {
                error = m_learner.errorText();
            }
            sqlite3_reset(latest);
        }
        if (error.isEmpty() && step != SQLITE_DONE) error = m_bank.errorText();
        sqlite3_reset(questions);
        // A failure throws DatabaseError before the next category, so no partial list is returned.
        if (!error.isEmpty()) throw DatabaseError(error);
    }

    // Practised categories come first; unpractised ones compare equal, so the stable sort keeps
    // them in sortID order.
    std::stable_sort(list.begin(), list.end(), [](const CategoryMastery &a, const CategoryMastery &b) {
        if (a.practised() != b.practised()) return a.practised();
        if (!a.practised()) return false;
        // Compared as fractions so that equal percentages from different counts still order exactly.
        const qint64 left = qint64(a.latestRight) * b.seen;
        const qint64 right = qint64(b.latestRight) * a.seen;
        if (left != right) return left < right;
        // On equal accuracy the smaller share seen comes first: 3 of 30 seen against 6 of 20 gives
        // 3 × 20 = 60 < 6 × 30 = 180.
        return qint64(a.seen) * b.inBank < qint64(b.seen) * a.inBank;
    });
    return list;
}

} // namespace Progress
