// The relay teams of a mixed event (athletes of sex "X") in every way a run scores, and one section per
// age group whatever the pass.

#include "scoringruntest.h"

#include "platform/db/database.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

// Each section of the score rows: "[title|group]", then "initials points (place)" by place.
QStringList sections()
{
    QStringList out;
    // Places are ordered through val() so that 10 doesn't come before 2, and equal places by the
    // third column, the team or the name, which keeps the order of ties fixed.
    Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
        "SELECT \"SEQUENCE\", RECORD1, CASE WHEN IR = 'I' THEN TEAM ELSE NAMEE END, POINTS, PLACE, "
        "\"GROUP\" FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\", val(PLACE), 3"));
    // Rows with SEQUENCE 0 get no heading because the counter starts there. The projection from
    // seed times relies on this: its expected list has scores but no title.
    int section = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // A new section starts when the number changes, not the title. Two divisions with the same
        // title therefore still give two headings.
        if (rs.field(0).toInt() != section) {
            section = rs.field(0).toInt();
            out << QStringLiteral("[") + rs.field(1).toString().trimmed() + QStringLiteral("|") +
                       rs.field(5).toString().trimmed() + QStringLiteral("]");
        }
        out << rs.field(2).toString().trimmed() + QLatin1Char(' ') + rs.field(3).toString() +
                   QStringLiteral(" (") + rs.field(4).toString() + QLatin1Char(')');
    }
    return out;
}

// A girls' 9-10 event and a mixed 9-10 200 relay, each won by ALD with BIR second; individual points 6
// and 4, relay points 12 and 8, for the meet and for divisions 1 and 2 (both teams in each).
class MixedRelayTest : public ScoringRunTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then teams, athletes and events, and last the results that
        // refer to them by number.
        ScoringRunTest::SetUp();
        addTeam(1, QStringLiteral("Aldermoor"), QStringLiteral("ALD"));
        addTeam(2, QStringLiteral("Birchfield"), QStringLiteral("BIR"));
        athlete(1, "Ash", "F", 1);
        athlete(2, "Birch", "F", 2);
        // A relay team is entered as an athlete named after its team, with sex "X", a relay letter
        // and "R".
        athlete(3, "Aldermoor", "X", 1, "A", "R");
        athlete(4, "Birchfield", "X", 2, "A", "R");
        event(1, "GIRLS");
        event(2, "MIXED", "R");
        // Brings sx in line with the sex of the athletes entered: "F" for the girls' event and "X"
        // for the mixed relay.
        exec(QStringLiteral("UPDATE events SET sx = 'F' WHERE eventnum = 1"));
        exec(QStringLiteral("UPDATE events SET sx = 'X', eventdist = 200 WHERE eventnum = 2"));
        result(1, 1, "30.00", 1);
        result(2, 1, "31.00", 2);
        result(3, 2, "120.00", 1);
        result(4, 2, "121.00", 2);
        // Seed times equal to the final times make the projection based on seeding give the same
        // order, so ALD still leads BIR by 18 to 12.
        exec(QStringLiteral("UPDATE entries SET SEEDTIME = FINALTIME"));
        // Division 0 holds the points of the whole meet, used when divisions are off. With equal
        // tables in all three, a division's section must show the same totals as the meet.
        for (int division = 0; division <= 2; ++division) {
            pointValues({6, 4}, division);
            pointValues({12, 8}, division, "RELAY");
        }
        // Starts at 1 because 0 stands for the meet and has no row in divisions.
        for (int division = 1; division <= 2; ++division)
            exec(
                QStringLiteral(
                    "INSERT INTO divisions (NUM, TEAM, TEXT1, TYPE) VALUES (?, 1, '', '1'), (?, 2, '', '1')"),
                {division, division});
    }
    QStringList teamScores()
    {
        // Rows come in the order they were written. A whole total reads as "18.0" because SQLite
        // turns a real number into text with a decimal.
        return column(
            QStringLiteral("SELECT trim(teaminitials) || ' ' || teamscore FROM teamscores ORDER BY rowid"));
    }
};

