// The seeding run over a range: its refusals, the duplicate checks, the heat-and-lane check, dive
// orders, the lanes of each round, and how it stores an event (all or nothing, every entry marked).

#include "test_seedmeet.h"

#include "common/printreport.h"
#include "events/eventops.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/savefailure.h"
#include "seeding/seedscreen.h"
#include "sheets/sheetoptions.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/notifier.h"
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
    // The seeding screen's "&Combine/Separate Events": the dialog (stood in for) combines event
    // `source` into `target`, and the screen seeds the combined event.
    void seedCombinedOnScreen(int source, int target)
    {
        const auto before =
            notifier().combineEvents.answer([&](qint16& combined, qint16& first, qint16& second) {
                combineEvents(source, target);
                combined = static_cast<qint16>(target);
                first = second = 0;
            });
        onModal(QStringLiteral("seedfrm"), [&](QWidget*) {
            expectMsg(QStringLiteral("Caution"), L(seedscreenmsg::Caution), vb::Yes);
            expectMsg(QString(), completion(QString::number(target), QString::number(target)), vb::OK);
            click(QStringLiteral("CmdCombineEvents"));
            click(QStringLiteral("CmdExit"));
        });
        EXPECT_TRUE(WindowRegistry::open(QStringLiteral("MnuSeed"), QStringLiteral("&Seed")));
        verifyPrompts();
        notifier().combineEvents.answer(before);
    }

    // A range of seven events, four of them swum, each entry written with its heats, lanes and results
    // (none with `results` false):
    //   1 prelims/finals, prelims swum and the final seeded; 2 the same with the final swum;
    //   3 a swum timed final with a late entry; 4 a prelims/finals diving event with prelims scores
    //   and its final order; 5 not swum; 6 a timed final whose only result is a DQ; 7 a timed final
    //   whose only time is a scratched entry's.
    void swumRange(bool results)
    {
        for (const char* table : {"events", "athletes", "entries"})
            exec(QStringLiteral("DELETE FROM %1").arg(L(table)));
        const int lanes[] = {3, 4, 2, 5, 1, 6};
        Event prelimsAndFinals;
        prelimsAndFinals.desc = QStringLiteral("4");
        for (int n : {1, 2}) {
            prelimsAndFinals.number = n;
            addEvent(prelimsAndFinals);
            const std::vector<qint64> eids = addTimed(n, 8);
            for (int i = 0; i < 8; ++i) {
                const bool finalist = i < 6;
                written(eids[i], i % 2 + 1, lanes[i / 2], finalist ? 1 : 0, finalist ? lanes[i] : 0);
                if (results)
                    exec(QStringLiteral("UPDATE entries SET PRELIMTIME = ?, PRELIMPLACE = ? WHERE EID = ?"),
                         {QStringLiteral("%1.00").arg(30 + i), i + 1, eids[i]});
                if (results && n == 2 && finalist)
                    exec(QStringLiteral("UPDATE entries SET FINALTIME = ?, FINALPLACE = ? WHERE EID = ?"),
                         {QStringLiteral("%1.50").arg(29 + i), i + 1, eids[i]});
            }
        }
        addFinal(3);
        const std::vector<qint64> timed = addTimed(3, 8);
        for (int i = 0; i < 8; ++i) {
            written(timed[i], 0, 0, i < 6 ? 1 : 2, lanes[i % 6]);
            if (results)
                exec(QStringLiteral("UPDATE entries SET FINALTIME = ?, FINALPLACE = ? WHERE EID = ?"),
                     {QStringLiteral("%1.00").arg(30 + i), i + 1, timed[i]});
        }
        addEntries(3, {{"Late", "Entry", 1, "19.00"}});
        Event diving = prelimsAndFinals;
        diving.number = 4;
        diving.stroke = QStringLiteral("1 M DIVING");
        addEvent(diving);
        for (int i = 0; i < 6; ++i) {
            const qint64 eid = addEntries(4, {{QStringLiteral("D%1").arg(i), QStringLiteral("Diver"), 1,
                                               QStringLiteral("%1").arg(300 - i)}})
                                   .front();
            // The four best of the prelims dive the final, the fourth best first.
            written(eid, i + 1, 0, i < 4 ? 4 - i : 0, 0);
            if (results)
                exec(QStringLiteral("UPDATE entries SET PRELIMTIME = ? WHERE EID = ?"),
                     {QStringLiteral("%1.5").arg(250 - i), eid});
        }
        addFinal(5);
        const std::vector<qint64> unswum = addTimed(5, 3);
        for (int i = 0; i < 3; ++i)
            written(unswum[i], 0, 0, meetState().HeatLaneEntry ? 1 : 0,
                    meetState().HeatLaneEntry ? lanes[i] : 0);
        for (int n : {6, 7}) {
            addFinal(n);
            const std::vector<qint64> eids = addTimed(n, 2);
            written(eids[0], 0, 0, 1, 3);
            written(eids[1], 0, 0, 1, 4);
            if (n == 7)
                exec(QStringLiteral("UPDATE entries SET scr = -1 WHERE EID = ?"), {eids[1]});
            if (results)
                exec(QStringLiteral("UPDATE entries SET FINALTIME = ? WHERE EID = ?"),
                     {QLatin1String(n == 6 ? "9999.66" : "25.00"), eids[1]});
        }
        exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0, CourseOrder = 3"));
    }
    void written(qint64 eid, int prelimHeat, int prelimLane, int finalHeat, int finalLane)
    {
        exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = ?, PRELIMLANE = ?, FINALHEAT = ?, FINALLANE = ? "
                            "WHERE EID = ?"),
             {prelimHeat, prelimLane, finalHeat, finalLane, eid});
    }
    // Rows as texts, their values joined by "|" (Null as "<null>").
    QStringList texts(const QString& sql)
    {
        QStringList out;
        for (const QVariantList& r : rows(sql)) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Every column of the entries of `events`, in stored order.
    QStringList entriesOf(const QString& events)
    {
        return texts(QStringLiteral("SELECT * FROM entries WHERE EVENT IN (%1) ORDER BY EID").arg(events));
    }
    // The event, heats and lanes of both rounds of every entry, in stored order.
    QStringList heatsAndLanes()
    {
        return texts(QStringLiteral("SELECT EVENT, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, HASCHANGED "
                                    "FROM entries ORDER BY EID"));
    }

    // The heat sheet of one event: "heat:lane" of each swimmer's line, in lane order.
    QString heatSheetLanes(int event)
    {
        HeatSheetOptions o;
        o.opt = sheetdoc::HeatSheets;
        o.Opttimedfinal = 1;
        o.optnumbers = 1;
        o.txtstartnum = o.txtendnum = QString::number(event);
        o.optcolumn = 1;
        o.optteam = 1;
        HeatSheetBuilder state;
        const ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
        Sequence(o, state);
        if (!state.StopBuild)
            PRINTNOW(o, state);
        installReportPreview(old);
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT HEAT, LANE FROM hstable WHERE trim(coalesce(NAMEE, '')) <> '' ORDER BY val(HEAT), "
            "val(LANE)"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2").arg(rs.field(0).toString().trimmed(),
                                               rs.field(1).toString().trimmed());
        return out.join(QLatin1Char(' '));
    }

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
// them) stop the run, unless a masters meet tells them apart by age group or gender, or they were
// entered in two events that were then combined; a relay entered twice is the athlete check's.
TEST_F(SeedRunTest, TwoRelaysOfOneTeamUnderOneLetterStopTheRunInEveryRelayEvent)
{
    struct Relay {
        int team;
        const char* age;
        const char* sex;
        int event = 1;                      // the event it is entered in
        const char* combineevent = nullptr; // as stored before any combine (nullptr: Null)
    };
    struct Case {
        const char* what;
        bool masters;
        std::vector<Relay> relays;
        bool twice;      // the first relay entered a second time
        QString warning; // empty: seeded
        const char* title;
        // Event 2's gender: event 2 is combined into event 1 (an individual event 3 after them);
        // nullptr: event 1 alone.
        const char* second = nullptr;
    };
    const QString letter = L(m::RelayTwice).arg(1);
    const QString athlete = L(m::AthleteTwice).arg(QStringLiteral("A"), QStringLiteral("CLUB"));
    // Aqua, Bears and Cats with relay "A" in each event, fastest first, the events interleaved.
    const auto threeTeams = [](const char* firstAge, const char* firstSex, const char* secondAge,
                               const char* secondSex) {
        std::vector<Relay> relays;
        for (int team = 1; team <= 3; ++team) {
            relays.push_back({team, firstAge, firstSex, 1});
            relays.push_back({team, secondAge, secondSex, 2});
        }
        return relays;
    };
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
        {"girls' and boys' relays combined", false, threeTeams("10", "F", "10", "M"), false, QString(), "",
         "BOYS"},
        {"masters, girls' and boys' relays combined", true, threeTeams("100", "F", "100", "M"), false,
         QString(), "", "BOYS"},
        {"girls 9-10 and 11-12 combined", false, threeTeams("10", "F", "12", "F"), false, QString(), "",
         "GIRLS"},
        {"masters, two events of one gender and age group combined", true, threeTeams("100", "F", "100", "F"),
         false, QString(), "", "GIRLS"},
        {"combined, two of one team from one event",
         false,
         {{1, "10", "F", 1}, {2, "10", "F", 1}, {1, "10", "M", 2}, {1, "10", "M", 2}},
         false,
         letter,
         m::WarningTitle,
         "BOYS"},
        {"two of one team, not combined: one blank, one empty",
         false,
         {{1, "10", "F", 1, " "}, {2, "10", "F", 1, ""}, {1, "10", "F", 1, ""}},
         false,
         letter,
         m::WarningTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"events", "athletes", "entries"})
            exec(QStringLiteral("DELETE FROM %1").arg(L(table)));
        meetState().MastersMeet = c.masters ? -1 : 0;
        Event relay;
        relay.ir = QStringLiteral("R");
        addEvent(relay);
        std::vector<qint64> individual;
        if (c.second) {
            relay.number = 2;
            addEvent(relay);
            exec(QStringLiteral("UPDATE events SET EVENTSEX = ? WHERE EVENTNUM = 2"), {L(c.second)});
            addFinal(3);
            individual = addTimed(3, 1);
        }
        std::vector<qint64> eids;
        qint64 first = 0;
        for (const Relay& r : c.relays) {
            const qint64 id =
                addAthlete(QStringLiteral("A"), QStringLiteral("Club"), r.team, QStringLiteral("R"));
            exec(QStringLiteral("UPDATE athletes SET AGE = ?, SEX = ? WHERE ID = ?"),
                 {L(r.age), L(r.sex), id});
            first = first ? first : id;
            Entry e;
            if (c.second)
                e.seed = QStringLiteral("%1.00").arg(60 + eids.size());
            eids.push_back(addEntry(r.event, id, e));
            if (r.combineevent)
                exec(QStringLiteral("UPDATE entries SET combineevent = ? WHERE EID = ?"),
                     {L(r.combineevent), eids.back()});
        }
        if (c.twice)
            eids.push_back(addEntry(1, first, Entry{}));
        const QString placed = QStringLiteral("SELECT count(*) FROM entries WHERE FINALHEAT > 0");
        if (c.second && c.warning.isEmpty()) {
            seedCombinedOnScreen(2, 1);
            EXPECT_EQ(finals(eids), QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6")) << "combined and seeded";
            EXPECT_EQ(heatSheetLanes(1), QStringLiteral("1:1 1:2 1:3 1:4 1:5 1:6"));
            exec(QStringLiteral("UPDATE entries SET FINALHEAT = 0, FINALLANE = 0"));
            SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("3"));
            expectMsg(QString(), completion(run.Text1, run.Text2), vb::OK);
            SEEDNOW(run);
            verifyPrompts();
            EXPECT_EQ(finals(eids), QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6")) << "seeded 1 to 3";
            EXPECT_EQ(finals(individual), QStringLiteral("1:3"));
            EXPECT_EQ(heatSheetLanes(1), QStringLiteral("1:1 1:2 1:3 1:4 1:5 1:6"));
            continue;
        }
        if (c.second)
            combineEvents(2, 1);
        SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("1"));
        if (c.warning.isEmpty()) {
            expectMsg(QString(), completion(run.Text1, run.Text2), vb::OK);
        } else {
            expectMsg(L(c.title), c.warning, vb::OK);
            expectMsg(L(m::AbortTitle), L(m::Aborted), vb::OK);
        }
        SEEDNOW(run);
        verifyPrompts();
        EXPECT_EQ(value(placed).toInt(), c.warning.isEmpty() ? int(eids.size()) : 0);
    }
}

