// Multiple-division scoring through the run's entry point: each division's teams, method, point
// values, ties, per-team limits, heats and the divisions a run visits.

#include "scoringruntest.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/scriptedprompts.h"

#include <QMap>

#include <gtest/gtest.h>

namespace
{

// Builds a small meet in the database, runs the scoring and reads the totals back from the report
// table. A test adds events, divisions and point values as well as swims, since a division's
// points come from its own values.
class DivisionRunTest : public ScoringRunTest
{
protected:
    void SetUp() override
    {
        ScoringRunTest::SetUp();
        addTeam(1, QStringLiteral("Alpha"), QStringLiteral("A"));
        addTeam(2, QStringLiteral("Bravo"), QStringLiteral("B"));
        addTeam(3, QStringLiteral("Charlie"), QStringLiteral("C"));
        addTeam(4, QStringLiteral("Unattached"), QStringLiteral("UNAT"));
        // Turns on scoring by division for the tests of this fixture.
        options.optmultdiv = 2;
    }
    // The defaults describe an attached girl in heat 1, so a test spells out only what matters to
    // it.
    struct Swim {
        int team;
        const char* time;
        int heat = 1;
        bool unat = false;
        const char* sex = "F";
    };
    // Event 1 (or `ev`) with these swims, placed in the order given.
    void swims(const QVector<Swim>& list, int ev = 1, const char* ir = "I")
    {
        // Stored places follow list order even when times are equal, so a tie has to be recognised
        // from the times, not from the places.
        int place = 0;
        for (const Swim& s : list) {
            // Each swim gets a new athlete, all under the same name. A swimmer with two swims
            // needs a direct insert into entries.
            const int id = ++nextId;
            athlete(id, "Swimmer", s.sex, s.team, "Ann", ir);
            // The athlete keeps the team given; only the flag marks the swim as unattached.
            if (s.unat)
                exec(QStringLiteral("UPDATE athletes SET UNAT = -1 WHERE ID = ?"), {id});
            result(id, ev, s.time, ++place, s.heat);
        }
    }
    void division(int num, std::initializer_list<int> teams, const char* type = "1")
    {
        // A null type is stored as NULL, which stands for a setup saved without a method.
        for (int t : teams)
            exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM, TEXT1, TYPE) VALUES (?, ?, ?, ?)"),
                 {num, t, QStringLiteral("Division %1").arg(num), type ? QVariant(QString::fromLatin1(type)) : QVariant()});
    }
    // The first section's team totals by initials.
    QMap<QString, QString> totals(int section = 1)
    {
        QMap<QString, QString> out;
        // NEXT = 555 picks the rows that carry totals, and SEQUENCE is the section, one per
        // division scored.
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT NAMEE, POINTS FROM hstable WHERE \"NEXT\" = 555 AND \"SEQUENCE\" = ?"), {section});
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.field(0).toString().trimmed(), rs.field(1).toString());
        return out;
    }
    // Clears what one case leaves for the next. The teams stay, and nextId goes on counting. The
    // limit texts also stay, so a case that sets optrestricted to 2 must fill in the limit it
    // uses.
    void reset()
    {
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM athletes"));
        exec(QStringLiteral("DELETE FROM divisions"));
        exec(QStringLiteral("DELETE FROM points"));
        exec(QStringLiteral("DELETE FROM events"));
        options.optrestricted = 1;
        options.ChkHeat1 = options.chkLastHeat = 0;
        meetState().SetupValues[SetupFeatureFlagP] = QString();
    }
    int nextId = 0;
};

using Totals = QMap<QString, QString>;

