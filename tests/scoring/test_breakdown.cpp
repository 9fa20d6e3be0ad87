// The age-group breakdown of a scoring run, driven through its entry point: event, user-defined and
// masters age groups, the events of each group, and one report section per group.

#include "scoredmeet.h"
#include "scoringruntest.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace
{

// The score rows of every section: its title and group, then "initials points (place)" for a team or
// "name points (place)" for an individual.
QStringList sectionsOf()
{
    QStringList out;
    // Sorting on val(PLACE) compares places as numbers, so 10 follows 9 and a place of 9999 comes
    // last. Ties are ordered by the third column, the printed name.
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT \"SEQUENCE\", RECORD1, CASE WHEN IR = 'I' THEN TEAM ELSE NAMEE END, POINTS, PLACE, "
                       "\"GROUP\" FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\", val(PLACE), 3"));
    // Starting at 0 makes the first row open a heading, provided its SEQUENCE is not 0. Only the
    // group is trimmed, which is why expected titles keep a blank before the bar.
    int section = 0;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(0).toInt() != section) {
            section = rs.field(0).toInt();
            out << QStringLiteral("[") + rs.field(1).toString() + QStringLiteral("|") +
                       rs.field(5).toString().trimmed() + QStringLiteral("]");
        }
        out << rs.field(2).toString().trimmed() + QLatin1Char(' ') + rs.field(3).toString() + QStringLiteral(" (") +
                   rs.field(4).toString() + QLatin1Char(')');
    }
    return out;
}

TEST_F(ScoredMeetTest, EventAgeGroupsGiveOneSectionPerGroupWhoseTotalsAddUpToTheWholeMeet)
{
    options.optages = 1;
    // The first argument picks the pass (0 team, 1 individual, 2 both) and the second the score
    // type (1 combined, 2 male, 4 female).
    run(0, 1);
    // The two sections add up to the totals of an undivided run: RIVS 17.5 + 46.5 = 64, LAKE 16.5
    // + 28.5 = 45 and UNAT 3. The test with all events in one age group expects those same totals.
    EXPECT_EQ(sectionsOf(), QStringList({"[COMBINED TEAM Age Group 8 & Under |8 & Under]", "RIVS 17.500 (1)",
                                         "LAKE 16.500 (2)", "UNAT 3.000 (9999)",
                                         "[COMBINED TEAM Age Group 9-10 |9-10]", "RIVS 46.500 (1)",
                                         "LAKE 28.500 (2)"}));
    EXPECT_EQ(options.optages, 1);
    EXPECT_EQ(view.noBreakdown, 0);
    EXPECT_EQ(shown, QStringList({"zarnscore1.rpt@0"}));
}

TEST_F(ScoredMeetTest, IndividualsOfEachAgeGroupArePlacedWithinTheirGroupAndCutToTheRowsAsked)
{
    options.optages = 1;
    run(1, 1);
    const QStringList all = report("PLACE");
    const QStringList groups = report("\"GROUP\"");
    QStringList nineTen;
    for (int i = 0; i < all.size(); ++i)
        if (groups.value(i).trimmed() == QLatin1String("9-10"))
            nineTen << all[i];
    EXPECT_EQ(nineTen, QStringList({"1", "1", "3", "4", "4", "4", "7", "7", "9", "9", "11"}));

    // The limit applies to places, not rows, and ties at the limit stay in. With places 1, 1, 3,
    // 4, 4, 4 a limit of 3 gives 3 rows, and a limit of 4 gives 6.
    struct Case {
        int shown;
        int rows;
    };
    for (const Case& c : {Case{3, 3}, Case{4, 6}}) {
        options.comboTopIndiv = c.shown;
        run(1, 1);
        int rows = 0;
        for (const QString& g : report("\"GROUP\""))
            rows += g.trimmed() == QLatin1String("9-10") ? 1 : 0;
        EXPECT_EQ(rows, c.rows) << c.shown;
    }
}

