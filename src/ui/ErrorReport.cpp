#include "ErrorReport.h"

#include "Dialogs.h"
#include "core/Errors.h"

bool ErrorReport::Guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const AppError &error) {
        Dialogs::ShowError(error.message());
    } catch (const std::exception &error) {
        Dialogs::ShowError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

TrainerApplication::TrainerApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TrainerApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    ErrorReport::Guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}
