// The award-label run on the large synthetic meet (bench/support/synthmeet.h) with results saved
// for every round and ten divisions of six teams each (this file's own deterministic extension).
// Figures: a print run over every event with places 8 (rows built, the 3 x 10 template laid out,
// not painted); the blank-labels run over every event; "Labels By Division" with ten divisions over
// every event; one saving run with 2,000 labels waiting (remove, collect, renumber). Each beside a
// plain SQLite insert of the same number of rows in one transaction, in the same run.
// Run: build/bench/bench_award_labels.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "results/awardlabeloptions.h"
#include "results/awardlabelrun.h"
#include "results/resultsstate.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/previewlayout.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// Times the award-label button handler on one generated meet and sets each figure beside a bare
// insert of a similar number of rows. synth() builds the meet once and leaves it open as the
// current one; the benchmarks then reach its databases through meetState(), so the meet has to be
// open before they start. The print benchmarks share printRun, which sets the stored options,
// answers the label prompt in code and counts the rows left in hstable4. The saving run works on
// labeltable instead, refilled before each pass. Preparation and checks happen with the clock
// paused.
constexpr quint32 Seed = 29;
constexpr int Waiting = 2000;

// Results of every round (final and prelim time, place, heat and lane) and ten divisions.
void addResultsAndDivisions(Database& db)
{
    // n is the entry's 1-based position within its event by eid, and each value follows from it.
    // For n = 9 the final time is 25 + 3.33 = 28.33, the prelim time 29.33, the place 9, the heat
    // (9 - 1) / 8 + 1 = 2 and the lane (9 - 1) % 8 + 1 = 1. Times rise with n, so places agree
    // with times and no event has a tie.
    db.execute(QStringLiteral(
        "WITH r AS (SELECT eid, row_number() OVER (PARTITION BY event ORDER BY eid) AS n FROM entries) "
        "UPDATE entries SET finaltime = (SELECT printf('%.2f', 25 + n * 0.37) FROM r WHERE r.eid = entries.eid), "
        "prelimtime = (SELECT printf('%.2f', 26 + n * 0.37) FROM r WHERE r.eid = entries.eid), "
        "finalplace = (SELECT n FROM r WHERE r.eid = entries.eid), prelimplace = (SELECT n FROM r WHERE "
        "r.eid = entries.eid), finalheat = (SELECT (n - 1) / 8 + 1 FROM r WHERE r.eid = entries.eid), "
        "prelimheat = (SELECT (n - 1) / 8 + 1 FROM r WHERE r.eid = entries.eid), "
        "finallane = (SELECT (n - 1) % 8 + 1 FROM r WHERE r.eid = entries.eid), scr = 0, bonus = 0, "
        "exhibition = 0"));
    // Divisions already in the generated meet would otherwise stay beside the new ones and give a
    // team two rows.
    db.execute(QStringLiteral("DELETE FROM divisions"));
    // Teams are dealt out in turn by teamid: the 1st gets division 1, the 10th gets 10 and the
    // 11th gets 1 again. The divisions differ only in num, since all share one name.
    db.execute(QStringLiteral("INSERT INTO divisions (num, namee, team) SELECT (row_number() OVER (ORDER BY teamid) "
                              "- 1) % 10 + 1, 'Division', teamid FROM teams"));
}

// The generated meet with the event numbers and the entry the benchmarks need. It owns the
// temporary folder that holds the database, so it has to live as long as that database is in use.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    int firstEvent = 0;
    int lastEvent = 0;
    int savedEvent = 0;
    QString missingEid;

    // The order matters: the meet is written to disk, then opened, and only then does meetState()
    // hold the database that the results and divisions go into. The event numbers are looked up
    // once here, so no timed loop pays for these queries.
    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        Database& db = *meetState().MeetDatabase;
        addResultsAndDivisions(db);
        firstEvent = db.scalar(QStringLiteral("SELECT min(eventnum) FROM events")).toInt();
        lastEvent = db.scalar(QStringLiteral("SELECT max(eventnum) FROM events")).toInt();
        // The first timed-final individual event: the one whose missing result starts blank labels.
        savedEvent = db.scalar(QStringLiteral("SELECT min(eventnum) FROM events WHERE \"desc\" = '1' AND ir = 'I' "
                                              "AND coalesce(multiage, 'NO') <> 'YES'"))
                         .toInt();
        // The lowest eid of the event is also its n = 1 entry, so the swim whose time gets blanked
        // is the one in first place.
        missingEid = db.scalar(QStringLiteral("SELECT min(eid) FROM entries WHERE event = ?"), {savedEvent}).toString();
        std::printf("Synthetic meet (seed %u): %d athletes, %d events, %d individual entries; saving event %d.\n",
                    Seed, meet.athletes, meet.eventNumbers, meet.individualEntries, savedEvent);
    }
};

