#include <QThread>

#include <cstdlib>

#include "app/ui/appwindows.h"
#include "app/ui/corvalenapplication.h"
#include "app/ui/form1.h"
#include "common/ui/reportservices.h"
#include "platform/ui/qtprompts.h"

int main(int argc, char* argv[])
{
    CorvalenApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    installQtPrompts();
    installReportServices();

    Form1 w;
    w.setArguments(QCoreApplication::arguments());
    // Ends the program also when asked before the event loop runs (an upgrade handed over at start-up).
    w.setEndProgram([] {
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::quit();
        else
            std::exit(0);
    });
    // The start-up upgrade check, the stored credentials and the sign-in dialog.
    installAppServices();
    w.Form_Load();
    return QApplication::exec();
}