TEST_F(DivisionRunTest, EachCaseRanksTheEventForTheDivisionAndSharesTies)
{
    // The setup is a function so that it runs after reset(), not while the list is being built.
    struct Case {
        const char* name;
        std::function<void()> set;
        Totals expected;
    };
    const QVector<Case> cases = {
        {"method 1: places among everybody",
         [&] {
             // Charlie is outside the division but still takes place 1, so Alpha scores 8 for
             // place 2 and Bravo 6 for place 3.
             event(1);
             division(1, {1, 2}, "1");
             pointValues({10, 8, 6}, 1);
             swims({{3, "30.00"}, {1, "31.00"}, {2, "32.00"}});
         },
         {{"A", "8.000"}, {"B", "6.000"}}},
        {"method 2: the division's teams only",
         [&] {
             // The same swims as with method 1, but Charlie is dropped before ranking: Alpha moves
             // up to 10 and Bravo to 8.
             event(1);
             division(1, {1, 2}, "2");
             pointValues({10, 8, 6}, 1);
             swims({{3, "30.00"}, {1, "31.00"}, {2, "32.00"}});
         },
         {{"A", "10.000"}, {"B", "8.000"}}},
        {"ties at 2-3 and 4-5",
         [&] {
             // Tied swims share the values of the places they cover. Places 2-3 give (8 + 6) / 2 =
             // 7 each, so Bravo has 14; places 4-5 give (5 + 4) / 2 = 4.5 each, so Alpha has 10 +
             // 9 = 19.
             event(1);
             division(1, {1, 2});
             pointValues({10, 8, 6, 5, 4}, 1);
             swims({{1, "30.00"}, {2, "31.00"}, {2, "31.00"}, {1, "32.00"}, {1, "32.00"}});
         },
         {{"A", "19.000"}, {"B", "14.000"}}},
        {"three tied at 5-7 beyond the last value",
         [&] {
             // Places without a value count as 0 in the share: (4 + 0 + 0) / 3 for each of Bravo's
             // three swims, 4.000 together. Alpha has 10 + 8 + 6 + 5 = 29.
             event(1);
             division(1, {1, 2});
             pointValues({10, 8, 6, 5, 4}, 1);
             swims({{1, "30.00"}, {1, "30.10"}, {1, "30.20"}, {1, "30.30"}, {2, "31.00"}, {2, "31.00"}, {2, "31.00"}});
         },
         {{"A", "29.000"}, {"B", "4.000"}}},
        {"twelve tied, a value for place 1 only",
         [&] {
             event(1);
             division(1, {1, 2});
             pointValues({10}, 1);
             QVector<Swim> list;
             for (int i = 0; i < 12; ++i)
                 list.push_back({i < 6 ? 1 : 2, "30.00"});
             swims(list);
         },
         {{"A", "5.000"}, {"B", "4.167"}}},
        {"element 54: two of a team, three when all are one team's",
         [&] {
             // The element overrides the limit of 4 in the box. In event 1 Alpha scores twice, 10
             // + 8, and its third swim gets nothing. In event 2 only Alpha swims, so three score,
             // 10 + 8 + 6. Together that is 42.
             event(1);
             division(1, {1, 2});
             pointValues({10, 8, 6, 5}, 1);
             meetState().SetupValues[SetupFeatureFlagP] = QStringLiteral("Y");
             options.optrestricted = 2;
             options.txtindiv = QStringLiteral("4");
             swims({{1, "30.00"}, {1, "30.10"}, {2, "30.20"}, {1, "30.30"}});
             event(2);
             swims({{1, "30.00"}, {1, "30.10"}, {1, "30.20"}, {1, "30.30"}}, 2);
         },
         {{"A", "42.000"}, {"B", "6.000"}}},
        {"a relay limit from the box",
         [&] {
             // Alpha's first two relays score 14 + 10, and the third is dropped without using up a
             // place. Bravo therefore moves from fourth to third and gets 8; in fourth place there
             // would be no value for it.
             event(1, "GIRLS", "R");
             division(1, {1, 2});
             pointValues({14, 10, 8}, 1, "RELAY");
             options.optrestricted = 2;
             options.txtrelay = QStringLiteral("2");
             swims({{1, "120.00"}, {1, "121.00"}, {1, "122.00"}, {2, "123.00"}}, 1, "R");
         },
         {{"A", "24.000"}, {"B", "8.000"}}},
        {"an unattached athlete scores for the division's UNAT team",
         [&] {
             // The unattached swimmer is on Charlie, which is not in the division, yet the swim
             // counts because team 4 is. The 10 points go to UNAT, not to Charlie.
             event(1);
             division(1, {1, 4});
             pointValues({10, 8}, 1);
             swims({{3, "30.00", 1, true}, {1, "31.00"}});
         },
         {{"UNAT", "10.000"}, {"A", "8.000"}}},
        {"first heat of a timed final",
         [&] {
             // Only heat 1 is ranked. Alpha's 30.00 from heat 2 is the fastest swim of the event
             // but takes neither a place nor points.
             event(1);
             division(1, {1, 2});
             pointValues({10, 8}, 1);
             options.ChkHeat1 = 1;
             swims({{1, "30.00", 2}, {2, "31.00", 1}, {1, "32.00", 1}});
         },
         {{"B", "10.000"}, {"A", "8.000"}}},
        {"last heat of a timed final",
         [&] {
             // The last heat is the highest heat number among the swims, here 3, so Alpha's 30.00
             // from heat 2 is left out.
             event(1);
             division(1, {1, 2});
             pointValues({10, 8}, 1);
             options.chkLastHeat = 1;
             swims({{1, "30.00", 2}, {2, "31.00", 3}, {1, "32.00", 3}});
         },
         {{"B", "10.000"}, {"A", "8.000"}}},
        {"a prelim-final event: final heat 2 ahead, the heat boxes without effect",
         [&] {
             // Heat 2 ranks ahead of heat 1 whatever the times: Bravo's 33.00 and 34.00 take 10 +
             // 8, and Alpha's faster 30.00 gets 6. Had the first-heat box applied, Bravo would
             // have scored nothing.
             event(1);
             exec(QStringLiteral("UPDATE events SET \"DESC\" = '5'"));
             division(1, {1, 2});
             pointValues({10, 8, 6}, 1);
             options.ChkHeat1 = 1;
             swims({{1, "30.00", 1}, {2, "33.00", 2}, {2, "34.00", 2}});
         },
         {{"B", "18.000"}, {"A", "6.000"}}},
        {"diving: highest score first, 10 or less not ranked",
         [&] {
             // The order comes from the scores, not from the stored places: 300.10 wins although
             // it was entered second. The 9.50 gets nothing even though a value for place 3 is
             // free.
             event(1, "GIRLS", "I", "Y", "DIVING");
             division(1, {1, 2});
             pointValues({10, 8, 6}, 1);
             swims({{1, "250.50"}, {2, "300.10"}, {1, "9.50"}});
         },
         {{"B", "10.000"}, {"A", "8.000"}}},
        // The diving save writes each diver's dive order into the heat: the heat options leave a
        // diving event whole, the divers of one seeded heat and of two alike.
        {"diving with the first heat option: every diver scored",
         [&] {
             // Scoring heat 1 alone would leave just Bravo's dive. With the whole event ranked,
             // Alpha has 10 + 6 and Bravo 8.
             event(1, "GIRLS", "I", "Y", "DIVING");
             division(1, {1, 2});
             pointValues({10, 8, 6}, 1);
             options.ChkHeat1 = 1;
             swims({{1, "250.50", 3}, {2, "240.10", 1}, {1, "230.00", 2}});
         },
         {{"A", "16.000"}, {"B", "8.000"}}},
        {"diving with the last heat option: every diver scored",
         [&] {
             // Scoring the last heat alone would leave just the 250.50 dive.
             event(1, "GIRLS", "I", "Y", "DIVING");
             division(1, {1, 2});
             pointValues({10, 8, 6}, 1);
             options.chkLastHeat = 1;
             swims({{1, "250.50", 3}, {2, "240.10", 1}, {1, "230.00", 2}});
         },
         {{"A", "16.000"}, {"B", "8.000"}}},
    };
    for (const Case& c : cases) {
        reset();
        c.set();
        // The event range runs to 2 because the element 54 case has a second event.
        run(0, 4, 1, 2);
        EXPECT_EQ(totals(), c.expected) << c.name;
    }
}

