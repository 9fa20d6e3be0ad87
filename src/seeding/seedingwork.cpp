/*
 * Loads one event's entries into a run, offers helpers for selecting and sorting them, and writes
 * changed rows back in batches. A seeding routine calls loadSeedEvent, marks rows of run.Entries
 * as written, then calls storeSeedEvent; the SeedStore held in run.store collects several events
 * in one transaction until a flush commits them. Moved-log lines travel with their batch and reach
 * the log on disk only after its commit. Messages sent through tell flush first, and DbError
 * travels up to seedEveryEvent or finishSeedEvents, where tellRunFailure settles the batch and
 * names the events that were not seeded. Positions returned by the selection helpers index
 * run.Entries, so they hold only until the next load.
 */
#include "seeding/seedingwork.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/lanepatterns.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/updsql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace m = seedmsg;
using updsql::text;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

constexpr int kLogNumbers = 999;
// The longest a batch of events stays uncommitted: another computer waits no longer than this for
// the file, as the busy retries of a shared write do.
constexpr qint64 kBatchMilliseconds = SharedWriteWaitMs;

// Null reads as 0 and stored whole numbers pass through unchanged. Anything else goes through its
// text and Val, and the cast drops a fraction: 2.7 becomes 2.
qint64 longOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    return static_cast<qint64>(Val(v.toString()));
}

// Like longOf, but a stored whole number outside the range of int is clamped instead of wrapping:
// 3000000000 becomes 2147483647.
int intOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    // Whole numbers as stored need no parsing; anything else is read as the system reads a text.
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return static_cast<int>(std::clamp<qlonglong>(v.toLongLong(), std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    return static_cast<int>(Val(v.toString()));
}

// The columns an update sets, one bit each; statements are made once per set of columns.
enum Column : unsigned { CourseBit = 1, KeyBit = 2, PHBit = 4, PLBit = 8, FHBit = 16, FLBit = 32 };

QString updateFor(unsigned columns)
{
    // HASCHANGED is set whatever the bits are, so with columns 0 the statement still marks the
    // row. With PHBit and PLBit (12) it continues ", PRELIMHEAT = ?, PRELIMLANE = ? WHERE EID =
    // ?".
    QString sql = QStringLiteral("UPDATE entries SET HASCHANGED = -1");
    // The order here fixes the order of the question marks. SeedStore::store appends its values in
    // the same order, so a new column has to take the same place in both lists, or values land in
    // the wrong fields.
    const std::pair<unsigned, const char*> names[] = {{CourseBit, "SEEDCOURSE"}, {KeyBit, "CourseOrder"},
                                                      {PHBit, "PRELIMHEAT"},     {PLBit, "PRELIMLANE"},
                                                      {FHBit, "FINALHEAT"},      {FLBit, "FINALLANE"}};
    for (const auto& [bit, name] : names)
        if (columns & bit)
            sql += QStringLiteral(", %1 = ?").arg(QLatin1String(name));
    return sql + QStringLiteral(" WHERE EID = ?");
}

QString meetFolderPath()
{
    // The folder from the setup wins; when it is blank the one in the meet state is used. An empty
    // result of safeJoin comes back as an empty path, which openMovedLog takes as having no
    // folder; otherwise resolveCaseBlind supplies the path, and the joined text serves only as the
    // test.
    const MeetState& s = meetState();
    QString folder = setupValue(SetupMeetFolder).trimmed();
    if (folder.isEmpty())
        folder = s.MeetFolder;
    const QString joined = safeJoin(s.BasePath, folder);
    return joined.isEmpty() ? QString() : resolveCaseBlind(s.BasePath, folder);
}

// Runs `write`; while another computer holds the file it is tried again, 0.05 second after each
// failure, until the run's wait is over; then the last error goes to the caller.
template <typename F> auto whileBusy(const SeedRun& run, F&& write)
{
    // The time runs from before the first try, and `write` is called at least once even with a
    // wait of 0. It may be called several times, so it must be something that can be repeated
    // after a busy failure.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return write();
        } catch (const DbError& e) {
            // An error other than busy leaves at once, since waiting would not cure it. The time
            // is checked before the sleep, so the last try can come slightly after the wait is
            // over.
            if (!e.isBusy() || waited.elapsed() >= run.busyWaitMs)
                throw;
        }
        QThread::msleep(SeedRun::BusyTryMs);
    }
}

} // namespace