TEST_F(MixedRelayTest, TheRelayTeamsScoreOnceInTheCombinedPassAndNeverInAMaleOrFemalePass)
{
    struct Case {
        const char* name;
        // 0 scores teams and 1 individuals. The last test of this fixture passes 2 and gets both
        // kinds of section.
        int teamIndiv;
        // 1 is combined, 2 male and 4 female, and they add up: 7 asks for all three. The male part
        // of 7 leaves no section here, since no male athlete has a result.
        int scoreType;
        int ages;       // 0 none, 1 event age groups
        bool divisions; // multiple-division scoring
        bool sequence;  // in the order of a predefined sequence
        bool seeding;   // "Score Based on Seeding"
        QStringList sections;
        // What the two relay entries of event 2 hold after the run, in scoreplace and FINALPOINTS.
        QStringList relayPlaces;
        QStringList relayPoints;
    };
    // The untouched and unscored values are exactly what the reset at the top of the loop writes,
    // so they show that a run left the relay entries alone.
    const QStringList placed{"1", "2"}, untouched{"0", "0"};
    const QStringList scored{"12", "8"}, unscored{"", ""};
    // Combined totals add both events: ALD 6 + 12 = 18 and BIR 4 + 8 = 12. A relay counted twice
    // would give 30 and 20. Female totals are the girls' event alone, 6 and 4. In the combined
    // individual case the sections list only swimmers, yet the relay entries still receive their
    // places and points.
    const Case cases[] = {
        {"combined",
         0,
         1,
         0,
         false,
         false,
         false,
         {"[COMBINED TEAM SCORES|]", "ALD 18.000 (1)", "BIR 12.000 (2)"},
         placed,
         scored},
        {"female only",
         0,
         4,
         0,
         false,
         false,
         false,
         {"[FEMALE TEAM SCORES|]", "ALD 6.000 (1)", "BIR 4.000 (2)"},
         untouched,
         unscored},
        {"male only", 0, 2, 0, false, false, false, {}, untouched, unscored},
        {"combined, male and female",
         0,
         7,
         0,
         false,
         false,
         false,
         {"[COMBINED TEAM SCORES|]", "ALD 18.000 (1)", "BIR 12.000 (2)", "[FEMALE TEAM SCORES|]",
          "ALD 6.000 (1)", "BIR 4.000 (2)"},
         placed,
         scored},
        {"combined by event age groups",
         0,
         1,
         1,
         false,
         false,
         false,
         {"[COMBINED TEAM Age Group 9-10|9-10]", "ALD 18.000 (1)", "BIR 12.000 (2)"},
         placed,
         scored},
        {"female by event age groups",
         0,
         4,
         1,
         false,
         false,
         false,
         {"[FEMALE TEAM Age Group 9-10|9-10]", "ALD 6.000 (1)", "BIR 4.000 (2)"},
         untouched,
         unscored},
        {"combined by event age groups in sequence order",
         0,
         1,
         1,
         false,
         true,
         false,
         {"[COMBINED TEAM Age Group 9-10|9-10]", "ALD 18.000 (1)", "BIR 12.000 (2)"},
         placed,
         scored},
        {"combined over two divisions",
         0,
         1,
         0,
         true,
         false,
         false,
         {"[COMBINED TEAM SCORES|]", "ALD 18.000 (1)", "BIR 12.000 (2)", "[COMBINED TEAM SCORES|]",
          "ALD 18.000 (1)", "BIR 12.000 (2)"},
         placed,
         scored},
        {"female over two divisions",
         0,
         4,
         0,
         true,
         false,
         false,
         {"[FEMALE TEAM SCORES|]", "ALD 6.000 (1)", "BIR 4.000 (2)", "[FEMALE TEAM SCORES|]", "ALD 6.000 (1)",
          "BIR 4.000 (2)"},
         untouched,
         unscored},
        {"combined individuals",
         1,
         1,
         0,
         false,
         false,
         false,
         {"[COMBINED INDIVIDUAL SCORES|]", "ASH, ANN 6.000 (1)", "BIRCH, ANN 4.000 (2)"},
         placed,
         scored},
        // Projected from the seed times: every sex together, so the relays once.
        {"based on seeding",
         0,
         1,
         0,
         false,
         false,
         true,
         {"ALD 18.000 (1)", "BIR 12.000 (2)"},
         untouched,
         unscored},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all of them share the checks below.
        SCOPED_TRACE(c.name);
        // Places and points of the previous case would otherwise remain, and a case that expects
        // untouched relays would fail on them.
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = ''"));
        exec(QStringLiteral("DELETE FROM teamscores"));
        exec(QStringLiteral("DELETE FROM allsequences"));
        // Fresh options keep the divisions, age groups or sequence of one case from reaching the
        // next.
        options = ScoringScreenOptions{};
        options.optages = c.ages;
        options.optmultdiv = c.divisions ? 2 : 1;
        // 1 scores from the seed times, 3 from the results.
        options.opttype = c.seeding ? 1 : 3;
        if (c.sequence) {
            exec(QStringLiteral(
                "INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM) VALUES (7, 1, 1), (7, 2, 2)"));
            // The leading 0 isn't an event: the count is 2 although the list has three entries,
            // and events 1 and 2 stand at indexes 1 and 2.
            state.SequenceOrder = {0, 1, 2};
            state.SequenceEventCount = 2;
            options.optsequence = 2;
            // The choice carries its sequence number behind a name padded to 40 characters. The 7
            // has to match SEQU in the rows inserted above.
            options.ComboSequences = QStringLiteral("Finals").leftJustified(40) + QStringLiteral("7    ");
        }
        // Only the male pass expects no sections. It ends with a message, which has to be
        // announced before the run.
        if (c.sections.isEmpty())
            expectMsg(QString(), QString::fromLatin1(scoringmsg::NoScoringData), vb::OK);
        run(c.teamIndiv, c.scoreType, 1, c.sequence ? 2 : 10);
        // Checked inside the loop so that a message that failed to appear is reported under its
        // own case.
        verifyPrompts();
        EXPECT_EQ(sections(), c.sections);
        EXPECT_EQ(placesOf(2), c.relayPlaces);
        // The male pass doesn't reach the girls' event, and a projection stores no points in the
        // entries. Every other case gives 6 and 4.
        EXPECT_EQ(pointsOf(2), c.relayPoints);
        // The swimmers of the girls' event keep their own places in every case.
        EXPECT_EQ(pointsOf(1), c.scoreType == 2 || c.seeding ? unscored : QStringList({"6", "4"}));
    }
    // The scoreboard's table holds the combined totals with the relays counted once.
    exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = ''"));
    // The last case left seeding switched on, so the options are reset to score the results again.
    options = ScoringScreenOptions{};
    run(0, 1);
    EXPECT_EQ(teamScores(), QStringList({"ALD 18.0", "BIR 12.0"}));
}

