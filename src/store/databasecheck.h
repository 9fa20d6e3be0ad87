#pragma once

#include <QString>

#include <functional>

class Database;

// Judging a meet database before the program writes to it, and SQLite's checks of its pages.

struct DatabaseCheck {
    enum class State {
        Missing,    // no file: it is to be created
        Sound,      // opens, takes writes, passes the quick check
        ReadOnly,   // this computer may not write to the file or its folder
        Locked,     // another computer or program held a write lock for the whole wait
        Damaged,    // opens, but the quick check found damaged pages
        Unopenable, // not a database, or its header is damaged
    };
    State state = State::Missing;
    QString detail; // SQLite's first complaint (Damaged, Unopenable)
};

// How long the start-up waits for another computer's write lock on the meet database, and after
// how long it shows that it waits.
struct LockWait {
    int totalMs = 30000;
    int noticeAfterMs = 3000;
};

// Opens `path` and checks it: writable, not held by another computer's write lock (waiting up to
// wait.totalMs; `waiting(true)` is called once the wait has lasted wait.noticeAfterMs, and
// `waiting(false)` when it ends), and SQLite's quick check. Writes nothing and leaves nothing open.
DatabaseCheck checkDatabaseFile(const QString& path, const LockWait& wait = LockWait(),
                                const std::function<void(bool waiting)>& waiting = {});

// Whether this computer may write to the file and to its folder (where the journal goes).
bool databaseWritable(const QString& path);

// Reports a read-only meet database (ReadOnlyAtStartText), once per file in a run: every open of it
// (start-up, Select Meet, a restore) calls this, and the director hears of it once.
void reportReadOnlyOnce(const QString& path, const QString& meetFolder);

// SQLite's full integrity check of an open database: "ok", or its first complaints (a few lines).
// Throws DbError when the check cannot run.
QString integrityCheck(Database& db);

// The start-up's messages when the check finds the meet database unusable (%1 the meet folder).
inline constexpr const char* DatabaseCheckTitle = "Meet Database";
inline constexpr const char* DamagedAtStartText =
    "The meet database of %1 is damaged:\r%2\r\rCorvalen did not open it, so nothing was written to it.";
inline constexpr const char* LockedAtStartText =
    "The meet database of %1 is locked: another computer or program kept it locked for writing for %2 "
    "seconds.\r\rCorvalen did not open it, so nothing was written to it.";
inline constexpr const char* ReadOnlyAtStartText =
    "The meet database of %1 is read-only: this computer may not write to the file or to its folder."
    "\r\rCorvalen opens it, but nothing can be saved in this meet until the file and its folder are "
    "writable.";
inline constexpr const char* WaitingForLockText =
    "Waiting for the meet database: another computer or program is writing to it...";
