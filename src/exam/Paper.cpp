/*
 * Builds the exam paper in the notes table from the subject bank. It can empty the table, copy a
 * fixed set by sybz, or draw a random paper by the ratio table, and Close then appends a closing
 * row. Every function runs its SQL on the connection it is given. BuildRandom and Close each do
 * their work inside one transaction that they commit. QuestionCount leaves the closing row out of
 * its count.
 */
#include "Paper.h"

#include "core/Codes.h"
#include "core/Connection.h"
#include "core/Query.h"

namespace
{

void run(Connection &connection, const QString &sql)
{
    Query query(&connection);
    query.setSql(sql);
    query.execute();
}

} // namespace

void Paper::Empty(Connection &connection) { run(connection, QStringLiteral("DELETE FROM notes")); }

// Copies count randomly ordered subject rows of one sort and subtype into notes; a count of 0
// inserts nothing.
void Paper::AddRandomQuestions(Connection &connection, int sortId, int count, int subType)
{
    Query insert(&connection);
    insert.sql()
        << QStringLiteral(
               " INSERT INTO NOTES "
               "(subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj)")
        << QStringLiteral(
               " select subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj")
        << QStringLiteral(" From subject ") << QStringLiteral(" Where subType=?")
        << QStringLiteral(" and sortid=?") << QStringLiteral(" ORDER BY RANDOM() limit ?");
    insert.bind(subType).bind(sortId).bind(count);
    insert.execute();
}

void Paper::BuildRandom(Connection &connection, const QString &licCode, int ratioExamType)
{
    // All of the inserts below fall inside this one transaction, which is committed at the end.
    Connection::Transaction transaction(connection);
    Query rows(&connection);
    rows.setSql(QStringLiteral("select sortId,pdt,xzt,dxt from ratio where licId=? and examType=?"));
    rows.bind(licCode).bind(ratioExamType);
    rows.open();
    // The ratio rows are rewound for each pass, so judge questions for every sort go in first,
    // then single-choice, then multiple-choice. Two sorts make six inserts.
    const struct {
        const char *column;
        int subType;
    } passes[] = {{"pdt", SubTypes::Judge}, {"xzt", SubTypes::Single}, {"dxt", SubTypes::Multi}};
    for (const auto &pass : passes) {
        for (rows.first(); !rows.eof(); rows.next())
            AddRandomQuestions(connection, rows.asInteger(QStringLiteral("sortID")),
                               rows.asInteger(QLatin1String(pass.column)), pass.subType);
    }
    rows.close();
    transaction.commit();
}

void Paper::CopySet(Connection &connection, int sybz)
{
    Query insert(&connection);
    insert.sql()
        << QStringLiteral(
               "INSERT INTO NOTES "
               "(subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj)")
        << QStringLiteral(
               " select subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj")
        << QStringLiteral(" From subject where sybz=?");
    insert.bind(sybz);
    insert.execute();
}

void Paper::Close(Connection &connection)
{
    Connection::Transaction transaction(connection);
    // Adds the row with subid ClosingSubId, then blanks DA in every row, that one included.
    run(connection, QStringLiteral("INSERT INTO NOTES (Subid,answer,da)VALUES(%1,1,1)").arg(ClosingSubId));
    run(connection, QStringLiteral("UPDATE NOTES SET DA=''"));
    transaction.commit();
}

int Paper::QuestionCount(Connection &connection)
{
    Query count(&connection);
    count.setSql(QStringLiteral("select count(*) AS fs from notes"));
    count.open();
    // One is taken off for the closing row, so 101 rows count as 100. The clamp makes an empty
    // table give 0 instead of -1.
    return qMax(0, count.asInteger(QStringLiteral("fs")) - 1);
}
