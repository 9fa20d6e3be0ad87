// The event results report on the large synthetic meet (bench/support/synthmeet.h) with results
// saved for every round: each entry a final and a prelim time and place, four splits per swim of
// the largest event, records and cut lists for every event (this file's own deterministic
// extension). Figures: building the rows of the largest round (about 380 entries; "BOTH Splits",
// relay names, records and cuts) into the report table, building every event's rows in turn, and
// writing the web page (F10) of the largest round from its rows, beside the time of building them.
// Score, the output and painting are left out. Run: build/bench/bench_event_results.

#include "platform/db/database.h"
#include "results/eventresultspage.h"
#include "results/eventresultsprint.h"
#include "results/resultsstate.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthrounds.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 19;

// Results of every round, splits of the largest event, a record and two cut lists per event.
void addSavedResults(Database& db, int largestEvent)
{
    db.execute(QStringLiteral(
        "WITH r AS (SELECT eid, row_number() OVER (PARTITION BY event ORDER BY eid) AS n FROM entries) "
        "UPDATE entries SET finaltime = (SELECT printf('%.2f', 25 + n * 0.37) FROM r WHERE r.eid = entries.eid), "
        "prelimtime = (SELECT printf('%.2f', 26 + n * 0.37) FROM r WHERE r.eid = entries.eid), "
        "finalplace = (SELECT n FROM r WHERE r.eid = entries.eid), prelimplace = (SELECT n FROM r WHERE "
        "r.eid = entries.eid), finalheat = (SELECT (n - 1) / 8 + 1 FROM r WHERE r.eid = entries.eid), "
        "finallane = (SELECT (n - 1) % 8 + 1 FROM r WHERE r.eid = entries.eid), "
        "finalpoints = '0', scr = 0, bonus = 0, exhibition = 0"));
    db.execute(QStringLiteral("DELETE FROM splits WHERE event = ?"), {largestEvent});
    Recordset rs = db.openRecordset(QStringLiteral("SELECT athleteid, finaltime, prelimtime FROM entries WHERE event = ?"),
                                    {largestEvent});
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO splits (event, athlete, splitnum, time, round) VALUES (?, ?, ?, ?, ?)"));
    Transaction t(db);
    for (; !rs.eof(); rs.moveNext()) {
        for (const QString& round : {QStringLiteral("F"), QStringLiteral("P")}) {
            const double total = rs.field(round == QLatin1String("F") ? 1 : 2).toString().toDouble() * 4;
            for (int k = 1; k <= 4; ++k) {
                const double at = total * k / 4;
                const QString text = QStringLiteral("%1:%2").arg(int(at) / 60).arg(at - 60 * (int(at) / 60), 5, 'f', 2,
                                                                                 QLatin1Char('0'));
                insert.execute({largestEvent, rs.field(0), k, text, round});
            }
        }
    }
    t.commit();
    db.execute(QStringLiteral("DELETE FROM records"));
    db.execute(QStringLiteral("INSERT INTO records (event, first, last, team, time, namee, mm, dd, date) SELECT DISTINCT "
                              "eventnum, 'Pat', 'Record', 'Lakeside', '24.10', 'Pool', '07', '14', '2019' FROM events"));
    db.execute(QStringLiteral("DELETE FROM cuts1"));
    db.execute(QStringLiteral("INSERT INTO cuts1 (event, cut, name, sub) SELECT DISTINCT eventnum, '30.00', 'STATES', "
                              "'' FROM events"));
    db.execute(QStringLiteral("INSERT INTO cuts1 (event, cut, name, sub) SELECT DISTINCT eventnum, '40.00', 'LOCAL', "
                              "'' FROM events"));
}

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    int largestEvent = 0;
    int largestRows = 0;
    QList<int> events;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        Database& db = *meetState().MeetDatabase;
        // The largest event grows to 400 entries, as the results screen's benchmark loads it.
        largestEvent = bench::growLargestEvent(db, 400);
        // In a multi-age event the added entries swim in the first age group.
        db.execute(QStringLiteral("UPDATE entries SET multi = 1 WHERE event = ? AND ifnull(multi, 0) = 0"),
                   {largestEvent});
        addSavedResults(db, largestEvent);
        largestRows = db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE event = ?"), {largestEvent}).toInt();
        Recordset ev = db.openRecordset(QStringLiteral("SELECT DISTINCT eventnum FROM events ORDER BY eventnum"));
        for (; !ev.eof(); ev.moveNext())
            events << ev.field(0).toInt();
        std::printf("Synthetic meet (seed %u): %d athletes, %d events, %d individual entries; largest round: event "
                    "%d with %d entries.\n",
                    Seed, meet.athletes, meet.eventNumbers, meet.individualEntries, largestEvent, largestRows);
    }
};

Meet& synth()
{
    static Meet m;
    return m;
}

EventResultsOptions reportOptions()
{
    EventResultsOptions o;
    o.chkinclude[1] = o.chkinclude[2] = o.chkinclude[3] = o.chkinclude[4] = o.chkinclude[5] = true;
    o.chkinclude[9] = true;
    o.chkrecords = o.chkCuts = true;
    o.combosplits = 3;
    return o;
}

int buildEvent(int event, const EventResultsOptions& o)
{
    ResultsScreenState s;
    s.EventNumber = static_cast<qint16>(event);
    s.RoundOption = 1;
    // The sub age groups the screen loads with a multi-age event.
    qint16 n = s.EventNumber;
    GetSubAgeGroups(s.SubGroupLow, s.SubGroupHigh, n, s.SubGroupCount);
    QVector<ReportRow> rows;
    if (buildEventResultRows(s, o, rows) != BuildEnd::Built)
        return 0;
    storeEventResultRows(s.WorkTableName, rows);
    return int(rows.size());
}

void BM_BuildLargestRound(benchmark::State& state)
{
    const EventResultsOptions o = reportOptions();
    int rows = 0;
    for (auto _ : state)
        rows = buildEvent(synth().largestEvent, o);
    if (rows == 0)
        state.SkipWithError("The largest round built no rows.");
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_BuildEveryEvent(benchmark::State& state)
{
    const EventResultsOptions o = reportOptions();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (int event : synth().events)
            rows += buildEvent(event, o);
    }
    state.counters["rows"] = rows;
}

// The web page of the largest round from the rows its build left in the report table, written into
// the web page folder as F10 writes it.
void BM_PageOfLargestRound(benchmark::State& state)
{
    const EventResultsOptions o = reportOptions();
    const int rows = buildEvent(synth().largestEvent, o);
    setupValue(SetupHtmlFolder) = synth().home.path();
    ResultsScreenState s;
    s.EventNumber = static_cast<qint16>(synth().largestEvent);
    s.Options.combosplits = o.combosplits;
    s.HtmlFileName = QStringLiteral("largest.htm");
    bool written = true;
    for (auto _ : state)
        written = PRINTHTML(s) && written;
    const qint64 bytes = QFileInfo(synth().home.filePath(s.HtmlFileName)).size();
    if (rows == 0 || !written || bytes == 0)
        state.SkipWithError("The page of the largest round was not written.");
    state.counters["rows"] = rows;
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_BuildLargestRound)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_BuildEveryEvent)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PageOfLargestRound)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::DefaultButton, synth,
                             {{"web page of the largest round beside building its rows",
                               "BM_PageOfLargestRound", "BM_BuildLargestRound", 0}},
                             {{"event results rows of the largest round", "BM_BuildLargestRound", 0.050},
                              {"event results rows of every event", "BM_BuildEveryEvent", 1.0},
                              {"web page of the largest round", "BM_PageOfLargestRound", 0.050}},
                             3);
}
