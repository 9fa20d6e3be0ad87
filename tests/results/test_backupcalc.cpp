/*
 * Checks the backup-time arithmetic on plain data, without a window or a database. The same rules
 * are tried through two calculators that write their results in place: calculateBackups works on a
 * GridArray and returns its captions, calculateSheetRows works on BackupSheetRow records and fills
 * two caption strings. The helpers build the input from fixed-width time strings and read the
 * results back as text, so padding and blanks count in the comparisons. The two calculators differ
 * in what they propose and in what they leave untouched, so an expectation from one cannot be
 * copied to the other. Typed digits and the cursor's move between lanes are checked separately.
 */
#include "platform/gridarray.h"
#include "results/backupcalc.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One lane of the grid: three backup times and the pad time as the window shows them.
struct LaneTimes {
    // A lane that names fewer than four values gets blank times and the pad text "NONE", which
    // stands for no pad time.
    const char* t1 = "";
    const char* t2 = "";
    const char* t3 = "";
    const char* pad = "NONE";
};

GridArray gridOf(const std::vector<LaneTimes>& lanes)
{
    // Rows run from 1, so the row number is the lane number, while the vector counts from 0;
    // columns start at 0.
    GridArray g(1, int(lanes.size()), 0, backupcol::Last);
    for (int r = 1; r <= int(lanes.size()); ++r) {
        const LaneTimes& l = lanes[size_t(r - 1)];
        g.setValue(r, backupcol::Lane, r);
        g.setValue(r, backupcol::Time1, QString::fromLatin1(l.t1));
        g.setValue(r, backupcol::Time2, QString::fromLatin1(l.t2));
        g.setValue(r, backupcol::Time3, QString::fromLatin1(l.t3));
        g.setValue(r, backupcol::Prime, QString::fromLatin1(l.pad));
        // DELTA and BACKUP start as one blank, not empty, so a later comparison with an empty
        // string proves that the calculation cleared the cell.
        g.setValue(r, backupcol::Delta, QStringLiteral(" "));
        g.setValue(r, backupcol::Backup, QStringLiteral(" "));
        for (int c = backupcol::Use; c <= backupcol::Last; ++c)
            g.setValue(r, c, 0);
    }
    return g;
}

QString cell(const GridArray& g, int lane, int col)
{
    return g.value(lane, col).toString();
}

// The colour codes of columns 1 to 4 of a lane, "0000" when none.
QString colours(const GridArray& g, int lane)
{
    // The digits stand in column order: the first three belong to the three times, the fourth to
    // OFFICIAL. "0104" therefore means code 1 on the second time and code 4 on the official one.
    QString out;
    for (int c = backupcol::Colour1; c <= backupcol::Last; ++c)
        out += cell(g, lane, c);
    return out;
}

BackupTotals run(GridArray& g, int view = BackupViewTimes)
{
    // The upper bound of the first dimension is the number of lanes, since rows start at 1. The
    // grid is changed in place; only the captions come back.
    return calculateBackups(g, g.upperBound(1), view, false);
}

} // namespace

TEST(BackupCalculationTest, OfficialTimeOfOneTwoAndThreeTimes)
{
    // Two times are averaged and cut to hundredths: 45.11 and 45.14 give 45.125, shown as 45.12.
    // Of three times the middle one counts, not the mean. A single time counts from whichever
    // column it stands in.
    const struct {
        LaneTimes lane;
        const char* official;
    } cases[] = {
        {{"  :45.11", "  :45.14", ""}, "  :45.12"},
        {{"  :45.10", "  :45.30", "  :45.20"}, "  :45.20"},
        {{"  :45.10", "  :45.10", "  :45.40"}, "  :45.10"},
        {{"", " 1:05.40", ""}, " 1:05.40"},
        {{"", "", ""}, ""},
    };
    for (const auto& c : cases) {
        GridArray g = gridOf({c.lane});
        run(g);
        EXPECT_EQ(cell(g, 1, backupcol::Official), QString::fromLatin1(c.official)) << c.lane.t1 << c.lane.t2;
    }
}

