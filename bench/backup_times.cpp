// The backup-times report on the large synthetic meet (bench/support/synthmeet.h): the rows of every
// heat of the event with the most entries written into HSTABLE3 through the report's own run
// (results/backuptimes.h), all three kinds of backup time chosen; painting left out. The benchmark
// gives the event's entries heats, lanes, pad, watch, button and Dolphin times first.
// Run: build/bench/bench_backup_times. The summary at the end holds the figure against its limit.

#include "platform/db/database.h"
#include "results/backuptimes.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 29;
constexpr int Lanes = 8;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    int event = 0;
    int rows = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        const std::shared_ptr<Database> db = Database::open(meet.databasePath);
        event = db->scalar(QStringLiteral("SELECT EVENT FROM entries GROUP BY EVENT ORDER BY COUNT(*) DESC, "
                                          "EVENT LIMIT 1"))
                    .toInt();
        const QString format =
            db->scalar(QStringLiteral("SELECT \"DESC\" FROM events WHERE EVENTNUM = ?"), {event}).toString();
        const QString r = isPrelimFinalFormat(format.left(1)) ? QStringLiteral("prelim") : QStringLiteral("final");
        // Heats of eight in entry order, a pad time and three times of each kind around it.
        QList<int> ids;
        {
            Recordset rs = db->openRecordset(QStringLiteral("SELECT EID FROM entries WHERE EVENT = ? ORDER BY EID"),
                                             {event});
            for (; !rs.eof(); rs.moveNext())
                ids << rs.field(0).toInt();
        }
        Transaction t(*db);
        const QString sql = QStringLiteral(
                                "UPDATE entries SET %1heat = ?, %1lane = ?, %1place = ?, %1time = ?, %1padtime = ?, "
                                "%1watch1 = ?, %1watch2 = ?, %1watch3 = ?, %1button1 = ?, %1button2 = ?, "
                                "%1button3 = ?, %1dolphin1 = ?, %1dolphin2 = ?, %1dolphin3 = ? WHERE EID = ?")
                                .arg(r);
        Statement update = db->prepare(sql);
        for (int i = 0; i < ids.size(); ++i) {
            const double pad = 60 + (i % 37) * 0.73;
            const auto time = [&](double offset) { return QString::number(pad + offset, 'f', 2); };
            update.execute({i / Lanes + 1, i % Lanes + 1, i % Lanes + 1, time(0), time(0), time(0.21), time(-0.12),
                            time(0.05), time(0.1), time(0.11), time(-0.3), time(0.02), time(-0.01), time(0.4),
                            ids.at(i)});
        }
        t.commit();
        std::printf("Synthetic meet (seed %u): event %d, %lld entries.\n", Seed, event,
                    static_cast<long long>(ids.size()));
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void BM_BackupTimesRows(benchmark::State& state)
{
    Meet& m = meet();
    resetSharedState();
    MeetState& ms = meetState();
    ms.MeetDatabase = Database::open(m.meet.databasePath);
    ms.ReportDatabase = ms.MeetDatabase;
    BackupTimesChoices v;
    v.event = QString::number(m.event);
    v.heatStart = QStringLiteral("1");
    v.heatEnd = QStringLiteral("999");
    for (auto _ : state) {
        if (fillBackupTimes(v, {}) != BackupRun::Filled)
            state.SkipWithError("The run did not fill HSTABLE3.");
        m.rows = ms.ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM HSTABLE3")).toInt();
    }
    state.SetItemsProcessed(state.iterations() * m.rows);
    ms.ReportDatabase.reset();
    ms.MeetDatabase.reset();
    resetSharedState();
}

BENCHMARK(BM_BackupTimesRows)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::BenchProgram program(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk);
    meet();
    const int code = bench::runWithSummary(
        argc, argv, {}, {{"the rows of every heat of the largest event into HSTABLE3", "BM_BackupTimesRows", 0.050}},
        3);
    std::printf("Rows written per run: %d.\n", meet().rows);
    return code;
}
