// The results screen's insert list on the large synthetic meet (bench/support/synthmeet.h): building
// the list of an individual event with "M/F" chosen, every athlete of the meet (1,500) read, the
// working table's swimmers left out, sorted by team, through the screen's own logic
// (results/insertlist.h).
// Run: build/bench/bench_results_insertlist. The summary at the end holds the figure against its limit.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/insertlist.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 29;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    qint16 event = 0;
    int athletes = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        const std::shared_ptr<Database> db = Database::open(meet.databasePath);
        event = qint16(db->scalar(QStringLiteral("SELECT MIN(EVENTNUM) FROM events WHERE IR = 'I'")).toInt());
        athletes = db->scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'I'")).toInt();
        // The working table of a round of eight swimmers of the event.
        db->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS hstable6 (athid INTEGER)"));
        db->execute(QStringLiteral("DELETE FROM hstable6"));
        db->execute(
            QStringLiteral("INSERT INTO hstable6 (athid) SELECT ATHLETEID FROM entries WHERE EVENT = ? "
                           "LIMIT 8"),
            {event});
        std::printf("Synthetic meet (seed %u): event %d, %d athletes.\n", Seed, event, athletes);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void BM_BuildInsertList(benchmark::State& state)
{
    Meet& m = meet();
    resetSharedState();
    MeetState& ms = meetState();
    ms.MeetDatabase = Database::open(m.meet.databasePath);
    ms.ReportDatabase = ms.MeetDatabase;
    ms.MeetTypeCode = 1;
    ms.MastersMeet = 0;
    GetEventData(m.event);
    ResultsScreenState s;
    s.EventNumber = m.event;
    s.InsertSortColumn = 3;
    s.InsertSortToggle = 0;
    InsertPanelState p;
    p.who = InsertWho::MaleFemale;
    for (auto _ : state) {
        const InsertList list = buildInsertList(s, p);
        if (list.rows.size() < m.athletes - 8 || list.rows.size() > m.athletes)
            state.SkipWithError("The list did not hold the meet's athletes.");
        benchmark::DoNotOptimize(list.rows.data());
    }
    ms.ReportDatabase.reset();
    ms.MeetDatabase.reset();
    resetSharedState();
}

BENCHMARK(BM_BuildInsertList)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, meet, {},
                             {{"building the insert list (1,500 athletes)", "BM_BuildInsertList", 0.050}}, 3);
}
