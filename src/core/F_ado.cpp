/*
 * Opens the question bank and the learner's history when the data module is built, and registers
 * the module as forms::ado so windows reach its connection. OpenBank checks the file first by
 * size, then through BankSchema, and closes it with the reason on any fault. Faults are reported
 * with the path through Notices. A write problem only warns and leaves the bank open. The exam
 * room starts last, given the learner store and the station settings path beside it.
 */
#include "F_ado.h"

#include "AppPaths.h"
#include "BankSchema.h"
#include "Errors.h"
#include "Notices.h"
#include "history/History.h"
#include "history/LearnerStore.h"
#include "school/ExamRoom.h"

#include <QDir>
#include <QFileInfo>

Tado::Tado()
{
    // Set first, so forms::ado already points here while the bank and history are being opened.
    forms::ado = this;
    DataModuleCreate();
}

Tado::~Tado()
{
    // The room was given m_learner's pointer at start, and this stop runs before the unique_ptr
    // member frees that store.
    ExamRoom::Instance().stop();
    // Cleared only when the current learner is this module's store, so it is not left pointing at
    // a store freed with this object.
    if (Learner() == m_learner.get()) SetLearner(nullptr);
    if (forms::ado == this) forms::ado = nullptr;
}

void Tado::DataModuleCreate()
{
    OpenBank();
    m_learner = History::OpenAtStartup(AppPaths::ProgramFolder());
    // The station's number and, in a school, its server: read beside the learner's store.
    ExamRoom::Instance().start(
        m_learner.get(), StationSettings::DefaultPath(LearnerStore::DefaultPath(AppPaths::ProgramFolder())));
}

void Tado::OpenBank()
{
    const QString path = AppPaths::DatabasePath();
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!UniConn.open(path)) {
        Notices::Error(
            QStringLiteral("无法打开题库文件。\n路径：%1\n原因：%2").arg(shownPath, UniConn.lastError()));
        return;
    }
    if (const QString missing = WhatIsMissing(); !missing.isEmpty()) {
        // Closed with the reason, so every window that needs the bank says the same instead of
        // "no such table".
        UniConn.closeBecause(missing);
        Notices::Error(QStringLiteral("无法打开题库文件。\n路径：%1\n原因：%2").arg(shownPath, missing));
        return;
    }
    if (const QString problem = UniConn.writeProblem(); !problem.isEmpty())
        Notices::Error(QStringLiteral("题库文件只读：考试和练习的结果无法保存\n路径：%1\n原因：%2")
                           .arg(shownPath, problem));
}

QString Tado::WhatIsMissing()
{
    // An empty file gets its own reason before any query is run on it.
    if (QFileInfo(UniConn.path()).size() == 0) return QStringLiteral("文件是空的（0 字节），不是题库");
    try {
        const QList<BankSchema::MissingPart> missing = BankSchema::MissingParts(UniConn);
        if (missing.isEmpty()) return {};
        return QStringLiteral("不是题库文件，缺少%1").arg(BankSchema::DescribeMissing(missing));
    } catch (const DatabaseError &error) {
        // A failure of the schema query itself becomes the reason, so OpenBank closes the bank
        // rather than letting the exception escape.
        return error.message();
    }
}
