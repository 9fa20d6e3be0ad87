#include "app/mainservices.h"
#include "app/ui/appwindows.h"
#include "app/ui/menucommands.h"
#include "events/ui/eventwindows.h"
#include "events/ui/sessionwindows.h"
#include "meet/ui/cataloguewindows.h"
#include "meet/ui/meetwindows.h"
#include "scoring/divisions.h"
#include "scoring/powerpoints.h"
#include "scoring/ui/scoringwindows.h"

// One line per area: each area's registration function sets the menu handlers of its screens.
// Kept in one place so the linker keeps every area's windows.
void registerAreaWindows()
{
    registerAppWindows();
    registerMeetWindows();
    registerCatalogueWindows();
    registerEventWindows();
    registerSessionWindows();
    registerScoringWindows();
    mainServices().loadFinaPoints = [] { LoadFinaPoints(); };
    mainServices().clearDivisions = [] { ClearDivisions(); };
}