// The director answering as a script gives: the "already have results" question as asked, anything
// else Yes (OK where that is the only button); every text kept.
class AnsweringDirector final : public Prompts
{
public:
    explicit AnsweringDirector(int swum) : m_swum(swum) {}
    QStringList texts;
    int msgBox(const QString& text, int style, const QString&) override
    {
        texts << text;
        if (text.contains(QStringLiteral("already have results")))
            return m_swum;
        return (style & 7) == vb::YesNo || (style & 7) == vb::YesNoCancel ? vb::Yes : vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setBusy(bool) override {}

private:
    int m_swum;
};

// A range holding swum events asks once, naming them: No leaves each of them as it was and seeds the
// others, Yes seeds them all as a range without results is seeded.
TEST_F(SeedRunTest, EventsThatAlreadyHaveResultsAreSeededAgainOnlyWhenTheDirectorSaysSo)
{
    const QString swum = QStringLiteral("1, 2, 3, 4, 6");
    const QString question = L(m::AlreadySwum).arg(swum);
    const QString left = QStringLiteral("\r\r") + L(m::LeftAsTheyWere).arg(swum);
    for (const bool heatLane : {false, true}) {
        SCOPED_TRACE(heatLane ? "entered by heat and lane" : "entered by time");
        meetState().HeatLaneEntry = heatLane ? 1 : 0;
        const auto runOver = [&](int answer) {
            AnsweringDirector director(answer);
            Prompts* before = installPrompts(&director);
            SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("7"));
            SEEDNOW(run);
            installPrompts(before);
            return director.texts;
        };
        // Today's heats and lanes: the same range without results.
        swumRange(false);
        const QStringList plain = runOver(vb::Yes);
        EXPECT_FALSE(plain.join(QString()).contains(QStringLiteral("already have results")));
        const auto today = heatsAndLanes();

        swumRange(true);
        const auto before = entriesOf(QStringLiteral("1, 2, 3, 4, 6"));
        const auto scratchedOnly = entriesOf(QStringLiteral("7"));
        const auto answeredNo = [&] {
            expectMsg(QString(), question, vb::No);
            if (heatLane) {
                expectMsg(L(m::CollapseTitle), L(m::Collapse), vb::Yes);
                expectMsg(L(m::PreserveTitle), L(m::PreserveFirst), vb::Yes);
                expectMsg(L(m::ReminderTitle), L(m::LogReminder), vb::OK);
            }
            expectMsg(QString(), completion(QStringLiteral("1"), QStringLiteral("7")) + left, vb::OK);
            if (heatLane)
                expectMsg(L(m::NoChangesTitle), L(m::NoChanges), vb::OK);
        };
        if (heatLane) {
            answeredNo();
            SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("7"));
            SEEDNOW(run);
        } else {
            // Through the seeding screen's button.
            onModal(QStringLiteral("seedfrm"), [&](QWidget*) {
                type(QStringLiteral("Text1"), QStringLiteral("1"));
                type(QStringLiteral("Text2"), QStringLiteral("7"));
                answeredNo();
                click(QStringLiteral("cmdbytime"));
                click(QStringLiteral("CmdExit"));
            });
            EXPECT_TRUE(WindowRegistry::open(QStringLiteral("MnuSeed"), QStringLiteral("&Seed")));
        }
        verifyPrompts();
        EXPECT_EQ(entriesOf(QStringLiteral("1, 2, 3, 4, 6")), before) << "every column, the sync mark too";
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT IN (5, 7) AND HASCHANGED <> -1"))
                .toInt(),
            0)
            << "the others seeded";
        EXPECT_EQ(value(QStringLiteral("SELECT group_concat(FINALHEAT || ':' || FINALLANE, ' ') FROM "
                                       "(SELECT * FROM entries WHERE EVENT = 5 ORDER BY EID)"))
                      .toString(),
                  QStringLiteral("1:3 1:4 1:2"));
        EXPECT_NE(entriesOf(QStringLiteral("7")), scratchedOnly);

        // Yes: today's heats and lanes.
        swumRange(true);
        const QStringList asked = runOver(vb::Yes);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.front(), question);
        EXPECT_EQ(asked.filter(QStringLiteral("already have results")).size(), 1) << "asked once";
        EXPECT_FALSE(asked.join(QString()).contains(QStringLiteral("were left as they were")));
        EXPECT_EQ(heatsAndLanes(), today);
    }
}

