#include <QApplication>

#include "app/ui/form1.h"
#include "platform/report/ui/reportservices.h"
#include "platform/ui/qtprompts.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    installQtPrompts();
    installReportServices();

    Form1 w;
    w.show();
    w.Form_Load();
    return QApplication::exec();
}
