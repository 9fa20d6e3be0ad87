#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/gridsource.h"

#include <memory>

// The athlete entry screen (FrmEntries) as plain values and commands: the pick list, the team lists
// and counters, one athlete read for the controls, and the rows of the entry grid in the report
// database's hstable. The window copies these into its controls and makes one call per command.

// What the screen reads at load: the setup array read afresh (element 29 emptied first, so a single
// user reads the program folder's copy), the meet row's limit of events (characters 5-6 of
// EventLimits), course and age-up date, and the time conversion of setup element 35 (off in a
// heat-and-lane meet). Fills element 56 with blanks to 5 characters.
struct EntrySettings {
    int eventLimit = 0;
    QString courseLetter;
    QDate ageUpDate;
    bool convert = false;
    QString factorText; // element 35 from its second character on
    float factor = 0;
};
EntrySettings loadEntrySettings();

// The pick list's sex filter (OptSex(1..3)) and sort order (optsearchorder(0..2)).
enum class PickSex { Female = 1, Male = 2, Both = 3 };
enum class PickOrder { None = -1, Name = 0, Team = 1, Age = 2 };

struct PickListChoice {
    PickSex sex = PickSex::Both;
    qint32 team = 0; // the team filter's team; 0 = "ALL TEAMS"
    PickOrder order = PickOrder::Name;
};

// A pick-list line of 70 characters: "LAST, FIRST" in 20, the age (or grade) right-aligned in 4, a
// blank, the team name in 35, the athlete id left-aligned in 10.
QString pickListLine(const QString& last, const QString& first, const QString& ageOrGrade,
                     const QString& teamName, qint32 id);
// The athlete id of a pick-list line (columns 61-70).
qint32 pickListId(const QString& line);

// loadindividuals' list: the individual athletes with an existing team, filtered and sorted. Every
// line whose team name is blank shows the team-name reminder once.
QStringList pickList(const PickListChoice& choice);

// StuffTeams: "ALL TEAMS", then one line per named team by name (name in 60, id in 10, initials in 5).
QStringList teamFilterLines();
qint32 teamFilterId(const QString& line);
QString teamFilterName(const QString& line);
QString teamFilterInitials(const QString& line);

// loadteams' boxes: comboteam1 takes the shared team lines whole, comboteam their columns 36-43.
struct TeamBoxLines {
    QStringList full;   // comboteam1: name 1-25, id 26-35, initials 36-40, LSC 42-43
    QStringList short_; // comboteam: initials 1-5, LSC 7-8
};
TeamBoxLines teamBoxLines();
qint32 teamBoxId(const QString& fullLine); // columns 26-35

// CountThem: individual athletes, individual entries, relay entries, teams but UNATTACHED.
struct AthleteCounts {
    int athletes = 0;
    int entries = 0;
    int relayEntries = 0;
    int teams = 0;
};
AthleteCounts countThem();

// One athlete as getrec shows him.
struct AthleteRecord {
    qint32 id = 0;
    bool unat = false;
    QString first;     // trimmed
    QString last;      // trimmed
    QString mi;        // as stored
    QString nickname;  // as stored
    QString grade;     // trimmed
    QString age;       // trimmed
    QString sex;       // as stored
    QString reg;       // as stored
    QString birthDate; // the stored text when it is 10 characters and DOB is set, else empty
    QString teamInitials;
    QString teamLsc;
    qint32 team = 0;
    QStringList entryLines; // event in 5, seed in 10, first letter of the course; one per entry
};

// getrec's reads: false when there is no such individual athlete with an existing team (the screen
// goes to the new-athlete state).
bool readAthlete(qint32 id, AthleteRecord& r);
// The entry lines of the athlete's stored entries (AthleteRecord::entryLines).
QStringList athleteEntryLines(qint32 id);

// The new-athlete state: "Previous Entry: " and the athlete added last (upper case), and the code
// the next one is expected to get; " " and "1" in a meet without athletes.
void newAthleteState(QString& lblLast, QString& code);

