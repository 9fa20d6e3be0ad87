// The entries-only syncer on the synthetic meet (10,000 swims, 1,500 athletes, 200 events) with
// every entry's dbid provisional: encodeMeet beside a plain read of the same entry rows, and a reply
// of 10,000 REMAP elements applied beside the same 10,000 id updates through the plain SQLite C API
// in one transaction.
// Run: build/bench/bench_sync_legacy. The summary at the end holds the figures against their limits.

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "sync/meetentrysyncer.h"
#include "sync/replytable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace
{

constexpr quint32 Seed = 42;

// Built on the first call of meet() and shared by the four benchmarks, so they work on one meet
// file. The temporary folder is removed with this object, which is why it lives in a static and
// not in a benchmark.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QList<qint64> rowids;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        Database& db = meetDatabase();
        // Each entry gets a distinct negative id that can be worked out from its row: rowid 7 gets
        // dbid -7. BM_ApplyRemaps relies on this when it writes tmpid values from rowids alone.
        db.execute(QStringLiteral("UPDATE entries SET dbid = -rowid"));
        // The rows both remap benchmarks update. With more than 10,000 entries the rest keep their
        // negative ids, and with fewer the list is simply shorter.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT rowid AS rid FROM entries ORDER BY rowid LIMIT 10000"));
        for (; !rs.eof(); rs.moveNext())
            rowids.append(rs.field(QStringLiteral("rid")).toLongLong());
        std::printf("Synthetic meet (seed %u): %d entries, %d athletes, %d events; %lld provisional ids remapped.\n", Seed,
                    meet.individualEntries, meet.athletes, meet.eventNumbers, static_cast<long long>(rowids.size()));
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

// Back to the provisional ids before each remap.
void resetIds()
{
    // A remap leaves rowid 7 at 500007; this makes it -7 again, so the next run finds the same
    // tmpid values to replace.
    meetDatabase().execute(QStringLiteral("UPDATE entries SET dbid = -rowid"));
}

void BM_EncodeMeet(benchmark::State& state)
{
    meet();
    MeetEntrySyncer syncer;
    qsizetype size = 0;
    for (auto _ : state)
        size = syncer.encodeMeet().size();
    // Guards the timing: a syncer that found few or no entries would return quickly and look fast.
    // Only the last document's size is looked at.
    if (size < 1000000)
        state.SkipWithError("The document is too short.");
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainEntryRead(benchmark::State& state)
{
    meet();
    for (auto _ : state) {
        // Picks provisional entries only, so it needs the negative ids set up by Meet. The inner
        // joins leave out an entry whose athlete or team has no row.
        Recordset rs = meetDatabase().openRecordset(QStringLiteral(
            "SELECT entries.*, teams.* FROM entries INNER JOIN athletes ON athletes.id = entries.athleteid "
            "INNER JOIN teams ON athletes.club = teams.teamid WHERE entries.dbid < 0 "
            "ORDER BY teams.teamid, athletes.id"));
        qint64 n = 0;
        // One field per row is turned into text, and the sum handed to DoNotOptimize keeps that
        // work from being dropped.
        for (; !rs.eof(); rs.moveNext())
            n += rs.field(QStringLiteral("seedtime")).toString().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ApplyRemaps(benchmark::State& state)
{
    Meet& m = meet();
    QByteArray text = "<Corvalen><Team success=\"1\"/>\n";
    for (qint64 r : m.rowids)
        text += "<REMAP entity=\"IEntry\" tmpid=\"-" + QByteArray::number(r) + "\" dbid=\"" +
                QByteArray::number(500000 + r) + "\"/>\n";
    text += "</Corvalen>";
    // Built and parsed before the loop, so only applying the remaps is timed. Rowid 7 becomes
    // tmpid "-7" with dbid "500007".
    const ReplyTable reply = ReplyTable::parse(text);
    MeetEntrySyncer syncer;
    for (auto _ : state) {
        state.PauseTiming();
        // Needed before each pass, as the previous one has already replaced the ids the reply
        // refers to; paused so that it does not count.
        resetIds();
        state.ResumeTiming();
        if (syncer.applyRemaps(reply) != m.rowids.size())
            state.SkipWithError("Not every id was replaced.");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainRemaps(benchmark::State& state)
{
    Meet& m = meet();
    for (auto _ : state) {
        state.PauseTiming();
        resetIds();
        state.ResumeTiming();
        // A connection of its own, opened and closed inside the timed part, while the store's
        // connection to the same file stays open; hence the busy timeout.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(m.meet.databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the meet file does not open");
        sqlite3_busy_timeout(db, 5000);
        // Takes the write lock at once, so any wait for the other connection happens here and not
        // at the first update. The single transaction also spares a commit per row.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE entries SET dbid = ? WHERE rowid = ?", -1, &st, nullptr);
        for (qint64 r : m.rowids) {
            // The same new ids as in the reply of BM_ApplyRemaps, so both sides store equal
            // values.
            sqlite3_bind_int64(st, 1, 500000 + r);
            sqlite3_bind_int64(st, 2, r);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        // The statement goes before its connection, since sqlite3_close_v2 keeps a connection
        // alive while statements on it remain.
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    state.SetItemsProcessed(state.iterations());
}

// The reads are registered ahead of the remaps, whose last pass leaves positive ids that
// BM_PlainEntryRead would not select.
BENCHMARK(BM_EncodeMeet)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PlainEntryRead)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ApplyRemaps)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PlainRemaps)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

// Passing meet as a function lets the data be built by the program helper. The strings repeat the
// benchmark function names, so rename both together.
int main(int argc, char** argv)
{
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, meet,
                             {{"MeetEntrySyncer::encodeMeet against a plain read of its entry rows",
                               "BM_EncodeMeet", "BM_PlainEntryRead", 0},
                              {"10,000 REMAP elements applied against plain SQLite updates", "BM_ApplyRemaps",
                               "BM_PlainRemaps", 0}},
                             {{"encodeMeet of the synthetic meet", "BM_EncodeMeet", 1.0},
                              {"10,000 REMAP elements applied", "BM_ApplyRemaps", 1.0}},
                             3);
}
