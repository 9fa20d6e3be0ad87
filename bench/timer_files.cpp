// The file-based timers on the large synthetic meet (bench/support/synthmeet.h): one heat of the
// largest round from each reader (IST, Wireless Timing, CTS Dolphin, Take Your Mark), each with the
// lookup of its race file in a timer-file folder of 5,000 race files and ProcessTimes into the
// heat's working rows; and the IST start list and the Take Your Mark start lists of every event.
// The race files are written by the benchmark itself in the layouts the timing programs write.
// Run: build/bench/bench_timer_files. The summary at the end holds the figures against their limits.

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/resultsevents.h"
#include "results/resultsload.h"
#include "results/resultsstate.h"
#include "results/startlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthrounds.h"
#include "timing/timerconsoles.h"
#include "timing/timerfileimports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// A fixed seed, also printed with the counts, names the data set a run was measured on.
constexpr quint32 Seed = 31;
// The heat number goes into the file names, the file texts and the import calls alike, so all
// three stay in step when it changes.
constexpr int Heat = 3;
// No filler Dolphin file carries this race: 4321 % 3 is 1, so number 4321 becomes the filler
// W943214321.WTS, which differs from the heat's own .WTS file in its leading characters.
constexpr int Race = 4321;
constexpr int FolderFiles = 5000;

// Throws on a failed open or a short write, which ends the setup instead of leaving an incomplete
// folder to be measured. WriteOnly truncates, so writing a name twice keeps the last text.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a race file");
}

// Gives each lane and press its own time just above a minute: lane 3, press 1 is 60 + 1.11 + 0.01,
// written "61.12".
QByteArray seconds(int lane, int press)
{
    return QByteArray::number(60.0 + lane * 0.37 + press * 0.01, 'f', 2);
}

