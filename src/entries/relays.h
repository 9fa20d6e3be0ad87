#pragma once

#include "platform/gridarray.h"
#include "platform/gridsource.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Relay entries: relay teams (an athletes row with IR "R"), their relay entries (an entries row with
// RI "R") and the legs of each relay (relaynames rows whose RelayID is the entry's EID), as the relay
// entries screen (EnterRelays) and the relay swimmer names dialog (frmRnames) show and change them.
// Everything here works on plain values and grid arrays; the windows bind their grids to the arrays
// and make one call per action. All on MeetDatabase, on the user-interface thread.

// ---- what the two relay dialogs read of the results-entry screen

// The results-entry screen as the relay swimmer names dialog and the New Athlete dialog see it: its
// round switch OptPF (1 "Prelims/Timed Final", 2 "Finals") and its width. The results-entry screen
// implements it and installs itself while it is loaded; tests install their own.
class ResultsScreenView
{
public:
    virtual ~ResultsScreenView() = default;
    // Whether option `index` (1 or 2) of OptPF is selected.
    virtual bool OptPF(int index) const = 0;
    // The screen's width in twips.
    virtual int Width() const = 0;
};
// The installed view (not owned), or nullptr when no results-entry screen is loaded; installing
// returns the one it replaced.
ResultsScreenView* resultsScreenView();
ResultsScreenView* installResultsScreenView(ResultsScreenView* view);

namespace relaymsg
{
inline constexpr const char* ScreenCaption = "Relay Team Entries";
inline constexpr const char* SelectTeam = "Select Team, click Add to Event:";
inline constexpr const char* NotOpened =
    "The meet database could not be opened, so the relay entries cannot be shown.";
inline constexpr const char* AddTeamAsk = "Add a New Team not already in the meet?";
inline constexpr const char* AddTeamTitle = "Sure?";
inline constexpr const char* Terminology =
    "First, choose the event with which to work.\r"
    "Then choose a TEAM to add to that event.\r"
    "Next, select ATHLETES to compose that relay.\r"
    "If an Athletes needs to be entered in the meet, choose ADD New "
    "Athlete.\r"
    "If a TEAM needs to be added to the meet, select Add New Team to the "
    "Meet.";
inline constexpr const char* TerminologyTitle = "Reminders";
inline constexpr const char* HeatLaneNeeded = "You must enter a HEAT and LANE for each relay in the meet.";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* Combined =
    "Cannot enter an event already combined. Only combine events AFTER all entries are in.\r\r"
    "Events may be separated, entries added and then re-combined.";
inline constexpr const char* MastersDuplicate = "Already have a(n) %1 team entered as %2 %3.";
inline constexpr const char* MastersDuplicateTitle = "Note";
inline constexpr const char* MultiAgeDuplicate = "There is already a(n) %1 from this team in this event.";
inline constexpr const char* Duplicate = "There is already a(n) %1 from this teams in this event.";
inline constexpr const char* DeleteAsk = "Delete %1   %2 from event #%3?";
inline constexpr const char* DeleteTitle = "Alert";
inline constexpr const char* WrongGender = "Relay %1 %2 is entered with the wrong GENDER.\r\r"
                                           "It will need to be re entered!\r\r"
                                           "This team MUST be DELETED and RE ENTERED.\r\r"
                                           "     DELETE NOW?";
inline constexpr const char* WrongGenderTitle = "Erase Entry?";
inline constexpr const char* HeatLaneTaken = "There is already a team in heat %1 and lane %2 .";
inline constexpr const char* HeatLaneTakenTitle = "Halt";
inline constexpr const char* TimedFinal =
    "Cannot place relay athletes in Prelims for this event, it is a timed final (final only)";
inline constexpr const char* TwoRelays = "Athlete cannot be on two relays in the same event!";
inline constexpr const char* ReTry =
    "Another network user is modifying this record.\r\rPlease verify this data and then continue...";
inline constexpr const char* ReTryTitle = "Re-Try";
inline constexpr const char* ChooseRelay = "Choose a relay first.";
inline constexpr const char* NoSuchCode = "No such code number: ";
} // namespace relaymsg

// ---- shared rules

// The current event (currentEvent(), as GetEventData loaded it) has a prelims and a finals round.
bool currentEventHasPrelims();

// The name of an athlete in the relay lists: "Last, First MI" of the trimmed parts (the blank before
// the initial is written also without one); a non-blank nickname in place of the first name when
// `nickname` is to be used.
QString relayAthleteName(const QString& last, const QString& first, const QString& mi,
                         const QString& nickname = QString(), bool useNickname = false);

