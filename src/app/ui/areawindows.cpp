#include "app/ui/areawindows.h"

#include "app/ui/appwindows.h"
#include "entries/ui/entrywindows.h"
#include "events/ui/eventwindows.h"
#include "events/ui/frmcombineevents.h"
#include "events/ui/sessionwindows.h"
#include "meet/ui/cataloguewindows.h"
#include "meet/ui/meetwindows.h"
#include "scoring/ui/scoringwindows.h"
#include "seeding/ui/seedingwindows.h"
#include "store/notifier.h"
#include "sync/ui/syncwindows.h"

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
    // The seeding screen's Combine/Separate Events reaches the events area's dialog through its Loader.
    notifier().combineEvents.answer([](qint16& combined, qint16& first, qint16& second) {
        form<frmcombineevents>()->Loader(combined, first, second);
    });
    registerSyncWindows();
}
