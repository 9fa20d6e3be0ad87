// What a scoring run writes and when: the places and points of the whole run in one commit at its end,
// the report rows in one of their own after it, nothing of a run stopped on the way, and a meet file
// another computer holds named with what was saved and what was not.

#include "scoringruntest.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/foreignlock.h"
#include "support/scriptedprompts.h"
#include "support/testmeet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace
{

// A screen whose progress calls let another computer act while the run is under way.
class WatchedView : public HeadlessScoringView
{
public:
    std::function<void(int done, int total)> onProgress;
    void dobar(int done, int total) override
    {
        HeadlessScoringView::dobar(done, total);
        if (onProgress)
            onProgress(done, total);
    }
};

const QByteArray EarlierScores("10;S;X\r\n1;OLD;1.000\r\n");

// Another computer's save of results: a connection of its own on the meet file (outside the
// program's layer, which would share the program's connection) that writes in one transaction what
// a save writes into an entry's final columns.
class OtherComputer
{
public:
    struct Result {
        int athlete;
        int event;
        const char* time;
        int place;
        const char* points;
    };
    explicit OtherComputer(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
        if (m_db)
            sqlite3_busy_timeout(m_db, 5000);
    }
    ~OtherComputer() { sqlite3_close(m_db); }
    OtherComputer(const OtherComputer&) = delete;
    OtherComputer& operator=(const OtherComputer&) = delete;

    // Takes the write lock, writes the results and commits; `locked` is told once the lock is held,
    // and the commit waits `holdMs` after the writes.
    bool save(const QVector<Result>& results, int holdMs = 0, std::promise<void>* locked = nullptr)
    {
        bool ok = m_db && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (locked)
            locked->set_value();
        for (const Result& r : results) {
            sqlite3_stmt* st = nullptr;
            ok = ok &&
                 sqlite3_prepare_v2(m_db,
                                    "UPDATE entries SET FINALTIME = ?1, scoreflag = ?1, FINALPLACE = ?2, "
                                    "timeplacefinal = ?2, scoreplace = ?2, FINALPOINTS = ?3, HASCHANGED = -1 "
                                    "WHERE ATHLETEID = ?4 AND EVENT = ?5",
                                    -1, &st, nullptr) == SQLITE_OK;
            if (ok) {
                sqlite3_bind_text(st, 1, r.time, -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(st, 2, r.place);
                sqlite3_bind_text(st, 3, r.points, -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(st, 4, r.athlete);
                sqlite3_bind_int(st, 5, r.event);
                ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(m_db) == 1;
            }
            sqlite3_finalize(st);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        return m_db &&
               sqlite3_exec(m_db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3* m_db = nullptr;
};

class RunWritesTest : public ScoringRunTest
{
protected:
    void SetUp() override
    {
        ScoringRunTest::SetUp();
        runView = &watched;
        folder = home();
        meetState().SetupValues[SetupTimerOptions] = QStringLiteral("19");
        meetState().SetupValues[SetupTimerFileFolder] = folder;
        addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
        addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIVS"));
        pointValues({20, 17, 16, 15, 14});
    }
    void TearDown() override
    {
        other.reset();
        ScoringRunTest::TearDown();
    }

    // Girls' event 1 split into sub events A to D (9-10, 11-12, 13-14, 15-16), each won by Lakeview
    // with Riverside second (athletes 1 to 8, sub event A first).
    void multiAgeEvent()
    {
        const char* ages[][2] = {{"9", "10"}, {"11", "12"}, {"13", "14"}, {"15", "16"}};
        for (int k = 0; k < 4; ++k) {
            Event e;
            e.low = QStringLiteral("9");
            e.high = QStringLiteral("16");
            e.agegroup = QStringLiteral("9-16");
            e.sub = QString(QChar(u'A' + k));
            e.subLow = QString::fromLatin1(ages[k][0]);
            e.subHigh = QString::fromLatin1(ages[k][1]);
            e.subAgeGroup = e.subLow + QLatin1Char('-') + e.subHigh;
            addEvent(e);
            athlete(2 * k + 1, "Lake", "F", 1);
            athlete(2 * k + 2, "River", "F", 2);
            result(2 * k + 1, 1, "30.00", 1);
            result(2 * k + 2, 1, "31.00", 2);
            exec(QStringLiteral("UPDATE entries SET MULTI = ? WHERE ATHLETEID IN (?, ?)"),
                 {k + 1, 2 * k + 1, 2 * k + 2});
        }
        exec(QStringLiteral(
            "UPDATE events SET multiage = 'YES', completeres = 'Y', score = 'YES', \"DESC\" = '1' "
            "WHERE eventnum = 1"));
    }
    // Girls' 9-10 event 2, swum by athletes 1 and 2 without results yet.
    void eventWithoutResults()
    {
        Event e;
        e.number = 2;
        addEvent(e);
        exec(QStringLiteral(
            "UPDATE events SET completeres = 'Y', score = 'YES', \"DESC\" = '1' WHERE eventnum = 2"));
        result(1, 2, "", 0);
        result(2, 2, "", 0);
    }
    // What an earlier run left: places, points, the scoreboard's table and its file.
    void earlierRun()
    {
        exec(QStringLiteral("UPDATE entries SET scoreplace = 7, FINALPOINTS = '3'"));
        exec(QStringLiteral("DELETE FROM teamscores"));
        exec(QStringLiteral("INSERT INTO teamscores (rank) VALUES ('old')"));
        QFile f(scoreFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EarlierScores);
    }
    // Every entry as "event:sub event:place:points", by id.
    QStringList entries()
    {
        return column(QStringLiteral("SELECT EVENT || ':' || MULTI || ':' || scoreplace || ':' || "
                                     "FINALPOINTS FROM entries ORDER BY EID"));
    }
    QString scoreFile() const { return QDir(folder).filePath(QStringLiteral("scores.slx")); }
    QByteArray scoreFileNow() const
    {
        QFile f(scoreFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Nothing of the run reached the outputs.
    void expectNoOutputs()
    {
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(column(QStringLiteral("SELECT rank FROM teamscores")), QStringList({"old"}));
        EXPECT_EQ(scoreFileNow(), EarlierScores);
    }
    void shortBusyTimeOuts()
    {
        meetState().MeetDatabase->setBusyTimeout(20);
        meetState().ReportDatabase->setBusyTimeout(20);
    }

    WatchedView watched;
    QString folder;
    std::unique_ptr<ForeignLock> other;
};

TEST_F(RunWritesTest, ARunStoppedOnTheWayLeavesEveryEntryAsItWas)
{
    multiAgeEvent();
    eventWithoutResults();
    earlierRun();
    const QStringList before = entries();
    struct Case {
        const char* name;
        int ages;            // 0 no breakdown, 1 event age groups
        int end;             // the range 1..end
        const char* refusal; // a write the file refuses, or none
        QString message;     // the one message shown (its start)
    };
    const QString alert = QString::fromLatin1(scoringmsg::NoResults).arg(2);
    const QString refused = QStringLiteral("The places and points of event 1 could not be saved: ");
    const Case cases[] = {
        // Sub events A to D placed, then "No" for event 2.
        {"a stop at the question, without breakdown", 0, 2, nullptr, alert},
        // Group 9-10 holds sub event A and event 2: the stop comes before sub events B to D.
        {"a stop at the question, by event age groups", 1, 2, nullptr, alert},
        // The write of sub event B's rows refused after those of sub event A.
        {"a write refused after sub event A", 0, 1, "OLD.MULTI = 2", refused},
        {"a write refused after sub event A, by event age groups", 1, 1, "OLD.MULTI = 2", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        earlierRun();
        if (c.refusal)
            exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON entries WHEN %1 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END")
                     .arg(QLatin1String(c.refusal)));
        options.optages = c.ages;
        ScriptedPrompts told(ScriptedPrompts::Mode::Lenient);
        told.install();
        told.answerTitled(QString::fromLatin1(scoringmsg::AlertTitle), vb::No);
        run(0, 1, 1, c.end);
        ASSERT_EQ(told.messages().size(), 1U);
        EXPECT_TRUE(told.messages()[0].text.startsWith(c.message)) << told.messages()[0].text.toStdString();
        EXPECT_EQ(entries(), before);
        // No report rows of the run either: its totals came from places that were not kept.
        EXPECT_TRUE(report("POINTS").isEmpty());
        expectNoOutputs();
        EXPECT_FALSE(state.Running);
    }
    EXPECT_EQ(QString::fromLatin1(scoringmsg::WriteFailed).arg(1).arg(QStringLiteral("refused")),
              refused +
                  QStringLiteral("refused\r\rScoring stopped; no places or points were changed and nothing "
                                 "was printed."));

    // Without the refusal the run writes every sub event, and totals the points it has just settled
    // rather than the earlier run's; another computer saves results while it runs.
    exec(QStringLiteral("DROP TRIGGER refuse"));
    options.optages = 0;
    int calls = 0, saved = 0;
    watched.onProgress = [&](int, int) {
        ForeignLock writer(meetState().MeetDatabase->path());
        ++calls;
        saved += writer.held() ? 1 : 0;
    };
    run(0, 1, 1, 1);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(saved, calls);
    EXPECT_EQ(entries(), QStringList({"1:1:1:20", "1:1:2:17", "1:2:1:20", "1:2:2:17", "1:3:1:20", "1:3:2:17",
                                      "1:4:1:20", "1:4:2:17", "2:0:7:3", "2:0:7:3"}));
    EXPECT_EQ(report("POINTS"), QStringList({"80.000", "68.000"}));
    EXPECT_EQ(column(QStringLiteral("SELECT trim(teaminitials) || ' ' || teamscore FROM teamscores")),
              QStringList({"LAKE 80.0", "RIVS 68.0"}));
}

TEST_F(RunWritesTest, AFileTakenAfterTheEventsArePlacedIsNamedWithWhatWasSaved)
{
    multiAgeEvent();
    earlierRun();
    const QStringList before = entries();
    const QStringList placed{"1:1:1:20", "1:1:2:17", "1:2:1:20", "1:2:2:17",
                             "1:3:1:20", "1:3:2:17", "1:4:1:20", "1:4:2:17"};
    // A report database of its own, as on a computer whose program folder is not the meet's.
    const QString reportFile = QDir(home()).filePath(QStringLiteral("local/local.mdb"));
    copyTestMeetDatabase(reportFile);
    const std::shared_ptr<Database> meetFileReport = meetState().ReportDatabase;
    const std::shared_ptr<Database> ownReport = Database::open(reportFile);
    ASSERT_TRUE(ownReport);
    struct Case {
        const char* name;
        bool ownReportFile; // the run's report rows go to a file of their own, and that is taken
        ForeignLock::Mode mode;
        const char* message;
        bool pointsSaved;
    };
    const Case cases[] = {
        {"the meet file held for writing", false, ForeignLock::Mode::Reserved, scoringmsg::PointsNotSaved,
         false},
        {"the meet file held exclusively", false, ForeignLock::Mode::Exclusive, scoringmsg::PointsNotSaved,
         false},
        {"the report file held for writing", true, ForeignLock::Mode::Reserved, scoringmsg::ReportNotWritten,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE entries SET scoreplace = 7, FINALPOINTS = '3'"));
        meetState().ReportDatabase = c.ownReportFile ? ownReport : meetFileReport;
        shortBusyTimeOuts();
        // Taken at the last progress call, after the events were placed.
        watched.onProgress = [&](int done, int total) {
            if (done == total && !other)
                other = std::make_unique<ForeignLock>(meetState().ReportDatabase->path(), c.mode);
        };
        expectMsg(QString(), QString::fromLatin1(c.message), vb::OK);
        run(0, 1, 1, 10);
        verifyPrompts();
        ASSERT_TRUE(other && other->held());
        other.reset();
        EXPECT_EQ(entries(), c.pointsSaved ? placed : before);
        EXPECT_TRUE(report("POINTS").isEmpty());
        expectNoOutputs();
    }
    meetState().ReportDatabase = meetFileReport;
    meetState().MeetDatabase->setBusyTimeout(5000);
    EXPECT_EQ(
        QString::fromLatin1(scoringmsg::ReportNotWritten),
        "Scoring stopped: the meet file is in use on another computer. The places and points are saved, but "
        "the score report was not written and nothing was printed. Run Score again when the other computer "
        "is done.");
}

// The killed run of the kill test: "<program folder>|<write or report>" in the child process.
constexpr const char* KilledRunVariable = "CORVALEN_KILLED_RUN";

// die_at(n): the process ends as by kill -9 at the n-th call.
void dieAt(sqlite3_context* context, int, sqlite3_value** values)
{
    static int calls = 0;
    if (++calls >= sqlite3_value_int(values[0]))
        std::raise(SIGKILL);
    sqlite3_result_null(context);
}

// Events 1 to 3, each won by Lakeview (athletes 1, 3, 5) with Riverside second (2, 4, 6), after an
// earlier run whose points the new point table changes.
class RaceTest : public RunWritesTest
{
protected:
    void threeEvents()
    {
        for (int e = 1; e <= 3; ++e) {
            event(e);
            athlete(2 * e - 1, "Lake", "F", 1);
            athlete(2 * e, "River", "F", 2);
            result(2 * e - 1, e, "30.00", 1);
            result(2 * e, e, "31.00", 2);
        }
        earlierRun();
    }
    // Event 2's first two swap: each with its new time, place, scoring place and points.
    static QVector<OtherComputer::Result> event2Swapped()
    {
        return {{3, 2, "31.50", 2, "17"}, {4, 2, "30.50", 1, "20"}};
    }
    // At the progress call for event `at`, the other computer saves `results`; or this computer
    // itself, through the program's own connection (the results screen saving for the scoreboard
    // link while the progress view lets events run).
    void saveDuringTheRun(int at, const QVector<OtherComputer::Result>& results, bool here = false)
    {
        watched.onProgress = [this, at, results, here](int done, int) {
            if (done != at)
                return;
            if (here) {
                for (const OtherComputer::Result& r : results)
                    exec(QStringLiteral("UPDATE entries SET FINALTIME = ?, scoreflag = ?, FINALPLACE = ?, "
                                        "scoreplace = ?, FINALPOINTS = ? WHERE ATHLETEID = ? AND EVENT = ?"),
                         {QString::fromLatin1(r.time), QString::fromLatin1(r.time), r.place, r.place,
                          QString::fromLatin1(r.points), r.athlete, r.event});
                return;
            }
            OtherComputer other(meetState().MeetDatabase->path());
            EXPECT_TRUE(other.save(results));
        };
    }
    void expectNamed(const QVector<qint16>& events)
    {
        expectMsg(QString::fromLatin1(scoringmsg::ReminderTitle), scoringmsg::savedElsewhere(events), vb::OK);
    }
    // In the child process: the meet of the parent's test, a run killed at `where`: inside the final
    // write of the places and points (at its third row), or in the report rows written after it.
    void killedRun(const QString& spec)
    {
        const QStringList parts = spec.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 2);
        openTestMeet(parts[0]);
        meetState().NoviceUser = 0;
        meetState().SetupValues[SetupScoringOptions] = QString(30, QLatin1Char(' '));
        const bool inWrite = parts[1] == QLatin1String("write");
        Database& db = inWrite ? *meetState().MeetDatabase : *meetState().ReportDatabase;
        ASSERT_EQ(sqlite3_create_function_v2(db.connection()->handle(), "die_at", 1, SQLITE_UTF8, nullptr,
                                             dieAt, nullptr, nullptr, nullptr),
                  SQLITE_OK);
        db.execute(inWrite ? QStringLiteral("CREATE TEMP TRIGGER die AFTER UPDATE ON main.entries BEGIN "
                                            "SELECT die_at(3); END")
                           : QStringLiteral("CREATE TEMP TRIGGER die AFTER INSERT ON main.hstable BEGIN "
                                            "SELECT die_at(1); END"));
        run(0, 1, 1, 3);
        ADD_FAILURE() << "the run was not killed";
    }
    const QStringList placed{"1:0:1:20", "1:0:2:17", "2:0:1:20", "2:0:2:17", "3:0:1:20", "3:0:2:17"};
    const QStringList savedThere{"1:0:1:20", "1:0:2:17", "2:0:2:17", "2:0:1:20", "3:0:1:20", "3:0:2:17"};
};

TEST_F(RaceTest, AnEventSavedOnAnotherComputerDuringTheRunKeepsWhatWasSavedThereAndIsNamed)
{
    threeEvents();
    // The run rewrites every event's points; event 2 is saved elsewhere after the run placed it.
    saveDuringTheRun(3, event2Swapped());
    expectNamed({2});
    run(0, 1, 1, 3);
    verifyPrompts();
    EXPECT_EQ(entries(), savedThere);
    EXPECT_EQ(column(QStringLiteral("SELECT FINALTIME FROM entries WHERE EVENT = 2 ORDER BY EID")),
              QStringList({"31.50", "30.50"}));
    // The totals were made of the results the run read: Score again counts the new ones, and a run
    // without a race names nothing.
    EXPECT_EQ(column(QStringLiteral("SELECT trim(teaminitials) || ' ' || teamscore FROM teamscores")),
              QStringList({"LAKE 60.0", "RIVS 51.0"}));
    watched.onProgress = nullptr;
    run(0, 1, 1, 3);
    verifyPrompts();
    EXPECT_EQ(entries(), savedThere);
    EXPECT_EQ(column(QStringLiteral("SELECT trim(teaminitials) || ' ' || teamscore FROM teamscores")),
              QStringList({"LAKE 57.0", "RIVS 54.0"}));

    // The same race when the stored points already equal the run's: the run rewrites nothing of
    // event 2, and still names it.
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '30.00', scoreflag = '30.00', FINALPLACE = 1, "
                        "scoreplace = 1, FINALPOINTS = '20' WHERE ATHLETEID = 3"));
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '31.00', scoreflag = '31.00', FINALPLACE = 2, "
                        "scoreplace = 2, FINALPOINTS = '17' WHERE ATHLETEID = 4"));
    ASSERT_EQ(entries(), placed);
    saveDuringTheRun(3, event2Swapped());
    expectNamed({2});
    run(0, 1, 1, 3);
    verifyPrompts();
    EXPECT_EQ(entries(), savedThere);

    // A save of this computer's own during the run is kept alike.
    earlierRun();
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '30.00', scoreflag = '30.00', FINALPLACE = 1 "
                        "WHERE ATHLETEID = 3"));
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '31.00', scoreflag = '31.00', FINALPLACE = 2 "
                        "WHERE ATHLETEID = 4"));
    saveDuringTheRun(3, event2Swapped(), true);
    expectNamed({2});
    run(0, 1, 1, 3);
    verifyPrompts();
    EXPECT_EQ(entries(), savedThere);
}

