#include "timing/lanestrings.h"

#include <gtest/gtest.h>

using lanestrings::Split;

TEST(LaneStrings, ReadAsTheHeatTakesThem)
{
    struct Case {
        QString lane;
        QString name;
        QString time;
        QString dectime;
        QString padTime;
        bool dq;
        bool missing;
    };
    const QString swimmer = QStringLiteral("Ann Smith");
    const QString placeholder = QStringLiteral(" ");
    const Case cases[] = {
        {QStringLiteral("   DQ   "), swimmer, "DQ", "9999.66", "9999.66", true, false},
        {QStringLiteral("   DQ     :30.00 1:02.00"), swimmer, "DQ", "9999.66", "62.00", true, false},
        {QStringLiteral("   SCR  "), swimmer, "   SCR  ", "9999.77", "9999.77", false, false},
        {QStringLiteral("   SCR  "), placeholder, " ", " ", "9999.77", false, false},
        {QStringLiteral("    NS  "), placeholder, "    NS  ", "9999.88", "9999.88", false, false},
        {QString(), swimmer, "", " ", " ", false, false},
        {QStringLiteral(" 1:02.34"), placeholder, " 1:02.34", "62.34", "62.34", false, true},
        {QStringLiteral(" 1:02.34"), QString(), " 1:02.34", "62.34", "62.34", false, true},
        {QStringLiteral("1         :30.01 1:01.25"), swimmer, " 1:01.25", "61.25", "61.25", false, false},
        // A console's no-swim lane: its result field, then empty time fields.
        {QStringLiteral("    NS                  "), swimmer, "    NS  ", "9999.88", " ", false, false},
        {QStringLiteral("    NS                  "), placeholder, "        ", " ", " ", false, false},
        {QStringLiteral("    NS    :30.01 1:01.25"), swimmer, " 1:01.25", "61.25", "61.25", false, false},
        // A timer file's "no time" in a lane without a swimmer is blanked as a scratch is, with no
        // note; a swimmer's keeps it; a time or a DQ there is still a missing athlete's.
        {QStringLiteral("   NT   "), placeholder, " ", " ", "9999.55", false, false},
        {QStringLiteral("   NT   "), QString(), " ", " ", "9999.55", false, false},
        {QStringLiteral("   NT   "), swimmer, "   NT   ", "9999.55", "9999.55", false, false},
        {QStringLiteral("   DQ   "), placeholder, "DQ", "9999.66", "9999.66", true, true},
        {QStringLiteral("          :31.25"), placeholder, "  :31.25", "31.25", "31.25", false, true},
    };
    for (const Case& c : cases) {
        const auto v = lanestrings::readLane(c.lane, c.name, false);
        const std::string label = "[" + c.lane.toStdString() + "] name [" + c.name.toStdString() + "]";
        EXPECT_EQ(v.time, c.time) << label;
        EXPECT_EQ(v.dectime, c.dectime) << label;
        EXPECT_EQ(v.padTime, c.padTime) << label;
        EXPECT_EQ(v.dq, c.dq) << label;
        EXPECT_EQ(v.missingAthlete, c.missing) << label;
    }
    EXPECT_EQ(lanestrings::readLane(QStringLiteral("   DQ   "), QStringLiteral("Diver"), true).dectime,
              QStringLiteral(".96"));
}

namespace
{
QStringList times(const QVector<Split>& splits)
{
    QStringList t;
    for (const Split& s : splits)
        t << QString::number(s.number) + "=" + s.time + "/" + s.dectime;
    return t;
}
} // namespace

TEST(LaneStrings, TidySplitsDropsTrailingCodesAndFoldsEverySecondSplit)
{
    struct Case {
        QString lane;
        QStringList expected;
    };
    const Case cases[] = {
        // Trailing DQ, blank and zero fields go; a blank between two times stays blank.
        {QStringLiteral("1       ") + "  :30.00" + "        " + " 1:02.00" + "   DQ   " + "        " +
             "  :00.00",
         {"1=  :30.00/30.00", "2= / ", "3= 1:02.00/62.00"}},
        // Only the 2nd, 4th and 6th hold times: folded to three.
        {QStringLiteral("1       ") + "        " + "  :30.00" + "        " + " 1:02.00" + "        " +
             " 1:35.50",
         {"1=  :30.00/30.00", "2= 1:02.00/62.00", "3= 1:35.50/95.50"}},
        // The 1st holds a time too: all six stay.
        {QStringLiteral("1       ") + "  :14.00" + "  :30.00" + "        " + " 1:02.00" + "        " +
             " 1:35.50",
         {"1=  :14.00/14.00", "2=  :30.00/30.00", "3= / ", "4= 1:02.00/62.00", "5= / ", "6= 1:35.50/95.50"}},
        // No splits at all.
        {QStringLiteral(" 1:02.00"), {}},
        // Nothing but codes.
        {QStringLiteral("   DQ   ") + "   DQ   ", {}},
        // One time alone, after a lap without one: the blank keeps its place (nothing to fold).
        {QStringLiteral(" 1:09.99") + "        " + " 1:09.99", {"1= / ", "2= 1:09.99/69.99"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(times(lanestrings::splitsOfLane(c.lane)), c.expected) << c.lane.toStdString();

    // Null times: trailing ones go, inner ones become blank.
    QVector<Split> rows = {{1, "  :30.00", "30.00", false},
                           {2, QString(), QString(), true},
                           {3, " 1:02.00", "62.00", false},
                           {4, QString(), QString(), true}};
    EXPECT_EQ(times(lanestrings::TidySplits(rows)),
              (QStringList{"1=  :30.00/30.00", "2= / ", "3= 1:02.00/62.00"}));
}
