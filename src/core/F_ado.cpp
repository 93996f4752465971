#include "F_ado.h"

#include "AppPaths.h"
#include "history/History.h"
#include "history/LearnerStore.h"
#include "ui/Dialogs.h"

#include <QDir>

Tado::Tado()
{
    forms::ado = this;
    DataModuleCreate();
}

Tado::~Tado()
{
    if (Learner() == m_learner.get()) SetLearner(nullptr);
    if (forms::ado == this) forms::ado = nullptr;
}

void Tado::DataModuleCreate()
{
    const QString path = AppPaths::DatabasePath();
    if (!UniConn.open(path)) {
        Dialogs::ShowError(QStringLiteral("无法打开题库文件。\n路径：%1\n原因：%2")
                               .arg(QDir::toNativeSeparators(path), UniConn.lastError()));
    }
    m_learner = History::OpenAtStartup(AppPaths::ProgramFolder());
}
