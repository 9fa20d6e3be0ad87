// The program's start-up on the large synthetic meet (bench/support/synthmeet.h), and the meet
// list over fifty such meets. Start-up runs the program's own sequence (app/startup.h): the meet
// folder and its database brought to the current schema (initialize, UpdateDatabase) and
// compacted, the meet's settings, the title, the DQ list, the sync ids, the repairs, and the
// main window's counts (app/maincounts.h) as its numentries shows them. Every iteration starts
// from a fresh copy of the program folder as the generator left it.
// Run: build/bench/bench_startup. The summary at the end holds the figures against their limits.

#include "app/startup.h"
#include "app/maincounts.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetlist.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notifier.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace
{

constexpr quint32 Seed = 19;
constexpr int ListedMeets = 50;

// The main window's part of start-up: its counts and meet line, and its title.
class Host : public StartupHost
{
public:
    MainCounts counts;
    QString meetLine;
    QString title;

    void numentries() override
    {
        MeetState& s = meetState();
        if (!s.MeetDatabase)
            return;
        counts = countMeet(*s.MeetDatabase);
        Recordset meet = s.MeetDatabase->openRecordset(QStringLiteral("meet"));
        if (!meet.eof()) {
            s.MeetName = meet.field(QStringLiteral("namee")).toString();
            const QVariant start = meet.field(QStringLiteral("start"));
            meetLine = meetLineCaption(
                s.MeetName, start.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), s.DateFormat);
        }
    }
    void SetMainCaption() override { title = mainCaptionText(); }
};

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            throw std::runtime_error("cannot copy the program folder");
    }
}

// Program folders made once per run: one with the synthetic meet as its current meet, one with
// fifty of them.
struct Folders {
    QTemporaryDir oneMeet;
    QTemporaryDir manyMeets;
    bench::SynthMeet meet;

    Folders()
    {
        meet = bench::writeSynthMeet(oneMeet.path(), 1, Seed);
        bench::writeSynthMeet(manyMeets.path(), 1, Seed);
        for (int n = 2; n <= ListedMeets; ++n)
            bench::copySynthMeet(manyMeets.path(), 1, n,
                                 QStringLiteral("Corvalen Spring Championships %1").arg(n));
        std::printf(
            "Synthetic meet (seed %u): %d teams, %d athletes, %d events (%d rows, %d prelims and finals), "
            "%d individual entries (%d scratched, %d exhibition, %d bonus), %d relay entries with %d "
            "legs.\n",
            Seed, meet.teams, meet.athletes, meet.eventNumbers, meet.eventRows, meet.prelimFinalEvents,
            meet.individualEntries, meet.scratched, meet.exhibition, meet.bonus, meet.relayEntries,
            meet.relayLegs);
    }
};

Folders& folders()
{
    static Folders f;
    return f;
}

// The shared state of a program started on `home`.
void enterProgramFolder(const QString& home)
{
    qputenv("CORVALEN_HOME", QFile::encodeName(home));
    resetSharedState();
}

void BM_Startup(benchmark::State& state)
{
    const bench::SynthMeet& meet = folders().meet;
    Host host;
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<QTemporaryDir>();
        copyTree(folders().oneMeet.path(), home->path());
        enterProgramFolder(home->path());
        // What the logic announces, the main window shows (as Form1 listens).
        auto window = std::make_unique<QObject>();
        QObject::connect(&notifier(), &Notifier::currentMeetChanged, window.get(), [&host] {
            host.SetMainCaption();
            host.numentries();
        });
        QObject::connect(&notifier(), &Notifier::countsChanged, window.get(), [&host] { host.numentries(); });
        state.ResumeTiming();

        runStartup(host);

        state.PauseTiming();
        if (host.counts.individualEntries != meet.individualEntries ||
            host.counts.relayEntries != meet.relayEntries)
            state.SkipWithError("The start-up counted another meet than the one written.");
        window.reset();
        resetSharedState();
        home.reset();
        state.ResumeTiming();
    }
}

// The counts alone, on the meet opened once.
void BM_Counts(benchmark::State& state)
{
    const std::shared_ptr<Database> db = Database::open(folders().meet.databasePath);
    for (auto _ : state)
        benchmark::DoNotOptimize(countMeet(*db).individualEntries);
}

void BM_MeetList(benchmark::State& state)
{
    enterProgramFolder(folders().manyMeets.path());
    for (auto _ : state) {
        resetSharedState();
        qint16 count = 0;
        QStringList list;
        GetMeetList(count, list);
        if (count != ListedMeets)
            state.SkipWithError("The meet list missed some of the meets.");
    }
    resetSharedState();
}

// The start-up's repair of duplicate relay legs on the meet whose every leg was written eight more
// times (some 20,000 duplicates), on a fresh copy each time.
void BM_DuplicateLegRepair(benchmark::State& state)
{
    const QString legColumns = QStringLiteral(
        "RELAYID, TEAM, LETTER, SEX, AGE, NAMEE, POSITION, EVENT, \"ROUND\", AGEE, GENDER, SUB");
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("repair.mdb"));
        if (!QFile::copy(folders().meet.databasePath, copy))
            throw std::runtime_error("cannot copy the meet");
        MeetState& s = meetState();
        s.MeetDatabase = Database::open(copy);
        const int legs = s.MeetDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames")).toInt();
        for (int k = 0; k < 8; ++k)
            s.MeetDatabase->execute(QStringLiteral("INSERT INTO relaynames (%1) SELECT %1 FROM relaynames "
                                                   "WHERE rowid <= (SELECT min(rowid) + ? - 1 FROM relaynames)")
                                        .arg(legColumns),
                                    {legs});
        state.ResumeTiming();

        removeDuplicateRelayLegs();

        state.PauseTiming();
        if (s.MeetDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames")).toInt() != legs)
            state.SkipWithError("The repair left another number of legs than the meet had.");
        s.MeetDatabase.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DuplicateLegRepair)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Counts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_MeetList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Start-up reports a timer port that nothing registered, and so on: not the figures' business.
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::DefaultButton, folders, {},
                             {{"start-up on the synthetic meet", "BM_Startup", 1.0},
                              {"repair of eight copies of every relay leg", "BM_DuplicateLegRepair", 1.0},
                              {"counts of the main window", "BM_Counts", 1.0},
                              {"meet list over 50 synthetic meets", "BM_MeetList", 1.0}},
                             3);
}
