// The seeding run on the large synthetic meet (bench/support/synthmeet.h: 200 events, about 10,600
// entries; a share prelims and finals, slow-to-fast rounds, diving and multi-age events, scratched,
// bonus, exhibition and no-time entries, three courses), in a database file:
// - every event seeded by time through SEEDNOW, the prompts answered as the director would;
// - the same meet entered by heat and lane (the heats of a first seeding, every seventh swimmer
//   scratched since), every event checked and its unfilled heats collapsed, the first heat kept;
// - the baseline: the storage work alone through the plain SQLite C API, on the same file, stored
//   as the run stores it - each event's entries read and each written once in a savepoint of the
//   event's own, the events committed together every quarter second.
// Each iteration starts from a fresh copy of the file. The summary gives each run beside the
// baseline (processor time per entry) and its whole-run wall-clock time against one second.
// Run: build/bench/bench_seeding (items_per_second is entries per second).

#include "seeding/seeding.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/updsql.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr quint32 Seed = 19;
constexpr int Events = 200;

// The director: collapsing and keeping the first heat when asked, the default button otherwise.
class Director : public bench::NobodyPrompts
{
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        if (title == QLatin1String(seedmsg::CollapseTitle))
            return vb::Yes;
        if (title == QLatin1String(seedmsg::PreserveTitle))
            return vb::Yes;
        return NobodyPrompts::msgBox(prompt, style, title);
    }
};

// The current meet on `file` of the program folder `home`, as the program opens it.
void openMeet(const QString& home, const QString& file)
{
    qputenv("CORVALEN_HOME", QFile::encodeName(home));
    resetSharedState();
    MeetState& s = meetState();
    s.ProgramFolder = home;
    s.BasePath = home;
    getsetup(s.SetupValues);
    s.MeetFolder = setupValue(SetupMeetFolder).trimmed();
    s.MeetDatabase = Database::open(file);
    s.ReportDatabase = s.MeetDatabase;
    const auto meet = updsql::rows(*s.MeetDatabase,
                                   QStringLiteral("SELECT LANES, CourseOrder, TIMEHEAT FROM meet LIMIT 1"));
    if (meet.empty())
        throw std::runtime_error("the synthetic meet has no meet row");
    s.LaneCount = static_cast<qint16>(meet.front().at(0).toInt());
    s.MeetCourseOrder = updsql::text(meet.front().at(1)).trimmed();
    s.HeatLaneEntry = updsql::text(meet.front().at(2)) == QLatin1String("2") ? -1 : 0;
}

void closeMeet()
{
    meetState().MeetDatabase.reset();
    meetState().ReportDatabase.reset();
}

int seedRange()
{
    SeedRun run;
    run.Text1 = QStringLiteral("1");
    run.Text2 = QString::number(Events);
    SEEDNOW(run);
    return int(meetState()
                   .MeetDatabase->scalar(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1"))
                   .toInt());
}

// The meet files made once per run: as generated, and entered by heat and lane.
struct Meets {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QString byTime;
    QString byHeatLane;
    int entries = 0;

    Meets()
    {
        Director director;
        installPrompts(&director);
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        byTime = home.filePath(QStringLiteral("bytime.mdb"));
        byHeatLane = home.filePath(QStringLiteral("byheatlane.mdb"));
        if (!QFile::copy(meet.databasePath, byTime))
            throw std::runtime_error("cannot copy the meet");
        openMeet(home.path(), meet.databasePath);
        meetDatabase().execute(QStringLiteral("UPDATE entries SET HASCHANGED = 0"));
        entries = int(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM entries")).toInt());
        const int seeded = seedRange();
        // Entered heats for every round in the final fields, then scratches that leave heats unfilled.
        meetDatabase().execute(
            QStringLiteral("UPDATE entries SET FINALHEAT = PRELIMHEAT, FINALLANE = PRELIMLANE "
                           "WHERE ifnull(FINALHEAT, 0) = 0 AND ifnull(PRELIMHEAT, 0) > 0"));
        meetDatabase().execute(QStringLiteral("UPDATE entries SET scr = -1 WHERE EID % 7 = 0"));
        meetDatabase().execute(QStringLiteral("UPDATE meet SET TIMEHEAT = '2'"));
        closeMeet();
        if (!QFile::copy(meet.databasePath, byHeatLane))
            throw std::runtime_error("cannot copy the meet");
        installPrompts(nullptr);
        std::printf("Synthetic meet (seed %u): %d events, %d entries (%d scratched, %d exhibition, %d bonus, "
                    "%d prelims and finals events); the first seeding marked %d entries.\n",
                    Seed, meet.eventNumbers, entries, meet.scratched, meet.exhibition, meet.bonus,
                    meet.prelimFinalEvents, seeded);
        if (seeded != entries)
            std::printf("Warning: the run stopped before the last event.\n");
    }
};

Meets& meets()
{
    static Meets m;
    return m;
}

// A fresh copy of `from` as the current meet's file, with no moved log left from before.
void freshMeet(const QString& from)
{
    closeMeet();
    Meets& m = meets();
    QFile::remove(m.meet.databasePath);
    if (!QFile::copy(from, m.meet.databasePath))
        throw std::runtime_error("cannot copy the meet");
    QDir folder = QFileInfo(m.meet.databasePath).dir();
    for (const QString& log : folder.entryList({QStringLiteral("moved*.txt")}, QDir::Files))
        folder.remove(log);
    openMeet(m.home.path(), m.meet.databasePath);
}

[[gnu::noinline]] int layerSeed()
{
    return seedRange();
}

void seedBenchmark(benchmark::State& state, const QString& file)
{
    Director director;
    installPrompts(&director);
    int seeded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshMeet(file);
        state.ResumeTiming();
        seeded = layerSeed();
    }
    installPrompts(nullptr);
    if (seeded == 0)
        state.SkipWithError("nothing was seeded");
    state.SetItemsProcessed(state.iterations() * meets().entries);
}

void BM_SeedByTime(benchmark::State& state)
{
    seedBenchmark(state, meets().byTime);
}

void BM_SeedHeatLaneCollapse(benchmark::State& state)
{
    seedBenchmark(state, meets().byHeatLane);
}

// The plain connection, set up as the layer sets up its own.
struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=DELETE");
    }
    ~Plain() { sqlite3_close_v2(db); }
    void exec(const char* sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return st;
    }
};