TEST_F(ScoredMeetTest, AMaleRunGivesTheBoysGroupsAndAFemaleRunTheGirls)
{
    options.optages = 1;
    run(0, 2);
    EXPECT_EQ(sectionsOf(), QStringList({"[MALE TEAM Age Group 8 & Under |8 & Under]", "RIVS 11.000 (1)",
                                         "LAKE 5.000 (2)", "[MALE TEAM Age Group 9-10 |9-10]", "RIVS 15.000 (1)",
                                         "LAKE 6.000 (2)"}));
    run(0, 4);
    const QStringList female = sectionsOf();
    ASSERT_FALSE(female.isEmpty());
    EXPECT_EQ(female.first(), "[FEMALE TEAM Age Group 8 & Under |8 & Under]");
    EXPECT_TRUE(female.contains(QStringLiteral("[FEMALE TEAM Age Group 9-10 |9-10]")));
}

TEST_F(ScoredMeetTest, EventsAllOfOneAgeGroupGiveNoBreakdownAndTheScreenShowsNone)
{
    // With one sex, age range and title for every event there is only one group, and a single
    // group is no breakdown: the run itself resets optages to 0 and scores the meet whole.
    exec(QStringLiteral("UPDATE events SET SX = 'X', LOW = '9', HIGH = '10', agegroup = '9-10'"));
    options.optages = 1;
    run(0, 1);
    EXPECT_EQ(options.optages, 0);
    EXPECT_EQ(view.noBreakdown, 1);
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED TEAM SCORES ");
    EXPECT_EQ(report("POINTS"), QStringList({"64.000", "45.000", "3.000"}));
}

// Group event lists and the steps of each event.
class BreakdownRunTest : public ScoringRunTest
{
protected:
    // Adds an event that counts for scoring. Without a group title the ages form it, so 9 and 10
    // give 9-10. The flags are set by a second statement because addEvent does not write those
    // columns; it matches on eventnum and so touches every row with that number.
    void ageEvent(int number, const char* sx, const char* low, const char* high, const char* group = nullptr)
    {
        Event e;
        e.number = number;
        e.sx = QString::fromLatin1(sx);
        e.sex = e.sx == QLatin1String("M") ? QStringLiteral("BOYS") : e.sx == QLatin1String("X") ? QStringLiteral("MIXED") : QStringLiteral("GIRLS");
        e.low = QString::fromLatin1(low);
        e.high = QString::fromLatin1(high);
        e.agegroup = group ? QString::fromLatin1(group) : e.low + QLatin1Char('-') + e.high;
        addEvent(e);
        exec(QStringLiteral("UPDATE events SET completeres = 'Y', score = 'YES', \"DESC\" = '1' WHERE eventnum = ?"),
             {number});
    }
    void swimmer(int id, int team, const char* sex, int age)
    {
        // The id is padded to three digits, so swimmer 1 is S001 and appears in reports as S001,
        // ANN. Names sort in id order up to 999.
        exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, 'Ann', ?, ?, ?, ?, 'I')"),
             {id, QStringLiteral("S%1").arg(id, 3, 10, QLatin1Char('0')), QString::fromLatin1(sex), QString::number(age),
              team});
    }
    void teams()
    {
        addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
        addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIVS"));
    }
    QStringList points(const char* field = "POINTS") { return report(field); }
};

