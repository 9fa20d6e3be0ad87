#include "entries/ui/entrywindows.h"

#include "entries/ui/frmchteam.h"
#include "entries/ui/frmnoentries.h"

void registerEntryWindows()
{
    // The register is opened only through teamdata; the reminder by no screen.
    WindowRegistry::registerFactory(QStringLiteral("frmchteam"), [] { return new frmchteam; });
    WindowRegistry::registerFactory(QStringLiteral("frmnoentries"), [] { return new frmnoentries; });
}
