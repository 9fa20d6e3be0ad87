/*
 * Connects the sync code to the rest of the program at startup. Requests raised through the
 * notifier and commands looked up by name in WindowRegistry end in the functions bound here, so
 * their callers need not include the sync headers. The name strings are the link between both
 * sides and must match exactly.
 */
#include "sync/ui/syncwindows.h"

#include "platform/ui/basewindow.h"
#include "platform/ui/modalrunner.h"
#include "store/notifier.h"
#include "sync/syncbackup.h"
#include "sync/syncchecks.h"
#include "sync/synccommands.h"
#include "sync/ui/frmcheckin.h"
#include "sync/ui/frmshowerrors.h"

void registerSyncWindows()
{
    Notifier& n = notifier();
    n.checkSyncAthletes.answer([] { CheckSyncAthletes(); });
    // Leaving the event list: only the reminder counts there.
    n.checkSequences.answer([] {
        bool passed = false;
        CheckSequences(passed);
    });
    n.zipMeetBackup.answer([] { ZipMeetBackup(); });
    n.showSyncErrors.answer([] { runModal(form<frmshowerrors>()); });

    WindowRegistry::registerFactory(QStringLiteral("frmshowerrors"), [] { return new frmshowerrors; });
    WindowRegistry::setCommand(QStringLiteral("mnuSync"), [] { SYNCNOW(); });
    WindowRegistry::setCommand(QStringLiteral("mnureesync"), [] { mnureesync(); });
    WindowRegistry::setCommand(QStringLiteral("mnuReSync"), [] { mnuReSync(); });
    // The main window's "Manage Check-Ins with Pelmor" and the seeding screen's check-in button.
    WindowRegistry::setCommand(QStringLiteral("CheckIn"), [] { openCheckinWindow(); });
    WindowRegistry::setCommand(QStringLiteral("FrmCheckIn"), [] { openCheckinWindow(); });
    // The errors window opens when mnuViewsyncerror() returns true; the showSyncErrors answer
    // above opens it without that question.
    WindowRegistry::setCommand(QStringLiteral("mnuViewsyncerror"), [] {
        if (mnuViewsyncerror())
            runModal(form<frmshowerrors>());
    });
}
