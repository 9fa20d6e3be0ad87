// The seeding run over a range: its refusals, the duplicate checks, the heat-and-lane check, dive
// orders, the lanes of each round, and how it stores an event (all or nothing, every entry marked).

#include "test_seedmeet.h"

#include "platform/db/database.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "platform/savefailure.h"
#include "support/foreignlock.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

namespace
{

namespace m = seedmsg;

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

class SeedRunTest : public SeedMeetTest
{
protected:
    // Entered in heats of 6, 1 and 1.
    void placedAt(int event)
    {
        const int lanes[] = {3, 4, 2, 5, 1, 6};
        std::vector<Entry> entries;
        for (int k = 0; k < 8; ++k) {
            Entry e;
            e.first = QStringLiteral("E%1").arg(event);
            e.last = QStringLiteral("P%1").arg(k);
            e.finalHeat = k < 6 ? 1 : k - 4;
            e.finalLane = k < 6 ? lanes[k] : 3;
            entries.push_back(e);
        }
        addEntries(event, entries);
    }
};

TEST_F(SeedRunTest, ABadRangeIsRefusedAndTheBoxesShowTheWholeMeet)
{
    for (int n : {1, 2, 4})
        addFinal(n);
    addTimed(1, 3);
    const std::pair<const char*, const char*> ranges[] = {
        {"0", "4"}, {"3", "2"}, {"1", "5"}, {"-3", "2"}, {"x", "2"}};
    for (const auto& [first, last] : ranges) {
        SeedRun run = runFor(L(first), L(last));
        expectMsg(L(m::ReminderTitle), L(m::EventNumbers), vb::OK);
        SEEDNOW(run);
        verifyPrompts();
        EXPECT_EQ(run.Text1, QStringLiteral("1")) << first << ".." << last;
        EXPECT_EQ(run.Text2, QStringLiteral("3")) << "the number of events";
    }
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1")).toInt(), 0);
}

TEST_F(SeedRunTest, MissingEventNumbersAreNamedAndTheOthersSeededWithTheProgressDrawnPerEvent)
{
    addFinal(1);
    addFinal(2);
    addFinal(5);
    const std::vector<qint64> one = addTimed(1, 2);
    const std::vector<qint64> two = addTimed(2, 2);
    const std::vector<qint64> five = addTimed(5, 2);
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("5"));
    QStringList drawn;
    run.dobar = [&](qint16 done, qint16 total) { drawn << QStringLiteral("%1/%2").arg(done).arg(total); };
    run.showProgress = [&](bool shown) {
        drawn << (shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
    };
    expectMsg(L(m::NoSuchEventTitle), QStringLiteral("No such event # 3."), vb::OK);
    expectMsg(L(m::NoSuchEventTitle), QStringLiteral("No such event # 4."), vb::OK);
    expectMsg(QString(), completion(QStringLiteral("1"), QStringLiteral("5")), vb::OK);
    SEEDNOW(run);
    EXPECT_EQ(drawn, (QStringList{"shown", "1/5", "2/5", "5/5", "hidden"}));
    for (const auto& eids : {one, two, five})
        EXPECT_EQ(finals(eids), QStringLiteral("1:3 1:4"));
}

TEST_F(SeedRunTest, AnAthleteEnteredTwiceAbortsTheRunAndTheEventsBeforeKeepTheirHeats)
{
    for (int n = 1; n <= 3; ++n)
        addFinal(n);
    const std::vector<qint64> first = addTimed(1, 2);
    const qint64 twice = addAthlete(QStringLiteral(" jo "), QStringLiteral("Doe"));
    Entry scratched;
    scratched.scr = -1;
    scratched.finalHeat = 2;
    scratched.finalLane = 5;
    const qint64 a = addEntry(2, twice, scratched);
    const qint64 b = addEntry(2, twice, Entry{});
    const std::vector<qint64> third = addTimed(3, 2);
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("3"));
    expectMsg(L(m::WarningTitle), L(m::AthleteTwice).arg(QStringLiteral("JO"), QStringLiteral("DOE")),
              vb::OK);
    expectMsg(L(m::AbortTitle), L(m::Aborted), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    EXPECT_EQ(finals(first), QStringLiteral("1:3 1:4"));
    EXPECT_EQ(finals({a, b}), QStringLiteral("2:5 0:0")) << "the faulty event is not placed";
    EXPECT_EQ(intField(b, QStringLiteral("CourseOrder")), 1) << "but its course keys are written";
    EXPECT_EQ(intField(b, QStringLiteral("HASCHANGED")), -1);
    EXPECT_EQ(finals(third), QStringLiteral("0:0 0:0"));
    EXPECT_EQ(intField(third[0], QStringLiteral("HASCHANGED")), 0);
}

TEST_F(SeedRunTest, TwoRelaysOfOneTeamUnderOneLetterAreFoundBehindAnotherTeamsRelay)
{
    Event relay;
    relay.ir = QStringLiteral("R");
    relay.multiage = QStringLiteral("YES");
    relay.sub = QStringLiteral("A");
    addEvent(relay);
    // Stored as Aqua A, Bears A, Aqua A: by letter and sub event alone the two Aqua relays are apart.
    for (int team : {1, 2, 1}) {
        Entry e;
        e.subb = QStringLiteral("A");
        addEntry(1, addAthlete(QStringLiteral("A"), QStringLiteral("Club"), team, QStringLiteral("R")), e);
    }
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("1"));
    expectMsg(L(m::WarningTitle), L(m::RelayTwice).arg(1), vb::OK);
    expectMsg(L(m::AbortTitle), L(m::Aborted), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE FINALHEAT > 0")).toInt(), 0);
}

// Every relay event is checked by letter: two relays of one team under one letter (an import can make
// them) stop the run, unless a masters meet tells them apart by age group or gender; a relay entered
// twice is the athlete check's.
TEST_F(SeedRunTest, TwoRelaysOfOneTeamUnderOneLetterStopTheRunInEveryRelayEvent)
{
    struct Relay {
        int team;
        const char* age;
        const char* sex;
    };
    struct Case {
        const char* what;
        bool masters;
        std::vector<Relay> relays;
        bool twice;      // the first relay entered a second time
        QString warning; // empty: seeded
        const char* title;
    };
    const QString letter = L(m::RelayTwice).arg(1);
    const QString athlete = L(m::AthleteTwice).arg(QStringLiteral("A"), QStringLiteral("CLUB"));
    const Case cases[] = {
        {"two of one team",
         false,
         {{1, "10", "F"}, {2, "10", "F"}, {1, "10", "F"}},
         false,
         letter,
         m::WarningTitle},
        {"two teams", false, {{1, "10", "F"}, {2, "10", "F"}}, false, QString(), ""},
        {"masters, two age groups", true, {{1, "100", "F"}, {1, "120", "F"}}, false, QString(), ""},
        {"masters, two genders", true, {{1, "100", "F"}, {1, "100", "M"}}, false, QString(), ""},
        {"masters, one age group", true, {{1, "100", "F"}, {1, "100", "F"}}, false, letter, m::WarningTitle},
        {"entered twice", false, {{1, "10", "F"}}, true, athlete, m::WarningTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"events", "athletes", "entries"})
            exec(QStringLiteral("DELETE FROM %1").arg(L(table)));
        meetState().MastersMeet = c.masters ? -1 : 0;
        Event relay;
        relay.ir = QStringLiteral("R");
        addEvent(relay);
        std::vector<qint64> eids;
        qint64 first = 0;
        for (const Relay& r : c.relays) {
            const qint64 id =
                addAthlete(QStringLiteral("A"), QStringLiteral("Club"), r.team, QStringLiteral("R"));
            exec(QStringLiteral("UPDATE athletes SET AGE = ?, SEX = ? WHERE ID = ?"),
                 {L(r.age), L(r.sex), id});
            first = first ? first : id;
            eids.push_back(addEntry(1, id, Entry{}));
        }
        if (c.twice)
            eids.push_back(addEntry(1, first, Entry{}));
        SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("1"));
        if (c.warning.isEmpty()) {
            expectMsg(QString(), completion(run.Text1, run.Text2), vb::OK);
        } else {
            expectMsg(L(c.title), c.warning, vb::OK);
            expectMsg(L(m::AbortTitle), L(m::Aborted), vb::OK);
        }
        SEEDNOW(run);
        verifyPrompts();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE FINALHEAT > 0")).toInt(),
                  c.warning.isEmpty() ? int(eids.size()) : 0);
    }
}

