/*
 * Runs digitsOnlyTime over a table of typed texts and checks the returned time and the refused
 * flag.
 */
#include "reference/digitsentry.h"

#include <gtest/gtest.h>

TEST(DigitsOnlyTime, TypedDigitsBecomeTheTimeOrAreRefused)
{
    struct Case {
        const char* typed;
        const char* time;
        bool refused;
    };
    // Blank input gives no time but is accepted; "16000" is refused since its seconds would be 60.
    const Case cases[] = {
        {"5999", "  :59.99", false},   {"10530", " 1:05.30", false}, {"123456", "12:34.56", false},
        {"1234567", "23:45.67", false}, {" 1000 ", "  :10.00", false}, {"", "", false},
        {"   ", "", false},             {"999", "", true},             {"6000", "", true},
        {"12a4", "", true},             {"0", "", true},               {"1:05.30", "", true},
        {"-1000", "", true},            {"16000", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts opposite to the expected flag, so a call that leaves it unwritten fails.
        bool refused = !c.refused;
        EXPECT_EQ(digitsOnlyTime(QString::fromLatin1(c.typed), refused), QString::fromLatin1(c.time));
        EXPECT_EQ(refused, c.refused);
    }
}
