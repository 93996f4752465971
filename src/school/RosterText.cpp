/*
 * Turns a learner's summary into the texts of the teacher's roster and into a CSV export.
 * Readiness is judged by passing the learner's last scores to Progress::JudgeReadiness as exam
 * rows. ReadinessText turns the verdict into words, and ReadinessRank gives it as an integer. The
 * CSV uses the same texts as the roster, with names guarded against spreadsheet formulas.
 */
#include "RosterText.h"

#include "core/Csv.h"
#include "history/ProgressData.h"

namespace Teacher
{

namespace
{

const QString None = QStringLiteral("—");

// Only the score is filled in, and every row gets kind 3; the other ExamRow fields keep their
// defaults.
Progress::Readiness readiness(const LearnerSummary &learner)
{
    QList<Progress::ExamRow> papers;
    for (int score : learner.lastScores) {
        Progress::ExamRow paper;
        paper.kind = 3;
        paper.score = score;
        papers << paper;
    }
    return Progress::JudgeReadiness(papers);
}

// A spreadsheet takes a field that starts with one of these for a formula: a name typed by a learner
// must stay a name.
QString typedText(const QString &text)
{
    // Example: "=SUM(A1)" becomes "'=SUM(A1)", while an ordinary name and an empty text pass
    // through unchanged.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

} // namespace

QString LearnerText(const LearnerSummary &learner)
{
    // An empty id is the unnamed learner of this PC.
    if (learner.id.isEmpty()) return QStringLiteral("（未选学员时的记录）");
    const QString name = learner.name.isEmpty() ? QStringLiteral("（无名）") : learner.name;
    // Example: name 张三 with ID number 123 gives "张三（123）"; with no ID number, just "张三".
    return learner.idNumber.isEmpty() ? name : QStringLiteral("%1（%2）").arg(name, learner.idNumber);
}

QString ScoresText(const LearnerSummary &learner)
{
    QStringList scores;
    for (int score : learner.lastScores) scores << QString::number(score);
    // Example: scores 88 and 92 give "88  92"; with no scores, the dash.
    return scores.isEmpty() ? None : scores.join(QStringLiteral("  "));
}

QString PapersText(const LearnerSummary &learner)
{
    // The passed count comes first: 3 passed of 5 sat gives "3 / 5".
    return QStringLiteral("%1 / %2").arg(learner.papersPassed).arg(learner.papersSat);
}

QString ReadinessText(const LearnerSummary &learner)
{
    switch (readiness(learner).verdict) {
    case Progress::Readiness::Verdict::NoPapers:
        return QStringLiteral("未考随机试卷");
    case Progress::Readiness::Verdict::TooFew:
        return QStringLiteral("不满 %1 次").arg(Progress::ReadinessPapers);
    case Progress::Readiness::Verdict::NotReady:
        return QStringLiteral("还没准备好");
    case Progress::Readiness::Verdict::Close:
        return QStringLiteral("已经接近");
    case Progress::Readiness::Verdict::Ready:
        return QStringLiteral("可以预约");
    }
    // Reached only for a verdict value outside the cases above.
    return None;
}

int ReadinessRank(const LearnerSummary &learner) { return int(readiness(learner).verdict); }

QString WeakestText(const LearnerSummary &learner, const QHash<int, QString> &categoryNames)
{
    QStringList parts;
    // A sortId missing from categoryNames is shown as "类别 N".
    for (const CategoryShare &share : learner.weakest)
        parts << QStringLiteral("%1 %2%")
                     .arg(categoryNames.value(share.sortId, QStringLiteral("类别 %1").arg(share.sortId)))
                     .arg(share.wrongPercent());
    return parts.isEmpty() ? None : parts.join(QStringLiteral("；"));
}

QString ActivityText(const LearnerSummary &learner)
{
    return learner.lastActivity.isValid() ? Progress::DateText(learner.lastActivity) : None;
}

QByteArray RosterCsv(const QList<LearnerSummary> &learners, int subject,
                     const QHash<int, QString> &categoryNames)
{
    QStringList header{QStringLiteral("学员"), QStringLiteral("身份证号")};
    for (int n = 1; n <= ScoresShown; ++n) header << QStringLiteral("最近第%1次成绩").arg(n);
    header << QStringLiteral("随机试卷合格次数") << QStringLiteral("随机试卷次数") << QStringLiteral("状态")
           << QStringLiteral("最弱类别（答错比例）") << QStringLiteral("最近学习") << QStringLiteral("科目");
    QList<QStringList> rows{header};
    // Any subject other than 4 is labelled 科目一.
    const QString subjectText = subject == 4 ? QStringLiteral("科目四") : QStringLiteral("科目一");
    for (const LearnerSummary &learner : learners) {
        // The unnamed learner gets its LearnerText label in the name column. Both typed fields go
        // through typedText.
        QStringList row{typedText(learner.id.isEmpty() ? LearnerText(learner) : learner.name),
                        typedText(learner.idNumber)};
        // Missing scores become empty fields, so every row has as many columns as the header.
        for (int n = 0; n < ScoresShown; ++n)
            row << (n < learner.lastScores.size() ? QString::number(learner.lastScores[n]) : QString());
        row << QString::number(learner.papersPassed) << QString::number(learner.papersSat)
            << ReadinessText(learner) << WeakestText(learner, categoryNames) << ActivityText(learner)
            << subjectText;
        rows << row;
    }
    return Csv::Document(rows);
}

} // namespace Teacher
