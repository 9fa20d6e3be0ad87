// The entry printouts on the large synthetic meet (bench/support/synthmeet.h: 1,500 athletes, about
// 10,000 entries, 200 events): "&Print/Preview" of the events and times list with relay legs for all
// teams, the exceptions by athlete, the names list, the athlete entry labels and the entry grid (all
// teams and sexes, 14 columns), each from the click
// to the hand-over to the report viewer (the preview itself is left out: the handler does nothing).
// Beside them, a plain SQLite baseline in the same run: the same rows selected and inserted into
// ROSTER by one INSERT ... SELECT in one transaction.
// Run: build/bench/bench_entry_printouts. The summary at the end holds the figures against their limits.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "reports/entryprintouts.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 41;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        meetState().ReportFolder = home.path();
        std::printf("Synthetic meet (seed %u): %d athletes, %d individual entries, %d relay entries, %d relay legs.\n",
                    Seed, meet.athletes, meet.individualEntries, meet.relayEntries, meet.relayLegs);
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

QString g_template;

void run(benchmark::State& state, const EntryPrintChoices& c)
{
    theMeet();
    ReportPreviewHandler old = installReportPreview([](const QString& path, qint16, qint16) { g_template = path; });
    for (auto _ : state) {
        g_template.clear();
        if (!printEntries(c))
            state.SkipWithError("nothing was printed");
    }
    installReportPreview(old);
    Database& report = *meetState().ReportDatabase;
    const QString table = g_template.startsWith(QLatin1String("zarnentrylabel")) ? QStringLiteral("GENERIC")
                          : g_template.startsWith(QLatin1String("zarnentrygrid")) ? QStringLiteral("hstable")
                                                                                  : QStringLiteral("ROSTER");
    state.counters["rows"] = report.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    state.SetItemsProcessed(state.iterations() * theMeet().meet.individualEntries);
}

void BM_EventsAndTimesWithLegs(benchmark::State& state)
{
    EntryPrintChoices c;
    c.Option1 = 1;
    c.ChkRelayEvents = true;
    c.chkrelays = true;
    run(state, c);
}

void BM_ExceptionsByAthlete(benchmark::State& state)
{
    EntryPrintChoices c;
    c.Option1 = 4;
    c.TXTMAXINDIV = QStringLiteral("3");
    c.TXTMAXRELAY = QStringLiteral("2");
    c.TXTMAXTOT = QStringLiteral("5");
    run(state, c);
}

void BM_NamesList(benchmark::State& state)
{
    EntryPrintChoices c;
    c.Option1 = 0;
    c.chkrelays = true;
    run(state, c);
}

void BM_EntryLabels(benchmark::State& state)
{
    EntryPrintChoices c;
    c.Option1 = 3;
    c.ChkRelayEvents = true;
    run(state, c);
}

// A baseline: the report table `table` emptied and filled by one INSERT ... SELECT, in one
// transaction; the rows it wrote are a counter, the entries of the meet its items.
void insertSelectBaseline(benchmark::State& state, const char* table, const QString& insert)
{
    theMeet();
    Database& db = *meetState().ReportDatabase;
    const QString empty = QStringLiteral("DELETE FROM ") + QLatin1String(table);
    for (auto _ : state) {
        Transaction t(db);
        db.execute(empty);
        const int rows = db.execute(insert);
        t.commit();
        state.counters["rows"] = rows;
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.individualEntries);
}

// Every entry's row selected and inserted into ROSTER by one statement, in one transaction.
void BM_RosterBaseline(benchmark::State& state)
{
    insertSelectBaseline(
        state, "ROSTER",
        QStringLiteral(
            "INSERT INTO ROSTER (CODE, EVNUM, ATHLETE, AGE, SEX, REG, TEAM, EVENT, FEE, SEED, IIRR) SELECT "
            "athletes.id, entries.event, substr(athletes.last || ', ' || athletes.first, 1, 25), "
            "athletes.age, athletes.sex, substr(athletes.reg, 1, 15), teams.namee, "
            "substr(events.strokename, 1, 30), events.fee, entries.seedtime, athletes.ir FROM entries "
            "INNER JOIN athletes ON entries.athleteid = athletes.id INNER JOIN teams ON athletes.club = "
            "teams.teamid LEFT JOIN events ON events.eventnum = entries.event AND (events.sub = 'A' OR "
            "length(trim(COALESCE(events.sub, ''))) = 0) ORDER BY teams.namee, athletes.ir, athletes.last, "
            "athletes.first, entries.event"));
}

void BM_EntryGrid(benchmark::State& state)
{
    EntryPrintChoices c;
    c.chkgrid = true;
    c.optgrid = 3;
    run(state, c);
}

// One hstable row per athlete of each sex group and per athlete again in the mixed group, inserted
// by one statement in one transaction.
void BM_GridBaseline(benchmark::State& state)
{
    insertSelectBaseline(
        state, "hstable",
        QStringLiteral(
            "INSERT INTO hstable (\"ORDER\", record1, Message1, namee, Age, splits1) SELECT athletes.id, "
            "teams.namee, g.sx, substr(athletes.last || ',' || athletes.first, 1, 20), athletes.age, "
            "(SELECT group_concat(entries.seedtime, ' ') FROM entries WHERE entries.athleteid = "
            "athletes.id) FROM athletes INNER JOIN teams ON athletes.club = teams.teamid INNER JOIN "
            "(SELECT 'F' AS sx UNION ALL SELECT 'M' UNION ALL SELECT 'X') g ON (g.sx = 'X' OR athletes.sex "
            "= g.sx) ORDER BY teams.namee, g.sx, athletes.ir, athletes.last, athletes.first"));
}

BENCHMARK(BM_EventsAndTimesWithLegs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExceptionsByAthlete)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NamesList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EntryLabels)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RosterBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EntryGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, theMeet,
        {{"events and times with relay legs against the plain INSERT ... SELECT", "BM_EventsAndTimesWithLegs",
          "BM_RosterBaseline", 0},
         {"exceptions by athlete against the plain INSERT ... SELECT", "BM_ExceptionsByAthlete",
          "BM_RosterBaseline", 0},
         {"names list against the plain INSERT ... SELECT", "BM_NamesList", "BM_RosterBaseline", 0},
         {"entry labels against the plain INSERT ... SELECT", "BM_EntryLabels", "BM_RosterBaseline", 0},
         {"entry grid against the plain INSERT ... SELECT into hstable", "BM_EntryGrid", "BM_GridBaseline",
          0}},
        {{"events and times with relay legs, all teams, to the hand-over", "BM_EventsAndTimesWithLegs", 1.0},
         {"exceptions by athlete, all teams, to the hand-over", "BM_ExceptionsByAthlete", 1.0},
         {"names list, all teams, to the hand-over", "BM_NamesList", 1.0},
         {"entry labels, all athletes, to the hand-over", "BM_EntryLabels", 1.0},
         {"entry grid, all teams and sexes, 14 columns, to the hand-over", "BM_EntryGrid", 1.0}});
}