TEST_F(MixedRelayTest, AMultiAgeMixedRelayScoresTheRelayTeamsOfEachSubEventOnce)
{
    // The mixed relay split into sub events A (9-10) and B (11-12), each won by ALD with BIR second.
    exec(QStringLiteral("DELETE FROM events WHERE eventnum = 2"));
    // The results from SetUp belong to the undivided relay. Athletes 3 and 4 stay and are entered
    // again below.
    exec(QStringLiteral("DELETE FROM entries WHERE EVENT = 2"));
    // Both rows keep event number 2 and differ in the sub letter and its ages, "9-10" for A and
    // "11-12" for B.
    for (const char* sub : {"A", "B"}) {
        Event e;
        e.number = 2;
        e.sx = QStringLiteral("X");
        e.sex = QStringLiteral("MIXED");
        e.ir = QStringLiteral("R");
        e.distance = 200;
        e.stroke = QStringLiteral("FREE RELAY");
        e.sub = QString::fromLatin1(sub);
        e.subLow = QString::fromLatin1(*sub == 'A' ? "9" : "11");
        e.subHigh = QString::fromLatin1(*sub == 'A' ? "10" : "12");
        e.subAgeGroup = e.subLow + QLatin1Char('-') + e.subHigh;
        addEvent(e);
    }
    // Runs after both rows exist, so that one statement marks the two sub events alike.
    exec(
        QStringLiteral("UPDATE events SET multiage = 'YES', completeres = 'Y', score = 'YES', \"DESC\" = '1' "
                       "WHERE eventnum = 2"));
    athlete(5, "Aldermoor", "X", 1, "B", "R");
    athlete(6, "Birchfield", "X", 2, "B", "R");
    result(3, 2, "120.00", 1);
    result(4, 2, "121.00", 2);
    result(5, 2, "110.00", 1);
    result(6, 2, "111.00", 2);
    // All four entries share event 2, and MULTI tells them apart: 1 puts teams 3 and 4 in sub
    // event A, 2 puts teams 5 and 6 in B.
    exec(QStringLiteral("UPDATE entries SET MULTI = 1 WHERE ATHLETEID IN (3, 4)"));
    exec(QStringLiteral("UPDATE entries SET MULTI = 2 WHERE ATHLETEID IN (5, 6)"));
    run(0, 1);
    // The girls' event plus two relays: 6 + 12 + 12 = 30 for ALD and 4 + 8 + 8 = 20 for BIR.
    EXPECT_EQ(sections(), QStringList({"[COMBINED TEAM SCORES|]", "ALD 30.000 (1)", "BIR 20.000 (2)"}));
    // Each sub event is placed on its own. Ranked together by time, the teams of B with 110 and
    // 111 would push those of A to places 3 and 4.
    EXPECT_EQ(placesOf(2), QStringList({"1", "2", "1", "2"}));
    EXPECT_EQ(pointsOf(2), QStringList({"12", "8", "12", "8"}));
    // By event age groups: each sub event's relays in the group of its ages.
    options.optages = 1;
    // Runs on entries that are already scored, so points from the earlier run must not be added
    // again. Ages 9-10 combine the girls' event with relay A, 6 + 12 = 18, while 11-12 has relay B
    // alone, 12.
    run(0, 1);
    EXPECT_EQ(sections(),
              QStringList({"[COMBINED TEAM Age Group 9-10|9-10]", "ALD 18.000 (1)", "BIR 12.000 (2)",
                           "[COMBINED TEAM Age Group 11-12|11-12]", "ALD 12.000 (1)", "BIR 8.000 (2)"}));
    // A female pass leaves them out.
    exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = ''"));
    options.optages = 0;
    run(0, 4);
    EXPECT_EQ(sections(), QStringList({"[FEMALE TEAM SCORES|]", "ALD 6.000 (1)", "BIR 4.000 (2)"}));
    EXPECT_EQ(placesOf(2), QStringList({"0", "0", "0", "0"}));
}

