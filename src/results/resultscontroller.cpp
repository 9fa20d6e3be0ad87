/*
 * Drives the results screen: it loads one round of an event into a working table, binds that table
 * to the grid, and saves the rows before a command takes them away. Commands that change the
 * event, round or order commit the typed cell, save, move EventIndex, RoundOption or the order
 * flags, and then load. A refused load goes back to the snapshot m_shown. The state in s is shared
 * with the view and with the save routine; ScreenBusy turns commands away while one is under way,
 * and ListStepping lets the selection change without a reload. startUp fills the hooks other code
 * calls through, and leaving the screen empties them.
 */
#include "results/resultscontroller.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "results/agebounds.h"
#include "results/reportoptionrules.h"
#include "results/resultsevents.h"
#include "results/resultsgrid.h"
#include "results/resultskeys.h"
#include "results/resultsoptions.h"
#include "results/resultsround.h"
#include "results/save.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <utility>

namespace
{
Q_LOGGING_CATEGORY(lcResults, "corvalen.seam")

bool isPrelimsOfFinalsEvent(const ResultsScreenState& s)
{
    // eventHasFinals takes no event number: it answers for the current event, so GetEventData must
    // have run for the event in s first.
    return s.RoundOption == 1 && eventHasFinals();
}
} // namespace

QString CHECKNUMLABELS()
{
    Database& db = meetDatabase();
    // Stays 0 when the table is missing, and an empty table gives a null maximum, which also reads
    // as 0. The number must come first in the text, because step() takes it back out with Val: "42
    // Labels Saved" gives 42.
    int count = 0;
    if (db.tableExists(QStringLiteral("labeltable")))
        count = db.scalar(QStringLiteral("SELECT max(\"order\") FROM labeltable")).toInt();
    return QString::number(count) + QStringLiteral(" Labels Saved");
}

void storeButtonsPerLane(int index)
{
    QStringList& setup = meetState().SetupValues;
    getsetup(setup);
    QString& e = setup[SetupWtsOptions];
    // Padded so that the first character exists to be written; a longer element keeps its other
    // characters.
    if (e.size() < 4)
        e = e.leftJustified(4);
    // Index 0, 1 or 2 is stored as '1', '2' or '3'. An index outside that range is clamped: 5 is
    // stored as '3'.
    e[0] = QLatin1Char(static_cast<char>('1' + std::clamp(index, 0, 2)));
    savesetup(setup);
}

ResultsController::ResultsController(ResultsScreenState& state, ResultsView& view) : s(state), v(view) {}

ResultsController::~ResultsController()
{
    ResultsScreenHooks& h = resultsScreenHooks();
    // Another screen may have filled the hooks since; only hooks that still point at this state
    // are emptied.
    if (h.state == &s)
        h = ResultsScreenHooks{};
}

void ResultsController::fillHooks()
{
    // The functions stored here capture this controller, so they must not outlive it: both the
    // destructor and CMDEXIT_Click put empty hooks back.
    ResultsScreenHooks& h = resultsScreenHooks();
    h.state = &s;
    h.saveevent = [this] { return saveevent(); };
    h.saveForRequest = [this](bool showAgain) { return saveForRequest(showAgain); };
    h.Link = [this] { Link(); };
    h.PositionOnGrid = [this] { PositionOnGrid(); };
    h.dobar = [this](int done, int total) { v.dobar(done, total); };
    h.reload = [this] { comboevents_Click(); };
    h.reloadAfterSave = [this](SaveOutcome saved) { reloadAfterSave(saved); };
    h.closeScreen = [this] { v.closeScreen(); };
    h.EraseWatches = [this] { v.EraseWatches(); };
    h.CloseInsert = [this] { v.CloseInsert(); };
    h.hideInserter = [this] { v.hideInserter(); };
    h.CmdHeatOrder = [this] { CmdHeatOrder_Click(); };
}

// ---- start-up and exit