TEST_F(BreakdownRunTest, EachGroupScoresItsOwnEventsAndSkipsWhatDoesNotCount)
{
    teams();
    pointValues({10, 8, 6});
    // Group 9-10: events 4 to 8; event 6 is a multi-age event with sub events of other ages, event 7
    // does not score, event 8 is incomplete. Group 11-12: event 9.
    for (int ev = 4; ev <= 8; ++ev)
        ageEvent(ev, "F", "9", "10");
    ageEvent(9, "F", "11", "12");
    exec(QStringLiteral("UPDATE events SET MultiAge = 'YES', SUB = 'A', Sublow = '13', Subhigh = '14', SubAgeGroup = '13-14' WHERE eventnum = 6"));
    exec(QStringLiteral("UPDATE events SET score = 'NO' WHERE eventnum = 7"));
    exec(QStringLiteral("UPDATE events SET completeres = 'N' WHERE eventnum = 8"));
    swimmer(1, 1, "F", 10);
    swimmer(2, 2, "F", 10);
    // Swimmer 1 of LAKE wins and swimmer 2 of RIVS is second in each event, so every event that
    // counts adds 10 and 8. Two events in 9-10 therefore give 20 and 16.
    for (int ev = 4; ev <= 9; ++ev) {
        result(1, ev, "30.00", 1);
        result(2, ev, "31.00", 2);
    }
    // MULTI ties an entry to its sub event by the letter's position in the alphabet: 1 is A here,
    // and 3 is C in a later test.
    exec(QStringLiteral("UPDATE entries SET MULTI = 1 WHERE EVENT = 6"));
    options.optages = 1;
    run(0, 4, 1, 10);
    // 9-10 holds events 4 and 5 only (event 6 lacks a 9-10 sub event, the rest still counts): LAKE 20,
    // RIVS 16; event 6's sub event makes a group 13-14 of its own; 11-12 holds event 9.
    EXPECT_EQ(sectionsOf(), QStringList({"[FEMALE TEAM Age Group 9-10 |9-10]", "LAKE 20.000 (1)", "RIVS 16.000 (2)",
                                         "[FEMALE TEAM Age Group 13-14 |13-14]", "LAKE 10.000 (1)", "RIVS 8.000 (2)",
                                         "[FEMALE TEAM Age Group 11-12 |11-12]", "LAKE 10.000 (1)", "RIVS 8.000 (2)"}));
    // The event that does not score was neither placed nor given points.
    EXPECT_EQ(pointsOf(7), QStringList({"", ""}));
}

TEST_F(BreakdownRunTest, EvenOnlyPassesOverOddEventsBeforeTheirPlacesAndAnEmptyGroupWritesNothing)
{
    teams();
    pointValues({10, 8});
    for (int ev = 4; ev <= 7; ++ev)
        ageEvent(ev, "F", "9", "10");
    ageEvent(20, "F", "11", "12"); // outside the range: its group has no event
    swimmer(1, 1, "F", 10);
    swimmer(2, 2, "F", 10);
    for (int ev = 4; ev <= 7; ++ev) {
        result(1, ev, "30.00", 1);
        result(2, ev, "31.00", 2);
    }
    options.optages = 1;
    // Odd events are passed over before points are given, so 5 and 7 keep blank points. Events 4
    // and 6 remain: LAKE 10 + 10 = 20, RIVS 8 + 8 = 16.
    options.ChkEvenOnly = 1;
    run(0, 4, 1, 10);
    EXPECT_EQ(pointsOf(5), QStringList({"", ""}));
    EXPECT_EQ(pointsOf(7), QStringList({"", ""}));
    EXPECT_EQ(pointsOf(6), QStringList({"10", "8"}));
    EXPECT_EQ(sectionsOf(), QStringList({"[FEMALE TEAM Age Group 9-10 |9-10]", "LAKE 20.000 (1)", "RIVS 16.000 (2)"}));
}