TEST(BackupCalculationTest, GoodLanesGiveTheAverageThatCorrectsALaneWithoutAPad)
{
    // The differences 0.10, 0.20 and 0.25 add up to 0.55, and 0.55 / 3 is cut to 0.18. Lane 4 has
    // no pad to compare with, so it stays out of the sum and gets 1:05.40 - 0.18 = 1:05.22.
    GridArray g = gridOf({{"  :45.10", "", "", "  :45.00"},
                          {"  :45.20", "", "", "  :45.00"},
                          {"  :45.25", "", "", "  :45.00"},
                          {" 1:05.40", "", "", "NONE"}});
    const BackupTotals t = run(g);
    EXPECT_EQ(t.total, QStringLiteral("Total of Differences = 0.55"));
    EXPECT_EQ(t.average, QStringLiteral("Average of Differences = 0.18"));
    // A good lane proposes its official time.
    EXPECT_EQ(cell(g, 1, backupcol::Delta), QStringLiteral("0.10"));
    EXPECT_EQ(cell(g, 1, backupcol::Backup), QStringLiteral("  :45.10"));
    EXPECT_EQ(colours(g, 1), QStringLiteral("0000"));
    // Lane 4: no pad time, its time RED, no DELTA, BACKUP the official time less the average.
    EXPECT_EQ(colours(g, 4), QStringLiteral("1000"));
    EXPECT_EQ(cell(g, 4, backupcol::Delta), QString());
    EXPECT_EQ(cell(g, 4, backupcol::Backup), QStringLiteral(" 1:05.22"));
}

TEST(BackupCalculationTest, TheAverageIsCutTowardZeroInHundredths)
{
    // Negative sums show the direction of the cut: -55 / 3 is -18.33, which becomes -18, where
    // rounding down would give -19. In the last case the only lane with a pad is 1.00 away from
    // it, so there is nothing to divide by and the average must still read 0.00.
    const struct {
        std::vector<LaneTimes> lanes;
        const char* total;
        const char* average;
    } cases[] = {
        {{{"  :44.90", "", "", "  :45.00"}, {"  :44.80", "", "", "  :45.00"}, {"  :44.75", "", "", "  :45.00"}},
         "Total of Differences = -0.55",
         "Average of Differences = -0.18"},
        {{{"  :44.80", "", "", "  :45.00"}}, "Total of Differences = -0.20", "Average of Differences = -0.20"},
        // no good lane: 0.00, and a lane without a pad proposes its own official time
        {{{"  :46.00", "", "", "  :45.00"}, {"  :47.00", "", "", "NONE"}},
         "Total of Differences = 0.00",
         "Average of Differences = 0.00"},
    };
    for (const auto& c : cases) {
        GridArray g = gridOf(c.lanes);
        const BackupTotals t = run(g);
        EXPECT_EQ(t.total, QString::fromLatin1(c.total));
        EXPECT_EQ(t.average, QString::fromLatin1(c.average));
    }
    GridArray g = gridOf(cases[2].lanes);
    run(g);
    EXPECT_EQ(cell(g, 2, backupcol::Backup), QStringLiteral("  :47.00"));
}