void ResultsController::startUp()
{
    MeetState& m = meetState();
    fillHooks();
    SETNetworkPaths();
    s.WorkTableName = QStringLiteral("hstable6");
    s.Commands.CmdRefreshVisible = m.ResultsEntryFlag == 1;
    s.ScreenBusy = false;
    m.GridScaleX = 1.0F;
    m.GridScaleY = 1.0F;
    m.ResultsEntryOpen = true;
    s.FirstRowPending = true;
    // Stays set until the end of the start-up, so that setting the controls here acts as no choice
    // of the director's: ChkISTButtons_MouseUp, for one, shows no reminder.
    s.ListStepping = true;
    readStartupOptions(s);
    if (m.MastersMeet)
        LoadAgeGroups(m.MastersMeet, s.IndivAgeLows, s.IndivAgeHighs, s.RelayAgeLows, s.RelayAgeHighs,
                      s.IndivAgeCount, s.RelayAgeCount);
    // One setup element holds several timer settings by position. In "1x03" the first character
    // switches watch averaging on, the second goes to the F1 help, and the third and fourth give
    // port 3.
    serialPorts().TimerPort = static_cast<qint16>(ValInt(setupValue(SetupTimerOptions).mid(2, 2)));
    v.SETTIMERFRAMES();
    // Called with the value just read, so that the average box is enabled or cleared to match it.
    ChkISTButtons_MouseUp(s.Options.ChkISTButtons);
    if (s.Options.ChkSaveLabels)
        s.Options.TxtNumLabels = CHECKNUMLABELS();

    CountEventNumbers(s.EventNumberCount);
    SetEvents(s);
    comboevents_Click(); // the selection's click: with ListStepping set it only tidies the panels
    combonumprint_Click(s.Options.combonumprint);
    s.TxtEVentNum = QString::number(s.EventNumber);
    v.showState();
    if (!s.EventLines.isEmpty() && load() == LoadOutcome::Loaded && s.AthleteCount > 0) {
        relinkAfterLoad();
        v.timeColumnCurrent();
    }

    s.InsertSortColumn = m.MeetTypeCode == 2 ? 1 : 3;
    s.InsertSortToggle = 0;
    qint16 teams = 0;
    QStringList lines;
    LoadTeamList(lines, teams);
    if (teams > 0) {
        s.TeamLines = lines;
        s.TeamCount = teams;
        s.SelectedTeamId = 0;
    }
    s.ListStepping = false;
    v.showState();
}

void ResultsController::timerSetupChanged()
{
    MeetState& m = meetState();
    s.ResultsPrinted = false; // the grid's row change repositions it again
    QString& options = setupValue(SetupResultsEntryOptions);
    // The reference changes the setup element itself, to exactly 20 characters: a shorter text is
    // padded and a longer one cut.
    options = options.leftJustified(20, QLatin1Char(' '), true);
    const QString timer = setupValue(SetupTimerOptions);
    s.AverageWatches = ValInt(timer.left(1)) != 0;
    s.Options.ChkAverageWatches = s.AverageWatches;
    s.WatchSum = 0;
    // A count of 0 begins a new average, while -1 stands for averaging switched off.
    s.WatchCount = s.AverageWatches ? 0 : -1;
    s.TimeFactor = timeFactorOf(m.SetupValues.value(SetupTimeConversion));
    v.EraseWatches();
    serialPorts().TimerPort = static_cast<qint16>(ValInt(timer.mid(2, 2)));
    SetEvents(s);
    Link();
    v.CloseInsert();
    v.showState();
    PositionOnGrid();
}

void ResultsController::afterShown()
{
    // Marks the event just loaded as saved, so that saveBeforeReload finds nothing to write while
    // the grid is unchanged.
    s.SavedEvent = s.EventNumber;
    comboevents_Click();
    if (meetState().ResultsEntryOpenCount < 4)
        Reminder();
}

void ResultsController::Reminder()
{
    if (setupValue(SetupUserType) == QLatin1String("1"))
        v.showF1Reminder();
}

// Returns true when the screen may close. The order matters: the typed cell is committed and the
// controls read before anything is stored, and the hooks are emptied only once leaving is certain.
bool ResultsController::CMDEXIT_Click(int left, int top, int width, int height)
{
    if (s.ScreenBusy)
        return false;
    // The close box takes no focus from the cell being typed in; a refused value keeps the screen.
    if (!v.commitTypedCell())
        return false;
    v.readControls();
    storeExitOptions(s);
    {
        BusyPointer busy;
        // Asked not to tell of a failure, because the question below does so and offers the
        // choice. Its default button is No, so a hasty Enter keeps the screen and its unsaved
        // rows.
        const SaveOutcome saved = saveevent(false);
        s.SaveRefused = 0;
        if (saved == SaveOutcome::Failed &&
            MsgBox(QString::fromLatin1(screenmsg::LeaveUnsaved).arg(s.EventNumber),
                   vb::YesNo + vb::Exclamation + vb::DefaultButton2,
                   QString::fromLatin1(screenmsg::NotSavedTitle)) != vb::Yes)
            return false;
        storeExitPlace(s, left, top, width, height);
    }
    MeetState& m = meetState();
    m.LastResultsEvent = s.EventNumber;
    m.ResultsEntryOpen = false;
    resultsScreenHooks() = ResultsScreenHooks{};
    return true;
}

void ResultsController::CmdExportMerge_Click()
{
    s.ResultsPrinted = false;
    v.EraseWatches();
    s.FinishOrder = false;
    v.CloseInsert();
    const SaveOutcome saved = saveevent();
    s.SaveRefused = 0;
    if (saved == SaveOutcome::Failed)
        return;
    v.openByName(QString::fromLatin1(resultsseam::ExportData), QStringLiteral("Export for Merge"));
    reloadAfterSave(saved);
}

// ---- saving, loading, the grid

bool ResultsController::commitWhenSaveCanRun()
{
    // True means "go on", not "committed": where no save would write the rows, the typed value is
    // left in its cell unchecked.
    if (!saveEventBody() || s.ScreenBusy || s.ListStepping || saveeventRunning())
        return true;
    return v.commitTypedCell();
}

