#include "timing/ui/timingwindows.h"

#include "platform/serial/serialports.h"
#include "platform/ui/basewindow.h"
#include "results/resultsload.h"
#include "results/resultsstate.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "timing/processtimes.h"
#include "timing/timerconsoles.h"
#include "timing/timermenu.h"
#include "timing/timerreceive.h"
#include "timing/ui/frmctsscorebard.h"
#include "timing/ui/directtimerwindows.h"
#include "timing/ui/frmdakdetails.h"
#include "timing/ui/frmdetails.h"
#include "timing/ui/frmenterresults.h"
#include "timing/ui/frmmeetsintimer.h"
#include "timing/ui/frmgetdolphinfiles.h"
#include "timing/ui/frmnewname.h"
#include "timing/ui/frmtimerfile.h"
#include "timing/ui/frmwtsview.h"

namespace
{
// The Daktronics upload items make their console the timer only when its dialog is there to open.
void daktronicsUpload(QChar type, const QString& caption)
{
    if (!timermenu::UploadToDaktronicsAllowed())
        return;
    const QString dialog = QStringLiteral("frmdakdetails");
    if (WindowRegistry::registered().contains(dialog) || WindowRegistry::command(dialog))
        timermenu::MakeDaktronicsTheTimer(type);
    WindowRegistry::open(dialog, caption);
}
} // namespace

void registerTimingWindows()
{
    // The main window made its ports before the areas register.
    timerCollector().attach(serialPorts().timerPort);

    WindowRegistry::registerFactory(QStringLiteral("frmenterresults"), [] { return new frmenterresults; });
    WindowRegistry::registerFactory(QStringLiteral("frmdetails"), [] { return new frmdetails; });
    WindowRegistry::registerFactory(QStringLiteral("frmnewname"), [] { return new frmnewname; });
    WindowRegistry::registerFactory(QStringLiteral("FrmWTSView"), [] { return new FrmWTSView; });
    WindowRegistry::registerFactory(QStringLiteral("FrmGetDolphinFiles"), [] { return new FrmGetDolphinFiles; });
    existingFileDialog() = [](QString& event, QString& heat, int& saveChoice, const QString& prefix) {
        form<frmnewname>()->newname(event, heat, saveChoice, prefix);
    };
    // Imported times get the record marks that a typed time gets.
    checkRecordSeam().answer([](ResultsScreenState& state, const QString& time, const QString& age) {
        state.EditText = time;
        CheckRecord(state, age);
        return state.RecordMark;
    });
    // Shown by the main window before the results screen: true when the director left it with Exit.
    notifier().enterResultsSetup.answer([] {
        qint16 cancel = 0;
        WindowRegistry::get<frmenterresults>()->Loader(cancel);
        return cancel == -1;
    });

    WindowRegistry::setCommand(QStringLiteral("MnuTimerx"), [] {
        if (timermenu::SetupElectronicTimer())
            WindowRegistry::open(QStringLiteral("frmenterresults"),
                                 QStringLiteral("Set Timer and Scoreboard"));
    });
    WindowRegistry::registerFactory(QStringLiteral("frmdakdetails"), [] { return new frmdakdetails; });
    WindowRegistry::registerFactory(QStringLiteral("frmmeetsintimer"), [] { return new frmmeetsintimer; });
    WindowRegistry::registerFactory(QStringLiteral("FrmCTSScorebard"), [] { return new FrmCTSScorebard; });
    WindowRegistry::registerFactory(QStringLiteral("FrmTimerFile"), [] { return new FrmTimerFile; });
    // The direct timer windows: registered by name, opened by nothing.
    registerDirectTimerWindows();
    // The timer panel's FILE buttons: the capture file number of the console retrievals.
    WindowRegistry::setCommand(QStringLiteral("FrmTimerFile"), [] {
        qint16 thruRace = 0;
        form<FrmTimerFile>()->FileNumber(timerNumbers().CaptureFileNumber, thruRace);
    });
    // The main window shows its scoreboard reminder before either Display Link item.
    WindowRegistry::setCommand(QStringLiteral("MnuDisplayLink"), [] { form<FrmCTSScorebard>()->Loader(1); });
    WindowRegistry::setCommand(QStringLiteral("CTSn"), [] { form<FrmCTSScorebard>()->Loader(2); });
    WindowRegistry::setCommand(QStringLiteral("mnucolorado"), [] {
        if (timermenu::UploadToColorado())
            WindowRegistry::open(QStringLiteral("frmmeetsintimer"), QStringLiteral("To COLORADO TIMER"));
    });
    WindowRegistry::setCommand(QStringLiteral("mnudakevents"), [] {
        daktronicsUpload(QLatin1Char('6'), QStringLiteral("To DAKTRONIC 6000 TIMER"));
    });
    WindowRegistry::setCommand(QStringLiteral("mnu2000"), [] {
        daktronicsUpload(QLatin1Char('A'), QStringLiteral("To DAKTRONIC 2000 TIMER"));
    });
}
