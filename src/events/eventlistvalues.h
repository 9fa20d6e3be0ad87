#pragma once

#include <QString>
#include <QVariant>

// The logic of the event list window ("Enter/Edit Events"): what its editor shows, as plain values,
// and one function per command. The window copies its controls into EventChoices and back, so the
// loading of an event, its ADD/CHANGE and the commands run (and are tested) without widgets.
//
// The functions speak to the director through MsgBox, write each command in one transaction, and
// return false when they were refused or declined, or when the database failed (the failure is
// told, nothing of the command is kept).

// The editor's choices for one event. Options are the index of the chosen button of their control
// array (0 = none chosen); lists are the chosen item's text (empty = none chosen).
struct EventChoices {
    QString number;                    // txtevnum
    QString gender;                    // Combo1(0)
    int age = 1;                       // optage(1..19); 19 is OTHER
    QString lowAge, highAge;           // TxtLo, TxtHi
    int distance = 1;                  // optdist(1..11); 11 is OTHER
    QString otherDistance;             // txtdist
    int kind = 1;                      // OptIndiv: 1 Individual, 2 Relay
    int stroke = 1;                    // optstroke(1..9)
    QString rounds;                    // Combo1(6)
    QString prelimOrder;               // Combo1(7)
    QString finalOrder;                // Combo1(8)
    QString eventType;                 // Combo1(1)
    QString prelimLanes, finalLanes;   // TxtPrelimLanes, TxtFinalLanes
    QString fee = QStringLiteral("0"); // txtfee
    bool score = true;                 // ChkScore
    QString splits, minimumToSplit;    // TxtNumSplits, TxtMintoSplit
};

// What the window's load takes from the meet: the lane count for both lane boxes (empty when the
// meet has no row), the window's caption and the meet's course letter ("S", "L" or "Y").
struct EventListOpening {
    bool hasMeetRow = false;
    QString lanes;
    QString caption;
    QString courseLetter;
};

// The load's work on the data: reads the meet's own setup, the meet row (lanes, start, course),
// corrects a course that is none of S, L, Y to "Y" in the meet row, sets MeetCourse, and gives
// every event whose course differs the meet's course (marked changed for the sync). A step that
// fails is logged and passed over, as the load has no message of its own.
EventListOpening openEventList();

// The number of distinct event numbers (sub age groups count once); 0 when it cannot be read
// (logged).
int countEvents();

// How the editor shows a loaded event beyond its values.
struct EventShown {
    // The age option: chosen through its rule (the OTHER rule shows its message and empties the
    // boxes), only selected (its highlight and boxes untouched), or OTHER shown with its boxes
    // (filled from lowAge/highAge when fillAgeBoxes).
    enum class Age { ByRule, Selected, OtherBoxes } age = Age::ByRule;
    bool fillAgeBoxes = false;
    QString distance;   // the stored distance as text (getdist)
    QString strokeName; // the stored stroke name (getstroke)
    bool prelimsSeedable = false;
};

// SetEvent: the events row of `number` (with `sub` when it is not blank) into `v`; controls that
// the row does not decide keep their values. False when there is no such row or number < 1; a
// failed read is told.
bool loadEvent(int number, const QString& sub, EventChoices& v, EventShown& shown);

// The options an event's stored texts select: the distance option (1..10, 11 for any other text),
// and the stroke option (0 when none matches) of a stored name, which is cut to its stroke part
// (`relay` tells whether it named a relay).
int distanceOptionOf(const QString& distance);
int strokeOptionOf(QString& strokeName, bool& relay);

// The editor state that ADD/CHANGE reads and keeps between commits (members of the window).
struct EventEditorState {
    QVariant selectedNumber; // SelectedEventNumber: the event last picked in the grid
    QString selectedSub;     // SelectedSub: the sub of that grid line
    QString courseLetter;    // MeetCourseLetter
    qint16 confirmedEdits = 0;
};

// What a commit did.
struct EventCommit {
    int number = 0;          // E
    bool changed = false;    // an existing event was changed (else one was added)
    bool nextExists = false; // an event E + 1 exists after the commit
};

// ADD/CHANGE (CmdAdd2): checks `v`, then adds event E or changes its row, in one transaction.
// `v` is tidied as the editor shows it afterwards: Relay chosen for a medley relay, the rounds
// reset to a timed final for MIXED, blank lane boxes given the meet's lane count on a change, a
// blank fee a single blank. False when refused (a message shown), declined, or when the change's
// row is missing or the write failed (told).
bool commitEvent(EventChoices& v, EventEditorState& state, EventCommit& done);

