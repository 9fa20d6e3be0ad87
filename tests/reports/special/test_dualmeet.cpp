/*
 * Checks the dual-meet score sheet at two levels. The DualMeetPasses tests hand plain swim lists
 * to dualPlaces and pass its result on to dualRows, without a database. The DualSheet tests add
 * entries to the fixture's meet, run DUALMEETRES directly or by its report name, and compare the
 * fixed-width cells it writes to the table stable and the pages it prints. Two derived fixtures
 * build larger meets: one adds up the points as printed, the other checks events that are split
 * into separately scored groups.
 */
#include "specialfixture.h"

#include "platform/db/database.h"
#include "platform/report/reportcheck.h"
#include "reports/dualmeet.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/recordingprompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The dual-meet score sheet: the two passes as tables over plain swim lists, then the sheet through
// the database and its template.

namespace
{

// The first name is the same for every swim, so a row reads "A,X". The place of a swim in the
// caller's list matters: the passes place swims in list order and do not sort them by time.
DualSwim swim(int team, const char* name, const char* time, bool exhibition = false)
{
    DualSwim s;
    s.team = team;
    s.last = QString::fromLatin1(name);
    s.first = QStringLiteral("X");
    s.finalTime = QString::fromLatin1(time);
    s.exhibition = exhibition;
    return s;
}

// Points 6, 4, 3, 2, 1 as getpoints makes them: length 5 + 10.
DualRules individualRules()
{
    DualRules r;
    r.points = QVector<float>(16, 0.0F);
    const float p[] = {6, 4, 3, 2, 1};
    // Points are indexed by place, so index 0 stays unused and first place reads points[1].
    for (int i = 0; i < 5; ++i)
        r.points[i + 1] = p[i];
    r.pointsLength = 15;
    r.individual = true;
    return r;
}

// "name place points" of a team's filled rows.
QStringList shown(const DualRow (&rows)[24])
{
    // A team has 24 rows and the unused ones are skipped. An empty place or empty points still
    // leave their separating blanks, which is why the expected texts can end in blanks, as in "B,X
    // ".
    QStringList out;
    for (const DualRow& r : rows)
        if (!r.name.isEmpty() || !r.time.isEmpty())
            out << r.name + QLatin1Char(' ') + r.place + QLatin1Char(' ') + r.points;
    return out;
}

// One scoring situation: the swims in finishing order, the rules, and the rows expected for each
// team.
struct SheetCase {
    const char* what;
    std::vector<DualSwim> swims;
    DualRules rules;
    QStringList team1, team2;
};

} // namespace

TEST(DualMeetPasses, PlacesTiesRestrictionAndExhibitionsAsTheSheetShowsThem)
{
    DualRules restricted = individualRules();
    // At most two scoring swims per team. A and C use up team 1's two, so D keeps place 4 but gets
    // no points, and E in place 5 is paid the 2.0 of fourth place.
    restricted.indivLimit = 2;
    DualRules firstOnly = individualRules();
    // With swims from a single team, first place still pays 6.0 and the later places are shown
    // without points.
    firstOnly.firstOnly = true;
    DualRules twoRows = individualRules();
    // The row limit also takes a swim out of the placing: D at 32.00 would be team 1's third row,
    // so B at 33.00 gets place 3 and its 3.0 points, not place 4.
    twoRows.howMany = 2;
    // Tied swims share the points of the places they cover: a tie for first pays (6 + 4) / 2 = 5.0
    // each and the next swim is third; a tie for fourth pays (2 + 1) / 2 = 1.5. A disqualified
    // swim uses up a place, so the swim after B is third. An exhibition swim uses up none, so the
    // swim after it is second.
    const SheetCase cases[] = {
        {"restriction 2, individual limit 2: later swims move up",
         {swim(1, "A", "25.00"), swim(2, "B", "25.50"), swim(1, "C", "25.50"), swim(1, "D", "26.00"),
          swim(2, "E", "26.10")},
         restricted,
         {"A,X 1 6.0", "C,X 2 3.5", "D,X 4 "},
         {"B,X 2 3.5", "E,X 5 2.0"}},
        {"the only two swims tie", {swim(1, "A", "30.00"), swim(2, "B", "30.00")}, individualRules(),
         {"A,X 1 5.0"}, {"B,X 1 5.0"}},
        {"two separate ties share their own places",
         {swim(1, "A", "30.00"), swim(2, "B", "30.00"), swim(1, "C", "31.00"), swim(2, "D", "32.00"),
          swim(1, "E", "32.00")},
         individualRules(),
         {"A,X 1 5.0", "C,X 3 3.0", "E,X 4 1.5"},
         {"B,X 1 5.0", "D,X 4 1.5"}},
        {"a disqualified swim takes a place but shows none",
         {swim(1, "A", "30.00"), swim(2, "B", "9999.66"), swim(1, "C", "31.00")},
         individualRules(),
         {"A,X 1 6.0", "C,X 3 3.0"},
         {"B,X  "}},
        {"first-only rule: one team entered scores place 1 only",
         {swim(1, "A", "30.00"), swim(1, "C", "31.00"), swim(1, "D", "32.00")},
         firstOnly,
         {"A,X 1 6.0", "C,X 2 ", "D,X 3 "},
         {}},
        {"an exhibition swim shows EX and the next swim keeps place 2",
         {swim(1, "A", "30.00"), swim(2, "B", "30.50", true), swim(1, "C", "31.00"), swim(2, "D", "31.50")},
         individualRules(),
         {"A,X 1 6.0", "C,X 2 4.0"},
         {"B,X EX ", "D,X 3 3.0"}},
        {"two rows per team: team 1's third swim is not shown, team 2's first has place 3",
         {swim(1, "A", "30.00"), swim(1, "C", "31.00"), swim(1, "D", "32.00"), swim(2, "B", "33.00")},
         twoRows,
         {"A,X 1 6.0", "C,X 2 4.0"},
         {"B,X 3 3.0"}},
    };
    for (const SheetCase& c : cases) {
        const QVector<DualSwim> swims(c.swims.begin(), c.swims.end());
        // Both passes must be given the same swims and rules, since the second one reads the
        // places that the first one worked out for this list.
        const DualRows rows = dualRows(swims, c.rules, dualPlaces(swims, c.rules));
        EXPECT_EQ(shown(rows.team1), c.team1) << c.what;
        EXPECT_EQ(shown(rows.team2), c.team2) << c.what;
    }
}

