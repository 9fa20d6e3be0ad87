/*
 * Checks the rules that turn stopwatch text into lane times, and the readers of Wireless Timing
 * and Dolphin files, without a window or a database. The rule tests run tables of input and
 * expected text straight through free functions. The file tests feed in a stored fixture, bytes
 * held in memory or ready-made lines. For Wireless Timing, checkWts judges the lines and
 * readWtsRows groups them by lane; readDolphin does both in one call and reports damage in its
 * result.
 */
#include "support/testpaths.h"
#include "timing/watchfiles.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace watchfiles;

namespace
{
QString S(const char* s)
{
    return QString::fromLatin1(s);
}

QStringList fixtureLines(const char* name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/timing/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    QStringList lines;
    QString line;
    while (readLine(f, line))
        lines.append(line);
    return lines;
}

// QBuffer works on the array it points to and not on a copy, so the bytes go into a writable local
// that outlives the buffer.
DolphinRead dolphinOf(const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readDolphin(buffer);
}
} // namespace

TEST(WatchTimeRules, DisplayFormCutsUnderAMinuteAndFormatsMinutes)
{
    // Hundredths are cut, not rounded: 9.876 shows 9.87. Under a minute the seconds are padded
    // with a blank; from 60 on the minutes are split off and the seconds padded with a zero, so
    // 65.23 becomes 1 and 5.23 and shows 1:05.23. Blank input stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"9.876", "  : 9.87"}, {"9.5", "  : 9.50"},     {"35.128", "  :35.12"}, {"30.11", "  :30.11"},
        {"65.23", " 1:05.23"}, {"60", " 1:00.00"},      {"125.5", " 2:05.50"},  {"", ""},
        {"   ", ""},           {"10.00", "  :10.00"},   {"37.5", "  :37.50"},   {"25.3", "  :25.30"},
        {"9.8", "  : 9.80"},   {"1:05.43", " 1:05.43"}, {"59.99", "  :59.99"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(displayTime(S(seconds)), S(shown)) << seconds;
}

TEST(WatchTimeRules, ViewLaneTimeTakesTheMiddleOfThreeAndRoundsTheMeanOfTwo)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        const char* lane;
    };
    // Three watches give the middle one. Two give their mean: 30.11 and 30.12 make 30.115, which
    // rounds up to 30.12. Blanks, zero and letters do not count as watches. 1:05.43 is taken as
    // 65.43, so its mean with 65.47 is 65.45.
    const Case cases[] = {
        {"30.10", "30.30", "30.20", "  :30.20"}, {"30.10", "30.10", "31.00", "  :30.10"},
        {"30.10", "30.20", "", "  :30.15"},      {"65.23", "", "", " 1:05.23"},
        {"31.00", "31.04", "", "  :31.02"},      {"30.11", "30.12", "", "  :30.12"}, // rounded
        {"", "0", " ", ""},                      {"x", "", "30.50", "  :30.50"},
        {"31.00", "30.00", "30.00", "  :30.00"},
        // A watch written with minutes is read as the time it writes; letters are no watch.
        {"1:05.43", "", "", " 1:05.43"},         {"1:05.43", "65.47", "", " 1:05.45"},
        {"Gold", "37.5", "", "  :37.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(averageLaneTime({S(c.a), S(c.b), S(c.c)}), S(c.lane)) << c.a << " " << c.b << " " << c.c;
}

TEST(WatchTimeRules, DolphinLaneTimeCutsTheMeanAndPrefersAnEqualPair)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        const char* lane;
    };
    // The pair 30.11 and 30.12 gives 30.11 here, because the mean 30.115 is cut. Two equal watches
    // win wherever they stand; they are matched as numbers, but the result keeps the text of the
    // first, so 30.1 and 30.10 give 30.1.
    const Case cases[] = {
        {"30.11", "30.12", "", "30.11"},      {"31.00", "31.04", "", "31.02"},
        {"30.10", "30.30", "30.20", "30.20"}, {"30.10", "30.10", "31.00", "30.10"},
        {"30.10", "31.00", "30.10", "30.10"}, {"31.00", "30.10", "30.10", "30.10"},
        {"", "", "29.50", "29.50"},           {"", "", "", ""},
        {"30.1", "30.10", "30.5", "30.1"}, // equal as numbers
    };
    for (const Case& c : cases)
        EXPECT_EQ(dolphinLaneTime(S(c.a), S(c.b), S(c.c)), S(c.lane)) << c.a << " " << c.b << " " << c.c;
}