SaveOutcome ResultsController::saveevent(bool tellWhenFailed)
{
    // The road for the director's own commands. The typed cell is committed first, so that its
    // value is among the rows saved, and a refused value counts as a failed save.
    s.SaveRefused = 0;
    if (!commitWhenSaveCanRun()) {
        // The check has told the director; nothing is written.
        s.SaveRefused = -1;
        s.LastSave = SaveOutcome::Failed;
        return s.LastSave;
    }
    return saveHeld(tellWhenFailed);
}

SaveOutcome ResultsController::saveForRequest(bool showAgain)
{
    // The typed cell is set aside, not committed as in saveevent: a half-typed time must be
    // neither checked nor written.
    v.holdTypedCell();
    // The editor goes back also when a read of the rows fails (a lock that blocks readers).
    auto resume = qScopeGuard([this] { v.resumeTypedCell(); });
    // The director may be typing: the save shows nothing and asks nothing, each question taking its
    // default answer. A save that left anything out leaves the round as changed as it was, so that
    // the director's next save, by any road, runs in full and shows and asks it all.
    const bool changed = s.GridChanged;
    // Kept together with GridChanged because saveBeforeReload tests both; putting back one alone
    // could let it skip the save that is still owed.
    const qint16 savedEvent = s.SavedEvent;
    SaveOutcome saved = SaveOutcome::Failed;
    bool leftOut = false;
    {
        const UnseenPrompts unseen;
        // Set for this one save and put back on leaving the block, also by an exception. ASSIGNAGE
        // reads it to leave the screen open.
        const QScopedValueRollback request(s.RequestSave, true);
        s.RequestLeftOut = false;
        saved = saveHeld(true);
        // Once a question was asked, the || skips the exchange and the flag may stay set. The
        // reset before each request's save keeps it from counting twice.
        leftOut = unseen.asked() || std::exchange(s.RequestLeftOut, false);
    }
    // The hooks no longer pointing at this state means that the screen was closed or replaced
    // during the save: there is no editor to give back and no grid to show again.
    if (resultsScreenHooks().state != &s) {
        resume.dismiss();
        return saved;
    }
    if (leftOut) {
        s.GridChanged = changed;
        s.SavedEvent = savedEvent;
    }
    if (showAgain) {
        Link();
        PositionOnGrid();
    }
    return saved;
}

SaveOutcome ResultsController::saveHeld(bool tellWhenFailed)
{
    // The common part of both roads to a save. It does not touch the typed cell: saveevent has
    // committed it and saveForRequest has set it aside. Callers go by the returned outcome;
    // SaveRefused is -1 after any save that did not go through.
    s.SaveRefused = 0;
    SaveEventBody& body = saveEventBody();
    if (!body) {
        qCWarning(lcResults, "saveevent: saving an event's results is not built yet; nothing was written");
        s.SaveRefused = -1;
        // Told once in the life of the controller, and only when there are changes to lose; later
        // saves are refused silently.
        if (s.GridChanged && !m_toldNoSave) {
            m_toldNoSave = true;
            MsgBox(QString::fromLatin1(screenmsg::SaveUnavailable), vb::OKOnly + vb::Exclamation,
                   QString::fromLatin1(screenmsg::NotSavedTitle));
        }
        s.LastSave = SaveOutcome::Refused;
        return s.LastSave;
    }
    v.readControls();
    // A save asked while the screen steps through its list runs only the closing steps.
    const bool stepping = s.ListStepping;
    SaveOutcome outcome = SaveOutcome::Failed;
    try {
        outcome = body(s, s.SaveRefused);
    } catch (const DbError& e) {
        reportNotSaved(QStringLiteral("Event %1").arg(s.EventNumber), e);
        outcome = SaveOutcome::Failed;
        // reportNotSaved has just told the director, so the general message below would be a
        // second one for the same failure.
        tellWhenFailed = false;
    }
    if (outcome == SaveOutcome::Failed) {
        s.SaveRefused = -1;
        if (tellWhenFailed)
            MsgBox(QString::fromLatin1(screenmsg::NotSavedStays).arg(s.EventNumber),
                   vb::OKOnly + vb::Exclamation, QString::fromLatin1(screenmsg::NotSavedTitle));
    } else if (outcome == SaveOutcome::Saved) {
        s.GridChanged = false;
    }
    // The save read the round again into the working table: the grid shows those rows.
    if (std::exchange(s.WorkRowsReread, false) && resultsScreenHooks().state == &s)
        Link();
    // The view hears of a finished save only when the rows were written, nothing set SaveRefused,
    // and the save was a full one, not the closing steps run while stepping.
    v.saveFinished(outcome == SaveOutcome::Saved && s.SaveRefused == 0 && !stepping);
    s.LastSave = outcome;
    return outcome;
}