TEST(DualMeetPasses, AllMeansTwentyFourRowsAndFourRowsMeansFour)
{
    QVector<DualSwim> swims;
    // Thirty swims of one team, with rising times so that there are no ties: more than the 24 rows
    // a team has, so the last six are cut.
    for (int i = 0; i < 30; ++i)
        swims << swim(1, "S", qPrintable(QString::number(30 + i) + QStringLiteral(".00")));
    DualRules all = individualRules();
    all.howMany = 24;
    EXPECT_EQ(shown(dualRows(swims, all, dualPlaces(swims, all)).team1).size(), 24);
    DualRules four = individualRules();
    four.howMany = 4;
    const DualRows rows = dualRows(swims, four, dualPlaces(swims, four));
    EXPECT_EQ(shown(rows.team1), QStringList({"S,X 1 6.0", "S,X 2 4.0", "S,X 3 3.0", "S,X 4 2.0"}));
}

TEST(DualMeetPasses, RelayNamesTakeTwoRowsWithFourSwimmersAndOneWithFewer)
{
    DualRules rules = individualRules();
    rules.individual = false;
    rules.relay = true;
    rules.relayNames = true;
    // First place pays 12 here, so the relay's points cannot be mistaken for the individual 6.
    rules.points[1] = 12;
    DualSwim four = swim(1, "Aqua Bears", "120.00");
    four.first = QStringLiteral("A");
    // Four names fill two rows with two swimmers each. The time, place and points stand in the
    // second row only. A long name is cut to nine letters, which makes "Dunningto" of the third
    // swimmer.
    four.relayLegs = {"Avery", "Cole", "Dunnington-Smythe", "Roe"};
    DualSwim three = swim(2, "Westside Waves", "121.00");
    three.first = QStringLiteral("A");
    // With three names the relay falls back to a single row holding the team name and the relay
    // letter.
    three.relayLegs = {"Brook", "Ely", "Fisk"};
    const QVector<DualSwim> swims{four, three};
    const DualRows rows = dualRows(swims, rules, dualPlaces(swims, rules));
    EXPECT_EQ(rows.team1[0].name, QStringLiteral("Avery,Cole"));
    EXPECT_TRUE(rows.team1[0].time.isEmpty());
    EXPECT_EQ(rows.team1[1].name, QStringLiteral("Dunningto,Roe"));
    EXPECT_EQ(rows.team1[1].time, QStringLiteral("120.00"));
    EXPECT_EQ(rows.team1[1].place, QStringLiteral("1"));
    EXPECT_EQ(rows.team1[1].points, QStringLiteral("12.0"));
    EXPECT_EQ(rows.team2[0].name, QStringLiteral("Westside Waves A"));
    EXPECT_EQ(rows.team2[0].place, QStringLiteral("2"));
    EXPECT_TRUE(rows.team2[1].name.isEmpty());
}

TEST(DualMeetPasses, PointsLines)
{
    const DualRules r = individualRules();
    EXPECT_EQ(dualPointsLine(QStringLiteral("INDIV: "), r.points, r.pointsLength), QStringLiteral("INDIV: 6,4,3,2,1"));
    // Without points the label stands alone and its trailing blank is dropped.
    EXPECT_EQ(dualPointsLine(QStringLiteral("RELAY: "), QVector<float>(1, 0.0F), 0), QStringLiteral("RELAY:"));
    // The line ends at the first place that pays nothing: after 7.5 comes a zero, so the 2 behind
    // it is not printed.
    QVector<float> halves{0.0F, 7.5F, 0.0F, 2.0F};
    EXPECT_EQ(dualPointsLine(QStringLiteral("INDIV: "), halves, 3), QStringLiteral("INDIV: 7.5"));
}

// Adds nothing to the setup; it groups the database tests and is the base of the two larger meets
// below.
class DualSheet : public SpecialTest
{
};

