// The SD3 export on the large synthetic meet (bench/support/synthmeet.h: 1,500 athletes, about 10,000
// entries, 200 events): a "09 LSC Best Times" file (every unscratched entry) and a "02 Meet Results"
// file with four final splits per individual entry (results and splits written by the set-up, outside
// the timed part), each from the run's start to the written file and its ZIP copy. Beside them, a
// baseline in the same run: the same rows read by one plain select and written as 162-byte lines.
// Run: build/bench/bench_exchange_export. The summary at the end holds the figures against their limits.

#include "exchange/sdifexport.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthresults.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 43;

// Yes to every question; the save dialog names the benchmark's file.
class ExportPrompts : public bench::NobodyPrompts
{
public:
    ExportPrompts() : NobodyPrompts(Answer::YesToQuestions) {}
    QString saveFileName(const QString&, const QString&, const QString&) override { return file; }
    QString file;
};

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    ExportPrompts prompts;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet, &prompts);
        installPrompts(&prompts);
        Database& db = meetDatabase();
        bench::writeSynthResults(db);
        // Four final splits for every individual entry.
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM splits"));
        db.execute(QStringLiteral(
            "INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, TIME, ROUND) SELECT e.EVENT, e.ATHLETEID, n.k, "
            "printf('%d.%02d', 20 * n.k, n.k), 'F' FROM entries AS e INNER JOIN athletes AS a ON a.ID = e.ATHLETEID "
            "CROSS JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) AS n "
            "WHERE a.IR = 'I'"));
        t.commit();
        std::printf("Synthetic meet (seed %u): %d athletes, %d individual entries, %d relay entries, %d splits.\n",
                    Seed, meet.athletes, meet.individualEntries, meet.relayEntries,
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM splits")).toInt());
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

void runExport(benchmark::State& state, int fileType, bool splits)
{
    Meet& m = theMeet();
    SdifExportSettings s;
    loadSdifScreen(s, false);
    s.fileTypeIndex = fileType;
    s.fileType = QString::fromLatin1(sdiflists::FileTypes[fileType]);
    s.includeSplits = splits;
    s.phone = QStringLiteral("312-555-0199");
    m.prompts.file = m.home.filePath(QStringLiteral("bench%1.sd3").arg(fileType));
    int records = 0;
    for (auto _ : state) {
        SdifExportSettings run = s;
        const SdifExportOutcome out = ExportNow(run, QString(), QString(), 1, false);
        if (!out.written)
            state.SkipWithError("no file was written");
        records = int(QFile(m.prompts.file).size() / 162);
    }
    state.counters["records"] = records;
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_Export09(benchmark::State& state)
{
    runExport(state, 3, false);
}

void BM_Export02Splits(benchmark::State& state)
{
    runExport(state, 1, true);
}

// The unscratched entries with their swimmers read by one select and written as 162-byte lines.
void BM_PlainLines(benchmark::State& state)
{
    Meet& m = theMeet();
    Database& db = meetDatabase();
    const QString file = m.home.filePath(QStringLiteral("plain.txt"));
    int records = 0;
    for (auto _ : state) {
        Statement st = db.prepare(QStringLiteral(
            "SELECT a.LAST, a.FIRST, a.REG, a.BIRTHDATE, a.AGE, a.SEX, e.EVENT, e.SEEDTIME, e.PRELIMTIME, e.FINALTIME, "
            "e.FINALHEAT, e.FINALLANE, e.FINALPLACE FROM athletes AS a INNER JOIN entries AS e ON a.ID = e.ATHLETEID "
            "WHERE COALESCE(e.scr, 0) <> -1 ORDER BY a.CLUB, a.IR, a.LAST, a.FIRST"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        records = 0;
        while (st.step()) {
            QString line;
            line.reserve(162);
            for (int c = 0; c < 13; ++c)
                line += st.value(c).toString().leftJustified(12, QLatin1Char(' '), true);
            line = line.leftJustified(160, QLatin1Char(' '), true) + QStringLiteral("\r\n");
            out.write(line.toLatin1());
            ++records;
        }
        out.close();
    }
    state.counters["records"] = records;
    state.SetItemsProcessed(state.iterations() * records);
}

BENCHMARK(BM_Export09)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export02Splits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::YesToQuestions, theMeet,
        {{"09 LSC Best Times export against plain lines", "BM_Export09", "BM_PlainLines", 0},
         {"02 Meet Results export with four splits an entry against plain lines", "BM_Export02Splits",
          "BM_PlainLines", 0}},
        {{"09 LSC Best Times export of the whole meet", "BM_Export09", 1.0},
         {"02 Meet Results export with four splits an entry", "BM_Export02Splits", 1.0}});
}
