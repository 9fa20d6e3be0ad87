#pragma once

#include <QString>

#include <functional>

struct ResultsOptions;
struct ResultsScreenState;
class ResultsController;
class ResultsView;

// The backup-timer switches of the results screen: F8 and "View Backup Timer (F8)" between the
// primary timer's frame and the backup timer's (CTS Dolphin or Wireless Timing), the two "Show
// Backups if Time Flagged" boxes, and "View/Print All &Backup/Watch Times".
namespace backupswitch
{
inline constexpr const char* PrimaryShown = "View Backup Timer (F8)";
inline constexpr const char* BackupShown = "View Primary Timer (F8)";
inline constexpr const char* ShowBackupsNote =
    "Automatically show the BACKUPS window (F12) if times are flagged.";

// What the switch reads and moves on the timer panel beside the screen's view.
struct BackupSwitchPanel {
    std::function<QString()> coloradoHeat;  // the Colorado heat box txtHeatCol
    std::function<void()> focusDolphinRace; // TxtRaceDolphin; a box that cannot take it is passed over
};

// F8 or the button: nothing while the screen loads or changes events; otherwise the other view.
// With Colorado as the primary timer its heat box is kept on the way to the backup view and
// becomes the current timer heat on the way back.
void CmdBackupTimes_Click(ResultsScreenState& s, ResultsView& v, const BackupSwitchPanel& panel);

// The two boxes on the release of the mouse, after their state reached `o`: ticking either tells
// what it does; the Daktronics box carries its state to the Colorado one.
void ChkShowBackups_MouseUp(const ResultsOptions& o);
void ChkDAKShowBackups_MouseUp(ResultsOptions& o);

// "View/Print All &Backup/Watch Times": the place labels hidden and the event saved while the
// screen holds its other commands off, the event reloaded, then the report dialog (`Loader`) for
// the screen's event. Nothing while another command holds the screen.
void CmdViewAllTimes_Click(ResultsScreenState& s, ResultsController& c, ResultsView& v,
                           const std::function<void(qint16& eventNumber)>& Loader);

// The grid's first visible row that brings a heat into view: its first row with at most
// `laneCount` rows above it, never before the first row.
int backupHeatTopRow(int heatFirstRow, int laneCount);
} // namespace backupswitch
