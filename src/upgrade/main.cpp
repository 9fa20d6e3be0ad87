#include "upgrade/frmmain.h"
#include "upgrade/upgradeprogram.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace corvalenupgrade;

// The upgrade program: started by Corvalen after it has unpacked an upgrade into `upgrade`; takes no
// arguments, opens no database and writes no setup.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The same names as the main program, so both find the same per-user data folder.
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));

    const MessageSink messages = [](const QString& text, const QString& title, Icon icon) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        QString shown = text;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Information, title,
                        shown, QMessageBox::Ok);
        box.exec();
    };

    UpgradeProgram program(UpgradeProgram::defaultProgramFolder(), UpgradeProgram::defaultInstallFolder(),
                           messages);
    frmmain window(program);
    bool ended = false;
    QObject::connect(&window, &frmmain::ended, &app, [&ended] {
        ended = true;
        QCoreApplication::exit(0);
    });
    window.load();
    if (ended)
        return 0;
    window.show();
    return QApplication::exec();
}
