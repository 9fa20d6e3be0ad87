// What a scoring run writes and when: the places and points of the whole run in one commit at its end,
// the report rows in one of their own after it, nothing of a run stopped on the way, and a meet file
// another computer holds named with what was saved and what was not.

#include "scoringruntest.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/foreignlock.h"
#include "support/scriptedprompts.h"
#include "support/testmeet.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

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

} // namespace
