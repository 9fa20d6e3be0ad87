#pragma once

#include "reports/meetresults.h"

#include <QString>
#include <QStringList>

#include <functional>

// The reports the results run hands over by name: the special results reports (dual meet, team
// summaries, records broken, DQ summary) and the results web page. Each owner fills its entry; the
// run reads the range and order it fixed from the state. An empty entry tells the director that the
// report "is not available yet".
using ResultsReportProc =
    std::function<void(MeetResultsOptions& options, MeetResultsState& state, const MeetResultsContext& context)>;

namespace resultsreport
{
inline constexpr const char* DUALMEETRES = "DUALMEETRES";
inline constexpr const char* TEAMSUMMARYII = "TEAMSUMMARYII";
inline constexpr const char* RECORDBREAKERS = "RECORDBREAKERS";
inline constexpr const char* DQSUMMARY = "DQSUMMARY";
inline constexpr const char* HTMLReport = "HTMLReport";
} // namespace resultsreport

// Replaces the entry of `name` (an empty procedure empties it); returns the one it replaced.
ResultsReportProc setResultsReport(const QString& name, ResultsReportProc proc);
ResultsReportProc resultsReport(const QString& name);
QStringList resultsReportNames();

// Runs the report of `name`; an empty entry says "<caption> is not available yet." Returns whether a
// report ran.
bool runResultsReport(const QString& name, const QString& caption, MeetResultsOptions& options,
                      MeetResultsState& state, const MeetResultsContext& context);