TEST_F(DivisionRunTest, IndividualsOfADivisionAreListedWithoutAgesAndBeyondTheTableWithNothing)
{
    event(1);
    event(2);
    division(1, {1, 2});
    pointValues({10}, 1);
    swims({{1, "30.00"}, {2, "31.00"}}, 1);
    // Gives the first athlete, id 1, a second win; swims() would have created someone new. The two
    // wins make 10 + 10 = 20.
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, FINALTIME, FINALPLACE, FINALHEAT, EXHIBITION, scr, "
                        "Bonus, MULTI, finalscr) VALUES (1, 2, '29.00', 1, 1, 0, 0, 0, 0, 'N')"));
    run(1, 4, 1, 2);
    // In an individual listing the TEAM column holds the swimmer's name. The runner-up has no
    // points and does not appear.
    EXPECT_EQ(report("TEAM"), QStringList({"SWIMMER, ANN                  "}));
    EXPECT_EQ(report("POINTS"), QStringList({"20.000"}));
    EXPECT_EQ(state.IndivCount, 2); // the second swimmer listed with 0
    EXPECT_EQ(report("AGE"), QStringList({"     "}));
}

TEST_F(DivisionRunTest, ARunScoresEveryDivisionThatHasRowsAndTriesNumbersUpToEleven)
{
    event(1);
    // Number 3 is left out to show that a gap does not end the run.
    for (int d : {1, 2, 4}) {
        division(d, {1, 2});
        pointValues({10, 8}, d);
    }
    swims({{1, "30.00"}, {2, "31.00"}});
    run(0, 4, 1, 1);
    // Two rows per division, one for each of its teams.
    EXPECT_EQ(report("RECORD1"),
              QStringList({"FEMALE TEAM SCORES         Division 1", "FEMALE TEAM SCORES         Division 1",
                           "FEMALE TEAM SCORES         Division 2", "FEMALE TEAM SCORES         Division 2",
                           "FEMALE TEAM SCORES         Division 4", "FEMALE TEAM SCORES         Division 4"}));
    EXPECT_EQ(state.CurScoreDivision, 11);
    EXPECT_EQ(report("cut1").size(), 6);
}