void SeedValue::read(const QVariant& v)
{
    // Emptiness is kept apart from the number because intOf turns null into 0, and an empty field
    // must stay distinct from a stored 0.
    m_empty = v.isNull();
    m_stored = intOf(v);
}

void loadSeedEvent(SeedRun& run, qint16 number)
{
    // The run is switched to the new event and emptied before the query, so a failed read can't
    // leave rows of the previous event under the new number.
    run.SeedEvent = number;
    run.Entries.clear();
    run.EventEntries.clear();
    run.pendingLog.clear();
    // The fields are read below by position, r.at(0) to r.at(19), so a change to the select list
    // must be matched there. The left joins keep an entry whose athlete or team row is missing.
    const auto rows = updsql::rows(
        meetDatabase(),
        QStringLiteral("SELECT e.EID, e.ATHLETEID, e.SEEDTIME, e.SEEDCOURSE, e.CourseOrder, e.EXHIBITION, "
                       "e.Bonus, e.scr, e.SUBB, e.PRELIMHEAT, e.PRELIMLANE, e.FINALHEAT, e.FINALLANE, a.ID, "
                       "a.FIRST, a.LAST, a.CLUB, t.TEAMID, t.NAMEE, e.combineevent FROM entries AS e "
                       "LEFT JOIN athletes AS a ON a.ID = e.ATHLETEID "
                       "LEFT JOIN teams AS t ON t.TEAMID = a.CLUB WHERE e.EVENT = ? ORDER BY e.rowid"),
        {int(number)});
    run.Entries.reserve(rows.size());
    for (const QVariantList& r : rows) {
        SeedEntry e;
        e.EID = r.at(0).toLongLong();
        e.athleteid = longOf(r.at(1));
        e.seedtime = text(r.at(2));
        e.seed = Val(e.seedtime);
        e.SeedCourse = text(r.at(3));
        e.courseorder.read(r.at(4));
        e.exhibition = intOf(r.at(5));
        e.bonus = intOf(r.at(6));
        e.scr = intOf(r.at(7));
        e.subb = text(r.at(8));
        e.PrelimHeat.read(r.at(9));
        e.PrelimLane.read(r.at(10));
        e.FinalHeat.read(r.at(11));
        e.FinalLane.read(r.at(12));
        // This tests the ID from the athletes table, not the one in the entry. An entry with
        // ATHLETEID 57 and no such athlete keeps athleteid 57 but has athleteFound false, a club
        // of 0 and no team.
        e.athleteFound = !r.at(13).isNull();
        e.first = text(r.at(14));
        e.last = text(r.at(15));
        e.club = longOf(r.at(16));
        e.teamFound = !r.at(17).isNull();
        e.teamName = text(r.at(18));
        e.combineevent = Val(text(r.at(19)));
        run.Entries.push_back(std::move(e));
    }
}

// The events of a run written and not yet committed: one transaction holding a savepoint per event.
class SeedStore
{
public:
    void store(SeedRun& run);
    void flush(SeedRun& run);
    bool pending() const { return m_batch != nullptr; }
    // Drops what is not committed (after a failure that was told).
    void drop();

    // First and last event of a batch whose commit failed; lostFrom 0 means that no commit has
    // failed. drop leaves both alone, so tellRunFailure can still read them after the rollback.
    qint16 lostFrom = 0;
    qint16 lostTo = 0;

private:
    // Set exactly while a batch is open; the other batch fields have meaning only then.
    std::unique_ptr<Transaction> m_batch;
    // Prepared updates keyed by their set of column bits. They outlive a successful flush and are
    // reused by later batches of the run.
    std::map<unsigned, Statement> m_statements;
    QElapsedTimer m_opened;
    qint16 m_first = 0;
    qint16 m_last = 0;
    // Lines of events stored but not yet committed. They wait here so that the log does not report
    // a move that was rolled back.
    QStringList m_log;
};