TEST_F(DualSheet, WritesOneStableRowPerEventWithItsFixedCellsAndPrintsTheSheet)
{
    addEntry({.athlete = 101, .event = 1, .final = "25.00", .finalPlace = 1});
    addEntry({.athlete = 102, .event = 1, .final = "25.50", .finalPlace = 2});
    // Over a minute, so the sheet has to show 1:02.34. Cole is third overall but second of her
    // team, so place 3 lands in the second cell of team 1.
    addEntry({.athlete = 103, .event = 1, .final = "62.34", .finalPlace = 3});
    addEntry({.athlete = 107, .event = 1, .final = "24.00", .finalPlace = 1}); // unattached: not on the sheet
    addEntry({.athlete = 201, .event = 3, .final = "120.00", .finalPlace = 1, .ri = "R"});
    SpecialReportOptions o = options(6);
    SpecialReportRun r = run(1, 3);
    int bars = 0;
    bool hidden = false;
    ASSERT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::DUALMEETRES), o, r,
                                 {[&](int, int) { ++bars; }, [&] { hidden = true; }}));
    // The progress callback runs once per event in the range, counting event 2, which has no
    // swims.
    EXPECT_EQ(bars, 3);
    EXPECT_TRUE(hidden);
    Database& db = *meetState().ReportDatabase;
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM stable")).toInt(), 3);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM stable ORDER BY rowid"));
    const QString tm1 = rs.field("TM1").toString();
    // Each team has 24 cells in every column, joined into one text: times are 8 wide (192), places
    // 2 wide (48) and points 6 wide (144). A change of a cell width shifts everything behind it on
    // the printed sheet.
    EXPECT_EQ(tm1.size(), 192);
    EXPECT_EQ(tm1.left(16), QStringLiteral(":25.00  1:02.34 "));
    EXPECT_EQ(rs.field("TM2").toString().left(8), QStringLiteral(":25.50  "));
    EXPECT_EQ(rs.field("PL1").toString().size(), 48);
    EXPECT_EQ(rs.field("PL1").toString().left(4), QStringLiteral("1 3 "));
    EXPECT_EQ(rs.field("PT1").toString().size(), 144);
    EXPECT_EQ(rs.field("PT1").toString().left(12), QStringLiteral("6.0   3.0   "));
    EXPECT_EQ(rs.field("PT2").toString().left(6), QStringLiteral("4.0   "));
    // Names are 20 wide with four to a field, hence 80 characters. The field record1 begins team
    // 1's names and record3 begins team 2's.
    EXPECT_EQ(rs.field("record1").toString(), QStringLiteral("Avery,Ann           Cole,Cara           ").leftJustified(80));
    EXPECT_EQ(rs.field("record3").toString().left(20), QStringLiteral("Brook,Beth          "));
    EXPECT_EQ(rs.field("NAME8").toString(), QString(80, QLatin1Char(' ')));
    EXPECT_EQ(rs.field("message1").toString(), QStringLiteral("Aqua Bears"));
    EXPECT_EQ(rs.field("message2").toString(), QStringLiteral("Westside Waves"));
    EXPECT_EQ(rs.field("message3").toString(), QStringLiteral("INDIV: 6,4,3,2,1"));
    EXPECT_EQ(rs.field("ex1").toString(), QStringLiteral("RELAY: 12,8,6,4,2"));
    EXPECT_EQ(rs.field("evnum").toString(), QStringLiteral("1"));
    EXPECT_TRUE(rs.field("record6").toString().startsWith(QStringLiteral("#1 "))) << rs.field("record6").toString().toStdString();
    rs.moveNext();
    // Event 2: neither team swam it, and it still has its row.
    EXPECT_EQ(rs.field("evnum").toString(), QStringLiteral("2"));
    EXPECT_EQ(rs.field("TM1").toString(), QString(192, QLatin1Char(' ')));
    EXPECT_EQ(rs.field("message3").toString(), QStringLiteral("INDIV: 6,4,3,2,1"));
    rs.moveNext();
    // The relay is shown by team name and letter because no swimmers were named for it, and its
    // first place pays the relay points.
    EXPECT_EQ(rs.field("record1").toString().left(20), QStringLiteral("Aqua Bears A        "));
    EXPECT_EQ(rs.field("PT1").toString().left(6), QStringLiteral("12.0  "));

    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].path, home() + QStringLiteral("/zarndual.rpt"));
    EXPECT_EQ(printed[0].destination, 0);
    EXPECT_EQ(printed[0].copies, 0);
    ASSERT_TRUE(printed[0].model) << printed[0].error.toStdString();
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QLatin1String("Dual Meet Results"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Avery,Ann"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Westside Waves"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("INDIV: 6,4,3,2,1"))) << text.toStdString();
    // Both swimmers are in team 1, so the text order shows that the rows are printed by place.
    EXPECT_LT(text.indexOf(QLatin1String("Avery,Ann")), text.indexOf(QLatin1String("Cole,Cara")));
}

// The event heading names the whole event: number, sex, age group, distance and stroke.
TEST_F(DualSheet, TheEventHeadingKeepsItsAgeGroup)
{
    exec(QStringLiteral("UPDATE events SET LOW = '11', HIGH = '12', agegroup = '11-12' WHERE EVENTNUM = 1"));
    // The label is stored as a text of its own and is not the range 0-10, so the heading has to
    // take it from agegroup.
    exec(QStringLiteral("UPDATE events SET LOW = '0', HIGH = '10', agegroup = '10&U' WHERE EVENTNUM = 2"));
    addEntry({.athlete = 101, .event = 1, .final = "25.00", .finalPlace = 1});
    addEntry({.athlete = 101, .event = 2, .final = "30.00", .finalPlace = 1});
    SpecialReportOptions o = options(6);
    SpecialReportRun r = run(1, 2);
    ASSERT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::DUALMEETRES), o, r, {}));
    // The age group and the distance with its course letter are padded to ten columns each, so the
    // strokes line up although 11-12 is longer than 10&U.
    EXPECT_EQ(
        column(QStringLiteral("SELECT record6 FROM stable ORDER BY rowid")),
        QStringList({"#1 GIRLS  11-12     100Y      FREESTYLE", "#2 GIRLS  10&U      100Y      BACKSTROKE"}));
}

TEST_F(DualSheet, AMissingFinalTimeStopsTheRunAndPrintsNothing)
{
    addEntry({.athlete = 101, .event = 1, .final = "25.00", .finalPlace = 1});
    addEntry({.athlete = 101, .event = 2, .final = "30.00", .finalPlace = 1});
    addEntry({.athlete = 102, .event = 2}); // no final time yet
    addEntry({.athlete = 105, .event = 2, .scratched = true}); // scratched: needs none
    // Stands for a row left by an earlier run. The run empties the table first, so at the end
    // event 1 is there and 99 is gone.
    exec(QStringLiteral("INSERT INTO stable (evnum) VALUES ('99')"));
    SpecialReportOptions o = options(6);
    SpecialReportRun r = run(1, 4);
    // The run stops at the first event with a missing time. Event 1 was complete and its row is
    // already written by then.
    expectMsg(QString(), QStringLiteral("Enter results for event 2 first."), vb::OK);
    DUALMEETRES(o, r, {});
    EXPECT_TRUE(printed.empty());
    // The rows of the events before it stay until the next run.
    EXPECT_EQ(column(QStringLiteral("SELECT evnum FROM stable")), QStringList({"1"}));
}

