// The backup-times report on the large synthetic meet (bench/support/synthmeet.h): the rows of every
// heat of the event with the most entries written into HSTABLE3 through the report's own run
// (results/backuptimes.h), all three kinds of backup time chosen; painting left out. The benchmark
// gives the event's entries heats, lanes, pad, watch, button and Dolphin times first.
// Also ProcessBackups for one heat of the largest individual event on the results screen's state,
// beside the plain statements of the same work.
// Run: build/bench/bench_backup_times. The summary at the end holds the figure against its limit.

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "results/backuptimes.h"
#include "results/processbackups.h"
#include "results/resultsevents.h"
#include "results/resultsload.h"
#include "results/resultsstate.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthrounds.h"

#include <QCoreApplication>
#include <QFile>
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

// ---- ProcessBackups: one heat's buttons stored and checked among the working rows of the largest
// individual event (heats of the meet's lanes), on the results screen's state.

constexpr quint32 ScreenSeed = 31;

struct ScreenMeet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    ResultsScreenState s;
    int event = 0;
    qint16 heat = 0;
    QStringList lanes;
    QList<qint64> heatEntries;

    ScreenMeet() { meet = bench::writeSynthMeet(home.path(), 1, ScreenSeed); }

    // The program started on the meet and the event loaded (again for every run: the report's run
    // resets the shared state).
    void open()
    {
        bench::openByStartup(home.path());
        Database& db = *meetState().MeetDatabase;
        const int laneCount = meetState().LaneCount;
        event = db.scalar(QStringLiteral(
                              "SELECT event FROM entries WHERE event IN (SELECT EVENTNUM FROM events WHERE "
                              "upper(ifnull(IR, 'I')) <> 'R' AND upper(ifnull(STROKE, '')) NOT LIKE '%DIV%') "
                              "GROUP BY event ORDER BY count(*) DESC, event LIMIT 1"))
                    .toInt();
        // Heats of the meet's lanes in entry order, in both rounds, each lane with a pad time.
        bench::seedInEntryOrder(db, laneCount,
                                QStringLiteral("prelimpadtime = '61.20', finalpadtime = '61.20'"));
        s = ResultsScreenState{};
        bench::chooseEvent(s, event);
        s.RoundOption = 1;
        if (getevent(s) != LoadOutcome::Loaded)
            throw std::runtime_error("the largest round did not load");
        // A heat in the middle, its lanes' three buttons around the pad (some lanes flagged).
        heat = static_cast<qint16>((s.HeatCount + 1) / 2);
        lanes = QStringList(13);
        for (int lane = 1; lane <= laneCount && lane < lanes.size(); ++lane) {
            const auto button = [&](double v) { return QString::number(v, 'f', 2).rightJustified(8); };
            const double b = 61.0 + lane * 0.07;
            lanes[lane] = QString(8, QLatin1Char(' ')) + button(b) + button(b + 0.02) + button(b + 0.04);
        }
        meetState().SetupValues[SetupTimerOptions] = QStringLiteral("01").leftJustified(30, QLatin1Char('0'));
        s.Options.ChkShowBackups = true;
        heatEntries.clear();
        const QString r = s.RoundFlag == QLatin1String("F") ? QStringLiteral("final") : QStringLiteral("prelim");
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT EID FROM entries WHERE EVENT = ? AND %1heat = ? ORDER BY %1lane").arg(r),
            {event, heat});
        for (; !rs.eof(); rs.moveNext())
            heatEntries << rs.field(0).toLongLong();
        std::printf("ProcessBackups: event %d, %d heats of %d lanes in the working table, heat %d.\n", event,
                    int(s.HeatCount), laneCount, int(heat));
    }
};

ScreenMeet& screenMeet()
{
    static ScreenMeet m;
    return m;
}

void BM_ProcessBackups(benchmark::State& state)
{
    ScreenMeet& m = screenMeet();
    m.open();
    for (auto _ : state) {
        ProcessBackups(m.s, m.lanes, m.heat);
        if (!m.s.ShowBackupsNow)
            state.SkipWithError("No lane of the heat was flagged.");
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor under it, in the same run: the heat's working rows read, its entries' three buttons
// written and read back with their pads, one transaction.
void BM_ProcessBackupsBaseline(benchmark::State& state)
{
    ScreenMeet& m = screenMeet();
    m.open();
    Database& meet = *meetState().MeetDatabase;
    Database& work = *meetState().ReportDatabase;
    const QString r = m.s.RoundFlag == QLatin1String("F") ? QStringLiteral("final") : QStringLiteral("prelim");
    for (auto _ : state) {
        Transaction t(meet);
        int rows = 0;
        Recordset w = work.openRecordset(
            QStringLiteral("SELECT rowid, LANE, ID FROM \"%1\" WHERE val(HEAT) = ?").arg(m.s.WorkTableName),
            {m.heat});
        for (; !w.eof(); w.moveNext())
            ++rows;
        Statement store = meet.prepare(
            QStringLiteral("UPDATE entries SET %1button1 = ?, %1button2 = ?, %1button3 = ? WHERE EID = ?").arg(r));
        for (qint64 id : m.heatEntries)
            store.execute({QStringLiteral("61.07"), QStringLiteral("61.09"), QStringLiteral("61.11"), id});
        Recordset e = meet.openRecordset(
            QStringLiteral("SELECT %1lane, %1button1, %1button2, %1button3, %1padtime FROM entries WHERE "
                           "EVENT = ? AND %1heat = ? ORDER BY %1lane")
                .arg(r),
            {m.event, m.heat});
        for (; !e.eof(); e.moveNext())
            ++rows;
        t.commit();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ProcessBackups)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ProcessBackupsBaseline)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    bench::BenchProgram program(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk);
    meet();
    const int code = bench::runWithSummary(
        argc, argv,
        {{"ProcessBackups of one heat against the plain statements", "BM_ProcessBackups", "BM_ProcessBackupsBaseline",
          0}},
        {{"the rows of every heat of the largest event into HSTABLE3", "BM_BackupTimesRows", 0.050},
         {"ProcessBackups: one heat among the working rows of the largest event", "BM_ProcessBackups", 0.050}},
        3);
    std::printf("Rows written per run: %d.\n", meet().rows);
    return code;
}
