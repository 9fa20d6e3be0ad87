// The scoring run (scoring/scoringrun.h) on the large synthetic meet (bench/support/synthmeet.h):
// every event given results from its seed times (places in time order), then one whole run of
// teams and individuals, combined, male and female, through the entry point the scoring screen
// uses, as results entry starts it (no report shown; teamscores rewritten).
// Run: build/bench/bench_scoring. The summary at the end holds the figure against its limit.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "scoring/scoringrun.h"
#include "store/meetstate.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 23;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet written;
    qint16 lastEvent = 0;

    Meet()
    {
        written = bench::writeSynthMeet(home.path(), 1, Seed);
        qputenv("CORVALEN_HOME", QFile::encodeName(home.path()));
        resetSharedState();
        MeetState& s = meetState();
        s.MeetDatabase = Database::open(written.databasePath);
        s.ReportDatabase = s.MeetDatabase;
        s.MeetTypeCode = 1;
        s.SetupValues[18] = QString(30, QLatin1Char(' '));
        Database& db = *s.MeetDatabase;
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM points"));
        const int values[] = {20, 17, 16, 15, 14, 13, 12, 11, 9, 7, 6, 5, 4, 3, 2, 1};
        for (int p = 1; p <= 16; ++p)
            db.execute(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)"),
                       {p, QString::number(values[p - 1]), QString::number(2 * values[p - 1])});
        // Results from the seed times: the time order of each event and sex is its place.
        db.execute(QStringLiteral(
            "UPDATE entries SET FINALTIME = CASE WHEN val(SEEDTIME) > 0 AND val(SEEDTIME) < 9999 THEN SEEDTIME "
            "ELSE '75.00' END, scoreflag = CASE WHEN val(SEEDTIME) > 0 AND val(SEEDTIME) < 9999 THEN SEEDTIME "
            "ELSE '75.00' END, finalscr = 'N'"));
        db.execute(QStringLiteral(
            "UPDATE entries SET FINALPLACE = (SELECT count(*) + 1 FROM entries o JOIN athletes oa ON "
            "oa.ID = o.ATHLETEID JOIN athletes ea ON ea.ID = entries.ATHLETEID WHERE o.EVENT = entries.EVENT "
            "AND oa.SEX = ea.SEX AND val(o.scr) <> -1 AND val(o.Bonus) <> -1 AND "
            "val(o.FINALTIME) < val(entries.FINALTIME))"));
        db.execute(QStringLiteral("UPDATE events SET completeres = 'Y', score = 'YES'"));
        t.commit();
        lastEvent = qint16(db.scalar(QStringLiteral("SELECT max(eventnum) FROM events")).toInt());
        installReportPreview([](const QString&, qint16, qint16) {});
        std::printf("Synthetic meet (seed %u): %d athletes, %d events, %d individual entries.\n", Seed,
                    written.athletes, written.eventNumbers, written.individualEntries);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void BM_ScoreWholeMeet(benchmark::State& state)
{
    ScoringState scoring;
    HeadlessScoringView view;
    for (auto _ : state) {
        meetState().CurrentTeamScoresMode = QStringLiteral("1B") + QString::number(meet().lastEvent);
        ScoringScreenOptions options;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QString::number(meet().lastEvent);
        qint16 start = 1, end = meet().lastEvent, sequence = 1, teamIndiv = 2, scoreType = 7, html = 0, age = 0;
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, teamIndiv, scoreType, html, age, name);
    }
    if (meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")).toInt() == 0)
        state.SkipWithError("The run wrote no score rows.");
}

BENCHMARK(BM_ScoreWholeMeet)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::BenchProgram program(argc, argv);
    meet();
    return bench::runWithSummary(argc, argv, {},
                                 {{"a whole run of teams and individuals over the meet", "BM_ScoreWholeMeet", 20.0}},
                                 3);
}
