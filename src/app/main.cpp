#include <QApplication>
#include <QThread>

#include <cstdlib>

#include "app/mainservices.h"
#include "app/ui/form1.h"
#include "app/upgradecheck.h"
#include "platform/ui/qtprompts.h"
#include "store/meetstate.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    installQtPrompts();

    Form1 w;
    // Ends the program also when asked before the event loop runs (an upgrade handed over at start-up).
    w.setEndProgram([] {
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::quit();
        else
            std::exit(0);
    });
    // The start-up upgrade check reaches the maker's site; the main window hosts its notices.
    mainServices().checkForUpgrade = [&w] {
        UpgradeCheck check(w, UpgradeSettings::load(meetState().ProgramFolder));
        check.GETVERSION();
    };
    w.Form_Load();
    return QApplication::exec();
}