TEST_F(SeedRunTest, EnteredHeatsAndLanesAreKeptAndTwoEntriesOnOnePlaceStopTheRun)
{
    meetState().HeatLaneEntry = 1;
    addFinal(1);
    addFinal(2);
    addFinal(3);
    // Event 1: two entries without heat and lane are no clash.
    const std::vector<qint64> one =
        addEntries(1, {{"Al", "Zero"}, {"Bo", "Zero"}, {"Cy", "One", 1, "31.00", "Y", 0, 0, 0, 1, 3}});
    const std::vector<qint64> two = addEntries(2, {{"Di", "First", 1, "30.00", "Y", 0, 0, 0, 2, 4},
                                                   {"Ed", "Ahead", 1, "29.00", "Y", 0, 0, 0, 1, 3},
                                                   {"Flo", "Second", 1, "28.00", "Y", 0, 0, 0, 2, 4}});
    const std::vector<qint64> three = addEntries(3, {{"Gus", "Later", 1, "30.00", "Y", 0, 0, 0, 1, 1}});
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("3"));
    expectMsg(L(m::CollapseTitle), L(m::Collapse), vb::No);
    const QString second =
        QStringLiteral("Flo Second (%1)")
            .arg(value(QStringLiteral("SELECT ATHLETEID FROM entries WHERE EID = ?"), {two[2]}).toInt());
    const QString first =
        QStringLiteral("Di First (%1)")
            .arg(value(QStringLiteral("SELECT ATHLETEID FROM entries WHERE EID = ?"), {two[0]}).toInt());
    expectMsg(L(m::ClashTitle), L(m::Clash).arg(second, first).arg(2), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    EXPECT_EQ(finals(one), QStringLiteral("0:0 0:0 1:3"));
    EXPECT_EQ(finals(two), QStringLiteral("2:4 1:3 2:4"));
    EXPECT_EQ(intField(one[0], QStringLiteral("HASCHANGED")), -1);
    EXPECT_EQ(intField(three[0], QStringLiteral("HASCHANGED")), 0) << "the run ends at the clash";
}

