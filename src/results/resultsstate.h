#pragma once

// The results-entry screen's members as one plain struct, and the hooks through which logic reaches
// the open screen. The window owns one ResultsScreenState; every piece of results logic (loading,
// editing, saving, timer imports, scoreboard answers) takes it by reference. No widget here.

#include "results/knownround.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class QuerySource;

// What a save of the event on the screen came to. The screen moves on after Saved and Refused (a
// save the director declined, or one with nothing to write), never after Failed (a database error,
// the meet file busy past the retries): then the event, the round and the working rows stay.
enum class SaveOutcome { Saved, Refused, Failed };

// Grid column indices of the results grid, fixed for every part of the screen.
namespace ResultsCols
{
inline constexpr int JdPlaceCol = 0;
inline constexpr int PlaceCol = 1;
inline constexpr int NameCol = 2;
inline constexpr int AgeCol = 3;
inline constexpr int SexCol = 4;
inline constexpr int TeamCol = 5;
inline constexpr int SeedCol = 6;
inline constexpr int HeatCol = 7;
inline constexpr int LaneCol = 8;
inline constexpr int TimeCol = 9;
inline constexpr int DqCol = 10;
inline constexpr int RecCol = 11;
inline constexpr int ExhibCol = 12;
inline constexpr int ScrFinalCol = 13;
inline constexpr int EntryIdCol = 14;
inline constexpr int DecTimeCol = 15;
inline constexpr int AthIdCol = 16;
inline constexpr int Text3Col = 17;
inline constexpr int CombineEventCol = 18;
inline constexpr int ColumnCount = 19;
} // namespace ResultsCols

// The values of the screen's option controls that logic reads or sets (the window copies them to
// and from its controls). Check boxes hold their checked state; "Enabled" members their enabled
// state. Indices of chkinclude run 1..9 (slot 0 unused).
struct ResultsOptions {
    std::array<bool, 10> chkinclude{};
    std::array<bool, 10> chkincludeEnabled{true, true, true, true, true, true, true, true, true, true};
    QString chkinclude2Caption = QStringLiteral("Seed Times");
    bool chkrecords = false;
    bool chkCuts = false;
    bool ChkByHeat = false;
    bool ChkByHeatEnabled = true;
    bool ChkByDiv = false;
    bool ChkByDivEnabled = true;
    bool ChkCapital = false;
    bool ChkHeatPlace = false;
    bool ChkShowBackups = false;
    bool ChkDAKShowBackups = false;
    bool ChkViewAlways = false;
    bool ChkWarning = false;
    bool ChkWarning2 = false;
    // OptTeamScores: -1 none selected, 0 "NO Current Team Scores", 1 "Combined Scores",
    // 2 "Gender Specific Scores".
    int OptTeamScores = -1;
    bool ChkSaveLabels = false;
    bool ChkAuto = false;
    bool ChkAverageWatches = false;
    bool ChkISTButtons = false;
    bool ChkISTAverage = false;
    bool ChkISTAverageEnabled = true;
    // combosplits index 0..3; combonumprint index 0..9 (-1 none); combolanes text ("" none);
    // ComboButtons index 0..2.
    int combosplits = 0;
    int combonumprint = -1;
    QString combolanes;
    int ComboButtons = 0;
    QString TxtWTSRace = QStringLiteral("1");
    QString Labelsession;
    QString TxtNumLabels;
    bool TxtNumLabelsVisible = true; // hidden while saving labels is switched off by the director
    bool CmdBackupTimesVisible = false;
    QString CmdBackupTimesCaption = QStringLiteral("View Backup Timer (F8)");
};

// Captions and states of the commands that loading sets for the kind of event and round.
struct ResultsCommands {
    QString CmdHeatOrder = QStringLiteral("&Heat Order");
    bool CmdLaneOrderEnabled = true;
    QString cmdInsert = QStringLiteral("Insert Athlete(&1)  (in meet already)");
    bool cmdInsertEnabled = true;
    bool CmdBrandNewEnabled = true;
    bool cmdREMOVEEnabled = true;
    bool cmdrelaynamesEnabled = false;
    QString cmdnewheat = QStringLiteral("Add New Hea&t");
    QString TimeColumnCaption = QStringLiteral("Time");
    bool HeatLaneColumnsVisible = true;
    bool CmdRefreshVisible = false;
    QString TXTISTHeat = QStringLiteral("1");
    QString TxtEvent; // the IST "Ev/Ht Override" box
    QString txtDAKeventer;
    QString WindowCaption;
};

