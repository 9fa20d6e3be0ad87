#pragma once

#include "results/eventresultrows.h"
#include "results/resultsstate.h"

#include <QString>
#include <QVector>

#include <functional>

struct ResultsOptions;

// The event results print of the results screen ("&Print Results", "Previe&w Results" and F10):
// saves and scores the event, lists its entries per round and option into the report table hstable6
// (one write transaction), then prints the rows, shows them in the preview or hands them to the
// event's web page; reloads the event and runs the automatic actions of a printed event.

// The screen's own steps the print runs; the window fills them (tests from the screen's logic).
struct EventResultsScreen {
    // The cell being typed in committed, as a focus change commits it; false when the screen's check
    // refused the typed value (told).
    std::function<bool()> commit;
    std::function<SaveOutcome()> save;
    std::function<void()> reload;
    std::function<void()> EraseWatches;
    std::function<void()> CloseInsert;
    std::function<void()> hideInserter;
    std::function<void()> next;
    // Opens a command or window of another area by name (WindowRegistry::open).
    std::function<void(const QString& name, const QString& caption)> open;
};

// The report options of the screen's controls as the print reads them.
EventResultsOptions eventResultsOptions(const ResultsOptions& o);

// How a print ended.
enum class PrintEnd {
    Printed,    // printed, previewed, or built with "0" copies
    WebPage,    // handed to the event's web page
    Incomplete, // an entry without a result: nothing printed
    Refused,    // the save was refused or failed: the rows stay on the screen
    Early,      // finals of a timed final, or two sections without places awarded
    Failed,     // the report could not be built (told)
};

// The template for the layout: the printer's, or the preview's (with scores when a scoring run of
// the screen left team scores).
QString eventResultsTemplate(const EventResultsOptions& o, bool toPrinter, bool teamScoresShown);

// Where a build stopped.
enum class BuildEnd { Built, Incomplete, Early, Failed };

// The listing of the event on the screen into rows (no database write). `rows` gets every row in
// the order of the listing.
BuildEnd buildEventResultRows(ResultsScreenState& s, const EventResultsOptions& o, QVector<ReportRow>& rows);
// Writes the rows into the report table in one transaction (hstable4 and hstable6 emptied first);
// retried while the file is busy, then thrown (DbError).
void storeEventResultRows(const QString& table, const QVector<ReportRow>& rows);

// The print (the Click of "&Print Results"; also the preview's and the web page's road): one run.
PrintEnd EventResultsPrint(ResultsScreenState& s, const EventResultsOptions& o, const EventResultsScreen& screen);
// "Previe&w Results": the preview's own steps, then the print with PrintToPrinter 0, then "0B".
PrintEnd previewEventResults(ResultsScreenState& s, const EventResultsOptions& o, const EventResultsScreen& screen);

// The names of the commands the print reaches.
namespace evresultsseam
{
inline constexpr const char* PrintHtmlCaption = "HTML Results";
} // namespace evresultsseam

namespace evresultsmsg
{
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* PlacesAwardedFirst = "Go to AWARD LABEL screen to set places awarded first.";
inline constexpr const char* Incomplete1 = "Cannot print results for incomplete events.";
inline constexpr const char* Incomplete2 =
    "Each athlete MUST have a TIME, DQ, DNS, NT or SCR in order to see results and/or scores.";
inline constexpr const char* NotBuilt = "The results report of event %1 could not be built:\r%2";
inline constexpr const char* NotBuiltTitle = "Results Not Printed";
inline constexpr const char* DocumentName = "Event Results";
} // namespace evresultsmsg
