#pragma once

#include "store/specialfeatures.h"

#include <QString>
#include <QStringList>

#include <functional>

class Database;
struct SchemaTable;
struct TableDef;

// The meet database store: creating and completing the meet database, opening it, compacting it,
// the current-meet settings, the built-in DQ list and the standard lane patterns. These are the main
// window's public procedures in the system; here they are free functions on the shared state, and
// the main window forwards to them. All run on the user-interface thread.

// <BasePath>/<F>/<F>.mdb for F = element 29 (an existing file found without regard to case); empty
// when element 29 names no meet folder.
QString meetDatabasePath();

// The layer's definition of a table of the schema, under `name` (the twins of HSTABLE share one list).
TableDef toTableDef(const SchemaTable& table, const QString& name = QString());

// Creates or completes the current meet's database (main computer only): every table of the schema,
// the missing fields of meet, dq, PRINTERS, ENTRIES, DELETEDENTRIES and of the team and athlete
// tables, the STATE/LSC widening of the team tables, the scratch tables renewed around a compaction.
// MeetDatabase is closed when it returns.
void initialize();

// Opens the current meet's database as MeetDatabase (closed first), then SETNetworkPaths. A file
// that does not open leaves MeetDatabase null. Reports nothing.
void OpenDB();

// getsetup, then ReportDatabase on <ProgramFolder>/<MeetFolder>/<MeetFolder>.mdb and the report
// paths. Throws DbError when that file does not open (OpenDB skips it).
void SETNetworkPaths();

// Closes MeetDatabase and ReportDatabase, so no handle of this program stays on a meet file.
void closeMeetHandles();

// Compacts the current meet's database (main computer only) and reopens it with OpenDB.
void repair();

// The "Maintain Data Base" command: nothing during start-up; NotAllowed for a network operator;
// otherwise repair, reopen, and "Data Base checked!".
void maintainDatabase();

// Loads the current-meet globals from the setup array and the meet and printers rows; sends the
// director to the meet setup (the notifier's requests) when the meet row is missing or incomplete
// or printers has no row; then announces currentMeetChanged (title, counts and printers follow).
// Throws DbError when the meet table cannot be read.
void SetMeetVars();

// Rewrites dq with the built-in list in one transaction (after OpenDB), then reloads DqCodeSet from
// the meet's dqcode. Throws DbError on failure (the table keeps its previous rows).
void FILLDQ();

// Rewrites lanes with the twelve standard patterns in one transaction, on the open MeetDatabase.
// Throws DbError on failure (the table keeps its previous rows).
void SetPatterns();

// The start-up rule: lanes of exactly twelve rows stays as it is; any other count is replaced by
// the standard patterns.
void checkLanesAtStartup();

// The start-up normalisation of the setup elements (main window), ending with savesetup. A feature
// switch found on (elements 41, 52, 54, 47, 42 holding "Y") is replayed through `replay`.
void normaliseSetupAtStartup(const std::function<void(int element)>& replay = replayFeatureChord);

// Kept for callers of the system; it has no effect.
void InsertUnattached();