LoadOutcome ResultsController::load()
{
    // An exception from getevent is told and then treated like a refusal. Callers need not clean
    // up: by the time this returns, the screen shows either the new round or the one before it.
    LoadOutcome outcome = LoadOutcome::Refused;
    try {
        outcome = getevent(s);
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(screenmsg::LoadFailed).arg(s.EventNumber).arg(failureReason(e)),
               vb::OKOnly + vb::Exclamation, QString());
        outcome = LoadOutcome::Refused;
    }
    if (outcome == LoadOutcome::Refused) {
        restoreShown();
        return outcome;
    }
    SetGrid();
    // Cleared first, because PositionOnGrid returns at once while the screen is busy.
    s.ScreenBusy = false;
    PositionOnGrid();
    // Taken last, so that the snapshot also holds what SetGrid worked out. The sub event is kept
    // beside it because it lives in the meet state, not in s.
    m_shown = s;
    m_shownSubEvent = meetState().CurSubEvent;
    m_hasShown = true;
    return outcome;
}

// A refused load leaves the working table as it was: the screen goes back to the event and round
// whose rows it holds, so that the rows and the event number always belong together.
void ResultsController::restoreShown()
{
    // Nothing was ever loaded, so there is no round to go back to: the working table is emptied
    // and an empty grid shown. A failure of either step is passed over, so that the controls are
    // still refreshed.
    if (!m_hasShown) {
        resumeNext([&] {
            meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM \"%1\"").arg(s.WorkTableName));
        });
        s.AthleteCount = 0;
        resumeNext([&] { SetGrid(); });
        v.showState();
        return;
    }
    // Copied field by field, not as s = m_shown, which would also take back GridChanged and the
    // options the director has changed since the load.
    const ResultsScreenState& p = m_shown;
    s.EventNumber = p.EventNumber;
    s.EventIndex = p.EventIndex;
    s.TxtEVentNum = p.TxtEVentNum;
    s.RoundOption = p.RoundOption;
    s.RoundFlag = p.RoundFlag;
    s.AthleteCount = p.AthleteCount;
    s.HeatCount = p.HeatCount;
    s.RoundLanes = p.RoundLanes;
    s.EventTitle = p.EventTitle;
    s.CombinedWith = p.CombinedWith;
    s.Commands = p.Commands;
    s.Listdq = p.Listdq;
    s.ListdqIndex = p.ListdqIndex;
    s.RecordTimes = p.RecordTimes;
    s.CutCount = p.CutCount;
    s.CutList = p.CutList;
    s.RecordsBySubGroup = p.RecordsBySubGroup;
    s.SubRecordTimes = p.SubRecordTimes;
    s.SubCutLists = p.SubCutLists;
    s.SubGroupCount = p.SubGroupCount;
    s.SubGroupLow = p.SubGroupLow;
    s.SubGroupHigh = p.SubGroupHigh;
    s.FinishOrder = p.FinishOrder;
    s.Options.chkinclude2Caption = p.Options.chkinclude2Caption;
    for (int i : {3, 4, 5}) {
        s.Options.chkinclude[i] = p.Options.chkinclude[i];
        s.Options.chkincludeEnabled[i] = p.Options.chkincludeEnabled[i];
    }
    // Must come before PrelimAnswer is worked out below, since that asks whether the current event
    // has finals.
    resumeNext([&] { GetEventData(s.EventNumber); });
    MeetState& m = meetState();
    m.CurRound = s.RoundFlag;
    m.CurSubEvent = m_shownSubEvent;
    m.PrelimAnswer = isPrelimsOfFinalsEvent(s) ? 1 : 0;
    v.showState();
}

void ResultsController::SetGrid()
{
    s.GridRowCount = 40;
    // A starting value only: the timer heat is worked out again by timerHeatOf once the rows are
    // bound, and the view is told after that.
    s.TimerHeatNum = 1;
    const ResultsGridLayout layout = resultsGridLayout(s);
    // Remembered so that relinkAfterLoad can tell whether the grid already shows the rows in the
    // wanted order.
    m_boundSql = setGridSql(s);
    bindWorkTable(s, m_boundSql);
    v.layoutGrid(layout);
    s.TimerHeatNum = timerHeatOf(s);
    v.SetTimerHeat();
}

void ResultsController::Link()
{
    const QString sql = linkSql(s);
    if (sql.isEmpty())
        return; // a masters finish order without separation keeps the rows as they are
    m_boundSql = sql;
    bindWorkTable(s, sql);
    v.bindGrid();
}

void ResultsController::relinkAfterLoad()
{
    // The load has just bound the working table it wrote; nothing has changed it since, so the
    // same order needs no second read.
    if (linkSql(s) != m_boundSql)
        Link();
}

void ResultsController::PositionOnGrid()
{
    if (s.ScreenBusy)
        return;
    v.positionOnGrid();
}

// ---- the event list

