#pragma once

#include <functional>

class QDialog;

// Shows a report-area dialog modally and returns its result. The one place these windows are run;
// tests install a runner that drives the dialog instead of waiting for a person.
int runReportWindow(QDialog& dialog);

using ReportWindowRunner = std::function<int(QDialog&)>;
// Returns the runner it replaced; an empty runner restores the real modal loop.
ReportWindowRunner installReportWindowRunner(ReportWindowRunner runner);
