#pragma once

#include "scoring/scoringrun.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The Scoring screen (frmscoring) without widgets: the values of its controls, the load step, the
// storing of the options into setup elements 18 and 19 (setoptions), the rules that couple the
// options, the start of a scoring run (CmdScore_Click), Clear Points, and the automatic run that
// results entry asks for before it prints an event. The window copies its controls into
// ScoringScreenValues, calls one function, and shows the values back.

// The controls, one member per control under its name. Option groups hold the chosen index, check
// boxes a bool; `…Enabled` and the frame members hold what the window shows or enables.
struct ScoringScreenValues {
    std::array<bool, 4> chkscoretype{}; // Combined, Male, Female, Pentathlon
    bool pentathlonEnabled = true;      // chkscoretype(3)
    int optIndivTeam = 0;               // 0 teams, 1 individuals, 2 both (hidden)
    int optages = 0;                    // 0 none, 1 event age groups, 2 user-defined
    bool Frame8Enabled = true;
    bool optages2Enabled = true;
    int optrestricted = 1; // 1 none, 2 moves others up, 3 no change in place
    bool optrestricted2Enabled = true;
    bool framerestrict = false;
    QString txtindiv;
    QString txtrelay;
    bool chkfirstonly = false;
    int optmultdiv = 1; // 1 off, 2 multiple divisions
    bool optmultdiv2Enabled = true;
    bool frmmultiplediv = false;
    int optsequence = 1; // 1 numeric order, 2 predefined sequence
    bool Frame3Enabled = true;
    bool framesequence = false;
    bool framesequenceEnabled = true;
    QStringList sequenceItems; // the items of ComboSequences
    int ComboSequences = -1;   // the chosen item
    bool rangeShown = true;    // txtstartnum, txtendnum, Label1, Label2
    bool rangeEnabled = true;
    bool ChkHeat1 = false;
    bool chkLastHeat = false;
    bool heatEnabled = true; // ChkHeat1 and chkLastHeat
    bool ChkFina = false;
    bool ChkCapitalizeTeam = false;
    bool ChkQualityPoints = false;
    bool ChkHighPoint = false;
    bool ChkImprovementScore = false;
    bool ChkOddOnly = false;
    bool ChkEvenOnly = false;
    bool ChkNewPage = false;
    bool chkhtml = false;
    QString Label7 = QStringLiteral("Minimum Team Size for Quality Team");
    int combotop = 0;      // 0 "ALL", n the number n
    int comboTopIndiv = 0; // as combotop
    int opttype = 3;       // 1 seeding, 2 prelims (hidden), 3 results
    int optscore = 1;      // hidden: 1 overall by time, 2 heat 1 only
    int optscorelanes = 1; // hidden: 1 all lanes, 2 highest lane does not score
    QString txtstartnum;
    QString txtendnum;
    bool cmdeditgrouphpEnabled = true;
    bool cmdedithpEnabled = true;

    QString sequenceText() const;
};

// What a rule asks the window to open afterwards (the logic sees no window).
enum class ScoringScreenOpens { Nothing, AgeGroups, Divisions };

// The screen's own state while it is loaded, and the run state it hands to the scoring run.
struct ScoringScreenMembers {
    QString OptionsText;                      // working copy of element 18
    QString RunTableName = QStringLiteral("hstable");
    QString PrintDestination;
    QStringList EventLines;
    qint16 EventLineCount = 0;
    bool SequenceFailed = false;
    bool HasIndividualPoints = false;
    bool HasRelayPoints = false;
    qint16 AgeBreakdown = 0;
    // RangeStart/RangeEnd are the screen's event range, QualityDivisor its quality method,
    // QualityMinTeamSize its quality team size, ActiveSequenceId and SequenceEventCount the chosen
    // sequence.
    ScoringState run;
};

class ScoringScreen
{
public:
    // The load step. `instructions` false: the meet-results instructions are not shown (the
    // automatic run loads a copy that nobody sees).
    void load(ScoringScreenValues& v, bool instructions = true);
    // setoptions: element 18 rebuilt from the controls, element 19 the sequence text, saved.
    void setoptions(ScoringScreenValues& v);
    // LoadSequ: the sequence list filled and its element-12 sequence chosen.
    void LoadSequ(ScoringScreenValues& v);
    // QualityLabel: Label7 shows the quality team size.
    void QualityLabel(ScoringScreenValues& v) const;