// The Dual option asks the same question before its own, and passes over the events answered No.
TEST_F(SeedRunTest, TheDualOptionAsksAboutSwumEventsBeforeItsOwnReseedQuestion)
{
    for (int lane = 1; lane <= 6; ++lane)
        exec(QStringLiteral("INSERT INTO dual (TEAMID, LANE) VALUES (?, ?)"), {lane % 2 == 1 ? 1 : 2, lane});
    addFinal(1);
    addFinal(2);
    const std::vector<qint64> one = addTimed(1, 2);
    const std::vector<qint64> two = addTimed(2, 2);
    for (const auto& eids : {one, two}) {
        written(eids[0], 0, 0, 1, 5);
        written(eids[1], 0, 0, 1, 6);
    }
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '31.00' WHERE EID = ?"), {one[0]});
    const auto before = entriesOf(QStringLiteral("1"));
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("2"));
    run.OptDual = true;
    expectMsg(QString(), L(m::AlreadySwum).arg(1), vb::No);
    expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::No);
    expectMsg(L(m::ReseedTitle), L(m::Reseed).arg(2), vb::Yes);
    expectMsg(QString(), L(m::DualComplete) + QStringLiteral("\r\r") + L(m::LeftAsTheyWere).arg(1), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    EXPECT_EQ(entriesOf(QStringLiteral("1")), before);
    EXPECT_EQ(finals(two), QStringLiteral("1:3 1:5"));

    // Only swum events in the range, answered No: nothing more is asked or said, with the Dual option
    // or without it.
    for (const bool dual : {true, false}) {
        run = runFor(QStringLiteral("1"), QStringLiteral("1"));
        run.OptDual = dual;
        bool shown = false;
        run.showProgress = [&](bool) { shown = true; };
        expectMsg(QString(), L(m::AlreadySwum).arg(1), vb::No);
        SEEDNOW(run);
        verifyPrompts();
        EXPECT_FALSE(shown) << dual;
        EXPECT_EQ(entriesOf(QStringLiteral("1")), before) << dual;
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