std::optional<SaveOutcome> ResultsController::saveBeforeReload()
{
    s.SaveRefused = 0;
    // A time still being typed is a change.
    if (!commitWhenSaveCanRun())
        return SaveOutcome::Failed;
    // An empty result means there was nothing to save, which callers must keep apart from a
    // refused or failed save. Both tests are needed: the event may be another than the one last
    // saved, or the same one with changes since.
    if (s.SavedEvent == s.EventNumber && !s.GridChanged)
        return std::nullopt;
    const SaveOutcome saved = saveevent();
    s.SaveRefused = 0;
    return saved;
}

bool ResultsController::lineShown() const
{
    // The index alone does not prove the line. If the list was rebuilt and index 4 now holds event
    // 8 where the load saw event 7, the numbers differ and the answer is false.
    return m_hasShown && s.EventIndex == m_shown.EventIndex && s.EventIndex >= 0 &&
           s.EventIndex < s.EventLines.size() &&
           eventOfLine(s.EventLines.at(s.EventIndex)) == m_shown.EventNumber;
}

bool ResultsController::rowsMayGo(SaveOutcome saved) const
{
    if (saved == SaveOutcome::Failed)
        return false;
    // A save that did not happen moves the screen on to another line, never reloads changed rows
    // over themselves.
    return saved == SaveOutcome::Saved || !s.GridChanged || !lineShown();
}

bool ResultsController::reloadLine(std::optional<SaveOutcome> saved)
{
    // The caller has already set EventIndex to the wanted line. An empty `saved` means that no
    // save was made yet, so one is made here; an outcome passed in prevents a second save. The
    // result is true only when the rows were loaded.
    if (s.ScreenBusy)
        return false;
    v.hideInserter();
    v.hideReportFrame();
    v.EraseWatches();
    if (s.ListStepping)
        return false;
    if (!saved)
        saved = saveBeforeReload();
    s.SaveRefused = 0;
    if (saved && !rowsMayGo(*saved)) {
        // The event on the screen stays with its rows: the list goes back to its line.
        if (m_hasShown) {
            // EventIndex was moved before the save, so it is put back here to match the rows that
            // stay.
            s.EventIndex = m_shown.EventIndex;
            s.RoundOption = m_shown.RoundOption;
        }
        v.showState();
        return false;
    }
    v.CloseInsert();
    if (s.EventIndex < 0 || s.EventIndex >= s.EventLines.size()) {
        v.showState();
        return false;
    }
    // Changed only now: until the save is over, EventNumber must still name the event whose rows
    // are in the working table.
    s.EventNumber = static_cast<qint16>(eventOfLine(s.EventLines.at(s.EventIndex)));
    s.TxtEVentNum = QString::number(s.EventNumber);
    if (!s.KeepFinishOrder)
        s.FinishOrder = false;
    if (s.ActiveSequence > 0 && !CheckEvent(s)) {
        const QScopedValueRollback busy(s.ScreenBusy, true);
        // CheckEvent turned the event down, so the selection goes back to DropDownIndex. The clamp
        // has a valid range because an empty list has already returned above.
        s.EventIndex = std::clamp(s.DropDownIndex, 0, static_cast<int>(s.EventLines.size()) - 1);
        s.EventNumber = static_cast<qint16>(eventOfLine(s.EventLines.at(s.EventIndex)));
        s.TxtEVentNum = QString::number(s.EventNumber);
    }
    GetEventData(s.EventNumber);
    const QString mark = roundMarkOf(s.EventLines.at(s.EventIndex));
    // A line's mark decides the round, but an event without finals is always 1. Any mark other
    // than "P" or "F" on an event with finals keeps the RoundOption already set.
    if (mark == QLatin1String("P") || !eventHasFinals())
        s.RoundOption = 1;
    else if (mark == QLatin1String("F"))
        s.RoundOption = 2;
    PrelimFinalSetup(s);
    if (s.RoundOption == 2) {
        CheckPrelims(s, s.EventNumber);
        if (s.FinalsBlocked) {
            s.FinalsBlocked = false;
            s.RoundOption = 1;
            const QScopedValueRollback busy(s.ScreenBusy, true);
            do {
                if (s.EventIndex <= 0)
                    break;
                --s.EventIndex;
            } while (roundMarkOf(s.EventLines.at(s.EventIndex)) != QLatin1String("P"));
            setRoundOptions(s);
        }
    }
    const bool loaded = load() == LoadOutcome::Loaded;
    if (loaded && (s.AthleteCount > 0 || s.RoundLanes > 0))
        relinkAfterLoad();
    s.Commands.txtDAKeventer = QString::number(s.EventNumber);
    // The finish order is kept for one reload only; the next one clears it unless orderCommand
    // asks again.
    s.KeepFinishOrder = false;
    v.showState();
    PositionOnGrid();
    s.ScreenBusy = false;
    return loaded;
}

void ResultsController::chooseLine(int index)
{
    // Choosing the line already shown does nothing, so it causes neither a save nor a reload.
    if (index == s.EventIndex || index < 0 || index >= s.EventLines.size())
        return;
    if (s.ScreenBusy) {
        v.showState(); // the list shows the event on the screen again
        return;
    }
    s.EventIndex = index;
    comboevents_Click();
}

