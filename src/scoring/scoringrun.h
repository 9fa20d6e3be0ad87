#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

// The scoring run: places and points of each event of a range, team and individual totals per
// gender pass, ranking, score report rows and the outputs. The Scoring screen owns the working state
// and the options and hands them in; the run reaches the screen only through a ScoringView.

// What the run reads of the Scoring screen's controls, one member per control under its name.
// Check boxes hold 0 or 1; option groups hold the index of the selected button.
struct ScoringScreenOptions {
    int ChkEvenOnly = 0;   // "Score ONLY EVEN Events"
    int ChkOddOnly = 0;    // "Score ONLY ODD  Events"
    int opttype = 3;       // 1 "Score Based on Seeding", 2 "Score Prelims/Timed Finals", 3 "Score Based on Results"
    int optmultdiv = 1;    // 1 "NO Multiple Divisions", 2 "Multiple Division Scoring"
    int chkhtml = 0;       // "Print HTML to disk"
    int optages = 0;       // 0 none, 1 event age groups, 2 user-defined age groups
    int optIndivTeam = 0;  // 0 teams, 1 individuals, 2 teams and individuals
    std::array<int, 4> chkscoretype{}; // combined, male, female, pentathlon
    int optsequence = 1;   // 1 numeric order, 2 a predefined sequence
    QString ComboSequences; // the sequence box's text: name in 40, id in 5
    QString txtstartnum;
    QString txtendnum;
    int combotop = 0;      // teams kept per section, 0 = all
    int comboTopIndiv = 0; // individuals kept per section, 0 = all
    int ChkQualityPoints = 0;
    int ChkNewPage = 0;
    int ChkCapitalizeTeam = 0;
    int ChkHighPoint = 0;
    int ChkImprovementScore = 0;
    int optrestricted = 1; // 1 none, 2 restricted moving others up, 3 restricted keeping places
    QString txtindiv;      // "# of Indiv. per team may score?"
    QString txtrelay;      // "# of Relays per team may score?"
    int ChkHeat1 = 0;      // "Score FIRST HEAT Only"
    int chkLastHeat = 0;   // "Score LAST HEAT Only"
};

struct ScoringRunCache;

// One entry of the current event that counts for the totals (the columns its kind reads).
struct ScoredEntry {
    qint64 athleteId = 0;
    qint64 teamId = 0;
    QString last;
    QString first;
    QString nickname;
    QString age;
    QString teamName;
    QString teamInitials;
    QString finalpoints;
    QString finaltime;
};

// The run's working state. The screen owns it; nothing clears it between runs, each run sets what
// it relies on. Lists are 0-based here; the index written into a team entry is 1-based.
struct ScoringState {
    // Range and sequence.
    qint16 RangeStart = 0;
    qint16 RangeEnd = 0;
    qint16 RangeEndCopy = 0;
    qint16 RangeStep = 1;
    qint16 RangeMode = 2;
    bool RangeAborted = false;
    qint16 ActiveSequenceId = 0;
    QVector<qint16> SequenceOrder; // positions 1..n at indexes 1..n, as the range service fills it
    qint16 SequenceEventCount = 0;
    qint16 SequenceRowCount = 0;

    // Current event.
    qint16 CurScoreEvent = 0;
    qint16 EventLoopPosition = 0;
    qint16 CurSubIndex = 0;
    qint16 SubEventCount = 0;
    bool EventIncomplete = false;
    QString CurEventIR; // the kind of the event in hand, as FETCHPOINTS read it

    // Pass.
    qint16 PassKind = -1;
    bool IndivPassFollows = false;
    qint16 PassGender = -1;
    bool MoreGenderPasses = false;
    QString GenderLetter;
    qint16 CurScoreDivision = 0;
    qint16 CurAgeGroup = 0;
    bool GroupScored = false;

    // Teams and individuals.
    QStringList TeamList; // 51-character entries
    QVector<float> TeamTotals;
    int TeamCount = 0;
    QStringList IndivList; // 65-character entries
    QVector<float> IndivTotals;
    QVector<qint64> IndivAthleteIds;
    int IndivCount = 0;

    // Age groups of the breakdown.
    QStringList AgeGroupList;
    QStringList AgeGroupEvents;
    int AgeGroupCount = 0;
    qint16 PentathlonEventCount = 0;
    QVector<qint16> GroupEventList; // the events of the age group in hand, ascending

    // Point values of the current event: index 0 stands for no place.
    QVector<float> PointsByPlace;
    qint16 PointPlaceCount = 0;
    bool IndivPointsSet = false;
    bool RelayPointsSet = false;