    // The rules on the director's mouse release (never on a change made by code).
    void scoreTypeReleased(ScoringScreenValues& v); // the pentathlon rule when chkscoretype(3) is set
    void indivTeamReleased(ScoringScreenValues& v);
    ScoringScreenOpens agesReleased(ScoringScreenValues& v);
    void restrictedReleased(ScoringScreenValues& v);
    void firstOnlyReleased(const ScoringScreenValues& v) const;
    void multDivReleased(ScoringScreenValues& v);
    void heat1Released(ScoringScreenValues& v);
    void lastHeatReleased(ScoringScreenValues& v);
    void oddOnlyReleased(ScoringScreenValues& v) const;
    void evenOnlyReleased(ScoringScreenValues& v) const;
    void highPointReleased(ScoringScreenValues& v) const;
    void qualityReleased(ScoringScreenValues& v);
    void improvementReleased(ScoringScreenValues& v) const;
    void finaReleased(ScoringScreenValues& v);
    void typeReleased(ScoringScreenValues& v);
    void htmlReleased(ScoringScreenValues& v) const;

    // The rules on a click (also when code selects the option or item).
    void restrictedClicked(ScoringScreenValues& v, int index) const;
    void sequenceClicked(ScoringScreenValues& v, int index) const;
    void sequenceChosen(ScoringScreenValues& v);

    // The buttons.
    void cmdcancel(ScoringScreenValues& v) const;
    ScoringScreenOpens cmdsetgroups(ScoringScreenValues& v);
    void cmdcanceldiv(ScoringScreenValues& v); // the division cancel
    void cmdcancelsequ(ScoringScreenValues& v);
    void CmdTerminology() const;
    void briefHelp() const; // F1

    // Procedures without a caller.
    void CancelDivisionChoice(ScoringScreenValues& v, int index) const;
    void PentathlonHelp(int index) const;

    // CmdScore_Click: the checks, setoptions (when `store`), then ImprovementScores or SCORETHEM.
    // `store` is the director's own run from the screen: it first clears CurrentTeamScoresMode, which
    // results entry's automatic run (store false) reads. False when a check stopped it.
    bool CmdScore_Click(ScoringScreenValues& v, ScoringView& view, bool store = true);
    // Clear Points over the range of the two boxes; false when refused, answered No or failed.
    bool CmdClearPoints(const ScoringScreenValues& v);

    ScoringScreenMembers& members() { return m; }
    const ScoringScreenMembers& members() const { return m; }
    // What the run reads of the controls.
    static ScoringScreenOptions runOptions(const ScoringScreenValues& v);

private:
    void pentathlonRule(ScoringScreenValues& v);
    bool cutRefusesRestriction() const; // character 5 of CutType above 1 and not 4
    bool anyMultiAgeEvent() const;

    ScoringScreenMembers m;
};

// The automatic run of results entry: the options of element 18 loaded into a copy, the hand-over
// applied (range start..end, "Score Teams", one score type: 0 combined, 1 male, 2 female, no age
// breakdown; CurrentTeamScoresMode as results entry set it) and the run started on that copy.
// Elements 18 and 19 stay as the director stored them.
void automaticScoringRun(const QString& start, const QString& end, int scoreType, ScoringView& view);

// ImprovementScores of the scoring engine, reached through this hook; until the engine installs it,
// the screen says "Improvement Team Scores is not available yet.". Returns the one it replaced.
using ImprovementScoresRun =
    std::function<void(ScoringState& state, ScoringScreenOptions& options, ScoringView& view)>;
ImprovementScoresRun installImprovementScores(ImprovementScoresRun run);

// The help of "Terminology Used Here": nine boxes, shown in this order.
struct ScoringHelpBox {
    const char* title;
    const char* text;
};
const std::array<ScoringHelpBox, 9>& terminologyBoxes();

// The scoring run the screen starts with its eight arguments: SCORETHEM, unless a test watches the
// hand-over. Returns the one it replaced.
using ScoringRunStart = std::function<void(ScoringState& state, ScoringScreenOptions& options, ScoringView& view,
                                           qint16& startEvent, qint16& endEvent, qint16& sequenceFlag,
                                           qint16& teamIndivFlag, qint16& scoreType, qint16& htmlFlag,
                                           qint16& ageFlag, QString& sequenceName)>;
