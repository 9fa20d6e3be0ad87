#include "entries/ui/entrywindows.h"

#include "entries/ui/frmchteam.h"
#include "entries/ui/frmentries.h"
#include "entries/ui/frmnoentries.h"

void registerEntryWindows()
{
    // The register is opened only through teamdata; the reminder by no screen.
    WindowRegistry::registerFactory(QStringLiteral("frmchteam"), [] { return new frmchteam; });
    WindowRegistry::registerFactory(QStringLiteral("frmnoentries"), [] { return new frmnoentries; });
    WindowRegistry::registerFactory(QStringLiteral("FrmEntries"), [] { return new FrmEntries; });
    // The main window has made its checks; the screen loads anew on every opening.
    WindowRegistry::setCommand(QStringLiteral("mnuentries"), [] { runModal(form<FrmEntries>()); });
}