void ResultsController::TxtEVentNum_LostFocus(const QString& text)
{
    const int line = lineForTypedNumber(s, text);
    if (line < 0)
        return;
    s.FirstRowPending = true;
    // Saved while EventIndex still belongs to the rows on the screen. After a failure the box
    // shows the old number again instead of the typed one.
    const SaveOutcome saved = saveevent();
    s.SaveRefused = 0;
    if (saved == SaveOutcome::Failed) {
        s.TxtEVentNum = QString::number(s.EventNumber);
        v.showState();
        return;
    }
    if (line == s.EventIndex) {
        v.showState();
        return;
    }
    s.EventIndex = line;
    reloadAfterSave(saved);
}

// ---- rounds, navigation, orders

void ResultsController::OptPF_MouseDown(int index)
{
    if (s.ScreenBusy)
        return;
    v.hideInserter();
    // Index 1 is prelims and 2 is finals. An event without finals is put back on 1 before the
    // message shows, so that the screen behind it is already right.
    if (index == 2 && !eventHasFinals()) {
        s.RoundOption = 1;
        v.showState();
        MsgBox(QString::fromLatin1(roundmsg::NoFinals), vb::OKOnly + vb::Critical,
               QString::fromLatin1(roundmsg::NoFinalsTitle));
        return;
    }
    s.FinishOrder = false;
    const SaveOutcome saved = saveevent();
    if (saved == SaveOutcome::Failed) {
        v.showState();
        return;
    }
    s.SaveRefused = 0;
    // Finals opens only on prelims with a result for every swimmer, as on every other road to it;
    // else the screen stays on the prelims, shown as saved.
    if (index == 2) {
        CheckPrelims(s, s.EventNumber);
        if (s.FinalsBlocked) {
            s.FinalsBlocked = false;
            // Blocked finals turn the request into one for the prelims, which are then loaded
            // again if their rows may go.
            index = 1;
            if (!rowsMayGo(saved)) {
                v.showState();
                return;
            }
        }
    }
    s.RoundOption = index;
    v.CloseInsert();
    if (!eventHasFinals())
        s.RoundOption = 1;
    if (s.EventIndex >= 0 && s.EventIndex < s.EventLines.size())
        s.EventNumber = static_cast<qint16>(eventOfLine(s.EventLines.at(s.EventIndex)));
    if (load() == LoadOutcome::Loaded)
        relinkAfterLoad();
    // Runs after the load, because a refused load puts RoundOption back to the round still shown.
    setRoundOptions(s);
    v.showState();
}

void ResultsController::step(bool next)
{
    if (s.ScreenBusy)
        return;
    s.Commands.TxtEvent = QStringLiteral(" ");
    v.hideInserter();
    s.ResultsPrinted = false;
    s.FirstRowPending = true;
    v.EraseWatches();
    s.FinishOrder = false;
    const SaveOutcome saved = saveevent();
    s.SaveRefused = 0;
    if (saved == SaveOutcome::Failed) {
        v.showState();
        return;
    }
    v.CloseInsert();
    {
        // Held only while the selection moves, so that the move itself loads nothing; the one
        // reload comes after the block, when the flag is down again.
        const QScopedValueRollback stepping(s.ListStepping, true);
        const int before = s.EventIndex;
        const int last = static_cast<int>(s.EventLines.size()) - 1;
        // With five lines the last index is 4: "next" moves from 3 to 4 but not from 4, and
        // "previous" does not move from 0.
        const bool moves = next ? before < last : before > 0;
        if (moves) {
            s.EventIndex = before + (next ? 1 : -1);
            // An event that CheckEvent turns down is not skipped over: the selection stays where
            // it was.
            if (s.ActiveSequence > 0 && !CheckEvent(s))
                s.EventIndex = before;
        } else {
            comboevents_Click();
        }
    }
    // Asked only on the way forward: "29 Labels Saved" asks nothing, "30 Labels Saved" does.
    if (next && Val(s.Options.TxtNumLabels) >= 30 &&
        MsgBox(QString::fromLatin1(screenmsg::PrintLabels), vb::YesNo + vb::Question,
               QString::fromLatin1(screenmsg::PrintLabelsTitle)) == vb::Yes)
        v.openByName(QString::fromLatin1(resultsseam::PrintSavedLabels),
                     QStringLiteral("Print saved labels"));
    reloadAfterSave(saved);
    v.SetTimerHeat();
    PositionOnGrid();
}

void ResultsController::orderCommand(bool finish)
{
    if (s.ScreenBusy)
        return;
    v.hideInserter();
    s.ResultsPrinted = false;
    v.EraseWatches();
    const SaveOutcome saved = saveevent();
    s.SaveRefused = 0;
    // The order changes by reading the rows again, so changed rows that were not written would be
    // lost; the flags below stay untouched then.
    if (!rowsMayGo(saved)) {
        v.showState();
        return;
    }
    s.LaneOrderMode = false;
    s.FinishOrder = finish;
    // Without this reloadLine would clear the FinishOrder just set.
    s.KeepFinishOrder = finish;
    reloadAfterSave(saved);
    v.CloseInsert();
}