TEST_F(DivisionRunTest, RowsWithoutAMethodAreToldEachAndStoredAsMethodTwo)
{
    event(1);
    division(1, {1, 2}, nullptr);
    pointValues({10, 8, 6}, 1);
    swims({{3, "30.00"}, {1, "31.00"}, {2, "32.00"}});
    // The message is expected twice because the division has two team rows, and each one lacks a
    // method.
    expectMsg(QString(), QStringLiteral("Please double check your Scoring Division setup'"), vb::OK);
    expectMsg(QString(), QStringLiteral("Please double check your Scoring Division setup'"), vb::OK);
    run(0, 4, 1, 1);
    verifyPrompts();
    EXPECT_EQ(column(QStringLiteral("SELECT TYPE FROM divisions ORDER BY rowid")), QStringList({"2", "2"}));
    // These are method 2 totals; under method 1 Charlie would hold place 1 and leave 8 and 6.
    EXPECT_EQ(totals(), Totals({{"A", "10.000"}, {"B", "8.000"}}));
    run(0, 4, 1, 1); // repaired: nothing more is asked
    verifyPrompts();
}

TEST_F(DivisionRunTest, WithALimitTheKeptSwimsOfTheLastEventAreListed)
{
    event(1);
    division(1, {1, 2});
    pointValues({10, 8, 6}, 1);
    options.optrestricted = 2;
    options.txtindiv = QStringLiteral("1");
    // With a limit of 1, Alpha's 30.50 is dropped and Bravo moves up from third to second for 8
    // points.
    swims({{1, "30.00"}, {1, "30.50"}, {2, "31.00"}});
    run(0, 4, 1, 1);
    EXPECT_EQ(totals(), Totals({{"A", "10.000"}, {"B", "8.000"}}));
    QStringList kept;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT TEAM, PLACE, \"TIME\" FROM hstable1 ORDER BY val(\"ORDER\")"));
    for (; !rs.eof(); rs.moveNext())
        kept << rs.field(0).toString() + QLatin1Char('|') + rs.field(1).toString() + QLatin1Char('|') +
                    rs.field(2).toString();
    // PLACE is the place after the limit was applied: Bravo is listed as 2, although its entry was
    // stored with place 3.
    EXPECT_EQ(kept, QStringList({"Alpha|1|30.00", "Bravo|2|31.00"}));
}

