// The cut lists on the large synthetic meet (bench/support/synthmeet.h, five lists over every event
// row): the cut-off times screen's SetGrid and SaveCuts of the whole grid, and the readers as a
// scoring run and a results run call them, GetABCutOptions and GetEventCuts for every event of the
// meet. Each beside a baseline in the same run: the same rows read or written as bare statements.
// With the meet's six entry time standards and six record sets: the time standards screen's rebuild
// (SetGrid, work rows and grid rows) and save (SaveCuts), and a switch between two record sets
// (SaveGrid of the shown set, SetGrid of the next), each against its time limit.
// Run: build/bench/bench_reference. The summary at the end holds the figures against their limits.

#include "platform/db/database.h"
#include "platform/gridsource.h"
#include "reference/cutscreen.h"
#include "reference/eventcuts.h"
#include "reference/recordsets.h"
#include "reference/timestandards.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace
{

// Times the screens and readers of cut lists, entry time standards and record sets on one
// synthetic meet that theMeet() builds and opens on its first call. The cut list work has
// baselines that do similar reads or writes with bare statements; the standards and record set
// benchmarks have limits only. Setup such as filling a grid before it is saved stays outside the
// timed loops. The benchmarks share the meet's databases, so the baselines write to scratch tables
// and leave the cut lists alone.
constexpr quint32 Seed = 23;

// Holds the directory, the counts reported by the generator and the event numbers. The counts
// serve both as expected values in the checks and as the number of items per iteration.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    // Distinct event numbers in order. An event with several SUB rows appears once, so this list
    // can be shorter than meet.eventRows.
    QVector<int> events;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT DISTINCT eventnum FROM events ORDER BY eventnum"));
        for (; !rs.eof(); rs.moveNext())
            events << rs.field(0).toInt();
        // A scratch table with the columns that the save baseline fills. Writing there keeps
        // cuts1, which the reader benchmarks query later, free of the baseline's made-up rows.
        meetDatabase().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS benchcuts (EVENT INTEGER, SUB TEXT, "
                                              "CUT TEXT, Name TEXT, TYPE TEXT, SeedOrMeet TEXT)"));
        std::printf("Synthetic meet (seed %u): %d event rows, %d cut lists, %d cut rows.\n", Seed, meet.eventRows,
                    meet.cutLists, meet.cutRows);
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

