#include "reports/resultoptions.h"

#include <gtest/gtest.h>

// The Meet Results screen's stored choices (setup element 20) read and written without the window.

namespace
{

// The choices as one text: type, splits, column, order, times, the boxes in position order (6-8,
// 18-22, 24-29, 31-34), range, team.
QString shown(const MeetResultsStoredChoices& c)
{
    const auto b = [](StoredCheck s) { return QString::number(static_cast<int>(s)); };
    return QStringLiteral("%1 %2 %3 %4 %5 ")
               .arg(c.opttype)
               .arg(c.combosplits)
               .arg(c.optcolumn)
               .arg(c.optnumbers)
               .arg(c.optinclude) +
           b(c.chkcapitalize) + b(c.chkrelaynames) + b(c.chkteamscores) + QLatin1Char(' ') + b(c.chkgender) +
           b(c.chkUSMS) + b(c.chkages) + b(c.chkoneevent) + b(c.chkheatresults) + QLatin1Char(' ') +
           b(c.chkDQ) + b(c.chkSCR) + b(c.chkSeedTimes) + b(c.chkrecords) + b(c.chkCuts) + b(c.chkmessages) +
           QLatin1Char(' ') + b(c.chkEXH) + b(c.ChkLastFirst) + b(c.ChkCapTeams) + b(c.ChkPoints) +
           QStringLiteral(" [%1-%2] %3").arg(c.txtstartnum, c.txtendnum).arg(c.optteam);
}

// `base` with texts put at positions counted from 1 (padded with blanks to reach them).
QString at(QString base, std::initializer_list<std::pair<int, const char*>> texts)
{
    for (const auto& [position, text] : texts) {
        const QString t = QString::fromLatin1(text);
        if (base.size() < position - 1 + t.size())
            base = base.leftJustified(position - 1 + t.size(), QLatin1Char(' '));
        base.replace(position - 1, t.size(), t);
    }
    return base;
}

// The state of the default string: Complete Meet Results, "Subtracted Splits", "ONE column", "Even
// and Odd", "Print All Times", three boxes checked, events 1 to 1, "Team NAME".
const char* const DefaultState = "1 1 1 1 1 111 00000 000000 0000 [1-1] 2";

} // namespace