    // Hand-over between steps.
    QVector<ScoredEntry> ScoredEntries;
    QString ScoreRowsTable = QStringLiteral("hstable");
    QString ScoreHtmlFile;
    bool SaveDialogCancelled = false;
    int MissingResultsCount = 0;

    // Quality scoring choices (the quality dialog sets them; 0 until then).
    qint16 QualityDivisor = 0;
    qint16 QualityMinTeamSize = 0;

    // Report sections: written so far (the rows' SEQUENCE), first of the current gender pass.
    int SectionCount = 0;
    int FirstPassSection = 1;

    // Multiple-division scoring: the division whose teams TeamList holds (0 none), its team count, its
    // method (1 or 2), the place counter and the team of the result in hand (0 none, else 1-based).
    qint16 LoadedDivision = 0;
    int LoadedDivisionTeamCount = 0;
    qint16 DivisionMethod = 0;
    int DivisionPlace = 0;
    int CurTeamIndex = 0;

    // Restricted scoring: scorers per team of the event in hand, by team id.
    QVector<qint64> TeamScorerIds;
    QVector<int> TeamScorerSlots;

    // A run is under way: no second run starts.
    bool Running = false;
    // What the run reads once (scoring/scoringcache.h); none outside a run.
    std::shared_ptr<ScoringRunCache> RunCache;
};

// What a run does to the Scoring screen. The window implements it; a headless one serves tests and
// benchmarks.
class ScoringView
{
public:
    virtual ~ScoringView() = default;
    // The progress strip: done of total, nothing when total is 0.
    virtual void dobar(int done, int total) = 0;
    virtual void hideProgress() = 0;
    // "No Age Group Breakdown" selected.
    virtual void selectNoAgeBreakdown() = 0;
    // The score page's save dialog ("*.HTM", "Score.htm", overwrite asked): the name, or empty after
    // Cancel.
    virtual QString scorePageFileName() = 0;
    // The Meet Results screen repainted when it is open.
    virtual void repaintMeetResults() = 0;
    // The end of a run started by another screen (results entry, Meet Results).
    virtual void runStartedElsewhereEnded() = 0;
};

// The scoring run with its eight arguments. The options may come back changed (optages 0 when no
// breakdown is possible).
void SCORETHEM(ScoringState& state, ScoringScreenOptions& options, ScoringView& view, qint16& startEvent,
               qint16& endEvent, qint16& sequenceFlag, qint16& teamIndivFlag, qint16& scoreType,
               qint16& htmlFlag, qint16& ageFlag, QString& sequenceName);

// SCORESEED: projected team scores from the seed times of the range (or the active sequence), all
// sexes and ages together, ranked and shown as the score report. Called by the run for "Score Based on
// Seeding".
void SCORESEED(ScoringState& state, const ScoringScreenOptions& options);

// The steps of a run, each on the state the screen hands in (also reached by the age-group
// breakdown and by tests). A database failure is thrown as DbError.

// "Even events only" / "Odd events only": a step of 2 from the next start of that parity.
void adjustParity(ScoringState& state, const ScoringScreenOptions& options);

// FETCHPOINTS: the point values of the current event's kind into PointsByPlace.
void FETCHPOINTS(ScoringState& state);
// The start of both point fetches: no point values yet and the event's kind taken; false when the
// event is neither individual nor relay.
bool startPointsFetch(ScoringState& state);

// AssignPoints: the event's scoring places and points, written in one transaction; EventIncomplete
// when its results are not complete. Throws ScoringStopped when the write cannot be made.
void AssignPoints(ScoringState& state, const ScoringScreenOptions& options);

// ScoreChoose: the entries that count for the pass into ScoredEntries, and the results check. True
// when the director asked to stop the run.
bool ScoreChoose(ScoringState& state, const ScoringScreenOptions& options);

// ScoreAnEvent: ScoredEntries added into the team or individual totals.
void ScoreAnEvent(ScoringState& state, const ScoringScreenOptions& options);

// The relay teams of a mixed event (athletes of sex "X", kind "R") are of neither sex: they are placed
// and scored among themselves once per event or sub event, in the first ("F") step of a combined pass,
// and left out of male and female passes. True for that step of the event in hand.
bool takesMixedRelays(const ScoringState& state);

// CheckEventResults: the results check shared by ScoreChoose and ChooseGroupEntries; at most one
// "Alert!" per run (none from results entry). True when the director asked to stop the run.
bool CheckEventResults(ScoringState& state);

// The age-group breakdown.

