#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class ReportRowSource;
struct ReportPrintSettings;

// Installs FrmPrinter behind PrintReport, the system's printers behind the printer choice, and
// LoadPrinter1/LoadPrinter2 as what follows a change of the current meet (the notifier's
// currentMeetChanged). Called once at start-up.
void installReportServices();

// What the preview gets for a destination code and a number of copies, from the current meet: the
// orientation and zoom of the destination (PrintSizePercent for portrait), the configured printer
// and the preselected entry of the main or the label printer, the installed printers and the
// program folder for the export.
ReportPrintSettings reportPrintSettings(qint16 destination, qint16 copies);

// The rows the preview behind PrintReport reads: by default the scratch tables of ReportDatabase.
// Tests install their own. Returns the factory it replaced.
using ReportSourceFactory = std::function<std::unique_ptr<ReportRowSource>()>;
ReportSourceFactory installReportSourceFactory(ReportSourceFactory factory);