void SeedStore::store(SeedRun& run)
{
    // An event with no written rows but with log lines still goes through the batch, so its lines
    // come out in order with those of its neighbours. With neither, no transaction is opened and
    // no lock is taken.
    const bool anything =
        std::any_of(run.Entries.begin(), run.Entries.end(), [](const SeedEntry& e) { return e.written; });
    if (!anything && run.pendingLog.isEmpty())
        return;
    Database& db = meetDatabase();
    if (!m_batch) {
        m_batch = whileBusy(run, [&] { return std::make_unique<Transaction>(db); });
        m_opened.start();
        // Set only when a batch opens, so it stays at the batch's first event while m_last moves
        // on.
        m_first = run.SeedEvent;
    }
    {
        // The event's own unit: a failing row undoes the rows of this event only.
        Transaction event(db);
        for (const SeedEntry& e : run.Entries) {
            if (!e.written)
                continue;
            // The bits and the values are gathered side by side: each bit set adds one value, in
            // the order of the names in updateFor. With only a final heat and lane given, columns
            // is 16 + 32 = 48 and params holds heat, lane, EID.
            unsigned columns = 0;
            QVariantList params;
            if (e.newSeedCourse) {
                columns |= CourseBit;
                params << *e.newSeedCourse;
            }
            const std::pair<const SeedValue*, Column> fields[] = {{&e.courseorder, KeyBit},
                                                                  {&e.PrelimHeat, PHBit},
                                                                  {&e.PrelimLane, PLBit},
                                                                  {&e.FinalHeat, FHBit},
                                                                  {&e.FinalLane, FLBit}};
            for (const auto& [field, bit] : fields) {
                // Only fields given a new value are written; the others keep what the table holds.
                if (field->given) {
                    columns |= bit;
                    params << *field->given;
                }
            }
            // The EID goes last because the WHERE clause holds the last question mark.
            params << e.EID;
            auto it = m_statements.find(columns);
            if (it == m_statements.end())
                it = m_statements.emplace(columns, db.prepare(updateFor(columns))).first;
            it->second.execute(params);
        }
        event.commit();
    }
    // Reached only once the event's rows stand. If a row throws, m_last does not move and the
    // event's log lines do not join those of the batch.
    m_last = run.SeedEvent;
    m_log << run.pendingLog;
    run.pendingLog.clear();
    // The age is checked only here, after an event is stored; no timer commits a batch in between.
    // As this flush can throw, a DbError from store may concern the whole batch and not just this
    // event.
    if (m_opened.elapsed() >= kBatchMilliseconds)
        flush(run);
}

void SeedStore::flush(SeedRun& run)
{
    // With no open batch there is nothing to commit, so callers may flush at any time, even twice
    // in a row.
    if (!m_batch)
        return;
    try {
        whileBusy(run, [&] { m_batch->commit(); });
    } catch (const DbError&) {
        // The range is noted for the later message, then the batch is rolled back, so no
        // half-committed batch stays open when the error goes up.
        lostFrom = m_first;
        lostTo = m_last;
        drop();
        throw;
    }
    // The transaction is let go before the log is written, so the message box below can't keep the
    // database locked.
    m_batch.reset();
    // Taking the lines out empties m_log, so the next flush does not append them a second time.
    const QStringList lines = std::exchange(m_log, QStringList());
    if (lines.isEmpty() || run.MovedLogPath.isEmpty())
        return;
    if (appendLines1252(run.MovedLogPath, lines)) {
        run.MovedLogWritten = 1;
    } else if (!run.logFailureTold) {
        // Told once for each log, as openMovedLog resets the flag; otherwise every later batch
        // would bring up the same message. The seeding itself is committed by now and carries on.
        run.logFailureTold = true;
        MsgBox(L(m::LogNotWritten).arg(run.MovedLogPath), vb::Exclamation);
    }
}

void SeedStore::drop()
{
    m_statements.clear();
    m_log.clear();
    m_batch.reset(); // rolls back
}

void storeSeedEvent(SeedRun& run)
{
    // Made on first use, so an event can also be stored without a RunStore. In that case nothing
    // commits the batch at the end on its own, and the caller must flush.
    if (!run.store)
        run.store = std::make_shared<SeedStore>();
    run.store->store(run);
}

void flushSeedEvents(SeedRun& run)
{
    if (run.store)
        run.store->flush(run);
}

void commitSeedEvent(SeedRun& run)
{
    storeSeedEvent(run);
    flushSeedEvents(run);
}