// GetUserAges: the user-defined groups of `agegroups` (IR "I", by ID) into AgeGroupList, one entry per
// row and letter of the score type boxes; AgeGroupCount 0 (the list kept) when there is none.
void GetUserAges(ScoringState& state, const ScoringScreenOptions& options);

// The age groups of a gender pass: event, user-defined or masters groups, with the "Z" marks of the
// pass. "No Age Group Breakdown" selected (options.optages 0, ageFlag 0) when one event group or no
// user-defined group comes back.
void SetUpAgeGroups(ScoringState& state, ScoringScreenOptions& options, ScoringView& view, qint16& ageFlag);

// The events of the age group in hand (CurAgeGroup) into GroupEventList, by the first rule that
// applies; `scoreType` is the score type in force in the pass. In sequence order the list keeps the
// events of the active sequence.
void LoadGroupEvents(ScoringState& state, const ScoringScreenOptions& options, qint16 scoreType,
                     qint16 sequenceFlag);

// ScoreGroupEvents: places, points and the addition of each event of GroupEventList into the
// group's totals. True when the director asked to stop the run.
bool ScoreGroupEvents(ScoringState& state, const ScoringScreenOptions& options, qint16 sequenceFlag);

// The loop over the age groups of a gender pass: one report section per group in which something was
// scored. True when the director asked to stop the run.
bool ScoreAgeGroups(ScoringState& state, const ScoringScreenOptions& options, ScoringView& view,
                    qint16 sequenceFlag, qint16 scoreType);

// ChooseGroupEntries: the entries of the event that count for the pass and group in sequence order
// (or SCOREDIV with multiple divisions), then the results check. True when the director asked to stop.
bool ChooseGroupEntries(ScoringState& state, const ScoringScreenOptions& options);

// What the row of a position of the active sequence names: its event (the `allsequences` row of that
// order, else the order value itself), whether it names the event's scoring round (the finals of a
// prelims/finals event, or the timed final; a prelims row does not) and its sub event letter, trimmed
// and in capitals ("" for the whole event).
struct SequenceRound {
    qint16 event = 0;
    bool scores = true;
    QString sub;
};
SequenceRound SequenceRoundAt(const ScoringState& state, int position);
qint16 SequenceEventAt(const ScoringState& state, int position);

// Whether a row of the active sequence names the scoring round of `event`: of its sub event
// `subIndex` (1 for "A") when the event is split, 0 for an event that is not.
bool SessionNamesRound(const ScoringState& state, qint16 event, qint16 subIndex);
// The events of the active sequence whose scoring round one of its rows names.
QSet<qint16> SessionScoringEvents(const ScoringState& state);

// Multiple-division scoring.

// SCOREDIV: the event in hand ranked and scored for the division in hand (CurScoreDivision) into the
// division's team or individual totals; nothing is written into `entries`.
void SCOREDIV(ScoringState& state, const ScoringScreenOptions& options);

// FETCHDIVPOINTS: the point values of the division in hand for the event's kind into PointsByPlace;
// PointPlaceCount 0 (no message) when the division has none.
void FETCHDIVPOINTS(ScoringState& state);

// ImprovementScores: the share of swims faster than their seed time per team over the range (or the
// active sequence), ranked and shown through zarnimprovementScores.
void ImprovementScores(ScoringState& state, ScoringScreenOptions& options, ScoringView& view);

// WriteScoreSection: the totals of the pass as one report section of hstable; `breakdown` when the
// pass runs with the age-group breakdown. Within a run the rows are kept in its cache and written at
// its end; RankSections then ranks them there.
void WriteScoreSection(ScoringState& state, const ScoringScreenOptions& options, bool breakdown);

// RankSections: places, division, sex and the cut of sections first..last.
void RankSections(ScoringState& state, const ScoringScreenOptions& options, int first, int last);

// The outputs: scores.slx, the score page, the printed report with teamscores, and the end step.
void WriteScoreFile(const ScoringState& state, const ScoringScreenOptions& options);
void WriteScorePage(const ScoringState& state, const ScoringScreenOptions& options);
void PrintScoreOutputs(ScoringState& state, const ScoringScreenOptions& options);
void SaveTeamScores(const ScoringState& state, const ScoringScreenOptions& options);
void EndScoringRun(ScoringState& state, ScoringView& view);

// The texts of the run that other code and tests share.

// An unattached team: initials beginning "UNAT" in any case (the one test of the scoring engine).
bool IsUnattached(const QString& initials);