TEST_F(BreakdownRunTest, TheSubEventOfTheGroupsAgesIsScoredByItsLetter)
{
    teams();
    pointValues({10, 8});
    ageEvent(1, "F", "9", "12");
    // This must run before the second row of event 1 is added, since it matches on the event
    // number and would turn sub event C into A as well.
    exec(QStringLiteral("UPDATE events SET MultiAge = 'YES', SUB = 'A', Sublow = '9', Subhigh = '10', "
                        "SubAgeGroup = '9-10' WHERE eventnum = 1"));
    Event c;
    c.number = 1;
    c.low = QStringLiteral("9");
    c.high = QStringLiteral("12");
    // C is the second sub event but the third letter. Scoring by position instead of letter would
    // look for MULTI 2 and find no entries.
    c.sub = QStringLiteral("C");
    c.subLow = QStringLiteral("11");
    c.subHigh = QStringLiteral("12");
    c.subAgeGroup = QStringLiteral("11-12");
    addEvent(c);
    exec(QStringLiteral("UPDATE events SET completeres = 'Y', score = 'YES', \"DESC\" = '1', MultiAge = 'YES'"));
    swimmer(1, 1, "F", 11);
    swimmer(2, 2, "F", 12);
    swimmer(3, 2, "F", 10);
    result(1, 1, "30.00", 1);
    result(2, 1, "31.00", 2);
    result(3, 1, "32.00", 1);
    // Swimmers 1 and 2 race in C, swimmer 3 alone in A. Both sub events thus have a first place
    // worth 10, and RIVS gets 8 for second place in C.
    exec(QStringLiteral("UPDATE entries SET MULTI = 3 WHERE ATHLETEID IN (1, 2)"));
    exec(QStringLiteral("UPDATE entries SET MULTI = 1 WHERE ATHLETEID = 3"));
    options.optages = 1;
    run(0, 4, 1, 1);
    EXPECT_EQ(sectionsOf(), QStringList({"[FEMALE TEAM Age Group 9-10 |9-10]", "RIVS 10.000 (1)",
                                         "[FEMALE TEAM Age Group 11-12 |11-12]", "LAKE 10.000 (1)", "RIVS 8.000 (2)"}));
}

TEST_F(BreakdownRunTest, ThePentathlonCountIsTheGroupsEventsWithinTheRange)
{
    teams();
    pointValues({10});
    // Event 12 lies beyond the range of 1 to 10, so the group's count is 2. Counting it would ask
    // for three events, and swimmer 1 with her two would drop out.
    for (int ev : {3, 7, 12})
        ageEvent(ev, "F", "9", "10");
    ageEvent(1, "F", "11", "12");
    swimmer(1, 1, "F", 10);
    swimmer(2, 2, "F", 11);
    for (int ev : {3, 7})
        result(1, ev, "30.00", 1);
    result(2, 1, "31.00", 1);
    meetState().MeetTypeCode = 1;
    options.optages = 1;
    options.chkscoretype = {0, 0, 1, 1};
    run(1, 4, 1, 10);
    // Entered in both events of the range (3 and 7), as many as the group has there: she is counted.
    EXPECT_TRUE(sectionsOf().contains(QStringLiteral("[FEMALE INDIVIDUAL Age Group 9-10 |9-10]")))
        << sectionsOf().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(state.PentathlonEventCount, 1); // the last group, 11-12, has event 1 in the range
}

