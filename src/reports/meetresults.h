#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

// The meet results report builder behind the Meet Results screen: the screen's options as plain
// values, the run's state that lives as long as the screen, and the run of "&Print/Preview". Core
// logic, no widgets: the screen fills the options from its controls and calls the run.

// Report types: the index of the chosen `opttype` option button (there is no 7).
namespace resultstype
{
inline constexpr qint16 Complete = 1;
inline constexpr qint16 SingleTeam = 2;
inline constexpr qint16 SingleCompetitor = 3;
inline constexpr qint16 TeamSummary = 4;
inline constexpr qint16 DetailedTeamSummary = 5;
inline constexpr qint16 DualMeet = 6;
inline constexpr qint16 SingleDivision = 8;
inline constexpr qint16 RecordsBroken = 9;
inline constexpr qint16 DqSummary = 10;
} // namespace resultstype

// One member per control of the screen that the run reads, under the control's name. An option
// array holds the index of its chosen button; a check box is true when checked; a list holds its
// chosen item's text (and its index where the index is what counts).
struct MeetResultsOptions {
    qint16 opttype = resultstype::Complete;
    qint16 optinclude = 3; // 1 "Print All Times", 2 "Print Prelims Only", 3 "Print Finals Only"
    qint16 optcolumn = 1;  // 1 "ONE column", 2 "TWO column ", 3 "THREE Column", 0 none
    qint16 optnumbers = 1; // 1 "Even and Odd", 2 "Even Only", 3 "Odd Only", 4 "Defined Sequence", 5 "Publication Order"
    qint16 optteam = 1;    // 1 "Team INITIALS", 2 "Team NAME"
    qint16 OptOrderA = 1;  // 1 "Print in SCORING ORDER", 2 "Print in TIME ORDER"
    bool chkteamscores = false;  // "Team Scores"
    bool chkHTML = false;        // "Print in HTML Format"
    bool ChkAPFormat = false;    // "AP Format Results for Media"
    bool chkUSMS = false;        // "Use USMS Format"
    bool chkheatresults = false; // "Show results by HEAT"
    bool chkoneevent = false;    // "One event per page"
    bool chkrecords = false;     // "Records"
    bool chkCuts = false;        // "Cut Times"
    bool chkmessages = false;    // "Messages"
    bool chkSeedTimes = false;   // "Seed Times"
    bool ChkPoints = false;      // "Points Earned"
    bool chkrelaynames = false;  // "Indiv. Relay Names"
    bool chkages = false;        // "Age"
    bool chkgender = false;      // "Gender"
    bool chkcapitalize = false;  // "Capitalize Athlete Names"
    bool ChkCapTeams = false;    // "Capitalize Team Names"
    bool ChkLastFirst = false;   // "Last name First"
    bool ChkOVC = false;         // "OVC Only"
    bool chkEXH = false;         // "Exhib"
    bool chkDQ = false;          // "DQ's"
    bool chkSCR = false;         // "Scratches"
    QString comboteam;           // "ALL TEAMS", or the team name in 30 characters and its id in 10
    int comboteamIndex = 0;      // the chosen item's index (0 "ALL TEAMS", -1 none)
    int combohowmany = 0;        // "Print How Many per Event?": the index, 0 "ALL", N the number N
    int combosplits = 0;         // 0 "No Splits", 1 "Subtracted Splits", 2 "Cumulative Splits", 3 "BOTH Splits"
    QString combonames;          // the chosen competitor item; the athlete id in characters 41 to 50
    QString comboDIV;            // the chosen division item; its number is the item's numeric value
    QString ComboSequences;      // the chosen sequence item; its id in characters 41 to 45
    QString txtstartnum;         // "Start with EV#:" (the run may rewrite it)
    QString txtendnum;           // "End with EV#:" (the run may rewrite it)
    // The DQ summary's own choices (read by the special report).
    QString comboteams;
    bool ChkNumDQ = false;
    bool ChkNewPageDQ = false;
};

// The run's state: members of the screen object that the run, the screen's own procedures and the
// special reports share. The screen owns one for its life; values carry over between runs as stated.
struct MeetResultsState {
    // Set when the screen opens (meetResultsOpeningValues).
    QString ReportTable = QStringLiteral("hstable");
    qint16 EventCount = 0;
    QVector<qint16> IndivGroupLow, IndivGroupHigh, RelayGroupLow, RelayGroupHigh; // from 1
    qint16 IndivGroupCount = 0;
    qint16 RelayGroupCount = 0;

    // The run.
    QStringList EventListLines;
    qint32 CompetitorId = 0;
    qint16 RelayColumn = 0;
    QVector<qint32> DivisionTeams; // from 1
    qint16 DivisionTeamCount = 0;
    QString OutputPath;
    qint32 RowOrder = 0;
    qint32 RowSequence = 0;
    qint16 PrevEventNum = 0;
    bool HasResults = false;

    // Range and order.
    QVector<qint16> EventOrder; // from 1
    qint16 OrderCount = 0;
    qint16 FirstIndex = 0;
    qint16 LastIndex = 0;
    qint16 IndexStep = 1;
    qint16 CurEvent = 0;
    QString SavedIndexText;
    qint16 RangeError = 0;
    qint16 ActiveSequenceId = 0;
    qint16 EvenOdd = 0;
    qint16 UseSequence = 0;
    qint16 SequenceLength = 0;
    QString MastersSex = QStringLiteral("F");
    qint16 CurrentAgeGroup = 0;
    qint16 AgeGroupPass = 0;
    bool IndividualPhase = true;

