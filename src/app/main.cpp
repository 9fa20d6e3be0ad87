#include <QApplication>

#include "app/ui/form1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));

    Form1 w;
    w.show();
    w.Form_Load();
    return QApplication::exec();
}
