/*
 * Scores small meets through the legacy entry points and checks what they leave in the databases,
 * the run state and the score files. The fixture empties the tables it uses and prepares one
 * girls' age group with two teams; a test then adds athletes, events and results and calls
 * score(). Placing writes points into the entries of the meet database, and the team totals built
 * from them are loaded into hstable in the report database, where rows() reads them. Further tests
 * call the load, the age group lists, the division files, the sorting and the class cuts directly.
 */
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "scoring/legacyscoring.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "store/swimmerclasscuts.h"
#include "support/testmeet.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

// Pads and also cuts: the last argument stops a longer text from moving the fields that follow it
// in a fixed-width line.
QString fixed(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// A scoring age group as the run keeps it: sex, low 5, high 5, name 15.
QString group(const char* sex, int low, int high, const char* name)
{
    // group("F", 9, 10, "9-10") starts with "F9    10   ", the same first 11 characters that
    // GETAGEGROUPS is expected to build from the events. The whole line has 26 characters.
    return QString::fromLatin1(sex) + fixed(QString::number(low), 5) + fixed(QString::number(high), 5) +
           fixed(QString::fromLatin1(name), 15);
}

// A small meet scored by age group through the run's entry point, with the run state prepared as a
// scoring run prepares it.
class AgeGroupRunTest : public MeetTest
{
protected:
    void SetUp() override
    {
        // Must run first, since the rest of this method changes the meet that the base class sets
        // up.
        MeetTest::SetUp();
        meetState().MastersMeet = 0;
        meetState().NoviceUser = 0;
        // An empty mode keeps the "As of event" suffix out of the headings; a test that wants the
        // suffix sets a mode such as "1 7".
        meetState().CurrentTeamScoresMode = QString();
        setupValue(SetupScoringOptions) = QString(30, QLatin1Char(' '));
        for (const char* t : {"DELETE FROM events", "DELETE FROM entries", "DELETE FROM athletes",
                              "DELETE FROM teams", "DELETE FROM points", "DELETE FROM divisions"})
            exec(QString::fromLatin1(t));
        // hstable belongs to the report database, so it cannot be cleared through exec(), which
        // works on the meet database.
        meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        team(1, "Sharks", "SHRK");
        team(2, "Marlins", "MARL");
        // First place is worth 10 points and second place 5, doubled for relays. The expected
        // totals in the tests are sums of these values.
        for (int place = 1; place <= 2; ++place)
            exec(QStringLiteral(
                     "INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, 0)"),
                 {place, place == 1 ? QStringLiteral("10") : QStringLiteral("5"),
                  place == 1 ? QStringLiteral("20") : QStringLiteral("10")});
        options.optIndivTeam = 0;
        // Index 1 switches on the male scores and index 2 the female scores.
        options.chkscoretype = {0, 1, 1, 0};
        // Order 1 adds the placed points into the team totals; a later test uses order 3, which
        // places but does not total.
        print.ScoringOrder = 1;
        run.RangeStart = 1;
        run.RangeEnd = 20;
        run.RangeEndCopy = 20;
        run.PassKind = 0;
        // 2 is the female pass and gives the FEMALE headings; 0 is the combined pass.
        run.PassGender = 2;
        // TeamList and TeamTotals share one index: Sharks is 0 and Marlins is 1. TeamCount has to
        // agree with both. The team id follows the name (30) and the initials (6) in a field of
        // 10.
        run.TeamList = {fixed(QStringLiteral("Sharks"), 30) + fixed(QStringLiteral("SHRK"), 6) +
                            fixed(QStringLiteral("1"), 10) + fixed(QStringLiteral("1"), 5),
                        fixed(QStringLiteral("Marlins"), 30) + fixed(QStringLiteral("MARL"), 6) +
                            fixed(QStringLiteral("2"), 10) + fixed(QStringLiteral("2"), 5)};
        run.TeamCount = 2;
        run.TeamTotals = {0, 0};
        // The group list and the event list run side by side, one entry for each group, so a test
        // that changes one must resize the other and set AgeGroupCount.
        run.AgeGroupList = {group("F", 9, 10, "9-10")};
        run.AgeGroupEvents = {QString()};
        run.AgeGroupCount = 1;
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        meetState().MeetDatabase->execute(sql, params);
    }
    void team(int id, const char* name, const char* initials)
    {
        exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (?, ?, ?)"),
             {id, QString::fromLatin1(name), QString::fromLatin1(initials)});
    }
    // The age is fixed at 10. An athlete can still score in an 11-12 group, because the ages of
    // the event decide the group.
    void athlete(int id, const char* sex, int team)
    {
        exec(QStringLiteral(
                 "INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, 'Ann', ?, ?, '10', "
                 "?, 'I')"),
             {id, QStringLiteral("Swimmer%1").arg(id), QString::fromLatin1(sex), team});
    }
    // An event of ages 9-10: sex word, its sub row and sub ages for a multi-age event.
    void event(int number, const char* sexWord, const char* complete = "Y", const char* score = "YES",
               const char* sub = "", int subLow = 0, int subHigh = 0)
    {
        const QString word = QString::fromLatin1(sexWord);
        // The first letter of the sex word sets sx: G gives F, B gives M and anything else, such
        // as MIXED, gives X. A sub age of 0 is stored as NULL, and a non-empty sub marks the row
        // as multi-age.
        exec(
            QStringLiteral(
                "INSERT INTO events (eventnum, sx, eventsex, IR, LOW, HIGH, agegroup, eventdist, strokename, "
                "COURSE, \"DESC\", completeres, score, SUB, Sublow, Subhigh, multiage) VALUES (?, ?, ?, "
                "'I', '9', '10', '9-10', 50, 'FREESTYLE', 'Y', '1', ?, ?, ?, ?, ?, ?)"),
            {number,
             word.left(1) == QLatin1String("G")
                 ? QStringLiteral("F")
                 : (word.left(1) == QLatin1String("B") ? QStringLiteral("M") : QStringLiteral("X")),
             word, QString::fromLatin1(complete), QString::fromLatin1(score), QString::fromLatin1(sub),
             subLow ? QVariant(QString::number(subLow)) : QVariant(),
             subHigh ? QVariant(QString::number(subHigh)) : QVariant(),
             *sub ? QStringLiteral("YES") : QString()});
    }
    // Entries start with scoreplace 0 and, unless points are given, no FINALPOINTS, so points
    // found after a run come from the placing. Giving points plants an old value that the run
    // should keep or ignore.
    void result(int athleteId, int event, const char* time, int place, const char* points = "", int multi = 0)
    {
        exec(QStringLiteral(
                 "INSERT INTO entries (ATHLETEID, EVENT, FINALTIME, scoreflag, FINALPLACE, FINALHEAT, "
                 "EXHIBITION, scr, Bonus, MULTI, finalscr, scoreplace, FINALPOINTS) VALUES "
                 "(?, ?, ?, ?, ?, 1, 0, 0, 0, ?, 'N', 0, ?)"),
             {athleteId, event, QString::fromLatin1(time), QString::fromLatin1(time), place, multi,
              QString::fromLatin1(points)});
    }
    QStringList rows(const char* fields)
    {
        QStringList out;
        // The team rows of one load share a SEQUENCE, so rowid settles their order as the order of
        // insertion. Without it the expected lists could come back in another order.
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT %1 FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\", rowid")
                .arg(QLatin1String(fields)));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            // Trimming removes the column padding, and a NULL becomes an empty text between two
            // bars.
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << rs.field(i).toString().trimmed();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    QString pointsOf(int athlete, int event)
    {
        // Read as text: a null and an empty value both compare equal to QString(), which the tests
        // use for "not placed".
        return meetState()
            .MeetDatabase
            ->scalar(QStringLiteral("SELECT FINALPOINTS FROM entries WHERE ATHLETEID = ? AND EVENT = ?"),
                     {athlete, event})
            .toString();
    }
    // Drops the return value; the test about a stopped run calls SCOREByAgeGroup itself to check
    // it.
    void score(const char* gender = "F")
    {
        QString g = QString::fromLatin1(gender);
        legacy::SCOREByAgeGroup(run, options, view, print, g);
    }

    ScoringState run;
    ScoringScreenOptions options;
    HeadlessScoringView view;
    PrintingState print;
};

