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

// What one compaction of the meet database came to: compacted, held back (CompactionHold), or
// refused by the layer (the file stays as it was) with its reason.
struct CompactionOutcome {
    bool compacted = false;
    QString refusal; // empty unless refused
};
// repair's work, with its outcome.
CompactionOutcome repairWithOutcome();
// How many compactions this process has run.
int meetCompactionCount();

// While one lives, repair() reopens the database without compacting it: a sequence that reaches
// repair() several times (start-up: the database's creation, the schema update, its own step)
// compacts once, at the repair() that follows the hold.
class CompactionHold
{
public:
    CompactionHold();
    ~CompactionHold();
    CompactionHold(const CompactionHold&) = delete;
    CompactionHold& operator=(const CompactionHold&) = delete;
};

// The "Maintain Data Base" command: nothing during start-up; NotAllowed for a network operator;
// otherwise repair, reopen, SQLite's integrity check of the reopened file, then "Data Base checked!"
// only when the database was compacted and found sound; a refused compaction or a failed check is
// reported instead, with its reason.
void maintainDatabase();

inline constexpr const char* MaintainTitle = "Maintain Data Base";
inline constexpr const char* NotCompactedText = "%1\r\rThe data base was left as it was.";
inline constexpr const char* DamagedDatabaseText =
    "The data base is damaged:\r%1\r\rRestore a backup of this meet (File, RESTORE  a Meet Backup).";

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
