#pragma once

#include "reports/meetresults.h"

#include <QString>
#include <QStringList>

// The results web page: the rows the results run built into the report table, laid out as one HTML
// file (head, results heading, event index, one block per event with its title, messages, records,
// cuts, group headings and the result lines in fixed columns, each followed by its relay names and
// split lines). Called by the run instead of printing a template when "Print in HTML Format" is
// checked. Every data text is HTML-escaped after its columns are laid out; lines end CR LF, code
// page 1252.
void HTMLReport(MeetResultsOptions& options, MeetResultsState& state, const MeetResultsContext& context);

// The run's table of reports gets the page under its name.
void installResultsWebPage();

// ---- the fixed-column lines, unescaped

// The result line: 5 blanks, place in 4 (blank in heat mode for a "DQ" or "SC" time), name in 25,
// age in 4, team in 20, time right-aligned in 10, the first 4 characters of the marks.
QString htmlResultLine(const QString& lane, const QString& name, const QString& age, const QString& team,
                       const QString& time, const QString& rec, bool heatMode);
// The two name lines of a relay (10 blanks, a name in 25, 5 blanks, a name cut to 25), none when the
// first name is blank.
QStringList htmlRelayLines(const QString& relay1, const QString& relay2, const QString& relay3,
                           const QString& relay4);
// The split lines of the 66 split fields (Null as empty): eight groups of eight and one of two, each
// group's non-blank values right-aligned in 10 columns on one line; a group without values writes
// nothing.
QStringList htmlSplitLines(const QStringList& splits);

// `&`, `<`, `>` and `"` as entities.
QString pageText(const QString& text);

namespace htmlmsg
{
inline constexpr const char* Saved = "File saved as    ";
inline constexpr const char* SavedTitle = "Saved";
// Our own: the file could not be written.
inline constexpr const char* Failed = "The results web page could not be written to %1. The earlier file, if any, is unchanged.";
inline constexpr const char* FailedTitle = "Meet Results";
} // namespace htmlmsg
