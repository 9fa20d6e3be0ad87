#pragma once

#include "seeding/seeding.h"

#include <functional>

class DbError;

// What the seeding runs (seeding by time, dual-meet and odd/even seeding, the collapse) share:
// reading an event into the run, storing it, the pattern row, the selections and the moved log.

// Reads every entries row of event `number` into run.Entries (stored order), with its athlete and
// team; forgets the selection and the event's pending log lines. Throws DbError.
void loadSeedEvent(SeedRun& run, qint16 number);

// Writes the rows of run.Entries marked written, each once with `haschanged` True, as one unit (a
// savepoint) in the run's open batch of events, begun when there is none (a busy file is waited out
// a bounded number of times); the batch is committed once it has been open a quarter second. Throws
// DbError when the event could not be written: it is then as it was, and the events before it stay
// in the batch.
void storeSeedEvent(SeedRun& run);
// Commits the batch (a busy commit is tried again a bounded number of times), then appends its
// moved-log lines to the log. Throws DbError when it could not: the events of the batch are then as
// they were, and run.store names them (lostFrom, lostTo).
void flushSeedEvents(SeedRun& run);
// Both: the event written and committed.
void commitSeedEvent(SeedRun& run);

// A message of the run, once the events written so far are committed: no lock is held while the
// director reads. Throws DbError as flushSeedEvents does.
int tell(SeedRun& run, const QString& text, int style = 0, const QString& title = QString());

// The store of a run: made when the run starts, committed (or rolled back and logged, after a
// failure that was told) and dropped when it ends.
class RunStore
{
public:
    explicit RunStore(SeedRun& run);
    ~RunStore();
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

private:
    SeedRun& m_run;
    bool m_owner;
};

// Puts the pattern row for `lanes` into run.LanePatternRow; the standard pattern when the table has
// no row for that count. Throws DbError.
void readLanePattern(SeedRun& run, int lanes);

// The first of seed positions 1..lanes of the pattern row whose lane is `lane`; 0 when none is.
int patternPosition(const SeedRun& run, int lane, int lanes);

// Case-blind order of names, as the database sorts them.
int compareNames(const QString& a, const QString& b);

// The positions in run.Entries of the rows for which `keep` holds, in stored order.
std::vector<int> entriesWhere(const SeedRun& run, const std::function<bool(const SeedEntry&)>& keep);

// An athlete entered twice in the event (scratched and bonus entries included): one warning per
// repeat, naming the athlete in capitals.
QStringList athleteTwiceWarnings(const SeedRun& run);

// Sorts positions of run.Entries by final heat, then final lane (empty ones first), stably.
void sortByFinalHeatAndLane(const SeedRun& run, std::vector<int>& positions);

// The moved log: the first free "moved<n>.txt" (n 1..999, names compared without regard to case)
// in the meet folder, made new. False (told, CollapseHeats 0) when none can be made.
bool openMovedLog(SeedRun& run);
// Forgets the log (its lines are on disk already).
void closeMovedLog(SeedRun& run);

// The round's heats reversed: prelims heats when `prelims`, final heats otherwise.
void reverseHeats(SeedRun& run, bool prelims);

// Why the database refused, in the director's words; the statement goes to the log only.
QString failureWords(const DbError& e);

// A failed read or write ends the run: told, the progress bar hidden, the log closed. `event` 0
// when the failure came before the first event.
void tellRunFailure(SeedRun& run, const DbError& e, qint16 event);
// The last flush of a run; false when it failed (told as a failure at the run's last event).
bool finishSeedEvents(SeedRun& run);
// Seeds the run's events in number order through `seedOne` (false: it stopped the run), then the last
// flush; the events in run.leftAsTheyWere are passed over whole. A failed read or write is told for
// its event. True when every event was seeded and written.
bool seedEveryEvent(SeedRun& run, const std::function<bool(qint16)>& seedOne);
// The end of a run (everything committed by now): with collapsed heats the moved log closed and
// where the changes are told; the progress bar hidden.
void endWithSummary(SeedRun& run);

// The completion message of a run, with the line naming the events it left as they were.
QString withEventsLeft(const SeedRun& run, const QString& complete);

// Asks a Yes/No question (once the events written so far are committed); true for Yes.
bool askedYes(SeedRun& run, const char* text, int style, const char* title);

void hideProgress(SeedRun& run);
void showProgress(SeedRun& run);
void drawProgress(SeedRun& run, int done, int total);