int tell(SeedRun& run, const QString& text, int style, const QString& title)
{
    // If this commit fails the exception skips the message, so the director is not told of a
    // result that was rolled back.
    flushSeedEvents(run);
    return MsgBox(text, style, title);
}

// The first RunStore to find no store on the run makes it and owns it. One made further in, while
// a store exists, is not the owner: it neither commits nor drops, and its events stay in the outer
// run's batch.
RunStore::RunStore(SeedRun& run) : m_run(run), m_owner(!run.store)
{
    if (m_owner)
        m_run.store = std::make_shared<SeedStore>();
}

RunStore::~RunStore()
{
    // The flush below can throw, and an exception leaving a destructor would end the program,
    // hence the resumeNext around it.
    if (!m_owner || !m_run.store)
        return;
    // Every way out of a run commits before it speaks; anything left is committed here.
    if (m_run.store->pending())
        resumeNext([this] { m_run.store->flush(m_run); });
    m_run.store.reset();
}

void readLanePattern(SeedRun& run, int lanes)
{
    // Positions count from 1 and slot 0 is not used. Clearing first leaves 0 in the positions that
    // a shorter standard pattern does not fill.
    run.LanePatternRow.fill(0);
    QString select = QStringLiteral("SELECT NUM1");
    for (int p = 2; p <= 12; ++p)
        select += QStringLiteral(", NUM%1").arg(p);
    const auto rows = updsql::rows(
        meetDatabase(), select + QStringLiteral(" FROM lanes WHERE NUM = ? ORDER BY rowid LIMIT 1"), {lanes});
    if (rows.empty()) {
        // No row for this count (an event seeded on fewer lanes than the pool's): the standard one.
        const std::span<const int> standard = standardLanePattern(lanes);
        // The standard pattern counts from 0 and the row from 1, so its first lane goes to slot 1.
        for (size_t p = 0; p < standard.size(); ++p)
            run.LanePatternRow[p + 1] = static_cast<qint16>(standard[p]);
        return;
    }
    for (int p = 1; p <= 12; ++p)
        run.LanePatternRow[p] = static_cast<qint16>(intOf(rows.front().at(p - 1)));
}

int patternPosition(const SeedRun& run, int lane, int lanes)
{
    // The search stops at the lane count, so what a row holds beyond it is ignored. With 3, 4, 2,
    // 5, 1, 6 in slots 1 to 6, lane 2 gives position 3.
    for (int p = 1; p <= std::min(lanes, 12); ++p)
        if (run.LanePatternRow[p] == lane)
            return p;
    return 0;
}

int compareNames(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

std::vector<int> entriesWhere(const SeedRun& run, const std::function<bool(const SeedEntry&)>& keep)
{
    std::vector<int> out;
    for (int i = 0; i < int(run.Entries.size()); ++i)
        if (keep(run.Entries[i]))
            out.push_back(i);
    return out;
}

QStringList athleteTwiceWarnings(const SeedRun& run)
{
    // Entries without an athlete row are left out, as there would be no name to put in the
    // warning.
    std::vector<int> rows = entriesWhere(run, [](const SeedEntry& e) { return e.athleteFound; });
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int x, int y) { return run.Entries[x].athleteid < run.Entries[y].athleteid; });
    QStringList warnings;
    // After sorting by athlete, repeats stand next to each other, so comparing neighbours is
    // enough. An athlete entered three times gives two warnings.
    for (size_t i = 1; i < rows.size(); ++i) {
        const SeedEntry& b = run.Entries[rows[i]];
        if (run.Entries[rows[i - 1]].athleteid == b.athleteid)
            warnings << L(m::AthleteTwice).arg(b.first.trimmed().toUpper(), b.last.trimmed().toUpper());
    }
    return warnings;
}

void sortByFinalHeatAndLane(const SeedRun& run, std::vector<int>& positions)
{
    std::stable_sort(positions.begin(), positions.end(), [&](int x, int y) {
        const SeedEntry& a = run.Entries[x];
        const SeedEntry& b = run.Entries[y];
        // The lane counts only between equal heats: heat 1 lane 6 comes before heat 2 lane 3.
        if (a.FinalHeat.sortKey() != b.FinalHeat.sortKey())
            return a.FinalHeat.sortKey() < b.FinalHeat.sortKey();
        return a.FinalLane.sortKey() < b.FinalLane.sortKey();
    });
}