TEST_F(DualSheet, ExhibitionSwimsOnlyWithExhibAndDivingIgnoresTheHeatRule)
{
    addEntry({.athlete = 101, .event = 1, .final = "25.00", .finalPlace = 1});
    addEntry({.athlete = 102, .event = 1, .final = "25.50", .finalPlace = 2, .exhibition = true});
    // The two divers are in different heats. If the last heat rule applied to diving, the diver in
    // heat 1 would be missing from the sheet; the expected places 1 and 2 show that both count.
    addEntry({.athlete = 103, .event = 4, .final = "250.00", .finalPlace = 1, .finalHeat = 2});
    addEntry({.athlete = 105, .event = 4, .final = "240.00", .finalPlace = 2, .finalHeat = 1});
    // "Score LAST HEAT Only".
    QString scoring = QString(30, QLatin1Char(' '));
    // Scoring options are read by position, and this index is the twentieth character.
    scoring[19] = QLatin1Char('1');
    setupValue(SetupScoringOptions) = scoring;
    SpecialReportOptions o = options(6);
    SpecialReportRun r = run(1, 4);
    DUALMEETRES(o, r, {});
    // Without chkEXH the exhibition swim is left off, and as team 2 has no other swim in event 1
    // its first name cell is blank.
    EXPECT_EQ(column(QStringLiteral("SELECT substr(record3, 1, 20) FROM stable ORDER BY rowid")).first().trimmed(),
              QString());
    const QStringList diving = column(QStringLiteral("SELECT substr(PL1, 1, 2) || '|' || substr(PL2, 1, 2) FROM stable "
                                                     "WHERE evnum = '4'"));
    EXPECT_EQ(diving, QStringList({"1 |2 "}));

    o.chkEXH = true;
    DUALMEETRES(o, r, {});
    // With chkEXH set the swimmer is listed with EX in the place cell and six blanks for points.
    EXPECT_EQ(column(QStringLiteral("SELECT substr(record3, 1, 20) || '|' || substr(PL2, 1, 2) || '|' || substr(PT2, 1, 6) "
                                    "FROM stable WHERE evnum = '1'")),
              QStringList({"Brook,Beth          |EX|      "}));
}

TEST_F(DualSheet, MoreThanTwoTeamsIsNoDualMeet)
{
    // The fixture's UNATTACHED team does not count as a team here, since the other tests print
    // their sheet with it in place. This row makes a third real team, and the run ends with the
    // reminder.
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (4, 'Third Team', 'TT')"));
    SpecialReportOptions o = options(6);
    SpecialReportRun r = run(1, 4);
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(specialmsg::NotDualMeet), vb::OK);
    DUALMEETRES(o, r, {});
    EXPECT_TRUE(printed.empty());
}

TEST_F(DualSheet, ADatabaseFailureRollsBackTellsAndPrintsNothing)
{
    addEntry({.athlete = 101, .event = 1, .final = "25.00", .finalPlace = 1});
    exec(QStringLiteral("INSERT INTO stable (evnum) VALUES ('99')"));
    // Makes the run fail after it has begun: with optnumbers 4 the events are taken by sequence,
    // and the table needed for that is gone.
    exec(QStringLiteral("DROP TABLE allsequences"));
    SpecialReportOptions o = options(6);
    o.optnumbers = 4;
    SpecialReportRun r = run(1, 2);
    // Sequence positions count from 1, so index 0 is a filler and the length is 2, not 3.
    r.EventOrder = {0, 1, 2};
    r.SequenceLength = 2;
    // Records the messages so that the test can compare just the beginning; the rest is the
    // database's own error text. The bar at the start of the recorded text follows the empty
    // title.
    RecordingPrompts recorded;
    bool hidden = false;
    DUALMEETRES(o, r, {{}, [&] { hidden = true; }});
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages[0].startsWith(QLatin1String("|The report could not be built: ")))
        << recorded.messages[0].toStdString();
    // The progress display is closed on the failure path as well.
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(printed.empty());
    // The emptying of stable was rolled back with the rest.
    EXPECT_EQ(column(QStringLiteral("SELECT evnum FROM stable")), QStringList({"99"}));
}