// The ALL buttons: each asks and then writes every events row. False when refused or declined.
bool setRoundsOfAllEvents(const EventChoices& v);      // CmdAll1
bool setPrelimOrderOfAllEvents(const EventChoices& v); // CmdAll2
bool setTypeOfAllEvents(const EventChoices& v);        // CmdAll3
bool setFinalOrderOfAllEvents(const EventChoices& v);  // CmdAll4
bool setLanesOfAllEvents(const EventChoices& v);       // CmdAll5
bool setScoreOfAllEvents(const EventChoices& v);       // Command1
bool setFeeOfAllEvents(const EventChoices& v);         // Command3
bool setSplitsOfAllEvents(const EventChoices& v);      // Command4
// CmdOK6: the meet's split option ("M" meet time or "S" seed time, "X" excluding DQ and exhibition).
bool storeSplitOptions(bool meetTime, bool exclude);

// cmdDelete: the event in the number box, after its questions.
enum class EventDeletion { Refused, Kept, Deleted };
EventDeletion deleteEventAsked(int number);

// The checks before the buttons that open other windows; each tells its refusal.
bool eventsEntered(const char* refusal); // events exist (the data editors, sessions)
bool mayRenumberEvents();                // CmdReNumber
bool mayPrintEventList();                // cmdprint
// CmdMulti: asks about the event in the number box (when any number is known) and checks that
// the meet has events. `open` tells whether that event exists to be opened.
bool mayEditMultiAge(int selectedNumber, int boxNumber, bool& open);

// cmdexport: asks, lets the director choose the file and writes the event structure file.
void exportEventStructure();

// The leaving steps of the event list that are its own (the other areas' steps run between them):
// provisional sync ids for the events without a service id (UpdateDBID), and the setup saved.
// Failures are told.
bool giveEventsSyncIds();
bool saveEventListSetup();

namespace eventlistmsg
{
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* BadNumber = "Select an event number for this event.";
inline constexpr const char* PickStroke = "Pick a stroke.";
inline constexpr const char* PickAge = "Pick an agegroup.";
inline constexpr const char* BadDistance = "Enter correct distance.";
inline constexpr const char* EditTitle = "EDIT EVENT?";
inline constexpr const char* EditQuestion =
    "Ready to make these changes to event # %1?\r\r"
    "If you intended to add a new event, specify the new event number first.\r\r    MAKE THIS CHANGE?";
inline constexpr const char* MultiNotice =
    "Sub events of a Multi Age Event CANNOT be FULLY editited.\r\r"
    "The GENDER, DISTANCE, STROKE and AGE GROUP cannot be changed here.\r\r"
    "To clear sub events, click VIEW Multiage and clear the list.\r\r"
    "Then edit the event to what is needed.  Then create the SUB Events for that event.";
inline constexpr const char* MedleyNotice =
    "This choice is for a MEDLEY RELAY.\r\rChanging to a RELAY event....";
inline constexpr const char* MixedNotice = "MIXED gender events may only be Timed Final events.";
inline constexpr const char* RowNotFound =
    "Event # %1 has no row with the sub group \"%2\" to change.\r\r"
    "Nothing was saved. Pick the event's line in the grid and try again.";
inline constexpr const char* NotSaved = "Event %1 could not be saved: %2";
inline constexpr const char* NotRead = "Event %1 could not be read: %2";
inline constexpr const char* AllTitle = "Change ALL events NOW?";
inline constexpr const char* AllTail =
    "\r\rThis will save your having to change each event individually.\r\r"
    "This operation is NOT reversible except manually. You may want to make a "
    "current BACKUP first.\r\r   ARE YOU SURE YOU WISH TO MAKE THIS CHANGE?";
inline constexpr const char* AllLanes1 =
    "Enter values for lanes for both Prelims and Finals even if you are not "
    "running Preliminaries in your meet.";
inline constexpr const char* AllLanes5 =
    "Enter values for lanes for both rounds even if you are not running Preliminaries in your meet.";
inline constexpr const char* SplitInvalid = "Values entered are not valid, please re-enter";
inline constexpr const char* AllFailed = "The events could not be changed; nothing was changed.\r\r%1";
inline constexpr const char* EnterFirst = "Enter events first!";
inline constexpr const char* ListFirst = "Event list must be entered first";
inline constexpr const char* NoEventsYet = "No events yet.";
inline constexpr const char* EnterEvents = "Enter Events";
} // namespace eventlistmsg
