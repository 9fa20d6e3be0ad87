#include "timing/ui/timingwindows.h"

#include "platform/serial/serialports.h"
#include "timing/timerreceive.h"

void registerTimingWindows()
{
    // The main window made its ports before the areas register.
    timerCollector().attach(serialPorts().timerPort);
}