// The static is built on the first call, which also opens the meet as the current one; later calls
// return the same object.
Meet& synth()
{
    static Meet m;
    return m;
}

// Builds the fixed-position option record: 40 blanks with fields written over them. Each
// replacement is as long as the text it covers, so later positions do not shift. With choice '7'
// the record has "8  1 " at 0-4, '1' at 20, '7' at 22 and "8  " at 23-25. The other two setup
// values are overwritten as well, so nothing from an earlier benchmark remains in them.
void setOptions(QChar choice, QChar format = QLatin1Char('1'))
{
    QString record = QString(40, QLatin1Char(' '));
    record.replace(0, 3, QStringLiteral("8  "));
    record.replace(3, 2, QStringLiteral("1 "));
    record[20] = format;
    record[22] = choice;
    record.replace(23, 3, QStringLiteral("8  "));
    setupValue(SetupAwardLabelOptions) = record;
    setupValue(SetupAutoPrintOptions) = QString(20, QLatin1Char(' '));
    setupValue(SetupLeagueLabels) = QString();
}

// A print run from the button over every event, previewed: the template laid out, not painted.
qint64 printRun(benchmark::State& state, QChar choice, bool byDivision, bool blank)
{
    setOptions(choice);
    bench::LaidOutReports laidOut(state);
    // answer() installs this handler and hands back the previous one, which is put back after the
    // loop. The event range is narrowed to qint16, so event numbers must stay within 32767.
    auto previous = notifier().labelinfo.answer([](LabelInfo& info, bool) {
        info.start = qint16(synth().firstEvent);
        info.finish = qint16(synth().lastEvent);
        info.IndivPlaces = 8;
        info.RelayPlaces = 8;
        info.cflag = 1;
        info.PrintPreview1 = 0;
        info.Preview = -1;
    });
    Database& db = *meetState().MeetDatabase;
    qint64 rows = 0;
    for (auto _ : state) {
        // The final time is emptied again before each pass because the previous pass put one back.
        // Both updates are kept off the clock.
        if (blank) {
            state.PauseTiming();
            db.execute(QStringLiteral("UPDATE entries SET finaltime = '' WHERE eid = ?"), {synth().missingEid});
            state.ResumeTiming();
        }
        // A fresh screen state for each pass, so nothing the handler changed in the last one
        // carries over.
        ResultsScreenState st;
        st.EventNumber = qint16(synth().firstEvent);
        st.RoundOption = 2;
        st.Options.ChkByDiv = byDivision;
        cmdAwardLabels_Click(st);
        state.PauseTiming();
        // Counted with the clock stopped. This is the figure passed to the layout check, and a
        // false answer there ends the loop early.
        rows = meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable4")).toLongLong();
        if (blank)
            db.execute(QStringLiteral("UPDATE entries SET finaltime = '30.00' WHERE eid = ?"), {synth().missingEid});
        if (!laidOut.passed(rows))
            break;
        state.ResumeTiming();
    }
    // Reached after an early break too, so the next benchmark never inherits this run's answers.
    notifier().labelinfo.answer(previous);
    return rows;
}

void BM_PrintRunEveryEvent(benchmark::State& state)
{
    printRun(state, QLatin1Char('1'), false, false);
}

void BM_BlankLabelsEveryEvent(benchmark::State& state)
{
    printRun(state, QLatin1Char('1'), false, true);
}

// Division labels need both settings here: choice '7' in the stored option record and ChkByDiv on
// the screen state.
void BM_ByDivisionEveryEvent(benchmark::State& state)
{
    printRun(state, QLatin1Char('7'), true, false);
}

