#pragma once

#include "common/screenstate.h"
#include "sheets/sheetbuilders.h"
#include "sheets/sheetoptions.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The heat sheet screen `frmheatsheets` ("Heat Sheet, Cards, Labels, Lane Sheets") as logic: every
// control the director sees, held as plain values under its system name, and the screen's rules.
// The window shows these values and hands every change, mouse release, focus loss and button press
// back here by name; it never decides anything itself.
//
// Rules follow the screen's two kinds of events:
// - a state change (a check box changing, an option becoming chosen, a text or a list position
//   changing) runs its rule whoever made the change: the director, start-up or another rule, nested
//   at once; setting a control to the state it already has runs nothing;
// - a mouse release runs its rule only for the director's own mouse click (the window reports it
//   after the state change of the same click), never for the keyboard or the program.
//
// Element 6 (SetupHeatSheetOptions) holds the screen's choices from one visit to the next: 30
// characters, one per choice and three per event number (heatsheet:: positions below).

// One check box, option button, frame or label; one text box; one list (screenstate).
using ScreenControl = screenstate::Control;
using ScreenText = screenstate::Text;
using ScreenList = screenstate::List;

// An option array: items from `lower` on, named "<name>(<index>)".
struct OptionArray {
    QVector<ScreenControl> items;
    int lower = 1;
    ScreenControl& operator[](int i) { return items[i - lower]; }
    const ScreenControl& operator[](int i) const { return items[i - lower]; }
    int upper() const { return lower + static_cast<int>(items.size()) - 1; }
    // The chosen item's index, or -1 when none is chosen.
    int chosen() const;
    bool isChosen(int i) const { return i >= lower && i <= upper() && (*this)[i].value == 1; }
};

// What the window gives the screen: the few things that need a widget or another window.
struct HeatSheetScreenHooks {
    std::function<void(const QString& name)> hilite; // shows the caption colour of that control now
    std::function<void()> beep;                      // the system beep
    std::function<void()> editSequences;             // FrmSetSequences, modally
    std::function<void(QString& fileName)> saveHtml; // FrmHTML.save
    std::function<bool()> meetTimes;                 // meettimes.times: false after Cancel
    SheetProgress progress;                          // the progress strip `pb`
};

namespace heatsheet
{
// Element 6 positions (from 1).
inline constexpr int PosType = 1;
inline constexpr int PosRound = 2;
inline constexpr int PosColumns = 3;
inline constexpr int PosOrder = 4;
inline constexpr int PosSeedTimes = 5;
inline constexpr int PosRelayNames = 6;
inline constexpr int PosStart = 7; // 7-9
inline constexpr int PosEnd = 10;  // 10-12
inline constexpr int PosDesign = 16;
inline constexpr int PosNewPage = 17;
inline constexpr int PosCapital = 18;
inline constexpr int PosGender = 19;
inline constexpr int PosHeatLane = 20;
inline constexpr int PosAges = 21;
inline constexpr int PosHtml = 22;
inline constexpr int PosTeam = 23;
inline constexpr int PosEmptyLanes = 24;
inline constexpr int PosRecords = 25;
inline constexpr int PosCuts = 26;
inline constexpr int PosMessages = 27;
inline constexpr int PosCapTeams = 28; // also Seed Course, stored when the screen is left
inline constexpr int PosEarlyResults = 29;
inline constexpr int Width = 30;

// Document types: the index of the chosen `Opt` button.
inline constexpr int HeatSheets = 1;
inline constexpr int LaneCards = 2;
inline constexpr int LabelsForCards = 3;
inline constexpr int LaneSheets = 4;
inline constexpr int EntriesPerTeam = 5;
inline constexpr int MeetDuration = 6;
inline constexpr int PsychSheets = 7;
inline constexpr int ScoreboardFile = 8;
inline constexpr int RelayNameSheets = 9;
inline constexpr int HtmlResultsPage = 10;
inline constexpr int WarmupTotals = 11;
inline constexpr int SingleTeam = 12;
inline constexpr int FinishJudge = 13;
inline constexpr int TypeCount = 13;
} // namespace heatsheet

