// The results-entry screen on the large synthetic meet (bench/support/synthmeet.h), seeded: every
// entry gets a heat and a lane of its event in entry order. Figures: loading the largest round into
// the working table and binding the grid to it (getevent + Link), building the event list
// (SetEvents), and stepping through every round with Next Event from the first, nothing edited.
// The screen's logic runs without its window (results/resultscontroller.h over a view that shows
// nothing). Every load writes the working table in one transaction of the meet file, so the stepping
// figure holds one durable commit (the disk's sync) per round besides the processor time.
// Run: build/bench/bench_results_screen.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "results/resultscontroller.h"
#include "results/resultsevents.h"
#include "results/resultsgrid.h"
#include "results/resultsload.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthrounds.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 19;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    int largestEvent = 0;
    int largestRows = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openByStartup(home.path());
        Database& db = *meetState().MeetDatabase;
        const int lanes = meetState().LaneCount;
        // The largest event grows to 400 entries, so that its round has the size of a large final.
        largestEvent = bench::growLargestEvent(db, 400);
        // Seeding as entry order: heats of `lanes` swimmers in both rounds; every prelim has a result,
        // so that Next Event reaches every finals round.
        bench::seedInEntryOrder(
            db, lanes,
            QStringLiteral("prelimtime = CASE WHEN trim(ifnull(prelimtime, '')) <> '' THEN prelimtime WHEN "
                           "trim(ifnull(seedtime, '')) <> '' THEN seedtime ELSE '100.00' END"));
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT count(*) FROM entries WHERE event = ? AND val(ifnull(scr, 0)) <> -1 AND "
                           "val(ifnull(bonus, 0)) <> -1"),
            {largestEvent});
        largestRows = rs.field(0).toInt();
        std::printf(
            "Synthetic meet (seed %u): %d athletes, %d events, %d individual entries; largest round: event "
            "%d with %d entries in heats of %d.\n",
            Seed, meet.athletes, meet.eventNumbers, meet.individualEntries, largestEvent, largestRows, lanes);
    }
};

Meet& synth()
{
    static Meet m;
    return m;
}

void BM_LoadLargestRound(benchmark::State& state)
{
    ResultsScreenState s;
    bench::chooseEvent(s, synth().largestEvent);
    for (auto _ : state) {
        s.RoundOption = 1;
        if (getevent(s) != LoadOutcome::Loaded)
            state.SkipWithError("The largest round did not load.");
        bindWorkTable(s, linkSql(s));
        benchmark::DoNotOptimize(s.GridRecords->rowCount());
    }
    state.counters["rows"] = s.GridRecords ? s.GridRecords->rowCount() : 0;
}

void BM_SetEvents(benchmark::State& state)
{
    ResultsScreenState s;
    for (auto _ : state) {
        SetEvents(s);
        benchmark::DoNotOptimize(s.EventLines.size());
    }
    state.counters["lines"] = static_cast<double>(s.EventLines.size());
}

void BM_StepEveryRound(benchmark::State& state)
{
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        meetState().LastResultsEvent = 0;
        ResultsScreenState s;
        HeadlessResultsView view;
        ResultsController logic(s, view);
        logic.startUp();
        logic.afterShown();
        state.ResumeTiming();
        steps = 0;
        while (s.EventIndex < s.EventLines.size() - 1) {
            const int before = s.EventIndex;
            logic.cmdnext_Click();
            ++steps;
            if (s.EventIndex <= before) {
                std::printf("Next Event stayed on line %d: %s\n", before,
                            qPrintable(s.EventLines.at(before)));
                break;
            }
        }
    }
    state.counters["rounds"] = steps + 1;
}

BENCHMARK(BM_LoadLargestRound)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_SetEvents)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_StepEveryRound)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::DefaultButton, synth, {},
                             {{"getevent + Link of the largest round", "BM_LoadLargestRound", 0.050},
                              {"SetEvents", "BM_SetEvents", 0.050},
                              {"Next Event through every round", "BM_StepEveryRound", 1.0}},
                             3);
}
