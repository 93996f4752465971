#include "TeacherRoutes.h"

#include "F_jsmm.h"
#include "LocalRoster.h"
#include "core/WindowRoutes.h"
#include "history/LearnerStore.h"
#include "ui/Dialogs.h"
#include "ui/Windows.h"

namespace
{

// The school server when one is set, otherwise this PC's learner store; nullptr after saying why
// neither can be read.
std::unique_ptr<Teacher::RosterSource> openSource()
{
    if (LearnerStore *store = Learner()) return std::make_unique<Teacher::LocalRoster>(*store);
    Dialogs::ShowMessage(Windows::Owner(),
                         QStringLiteral("学习记录没有打开（启动时已说明原因），教师查看无法使用。"));
    return nullptr;
}

} // namespace

void RegisterTeacherRoutes()
{
    WindowRoutes::Register(Route::Teacher, [](const QString &) {
        if (std::unique_ptr<Teacher::RosterSource> source = openSource())
            Windows::ShowModeless(new Tjsmm(std::move(source)));
    });
}
