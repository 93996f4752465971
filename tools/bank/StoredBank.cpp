/*
 * Reads a built Exam.db back into a StoredBank for checking, and tests whether stored titles
 * decipher. ReadStoredBank opens the file and refuses it when BankSchema reports any missing table
 * or column. It then loads the sort, ratio and subject tables in turn into the bank's map and
 * vectors. An AppError thrown by any query ends the read with a message. DecipheredTitle stands
 * apart from the read: it accepts a title only when enciphering the deciphered text gives back the
 * stored digits.
 */
#include "StoredBank.h"

#include "core/BankSchema.h"
#include "core/Connection.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "core/StrEncDec.h"

#include <QFileInfo>

// The bank is appended to, never cleared, so passing a filled bank mixes two files. On failure it
// may already hold some of the tables.
bool ReadStoredBank(const QString &databasePath, StoredBank &bank, QString &error)
{
    Connection connection;
    if (!connection.open(databasePath)) {
        error = QStringLiteral("%1: cannot be opened: %2").arg(databasePath, connection.lastError());
        return false;
    }
    // folder is set before the schema check, so it is filled even when the read then fails.
    bank.folder = QFileInfo(databasePath).absolutePath();
    try {
        // The trainer refuses a file that lacks any table or column it uses: so does the check.
        if (const QList<BankSchema::MissingPart> missing = BankSchema::MissingParts(connection);
            !missing.isEmpty()) {
            QStringList parts;
            for (const BankSchema::MissingPart &part : missing)
                parts.append(part.column.isEmpty()
                                 ? QStringLiteral("table %1").arg(part.table)
                                 : QStringLiteral("column %1.%2").arg(part.table, part.column));
            error = QStringLiteral("%1: not a question bank: no %2")
                        .arg(databasePath, parts.join(QStringLiteral(", ")));
            return false;
        }
        Query query(&connection);
        query.setSql(QStringLiteral("SELECT sortID, sortName FROM sort ORDER BY sortID"));
        query.open();
        for (; !query.eof(); query.next())
            bank.categories.insert(query.asInteger(QStringLiteral("sortID")),
                                   query.asString(QStringLiteral("sortName")));

        // Ratio rows come in database order, and their line field keeps its default.
        query.setSql(QStringLiteral("SELECT licId, examType, sortID, pdt, xzt, dxt FROM ratio"));
        query.open();
        for (; !query.eof(); query.next()) {
            RatioRow row;
            row.licId = query.asString(QStringLiteral("licId"));
            row.examType = query.asInteger(QStringLiteral("examType"));
            row.sortId = query.asInteger(QStringLiteral("sortID"));
            row.pdt = query.asInteger(QStringLiteral("pdt"));
            row.xzt = query.asInteger(QStringLiteral("xzt"));
            row.dxt = query.asInteger(QStringLiteral("dxt"));
            bank.ratio.push_back(row);
        }

        // The ORDER BY gives the subId order in which the questions vector is kept.
        query.setSql(QStringLiteral(
            "SELECT subId, sortid, subType, subTitle, OptA, OptB, OptC, OptD, answer, subpic, dhlj,"
            " examType, sybz FROM subject ORDER BY subId"));
        query.open();
        for (; !query.eof(); query.next()) {
            StoredQuestion q;
            q.subId = query.asInteger(QStringLiteral("subId"));
            q.sortId = query.asInteger(QStringLiteral("sortid"));
            q.subType = query.asInteger(QStringLiteral("subType"));
            q.storedTitle = query.asString(QStringLiteral("subTitle"));
            // All four option columns are always appended, so options has four entries even for a
            // true/false question.
            for (const char *column : {"OptA", "OptB", "OptC", "OptD"})
                q.options.append(query.asString(QLatin1String(column)));
            q.answer = query.asString(QStringLiteral("answer"));
            q.subpic = query.asString(QStringLiteral("subpic"));
            q.dhlj = query.asString(QStringLiteral("dhlj"));
            q.examType = query.asInteger(QStringLiteral("examType"));
            q.set = query.asInteger(QStringLiteral("sybz"));
            bank.questions.push_back(q);
        }
    } catch (const AppError &failure) {
        error = QStringLiteral("%1: not a question bank: %2").arg(databasePath, failure.message());
        return false;
    }
    return true;
}

QString DecipheredTitle(const QString &stored)
{
    try {
        const QString plain = DecipherText(stored);
        // Invalid UTF-8 turns into replacement characters, which do not encipher back to the same digits.
        const qsizetype digits = stored.size() - stored.size() % 2;
        if (EncipherText(plain) != stored.left(digits).toUpper()) return {};
        // A null result means failure, so a successful empty plain text is turned into an empty
        // but non-null string to keep it apart.
        return plain.isNull() ? QStringLiteral("") : plain;
    } catch (const ConvertError &) {
        // A ConvertError from deciphering also gives the null text.
        return {};
    }
}