TEST_F(AgeGroupRunTest, EachEventStartsWithTheRunsGenderAndOnlyTheUnmatchedMultiAgeEventIsPassedOver)
{
    athlete(1, "F", 1); // Sharks girl
    athlete(2, "F", 2); // Marlins girl
    athlete(3, "M", 1); // Sharks boy
    event(1, "GIRLS");
    result(1, 1, "30.00", 1);
    result(2, 1, "31.00", 2);
    // The girl and the boy are placed apart, so both are first and both earn 10. The boy's 10 goes
    // to Sharks although this is the female pass.
    event(2, "MIXED"); // female, then male
    result(2, 2, "29.00", 1);
    result(3, 2, "28.00", 1);
    event(3, "GIRLS"); // after the mixed event: still placed for the girls
    result(2, 3, "30.00", 1);
    result(1, 3, "31.00", 2);
    // Two rows share event number 4, with sub ages 8 and 11. The event's own ages are 9-10, but
    // neither sub group fits the scored group, so the event must be passed over without ending the
    // run.
    event(4, "GIRLS", "Y", "YES", "A", 8, 8); // multi-age without a 9-10 sub group
    event(4, "GIRLS", "Y", "YES", "B", 11, 11);
    result(1, 4, "30.00", 1, "", 1);
    // Shows that passing over event 4 does not carry on to the next event: this one still earns
    // its 10.
    event(6, "GIRLS"); // after the unmatched multi-age event
    result(1, 6, "30.00", 1);
    event(7, "GIRLS", "Y", "NO"); // not to score: neither placed nor added
    // The old 9 points must survive in the entry yet stay out of the total; adding them would make
    // Marlins 34 instead of 25.
    result(2, 7, "30.00", 1, "9");
    event(8, "GIRLS", "N"); // results not complete: left unplaced, its old points add nothing
    result(2, 8, "30.00", 1, "7");

    score();

    EXPECT_EQ(pointsOf(3, 2), QStringLiteral("10")) << "the mixed event placed for the boys too";
    EXPECT_EQ(pointsOf(1, 3), QStringLiteral("5")) << "the girls' event after the mixed one";
    EXPECT_EQ(pointsOf(1, 4), QString()) << "the unmatched multi-age event is not placed";
    EXPECT_EQ(pointsOf(1, 6), QStringLiteral("10"));
    EXPECT_EQ(pointsOf(2, 7), QStringLiteral("9")) << "an event set not to score is not placed";
    // Sharks 10 + 10 (boy, mixed) + 5 + 10; Marlins 5 + 10 (girl, mixed) + 10.
    EXPECT_EQ(
        rows("\"SEQUENCE\", \"ORDER\", IR, TEAM, NAMEE, POINTS, RECORD1, RECORD2, \"GROUP\", LANE, AGE"),
        QStringList({"1|1|T|Sharks|SHRK|35.000|FEMALE TEAM SCORES||9-10||",
                     "1|1|T|Marlins|MARL|25.000|FEMALE TEAM SCORES||9-10||"}));
    // One age group with scores makes one load, and its number is the SEQUENCE of both rows above.
    EXPECT_EQ(run.SectionCount, 1);
    EXPECT_EQ(run.TeamTotals, (QVector<float>{0, 0})) << "cleared after the group";
    EXPECT_EQ(view.progress.size(), 1);
    EXPECT_EQ(view.hidden, 1);
}