TEST(ResultOptions, TheOpeningReadsTheStoredStringOrFallsBackToTheDefault)
{
    const QString def = QStringLiteral("11111111  1  1  1             ");
    const QString ones = QString(35, QLatin1Char('1'));
    // Type 4, BOTH splits, THREE columns, Even and Odd, Prelims Only, Team Scores, events 7 to 40,
    // Gender, USMS greyed, heat results, DQ's, Exhib, Capitalize Team Names, Points Earned.
    const QString chosen = at(QString(35, QLatin1Char('0')), {{1, "4"},
                                                              {2, "3"},
                                                              {3, "3"},
                                                              {4, "1"},
                                                              {5, "2"},
                                                              {8, "1"},
                                                              {9, "7  "},
                                                              {12, " 40"},
                                                              {15, "   "},
                                                              {18, "1"},
                                                              {19, "2"},
                                                              {22, "1"},
                                                              {24, "1"},
                                                              {30, "2"},
                                                              {31, "1"},
                                                              {33, "1"},
                                                              {34, "1"}});
    // Blanks and letters read 0.
    const QString blanks =
        at(QStringLiteral("1"), {{3, "1"}, {4, "1"}, {5, "1"}, {6, "x"}, {7, "1"}, {9, " 5"}, {12, "12x"}});
    const struct {
        QString stored;
        const char* state;
        QString after; // the string the opening leaves
    } cases[] = {
        // Position 1 blank names no type: the default string and its state.
        {QStringLiteral("  5"), DefaultState, def},
        // "1" alone or nothing: every missing position reads "1".
        {QStringLiteral("1"), "1 1 1 1 1 111 11111 111111 1111 [111-111] 1", ones},
        {QString(), "1 1 1 1 1 111 11111 111111 1111 [111-111] 1", ones},
        {chosen, "4 3 3 1 2 001 12001 100000 1011 [7-40] 2", chosen},
        // DQ Summary's "10" reads as type 1 with "No Splits".
        {QStringLiteral("10111110"), "1 0 1 1 1 110 11111 111111 1111 [111-111] 1",
         QStringLiteral("10111110") + QString(27, QLatin1Char('1'))},
        {blanks, "1 0 1 1 1 010 11111 111111 1111 [5-12x] 1", blanks.leftJustified(35, QLatin1Char('1'))},
        // A box holding "2" opens greyed.
        {at(ones, {{27, "2"}}), "1 1 1 1 1 111 11111 111211 1111 [111-111] 1", at(ones, {{27, "2"}})},
        // "5" in a box: the boxes read before it keep their values, the rest of the step stays as
        // created, and the later steps read the default.
        {QStringLiteral("11111115"), "1 1 1 1 1 110 11110 000000 0010 [-] 2", def},
        // Type 7 (there is none) or column 4: the default from there on.
        {QStringLiteral("7"), DefaultState, def},
        {QStringLiteral("1141"), DefaultState, def},
        // A splits value outside 0-3 leaves the list without a chosen entry.
        {QStringLiteral("18"), "1 -1 1 1 1 111 11111 111111 1111 [111-111] 1", at(ones, {{2, "8"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        QString stored = c.stored;
        EXPECT_EQ(shown(readResultsOptions(stored)), QString::fromLatin1(c.state));
        EXPECT_EQ(stored, c.after);
    }
}

TEST(ResultOptions, TheTeamCapitalsAndThePointsKeepTheirOwnPositions)
{
    // "Capitalize Team Names" at 33, "Points Earned" at 34: each comes back as it was left.
    QString stored = at(QStringLiteral("11111111  1  1  1"), {{33, "1"}, {34, "0"}});
    MeetResultsStoredChoices c = readResultsOptions(stored);
    EXPECT_EQ(c.ChkCapTeams, StoredCheck::Checked);
    EXPECT_EQ(c.ChkPoints, StoredCheck::Cleared);
    c.ChkPoints = StoredCheck::Checked;
    storeResultsOptionsAtExit(stored, c);
    EXPECT_EQ(stored.mid(32, 2), QStringLiteral("11"));
    // The change handler of "Capitalize Team Names" stores 33; the exit leaves it.
    c.ChkPoints = StoredCheck::Cleared;
    storeResultsOption(stored, resultsoptions::CapTeams, QStringLiteral("0"));
    storeResultsOptionsAtExit(stored, c);
    EXPECT_EQ(stored.mid(32, 2), QStringLiteral("00"));
    c = readResultsOptions(stored);
    EXPECT_EQ(c.ChkCapTeams, StoredCheck::Cleared);
    EXPECT_EQ(c.ChkPoints, StoredCheck::Cleared);
}

TEST(ResultOptions, TheExitStoresItsPositionsInThirtyFiveCharacters)
{
    const QString def = QStringLiteral("11111111  1  1  1             ");
    const struct {
        QString before;
        int splits;
        int team;
        QString after;
    } cases[] = {
        // The default string after Escape: padded with blanks, "1" at 1, the six boxes, "2" for
        // Team NAME, Exhib, Last name First and Points Earned; 33 and 35 stay as they were.
        {def, 1, 2, QStringLiteral("11111111  1  1  1      000000200 0 ")},
        // A stored type 4 goes back to "1"; DQ Summary's "10" too, the splits entry taking 2.
        {at(def, {{1, "4"}, {33, "1"}, {35, "1"}}), 3, 1,
         QStringLiteral("13111111  1  1  1      000000100101")},
        {at(def, {{1, "10"}}), 2, 2, QStringLiteral("12111111  1  1  1      000000200 0 ")},
        // No splits entry chosen stores "0".
        {QStringLiteral("1"), -1, 1,
         QStringLiteral("10") + QString(21, QLatin1Char(' ')) + QStringLiteral("000000100 0 ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        QString stored = c.before;
        MeetResultsStoredChoices choices;
        choices.combosplits = c.splits;
        choices.optteam = c.team;
        storeResultsOptionsAtExit(stored, choices);
        EXPECT_EQ(stored, c.after);
        EXPECT_EQ(stored.size(), resultsoptions::Length);
    }
}

TEST(ResultOptions, TheRangeBoxesStoreStartLeftAndEndRight)
{
    QString stored = QStringLiteral("11111111");
    storeResultsRange(stored, QStringLiteral("7"), QStringLiteral("9"));
    EXPECT_EQ(stored, QStringLiteral("111111117    9"));
    storeResultsRange(stored, QStringLiteral("120"), QString());
    EXPECT_EQ(stored, QStringLiteral("11111111120   "));
    storeResultsOption(stored, resultsoptions::Type, QStringLiteral("10"));
    EXPECT_EQ(stored.left(2), QStringLiteral("10"));
}