TEST_F(BreakdownRunTest, UserDefinedGroupsTitleTheirEntriesByTheScoreTypeBoxes)
{
    const auto rows = [&](std::initializer_list<std::pair<const char*, const char*>> list) {
        exec(QStringLiteral("DELETE FROM agegroups"));
        int id = 0;
        for (const auto& r : list)
            exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (?, ?, ?, 'I')"),
                 {++id, QString::fromLatin1(r.first), QString::fromLatin1(r.second)});
    };
    struct Case {
        std::array<int, 4> boxes;
        QStringList expected;
    };
    rows({{"0", "8"}, {"9", "10"}, {"15", "109"}});
    exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (9, '25', '29', 'R')"));
    // An entry is a sex letter, both ages in five columns each and a title in fifteen. A lower age
    // of 0 is titled & Under, an upper age of 109 & Over, and the middle group joins both ages
    // with a hyphen.
    const QString u8 = QStringLiteral("0    8    8 & Under      ");
    const QString n910 = QStringLiteral("9    10   9-10           ");
    const QString o15 = QStringLiteral("15   109  15 & Over      ");
    // The boxes stand for combined, male, female and a fourth choice. The male or female box alone
    // gives one entry per group; the other settings here give two, M before F. The R row must not
    // show up in any of them.
    const QVector<Case> cases = {
        {{0, 1, 0, 0}, {"M" + u8, "M" + n910, "M" + o15}},
        {{0, 0, 1, 0}, {"F" + u8, "F" + n910, "F" + o15}},
        {{1, 0, 0, 0}, {"M" + u8, "F" + u8, "M" + n910, "F" + n910, "M" + o15, "F" + o15}},
        {{0, 1, 1, 0}, {"M" + u8, "F" + u8, "M" + n910, "F" + n910, "M" + o15, "F" + o15}},
        {{0, 0, 0, 1}, {"M" + u8, "F" + u8, "M" + n910, "F" + n910, "M" + o15, "F" + o15}},
    };
    for (const Case& c : cases) {
        options.chkscoretype = c.boxes;
        GetUserAges(state, options);
        EXPECT_EQ(state.AgeGroupList, c.expected) << c.boxes[0] << c.boxes[1] << c.boxes[2];
        EXPECT_EQ(state.AgeGroupCount, c.expected.size());
    }
    options.chkscoretype = {0, 1, 0, 0};
    struct Title {
        const char* low;
        const char* high;
        const char* entry;
    };
    // The edges of the title rule: 0 to 109 is & Under, so the lower age decides first; 0 to 0
    // stays a plain range; a blank lower age acts like 0; and 123456 is cut to five characters in
    // both its column and the title.
    for (const Title& t : {Title{"0", "109", "M0    109  109 & Under    "}, Title{"0", "0", "M0    0    0-0            "},
                           Title{"", "12", "M     12   12 & Under     "},
                           Title{"123456", "9", "M123459    12345-9        "}}) {
        rows({{t.low, t.high}});
        GetUserAges(state, options);
        EXPECT_EQ(state.AgeGroupList, QStringList({QString::fromLatin1(t.entry)})) << t.low << "/" << t.high;
    }
    exec(QStringLiteral("DELETE FROM agegroups WHERE IR = 'I'"));
    GetUserAges(state, options);
    EXPECT_EQ(state.AgeGroupCount, 0);
}

TEST_F(BreakdownRunTest, UserDefinedGroupsHoldTheSwimmersOfTheirAgesAndTheirOwnSex)
{
    teams();
    pointValues({10, 8, 6, 5});
    ageEvent(1, "X", "9", "12", "9-12");
    swimmer(1, 1, "F", 9);
    swimmer(2, 2, "F", 11);
    swimmer(3, 1, "M", 12);
    swimmer(4, 2, "M", 10);
    // Places run separately for girls and boys, so each sex has a first place worth 10 and a
    // second worth 8.
    result(1, 1, "30.00", 1);
    result(2, 1, "31.00", 2);
    result(3, 1, "30.50", 1);
    result(4, 1, "31.50", 2);
    exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '9', '10', 'I'), (2, '11', '12', 'I')"));
    options.optages = 2;
    run(1, 1, 1, 1);
    // Points come from the event, places from the group: S004 keeps the 8 points of his second
    // place but is first among the boys of 9-10. The combined pass still writes each sex as its
    // own section, boys first.
    EXPECT_EQ(sectionsOf(), QStringList({"[COMBINED INDIVIDUAL Age Group 9-10 |9-10]", "S004, ANN 8.000 (1)",
                                         "[COMBINED INDIVIDUAL Age Group 9-10 |9-10]", "S001, ANN 10.000 (1)",
                                         "[COMBINED INDIVIDUAL Age Group 11-12 |11-12]", "S003, ANN 10.000 (1)",
                                         "[COMBINED INDIVIDUAL Age Group 11-12 |11-12]", "S002, ANN 8.000 (1)"}));
    // A team pass with user-defined groups is scored whole.
    run(0, 1, 1, 1);
    EXPECT_EQ(sectionsOf(), QStringList({"[COMBINED TEAM SCORES |]", "LAKE 20.000 (1)", "RIVS 16.000 (2)"}));
    // Without rows the run scores without breakdown and the screen shows it.
    exec(QStringLiteral("DELETE FROM agegroups"));
    run(1, 1, 1, 1);
    EXPECT_EQ(options.optages, 0);
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED INDIVIDUAL SCORES ");
}