TEST_F(DivisionRunTest, AMixedEventInACombinedPassAddsEachSwimOnce)
{
    event(1, "MIXED");
    division(1, {1, 2});
    pointValues({10, 8}, 1);
    // Girls and boys are ranked apart: Alpha has 10 + 8 and Bravo 8 + 10. One common ranking would
    // pay only the two fastest, and a swim added twice would push the totals above 18.
    swims({{1, "30.00", 1, false, "F"}, {2, "31.00", 1, false, "F"}, {2, "30.50", 1, false, "M"},
           {1, "31.50", 1, false, "M"}});
    run(0, 1, 1, 1);
    EXPECT_EQ(totals(), Totals({{"A", "18.000"}, {"B", "18.000"}}));
}

TEST_F(DivisionRunTest, DivisionPointValuesAreTheDivisionsOwnAndSilentWhenMissing)
{
    event(1);
    event(2, "GIRLS", "R");
    // Division 2 gets values for individual events but none for relays, so event 2 finds nothing
    // and must end with a count of 0.
    pointValues({9, 9, 9, 9, 9, 9}, 2);
    pointValues({50, 40, 30, 20, 10, 5, 4, 3}, 3); // another division's higher places count for nothing
    struct Case {
        int event;
        int division;
        int count;
    };
    // The count is ten more than the number of values: six give 16. Had division 3's eight been
    // used, it would be 18.
    for (const Case& c : {Case{1, 2, 16}, Case{2, 2, 0}}) {
        state.CurScoreDivision = qint16(c.division);
        // FETCHDIVPOINTS is not told the event, so it has to be loaded first.
        GetEventData(qint16(c.event));
        FETCHDIVPOINTS(state);
        EXPECT_EQ(state.PointPlaceCount, c.count) << c.event;
    }
    exec(QStringLiteral("DELETE FROM points WHERE DIVISION = 2"));
    // A zero between two values keeps its place: place 3 stays 0, place 4 keeps its 5, and the
    // four values give a count of 14.
    pointValues({10, 8, 0, 5}, 2);
    GetEventData(1);
    FETCHDIVPOINTS(state);
    EXPECT_EQ(state.PointPlaceCount, 14);
    EXPECT_EQ(state.PointsByPlace.value(3), 0.0F);
    EXPECT_EQ(state.PointsByPlace.value(4), 5.0F);
    // No division in hand: nothing changes.
    state.CurScoreDivision = 0;
    FETCHDIVPOINTS(state);
    EXPECT_EQ(state.PointPlaceCount, 14);
}

} // namespace