bool openMovedLog(SeedRun& run)
{
    // The state of an earlier log is cleared first, so each failure below leaves no path and flush
    // then appends nothing. The failures also set CollapseHeats to 0, which keeps endWithSummary
    // from speaking of a log.
    run.MovedLogPath.clear();
    run.logFailureTold = false;
    const QString folder = meetFolderPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        MsgBox(L(m::LogNotMade).arg(folder), vb::Exclamation);
        run.CollapseHeats = 0;
        return false;
    }
    // Names are gathered in lower case, folders and hidden files included, because a file system
    // may or may not tell case apart. With MOVED1.TXT and moved2.txt present, the new log is
    // moved3.txt.
    QSet<QString> taken;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        taken.insert(name.toLower());
    for (int n = 1; n <= kLogNumbers; ++n) {
        const QString name = QStringLiteral("moved%1.txt").arg(n);
        if (taken.contains(name))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        // Made new: an earlier log of that name is never truncated.
        QFile file(path);
        // NewOnly also refuses a file that another computer made after the folder was listed. That
        // ends the attempt with a message instead of going on to the next number.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            MsgBox(L(m::LogNotMade).arg(path), vb::Exclamation);
            run.CollapseHeats = 0;
            return false;
        }
        // The file is not held open; flush appends to it later by its path.
        file.close();
        run.MovedLogPath = path;
        return true;
    }
    MsgBox(L(m::NoLogName).arg(folder), vb::Exclamation);
    run.CollapseHeats = 0;
    return false;
}

void closeMovedLog(SeedRun& run)
{
    // MovedLogPath is left standing because endWithSummary names it in its message after calling
    // this.
    run.pendingLog.clear();
}

void reverseHeats(SeedRun& run, bool prelims)
{
    // Only entries that take part and have a heat above 0 are turned round; an empty or zero heat
    // stays as it is.
    std::vector<int> chosen = entriesWhere(run, [&](const SeedEntry& e) {
        return e.takesPart() && (prelims ? e.PrelimHeat : e.FinalHeat).value() > 0;
    });
    std::stable_sort(chosen.begin(), chosen.end(), [&](int x, int y) {
        const SeedEntry& a = run.Entries[x];
        const SeedEntry& b = run.Entries[y];
        return (prelims ? a.PrelimHeat : a.FinalHeat).value() <
               (prelims ? b.PrelimHeat : b.FinalHeat).value();
    });
    // The selection is replaced even when nothing was chosen, and it keeps the order of the heats
    // before the reversal.
    run.EventEntries = chosen;
    if (chosen.empty())
        return;
    SeedEntry& lastRow = run.Entries[chosen.back()];
    // Copied as a number before the loop, since the loop also rewrites the heat of the row it came
    // from.
    const int highest = (prelims ? lastRow.PrelimHeat : lastRow.FinalHeat).value();
    run.SeedHeats = static_cast<qint16>(highest);
    for (int i : chosen) {
        SeedEntry& e = run.Entries[i];
        SeedValue& heat = prelims ? e.PrelimHeat : e.FinalHeat;
        // With a highest heat of 3, heat 1 becomes 3, heat 2 stays 2 and heat 3 becomes 1. The
        // rows are only marked here; the caller still has to store the event.
        heat.give(highest - heat.value() + 1);
        e.written = true;
    }
}

void ReverseTheHeats(SeedRun& run)
{
    reverseHeats(run, isPrelimFinalFormat(currentEvent().CurEventFormat));
}

QString failureWords(const DbError& e)
{
    qWarning("seeding: %s", qUtf8Printable(e.message()));
    QString words = e.isBusy() ? e.message() : notSavedReason(e);
    // Cuts a trailing statement in brackets: "disk full [UPDATE entries]" becomes "disk full".
    // Words that begin with the bracket are left whole, so the message is not emptied.
    const qsizetype statement = words.indexOf(QStringLiteral(" ["));
    if (statement > 0 && words.endsWith(QLatin1Char(']')))
        words.truncate(statement);
    return words;
}