TEST_F(BreakdownRunTest, AMastersMeetBreaksItsIndividualPassesDownByTheMastersGroupsOnly)
{
    teams();
    meetState().MastersMeet = -1;
    pointValues({10, 8, 6, 5});
    ageEvent(1, "F", "0", "109", "Open");
    for (int i = 1; i <= 4; ++i)
        swimmer(i, i % 2 + 1, "F", std::array<int, 4>{24, 25, 29, 30}[i - 1]);
    // A masters place holds the group in seven columns and then the place in it. Points follow
    // this place, not the overall one: the four swimmers get 10, 10, 8 and 10, so LAKE (2 and 4)
    // has 20 and RIVS (1 and 3) has 18. Overall places would give 13 and 16.
    const char* masters[] = {"18-24  1     ", "25-29  1     ", "25-29  2     ", "30-34  1     "};
    for (int i = 1; i <= 4; ++i) {
        result(i, 1, "30.00", i);
        exec(QStringLiteral("UPDATE entries SET mastersplace = ? WHERE ATHLETEID = ?"), {QString::fromLatin1(masters[i - 1]), i});
    }
    exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '18', '24', 'I'), (2, '25', '29', 'I'), "
                        "(3, '30', '34', 'I'), (1, '100', '119', 'R')"));
    options.optages = 0;
    exec(QStringLiteral("INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM) VALUES (7, 1, 1)"));
    // In numeric order and in the order of a sequence (its masters rows of the selection table).
    for (int order : {1, 2}) {
        options.optsequence = order;
        options.ComboSequences =
            order == 2 ? QStringLiteral("Finals").leftJustified(40) + QStringLiteral("7    ") : QString();
        run(2, 4, 1, 1);
        EXPECT_EQ(sectionsOf(), QStringList({"[FEMALE TEAM SCORES |]", "LAKE 20.000 (1)", "RIVS 18.000 (2)",
                                             "[FEMALE INDIVIDUAL Age Group 18-24 |18-24]", "S001, ANN 10.000 (1)",
                                             "[FEMALE INDIVIDUAL Age Group 25-29 |25-29]", "S002, ANN 10.000 (1)",
                                             "S003, ANN 8.000 (2)", "[FEMALE INDIVIDUAL Age Group 30-34 |30-34]",
                                             "S004, ANN 10.000 (1)"}))
            << order;
    }
}