// The comboteam line (initials 1-5, LSC 7-8) that carries a team, or -1.
int teamBoxIndex(const QStringList& shortLines, const QString& initials, const QString& lsc);

// The rows the entry grid is sized for (twips): 40, fewer one at a time on a screen taller than
// 7000 whose grid would reach past its bottom, until the grid, the Locate Athlete frame and 1000 to
// spare fit; at least one.
int gridRowsShown(int gridTop, int rowHeight, int frame2Height, int formHeight);

// The numeric age of an age text, rounded; 0 when it holds no number.
int athleteAgeOf(const QString& ageText);

// The entry grid: hstable of the report database, one row per individual event of the athlete's
// sex (or mixed), those open to his age first, with his entries written in. The sex is the stored
// athlete's, else "M" when `maleTicked`, else "F"; when no event has it the other sex's are listed.
// One transaction. Returns the sex whose events are listed.
QString SetGrid(qint32 athleteId, bool maleTicked, int athleteAge);

inline constexpr const char* GridTableName = "hstable";

// The director's cells of the grid rows (seed, course, OVC, EXH, late heat and lane), by event and
// sub group, as they stand before the grid is rebuilt for a new age.
struct GridCells {
    int event = 0;
    QString sub;
    QVariant seed, course, ovc, exhibition, heat, lane, lateTyped;
};
QList<GridCells> gridCells();
// After the rebuild: the cells go back into the rows whose age range holds the age (the age test of
// a typed seed); the typed seeds of the other rows are dropped, named in one message. Returns the
// dropped rows ("7", or "7B" for a sub group).
QStringList keepGridCells(const QList<GridCells>& cells, const QString& ageText);
// The grid's query: columns 0-14 as the screen shows them.
QString entryGridSql();
// The grid's 15 columns by the field each shows.
const QStringList& entryGridFields();

// What the cell tests of the entry grid need to know of the screen.
struct EntryTyping {
    qint32 athleteId = 0;   // CurrentAthleteId
    QString ageText;        // the age box
    bool convert = false;   // chkconvert
    float factor = 0;       // the conversion factor
    bool lateCells = false; // the late-entry heat and lane cells are open (lateCellsOpen)
};

// Whether the late-entry heat and lane cells ("HT", "LN") are shown, typed and written: with the box
// ticked in a meet entered by time. In a meet entered by heat and lane the seed cell carries them.
bool lateCellsOpen(bool boxTicked);

// The seed cell of a meet entered by times: digits become a time right-aligned in 8 (a diving score
// in 7), "N" or a lone "0" becomes "NT" ("NS" in a diving row), converted by the factor when asked.
// A refusal shows its message and returns false; the caller keeps the cell's old value.
bool seedTimeRule(QString& text, const QString& low, const QString& high, const QString& stroke,
                  const EntryTyping& typing);
// The seed cell of a meet entered by heat and lane ("2.3" = heat 2, lane 3): the lane range of the
// meet and lanes that another athlete holds in the event. False (told) when refused.
bool heatLaneRule(const QString& text, int eventNumber, qint32 athleteId);
// The course cell: "Y", "S" or "L", anything else "Y".
QString courseRule(const QString& text);
// The late-entry heat and lane cells ("HT", "LN"): the heat and lane of the event that another
// athlete holds, in the prelims of a prelims-and-finals event and in the finals otherwise. False
// (told) when taken.
bool lateHeatLaneRule(int eventNumber, long heat, long lane, qint32 athleteId);
// A typed late-entry cell: digits only, a lane of 1 to the meet's lane count. False (told) when
// refused; a blank cell is no heat or lane and passes.
bool lateCellRule(const QString& text, bool laneCell);

// The conversion factor typed into its box: its number, 0 to 10; anything else is told and gives 1
// with the box emptied (`shown` is what the box shows afterwards: the number in plain form).
float conversionFactorRule(const QString& typed, QString& shown);