// The age-range text of an events row: "11-12", "10&UN", "15&OV", "OPEN" or one blank.
QString relayAgeRangeText(const QString& low, const QString& high);

// One relay: the entry whose legs are shown and saved, and what each leg row carries of it.
struct RelayIdentity {
    qint16 event = 0;
    qint32 teamId = 0;
    QString letter;
    QString sub;
    qint32 entryId = 0; // the entry's EID: the key of its legs
    QString mastersAge; // masters meets
    QString mastersSex;
};

// The legs array: rows 1-8 (positions), columns POS, prelim name, prelim letter, final name, final
// letter, final athlete id, prelim athlete id.
enum class LegSide { Prelims, Finals };
inline constexpr int LegNameColumn(LegSide s)
{
    return s == LegSide::Prelims ? 1 : 3;
}
inline constexpr int LegLetterColumn(LegSide s)
{
    return s == LegSide::Prelims ? 2 : 4;
}
inline constexpr int LegIdColumn(LegSide s)
{
    return s == LegSide::Prelims ? 6 : 5;
}
// The side of a legs-grid column (0-2 prelims, 3 and up finals; outside every column prelims).
LegSide legSideOfColumn(int column);

// Who saves: the screen writes a finals leg's Age from the school year in a high school meet and
// marks the prelims swimmers changed for the sync; the dialog writes the age as stored and touches
// no athlete.
enum class LegSaver { Screen, Dialog };

// The one save of a relay's legs: every stored leg of the relay's entry (RelayID) is replaced by the
// legs of the array, finals first, then prelims, in one transaction, so a failure keeps the stored
// legs as they were. Nothing is done without an entry id. A failure is told (the "Re-Try" message)
// and gives false.
bool saveRelayLegs(const RelayIdentity& relay, const GridArray& legs, LegSaver saver);

// Deletes the stored legs of one round ("P" or "F") of the relay's entry.
bool clearRelayRound(qint32 entryId, const QString& round);

// Empties the legs array to its eight positions (POS 1-8) and fills the stored legs of the relay's
// entry: the finals always, the prelims when `prelims`; finals names with the nickname when
// `nicknames` (the meet prefers them). Returns the Sub of the first finals leg read (empty when
// none). Legs whose swimmer no longer exists or whose position is outside 1-8 are not shown.
QString fillRelayLegs(qint32 entryId, bool prelims, bool nicknames, GridArray& legs);

// The athletes array (rows 1..n, columns name, age or school year, sex, R, code).
inline constexpr int AthNameColumn = 0;
inline constexpr int AthAgeColumn = 1;
inline constexpr int AthSexColumn = 2;
inline constexpr int AthMarkColumn = 3;
inline constexpr int AthCodeColumn = 4;

// The athletes list of a relay's team, as either window asks for it.
struct AthleteListChoice {
    qint16 event = 0;
    qint32 teamId = 0;
    QString eventSex; // CurEventSex
    bool showAll = false;
    int sortKey = 1; // 1 sex then name, 2 sex then age then name
    bool ageDescending = false;
    bool sexDescending = false;
    // The dialog's rules: the age bounds always both applied (a High of 0 is 999) and the age order
    // by the school year in a high school meet. The screen's: a bound only when above 0.
    bool dialogRules = false;
};
// Fills the array (the mark column empty); returns the number of rows.
int fillRelayAthletes(const AthleteListChoice& choice, GridArray& athletes);
// The choice of a relay's athletes list by either window's sort state (1 = descending); the event's
// sex is the current event's.
AthleteListChoice relayAthleteChoice(qint16 event, qint32 teamId, bool showAll, qint16 sortKey, qint16 ageDesc,
                                     qint16 sexDesc);
// A click on a heading of the athletes list: the name heading sorts by name, the age and sex headings
// by age, each turning its own order over.
void athletesHeadingSort(int column, qint16& sortKey, qint16& ageDesc, qint16& sexDesc);

// Writes into the mark column the letter of every leg of the event and team (any relay, any round) of
// each listed athlete; the athlete ids that stand on a relay other than `entryId` of the event go into
// `onOtherRelays` when given.
void markRelayAthletes(qint16 event, qint32 teamId, qint32 entryId, GridArray& athletes,
                       QSet<qint32>* onOtherRelays = nullptr);

// Whether the athlete stands on a leg of another relay (any team, any round) of the event.
bool onAnotherRelay(qint16 event, qint32 athleteId, qint32 entryId);