TEST_F(AgeGroupRunTest, AMixedEventFollowsTheScoreTypesAndTheOrderDecidesWhatIsTotalled)
{
    athlete(1, "F", 1);
    athlete(3, "M", 2);
    event(2, "MIXED");
    result(1, 2, "29.00", 1);
    result(3, 2, "28.00", 1);
    const struct {
        // Only indexes 1 and 2 vary. With the female type off, the mixed event gives points to the
        // boy's team alone, and the other way round.
        std::array<int, 4> types;
        int order;
        const char* sharks;  // the girl's team
        const char* marlins; // the boy's team
    } cases[] = {
        {{0, 1, 1, 0}, 1, "10.000", "10.000"},
        {{0, 1, 0, 0}, 1, "", "10.000"}, // Female Scores not set: for the boys only
        {{0, 0, 1, 0}, 1, "10.000", ""}, // Male Scores not set: for the girls only
        {{0, 1, 1, 0}, 3, "", ""},       // placed and scored, not totalled
    };
    for (const auto& c : cases) {
        // Clears both the loaded rows and the placed points, because a case that places nobody for
        // one sex would otherwise find the points of the case before.
        meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        exec(QStringLiteral("UPDATE entries SET FINALPOINTS = '', scoreplace = 0"));
        options.chkscoretype = c.types;
        print.ScoringOrder = c.order;
        score();
        // A team without points has no row at all, so an empty text in the case means that no line
        // is expected, not a line with zero.
        QStringList expected;
        if (*c.sharks)
            expected << QStringLiteral("Sharks|") + QString::fromLatin1(c.sharks);
        if (*c.marlins)
            expected << QStringLiteral("Marlins|") + QString::fromLatin1(c.marlins);
        EXPECT_EQ(rows("TEAM, POINTS"), expected) << c.order << c.types[1] << c.types[2];
    }
    // Refers to the last case, order 3. The points were wiped at the start of that case, so the 10
    // can only come from its own placing.
    EXPECT_EQ(pointsOf(3, 2), QStringLiteral("10")) << "placed although not totalled";
}

