/*
 * Runs the DQ report in its two forms: a list of disqualified entries and, with ChkNumDQ set, a
 * table of counts per team. The first two tests call the text helpers directly. The others add
 * entries, call DQSUMMARY and compare the rows it wrote to hstable, and some also check the caught
 * template and PDF text.
 */
#include "specialfixture.h"

#include "reports/dqsummary.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The DQ summary and the DQ totals: their rows field by field, their texts as tables, their
// templates.

TEST(DqTexts, CountAndShare)
{
    // The count fills eight columns and the share follows in brackets: 3 of 40 is 7.5%, 12345 of
    // 20000 is 61.7%. With no swims the share is 0.0% instead of a division by zero. With total
    // set, a share below one percent loses its leading zero, so 1 of 200 reads .5%, but zero
    // itself stays 0.0%.
    const struct {
        qint32 count, swims;
        bool total;
        const char* text;
    } cases[] = {
        {3, 40, false, "3       (7.5%)"},  {1, 200, false, "1       (0.5%)"}, {0, 0, false, "0       (0.0%)"},
        {1, 200, true, "1       (.5%)"},   {0, 0, true, "0       (0.0%)"},  {40, 40, true, "40      (100.0%)"},
        {12345, 20000, false, "12345   (61.7%)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dqCountText(c.count, c.swims, c.total), QString::fromLatin1(c.text)) << c.text;
}

TEST(DqTexts, RelaySwimmerCellIsTwentyCharacters)
{
    // The age and the blank before it come off the twenty characters first and the name gets the
    // rest: 17 for age 12, 18 for age 9. That is why MAXIMILIANA is cut to MAXIM. The last
    // argument turns the name into capitals.
    EXPECT_EQ(dqRelayCell(QStringLiteral("kimmy"), QStringLiteral("roe"), QStringLiteral("12"), false),
              QStringLiteral("Roe,Kimmy") + QString(8, QLatin1Char(' ')) + QStringLiteral(" 12"));
    EXPECT_EQ(dqRelayCell(QStringLiteral("Maximiliana"), QStringLiteral("Quartermaine"), QStringLiteral("9"), true),
              QStringLiteral("QUARTERMAINE,MAXIM 9"));
    EXPECT_EQ(dqRelayCell(QStringLiteral("Al"), QStringLiteral("Li"), QString(), false).size(), 20);
}

class DqSummary : public SpecialTest
{
protected:
    void SetUp() override
    {
        SpecialTest::SetUp();
        exec(QStringLiteral("DELETE FROM dq"));
        // The same infraction has different codes in the two sets: the second row is 1F in USACODE
        // and F1 in CODE1. The blank in ' 7B' matters to the exact comparison of code set 1.
        exec(QStringLiteral("INSERT INTO dq (DESCRIPTION, CODE, INFRACTION, USACODE, CODE1) VALUES ('Back', '2A', "
                            "'Toes over the gutter', '2A', ' 7B')"));
        exec(QStringLiteral("INSERT INTO dq (DESCRIPTION, CODE, INFRACTION, USACODE, CODE1) VALUES ('Free', 'F1', "
                            "'Walked on the bottom', '1F', 'F1')"));
    }
    // Reads in rowid order, which is the order the report wrote its rows, so the comparisons also
    // check its sorting. In SQL one Null makes a whole joined text Null, hence the ifnull around
    // columns that may be empty.
    QStringList rows(const char* fields)
    {
        return column(QStringLiteral("SELECT ") + QString::fromLatin1(fields) + QStringLiteral(" FROM hstable ORDER BY rowid"));
    }
};

TEST_F(DqSummary, CodeSetsTimedFinalLabelsAndTheInfractions)
{
    // The blanks around the code do not matter in code set 0: this still finds the infraction
    // stored as 2A.
    addEntry({.athlete = 101, .event = 2, .seed = "70.00", .prelim = "9999.66", .dqPrelims = " 2A "});
    addEntry({.athlete = 102, .event = 2, .seed = "70.00", .prelim = "69.00", .final = "9999.66", .dq = "1F"});
    addEntry({.athlete = 103, .event = 1, .seed = "30.00", .final = "9999.66", .dq = "1F"});
    // A swim with a proper time and no code gets no row.
    addEntry({.athlete = 104, .event = 1, .seed = "30.00", .final = "31.00"});
    SpecialReportOptions o = options(10);
    SpecialReportRun r = run(1, 4);
    DQSUMMARY(o, r, {});
    // Rows go by team and then event, so Cole in event 1 comes before Avery in event 2 although
    // she was entered later. The Prelims: and Finals: labels appear only for event 2, which has
    // two rounds; the timed final has a blank there.
    EXPECT_EQ(rows("TEAM || '|' || NAMEE || '|' || AGE || SEX || '|' || EVNUM || '|' || RECORD1 || '|' || RECORD2 "
                   "|| '|' || RECORD3 || '|' || ifnull(cut1, '-') || ifnull(RECORD4, '-') || '|' || ifnull(cut2, '-') "
                   "|| ifnull(RECORD5, '-') || '|' || NEWPAGE"),
              QStringList({"Aqua Bears                    |Cole, Cara|10F|1|  :30.00| |DQ| -| Walked on the bottom|N",
                           "Aqua Bears                    |Avery, Ann|10F|2| 1:10.00|DQ| |Prelims:Toes over the gutter|--|N",
                           "Westside Waves                |Brook, Beth|10F|2| 1:10.00| 1:09.00|DQ|--|Finals:Walked on the bottom|N"}));
    EXPECT_TRUE(value(QStringLiteral("SELECT EVENT FROM hstable ORDER BY rowid")).toString().startsWith(QLatin1String("1")));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].path, home() + QStringLiteral("/zarnDQSUMMARY.rpt"));
    EXPECT_EQ(printed[0].destination, 0);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QLatin1String("DQ Summary"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Toes over the gutter"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QLatin1String("Aqua Bears")), text.indexOf(QLatin1String("Westside Waves")));

    // Code set 1 compares the code exactly: " 7B" is not "7B".
    meetState().DqCodeSet = 1;
    exec(QStringLiteral("UPDATE entries SET DQPrelims = '7B' WHERE ATHLETEID = 101"));
    exec(QStringLiteral("UPDATE entries SET DQ = 'F1' WHERE ATHLETEID = 102"));
    DQSUMMARY(o, r, {});
    // A code that the set does not know keeps its row and just leaves the infraction empty. That
    // goes for Avery's 7B and for Cole, whose 1F is not a code of set 1.
    EXPECT_EQ(rows("NAMEE || '|' || ifnull(cut1, '-') || ifnull(RECORD4, '-') || '|' || ifnull(cut2, '-') || ifnull(RECORD5, '-')"),
              QStringList({"Cole, Cara| -| -", "Avery, Ann|--|--", "Brook, Beth|--|Finals:Walked on the bottom"}));
}

TEST_F(DqSummary, PrelimsOnlySelectsByThePrelimsMarkerAndStillShowsTheFinalsInfraction)
{
    addEntry({.athlete = 101, .event = 2, .prelim = "9999.66", .final = "9999.66", .dq = "1F", .dqPrelims = "2A"});
    // Disqualified in the finals alone, so the prelims choice leaves her out.
    addEntry({.athlete = 102, .event = 2, .prelim = "69.00", .final = "9999.66", .dq = "1F"});
    SpecialReportOptions o = options(10);
    o.optinclude = 2;
    o.ChkNewPageDQ = true;
    // Capitals apply to the team name; the swimmer stays Avery, Ann.
    o.ChkCapTeams = true;
    SpecialReportRun r = run(1, 4);
    DQSUMMARY(o, r, {});
    EXPECT_EQ(rows("TEAM || '|' || NAMEE || '|' || cut1 || RECORD4 || '|' || cut2 || RECORD5 || '|' || NEWPAGE"),
              QStringList({"AQUA BEARS                    |Avery, Ann|Prelims:Toes over the gutter|Finals:Walked on "
                           "the bottom|Y"}));
}

TEST_F(DqSummary, ARelayDisqualifiedInPrelimsListsItsPrelimsSwimmers)
{
    addEntry({.athlete = 201, .event = 3, .prelim = "9999.66", .ri = "R"});
    addEntry({.athlete = 203, .event = 3, .prelim = "120.00", .final = "9999.66", .ri = "R"});
    // Position 2 is stored before position 1, yet the row lists Roe first: the swimmers are
    // ordered by position. The finals swimmer 103 does not appear, as this relay went out in the
    // prelims.
    addLeg(1, "A", "P", 2, 101);
    addLeg(1, "A", "P", 1, 106);
    addLeg(1, "A", "F", 1, 103);
    // Five legs for four cells: athletes 101 to 104 are listed and the fifth is dropped.
    for (int i = 1; i <= 5; ++i)
        addLeg(1, "B", "F", i, 100 + i);
    SpecialReportOptions o = options(10);
    o.comboteamsIndex = 1; // Aqua Bears alone
    SpecialReportRun r = run(1, 4);
    int bars = 0;
    DQSUMMARY(o, r, {[&](int, int) { ++bars; }, {}});
    EXPECT_EQ(bars, 2); // one per selected entry of the event
    EXPECT_EQ(rows("NAMEE || '|' || ifnull(RELAY1, '-') || '|' || ifnull(RELAY2, '-') || '|' || ifnull(RELAY3, '-') || '|' || "
                   "ifnull(RELAY4, '-')"),
              QStringList({"Aqua Bears, A|Roe,Kimmy         12|Avery,Ann         10|-|-",
                           "Aqua Bears, B|Avery,Ann         10|Brook,Beth        10|Cole,Cara         10|Dunn,Dana "
                           "        10"}));
}

TEST_F(DqSummary, NoDisqualificationOrNoTeamTellsTheDirector)
{
    addEntry({.athlete = 101, .event = 1, .final = "30.00"});
    SpecialReportOptions o = options(10);
    SpecialReportRun r = run(1, 4);
    // The message is expected again before each run. The three runs cover a meet without a DQ, a
    // team list holding nothing but ALL TEAMS, and an empty list with no choice.
    expectMsg(QString(), QStringLiteral("No DQ's to report."), vb::OK);
    DQSUMMARY(o, r, {});
    o.comboteams = QStringList{QStringLiteral("ALL TEAMS")};
    expectMsg(QString(), QStringLiteral("No DQ's to report."), vb::OK);
    DQSUMMARY(o, r, {});
    o.comboteams.clear();
    o.comboteamsIndex = -1;
    expectMsg(QString(), QStringLiteral("No DQ's to report."), vb::OK);
    DQSUMMARY(o, r, {});
    EXPECT_TRUE(printed.empty());
}

TEST_F(DqSummary, TotalsCountTheWholeMeetPerTeamWithASwim)
{
    // Forty swims over events 1 and 2, the first three disqualified, give 3 of 40 or 7.5%. The two
    // relay entries below give 1 of 2 or 50.0%, and together 4 of 42 is 9.5%.
    for (int i = 0; i < 40; ++i)
        addEntry({.athlete = 101, .event = 1 + i % 2, .final = i < 3 ? "9999.66" : "30.00"});
    addEntry({.athlete = 201, .event = 3, .prelim = "9999.66", .final = "", .ri = "R"});
    addEntry({.athlete = 201, .event = 3, .prelim = "", .final = "9999.88", .ri = "R"}); // no-show: a swim in "all"
    addEntry({.athlete = 102, .event = 1, .final = "", .ri = "I"}); // Westside: no swim at all
    SpecialReportOptions o = options(10);
    o.ChkNumDQ = true;
    SpecialReportRun r = run(1, 1); // the range has no effect on the totals
    DQSUMMARY(o, r, {});
    EXPECT_EQ(rows("\"ORDER\" || '|' || TEAM || '|' || MESSAGE1 || '|' || MESSAGE2 || '|' || MESSAGE3 || '|' || RELAY1 || "
                   "'|' || RELAY2 || '|' || RELAY3"),
              QStringList({"1|Aqua Bears                    |3       (7.5%)|1       (50.0%)|4       (9.5%)|ALL MEET "
                           "TIMES|40|2"}));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].path, home() + QStringLiteral("/zarnDQtotals.rpt"));
    EXPECT_EQ(printed[0].destination, 98);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QLatin1String("ALL MEET TIMES"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("(7.5%)"))) << text.toStdString();

    o.optinclude = 3;
    DQSUMMARY(o, r, {});
    // With finals only, the relay's prelims DQ is outside the choice and the no-show no longer
    // counts as a swim, which leaves 0 of 0.
    EXPECT_EQ(rows("MESSAGE2 || '|' || RELAY1 || '|' || RELAY3"), QStringList({"0       (0.0%)|ONLY  FINALS TIMES|0"}));

    // No team at all: the report without team lines, and no message.
    o.comboteams = QStringList{QStringLiteral("ALL TEAMS")};
    DQSUMMARY(o, r, {[](int, int total) { EXPECT_GT(total, 0); }, {}});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM hstable")).toInt(), 0);
    EXPECT_EQ(printed.size(), 3u);
}
