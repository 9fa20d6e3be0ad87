#pragma once

#include <QString>

// Writes the one `generic` header row (LINE1..LINE7 from the first `meet` row: name, the two
// headlines, course, start and end dates in DateFormat, location) through ReportDatabase, after
// deleting every row of `generic`. Without a `meet` row, `generic` stays empty. Database failures
// are thrown (DbError) to the caller.
void SetReportHeader();

// Renews the report database handle (SETNetworkPaths), then gives the position (counted from 0) of
// field "RELAY1" in `source` (a table or a SELECT of the report database), searched at positions 1..60;
// `position` is left unchanged when it is not found. RELAY2..RELAY8 follow it. Database failures are thrown
// (DbError).
void FindRelayColumn(qint16& position, const QString& source);

// Builds the list of teams in `hstable5` (every team but "UNATTACHED" by name, then the unattached
// line when there was any), refreshes the header row and previews zarnTEAMS. A database failure
// is shown as a message and nothing is printed.
void PrintTeamList();
