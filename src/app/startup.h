#pragma once

#include <QString>

// The program's start-up, in its fixed order, without windows: the main window supplies the steps
// that touch it through StartupHost. Runs once per process on the user-interface thread.
//
// The order: process state; the program folder's setup file (first-run defaults); the stale work
// folders of restores; the meet folder and its database (the database judged first: damaged, locked
// or read-only is reported before anything is written; initialize, UpdateDatabase, savesetup,
// OpenDB, the meet folder's setup copy, one compaction); the upgrade check; the setup normalisation
// (feature switches, sync switch); the meet's settings (the masters flag of a masters meet) and the
// title; date format; lane patterns; the credentials
// check; the timer port; report zoom; the DQ list; the counts; the resizer; provisional sync ids; the repairs
// of sessions, entry sub-event letters and duplicate relay legs; FINA points; StartupBusy off; the report
// database.
class StartupHost
{
public:
    virtual ~StartupHost() = default;
    // Hides the network-cancel button, turns key preview on and shows the main window.
    virtual void showMainWindow() {}
    virtual void setSyncSwitchCaption(bool syncOn) { (void)syncOn; }
    virtual void SetMainCaption() {}
    virtual void numentries() {}
    // Records the window's control sizes for later rescaling.
    virtual void saveSizes() {}
    // The meet database could not be opened: tell the director once and offer the meet list.
    // Called after start-up has ended (StartupBusy off).
    virtual void databaseNotOpened() {}
    // Start-up has waited a few seconds for another computer's lock on the meet database (true), or
    // the wait is over (false): a notice says so meanwhile.
    virtual void waitingForDatabase(bool waiting) { (void)waiting; }
};

struct LockWait;
// How long start-up waits for another computer's write lock on the meet database before it reports
// the lock and leaves the database closed (tests shorten it).
LockWait& startupLockWait();

// Runs the whole start-up. Steps that need the meet database are skipped while it is not open; the
// host hears of that once, at the end.
void runStartup(StartupHost& host);

// The repairs of start-up, each on the whole table of MeetDatabase (no-ops without one).
// Sessions: Day 0 gets a running number, an empty start "0800", empty counts 0, and a missing dbid a
// provisional id; a Day of 999 (deleted) is left alone.
void repairSessions();
// Entries with a sub-event number 1..19 and no letter get its letter (1 = "A").
void repairEntryLetters();
// A relay leg that repeats the previous one's round, event, position, athlete and relay entry is deleted.
void removeDuplicateRelayLegs();

// Captions of the sync button.
inline constexpr const char* SyncOffCaption = "  Syncing is OFF   Turn Syncing ON";
inline constexpr const char* SyncOnCaption = "   Syncing is ON   Turn Syncing OFF";
