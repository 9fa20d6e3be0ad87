#include "entries/ui/entrywindows.h"

#include "entries/ui/enterrelays.h"
#include "entries/ui/frmchteam.h"
#include "entries/ui/frmeditentries.h"
#include "entries/ui/frmeditentriesbyathlete.h"
#include "entries/ui/frmentries.h"
#include "entries/ui/frmentrieswarning.h"
#include "entries/ui/frmnewcomp.h"
#include "entries/ui/frmnewrelayathlete.h"
#include "entries/ui/frmnoentries.h"
#include "entries/ui/frmrnames.h"
#include "entries/ui/frmscratchpadwarning.h"
#include "store/notifier.h"

void registerEntryWindows()
{
    // The register is opened only through teamdata; the reminder by no screen.
    WindowRegistry::registerFactory(QStringLiteral("frmchteam"), [] { return new frmchteam; });
    WindowRegistry::registerFactory(QStringLiteral("frmnoentries"), [] { return new frmnoentries; });
    WindowRegistry::registerFactory(QStringLiteral("FrmEntries"), [] { return new FrmEntries; });
    // The main window has made its checks; the screen loads anew on every opening.
    WindowRegistry::setCommand(QStringLiteral("mnuentries"), [] { runModal(form<FrmEntries>()); });
    WindowRegistry::registerFactory(QStringLiteral("FrmEntriesWarning"),
                                    [] { return new FrmEntriesWarning; });
    notifier().entriesWarning.answer([](QString& answer, bool& dontShowAgain, qint16 count) {
        int chk = 0;
        form<FrmEntriesWarning>()->Loader(answer, chk, count);
        dontShowAgain = chk != 0;
    });
    // Relay entries: the main window has made its checks; the athlete screen opens the screen by name.
    // The two dialogs are shown through relays and newswim; nothing opens FrmNewRelayAthlete.
    WindowRegistry::registerFactory(QStringLiteral("EnterRelays"), [] { return new EnterRelays; });
    WindowRegistry::setCommand(QStringLiteral("mnurelayentries"), [] { showEnterRelays(); });
    WindowRegistry::setCommand(QStringLiteral("EnterRelays"), [] { showEnterRelays(); });
    WindowRegistry::registerFactory(QStringLiteral("frmRnames"), [] { return new frmRnames; });
    WindowRegistry::registerFactory(QStringLiteral("frmnewcomp"), [] { return new frmnewcomp; });
    WindowRegistry::registerFactory(QStringLiteral("FrmNewRelayAthlete"),
                                    [] { return new FrmNewRelayAthlete; });
    // The scratch pads, opened by the seeding screen by name; each leaves through its exit steps. The
    // warning dialog is opened by no screen.
    WindowRegistry::registerFactory(QStringLiteral("FrmEditEntries"), [] { return new FrmEditEntries; });
    WindowRegistry::registerFactory(QStringLiteral("frmEditEntriesbyAthlete"),
                                    [] { return new frmEditEntriesbyAthlete; });
    WindowRegistry::registerFactory(QStringLiteral("frmSCRATCHPADWARNING"),
                                    [] { return new frmSCRATCHPADWARNING; });
}
