#pragma once

#include "reports/meetresults.h"
#include "reports/specialreports.h"

// The results run's table of reports filled with the special results reports: "Dual Meet Results",
// "Team Summary", "Detailed Team Summary", "Records Broken" and "DQ Summary" of the Meet Results
// screen reach them through the run's range and order.
void installSpecialResultsReports();

// The special reports' choices and run, as the results run holds them.
SpecialReportOptions specialReportOptions(const MeetResultsOptions& o);
SpecialReportRun specialReportRun(const MeetResultsState& s);