class QuerySource;

// The entry grid's rows (hstable) with the cell tests: a typed seed, course, OVC or EXH is tested and
// stored by setValue; a refused value leaves the cell as it was.
class EntryGridSource final : public GridSource
{
public:
    EntryGridSource();
    ~EntryGridSource() override;
    void setTyping(const EntryTyping& typing) { m_typing = typing; }
    int rowCount() const override;
    int columnCount() const override;
    QVariant value(int row, int col) const override;
    bool setValue(int row, int col, const QVariant& v) override;
    bool editable(int col) const override
    {
        return (col >= 7 && col <= 10) || ((col == 12 || col == 13) && m_typing.lateCells);
    }
    QString lastError() const override { return QString(); }
    void refresh() override;
    bool hasEntry(int row) const; // the seed cell is not blank

    // Entry by event number: the row of the event, -1 when the grid has none. Of the sub group rows
    // of a multi-age event, the one whose sub group holds the athlete's age (GetSubAgeGroups);
    // otherwise, and for an athlete without an age, the first in grid order.
    int rowOfEvent(int eventNumber, int athleteAge = 0) const;
    // The time box's text into the row's seed, tested as a seed typed into the grid is (age, time,
    // lane range and occupancy, one entry per event number): no time ("N" anywhere, or no number)
    // enters "NT" ("NS" in a diving event of a meet entered by times). A refusal is told and leaves the
    // row as it was. `shown` is the seed the row holds afterwards.
    bool enterByNumber(int row, const QString& typed, QString& shown);

private:
    // Stores a seed that passed its tests, unless the athlete already holds an entry of the event
    // number: in another row, or in one the grid does not show (told).
    bool storeSeed(int row, const QString& text);
    // Whether the athlete holds an entry of the row's event number elsewhere (told).
    bool eventHeld(int row) const;

    std::unique_ptr<QuerySource> m_rows;
    EntryTyping m_typing;
};

// What saverec reads of the screen.
struct AthleteForm {
    QString first;     // text1(0)
    QString last;      // text1(1)
    QString mi;        // text1(2)
    QString age;       // text1(3)
    QString reg;       // text1(5)
    QString preferred; // TxTPreferred
    QString grade;     // TxtGrade
    QString dob;       // txtdob's eight places without the slashes, "_" for an unfilled one
    qint32 team = 0;   // the team box's team id
    QString teamName;  // columns 1-25 of the team box
    bool male = false;
    bool female = false;
    bool unat = false;
};

// What the screen keeps for the save and the rewrite.
struct SaveContext {
    qint32 currentId = 0;      // CurrentAthleteId; a new athlete's id once added
    qint32 loadedTeamId = 0;   // LoadedTeamId
    QStringList entryLines;    // EntryLines as loaded
    QString meetCourse;        // MeetCourseLetter
    bool lateHeatLane = false; // chkheatlane
    int eventLimit = 0;
    QDate ageUpDate;
    bool sexChange = false; // the stored entries are replaced by the grid's (a change of sex)
};

enum class SaveResult { Saved, NothingToSave, Refused };

// saverec: the checks in order (each refusal told), then the athletes row and his entries rewritten
// from the grid rows, in one transaction; afterwards the registration reminder and the event limit
// warning. `added` tells that a new athlete was written (c.currentId holds his id). With neither sex
// box ticked a stored athlete keeps his stored sex and a new one gets "X". A late entry whose heat
// or lane was typed is refused unless it holds both or neither.
SaveResult saveAthlete(const AthleteForm& f, SaveContext& c, bool& added);
// The refusals of that save that ask nothing (each told), run ahead of a question that would be
// pointless if the save then refused. True when the save would be refused.
bool saveRefusedUnasked(const AthleteForm& f, const SaveContext& c);