// The first athletes row (from 1) whose code is `id`, or 0.
int athleteRowOfCode(const GridArray& athletes, qint32 id);

// Leg cells.
qint32 legAthleteId(const GridArray& legs, int row, LegSide side);
bool legEmpty(const GridArray& legs, int row, LegSide side);
void setLeg(GridArray& legs, int row, LegSide side, const QString& name, const QString& letter, qint32 id);
void setLegCells(GridArray& legs, int row, LegSide side, const QVariant& name, const QVariant& letter,
                 const QVariant& id);
// Clears a leg: a single blank in each cell (the drag paths) or empty text (removal).
void clearLeg(GridArray& legs, int row, LegSide side, bool blanks);
// The swimmer `id` leaves the first other leg of the round it stood on (cleared with blanks).
void clearOtherLeg(GridArray& legs, int legRow, LegSide side, qint32 id);
// An athlete dragged from the list's row `athRow` onto a leg: marked with `letter`, the swimmer the
// leg held unmarked, the swimmer placed and taken off any other leg of the round.
void placeFromList(GridArray& legs, GridArray& athletes, int athRow, int legRow, LegSide side, const QString& name,
                   const QString& letter, qint32 id);
// An athlete typed by code: onto the first finals leg that holds him or is empty, marked with
// `letter` in the list; nothing when all eight hold others.
void placeOnFinals(GridArray& legs, GridArray& athletes, const QString& name, const QString& letter, qint32 code);
// A double click on a leg: the leg emptied and its swimmer unmarked; false for a row outside 1-8.
bool removeLeg(GridArray& legs, GridArray& athletes, int legRow, int column);

// CheckDuplicates: a swimmer on two legs of one round keeps the earliest; the later legs are cleared
// (a blank in each cell).
void CheckDuplicates(GridArray& legs);

// The row of the first athlete (rows 1..count) whose name begins, in capitals, with `letter` or a
// later character, trying the letters before it down to "B" (only "A" for "A"); 0 when none.
int letterJumpRow(const GridArray& athletes, QChar letter);

// What the relay entries grid edits of one entry; see RelayEntriesScreen::typedCell.
inline constexpr int EntryTeamColumn = 0;
inline constexpr int EntryLetterColumn = 1;
inline constexpr int EntryTimeColumn = 2;
inline constexpr int EntrySubColumn = 3;
inline constexpr int EntryExhColumn = 4;
inline constexpr int EntryHeatColumn = 5;
inline constexpr int EntryLaneColumn = 6;
inline constexpr int EntryTeamIdColumn = 7;
inline constexpr int EntryEidColumn = 8;
inline constexpr int EntryAgeColumn = 9;
inline constexpr int EntrySexColumn = 10;
inline constexpr int EntryCourseColumn = 11;

// A relay entry of an event as the results-entry screen looks it up for the swimmer names dialog: the
// entry of that EID and letter in the event, neither scratched nor a bonus. False when there is none
// (the caller says relaymsg::ChooseRelay).
struct RelayEntryFound {
    qint32 teamId = 0;
    qint32 eid = 0;
    QString teamName;
};
bool findRelayEntry(qint16 event, const QString& letter, qint32 eid, RelayEntryFound& found);

// The results-entry screen's walk from relay to relay with the swimmer names dialog: from `row` of its
// rows' names (in the screen's order), the next (PrevNext 2) or previous (1) row whose name is not
// empty; -1 when the walk ends (PrevNext 0, or no such row before the end).
int nextNamedRow(const QStringList& names, int row, qint16 prevNext);

// ---- the relay entries screen

// The state that outlives one opening of the screen (the screen object lives as long as the
// program): the sex order of the athletes list and the team whose relay is made current again.
struct RelayScreenMemory {
    qint16 SexSortDesc = 0;
    qint32 PrevTeamId = 0;
};
RelayScreenMemory& relayScreenMemory();

// EnterRelays' state and procedures. The window binds its five grids to the arrays and tells the
// logic which rows are current; every list is read again from the meet on each fill.
class RelayEntriesScreen
{
public:
    // The load's steps on the database: MeetDatabase closed and opened again (OpenDB), the order of
    // the entries, the meet's course. False (told) when the meet database did not open: nothing else
    // may run.
    bool load();

    // The lists.
    void SetEventGrid();
    void SetTeamGrid();
    void SetEntriesGrid();
    void SetAthletesGrid();
    void SetRelayGrid();
    bool saverelaynames();