TEST_F(AgeGroupRunTest, TwoLoadsCarryConsecutiveSequencesGroupNamesAndTheHeadings)
{
    athlete(1, "F", 1);
    athlete(2, "F", 2);
    event(1, "GIRLS");
    result(1, 1, "30.00", 1);
    event(3, "GIRLS");
    // event() writes ages 9-10 for each event, so the update moves event 3 into the third group.
    exec(QStringLiteral("UPDATE events SET LOW = '11', HIGH = '12' WHERE eventnum = 3"));
    result(2, 3, "30.00", 1);
    // The first name has exactly 15 characters, the width of the field. The 7-8 group has no
    // events and must use up no sequence number: the loads are 5 and 6, with no gap.
    run.AgeGroupList = {group("F", 9, 10, "Girls 9-10 Long"), group("F", 7, 8, "none"),
                        group("F", 11, 12, "11-12")};
    run.AgeGroupEvents = QStringList(3);
    run.AgeGroupCount = 3;
    // Numbering goes on from here, so the first load of this run is 5.
    run.SectionCount = 4;     // loads of the run before this one
    // Without a row in the divisions table the heading falls back to the number, as in "DIVISION
    // 3".
    run.CurScoreDivision = 3; // no divisions row
    meetState().CurrentTeamScoresMode = QStringLiteral("1 7");
    print.ScoreHeadingStyle = 1;
    options.optrestricted = 2;
    score();
    // The heading holds the full group name, but the GROUP column keeps only its first ten
    // characters: "Girls 9-10 Long" becomes "Girls 9-10".
    EXPECT_EQ(
        rows("\"SEQUENCE\", TEAM, RECORD1, RECORD2, \"GROUP\""),
        QStringList(
            {"5|Sharks|FEMALE TEAM Age Group Girls 9-10 Long   As of event 7  DIVISION 3|Restricted Scoring "
             "is active|Girls 9-10",
             "6|Marlins|FEMALE TEAM Age Group 11-12   As of event 7  DIVISION 3|Restricted Scoring is "
             "active|11-12"}));
    // The group without events also reports its progress, although it loads nothing.
    EXPECT_EQ(view.progress.size(), 3) << "once per age group";

    // Heading style 0 and the plain restriction; restriction 3 is not named here.
    meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
    exec(QStringLiteral("UPDATE entries SET FINALPOINTS = '', scoreplace = 0"));
    // With style 0 the group name leaves the heading, which goes back to the plain TEAM SCORES
    // form.
    print.ScoreHeadingStyle = 0;
    options.optrestricted = 3;
    run.CurScoreDivision = 0;
    score();
    // The run state is reused, so the sequence continues at 7 and 8 instead of starting again.
    EXPECT_EQ(rows("\"SEQUENCE\", RECORD1, RECORD2"), QStringList({"7|FEMALE TEAM SCORES   As of event 7|",
                                                                   "8|FEMALE TEAM SCORES   As of event 7|"}));
}

TEST_F(AgeGroupRunTest, IndividualRowsAndTheirPointsForms)
{
    athlete(1, "F", 1);
    event(1, "GIRLS");
    result(1, 1, "30.00", 1);
    // PassKind selects the individual pass, and optIndivTeam is set along with it.
    run.PassKind = 1;
    options.optIndivTeam = 1;
    options.ChkNewPage = 1;
    score();
    // Individual rows have ORDER 2 and IR "I". TEAM then holds the swimmer and NAMEE holds the
    // team, both in capitals, where a team row has the team's name and initials.
    EXPECT_EQ(rows("\"ORDER\", IR, TEAM, NAMEE, AGE, LANE, POINTS, cut3, RECORD1"),
              QStringList({"2|I|SWIMMER1, ANN|SHARKS|10|99|10.000||FEMALE INDIVIDUAL SCORES"}));
}

