#include "app/ui/menucommands.h"
#include "events/ui/eventwindows.h"
#include "events/ui/sessionwindows.h"

// One line per area: each area's registration function sets the menu handlers of its screens.
// Kept in one place so the linker keeps every area's windows.
void registerAreaWindows()
{
    registerEventWindows();
    registerSessionWindows();
}
