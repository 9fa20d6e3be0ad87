/*
 * Binds two command names to the HY3 imports; each handler fetches the screen's state when it runs
 * and does nothing without one.
 */
#include "exchange/ui/hy3commands.h"

#include "exchange/hy3import.h"
#include "platform/ui/basewindow.h"

void registerHy3Commands()
{
    WindowRegistry::setCommand(QStringLiteral("IMPORTHY3BYTIME"), [] {
        if (Hy3ScreenState* state = hy3ScreenHooks().state)
            IMPORTHY3BYTIME(*state);
    });
    WindowRegistry::setCommand(QStringLiteral("ImportHY3HEATLANE"), [] {
        if (Hy3ScreenState* state = hy3ScreenHooks().state)
            ImportHY3HEATLANE(*state);
    });
}
