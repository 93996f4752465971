/*
 * Every history write is a closure. Record first retries the waiting closures oldest first, then
 * runs the new one, and keeps whatever fails in a bounded queue for the next call. The first
 * failure of a run is shown in a notice that does not wait, worded by FailureText.
 */
#include "History.h"

#include "LearnerStore.h"
#include "core/Errors.h"
#include "core/Notices.h"

#include <QDir>
#include <deque>

namespace
{

bool &failureReported()
{
    static bool reported = false;
    return reported;
}

// Beyond this many the oldest unsaved writes are dropped: a store that stays locked for a whole day of
// practice must not grow the program without bound.
constexpr size_t MaxUnsaved = 20000;

std::deque<std::function<void()>> &unsaved()
{
    static std::deque<std::function<void()>> writes;
    return writes;
}

// Runs one write; false (and the failure reported once) when it raised.
bool tryWrite(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const AppError &error) {
        if (!failureReported()) {
            failureReported() = true;
            Notices::Error(History::FailureText(error.message()), Notices::Waiting::No);
        }
        return false;
    }
}

struct Cause {
    const char *engineText; // as SQLite words it
    const char *words;
};

// Matched as case-insensitive parts of the engine's text; when several match, the last in this
// list wins.
const Cause Causes[] = {
    {"database or disk is full", "磁盘空间已满"},
    {"database is locked", "学习记录文件正被其他程序占用"},
    {"readonly database", "学习记录文件只读"},
    {"disk I/O error", "磁盘读写出错"},
    {"unable to open database file", "学习记录文件无法打开"},
};

} // namespace

std::unique_ptr<LearnerStore> History::OpenAtStartup(const QString &bankFolder)
{
    auto store = std::make_unique<LearnerStore>();
    const QString path = LearnerStore::DefaultPath(bankFolder);
    if (!store->open(path)) {
        Notices::Error(
            QStringLiteral(
                "无法打开学习记录文件，本次的答题和考试成绩将不会记入学习记录。\n路径：%1\n原因：%2")
                .arg(QDir::toNativeSeparators(path), store->lastError()));
        // With no program store, Learner() is null and Record drops every write.
        SetLearner(nullptr);
        return nullptr;
    }
    SetLearner(store.get());
    return store;
}

QString History::FailureText(const QString &engineText)
{
    // An unknown error falls back to its first line.
    QString cause = engineText.section(QLatin1Char('\n'), 0, 0);
    for (const Cause &known : Causes)
        if (engineText.contains(QLatin1String(known.engineText), Qt::CaseInsensitive))
            cause = QString::fromUtf8(known.words);
    return QStringLiteral("学习记录无法保存：%"
                          "1。\n考试和练习照常进行，成绩不受影响，但本次运行中的答题可能不会记入学习记录。")
        .arg(cause);
}

void History::Record(const std::function<void()> &write)
{
    if (!Learner()) return;
    while (!unsaved().empty() && tryWrite(unsaved().front())) unsaved().pop_front();
    // While older writes wait, the new one joins the end untried, so writes never run out of
    // order; at MaxUnsaved + 1 entries the oldest goes.
    if (!unsaved().empty() || !tryWrite(write)) {
        unsaved().push_back(write);
        if (unsaved().size() > MaxUnsaved) unsaved().pop_front();
    }
}

int History::UnsavedCount() { return int(unsaved().size()); }

void History::ResetForTests()
{
    failureReported() = false;
    unsaved().clear();
}
