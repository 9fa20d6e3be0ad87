#pragma once

#include "results/resultsload.h"
#include "results/resultsstate.h"

#include <QString>

#include <optional>

struct ResultsGridLayout;

// What the results-entry logic asks of its window. The window implements it; the logic never sees a
// widget.
class ResultsView
{
public:
    virtual ~ResultsView() = default;
    // Shows the state in the controls (lists, selections, options, captions, enabled states).
    virtual void showState() = 0;
    // Copies what the director may have changed in the controls into the state.
    virtual void readControls() = 0;
    // SetGrid's layout of the columns for the round, then the state's GridRecords bound.
    virtual void layoutGrid(const ResultsGridLayout& layout) = 0;
    // Link's re-binding of the state's GridRecords, the layout kept.
    virtual void bindGrid() = 0;
    // The focus on the grid and the cursor back on the time column (not in the finish order, not
    // from the DQ column).
    virtual void positionOnGrid() = 0;
    // The time column becomes the grid's current column.
    virtual void timeColumnCurrent() = 0;
    // The cell the director is still typing in goes into the working table, as a focus change puts
    // it there: a command started from the keyboard reads what was typed. False when the screen's
    // check refused the typed value (its message shown, the cell left as the check leaves it).
    virtual bool commitTypedCell() = 0;
    // The cell being typed in taken out of the grid as it stands, nothing committed or checked, and
    // put back on the same swimmer's row and column with the same text and cursor: what runs between
    // (a save for the scoreboard, a rebinding of the grid) leaves it as the director left it.
    virtual void holdTypedCell() = 0;
    virtual void resumeTypedCell() = 0;
    virtual void EraseWatches() = 0;
    virtual void hideInserter() = 0;
    virtual void CloseInsert() = 0;
    // The report options frame, hidden the way its button hides it when it is shown.
    virtual void hideReportFrame() = 0;
    // The frame of the chosen timer, and TimingActive.
    virtual void SETTIMERFRAMES() = 0;
    // The heat (and race) boxes of the active timer frame from TimerHeatNum.
    virtual void SetTimerHeat() = 0;
    // Opens a window or runs a command of another area by the system's name (a name nothing
    // registered says "<caption> is not available yet.").
    virtual void openByName(const QString& name, const QString& caption) = 0;
    // The HTML page dialog: the confirmed name, or the empty text after Cancel.
    virtual QString htmlPageDialog(const QString& proposal) = 0;
    // The "Reminder about F1" notice, modally.
    virtual void showF1Reminder() = 0;
    // The progress bar of a save.
    virtual void dobar(int done, int total) = 0;
    // After a save: the progress bar hidden; when the save ran its pass to the end, the Colorado
    // boxes set back for the next heat.
    virtual void saveFinished(bool passCompleted) = 0;
    // Unloads the screen without the exit steps.
    virtual void closeScreen() = 0;
};

// The screen's logic run without a window: every view call does nothing; closes are counted.
class HeadlessResultsView final : public ResultsView
{
public:
    void showState() override {}
    void readControls() override {}
    void layoutGrid(const ResultsGridLayout&) override {}
    void bindGrid() override {}
    void positionOnGrid() override {}
    void timeColumnCurrent() override {}
    bool commitTypedCell() override { return true; }
    void holdTypedCell() override {}
    void resumeTypedCell() override {}
    void EraseWatches() override {}
    void hideInserter() override {}
    void CloseInsert() override {}
    void hideReportFrame() override {}
    void SETTIMERFRAMES() override {}
    void SetTimerHeat() override {}
    void openByName(const QString&, const QString&) override {}
    QString htmlPageDialog(const QString&) override { return QString(); }
    void showF1Reminder() override {}
    void dobar(int, int) override {}
    void saveFinished(bool) override {}
    void closeScreen() override { ++closed; }
    int closed = 0;
};

// Names through which the screen reaches commands that later areas build (WindowRegistry commands).
namespace resultsseam
{
inline constexpr const char* Print = "cmdprint";
// The event's web page of an F10 print, on the rows the print left in the report table.
inline constexpr const char* PrintHtml = "PRINTHTML";
inline constexpr const char* PrintSavedLabels = "PRINTSAVEDLABELS";
inline constexpr const char* BackupTimes = "CmdBackupTimes";
inline constexpr const char* BackupGrid = "BACKUPGRID";
inline constexpr const char* ExportData = "FrmGetExportData";
inline constexpr const char* HeatSheets = "frmheatsheets";
} // namespace resultsseam

namespace screenmsg
{
inline constexpr const char* SaveUnavailable =
    "Saving results is not available yet: the results typed on this screen stay in its working table only.";
inline constexpr const char* NotSavedTitle = "Not Saved";
inline constexpr const char* NotSavedStays =
    "Event %1 was not saved, so it stays on the screen with its results. Try again once the meet file can be "
    "written.";
inline constexpr const char* LeaveUnsaved =
    "Event %1 was not saved.\r\rLeave results entry without saving it?";
inline constexpr const char* LaneOrderTiming = "Cannot use LANE order with Electronic Timing Active.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* PrintLabels = "Print saved sheet labels now?";
inline constexpr const char* PrintLabelsTitle = "Print Labels?";
inline constexpr const char* AgeGroupsMissing = "Age groups must be entered for this meet.";
inline constexpr const char* TwoButtons = "Using TWO Buttons instead of touch pads";
inline constexpr const char* LoadFailed = "Event %1 could not be loaded:\r%2";
inline constexpr const char* CannotScoreTitle = "Cannot Score";
inline constexpr const char* NoIndividualPoints =
    "Individual POINTS not entered yet on the Scoring Screen. Cannot score INDIVIDUAL events.";
inline constexpr const char* NoRelayPoints =
    "Relay POINTS not entered yet on the Scoring Screen. Cannot score RELAY events.";
} // namespace screenmsg

