/*
 * Switches the results screen between its primary and backup timer views, and runs the save,
 * reload and report sequence for all backup times. The button caption doubles as the record of the
 * view: the switch tests it, then changes it before the view sets its frames. The saved Colorado
 * heat text links both directions, stored on the way out and read on the way back.
 */
#include "results/backupswitch.h"

#include "platform/prompts.h"
#include "platform/val.h"
#include "results/resultscontroller.h"
#include "results/resultsstate.h"
#include "store/setupelements.h"

#include <algorithm>
#include <limits>

namespace
{
bool coloradoPrimary()
{
    return setupValue(SetupTimerOptions).mid(1, 1) == QLatin1String("1");
}

// Lowers the screen's hold on every way out.
struct Hold {
    explicit Hold(ResultsScreenState& s) : state(s) { state.ScreenBusy = true; }
    ~Hold() { state.ScreenBusy = false; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ResultsScreenState& state;
};
} // namespace

namespace backupswitch
{
void CmdBackupTimes_Click(ResultsScreenState& s, ResultsView& v, const BackupSwitchPanel& panel)
{
    if (s.ListStepping)
        return;
    QString& caption = s.Options.CmdBackupTimesCaption;
    if (!caption.contains(QLatin1String(PrimaryShown))) {
        caption = QString::fromLatin1(PrimaryShown);
        v.SETTIMERFRAMES();
        // The clamp keeps the cast within qint16: a saved -3 gives 0 and 40000 gives 32767. This
        // comes before SetTimerHeat.
        if (coloradoPrimary())
            s.TimerHeatNum = static_cast<qint16>(
                std::clamp(ValInt(s.SavedColoradoHeat), 0, int(std::numeric_limits<qint16>::max())));
        v.SetTimerHeat();
        return;
    }
    caption = QString::fromLatin1(BackupShown);
    if (coloradoPrimary() && panel.coloradoHeat)
        s.SavedColoradoHeat = panel.coloradoHeat();
    v.SETTIMERFRAMES();
    if (panel.focusDolphinRace)
        panel.focusDolphinRace();
}

void ChkShowBackups_MouseUp(const ResultsOptions& o)
{
    if (o.ChkShowBackups)
        MsgBox(QString::fromLatin1(ShowBackupsNote));
}

void ChkDAKShowBackups_MouseUp(ResultsOptions& o)
{
    if (o.ChkDAKShowBackups)
        MsgBox(QString::fromLatin1(ShowBackupsNote));
    o.ChkShowBackups = o.ChkDAKShowBackups;
}

void CmdViewAllTimes_Click(ResultsScreenState& s, ResultsController& c, ResultsView& v,
                           const std::function<void(qint16& eventNumber)>& Loader)
{
    if (s.ScreenBusy)
        return;
    SaveOutcome saved = SaveOutcome::Failed;
    {
        // The hold ends with this inner block, so the reload and the dialog run with ScreenBusy
        // already lowered.
        const Hold hold(s);
        v.EraseWatches();
        saved = c.saveevent();
        s.SaveRefused = 0;
    }
    // The reload of the event list's click, without a second save.
    c.reloadAfterSave(saved);
    qint16 event = s.EventNumber;
    if (Loader)
        Loader(event);
}

int backupHeatTopRow(int heatFirstRow, int laneCount)
{
    // First row 19 with 8 lanes gives 11; first row 5 gives 0.
    return std::max(0, heatFirstRow - std::max(0, laneCount));
}
} // namespace backupswitch