TEST(WatchTimeRules, TypedDigitsBecomeACellTimeOrAreRefused)
{
    struct Case {
        const char* typed;
        TypedTime kind;
        const char* cell;
        bool refused;
    };
    // Digits fill the cell from the right: two for hundredths, two for seconds, the rest for
    // minutes, so 10512 becomes 1:05.12. A seventh digit is lost at the front. 5, 0945 and 6512
    // still count as Time; turning them down is the separate step in refusedCellTime.
    const Case cases[] = {
        {"3012", TypedTime::Time, "  :30.12", false},    {"10512", TypedTime::Time, " 1:05.12", false},
        {"1000", TypedTime::Time, "  :10.00", false},    {"1234567", TypedTime::Time, "23:45.67", false},
        {"0945", TypedTime::Time, "  : 9.45", true},     {"5", TypedTime::Time, "  :  . 5", true},
        {"6512", TypedTime::Time, "  :65.12", true},     {" 3012 ", TypedTime::Time, "  :30.12", false},
        {"12.34", TypedTime::NotDigits, "", false},      {"30:12", TypedTime::NotDigits, "", false},
        {"  ", TypedTime::Blank, "", false},             {"100000", TypedTime::Time, "10:00.00", false},
    };
    for (const Case& c : cases) {
        // The old text proves that the cell is written in all outcomes: blank input and input with
        // other characters must empty it.
        QString cell = S("old");
        EXPECT_EQ(typedCellTime(S(c.typed), cell), c.kind) << c.typed;
        EXPECT_EQ(cell, S(c.cell)) << c.typed;
        EXPECT_EQ(refusedCellTime(cell), c.refused) << c.typed;
    }
}

TEST(WatchTimeRules, DolphinRowsAreFlaggedForAPairApartOrAMissingWatch)
{
    EXPECT_TRUE(watchesApart(S("  :30.00"), S("  :30.40"), QString()));
    EXPECT_FALSE(watchesApart(S("  :30.00"), S("  :30.20"), S("  :31.00"))) << "only A and B are compared";
    EXPECT_FALSE(watchesApart(S("  :30.00"), S("  :30.30"), QString())) << "0.3 apart is not more than 0.3";
    EXPECT_TRUE(watchesApart(QString(), S("  :30.00"), S("  :29.60"))) << "B and C when A is missing";
    // Watches are compared as seconds, so the change of minute does not matter: 60.00 and 59.50
    // are 0.50 apart.
    EXPECT_TRUE(watchesApart(S(" 1:00.00"), S("  :59.50"), QString()));
    EXPECT_FALSE(watchesApart(S("  :30.00"), QString(), QString()));
    EXPECT_EQ(watchCount(S("  :30.00"), QString(), S("  :30.10")), 2);
    EXPECT_EQ(watchCount(QString(), QString(), QString()), 0);
}

TEST(WatchFileNames, WirelessTimingNamesComeFromNumbersOnly)
{
    struct Case {
        const char* round;
        const char* event;
        const char* heat;
        const char* race;
        const char* pattern;
    };
    // Without a race number the name holds the round, three digits of event, two of heat and four
    // wildcards. A race above zero takes over, and event and heat become wildcards. Race text is
    // read up to its first non-digit: 7* is race 7, while ../1 is 0 and falls back to event and
    // heat, or to no pattern when the heat is 0 too. Numbers too long for their digits give no
    // pattern.
    const Case cases[] = {
        {"P", "12", "3", "", "P01203????.WTS"},     {"P", "12", "3", "0", "P01203????.WTS"},
        {"P", "12", "3", "57", "P?????0057.WTS"},   {"F", "12", "3", "57", "F?????0057.WTS"},
        {"X", "12", "3", "", "F01203????.WTS"},     {"F", "12", "0", "7*", "F?????0007.WTS"},
        {"F", "12", "3", "../1", "F01203????.WTS"}, {"F", "12", "0", "../1", ""},
        {"F", "abc", "3", "", ""},                   {"F", "12", "100", "", ""},
        {"F", "1000", "3", "", ""},                  {"F", "12", "3", "10000", ""},
        {"F", "12", "3", "-4", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wtsPattern(S(c.round), S(c.event), S(c.heat), S(c.race)), S(c.pattern))
            << c.event << "/" << c.heat << "/" << c.race;
}

TEST(WirelessTimingFile, TheFixtureGivesThreeButtonsAndTwoLanes)
{
    const QStringList lines = fixtureLines("P0120300A1.WTS");
    const WtsCheck check = checkWts(lines);
    EXPECT_FALSE(check.empty);
    EXPECT_EQ(check.buttons, 3);
    EXPECT_GT(check.rowsFound, 0);
    const QVector<WtsRow> rows = readWtsRows(lines);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].lane, 1);
    EXPECT_EQ(rows[0].buttons[0], S("30.11"));
    EXPECT_EQ(rows[0].buttons[2], S("30.12"));
    EXPECT_EQ(rows[1].lane, 2);
    EXPECT_EQ(rows[1].buttons[1], S("31.04"));
    EXPECT_EQ(rows[1].buttons[2], QString());
}