// The state shared by all benchmarks here. The constructor does the whole setup in order: write
// and open the meet, seed it, load one round, then write the race files that belong to that round.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    ResultsScreenState s;
    int event = 0;
    int lanes = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        // The meet must be on disk before it is opened, and the database and lane count used below
        // come from the opened meet.
        bench::openByStartup(home.path());
        Database& db = *meetState().MeetDatabase;
        lanes = meetState().LaneCount;
        // Picks the event with the most entries. A null IR counts as individual and a null STROKE
        // as not a DIV event, so neither drops an event from the choice.
        Recordset big = db.openRecordset(QStringLiteral(
            "SELECT event FROM entries WHERE event IN (SELECT EVENTNUM FROM events WHERE "
            "upper(ifnull(IR, 'I')) <> 'R' AND upper(ifnull(STROKE, '')) NOT LIKE '%DIV%') GROUP BY "
            "event ORDER BY count(*) DESC LIMIT 1"));
        if (big.eof())
            throw std::runtime_error("no individual event with entries");
        event = big.field(0).toInt();
        // Seeding as entry order: heats of `lanes` swimmers in both rounds.
        bench::seedInEntryOrder(db, lanes);
        // The event and RoundOption are set before getevent loads the round. The benchmarks then
        // keep using this loaded state, so the round is not loaded again between passes.
        bench::chooseEvent(s, event);
        s.RoundOption = 1;
        if (getevent(s) != LoadOutcome::Loaded)
            throw std::runtime_error("the largest round did not load");
        const QString round = timerfileimports::roundLetter(s);
        // Three digits for the file names: event 12 gives "012", and event 1012 would give "012"
        // too.
        const QString eee = QString::number(event % 1000).rightJustified(3, QLatin1Char('0'));

        // The timer-file folder: 5,000 race files of other heats and races, then the heat's own.
        const QString folder = QDir(home.path()).filePath(QStringLiteral("Timer"));
        // The folder is made first because opening a QFile does not create missing directories.
        QDir().mkpath(folder);
        meetState().SetupValues[SetupTimerFileFolder] = folder;
        const QByteArray other = "1;B1;30.00\r\n";
        for (int i = 0; i < FolderFiles; ++i) {
            const QString n = QString::number(i).rightJustified(4, QLatin1Char('0'));
            QString name;
            // Spreads the filler evenly over three readers' name patterns. The IST names stay
            // distinct although both numbers wrap: the pair i % 997 and i % 100 repeats only after
            // 99,700 files.
            switch (i % 3) {
            case 0:
                name = QStringLiteral("IST-%1-%2Q0001.gen")
                           .arg(QString::number(i % 997).rightJustified(3, QLatin1Char('0')), n.right(2));
                break;
            case 1:
                name = QStringLiteral("W9%1%2.WTS").arg(n.right(4), n);
                break;
            default:
                name = QStringLiteral("009-171226-%1.do3").arg(n);
                break;
            }
            writeFile(QDir(folder).filePath(name), other);
        }
        // The IST text has no lane numbers; lanes follow in order, one row each with presses 0 to
        // 3. Lane 1 is ";60.37;60.38;60.39;60.40".
        QByteArray ist = QByteArray::number(event) + ";" + QByteArray::number(Heat) + ";1\r\n";
        QByteArray wts;
        // Session and race are literals here. They must agree with Race, with the 002 in the file
        // name and with the session set in BM_DolphinHeat.
        QByteArray dolphin = "Session 2;Race 4321\r\n";
        QByteArray tym = QByteArray::number(event) + "\r\n" + QByteArray::number(Heat) + "\r\n";
        for (int lane = 1; lane <= lanes; ++lane) {
            ist += ";" + seconds(lane, 0) + ";" + seconds(lane, 1) + ";" + seconds(lane, 2) + ";" +
                   seconds(lane, 3) + "\r\n";
            // One row for each lane and button, so lane 1 starts with "1;B1;60.38".
            for (int b = 1; b <= 3; ++b)
                wts +=
                    QByteArray::number(lane) + ";B" + QByteArray::number(b) + ";" + seconds(lane, b) + "\r\n";
            dolphin += QByteArray::number(lane) + ";" + seconds(lane, 1) + ";" + seconds(lane, 2) + ";" +
                       seconds(lane, 3) + "\r\n";
            // lane % 10 keeps the seconds at two digits: lane 3 is "03 01:03.45" and lane 10 is
            // "10 01:00.45".
            tym += QByteArray::number(lane).rightJustified(2, '0') + " 01:0" + QByteArray::number(lane % 10) +
                   ".45\r\n";
        }
        // For event 12 the name is XYZ-012-03, then the round letter, then A001.gen.
        writeFile(QDir(folder).filePath(
                      QStringLiteral("XYZ-%1-%2%3A001.gen")
                          .arg(eee, QString::number(Heat).rightJustified(2, QLatin1Char('0')), round)),
                  ist);
        // Round letter, event, heat and race run together without separators, so the zero padding
        // is what keeps each part in its place.
        writeFile(QDir(folder).filePath(QStringLiteral("%1%2%3%4.WTS")
                                            .arg(round, eee,
                                                 QString::number(Heat).rightJustified(2, QLatin1Char('0')),
                                                 QString::number(Race))),
                  wts);
        writeFile(QDir(folder).filePath(QStringLiteral("002-171226-%1.do3").arg(Race)), dolphin);
        // This reader has a folder of its own, holding just the one file at this point, so its
        // figure includes no search among the filler.
        const QString tymFolder = QDir(home.path()).filePath(QStringLiteral("TYM"));
        QDir().mkpath(tymFolder);
        meetState().SetupValues[SetupTymFolder] = tymFolder;
        writeFile(QDir(tymFolder).filePath(
                      QStringLiteral("EV%1%2%3.tym")
                          .arg(eee, round, QString::number(Heat).rightJustified(2, QLatin1Char('0')))),
                  tym);
        meetState().SetupValues[SetupWtsOptions] = QStringLiteral("3   ");
        // The 3 added to FolderFiles are the heat's own IST, WTS and Dolphin files; the .tym file
        // lies in the other folder and is not counted.
        std::printf(
            "Synthetic meet (seed %u): %d athletes, %d events, %d individual entries; event %d, %d heats of "
            "%d lanes; %d race files in the timer-file folder.\n",
            Seed, meet.athletes, meet.eventNumbers, meet.individualEntries, event, s.HeatCount, lanes,
            FolderFiles + 3);
    }
};

