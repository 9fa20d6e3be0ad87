#include "app/ui/areawindows.h"

#include "app/ui/appwindows.h"
#include "app/ui/notices.h"
#include "entries/ui/entrywindows.h"
#include "events/ui/eventwindows.h"
#include "events/ui/sessionwindows.h"
#include "meet/ui/cataloguewindows.h"
#include "meet/ui/meetwindows.h"
#include "results/ui/enteringresults.h"
#include "scoring/ui/scoringwindows.h"
#include "seeding/ui/seedingwindows.h"
#include "sheets/ui/sheetwindows.h"
#include "sync/ui/syncwindows.h"
#include "timing/ui/frmdrive.h"

// One line per area: each area's registration function registers its windows and commands and
// answers the requests it owns. Kept in one place so the linker keeps every area's windows.
void registerAreaWindows()
{
    registerAppWindows();
    registerMeetWindows();
    registerCatalogueWindows();
    registerEventWindows();
    registerSessionWindows();
    registerEntryWindows();
    registerScoringWindows();
    registerSeedingWindows();
    registerSyncWindows();
    registerResultsWindows();
    registerSheetWindows();
    registerFrmDrive();
    // The heat sheet screen shows this notice by name when a novice leaves it.
    WindowRegistry::registerFactory(QStringLiteral("frmheatsheetreminder"),
                                    [] { return new frmheatsheetreminder; });
}