// The queue holds `Waiting` labels of other events.
void fillQueue(Database& db)
{
    // Both tables are cleared so that each saving pass meets the same queue, without labels or
    // printed marks from the pass before.
    db.execute(QStringLiteral("DELETE FROM labeltable"));
    db.execute(QStringLiteral("DELETE FROM printed"));
    Transaction t(db);
    Statement s = db.prepare(QStringLiteral(
        "INSERT INTO labeltable (\"ORDER\", EVENT, NAMEE, TEAM, \"TIME\", EVNUM, PLACE) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Eight labels share an event number, except at the ends: i = 1 to 7 give event 1000 with
    // places 2 to 8, i = 8 starts event 1001 at place 1, and i = 2000 stands alone in event 1250.
    // No event and place pair occurs twice.
    for (int i = 1; i <= Waiting; ++i)
        s.execute({i, QStringLiteral("GIRLS  11-12     100 Y    FREESTYLE"), QStringLiteral("SWIMMER %1").arg(i),
                   QStringLiteral("Team"), QStringLiteral("  :30.00"), QString::number(1000 + i / 8),
                   QString::number(i % 8 + 1)});
    t.commit();
}

void BM_SavingRun(benchmark::State& state)
{
    setOptions(QLatin1Char('1'));
    Database& db = *meetState().MeetDatabase;
    // The save marks each swim's class in a meet with A and B cuts; the written results carry none.
    db.execute(QStringLiteral("UPDATE entries SET abc = 'A' WHERE event = ?"), {synth().savedEvent});
    meetState().NetworkUserLevel = 1;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled off the clock; otherwise labels collected by one pass would lengthen the queue
        // of the next.
        fillQueue(db);
        ResultsScreenState st;
        st.EventNumber = qint16(synth().savedEvent);
        st.RoundOption = 1;
        st.Options.ChkSaveLabels = true;
        st.AutoLabelMode = true;
        state.ResumeTiming();
        cmdAwardLabels_Click(st);
        state.PauseTiming();
        rows = db.scalar(QStringLiteral("SELECT count(*) FROM labeltable")).toLongLong();
        // The queue starts at exactly 2,000, so a count no higher than that means nothing was
        // added and the time would measure an empty run.
        if (rows <= Waiting) {
            state.SkipWithError("The saving run collected no label.");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    // rows is the whole queue after the last pass, the waiting labels included, not just the
    // collected ones.
    state.SetItemsProcessed(state.iterations() * rows);
}

// The baseline: the same number of label rows written in one transaction with a prepared insert.
void BM_PlainInsert(benchmark::State& state)
{
    // Writes to the same hstable4 table that the print runs fill, so both sides of the comparison
    // use the same database and columns.
    Database& db = *meetState().ReportDatabase;
    const qint64 rows = state.range(0);
    for (auto _ : state) {
        Transaction t(db);
        // Part of the timed work: the table is emptied in the same transaction, so it holds
        // exactly the requested number of rows after each pass.
        db.execute(QStringLiteral("DELETE FROM hstable4"));
        Statement s = db.prepare(QStringLiteral("INSERT INTO hstable4 (\"ORDER\", EVENT, MESSAGE1, NAMEE, AGE, TEAM, "
                                                "\"TIME\", RELAY1, EVNUM, PLACE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (qint64 i = 1; i <= rows; ++i)
            s.execute({int(i), QStringLiteral("GIRLS  11-12     100 Y    FREESTYLE"), QString(),
                       QStringLiteral("SWIMMER %1").arg(i), QStringLiteral("12"), QStringLiteral("Team"),
                       QStringLiteral("  :30.00"), QString(), QString::number(i / 8), QString::number(i % 8 + 1)});
        t.commit();
    }
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_PrintRunEveryEvent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BlankLabelsEveryEvent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ByDivisionEveryEvent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SavingRun)->Unit(benchmark::kMillisecond)->Iterations(10);
// Each Arg becomes a run of its own with the number in its name, and main refers to those names. A
// changed size has to be changed there too. 2100 is paired with the saving run, whose queue starts
// at 2,000.
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->Arg(3000)->Arg(12000)->Arg(2100)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // The first list pairs each benchmark with its plain insert, the second gives its limit.
    // Benchmarks are named by string, so the compiler will not notice a renamed function.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::YesToQuestions, synth,
        {{"print run, every event, places 8, against a plain insert", "BM_PrintRunEveryEvent",
          "BM_PlainInsert/3000"},
         {"blank labels, every event, against a plain insert", "BM_BlankLabelsEveryEvent",
          "BM_PlainInsert/12000"},
         {"labels by division, every event, against a plain insert", "BM_ByDivisionEveryEvent",
          "BM_PlainInsert/12000"},
         {"saving run with 2,000 waiting, against a plain insert", "BM_SavingRun", "BM_PlainInsert/2100"}},
        {{"print run over every event, places 8, template laid out", "BM_PrintRunEveryEvent", 1.0},
         {"blank-labels run over every event, template laid out", "BM_BlankLabelsEveryEvent", 1.0},
         {"labels by division (10) over every event, template laid out", "BM_ByDivisionEveryEvent", 1.0},
         {"saving run with 2,000 labels waiting", "BM_SavingRun", 0.050}},
        3);
}
