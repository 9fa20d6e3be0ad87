#include "app/ui/areawindows.h"

#include "app/credentialstore.h"
#include "app/ui/appwindows.h"
#include "app/ui/form1.h"
#include "app/ui/notices.h"
#include "combine/ui/frmsectionals.h"
#include "entries/ui/entrywindows.h"
#include "events/ui/eventwindows.h"
#include "events/ui/frmcombineevents.h"
#include "events/ui/sessionwindows.h"
#include "exchange/ui/frmexportsdif.h"
#include "exchange/ui/frmimportsdif.h"
#include "exchange/ui/frmsdif.h"
#include "exchange/ui/hy3commands.h"
#include "exchange/ui/mergewindows.h"
#include "legacy/ui/frmclassic.h"
#include "meet/ui/cataloguewindows.h"
#include "meet/ui/meetwindows.h"
#include "reference/ui/referencewindows.h"
#include "reports/ui/frmmeetresults.h"
#include "reports/ui/frmprintentries.h"
#include "reports/ui/frmsummary.h"
#include "results/importedplaces.h"
#include "results/save.h"
#include "results/savescore.h"
#include "results/ui/enteringresults.h"
#include "results/ui/frmawardlabels.h"
#include "scoring/ui/frmscoring.h"
#include "scoring/ui/scoringwindows.h"
#include "seeding/ui/frmdiverfinals.h"
#include "seeding/ui/seedingwindows.h"
#include "sheets/ui/sheetwindows.h"
#include "store/notifier.h"
#include "sync/synccredentials.h"
#include "sync/ui/syncwindows.h"
#include "timing/ui/frmdrive.h"
#include "timing/ui/frmimportist.h"
#include "timing/ui/timingwindows.h"

// One line per area: each area's registration function registers its windows and commands and
// answers the requests it owns. Kept in one place so the linker keeps every area's windows.
void registerAreaWindows()
{
    registerAppWindows();
    // The File menu shows it, and the timer set-up opens it by name before results entry.
    WindowRegistry::registerFactory(QStringLiteral("frmCheckList"), [] { return new frmCheckList; });
    // The timer set-up's and the Colorado details' "Find COM PORT Number" opens it by name.
    WindowRegistry::registerFactory(QStringLiteral("frmUSB"), [] { return new frmUSB; });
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
    setCredentialChecker([](const Credentials& c, bool report) {
        switch (testSyncCredentials(c.alias, c.email, c.password, report)) {
        case SyncCredentialTest::Accepted: return CredentialCheck::Accepted;
        case SyncCredentialTest::Refused: return CredentialCheck::Refused;
        case SyncCredentialTest::NoAnswer: return CredentialCheck::NoAnswer;
        case SyncCredentialTest::NotConfigured: break;
        }
        return CredentialCheck::NotAvailable;
    });
    registerTimingWindows();
    registerSheetWindows();
    registerFrmDrive();
    // The heat sheet screen shows this notice by name when a novice leaves it.
    WindowRegistry::registerFactory(QStringLiteral("frmheatsheetreminder"),
                                    [] { return new frmheatsheetreminder; });
    registerResultsWindows();
    registerAwardLabelWindows();
    registerReferenceWindows();
    registerSummaryWindows();
    registerReportWindows();
    registerEntryPrintWindows();
    registerMergeWindows();
    // Nothing opens the legacy-file combine; it is reached by name.
    registerClassicWindows();
    registerExchangeWindows();
    registerSdifImportWindows();
    registerCombineWindows();
    registerHy3Commands();
    // Nothing opens the export file dialog or the Colorado list and IST folder dialogs; they are
    // reached by name.
    registerExportFileDialog();
    registerTimerFileDialogs();

    // The save of the results screen and what it reaches of other areas.
    registerResultsSave();
    registerImportedPlaces();
    SaveServices& save = saveServices();
    save.ASSIGNAGE.answer([] {
        auto* screen =
            qobject_cast<ENTERINGRESULTS*>(WindowRegistry::find(QStringLiteral("ENTERINGRESULTS")));
        return screen && screen->logic().ASSIGNAGE();
    });
    save.diverFinals.answer([](qint16& finalDivers) { form<frmdiverfinals>()->Loader(finalDivers); });
    // "&Score" shows the Scoring screen; the print's automatic run scores on a copy of its options.
    save.scoringScreen.answer(&showScoringScreen);
    save.scoreRun.answer(&scoreBeforePrinting);
    save.syncNow.answer([] {
        if (Form1* w = mainWindow())
            w->SYNCNOW();
    });
    WindowRegistry::setCommand(QStringLiteral("cmdscore"), [] {
        if (ResultsScreenState* state = resultsScreenHooks().state)
            cmdscore_Click(*state);
    });
    WindowRegistry::setCommand(QStringLiteral("CmdSync"), [] {
        if (ResultsScreenState* state = resultsScreenHooks().state)
            CmdSync_Click(*state);
    });
}
