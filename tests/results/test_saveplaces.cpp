#include "results/finalseed.h"
#include "results/places.h"

#include <gtest/gtest.h>

namespace
{

PlacingRow row(const char* time, qint16 exhib = 0, const char* sex = "F", int age = 0, int combine = 0,
               int jd = 0)
{
    PlacingRow r;
    r.time = time ? QString::fromLatin1(time) : QString();
    r.exhib = exhib;
    r.sex = QString::fromLatin1(sex);
    r.nominalAge = age;
    r.combineEvent = combine;
    r.jdplace = jd;
    return r;
}

PlacingRow inHeat(PlacingRow r, int heat)
{
    r.heat = heat;
    return r;
}

PlacingRow scratchedFromFinal(const char* time)
{
    PlacingRow r = row(time);
    r.scrfinal = -1;
    return r;
}

QVector<int> written(const QVector<PlacingRow>& rows, const PlacingRule& rule)
{
    QVector<int> out;
    for (const RowPlace& p : placePass(rows, rule))
        out.push_back(p.written);
    return out;
}

struct PlacesCase {
    const char* name;
    PlacingRule rule;
    QVector<PlacingRow> rows;
    QVector<int> places;
};

TEST(SavePlaces, PlacesAndTiesOfEachRoundAndDivision)
{
    const PlacingRule timed{PlacingRound::TimedFinal, PlacingDivision::Plain, 1, 8};
    const PlacingRule masters{PlacingRound::TimedFinal, PlacingDivision::Masters, 1, 8};
    const PlacingRule bySex{PlacingRound::TimedFinal, PlacingDivision::Masters, 3, 8};
    const PlacingRule combined{PlacingRound::TimedFinal, PlacingDivision::Combined, 1, 8};
    const PlacingRule mixed{PlacingRound::TimedFinal, PlacingDivision::MixedSex, 1, 8};
    const PlacingRule finals{PlacingRound::Finals, PlacingDivision::Plain, 1, 8};
    const PlacingRule prelims{PlacingRound::Prelims, PlacingDivision::Plain, 1, 8};
    QVector<PlacingRow> eightThenTie;
    for (int i = 1; i <= 7; ++i)
        eightThenTie << row(qPrintable(QStringLiteral("  :2%1.00").arg(i)));
    eightThenTie << row("  :29.00") << row("  :29.00");
    // The same rows in final heats: the 9th in heat 2, or heat 1 holding nine after a move.
    QVector<PlacingRow> ninthInHeat2;
    QVector<PlacingRow> nineInHeat1;
    for (int i = 0; i < eightThenTie.size(); ++i) {
        ninthInHeat2 << inHeat(eightThenTie[i], i < 8 ? 1 : 2);
        nineInHeat1 << inHeat(eightThenTie[i], 1);
    }
    // A short fast heat (seven rows) then the next heat, whose first time equals the last above.
    QVector<PlacingRow> shortHeat;
    for (int i = 1; i <= 7; ++i)
        shortHeat << inHeat(row(qPrintable(QStringLiteral("  :2%1.00").arg(i))), 1);
    shortHeat << inHeat(row("  :27.00"), 2) << inHeat(row("  :28.00"), 2);
    const PlacingRule diving{PlacingRound::DivingFinal, PlacingDivision::Plain, 1, 8};

    const PlacesCase cases[] = {
        {"timed final with a tie and a DQ",
         timed,
         {row("  :25.10"), row("  :25.31"), row("  :25.31"), row("  :25.40"), row("DQ")},
         {1, 2, 2, 4, 5}},
        {"three equal after second",
         timed,
         {row("1"), row("2.0"), row("3.0"), row("3.0"), row("3.0"), row("4.0")},
         {1, 2, 3, 3, 3, 6}},
        {"codes never tie in the final columns", timed, {row("  :25.10"), row("NS"), row("NS")}, {1, 2, 3}},
        {"exhibition rows never tie",
         timed,
         {row("  :25.10"), row("  :30.00", -1), row("  :30.00", -1)},
         {1, 2, 3}},
        {"rows without a result never tie", timed, {row(nullptr), row(nullptr), row("")}, {1, 2, 3}},
        {"judges' place on position 3",
         timed,
         {row("  :25.00"), row("  :26.00"), row("  :27.00", 0, "F", 0, 0, 1), row("  :28.00")},
         {1, 2, 1, 4}},
        {"masters by age and sex",
         masters,
         {row("  :30.00", 0, "F", 40), row("  :30.00", 0, "F", 40), row("  :31.00", 0, "F", 45),
          row("  :29.00", 0, "M", 45), row("  :29.00", 0, "M", 45)},
         {1, 1, 1, 1, 1}},
        {"masters by sex: other ages do not tie",
         bySex,
         {row("  :30.00", 0, "F", 40), row("  :30.00", 0, "F", 45), row("  :29.00", 0, "M", 45)},
         {1, 2, 1}},
        {"combined: per own event, no ties",
         combined,
         {row("  :30.00", 0, "F", 0, 11), row("  :30.00", 0, "F", 0, 11), row("  :29.00", 0, "M", 0, 12)},
         {1, 2, 1}},
        {"mixed event: per sex",
         mixed,
         {row("  :30.00", 0, "F"), row("  :31.00", 0, "F"), row("  :31.00", 0, "M"), row("  :32.00", 0, "M")},
         {1, 2, 1, 2}},
        {"finals: the 9th of 8 lanes starts a heat", finals, ninthInHeat2, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"finals: a heat of nine after a move ties within itself and pushes the next down",
         finals,
         nineInHeat1 + QVector<PlacingRow>{inHeat(row("  :29.00"), 2)},
         {1, 2, 3, 4, 5, 6, 7, 8, 8, 10}},
        {"finals: the second heat starts at L + 1 below a short heat, never tied with it",
         finals,
         shortHeat,
         {1, 2, 3, 4, 5, 6, 7, 9, 10}},
        {"diving final: one order, equal scores tie at 8 and 9",
         diving,
         eightThenTie,
         {1, 2, 3, 4, 5, 6, 7, 8, 8}},
        {"finals: exhibition and finals-scratched rows never tie",
         finals,
         {row("  :25.00"), row("  :25.00"), scratchedFromFinal("  :27.00"), scratchedFromFinal("  :27.00"),
          row("  :26.00", -1), row("  :26.00", -1)},
         {1, 1, 3, 4, 5, 6}},
        {"prelims: 8th = 9th share 8", prelims, eightThenTie, {1, 2, 3, 4, 5, 6, 7, 8, 8}},
        {"prelims: two DQ rows share a place", prelims, {row("  :25.00"), row("DQ"), row("DQ")}, {1, 2, 2}},
        {"prelims: an exhibition row takes its own position",
         prelims,
         {row("  :25.00"), row("  :25.00", -1)},
         {1, 2}},
    };
    for (const PlacesCase& c : cases)
        EXPECT_EQ(written(c.rows, c.rule), c.places) << c.name;
}

TEST(SavePlaces, OnlyATimeOrAScoreTakesAScoringPlace)
{
    struct Case {
        const char* stored;
        bool diving;
        bool scores;
    };
    const Case cases[] = {
        {"25.31", false, true},    {"9999.55", false, false}, {"9999.66", false, false},
        {"9999.77", false, false}, {"9999.88", false, false}, {" ", false, false},
        {"", false, false},        {"201.25", true, true},    {".95", true, false},
        {".96", true, false},      {".97", true, false},      {"", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoringResult(QString::fromLatin1(c.stored), c.diving), c.scores) << c.stored << c.diving;
}

TEST(SavePlaces, MastersPlaceTextIsThirteenCharacters)
{
    EXPECT_EQ(mastersPlaceText(QStringLiteral("F"), 40, 1, 1), QStringLiteral("F    40     1"));
    EXPECT_EQ(mastersPlaceText(QStringLiteral("M"), 40, 12, 3), QStringLiteral("M          12"));
    EXPECT_EQ(mastersPlaceText(QString(), 25, 3, 2), QStringLiteral("     25     3"));
}

// Eight lanes, format 4 (one final heat): which ties straddle place 8.
TEST(SavePlaces, TieAlertsForEveryTieGroupAcrossTheLastPlaceOfAFinalHeat)
{
    const auto alerts = [](int firstTied, int lastTied, int format, bool realTime = true) {
        QVector<PlacingRow> rows;
        for (int i = 1; i <= 12; ++i) {
            const int shown = i >= firstTied && i <= lastTied ? firstTied : i;
            rows << row(qPrintable(QStringLiteral("  :%1.00").arg(20 + shown)));
        }
        const QVector<RowPlace> places =
            placePass(rows, {PlacingRound::Prelims, PlacingDivision::Plain, 1, 8});
        QVector<PrelimTieRow> ties;
        for (const RowPlace& p : places)
            ties.push_back({p.position, p.computed, p.tieCount, realTime});
        return tieAlertPlaces(ties, finalHeatBoundaries(format, 8, false, 0), false);
    };
    EXPECT_EQ(alerts(8, 9, 4), QVector<int>({8}));
    EXPECT_EQ(alerts(7, 9, 4), QVector<int>({7}));
    EXPECT_EQ(alerts(6, 9, 4), QVector<int>({6}));
    EXPECT_EQ(alerts(5, 8, 4), QVector<int>());
    EXPECT_EQ(alerts(9, 10, 4), QVector<int>());
    EXPECT_EQ(alerts(8, 9, 4, false), QVector<int>());
    // Two final heats: a tie across 16 alerts too.
    EXPECT_EQ(finalHeatBoundaries(5, 8, false, 0), QVector<int>({8, 16}));
    EXPECT_EQ(finalHeatBoundaries(4, 6, true, 5), QVector<int>({5}));
    EXPECT_EQ(finalHeatBoundaries(1, 8, false, 0), QVector<int>());
}

TEST(SavePlaces, BlankAndMissingResultChecks)
{
    const QVector<NamedResult> codesOnly{{QStringLiteral("ANN"), QStringLiteral("DQ")},
                                         {QStringLiteral("BEA"), QStringLiteral("NS")}};
    EXPECT_TRUE(allblank(codesOnly, 2));
    EXPECT_FALSE(checkentries(codesOnly, 2));
    const QVector<NamedResult> oneMissing{{QStringLiteral("ANN"), QStringLiteral("  :25.00")},
                                          {QStringLiteral("BEA"), QString()}};
    EXPECT_FALSE(allblank(oneMissing, 2));
    EXPECT_TRUE(checkentries(oneMissing, 2));
    const QVector<NamedResult> emptyLanes{{QStringLiteral("  "), QString()}};
    EXPECT_TRUE(allblank(emptyLanes, 1));
    EXPECT_FALSE(checkentries(emptyLanes, 1));
    EXPECT_FALSE(allblank(emptyLanes, 0));
    EXPECT_TRUE(checkentries(emptyLanes, 0));
}

TEST(SaveSeeding, HeatsShrinkAndFillFromTheFastestHeat)
{
    const QVector<int> eight{4, 5, 3, 6, 2, 7, 1, 8};
    EXPECT_EQ(finalHeatCount(4, 11, 8), 1);
    EXPECT_EQ(finalHeatCount(5, 16, 8), 2);
    EXPECT_EQ(finalHeatCount(5, 7, 8), 1);
    EXPECT_EQ(finalHeatCount(6, 12, 8), 2);
    EXPECT_EQ(finalHeatCount(6, 17, 8), 3);
    const QVector<HeatLane> six = fillFinalHeats(12, 2, eight);
    EXPECT_EQ(six[0], (HeatLane{2, 4}));
    EXPECT_EQ(six[7], (HeatLane{2, 8}));
    EXPECT_EQ(six[8], (HeatLane{1, 4}));
    EXPECT_EQ(six[11], (HeatLane{1, 6}));
    const QVector<HeatLane> over = fillFinalHeats(10, 1, eight);
    EXPECT_EQ(over[8], (HeatLane{0, 0}));
    EXPECT_EQ(finalsLaneCount(2, 8), 8);
    EXPECT_EQ(finalsLaneCount(14, 8), 8);
    EXPECT_EQ(finalsLaneCount(6, 8), 6);
    // Fast to slow: the highest heat becomes 1, heat 2 of three stays.
    EXPECT_EQ(fastToSlowHeat(3, 3), 1);
    EXPECT_EQ(fastToSlowHeat(1, 3), 3);
    EXPECT_EQ(fastToSlowHeat(2, 3), 2);
    EXPECT_EQ(fastToSlowHeat(1, 2), 2);
    EXPECT_EQ(fastToSlowHeat(2, 2), 1);
    EXPECT_EQ(fastToSlowHeat(1, 1), 1);
}

TEST(SaveSeeding, TheReseedQuestionComesOnlyForTheSameFinalistsMoved)
{
    const QVector<Finalist> before{{1, 1, 4}, {2, 1, 5}};
    EXPECT_EQ(reseedCheck(before, {{1, 1, 4}, {2, 1, 5}}), ReseedCheck::Unchanged);
    EXPECT_EQ(reseedCheck(before, {{1, 1, 5}, {2, 1, 4}}), ReseedCheck::Ask);
    EXPECT_EQ(reseedCheck(before, {{1, 1, 4}, {3, 1, 5}}), ReseedCheck::Stands);
    EXPECT_EQ(reseedCheck(before, {{1, 1, 4}}), ReseedCheck::Stands);
    EXPECT_EQ(reseedCheck({}, {}), ReseedCheck::Stands);
    const QVector<Finalist> back = restoredLineUp(before, {{1, 1, 5, 10}, {2, 1, 4, 11}});
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].lane, 4);
    EXPECT_EQ(back[0].rowid, 10);
    EXPECT_EQ(back[1].lane, 5);
}

} // namespace
