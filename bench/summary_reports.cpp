// The summary reports on the large synthetic meet (bench/support/synthmeet.h: 1,500 athletes, about
// 10,000 entries, 200 events): each report of the Summary Reports screen over the whole meet, its
// rows written and its template laid out into the page model, and the screen's load. Beside them, a
// plain read of the same selection as a bare statement in the same run.
// Run: build/bench/bench_summary_reports. The summary at the end holds the figures against their limits.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "reports/summaryentries.h"
#include "reports/summaryreports.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthresults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// Fixed seed handed to writeSynthMeet and named in the printed line, so a figure can be tied to
// the meet it was measured on.
constexpr quint32 Seed = 31;

// The one meet that the benchmarks here share, opened as the program's current meet. QTemporaryDir
// deletes its folder when it is destroyed, so this object has to live as long as anything reads
// the meet's database.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    SummaryLoad load;
    qint16 session = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        // Set after openAsCurrentMeet, which calls resetSharedState; a folder put in before it
        // would not be sure to survive.
        meetState().ReportFolder = home.path();
        // The session goes into the current meet, so the meet must be open by now. Its number is
        // kept because the check-in sheets name their session by it.
        session = bench::addSynthSession(60);
        SummaryState s;
        // Only the load is kept, for choices() to pick from; the state beside it is dropped, and
        // printEach loads its own.
        loadSummary(load, s);
        std::printf("Synthetic meet (seed %u): %d athletes, %d individual entries, %d relay legs, %d standards.\n",
                    Seed, meet.athletes, meet.individualEntries, meet.relayLegs, int(load.standards.size()));
    }
};

// Built on the first call and returned unchanged by later ones. Each benchmark reaches it before
// its timing loop, so writing and opening the meet is not in the figures even when a single
// benchmark is run.
Meet& theMeet()
{
    static Meet m;
    return m;
}

// The preview lays the template out into its page model, as the preview window does before it paints.
int g_pages = 0;
// Stands in for the preview window through installReportPreview and leaves its result in g_pages:
// the page count when the layout succeeds, -1 when it fails. When the template does not load,
// g_pages keeps the 0 that printEach gave it before the pass.
void layOutPrintedReport(const QString& path, qint16, qint16)
{
    QString name = path.section(QLatin1Char('/'), -1);
    // Takes off a dot and a three-letter extension: "out/fees.rpt" becomes "fees.rpt" and then
    // "fees". A path without a slash is taken whole by section().
    name.chop(4);
    ReportTemplate t;
    QString error;
    if (!loadReportTemplate(name, t, error))
        return;
    DatabaseRowSource source(meetState().ReportDatabase);
    const auto model = layoutReport(t, source, {}, error);
    g_pages = model ? int(model->pages.size()) : -1;
}

// The input that the reports start from, built on the shared meet. The standard, its name and its
// type are read at the same index 0 of their lists; value(0) gives an empty default when a list is
// empty, where operator[] would be out of range.
SummaryChoices choices()
{
    SummaryChoices c;
    c.TxtIndiv = QStringLiteral("3");
    c.TxtRelay = QStringLiteral("2");
    c.TxtTotal = QStringLiteral("5");
    const SummaryLoad& l = theMeet().load;
    c.ComboTimeStandards = l.standards.value(0);
    c.standardName = l.standardNames.value(0);
    c.standardType = l.standardTypes.value(0);
    return c;
}

using Report = int (*)(const SummaryChoices&, SummaryState&, QVector<SummaryRow>*);

// The measuring loop of the screen's reports: each pass prints one to the page model (`print` gets
// the screen's state and returns the report's rows); the counters hold the rows and pages of the
// last pass. Returns the rows.
template <class Print> int printEach(benchmark::State& state, Print print)
{
    // Called for its effect: the meet must be open before loadSummary reads it, and building it
    // must stay out of the loop.
    theMeet();
    // The handler stays in for the whole loop, and the previous one goes back right after it, so
    // whatever runs next finds the preview as it was.
    ReportPreviewHandler old = installReportPreview(&layOutPrintedReport);
    SummaryState s;
    SummaryLoad l;
    // One state serves all the passes. Its loading is therefore untimed, and a pass sees whatever
    // the pass before left in it.
    loadSummary(l, s);
    int rows = 0;
    for (auto _ : state) {
        // Cleared for each pass, so that a pass which never reaches the preview shows 0 pages and
        // not the count of the one before.
        g_pages = 0;
        rows = print(s);
    }
    installReportPreview(old);
    state.counters["rows"] = rows;
    state.counters["pages"] = g_pages;
    // Items are the meet's individual entries, not the rows printed: five passes over 9,000
    // entries make 45,000 items even if the report lists ten rows. The selection read counts the
    // same way, which keeps their items per second comparable.
    state.SetItemsProcessed(state.iterations() * theMeet().meet.individualEntries);
    return rows;
}

