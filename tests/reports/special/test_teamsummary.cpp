/*
 * Checks the team summary at two levels. The TeamSummaryEntry tests need no database: they pass
 * entries to teamSummaryEntry, which returns the entry's texts and adds to the totals and athlete
 * objects handed in, and teamSummaryTeamRow then turns the totals into the team's texts. The
 * TeamSummaryReport tests store entries, run TEAMSUMMARYII and check the hstable rows and the
 * print job. Since totals and athlete carry over from call to call, the order of calls within a
 * test is part of what it expects.
 */
#include "specialfixture.h"

#include "platform/db/database.h"
#include "reports/teamsummary.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The team summaries: one entry's figures and texts as a table of cases, the team row, and the two
// reports through the database.

namespace
{

// One row of the case table: the three times as stored, then the texts and counts expected from
// them. cut4 is optional because no value and an empty text are different results: the first means
// that nothing was written, the second that an empty text was.
struct EntryCase {
    const char* seed;
    const char* prelim;
    const char* final;
    std::optional<QString> cut4;
    QString cut1, cut2;
    int swims, scratches, dqs, improved;
};

} // namespace

TEST(TeamSummaryEntry, EachCaseCountsAndWritesItsImprovement)
{
    // With a final time the gain is written as plain seconds, 65.00 to 60.00 giving 5.00; with
    // prelims alone it takes the clock form, so 12.34 becomes :12.34 and 62.00 becomes 1:02.00.
    // The gain is the seed less the better swim: 70.00, 65.00, 66.00 gives 5.00. A final adds to
    // the improved count only when it also beats the prelims, hence 2 for 65.00 then 64.00 but 1
    // for 65.00 then 66.00. A finals scratch leaves the gain empty even after a faster prelims
    // swim.
    const EntryCase cases[] = {
        {"65.00", "", "60.00", QStringLiteral("    5.00"), " 1:05.00", "", 1, 0, 0, 1},
        {"75.00", "", "62.66", QStringLiteral("   12.34"), " 1:15.00", "", 1, 0, 0, 1},
        {"75.00", "62.66", "", QStringLiteral("  :12.34"), " 1:15.00", " 1:02.66", 1, 0, 0, 1},
        {"130.00", "68.00", "", QStringLiteral(" 1:02.00"), " 2:10.00", " 1:08.00", 1, 0, 0, 1},
        {"70.00", "65.00", "64.00", QStringLiteral("    6.00"), " 1:10.00", " 1:05.00", 2, 0, 0, 2},
        {"70.00", "71.00", "69.00", QStringLiteral("    1.00"), " 1:10.00", " 1:11.00", 2, 0, 0, 1},
        {"70.00", "65.00", "66.00", QStringLiteral("    5.00"), " 1:10.00", " 1:05.00", 2, 0, 0, 1},
        {"9999.55", "", "60.00", QString(), "NT", "", 1, 0, 0, 0},
        {"70.00", "9999.77", "", QString(), " 1:10.00", "SCR", 0, 1, 0, 0},
        {"70.00", "65.00", "9999.77", QString(), " 1:10.00", " 1:05.00", 1, 1, 0, 0},
        {"70.00", "9999.66", "", QString(), " 1:10.00", "DQ", 1, 0, 1, 0},
        {"70.00", "", "", std::nullopt, " 1:10.00", "", 1, 0, 0, 0},
    };
    for (const EntryCase& c : cases) {
        // Fresh objects for each case keep the counts and the average from running on from the
        // case before.
        TeamSummaryTotals totals;
        TeamSummaryAthlete athlete;
        const TeamSummaryEntryTexts t = teamSummaryEntry(
            {QString::fromLatin1(c.seed), QString::fromLatin1(c.prelim), QString::fromLatin1(c.final), true}, totals,
            athlete);
        // Names the case in a failure message, since all the cases share the same checks.
        const std::string what = std::string(c.seed) + "/" + c.prelim + "/" + c.final;
        EXPECT_EQ(t.cut4, c.cut4) << what;
        EXPECT_EQ(t.cut1, c.cut1) << what;
        EXPECT_EQ(t.cut2, c.cut2) << what;
        EXPECT_EQ(totals.swims[0], c.swims) << what;
        EXPECT_EQ(totals.scratches[0], c.scratches) << what;
        EXPECT_EQ(totals.disqualifications[0], c.dqs) << what;
        EXPECT_EQ(totals.improved[0], c.improved) << what;
        // The entry's last field chooses the slot: true counts in slot 0, so slot 1 has to stay at
        // zero.
        EXPECT_EQ(totals.swims[1] + totals.improved[1], 0) << what;
    }
}

