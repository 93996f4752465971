/*
 * Builds the status line from the state, then appends the refused count to every state but Local,
 * which returns early with an empty line.
 */
#include "SchoolStatus.h"

QString SchoolStatus::text() const
{
    QString line;
    switch (state) {
    case State::Local:
        return {};
    case State::Connecting:
        line = QStringLiteral("正在连接学校服务器…");
        break;
    case State::Online:
        line = waiting > 0 ? QStringLiteral("已连接学校服务器，正在发送 %1 条记录").arg(waiting)
                           : QStringLiteral("已连接学校服务器，记录已全部送达");
        break;
    case State::Away:
        line = waiting > 0
                   ? QStringLiteral("学校服务器暂时连不上：%1 条记录先存在本机，恢复后自动发送").arg(waiting)
                   : QStringLiteral("学校服务器暂时连不上：记录先存在本机，恢复后自动发送");
        break;
    case State::NotUsed:
        line = QStringLiteral("未连接学校服务器：%1").arg(reason);
        break;
    }
    // Example: Online with waiting 0 and refused 2 gives the delivered line followed by the
    // refused note.
    if (refused > 0) line += QStringLiteral("；%1 条记录被服务器拒收，请告知老师").arg(refused);
    return line;
}
