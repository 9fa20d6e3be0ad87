// The Scoring screen's own work on the large synthetic meet (bench/support/synthmeet.h): Clear Points
// over events 1-200 (every entry given points first, as a scoring run leaves them), and the screen's
// load step followed by setoptions (element 18 rebuilt and the setup files written). Each beside a
// baseline in the same run: the same rows cleared by one bare statement, and the setup files written
// alone. Run: build/bench/bench_scoring_screen. The summary holds the figures against their limits.

#include "platform/db/database.h"
#include "scoring/scoringscreen.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/currentmeet.h"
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

constexpr quint32 Seed = 23;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    int entries = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        setupValue(SetupScoringOptions) = QStringLiteral("100011110000000000000000010A   ");
        entries = meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM entries WHERE event BETWEEN 1 AND 200")).toInt();
        std::printf("Synthetic meet (seed %u): %d events, %d entries in events 1-200.\n", Seed, meet.eventNumbers,
                    entries);
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

// Points on every entry, as a scoring run leaves them (outside the timing).
void givePoints()
{
    meetDatabase().execute(QStringLiteral("UPDATE entries SET finalpoints = 7"));
}

void BM_ClearPoints(benchmark::State& state)
{
    theMeet();
    ScoringScreen screen;
    ScoringScreenValues v;
    v.txtstartnum = QStringLiteral("1");
    v.txtendnum = QStringLiteral("200");
    for (auto _ : state) {
        state.PauseTiming();
        givePoints();
        state.ResumeTiming();
        if (!screen.CmdClearPoints(v))
            state.SkipWithError("Clear Points was refused.");
    }
    if (meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM entries WHERE event BETWEEN 1 AND 200 AND "
                                             "finalpoints <> 0")).toInt() != 0)
        state.SkipWithError("Points were left.");
    state.SetItemsProcessed(state.iterations() * theMeet().entries);
}

void BM_ClearPointsBaseline(benchmark::State& state)
{
    theMeet();
    for (auto _ : state) {
        state.PauseTiming();
        givePoints();
        state.ResumeTiming();
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("UPDATE entries SET finalpoints = 0 WHERE event >= ? AND event <= ?"), {1, 200});
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * theMeet().entries);
}

void BM_LoadAndStore(benchmark::State& state)
{
    theMeet();
    for (auto _ : state) {
        ScoringScreen screen;
        ScoringScreenValues v;
        screen.load(v);
        screen.setoptions(v);
        benchmark::DoNotOptimize(v.txtindiv);
    }
    if (setupValue(SetupScoringOptions).size() != 30)
        state.SkipWithError("Element 18 was not stored.");
    state.SetItemsProcessed(state.iterations());
}

void BM_LoadAndStoreBaseline(benchmark::State& state)
{
    theMeet();
    for (auto _ : state)
        savesetup(meetState().SetupValues);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ClearPoints)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClearPointsBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadAndStore)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadAndStoreBaseline)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // Yes to both Clear Points questions.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::YesToQuestions, theMeet,
        {{"Clear Points over events 1-200", "BM_ClearPoints", "BM_ClearPointsBaseline", 0},
         {"the load step and setoptions", "BM_LoadAndStore", "BM_LoadAndStoreBaseline", 0}},
        {{"Clear Points over events 1-200", "BM_ClearPoints", 0.1},
         {"the load step and setoptions", "BM_LoadAndStore", 0.05}},
        5);
}