void ResultsController::CmdHeatOrder_Click()
{
    orderCommand(false);
}

void ResultsController::cmdfinish_Click()
{
    orderCommand(true);
}

void ResultsController::CmdLaneOrder_Click()
{
    if (s.ScreenBusy)
        return;
    v.hideInserter();
    s.ResultsPrinted = false;
    // While timing runs, the grid keeps its present order and nothing is saved or loaded.
    if (s.TimingActive) {
        MsgBox(QString::fromLatin1(screenmsg::LaneOrderTiming), vb::OKOnly + vb::Critical,
               QString::fromLatin1(screenmsg::ReminderTitle));
        s.LaneOrderMode = false;
        return;
    }
    v.EraseWatches();
    // Saved before the order changes: typed rows never go with the reload.
    const std::optional<SaveOutcome> saved = saveBeforeReload();
    if (saved && !rowsMayGo(*saved)) {
        v.showState();
        return;
    }
    s.LaneOrderMode = true;
    s.FinishOrder = false;
    reloadLine(saved);
    v.CloseInsert();
}

void ResultsController::CmdHeatSheet_Click()
{
    v.openByName(QString::fromLatin1(resultsseam::HeatSheets), QStringLiteral("Heat Sheets"));
}

// ---- keys

namespace
{
bool isKeyCommand(int keyCode, int shift)
{
    // Tested before the typed cell is committed, so that ordinary typing never triggers a check; a
    // key handled in keyCommand must be listed here as well. Shift adds 1, Ctrl 2 and Alt 4, so
    // Ctrl+Alt is 6. The match is exact: Ctrl+Shift+F2 gives 3 and is no command.
    switch (keyCode) {
    case Qt::Key_F1:
    case Qt::Key_F8:
    case Qt::Key_F10:
    case Qt::Key_F12:
        return true;
    case Qt::Key_F2:
        return shift == 2;
    case Qt::Key_A:
        return shift == 6;
    default:
        return false;
    }
}
} // namespace

bool ResultsController::keyCommand(int keyCode, int shift)
{
    // True tells the caller that the key is used up. Apart from F1 and a refused cell the command
    // runs and the key still goes on.
    if (!isKeyCommand(keyCode, shift))
        return false;
    // A refused value takes the key: the director stays in the cell.
    if (!v.commitTypedCell())
        return true;
    switch (keyCode) {
    case Qt::Key_F1:
        F1Help();
        return true;
    case Qt::Key_F8:
        v.openByName(QString::fromLatin1(resultsseam::BackupTimes), s.Options.CmdBackupTimesCaption);
        return false;
    case Qt::Key_F10:
        F10WebPage();
        return false;
    case Qt::Key_F12:
        v.openByName(QString::fromLatin1(resultsseam::BackupGrid), QStringLiteral("The backup times view"));
        return false;
    case Qt::Key_F2:
        if (shift == 2)
            CtrlF2PollSettings();
        return false;
    case Qt::Key_A:
        if (shift == 6)
            CtrlAltAPrintLabels();
        return false;
    default:
        return false;
    }
}

void ResultsController::F1Help()
{
    // Stays false if the events cannot be read, so that the help still shows.
    bool finals = false;
    resumeNext([&] { finals = meetHasFinalsEvents(); });
    const QString timer = setupValue(SetupTimerOptions).mid(1, 1);
    for (const QString& box : f1Boxes(finals, timer))
        MsgBox(box, vb::OKOnly + vb::Information, QString::fromLatin1(keysmsg::ReminderTitle));
}

void ResultsController::F10WebPage()
{
    // Only changed rows are saved first, as before a print; a time still being typed is a change.
    if (!commitWhenSaveCanRun())
        return;
    // Unchanged rows count as saved, so that the reload after a cancelled dialog is not held back.
    const SaveOutcome saved = s.GridChanged ? saveevent() : SaveOutcome::Saved;
    s.SaveRefused = 0;
    if (saved == SaveOutcome::Failed)
        return;
    // Each sub group's final of a multi-age event is its own list item, posted under its own page.
    QString sub;
    if (s.RoundOption == 2 && currentEvent().CurMultiAge != 0 && s.EventIndex >= 0 &&
        s.EventIndex < s.EventLines.size())
        sub = subLetterOf(s.EventLines.at(s.EventIndex)).trimmed();
    s.HtmlFileName = htmlPageName(s.EventNumber, isPrelimsOfFinalsEvent(s), sub);
    const QString chosen = v.htmlPageDialog(s.HtmlFileName);
    s.HtmlFileName = chosen;
    // A blank name means that no page was chosen: nothing is printed and the round is read again.
    if (!chosen.trimmed().isEmpty())
        v.openByName(QString::fromLatin1(resultsseam::Print), QStringLiteral("&Print Results"));
    else
        reloadAfterSave(saved);
}