TEST(BackupCalculationTest, LanesOffThePadAreColouredAndGetTheAdjustedTime)
{
    // DELTA is the official time less the pad time. With one lane in the grid and that lane off
    // the pad, the average is 0.00, so BACKUP equals the official time. The fourth colour digit is
    // 2 for a lane faster than its pad and 3 for a slower one. The two 0.30 cases differ because
    // 30.30 - 30.00 comes out just above 0.30 in a double, and 60.30 - 60.00 just below it.
    const struct {
        LaneTimes lane;
        const char* official;
        const char* delta;
        const char* colours;
        const char* backup;
    } cases[] = {
        // two times, one near the pad: the far one RED, OFFICIAL B YELLOW
        {{"  :45.10", "  :45.80", "", "  :45.00"}, "  :45.45", "0.45", "0104", "  :45.45"},
        {{"  :44.69", "", "", "  :45.00"}, "  :44.69", "-0.31", "1002", "  :44.69"},
        {{"  :45.31", "", "", "  :45.00"}, "  :45.31", "0.31", "1003", "  :45.31"},
        // exactly 0.30 apart: counted and proposed as it is, but coloured on double precision
        {{"  :30.30", "", "", "  :30.00"}, "  :30.30", "0.30", "1003", "  :30.30"},
        {{" 1:00.30", "", "", " 1:00.00"}, " 1:00.30", "0.30", "0000", " 1:00.30"},
    };
    for (const auto& c : cases) {
        GridArray g = gridOf({c.lane});
        run(g);
        EXPECT_EQ(cell(g, 1, backupcol::Official), QString::fromLatin1(c.official)) << c.lane.t1;
        EXPECT_EQ(cell(g, 1, backupcol::Delta), QString::fromLatin1(c.delta)) << c.lane.t1;
        EXPECT_EQ(colours(g, 1), QString::fromLatin1(c.colours)) << c.lane.t1;
        EXPECT_EQ(cell(g, 1, backupcol::Backup), QString::fromLatin1(c.backup)) << c.lane.t1;
        // This view only proposes a time; USE stays 0 even for a lane off the pad.
        EXPECT_EQ(g.value(1, backupcol::Use).toInt(), 0) << c.lane.t1;
    }
    // Both boundary lanes count towards the average.
    GridArray both = gridOf({cases[3].lane, cases[4].lane});
    // 0.30 + 0.30 = 0.60: the colour of the first lane does not keep it out of the sum, so
    // counting and colouring must not share one comparison.
    EXPECT_EQ(run(both).total, QStringLiteral("Total of Differences = 0.60"));
    // The adjusted time of a lane off the pad takes away the good lanes' average.
    GridArray off = gridOf({{"  :45.10", "", "", "  :45.00"}, {"  :45.31", "", "", "  :45.00"}});
    // Lane 2 is 0.31 off and is not counted, so the average is lane 1's 0.10 and the proposal is
    // 45.31 - 0.10 = 45.21.
    run(off);
    EXPECT_EQ(cell(off, 2, backupcol::Backup), QStringLiteral("  :45.21"));
}

TEST(BackupCalculationTest, FailedHeatViewTicksEveryLaneWithBothTimesAndAddsTheAverageToThePad)
{
    // Here the 0.30 limit does not apply: lane 2 is 0.36 off and still counts, giving 0.25 + 0.36
    // = 0.61. Lanes 3 and 4 each lack one of the two times and stay out.
    GridArray g = gridOf({{"  :45.25", "", "", "  :45.00"},
                          {"  :46.36", "", "", "  :46.00"},
                          {"  :47.00", "", "", "NONE"},
                          {"", "", "", "  :48.00"}});
    // A marker text, to tell a cell that was left alone from one that was written again.
    g.setValue(3, backupcol::Backup, QStringLiteral("kept"));
    const BackupTotals t = run(g, BackupViewFailedHeat);
    EXPECT_EQ(t.total, QStringLiteral("Total of Differences = 0.61"));
    EXPECT_EQ(t.average, QStringLiteral("Average of Differences = 0.30")); // 61 / 2 cut to 30
    EXPECT_EQ(cell(g, 1, backupcol::Backup), QStringLiteral("  :45.30"));
    EXPECT_EQ(cell(g, 2, backupcol::Backup), QStringLiteral("  :46.30"));
    for (int lane : {1, 2})
        EXPECT_EQ(g.value(lane, backupcol::Use).toInt(), -1) << lane;
    // A lane lacking a time keeps its BACKUP and USE.
    EXPECT_EQ(cell(g, 3, backupcol::Backup), QStringLiteral("kept"));
    EXPECT_EQ(g.value(3, backupcol::Use).toInt(), 0);
    EXPECT_EQ(g.value(4, backupcol::Use).toInt(), 0);
    // No colours in this view, not even for lane 2, beyond 0.30, or lane 3, without a pad.
    for (int lane = 1; lane <= 4; ++lane)
        EXPECT_EQ(colours(g, lane), QStringLiteral("0000")) << lane;
}