    // A change of the events list's row (before: the legs saved; after: the event's lists refilled).
    void eventCellLeaving();
    void eventRowChanged(int eventRow);
    // A change of the entries grid's row (the legs of the relay that was current saved first).
    void entryRowChanged(int entryRow);
    // The sort option: "By Name" (true) or "By Time".
    void sortEntries(bool byName);
    // The athletes list's heading click and "Show ALL".
    void athletesHeadingClicked(int column);
    void showAllChanged(bool on);

    // "&Add To Event" for the team of the teams list's row (0: none); returns the array row of the new
    // entry (0 when none was added). `refreshed` tells whether the lists were refilled.
    int addEntry(int teamRow, bool& refreshed);
    // "&Delete Entry" for the current entries row; true when the lists were refilled.
    bool deleteEntry();
    // "E&xit" and the close box: legs saved, Null heats and lanes of relay entries set to 0; false when
    // a heat-and-lane meet still lacks a final heat or lane (the message shown).
    bool leave();

    // A typed cell of the entries grid (array row, column, typed value): checked, tidied and stored;
    // the row's cells show what was stored. False when the database refused (lastError()).
    bool typedCell(int entryRow, int column, const QVariant& value);
    QString lastError() const { return m_lastError; }

    // Leg placing. Drags: from the athletes list (array row) and from the legs grid (row, column);
    // false when no drag begins.
    void dragFromList(int athRow);
    bool dragFromLegs(int legRow, int column);
    // A drop on the legs grid's row and column; false when refused (nothing changed).
    bool drop(int legRow, int column);
    // A double click (or Enter) on the athletes list's row; the double click on a leg (removal).
    void athleteDoubleClicked(int athRow);
    void legDoubleClicked(int legRow, int column);
    // The code box is left with `text`: true when the box is to be emptied and to take the focus back.
    enum class CodeOutcome { Ignored, Emptied, EmptiedRefocus, Kept };
    CodeOutcome codeEntered(const QString& text);

    // The events list's current row (array row) and its event number.
    qint16 eventOfRow(int eventRow) const;

    // State, by the screen's names.
    qint16 AthSortKey = 1;
    qint16 AgeSortDesc = 0;
    QString DefaultCourse;
    GridArray EventArray;
    GridArray TeamArray;
    GridArray AthArray;
    GridArray EntryArray;
    GridArray LegArray;
    QString RelaySub;
    qint16 RelayEvent = 0;
    qint32 RelayTeamId = 0;
    qint32 RelayEntryEid = 0;
    QString RelayLetter;
    QString LegRound;
    qint16 EventHigh = 9999;
    qint16 EventLow = 0;
    QString MoveLetter;
    qint32 MoveAthId = 0;
    int DragBookmark = 0;
    QString MoveName;
    QString MoveAge;
    int DragFromList = 0;
    QString DropName;
    QString DropLetter;
    qint32 DropAthId = 0;
    QString EntryOrderBy;
    QString RelayMastersAge;
    QString RelayMastersSex;
    int AthCount = 0;
    int DragLegCol = 0;
    bool ShowAll = false;
    int EntryRow = 0; // the entries grid's current array row; 0 without a row

private:
    void settleCurrentRelay();
    void takeRelayOfRow(int entryRow);
    RelayIdentity identity() const;
    bool eraseWrongGender(qint32 eid);
    bool storeEntryRow(int entryRow);
    QString m_lastError;
    QSet<qint32> m_onOtherRelays; // athletes on another relay of the event and team
    qint32 m_legsOf = 0;          // the entry whose legs LegArray holds
};

// The relay entries grid's rows: EntryArray shown as it is; a typed cell is checked and stored by
// RelayEntriesScreen::typedCell.
class RelayEntriesSource final : public GridSource
{
public:
    explicit RelayEntriesSource(RelayEntriesScreen& screen) : m_screen(screen) {}
    int rowCount() const override { return m_screen.EntryArray.count(1); }
    int columnCount() const override { return m_screen.EntryArray.count(2); }
    QVariant value(int row, int col) const override { return m_screen.EntryArray.value(row + 1, col); }
    bool setValue(int row, int col, const QVariant& v) override
    {
        return m_screen.typedCell(row + 1, col, v);
    }
    // TIME in a meet entered by times, HT and LN in a heat-and-lane meet; SUB, EXH and Crse always.
    bool editable(int col) const override;
    QString lastError() const override { return m_screen.lastError(); }

private:
    RelayEntriesScreen& m_screen;
};

// The SQL order clauses of the entries query.
inline constexpr const char* EntryOrderByName = " order by teams.namee,athletes.first ";
inline constexpr const char* EntryOrderByTime = " order by val(entries.seedtime) ";
