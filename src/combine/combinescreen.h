#pragma once

#include "combine/combinerun.h"

#include <QString>
#include <QStringList>

#include <array>

// The qualifier selection screen (frmsectionals) as plain values and commands: its settings record
// (setup element 31), the meet list file combine.qv, the checks of its two run buttons and of Exit.

struct CombineScreenValues {
    QStringList allMeets;  // comboallmeets: meet lines
    int allMeetsIndex = -1;
    QStringList listed;    // lstmeets: meet lines, in the order added
    int listedIndex = -1;
    std::array<QString, 4> text1; // Text1(1..4): start, finish, automatic per meet, at large
    QStringList cuts;      // combocuts: "DO NOT USE CUTS", then up to five names
    int cutIndex = 0;
    bool cutsEnabled = true;
    int basis = 0;         // opttimes(0..2); -1 none
    int from = 1;          // optfrom(1..2)
    QString startPlace;    // txtfrom
    std::array<int, 3> becomes{0, 0, 0}; // ComboBecomes(1..3) positions
    int seedBy = 2;        // OptSeed(1..3); 0 none
    int preserve = 1;      // OptPreserve(1..2); 0 none
    bool circle = false;   // chkcircle
    bool faster = false;   // chkfaster
    QString maxRelays;     // TxtMaxRelays
    QString maxIndivs;     // TxtMaxIndivs
    QString exclude;       // TxtExclude
    bool totalCombine = false; // ChkTotalCombine
    bool classic = false;  // ClassicMode (F4), off at every load
    qint16 eventLineCount = 0; // the current meet's events at load; 0: no event list

    // The variant screen (frmsTavrin): no cut list, TxtExclude includes, txtInclude "OR", the
    // classics meet's number in txtfrom and TxtAlternates; its own run (stavrinrun.h).
    bool variant = false;
    QString orInclude;  // txtInclude
    QString alternates; // TxtAlternates
};

// The line of comboallmeets for a GetMeetList text: 1-5 the meet number, 6-90 name and date,
// 91-97 the folder.
QString combineMeetLine(const QString& meetListText);
// The trimmed folder of a meet line (characters 91-97).
QString combineMeetFolder(const QString& line);

// Loading steps: the swimmer file header, the settings, the event lines, the cut list, the meets and
// combine.qv, and the reminder.
void loadCombineScreen(CombineScreenValues& v);
// The settings record as Exit writes positions 1-22 onto `stored` (padded to 30).
QString combineOptionsRecord(const CombineScreenValues& v, const QString& stored);
// The settings of a stored record onto the values (the loading step).
void applyCombineOptions(CombineScreenValues& v, const QString& stored);

// True when two transition boxes name the same time (told with the message).
bool CheckTransition(const CombineScreenValues& v);

// "&Add   >>" and "<< &Remove".
void addCombineMeet(CombineScreenValues& v);
void removeCombineMeet(CombineScreenValues& v);

// "&Combine Data" and "CombineSplit Meet": the checks, then the run. False when refused.
bool combineData(CombineScreenValues& v, CombineRun& run);
bool combineSplitMeet(CombineScreenValues& v, CombineRun& run);

// "E&xit": false when the transitions are refused (the screen stays open).
bool exitCombineScreen(CombineScreenValues& v);

// Leaving TxtMaxIndivs (relays false) or TxtMaxRelays (relays true): the reminder when above 0, the
// positions written and the setup saved.
void leaveCombineMaximum(const CombineScreenValues& v, bool relays);

// F4: switches Classic mode and says so.
void switchClassicMode(CombineScreenValues& v);

// The bar's text and share for done of total: "Event " + event + 11 blanks + "###" + "%".
struct CombineBar {
    int percent = 0;
    QString text;
};
CombineBar combineBar(qint16 event, int done, int total);

