// The outbound meet-sync document of a first sync of the synthetic meet (10,000 swims, 1,500
// athletes, 200 events, every row provisional, with results and splits): encodeMeet beside plain
// SQLite reading the same rows (entries, athletes, teams, splits, relay legs) in the same run.
// Run: build/bench/bench_sync_document. The summary at the end holds the figure against its limit.

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthresults.h"
#include "sync/syncencode.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 73;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        bench::writeSynthResults(*meetState().MeetDatabase);
        bench::addSynthSession();
        const MeetDocument doc = encodeMeet(*meetState().MeetDatabase);
        std::printf("Synthetic meet (seed %u): %d entries, %d relays, %d athletes, %d events; document %lld "
                    "characters, %lld entries and %lld swimmers in it.\n",
                    Seed, meet.individualEntries, meet.relayEntries, meet.athletes, meet.eventNumbers,
                    static_cast<long long>(doc.body.size()), static_cast<long long>(doc.sent.entries.size()),
                    static_cast<long long>(doc.sent.athletes.size()));
    }
};

Meet& current()
{
    static Meet m;
    return m;
}

void BM_EncodeMeet(benchmark::State& state)
{
    Database& db = *meetState().MeetDatabase;
    qsizetype size = 0;
    for (auto _ : state)
        size = encodeMeet(db).body.size();
    if (size == 0)
        state.SkipWithError("No document.");
    state.SetItemsProcessed(state.iterations());
}

// The same rows read whole through plain statements.
void BM_PlainRead(benchmark::State& state)
{
    Database& db = *meetState().MeetDatabase;
    const char* const queries[] = {
        "SELECT * FROM entries", "SELECT * FROM athletes", "SELECT * FROM teams",
        "SELECT * FROM splits",  "SELECT * FROM relaynames",
    };
    qint64 values = 0;
    for (auto _ : state) {
        for (const char* q : queries) {
            Statement st = db.prepare(QString::fromLatin1(q));
            const int columns = st.columnCount();
            while (st.step()) {
                for (int c = 0; c < columns; ++c)
                    values += st.value(c).isNull() ? 0 : 1;
            }
        }
    }
    benchmark::DoNotOptimize(values);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EncodeMeet)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, current,
        {{"encodeMeet of a first sync against reading its rows", "BM_EncodeMeet", "BM_PlainRead", 0}},
        {{"encodeMeet of a first sync", "BM_EncodeMeet", 1.0}}, 3);
}
