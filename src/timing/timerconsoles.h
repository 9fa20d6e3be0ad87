#pragma once

#include "store/notifier.h"

#include <QString>
#include <QStringList>

struct ResultsScreenState;

// The timer panel's boxes and labels that the console commands read and write (the panel window
// copies them to and from its controls), and the run-wide timer numbers.
struct TimerPanelValues {
    // Colorado frame.
    QString txtRCol = QStringLiteral("0");
    QString txtHeatCol = QStringLiteral("1");
    QString Label14 = QStringLiteral("Last Race # Fetched:");
    bool cmdGetCEnabled = true;
    // Daktronics 6000/2000 frame.
    QString txtRaceDaktronic6000 = QStringLiteral("0");
    QString txtHeatDaktronic6000 = QStringLiteral("1");
    QString Label24 = QStringLiteral("Last Race # Fetched:");
    // The pushed consoles' frame.
    QString txtDAKeventer = QStringLiteral("1");
    QString txtDAKheater = QStringLiteral("1");
    QString txtDAKheat = QStringLiteral("1");
    // BestBET frame (element 1 of its arrays).
    QString txtraceBB = QStringLiteral("1");
    QString txtHeatBB = QStringLiteral("1");
    // Time Machine frame.
    QString TxtTMHeat = QStringLiteral("1");
    // The heat (and race) boxes of the file-based timers' frames.
    QString TYMHeat = QStringLiteral("1");
    QString TXTISTHeat = QStringLiteral("1");
    QString TxtWTSHeat = QStringLiteral("1");
    QString txtHeatDolphin = QStringLiteral("1");
    QString TxtRaceDolphin = QStringLiteral("0");
    // The Dolphin frame's "View prior to import" (not stored).
    bool ChkViewDolphin = false;
    // The watch-file view: the mode of the last Get Race (0 none yet, 1 Wireless Timing, 2 Dolphin)
    // and the Dolphin session handed to it; both last as long as the screen.
    int ViewerMode = 0;
    QString DolphinSession;
};

struct TimerNumbers {
    qint16 TimerEvent = 0;        // race (or event) of the last console request
    qint16 TimerRace = 0;         // race of the CTS Dolphin import
    qint16 DakRaceNumber = 0;     // race sent by the Daktronics requests
    qint16 CaptureFileNumber = 0; // 1-10 a capture file, 11 none, 0 not chosen yet
};
TimerNumbers& timerNumbers();

// The console commands of the results screen. Each returns at once while the screen is busy, holds
// the screen's other commands off (ScreenBusy) while it waits for its console, and hands its lane
// strings to ProcessTimes.
namespace timercommands
{
// Colorado "Get &Race" (index 0) and "&Get Event / Heat" (index 1).
void ColoradoGet(ResultsScreenState& state, TimerPanelValues& panel, int index);
// Daktronics 6000/2000 "Get &Race".
void DaktronicsGetRace(ResultsScreenState& state, TimerPanelValues& panel);
// BestBET "Get Race" and "Test".
void BestBetGetRace(ResultsScreenState& state, TimerPanelValues& panel);
void BestBetTest(ResultsScreenState& state);
// Time Machine "Get Times" and "Test".
void TimeMachineGet(ResultsScreenState& state, TimerPanelValues& panel);
void TimeMachineTest(ResultsScreenState& state, TimerPanelValues& panel);
// The pushed consoles' "Retrieve from File".
void RetrieveFromFile(ResultsScreenState& state, TimerPanelValues& panel);

// The screen's own first steps of a console command, those named in `steps`: the place labels
// hidden (EraseWatches), the grid put back in heat order when it shows finish order (the Heat Order
// click, which saves and reloads), the insert panel closed (CloseInsert). Run through the hooks of
// the open screen, before the command holds the screen off.
enum ScreenStep { EraseWatchesStep = 1, HeatOrderStep = 2, CloseInsertStep = 4 };
void screenFirstSteps(ResultsScreenState& state, int steps);
} // namespace timercommands

// The backup times of a heat (ProcessBackups), answered by the results area.
Seam<void(ResultsScreenState& state, const QStringList& backupLanes)>& processBackupsSeam();
// The backup times view (BACKUPGRID) of the heat whose lanes ProcessBackups flagged, answered by the
// results area; asked after the missing-athlete note when ShowBackupsNow is set.
Seam<void(ResultsScreenState& state)>& backupGridSeam();
// The screen's grid refresh after times came in.
Seam<void(ResultsScreenState& state)>& refreshResultsGridSeam();
