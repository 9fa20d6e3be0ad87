/*
 * Checks, with tables of input and expected text, the conversions between times as typed, as shown
 * (" 1:23.45") and as stored in seconds ("83.45"), and the rounding beneath them. A flag selects
 * swimming or diving, and the same text can mean different things in each. Codes such as NS and DQ
 * travel through the stored form as reserved numbers. TimeToSeconds also rewrites its argument for
 * swimming, so those tables check the argument as well as the result.
 */
#include <gtest/gtest.h>

#include "platform/textrules.h"
#include "store/timetext.h"

namespace
{

class TimeText : public ::testing::Test
{
protected:
    static constexpr bool Swimming = false;
    static constexpr bool Diving = true;
};

struct Conversion {
    const char* in;
    const char* out;
};

struct InPlace {
    const char* in;
    const char* after; // the argument afterwards
    const char* result;
};

// Each text read as a swimming time: its seconds, and the argument as the reading leaves it.
template <size_t N>
void expectSwimmingTimes(const InPlace (&cases)[N])
{
    for (const auto& c : cases) {
        // A named variable is needed, because the reading rewrites it and the second check looks
        // at the rewritten text.
        QString text = QString::fromLatin1(c.in);
        EXPECT_EQ(TimeToSeconds(text, false), QLatin1String(c.result)) << c.in;
        EXPECT_EQ(text, QLatin1String(c.after)) << c.in;
    }
}

} // namespace

// Short texts are right-aligned to 8 characters, and a bare time above 10 and below 60 seconds
// also gets a colon: "23.45" becomes "  :23.45", but "60.00" becomes "   60.00". PM adds 12 to the
// first number, so "1:23:45 PM" is 13 x 60 + 23.45 = 803.45. Codes must be in capitals; "nt" gives
// a single blank, as does text that is no time.
TEST_F(TimeText, TimeToSecondsInASwimmingEvent)
{
    const InPlace cases[] = {
        {"1:23.45", " 1:23.45", "83.45"},
        {"12:34.56", "12:34.56", "754.56"},
        {"60:00.00", "60:00.00", "3600.00"},
        {"99:59.99", "99:59.99", "5999.99"},
        {"23.45", "  :23.45", "23.45"},
        {"59.99", "  :59.99", "59.99"},
        {"60.00", "   60.00", "60.00"},
        {"9.87", "    9.87", "9.87"},
        {"0.50", "    0.50", ".50"},
        {"1:23:45 AM", "01:23.45", "83.45"},
        {"1:23:45 PM", "13:23.45", "803.45"},
        {" NT ", " NT ", "9999.55"},
        {"     DQ   ", "     DQ   ", "9999.66"},
        {"SCR", "SCR", "9999.77"},
        {"NS", "NS", "9999.88"},
        {"nt", "nt", " "},
        {"", "", " "},
        {"2345", "2345", " "},
        {"1:05.3", "  1:05.3", ".00"},
        {"   1:23.45", " 1:23.45", "83.45"},
        // Not a clock time: left as it is.
        {"SCRAM", "SCRAM", " "},
        // Times of 100 minutes and more keep their minutes.
        {"100:00.00", "100:00.00", "6000.00"},
        {" 119:59.98", "119:59.98", "7199.98"},
    };
    expectSwimmingTimes(cases);
}

