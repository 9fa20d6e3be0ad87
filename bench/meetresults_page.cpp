// The Meet Results screen's own work on the large synthetic meet (bench/support/synthmeet.h) with
// results (bench/support/synthresults.h): the results web page written from the whole meet's rows
// of the results run (all times, records, cut times, messages, relay names, "BOTH Splits"), built
// once before the measured runs, and the single-competitor lookup of "A" (nearly every athlete of
// the 1,500). Each is printed beside a baseline of the same run: one read of every entry joined to
// its athlete and team. Run: build/bench/bench_meetresults_page.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "reports/htmlreport.h"
#include "reports/meetresults.h"
#include "reports/meetresultsscreen.h"
#include "store/meetstate.h"
#include "support/baselines.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthresults.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 29;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    MeetResultsOptions options;
    MeetResultsState state;
    qint64 rows = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        bench::writeSynthResults(*meetState().MeetDatabase);
        const int last = meetState().MeetDatabase->scalar(QStringLiteral("SELECT MAX(EVENTNUM) FROM events")).toInt();
        // The rows of the whole meet as the run leaves them; the page is written from them.
        options.opttype = resultstype::Complete;
        options.optinclude = 1;
        options.optcolumn = 1;
        options.optnumbers = 1;
        options.optteam = 1;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QString::number(last);
        options.chkrelaynames = true;
        options.chkrecords = true;
        options.chkCuts = true;
        options.chkmessages = true;
        options.chkages = true;
        options.combosplits = 3;
        const ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
        meetResultsOpeningValues(state);
        printMeetResults(options, state);
        installReportPreview(old);
        options.chkHTML = true;
        state.OutputPath = home.filePath(QStringLiteral("Results.htm"));
        rows = meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM hstable")).toLongLong();
        std::printf("Synthetic meet (seed %u): %d events, %d athletes, %lld result rows.\n", Seed, meet.eventNumbers,
                    meet.athletes, rows);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void BM_Baseline(benchmark::State& state)
{
    bench::readEveryEntryWithAthleteAndTeam(state);
}

void BM_ResultsPage(benchmark::State& state)
{
    Meet& m = meet();
    qint64 bytes = 0;
    for (auto _ : state) {
        bench::recordingPrompts().messages.clear();
        HTMLReport(m.options, m.state, {});
        state.PauseTiming();
        bytes = QFileInfo(m.state.OutputPath).size();
        if (bytes == 0 || !bench::recordingPrompts().messages.value(0).startsWith(QLatin1String("Saved|"))) {
            state.SkipWithError(
                qPrintable(QStringLiteral("No page: ") + bench::recordingPrompts().messages.join(' ')));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes);
    state.counters["rows"] = double(m.rows);
    state.SetItemsProcessed(state.iterations() * m.rows);
}

void BM_CompetitorLookup(benchmark::State& state)
{
    qint64 found = 0;
    for (auto _ : state) {
        bool byNumber = false;
        found = competitorItems(QStringLiteral("a"), byNumber).size();
    }
    state.counters["athletes"] = double(found);
    state.SetItemsProcessed(state.iterations() * found);
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResultsPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompetitorLookup)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::recordingPrompts(), meet,
        {{"results web page of the whole meet", "BM_ResultsPage", "BM_Baseline", 0},
         {"single-competitor lookup of \"a\"", "BM_CompetitorLookup", "BM_Baseline", 0}},
        {{"results web page of the whole meet's rows (relay names, BOTH splits, messages, cuts)",
          "BM_ResultsPage", 1.0},
         {"single-competitor lookup over the meet's athletes", "BM_CompetitorLookup", 0.05}},
        3);
}