TEST_F(AgeGroupRunTest, QualityColumnsDivideByTheSwimsOrTheSwimmersOfTheTeam)
{
    // Sharks: 5 girls with 12 swims; Marlins: 3 girls; a boy's swims do not count in the female pass.
    int id = 1;
    // The first two girls get 3 swims and the other three get 2, so 2 x 3 + 3 x 2 = 12 swims by 5
    // swimmers.
    for (int g = 0; g < 5; ++g, ++id) {
        athlete(id, "F", 1);
        for (int s = 0; s < (g < 2 ? 3 : 2); ++s)
            result(id, 10 + s, "30.00", 1);
    }
    for (int g = 0; g < 3; ++g, ++id) {
        athlete(id, "F", 2);
        result(id, 10, "31.00", 2);
    }
    // If this boy were counted, Sharks would show 6 swimmers and 13 swims.
    athlete(id, "M", 1);
    result(id, 10, "29.00", 1);
    // An extra entry for the first girl whose EXHIBITION is NULL. The expected 12 swims show that
    // it is not counted.
    exec(QStringLiteral(
        "INSERT INTO entries (ATHLETEID, EVENT, FINALTIME, EXHIBITION) VALUES (1, 19, '30.00', NULL)"));
    // Totals are set by hand because ScoreLoadHS is called without a scoring run. It leaves them
    // in place, so POINTS is 30.000 in both cases of the loop.
    run.TeamTotals = {30, 12};
    run.CurAgeGroup = 1;
    // Marlins has 3 swimmers, fewer than 4, so its cut3 column shows "<4 Sw" in place of a
    // quotient.
    run.QualityMinTeamSize = 4;
    options.ChkQualityPoints = 1;
    const struct {
        int method;
        const char* sharks;
    } cases[] = {{1, "5|12|2.500"}, {2, "5|12|6.000"}};
    for (const auto& c : cases) {
        meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        run.QualityDivisor = qint16(c.method);
        legacy::ScoreLoadHS(run, options, print);
        EXPECT_EQ(
            rows("cut1, cut2, cut3, POINTS, RECORD3"),
            QStringList({QString::fromLatin1(c.sharks) + QStringLiteral("|30.000|QUALITY POINT SCORING"),
                         QStringLiteral("3|3|<4 Sw|12.000|QUALITY POINT SCORING")}));
    }
    // The combined pass under gender headings has the quality heading alone; others carry the suffix.
    meetState().CurrentTeamScoresMode = QStringLiteral("1 7");
    for (int gender : {0, 1}) {
        meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        run.PassGender = qint16(gender);
        legacy::ScoreLoadHS(run, options, print);
        // value(0) gives an empty text when no row was loaded, so the check fails cleanly instead
        // of reading past the end of the list.
        EXPECT_EQ(rows("RECORD3").value(0), gender == 0
                                                ? QStringLiteral("QUALITY POINT SCORING")
                                                : QStringLiteral("QUALITY POINT SCORING   As of event 7"));
    }
}

TEST_F(AgeGroupRunTest, NoToTheQuestionAboutAnEventWithoutResultsStopsTheWholeRun)
{
    athlete(1, "F", 1);
    event(1, "GIRLS"); // no results
    event(3, "GIRLS");
    exec(QStringLiteral("UPDATE events SET LOW = '11', HIGH = '12' WHERE eventnum = 3"));
    // This result would earn 10 points if the run went on to the second group, which makes the
    // missing points below proof that it stopped.
    result(1, 3, "30.00", 1);
    run.AgeGroupList = {group("F", 9, 10, "9-10"), group("F", 11, 12, "11-12")};
    run.AgeGroupEvents = QStringList(2);
    run.AgeGroupCount = 2;
    // The question names event 1, the one without results, and the test answers No.
    expectMsg(QString::fromLatin1(scoringmsg::AlertTitle), QString::fromLatin1(scoringmsg::NoResults).arg(1),
              vb::No);
    QString gender = QStringLiteral("F");
    // A stopped run returns false, and it must still hide the progress view, as checked at the
    // end.
    EXPECT_FALSE(legacy::SCOREByAgeGroup(run, options, view, print, gender));
    EXPECT_TRUE(rows("TEAM").isEmpty());
    EXPECT_EQ(pointsOf(1, 3), QString()) << "no later event is placed";
    EXPECT_EQ(view.hidden, 1);
}

