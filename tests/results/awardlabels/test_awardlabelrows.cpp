/*
 * Feeds one LabelCandidate at a time to buildLabelRow and reads back the LabelRow, without a
 * database. options(), mary() and runOf() build a standard winner and run, and a test changes what
 * its rule depends on. The call also works on the LabelRunState passed in: it raises counter once
 * a row is begun, so several tests follow the counter from its start at 12 as well as the result.
 */
#include "results/awardlabelrows.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

// One winner made into one label row, case by case.

namespace
{

// Offsets count from 0, so offset 22 is position 23 of the option record. from and to must have
// three characters and the other two one, or the text behind them would shift.
QString options(const char* choice, const char* specific = " ", const char* from = "   ", const char* to = "   ")
{
    QString r(40, QLatin1Char(' '));
    r.replace(22, 1, QString::fromLatin1(choice));
    r.replace(13, 1, QString::fromLatin1(specific));
    r.replace(14, 3, QString::fromLatin1(from));
    r.replace(17, 3, QString::fromLatin1(to));
    return r;
}

// FIRST has a trailing blank that the finished name drops. Heat 3 differs from place 1, so a HEAT
// 3 message cannot come from the place.
LabelCandidate mary()
{
    LabelCandidate c;
    c.FIRST = QStringLiteral("Mary ");
    c.LAST = QStringLiteral("Smith");
    c.AGE = QStringLiteral("12");
    c.SCHOOLYR = QStringLiteral("JR");
    c.CLUB = 4;
    c.teamName = QStringLiteral("Dolphins");
    c.FINALHEAT = 3;
    c.FINALPLACE = 1;
    c.FINALTIME = QStringLiteral("25.10");
    c.SEEDTIME = QStringLiteral("26.00");
    return c;
}

LabelRunState runOf(const char* choice)
{
    LabelRunState r;
    r.event = 7;
    r.description = QStringLiteral("GIRLS 11-12 100 YARD FREESTYLE RELAY AND MORE");
    r.options = options(choice);
    r.counter = 12;
    return r;
}

} // namespace

TEST(AwardLabelRows, AFinishOrderLabelCarriesTheWinnerAsTheRowsLayOut)
{
    LabelRunState run = runOf("1");
    LabelRow row;
    ASSERT_EQ(buildLabelRow(mary(), {}, run, row), LabelRowResult::Made);
    EXPECT_EQ(row.EVNUM, QStringLiteral("7"));
    EXPECT_EQ(row.NAMEE, QStringLiteral("MARY SMITH"));
    EXPECT_EQ(row.TEAM, QStringLiteral("Dolphins"));
    EXPECT_EQ(row.PLACE, QStringLiteral("1"));
    // Eight characters wide: below a minute the minutes stay blank and the colon remains.
    EXPECT_EQ(row.TIME, QStringLiteral("  :25.10"));
    EXPECT_EQ(row.AGE, QStringLiteral("12"));
    EXPECT_EQ(row.MESSAGE1, QString());
    // The description is cut to 35 characters, in the middle of RELAY.
    EXPECT_EQ(row.EVENT, QStringLiteral("GIRLS 11-12 100 YARD FREESTYLE RELA"));
    EXPECT_EQ(row.ORDER, 13);
    EXPECT_EQ(run.counter, 13);
    EXPECT_EQ(row.RELAY1, QString());
}