// Captions and messages.
namespace heatsheetmsg
{
inline constexpr const char* Caption = "Heat Sheet, Cards, Labels, Lane Sheets";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* Warning = "Warning";
inline constexpr const char* AllForTimeLine = "ALL for TimeLine/WarmUp";
inline constexpr const char* AllTeams = "ALL TEAMS";
inline constexpr const char* AllLanes = "ALL Lanes";
inline constexpr const char* ChooseSequenceFirst = "Choose Sequence First";
inline constexpr const char* TwoPerPage =
    "You may choose to print TWO events per page.  One cut across the middle of the page\r"
    "will then give you half sheets for the timers making them easier to collect and handle\r"
    "than full sheets might be.\r"
    "\r"
    "You may print up to 12 heats using double spacing and up to 20 events per half\r"
    "page using single spacing because of the space available on the page.\r"
    "\r"
    "Other choices include specifying ONE event per page on the INCLUDES section of this screen\r"
    "or specify how many events per page are needed by the choice in this block.\r"
    "\r"
    "RELAYS cannot be printed with relay names using this format.\r"
    "\r"
    "Only the special choice of TWO PER PAGE will print each on half the page.";
inline constexpr const char* FinalsWarning =
    "Only use this choice for printing FOR FINALS\r"
    "\r"
    "which is done AFTER RUNNING THE PRELIMINARIES.\r"
    "\r"
    "Events that are contested ONCE are called TIMED FINALS.\r"
    "\r"
    "You may choose to include results of earlier heats if you have \r"
    "events which run the top timed final heats during finals.";
inline constexpr const char* FinalsWarningTitle = "WARNING";
inline constexpr const char* DymoReminder =
    "Be sure to select your DYMO series 300 Printer\r"
    "\r"
    "You may need to choose the printer on the preview screen, click the LIGHTNING BOLT to refresh the "
    "screen and be sure you have landscape mode set.";
inline constexpr const char* MeetDurationReminder =
    "Meet duration is based on data given in event sequences.\r"
    "\r"
    "Set Up a sequence for each segment of the meet for which you would like a duration estimate.\r"
    "\r"
    "For example, set up a sequence of events being run on SAT AM and then return here\r"
    "to generate a duration for that sequence of events.\r"
    "\r"
    "Event sequences are created on the ENTER/EDIT EVENTS screen.";
inline constexpr const char* ScoreboardReminder =
    "Creates files for a COLORADO alpha/numeric scoreboard.\r"
    "These files need to be transferred to the Display Computer and posted from there.\r"
    "Choose PRINT/PREVIEW to create these files.\r"
    "\r"
    "\r"
    "To communicate via Null Modem cable with the Display computer,\r"
    "choose SET SCOREBOARD INTERFACE on the Main Screen.";
inline constexpr const char* HtmlReminder =
    "This choice creates an HTML list of events for your meet which\r"
    "contains the correct links so that you may quickly post results\r"
    "event-by-event during your meet to your web site.\r"
    "\r"
    "On the ENTER RESULTS screen, pressing F10 at the completion of\r"
    "an event will create an HTML file for the results of the event\r"
    "which should be placed on the web site along with the page\r"
    "created here.  See HELP for more details.";
inline constexpr const char* BlankCards = "You must specify how many blank cards to print...";
inline constexpr const char* SequenceFirst = "A sequence must be chosen first.";
inline constexpr const char* SplitHeats =
    "For timed final events having some heats in PRELIMS and some in FINALS, the choice in TYPE\r"
    "above will specify which heats are printed now.\r"
    "\r"
    "If you choose PRELIMS, then the heats to be run during the Prelims will print now\r"
    "and if you choose FINALS, the one or two heats specified for Finals will be printed now.";
inline constexpr const char* AllSequencesOnly =
    "Choice of ALL Sequences is only for Meet Duration calculation. Make that choice first.";
inline constexpr const char* HelpTitle = "Brief Help...";
// The first help leaves out the line on web pages of heat and psych sheets: the screen makes none.
inline constexpr const char* Help1 =
    "Look carefully at all the choices for printing heat sheets.\r"
    "You may only choose to USE A DEFINED SEQUENCE if in fact you have\r"
    "created a sequence using the DEFINE/EDIT SEQUENCE button.\r"
    "\r"
    "Scoreboard files are for the program that drives a COLORADO alpha/numeric scoreboard.\r"
    "\r"
    "BLANK cards contain the same info as other cards with no heat,lane, name or team. These are for "
    "late entries done during the meet\r"
    "\r"
    "Remember, touching ESCAPE closes any window!";
inline constexpr const char* Help2 = "RELAY NAME SHEETS list the relays for each team on a separate page.\r"
                                     "\r"
                                     "Specify the events needed and ONLY relay events will be printed.\r"
                                     "\r"
                                     "Check the box for SHOWING RELAY NAMES if you have some names already "
                                     "entered.\r"
                                     "\r"
                                     "Or don't check the box and have blanks for four relay names and codes "
                                     "per team.";
inline constexpr const char* BlankLinesPrompt = "Number of blank lines at end of page";
inline constexpr const char* BlankLinesTitle = "Add blank lines";
inline constexpr const char* ClassicOn = "Classic ON";
inline constexpr const char* ClassicOff = "Classic OFF";
} // namespace heatsheetmsg

class HeatSheetScreen : public ScreenState
{
public:
    explicit HeatSheetScreen(HeatSheetScreenHooks hooks = {});

    // Start-up (Form_Load): reads the meet, restores element 6 or stores the screen's default.
    void Form_Load();