// The usual shapes are read in place; every other text keeps the full reading. Both give the same
// value and leave the same argument, next to each other and at the borders between them.
TEST_F(TimeText, TimeToSecondsReadsTheUsualShapesAsTheFullReadingDoes)
{
    // In an 8-character text, the values follow from fixed columns: minutes in the first two,
    // seconds in the last five. "1:23.456" is therefore 60 + 3.456, rounded to 63.46. "  1:5.43"
    // has blanks in the minutes and ":5.43" in the seconds, which gives .00, and "  123.45" loses
    // its 1. A longer text can lose its front: "12:34.5 6" becomes "2:34.5 6", or 120 + 4.56.
    const InPlace cases[] = {
        {"0:00.01", " 0:00.01", ".01"},
        {"00:00.00", "00:00.00", ".00"},
        {" 1:05.43", " 1:05.43", "65.43"},
        {"1:05.43   ", " 1:05.43", "65.43"},
        {"10:00.00", "10:00.00", "600.00"},
        {":32.10", "  :32.10", "32.10"},
        {"  :32.10", "  :32.10", "32.10"},
        {"   32.10", "   32.10", "32.10"},
        {"32.10  ", "  :32.10", "32.10"},
        {"10.00", "   10.00", "10.00"},
        {"10.01", "  :10.01", "10.01"},
        {"60.01", "   60.01", "60.01"},
        {" 5.43", "    5.43", "5.43"},
        {"5.4", "     5.4", "5.40"},
        {".50", "     .50", ".50"},
        {"  100.00", "  100.00", ".00"},
        {"123.45", "  123.45", "23.45"},
        {"1:5.43", "  1:5.43", ".00"},
        {"1 :23.45", "1 :23.45", "83.45"},
        {"12:3 .45", "12:3 .45", "723.45"},
        {"1:23.456", "1:23.456", "63.46"},
        {"12:34.5 6", "2:34.5 6", "124.56"},
        {"1::05.43", "1::05.43", "65.43"},
        {"\t1:05.43", "\t1:05.43", "65.43"},
        {"1:05.43\t", "1:05.43\t", "65.43"},
        {":5.43", "   :5.43", ".00"},
        {"59:59.99", "59:59.99", "3599.99"},
        {"1:60.00", " 1:60.00", "120.00"},
        {"  :  .  ", "    :  .", ".00"},
        {"1.05.43", " 1.05.43", "65.43"},
    };
    expectSwimmingTimes(cases);
}