void ResultsController::CtrlF2PollSettings()
{
    MeetState& m = meetState();
    // Both settings go back to 3 before the question, so pollSettingsFrom starts from 3 and not
    // from the values of an earlier answer.
    m.TimerRetryDelay = 3;
    m.TimerRetryTries = 3;
    const QString answer = InputBox(QString::fromLatin1(keysmsg::PollPrompt));
    pollSettingsFrom(answer, m.TimerRetryDelay, m.TimerRetryTries);
}

void ResultsController::CtrlAltAPrintLabels()
{
    if (saveevent() == SaveOutcome::Failed)
        return;
    s.SaveRefused = 0;
    {
        // While the label screen is being opened, the list, round and step commands return at
        // once, so the event cannot change underneath it.
        const QScopedValueRollback busy(s.ScreenBusy, true);
        v.openByName(QString::fromLatin1(resultsseam::PrintSavedLabels),
                     QStringLiteral("Print saved labels"));
    }
    s.ScreenBusy = false;
}

// ---- option controls

void ResultsController::combonumprint_Click(int index)
{
    // An index outside 0 to 9, such as -1 for no selection, leaves the stored choice alone.
    if (index < 0 || index > 9)
        return;
    v.EraseWatches();
    chooseCopies(s, index);
}

void ResultsController::ChkISTButtons_MouseUp(bool checked)
{
    s.Options.ChkISTButtons = checked;
    if (checked) {
        s.Options.ChkISTAverageEnabled = true;
        if (!s.ListStepping)
            MsgBox(QString::fromLatin1(screenmsg::TwoButtons), vb::OKOnly + vb::Information,
                   QString::fromLatin1(screenmsg::ReminderTitle));
    } else {
        s.Options.ChkISTAverageEnabled = false;
        s.Options.ChkISTAverage = false;
    }
}

void ResultsController::ComboButtons_Changed(int index)
{
    s.Options.ComboButtons = index;
    storeButtonsPerLane(index);
}

void ResultsController::chkinclude_MouseUp(int index)
{
    // The :: on the call below is needed: this method hides the free function of the same name,
    // and without it the call with two arguments would not compile.
    v.EraseWatches();
    ::chkinclude_MouseUp(s.Options, index);
}

void ResultsController::combosplits_LostFocus()
{
    v.EraseWatches();
    storeSplitsChoice(s.Options.combosplits);
}

// ---- services of the save and the award labels

bool ResultsController::ASSIGNAGE()
{
    Database& report = *meetState().ReportDatabase;
    const QString t = s.WorkTableName;
    Recordset rs = report.openRecordset(QStringLiteral("SELECT rowid, age FROM \"%1\"").arg(t));
    if (rs.eof()) {
        MsgBox(QString::fromLatin1(screenmsg::AgeGroupsMissing), vb::OKOnly);
        // A request's save leaves the screen to the director, who is told at the next save.
        if (!s.RequestSave)
            v.closeScreen();
        return false;
    }
    const bool individual = currentEvent().CurEventIR == QLatin1String("I");
    // A relay takes its own bounds. Both lists are read from index 1, so entry 0 is never used as
    // a group.
    const QVector<qint16>& lows = individual ? s.IndivAgeLows : s.RelayAgeLows;
    const int count = individual ? s.IndivAgeCount : s.RelayAgeCount;
    retryWhenBusy([&] {
        Transaction tr(report);
        Statement update =
            report.prepare(QStringLiteral("UPDATE \"%1\" SET nominalage = ? WHERE rowid = ?").arg(t));
        // When the store is busy the whole block runs again, so the rows must be walked from the
        // first one each time and not from where the last try stopped.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const int age = RoundHalfEven(Val(rs.field(1).toString()));
            // Searches from the highest group down for the first lower bound not above the age, so
            // the bounds must rise with the index. With 25, 30 and 35, age 32 passes 35 and stores
            // 30; age 20 matches none and its row is left unchanged. The min keeps the index
            // inside the list, and an empty list runs no step.
            for (int k = std::min<int>(count, static_cast<int>(lows.size()) - 1); k >= 1; --k) {
                if (lows.at(k) <= age) {
                    update.execute({static_cast<int>(lows.at(k)), rs.field(0)});
                    break;
                }
            }
        }
        tr.commit();
    });
    return true;
}

void ResultsController::SECTIONS(int eligibleCount)
{
    if (option(AwardLabelOption::LabelChoice) != QLatin1String("5"))
        return;
    // Half of the eligible, rounded down: 17 give a first section of 8. When the places awarded
    // cover all 17, the size becomes 0. With any other label choice the earlier value stays.
    s.FirstSectionSize = static_cast<qint16>(eligibleCount / 2);
    if (s.PlacesAwarded >= eligibleCount)
        s.FirstSectionSize = 0;
}