TEST(TimerFileLines, CrLfALoneLfAndALoneCrEachEndALine)
{
    const auto linesOf = [](QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QStringList out;
        QString line;
        while (readLine(buffer, line))
            out << line;
        return out;
    };
    const QStringList wts{S("1;B1;30.11"), S("1;B2;30.13"), S("2;B1;31.00")};
    EXPECT_EQ(linesOf("1;B1;30.11\r\n1;B2;30.13\r\n2;B1;31.00\r\n"), wts);
    EXPECT_EQ(linesOf("1;B1;30.11\n1;B2;30.13\n2;B1;31.00"), wts);
    EXPECT_EQ(linesOf("1;B1;30.11\r1;B2;30.13\r2;B1;31.00\r"), wts) << "CR alone, as older Mac programs write";
    // Two CRs in a row are two line ends, so the blank line between them must come out as a line
    // of its own.
    EXPECT_EQ(linesOf("a\r\rb"), (QStringList{S("a"), S(""), S("b")}));
    // Read through the Dolphin reader: every lane of a CR-only file.
    const DolphinRead read = dolphinOf("header;1;2\r3;30.11;30.12;\r1;29.00;29.10\r");
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[0].lane, 3);
    EXPECT_EQ(read.lines[1].watches[1], S("29.10"));
}

TEST(WirelessTimingFile, EmptyShortAndOddLines)
{
    EXPECT_TRUE(checkWts({}).empty);
    EXPECT_TRUE(checkWts({S("1;B1")}).empty) << "four characters";
    EXPECT_TRUE(checkWts({S("0;B1;30.11")}).empty) << "lane 0 first";
    EXPECT_TRUE(checkWts({S("  ;B1;30.11")}).empty);
    EXPECT_FALSE(checkWts({S("1;B1;30.11;")}).empty);

    // Fields without "B" count nothing, and no button number.
    const WtsCheck noButtons = checkWts({S("1;X1;30.11"), S("1;X2;30.12")});
    EXPECT_EQ(noButtons.rowsFound, 0);
    EXPECT_EQ(noButtons.buttons, 0);

    // A lane whose lines lack "B" keeps its row without times; short lines change nothing.
    const QVector<WtsRow> rows =
        readWtsRows({S("1;B2;30.11;"), S("2;X1;31.00"), S("2;X2;31.10"), S("3;B1;32.00"), S(""), S("3;B")});
    // Six lines make three rows: both lines of lane 2 share one, and the blank line and 3;B add
    // none and leave lane 3 as it was.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].buttons[1], S("30.11"));
    EXPECT_EQ(rows[1].lane, 2);
    for (const QString& b : rows[1].buttons)
        EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(rows[2].buttons[0], S("32.00"));
}

TEST(DolphinFile, HeaderSkippedLanesByNumberAndLongLinesCut)
{
    const DolphinRead read =
        dolphinOf("header;1;2\r\n3;30.11;30.12;\r\n1;29.00\n13;20.00;20.00;20.00\r\n0;1;1;1\r\n12;40.00;x;40.02;9;9\r\n");
    EXPECT_FALSE(read.damaged);
    ASSERT_EQ(read.lines.size(), 3) << "lanes 13 and 0 passed over";
    EXPECT_EQ(read.lines[0].lane, 3);
    EXPECT_EQ(read.lines[0].watches[0], S("30.11"));
    EXPECT_EQ(read.lines[0].watches[1], S("30.12"));
    EXPECT_EQ(read.lines[0].watches[2], QString());
    EXPECT_EQ(read.lines[1].lane, 1);
    EXPECT_EQ(read.lines[2].lane, 12);
    EXPECT_EQ(read.lines[2].watches[1], QString()) << "no number is no watch";
    // The unreadable second watch keeps its place, so the third does not move up.
    EXPECT_EQ(read.lines[2].watches[2], S("40.02"));

    EXPECT_TRUE(dolphinOf("").damaged);
    EXPECT_TRUE(dolphinOf("header only\r\n").damaged);
    EXPECT_TRUE(dolphinOf("header\r\n\r\n  \r\n").damaged);

    // A line past the length limit is read up to it; the next line is still a line.
    QByteArray longLine = "2;31.00;31.01;" + QByteArray(5000, ' ') + "7;7\r\n4;33.00\r\n";
    const DolphinRead cut = dolphinOf("h\r\n" + longLine);
    // The padding pushes 7;7 past the limit. If the rest of the long line came back as a line, it
    // could be taken for lane 7 and the count would be three.
    ASSERT_EQ(cut.lines.size(), 2);
    EXPECT_EQ(cut.lines[0].watches[1], S("31.01"));
    EXPECT_EQ(cut.lines[1].lane, 4);
}
