#pragma once

#include <QString>
#include <QStringList>

struct SeedRun;

// The seeding screen (seedfrm) as plain values and one function per command; the window holds the
// controls and calls these.

struct SeedScreenValues {
    qint16 highestEvent = 0;    // Label11
    bool heatLaneEntry = false; // the lane choice and the random and alphabetical options disabled
    bool ChkBonus = false;      // element 62, position 1
    bool ChkExh = false;        // element 62, position 2
    QStringList teamLines;      // the odd/even team lists: the team lines without the unattached team
};

// The opening: the highest event number, the kind of meet, the two choices kept in element 62 and
// the odd/even team lists.
void loadSeedScreen(SeedScreenValues& v);

// Exit: element 62 ("00".."11") and the setup file written.
void storeSeedOptions(bool bonus, bool exhibition);

// "&Seed These Events": the screen's own range check ("Enter correct start and finish event
// numbers."; false when refused), then the seeding run over run.Text1..run.Text2.
bool seedTheseEvents(SeedRun& run);

// "&Combine/Separate Events": the caution; true to go on to the dialog.
bool combineEventsAsked();

// "&Un-Seed an Event" for the event in the start box (text1), up to the highest event shown: the
// checks, two questions around the results refusal, then every entry of the event without heats
// and lanes in one transaction.
void unseedEventAsked(const QString& text1, qint16 highestShown);

// The scratch-pad buttons' checks and reminders; true to open the pad.
bool scratchPadAllowed();

// "&View/Edit  Seeding Pattern": the main computer only (NotAllowed otherwise), with its reminder;
// true to open the editor.
bool patternEditorAllowed();

void explainSeedTerms(); // "&Terminology Used Here"
void seedBriefHelp();    // F1
void randomSeedingReminder();

// The odd/even options (below the visible area). Each shows its messages.
void oddLanesChosen();
void evenLanesChosen();
// "Seed TWO teams/odd-even": the reminder, the collapse question (the CollapseHeats it gives), the
// odd-lane reminder when the pool has an odd lane count (then the second list is shown) and the
// warning on three or more teams.
struct TwoTeamsChoice {
    qint16 collapseHeats = 0;
    bool showSecondList = false;
};
TwoTeamsChoice twoTeamsChosen(int teamCount);
// "Seed in TWO Lanes": the reminder, then one team only and two lanes typed "a,b"; false when the
// option is to give way to Normal Seeding. An answer of another form leaves the lanes as they were.
bool twoLanesChosen(int teamCount, qint16& firstLane, qint16& secondLane);

// sortter: entries 1..count of the screen's table of 33-character lines (entry 0 is the swap place)
// in ascending order of their first 23 characters, upper-cased, by the screen's diminishing-gap
// exchange sort. A count below 2 leaves the table as it is. Nothing fills this table yet.
void sortter(QStringList& table, int count);

// The team id of a team line (characters 26 to 35); 0 for the "NEITHER" line.
qint64 oddEvenTeamId(const QString& line);
// The "NEITHER" line of the second list.
QString neitherLine();