// The choices arrive ready made, so building them is not timed. The reports get a null row list,
// and only the row count they return is used.
void runReport(benchmark::State& state, Report report, SummaryChoices c)
{
    printEach(state, [&](SummaryState& s) { return report(c, s, nullptr); });
}

void BM_EventLimits(benchmark::State& state) { runReport(state, &EventLimits, choices()); }
void BM_TimeStandards(benchmark::State& state) { runReport(state, &TimeStandards, choices()); }
void BM_USANumbers(benchmark::State& state) { runReport(state, &USANumbers, choices()); }
void BM_CheckAges(benchmark::State& state) { runReport(state, &CheckAges, choices()); }
void BM_CheckRelayAges(benchmark::State& state) { runReport(state, &CheckRelayAges, choices()); }
void BM_EventAgeGender(benchmark::State& state) { runReport(state, &EventAgeGender, choices()); }
void BM_SyncData(benchmark::State& state) { runReport(state, &SyncData, choices()); }
void BM_MeetEntries(benchmark::State& state)
{
    // Takes its own copy of the choices because one of them differs from what the other reports
    // run with.
    SummaryChoices c = choices();
    c.OptIRB = 2;
    runReport(state, &meetentries, c);
}
void BM_Fees(benchmark::State& state) { runReport(state, &Fees, choices()); }
void BM_NonCompeting(benchmark::State& state) { runReport(state, &NonCompeting, choices()); }
void BM_NoShow(benchmark::State& state) { runReport(state, &NoShow, choices()); }
void BM_SCRs(benchmark::State& state) { runReport(state, &SCRs, choices()); }

// Check-in sheets of the synthetic session (`structure` 3 By Event, 4 By Team), a page per team.
void runCheckIn(benchmark::State& state, int structure)
{
    // The choices are built inside the pass here, so their small cost is part of the check-in
    // figures, unlike in runReport.
    const int rows = printEach(state, [structure](SummaryState& s) {
        SummaryChoices c = choices();
        c.ComboSequencesIndex = 1;
        // The text is made by SequenceItemText from the session number stored in Meet, so the
        // sheets ask for the session that was added there.
        c.ComboSequences = SequenceItemText(QStringLiteral("Synthetic Session"), theMeet().session);
        c.Structure = structure;
        c.ComboTeamIndex = 0;
        c.ChkTeamPage = true;
        return CheckIn(c, s, nullptr);
    });
    // g_pages still holds the last pass's result. Both 0 (no template loaded) and -1 (layout
    // failed) are caught, as is a report without rows.
    if (rows <= 0 || g_pages <= 0)
        state.SkipWithError("The check-in sheets printed nothing.");
}

// By Team: every check-in group once per team.
void BM_CheckInByTeam(benchmark::State& state) { runCheckIn(state, 4); }

// By Event lists seeded swims, so the meet gets its heats and lanes first (results as entry leaves
// them); it runs last, after the reports that read an unswum meet.
void BM_CheckInByEvent(benchmark::State& state)
{
    // Opens the meet before meetDatabase() is asked for it below.
    theMeet();
    // The static's initializer runs once per process, so repetitions of this benchmark do not
    // write the results again. The write happens before the loop and is not timed, but it changes
    // the shared meet for everything that runs afterwards.
    static const bool seeded = [] {
        bench::writeSynthResults(meetDatabase());
        return true;
    }();
    (void)seeded;
    runCheckIn(state, 3);
}

// The selection's rows read as one bare statement.
void BM_SelectionBaseline(benchmark::State& state)
{
    theMeet();
    Database& db = meetDatabase();
    for (auto _ : state) {
        int rows = 0;
        // Prepared anew in each pass, so preparing the statement is part of the baseline. The
        // conditions drop entries whose scr or bonus is -1; in SQL a null there does not satisfy
        // <> either, so such a row is left out too.
        Statement st = db.prepare(QStringLiteral(
            "SELECT entries.seedtime, entries.finaltime, entries.event, athletes.age, entries.athleteid, "
            "athletes.sex, athletes.first, athletes.last, teams.namee FROM entries INNER JOIN athletes ON "
            "entries.athleteid = athletes.id INNER JOIN teams ON athletes.club = teams.teamid WHERE athletes.ir = 'I' "
            "AND entries.scr <> -1 AND entries.bonus <> -1 ORDER BY teams.namee, athletes.last, athletes.first, "
            "entries.event"));
        while (st.step()) {
            // One column is fetched per row, and DoNotOptimize keeps the compiler from discarding
            // the read.
            benchmark::DoNotOptimize(st.value(7));
            ++rows;
        }
        state.counters["rows"] = rows;
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.individualEntries);
}