void tellRunFailure(SeedRun& run, const DbError& e, qint16 event)
{
    // The events before the failing one keep their heats: they are committed first.
    qint16 from = event;
    qint16 to = event;
    if (run.store) {
        // With lostFrom 0 the failure was not in a commit, so the earlier events can still be
        // saved. If events 4 to 6 wait in the batch and a row of event 7 fails, 4 to 6 are
        // committed and only 7 is named.
        if (run.store->lostFrom == 0) {
            try {
                run.store->flush(run);
            } catch (const DbError&) {
                qWarning("seeding: the events before event %d were not committed either", int(event));
            }
        }
        // A lost batch widens the range: if the commit of events 4 to 6 fails while event 7 is
        // being handled, the message names 4 to 7. The larger number is taken because the failing
        // event may lie after the batch.
        if (run.store->lostFrom > 0) {
            from = run.store->lostFrom;
            to = std::max(run.store->lostTo, event);
        }
        // Clears whatever is left, so the RunStore finds nothing pending and doesn't try to commit
        // again.
        run.store->drop();
    }
    // Whatever the cause, the events left as they were are named; a lock in the results save's words.
    if (e.isBusy())
        qWarning("seeding: %s", qUtf8Printable(e.message()));
    const QString why = e.isBusy() ? L(LockedReason) : failureWords(e);
    // The order of the tests matters: a range first, then a single event, and only then the
    // failures before the first event, where `from` is 0.
    if (from > 0 && from < to)
        MsgBox(L(m::EventsNotSeeded).arg(from).arg(to).arg(why), vb::Critical);
    else if (from > 0)
        MsgBox(L(m::EventNotSeeded).arg(from).arg(why), vb::Critical);
    else if (e.isBusy())
        MsgBox(why);
    else
        MsgBox(L(m::NotStarted).arg(why), vb::Critical);
    hideProgress(run);
    closeMovedLog(run);
}

bool finishSeedEvents(SeedRun& run)
{
    try {
        flushSeedEvents(run);
    } catch (const DbError& e) {
        tellRunFailure(run, e, run.SeedLastEvent);
        return false;
    }
    return true;
}

void endWithSummary(SeedRun& run)
{
    if (run.CollapseHeats == 1) {
        closeMovedLog(run);
        if (run.MovedLogWritten == 1)
            MsgBox(L(m::ChangesSaved).arg(run.MovedLogPath), vb::Information, L(m::ChangesSavedTitle));
        else
            MsgBox(L(m::NoChanges), vb::Information, L(m::NoChangesTitle));
    }
    hideProgress(run);
}

bool seedEveryEvent(SeedRun& run, const std::function<bool(qint16)>& seedOne)
{
    // An int counter, since a qint16 could not go past a last event of 32767 and the loop would
    // not end.
    for (int number = run.SeedFirstEvent; number <= run.SeedLastEvent; ++number) {
        if (run.leftAsTheyWere.contains(static_cast<qint16>(number)))
            continue;
        try {
            // A routine that stops the run skips the final flush; events still in the batch are
            // then committed when the owning RunStore ends.
            if (!seedOne(static_cast<qint16>(number)))
                return false;
        } catch (const DbError& e) {
            tellRunFailure(run, e, static_cast<qint16>(number));
            return false;
        }
    }
    return finishSeedEvents(run);
}

QString withEventsLeft(const SeedRun& run, const QString& complete)
{
    if (run.leftAsTheyWere.isEmpty())
        return complete;
    // With events 4 and 9 left out, "4, 9" goes into a line set off from the completion text by a
    // blank one.
    QStringList numbers;
    for (const qint16 n : run.leftAsTheyWere)
        numbers << QString::number(n);
    return complete + QStringLiteral("\r\r") + L(m::LeftAsTheyWere).arg(numbers.join(QStringLiteral(", ")));
}

bool askedYes(SeedRun& run, const char* text, int style, const char* title)
{
    return tell(run, L(text), style, L(title)) == vb::Yes;
}

void hideProgress(SeedRun& run)
{
    // The progress callbacks are optional and calling an empty std::function throws, so all three
    // helpers test theirs first.
    if (run.showProgress)
        run.showProgress(false);
}

void showProgress(SeedRun& run)
{
    if (run.showProgress)
        run.showProgress(true);
}

void drawProgress(SeedRun& run, int done, int total)
{
    if (run.dobar)
        run.dobar(static_cast<qint16>(done), static_cast<qint16>(total));
}
