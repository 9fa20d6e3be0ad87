// The scoring run (scoring/scoringrun.h) on the large synthetic meet (bench/support/synthmeet.h):
// every event given results from its seed times (places in time order), then one whole run of
// teams and individuals, combined, male and female, through the entry point the scoring screen
// uses, as results entry starts it (no report shown; teamscores rewritten).
// Run: build/bench/bench_scoring. The summary at the end holds the figures against their limits.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "scoring/scoringrun.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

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
        bench::openAsCurrentMeet(home.path(), written);
        MeetState& s = meetState();
        if (!s.ReportDatabase)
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

// The baseline: one read of every entry of the meet joined to its athlete and team.
void BM_BaselineReadEntries(benchmark::State& state)
{
    Database& db = *meetState().MeetDatabase;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        Statement st = db.prepare(QStringLiteral(
            "SELECT e.EID, e.EVENT, e.FINALTIME, e.FINALPLACE, e.FINALPOINTS, a.LAST, a.FIRST, a.SEX, a.AGE, "
            "t.NAMEE, t.INITIALS FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t ON "
            "t.TEAMID = a.CLUB"));
        while (st.step()) {
            benchmark::DoNotOptimize(st.value(2).toString());
            ++rows;
        }
    }
    state.SetItemsProcessed(state.iterations() * meet().written.individualEntries);
    state.counters["rows"] = double(rows);
}

void clearScoredValues()
{
    meetState().MeetDatabase->execute(QStringLiteral("UPDATE entries SET scoreplace = NULL, FINALPOINTS = NULL"));
}

// One run as a screen starts it. `fresh`: the places and points are cleared before each run, so the
// run writes every event (the first run after results were typed without the save's points).
void scoreRun(benchmark::State& state, qint16 teamIndiv, qint16 scoreType, const QString& mode, bool fresh)
{
    ScoringState scoring;
    HeadlessScoringView view;
    const auto once = [&] {
        meetState().CurrentTeamScoresMode = mode;
        ScoringScreenOptions options;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QString::number(meet().lastEvent);
        qint16 start = 1, end = meet().lastEvent, sequence = 1, kind = teamIndiv, type = scoreType, html = 0,
               age = 0;
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
    };
    if (!fresh)
        once(); // the places and points in place, as the save leaves them
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            clearScoredValues();
            state.ResumeTiming();
        }
        once();
    }
    if (meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")).toInt() == 0)
        state.SkipWithError("The run wrote no score rows.");
    state.SetItemsProcessed(state.iterations() * meet().written.individualEntries);
}

// The whole meet: teams and individuals, combined, male and female passes, through hstable, the
// ranking and teamscores (started as results entry starts it: no report shown). The points are
// those of the run before, as after the save.
void BM_ScoreWholeMeet(benchmark::State& state)
{
    scoreRun(state, 2, 7, QStringLiteral("1B") + QString::number(meet().lastEvent), false);
}

// The same run writing every event's places and points.
void BM_ScoreWholeMeetWriting(benchmark::State& state)
{
    scoreRun(state, 2, 7, QStringLiteral("1B") + QString::number(meet().lastEvent), true);
}

// The run results entry makes before printing an event: teams, one gender, events 1 to 200.
void BM_ScoreBeforePrinting(benchmark::State& state)
{
    scoreRun(state, 0, 2, QStringLiteral("1B") + QString::number(meet().lastEvent), false);
}

// Projected team scores from the seed times of every event.
void BM_ScoreSeeds(benchmark::State& state)
{
    ScoringState scoring;
    HeadlessScoringView view;
    for (auto _ : state) {
        ScoringScreenOptions options;
        options.opttype = 1;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QString::number(meet().lastEvent);
        qint16 start = 1, end = meet().lastEvent, sequence = 1, kind = 0, type = 1, html = 0, age = 0;
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
    }
    if (meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")).toInt() == 0)
        state.SkipWithError("The projection wrote no score rows.");
    state.SetItemsProcessed(state.iterations() * meet().written.individualEntries);
}

// The meet with what scoring by division needs (addScoringDivisions: ten divisions with their point
// values, an unattached team, user-defined age groups), added once before the first run that needs it.
const bench::ScoringDivisions& divisions()
{
    static const bench::ScoringDivisions added = [] {
        meet();
        const bench::ScoringDivisions d = bench::addScoringDivisions(*meetState().MeetDatabase, Seed);
        std::printf("Scoring divisions: %d divisions of %d rows, %d unattached athletes, %d age groups.\n",
                    d.divisions, d.divisionRows, d.unattachedAthletes, d.userAgeGroups);
        return d;
    }();
    return added;
}

// A whole run of teams and individuals, combined, male and female, with the options `set` gives.
void optionRun(benchmark::State& state, const std::function<void(ScoringScreenOptions&)>& set)
{
    divisions();
    ScoringState scoring;
    HeadlessScoringView view;
    const auto once = [&] {
        meetState().CurrentTeamScoresMode = QStringLiteral("1B") + QString::number(meet().lastEvent);
        ScoringScreenOptions options;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QString::number(meet().lastEvent);
        options.optIndivTeam = 2;
        set(options);
        qint16 start = 1, end = meet().lastEvent, sequence = 1, kind = 2, type = 7, html = 0,
               age = qint16(options.optages != 0);
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
    };
    once(); // the places and points in place, as the save leaves them
    for (auto _ : state)
        once();
    const int rows =
        meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable WHERE \"NEXT\" = 555")).toInt();
    if (rows == 0)
        state.SkipWithError("The run wrote no score rows.");
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * meet().written.individualEntries);
}