TEST_F(SeedRunTest, DiversDiveInOrderOfTheirSeedScoresOrOfTheirEnteredPlaces)
{
    Event diving;
    diving.stroke = QStringLiteral("1 M DIVING");
    addEvent(diving);
    const std::vector<qint64> byScore =
        addEntries(1, {{"A", "Diver", 1, "310.5"}, {"B", "Diver", 1, "402"}, {"C", "Diver", 1, "288"}});
    seed(1, 1);
    EXPECT_EQ(finals(byScore), QStringLiteral("2:0 1:0 3:0"));
    EXPECT_EQ(prelims(byScore), QStringLiteral("2:0 1:0 3:0"));

    // Entered by heat and lane: the entered order, 1 to N.
    meetState().HeatLaneEntry = 1;
    diving.number = 2;
    addEvent(diving);
    const std::vector<qint64> entered = addEntries(2, {{"D", "Diver", 1, "300", "Y", 0, 0, 0, 2, 3},
                                                       {"E", "Diver", 1, "200", "Y", 0, 0, 0, 1, 5},
                                                       {"F", "Diver", 1, "100", "Y", 0, 0, 0, 1, 2}});
    SeedRun run = runFor(QStringLiteral("2"), QStringLiteral("2"));
    expectMsg(L(m::CollapseTitle), L(m::Collapse), vb::No);
    expectMsg(QString(), completion(QStringLiteral("2"), QStringLiteral("2")), vb::OK);
    SEEDNOW(run);
    EXPECT_EQ(finals(entered), QStringLiteral("3:0 2:0 1:0"));
    EXPECT_EQ(prelims(entered), QStringLiteral("3:0 2:0 1:0"));
    EXPECT_EQ(intField(entered[0], QStringLiteral("HASCHANGED")), -1);
}