// The whole dual meet as the director reads it off the sheet: each team's points of every event,
// its running total and the final score. Events 1-7: a tie for first across the teams with an
// exhibition swim, a DQ and an NS (1), an event neither team swims (2), relays with and without
// named swimmers (3, 7), diving (4), a tie for second across the teams (5), a three-way tie for
// first across the teams (6).
class DualSheetScores : public DualSheet
{
protected:
    // Events 5 to 7 continue the fixture's numbers without a gap, so the index range given to
    // run() matches the event numbers.
    void SetUp() override
    {
        DualSheet::SetUp();
        const auto event = [&](int n, const char* ir, const char* stroke, int distance) {
            exec(QStringLiteral("INSERT INTO events (EVENTNUM, SX, EVENTSEX, IR, LOW, HIGH, agegroup, EVENTDIST, "
                                "STROKENAME, shortstroke, COURSE, \"DESC\") VALUES (?, 'F', 'GIRLS', ?, '9', '10', "
                                "'9-10', ?, ?, 'S', 'Y', '1')"),
                 {n, QString::fromLatin1(ir), distance, QString::fromLatin1(stroke)});
        };
        event(5, "I", "BREASTSTROKE", 50);
        event(6, "I", "BUTTERFLY", 50);
        event(7, "R", "MEDLEY RELAY", 200);
        addAthlete(109, QStringLiteral("Gwen"), QStringLiteral("Gray"), 2);
        addAthlete(204, QStringLiteral("B"), QStringLiteral("Westside Waves"), 2, QStringLiteral("9-10"),
                   QStringLiteral("R"));
        // Stored places and points as the meet's scoring wrote them, ties in three decimals. The DQ
        // and the NS of event 1 keep the places and points they had before their codes were entered,
        // so on the sheet they take paying places (3 and 5): neither those points nor their stored
        // ones may count.
        const struct {
            int athlete, event;
            const char* time;
            int place;
            const char* points;
            bool exhibition;
        } swims[] = {
            {101, 1, "25.00", 1, "5.000", false}, {102, 1, "25.00", 1, "5.000", false},
            {108, 1, "25.50", 2, "0", true},      {106, 1, "9999.66", 3, "3", false},
            {103, 1, "26.00", 4, "2", false},     {109, 1, "9999.88", 5, "1", false},
            {105, 1, "27.00", 6, "0", false},     {104, 1, "28.00", 7, "0", false},
            {201, 3, "120.00", 1, "12", false},   {202, 3, "121.00", 2, "8", false},
            {203, 3, "122.00", 3, "6", false},    {105, 4, "250.00", 1, "6", false},
            {101, 4, "240.00", 2, "4", false},    {102, 4, "230.00", 3, "3", false},
            {103, 4, "220.00", 4, "2", false},    {108, 4, "210.00", 5, "1", false},
            {102, 5, "30.00", 1, "6", false},     {101, 5, "31.00", 2, "3.500", false},
            {105, 5, "31.00", 2, "3.500", false}, {103, 5, "32.00", 4, "2", false},
            {108, 5, "33.00", 5, "1", false},     {101, 6, "30.00", 1, "4.333", false},
            {102, 6, "30.00", 1, "4.333", false}, {105, 6, "30.00", 1, "4.333", false},
            {103, 6, "33.00", 4, "2", false},     {202, 7, "130.00", 1, "12", false},
            {201, 7, "131.00", 2, "8", false},    {203, 7, "132.00", 3, "6", false},
            {204, 7, "133.00", 4, "4", false},
        };
        for (const auto& s : swims) {
            addEntry({.athlete = s.athlete,
                      .event = s.event,
                      .final = QString::fromLatin1(s.time),
                      .finalPlace = s.place,
                      .exhibition = s.exhibition,
                      .ri = s.athlete > 200 ? QStringLiteral("R") : QStringLiteral("I")});
            // The helper addEntry does not fill FINALPOINTS, so the stored points follow in a
            // second statement. An athlete has at most one entry per event here, so it changes one
            // row.
            exec(QStringLiteral("UPDATE entries SET FINALPOINTS = ? WHERE ATHLETEID = ? AND EVENT = ?"),
                 {QString::fromLatin1(s.points), s.athlete, s.event});
        }
        const int aquaA[] = {101, 103, 104, 106};
        // The legs go to event 3, the default of addLeg, so the relays of event 7 have no named
        // swimmers. Aqua Bears A has all four and can take two rows.
        for (int leg = 1; leg <= 4; ++leg)
            addLeg(1, QStringLiteral("A"), QStringLiteral("F"), leg, aquaA[leg - 1]);
        const int wavesA[] = {102, 105, 108}; // three named: the relay keeps one row
        for (int leg = 1; leg <= 3; ++leg)
            addLeg(2, QStringLiteral("A"), QStringLiteral("F"), leg, wavesA[leg - 1]);
    }

    // A page's texts by lines, top to bottom and left to right, as the reader takes them.
    static QVector<QVector<const PageText*>> pageLines(const ReportPage& page)
    {
        // Holds pointers into the page's own texts, so the result may be used only as long as the
        // page exists. Blank texts are dropped here, which means that a line has at least one text
        // and that its first text can be read without a check.
        QVector<const PageText*> sorted;
        for (const PageText& t : page.texts)
            if (!t.text.trimmed().isEmpty())
                sorted.append(&t);
        // Texts whose tops differ by no more than 2 count as the same line and are ordered by
        // their left edge.
        std::stable_sort(sorted.begin(), sorted.end(), [](const PageText* a, const PageText* b) {
            if (std::abs(a->rect.top() - b->rect.top()) > 2)
                return a->rect.top() < b->rect.top();
            return a->rect.left() < b->rect.left();
        });
        QVector<QVector<const PageText*>> lines;
        for (const PageText* t : sorted) {
            // The height is compared with the first text of the line, not with the previous text,
            // so small differences cannot add up along a line.
            if (lines.isEmpty() || std::abs(t->rect.top() - lines.last().first()->rect.top()) > 2)
                lines.append(QVector<const PageText*>());
            lines.last().append(t);
        }
        return lines;
    }

    // Per event "event: event points 1/2 running 1/2" as printed. Each team's event points must be
    // the sum of the cells printed in its Pts column above them, its running total the sum of all
    // its Pts cells so far.
    QStringList printedScores()
    {
        QStringList out;
        QString event, points[2];
        // No text can lie within 1 of an edge at -1 on the page, so cells are matched only after a
        // Pts heading has been met.
        double column[2] = {-1, -1}; // left edges of the two Pts columns
        double cells[2] = {0, 0}, running[2] = {0, 0};
        for (const ReportPage& page : printed.back().model->pages)
            for (const QVector<const PageText*>& line : pageLines(page)) {
                const QString head = line.first()->text.trimmed();
                if (head.startsWith(QLatin1Char('#'))) {
                    // The event number is the text between the # and the first blank. The column
                    // sums start again with each heading, while the running sums carry on.
                    event = head.mid(1).section(QLatin1Char(' '), 0, 0);
                    cells[0] = cells[1] = 0;
                    continue;
                }
                QString at[2];
                int headings = 0;
                for (const PageText* t : line) {
                    // The first Pts heading on a line belongs to team 1 and the second to team 2.
                    // The limit of two keeps the index inside the array.
                    if (t->text.trimmed() == QLatin1String("Pts") && headings < 2)
                        column[headings++] = t->rect.left();
                    // A cell belongs to a team when its left edge lies within 1 of that team's Pts
                    // heading, whatever else stands on the line.
                    for (int team = 0; team < 2; ++team)
                        if (std::abs(t->rect.left() - column[team]) < 1)
                            at[team] = t->text.trimmed();
                }
                // This line held the column headings; it gave the positions and has no points to
                // add.
                if (headings > 0)
                    continue;
                for (int team = 0; team < 2; ++team) {
                    const std::string where =
                        "event " + event.toStdString() + " team " + std::to_string(team + 1);
                    if (head == QLatin1String("Event points")) {
                        // The printed total is compared with the sum of the printed cells at one
                        // decimal. Two cells of 4.3 make 8.6, whereas two stored cells of 4.333
                        // make 8.7.
                        EXPECT_EQ(at[team], QString::number(cells[team], 'f', 1)) << where;
                        points[team] = at[team];
                    } else if (head == QLatin1String("Running total")) {
                        // The event's cells are added here and not at the Event points line, so
                        // they count once per event.
                        running[team] += cells[team];
                        EXPECT_EQ(at[team], QString::number(running[team], 'f', 1)) << where;
                    } else if (!at[team].isEmpty()) {
                        // Anything in the Pts column must be a number; a stray text there fails
                        // the test instead of counting as zero.
                        bool number = false;
                        cells[team] += at[team].toDouble(&number);
                        EXPECT_TRUE(number) << where << ": " << at[team].toStdString();
                    }
                }
                // The Running total line closes an event, so its result is put together here, with
                // the points kept from the Event points line above it.
                if (head == QLatin1String("Running total"))
                    out << event + QStringLiteral(": ") + points[0] + QLatin1Char('/') + points[1] +
                               QLatin1Char(' ') + at[0] + QLatin1Char('/') + at[1];
            }
        return out;
    }
};

