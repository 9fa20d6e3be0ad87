/*
 * Binds the command name mnumerge to a call of mergeMenuCommand.
 */
#include "exchange/ui/mergewindows.h"

#include "exchange/merge.h"
#include "platform/ui/basewindow.h"

void registerMergeWindows()
{
    WindowRegistry::setCommand(QStringLiteral("mnumerge"), [] { mergeMenuCommand(); });
}