TEST_F(SeedRunTest, EachRoundIsSeededOnItsOwnLanesInAnEightLanePool)
{
    meetState().LaneCount = 8;
    Event prelimsOnSix;
    prelimsOnSix.desc = QStringLiteral("4");
    prelimsOnSix.lanes = QStringLiteral("6/8");
    addEvent(prelimsOnSix);
    addFinal(2, QString());
    const std::vector<qint64> one = addTimed(1, 7);
    const std::vector<qint64> two = addTimed(2, 9);
    seed(1, 2);
    // Prelims on 6 lanes (3,4,2,5,1,6), two heats circle-seeded; the final on the pool's 8.
    EXPECT_EQ(prelims(one), QStringLiteral("1:3 2:3 1:4 2:4 1:2 2:2 1:5"));
    EXPECT_EQ(finals(two), QStringLiteral("1:4 1:5 1:3 1:6 1:2 1:7 2:4 2:5 2:3"));
}

TEST_F(SeedRunTest, SeedingAgainChangesNothingButTheSyncMark)
{
    addFinal(1);
    Event prelimsEvent;
    prelimsEvent.number = 2;
    prelimsEvent.desc = QStringLiteral("5");
    prelimsEvent.prelims = QStringLiteral("S->F");
    addEvent(prelimsEvent);
    addTimed(1, 13);
    addTimed(2, 20);
    addEntries(2, {{"Sc", "Ratched", 1, "19.00", "Y", -1}});
    seed(1, 2);
    const QString columns =
        QStringLiteral("SELECT EID, SEEDCOURSE, CourseOrder, PRELIMHEAT, PRELIMLANE, FINALHEAT, "
                       "FINALLANE FROM entries ORDER BY EID");
    const auto before = rows(columns);
    exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0"));
    seed(1, 2);
    EXPECT_EQ(rows(columns), before);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED <> -1")).toInt(), 0)
        << "every entry of every seeded event, the scratched one too";
}

TEST_F(SeedRunTest, AnEventThatCannotBeStoredIsLeftAsItWasAndEndsTheRun)
{
    for (int n = 1; n <= 3; ++n)
        addFinal(n);
    const std::vector<qint64> one = addTimed(1, 2);
    const std::vector<qint64> two = addTimed(2, 3);
    const std::vector<qint64> three = addTimed(3, 2);
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 7, FINALLANE = 1 WHERE EVENT = 2"));
    // The second write of event 2 fails: its first must not stay either.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON entries WHEN NEW.EVENT = 2 AND OLD.EID = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'entry is locked'); END")
             .arg(two[1]));
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("3"));
    bool hidden = false;
    run.showProgress = [&](bool shown) { hidden = !shown; };
    expectMsg(
        QString(),
        L(m::EventNotSeeded).arg(2).arg(QStringLiteral("The meet database refused it: entry is locked")),
        vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    EXPECT_TRUE(hidden);
    EXPECT_EQ(finals(one), QStringLiteral("1:3 1:4"));
    EXPECT_EQ(finals(two), QStringLiteral("7:1 7:1 7:1"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = 2 AND (HASCHANGED = -1 OR "
                                   "CourseOrder IS NOT NULL)"))
                  .toInt(),
              0);
    EXPECT_EQ(finals(three), QStringLiteral("0:0 0:0"));
}

TEST_F(SeedRunTest, ABatchLostToAnotherComputersReadNamesTheEventsLeftAsTheyWere)
{
    for (int n = 1; n <= 5; ++n) {
        addFinal(n);
        addTimed(n, 3);
    }
    meetDatabase().setBusyTimeout(50);
    std::unique_ptr<ForeignLock> reader;
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("5"));
    run.busyWaitMs = 300; // the reader keeps its read to the end: the run gives up sooner here
    // Events 1 and 2 make the first batch, committed as event 2 is stored (it has been open long
    // enough); then another computer reads the file and holds its read while event 3 and event 4
    // are written, which ends the second batch as event 4 is stored.
    run.dobar = [&](qint16 done, qint16) {
        if (done == 2 || done == 4)
            QThread::msleep(SharedWriteWaitMs + 50);
        if (done == 3) {
            reader = std::make_unique<ForeignLock>(meetDatabase().path(), ForeignLock::Mode::Read);
            EXPECT_TRUE(reader->held());
        }
    };
    expectMsg(
        QString(),
        L(m::EventsNotSeeded).arg(3).arg(4).arg(L(LockedReason)),
        vb::OK);
    SEEDNOW(run);
    reader.reset();
    verifyPrompts();
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT <= 2 AND FINALHEAT > 0")).toInt(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT >= 3 AND (FINALHEAT > 0 OR "
                                   "HASCHANGED = -1)"))
                  .toInt(),
              0);
}

