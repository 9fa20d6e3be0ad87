#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The special results reports of the Meet Results screen: the dual-meet score sheet, the team
// summaries, the records broken and the DQ summary with its totals. Core logic, no widgets: the
// screen's print command settles the run (range, order, checks) and hands each report the screen's
// choices as plain values. Every report fills its own scratch table in one transaction, commits it,
// and only then opens its template.

// The choices of the Meet Results screen that the special reports read, one member per control
// under the control's name. An option array holds the index of its chosen button; a check box is
// true when checked.
struct SpecialReportOptions {
    qint16 opttype = 4;    // 4 "Team Summary", 5 "Detailed Team Summary", 6 "Dual Meet Results",
                           // 9 "Records Broken", 10 "DQ Summary"
    qint16 optinclude = 1; // 1 "Print All Times", 2 "Print Prelims Only", 3 "Print Finals Only"
    qint16 optnumbers = 1; // 1 "Even and Odd", 2 "Even Only", 3 "Odd Only", 4 "Defined Sequence",
                           // 5 "Publication Order"
    bool chkUSMS = false;       // "Use USMS Format"
    bool chkEXH = false;        // "Exhib"
    bool chkrelaynames = false; // "Indiv. Relay Names"
    bool ChkLastFirst = false;  // "Last name First"
    bool chkcapitalize = false; // "Capitalize Athlete Names"
    bool ChkCapTeams = false;   // "Capitalize Team Names"
    int combohowmany = 0;       // "Print How Many per Event?": the index, 0 "ALL", N the number N
    // "Single Team Results": the items as the screen holds them ("ALL TEAMS", then the team name in
    // 30 characters and its id in 10 per team) and the chosen index.
    QStringList comboteam;
    int comboteamIndex = 0;
    // "Choose TEAM(S) for DQ SUMMARY": the same form of items, and the chosen index.
    QStringList comboteams;
    int comboteamsIndex = 0;
    bool ChkNumDQ = false;     // "ONLY Total Number of DQ's"
    bool ChkNewPageDQ = false; // "New Page for each Team"
};

// The run the print command settled before it hands over: bounds and step of the event loop (event
// numbers, or positions 1..n of EventOrder when the run follows an order), the order itself (from
// 1), the active sequence and the event list lines of every event.
struct SpecialReportRun {
    qint16 FirstIndex = 1;
    qint16 LastIndex = 1;
    qint16 IndexStep = 1;
    QVector<qint16> EventOrder; // element 0 unused: sequence positions, or event numbers
    qint16 OrderCount = 0;
    qint16 SequenceLength = 0;
    qint16 ActiveSequenceId = 0;
    QStringList EventListLines; // FillEventList lines, element 0 unused
};

// The screen's progress strip: `dobar` draws done of total, `hideBar` hides it. Empty members do
// nothing.
struct SpecialReportContext {
    std::function<void(int done, int total)> dobar;
    std::function<void()> hideBar;
};

namespace specialreport
{
inline constexpr const char* DUALMEETRES = "DUALMEETRES";
inline constexpr const char* TEAMSUMMARYII = "TEAMSUMMARYII";
inline constexpr const char* RECORDBREAKERS = "RECORDBREAKERS";
inline constexpr const char* DQSUMMARY = "DQSUMMARY";
} // namespace specialreport

// The one way in: runs the special report of that name. Returns false for a name that is none of
// the four. Tells its own messages; never throws.
bool runSpecialReport(const QString& name, const SpecialReportOptions& options, SpecialReportRun& run,
                      const SpecialReportContext& context = {});

// The four reports.
void DUALMEETRES(const SpecialReportOptions& options, SpecialReportRun& run, const SpecialReportContext& context);
void TEAMSUMMARYII(const SpecialReportOptions& options, SpecialReportRun& run, const SpecialReportContext& context);
void RECORDBREAKERS(const SpecialReportOptions& options, SpecialReportRun& run, const SpecialReportContext& context);
void DQSUMMARY(const SpecialReportOptions& options, SpecialReportRun& run, const SpecialReportContext& context);

// The team lists of the screen, as it fills them when it opens: "ALL TEAMS", then per team of
// `teams` in name order its name padded to 30 and its id padded to 10. Database errors propagate.
QStringList specialReportTeamItems();

// The event number of a position of the run: through `allsequences` of the active sequence for
// "Defined Sequence"; the order's event number itself in publication or USMS order; else the
// position. Database errors propagate.
qint16 specialReportEvent(const SpecialReportOptions& options, const SpecialReportRun& run, qint16 position);

namespace specialmsg
{
inline constexpr const char* NotDualMeet =
    "Not a Dual Meet, does not have two teams entered. This choice only for dual meets";
inline constexpr const char* EnterResults = "Enter results for event %1 first.";
inline constexpr const char* NoRecords = "No records broken";
inline constexpr const char* NoDqs = "No DQ's to report.";
// Our own: a database failure ends the report.
inline constexpr const char* Failed = "The report could not be built: %1";
} // namespace specialmsg