// The award-label run's values: the options dialog's (16-bit, true -1) and the run's own. Preview
// and EXX keep theirs from run to run.
struct AwardLabelRunValues {
    qint16 start = 0;
    qint16 finish = 0;
    qint16 IndivPlaces = 0;
    qint16 RelayPlaces = 0;
    qint16 row = 0;
    qint16 eject = 0;
    qint16 cflag = 0;
    qint32 team1 = 0;
    qint16 Preview = 0;
    qint16 DQQ = 0;
    qint16 pb = 0;
    qint16 EXX = 0;
    qint16 PRINTSAVED = 0;
    bool blankLabels = false;      // chosen at an event with missing results, for the rest of the run
    qint32 SavedLabelCounter = 0;  // the highest ORDER of the queue; the next label numbers on
};

struct ResultsScreenState {
    // Event and round on the screen.
    qint16 EventNumber = 0;
    qint16 SavedEvent = 0;                     // event that needs no save when the event changes
    qint16 SaveRefused = 0;                    // the save did not happen (by reference to saveevent)
    SaveOutcome LastSave = SaveOutcome::Saved; // what the last save came to
    QString WorkTableName = QStringLiteral("hstable6");
    int RoundOption = 1;                     // OptPF: 1 "Prelims/Timed Final", 2 "Finals"
    QString RoundFlag = QStringLiteral("F"); // "P" prelims of an event with finals, else "F"
    qint16 EventNumberCount = 0;             // distinct event numbers of the meet

    // The event list comboevents (51-character lines), its selection and the number box.
    QStringList EventLines;
    int EventIndex = -1;
    QString TxtEVentNum;
    qint16 ActiveSequence = 0;   // session of the list, 0 all events
    qint16 SessionLineCount = 0; // lines taken from the session
    int DropDownIndex = 0;       // index at the last drop-down

    // Holds and modes.
    bool ScreenBusy = false;     // commands return at once while set
    bool ListStepping = false;   // load/step hold: list clicks and the save do nothing
    bool FirstRowPending = true; // the grid's next focus goes to the first named row
    bool FinishOrder = false;
    bool KeepFinishOrder = false;
    bool LaneOrderMode = false;
    bool TimingActive = false;   // a timer frame is active
    bool FinalsBlocked = false;  // prelims incomplete
    bool GridChanged = false;    // a working row changed since the load or the last save
    KnownRound Known;            // the stored rows of the round as this computer knows them
    bool WorkRowsReread = false; // a save read the round again into the working table
    bool RequestSave = false;    // the save runs for a request from outside: it shows no window
    bool RequestLeftOut = false; // such a save left out a window the director's save shows
    bool ResultsPrinted = false; // printed: no reposition
    bool AutoPrintRunning = false;
    bool AutoLabelMode = false;
    bool AddHeatPending = false; // add-heat request while reloading
    bool StayOnRow = false;
    qint16 PrintToPrinter = 1; // 1 print, 0 preview
    qint16 PrintCopies = 1;

    // The loaded round.
    qint16 AthleteCount = 0;
    qint16 HeatCount = 0;
    qint16 RoundLanes = 0;
    qint16 TimerHeatNum = 1; // current timer heat of the grid
    QString EventTitle;
    QString HtmlFileName;
    QString CombinedWith;
    qint16 FinalDivers = 0;

    // Watch times and typed times.
    bool AverageWatches = false;
    qint16 WatchCount = -1;
    float WatchSum = 0.0F;
    float TimeFactor = 1.0F;
    QString EditText;   // record check in
    QString RecordMark; // record check out
    QString SavedTimeText;
    QVector<QString> RecordTimes = QVector<QString>(11); // slots 1..10
    qint16 CutCount = 0;
    QVector<QString> CutList = QVector<QString>(6); // slots 1..5
    // A multi-age event: the record times and cut lines of each sub letter, in the same slots; a
    // swim is checked against its own sub group's only.
    bool RecordsBySubGroup = false;
    QMap<QString, QVector<QString>> SubRecordTimes;
    QMap<QString, QVector<QString>> SubCutLists;

    // Sub age groups of a multi-age event (slots 1..20).
    qint16 SubGroupCount = 0;
    QVector<qint16> SubGroupLow = QVector<qint16>(21);
    QVector<qint16> SubGroupHigh = QVector<qint16>(21);