// The section title's suffix: "   As of event " + n for a run from results entry, else " ".
QString scoreTitleSuffix();
// "#####.000" / "#####.00": no digit before the point below 1.
QString scoreNumberText(double value, int decimals);
// The progress text: percent in "###" form and "%".
QString scoreProgressText(int done, int total);
// The score page's save dialog through the prompts service: the chosen name, empty after Cancel.
QString askScorePageFile();

// A run stopped by a write that could not be made (the message was shown).
struct ScoringStopped {
    QString message;
};

// A view without a window: tests and benchmarks. Records what the run did to the screen; the save
// dialog goes through the prompts service.
class HeadlessScoringView : public ScoringView
{
public:
    void dobar(int done, int total) override;
    void hideProgress() override { ++hidden; }
    void selectNoAgeBreakdown() override { ++noBreakdown; }
    QString scorePageFileName() override { return askScorePageFile(); }
    void repaintMeetResults() override { ++meetResultsRepaints; }
    void runStartedElsewhereEnded() override { ++endedElsewhere; }

    QStringList progress; // every progress text shown
    int hidden = 0;
    int noBreakdown = 0;
    int meetResultsRepaints = 0;
    int endedElsewhere = 0;
};

namespace scoringmsg
{
inline constexpr const char* NoTeams = "No Teams Yet";
inline constexpr const char* NoPointValues = "Point Values not yet entered. Click POINT VALUES first.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* IncompleteTitle = "Complete Results First";
inline constexpr const char* Incomplete =
    "REMINDER:  Results from event %1 are not yet complete.\r\r"
    "Return to ENTER RESULTS to be sure all athletes have a time,DQ or SCR.\r\r"
    "Then the scores for that event can be calculated here.";
inline constexpr const char* AlertTitle = "Alert!";
inline constexpr const char* NoResults =
    "No results for event %1.\r\rNo scores will be included for this event.\r\r"
    "You may continue scoring or stop now.\r\rDo you wish to continue scoring?";
inline constexpr const char* ScoresIncompleteTitle = "Scores Incomplete";
inline constexpr const char* ScoresIncomplete = "There were some events without results!";
inline constexpr const char* NoScoringData =
    "No scoring data fits your request. \r\r"
    "On the EVENTS screen see whether or not this event is set to score.\r\r"
    "Check the SCORING screen to see the scoring setup for this meet and be sure to ASSIGN POINTS.\r\r"
    "Events must be complete (all times,DQ,NS... entered) before they may be scored.\r\r"
    "May choose to disable showing team SCORES under REPORT FORMATTING on this screen. ";
inline constexpr const char* SavedTitle = "Saved";
inline constexpr const char* Saved = "File saved as    ";
inline constexpr const char* NoDataFits = "No data fits your request.";
inline constexpr const char* SeedPositions = "Scoring Based on Seed Positions";
inline constexpr const char* NoSequence = "No Event sequence found.  Set an Event sequence first.";
inline constexpr const char* Restricted = "RESTRICTED Scoring is ACTIVE";
inline constexpr const char* Quality = "QUALITY POINT SCORING";
// Our own texts.
inline constexpr const char* NotStarted =
    "Scoring could not start: the meet file is in use on another computer. Nothing was changed.";
inline constexpr const char* WriteFailed =
    "The places and points of event %1 could not be saved: %2\r\rScoring stopped; no places or points were "
    "changed and nothing was printed.";
// A give-up later in a run, when another computer holds the meet file: what was saved and what was not.
inline constexpr const char* PointsNotSaved =
    "Scoring stopped: the meet file is in use on another computer. No places or points were saved, the score "
    "report was not written and nothing was printed. Run Score again when the other computer is done.";
inline constexpr const char* ReportNotWritten =
    "Scoring stopped: the meet file is in use on another computer. The places and points are saved, but the "
    "score report was not written and nothing was printed. Run Score again when the other computer is done.";
inline constexpr const char* OutputsNotDone =
    "Scoring stopped: the meet file is in use on another computer. The places and points and the score "
    "report are saved, but the printing did not finish. Run Score again when the other computer is done.";
inline constexpr const char* InUse = "the meet file is in use on another computer.";
inline constexpr const char* PageFailed = "The score page %1 could not be written. Nothing was saved.";
inline constexpr const char* TeamScoresFailed = "The team scores table could not be updated: %1";
inline constexpr const char* DivisionSetup = "Please double check your Scoring Division setup'";
// The events another computer saved while a run placed them: "Results of event 15 were saved ...".
QString savedElsewhere(const QVector<qint16>& events);
} // namespace scoringmsg
