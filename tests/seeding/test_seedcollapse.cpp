// The collapse of unfilled heats: packing, the preserved heat, the lone-athlete rules, team mode,
// the renumbering of emptied heats and the moved log. Expectations are worked by hand on the
// patterns 6: 3,4,2,5,1,6; 5: 3,4,2,5,1; 8: 4,5,3,6,2,7,1,8.

#include "test_seedmeet.h"

#include "platform/db/database.h"
#include "platform/textfile.h"
#include "seeding/seedingwork.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

namespace m = seedmsg;

// The message texts are narrow strings; this turns them into QString so that arg() can fill in
// their place markers.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Runs the whole seeding, questions included, on a meet entered by heat and lane. Entries are
// stored at chosen places, collapse() answers the questions in order, and the places read back
// afterwards are compared as one text in the order the athletes were entered.
class SeedCollapseTest : public SeedMeetTest
{
protected:
    void SetUp() override
    {
        SeedMeetTest::SetUp();
        // Set after the base SetUp. With this on, the run starts from the heats and lanes entered,
        // which is what lets a test dictate the uncollapsed state exactly.
        meetState().HeatLaneEntry = 1;
    }

    // Entries entered at the "heat:lane" places given, athletes P1, P2 ... of Aqua.
    std::vector<qint64> placed(int event, const QString& places)
    {
        // The text "1:3 1:4" makes P1 in heat 1, lane 3 and P2 in heat 1, lane 4. The ids come
        // back in the same order, so the n-th place in an expected text belongs to the n-th
        // athlete entered.
        std::vector<Entry> entries;
        int i = 0;
        for (const QString& p : places.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            Entry e;
            e.first = QStringLiteral("P%1").arg(++i);
            e.last = QStringLiteral("Placed");
            e.finalHeat = p.section(QLatin1Char(':'), 0, 0).toInt();
            e.finalLane = p.section(QLatin1Char(':'), 1).toInt();
            entries.push_back(e);
        }
        return addEntries(event, entries);
    }

    // A run over `event` with collapsing, the FIRST or the LAST heat preserved when asked.
    // `swum`: the event holds a result, and the director seeds it again all the same.
    void collapse(int event, bool first, bool last, bool moved,
                  const QString& log = QStringLiteral("moved1.txt"), bool swum = false)
    {
        const QString number = QString::number(event);
        SeedRun run = runFor(number, number);
        // The warning about an event already swum comes before the collapse questions, and Yes is
        // needed for the run to go on to them.
        if (swum)
            expectMsg(QString(), L(m::AlreadySwum).arg(number), vb::Yes);
        expectMsg(L(m::CollapseTitle), L(m::Collapse), vb::Yes);
        expectMsg(L(m::PreserveTitle), L(m::PreserveFirst), first ? vb::Yes : vb::No);
        // The question about the LAST heat comes only after a No to the FIRST, so at most one heat
        // can be preserved and `last` has no effect when `first` is true.
        if (!first)
            expectMsg(L(m::PreserveTitle), L(m::PreserveLast), last ? vb::Yes : vb::No);
        expectMsg(L(m::ReminderTitle), L(m::LogReminder), vb::OK);
        expectMsg(QString(), completion(number, number), vb::OK);
        // The log's full path is named only when somebody moved. A run without moves ends with the
        // other message, even though it has used up a log name as well.
        if (moved)
            expectMsg(L(m::ChangesSavedTitle), L(m::ChangesSaved).arg(meetFolder() + QLatin1Char('/') + log),
                      vb::OK);
        else
            expectMsg(L(m::NoChangesTitle), L(m::NoChanges), vb::OK);
        SEEDNOW(run);
        verifyPrompts();
    }
};

// One event before and after a collapse, its places written in the order of the athletes. Empty
// `lanes` leaves the event on the 6-lane pattern; `expected` is null in the cases where `entered`
// must still hold.
struct CollapseCase {
    const char* what;
    const char* lanes;   // the event's lanes
    const char* entered; // heat:lane of each entry
    bool preserveFirst;
    bool preserveLast;
    const char* expected; // heat:lane of each entry afterwards
};