    // Masters age groups (slots from 1), masters meets only.
    QVector<qint16> IndivAgeLows;
    QVector<qint16> IndivAgeHighs;
    QVector<qint16> RelayAgeLows;
    QVector<qint16> RelayAgeHighs;
    qint16 IndivAgeCount = 0;
    qint16 RelayAgeCount = 0;

    // Meet values read at start-up.
    qint16 MaxEventsPerAthlete = 0;
    qint16 MeetPoolLength = 0;
    std::array<QString, 2> FinalScratchText{QStringLiteral("N"), QStringLiteral("Y")};

    // Insert panel.
    qint16 InsertSortColumn = 3;
    qint16 InsertSortToggle = 0;
    qint32 SelectedTeamId = 0;
    QStringList TeamLines;
    qint16 TeamCount = 0;

    // Award-label sections.
    qint16 PlacesAwarded = 0;
    qint16 FirstSectionSize = 0;
    AwardLabelRunValues LabelRun;

    // Grid layout: base widths in twips of columns 0..13, slot 20 the grid's own width.
    QVector<int> ColumnBaseWidths = QVector<int>(21);
    int GridTotalWidth = 0;
    qint16 GridRowCount = 40;
    int TimeCol = ResultsCols::TimeCol;
    // The grid's source over the working table in the grid's order; recordsetAt(row) reads a row.
    std::shared_ptr<QuerySource> GridRecords;

    // Timer imports.
    bool HeatWritten = false;
    bool MissingAthleteFlag = false;
    bool NoPrimaryTimes = false;
    // The director answered No to replacing the heat's shown times on this import: the backup pass
    // marks lanes but puts no button time into a row.
    bool TimesKept = false;
    // The athletes whose splits this import rewrote from their lane strings: only their swims take
    // a missed pad's official time as the closing split. Emptied as each import begins.
    QVector<qint32> SplitsRewritten;
    bool ShowBackupsNow = false;
    // The heat whose backups were just stored: the grid brings it into view when it next shows the
    // imported times (0 none).
    qint16 HeatInView = 0;
    // The Colorado heat box, kept while the backup timer's frame is shown.
    QString SavedColoradoHeat;
    QString TimerFileName;
    bool WtsImportOk = false;

    // The screen's controls that logic reads or sets.
    ResultsOptions Options;
    ResultsCommands Commands;
    QStringList Listdq; // the disqualification code list, first item "NO DISQUALIFICATION"
    int ListdqIndex = -1;
};

// What logic reaches of the open results-entry screen. The screen fills these while it is loaded
// and empties them when it unloads; an empty member means the screen is not open.
struct ResultsScreenHooks {
    ResultsScreenState* state = nullptr;
    // Saves the event and round on the screen; answers what the save came to.
    std::function<SaveOutcome()> saveevent;
    // The save of a request from outside the screen: what the grid holds, the cell being typed in
    // left open as it is; with true the grid shows the saved rows again (Link, PositionOnGrid).
    std::function<SaveOutcome(bool showAgain)> saveForRequest;
    std::function<void()> Link;
    std::function<void()> PositionOnGrid;
    // The progress bar of a save (done, total).
    std::function<void(int, int)> dobar;
    // The event-list reload (saves when needed, loads the list's event and round).
    std::function<void()> reload;
    // The reload after a save the caller has just run (no second save; after a save that did not
    // happen, changed rows stay on the screen).
    std::function<void(SaveOutcome)> reloadAfterSave;
    // Closes the screen without the exit steps (a masters save without age groups).
    std::function<void()> closeScreen;
    // The screen's own steps around a command: the place labels hidden, the insert panel closed
    // (its button back), the insert panel hidden.
    std::function<void()> EraseWatches;
    std::function<void()> CloseInsert;
    std::function<void()> hideInserter;
    // The Click of the Heat Order button (saves, then reloads the event in heat order).
    std::function<void()> CmdHeatOrder;
};

ResultsScreenHooks& resultsScreenHooks();

// The body of the save of an event's results. Until the save is built this is empty and the
// screen's saveevent writes nothing, reports that saving is not available and returns Refused.
// NOSAVER carries SaveRefused: cleared on entry, set when the save did not happen.
using SaveEventBody = std::function<SaveOutcome(ResultsScreenState& state, qint16& NOSAVER)>;
SaveEventBody& saveEventBody();