TEST(BackupCalculationTest, TypedTimesAreDigitsWithTheHundredthsLast)
{
    // The last two digits are hundredths, the two before them seconds, the rest minutes. "6000"
    // would mean 60 seconds and is refused, as is "0959", while "1000" passes. Three digits or
    // none empty the cell. Refused and Emptied both give an empty text, so the outcome has to be
    // checked to tell them apart.
    const struct {
        const char* typed;
        TypedBackupTime::Outcome outcome;
        const char* text;
    } cases[] = {
        {"12345", TypedBackupTime::Accepted, " 1:23.45"},
        {"2345", TypedBackupTime::Accepted, "  :23.45"},
        {"1000", TypedBackupTime::Accepted, "  :10.00"},
        {"1234567", TypedBackupTime::Accepted, "23:45.67"},
        {"0959", TypedBackupTime::Refused, ""},
        {"6000", TypedBackupTime::Refused, ""},
        {"12.34", TypedBackupTime::Refused, ""},
        {"123", TypedBackupTime::Emptied, ""},
        {"", TypedBackupTime::Emptied, ""},
    };
    for (const auto& c : cases) {
        const TypedBackupTime t = typeBackupTime(QString::fromLatin1(c.typed));
        EXPECT_EQ(t.outcome, c.outcome) << c.typed;
        EXPECT_EQ(t.text, QString::fromLatin1(c.text)) << c.typed;
    }
}

TEST(BackupCalculationTest, LeavingTheThirdTimeMovesToTheNextLanesFirstTime)
{
    // Only leaving column 3 moves on. The call below passes 6 as the number of lanes, so lane 6
    // wraps to lane 1.
    const struct {
        int lastLane, lastCol, currentLane;
        bool moves;
        int lane;
    } cases[] = {
        {3, 3, 3, true, 4}, // column 3 of lane 3 to column 4: lane 4, column 1
        {6, 3, 6, true, 1}, // the last lane: lane 1
        {2, 2, 2, false, 0},
        {2, 4, 2, false, 0},
    };
    for (const auto& c : cases) {
        int lane = 0, col = 0;
        EXPECT_EQ(backupMoveOn(c.lastLane, c.lastCol, c.currentLane, 6, lane, col), c.moves) << c.lastLane;
        // The target lane and column are compared only when a move is reported; the 0 in the other
        // cases is a filler.
        if (c.moves) {
            EXPECT_EQ(lane, c.lane) << c.lastLane;
            EXPECT_EQ(col, 1);
        }
    }
}

namespace
{

BackupSheetRow sheetRow(const char* t1, const char* t2, const char* t3, const char* pad)
{
    // In a sheet row, items 2 to 4 are the times, 5 the official time, 6 the pad, 7 the
    // difference, 8 the proposed backup and 9 to 14 the marks. What is not set here keeps its
    // default.
    BackupSheetRow r;
    r.line[2] = QString::fromLatin1(t1);
    r.line[3] = QString::fromLatin1(t2);
    r.line[4] = QString::fromLatin1(t3);
    r.line[6] = QString::fromLatin1(pad);
    return r;
}

} // namespace