TEST_F(SeedCollapseTest, UnfilledHeatsArePackedAndALoneSlowestHeatGetsCompany)
{
    // In the first case 17 athletes stand 5, 4, 4 and 4 to a heat. Packing by 8 gives 8, 8 and 1;
    // the lone P17 in 3:4 then gets P16 in lane 5 and P15 in lane 3, the next lanes of the
    // pattern, which leaves 8, 6 and 3. A last heat of 2 on 8 lanes is also brought up to 3, while
    // on 5 lanes a lone athlete gets just one companion. With one athlete in 3:8, outside the
    // 6-lane pattern, only P6 moves down, where heats of 6 and 1 alone move two.
    const CollapseCase cases[] = {
        {"17 athletes over 4 heats of 8: heats of 8, 6 and 3", "8",
         "1:4 1:5 1:3 1:6 1:2 2:4 2:5 2:3 2:6 3:4 3:5 3:3 3:6 4:4 4:5 4:3 4:6", false, false,
         "1:4 1:5 1:3 1:6 1:2 1:7 1:1 1:8 2:4 2:5 2:3 2:6 2:2 2:7 3:3 3:5 3:4"},
        {"8 lanes, heats of 6, 8 and 1: packed into 8 and 7, nobody alone", "8",
         "1:4 1:5 1:3 1:6 1:2 1:7 2:4 2:5 2:3 2:6 2:2 2:7 2:1 2:8 3:4", false, false,
         "1:4 1:5 1:3 1:6 1:2 1:7 1:1 1:8 2:4 2:5 2:3 2:6 2:2 2:7 2:1"},
        {"8 lanes, heats of 8, 8 and 2: the slowest of heat 2 joins heat 3", "8",
         "1:4 1:5 1:3 1:6 1:2 1:7 1:1 1:8 2:4 2:5 2:3 2:6 2:2 2:7 2:1 2:8 3:4 3:5", false, false,
         "1:4 1:5 1:3 1:6 1:2 1:7 1:1 1:8 2:4 2:5 2:3 2:6 2:2 2:7 2:1 3:3 3:4 3:5"},
        {"6 lanes, heats of 6 and 1: two join the lone one", "", "1:3 1:4 1:2 1:5 1:1 1:6 2:3", false, false,
         "1:3 1:4 1:2 1:5 2:2 2:4 2:3"},
        {"5 lanes, heats of 5 and 1: one joins the lone one", "5", "1:3 1:4 1:2 1:5 1:1 2:3", false, false,
         "1:3 1:4 1:2 1:5 2:4 2:3"},
        {"a mistyped heat number is packed like any other", "", "1:3 1:4 9000:3", false, false,
         "1:3 1:4 1:2"},
        {"an athlete in a lane outside the pattern stays, though counted", "",
         "1:3 1:4 1:2 1:5 1:1 1:6 2:3 3:8", false, false, "1:3 1:4 1:2 1:5 1:1 2:2 2:3 3:8"},
        {"FIRST heat preserved: the others packed behind it", "",
         "1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2 3:3 3:4 4:3", true, false,
         "1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2 2:5 2:1 2:6"},
        {"LAST heat preserved: the emptied lowest heats are taken away", "",
         "1:3 1:4 2:3 2:4 3:3 3:4 4:3 4:4 4:2 4:5 4:1 4:6", false, true,
         "1:1 1:6 1:2 1:5 1:3 1:4 2:3 2:4 2:2 2:5 2:1 2:6"},
    };
    int number = 0;
    // Each case has its own event, and its log carries the same number: every run takes the next
    // free log name, so the fourth run writes moved4.txt. Leaving out a run or adding one shifts
    // the names for those after it.
    for (const CollapseCase& c : cases) {
        ++number;
        addFinal(number, QString::fromLatin1(c.lanes));
        const std::vector<qint64> eids = placed(number, QString::fromLatin1(c.entered));
        collapse(number, c.preserveFirst, c.preserveLast, true, QStringLiteral("moved%1.txt").arg(number));
        EXPECT_EQ(finals(eids), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(SeedCollapseTest, HeatsThatNeedNoCompanyOrCannotBeCollapsedStayAsEntered)
{
    // On 5 lanes a last heat of 2 is enough, where 8 lanes would bring it to 3. With two heats and
    // one of them preserved, only a single heat is left to pack, so nothing can move into another,
    // not even the lone athlete in 2:3.
    const CollapseCase cases[] = {
        {"5 lanes, a last heat of 2", "5", "1:3 1:4 1:2 1:5 1:1 2:3 2:4", false, false, nullptr},
        {"LAST heat preserved with 2 heats", "", "1:3 1:4 1:2 2:3 2:4 2:2 2:5 2:1 2:6", false, true, nullptr},
        {"FIRST heat preserved with 2 heats", "", "1:3 2:3", true, false, nullptr},
    };
    int number = 0;
    for (const CollapseCase& c : cases) {
        ++number;
        addFinal(number, QString::fromLatin1(c.lanes));
        const std::vector<qint64> eids = placed(number, QString::fromLatin1(c.entered));
        collapse(number, c.preserveFirst, c.preserveLast, false, QStringLiteral("moved%1.txt").arg(number));
        EXPECT_EQ(finals(eids), QString::fromLatin1(c.entered)) << c.what;
        // The log is created even when nobody moves and then stays empty. The next case depends on
        // this, since its expected log number is one higher.
        QFile log(meetFolder() + QStringLiteral("/moved%1.txt").arg(number));
        EXPECT_TRUE(log.exists()) << c.what;
        EXPECT_EQ(log.size(), 0) << c.what;
    }
}

// A prelims/finals event of a meet entered by heat and lane is entered in its prelims: the run
// keeps and collapses the prelims heats and leaves the final alone. A meet file that holds the
// entered heats in the final's fields has them moved to the prelims first, unless the event holds
// a prelims result.
TEST_F(SeedCollapseTest, APrelimsFinalsEventIsKeptAndCollapsedInItsPrelims)
{
    // The same seven athletes in each case, with their places expected in both rounds afterwards;
    // 0:0 stands for a round without a place. Heats of 6 and 1 on 6 lanes become 4 and 3, as in a
    // plain final, by P5 and P6 moving to 2:2 and 2:4.
    struct Case {
        const char* what;
        bool inFinal; // entered in the final's fields, as the screens wrote them before
        bool swum;    // a prelims result stands
        const char* prelims;
        const char* finals;
        bool moved;
    };
    const Case cases[] = {
        {"entered in the prelims", false, false, "1:3 1:4 1:2 1:5 2:2 2:4 2:3", "0:0 0:0 0:0 0:0 0:0 0:0 0:0",
         true},
        {"entered in the final's fields", true, false, "1:3 1:4 1:2 1:5 2:2 2:4 2:3",
         "0:0 0:0 0:0 0:0 0:0 0:0 0:0", true},
        {"in the final's fields with prelims swum", true, true, "0:0 0:0 0:0 0:0 0:0 0:0 0:0",
         "1:3 1:4 1:2 1:5 1:1 1:6 2:3", false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++number;
        Event e;
        e.number = number;
        e.desc = QStringLiteral("4");
        e.lanes = QStringLiteral("6/4");
        addEvent(e);
        const std::vector<qint64> eids = placed(number, QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6 2:3"));
        // placed() fills the final's fields, so the case entered in the prelims has its places
        // carried over and the final cleared before the run.
        if (!c.inFinal)
            meetDatabase().execute(
                QStringLiteral("UPDATE entries SET PRELIMHEAT = FINALHEAT, PRELIMLANE = FINALLANE, "
                               "FINALHEAT = 0, FINALLANE = 0 WHERE EVENT = ?"),
                {number});
        // One prelims time on the first athlete is enough to make the whole event count as swum.
        // Its places then stay in the final's fields, nobody is moved, and the run asks its extra
        // question first.
        if (c.swum)
            meetDatabase().execute(QStringLiteral("UPDATE entries SET PRELIMTIME = '31.00' WHERE EID = ?"),
                                   {eids.front()});
        collapse(number, false, false, c.moved, QStringLiteral("moved%1.txt").arg(number), c.swum);
        EXPECT_EQ(prelims(eids), QString::fromLatin1(c.prelims));
        EXPECT_EQ(finals(eids), QString::fromLatin1(c.finals));
    }
}

TEST_F(SeedCollapseTest, EveryMoveIsLoggedInTheNextFreeLogOfEightyFiveCharacterLines)
{
    QDir folder(meetFolder());
    // The second name is in capitals and must count as taken even where the file system tells
    // upper from lower case; otherwise the run would pick moved2.txt instead of moved3.txt.
    for (const char* taken : {"moved1.txt", "MOVED2.TXT"}) {
        QFile f(folder.filePath(QString::fromLatin1(taken)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier log\r\n");
    }
    addFinal(1);
    addFinal(2);
    const std::vector<qint64> first = placed(1, QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2"));
    // Heat 1 is full and preserved, and heat 2 holds lanes 3, 4 and 2. These three therefore take
    // the next lanes of the 6-lane pattern, 5, 1 and 6, in the order of their heats and lanes, and
    // heats 3 and 4 are left empty.
    const std::vector<qint64> moving = addEntries(
        1, {{QStringLiteral("Zo\u00eb"), QStringLiteral("Longfellow-Smith"), 1, "30.00", "Y", 0, 0, 0, 3, 3},
            {"Bo", "Li", 2, "30.00", "Y", 0, 0, 0, 3, 4},
            {"Al", "Ng", 1, "30.00", "Y", 0, 0, 0, 4, 3}});
    // Event 2 moves one athlete; each event's lines end with a blank line.
    const std::vector<qint64> second = addEntries(
        2, {{"Cy", "Solo", 3, "30.00", "Y", 0, 0, 0, 1, 3}, {"Di", "Late", 3, "30.00", "Y", 0, 0, 0, 3, 3}});
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("2"));
    const QString log = meetFolder() + QStringLiteral("/moved3.txt");
    expectMsg(L(m::CollapseTitle), L(m::Collapse), vb::Yes);
    expectMsg(L(m::PreserveTitle), L(m::PreserveFirst), vb::Yes);
    expectMsg(L(m::ReminderTitle), L(m::LogReminder), vb::OK);
    expectMsg(QString(), completion(QStringLiteral("1"), QStringLiteral("2")), vb::OK);
    expectMsg(L(m::ChangesSavedTitle), L(m::ChangesSaved).arg(log), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    EXPECT_EQ(finals(first), QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2"));
    EXPECT_EQ(finals(moving), QStringLiteral("2:5 2:1 2:6"));
    EXPECT_EQ(finals(second), QStringLiteral("1:3 2:3")) << "a first heat of one is kept as it is";

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log is written in Latin-1, where the last letter of Zoë is the single byte EB; in UTF-8
    // it would take two and push the line past its width. The first name fills 10 columns, and the
    // last name is cut to 12 before the space that follows it.
    const QByteArray expected =
        QByteArray("Zo\xEB       Longfellow-S Aqua                 Ev 1    From  H 3  L 3   "
                   "To    H 2  L 5  \r\n") +
        "Bo        Li           Bears                Ev 1    From  H 3  L 4   To    H 2  "
        "L 1  \r\n" +
        "Al        Ng           Aqua                 Ev 1    From  H 4  L 3   To    H 2  "
        "L 6  \r\n" +
        " \r\n" +
        "Di        Late         Cats                 Ev 2    From  H 3  L 3   To    H 2  "
        "L 3  \r\n" +
        " \r\n";
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, expected);
    for (const QByteArray& line : bytes.split('\n')) {
        // Splitting at the line feed leaves the carriage return on each line, hence 86. The blank
        // lines, a space and a carriage return, and the empty rest after the final line feed are
        // passed over.
        if (line.size() > 2) {
            EXPECT_EQ(line.size(), 86) << "85 characters and the CR";
        }
    }
    QFile earlier(folder.filePath(QStringLiteral("MOVED2.TXT")));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier log\r\n"));
}

TEST_F(SeedCollapseTest, WithoutAFreeLogNameTheRunSaysSoAndSeedsWithoutCollapsing)
{
    QDir folder(meetFolder());
    // Counted before the names are used up, because the meet folder may already hold other files;
    // the last check allows exactly the 999 made here on top.
    const qsizetype before = folder.entryList(QDir::Files).size();
    for (int n = 1; n <= 999; ++n) {
        // Odd numbers are made in lower case and even ones in capitals, so the search finds no
        // free name only if it ignores case over the whole range from 1 to 999.
        QFile f(folder.filePath(n % 2 ? QStringLiteral("moved%1.txt").arg(n)
                                      : QStringLiteral("MOVED%1.TXT").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    addFinal(1);
    const std::vector<qint64> eids = placed(1, QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6 2:3"));
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("1"));
    expectMsg(L(m::CollapseTitle), L(m::Collapse), vb::Yes);
    expectMsg(L(m::PreserveTitle), L(m::PreserveFirst), vb::No);
    expectMsg(L(m::PreserveTitle), L(m::PreserveLast), vb::No);
    expectMsg(L(m::ReminderTitle), L(m::LogReminder), vb::OK);
    // The message comes after the questions have been answered, and the run still goes on to its
    // completion message. Neither of the closing messages about changes follows, as there was no
    // collapse to report on.
    expectMsg(QString(), L(m::NoLogName).arg(meetFolder()), vb::OK);
    expectMsg(QString(), completion(QStringLiteral("1"), QStringLiteral("1")), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    // Heats of 6 and 1 would otherwise become 4 and 3, so the unchanged places show that the
    // collapse was skipped and not just left without a log.
    EXPECT_EQ(finals(eids), QStringLiteral("1:3 1:4 1:2 1:5 1:1 1:6 2:3"));
    EXPECT_EQ(folder.entryList(QDir::Files).size(), before + 999) << "no other log, nowhere";
}

// Outside a meet entered by heat and lane (dual-meet and odd/even seeding), on one event in memory.
class SeedCollapseStepTest : public SeedMeetTest
{
protected:
    // Loads event 1, runs the collapse with these choices on its seeded entries and stores it.
    QStringList collapseEvent(bool slowToFast, bool preserveFirst, bool preserveLast)
    {
        // Calls the collapse directly, without the questions, so the direction and the preserved
        // heat can be combined freely. The event must be loaded first, and the entries picked and
        // sorted by heat and lane, before COLLAPSETHEM works on them. Entries that do not take
        // part or have no athlete are left out of the list and so keep their places.
        SeedRun run;
        run.SeedFirstEvent = run.SeedLastEvent = 1;
        loadSeedEvent(run, 1);
        run.SeedLanes = 6;
        run.SeedSlowToFast = slowToFast;
        run.CollapseHeats = 1;
        run.PreserveFirstHeat = preserveFirst;
        run.PreserveLastHeat = preserveLast;
        run.EventEntries =
            entriesWhere(run, [](const SeedEntry& e) { return e.takesPart() && e.athleteFound; });
        sortByFinalHeatAndLane(run, run.EventEntries);
        COLLAPSETHEM(run);
        halted = run.CollapseHalted;
        // The log lines are copied while they are still pending in the run; this step writes no
        // log file itself.
        const QStringList lines = run.pendingLog;
        commitSeedEvent(run);
        return lines;
    }
    // Holds the outcome of the latest collapseEvent only, as each call sets it anew.
    bool halted = false;
};

TEST_F(SeedCollapseStepTest, SlowToFastHeatsArePackedIntoTheFastestAndRenumberedFromOne)
{
    addFinal(1);
    std::vector<Entry> entries;
    int i = 0;
    // Slow to fast, so heat 4 is the fastest and the heats hold 6, 4, 4 and 2 from there down.
    // Heat 3 takes P11 and P12 in lanes 1 and 6, P13 to P16 make up heat 2, and heat 1 is empty.
    // The three heats left, 4, 3 and 2, are then renumbered 3, 2 and 1.
    for (const char* p : {"4:3", "4:4", "4:2", "4:5", "4:1", "4:6", "3:3", "3:4", "3:2", "3:5", "2:3", "2:4",
                          "2:2", "2:5", "1:3", "1:4"}) {
        Entry e;
        e.first = QStringLiteral("P%1").arg(++i);
        e.last = QStringLiteral("Placed");
        e.finalHeat = QString::fromLatin1(p).left(1).toInt();
        e.finalLane = QString::fromLatin1(p).mid(2).toInt();
        entries.push_back(e);
    }
    const std::vector<qint64> eids = addEntries(1, entries);
    // This entry is not in the list being packed, so it neither moves nor holds its lane: P12 ends
    // up in 2:6 as well.
    const qint64 scratched = addEntries(1, {{"Sc", "Ratched", 1, "30.00", "Y", -1, 0, 0, 2, 6}}).front();
    const QStringList lines = collapseEvent(true, false, false);
    EXPECT_EQ(finals(eids),
              QStringLiteral("3:3 3:4 3:2 3:5 3:1 3:6 2:3 2:4 2:2 2:5 2:1 2:6 1:3 1:4 1:2 1:5"));
    EXPECT_EQ(finals({scratched}), QStringLiteral("2:6")) << "scratched entries are left alone";
    // P1 to P6 keep their lanes and change only from heat 4 to heat 3, yet they are marked too.
    // The scratched entry would make it 17.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1")).toInt(), 16)
        << "every renumbered entry is marked, moved or not";
    // The lines show the heats as finally numbered.
    EXPECT_EQ(lines.filter(QStringLiteral("From  H 2  L 3   To    H 2  L 1  ")).size(), 1)
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SeedCollapseStepTest, EveryEntryWhoseHeatOrLaneChangedIsLoggedWithItsFinalNumbers)
{
    struct Case {
        const char* what;
        bool preserveLast;
        const char* entered; // heat:lane of P1, P2 ... (slow to fast: heat 4 is the fastest)
    };
    // In the second case heat 4 is preserved with its 6 athletes, and the other 6 are packed into
    // heat 3. Heats 1 and 2 are taken away, so the kept heat becomes 2 and the packed one 1. All
    // 12 places change, although half the athletes never left their heat.
    const Case cases[] = {
        {"heats emptied by the packing are taken away: every heat moves down", false,
         "4:3 4:4 4:2 4:5 4:1 4:6 3:3 3:4 3:2 3:5 2:3 2:4 2:2 2:5 1:3 1:4"},
        {"the kept official heat moves down with the others", true,
         "4:3 4:4 4:2 4:5 4:1 4:6 3:3 3:4 2:3 2:4 1:3 1:4"},
    };
    for (const Case& c : cases) {
        // Both cases use event 1, so the event and entries of the first are cleared away before
        // the second is set up.
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        addFinal(1);
        std::vector<Entry> entries;
        int i = 0;
        for (const QString& p : L(c.entered).split(QLatin1Char(' '))) {
            Entry e;
            e.first = QStringLiteral("P%1").arg(++i);
            e.last = QStringLiteral("Placed");
            e.finalHeat = p.section(QLatin1Char(':'), 0, 0).toInt();
            e.finalLane = p.section(QLatin1Char(':'), 1).toInt();
            entries.push_back(e);
        }
        const std::vector<qint64> eids = addEntries(1, entries);
        const QStringList before = L(c.entered).split(QLatin1Char(' '));
        QStringList lines = collapseEvent(true, false, c.preserveLast);
        const QStringList after = finals(eids).split(QLatin1Char(' '));
        ASSERT_EQ(after.size(), before.size()) << c.what;
        ASSERT_FALSE(lines.isEmpty()) << c.what;
        // The closing blank line belongs to no athlete and is taken off before the lines are
        // compared.
        EXPECT_EQ(lines.takeLast(), QStringLiteral(" ")) << c.what;
        QStringList expected;
        // The expected lines are worked out from the stored places: index k is athlete P(k+1), and
        // a place that reads the same before and after must have no line at all.
        for (int k = 0; k < before.size(); ++k) {
            if (after[k] == before[k])
                continue;
            const auto heat = [](const QString& p) { return p.section(QLatin1Char(':'), 0, 0).toInt(); };
            const auto lane = [](const QString& p) { return p.section(QLatin1Char(':'), 1).toInt(); };
            expected << movedLogLine(QStringLiteral("P%1").arg(k + 1), QStringLiteral("Placed"),
                                     QStringLiteral("Aqua"), 1, heat(before[k]), lane(before[k]),
                                     heat(after[k]), lane(after[k]));
        }
        // Guards the comparison below, which would otherwise hold as well if hardly anybody had
        // been moved or logged.
        EXPECT_GT(expected.size(), 10) << c.what;
        // Both lists are sorted because the order of the lines is not at issue here, just that
        // each change has exactly one.
        QStringList sorted = lines;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << c.what << "\n" << lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(SeedCollapseStepTest, APreservedHeatAtTheWrongEndHaltsTheCollapseWithoutAWrite)
{
    addFinal(1);
    const std::vector<qint64> eids = addEntries(1, {{"A", "One", 1, "30.00", "Y", 0, 0, 0, 1, 3},
                                                    {"B", "Two", 1, "30.00", "Y", 0, 0, 0, 2, 3},
                                                    {"C", "Three", 1, "30.00", "Y", 0, 0, 0, 3, 3}});
    // Slow to fast, the first heat is the slowest, and heats are packed towards the fastest;
    // preserving the first one is refused. Fast to slow it is the last heat that cannot be kept.
    // Both refusals come with a message of their own.
    expectMsg(L(m::HaltTitle), L(m::HaltSlowToFast).arg(1), vb::OK);
    collapseEvent(true, true, false);
    EXPECT_TRUE(halted);
    expectMsg(L(m::HaltTitle), L(m::HaltFastToSlow), vb::OK);
    collapseEvent(false, false, true);
    EXPECT_TRUE(halted);
    verifyPrompts();
    // The three heats of one would fit into a single heat, so the places show that the halt came
    // before any move. The helper commits the event even after a halt, and still no entry may be
    // marked as changed.
    EXPECT_EQ(finals(eids), QStringLiteral("1:3 2:3 3:3"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1")).toInt(), 0);
}

TEST_F(SeedCollapseStepTest, InTeamModeTheSmallerTeamStaysWhereItIs)
{
    // Switches on team mode, which has to happen before the event is loaded and collapsed.
    setupValue(SetupFeatureFlagT) = QStringLiteral("Y");
    addFinal(1);
    const std::vector<qint64> eids = addEntries(1, {{"A1", "Aqua", 1, "30.00", "Y", 0, 0, 0, 1, 3},
                                                    {"A2", "Aqua", 1, "30.00", "Y", 0, 0, 0, 1, 4},
                                                    {"B1", "Bears", 2, "30.00", "Y", 0, 0, 0, 1, 2},
                                                    {"A3", "Aqua", 1, "30.00", "Y", 0, 0, 0, 2, 3},
                                                    {"A4", "Aqua", 1, "30.00", "Y", 0, 0, 0, 2, 4},
                                                    {"B2", "Bears", 2, "30.00", "Y", 0, 0, 0, 2, 2}});
    collapseEvent(false, false, false);
    // All six would fit into heat 1, and without team mode they would fill it. Here A3 and A4 of
    // Aqua, the team with four, move up to lanes 5 and 1, while B2 of Bears, with two, stays in
    // 2:2. Lane 6 of heat 1 remains free, and B2 swims alone without being given company.
    EXPECT_EQ(finals(eids), QStringLiteral("1:3 1:4 1:2 1:5 1:1 2:2"));
}

} // namespace