    // Kept across events and runs.
    qint16 SubGroupCount = 0;
    qint16 LastEntryMulti = 0;
    QString SectionLetter;
    qint16 TopFinalHeat = 0;
    QString RoundLetter = QStringLiteral("F");

    // The event number of every stored result row, by its Sequence (index 0 unused): the AP text
    // reads each row's own event through it, whatever `evnum` shows.
    std::vector<qint16> RowEvents;
    // The round ('P' or 'F') of every stored result row of a prelim-final event that a defined
    // sequence's row named, by its Sequence; 0 for every other row. Where one round of an event
    // follows the other from another row, the readers begin the event anew.
    std::vector<char> RowRounds;
    // 1 for every stored result row of a prelims list, 0 for the others, by its Sequence: the media
    // text and the web page head each prelims list.
    std::vector<char> RowPrelims;
};

// What the run needs of the screen besides its options: the progress strip, the repaint and the
// scoring screen. Empty members do nothing, except scoringScreen, whose absence is told.
struct MeetResultsContext {
    // `dobar`: the strip's text and share; a percent of -1 hides it.
    std::function<void(const QString& text, int percent)> progress;
    // The screen repaints (after the dialogs, the scoring visit and the rewritten boxes).
    std::function<void()> repaint;
    // The scoring screen `frmscoring` shown modally; returns when the director closes it.
    std::function<void()> scoringScreen;
};

// The screen's opening values the run relies on: EventCount and, for a masters meet, the masters
// age groups of `agegroups` (by numeric LOW). Database errors propagate (DbError).
void meetResultsOpeningValues(MeetResultsState& s);

// The run of "&Print/Preview" (and of the Single Competitor frame's "P&rint"). Tells its own
// messages; never throws.
void printMeetResults(MeetResultsOptions& o, MeetResultsState& s, const MeetResultsContext& c = {});

// The progress strip's text for `done` of `total`: "Assembling Report   " (or, in a USMS run,
// "Assembling All Age Groups, Please Wait...   ") + the whole percent in "###" form + "%". The
// share is 0 for a total of 0 or below.
int resultsPercent(int done, int total);
QString resultsProgressText(int done, int total, bool usms);

// ---- pieces of a row, from plain values

// The 78-character record line of one records row. columns: the `optcolumn` choice.
QString resultsRecordLine(const QString& name, const QString& first, const QString& last, const QString& team,
                          const QString& time, const QString& mm, const QString& dd, const QString& year,
                          qint16 columns);
// Cut line n (1..6) of a cut list entry (name in 10, sub letter, times from character 12).
QString resultsCutLine(const QString& entry, int n);

// One split record of a row: its number and its stored (cumulative) time text.
struct SplitRecord {
    int number = 0;
    QString time;
};
// The split cells of a row in the chosen presentation (1 subtracted, 2 cumulative, 3 both), for an
// individual (relay false) or relay event of `distance`; every cell, also past the 66th.
QStringList resultsSplitCells(const std::vector<SplitRecord>& splits, int mode, bool relay, int distance,
                              bool diving = false);

// A relay swimmer's name in the row's form: standard (20), three-column (19) or AP.
QString resultsRelayName(const QString& first, const QString& last, const QString& suffix, bool threeColumn,
                         bool apFormat, bool capitals);

// The AP text's 80-column wrap of `line`: full lines written into `out`, the rest kept in `line`.
void apWrap(QString& line, QStringList& out);

namespace resultsmsg
{
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* BothSplitsThreeColumns = "Cannot print BOTH splits in 3-column mode.";
inline constexpr const char* TimeOrder = "Cannot print in TIME order. Choose ENTER RESULTS of event 1. Then touch\r"
                                         "ALT-N to cycle trhough all the events in your meet and try again.";
inline constexpr const char* NotDualMeet =
    "Not a Dual Meet, does not have two teams entered. This choice only for dual meets";
inline constexpr const char* NoAthletes = "No athletes selected for these events.";
inline constexpr const char* SomeNoResults = " Some events have no results.";
// The same when only one event has none: it is named, as the question before named it.
inline constexpr const char* OneNoResults = " Event %1 has no results.";
inline constexpr const char* HeatResults = "Results by heat can only be used on timed final events.\r\r"
                                           "If you have some timed final events, create an event sequence\r"
                                           "containing only the timed final events.";
inline constexpr const char* Incomplete = "Event %1 has incomplete results.\r\rContinue?";
inline constexpr const char* IncompleteTitle = "CONTINUE?";
inline constexpr const char* SeedFirst = "You must seed all events first!";
inline constexpr const char* Progress = "Assembling Report   ";
inline constexpr const char* ProgressUsms = "Assembling All Age Groups, Please Wait...   ";
inline constexpr const char* FileSaved = "File saved as ";
inline constexpr const char* ApTitle = "AP Results";
inline constexpr const char* PrelimResults = "PRELIM RESULTS";
// Texts of our own: a failure the run cannot get past, and the scoring screen missing.
inline constexpr const char* BuildFailed = "The meet results could not be built: %1";
inline constexpr const char* BuildFailedTitle = "Meet Results";
inline constexpr const char* ApFailed = "The AP results could not be written to %1. The earlier file, if any, is unchanged.";
inline constexpr const char* ScoringNotAvailable = "The scoring screen is not available yet.";
} // namespace resultsmsg
