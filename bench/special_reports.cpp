// The special results reports on the large synthetic meet (bench/support/synthmeet.h) with results
// written here, deterministic from the seed (final times around the seed time, prelims times for
// prelims-and-finals events, one swim in 25 disqualified with a code, places by time; record set k
// equalled or bettered by the k best swims of each event): the detailed
// team summary of all teams, the DQ summary of all teams and events, the records broken over all
// events, and the dual-meet sheet of a copy of the meet cut down to two teams; each built into its
// scratch table and laid out with its template (not painted). The baseline is a plain read of the
// same entries joined to their athletes and teams, in the same run.
// Run: build/bench/bench_special_reports. The summary at the end holds the figures and their rows.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "platform/val.h"
#include "reports/specialreports.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/previewlayout.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace
{

constexpr quint32 Seed = 29;

// Results for every entry that swims: a final time (and a prelims time in a prelims-and-finals
// event) a little under or over the seed, one in 25 a DQ with a code, places by final time.
void writeResults(Database& db)
{
    std::mt19937 random(Seed);
    std::uniform_real_distribution<double> factor(0.96, 1.03);
    Transaction tx(db);
    Recordset events = db.openRecordset(QStringLiteral(
        "SELECT DISTINCT EVENTNUM, \"DESC\" FROM events WHERE trim(coalesce(SUB, '')) IN ('', 'A')"));
    Statement update = db.prepare(QStringLiteral(
        "UPDATE entries SET FINALTIME = ?, PRELIMTIME = ?, DQ = ?, DQPrelims = ?, FINALHEAT = 1, FINALPLACE = ? "
        "WHERE EID = ?"));
    const QString code = db.scalar(QStringLiteral("SELECT USACODE FROM dq WHERE trim(ifnull(USACODE, '')) <> '' "
                                                  "ORDER BY rowid"))
                             .toString();
    int n = 0;
    for (; !events.eof(); events.moveNext()) {
        const int event = events.field(0).toInt();
        const bool pf = isPrelimFinalFormat(events.field(1).toString());
        Recordset entries = db.openRecordset(
            QStringLiteral("SELECT EID, SEEDTIME FROM entries WHERE EVENT = ? AND ifnull(scr, 0) <> -1 AND "
                           "ifnull(Bonus, 0) <> -1"),
            {event});
        struct Swim {
            QVariant eid;
            double time;
        };
        std::vector<Swim> swims;
        for (; !entries.eof(); entries.moveNext()) {
            double seed = Val(entries.field(1).toString());
            if (seed <= 0 || seed >= 9999)
                seed = 60.0;
            swims.push_back({entries.field(0), seed * factor(random)});
        }
        std::stable_sort(swims.begin(), swims.end(), [](const Swim& a, const Swim& b) { return a.time < b.time; });
        int place = 0;
        for (const Swim& s : swims) {
            const bool dq = ++n % 25 == 0;
            const QString time = QString::number(s.time, 'f', 2);
            const QString final = dq && !pf ? QStringLiteral("9999.66") : time;
            const QString prelim = pf ? (dq ? QStringLiteral("9999.66") : QString::number(s.time * 1.01, 'f', 2)) : QString();
            update.execute({final, prelim.isEmpty() ? QVariant() : QVariant(prelim), dq && !pf ? code : QString(),
                            dq && pf ? code : QString(), dq ? 0 : ++place, s.eid});
        }
    }
    // The synthetic record sets hold one time for every event (1:02.34), which nearly every swim
    // of a short event beats. Set k gets the k-th best final time of its event instead, so it is
    // equalled or bettered by k swims, as in a fast meet.
    Statement best = db.prepare(QStringLiteral(
        "SELECT FINALTIME FROM entries WHERE EVENT = ? AND val(FINALTIME) > 0 AND val(FINALTIME) < 9999 AND "
        "ifnull(scr, 0) <> -1 AND ifnull(Bonus, 0) <> -1 ORDER BY val(FINALTIME) LIMIT 1 OFFSET ?"));
    Statement setTime = db.prepare(QStringLiteral("UPDATE records SET TIME = ? WHERE EVENT = ? AND NAMEE = ?"));
    for (Recordset ev = db.openRecordset(QStringLiteral("SELECT DISTINCT EVENT FROM records")); !ev.eof(); ev.moveNext()) {
        for (int k = 1; k <= 6; ++k) {
            best.reset();
            best.bindAll({ev.field(0), k - 1});
            const QString time = best.step() ? best.value(0).toString() : QStringLiteral("1.00");
            best.reset();
            setTime.execute({QString::number(Val(time), 'f', 2), ev.field(0), QStringLiteral("SET %1").arg(k)});
        }
    }
    tx.commit();
}

// Cuts the copy down to its first two teams by name.
void keepTwoTeams(Database& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM teams WHERE TEAMID NOT IN (SELECT TEAMID FROM teams ORDER BY NAMEE LIMIT 2)"));
    db.execute(QStringLiteral("DELETE FROM athletes WHERE CLUB NOT IN (SELECT TEAMID FROM teams)"));
    db.execute(QStringLiteral("DELETE FROM entries WHERE ATHLETEID NOT IN (SELECT ID FROM athletes)"));
    tx.commit();
}

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    std::shared_ptr<Database> dual;
    qint16 lastEvent = 0;
    qint64 dualEntries = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        {
            auto db = Database::open(meet.databasePath);
            writeResults(*db);
        }
        bench::copySynthMeet(home.path(), 1, 2, QStringLiteral("Dual copy"));
        const QString dualPath = home.path() + QStringLiteral("/data2/data2.mdb");
        {
            auto db = Database::open(dualPath);
            keepTwoTeams(*db);
        }
        bench::openByStartup(home.path());
        dual = Database::open(dualPath);
        dualEntries = dual->scalar(QStringLiteral("SELECT COUNT(*) FROM entries")).toLongLong();
        lastEvent = bench::lastEventNumber();
        std::printf("Synthetic meet (seed %u): %d teams, %d athletes, %d events, %d individual and %d relay "
                    "entries; the two-team copy holds %lld entries.\n",
                    Seed, meet.teams, meet.athletes, meet.eventNumbers, meet.individualEntries, meet.relayEntries,
                    static_cast<long long>(dualEntries));
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

SpecialReportOptions choices(qint16 type)
{
    SpecialReportOptions o;
    o.opttype = type;
    o.comboteam = specialReportTeamItems();
    o.comboteams = o.comboteam;
    o.chkrelaynames = true;
    o.chkEXH = true;
    return o;
}

SpecialReportRun wholeMeet()
{
    SpecialReportRun r;
    r.FirstIndex = 1;
    r.LastIndex = meet().lastEvent;
    r.IndexStep = 1;
    FillEventList(r.EventListLines, false, 2);
    return r;
}

// Runs the report and lays out the template it opens; the rows of its scratch table are counted.
void buildAndLayOut(benchmark::State& state, const char* report, qint16 type, const char* table, bool dualCopy = false)
{
    const auto mainDb = meetState().MeetDatabase;
    const auto reportDb = meetState().ReportDatabase;
    if (dualCopy) {
        meetState().MeetDatabase = meet().dual;
        meetState().ReportDatabase = meet().dual;
    }
    const SpecialReportOptions o = choices(type);
    bench::LaidOutReports(state).measure(QString::fromLatin1(table), bench::recordingPrompts().messages, [&] {
        SpecialReportRun r = wholeMeet();
        runSpecialReport(QString::fromLatin1(report), o, r);
        return true;
    });
    meetState().MeetDatabase = mainDb;
    meetState().ReportDatabase = reportDb;
}

// The baseline: every entry with its athlete and team, read once.
void BM_ReadEntries(benchmark::State& state)
{
    Database& db = *meetState().MeetDatabase;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        Recordset rs = db.openRecordset(QStringLiteral(
            "SELECT entries.EVENT, entries.SEEDTIME, entries.PRELIMTIME, entries.FINALTIME, entries.DQ, athletes.FIRST, "
            "athletes.LAST, athletes.IR, teams.NAMEE FROM entries INNER JOIN athletes ON athletes.ID = entries.ATHLETEID "
            "INNER JOIN teams ON teams.TEAMID = athletes.CLUB"));
        for (; !rs.eof(); rs.moveNext()) {
            benchmark::DoNotOptimize(rs.field(3).toString());
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_DetailedTeamSummary(benchmark::State& state)
{
    buildAndLayOut(state, specialreport::TEAMSUMMARYII, 5, "hstable");
}

void BM_DqSummary(benchmark::State& state)
{
    buildAndLayOut(state, specialreport::DQSUMMARY, 10, "hstable");
}

void BM_RecordsBroken(benchmark::State& state)
{
    buildAndLayOut(state, specialreport::RECORDBREAKERS, 9, "generic");
}

void BM_DualMeet(benchmark::State& state)
{
    buildAndLayOut(state, specialreport::DUALMEETRES, 6, "stable", true);
}

BENCHMARK(BM_ReadEntries)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DetailedTeamSummary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DqSummary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecordsBroken)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DualMeet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::recordingPrompts(), meet,
        {{"detailed team summary, all teams, against reading the entries", "BM_DetailedTeamSummary",
          "BM_ReadEntries"},
         {"DQ summary, all teams and events", "BM_DqSummary", "BM_ReadEntries"},
         {"records broken, all events", "BM_RecordsBroken", "BM_ReadEntries"},
         {"dual-meet sheet of the two-team copy", "BM_DualMeet", "BM_ReadEntries"}},
        {{"detailed team summary of all teams, built and laid out", "BM_DetailedTeamSummary", 1.0},
         {"DQ summary of all teams and events, built and laid out", "BM_DqSummary", 1.0},
         {"records broken over all events, built and laid out", "BM_RecordsBroken", 1.0},
         {"dual-meet sheet of a two-team copy, built and laid out", "BM_DualMeet", 1.0}},
        3);
}
