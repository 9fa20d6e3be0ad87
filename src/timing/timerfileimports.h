#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct ResultsScreenState;
struct TimerPanelValues;

// The commands of the file-based timers' frames on the results screen (IST, Wireless Timing, CTS
// Dolphin, Take Your Mark): each finds its race file in the timer-file folder by a name built from
// the boxes' numbers, reads it whole, hands the lane texts to ProcessTimes and moves its heat box.
// The timer panel calls them with its box values; nothing here touches a widget.
namespace timerfileimports
{
// The messages the commands share.
inline constexpr const char* SetPathFirst = "Set file path first!";
inline constexpr const char* NoPathTitle = "No Path Set";
inline constexpr const char* OverrideHelp =
    "To OVERRIDE the normal Heat and Lane, type 23/4 to mean that you wish to import \rEvent 23, Heat 4 "
    "into the designated heat .";

// The round letter of the loaded event: "P" for the prelims of a prelims-and-finals event.
QString roundLetter(const ResultsScreenState& s);

// ---- IST ("Get &Race", "?", the timer-file folder chooser)
void istGetRace(ResultsScreenState& s, TimerPanelValues& panel);
// Reads the heat's file into LaneTimes and places it; HeatWritten tells whether rows were written.
// A file with fewer lane lines than the meet's lanes is placed as it is, and the lanes it did not
// carry are named (istMissingLanesNote).
void IMPORTIST(ResultsScreenState& s, QStringList& LaneTimes, qint16 TimerHeat);
QString istMissingLanesNote(const QList<int>& lanes);
void istExplain();
void istAverageReleased(bool ticked);
// The one chooser of the timer-file folder (setup element 46); a cancelled chooser keeps the folder.
void setTimerFileFolder(const ResultsScreenState& s);

// ---- The watch-file view of a race (View File, and the viewing step of both Get Race commands)
struct ViewRequest {
    QString round, event, heat, race, session;
    qint16 laneCount = 0;
    qint16 kind = 0; // 1 Wireless Timing, 2 CTS Dolphin
    QList<qint64> entryIds;
};
// Opens the view on the request and hands back the lanes' times and use marks (lanes from 1); true
// when the view showed a race and the director confirmed it. The timer panel opens FrmWTSView.
using Viewer = std::function<bool(const ViewRequest& request, QStringList& times, QList<bool>& use)>;
// View File: the checks and the view in the mode of the last Get Race; false when nothing was viewed.
bool viewFile(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view, QStringList& times,
              QList<bool>& use);

// ---- Wireless Timing
// Direct, or through the view when "View prior to import" is ticked.
void wtsGetRace(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view);
// Reads one race into LaneTimes; sets TimerFileName and WtsImportOk only after a file read to its end.
void IMPORTWTS(ResultsScreenState& s, QStringList& LaneTimes, const TimerPanelValues& panel);
// The import-then-view variant: no control calls it.
void WTSGetRaceThenView(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view);
void wtsHelp();

// ---- CTS Dolphin
void dolphinGetRace(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view);
// Reads one race into LaneTimes; answers whether the file was read to its end (DolphinTimesRead).
bool IMPORTDOLPHIN(ResultsScreenState& s, QStringList& LaneTimes, TimerPanelValues& panel);
void dolphinHelp();
// "Start Dolphin Program": the command of [Timing] DolphinProgram in the program folder's
// corvalen.ini, started on its own.
void startDolphinProgram();

// ---- The viewed routes (the watch-file view shows the race; the window runs it)
// The heat's entry ids by lane (0 where the lane has no row or no swimmer), lanes 0 to 12.
QList<qint64> heatEntryIds(const ResultsScreenState& s, qint16 heat);
// Whether a working row of the heat holds a time.
bool heatHasTimes(const ResultsScreenState& s, qint16 heat);
// Writes the marked lanes' times (and, for the Dolphin route, "SCR" for a swimmer without a time in a
// lane the viewer showed) into the heat's working rows found by heat and lane, in one transaction;
// false after a reported failure, the rows as they were.
bool placeViewedTimes(ResultsScreenState& s, qint16 heat, const QStringList& times, const QList<bool>& use,
                      bool dolphin);
// After a heat that received times: the heat box on (up to the round's last heat), and the race box
// on when it holds a race number.
void boxesOn(ResultsScreenState& s, QString& heatBox, QString& raceBox, qint16 heat);

// ---- Take Your Mark
// `askFolder` is the import dialog (frmTYMimport in import mode), run when no folder is set.
void tymImportHeat(ResultsScreenState& s, TimerPanelValues& panel,
                   const std::function<void(const QString& event, const QString& round)>& askFolder);
} // namespace timerfileimports