namespace seedscreenmsg
{
inline constexpr const char* Caption = "Seeding";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* Range = "Enter correct start and finish event numbers.";
inline constexpr const char* HighestEvent = "Highest event #: %1";
inline constexpr const char* Random = "Seeding RANDOMLY is useful if there are no seed times.";
inline constexpr const char* Terms =
    "NORMAL seeding refers to arranging the athletes by their seed times amd then assigning\r"
    "them to Heats and Lanes based on the seeding pattern for this number of lanes.\r\r"
    "The seeding pattern may be seen and edited using the button on this screen.\r\r"
    "DUAL MEET seeding allows you to specify the lanes to which the teams in the dual meet\r"
    "will be assigned.\r\r"
    "Specify the events to be seeded and click Seed The Meet. Then print heat sheets\r"
    "Psych sheets, cards, labels for cards, lane sheets etc on the HEAT SHEET Screen";
inline constexpr const char* HelpTitle = "Brief Help...";
inline constexpr const char* Help =
    "Specify the events to seed and press the SEED button.\r"
    "After seeding, PREVIEW the events to see that there are no\r"
    "errors that need correcting. Printing a psych sheet on the\r"
    "HEAT SHEET screen is a good way to catch data entry errors.\r\r"
    "If you need to rearrange the seed order, this may be done\r"
    "by pulling up the event in ENTER RESULTS and clicking and\r"
    "dragging athletes into new lanes. Then print heat sheets.\r\r"
    "You may re-seed any number of times should you add, delete or change entry times/events.\r\r\r"
    "SEEDING ALWAYS PUTS ATHLETES INTO ORDER BY SEED TIMES SO\r"
    "DO NOT RESEED UNLESS THIS IS WHAT YOU INTEND.";
inline constexpr const char* CautionTitle = "Caution";
inline constexpr const char* Caution =
    "It is important NOT TO COMBINE EVENTS until AFTER entries are in AND the uncombined event "
    "list has been synced to Halvorsite.\r\r\r"
    "NO ENTRIES ARE ACCEPTED INTO CORVALEN COMBINED EVENTS BY SYNCING, IMPORTING OR MANUAL ENTRY.\r\r"
    "Only combine events AFTER all entries are in Corvalen.\r\r\r"
    "Continue to combine/separate events?";
inline constexpr const char* UnseedRange = "Select correct event in the START WITH box for unseeding.";
inline constexpr const char* UnseedTitle = "Un-Seed?";
inline constexpr const char* Unseed =
    "Un-Seeding an event means that the current heat/lane assignment will be removed in order "
    "to avoid confusion for events like distance events that will be re-seeded after checkins.\r\r"
    "Only ONE event may be Un-Seeded at a time and it is the one designated in the START WITH... box.\r\r"
    "   Ready to Un-Seed event #: %1?";
inline constexpr const char* UnseedResults =
    "Because results have already been entered for this event (#%1), this event may NOT be un-seeded.";
inline constexpr const char* NoEntries = "No entries in this event!";
inline constexpr const char* Unseeded = "Finished un-seeding.";
inline constexpr const char* NotUnseeded = "Event %1 was not un-seeded and was left as it was:\r%2";
inline constexpr const char* NetworkError = "Unexpected network error %1";
inline constexpr const char* EventsFirst = "Enter events first.";
inline constexpr const char* Novice =
    "The use of the SCRATCH PAD to SCRATCH an athlete is ONLY for making such a change\r\r"
    "PRIOR TO the running of the event.\r\r\r"
    "Once the meet has started, use the ENTER RESULTS SCREEN to scratch an athlete\r"
    "by entering SCR for the time.\r\r\r"
    "In fact you should only use the ENTER RESULTS SCREEN for ALL changes in the meet once you\r\r"
    "have printed your final copy of the heat sheet/cards etc for the meet otherwise the data\r\r"
    "on the heat sheets will not agree with the data in Corvalen.";
inline constexpr const char* ContinueTitle = "cONTINUE";
inline constexpr const char* Continue =
    "Events whose entries are changed on the SCRATCH PAD must be RE-SEEDED to take effect.\r\r"
    "DO NOT use the Scratch Pad except for events that will be re-seeded or data will be corrupted.\r\r\r"
    "    CONTINUE TO SCRATCH PAD AND THEN SEEDING?";
inline constexpr const char* Pattern =
    "Suppose,in an 8 lane pool, you wish to seed swimmers into lanes 1&2,4&5 and 7&8.\r"
    "This may be done by modifying the seeding pattern. In this case choose to modify the 6 lane "
    "pattern since 6 lanes are being used. Then chose a pattern like 4,5,2,7,1,8 for the order "
    "in which the athletes are assigned lanes.";
inline constexpr const char* NotRead = "The meet could not be read:\r%1";

// Odd/even seeding.
inline constexpr const char* OddLanes =
    "This choice is for seeding a SINGLE team into ODD lanes only. You should enter only ONE team into the "
    "meet and then seed and print heat sheets for this ONE TEAM.";
inline constexpr const char* EvenLanes =
    "This choice is for seeding a SINGLE team into EVEN lanes only.\r\r"
    "You should enter only ONE team into the meet and then seed and print\r"
    "heat sheets for this ONE TEAM.";
inline constexpr const char* TwoTeams = "This choice is for seeding TWO teams into EVEN and ODD lanes.\r\r"
                                        "You should enter only TWO team into the meet and then seed and\r"
                                        "print heat sheets for these TWO TEAMS.";
inline constexpr const char* CollapseTitle = "Collapse heats?";
inline constexpr const char* Collapse = "Do you wish to collapse unfilled heats automatically?";
inline constexpr const char* OddTopLane = "The ODD LANE team will be assigned into the highest \r"
                                          "numbered lane in every OTHER heat.\r\r"
                                          "Please identify which team should be in the highest\r"
                                          "lane of the SCORING heat.";
inline constexpr const char* MoreThanTwo =
    "You have more than TWO teams entered in this meet.\r\r"
    "Look at team list and remove/edit extra team(s) by editing entries.";
inline constexpr const char* TwoLanes =
    "This option takes ONE team and Seeds them ONLY in the two lanes that you will specify.  Use this "
    "option if you have entered swimmers from only ONE team.  This can be used for the home team of a "
    "tri-meet being held in 6 lanes, for example.";
inline constexpr const char* MoreThanOne =
    "You have more than ONE team entered in this meet.\r\r"
    "Look at team list and remove/edit extra team(s) by editing entries.";
inline constexpr const char* LanesTitle = "Enter lanes";
inline constexpr const char* Lanes =
    "Enter the two lanes you wish to use by typing one then a comma then the other (EXAMPLE 3,5).";
inline constexpr const char* LanesAgainTitle = "Error";
inline constexpr const char* LanesAgain = "Please re-enter your lanes.";
inline constexpr const char* SeedingType = "Seeding Type";
} // namespace seedscreenmsg
