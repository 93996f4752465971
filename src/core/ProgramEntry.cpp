#include "ProgramEntry.h"

#include "AppPaths.h"
#include "F_ado.h"
#include "F_main.h"
#include "SingleCopy.h"
#include "browse/BrowseRoutes.h"
#include "exam/ExamRoutes.h"
#include "practice/PracticeRoutes.h"
#include "review/ReviewRoutes.h"
#include "school/SchoolRoutes.h"
#include "school/TeacherRoutes.h"
#include "ui/ErrorReport.h"
#include "ui/StartPicture.h"
#include "ui/Style.h"
#include "ui/Windows.h"

#include <QCoreApplication>
#include <unistd.h>

void PrepareApplicationAttributes()
{
    // No Qt::AA_ShareOpenGLContexts here: it would build the OpenGL stack at start-up. The web view makes
    // the shared context itself when the engine is first needed.
    // The engine's sandbox refuses to start as root; a trainer on a kiosk account may run as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

int RunProgram(int argc, char *argv[])
{
    PrepareApplicationAttributes();
    TrainerApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("drivetest"));
    app.setQuitOnLastWindowClosed(false); // only the main menu ends the program
    Style::Apply(app);
    RegisterExamRoutes();
    RegisterBrowseRoutes();
    RegisterReviewRoutes();
    RegisterPracticeRoutes();
    RegisterTeacherRoutes();
    RegisterSchoolRoutes();

    // A second copy on the same bank would overwrite the first one's paper and practice run.
    SingleCopy singleCopy(AppPaths::DatabasePath());
    if (!singleCopy.start()) return 0;

    Tmain mainMenu;
    Windows::ShowModeless(&mainMenu);
    StartPicture::Cover(&mainMenu);
    Tado dataModule;
    return app.exec();
}