// A run over several divisions reads each event once for all of them; every division must still get
// what the division step gives when it scores that division alone, event by event, without the run.
TEST_F(DivisionRunTest, ARunOverDivisionsScoresEachAsTheStepAloneDoes)
{
    event(1);
    event(2);
    event(3);
    // The divisions overlap and mix both methods, so a ranking carried over from one division to
    // the next would change the totals.
    division(1, {1, 2, 4}, "1");
    division(2, {2, 3}, "2");
    division(3, {1, 3, 4}, "2");
    // First place is worth 9, 8 and 7 in divisions 1, 2 and 3, so using another division's values
    // would show.
    for (int d : {1, 2, 3})
        pointValues({double(10 - d), 8, 6, 5, 4, 3}, d);
    options.optrestricted = 2;
    options.txtindiv = QStringLiteral("2");
    swims({{1, "30.00"}, {2, "31.00"}, {2, "31.00"}, {3, "31.50"}, {1, "32.00"}, {1, "32.00"}, {4, "33.00", 1, true}},
          1);
    // Three swims of one team tie for first while the limit is 2, so tie and limit have to be
    // settled together.
    swims({{3, "29.00"}, {3, "29.00"}, {3, "29.00"}, {1, "30.00"}, {2, "30.10"}, {2, "30.10"}}, 2);
    swims({{2, "28.00"}, {1, "28.50"}, {4, "28.50", 1, true}, {3, "29.00"}, {1, "29.50"}}, 3);

    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "teams" : "individuals");
        run(kind, 1, 1, 3);
        // The run's sections, one per division, by team (teams) or by swimmer (individuals).
        QMap<int, QMap<QString, double>> byRun;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT \"SEQUENCE\", NAMEE, TEAM, POINTS FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\""));
        // Totals are added up per key. The swimmers share one name, so for individuals the
        // comparison is of the division's sum.
        for (; !rs.eof(); rs.moveNext())
            byRun[rs.field(0).toInt()][(kind == 0 ? rs.field(1) : rs.field(2)).toString().trimmed()] +=
                rs.field(3).toString().toDouble();

        for (int d : {1, 2, 3}) {
            // A fresh state for each division starts its totals at zero; they then build up over
            // the three events.
            ScoringState alone;
            alone.PassKind = qint16(kind);
            alone.PassGender = 0;
            alone.GenderLetter = QStringLiteral("F");
            alone.CurScoreDivision = qint16(d);
            for (int ev : {1, 2, 3}) {
                // The event must be set and loaded before SCOREDIV, which scores the current one.
                alone.CurScoreEvent = qint16(ev);
                GetEventData(qint16(ev));
                SCOREDIV(alone, options);
            }
            QMap<QString, double> expected;
            if (kind == 0) {
                // TeamList and TeamTotals run in parallel; the initials start at character 30 of
                // the list entry.
                for (int i = 0; i < alone.TeamCount; ++i)
                    if (alone.TeamTotals[i] > 0)
                        expected[alone.TeamList[i].mid(30, 6).trimmed()] += alone.TeamTotals[i];
            } else {
                for (int i = 0; i < alone.IndivCount; ++i)
                    if (alone.IndivTotals[i] > 0)
                        expected[alone.IndivList[i].left(30).trimmed()] += alone.IndivTotals[i];
            }
            // Two empty results would compare equal, so this makes sure that something was scored.
            ASSERT_FALSE(expected.isEmpty()) << "division " << d;
            QMap<QString, double> got = byRun.value(d);
            // Zero totals were skipped on the other side, so they are removed here too. erase
            // returns the next position, which is why the loop header does not advance.
            for (auto it = got.begin(); it != got.end();)
                it = it.value() > 0 ? std::next(it) : got.erase(it);
            ASSERT_EQ(got.keys(), expected.keys()) << "division " << d;
            // The report stores three decimals, so a shared point value may differ from the exact
            // total by up to half of the last digit.
            for (const QString& k : expected.keys())
                EXPECT_NEAR(got.value(k), expected.value(k), 0.0005) << "division " << d << ' ' << k.toStdString();
        }
    }
}
