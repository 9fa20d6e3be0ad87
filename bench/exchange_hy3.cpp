// HY3 import on the large synthetic meet (bench/support/synthmeet.h: 10,000 swims, 1,500 athletes,
// 200 events, 60 teams) written as an HY3 file by the tests' writer: imported by time into the meet
// emptied of teams, athletes, entries and legs, and previewed into the filled `hstable`. Beside them
// the same rows inserted by plain prepared statements in one transaction. Run:
// build/bench/bench_exchange_hy3.
#include "common/printreport.h"
#include "exchange/hy3import.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/hy3writer.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace
{

// Passed to writeSynthMeet and printed beside the counts, so the figures of a run can be tied to
// the data they came from.
constexpr quint32 Seed = 31;

// Holds what the benchmarks share: the open meet, its counts and the HY3 file in the same
// temporary folder. home comes first because the constructor needs its path at once and the folder
// has to outlast the other members.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QString file = QStringLiteral("synth.hy3");
    qint64 lines = 0;
    qint64 rows = 0; // teams, athletes, entries and legs the file carries
    Meet()
    {
        // The order matters: the meet is written to disk, then opened as the current one, and
        // after that the HY3 lines are taken from the open database. The file therefore carries
        // the full meet, before a benchmark empties it.
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openByStartup(home.path());
        Database& db = *meetState().MeetDatabase;
        const QStringList hy3 = hy3write::meetLines(db);
        lines = hy3.size();
        QFile f(home.path() + QLatin1Char('/') + file);
        // write gives -1 on failure, hence the test for a negative count. A throw here leaves the
        // static in meet() unbuilt, so the next call would try the set-up again.
        if (!f.open(QIODevice::WriteOnly) || f.write(hy3write::bytes(hy3)) < 0)
            throw std::runtime_error("The HY3 file was not written.");
        f.close();
        std::printf("Synthetic meet (seed %u) as HY3: %lld lines, %d teams, %d athletes, %d individual entries, "
                    "%d relay entries.\n",
                    Seed, lines, meet.teams, meet.athletes, meet.individualEntries, meet.relayEntries);
    }
};

// Built on the first call and shared from then on. main hands this function over as the set-up.
Meet& meet()
{
    static Meet m;
    return m;
}

// Works on the current meet's database, so the Meet must have been constructed before. It clears
// the four tables that writtenRows counts.
void emptyMeet()
{
    Database& db = *meetState().MeetDatabase;
    Transaction t(db);
    db.executeScript(QStringLiteral(
        "DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
    t.commit();
}

// Adds the four table counts in one query, so an emptied meet gives 0.
qint64 writtenRows()
{
    Database& db = *meetState().MeetDatabase;
    return db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM teams) + (SELECT count(*) FROM athletes) + "
                                    "(SELECT count(*) FROM entries) + (SELECT count(*) FROM relaynames)"))
        .toLongLong();
}

// preview is 0 to import into the meet and -1 to list into hstable. Folder and file name are
// passed apart, as Meet keeps them.
Hy3ScreenState screenFor(qint16 preview)
{
    Hy3ScreenState s;
    s.folder = meet().home.path();
    s.fileName = meet().file;
    s.previewFlag = preview;
    s.runCounter = 1; // not the screen's first run: no reminder
    return s;
}