    // ---- what the window reports, by control name (the rest: ScreenState)
    void chooseOption(const QString& name) override; // an option button became chosen
    void leaveBox(const QString& name);              // a text box lost the focus

    // ---- buttons and keys
    void CmdPrint_Click(); // "&P r i n t/Preview"
    void leaveScreen();    // "E&xit" and the title bar: stores the choices; the window closes
    bool noviceReminderDue() const;
    void cmdsequence_Click();      // "&Enter/Edit Sequence"
    void Command1_Click();         // "Cancel" of the lane-sheet panel
    void CmdCancel_Click();        // "&Cancel" of "Relay Name Sheets"
    void CmdCancelEntries_Click(); // "Cancel" of "Meet Entry Totals:"
    void helpKey();                // F1
    void blankLinesKey();          // Ctrl+Alt+L
    void classicKey();             // F4
    // Fills the sequence list and chooses the stored active sequence (element 12).
    void LoadSequ();

    // ---- the controls, for the window to show
    QList<ScreenControl*> controls();
    QList<ScreenText*> texts();
    QList<ScreenList*> lists();

    // The choices handed to the builders, read from the controls.
    SheetChoices choices() const;
    HeatSheetOptions options() const;

    // ---- members of the screen (the builder's state holds ActiveSequenceId, the range and
    // SequenceOrders, EarlyResultsOn, ReportTableName and ScreenLaneCount)
    HeatSheetBuilder& builder() { return m_builder; }
    const HeatSheetBuilder& builder() const { return m_builder; }
    bool ScreenLoading = false;
    qint16 HighestEventNumber = 0;
    qint16 EventCount = 0;
    QStringList EventLines;
    bool HasSplitHeatEvents = false;
    qint16 PrintBusy = 0;
    qint16 SequenceOrderCount = 0;
    bool SequenceMissing = false;
    QString ClassicSwitch;

    // ---- the controls
    OptionArray Opt;           // 1..13 document type
    OptionArray opttimedfinal; // 1 "Prelims/Timed Finals", 2 "Finals"
    OptionArray optcolumn;     // 1..3
    OptionArray optnumbers;    // 1..4
    OptionArray optdesign;     // 0..4
    OptionArray optteam;       // 1 "Team INITIALS", 2 "Team NAME"
    OptionArray OptPsych;      // 1..3
    OptionArray chklabel;      // 1..3 label stock
    OptionArray OptWholeMeet;  // 0..1
    OptionArray OptSpacing;    // 1 single, 2 double
    OptionArray OptHeats;      // 1 all, 2 even, 3 odd
    OptionArray OptSingleTeam; // Opt1BySwimmer, Opt1byEvent

    ScreenControl chkSeedTimes, chkrelaynames, ChkNewPage, ChkCapital, chkgender, chkheatlane, chkages,
        chkHTML, chkemptylanes, chkrecords, chkCuts, chkmessages, ChkCapTeams, ChkCourse, ChkEarlyResults,
        chkEXH, ChkOVC, chkslowfast, ChkLastfirst, ChkLaneOrder, ChkTwoPerPage, chkhalfpage, chkblanks,
        ChkIncludeCodes;

    ScreenControl FrmPsych, frmteam, Frame9, frmlabels1, framedesign, framecolumn, Frame8, frmwhichlanes,
        Frame4, Frame6, Frame7, Label14, Label9;

    ScreenText txtstartnum, txtendnum, TxtNumPerPage, txtLabelRow, TxtHeatStart, txtblanks;
    ScreenList ComboSequences, ComboTeam, ComboTeams, ComboWhichTeam, combowhichlanes;

private:
    void buildControls();
    void buildRules();

    // Choosing an option as the program does: the change rule runs when the choice changes.
    void select(OptionArray& a, int index);

    // Element 6.
    QString& element6();
    void put(int position, const QString& text);
    QString at(int position, int length = 1);

    // Rules.
    void storeCheck(ScreenControl& c, int position);
    void Opt_Click(int index);
    void Opt_MouseUp();
    void buildLaneList();
    bool meetDurationReminderDue() const;
    void opttimedfinal_Click(int index);
    void optcolumn_MouseUp(int index);
    void optdesign_Click(int index);
    void optnumbers_Click(int index);
    void optteam_MouseUp();
    void startText_Change();
    void endText_Change();
    void ComboSequences_Click();
    // The list filled anew, then the sequence `id` chosen again (read before the fill, whose own rule
    // may store "0" in element 12).
    void loadSequences(qint16 id);
    void fillTeams();
    void eventScan();
    void storeDefault();
    void restoreStored();
    bool runBuilder(const char* name, int type);

    HeatSheetScreenHooks m_hooks;
    HeatSheetBuilder m_builder;
    QHash<QString, OptionArray*> m_optionOf;
};

// The caption of document type 1..13 ("Heat Sheets" ...).
QString documentCaption(int type);