TEST(BackupSheetCalculationTest, ViewModeMarksTheCasesAndProposesBackups)
{
    // The first two rows are the good ones: 0.15 + 0.09 = 0.24, average 0.12. Unlike the grid, the
    // sheet proposes the pad time for them, and also for the slower row and the one with two
    // buttons. The faster row gets its official time less the pad difference's average, 46.69 +
    // 0.12 = 46.81.
    QVector<BackupSheetRow> rows{
        sheetRow("  :45.10", "  :45.20", "  :45.15", "  :45.00"), // within
        sheetRow("  :45.09", "", "", "  :45.00"),                 // within
        sheetRow("  :46.31", "", "", "  :46.00"),                 // slower
        sheetRow("  :46.69", "", "", "  :47.00"),                 // faster
        sheetRow("", "  :48.10", "  :47.20", "  :48.00"),         // two buttons
        sheetRow("  :45.50", "", "", ""),                         // no pad
    };
    // Values set beforehand show what the calculation leaves alone: these two marks and the backup
    // of the row without a pad survive, while that row's id goes from 7 to 0.
    rows[0].line[9] = rows[0].line[10] = QStringLiteral("x");
    rows[5].line[8] = QStringLiteral("kept");
    rows[5].id = 7;
    QString label1, label2 = QStringLiteral("before");
    calculateSheetRows(rows, BackupViewTimes, false, label1, label2);
    EXPECT_EQ(label1, QStringLiteral("Total of Differences = 0.24"));
    EXPECT_EQ(label2, QStringLiteral("Average of Differences = 0.12"));

    const struct {
        const char *official, *delta, *backup;
        int id;
        const char *marks; // LINE9-LINE14
    } expected[] = {
        {"  :45.15", "0.15", "  :45.00", -1, "xx0   "},
        {"  :45.09", "0.09", "  :45.00", -1, "  0   "},
        {"  :46.31", "0.31", "  :46.00", -1, "1 0 4 "},
        {"  :46.69", "-0.31", "  :46.81", -1, "1 04  "},
        {"  :47.65", "-0.35", "  :48.00", -1, "  34 4"},
        {"  :45.50", "", "kept", 0, "  0   "},
    };
    for (int i = 0; i < rows.size(); ++i) {
        const BackupSheetRow& r = rows[i];
        EXPECT_EQ(r.line[5], QString::fromLatin1(expected[i].official)) << i;
        EXPECT_EQ(r.line[7], QString::fromLatin1(expected[i].delta)) << i;
        EXPECT_EQ(r.line[8], QString::fromLatin1(expected[i].backup)) << i;
        EXPECT_EQ(r.id, expected[i].id) << i;
        QString marks;
        // An empty mark becomes a blank so that the others keep their position in the
        // six-character string.
        for (int k = 9; k <= 14; ++k)
            marks += r.line[k].isEmpty() ? QStringLiteral(" ") : r.line[k];
        EXPECT_EQ(marks, QString::fromLatin1(expected[i].marks)) << i;
    }
}

TEST(BackupSheetCalculationTest, NoGoodLaneLeavesTheAverageCaption)
{
    // The rows are 0.31 and 1.00 off the pad, so neither is counted. The total is still written,
    // but the second caption keeps its earlier text, where calculateBackups would return an
    // average of 0.00.
    QVector<BackupSheetRow> rows{sheetRow("  :46.31", "", "", "  :46.00"), sheetRow("  :44.00", "", "", "  :45.00")};
    QString label1, label2 = QStringLiteral("before");
    calculateSheetRows(rows, BackupViewTimes, false, label1, label2);
    EXPECT_EQ(label1, QStringLiteral("Total of Differences = 0.00"));
    EXPECT_EQ(label2, QStringLiteral("before"));
    EXPECT_EQ(rows[1].line[8], QStringLiteral("  :44.00")); // faster: official plus an average of 0
}

TEST(BackupSheetCalculationTest, FailedHeatModeAveragesEveryLaneToTheNearestHundredth)
{
    // 0.25 + 0.36 = 0.61, and half of it, 30.5 hundredths, goes to 30; rounding halves up would
    // give 31 and move both proposals by 0.01.
    QVector<BackupSheetRow> rows{sheetRow("  :45.25", "", "", "  :45.00"), sheetRow("  :46.36", "", "", "  :46.00"),
                                 sheetRow("  :47.00", "", "", ""), sheetRow("", "", "", "")};
    // A row with no times at all must lose its old proposal, unlike the row without a pad in the
    // times view, which keeps it.
    rows[3].line[8] = QStringLiteral("old");
    QString label1, label2;
    calculateSheetRows(rows, BackupViewFailedHeat, false, label1, label2);
    EXPECT_EQ(label1, QStringLiteral("Total of Differences = 0.61"));
    EXPECT_EQ(label2, QStringLiteral("Average of Differences = 0.30")); // 30.5 to the even 30
    EXPECT_EQ(rows[0].line[8], QStringLiteral("  :45.30"));
    EXPECT_EQ(rows[1].line[8], QStringLiteral("  :46.30"));
    EXPECT_EQ(rows[2].line[8], QStringLiteral("  :47.00")); // no pad: its official time
    EXPECT_EQ(rows[2].id, -1);
    EXPECT_EQ(rows[3].line[5], QString());
    EXPECT_EQ(rows[3].line[7], QString());
    EXPECT_EQ(rows[3].line[8], QString());
    EXPECT_EQ(rows[3].id, 0);
}
