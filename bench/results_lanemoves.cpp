// A swimmer exchange on the results grid over the large synthetic meet (bench/support/synthmeet.h):
// two swimmers of the largest heat of an event dragged onto each other's lanes, through the screen's
// own logic (results/lanemoves.h): both entries' heat and lane in one transaction, both working rows
// rewritten, the grid's rows read again. The baseline does the same writes and read as bare
// statements (two keyed entries updates in one transaction, two keyed working-row updates, one read
// of the round's rows), so the ratio is what the screen's logic adds.
// Run: build/bench/bench_results_lanemoves. The summary at the end holds the figures.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "results/lanemoves.h"
#include "results/resultsgrid.h"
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
const QString GridOrder = QStringLiteral("ORDER BY val(heat), val(lane)");

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    qint16 event = 0;
    int rows = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        const std::shared_ptr<Database> db = Database::open(meet.databasePath);
        event = qint16(db->scalar(QStringLiteral("SELECT EVENT FROM entries WHERE RI = 'I' GROUP BY EVENT "
                                                 "ORDER BY COUNT(*) DESC LIMIT 1"))
                           .toInt());
        db->execute(QStringLiteral("DROP TABLE IF EXISTS hstable6"));
        db->execute(QStringLiteral(
            "CREATE TABLE hstable6 (jdplace TEXT, place TEXT, namee TEXT, age TEXT, sex TEXT, team TEXT, "
            "seed TEXT, heat TEXT, lane TEXT, time TEXT, dq TEXT, rec TEXT, exhib INTEGER, scrfinal INTEGER, "
            "id INTEGER, dectime TEXT, athid INTEGER, text3 TEXT, combineevent TEXT)"));
        // The round as the load leaves it: one row per entry, numbered eight to a heat.
        db->execute(
            QStringLiteral(
                "INSERT INTO hstable6 (jdplace, place, namee, age, sex, team, seed, heat, lane, time, dq, "
                "rec, exhib, scrfinal, id, dectime, athid, text3, combineevent) SELECT '', '', "
                "UPPER(athletes.FIRST || ' ' || athletes.LAST), athletes.AGE, athletes.SEX, 'TEAM', "
                "'1:00.00', '', '', '', ' ', '', 0, 0, entries.EID, '', athletes.ID, 'N', '' FROM "
                "entries INNER JOIN athletes ON athletes.ID = entries.ATHLETEID WHERE entries.EVENT = ? "
                "ORDER BY entries.EID"),
            {event});
        db->execute(QStringLiteral("UPDATE hstable6 SET heat = CAST((rowid - 1) / 8 + 1 AS TEXT), "
                                   "lane = CAST((rowid - 1) % 8 + 1 AS TEXT)"));
        rows = db->scalar(QStringLiteral("SELECT COUNT(*) FROM hstable6")).toInt();
        std::printf("Synthetic meet (seed %u): event %d, %d swimmers in its working table.\n", Seed, event,
                    rows);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void openMeet()
{
    resetSharedState();
    MeetState& ms = meetState();
    ms.MeetDatabase = Database::open(meet().meet.databasePath);
    ms.ReportDatabase = ms.MeetDatabase;
    GetEventData(meet().event);
}

void closeMeet()
{
    meetState().ReportDatabase.reset();
    meetState().MeetDatabase.reset();
    resetSharedState();
}

void BM_SwimmerExchange(benchmark::State& state)
{
    openMeet();
    ResultsScreenState s;
    s.EventNumber = meet().event;
    bindWorkTable(s, GridSelectSql(s.WorkTableName) + GridOrder);
    for (auto _ : state) {
        if (!exchangeSwimmers(s, 0, 1))
            state.SkipWithError("The exchange was not written.");
    }
    state.SetItemsProcessed(state.iterations());
    s.GridRecords.reset();
    closeMeet();
}

void BM_BaselineExchange(benchmark::State& state)
{
    openMeet();
    Database& db = meetDatabase();
    const QString fields = QStringLiteral(
        "jdplace = ?, place = ?, namee = ?, age = ?, sex = ?, team = ?, seed = ?, time = ?, dq = ?, rec = ?, "
        "exhib = ?, scrfinal = ?, id = ?, dectime = ?, athid = ?, text3 = ?, combineevent = ?");
    const QString read = GridSelectSql(QStringLiteral("hstable6")) + GridOrder;
    auto rowValues = [&](qint64 rowid) {
        QVariantList values;
        Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT jdplace, place, namee, age, sex, team, seed, time, dq, rec, exhib, scrfinal, id, "
                "dectime, athid, text3, combineevent FROM hstable6 WHERE rowid = ?"),
            {rowid});
        for (int c = 0; c < rs.fieldCount(); ++c)
            values << rs.field(c);
        return values;
    };
    for (auto _ : state) {
        const QVariantList a = rowValues(1);
        const QVariantList b = rowValues(2);
        {
            Transaction t(db);
            db.execute(QStringLiteral("UPDATE entries SET FINALHEAT = ?, FINALLANE = ? WHERE EID = ?"),
                       {1, 2, a.at(12)});
            db.execute(QStringLiteral("UPDATE entries SET FINALHEAT = ?, FINALLANE = ? WHERE EID = ?"),
                       {1, 1, b.at(12)});
            t.commit();
        }
        {
            Transaction t(db);
            db.execute(QStringLiteral("UPDATE hstable6 SET %1 WHERE rowid = 2").arg(fields), a);
            db.execute(QStringLiteral("UPDATE hstable6 SET %1 WHERE rowid = 1").arg(fields), b);
            t.commit();
        }
        Recordset rs = db.openRecordset(read);
        int n = 0;
        for (; !rs.eof(); rs.moveNext())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations());
    closeMeet();
}

BENCHMARK(BM_SwimmerExchange)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_BaselineExchange)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, meet,
        {{"a swimmer exchange on the results grid", "BM_SwimmerExchange", "BM_BaselineExchange", 3.0}},
        {{"a swimmer exchange on the results grid", "BM_SwimmerExchange", 0.050}}, 5);
}