TEST(TeamSummaryEntry, TheAthletesAverageRunsOverHisEntriesAndScratchesDoNotCount)
{
    // Shared by the next three calls, so the average builds up: 2.00 gained over one entry is
    // 2.00, and the no-time entry adds no gain but does count, giving 2.00 / 2 = 1.00.
    TeamSummaryTotals totals;
    TeamSummaryAthlete athlete;
    EXPECT_EQ(teamSummaryEntry({"32.00", "", "30.00", true}, totals, athlete).cut5,
              QStringLiteral("2.00 Seconds per Event"));
    EXPECT_EQ(teamSummaryEntry({"9999.55", "", "30.00", true}, totals, athlete).cut5,
              QStringLiteral("1.00 Seconds per Event"));
    // A finals scratch after a prelims swim does not lower the average.
    EXPECT_EQ(teamSummaryEntry({"70.00", "65.00", "9999.77", true}, totals, athlete).cut5,
              QStringLiteral("1.00 Seconds per Event"));
    // A new athlete starts without earlier gains. His only swim is slower than his seed, so the
    // text is empty and not a zero or negative average.
    TeamSummaryAthlete none;
    EXPECT_EQ(teamSummaryEntry({"30.00", "", "31.00", true}, totals, none).cut5, QString());
}

TEST(TeamSummaryEntry, TheTeamRowsSharesAndSeconds)
{
    TeamSummaryTotals totals;
    TeamSummaryAthlete athlete;
    // Three swims with one improvement of .50. The two slower swims count as swims but take
    // nothing off the seconds gained.
    teamSummaryEntry({"30.50", "", "30.00", true}, totals, athlete);
    teamSummaryEntry({"30.00", "", "31.00", true}, totals, athlete);
    teamSummaryEntry({"30.00", "", "32.00", true}, totals, athlete);
    const TeamSummaryTeamTexts t = teamSummaryTeamRow(totals);
    EXPECT_EQ(t.relay[0], QStringLiteral("3"));
    EXPECT_EQ(t.relay[6], QStringLiteral("1"));
    // One improved swim out of three is 33.33%. The .50 gained is shown as a total in splits[2]
    // and spread over all three swims in splits[3], .50 / 3 = .17.
    EXPECT_EQ(t.splits[0], QStringLiteral("33.33%"));
    EXPECT_EQ(t.splits[2], QStringLiteral(".50"));
    EXPECT_EQ(t.splits[3], QStringLiteral(".17"));
    EXPECT_EQ(t.text1, QStringLiteral(".50"));
    // No entry was passed with false, so slot 1 has no swims to divide by. Its share is written as
    // a bare 0% and its seconds stay empty.
    EXPECT_EQ(t.splits[1], QStringLiteral("0%"));
    EXPECT_EQ(t.splits[4], QString());
    EXPECT_EQ(t.text2, QString());

    TeamSummaryTotals all;
    // The same kind of entry with false lands in slot 1. One swim, improved, gives 100.00%, with
    // the two decimals that the zero share lacks.
    teamSummaryEntry({"31.00", "", "30.00", false}, all, athlete);
    EXPECT_EQ(teamSummaryTeamRow(all).splits[1], QStringLiteral("100.00%"));
    const TeamSummaryTeamTexts empty = teamSummaryTeamRow(TeamSummaryTotals());
    EXPECT_EQ(empty.relay[0], QStringLiteral("0"));
    EXPECT_EQ(empty.splits[0], QStringLiteral("0%"));
}

// Adds nothing to the fixture but gives the database tests a suite name of their own; GoogleTest
// does not let TEST and TEST_F share one suite.
class TeamSummaryReport : public SpecialTest
{
};

