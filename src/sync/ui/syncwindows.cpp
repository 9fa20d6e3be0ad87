#include "sync/ui/syncwindows.h"

#include "store/notifier.h"
#include "sync/syncchecks.h"

void registerSyncWindows()
{
    notifier().checkSyncAthletes.answer([] { CheckSyncAthletes(); });
}