void BM_ImportByTime(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        // Emptying the meet and counting its rows stay off the clock. Without the emptying, a
        // second pass would meet the rows of the first.
        state.PauseTiming();
        emptyMeet();
        Hy3ScreenState s = screenFor(0);
        state.ResumeTiming();
        if (!IMPORTHY3BYTIME(s))
            state.SkipWithError("the import stopped");
        state.PauseTiming();
        rows = writtenRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    // rows is the count after the last pass. Multiplying it by the iterations holds because each
    // pass starts from the same emptied meet and the same file.
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Preview(benchmark::State& state)
{
    // A handler that does nothing takes the place of the report preview while the listing is
    // timed. The former one is put back after the loop.
    ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
    qint64 rows = 0;
    for (auto _ : state) {
        Hy3ScreenState s = screenFor(-1);
        if (!IMPORTHY3BYTIME(s))
            state.SkipWithError("the preview stopped");
        state.PauseTiming();
        rows = meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")).toLongLong();
        state.ResumeTiming();
    }
    installReportPreview(old);
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

// The baseline: as many rows of teams, athletes, entries and legs, inserted by plain prepared
// statements in one transaction.
void BM_PlainInserts(benchmark::State& state)
{
    // The counts come from the synthetic meet itself. teams and athletes must be at least 1, since
    // the loops below take remainders by them.
    const qint64 teams = meet().meet.teams;
    const qint64 athletes = meet().meet.athletes;
    const qint64 entries = meet().meet.individualEntries + meet().meet.relayEntries;
    const qint64 legs = meet().meet.relayLegs;
    for (auto _ : state) {
        state.PauseTiming();
        emptyMeet();
        state.ResumeTiming();
        Database& db = *meetState().MeetDatabase;
        Transaction t(db);
        // Preparing the statements and committing are inside the timed part, as is the binding of
        // values.
        Statement team = db.prepare(QStringLiteral("INSERT INTO teams (namee, INITIALS) VALUES (?, ?)"));
        Statement athlete = db.prepare(QStringLiteral(
            "INSERT INTO athletes (First, Last, nickname, MI, SEX, Age, schoolyr, Reg, IR, Club) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'I', ?)"));
        Statement entry = db.prepare(QStringLiteral(
            "INSERT INTO entries (AthleteID, event, seedtime, prelimtime, finaltime, PrelimHeat, PrelimLane, FinalHeat, "
            "FinalLane, PrelimPlace, FinalPlace, ri, exhibition) VALUES (?, ?, ?, ' ', ?, 0, 0, 1, 4, 0, 2, 'I', 0)"));
        Statement leg = db.prepare(QStringLiteral(
            "INSERT INTO relaynames (event, Team, Letter, SEX, Age, namee, RelayID, position, ROUND) "
            "VALUES (?, ?, 'A', 'F', '12', ?, ?, ?, 'F')"));
        for (qint64 i = 0; i < teams; ++i)
            team.execute({QStringLiteral("TEAM %1").arg(i), QStringLiteral("T%1").arg(i)});
        for (qint64 i = 0; i < athletes; ++i)
            athlete.execute({QStringLiteral("FIRST"), QStringLiteral("LAST %1").arg(i), QStringLiteral("NICK"),
                             QStringLiteral("Q"), QStringLiteral("F"), QStringLiteral(" 12"), QStringLiteral(" 7"),
                             QStringLiteral("REG"), i % teams + 1});
        // The remainders spread the entries over athletes and events: with 1,500 athletes, i =
        // 1500 gives athlete 1 again and event 1500 % 200 + 1 = 101.
        for (qint64 i = 0; i < entries; ++i)
            entry.execute({i % athletes + 1, i % 200 + 1, QStringLiteral("   32.45"), QStringLiteral("   32.10")});
        // Four legs make one relay: i = 5 gives relay 5 / 4 + 1 = 2 and position 5 % 4 + 1 = 2.
        for (qint64 i = 0; i < legs; ++i)
            leg.execute({i % 200 + 1, i % teams + 1, i % athletes + 1, i / 4 + 1, i % 4 + 1});
        t.commit();
    }
    const qint64 rows = teams + athletes + entries + legs;
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_PlainInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportByTime)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Both measurements are set against BM_PlainInserts. The names in these lists must match the
    // registered function names.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::YesToQuestions, meet,
        {{"HY3 import by time, per row written", "BM_ImportByTime", "BM_PlainInserts", 0},
         {"HY3 preview, per listing row", "BM_Preview", "BM_PlainInserts", 0}},
        {{"HY3 import by time of the whole file", "BM_ImportByTime", 1.0},
         {"HY3 preview of the whole file", "BM_Preview", 1.0}},
        3);
}