// Each event: its entries read, ordered by seed time, and each written once with a heat and lane.
[[gnu::noinline]] void plainStore(Plain& p)
{
    QElapsedTimer opened;
    bool open = false;
    sqlite3_stmt* read = p.prepare("SELECT EID, SEEDTIME FROM ENTRIES WHERE EVENT = ? ORDER BY rowid");
    sqlite3_stmt* write = p.prepare("UPDATE ENTRIES SET CourseOrder = ?, PRELIMHEAT = 0, PRELIMLANE = 0, "
                                    "FINALHEAT = ?, FINALLANE = ?, HASCHANGED = -1 WHERE EID = ?");
    struct Row {
        sqlite3_int64 eid;
        double seed;
    };
    std::vector<Row> rows;
    for (int event = 1; event <= Events; ++event) {
        if (!open) {
            p.exec("BEGIN IMMEDIATE");
            opened.start();
            open = true;
        }
        p.exec("SAVEPOINT event");
        rows.clear();
        sqlite3_bind_int(read, 1, event);
        while (sqlite3_step(read) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
            rows.push_back({sqlite3_column_int64(read, 0), text ? std::atof(text) : 0.0});
        }
        sqlite3_reset(read);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.seed < b.seed; });
        for (size_t i = 0; i < rows.size(); ++i) {
            sqlite3_bind_int(write, 1, 1);
            sqlite3_bind_int(write, 2, int(i / 8 + 1));
            sqlite3_bind_int(write, 3, int(i % 8 + 1));
            sqlite3_bind_int64(write, 4, rows[i].eid);
            if (sqlite3_step(write) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(p.db));
            sqlite3_reset(write);
        }
        p.exec("RELEASE event");
        if (opened.elapsed() >= 250) {
            p.exec("COMMIT");
            open = false;
        }
    }
    if (open)
        p.exec("COMMIT");
    sqlite3_finalize(read);
    sqlite3_finalize(write);
}

void BM_BaselineStore(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshMeet(meets().byTime);
        closeMeet();
        Plain p(meets().meet.databasePath);
        state.ResumeTiming();
        plainStore(p);
    }
    state.SetItemsProcessed(state.iterations() * meets().entries);
}

void settings(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(2);
}

BENCHMARK(BM_BaselineStore)->Apply(settings);
BENCHMARK(BM_SeedByTime)->Apply(settings);
BENCHMARK(BM_SeedHeatLaneCollapse)->Apply(settings);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    meets();
    return bench::runWithSummary(
        argc, argv,
        {{"seeding by time, every event", "BM_SeedByTime", "BM_BaselineStore", 0},
         {"heat and lane, collapse, first heat kept", "BM_SeedHeatLaneCollapse", "BM_BaselineStore", 0}},
        {{"seeding by time, whole run", "BM_SeedByTime", 1.0},
         {"heat and lane with collapse, whole run", "BM_SeedHeatLaneCollapse", 1.0}},
        5);
}