TEST_F(AgeGroupRunTest, WithoutGroupsOrEventsNothingIsLoaded)
{
    // The list still holds its one group; the count alone decides how many are scored.
    run.AgeGroupCount = 0;
    score();
    EXPECT_TRUE(rows("TEAM").isEmpty());
    EXPECT_EQ(view.hidden, 1) << "the progress is hidden all the same";
    run.AgeGroupCount = 1;
    // Totals left from earlier must be cleared even when the group has no events, or they would be
    // added to the next group. SectionCount stays 0 because nothing is loaded.
    run.TeamTotals = {3, 0};
    score(); // no event in the group
    EXPECT_TRUE(rows("TEAM").isEmpty());
    EXPECT_EQ(run.SectionCount, 0);
    EXPECT_EQ(run.TeamTotals, (QVector<float>{0, 0}));
}

TEST_F(AgeGroupRunTest, TheAgeGroupListsOfTheEventsAndOfTheMastersFile)
{
    event(1, "GIRLS");
    event(2, "BOYS");
    // Two events of the same ages but different sex make two groups. Each group also gets its
    // event numbers, here "1" padded to three characters.
    legacy::GETAGEGROUPS(run);
    ASSERT_EQ(run.AgeGroupCount, 2);
    EXPECT_EQ(run.AgeGroupList.at(0).left(11), QStringLiteral("F9    10   "));
    EXPECT_EQ(run.AgeGroupEvents.at(0), QStringLiteral("1  "));
    EXPECT_EQ(run.AgeGroupList.at(1).left(1), QStringLiteral("M"));

    // The first line is the count; each line after it has the low age in the first ten characters
    // and the high age behind them.
    ASSERT_TRUE(writeLines1252(
        meetFolderFile(QStringLiteral("mastages.qv")),
        {QStringLiteral(" 2 "), QStringLiteral("25        29"), QStringLiteral("30        34")}));
    legacy::defineagegroups(run);
    // Each age range is listed for the women first and then again for the men, so two lines give
    // four groups. MALE is padded in front to the width of FEMALE.
    EXPECT_EQ(run.AgeGroupList,
              QStringList({"FEMALE 25-29", "FEMALE 30-34", "  MALE 25-29", "  MALE 30-34"}));
    EXPECT_EQ(run.AgeGroupCount, 4);
    QFile::remove(meetFolderFile(QStringLiteral("mastages.qv")));
    // A missing file must set the count to 0, so that the four groups read before are not used
    // again.
    legacy::defineagegroups(run);
    EXPECT_EQ(run.AgeGroupCount, 0);
}

TEST_F(AgeGroupRunTest, LetteredDivisionFilesRoundTripAndAFailedReadLeavesNoTeams)
{
    LegacyScoringState legacy;
    // The index picks the letter in the file name: 2 gives divsB.qv and 3 gives divsC.qv.
    legacy.print.DivisionLetterIndex = 2;
    legacy.teams.lines = {QStringLiteral("Sharks"), QStringLiteral("Marlins")};
    // The third value is the total of the first two: 12 + 8.5 = 20.5. These numbers and .25 have
    // exact float values, so they can be compared without a tolerance.
    legacy.teams.points = {{12, 8.5F, 20.5F}, {0, 0.25F, 0.25F}};
    ASSERT_TRUE(legacy::savethedivscores(legacy));
    const QString file = meetFolderFile(QStringLiteral("divsB.qv"));
    EXPECT_EQ(readText1252(file).value_or(QString()),
              QStringLiteral(
                  " 2 \r\nSharks              \r\n 12 \r\n 8.5 \r\n 20.5 \r\nMarlins             \r\n 0 \r\n"
                  " .25 \r\n .25 \r\n"));
    // Reads into a fresh state, so the teams can only come from the file. The names come back
    // padded to 20 characters.
    LegacyScoringState back;
    back.print.DivisionLetterIndex = 2;
    legacy::getthedivscores(back);
    ASSERT_EQ(back.teams.count(), 2);
    EXPECT_EQ(back.teams.lines.at(1), QStringLiteral("Marlins             "));
    EXPECT_EQ(back.teams.points.at(0)[2], 20.5F);

    // This state still holds the two teams from divsB.qv, and the failed read has to drop them.
    back.print.DivisionLetterIndex = 3; // no divsC.qv
    legacy::getthedivscores(back);
    EXPECT_EQ(back.teams.count(), 0);
    EXPECT_TRUE(legacy::savethedivscores(back)) << "no teams: nothing to write";
    EXPECT_FALSE(QFileInfo::exists(meetFolderFile(QStringLiteral("divsC.qv"))));
}

