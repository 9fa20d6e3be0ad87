/*
 * Checks how a number is read from the start of a text and how the whole-number form rounds it.
 */
#include <gtest/gtest.h>

#include "platform/val.h"

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks, tabs and line breaks are skipped even between digits, so " 1 2 3" is 123. Exponents
    // are not read: "1e3" stops at the e and gives 1.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},         {"abc", 0},     {"  12", 12},         {"12abc", 12}, {"-3.5", -3.5}, {"+7", 7},
        {" 1 2 3", 123}, {"\t4\n5", 45}, {"1.2.3", 1.2},       {".5", 0.5},   {"85\r\n", 85}, {"-", 0},
        {"- 4", -4},     {"1-2", 1},     {"9999.55", 9999.55}, {"1e3", 1},    {"0012", 12},   {"--1", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Val, WholeNumbersRoundHalvesToEven)
{
    EXPECT_EQ(ValInt(QStringLiteral("2.5")), 2);
    EXPECT_EQ(ValInt(QStringLiteral("3.5")), 4);
    EXPECT_EQ(ValInt(QStringLiteral("-2.5")), -2);
    EXPECT_EQ(ValInt(QStringLiteral("2.51")), 3);
    EXPECT_EQ(ValInt(QStringLiteral("x")), 0);
}
