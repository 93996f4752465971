/*
 * Builds a question bank file, Exam.db, in a temporary folder and fills it through parameterised
 * queries on one connection. The constructor creates the schema. The fill methods then add
 * categories, ratio rows for each licence group and generated questions, each fill inside one
 * transaction. Question titles are passed through EncipherText, while every other text is stored
 * as given.
 */
#include "FixtureBank.h"

#include "core/BankSchema.h"
#include "core/Query.h"
#include "core/StrEncDec.h"

FixtureBank::Question FixtureBank::NoEntrySignQuestion(int subId, int sortId)
{
    Question q{subId, sortId, 2, QStringLiteral("这个标志是何含义？"), QStringLiteral("C")};
    q.optA = QStringLiteral("禁止通行");
    q.optB = QStringLiteral("禁止停车");
    q.optC = QStringLiteral("禁止驶入");
    q.optD = QStringLiteral("禁止掉头");
    q.info = QStringLiteral("红色圆形标志中间一条白色横杠，表示禁止一切车辆驶入。");
    q.subpic = QStringLiteral("no-entry.png");
    return q;
}

FixtureBank::FixtureBank()
{
    // The folder path is taken once, and folder() and databasePath() build on it. The
    // QTemporaryDir removes the folder when destroyed, so the bank lives only as long as this
    // object.
    m_folderPath = m_dir.path();
    // The file is created on open, then the schema script makes the empty tables.
    m_connection.open(databasePath(), Connection::Mode::CreateIfMissing);
    m_connection.executeScript(BankSchema::createScript());
}

QString FixtureBank::databasePath() const { return m_folderPath + QStringLiteral("/Exam.db"); }

void FixtureBank::execute(const QString &sql)
{
    Query query(&m_connection);
    query.setSql(sql);
    query.execute();
}

qint64 FixtureBank::scalar(const QString &sql)
{
    Query query(&m_connection);
    query.setSql(sql);
    query.open();
    // Only the column named n is read, so the query must alias its value as n.
    return query.fieldByName(QStringLiteral("n")).value().toLongLong();
}

void FixtureBank::addCategory(int sortId, const QString &name)
{
    Query query(&m_connection);
    query.setSql(QStringLiteral("INSERT INTO sort (sortID, sortName) VALUES (?, ?)"));
    query.bind(sortId).bind(name).execute();
}

void FixtureBank::addRatio(const QString &licId, int examType, int sortId, int pdt, int xzt, int dxt)
{
    Query query(&m_connection);
    query.setSql(QStringLiteral(
        "INSERT INTO ratio (licId, examType, sortID, pdt, xzt, dxt) VALUES (?, ?, ?, ?, ?, ?)"));
    query.bind(licId).bind(examType).bind(sortId).bind(pdt).bind(xzt).bind(dxt).execute();
}

void FixtureBank::addQuestion(const Question &q)
{
    // A null QString becomes SQL NULL, so unset options, explanation, picture and dhlj stay NULL.
    // An empty but non-null string is stored as empty text.
    const auto orNull = [](const QString &text) { return text.isNull() ? QVariant() : QVariant(text); };
    Query query(&m_connection);
    query.setSql(QStringLiteral(
        "INSERT INTO subject (subId, sortid, subType, subTitle, info, OptA, OptB, OptC, OptD, answer, "
        "subpic, dhlj,"
        " subflash, examType, errorSign, sybz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?)"));
    // Binds follow the placeholder order. subflash is written as NULL in the SQL itself, so it
    // takes no bind.
    query.bind(q.subId).bind(q.sortId).bind(q.subType).bind(EncipherText(q.title)).bind(orNull(q.info));
    query.bind(orNull(q.optA)).bind(orNull(q.optB)).bind(orNull(q.optC)).bind(orNull(q.optD));
    query.bind(q.answer)
        .bind(orNull(q.subpic))
        .bind(orNull(q.dhlj))
        .bind(q.examType)
        .bind(q.errorSign)
        .bind(q.sybz);
    query.execute();
}

void FixtureBank::setErrorSign(int subId, int value)
{
    Query query(&m_connection);
    query.setSql(QStringLiteral("UPDATE subject SET errorSign=? WHERE subId=?"));
    query.bind(value).bind(subId).execute();
}

