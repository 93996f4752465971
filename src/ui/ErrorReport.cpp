/*
 * Turns exceptions into error boxes at two points: Guard wraps one piece of work, and notify()
 * wraps every event the application delivers. Both rethrow inside reportCurrentException so that
 * the message is chosen by the exception's type.
 */
#include "ErrorReport.h"

#include "Dialogs.h"
#include "core/Errors.h"

namespace
{

// Called from inside a catch block: shows what is being handled.
void reportCurrentException()
{
    try {
        // Rethrows the exception now being handled; outside a catch block there is none, and this
        // would end the program.
        throw;
    } catch (const AppError &error) {
        Dialogs::ShowError(error.message());
    } catch (const std::exception &error) {
        Dialogs::ShowError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Dialogs::ShowError(QStringLiteral("未知错误"));
    }
}

} // namespace

bool ErrorReport::Guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        reportCurrentException();
    }
    return false;
}

TrainerApplication::TrainerApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TrainerApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}