// Diving has its own code values, .95 to .97. NT and a score of 0 both read as a single blank, the
// same as empty input.
TEST_F(TimeText, TimeToSecondsInADivingEvent)
{
    const Conversion cases[] = {
        {"245.5", "245.50"},
        {" 245.50", "245.50"},
        {"NS", ".95"},
        {"DQ", ".96"},
        {"SCR", ".97"},
        {"NT", " "},
        {"0", " "},
        {"", " "},
        // A bare two-digit score is a score, not a seconds-only time.
        {"23.45", "23.45"},
        {"     23.45", "23.45"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeToSeconds(QString::fromLatin1(c.in), Diving), QLatin1String(c.out)) << c.in;
}

// Values below 10 seconds, negative ones included, give an empty text. The four 9999 codes are
// turned back into letters before they could be shown as minutes.
TEST_F(TimeText, SecondsToTimeInASwimmingEvent)
{
    const Conversion cases[] = {
        {"83.45", " 1:23.45"},
        {"754.56", "12:34.56"},
        {"599.99", " 9:59.99"},
        {"3600", "60:00.00"},
        {"5999.99", "99:59.99"},
        {"60", " 1:00.00"},
        {"23.45", "  :23.45"},
        {"10", "  :10.00"},
        {"9.99", ""},
        {"-5", ""},
        {"", ""},
        {"   ", ""},
        {"9999.55", "NT"},
        {"9999.66", "DQ"},
        {"9999.77", "SCR"},
        {"9999.88", "NS"},
        {" 83.45 ", " 1:23.45"},
        {"83.455", " 1:23.46"},
        // 100 minutes and more show their real minutes.
        {"6000.00", "100:00.00"},
        {"7199.98", "119:59.98"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsToTime(QString::fromLatin1(c.in), Swimming), QLatin1String(c.out)) << c.in;
}

// 9999.55 shows as NS here but as NT in swimming, while 9999.66 is not a code in diving and is
// shown as a number.
TEST_F(TimeText, SecondsToTimeInADivingEvent)
{
    const Conversion cases[] = {
        {"245.5", "  245.50"}, {".95", "NS"},           {"9999.55", "NS"}, {".96", "DQ"},
        {".97", "SCR"},        {"9999.66", " 9999.66"}, {"0", "     .00"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsToTime(QString::fromLatin1(c.in), Diving), QLatin1String(c.out)) << c.in;
}

TEST_F(TimeText, ShownAndStoredFormsConvertBackAndForth)
{
    for (const char* stored :
         {"83.45", "23.45", "754.56", "5999.99", "10.00", "60.00", "6000.00", "7199.98"}) {
        // Kept in a variable because the swimming reading writes to its argument. The values
        // include the borders at 10, 60 and 6000 seconds.
        QString shown = SecondsToTime(QString::fromLatin1(stored), Swimming);
        EXPECT_EQ(TimeToSeconds(shown, Swimming), QLatin1String(stored)) << stored;
    }
}

// The last two digits are hundredths and the two before them seconds; results are 10 wide. Only
// the last six digits count, so "1234567" gives 23:45.67. "7000" fails because 70 is no seconds
// value, and three digits are too few. Blanks around plain digits are ignored, but one behind a
// typed "1:23.45" makes it invalid.
TEST_F(TimeText, DigitsToTimeInASwimmingEvent)
{
    const Conversion cases[] = {
        {"12345", "   1:23.45"},
        {"123456", "  12:34.56"},
        {"2345", "    :23.45"},
        {"02345", "    :23.45"},
        {"002345", "    :23.45"},
        {"012345", "  01:23.45"},
        {"1234567", "  23:45.67"},
        {"7000", ""},
        {"987", ""},
        {"0000", ""},
        {"d", "     DQ   "},
        {"DQ", "     DQ   "},
        {"1:23.45", "   1:23.45"},
        {"23.45", ""},
        {"1:23.45 ", ""},
        {"NT", ""},
        {"NS", ""},
        {"SCR", ""},
        {" 12345 ", "   1:23.45"},
        {"-12345", ""},
        // Anything but digits between the blanks is no time.
        {"12a45", ""},
        {"12 345", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitsToTime(QString::fromLatin1(c.in), Swimming), QLatin1String(c.out)) << c.in;
}

// The last two digits are decimals, so "24550" is 245.50. A typed point needs two decimals after
// it: "245.5" is refused.
TEST_F(TimeText, DigitsToTimeInADivingEvent)
{
    const Conversion cases[] = {
        {"24550", "    245.50"},  {"2455", "     24.55"}, {"012345", "    123.45"},
        {"245.50", "    245.50"}, {"245.5", ""},          {"245", ""},
        {"d", "     DQ   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitsToTime(QString::fromLatin1(c.in), Diving), QLatin1String(c.out)) << c.in;
}

// The product is rounded in hundredths: 23.45 x 0.9 is 2110.5 hundredths, which goes to the even
// 2110, or 21.10. Factors 0 and 12 leave the time unchanged, while 10 is still applied. NT passes
// through.
TEST_F(TimeText, FactorTimeRoundsTheHundredthsHalfToEven)
{
    const struct {
        const char* in;
        float factor;
        const char* out;
    } cases[] = {
        {" 1:23.45", 1.1f, " 1:31.80"}, // the rest 3179.5 goes to the even 3180
        {"  :23.45", 0.9f, "  :21.10"},  {"12:34.56", 1.1f, "13:50.02"},  {"59:59.99", 2.0f, "119:59.98"},
        {"119:59.98", 0.5f, "59:59.99"}, {" 1:23.45", 1.0f, " 1:23.45"},  {" 1:23.45", 0.0f, " 1:23.45"},
        {" 1:23.45", 12.0f, " 1:23.45"}, {" 1:23.45", 10.0f, "13:54.50"}, {"NT", 1.1f, "NT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FactorTime(QString::fromLatin1(c.in), c.factor), QLatin1String(c.out))
            << c.in << " x " << c.factor;
}

// Three times give the middle one, which is also the shared value when two agree. Two give their
// average, cut and not rounded: 23.45 and 23.60 average 23.525, so 23.52. A single time is
// returned with two decimals. "0" and empty text count as no time, yet three zeros give ".00" and
// three empty texts an empty one.
TEST_F(TimeText, OfficialTimeFromBackupWatches)
{
    const struct {
        const char* a;
        const char* b;
        const char* c;
        const char* result;
    } cases[] = {
        {"23.45", "23.45", "23.60", "23.45"},
        {"23.45", "23.60", "23.45", "23.45"},
        {"23.40", "23.60", "23.60", "23.60"},
        {"23.40", "23.45", "23.60", "23.45"},
        {"23.60", "23.40", "23.45", "23.45"},
        {"23.45", "0", "23.60", "23.52"},
        {"23.45", "23.46", "0", "23.45"},
        {"0", "23.45", "23.60", "23.52"},
        {"0", "23.45", "0", "23.45"},
        {"0", "0", "23.6", "23.60"},
        {"0", "0", "0", ".00"},
        {"23.4", "", "", "23.40"},
        {"", "", "", ""},
        {" ", "", " ", " "},
        {" 23.45 ", "23.45", "23.60", "23.45"},
        // Middle of three in every order.
        {"23.50", "23.60", "23.70", "23.60"},
        {"23.50", "23.70", "23.60", "23.60"},
        {"23.60", "23.50", "23.70", "23.60"},
        {"23.70", "23.50", "23.60", "23.60"},
        {"23.60", "23.70", "23.50", "23.60"},
        {"23.70", "23.60", "23.50", "23.60"},
        // Equal values written differently are one time.
        {"23.4", "23.40", "23.50", "23.40"},
        {"23.50", "23.4", "23.40", "23.40"},
        {"23.50", "23.40", "23.4", "23.40"},
        // Averages cut to hundredths, whatever the binary form of the sum.
        {"23.45", "23.45", "0", "23.45"},
        {"0", "60.01", "60.03", "60.02"},
        {"1.1", "2.2", "0", "1.65"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfficialTime(QString::fromLatin1(c.a), QString::fromLatin1(c.b), QString::fromLatin1(c.c)),
                  QLatin1String(c.result))
            << c.a << " | " << c.b << " | " << c.c;
}

// Rounding must follow the decimal value, not the binary one: 1.005 is stored slightly below that
// and still gives 1.01. -0.125 gives -.13, away from zero. The second argument sets the least
// number of digits before the point, so 5.3 becomes 05.30. RightAlign keeps the right end of a
// text that is too long.
TEST(TextRules, HundredthsPatternsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(FormatHundredths(83.45), QLatin1String("83.45"));
    EXPECT_EQ(FormatHundredths(0.5), QLatin1String(".50"));
    EXPECT_EQ(FormatHundredths(0.0), QLatin1String(".00"));
    EXPECT_EQ(FormatHundredths(1.005), QLatin1String("1.01"));
    EXPECT_EQ(FormatHundredths(0.125), QLatin1String(".13"));
    EXPECT_EQ(FormatHundredths(-0.125), QLatin1String("-.13"));
    EXPECT_EQ(FormatHundredths(99.995), QLatin1String("100.00"));
    EXPECT_EQ(FormatHundredths(0.004), QLatin1String(".00"));
    EXPECT_EQ(FormatHundredths(0.005), QLatin1String(".01"));
    EXPECT_EQ(FormatHundredths(5.3, 2), QLatin1String("05.30"));
    EXPECT_EQ(FormatHundredths(0.0, 2), QLatin1String("00.00"));
    EXPECT_EQ(FormatHundredths(83.45f), QLatin1String("83.45"));
    EXPECT_EQ(RightAlign(QStringLiteral("123456789"), 8), QLatin1String("23456789"));
    EXPECT_EQ(RightAlign(QStringLiteral("1:23.45"), 10), QLatin1String("   1:23.45"));
}
