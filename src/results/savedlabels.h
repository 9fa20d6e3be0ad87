#pragma once

#include <QString>

class Database;

// The saved award labels: the queue `labeltable` of the meet database, filled while results are
// saved and printed later in whole sheets; `printed` records the events whose labels went to print.

namespace savedlabelmsg
{
inline constexpr const char* ReadyTitle = "Labels Ready?";
inline constexpr const char* Ready = "Are the correct sheet labels in the printer now?";
inline constexpr const char* NoneTitle = "None!";
inline constexpr const char* None = "NO Saved labels yet.";
inline constexpr const char* PartialTitle = "Partial Sheet?";
inline constexpr const char* Partial = "You have less than a full sheet of labels.\r\rPrint less than a sheet of labels?";
inline constexpr const char* NotPrinted = "The saved labels were not printed: %1\r\rThey are still waiting to be printed.";
inline constexpr const char* QueueNotWritten =
    "The saved labels were printed, but the list of waiting labels could not be updated: %1";
inline constexpr const char* SheetTemplate = "zarnawards.rpt";
inline constexpr const char* CircularTemplate = "zarnawards6582.rpt";
inline constexpr const char* Document = "Award Labels";
} // namespace savedlabelmsg

// Numbers the waiting labels 1 .. n by the value of EVNUM, then MESSAGE1, then the value of PLACE
// (the order of writing among equals), so that each event's labels stay together. The caller holds
// the transaction. Returns the number of waiting labels.
int renumberSavedLabels(Database& db);

// REMOVELABELS: deletes the waiting labels of `event` and renumbers the rest, in one transaction.
// Throws DbError (nothing changed) when the database refuses.
void REMOVELABELS(qint16 event);

// What PRINTSAVEDLABELS came to.
enum class SavedLabelsPrint { Declined, NoLabels, Printed, Failed };

// PRINTSAVEDLABELS: prints the waiting labels in whole sheets of the label format (every label for
// the continuous and Dymo-type formats) at once on the label printer. Only a print that succeeded
// takes its labels out of the queue, records their events in `printed` and renumbers the rest, in
// one transaction; a failed print is told and leaves the queue and `printed` as they were.
SavedLabelsPrint PRINTSAVEDLABELS();

struct ResultsScreenState;
// The screen's command PRINTSAVEDLABELS (the dialog's "Print &SAVED Labels", "&Next Event" and
// Ctrl+Alt+A): the busy flag held around the print; then the count refreshed and the event
// reloaded, as the print came to. Without an open screen (`st` null) only the print.
void printSavedLabelsCommand(ResultsScreenState* st);