TEST_F(TeamSummaryReport, TeamSummaryCoversEveryTeamWhateverTeamIsChosen)
{
    addEntry({.athlete = 101, .event = 1, .seed = "31.00", .final = "30.00"});
    addEntry({.athlete = 102, .event = 1, .seed = "31.00", .final = "32.00"});
    SpecialReportOptions o = options(4);
    // Chooses a single team, which this form of the report has to ignore: all three teams are
    // expected below, even UNATTACHED, which has no swims.
    o.comboteamIndex = 2;
    SpecialReportRun r = run(1, 4);
    TEAMSUMMARYII(o, r, {});
    // The table's RELAY columns count from 1 while the relay array counts from 0, so RELAY1 is the
    // swims and RELAY7 the improved swims. Ann Avery went from 31.00 to 30.00 and gives 1 1; Beth
    // Brook slowed to 32.00 and gives 1 0.
    EXPECT_EQ(column(QStringLiteral("SELECT \"ORDER\" || ' ' || TEAM || ' ' || RELAY1 || ' ' || RELAY7 FROM hstable ORDER BY rowid")),
              QStringList({"1 Aqua Bears 1 1", "2 UNATTACHED 0 0", "3 Westside Waves 1 0"}));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].path, home() + QStringLiteral("/zarnsummary2.rpt"));
    // Asserted before the text is read, so that a template that failed to load stops the test with
    // its own error.
    ASSERT_TRUE(printed[0].model) << printed[0].error.toStdString();
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QLatin1String("Team Summary"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Westside Waves"))) << text.toStdString();
}

TEST_F(TeamSummaryReport, DetailedSummaryOfOneTeamLeavesDivingOutAndEndsWithItsTeamRow)
{
    addEntry({.athlete = 106, .event = 2, .seed = "75.00", .prelim = "62.66"});
    addEntry({.athlete = 101, .event = 1, .seed = "65.00", .final = "60.00"});
    addEntry({.athlete = 101, .event = 4, .seed = "200.00", .final = "250.00"}); // diving: left out
    // The scratched flag drops this entry although it holds good times. Counted, its 6.00 gain
    // would move Ann Avery's average from 5.00 to 5.50 and add a third detail row.
    addEntry({.athlete = 101, .event = 2, .seed = "70.00", .prelim = "65.00", .final = "64.00", .scratched = true});
    addEntry({.athlete = 102, .event = 1, .seed = "31.00", .final = "30.00"}); // another team
    SpecialReportOptions o = options(5);
    o.comboteamIndex = 1; // Aqua Bears
    o.chkcapitalize = true;
    o.ChkCapTeams = true;
    SpecialReportRun r = run(1, 4);
    TEAMSUMMARYII(o, r, {});
    // The dash marks NULL, so the last row shows that a team row leaves both improvement columns
    // unset. The swimmers' rows come before it, and not in the order the entries were added.
    EXPECT_EQ(column(QStringLiteral("SELECT \"ORDER\" || '|' || TEAM || '|' || ifnull(NAMEE, '') || '|' || ifnull(EVNUM, '') "
                                    "|| '|' || ifnull(cut4, '-') || '|' || ifnull(cut5, '-') FROM hstable ORDER BY rowid")),
              QStringList({"1|AQUA BEARS|AVERY, ANN|1|    5.00|5.00 Seconds per Event",
                           "1|AQUA BEARS|ROE, KIMMY|2|  :12.34|12.34 Seconds per Event", "1|AQUA BEARS|||-|-"}));
    EXPECT_TRUE(value(QStringLiteral("SELECT EVENT FROM hstable WHERE EVNUM = '1'")).toString().startsWith(QLatin1String("1 ")));
    // The team row is the one without a name. Its figures come from the two listed swims alone:
    // both improved, so 100.00%, and 5.00 + 12.34 = 17.34 seconds.
    EXPECT_EQ(value(QStringLiteral("SELECT RELAY1 || ' ' || RELAY7 || ' ' || splits1 || ' ' || splits3 FROM hstable "
                                   "WHERE NAMEE IS NULL"))
                  .toString(),
              QStringLiteral("2 2 100.00% 17.34"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].path, home() + QStringLiteral("/zarnsummary1.rpt"));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QLatin1String("AVERY, ANN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Seconds per Event"))) << text.toStdString();
}

TEST_F(TeamSummaryReport, NoTeamsStillPrintsTheHeader)
{
    SpecialReportOptions o = options(5);
    // Leaves just the entry for all teams in the list, so there is no team to report on. Unlike
    // the records report, this one still sends a print job when it has no rows, and the meet's
    // name on it must come from the header.
    o.comboteam = QStringList{QStringLiteral("ALL TEAMS")};
    SpecialReportRun r = run(1, 4);
    TEAMSUMMARYII(o, r, {});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM hstable")).toInt(), 0);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printedLines().join(QLatin1Char('\n')).contains(QLatin1String("Spring Dual")));
}