TEST_F(DualSheetScores, EachEventRunningTotalsAndTheFinalScoreAddUpThePrintedPoints)
{
    // Event 1: Avery and Brook share first with (6 + 4) / 2 = 5.0 and Cole's fourth place adds
    // 2.0, so 7.0 to 5.0. Event 6: three swims share (6 + 4 + 3) / 3 = 4.333, shown as 4.3; Aqua
    // Bears has one of them and a fourth place, 6.3, and Westside Waves has two, 8.6. The running
    // total then grows from 36.5 to 42.8 and from 33.5 to 42.1.
    const QStringList whole{"1: 7.0/5.0 7.0/5.0",    "2: 0.0/0.0 7.0/5.0",    "3: 18.0/8.0 25.0/13.0",
                            "4: 6.0/10.0 31.0/23.0", "5: 5.5/10.5 36.5/33.5", "6: 6.3/8.6 42.8/42.1",
                            "7: 14.0/16.0 56.8/58.1"};
    // The stored 4.333 of the three-way tie add up to 8.666 before the total rounds, where the
    // sheet's own cells show 4.3.
    QStringList stored = whole;
    // Only the second team has two of the tied swims, so only its total changes: 33.5 + 8.666
    // rounds to 42.2, and the difference stays through event 7.
    stored[5] = QStringLiteral("6: 6.3/8.7 42.8/42.2");
    stored[6] = QStringLiteral("7: 14.0/16.0 56.8/58.2");
    // The running total covers the events on the sheet, so it starts at event 3 with nothing
    // carried over from events 1 and 2.
    const QStringList threeToFive{"3: 18.0/8.0 18.0/8.0", "4: 6.0/10.0 24.0/18.0", "5: 5.5/10.5 29.5/28.5"};
    const struct {
        const char* what;
        qint16 first, last;
        bool exhibitions, relayNames, stored;
        QStringList expected;
    } cases[] = {
        {"the whole meet, exhibition swims shown", 1, 7, true, false, false, whole},
        {"exhibition swims left out", 1, 7, false, false, false, whole},
        {"relay swimmers named: two rows, the same totals", 1, 7, true, true, false, whole},
        {"events 3-5 only", 3, 5, true, false, false, threeToFive},
        {"stored places and points shown", 1, 7, true, false, true, stored},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the size check and the readers, which take the last
        // report, see this run alone.
        printed.clear();
        // Set to N explicitly as well, so a case does not depend on the one before it.
        setupValue(SetupFeatureFlagT) = c.stored ? QStringLiteral("Y") : QStringLiteral("N");
        SpecialReportOptions o = options(6);
        o.chkEXH = c.exhibitions;
        o.chkrelaynames = c.relayNames;
        SpecialReportRun r = run(c.first, c.last);
        ASSERT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::DUALMEETRES), o, r, {})) << c.what;
        ASSERT_EQ(printed.size(), 1u) << c.what;
        ASSERT_TRUE(printed[0].model) << printed[0].error.toStdString();
        EXPECT_TRUE(checkReportLayout(*printed[0].model).isEmpty()) << c.what;
        const QStringList lines = printedLines();
        EXPECT_EQ(printedScores(), c.expected) << c.what << "\n" << lines.join('\n').toStdString();
        const QString last = c.expected.last();
        // The last expected text ends in the final running total, such as 56.8/58.1. The Final
        // Score line has to repeat these two numbers.
        const QString final = last.mid(last.lastIndexOf(QLatin1Char(' ')) + 1);
        EXPECT_TRUE(lines.contains(QStringLiteral("Final Score"))) << c.what;
        EXPECT_TRUE(lines.contains(
            QStringLiteral("Aqua Bears %1 Westside Waves %2")
                .arg(final.section(QLatin1Char('/'), 0, 0), final.section(QLatin1Char('/'), 1))))
            << c.what << "\n"
            << lines.join('\n').toStdString();
        // With the relay swimmers named, Aqua Bears A takes two rows in event 3.
        EXPECT_EQ(column(QStringLiteral("SELECT substr(record1, 1, 40) FROM stable WHERE evnum = '3'")).value(0),
                  c.relayNames ? QStringLiteral("Avery,Cole          Dunn,roe            ")
                               : QStringLiteral("Aqua Bears A        Aqua Bears B        "))
            << c.what;
    }
}