// The logic of the results-entry screen: start-up, exit, the event list, rounds, orders and keys.
// It works on the window's state and tells the window what to show through ResultsView.
class ResultsController
{
public:
    ResultsController(ResultsScreenState& state, ResultsView& view);
    ~ResultsController();
    ResultsController(const ResultsController&) = delete;
    ResultsController& operator=(const ResultsController&) = delete;

    ResultsScreenState& state() { return s; }

    // Start-up before the window is shown (the options, the lists, the first load).
    void startUp();
    // Start-up once the window is placed: the event-list reload and the F1 reminder.
    void afterShown();
    // Exit: stores the options, saves the event, stores the place; true when the screen may unload.
    bool CMDEXIT_Click(int left, int top, int width, int height);
    void CmdExportMerge_Click();

    // The event list. Its click (also every reload of the event on the screen) saves first when the
    // event was not saved since it was chosen or a working row changed since.
    void comboevents_Click() { reloadLine(std::nullopt); }
    // The reload after a save the caller has just run: no second save. After a save that did not
    // happen, changed rows of the list's line stay on the screen (nothing is reloaded).
    void reloadAfterSave(SaveOutcome saved) { reloadLine(saved); }
    void comboevents_DropDown() { s.DropDownIndex = s.EventIndex; }
    void comboevents_GotFocus() { s.SavedEvent = 0; }
    // The director chose line `index` of the list.
    void chooseLine(int index);
    void TxtEVentNum_LostFocus(const QString& text);

    // Rounds, navigation, orders.
    void OptPF_MouseDown(int index);
    void cmdnext_Click() { step(true); }
    void cmdprev_Click() { step(false); }
    void CmdHeatOrder_Click();
    void cmdfinish_Click();
    void CmdLaneOrder_Click();
    void CmdHeatSheet_Click();

    // Keys: the commands of the key table (F1, F8, F10, F12, Ctrl+F2, Ctrl+Alt+A), each after the
    // typed cell was committed. keyCode is Qt's; shift 1 Shift, 2 Ctrl, 4 Alt added. Returns true
    // when the key is consumed (F1, or any of them when the typed cell was refused).
    bool keyCommand(int keyCode, int shift);
    void F1Help();
    void F10WebPage();
    void CtrlF2PollSettings();
    void CtrlAltAPrintLabels();

    // Option controls with their rules.
    void combonumprint_Click(int index);
    void ChkISTButtons_MouseUp(bool checked);
    void ComboButtons_Changed(int index);
    // A click on report-option box `index` (1..9), after the boxes reached the state.
    void chkinclude_MouseUp(int index);
    void combosplits_LostFocus();

    // Procedures other areas call. saveevent commits the cell being typed in first (when the save
    // can run); a typed value the check refuses ends it as a failed save, without a second message.
    SaveOutcome saveevent(bool tellWhenFailed = true);
    // The save of a request from outside the screen (the scoreboard link): what the grid holds is
    // stored, the cell being typed in stays open as it is; with `showAgain` the grid shows the saved
    // rows again (Link, PositionOnGrid). It shows no message or window and takes each question's
    // default answer; a save that would refuse writes nothing and leaves the screen open.
    SaveOutcome saveForRequest(bool showAgain);
    void SetGrid();
    void Link();
    void PositionOnGrid();
    // The nominal age of each masters swimmer of the working table; false when the table is empty
    // (told, and the screen closed unless a request's save asked).
    bool ASSIGNAGE();
    // The award sections: FirstSectionSize from the event's swimmers eligible for awards (count).
    void SECTIONS(int eligibleCount);
    void Reminder();
    void dobar(int done, int total) { v.dobar(done, total); }
    // After "Set which Timer": the options that follow the timer set-up re-read, the event list and
    // the grid refreshed.
    void timerSetupChanged();

private:
    // The save itself, on what the working table holds.
    SaveOutcome saveHeld(bool tellWhenFailed);
    // The cell being typed in committed when a save could run now (not busy, not stepping the list,
    // no save under way); false when the check refused it.
    bool commitWhenSaveCanRun();
    LoadOutcome load();
    void restoreShown();
    void step(bool next);
    // The list's line loaded; `saved` the outcome of the caller's save (none: the reload saves when
    // needed). False when the screen kept its rows.
    bool reloadLine(std::optional<SaveOutcome> saved);
    // The save a reload runs first: none when the event was saved since it was chosen and no
    // working row changed since.
    std::optional<SaveOutcome> saveBeforeReload();
    // Whether a load may replace the working rows after a save that came to `saved`.
    bool rowsMayGo(SaveOutcome saved) const;
    // The list's selected line is the one whose rows the screen shows.
    bool lineShown() const;
    void orderCommand(bool finish);
    void fillHooks();
    void relinkAfterLoad();

    ResultsScreenState& s;
    ResultsView& v;
    ResultsScreenState m_shown; // what the screen showed after its last load
    qint16 m_shownSubEvent = 0;
    bool m_hasShown = false;
    bool m_toldNoSave = false;
    QString m_boundSql; // the order the grid's rows were read in last
};

// The saved-labels count of the award labels ("<n> Labels Saved").
QString CHECKNUMLABELS();
// Writes the number of buttons per lane (wireless timing) into setup element 49 position 1.
void storeButtonsPerLane(int index);
