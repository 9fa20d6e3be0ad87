#include "results/points.h"

#include <gtest/gtest.h>

namespace
{

using F = EntryField;

SaveEntry entry(int eid, int scoreplace, const char* finaltime, qint64 club = 1)
{
    SaveEntry e;
    e.rowid = eid;
    e.club = club;
    e.setNum(F::EID, eid);
    e.setNum(F::scr, 0);
    e.setNum(F::Bonus, 0);
    e.setNum(F::EXHIBITION, 0);
    e.setText(F::FINALSCR, QStringLiteral("N"));
    e.setNum(F::scoreplace, scoreplace);
    e.setNum(F::FINALPLACE, scoreplace);
    e.setText(F::FINALTIME, QString::fromLatin1(finaltime));
    e.setText(F::scoreflag, QString::fromLatin1(finaltime));
    e.setText(F::FINALPOINTS, QStringLiteral("0"));
    return e;
}

PlacePointsTable table(const QVector<const char*>& values)
{
    QVector<PointsRow> rows;
    for (int i = 0; i < values.size(); ++i)
        rows.push_back({i + 1, QString::fromLatin1(values[i])});
    PlacePointsTable t;
    fillPlacePoints(t, rows);
    return t;
}

QStringList points(QVector<SaveEntry> rows, const PlacePointsTable& t, ScoringOptions o = {})
{
    int remembered = 0;
    pointsPhase(rows, t, ScoringPass{}, o, remembered);
    QStringList out;
    for (const SaveEntry& e : rows)
        out << e.text(F::FINALPOINTS);
    return out;
}

QVector<int> scoreplaces(const QVector<SaveEntry>& rows)
{
    QVector<int> out;
    for (const SaveEntry& e : rows)
        out << e.num(F::scoreplace);
    return out;
}

TEST(SavePoints, ThePointsTableCoversTheLastPlaceWithPointsPlusTen)
{
    const PlacePointsTable t = table({"20", "17", "16"});
    EXPECT_EQ(t.PlacePointsCount, 13);
    EXPECT_EQ(t.PlacePoints.size(), 24);
    EXPECT_EQ(t.at(3), 16.0F);
    EXPECT_EQ(t.at(4), 0.0F);
    EXPECT_EQ(t.at(99), 0.0F);
    PlacePointsTable gap;
    fillPlacePoints(gap, {{1, QStringLiteral("9")}, {2, QStringLiteral("7")}, {4, QStringLiteral("5")}});
    EXPECT_EQ(gap.PlacePointsCount, 14);
    EXPECT_EQ(gap.at(3), 0.0F);
    // No rows: the count is 0 and the values stay.
    fillPlacePoints(gap, {});
    EXPECT_EQ(gap.PlacePointsCount, 0);
    EXPECT_EQ(gap.at(4), 5.0F);
}

TEST(SavePoints, PlacePointsWithTieAverages)
{
    const PlacePointsTable t = table({"20", "17", "16", "15"});
    EXPECT_EQ(
        points({entry(1, 1, "25.00"), entry(2, 2, "26.00"), entry(3, 2, "26.00"), entry(4, 4, "27.00")}, t),
        QStringList({"20", "16.500", "16.500", "15"}));
    // The same tie as the last rows of the pass uses the same form.
    EXPECT_EQ(points({entry(1, 1, "25.00"), entry(2, 2, "26.00"), entry(3, 2, "26.00")}, t),
              QStringList({"20", "16.500", "16.500"}));
    EXPECT_EQ(points({entry(1, 1, "25.00"), entry(2, 1, "25.00"), entry(3, 1, "25.00")}, t),
              QStringList({"17.667", "17.667", "17.667"}));
    // Beyond the table (4 + 10): "0". A non-scorer 9999: "0".
    EXPECT_EQ(points({entry(1, 1, "25.00"), entry(2, 15, "26.00"), entry(3, 9999, "27.00")}, t),
              QStringList({"20", "0", "0"}));
    // An average below 1 keeps its leading zero.
    EXPECT_EQ(points({entry(1, 1, "25.00"), entry(2, 1, "25.00")}, table({"1", "0.5"})).first(), "0.750");
    // An exhibition swimmer scores nothing, and the next swimmer does not tie with it.
    QVector<SaveEntry> rows{entry(1, 1, "25.00"), entry(2, 2, "26.00"), entry(3, 2, "26.00")};
    rows[1].setNum(F::EXHIBITION, -1);
    EXPECT_EQ(points(rows, t), QStringList({"20", "0", "17"}));
}

TEST(SavePoints, RestrictedScoringMovesUpOrNot)
{
    QVector<SaveEntry> rows{entry(1, 1, "25.00", 10), entry(2, 2, "26.00", 10), entry(3, 3, "27.00", 10),
                            entry(4, 4, "28.00", 20), entry(5, 5, "29.00", 10)};
    ScoringOptions moveUp;
    moveUp.RestrictMoveUp = true;
    moveUp.IndivScorerLimit = 2;
    moveUp.TeamList = {{10, 0}, {20, 0}};
    QVector<SaveEntry> a = rows;
    scoringRows(a, ScoringPass{}, moveUp);
    EXPECT_EQ(scoreplaces(a), QVector<int>({1, 2, 9999, 3, 9999}));

    ScoringOptions noChange = moveUp;
    noChange.RestrictMoveUp = false;
    noChange.RestrictNoChange = true;
    noChange.TeamList = {{10, 0}, {20, 0}};
    QVector<SaveEntry> b = rows;
    scoringRows(b, ScoringPass{}, noChange);
    EXPECT_EQ(scoreplaces(b), QVector<int>({1, 2, 9999, 4, 9999}));

    // One team only with only-first-if-one-team: the best scores, the others do not.
    ScoringOptions one = moveUp;
    one.OnlyFirstIfOneTeam = true;
    one.IndivScorerLimit = 3;
    one.TeamList = {{10, 0}, {20, 0}};
    QVector<SaveEntry> c{entry(1, 1, "25.00", 10), entry(2, 2, "26.00", 10), entry(3, 3, "27.00", 10)};
    scoringRows(c, ScoringPass{}, one);
    EXPECT_EQ(scoreplaces(c), QVector<int>({1, 9999, 9999}));

    // Equal times after a restriction share the place.
    ScoringOptions wide = moveUp;
    wide.IndivScorerLimit = 9;
    wide.TeamList = {{10, 0}, {20, 0}};
    QVector<SaveEntry> d{entry(1, 1, "60.00", 10), entry(2, 2, "61.00", 20), entry(3, 3, "62.35", 10),
                         entry(4, 4, "62.35", 20), entry(5, 5, "62.35", 10)};
    scoringRows(d, ScoringPass{}, wide);
    EXPECT_EQ(scoreplaces(d), QVector<int>({1, 2, 3, 3, 3}));
}

TEST(SavePoints, FourOfOneTeamGivesTheFourthPlaceToTheNextTeam)
{
    ScoringOptions o;
    o.RestrictMoveUp = true;
    o.FourOfOneTeam = true;
    o.IndivScorerLimit = 9;
    o.TeamList = {{10, 0}, {20, 0}};
    QVector<SaveEntry> rows{entry(1, 1, "25.00", 10), entry(2, 2, "26.00", 10), entry(3, 3, "27.00", 10),
                            entry(4, 4, "28.00", 10), entry(5, 5, "29.00", 10), entry(6, 6, "30.00", 20)};
    scoringRows(rows, ScoringPass{}, o);
    EXPECT_EQ(scoreplaces(rows), QVector<int>({1, 2, 3, 9999, 5, 4}));
}

TEST(SavePoints, SingleScoringHeatPlacesOnlyThatHeatForScoring)
{
    QVector<SaveEntry> rows{entry(1, 0, "60.10"), entry(2, 0, "60.10"), entry(3, 0, "61.00"),
                            entry(4, 0, "55.00"), entry(5, 0, "58.00")};
    for (int i = 0; i < 3; ++i)
        rows[i].setNum(F::FINALHEAT, 3);
    rows[2].setNum(F::FINALJDPLACE, 1);
    rows[3].setNum(F::FINALHEAT, 1);
    rows[4].setNum(F::FINALHEAT, 2);
    singleScoringHeat(rows, 3);
    EXPECT_EQ(scoreplaces(rows), QVector<int>({1, 1, 1, 0, 0}));
    EXPECT_EQ(rows[3].num(F::FINALPLACE), 4);
    EXPECT_EQ(rows[4].num(F::FINALPLACE), 5);
}

TEST(SavePoints, PlacesWithinTheScoringGroupByTime)
{
    ScoringOptions o;
    o.ab.AMeetFlag = true;
    o.ab.ScoringGroup = 1;
    QVector<SaveEntry> rows{entry(1, 5, "31.00"), entry(2, 2, "30.00"), entry(3, 3, "30.00"),
                            entry(4, 4, "29.00")};
    for (int i = 0; i < 3; ++i)
        rows[i].setText(F::ABC, QStringLiteral("A"));
    rows[3].setText(F::ABC, QStringLiteral("B"));
    scoringRows(rows, ScoringPass{}, o);
    // A swim of another class holds no scoring place, as the scoring run leaves it.
    EXPECT_EQ(scoreplaces(rows), QVector<int>({3, 1, 1, 0}));
}

struct AbcCase {
    bool aMeet;
    const char* a;
    const char* b;
    const char* basis;
    const char* seed;
    const char* meet;
    const char* group;
};

TEST(SavePoints, TimeStandardGroups)
{
    const AbcCase cases[] = {
        {true, "65.00", "", "S", "64.99", "", "A"},
        {true, "65.00", "", "S", "65.00", "", "A"},
        {true, "65.00", "", "S", "65.01", "", "B"},
        {true, "65.00", "", "S", "9999.55", "", "B"},
        {true, "65.00", "", "S", "0", "", "x"},
        {false, "60.00", "70.00", "M", "", "59.50", "A"},
        {false, "60.00", "70.00", "M", "", "60.00", "A"},
        {false, "60.00", "70.00", "M", "", "65.00", "B"},
        {false, "60.00", "70.00", "M", "", "70.00", "B"},
        {false, "60.00", "70.00", "M", "", "70.01", "C"},
        {false, "60.00", "70.00", "M", "", "9999.66", "C"},
        {false, "60.00", "70.00", "M", "50.00", "", "x"},
    };
    for (const AbcCase& c : cases) {
        ABOptions ab;
        ab.AMeetFlag = c.aMeet;
        ab.ABMeetFlag = !c.aMeet;
        ab.ACutTime = QString::fromLatin1(c.a);
        ab.BCutTime = QString::fromLatin1(c.b);
        ab.CutBasis = QString::fromLatin1(c.basis);
        QVector<SaveEntry> rows{entry(1, 1, c.meet)};
        rows[0].setText(F::SEEDTIME, QString::fromLatin1(c.seed));
        rows[0].setText(F::ABC, QStringLiteral("x"));
        abcGroups(rows, ab, false);
        EXPECT_EQ(rows[0].text(F::ABC), QString::fromLatin1(c.group)) << c.seed << c.meet;
        abcGroups(rows, ab, true);
    }
}

TEST(SavePoints, PowerPoints)
{
    EXPECT_EQ(powerPointsText(25.0, 25.0), "1000");
    EXPECT_EQ(powerPointsText(25.0, 50.0), "125");
    EXPECT_EQ(powerPointsText(25.0, 24.0), "1130");
    EXPECT_EQ(powerPointsText(25.0, 9999.66), "0");
    EXPECT_EQ(powerPointsText(0.0, 25.0), "0");
}

} // namespace