TEST_F(RaceTest, ASaveHoldingTheFileWhenTheFinalWriteStartsIsWaitedForAndSeen)
{
    threeEvents();
    std::thread saving;
    // At the last progress call the other computer takes the file, and commits a moment later, while
    // the run waits to make its final write.
    watched.onProgress = [&](int done, int total) {
        if (done != total || saving.joinable())
            return;
        std::promise<void> locked;
        std::future<void> held = locked.get_future();
        saving = std::thread([&locked, path = meetState().MeetDatabase->path()] {
            OtherComputer other(path);
            EXPECT_TRUE(other.save(event2Swapped(), 300, &locked));
        });
        held.wait();
    };
    expectNamed({2});
    run(0, 1, 1, 3);
    saving.join();
    verifyPrompts();
    EXPECT_EQ(entries(), savedThere);
}

TEST_F(RaceTest, ASaveOfOneSubEventLeavesTheWholeEventAsSaved)
{
    multiAgeEvent();
    event(2);
    athlete(9, "Lake", "F", 1);
    athlete(10, "River", "F", 2);
    result(9, 2, "30.00", 1);
    result(10, 2, "31.00", 2);
    earlierRun();
    // Sub event B (athletes 3 and 4) is saved elsewhere after the run placed event 1.
    saveDuringTheRun(2, {{3, 1, "31.50", 2, "17"}, {4, 1, "30.50", 1, "20"}});
    expectNamed({1});
    run(0, 1, 1, 2);
    verifyPrompts();
    EXPECT_EQ(entries(), QStringList({"1:1:7:3", "1:1:7:3", "1:2:2:17", "1:2:1:20", "1:3:7:3", "1:3:7:3",
                                      "1:4:7:3", "1:4:7:3", "2:0:1:20", "2:0:2:17"}));
}

