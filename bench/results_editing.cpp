// Results editing on the large synthetic meet (bench/support/synthmeet.h): one typed time committed
// into the results grid's Time cell, with the watch time it writes to the athlete's entry, and one
// splits editor's first opening (33 rows) and its tidying after Exit, through the screen's own logic
// (results/typedentry.h, results/splits.h).
// Run: build/bench/bench_results_editing. The summary at the end holds the figures against their limits.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/resultsstate.h"
#include "results/splits.h"
#include "results/typedentry.h"
#include "store/meetstate.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 29;

class MapRow final : public TypedEntryRow
{
public:
    QString cell(int col) const override { return cells.value(col); }
    void setCell(int col, const QString& value) override { cells[col] = value; }
    QMap<int, QString> cells;
};

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    Meet() { meet = bench::writeSynthMeet(home.path(), 1, Seed); }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void openMeet()
{
    resetSharedState();
    meetState().MeetDatabase = Database::open(meet().meet.databasePath);
}

void BM_TypedTimeCommit(benchmark::State& state)
{
    openMeet();
    Database& db = meetDatabase();
    const QVariant eid = db.scalar(QStringLiteral("SELECT MAX(eid) FROM entries WHERE ri = 'I'"));
    ResultsScreenState s;
    WatchLabels labels;
    MapRow row;
    row.cells = {{ResultsCols::NameCol, QStringLiteral("ANN LEE")},
                 {ResultsCols::EntryIdCol, eid.toString()},
                 {ResultsCols::ExhibCol, QStringLiteral("0")}};
    int n = 0;
    for (auto _ : state) {
        row.cells[ResultsCols::TimeCol] = QString::number(10000 + (n++ % 5000));
        CheckTypedEntry(s, ResultsCols::TimeCol, row, labels);
        if (!row.cells.value(ResultsCols::TimeCol).contains(QLatin1Char(':')))
            state.SkipWithError("The typed time was not taken.");
    }
    meetState().MeetDatabase.reset();
    resetSharedState();
}

void BM_SplitsOpenAndTidy(benchmark::State& state)
{
    openMeet();
    const SplitsKey key{1, 1, QStringLiteral("F")};
    for (auto _ : state) {
        prepareSplitRows(key, QStringLiteral("2:01.35"), 4);
        tidySplitRows(key);
        state.PauseTiming();
        meetDatabase().execute(QStringLiteral("DELETE FROM splits WHERE event = 1 AND athlete = 1"));
        state.ResumeTiming();
    }
    meetState().MeetDatabase.reset();
    resetSharedState();
}

BENCHMARK(BM_TypedTimeCommit)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();
BENCHMARK(BM_SplitsOpenAndTidy)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, meet, {},
        {{"one typed-time commit with its watch-time write", "BM_TypedTimeCommit", 0.050},
         {"a splits editor's first opening and tidying", "BM_SplitsOpenAndTidy", 0.050}},
        3);
}
