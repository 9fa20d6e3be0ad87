#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The comma-delimited entries file of a team (one entry per line: team name, team initials, first
// name, last name, age, school year, sex, registration number, event, seed time, heat, lane, then
// eight relay swimmers of first name, last name and age), its preview and its import: the two
// procedures of the "Preview or Import?" dialog FrmPrintimport. Columns are read as RFC 4180 quotes
// them (as spreadsheets and our own comma exports write a cell holding a comma or a quote); values
// are trimmed; columns missing at the end read as blank.

// The first `count` columns of a line, trimmed, blank where the line has fewer. A column whose first
// character after blanks is a double quote is quoted: up to the closing quote a comma is part of the
// value and a doubled quote is one quote; the quotes are not part of it. A quote anywhere else is an
// ordinary character. A quote still open at the line's end sets `openQuote`: the columns from the one
// it opens read as blank.
QStringList commaEntryColumns(const QString& line, int count, bool* openQuote = nullptr);

// The file's records, one a spreadsheet row: UTF-8 when the file is UTF-8 (with or without a
// byte-order mark, as spreadsheets write it), else code page 1252; lines end with CR LF, LF or a lone
// CR. A line end inside a quoted cell belongs to the cell (kept as a line feed), so such a record
// spans several lines; a quote still open at the end of the file leaves its line a record of its
// own. Nothing when the file cannot be read.
std::optional<QStringList> readCommaEntryFile(const QString& path);

// The running counts the dialog shows on LabelCounter and LabelCounter2; empty texts hide them.
using CommaCounters = std::function<void(const QString& individual, const QString& relay)>;

// Empties hstable and fills it with one row per line of the file, then shows "zarncomma". Changes
// no meet table. A file that cannot be read, or a line that cannot be shown (an event column longer
// than 6 characters, an event number beyond 32767), ends it with "This is not a valid file: " and
// keeps the rows of the lines before. True when the report was shown.
bool PreviewCommaEntries(const QString& path, const CommaCounters& counters = {});

struct CommaImportCounts {
    qint32 individual = 0; // individual entries (added or found)
    qint32 relays = 0;     // relay entries (added or found)
    qint32 athletes = 0;   // swimmers added
    qint32 failed = 0;     // incomplete lines
};

enum class CommaImportOutcome {
    NotAsked,  // No to "IMPORT?": nothing changed, the dialog stays
    Refused,   // the file could not be read: nothing changed
    Failed,    // a database failure: rolled back, the line told
    Completed, // committed, the summary shown
};

// Imports the file into the meet: the notes first, in line order, then every row in one write
// transaction (retried whole while another computer holds the meet file). New teams, athletes and
// entries get provisional sync ids. Ends with the summary and, when lines failed, their report.
CommaImportOutcome ImportCommaEntries(const QString& path, const CommaCounters& counters = {},
                                      CommaImportCounts* counts = nullptr);

namespace commaimportmsg
{
inline constexpr const char* GenderNote =
    "MAKE A NOTE:  Gender missing on %1 %2. Defaulted to FEMALE, edit if necessary under ENTRIES.";
inline constexpr const char* HeatLaneNote =
    "MAKE A NOTE:  Heat/Lane not correct on %1 %2. Defaulted to Heat 1 Lane 1, edit under ENTRIES.";
// One note for the file: each line whose seed has a point or a colon and a digit above 0, or is
// digits standing for under 10 seconds, and still makes no time, "first last  "text"" a line, the
// first 20 of them.
inline constexpr const char* SeedNote =
    "MAKE A NOTE:  Seed time not read on:\r%1\rDefaulted to NO TIME, edit if necessary under ENTRIES.";
inline constexpr const char* SeedNoteLine = "%1 %2  \"%3\"";
inline constexpr const char* SeedNoteMore = "and %1 more";
inline constexpr int SeedNoteMostNamed = 20;
// Each name and text a note quotes: at most this many of its characters.
inline constexpr int NoteMostQuoted = 40;
inline constexpr const char* Summary = "Imported %1 individual entries.\r\rImported %2 relays.\r\r"
                                       "Imported %3 individual athletes.\r\rFAILED to import %4 entries.";
inline constexpr const char* SummaryTitle = "Import Finished";
inline constexpr const char* FailedShown = "  Failed entries will now be shown.\r\rThese may be printed and entered "
                                           "manually.";
inline constexpr const char* FailedShownTitle = "Reminder";
inline constexpr const char* Individual = "Individual Entries   ";
inline constexpr const char* Relay = "Relay Entries   ";
inline constexpr const char* Template = "zarncomma";
} // namespace commaimportmsg

QString commaImportSummary(const CommaImportCounts& c);