namespace sectionalsmsg
{
inline constexpr const char* Caption = "Select Qualifiers from Multiple Meets   ";
inline constexpr const char* NoCuts = "DO NOT USE CUTS";
inline constexpr const char* SelectMeet = "Select a meet by clicking on it...";
inline constexpr const char* NoteTitle = "Note:";
inline constexpr const char* Twice = "Meet include more than once!";
inline constexpr const char* WarningTitle = "Warning:";
inline constexpr const char* NoMeets = "No meets chosen yet.";
inline constexpr const char* NoQualifiers = "Please specify number of qualifiers";
inline constexpr const char* NoQualifiersTitle = "Note...";
inline constexpr const char* EventNumbers = "Enter correct event numbers...";
inline constexpr const char* WrongMeet = "Set on wrong meet!";
inline constexpr const char* WrongMeetTitle = "Warning";
inline constexpr const char* NoEventList =
    "There is no event list for the combined meet!\r\rEnter or Import and event list before combining meets.";
inline constexpr const char* HaltedTitle = "Halted";
inline constexpr const char* StartPlace = "Choose correct starting place from which to select qualifiers.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* TwoMeets = "Specify at least two meet to combine.";
inline constexpr const char* Inconsistent = "You have inconsistent choices as to where the meet times are to\r"
                                            "be placed in the combined meet. Check your choices again.";
inline constexpr const char* ContinueTitle = "Continue?";
inline constexpr const char* VariantInconsistent = "You can inconsistent choices as to where the meet times are to\r"
                                                   "be placed in the combined meet. Check your choices again.";
inline constexpr const char* SplitQuestion =
    "This choice to COMBINE A SPLIT MEET is to reassemble a meet that was initially\r"
    "entered as a single meet.  Copies were then made of the meet so that, for example,\r"
    "BOYS events could be processed on one computer and GIRLS on another.\r"
    "\r"
    "Then each of these two meets, Girls/Boys, needs to restored to this computer together with the\r"
    "\r"
    "original meet with the entries removed. Then, just specify the events to combine\r"
    "\r"
    "into this meet and you will have the meet reassembled and ready to score/print results etc.\r"
    "\r"
    "\r"
    "     Ready to CONTINUE?";
inline constexpr const char* LoadReminder =
    "If you are combining a previously SPLIT meet (one which was entered as a single meet\r"
    "then split perhaps by Girls/Boys), you may just enter the EVENT NUMBERS,\r"
    "specify the meets you wish to combine and click\r"
    "COMBINE SPLIT MEET in  order to reassemble the meet for scores, results etc.\r"
    "\r"
    "When combining a split meet all other settings on the next screen are IGNORED.";
inline constexpr const char* MaxIndivsReminder =
    "If you put an entry in this box, you are limiting the number\r"
    "of individuals that may qualify from any one team in each event.\r"
    "\r"
    "If you enter 2, for example, then only 2 individuals will be \r"
    "permitted from each team in each event.";
inline constexpr const char* MaxRelaysReminder =
    "If you put an entry in this box, you are limiting the number\r"
    "of relays that may qualify from any one team in each event.\r"
    "\r"
    "If you enter 2, for example, then only 2 relays will be \r"
    "permitted from each team in each event.";
inline constexpr const char* CircleHelp =
    "If your combined meet is a PRELIM/FINAL meet with both PRELIMS\r"
    "and FINALS yet to be run then you will probably want to CIRCLE SEED\r"
    "the athletes rather than straight seeding since, with crcle seeding\r"
    "the top qualifiers are NOT all in the same heat during Prelims.";
inline constexpr const char* BriefHelp = "Brief Help";
inline constexpr const char* TotalCombineNote =
    "This choice only COMBINES the data of all the selected meets.\r"
    "No choice of this screen counts but the event numbers.\r"
    "\r"
    "Seed the meet afterwards, then bring up each event in ENTER RESULTS and save it;\r"
    "the athletes are put into finish order since their times are already there.";
inline constexpr const char* SplitNote =
    "Each event of the separate meets must hold either the results of the event or no results at all.\r"
    "The program cycles through the meets and takes the first one in which it finds a result for an event.\r"
    "\r"
    "Errors in the combined meet are found by going back to the separate meets and cycling through their\r"
    "results under ENTER RESULTS.\r"
    "\r"
    "To repeat the process, clear the meet first through MEET SETUP.";
inline constexpr const char* ReminderColonTitle = "Reminder:";
inline constexpr const char* ClassicOn = "Classic ON";
inline constexpr const char* ClassicOff = "Classic OFF";
inline constexpr const char* BasisHelp =
    "Choose the type of times to be used from the qualifying meet.\r"
    "\r"
    "This is the time that determines who qualifies for the next round.\r"
    "\r"
    "For example, if you just ran a Timed Final meet as your qualifying meet,\r"
    "you would choose USE MEET TIMES FROM TIMED FINAL MEETS.";
inline constexpr const char* FromHelp =
    "Choosing from the TOP takes the fastest times of the qualifying meets.\r"
    "\r"
    "Choosing from a range starts at a place, for example the 10th, so that only those placed\r"
    "10th, 11th, 12th and so on in each qualifying meet are chosen.\r"
    "This allows two next-round meets from the same qualifying meets, one choosing among the\r"
    "top 10 places and the other below 19th place.";
inline constexpr const char* TransitionHelp =
    "Choose how times are transferred to the new meet.\r"
    "\r"
    "For example, the FINAL time of the meet that was run may become the SEED time of the meet\r"
    "into which the results are combined.\r"
    "\r"
    "To keep all times with their status, let each time become the same time.";
inline constexpr const char* SeedHelp = "Which time, AFTER combining is to be used for seeding the new meet?";
inline constexpr const char* SeedHelpTitle = "Brief help";
inline constexpr const char* GeneralHelpTitle = "Brief Help...";
inline constexpr const char* GeneralHelp1 =
    "Several meets can be combined into one for another round, as qualifying meets feeding a\r"
    "higher-level meet.  The meets to combine and the current meet must have identical event lists.\r"
    "\r"
    "AUTOMATIC qualifiers make the next round regardless of time (the top 3 of each meet when 3 is given).\r"
    "AT LARGE qualifiers are chosen by time over all meets.\r"
    "\r"
    "2 automatics and 18 at large from 3 meets choose 24 swimmers.";
inline constexpr const char* GeneralHelp2 =
    "Specify a CUT TIME if athletes must make a time in order to qualify for the next round.\r"
    "\r"
    "You may NOT use AT LARGE qualifying and CUT OFF TIME qualifying simultaneously.\r"
    "Enter 0 (zero) for AT LARGE to activate the CUT TIME feature.";
// The variant screen's own help texts (frmsTavrin); its basis, seed and circle help are the ones above.
inline constexpr const char* VariantTransitionHelp =
    "Choose how to transfer times to the new meet.\r"
    "\r"
    "For example, the FINAL TIME from the meet that has been run\r"
    "might become the PRELIM time for the meet into which\r"
    "you are combining for the FINALS.\r"
    "\r"
    "To bring all the times in and retain their status\r"
    "just let each time become the SAME time in the combined meet.\r"
    "i.e. let the seed become the seed, the prelim become the prelim etc.";
inline constexpr const char* VariantFromHelp =
    "Choose from TOP of list of qualifiers means to pick the\r"
    "fastest times from the qualifying meet in order to qualify\r"
    "for the next meet.\r"
    "\r"
    "Choosing from a RANGE allows you to choose the qualifiers\r"
    "from, for example, the 10th place down so that only those\r"
    "who were 10th, 11th, 12th.. etc in each qualifying meet will\r"
    "be chosen for the next round meet.\r"
    "\r"
    "This choice allows you to have TWO meets based on the qualifying\r"
    "meets.  One might choose qualifiers from among the top 10 places\r"
    "while the other picks from those who finished below 10th place\r"
    "The second choice also allows for Alternates which will be imported and\r"
    "marked as scratches so that the SCRATCH PAD may be easily be used.";
inline constexpr const char* VariantGeneralHelp =
    "You may combine several meets into one meet for the purpose of  running another round as in Sectional meet "
    "qualifying athletes for a District.\r"
    "\r"
    "Specify which meets are being combined.\r"
    "\r"
    "   ALL MEETS BEING COMBINED AND THE ONE INTO WHICH THEY \r"
    "   ARE COMBINED MUST HAVE IDENTICAL EVENT LISTS!\r"
    "\r"
    "AUTOMATIC qualifiers are those who make the next round regardless of their times so they are simply the "
    "fastest in their meet.\r"
    "\r"
    "You may specify the number of AUTOMATIC qualifiers from each qualifying meet\r"
    "For example, if you specify 3, then the top 3 from each qualifying meet\r"
    "will be chosen regardless of their times.\r"
    "\r"
    "AT LARGE refers to the number chosen, in order of time from all meets based on time.\r"
    "\r"
    "If you choose,for example, 2 automatics and 18 at-large qualifiers from 3 qualifying\r"
    "meets, you will have a total of 24 swimmers chosen here.";
} // namespace sectionalsmsg