// Built on the first call and kept until the program ends, so the benchmarks share one meet and
// the setup is paid once.
Meet& synth()
{
    static Meet m;
    return m;
}

// Runs one reader per pass with a fresh panel. HeatWritten is cleared first, so a pass cannot
// succeed on the flag left by the pass before; the import has to set it again.
template <typename F> void heatRun(benchmark::State& state, F import)
{
    Meet& m = synth();
    for (auto _ : state) {
        TimerPanelValues panel;
        m.s.HeatWritten = false;
        import(m.s, panel);
        if (!m.s.HeatWritten)
            state.SkipWithError("No row of the heat was written.");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IstHeat(benchmark::State& state)
{
    // This import takes the heat as an argument and fills a local list, so the panel is there only
    // to fit heatRun's call. TxtEvent is cleared in each pass because the state outlives it.
    heatRun(state, [](ResultsScreenState& s, TimerPanelValues& panel) {
        QStringList LaneTimes;
        s.Commands.TxtEvent.clear();
        timerfileimports::IMPORTIST(s, LaneTimes, Heat);
        benchmark::DoNotOptimize(panel);
    });
}

void BM_WtsHeat(benchmark::State& state)
{
    // The race number goes in through the options and the heat through the panel; both match the
    // .WTS file written in the setup.
    heatRun(state, [](ResultsScreenState& s, TimerPanelValues& panel) {
        s.Options.TxtWTSRace = QString::number(Race);
        panel.TxtWTSHeat = QString::number(Heat);
        timerfileimports::wtsGetRace(s, panel, {});
    });
}

void BM_DolphinHeat(benchmark::State& state)
{
    // Session 2 and the race number match the prefix and ending of 002-171226-4321.do3.
    heatRun(state, [](ResultsScreenState& s, TimerPanelValues& panel) {
        s.Options.Labelsession = QStringLiteral("2");
        panel.TxtRaceDolphin = QString::number(Race);
        panel.txtHeatDolphin = QString::number(Heat);
        timerfileimports::dolphinGetRace(s, panel, {});
    });
}

void BM_TymHeat(benchmark::State& state)
{
    heatRun(state, [](ResultsScreenState& s, TimerPanelValues& panel) {
        panel.TYMHeat = QString::number(Heat);
        // The callback does nothing, so whatever the import reports through it is dropped.
        timerfileimports::tymImportHeat(s, panel, [](const QString&, const QString&) {});
    });
}

// Works on the state loaded by the setup and measures time only; the written list is not checked.
// One item is one complete start list.
void BM_IstStartList(benchmark::State& state)
{
    Meet& m = synth();
    for (auto _ : state)
        startlists::saveIstStartList(m.s);
    state.SetItemsProcessed(state.iterations());
}

// One item is a pass over the meet's events, not a single event, so the rate is not comparable
// with the heat benchmarks.
void BM_TymAllEvents(benchmark::State& state)
{
    Meet& m = synth();
    for (auto _ : state)
        startlists::takeyourmark(m.s, QStringLiteral("2"));
    state.SetItemsProcessed(state.iterations());
}

// Iteration counts are fixed instead of being tuned by the library. Real time is used because time
// spent waiting for files does not show in CPU time.
BENCHMARK(BM_IstHeat)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_WtsHeat)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_DolphinHeat)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_TymHeat)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_IstStartList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TymAllEvents)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // synth is handed over as a function, not called here. The second text of each row is a
    // benchmark's function name, so renaming a benchmark means changing its row as well.
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::YesToQuestions, synth, {},
                             {{"IST heat: lookup among 5,000 files, read, ProcessTimes", "BM_IstHeat", 0.050},
                              {"Wireless Timing heat: lookup, read, ProcessTimes", "BM_WtsHeat", 0.050},
                              {"CTS Dolphin heat: lookup, read, ProcessTimes", "BM_DolphinHeat", 0.050},
                              {"Take Your Mark heat: read, ProcessTimes", "BM_TymHeat", 0.050},
                              {"STARTLIST.SLX of the whole meet", "BM_IstStartList", 1.0},
                              {"Take Your Mark start lists of every event", "BM_TymAllEvents", 1.0}},
                             3);
}