// RewriteEntries: the athlete's entries rewritten from the grid rows (hstable); returns the number of
// rows written. Runs inside the save's transaction. Rows of `skippedEvents` (combined events not
// entered at load, told beforehand) are not written; the first form tells them itself.
int RewriteEntries(const SaveContext& c, qint32 chosenTeam);
int RewriteEntries(const SaveContext& c, qint32 chosenTeam, const QList<int>& skippedEvents);

// The DOB date of a BIRTHDATE text in the meet's date format.
QDate birthDateOf(const QString& birthDate);

// The 14-character registration id of a date typed as eight digits and the names: month and day as
// typed, the year's last two digits, three letters of the first name, the middle initial, four
// letters of the last name ("*" for missing letters, apostrophes removed).
QString registrationId(const QString& dob, const QString& first, const QString& mi, const QString& last);
// The age on the age-up date of a date of birth typed as eight digits in the meet's date format.
QString ageOnAgeUpDate(const QString& dob, const QDate& ageUpDate);

// The exit's first step after the save: blank heats and lanes of individual entries become 0, in one
// write transaction. A failure is told; the exit goes on.
void zeroBlankHeatsAndLanes();
// The rest of the exit: the re-seed reminder (not in a heat-and-lane meet), element 56 stored with
// the Skip boxes' digits, every athletes, entries and teams row without a sync id given a
// provisional one in one write transaction, then the web sync's check of the athletes
// (CheckSyncAthletes). A failed write is told and changes nothing; the exit goes on.
void completeEntriesOnExit(const QString& skipDigits);
// Fix Sync: asks, then gives the athlete and his entries new provisional ids and marks them changed.
void fixSyncAsked(qint32 athleteId);

// Next and Previous when the pick list or the team filter is empty, by id among the individual
// athletes: the first after `id` (0 when none: a new athlete follows), and the last below `id`
// (the highest of all when `id` is below 1 or none is below it; 0 when the meet has none).
qint32 athleteAfter(qint32 id);
qint32 athleteBefore(qint32 id);

// "Print &Team List" after the save: the printed list of teams, then the meet database reopened
// (OpenDB, SETNetworkPaths) as after any printing from this screen.
void printTeamListAndReopen();
// Whether the meet has an event with relay entries (IR "R").
bool hasRelayEvents();

// The name search: the next individual athlete after `lastFoundId` (by id, wrapping once) whose
// upper-cased first or last name contains the upper-cased text, which is bound as a plain value
// ("%", "_" and apostrophes are ordinary characters). 0, after "No such name: ", when none.
qint32 nameSearch(const QString& typed, qint32& lastFoundId);
// Whether a teams row has this id.
bool teamExists(qint32 id);
// Whether an athletes row has this id.
bool athleteExists(qint32 id);

// "&Delete this Athlete" after the save: asks (and asks again for relay legs), then removes his relay
// legs, entries and row in one transaction, logging synced rows for the next sync. True when the
// screen is to be refreshed (deleted, or No to the first question); false when nothing is to change.
bool deleteAthleteAsked(qint32 id, const QString& first, const QString& last, const QString& team);

// The procedures of the screen that no control reaches (kept as public operations of the screen).

// getlast: the athlete with the highest id of all athletes rows (0 and count 0 in a meet without
// any), and, when there is more than one, the first and last names of all by id, highest first,
// positioned on the second (the athlete entered before the last).
struct LastAthletes {
    qint32 id = 0;
    int count = 0;
    QStringList namesNewestFirst;
    int position = -1;
};
LastAthletes lastAthletes();

// loadrelays' list: one line of 70 characters per relay team, newest first: "LAST, FIRST" upper-cased
// in 25, the team name in 35, the id left-aligned in 10 (columns 61-70, as in the pick list).
QStringList relayPickList();

