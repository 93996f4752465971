/*
 * Binds the teacher route to opening the teacher window over a roster source. The source is the
 * school server, reached through the teacher login, when a host is configured, or else this PC's
 * learner store. Each refusal is shown to the user and opens no window.
 */
#include "TeacherRoutes.h"

#include "ExamRoom.h"
#include "F_jsmm.h"
#include "LocalRoster.h"
#include "ServerError.h"
#include "ServerRoster.h"
#include "core/WindowRoutes.h"
#include "history/LearnerStore.h"
#include "ui/Dialogs.h"
#include "ui/Windows.h"

#include <QDir>

namespace
{

void say(const QString &text) { Dialogs::ShowMessage(Windows::Owner(), text); }

// The school server when one is set, otherwise this PC's learner store; nullptr after saying why
// neither can be read.
std::unique_ptr<Teacher::RosterSource> openSource()
{
    const StationSettings &station = ExamRoom::Instance().station();
    if (station.server.configured()) {
        if (!station.serverProblem.isEmpty()) {
            say(QStringLiteral("教师查看要读学校服务器，但%1。").arg(station.serverProblem));
            return nullptr;
        }
        if (station.teacherUser.isEmpty()) {
            say(QStringLiteral(
                    "这台电脑没有设置教师读取学校服务器所用的账号（%1 中 [server] 的 teacher_user），"
                    "教师查看打不开。请在教师用的电脑上设置，见说明书。")
                    .arg(QDir::toNativeSeparators(ExamRoom::Instance().settingsPath())));
            return nullptr;
        }
        // A copy of the station's server settings with only the login swapped, so the station's
        // own user stays as it is.
        ServerSettings settings = station.server;
        settings.user = station.teacherUser;
        try {
            return std::make_unique<Teacher::ServerRoster>(settings);
        } catch (const ServerError &error) {
            say(QStringLiteral("教师查看打不开：%1").arg(error.message()));
            return nullptr;
        }
    }
    // Reached only without a server host; a configured server never falls back to the local store.
    if (LearnerStore *store = Learner()) return std::make_unique<Teacher::LocalRoster>(*store);
    say(QStringLiteral("学习记录没有打开（启动时已说明原因），教师查看无法使用。"));
    return nullptr;
}

} // namespace

void RegisterTeacherRoutes()
{
    WindowRoutes::Register(Route::Teacher, [](const QString &) {
        // The modeless window receives ownership of the source.
        if (std::unique_ptr<Teacher::RosterSource> source = openSource())
            Windows::ShowModeless(new Tjsmm(std::move(source)));
    });
}