namespace
{

FixtureBank::Question fixtureQuestion(int id, int sortId, int type, int examType)
{
    // The answer follows the type: 1 gives A, 2 gives C, anything else ABD. For example,
    // fixtureQuestion(5, 1, 2, 1) has answer C and explanation 解释5.
    FixtureBank::Question q{id,
                            sortId,
                            type,
                            QStringLiteral("第%1题：分类%2的题目。").arg(id).arg(sortId),
                            type == 1 ? QStringLiteral("A")
                                      : (type == 2 ? QStringLiteral("C") : QStringLiteral("ABD")),
                            examType};
    // Type 1 questions keep all four options null.
    if (type != 1) {
        q.optA = QStringLiteral("选项甲");
        q.optB = QStringLiteral("选项乙");
        q.optC = QStringLiteral("选项丙");
        q.optD = QStringLiteral("选项丁");
    }
    q.info = QStringLiteral("解释%1").arg(id);
    return q;
}

} // namespace

void FixtureBank::fillFullPapers()
{
    // All inserts go into one transaction, so the whole fill is committed once.
    execute(QStringLiteral("BEGIN"));
    addCategory(21, QStringLiteral("综合知识"));
    addCategory(31, QStringLiteral("安全文明驾驶"));
    for (const QString &lic : {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1")}) {
        // For every group, exam type 1 asks 40 true/false and 60 single-choice questions from
        // category 21. Exam type 3 asks 20/20/10 from category 31.
        addRatio(lic, 1, 21, 40, 60, 0);
        addRatio(lic, 3, 31, 20, 20, 10);
    }
    // Because of the pre-increment the first id is 1001. Category 21 takes ids 1001 to 1100 and
    // category 31 takes 1101 to 1150.
    int id = 1000;
    const auto add = [&](int sortId, int type, int examType, int count, int sybz) {
        for (int i = 0; i < count; ++i) {
            Question q = fixtureQuestion(++id, sortId, type, examType);
            q.sybz = sybz;
            addQuestion(q);
        }
    };
    add(21, 1, 1, 40, 1);
    add(21, 2, 1, 60, 1);
    add(31, 1, 2, 20, 11);
    add(31, 2, 2, 20, 11);
    add(31, 3, 2, 10, 11);
    execute(QStringLiteral("COMMIT"));
}

void FixtureBank::fillStandard()
{
    execute(QStringLiteral("BEGIN"));
    addCategory(1, QStringLiteral("道路通行规定"));
    addCategory(2, QStringLiteral("交通信号"));
    addCategory(3, QStringLiteral("货车专用知识"));
    addCategory(11, QStringLiteral("安全行车常识"));
    addCategory(12, QStringLiteral("紧急情况下避险常识"));
    for (const QString &lic : {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1")}) {
        // Only A2 gets nonzero counts from category 3, one true/false and one single-choice
        // question. The other groups have zero rows' worth.
        const bool goods = lic == QStringLiteral("A2");
        addRatio(lic, 1, 1, 2, 2, 0);
        addRatio(lic, 1, 2, 1, 2, 0);
        addRatio(lic, 1, 3, goods ? 1 : 0, goods ? 1 : 0, 0);
        addRatio(lic, 3, 11, 1, 1, 1);
        addRatio(lic, 3, 12, 1, 1, 1);
    }
    // Ids start at 1 and rise after each question. Category 1 holds 1 to 8, category 2 holds 9 to
    // 14, category 3 holds 15 to 18, category 11 holds 19 to 24 and category 12 holds 25 to 30.
    int id = 1;
    const auto add = [&](int sortId, int type, int examType, int count) {
        for (int i = 0; i < count; ++i, ++id) addQuestion(fixtureQuestion(id, sortId, type, examType));
    };
    add(1, 1, 1, 4);
    add(1, 2, 1, 4);
    add(2, 1, 1, 2);
    add(2, 2, 1, 4);
    add(3, 1, 1, 2);
    add(3, 2, 1, 2);
    add(11, 1, 2, 2);
    add(11, 2, 2, 2);
    add(11, 3, 2, 2);
    add(12, 1, 2, 2);
    add(12, 2, 2, 2);
    add(12, 3, 2, 2);
    execute(QStringLiteral("COMMIT"));
}