TEST_F(MixedRelayTest, AFemaleRunByEventAgeGroupsGivesOneSectionForAGirlsAndAMixedGroupOfTheSameAges)
{
    // The girls' 9-10 and the mixed 9-10 events make two groups of the same ages and title.
    const QString folder = home();
    // The run also writes scores.slx to this folder. Both setup values have to be set before it
    // starts.
    meetState().SetupValues[SetupTimerOptions] = QStringLiteral("19");
    meetState().SetupValues[SetupTimerFileFolder] = folder;
    options.optages = 1;
    options.chkscoretype = {0, 0, 1, 0};
    // 2 asks for team and individual sections together, 4 for the female pass.
    run(2, 4);
    // One team and one individual section, although two events have the ages 9-10. A section per
    // event would repeat the headings.
    EXPECT_EQ(sections(), QStringList({"[FEMALE TEAM Age Group 9-10|9-10]", "ALD 6.000 (1)", "BIR 4.000 (2)",
                                       "[FEMALE INDIVIDUAL Age Group 9-10|9-10]", "ASH, ANN 6.000 (1)",
                                       "BIRCH, ANN 4.000 (2)"}));
    // Each team has two lines, one with its initials and one with its name in capitals cut to
    // eight characters, as in ALDERMOO. A file that can't be read becomes an empty list and fails
    // the comparison.
    EXPECT_EQ(readLines1252(QDir(folder).filePath(QStringLiteral("scores.slx"))).value_or(QStringList()),
              QStringList({"10;S;F", "1;ALD;6.000", "1;ALDERMOO;6.000", "2;BIR;4.000", "2;BIRCHFIE;4.000"}));
    // The second group of the same ages must not add the totals again, which would make ALD 12.0.
    EXPECT_EQ(teamScores(), QStringList({"ALD 6.0", "BIR 4.0"}));
}

} // namespace