TEST_F(BreakdownRunTest, InSequenceOrderTheSelectionFollowsItsTableAndAsksOnceForMissingResults)
{
    teams();
    pointValues({10, 8, 6, 5});
    ageEvent(1, "F", "9", "10");
    ageEvent(2, "M", "9", "10");
    ageEvent(3, "F", "11", "12");
    ageEvent(4, "F", "9", "10"); // no results
    ageEvent(5, "F", "9", "10"); // no results
    swimmer(1, 1, "F", 9);
    swimmer(2, 2, "F", 12);
    swimmer(3, 1, "M", 10);
    swimmer(4, 2, "F", 10);
    result(1, 1, "30.00", 1);
    result(4, 1, "31.00", 2);
    result(2, 1, "32.00", 3); // a 12-year-old in a 9-10 event
    result(3, 2, "30.00", 1);
    result(2, 3, "30.00", 1);
    for (int p = 1; p <= 5; ++p)
        exec(QStringLiteral("INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM) VALUES (7, ?, ?)"), {p, p});
    state.SequenceOrder = {0, 1, 2, 3, 4, 5};
    state.SequenceEventCount = 5;
    options.optsequence = 2;
    options.ComboSequences = QStringLiteral("Finals").leftJustified(40) + QStringLiteral("7    ");
    options.optages = 2;
    exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '9', '10', 'I')"));
    // Only event 4 is named. Event 5 has no results either, but after a Yes the run asks no second
    // question and just counts it, which is why MissingResultsCount becomes 2.
    const QString alert = QStringLiteral("No results for event 4.\r\rNo scores will be included for this event.\r\r"
                                         "You may continue scoring or stop now.\r\rDo you wish to continue scoring?");
    // Female individuals of a user-defined group: the group's ages only; one question for two events.
    expectMsg(QStringLiteral("Alert!"), alert, vb::Yes);
    expectMsg(QStringLiteral("Scores Incomplete"), QStringLiteral("There were some events without results!"), vb::OK);
    run(1, 4, 1, 5);
    verifyPrompts();
    EXPECT_EQ(state.MissingResultsCount, 2);
    // S002 earned 6 points for third place in event 1, but at 12 she is outside the user-defined
    // 9-10 group and is left out.
    EXPECT_EQ(sectionsOf(), QStringList({"[FEMALE INDIVIDUAL Age Group 9-10 |9-10]", "S001, ANN 10.000 (1)",
                                         "S004, ANN 8.000 (2)"}));
    // A combined team pass: every team's points of the group's events, both sexes.
    options.optages = 1;
    expectMsg(QStringLiteral("Alert!"), alert, vb::Yes);
    expectMsg(QStringLiteral("Scores Incomplete"), QStringLiteral("There were some events without results!"), vb::OK);
    run(0, 1, 1, 5);
    verifyPrompts();
    // Event groups go by the event, not the swimmer's age, so the 12-year-old's 6 points count
    // here: RIVS 8 + 6 = 14, and LAKE 10 + 10 = 20 with the boys' event 2.
    EXPECT_EQ(sectionsOf(), QStringList({"[COMBINED TEAM Age Group 9-10 |9-10]", "LAKE 20.000 (1)", "RIVS 14.000 (2)",
                                         "[COMBINED TEAM Age Group 11-12 |11-12]", "RIVS 10.000 (1)"}));
    // With multiple divisions no selection is made and nothing is asked.
    exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM, TEXT1, TYPE) VALUES (1, 1, 'One', '1')"));
    pointValues({10, 8, 6}, 1);
    options.optmultdiv = 2;
    run(0, 1, 1, 5);
    verifyPrompts();
    // Events 4 and 5 still have no results, so a 0 here also means that the 2 from the earlier
    // runs was cleared.
    EXPECT_EQ(state.MissingResultsCount, 0);
    EXPECT_FALSE(sectionsOf().isEmpty());
}