namespace
{

// The groups the save places apart, on the sheet: the sub groups of a multi-age event and the sexes
// of a mixed timed final, each scored as an event of its own on a row of its own. Teams 1 Aqua
// Bears and 2 Westside Waves; events 5 (girls 9-12 50 fly in sub groups 9-10 and 11-12) and 6 (a
// mixed 11-12 50 free).
class DualSheetGroups : public DualSheet
{
protected:
    void SetUp() override
    {
        DualSheet::SetUp();
        meetState().MeetTypeCode = 1;
        // Event 5 is stored as two rows with the same number: sub group A for ages 9-10 and B for
        // 11-12. The sheet makes a scored row of each.
        for (const char* sub : {"A", "B"})
            exec(QStringLiteral(
                     "INSERT INTO events (EVENTNUM, SX, EVENTSEX, IR, LOW, HIGH, agegroup, EVENTDIST, "
                     "STROKENAME, shortstroke, COURSE, \"DESC\", multiage, SUB, Sublow, Subhigh) VALUES "
                     "(5, 'F', 'GIRLS', 'I', '9', '12', '9-12', 50, 'BUTTERFLY', 'Fly', 'Y', '1', 'YES', "
                     "?, ?, ?)"),
                 {QString::fromLatin1(sub), sub[0] == 'A' ? "9" : "11", sub[0] == 'A' ? "10" : "12"});
        // Sex X marks the mixed event. It is a single row, which the sheet splits by the swimmers'
        // sex.
        exec(QStringLiteral(
            "INSERT INTO events (EVENTNUM, SX, EVENTSEX, IR, LOW, HIGH, agegroup, EVENTDIST, "
            "STROKENAME, shortstroke, COURSE, \"DESC\") VALUES (6, 'X', 'MIXED', 'I', '11', '12', "
            "'11-12', 50, 'FREESTYLE', 'Free', 'Y', '1')"));
    }
    // A swim as the save stores it: its sub group (MULTI) and its place within its group.
    void swim(int athlete, const char* first, int team, const char* sex, int event, const char* time,
              int place, int multi = 0)
    {
        // The same swimmer may enter several events, as Ann and Bea do in 5 and 6, so the athlete
        // is added at the first call and the later calls reuse that row.
        if (value(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE ID = ?"), {athlete}).toInt() == 0)
            addAthlete(athlete, QString::fromLatin1(first),
                       QString::fromLatin1(first) + QStringLiteral("son"), team, QStringLiteral("11"),
                       QStringLiteral("I"), QString::fromLatin1(sex));
        addEntry(
            {.athlete = athlete, .event = event, .final = QString::fromLatin1(time), .finalPlace = place});
        exec(QStringLiteral("UPDATE entries SET MULTI = ? WHERE ATHLETEID = ? AND EVENT = ?"),
             {multi, athlete, event});
    }
    // Each row of the sheet: the label its heading ends with, each team's "name place points" and the
    // event's points and running score of both teams.
    QStringList sheet(qint16 first, qint16 last)
    {
        SpecialReportOptions o = options(6);
        SpecialReportRun r = run(first, last);
        // A failed run is reported here and the rows are still read, so the comparison shows what
        // the sheet did contain.
        EXPECT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::DUALMEETRES), o, r, {}));
        QStringList out;
        Recordset rs =
            meetState().ReportDatabase->openRecordset(QStringLiteral("SELECT * FROM stable ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString heading = rs.field("record6").toString();
            // The label is what follows the last double blank of the heading. A heading that does
            // not begin with its own event number gives a question mark, so the comparison fails
            // visibly.
            const int gap = heading.lastIndexOf(QStringLiteral("  "));
            QStringList row{heading.startsWith(QStringLiteral("#%1 ").arg(rs.field("evnum").toString()))
                                ? heading.mid(gap + 2).trimmed()
                                : QStringLiteral("?")};
            for (int t = 0; t < 2; ++t) {
                const QString names = rs.field(t == 0 ? "record1" : "record3").toString();
                const QString pl = rs.field(t == 0 ? "PL1" : "PL2").toString();
                const QString pt = rs.field(t == 0 ? "PT1" : "PT2").toString();
                QStringList cells;
                // Reads the first four cells of a team, which is enough for these small events.
                // The widths are 20 for a name, 2 for a place and 6 for points. A name is stored
                // as "Niason,Nia", so the part after the comma is the first name, and the outer
                // trim removes the blank left by empty points.
                for (int i = 0; i < 4; ++i)
                    if (!names.mid(i * 20, 20).trimmed().isEmpty())
                        cells << (names.mid(i * 20, 20).trimmed().section(QLatin1Char(','), 1) +
                                  QLatin1Char(' ') + pl.mid(i * 2, 2).trimmed() + QLatin1Char(' ') +
                                  pt.mid(i * 6, 6).trimmed())
                                     .trimmed();
                row << cells.join(QStringLiteral(", "));
            }
            row << rs.field("EVPT1").toString() + QLatin1Char('/') + rs.field("EVPT2").toString() +
                       QLatin1Char(' ') + rs.field("RUN1").toString() + QLatin1Char('/') +
                       rs.field("RUN2").toString();
            out << row.join(QStringLiteral(" | "));
        }
        return out;
    }
};

} // namespace