TEST(LegacyPlacing, KindsZeroToThreePlaceOnTheirTotalsInTurnAndTheTotalsMoveWithTheirLines)
{
    // Each test case needs its own copy, because sortscores reorders both lists and appends text
    // to the lines.
    const auto start = [] {
        LegacyScoringState s;
        for (const char* name : {"T1", "T2", "T3", "T4"})
            s.teams.lines << QString::fromLatin1(name).leftJustified(30);
        s.teams.points = {{10, 20, 30}, {20, 20, 40}, {30, 10, 40}, {25, 25, 50}};
        return s;
    };
    LegacyScoringState s = start();
    s.print.ScoreKind = 1;
    legacy::sortscores(s);
    ASSERT_EQ(s.teams.count(), 4);
    const QStringList names{s.teams.lines.at(0).left(2), s.teams.lines.at(1).left(2),
                            s.teams.lines.at(2).left(2), s.teams.lines.at(3).left(2)};
    EXPECT_EQ(names, QStringList({"T4", "T2", "T3", "T1"}));
    // Each total takes 10 characters and its place 5, in the order male, female, combined. After
    // the 30 characters of the name the places therefore begin at 40, 55 and 70, where the loop
    // below reads them.
    EXPECT_EQ(s.teams.lines.at(0),
              QStringLiteral("T4").leftJustified(30) + "00025.00002    00025.00001    00050.00001    ");
    QStringList combinedPlaces, malePlaces, femalePlaces;
    for (const QString& l : s.teams.lines) {
        malePlaces << l.mid(40, 5).trimmed();
        femalePlaces << l.mid(55, 5).trimmed();
        combinedPlaces << l.mid(70, 5).trimmed();
    }
    EXPECT_EQ(combinedPlaces, QStringList({"1", "2", "2", "4"})) << "equal totals share a place";
    // Male totals in the sorted order are 25, 20, 30 and 10, which gives places 2, 3, 1 and 4. The
    // lines are sorted by the combined total, but each place comes from its own column.
    EXPECT_EQ(malePlaces, QStringList({"2", "3", "1", "4"}));
    EXPECT_EQ(femalePlaces, QStringList({"1", "2", "4", "2"}));
    EXPECT_EQ(s.teams.points.at(0), (std::array<float, 3>{25, 25, 50})) << "the totals moved with T4";

    const struct {
        int kind;
        const char* order;
    } cases[] = {{0, "T4T2T3T1"}, {2, "T3T4T2T1"}, {3, "T4T2T1T3"}, {7, "T1T2T3T4"}};
    // Kind 2 sorts by the male total and kind 3 by the female one. In kind 3 T1 and T2 both have
    // 20, and T2 comes first although it starts second; T2 also has the higher male total, 20
    // against 10. Kind 7 is outside 0 to 3 and leaves the order alone.
    for (const auto& c : cases) {
        LegacyScoringState k = start();
        k.print.ScoreKind = c.kind;
        legacy::sortscores(k);
        QString order;
        for (const QString& l : k.teams.lines)
            order += l.left(2);
        EXPECT_EQ(order, QString::fromLatin1(c.order)) << c.kind;
    }
}

TEST_F(AgeGroupRunTest, TheClassCutLookupIsResetOnlyWhenItIsOn)
{
    resetSwimmerClassCuts();
    LegacyScoringState s;
    legacy::getrecs(s, 1);
    // The first character is the switch. While it is N, getrecs leaves the 26 characters as they
    // are.
    EXPECT_EQ(SwimmerClassCuts(), QStringLiteral("N") + QString(25, QLatin1Char(' ')));
    SwimmerClassCuts() = QStringLiteral("Y1:00.00 2:00.00 xxxxxxx");
    legacy::getrecs(s, 1);
    // With the switch at Y, the old cut times are replaced by blanks and a 0, and only the Y
    // stays.
    EXPECT_EQ(SwimmerClassCuts(),
              QStringLiteral("Y") + QString(16, QLatin1Char(' ')) + QStringLiteral("   0"));
    // The lookup is shared by the whole program, so it is reset again for whatever test runs next.
    resetSwimmerClassCuts();
}

} // namespace