// The whole meet broken down by the events' own age groups.
void BM_ScoreEventAgeGroups(benchmark::State& state)
{
    optionRun(state, [](ScoringScreenOptions& o) { o.optages = 1; });
}

// The whole meet scored for each of the ten divisions, two scorers per team moving others up.
void BM_ScoreDivisions(benchmark::State& state)
{
    optionRun(state, [](ScoringScreenOptions& o) {
        o.optmultdiv = 2;
        o.optrestricted = 2;
        o.txtindiv = QStringLiteral("2");
        o.txtrelay = QStringLiteral("1");
    });
}

// Improvement scores over the whole meet.
void BM_ImprovementScores(benchmark::State& state)
{
    divisions();
    ScoringState scoring;
    HeadlessScoringView view;
    ScoringScreenOptions options;
    for (auto _ : state) {
        scoring.RangeStart = 1;
        scoring.RangeEnd = meet().lastEvent;
        ImprovementScores(scoring, options, view);
    }
    if (meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")).toInt() == 0)
        state.SkipWithError("The listing wrote no rows.");
    state.SetItemsProcessed(state.iterations() * meet().written.individualEntries);
}

void settings(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_BaselineReadEntries)->Apply(settings);
BENCHMARK(BM_ScoreWholeMeet)->Apply(settings);
BENCHMARK(BM_ScoreWholeMeetWriting)->Apply(settings);
BENCHMARK(BM_ScoreBeforePrinting)->Apply(settings);
BENCHMARK(BM_ScoreSeeds)->Apply(settings);
BENCHMARK(BM_ScoreEventAgeGroups)->Apply(settings);
BENCHMARK(BM_ScoreDivisions)->Apply(settings);
BENCHMARK(BM_ImprovementScores)->Apply(settings);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::DefaultButton, meet,
        {{"a whole run of teams and individuals over the meet", "BM_ScoreWholeMeet", "BM_BaselineReadEntries",
          0},
         {"the same run writing every event", "BM_ScoreWholeMeetWriting", "BM_BaselineReadEntries", 0},
         {"the team run before printing an event (one gender)", "BM_ScoreBeforePrinting",
          "BM_BaselineReadEntries", 0},
         {"projected team scores from the seed times", "BM_ScoreSeeds", "BM_BaselineReadEntries", 0},
         {"the whole meet by event age groups", "BM_ScoreEventAgeGroups", "BM_BaselineReadEntries", 0},
         {"the whole meet over ten divisions with a limit", "BM_ScoreDivisions", "BM_BaselineReadEntries", 0},
         {"improvement scores over the whole meet", "BM_ImprovementScores", "BM_BaselineReadEntries", 0}},
        // The writing run writes the places and points of the whole run in one commit at its end (after
        // the save, whose points agree with the run's, it writes nothing).
        {{"a whole run of teams and individuals over the meet", "BM_ScoreWholeMeet", 1.0},
         {"the same run writing every event", "BM_ScoreWholeMeetWriting", 1.0},
         {"the team run before printing an event (one gender)", "BM_ScoreBeforePrinting", 0.5},
         {"projected team scores from the seed times", "BM_ScoreSeeds", 1.0},
         {"the whole meet by event age groups", "BM_ScoreEventAgeGroups", 1.0},
         {"the whole meet over ten divisions with a limit", "BM_ScoreDivisions", 1.0},
         {"improvement scores over the whole meet", "BM_ImprovementScores", 1.0}},
        3);
}