TEST_F(BreakdownRunTest, AGroupAndAMixedGroupOfTheSameAgesGiveOneSectionWhateverTheirTitles)
{
    teams();
    pointValues({10, 8, 6});
    swimmer(1, 1, "F", 9);
    swimmer(2, 2, "F", 10);
    swimmer(3, 1, "M", 10);
    swimmer(4, 2, "M", 9);
    // Girls' event 1 and boys' event 2 of 9-10, and mixed event 3 whose ages and title each case sets.
    ageEvent(1, "F", "9", "10");
    ageEvent(2, "M", "9", "10");
    result(1, 1, "30.00", 1);
    result(2, 1, "31.00", 2);
    result(4, 2, "30.00", 1);
    result(3, 2, "31.00", 2);
    // Event 3 does not exist yet. Its entries refer to it by number, so they can stay while each
    // case deletes the event and adds it again with other ages.
    result(1, 3, "30.00", 1);
    result(2, 3, "31.00", 2);
    result(4, 3, "30.00", 1);
    result(3, 3, "31.00", 2);
    // Copies the place within each sex, so in mixed event 3 a girl and a boy share masters places
    // 1 and 2. The masters case fits split points: (10 + 8) / 2 = 9 and (8 + 6) / 2 = 7, giving
    // S001 10 + 9 = 19 and S002 8 + 7 = 15.
    exec(QStringLiteral("UPDATE entries SET mastersplace = '9-10   ' || FINALPLACE"));
    exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '9', '10', 'I')"));
    struct Case {
        const char* name;
        const char* mixed[3]; // low, high, title of event 3
        int ages;             // 1 event age groups, 2 user-defined
        bool masters;
        int teamIndiv;
        int scoreType; // 1 combined, 2 male, 4 female
        QStringList sections;
        QStringList teamScores;
    };
    // In the cases without masters groups, the better girl or boy of an event gets 10 and the
    // other 8. Girls: LAKE 10 + 10, RIVS 8 + 8. Boys: the reverse. Combined, both teams reach 36
    // and share place 1. With mixed ages of 9-11 the groups differ, so each section holds one
    // event, 10 to 8.
    const Case cases[] = {
        {"a female pass: the girls' 9-10 and the mixed 9 & 10",
         {"9", "10", "9 & 10"},
         1,
         false,
         0,
         4,
         {"[FEMALE TEAM Age Group 9-10 |9-10]", "LAKE 20.000 (1)", "RIVS 16.000 (2)"},
         {"LAKE 20.0", "RIVS 16.0"}},
        {"a male pass: the boys' 9-10 and the mixed 9 & 10",
         {"9", "10", "9 & 10"},
         1,
         false,
         0,
         2,
         {"[MALE TEAM Age Group 9-10 |9-10]", "RIVS 20.000 (1)", "LAKE 16.000 (2)"},
         {"RIVS 20.0", "LAKE 16.0"}},
        {"a combined pass keeps the first group of the ages",
         {"9", "10", "9 & 10"},
         1,
         false,
         0,
         1,
         {"[COMBINED TEAM Age Group 9-10 |9-10]", "LAKE 36.000 (1)", "RIVS 36.000 (1)"},
         {"RIVS 36.0", "LAKE 36.0"}},
        {"a female pass: 9-10 beside a mixed 9-11 stay apart",
         {"9", "11", "9-11"},
         1,
         false,
         0,
         4,
         {"[FEMALE TEAM Age Group 9-10 |9-10]", "LAKE 10.000 (1)", "RIVS 8.000 (2)",
          "[FEMALE TEAM Age Group 9-11 |9-11]", "LAKE 10.000 (1)", "RIVS 8.000 (2)"},
         {"LAKE 10.0", "RIVS 8.0", "LAKE 10.0", "RIVS 8.0"}},
        {"user-defined groups: female individuals",
         {"9", "10", "9 & 10"},
         2,
         false,
         1,
         4,
         {"[FEMALE INDIVIDUAL Age Group 9-10 |9-10]", "S001, ANN 20.000 (1)", "S002, ANN 16.000 (2)"},
         {}},
        {"a masters meet: female individuals by the masters groups",
         {"9", "10", "9 & 10"},
         1,
         true,
         1,
         4,
         {"[FEMALE INDIVIDUAL Age Group 9-10 |9-10]", "S001, ANN 19.000 (1)", "S002, ANN 15.000 (2)"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM events WHERE eventnum = 3"));
        ageEvent(3, "X", c.mixed[0], c.mixed[1], c.mixed[2]);
        // Entries and teamscores outlive a case, so points and rows of the case before are cleared
        // first.
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = ''"));
        exec(QStringLiteral("DELETE FROM teamscores"));
        meetState().MastersMeet = c.masters ? -1 : 0;
        // Fresh options are needed because a run may change them, as when it sets optages to 0.
        options = ScoringScreenOptions{};
        options.optages = c.ages;
        options.chkscoretype = {c.scoreType == 1, c.scoreType == 2, c.scoreType == 4, 0};
        run(c.teamIndiv, c.scoreType, 1, 3);
        EXPECT_EQ(sectionsOf(), c.sections);
        // Rows come in the order they were written, which need not be the report's: in the
        // combined case RIVS stands before LAKE here. The individual passes are expected to write
        // none.
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT trim(teaminitials) || ' ' || teamscore FROM teamscores ORDER BY rowid")),
                  c.teamScores);
    }
    meetState().MastersMeet = 0;
}

} // namespace
