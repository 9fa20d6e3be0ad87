// The heat sheet screen's own documents and its start-up on the large synthetic meet
// (bench/support/synthmeet.h): the scoreboard files (SCOREBOARD) and the live-results index page
// (HTMLEVENTS) over all 200 events, and the screen's start-up (Form_Load) with 300 teams and 50
// sessions. The meet's entries get heats and lanes (eight lanes, in entry order) before the run, as
// seeding would leave them. Run: build/bench/bench_sheets_screen.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "sheets/heatsheetscreen.h"
#include "sheets/sheetbuilders.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 19;
constexpr int Teams = 300;
constexpr int Sessions = 50;

// A director who takes every default and names one folder for the scoreboard files.
class DirectorPrompts : public bench::NobodyPrompts
{
public:
    DirectorPrompts() : NobodyPrompts(Answer::YesToQuestions) {}
    QString folder;
    QString folderName(const QString&, const QString&) override { return folder; }
};

DirectorPrompts& director()
{
    static DirectorPrompts p;
    return p;
}

// The program folder with the synthetic meet open as the current meet, seeded, with more teams and
// the sessions.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openByStartup(home.path());
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral(
            "UPDATE entries SET prelimheat = (n - 1) / 8 + 1, prelimlane = (n - 1) % 8 + 1, "
            "finalheat = (n - 1) / 8 + 1, finallane = (n - 1) % 8 + 1 FROM (SELECT rowid AS r, "
            "row_number() OVER (PARTITION BY event ORDER BY rowid) AS n FROM entries) WHERE entries.rowid = "
            "r"));
        const int have = db.scalar(QStringLiteral("SELECT count(*) FROM teams")).toInt();
        const int firstId = db.scalar(QStringLiteral("SELECT max(teamid) FROM teams")).toInt() + 1;
        for (int i = 0; i < Teams - have; ++i)
            db.execute(QStringLiteral("INSERT INTO teams (teamid, namee, initials) VALUES (?, ?, ?)"),
                       {firstId + i, QStringLiteral("Extra Team %1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("X%1").arg(i)});
        for (int s = 1; s <= Sessions; ++s) {
            db.execute(QStringLiteral("INSERT INTO sequences (sid, namee, day) VALUES (?, ?, 1)"),
                       {1000 + s, QStringLiteral("Session %1").arg(s)});
            for (int k = 0; k < 4; ++k)
                db.execute(QStringLiteral(
                               "INSERT INTO allsequences (evnum, pf, \"order\", sequ) VALUES (?, 'F', ?, ?)"),
                           {(s - 1) * 4 + k + 1, k + 1, 1000 + s});
        }
        t.commit();
        // Stored: the scoreboard files read the setup file again.
        setupValue(SetupHtmlFolder) = home.path();
        savesetup(meetState().SetupValues);
        director().folder = home.path() + QStringLiteral("/scoreboard");
        QDir().mkpath(director().folder);
        std::printf("Synthetic meet (seed %u): %d teams (%d added), %d athletes, %d events, %d entries, %d "
                    "sessions.\n",
                    Seed, Teams, Teams - have, meet.athletes, meet.eventNumbers,
                    meet.individualEntries + meet.relayEntries, Sessions);
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

// All events, by number.
SheetChoices allEvents(int type)
{
    SheetChoices c;
    c.options.opt = static_cast<qint16>(type);
    c.options.optnumbers = 1;
    c.options.Opttimedfinal = 1;
    c.options.txtstartnum = QStringLiteral("1");
    c.options.txtendnum = QString::number(theMeet().meet.eventNumbers);
    return c;
}

void BM_ScoreboardFiles(benchmark::State& state)
{
    theMeet();
    HeatSheetBuilder builder;
    const SheetChoices choices = allEvents(heatsheet::ScoreboardFile);
    int files = 0;
    for (auto _ : state) {
        SheetContext context{builder, {}, {}, {}};
        SCOREBOARD(choices, context);
        state.PauseTiming();
        files = static_cast<int>(
            QDir(director().folder).entryList({QStringLiteral("*.SCB")}, QDir::Files).size());
        state.ResumeTiming();
    }
    if (files == 0)
        state.SkipWithError("No scoreboard file was written.");
    state.counters["files"] = files;
}

void BM_IndexPage(benchmark::State& state)
{
    theMeet();
    HeatSheetBuilder builder;
    const SheetChoices choices = allEvents(heatsheet::HtmlResultsPage);
    const QString page = QDir(theMeet().home.path()).filePath(QString::fromLatin1(sheetmsg::EventListName));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(page);
        state.ResumeTiming();
        SheetContext context{builder, {}, [](QString&) {}, {}};
        HTMLEVENTS(choices, context);
    }
    if (!QFile::exists(page))
        state.SkipWithError("The index page was not written.");
}

void BM_ScreenStartup(benchmark::State& state)
{
    theMeet();
    const QString stored = setupValue(SetupHeatSheetOptions);
    for (auto _ : state) {
        state.PauseTiming();
        setupValue(SetupHeatSheetOptions) = stored;
        auto screen = std::make_unique<HeatSheetScreen>();
        state.ResumeTiming();
        screen->Form_Load();
        state.PauseTiming();
        if (screen->ComboTeams.items.size() != Teams + 1 ||
            screen->ComboSequences.items.size() < Sessions + 2)
            state.SkipWithError("The screen did not list every team and session.");
        screen.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ScoreboardFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_IndexPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ScreenStartup)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const auto setUp = [] {
        // The scoreboard's name and team widths, as the dialog proposes them.
        notifier().fileCharacteristics.answer([](qint16& name, qint16& team) {
            name = 20;
            team = 5;
        });
        theMeet();
    };
    return bench::runProgram(
        argc, argv, director(), setUp, {},
        {{"scoreboard files of all events", "BM_ScoreboardFiles", 1.0},
         {"index page of all events", "BM_IndexPage", 1.0},
         {"heat sheet screen start-up, 300 teams, 50 sessions", "BM_ScreenStartup", 0.05}},
        3);
}
