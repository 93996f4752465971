/*
 * Prepares benchmark banks: it copies a trainer folder, and it writes a synthetic Exam.db of a
 * chosen size. MakeLarge creates a fresh file from BankSchema's script. Inside one transaction it
 * fills the sort, ratio and subject tables using prepared statements that are bound, stepped and
 * reset for each row. Any SQLite error throws std::runtime_error carrying SQLite's message. Titles
 * are stored through EncipherText, and the other columns are bound as plain text.
 */
#include "Banks.h"

#include "core/BankSchema.h"
#include "core/Connection.h"
#include "core/StrEncDec.h"

#include <QDir>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>

void Banks::CopyTrainerFolder(const QString &trainerFolder, const QString &folder)
{
    namespace fs = std::filesystem;
    // Files already in the target that have the same path are overwritten; other files there are
    // kept.
    fs::copy(trainerFolder.toStdString(), folder.toStdString(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace
{

void check(sqlite3 *db, int rc)
{
    // SQLITE_DONE and SQLITE_ROW are success results of sqlite3_step, so step results can go
    // through the same check as prepare.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because bytes is destroyed when
    // bindText returns.
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

const QString Stems[] = {
    QStringLiteral("驾驶机动车在没有中心线的道路上遇到对向来车时，应当如何会车？"),
    QStringLiteral("机动车在高速公路上发生故障时，警告标志应当设置在车后多远的地方？"),
    QStringLiteral("夜间驾驶机动车通过没有交通信号灯控制的路口时，应当怎样使用灯光？"),
    QStringLiteral("雨天在城市道路上行驶，遇到行人正在通过人行横道时应当怎样做？"),
    QStringLiteral("驾驶人在驾驶证有效期内记满12分后，应当参加什么样的学习和考试？"),
};

} // namespace

QString Banks::MakeLarge(const QString &folder, int questions, int categories)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Exam.db"));
    // Any old file is removed so that the schema script runs on an empty database.
    QFile::remove(path);
    Connection connection;
    if (!connection.open(path, Connection::Mode::CreateIfMissing))
        throw std::runtime_error(connection.lastError().toStdString());
    connection.executeScript(BankSchema::createScript());
    sqlite3 *db = connection.handle();
    connection.executeScript(QStringLiteral("BEGIN"));

    // The first half of the categories form Subject 1 and the rest Subject 4. With an odd count
    // the extra category goes to Subject 4: 21 categories give 10 and 11.
    const int half = categories / 2;
    sqlite3_stmt *sort = nullptr;
    check(db,
          sqlite3_prepare_v2(db, "INSERT INTO sort (sortID, sortName) VALUES (?, ?)", -1, &sort, nullptr));
    for (int c = 1; c <= categories; ++c) {
        sqlite3_bind_int(sort, 1, c);
        bindText(
            sort, 2,
            QStringLiteral("第%1类　%2")
                .arg(c)
                .arg(c <= half ? QStringLiteral("道路交通安全法规") : QStringLiteral("安全文明驾驶常识")));
        check(db, sqlite3_step(sort));
        sqlite3_reset(sort);
    }
    sqlite3_finalize(sort);

    // Subject 1: 2 true/false + 3 single-choice per category = 100 over 20 categories.
    // Subject 4: 1 + 1 per category, plus one multiple-choice in the first ten = 50.
    sqlite3_stmt *ratio = nullptr;
    check(db, sqlite3_prepare_v2(
                  db, "INSERT INTO ratio (licId, examType, sortID, pdt, xzt, dxt) VALUES (?,?,?,?,?,?)", -1,
                  &ratio, nullptr));
    for (const char *lic : {"C1", "A2", "A1"}) {
        for (int c = 1; c <= categories; ++c) {
            const bool first = c <= half;
            // index counts each category from 0 within its half. c = half + 1 is index 0, so only
            // the first ten Subject 4 categories get one multiple-choice question (the third
            // count, dxt).
            const int index = first ? c - 1 : c - half - 1;
            const int counts[3] = {first ? 2 : 1, first ? 3 : 1, first ? 0 : index < 10 ? 1 : 0};
            sqlite3_bind_text(ratio, 1, lic, -1, SQLITE_STATIC);
            sqlite3_bind_int(ratio, 2, first ? 1 : 3);
            sqlite3_bind_int(ratio, 3, c);
            for (int k = 0; k < 3; ++k) sqlite3_bind_int(ratio, 4 + k, counts[k]);
            check(db, sqlite3_step(ratio));
            sqlite3_reset(ratio);
        }
    }
    sqlite3_finalize(ratio);

    sqlite3_stmt *subject = nullptr;
    check(db, sqlite3_prepare_v2(
                  db,
                  "INSERT INTO subject (subId, sortid, subType, subTitle, info, OptA, OptB, OptC, OptD,"
                  " answer, subpic, dhlj, subflash, examType, errorSign, sybz)"
                  " VALUES (?,?,?,?,?,?,?,?,?,?,'','','',?,0,?)",
                  -1, &subject, nullptr));
    const char *singles[] = {"A", "B", "C", "D"};
    const char *multis[] = {"ABD", "AC", "BCD", "ABCD"};
    for (int i = 0; i < questions; ++i) {
        // Questions are dealt round-robin over the categories, and round is the number of full
        // passes before this one. With 40 categories, i = 85 falls in sortId 6, round 2.
        const int sortId = i % categories + 1;
        const bool first = sortId <= half;
        const int round = i / categories;
        // Subject 1 alternates types 1 and 2 from round to round, while Subject 4 cycles through
        // 1, 2 and 3. For i = 85 above, in Subject 1 and round 2, this gives type 1.
        const int type = first ? round % 2 + 1 : round % 3 + 1;
        const QString &stem = Stems[i % 5];
        sqlite3_bind_int(subject, 1, 100000 + i);
        sqlite3_bind_int(subject, 2, sortId);
        sqlite3_bind_int(subject, 3, type);
        // The appended question number makes every title distinct, even though the stems repeat
        // every five questions.
        bindText(subject, 4, EncipherText(stem + QStringLiteral("（第%1题）").arg(i + 1)));
        bindText(subject, 5, QStringLiteral("依照道路交通安全法及其实施条例，%1").arg(stem));
        if (type == 1) {
            // A true/false question gets empty option text, not NULL. Its answer runs A, A, B, B
            // over successive rounds.
            for (int k = 6; k <= 9; ++k) sqlite3_bind_text(subject, k, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(subject, 10, round % 4 < 2 ? "A" : "B", -1, SQLITE_STATIC);
        } else {
            bindText(subject, 6, QStringLiteral("减速靠右行驶，注意让行"));
            bindText(subject, 7, QStringLiteral("加速通过，尽快离开"));
            bindText(subject, 8, QStringLiteral("鸣喇叭示意对方让行"));
            bindText(subject, 9, QStringLiteral("开启远光灯提醒对方"));
            sqlite3_bind_text(subject, 10, type == 2 ? singles[round % 4] : multis[round % 4], -1,
                              SQLITE_STATIC);
        }
        // The examType column here is 1 for the first half and 2 for the second, while the ratio
        // rows above use 1 and 3.
        sqlite3_bind_int(subject, 11, first ? 1 : 2);
        // Every 97th question (i = 0, 97, 194, ...) gets sybz (i/97)%10+1, cycling through 1 to
        // 10; i = 194 gives 3. All other questions get 0.
        sqlite3_bind_int(subject, 12, i % 97 == 0 ? (i / 97) % 10 + 1 : 0);
        check(db, sqlite3_step(subject));
        sqlite3_reset(subject);
    }
    sqlite3_finalize(subject);
    connection.executeScript(QStringLiteral("COMMIT"));
    return path;
}
