// The meet results builder on the large synthetic meet (bench/support/synthmeet.h, with its cut
// lists and six record sets), with results written straight into the entries (final times from the
// seed times, places by time, heats of eight, prelim times of the prelim-final events), splits for
// half the swims as the splits editor keeps them, two messages an event and every relay with its
// legs: the whole meet's Complete Meet Results with "Print All Times", records, cut times,
// messages, relay swimmers and "BOTH Splits" built into hstable and laid out as pages with
// zarnmeetres1; the same in three columns with "Cumulative Splits" laid out with zarnmeetres3; and
// the AP text of the whole meet. Each is printed beside a baseline of the same run: one read of
// every entry joined to its athlete and team. The meet is opened as the program opens its current meet.
// Run: build/bench/bench_meetresults. The summary at the end holds the figures against their limits.

#include "reports/meetresults.h"
#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "support/baselines.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/outputdigest.h"
#include "support/previewlayout.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 29;

// Results as results entry leaves them: final (and prelim) times from the seed times, places by
// time, heats of eight; splits for every second swim, one each 50 of the distance, as typed; two
// messages an event. Deterministic: it follows the synthetic meet's rows in their order.
void resultMeet(Database& db)
{
    Transaction tx(db);
    Recordset events = db.openRecordset(QStringLiteral(
        "SELECT DISTINCT EVENTNUM, DESC, EVENTDIST FROM events WHERE trim(coalesce(SUB, '')) IN ('', 'A')"));
    Statement write = db.prepare(QStringLiteral(
        "UPDATE entries SET FINALTIME = ?, FINALPLACE = ?, FINALHEAT = ?, FINALLANE = ?, PRELIMTIME = ?, "
        "PRELIMPLACE = ?, RI = ? WHERE EID = ?"));
    Statement split = db.prepare(QStringLiteral(
        "INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, ?, 'F', ?, ?)"));
    Statement message = db.prepare(QStringLiteral(
        "INSERT INTO messages (EVENT, MESSAGE1, MESSAGE2, MESSAGE3) VALUES (?, 'Warm-up in lanes 1-4', "
        "'Finals at 5 pm', '')"));
    Statement rounds = db.prepare(QStringLiteral("UPDATE relaynames SET ROUND = 'F' WHERE ROUND IS NULL"));
    int swim = 0;
    for (; !events.eof(); events.moveNext()) {
        const int event = events.field(0).toInt();
        const bool pf = isPrelimFinalFormat(events.field(1).toString());
        const int laps = qBound(1, events.field(2).toInt() / 50, 16);
        Recordset entries = db.openRecordset(
            QStringLiteral("SELECT EID, ATHLETEID, SEEDTIME FROM entries WHERE EVENT = ? AND val(scr) <> -1 "
                           "AND val(bonus) <> -1 ORDER BY val(SEEDTIME)"),
            {event});
        const int n = entries.recordCount();
        const int heats = (n + 7) / 8;
        for (int i = 0; !entries.eof(); entries.moveNext(), ++i) {
            const double seed = Val(entries.field(2).toString());
            const double time = seed > 0 && seed < 9999 ? seed : 60.0 + i;
            const QString t = QString::number(time, 'f', 2);
            write.execute({t, i + 1, heats - i / 8, i % 8 + 1,
                           pf ? QVariant(QString::number(time + 1, 'f', 2)) : QVariant(),
                           pf ? QVariant(i + 1) : QVariant(), QStringLiteral("I"), entries.field(0)});
            if (swim++ % 2 == 0)
                for (int k = 1; k <= laps; ++k)
                    split.execute({entries.field(1), event, k,
                                   SecondsToTime(QString::number(time * k / laps, 'f', 2), false).trimmed()});
        }
        message.execute({event});
    }
    rounds.execute();
    tx.commit();
}

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    qint16 lastEvent = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        resultMeet(*meetState().MeetDatabase);
        lastEvent = bench::lastEventNumber();
        bench::recordingPrompts().saveAs = home.filePath(QStringLiteral("APResults.txt"));
        std::printf("Synthetic meet (seed %u): %d events, %d individual entries, %d relay entries.\n", Seed,
                    meet.eventNumbers, meet.individualEntries, meet.relayEntries);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