TEST_F(SeedRunTest, ARunStartedWhileAnotherComputerHoldsTheFileSeedsOnceItIsLetGo)
{
    for (int n = 1; n <= 2; ++n)
        addFinal(n);
    const std::vector<qint64> one = addTimed(1, 2);
    const std::vector<qint64> two = addTimed(2, 2);
    // The layer's own wait cut short, so that the run's wait is what a write waits out.
    meetDatabase().setBusyTimeout(50);
    auto writer = std::make_unique<ForeignLock>(meetDatabase().path());
    ASSERT_TRUE(writer->held());
    // The other computer writes for a while (longer than the bounded retries of a shared write),
    // then lets go.
    std::thread other([&] {
        QThread::msleep(2000);
        writer->release();
    });
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("2"));
    expectMsg(QString(), completion(QStringLiteral("1"), QStringLiteral("2")), vb::OK);
    SEEDNOW(run);
    other.join();
    verifyPrompts();
    EXPECT_EQ(finals(one), QStringLiteral("1:3 1:4"));
    EXPECT_EQ(finals(two), QStringLiteral("1:3 1:4"));

    // A hold that outlasts the run's wait ends it in the results save's words for a lock.
    ForeignLock still(meetDatabase().path());
    ASSERT_TRUE(still.held());
    run = runFor(QStringLiteral("1"), QStringLiteral("2"));
    run.busyWaitMs = 200;
    expectMsg(QString(), L(m::EventNotSeeded).arg(1).arg(L(LockedReason)), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
}

// The director answering: every message shown with the meet file held by nothing.
class HeldWhileAsked final : public Prompts
{
public:
    QStringList held;
    int shown = 0;
    int msgBox(const QString& text, int, const QString&) override
    {
        ++shown;
        if (meetDatabase().inTransaction())
            held << text.left(30);
        return vb::Yes;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setBusy(bool) override {}
};

TEST_F(SeedRunTest, NoMessageOrQuestionIsShownWhileTheMeetFileIsHeld)
{
    meetState().HeatLaneEntry = 1;
    addFinal(1);
    addFinal(2);
    addFinal(5);
    placedAt(1);
    placedAt(2);
    placedAt(5);
    HeldWhileAsked director;
    Prompts* before = installPrompts(&director);
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("5"));
    SEEDNOW(run);
    installPrompts(before);
    // Collapse, first heat, reminder, two missing events, completion, summary.
    EXPECT_EQ(director.shown, 7);
    EXPECT_EQ(director.held, QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE FINALHEAT = 3")).toInt(), 0)
        << "every event collapsed and stored";
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE FINALHEAT = 2")).toInt(), 6);
}

TEST_F(SeedRunTest, RandomSeedingFillsTheSameHeatsAndLanesInAnOrderFixedByItsSource)
{
    addFinal(1);
    const std::vector<qint64> eids = addTimed(1, 13);
    const auto seedAtRandom = [&](quint32 source) {
        SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("1"));
        run.SeedMethod = 2;
        run.randomSeed = source;
        expectMsg(QString(), completion(QStringLiteral("1"), QStringLiteral("1")), vb::OK);
        SEEDNOW(run);
        return finals(eids);
    };
    const QString first = seedAtRandom(11);
    EXPECT_EQ(seedAtRandom(11), first);
    QStringList places = first.split(QLatin1Char(' '));
    places.sort();
    QStringList straight =
        QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2 2:5 3:3 3:4 3:2").split(QLatin1Char(' '));
    straight.sort();
    EXPECT_EQ(places, straight);
    EXPECT_NE(first, QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2 2:5 3:3 3:4 3:2"));
}

} // namespace
