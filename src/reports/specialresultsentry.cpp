/*
 * Connects the results run to the special reports. installSpecialResultsReports puts one procedure
 * per report into the results table; when called, it converts the run's options and state into the
 * special reports' own structures, wraps the progress callback and starts the report by name. It
 * must run before a special report is requested, since until then the entry is empty.
 */
#include "reports/specialresultsentry.h"

#include "platform/resumenext.h"
#include "reports/resultreports.h"

namespace
{

// A chosen team item stands alone after "ALL TEAMS", so the report reads its id; with "ALL TEAMS"
// (or nothing) chosen, every team of the meet in list order.
void teamItems(const QString& chosen, int chosenIndex, QStringList& items, int& index)
{
    if (chosenIndex > 0 && !chosen.isEmpty()) {
        items = {QStringLiteral("ALL TEAMS"), chosen};
        index = 1;
        return;
    }
    index = 0;
    // Set before the team query, so the list holds this item even if the query does not complete.
    items = QStringList{QStringLiteral("ALL TEAMS")};
    resumeNext([&] { items = specialReportTeamItems(); });
}

void handOver(const char* name, MeetResultsOptions& o, MeetResultsState& s, const MeetResultsContext& c)
{
    const SpecialReportOptions options = specialReportOptions(o);
    // A copy, so what a report changes in its run does not reach s.
    SpecialReportRun run = specialReportRun(s);
    SpecialReportContext context;
    // c is held by reference, so the context must not be kept beyond this call.
    context.dobar = [&c, usms = o.chkUSMS](int done, int total) {
        if (c.progress)
            c.progress(resultsProgressText(done, total, usms), resultsPercent(done, total));
    };
    context.hideBar = [&c] {
        if (c.progress)
            c.progress(QString(), -1);
    };
    runSpecialReport(QString::fromLatin1(name), options, run, context);
}

} // namespace

SpecialReportOptions specialReportOptions(const MeetResultsOptions& o)
{
    SpecialReportOptions r;
    r.opttype = o.opttype;
    r.optinclude = o.optinclude;
    r.optnumbers = o.optnumbers;
    r.chkUSMS = o.chkUSMS;
    r.chkEXH = o.chkEXH;
    r.chkrelaynames = o.chkrelaynames;
    r.ChkLastFirst = o.ChkLastFirst;
    r.chkcapitalize = o.chkcapitalize;
    r.ChkCapTeams = o.ChkCapTeams;
    r.combohowmany = o.combohowmany;
    teamItems(o.comboteam, o.comboteamIndex, r.comboteam, r.comboteamIndex);
    // Only the item text is used here, so the index is derived from it: 0 for all teams, 1 for a
    // chosen one.
    const bool allTeams = o.comboteams.isEmpty() || o.comboteams == QLatin1String("ALL TEAMS");
    teamItems(o.comboteams, allTeams ? 0 : 1, r.comboteams, r.comboteamsIndex);
    r.ChkNumDQ = o.ChkNumDQ;
    r.ChkNewPageDQ = o.ChkNewPageDQ;
    return r;
}

SpecialReportRun specialReportRun(const MeetResultsState& s)
{
    SpecialReportRun r;
    r.FirstIndex = s.FirstIndex;
    r.LastIndex = s.LastIndex;
    r.IndexStep = s.IndexStep;
    r.EventOrder = s.EventOrder;
    r.OrderCount = s.OrderCount;
    r.SequenceLength = s.SequenceLength;
    r.ActiveSequenceId = s.ActiveSequenceId;
    r.EventListLines = s.EventListLines;
    return r;
}

void installSpecialResultsReports()
{
    // name points to a constant of static storage, so the stored procedures may keep the pointer.
    // HTMLReport is not filled here.
    for (const char* name : {resultsreport::DUALMEETRES, resultsreport::TEAMSUMMARYII, resultsreport::RECORDBREAKERS,
                             resultsreport::DQSUMMARY})
        setResultsReport(QString::fromLatin1(name),
                         [name](MeetResultsOptions& o, MeetResultsState& s, const MeetResultsContext& c) {
                             handOver(name, o, s, c);
                         });
}