// Complete Meet Results of the whole meet with every content choice: one column, "BOTH Splits".
MeetResultsOptions wholeMeet()
{
    MeetResultsOptions o;
    o.opttype = resultstype::Complete;
    o.optinclude = 1;
    o.optcolumn = 1;
    o.optnumbers = 1;
    o.optteam = 1;
    o.txtstartnum = QStringLiteral("1");
    o.txtendnum = QString::number(meet().lastEvent);
    o.chkrelaynames = true;
    o.chkrecords = true;
    o.chkCuts = true;
    o.chkmessages = true;
    o.chkages = true;
    o.combosplits = 3;
    return o;
}

MeetResultsOptions threeColumns()
{
    MeetResultsOptions o = wholeMeet();
    o.optcolumn = 3;
    o.combosplits = 2;
    return o;
}

// The baseline: one read of every entry joined to its athlete and team, every field taken.
void BM_Baseline(benchmark::State& state)
{
    bench::readEveryEntryWithAthleteAndTeam(state);
}

// One run of the builder with the template the run chose laid out as pages.
void runLaidOut(benchmark::State& state, MeetResultsOptions (*options)(), const char* expected)
{
    int pages = 0;
    QString failure;
    QString shown;
    ReportPreviewHandler old = installReportPreview(bench::layOutInsteadOfPreview(pages, failure, &shown));
    qint64 rows = 0;
    for (auto _ : state) {
        MeetResultsOptions o = options();
        MeetResultsState s;
        meetResultsOpeningValues(s);
        bench::recordingPrompts().messages.clear();
        printMeetResults(o, s);
        state.PauseTiming();
        rows =
            meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM hstable")).toLongLong();
        if (!failure.isEmpty() || pages == 0 || !shown.contains(QLatin1String(expected))) {
            state.SkipWithError(
                qPrintable(QStringLiteral("No pages: %1 %2 %3")
                               .arg(shown, failure, bench::recordingPrompts().messages.join(' '))));
            break;
        }
        state.ResumeTiming();
    }
    installReportPreview(old);
    bench::printOutputDigest(expected, QStringLiteral("hstable"));
    state.counters["rows"] = double(rows);
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_MeetResults(benchmark::State& state)
{
    runLaidOut(state, wholeMeet, "zarnmeetres1");
}

void BM_MeetResultsThreeColumns(benchmark::State& state)
{
    runLaidOut(state, threeColumns, "zarnmeetres3");
}

void BM_ApText(benchmark::State& state)
{
    qint64 bytes = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        MeetResultsOptions o = wholeMeet();
        o.ChkAPFormat = true;
        o.combosplits = 0;
        MeetResultsState s;
        meetResultsOpeningValues(s);
        printMeetResults(o, s);
        state.PauseTiming();
        bytes = QFileInfo(bench::recordingPrompts().saveAs).size();
        rows =
            meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM hstable")).toLongLong();
        if (bytes == 0) {
            state.SkipWithError("No AP text");
            break;
        }
        state.ResumeTiming();
    }
    bench::printOutputDigest("AP text", QStringLiteral("hstable"), bench::recordingPrompts().saveAs);
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeetResults)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeetResultsThreeColumns)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ApText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::recordingPrompts(), meet,
        {{"whole-meet results, one column, built and laid out", "BM_MeetResults", "BM_Baseline", 0},
         {"whole-meet results, three columns, built and laid out", "BM_MeetResultsThreeColumns",
          "BM_Baseline", 0},
         {"whole-meet AP text, built and written", "BM_ApText", "BM_Baseline", 0}},
        {{"whole-meet results, all times, records, cuts, messages, relay names, BOTH splits, zarnmeetres1",
          "BM_MeetResults", 0.7},
         {"the same in three columns with cumulative splits, zarnmeetres3", "BM_MeetResultsThreeColumns",
          0.7},
         {"whole-meet AP text, built and written", "BM_ApText", 0.4}},
        3);
}