// A run killed inside its final write leaves every entry as before the run; killed after it, as the
// run placed them: the compare under the write lock keeps the write whole or not at all.
TEST_F(RaceTest, ARunKilledDuringItsFinalWriteLeavesEveryEntryAsBeforeOrAsAfter)
{
    const QString child = qEnvironmentVariable(KilledRunVariable);
    if (!child.isEmpty()) {
        killedRun(child);
        return;
    }
    threeEvents();
    const QStringList before = entries();
    struct Case {
        const char* where;
        QStringList after;
    };
    const Case cases[] = {{"write", before}, {"report", placed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        earlierRun();
        QProcess killed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(KilledRunVariable),
                   home() + QLatin1Char('|') + QString::fromLatin1(c.where));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        killed.setProcessEnvironment(env);
        killed.setProcessChannelMode(QProcess::MergedChannels);
        killed.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral(
                "--gtest_filter=RaceTest.ARunKilledDuringItsFinalWriteLeavesEveryEntryAsBeforeOrAsAfter")});
        ASSERT_TRUE(killed.waitForFinished(120000));
        EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAll().toStdString();
        // The next read rolls back what the killed run left in its journal.
        EXPECT_EQ(entries(), c.after);
    }
}

// The message names every event saved elsewhere, in one text.
TEST(RaceMessage, NamesEveryEventAndAsksForScoreAgain)
{
    EXPECT_EQ(
        scoringmsg::savedElsewhere({15}),
        "Results of event 15 were saved on another computer while scoring ran. Its places and points stay "
        "as they were saved there, but the team scores and the score report do not count them yet.\r\r"
        "Run Score again.");
    EXPECT_TRUE(scoringmsg::savedElsewhere({3, 15}).startsWith("Results of events 3, 15 were saved"));
}

} // namespace