TEST(AwardLabelRows, PlaceAndMessageFollowTheLabelOption)
{
    // Option 2 places a swim at count less ties (2 - 1 = 1), option 7 likewise within the division
    // (3 - 1 = 2, not the finish place 1). The time 9999.66 blanks the place for both, but not for
    // option 3. Options 4 and 6 test heat 3 against the first and the highest heat. With
    // classSplit 0 the offset of 8 is ignored; 1 - 8 would be no place.
    const struct {
        const char* choice;
        LabelPassState pass;
        QString finalTime;
        const char* place;
        const char* message;
        LabelRowResult result;
    } cases[] = {
        {"2", {.count = 2, .tieCount = 1, .keyTime = "30.00"}, "30.00", "1", "HEAT 3", LabelRowResult::Made},
        {"2", {.count = 3, .tieCount = 0, .keyTime = "9999.66"}, "9999.66", " ", "HEAT 3", LabelRowResult::Made},
        {"3", {.count = 1, .keyTime = "9999.66"}, "9999.66", "1", "HEAT 3", LabelRowResult::Made},
        {"4", {.count = 1, .keyTime = "30.00"}, "30.00", "1", "", LabelRowResult::DeclinedBegun},
        {"6", {.count = 1, .keyTime = "30.00", .highestHeat = 3}, "30.00", "1", "", LabelRowResult::Made},
        {"6", {.count = 1, .keyTime = "30.00", .highestHeat = 4}, "30.00", "1", "", LabelRowResult::DeclinedBegun},
        {"5", {.sectionOffset = 0}, "30.00", "1", "", LabelRowResult::Made},
        {"7", {.division = 2, .divisionCount = 3, .divisionTieCount = 1}, "30.00", "2", "DIV 2", LabelRowResult::Made},
        {"7", {.division = 2, .divisionCount = 3}, "9999.66", " ", "DIV 2", LabelRowResult::Made},
        {"1", {.classPlaceOffset = 8, .classSplit = 0, .classPass = 2}, "30.00", "1", "", LabelRowResult::Made},
        {"9", {.classSplit = 3, .classPass = 3}, "30.00", "1", "C", LabelRowResult::Made},
    };
    for (const auto& c : cases) {
        LabelRunState run = runOf(c.choice);
        LabelCandidate cand = mary();
        cand.FINALTIME = c.finalTime;
        LabelRow row;
        EXPECT_EQ(buildLabelRow(cand, c.pass, run, row), c.result) << c.choice;
        EXPECT_EQ(row.PLACE, QString::fromLatin1(c.place)) << c.choice << c.finalTime.toStdString();
        EXPECT_EQ(row.MESSAGE1, QString::fromLatin1(c.message)) << c.choice;
        EXPECT_EQ(run.counter, 13) << c.choice; // a row begun, also when the heat test declines it
    }
}

TEST(AwardLabelRows, ClassPlacesCountFromOneWithinTheClass)
{
    LabelRunState run = runOf("1");
    LabelCandidate cand = mary();
    cand.FINALPLACE = 10;
    LabelRow row;
    // Finish place 10 less the offset 8 is place 2, and class pass 2 gives the letter B.
    buildLabelRow(cand, {.classPlaceOffset = 8, .classSplit = 2, .classPass = 2}, run, row);
    EXPECT_EQ(row.PLACE, QStringLiteral("2"));
    EXPECT_EQ(row.MESSAGE1, QStringLiteral("B"));
}

TEST(AwardLabelRows, PersonalBestsAreMarkedOnlyForRealSwimTimes)
{
    // A seed equal to the final time counts as a best. 9999.55 is larger than 65.32 but is no swim
    // time, so the comparison alone would mark it wrongly. The star takes the eighth character and
    // the leading blank goes. A diving score gets no star and no minutes, even with pb set.
    const struct {
        const char* seed;
        const char* final;
        bool diving;
        bool pb;
        const char* time;
    } cases[] = {{"66.00", "65.32", false, true, "1:05.32*"}, {"65.32", "65.32", false, true, "1:05.32*"},
                 {"65.00", "65.32", false, true, " 1:05.32"}, {"9999.55", "65.32", false, true, " 1:05.32"},
                 {"66.00", "65.32", false, false, " 1:05.32"}, {"300.00", "250.50", true, true, "  250.50"}};
    for (const auto& c : cases) {
        LabelRunState run = runOf("1");
        run.pb = c.pb;
        run.diving = c.diving;
        LabelCandidate cand = mary();
        cand.SEEDTIME = QString::fromLatin1(c.seed);
        cand.FINALTIME = QString::fromLatin1(c.final);
        LabelRow row;
        buildLabelRow(cand, {}, run, row);
        EXPECT_EQ(row.TIME, QString::fromLatin1(c.time)) << c.seed << " " << c.final;
    }
}