void BM_LoadScreen(benchmark::State& state)
{
    theMeet();
    for (auto _ : state) {
        // State and load are new in each pass, so no pass starts with lists that an earlier one
        // filled.
        SummaryState s;
        SummaryLoad l;
        loadSummary(l, s);
        benchmark::DoNotOptimize(l.teams.size());
    }
}

// Google Benchmark runs these in the order of registration. A new report that needs the meet
// without heats and results must be registered above BM_CheckInByEvent, which writes them.
BENCHMARK(BM_EventLimits)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TimeStandards)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_USANumbers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CheckAges)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CheckRelayAges)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EventAgeGender)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SyncData)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MeetEntries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fees)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NonCompeting)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NoShow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SCRs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CheckInByTeam)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelectionBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CheckInByEvent)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The first table sets each report against the selection read, the second gives each benchmark
    // its own limit. Both refer to benchmarks by their registered names, so renaming a function
    // means changing its strings here. The screen's load stands only in the second. AlwaysOk means
    // that a Yes/No question raised during a report is not taken as confirmed.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, theMeet,
        {{"event limits against the selection read", "BM_EventLimits", "BM_SelectionBaseline", 0},
         {"time standards against the selection read", "BM_TimeStandards", "BM_SelectionBaseline", 0},
         {"registration numbers against the selection read", "BM_USANumbers", "BM_SelectionBaseline", 0},
         {"athlete ages against the selection read", "BM_CheckAges", "BM_SelectionBaseline", 0},
         {"relay athlete ages against the selection read", "BM_CheckRelayAges", "BM_SelectionBaseline", 0},
         {"event age and gender against the selection read", "BM_EventAgeGender", "BM_SelectionBaseline", 0},
         {"missing sync data against the selection read", "BM_SyncData", "BM_SelectionBaseline", 0},
         {"meet entries against the selection read", "BM_MeetEntries", "BM_SelectionBaseline", 0},
         {"fee totals against the selection read", "BM_Fees", "BM_SelectionBaseline", 0},
         {"non-competing athletes against the selection read", "BM_NonCompeting", "BM_SelectionBaseline", 0},
         {"no-shows against the selection read", "BM_NoShow", "BM_SelectionBaseline", 0},
         {"scratches against the selection read", "BM_SCRs", "BM_SelectionBaseline", 0},
         {"check-in by team against the selection read", "BM_CheckInByTeam", "BM_SelectionBaseline", 0},
         {"check-in by event against the selection read", "BM_CheckInByEvent", "BM_SelectionBaseline", 0}},
        {{"event limits, whole meet, to the page model", "BM_EventLimits", 1.0},
         {"time standards, whole meet, to the page model", "BM_TimeStandards", 1.0},
         {"registration numbers, whole meet, to the page model", "BM_USANumbers", 1.0},
         {"athlete ages, whole meet, to the page model", "BM_CheckAges", 1.0},
         {"relay athlete ages, whole meet, to the page model", "BM_CheckRelayAges", 1.0},
         {"event age and gender, whole meet, to the page model", "BM_EventAgeGender", 1.0},
         {"missing sync data, whole meet, to the page model", "BM_SyncData", 1.0},
         {"meet entries, whole meet, to the page model", "BM_MeetEntries", 1.0},
         {"fee totals, every team, to the page model", "BM_Fees", 1.0},
         {"non-competing athletes, whole meet, to the page model", "BM_NonCompeting", 1.0},
         {"no-shows, whole meet, to the page model", "BM_NoShow", 1.0},
         {"scratches, whole meet, to the page model", "BM_SCRs", 1.0},
         {"check-in sheets by team, a session of 60 rounds, to the page model", "BM_CheckInByTeam", 1.0},
         {"check-in sheets by event, a page per team, a session of 60 rounds, to the page model",
          "BM_CheckInByEvent", 1.0},
         {"the screen's load", "BM_LoadScreen", 0.05}},
        3);
}