TEST_F(DualSheetGroups, EachSubGroupAndEachSexOfAMixedEventIsPlacedAndScoredApart)
{
    // Girls 9-12 50 fly: 9-10 Nia, Mia, Oda; 11-12 Ann, Bea, each placed within its sub group.
    swim(301, "Ann", 1, "F", 5, "30.00", 1, 2);
    // Nia is first although Ann and Bea of the other sub group were faster: the places count
    // within the sub group.
    swim(302, "Nia", 1, "F", 5, "32.00", 1, 1);
    swim(303, "Bea", 2, "F", 5, "31.00", 2, 2);
    swim(304, "Mia", 2, "F", 5, "33.00", 2, 1);
    swim(305, "Oda", 1, "F", 5, "34.00", 3, 1);
    // Mixed 11-12 50 free, placed by sex: 1, 1, 2, 2.
    swim(301, "Ann", 1, "F", 6, "30.00", 1);
    swim(306, "Max", 1, "M", 6, "30.50", 1);
    swim(303, "Bea", 2, "F", 6, "31.00", 2);
    swim(307, "Ned", 2, "M", 6, "31.50", 2);
    // Each row pays from first place again: in 9-10 Nia's 6 and Oda's 3 make 9.0 against Mia's
    // 4.0. The running score goes on through the rows of both events, 9, 15, 21 and 27 for Aqua
    // Bears.
    EXPECT_EQ(sheet(5, 6), QStringList({"9-10 | Nia 1 6.0, Oda 3 3.0 | Mia 2 4.0 | 9.0/4.0 9.0/4.0",
                                        "11-12 | Ann 1 6.0 | Bea 2 4.0 | 6.0/4.0 15.0/8.0",
                                        "GIRLS | Ann 1 6.0 | Bea 2 4.0 | 6.0/4.0 21.0/12.0",
                                        "BOYS | Max 1 6.0 | Ned 2 4.0 | 6.0/4.0 27.0/16.0"}));

    // "Only FIRST if one team": the sub group swum by Aqua Bears alone scores its first only; the
    // other sub group, swum by both, scores as before.
    exec(QStringLiteral("DELETE FROM entries WHERE ATHLETEID = 304"));
    QString scoring = QString(30, QLatin1Char(' '));
    // The options are read by position, so each replacement puts in as many characters as it takes
    // out and the text stays 30 long.
    scoring.replace(5, 1, QStringLiteral("2"));
    scoring.replace(8, 6, QStringLiteral("  9  9"));
    scoring.replace(14, 1, QStringLiteral("1"));
    setupValue(SetupScoringOptions) = scoring;
    // Oda was stored as third, but with Mia gone the sheet shows her second: it counts the places
    // from the swims that are there. Her place pays nothing, as her sub group has one team.
    EXPECT_EQ(sheet(5, 5), QStringList({"9-10 | Nia 1 6.0, Oda 2 |  | 6.0/0.0 6.0/0.0",
                                        "11-12 | Ann 1 6.0 | Bea 2 4.0 | 6.0/4.0 12.0/4.0"}));
}

// A masters timed final is placed by age group, as the save placed it: each age group is scored
// apart under its label, so a faster swim of one group never scores below slower swims of another.
TEST_F(DualSheetGroups, EachMastersAgeGroupIsPlacedAndScoredApart)
{
    meetState().MastersMeet = 1;
    exec(QStringLiteral("DELETE FROM agegroups"));
    exec(QStringLiteral("INSERT INTO agegroups (IR, LOW, HI) VALUES ('I', '25', '29'), ('I', '30', '34')"));
    // First both rows of event 5 lose their sub group, then the next statement keeps only the row
    // with the lowest rowid. That leaves one plain event, which can be split by age group alone.
    exec(QStringLiteral("UPDATE events SET multiage = 'NO', SUB = '' WHERE EVENTNUM = 5"));
    exec(QStringLiteral(
        "DELETE FROM events WHERE EVENTNUM = 5 AND rowid NOT IN (SELECT min(rowid) FROM events WHERE "
        "EVENTNUM = 5)"));
    const struct {
        int athlete;
        const char* first;
        int team;
        const char* time;
        // Sex, the lower age of the group and the place within it, in fixed columns. The place
        // begins after the seventh character.
        const char* masters;
    } swims[] = {{401, "Amy", 1, "30.00", "F    25     1"},
                 {402, "Bo", 2, "30.50", "F    25     2"},
                 {403, "Cat", 1, "31.00", "F    30     1"},
                 {404, "Dot", 2, "32.00", "F    25     3"},
                 {405, "Eli", 1, "32.00", "F    30     2"}};
    for (const auto& w : swims) {
        // The stored final place is cut from the masters text, so the two cannot disagree: "F
        // 25     3" gives 3.
        swim(w.athlete, w.first, w.team, "F", 5, w.time,
             QString::fromLatin1(w.masters).mid(7).trimmed().toInt());
        exec(QStringLiteral("UPDATE entries SET MASTERSPLACE = ? WHERE ATHLETEID = ? AND EVENT = 5"),
             {QString::fromLatin1(w.masters), w.athlete});
    }
    // Dot and Eli both swam 32.00 but do not tie, as they are in different age groups: Dot is
    // third in hers for 3.0 and Eli second in hers for 4.0. In a masters meet the label names the
    // women and the age range.
    EXPECT_EQ(sheet(5, 5), QStringList({"Women 25-29 | Amy 1 6.0 | Bo 2 4.0, Dot 3 3.0 | 6.0/7.0 6.0/7.0",
                                        "Women 30-34 | Cat 1 6.0, Eli 2 4.0 |  | 10.0/0.0 16.0/7.0"}));
}

TEST_F(DualSheet, AnEventSavedWithABlankFinalTimeStillWaitsForItsResults)
{
    // The save writes a blank into the final time of a swim not yet typed.
    const struct {
        // A blank and a 0 both count as not yet typed, while a code such as 9999.66 is a result.
        // In event 2, which has two rounds, a blank holds up the sheet only for a swim with a heat
        // in the final; heat 0 means that it is not in it.
        const char* what;
        int event;
        const char* time;
        int finalHeat;
        bool waits;
    } cases[] = {
        {"timed final, blank", 1, " ", 1, true},
        {"timed final, 0", 1, "0", 1, true},
        {"timed final, a code", 1, "9999.66", 1, false},
        {"two rounds, blank, seeded into the final", 2, " ", 1, true},
        {"two rounds, blank, not in the final", 2, " ", 0, false},
    };
    for (const auto& c : cases) {
        // The cases reuse the same two athletes, so the entries of the previous case must go first
        // or they would decide this one.
        exec(QStringLiteral("DELETE FROM entries"));
        addEntry({.athlete = 101, .event = c.event, .final = "25.00", .finalPlace = 1});
        addEntry({.athlete = 102,
                  .event = c.event,
                  .final = QString::fromLatin1(c.time),
                  .finalHeat = c.finalHeat});
        SpecialReportOptions o = options(6);
        SpecialReportRun r = run(c.event, c.event);
        printed.clear();
        if (c.waits)
            expectMsg(QString(), QStringLiteral("Enter results for event %1 first.").arg(c.event), vb::OK);
        DUALMEETRES(o, r, {});
        // Checked inside the loop, so a message that is missing fails in its own case and is not
        // carried into the next.
        verifyPrompts();
        EXPECT_EQ(printed.empty(), c.waits) << c.what;
    }
}