void BM_SetGrid(benchmark::State& state)
{
    // Called for its effect: the meet must be open before the screen is used, and building it here
    // keeps that cost out of the loop.
    theMeet();
    CutScreen screen;
    CutScreenValues v;
    for (auto _ : state) {
        screen.SetGrid(v);
        // Checks that the work was really done, as a grid without the five lists would give a
        // short and meaningless time.
        if (screen.CutCount() != 5)
            state.SkipWithError("The grid did not show the five lists.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

// The same rows written into the scratch table and the lists read, as bare statements.
void BM_SetGridBaseline(benchmark::State& state)
{
    // Needs the meet to be open already, because the report database is taken before theMeet() is
    // called at the end.
    Database& db = *meetState().ReportDatabase;
    for (auto _ : state) {
        Transaction t(db);
        // Empties the table inside the same transaction, so each iteration writes the full number
        // of rows instead of adding to the last one's.
        db.execute(QStringLiteral("DELETE FROM hstable"));
        Recordset cuts = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM cuts1"));
        Statement insert = db.prepare(QStringLiteral("INSERT INTO hstable (EVENT, MESSAGE1, RECORD1, RECORD2, "
                                                     "RECORD3, RECORD4, RECORD5) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT eventnum, sub FROM events"));
        for (; !rs.eof(); rs.moveNext())
            insert.execute({rs.field(0).toString(), rs.field(1).toString(), QStringLiteral(" 1:05.30"),
                            QStringLiteral(" 1:05.30"), QStringLiteral(" 1:05.30"), QStringLiteral(" 1:05.30"),
                            QStringLiteral(" 1:05.30")});
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

void BM_SaveCuts(benchmark::State& state)
{
    theMeet();
    CutScreen screen;
    CutScreenValues v;
    // SaveCuts saves what the screen holds, so the grid is filled once before the timing. The loop
    // then saves the same unedited grid again and again.
    screen.SetGrid(v);
    for (auto _ : state)
        if (!screen.SaveCuts(v))
            state.SkipWithError("The save failed.");
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

// The same number of rows deleted and written as bare statements.
void BM_SaveCutsBaseline(benchmark::State& state)
{
    Database& db = meetDatabase();
    // The generator's count of cut rows, so the baseline writes as many rows as the meet's cut
    // lists have.
    const int rows = theMeet().meet.cutRows;
    for (auto _ : state) {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM benchcuts"));
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO benchcuts (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) VALUES (?, ?, ?, ?, ?, ?)"));
        // i / 5 gives five rows in a row the same event value: rows 0 to 4 get 0, rows 5 to 9 get
        // 1. These are filler values and need not be events of the meet.
        for (int i = 0; i < rows; ++i)
            insert.execute({i / 5, QString(), QStringLiteral("65.30"), QStringLiteral("JO"),
                            QStringLiteral("31273"), QStringLiteral("S")});
        t.commit();
    }
    // Counted in event rows rather than written cut rows, to match BM_SaveCuts; otherwise the
    // items per second of the two could not be compared.
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

void BM_ReadersEveryEvent(benchmark::State& state)
{
    const QVector<int>& events = theMeet().events;
    for (auto _ : state) {
        int lines = 0;
        for (int event : events) {
            // Fresh variables for each event, so no value from the event before is carried into
            // the calls.
            qint16 a = 0, ab = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, cls = 0;
            QString aCut, bCut, basis;
            // The readers take the event as qint16, so the event numbers of the meet have to stay
            // at or below 32767.
            GetABCutOptions(a, ab, f1, f2, f3, f4, f5, f6, qint16(event), aCut, bCut, basis, cls, 2);
            qint16 count = 0;
            QVector<QString> texts;
            GetEventCuts(count, texts, qint16(event));
            lines += count;
        }
        // An event without cuts is accepted. Only a whole pass that finds no line at all is
        // reported as an error.
        if (lines == 0)
            state.SkipWithError("No cut lines were read.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().events.size());
}

// Each event's rows read once as a bare statement.
void BM_ReadersBaseline(benchmark::State& state)
{
    const QVector<int>& events = theMeet().events;
    for (auto _ : state) {
        int rows = 0;
        for (int event : events) {
            // One query per event, not one for the whole table, to mirror the readers, which are
            // also called event by event.
            Recordset rs = meetDatabase().openRecordset(
                QStringLiteral("SELECT Name, SUB, CUT, TYPE FROM cuts1 WHERE EVENT = ?"), {event});
            for (; !rs.eof(); rs.moveNext())
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * theMeet().events.size());
}

void BM_StandardsSetGrid(benchmark::State& state)
{
    StandardsGrid g;
    for (auto _ : state) {
        // This SetGrid is picked by its StandardsGrid argument and is not the CutScreen method of
        // that name. It returns the rows as an owned source and fills g; the check needs both. The
        // source is freed at the end of each iteration.
        const std::unique_ptr<GridSource> rows = SetGrid(g);
        if (rows->rowCount() != theMeet().meet.eventRows || g.StandardCount != 6)
            state.SkipWithError("The grid did not show every event row with six standards.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

void BM_StandardsSaveCuts(benchmark::State& state)
{
    StandardsGrid g;
    // Fills g before the timing starts. SaveCuts then gets the same unchanged g in each iteration.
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
    // The first set is shown before the loop, so the first timed iteration already has a set to
    // save, and each iteration is one complete switch.
    s.ShownSetName = QStringLiteral("SET 1");
    SetGrid(s, false);
    int next = 2;
    for (auto _ : state) {
        // The save comes before the name changes, while ShownSetName still belongs to the rows in
        // the grid.
        if (!SaveGrid(s))
            state.SkipWithError("The save failed.");
        s.ShownSetName = QStringLiteral("SET %1").arg(next);
        // Cycles through the six sets: 2 gives 3, 6 gives 6 % 6 + 1 = 1, and 1 gives 2. The ten
        // iterations show sets 2 to 6, then 1 to 5, so the new set always differs from the one
        // just saved.
        next = next % 6 + 1;
        SetGrid(s, false);
        // Looks at the time in row 1 only; trimmed() makes padding around the value irrelevant.
        if (s.rows.value(1, RecTime).toString().trimmed() != QLatin1String("1:02.34"))
            state.SkipWithError("The set was not shown.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.eventRows);
}

// The iteration counts are fixed, and a baseline has the same count as the benchmark it is
// compared with.
BENCHMARK(BM_SetGrid)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SetGridBaseline)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveCuts)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveCutsBaseline)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReadersEveryEvent)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReadersBaseline)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StandardsSetGrid)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StandardsSaveCuts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RecordSetSwitch)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Only the three cut list operations have a pair with a baseline. The limits cover all six
    // operations, each with the same 0.05. The names are plain strings and have to follow the
    // functions registered above.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, theMeet,
        {{"SetGrid of the whole grid", "BM_SetGrid", "BM_SetGridBaseline", 0},
         {"SaveCuts of the whole grid", "BM_SaveCuts", "BM_SaveCutsBaseline", 0},
         {"GetABCutOptions and GetEventCuts, every event", "BM_ReadersEveryEvent", "BM_ReadersBaseline", 0}},
        {{"SetGrid of the 200-event grid", "BM_SetGrid", 0.05},
         {"SaveCuts of the 200-event grid", "BM_SaveCuts", 0.05},
         {"GetABCutOptions and GetEventCuts for every event", "BM_ReadersEveryEvent", 0.05},
         {"time standards: SetGrid of the 200-event grid, six standards", "BM_StandardsSetGrid", 0.05},
         {"time standards: SaveCuts of the 200-event grid, six standards", "BM_StandardsSaveCuts", 0.05},
         {"record sets: a switch to another set (SaveGrid and SetGrid)", "BM_RecordSetSwitch", 0.05}},
        5);
}
