#include "sheets/ui/sheetwindows.h"

#include "platform/ui/basewindow.h"
#include "sheets/heatsheetscreen.h"
#include "sheets/ui/frmheatsheets.h"

void registerSheetWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmheatsheets"), [] { return new frmheatsheets; });
    // Every opening is a new screen: its whole start-up runs, and leaving it unloads it.
    WindowRegistry::setCommand(QStringLiteral("mnuHeatsheets"), [] {
        WindowRegistry::open(QStringLiteral("frmheatsheets"), QString::fromLatin1(heatsheetmsg::Caption));
    });
}
