/*
 * Checks the text builders behind a results row by comparing their output with hand-written cells
 * and fixed-width lines. Most tests run a small table of cases through one function and label a
 * failure with a value from the row. The inputs are literals and each test builds its own data, so
 * the tests can run in any order. Exact blanks and lengths are part of what is expected, because
 * columns line up by character count.
 */
#include "reports/meetresults.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The pieces of a results row that come from plain values.

TEST(ResultSplits, ThePresentationsOfTheSameSplits)
{
    // Times are cumulative, so a lap is the difference of neighbours: 1:02.34 less 30.12 gives
    // 32.22, and 1:35.00 less 1:02.34 gives 32.66.
    const std::vector<SplitRecord> four = {{1, ":30.12"}, {2, "1:02.34"}, {3, "1:35.00"}, {4, "2:06.50"}};
    const std::vector<SplitRecord> three(four.begin(), four.begin() + 3);
    const struct {
        const char* what;
        std::vector<SplitRecord> splits;
        // 1 gives laps, 2 gives running times, and 3 gives running times with the lap in brackets
        // behind a "Splits: " cell. The first split has no bracket, since its lap equals its
        // running time.
        int mode;
        bool relay;
        // Matters for relays in mode 3: the same four splits print as plain laps at 100, but as
        // running times with bracketed laps at 200.
        int distance;
        // A missing number still takes up cells so that later splits keep their column: without 3,
        // mode 2 puts two blank cells before 2:06.50. An empty cell stands for a lap that is not
        // shown, either because the split before it is missing or because it is under ten seconds
        // (35.00 less 30.12 is 4.88).
        QStringList cells;
    } cases[] = {
        {"subtracted", three, 1, false, 100, {"30.12", "32.22", "32.66"}},
        {"cumulative", three, 2, false, 100, {"30.12", "1:02.34", "1:35.00"}},
        {"both", four, 3, false, 200, {"Splits: ", "30.12", "1:02.34", "[32.22]", "1:35.00", "[32.66]", "2:06.50", "[31.50]"}},
        {"numbers 1, 2, 4", {{1, ":30.12"}, {2, "1:02.34"}, {4, "2:06.50"}}, 2, false, 200,
         {"30.12", "1:02.34", " ", " ", "2:06.50"}},
        {"both without split 1", {{2, "1:02.34"}}, 3, false, 200, {"Splits: ", " ", "1:02.34", ""}},
        {"relay of 100", four, 3, true, 100, {"Splits: ", "30.12", "32.22", "32.66", "31.50"}},
        {"relay of 200", four, 3, true, 200, {"Splits: ", "30.12", "1:02.34", "[32.22]", "1:35.00", "[32.66]", "2:06.50", "[31.50]"}},
        {"a lap under ten seconds", {{1, ":30.12"}, {2, ":35.00"}}, 1, false, 100, {"30.12", ""}},
        {"a repeated number ends", {{1, ":30.12"}, {2, "1:02.34"}, {2, "1:03.00"}, {3, "1:35.00"}}, 2, false, 100,
         {"30.12", "1:02.34", "1:03.00", "1:35.00"}},
        {"a first lap against nothing", {{2, "1:02.34"}, {3, "1:35.00"}}, 1, false, 100, {" ", " ", "", "32.66"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsSplitCells(c.splits, c.mode, c.relay, c.distance), c.cells) << c.what;
}

TEST(ResultSplits, ARelayOfFourHundredWithSixteenSplitsTakesFourLinesOfEight)
{
    std::vector<SplitRecord> splits;
    for (int n = 1; n <= 16; ++n)
        splits.push_back({n, QStringLiteral("%1:%2.00").arg((n * 15) / 60).arg((n * 15) % 60, 2, 10, QLatin1Char('0'))});
    const QStringList cells = resultsSplitCells(splits, 3, true, 400);
    // Stops the test here on a wrong count, because the loop below indexes up to cell 24.
    ASSERT_EQ(cells.size(), 32);
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(cells[line * 8], QStringLiteral("Splits: ")) << line;
    EXPECT_EQ(cells.mid(8, 8), QStringList({"Splits: ", "15.00", "30.00", "[15.00]", "45.00", "[15.00]", "1:00.00", "[15.00]"}));
}

// The line is 78 characters: title 10, holder 30, team 20, time 10 aligned right, date 8. The
// title is put in capitals and cut, so "pool record" becomes "POOL RECOR".
TEST(ResultRecords, TheRecordLineOfEachLayout)
{
    const struct {
        const char* first;
        const char* last;
        qint16 columns;
        const char* time;
        const char* mm;
        const char* year;
        // With one column the full name is cut at 30 characters; with two, the long name shrinks
        // to an initial and is cut at 20, then padded to 30.
        QString holder;
        // Always eight characters: 6/15/11 gains a trailing blank, and 06/15/2011 is cut to
        // 06/15/20.
        QString date;
        QString time10;
    } cases[] = {
        {"Alexander", "Montgomery-Smithfield", 1, "1:05.49", "06", "11", "Alexander Montgomery-Smithfiel", "06/15/11", "   1:05.49"},
        {"Alexander", "Montgomery-Smithfield", 2, "59.32", "6", "11", "A.Montgomery-Smithfi", "6/15/11 ", "     59.32"},
        {"Ann", "Lee", 3, "59.32", "06", "2011", "Ann Lee", "06/15/20", "     59.32"},
    };
    for (const auto& c : cases) {
        const QString line = resultsRecordLine("pool record", c.first, c.last, "Sharks", c.time, c.mm, "15", c.year, c.columns);
        EXPECT_EQ(line.size(), 78);
        EXPECT_EQ(line, QStringLiteral("POOL RECOR") + c.holder.leftJustified(30) + QStringLiteral("Sharks").leftJustified(20) +
                            c.time10 + c.date)
            << c.columns;
    }
}

// The closing letter comes from the number passed in, 1 giving "a" and 6 giving "f". The character
// between the name and the time in the stored text, "A" or a blank, is not printed.
TEST(ResultRecords, ACutLineShowsTheNameTheTimeAndItsLetter)
{
    EXPECT_EQ(resultsCutLine(QStringLiteral("STATE     A1:05.49 "), 1), QStringLiteral("STATE         1:05.49 a"));
    EXPECT_EQ(resultsCutLine(QStringLiteral("ZONE       1:10.00 "), 6), QStringLiteral("ZONE          1:10.00 f"));
}

TEST(ResultRelayNames, TheFormsOfARelaySwimmer)
{
    const struct {
        const char* first;
        const char* last;
        const char* suffix;
        // With none set, the name is cut to 15 and padded to 16 before the suffix. `three` uses an
        // initial and pads to 17; `ap` drops padding and suffix, and shortens the long first name
        // to an initial; `caps` puts the name in capitals.
        bool three, ap, caps;
        QString name;
    } cases[] = {
        {"Jane", "Smith", "12 F", false, false, false, QStringLiteral("Smith,Jane").leftJustified(16) + "12 F"},
        {"Jane", "Smithsonian-Worthington", "12 F", false, false, false, "Smithsonian-Wor 12 F"},
        {"Jane", "Smith", "", false, false, true, QStringLiteral("SMITH,JANE").leftJustified(20)},
        {"Jane", "Smith", "12", true, false, false, QStringLiteral("J. Smith").leftJustified(17) + "12"},
        {"Jane", "Smith", "12 F", false, true, false, "Jane Smith"},
        {"Jacqueline", "Worthington", "", false, true, false, "J Worthington"},
    };
    for (const auto& c : cases) {
        const QString n = resultsRelayName(c.first, c.last, c.suffix, c.three, c.ap, c.caps);
        EXPECT_EQ(n, c.name) << c.first << c.last;
    }
    EXPECT_EQ(resultsRelayName("Jane", "Smith", "12 F", false, false, false).size(), 20);
    EXPECT_EQ(resultsRelayName("Jane", "Smith", "12", true, false, false).size(), 19);
}

// `apWrap` changes its first argument: the finished line goes to `out` and the rest stays in the
// string for more text to follow.
TEST(ResultApText, TheWrapBreaksAtTheLastBlankOrHardAfterEighty)
{
    const QString words = QStringLiteral(" 1. Ann Lee, SHK 30.10;  2. Bea Kim, SHK 31.20;  3. Cyd Day, SHK 32.30;  4. Dee Fox, DOL 33.40; ");
    QString line = words;
    QStringList out;
    apWrap(line, out);
    ASSERT_EQ(out.size(), 1);
    EXPECT_LE(out[0].size(), 79);
    // The blank at the break is dropped, so joining both parts with one blank must restore the
    // trimmed text.
    EXPECT_EQ(out[0] + ' ' + line, words.trimmed());

    // Exactly 80 characters still fit, so nothing is moved out.
    QString exact = QString(80, 'x');
    out.clear();
    apWrap(exact, out);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(exact.size(), 80);

    // There is no blank within the first 80 characters, so the word itself is cut there and its
    // last "y" carries over.
    QString word = QString(81, 'y') + " z";
    out.clear();
    apWrap(word, out);
    EXPECT_EQ(out, QStringList({QString(80, 'y')}));
    EXPECT_EQ(word, QStringLiteral("y z"));
}

// Fractions are dropped, not rounded: 21 of 40 is 52.5 and shows 52.
TEST(ResultProgress, TheShareIsTheWholePercentOfTheLoopValue)
{
    EXPECT_EQ(resultsProgressText(1, 40, false), QStringLiteral("Assembling Report   2%"));
    EXPECT_EQ(resultsProgressText(21, 40, false), QStringLiteral("Assembling Report   52%"));
    // 1 of 200 is below one percent, and a zero share prints as no digit at all before the sign.
    EXPECT_EQ(resultsProgressText(1, 200, false), QStringLiteral("Assembling Report   %"));
    EXPECT_EQ(resultsProgressText(3, 3, true), QStringLiteral("Assembling All Age Groups, Please Wait...   100%"));
    // A total of zero yields 0 instead of a division by zero.
    EXPECT_EQ(resultsPercent(5, 0), 0);
}
