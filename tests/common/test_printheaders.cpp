/*
 * Checks the text of page headings and the print settings chosen by a destination code. The
 * heading functions get the line width, page number, name and date as arguments, so their tests
 * need no set-up. reportDestination takes its normal zoom from the shared meet state, which its
 * test resets and fills first.
 */
#include <gtest/gtest.h>

#include "support/qtprint.h"

#include "common/printheaders.h"
#include "common/printreport.h"
#include "store/meetstate.h"

// The field is three columns wide and right-aligned; a longer number keeps its last three digits,
// so 1234 prints as 234.
TEST(PrintHeaders, PageNumberField)
{
    EXPECT_EQ(pageNumberField(7), QStringLiteral("  7"));
    EXPECT_EQ(pageNumberField(42), QStringLiteral(" 42"));
    EXPECT_EQ(pageNumberField(1234), QStringLiteral("234"));
}

TEST(PrintHeaders, FileHeaderCentresWithHalvesToEven)
{
    const QString name(20, QLatin1Char('N'));
    QStringList lines = fileHeaderLines(80, 3, name, QStringLiteral("12/1/2026"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QString(30, QLatin1Char(' ')) + name);
    // 35.5 -> 36 blanks before the date, 31.5 -> 32 before the page field, which ends in column 80.
    EXPECT_EQ(lines[2], QString(36, QLatin1Char(' ')) + QStringLiteral("12/1/2026") +
                            QString(32, QLatin1Char(' ')) + QStringLiteral("  3"));
    EXPECT_EQ(lines[2].size(), 80);
    // Twelve characters leave 68 blanks, 34 on each side with nothing to round, and the line ends
    // in column 79 instead of 80.
    lines = fileHeaderLines(80, 3, name, QStringLiteral("12/01/2026 x"));
    EXPECT_EQ(lines[2].size(), 79);
    // Page 0: no number.
    EXPECT_EQ(fileHeaderLines(80, 0, name, QStringLiteral("d"))[2].trimmed(), QStringLiteral("d"));
}

// Centring 90 characters in 80 would give (80 - 90) / 2 = -5 blanks. The count stops at zero, and
// the page field follows the text directly.
TEST(PrintHeaders, HeadingWiderThanTheLineGetsNoNegativeIndent)
{
    const QString longName(90, QLatin1Char('M'));
    const QStringList lines = fileHeaderLines(80, 5, longName, longName);
    EXPECT_EQ(lines[1], longName);
    EXPECT_EQ(lines[2], longName + QStringLiteral("  5"));
}

TEST(PrintReportDestination, CodesChoosePrinterOrientationZoomAndCopies)
{
    resetSharedState();
    // Differs from the fixed 75 of the landscape codes 98 and 100, so the table shows which source
    // the zoom came from. Codes 50 and -1 behave like 0, and copy counts below 1 become 1.
    meetState().PrintSizePercent = 87;
    struct Case {
        int destination, copies;
        bool label, landscape;
        int zoom, copiesOut;
    };
    const Case cases[] = {
        {0, 0, false, false, 87, 1},  {98, 3, false, true, 75, 3},  {99, 1, true, false, 87, 1},
        {100, 0, true, true, 75, 1},  {101, 2, true, false, 87, 2}, {50, -1, false, false, 87, 1},
        {-1, 0, false, false, 87, 1},
    };
    for (const Case& c : cases) {
        const ReportDestination d = reportDestination(c.destination, c.copies);
        EXPECT_EQ(d.label, c.label) << c.destination;
        EXPECT_EQ(d.landscape, c.landscape) << c.destination;
        EXPECT_EQ(d.zoomPercent, c.zoom) << c.destination;
        EXPECT_EQ(d.copies, c.copiesOut) << c.destination;
    }
}