TEST(AwardLabelRows, RelaysExhibitionsBlankLabelsAndTheSchoolYear)
{
    // row is used again through the whole test, so the call must overwrite the fields checked
    // here. runOf() resets the run's flags between the groups.
    LabelRunState run = runOf("1");
    run.relay = true;
    LabelCandidate relay = mary();
    relay.FIRST = QStringLiteral("A");
    relay.LAST = QStringLiteral("Dolphins");
    LabelRow row;
    buildLabelRow(relay, {}, run, row);
    EXPECT_EQ(row.NAMEE, QStringLiteral("A DOLPHINS"));
    EXPECT_EQ(row.TEAM, QStringLiteral("Dolphins  A"));

    run = runOf("1");
    run.EXX = true;
    LabelCandidate ex = mary();
    ex.EXHIBITION = -1;
    buildLabelRow(ex, {}, run, row);
    EXPECT_EQ(row.PLACE, QStringLiteral("EX"));
    // Blank labels win over the exhibition mark still set in run: the place turns from EX to 5555.
    run.blankLabels = true;
    buildLabelRow(ex, {}, run, row);
    EXPECT_EQ(row.PLACE, QStringLiteral("5555"));
    EXPECT_EQ(row.TIME, QStringLiteral("TIME:"));

    run = runOf("2");
    run.blankLabels = true;
    buildLabelRow(mary(), {.count = 1, .keyTime = "30.00"}, run, row);
    EXPECT_EQ(row.MESSAGE1, QStringLiteral("HEAT 3"));
    EXPECT_EQ(row.PLACE, QStringLiteral("5555"));

    run = runOf("1");
    run.meetType = 2;
    LabelCandidate noYear = mary();
    // Meet type 2 puts the school year into AGE: a null gives one blank, and SENIOR is cut to five
    // characters.
    noYear.SCHOOLYR = QVariant();
    buildLabelRow(noYear, {}, run, row);
    EXPECT_EQ(row.AGE, QStringLiteral(" "));
    noYear.SCHOOLYR = QStringLiteral("SENIOR");
    buildLabelRow(noYear, {}, run, row);
    EXPECT_EQ(row.AGE, QStringLiteral("SENIO"));

    LabelCandidate names = mary();
    names.FIRST = QString(QLatin1String(""));
    buildLabelRow(names, {}, run, row);
    EXPECT_EQ(row.NAMEE, QStringLiteral(" SMITH"));
    // A null first name empties the whole name, the last name included.
    names.FIRST = QVariant();
    buildLabelRow(names, {}, run, row);
    EXPECT_EQ(row.NAMEE, QString());
}

TEST(AwardLabelRows, SpecificPlacesAndOneTeamDeclineBeforeARowIsBegun)
{
    // The range 4 to 6 includes both ends: 3 and 7 are declined, 4 and 6 made. Options 3 and 8
    // label place 9 all the same, so the range does not bind them.
    const struct {
        const char* choice;
        qint16 place;
        LabelRowResult result;
    } cases[] = {{"1", 3, LabelRowResult::Declined}, {"1", 4, LabelRowResult::Made},
                 {"1", 6, LabelRowResult::Made},     {"1", 7, LabelRowResult::Declined},
                 {"3", 9, LabelRowResult::Made},     {"8", 9, LabelRowResult::Made}};
    for (const auto& c : cases) {
        LabelRunState run = runOf(c.choice);
        run.options = options(c.choice, "1", "4  ", "6  ");
        LabelCandidate cand = mary();
        cand.FINALPLACE = c.place;
        LabelRow row;
        EXPECT_EQ(buildLabelRow(cand, {.count = 1}, run, row), c.result) << c.choice << c.place;
        // Declined leaves the counter at 12, unlike DeclinedBegun above, which has already used a
        // number.
        EXPECT_EQ(run.counter, c.result == LabelRowResult::Declined ? 12 : 13);
    }
    LabelRunState run = runOf("1");
    // mary() swims for club 4, so team 5 refuses her and team 4 lets her through.
    run.team1 = 5;
    LabelRow row;
    EXPECT_EQ(buildLabelRow(mary(), {}, run, row), LabelRowResult::Declined);
    EXPECT_EQ(run.counter, 12);
    run.team1 = 4;
    EXPECT_EQ(buildLabelRow(mary(), {}, run, row), LabelRowResult::Made);
}

TEST(AwardLabelRows, AMultiAgeEventShowsTheSubAgeGroup)
{
    // The sub-group text takes the place of 9-12 inside the description. An upper age of 109 turns
    // into &OV and a lower age of 0 into &UN.
    const struct {
        qint16 low, high;
        const char* event;
    } cases[] = {{9, 10, "GIRLS 9-10 100 FREE"}, {15, 109, "GIRLS 15&OV 100 FREE"}, {0, 8, "GIRLS 8&UN 100 FREE"}};
    for (const auto& c : cases) {
        LabelRunState run = runOf("1");
        run.description = QStringLiteral("GIRLS 9-12 100 FREE");
        run.multiAge = true;
        run.subLow = c.low;
        run.subHigh = c.high;
        LabelRow row;
        buildLabelRow(mary(), {}, run, row);
        EXPECT_EQ(row.EVENT, QString::fromLatin1(c.event));
    }
}
