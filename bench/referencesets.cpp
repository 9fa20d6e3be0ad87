// The entry time standards and the record sets on the large synthetic meet
// (bench/support/synthmeet.h, 200 event numbers), with six standards and six record sets added to it
// the way their windows add them (a row per event row): the standards screen's rebuild (SetGrid, the
// work rows and the grid's rows) and its save (SaveCuts, every row of every standard rewritten in one
// transaction); and a switch between two record sets (SaveGrid of the shown set, SetGrid of the next).
// Run: build/bench/bench_referencesets. The summary at the end holds the figures against their limits.

#include "platform/db/database.h"
#include "platform/gridsource.h"
#include "reference/recordsets.h"
#include "reference/timestandards.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace
{

constexpr quint32 Seed = 23;

// The synthetic meet, open as the current meet, with its standards and record sets.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        qputenv("CORVALEN_HOME", QFile::encodeName(home.path()));
        resetSharedState();
        MeetState& s = meetState();
        s.BasePath = home.path();
        s.ProgramFolder = home.path();
        setupValue(SetupMeetFolder) = meet.folder;
        getsetup(s.SetupValues);
        s.MeetFolder = meet.folder;
        OpenDB();
        if (!s.MeetDatabase)
            throw std::runtime_error("the synthetic meet did not open");
        Database& db = meetDatabase();
        Transaction t(db);
        for (int k = 1; k <= 6; ++k) {
            // Standard k: a time for every event row, type k.
            db.execute(QStringLiteral("INSERT INTO cuts (event, Sub, CUT, name, TYPE) SELECT eventnum, "
                                      "COALESCE(sub, ''), printf('%d.%02d', 30 + eventnum % 60 + ?, eventnum % 100), "
                                      "?, ? FROM events ORDER BY eventnum, sub"),
                       {k, QStringLiteral("STANDARD %1").arg(k), QString::number(k)});
            // Record set k: a holder and a time for every event row.
            db.execute(QStringLiteral("INSERT INTO records (event, sub, first, last, team, time, mm, dd, date, "
                                      "low, high, namee) SELECT eventnum, COALESCE(sub, ''), 'Ann', 'Lee', "
                                      "'LAKESIDE', '   1:02.34', '7', '4', '19', ' ', ' ', ? FROM events "
                                      "ORDER BY eventnum, sub"),
                       {QStringLiteral("SET %1").arg(k)});
        }
        t.commit();
        std::printf("Synthetic meet (seed %u): %d event numbers, %d event rows, six standards and six record "
                    "sets.\n",
                    Seed, meet.eventNumbers, meet.eventRows);
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

void BM_StandardsSetGrid(benchmark::State& state)
{
    StandardsGrid g;
    for (auto _ : state) {
        const std::unique_ptr<GridSource> rows = SetGrid(g);
        if (rows->rowCount() != theMeet().meet.eventRows || g.StandardCount != 6)
            state.SkipWithError("The grid did not show every event row with six standards.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

void BM_StandardsSaveCuts(benchmark::State& state)
{
    StandardsGrid g;
    const std::unique_ptr<GridSource> rows = SetGrid(g);
    for (auto _ : state)
        if (!SaveCuts(g))
            state.SkipWithError("The save failed.");
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

void BM_RecordSetSwitch(benchmark::State& state)
{
    RecordsScreen s;
    openRecordsScreen(s);
    s.ShownSetName = QStringLiteral("SET 1");
    SetGrid(s, false);
    int next = 2;
    for (auto _ : state) {
        if (!SaveGrid(s))
            state.SkipWithError("The save failed.");
        s.ShownSetName = QStringLiteral("SET %1").arg(next);
        next = next % 6 + 1;
        SetGrid(s, false);
        if (s.rows.value(1, RecTime).toString().trimmed() != QLatin1String("1:02.34"))
            state.SkipWithError("The set was not shown.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

BENCHMARK(BM_StandardsSetGrid)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_StandardsSaveCuts)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_RecordSetSwitch)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::BenchProgram program(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk);
    theMeet();
    return bench::runWithSummary(argc, argv, {},
                                 {{"time standards, rebuild of the grid, 200 events", "BM_StandardsSetGrid", 0.05},
                                  {"time standards, save, 200 events", "BM_StandardsSaveCuts", 0.05},
                                  {"record sets, switch to another set (save and show)", "BM_RecordSetSwitch", 0.05}},
                                 3);
}