// GetAll's filters of the older athlete file swdata.qv; nothing in the program sets them.
struct SwDataFilters {
    int lowAge = 0;
    int highAge = 0;
    int eventSwitch = 0; // 1: only athletes entered in an event between lowEvent and highEvent
    int lowEvent = 0;
    int highEvent = 0;
    int teamSwitch = 0; // 1 all teams, 2 the team of teamName; any other value admits no athlete
    QString teamName;
    int listKind = 0; // 1 numbers, 2 by name, 3 by team, 4 by age
};
struct SwDataList {
    QStringList lines; // 30 characters each, the athlete's record number at column 27
    int sortLength = 0;
};
// GetAll: the athlete lines of swdata.qv that pass the filters; false after "No entries yet ..." when
// the file holds no athlete.
bool GetAll(const SwDataFilters& filters, SwDataList& list);
// subone: when the athlete count of swdata.qv's header equals `code`, it becomes code - 1 and true
// comes back. A file that cannot be read or written changes nothing.
bool subone(qint16 code);

// DeleteWholeTeam after the save: asks three times, then deletes the team of the team box's line
// (comboteam1: id in columns 26-35) with its athletes, relay teams, their entries and the team's
// relay legs, in one transaction; rows known to the web sync are logged for the next sync. True
// when the team was deleted (the team boxes are to be refilled).
bool deleteWholeTeamAsked(const QString& teamLine);