ScoringRunStart installScoringRun(ScoringRunStart run);

namespace scorescreenmsg
{
inline constexpr const char* Caption = "Scoring";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* Instructions = "Make scoring choices to go with your results and click Score/Preview/Print...";
inline constexpr const char* InstructionsTitle = "Instructions";
inline constexpr const char* QualityLabel = "Minimum Team Size for Quality Team:  ";
inline constexpr const char* QualityChosen = "Min. Team Size for Quality Teams: ";
inline constexpr const char* Pentathlon =
    "In a PENTATHLON MEET, it is expected that each athlete will\r"
    "will compete in ALL events.  The TIMES are then added in place\r"
    "of scores to rank athletes by their total times.\r\r"
    "If an athlete SCRATCHES or is DISQUALIFIED in an event,\r"
    "then he/she will NOT show on the scoring list. Only those\r"
    "who compete in ALL the events will be 'scored'.";
inline constexpr const char* MultiAgeAges = "Meets with MULTI-AGE EVENTS may not use this feature.";
inline constexpr const char* NotCompatible =
    "NOT compatible with the CUT OFF TIME features you have set.\r\rChange Cutoff Time features first.";
inline constexpr const char* TwoRestrictions =
    "There are two types of RESTRICTED SCORING, be sure to choose what you require.\r\r"
    "The first is WITH MOVE UPS.  If the restriction is that 3 per team may score and a team "
    "finishes 1st, 2nd, 3rd and 4th in an event, then they receive the scores for 1st, 2nd & 3rd and "
    "the team finishing in 5th MOVES UP and receives the 4th points for the scoring.\r\r"
    "WITHOUT MOVE UPS, the team in the above example that finished in 5th place simply "
    "receives the 5th place points. A team earns points based on their ACTUAL finish place.";
inline constexpr const char* FirstOnly =
    "If this box is checked, then when only one team is entered in an event, they will be restricted to "
    "earning ONLY first place points.";
inline constexpr const char* NoteTitle = "Note:";
inline constexpr const char* MultipleDivisions =
    "MULTIPLE DIVISION SCORING is typically used for scoring double or triple dual meets "
    "but may be used anywhere in situations in which you would like a subset of the teams "
    "in your meet scored as a group.\r\r"
    "DO NOT set up the scoring divisions until ALL the TEAMS are entered in your meet.\r\r"
    "Then simply SETUP divisions by specifying which teams are in each group. In a double dual "
    "you would put TEAM A and TEAM B in one group and TEAM A and TEAM C in another group.\r\r"
    "Each time you score, you will get the scores for each division.\r\r\r"
    "Click SETUP DIVISIONS NEXT to specify the teams in each division.";
inline constexpr const char* NoSeedDivisions = "Cannot choose scoring by SEED positions when using MULTIPLE DIVISION.";
inline constexpr const char* SetGroups =
    "If you have more entries on other teams, you will need to RE SPECIFY these divisions.\r\r"
    "It is best, therefore, to wait until you have FINALIZED you entries, then setup these divisions.";
inline constexpr const char* SingleHeatMultiAge =
    "Single Heat scoring is NOT consistent with MULTI-AGE Events.\r\r"
    "There are some MULTI-AGE events in your meet. Edit the events before "
    "entering any results or there will be erroneous scores produced.";
inline constexpr const char* FirstHeat =
    "Scores ONLY those in Heat 1.\r\r"
    "All other heats are ignored.\r\r"
    "Set this BEFORE processing meet results.\r\r"
    "If you have already entered results, simply pull up the event "
    "in ENTER RESULTS and it will be scored as you leave the event.\r\r"
    "   ONLY VALID FOR TIMED FINAL EVENTS.\r\r"
    "   NOT available for PENTATHLON MEETS.";
inline constexpr const char* LastHeat =
    "Scores ONLY those in the LAST HEAT.\r\r"
    "All other heats are ignored.\r\r"
    "The LAST HEAT is the highest numbered Heat.\r\r"
    "Set this BEFORE processing meet results.\r\r"
    "If you have already entered results, simply pull up the event "
    "in ENTER RESULTS and it will be scored as you leave the event.\r\r"
    "   ONLY VALID FOR TIMED FINAL EVENTS.\r\r"
    "   NOT available for PENTATHLON Meets.";
inline constexpr const char* HighPoint =
    "Print labels for high point winners.\r\r"
    "Choose individual scoring above and choose how many individuals you wish to print.";
inline constexpr const char* SeedScores = "Prints TEAM SCORES based on seed times.  Ignores NT entries.";
inline constexpr const char* PentathlonTitle = "Pentathlon";
inline constexpr const char* PentathlonHelp =
    "PENTATHLON SCORING adds swimmers' times in all the events and\r"
    "and produces a total TIME for all events swum.\r\r"
    "It is assumed that ALL athletes compete in ALL events.\r\r"
    "To compensate for those who are SCRATCHED or DISQUALIFIED,\r"
    "you must specify the number of SECONDS to be added as a penalty\r"
    "for being SCRATCHED or DISQUALIFIED.\r\r"
    "This penalty is ADDED to the slowest time in the event.\r\r"
    "You might give 30 sec for a DQ and 60 sec for a SCR, for example.\r\r"
    "Only individual events are added into the total time.\r\r"
    "Enter POINT VALUES too since REGULAR team scores are also calculated.";
inline constexpr const char* BriefHelpTitle = "Brief Help...";
inline constexpr const char* BriefHelp =
    "Choose your scoring modes at the top of the screen.\r"
    "Set the point values for Individual and Relay events.\r\r"
    "Multiple division scoring refers to scoring several meets within a meet. Scoring JV and VARSITY is one "
    "example or scoring a double dual is another.\r\r"
    "Scores are totaled as you score. Typically you ALWAYS score from Event 1 to the last one whose results "
    "have been entered..\r\r"
    "In this way, any corrected results will always be correctly scored.";

// CmdScore_Click.
inline constexpr const char* NoAthletes = "No athletes entered in this meet yet so scores cannot be calculated.";
inline constexpr const char* CorrectSettingsTitle = "Correct Settings?";
inline constexpr const char* CorrectSettings =
    "You have either:\r"
    "                MULTIPLE DIVISION SCORING, \r\r"
    "                RESTRICTED SCORING or\r\r"
    "                SPECIAL SEQUENCE SCORING active.\r\r\r"
    "If you do not want any of these features, be sure they\r"
    "are cancelled before scoring or scores will not be correct.\r\r"
    "    Continue with current settings?";
inline constexpr const char* NoIndividualTitle = "No Individual Point Values";
inline constexpr const char* NoIndividual =
    "Enter INDIVIDUAL point values for each place first by clicking SET POINT VALUES on the Scoring Screen.\r\r"
    "Continue scoring anyway?";
inline constexpr const char* NoRelayTitle = "No Relay Point Values";
inline constexpr const char* NoRelay =
    "Enter RELAY point values for each place first by clicking SET POINT VALUES on the SCORING Screen.\r\r"
    "Click CANCEL to avoid this message again\r\r"
    "Continue scoring anyway?";
inline constexpr const char* NoPointsTitle = "Use ENTER POINT VALUES";
inline constexpr const char* NoPoints = "Scoring aborted, no point values entered yet!";
inline constexpr const char* NoType = "Choose a Scoring Type";
inline constexpr const char* BadRange = "Enter correct event numbers.";
// Clear Points.
inline constexpr const char* ClearBadRange = "Enter correct event numbers for which to clear points in the two boxes.";
inline constexpr const char* ClearTitle = "Clear Scores";
inline constexpr const char* ClearIntro = "Points may be cleared here in case some scoring was done in error.\r\r";
inline constexpr const char* ClearReady = "Ready to clear points from event ";
inline constexpr const char* ClearSure = "Absolutely sure you want to clear points from event ";
inline constexpr const char* Cleared = "Points cleared.";
inline constexpr const char* ClearNotSaved = "Clear Points of events %1 to %2";
// Our own: the engine's improvement listing not installed yet, in the registry's wording.
inline constexpr const char* ImprovementNotAvailable = "Improvement Team Scores is not available yet.";
} // namespace scorescreenmsg
