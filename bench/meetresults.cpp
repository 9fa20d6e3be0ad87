// The meet results builder on the large synthetic meet (bench/support/synthmeet.h), with results
// written straight into the entries (final times from the seed times, places by time, heats of
// eight, four splits a swim, every relay with its legs): the whole meet's Complete Meet Results in
// one column with relay swimmers, records and cumulative splits built into hstable and laid out as
// pages with zarnmeetres1, and the AP text of the whole meet. The meet is opened by the program's
// own start-up. Run: build/bench/bench_meetresults. The summary at the end holds the figures against
// their limits.

#include "app/startup.h"
#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "platform/val.h"
#include "reports/meetresults.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace
{

constexpr quint32 Seed = 29;

class NobodyPrompts : public bench::NobodyPrompts
{
public:
    QStringList messages;
    QString saveAs;
    int msgBox(const QString& prompt, int, const QString& title) override
    {
        messages << title + QLatin1Char('|') + prompt;
        return vb::OK;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return saveAs; }
};

NobodyPrompts& nobody()
{
    static NobodyPrompts p;
    return p;
}

// Results as results entry leaves them: final (and prelim) times from the seed times, places by
// time, heats of eight; four splits a swim; one record line per event.
void resultMeet(Database& db)
{
    Transaction tx(db);
    Recordset events = db.openRecordset(QStringLiteral(
        "SELECT DISTINCT EVENTNUM, DESC FROM events WHERE trim(coalesce(SUB, '')) IN ('', 'A')"));
    Statement write = db.prepare(QStringLiteral(
        "UPDATE entries SET FINALTIME = ?, FINALPLACE = ?, FINALHEAT = ?, FINALLANE = ?, PRELIMTIME = ?, "
        "PRELIMPLACE = ?, RI = ? WHERE EID = ?"));
    Statement split = db.prepare(
        QStringLiteral("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, ?, 'F', ?, ?)"));
    Statement record = db.prepare(
        QStringLiteral("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
                       "VALUES (?, 'Pool', 'Mary', 'Smith', 'Dolphins', '1:02.34', '06', '15', '09', '')"));
    Statement rounds = db.prepare(QStringLiteral("UPDATE relaynames SET ROUND = 'F' WHERE ROUND IS NULL"));
    for (; !events.eof(); events.moveNext()) {
        const int event = events.field(0).toInt();
        const bool pf = isPrelimFinalFormat(events.field(1).toString());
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
            write.execute({t, i + 1, heats - i / 8, i % 8 + 1, pf ? QVariant(QString::number(time + 1, 'f', 2)) : QVariant(),
                           pf ? QVariant(i + 1) : QVariant(), QStringLiteral("I"), entries.field(0)});
            for (int s = 1; s <= 4; ++s)
                split.execute({entries.field(1), event, s, QString::number(time * s / 4, 'f', 2)});
        }
        record.execute({event});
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
        qputenv("CORVALEN_HOME", QFile::encodeName(home.path()));
        resetSharedState();
        StartupHost host;
        runStartup(host);
        if (!meetState().MeetDatabase)
            throw std::runtime_error("The synthetic meet did not open.");
        resultMeet(*meetState().MeetDatabase);
        lastEvent = static_cast<qint16>(
            meetState().MeetDatabase->scalar(QStringLiteral("SELECT MAX(EVENTNUM) FROM events")).toInt());
        nobody().saveAs = home.filePath(QStringLiteral("APResults.txt"));
        std::printf("Synthetic meet (seed %u): %d events, %d individual entries, %d relay entries.\n", Seed,
                    meet.eventNumbers, meet.individualEntries, meet.relayEntries);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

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
    o.chkages = true;
    o.combosplits = 2;
    return o;
}

void BM_MeetResults(benchmark::State& state)
{
    int pages = 0;
    QString failure;
    ReportPreviewHandler old = installReportPreview([&](const QString& path, qint16, qint16) {
        ReportTemplate t;
        QString error;
        if (!loadReportTemplate(path, t, error)) {
            failure = error;
            return;
        }
        DatabaseRowSource source(meetState().ReportDatabase);
        const auto model = layoutReport(t, source, {}, error);
        if (!model)
            failure = error;
        else
            pages = model->pages.size();
    });
    qint64 rows = 0;
    for (auto _ : state) {
        MeetResultsOptions o = wholeMeet();
        MeetResultsState s;
        meetResultsOpeningValues(s);
        nobody().messages.clear();
        printMeetResults(o, s);
        state.PauseTiming();
        rows = meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM hstable")).toLongLong();
        if (!failure.isEmpty() || pages == 0) {
            state.SkipWithError(qPrintable(QStringLiteral("No pages: %1 %2").arg(failure, nobody().messages.join(' '))));
            break;
        }
        state.ResumeTiming();
    }
    installReportPreview(old);
    state.counters["rows"] = double(rows);
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ApText(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        MeetResultsOptions o = wholeMeet();
        o.ChkAPFormat = true;
        MeetResultsState s;
        meetResultsOpeningValues(s);
        printMeetResults(o, s);
        state.PauseTiming();
        bytes = QFileInfo(nobody().saveAs).size();
        if (bytes == 0) {
            state.SkipWithError("No AP text");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_MeetResults)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ApText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::showCriticalMessagesOnly();
    installPrompts(&nobody());
    meet();
    return bench::runWithSummary(
        argc, argv, {},
        {{"whole-meet results, built and laid out with zarnmeetres1", "BM_MeetResults", 3.0},
         {"whole-meet AP text, built and written", "BM_ApText", 2.0}},
        3);
}