namespace athletemsg
{
inline constexpr const char* Reseed =
    " Re-seed all events in which changes/additions/deletions have been made.\r\r"
    " Do this when all changes/additions have been completed.\r\r You may re-seed any number of times.\r\r\r"
    "DO NOT RESEED AFTER PRINTING FINAL COPY OF HEAT SHEETS!\r\r"
    "Use the ENTER RESULTS screen to make changes AFTER the final heat sheets are printed.";
inline constexpr const char* FixSyncAsk =
    "In case an athlete is not syncing correctly for entries or results, this option will force this athlete "
    "to "
    "re-sync the next time a sync is activated.\r\r    Ready to mark this athlete for re-syncing?";
inline constexpr const char* FixSyncTitle = "Ready?";
inline constexpr const char* FixSyncDone = "Completed.  The next sync will force a re-syc of this athlete.";
inline constexpr const char* FixSyncDoneTitle = "Finished";
inline constexpr const char* SexCaution =
    "    CAUTION    \r\rChanging gender here will REQUIRE re-seeding the events for this athlete.\r\r"
    "If you wish to PRESERVE any current seeding (you have already printed heat sheets perhaps) then DO NOT "
    "make "
    "this change here.\r\rUse the ENTER RESULTS screen for the necessary events to either REMOVE the athlete "
    "from "
    "one event and ADD to another OR RIGHT CLICK on the athlete on the ENTER RESULTS screen to make "
    "changes.\r\r"
    "    Continue with this edit?";
inline constexpr const char* SexCautionTitle = "CAUTION!";
inline constexpr const char* SexTimes = "Times may be lost due to change in gender\r"
                                        "if events for new gender are different from the present events.\r\r"
                                        "             Continue?";
inline constexpr const char* SexTimesTitle = "Warning";
inline constexpr const char* AddTeam = "Ready to add a new team with initials: %1?";
inline constexpr const char* AddTeamTitle = "Add New Team?";
inline constexpr const char* NamesFirst = "Enter First and Last name first...";
inline constexpr const char* NamesFirstTitle = "Reminder..";
inline constexpr const char* TeamInitials = "Please enter team initials";
inline constexpr const char* NoComma = "No COMMA or SEMICOLON permitted.";
inline constexpr const char* EnterNameFirst = "Enter name first.";
inline constexpr const char* NoSuchName = "No such name: %1 is being used.";
inline constexpr const char* NoSuchCodeUsed = "No such code is being used: %1";
inline constexpr const char* NoSuchCode = "No such code: %1";
inline constexpr const char* Estimate = "Estimate if neccessary.";
inline constexpr const char* DeleteAsk = "Are you sure you want to delete this Athlete?\r\r%1 %2 %3";
inline constexpr const char* DeleteTitle = "Warning!";
inline constexpr const char* OnRelay = "This athlete is on a relay.   Continue with Deletion?";
inline constexpr const char* OnRelayTitle = "Delete?";
inline constexpr const char* DeleteFailed = "The athlete could not be deleted: %1";
inline constexpr const char* NeedDob =
    "Must have a valid Date of Birth.\r\rAge-Group and MASTERS meet MUST include a date of birth.";
inline constexpr const char* NeedTeam =
    "Need to fill in Team INITIALS and complete the team data in the appropriate box to complete this entry. "
    "Use EDIT TEAM DATA to accomplish this.  To cancel, BLANK out the name of this athlete and he/she will "
    "NOT "
    "be saved.";
inline constexpr const char* ErrorTitle = "Error";
inline constexpr const char* DobIncomplete = "Need to fill in date of birth to complete this entry.";
inline constexpr const char* Duplicate =
    "This athlete is already entered in the meet.\r\rInstead of entering him/her again, choose the name from "
    "the list below and edit the entry from there.";
inline constexpr const char* ChangeTeam =
    "This athlete is being changed to TEAM: %1.\r\r  Are you sure you wish to do this?";
inline constexpr const char* ChangeTeamTitle = "Change Team?";
inline constexpr const char* ChooseTeam = "Choose correct team for this athlete.";
inline constexpr const char* NoReg =
    "Athletes without a Registration ID cannot be synced as a part of this meet.\r\r"
    "Please edit this athlete if he is to be synced as a part of this meet.";
inline constexpr const char* Combined =
    "Cannot enter an event already combined. Only combine events AFTER all entries are in.\r\r"
    "Events may be separated, entries added and then re-combined.";
inline constexpr const char* SaveFailed = "The athlete could not be saved: %1";
inline constexpr const char* ExitFailed = "The entries could not be completed: %1";
inline constexpr const char* FixSyncFailed = "The athlete could not be marked for re-syncing: %1";
inline constexpr const char* NoSuchEvent = "No such event.";
inline constexpr const char* ConvertAsk =
    "You may convert times as you enter them.\r\rYou specify the multiplier by which to multiply each time."
    "\r\rYou might use 1.1 to convert yard times to meters or\r\ryou might use .9 to convert meters to "
    "yards.\r\rDO YOU WISH TO CONVERT TIMES?";
inline constexpr const char* ConvertTitle = "Convert?";
inline constexpr const char* EnterFactor = "Enter your conversion factor in the box";
inline constexpr const char* FactorRange = "Conversion factor must be between 0 and 10";
inline constexpr const char* LateHeatLane =
    "This option shows the assigned heats and lanes for each entry.\r\r"
    "Use this option when making LATE ENTRIES ONLY.  Have a heat sheet showing\r"
    "open lanes and assign late entries directly to the correct open heat and lane\r"
    "by entering them here.\r\rIF EVENTS ARE RE-SEEDED ALL HEATS AND LANES ARE RE-ASSIGNED.\r\r"
    "BE VERY CAREFUL NOT TO CHANGE CURRENT HEAT/LANE ASSIGNMENTS!";
inline constexpr const char* NoRelayEvents = "No Relay Events in this meet.";
inline constexpr const char* NoSwData = "No entries yet ...";
inline constexpr const char* WarningTitle = "Warning";
inline constexpr const char* DeleteTeamAsk =
    "DELETE all members of this team:  %1\r\rThis is NOT reversible except by re-entering these athletes.";
inline constexpr const char* DeleteTeamTitle = "Delete This Team?";
inline constexpr const char* Sure = "Are you SURE?";
inline constexpr const char* SureTitle = "Sure?";
inline constexpr const char* DeleteTeamCount =
    "Ready to delete %1 athletes/relays from %2\r\rAre you really sure?";
inline constexpr const char* TeamDeleted = "Deleted %1 relay and individual entries for team %2";
inline constexpr const char* TeamDeletedTitle = "Deleted";
inline constexpr const char* TeamDeleteFailed = "The team could not be deleted: %1";
inline constexpr const char* InvalidTime = "       Invalid time.\r\rType only digits to HUNDREDTHS place.\r\r"
                                           "DO NOT type any punctuation.";
inline constexpr const char* InvalidTimeTitle = "Reminder:";
inline constexpr const char* NotEligible = "Not eligible for this event based on Age.";
inline constexpr const char* AgeDropped =
    "Not eligible based on the new Age: the seeds typed in these events "
    "were removed and will not be saved.\r\rEvent %1";
inline constexpr const char* LateDigits = "Type the heat and the lane as digits only.";
inline constexpr const char* UseHeatLane = "Use 2.3 for Heat 2 Lane 3 for example";
inline constexpr const char* LaneCount = "You have specified %1 lane on the meet setup.";
inline constexpr const char* LaneTaken = "Athlete: %1 %2 is already in HEAT: %3 LANE: %4";
inline constexpr const char* SameEvent = "Cannot enter the same event multiple times";
inline constexpr const char* HiddenInSub =
    "Event %1 already holds this athlete's entry in sub group %2, which is not shown here.";
inline constexpr const char* HiddenNoSub =
    "Event %1 already holds this athlete's entry without a sub group, which is not shown here.";
inline constexpr const char* LateHalfOne =
    "Event %1: type both the heat and the lane of the late entry, or neither.";
inline constexpr const char* LateHalfMany =
    "Events %1: type both the heat and the lane of each late entry, or neither.";
inline constexpr const char* JumpFrame = "Jump to an athlete (ALT+J)";
inline constexpr const char* CaptionTail = "(F1 FOR REMINDERS)";
inline constexpr const char* DesignCaption = "Athlete Entries (F1 FOR REMINDERS)";
inline constexpr const char* TimeConverting = "You have TIME CONVERTING activated!";
inline constexpr const char* HeatLane =
    "Entries for this meet are set for HEAT and LANE rather than by TIMES.\r\r"
    "Instead of entering a time, type 3.5 for HEAT 3 LANE 5, for example.";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* TeamNameProblem =
    "There is a problem with one of your team names!\r\r"
    "On the next screen use the EDIT TEAM DATA button to insure that\r"
    "each team has the correct team INITIALS and team NAME.";
inline constexpr const char* NoAthletesOn = "No athletes on: ";
inline constexpr const char* AllTeams = "ALL TEAMS";
inline constexpr const char* MustHaveAge = "Must have age for Age Group and Masters meets.";
inline constexpr const char* PreviousEntry = "Previous Entry: ";
inline constexpr const char* HelpTitle = "brief Help...";
inline constexpr const char* Help1 =
    "Pressing ENTER or TAB on this screen moves from one field to the next.\r\r"
    "Be sure to click on the RELAY ENTRY BOX for all RELAY TEAM entries.\r"
    "Be sure to click on the EXHIBITION BOX to make AN EVENT exhibition.\r\r"
    "Only type the digits of the entry times, the last digit is the HUNDREDTHS.\r\r"
    "For HEAT/LANE entry, type 2.3 for HEAT 2 LANE 3 in the time field.\r\r"
    "It is best to enter all of a team at one time since the team name is\r"
    "preserved from one record to the next. Remember that SHIFT-TAB will move you\r"
    "back one field each time.";
inline constexpr const char* Help2 = "To enter data more rapidly, click on the event number box.\r\r"
                                     "Type an event number then ENTER then a time (digits only)\r"
                                     "and ENTER and repeat for all the events for one athlete.\r"
                                     "Click on the SKIP boxes to skip selected field for faster data entry.";
} // namespace athletemsg
