/*
 * Turns typed text into a result and compares kind, cell text and seconds text exactly. Tables of
 * cases go through expectCase into convertTypedEntry, with a DQ flag, a diving flag and a course
 * factor beside the text. Some tests feed a converted cell text in again or set it against
 * SecondsToTime, because a committed cell may be committed a second time and must not drift. The
 * closing tests cover the course factor, the watch average and the watch names. There is no
 * fixture, so the tests share no state.
 */
#include "results/typedentry.h"
#include "store/timetext.h"

#include <gtest/gtest.h>

namespace
{

// One input with its three expected outputs. The strings are compared exactly, so the leading
// blanks in cell count: times and scores are padded to eight characters, codes are not.
struct TypedCase {
    const char* typed;
    TypedKind kind;
    const char* cell;
    const char* seconds;
};

// The settings stay outside the case, so one table runs under one set of them. Each message ends
// with the typed text, which is what identifies the failing row of a table.
void expectCase(const TypedCase& c, bool dqCode, bool diving, float factor)
{
    const TypedEntry r = convertTypedEntry(QString::fromLatin1(c.typed), dqCode, diving, factor);
    EXPECT_EQ(r.kind, c.kind) << c.typed;
    EXPECT_EQ(r.cellText, QString::fromLatin1(c.cell)) << c.typed;
    EXPECT_EQ(r.seconds, QString::fromLatin1(c.seconds)) << c.typed;
}

} // namespace

// Digits are read from the right: two for hundredths, two for seconds, the rest for minutes. So
// 12345 is 1:23.45, or 60 + 23.45 = 83.45 seconds.
TEST(TypedEntryTest, DigitsBecomeTimesAndTimesUnderTenSecondsOrWithoutPunctuationRulesAreRefused)
{
    // The limits sit side by side: 1000 is 10.00 and passes, 999 is 9.99 and fails. 6000 fails
    // because its seconds part is 60, while the same duration typed as 10000 passes. The zero in
    // 0959 does not help, as it is still 9.59.
    const TypedCase cases[] = {
        {"12345", TypedKind::Time, " 1:23.45", "83.45"},
        {"5912", TypedKind::Time, "  :59.12", "59.12"},
        {"1000", TypedKind::Time, "  :10.00", "10.00"},
        {"10000", TypedKind::Time, " 1:00.00", "60.00"},
        {"100000", TypedKind::Time, "10:00.00", "600.00"},
        {"1234567", TypedKind::Time, "23:45.67", "1425.67"}, // the first digit is lost
        {" 1:02.34", TypedKind::Time, " 1:02.34", "62.34"},  // a committed time passes unchanged
        {"999", TypedKind::InvalidTime, "", ""},
        {"0", TypedKind::InvalidTime, "", ""},
        {"6000", TypedKind::InvalidTime, "", ""},
        {"0959", TypedKind::InvalidTime, "", ""},
        {"1:2.3", TypedKind::BadCharacters, "", ""},
        {"12a4", TypedKind::BadCharacters, "", ""},
        {"X", TypedKind::BadCharacters, "", ""},
    };
    for (const TypedCase& c : cases)
        expectCase(c, false, false, 1.0F);

    // Blanks alone count as empty. The seconds become one blank, not an empty string, and the
    // decimal time cell of the grid shows that same blank.
    const TypedEntry emptied = convertTypedEntry(QStringLiteral("   "), false, false, 1.0F);
    EXPECT_EQ(emptied.kind, TypedKind::Empty);
    EXPECT_TRUE(emptied.cellText.isEmpty());
    EXPECT_EQ(emptied.seconds, QStringLiteral(" "));
}

TEST(TypedEntryTest, LetterKeysGiveTheResultCodesWithTheirSeconds)
{
    // The first character does not settle the code by itself: sn gives NS, yet -n stays SCR and ds
    // stays DQ.
    const TypedCase cases[] = {
        {"d", TypedKind::Code, "DQ", "9999.66"},    {"/", TypedKind::Code, "DQ", "9999.66"},
        {"dq", TypedKind::Code, "DQ", "9999.66"},   {"ds", TypedKind::Code, "DQ", "9999.66"},
        {"s", TypedKind::Code, "SCR", "9999.77"},   {"-", TypedKind::Code, "SCR", "9999.77"},
        {"scr", TypedKind::Code, "SCR", "9999.77"}, {"-n", TypedKind::Code, "SCR", "9999.77"},
        {"n", TypedKind::Code, "NS", "9999.88"},    {"*", TypedKind::Code, "NS", "9999.88"},
        {"ns", TypedKind::Code, "NS", "9999.88"},   {"sn", TypedKind::Code, "NS", "9999.88"},
    };
    for (const TypedCase& c : cases)
        expectCase(c, false, false, 1.0F);

    // A row holding a DQ code takes only DQ, whatever was typed.
    expectCase({"10234", TypedKind::Code, "DQ", "9999.66"}, true, false, 1.0F);
    // Empty input gives DQ here too, so the DQ flag wins over the Empty result that blank text has
    // otherwise.
    expectCase({"", TypedKind::Code, "DQ", "9999.66"}, true, false, 1.0F);
    // Diving codes have their own values.
    expectCase({"d", TypedKind::Code, "DQ", ".96"}, false, true, 1.0F);
}

TEST(TypedEntryTest, DivingTakesScoresWithoutRangeCheckOrFactor)
{
    // A factor of 1.1 would turn 45.50 into 50.05; the unchanged score shows that diving ignores
    // it.
    expectCase({"4550", TypedKind::Time, "   45.50", "45.50"}, false, true, 1.1F);
    // Read as a swim these digits would be 12:34.56; as a score they are 1234.56 points.
    expectCase({"123456", TypedKind::Time, " 1234.56", "1234.56"}, false, true, 1.0F);
    // The same 999 is refused as a swim for being under ten seconds.
    expectCase({"999", TypedKind::Time, "    9.99", "9.99"}, false, true, 1.0F);
}

TEST(TypedEntryTest, DivingScoresKeepTheirHundredsWithOrWithoutThePoint)
{
    // Before the point the whole points, after it one or two decimals; digits alone end in hundredths.
    const TypedCase cases[] = {
        {"181.55", TypedKind::Time, "  181.55", "181.55"},
        {"18155", TypedKind::Time, "  181.55", "181.55"},
        {"245.50", TypedKind::Time, "  245.50", "245.50"},
        {"198.25", TypedKind::Time, "  198.25", "198.25"},
        {"210.10", TypedKind::Time, "  210.10", "210.10"},
        {"999.99", TypedKind::Time, "  999.99", "999.99"},
        {"1000.00", TypedKind::Time, " 1000.00", "1000.00"},
        {"9999.99", TypedKind::Time, " 9999.99", "9999.99"},
        {"5.5", TypedKind::Time, "    5.50", "5.50"},
        {".5", TypedKind::Time, "     .50", ".50"},
        {"95.", TypedKind::Time, "   95.00", "95.00"},
        {"  181.55", TypedKind::Time, "  181.55", "181.55"}, // a committed score passes again unchanged
        {" 181.55", TypedKind::Time, "  181.55", "181.55"},  // as the check showed it before
        {"   45.50", TypedKind::Time, "   45.50", "45.50"},
        {"1.234", TypedKind::BadCharacters, "", ""},
        {"1.2.3", TypedKind::BadCharacters, "", ""},
        {".", TypedKind::BadCharacters, "", ""},
        {"d.", TypedKind::Code, "DQ", ".96"},
    };
    for (const TypedCase& c : cases)
        expectCase(c, false, true, 1.0F);

    // What the check shows goes through it again unchanged.
    for (const char* typed : {"181.55", "1000.00", "5.5", ".5"}) {
        // The second pass gets the padded text, for example "    5.50" after 5.5, so leading
        // blanks and the added zero must be accepted as input.
        const TypedEntry first = convertTypedEntry(QString::fromLatin1(typed), false, true, 1.0F);
        const TypedEntry again = convertTypedEntry(first.cellText, false, true, 1.0F);
        EXPECT_EQ(again.cellText, first.cellText) << typed;
        EXPECT_EQ(again.seconds, first.seconds) << typed;
    }
    // Swimming times keep their rule: minutes, seconds and hundredths of the right-aligned text.
    expectCase({"1:02.34", TypedKind::Time, " 1:02.34", "62.34"}, false, false, 1.0F);
    // A swim with this text is an invalid time, not bad characters, so the user gets a different
    // message.
    expectCase({"181.55", TypedKind::InvalidTime, "", ""}, false, false, 1.0F);
}

// A typed score leaves the check in the text a loaded one has (the stored seconds shown right-aligned
// in 8), so the place rule, which compares texts, ties them; a loaded score committed again keeps it.
TEST(TypedEntryTest, ATypedDivingScoreHasTheTextOfTheSameScoreLoaded)
{
    // stored serves twice: as the input from which the loaded text is built and as the seconds
    // expected from typing.
    struct Case {
        const char* typed;
        const char* stored;
    } const cases[] = {{"18155", "181.55"}, {"181.55", "181.55"}, {"51235", "512.35"}, {"4550", "45.50"},
                       {"100000", "1000.00"}, {"999999", "9999.99"}, {"999", "9.99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString loaded = SecondsToTime(QString::fromLatin1(c.stored), true);
        // A wrong width would make the text comparisons below pointless, so the test stops here.
        ASSERT_EQ(loaded.size(), 8);
        const TypedEntry typed = convertTypedEntry(QString::fromLatin1(c.typed), false, true, 1.0F);
        EXPECT_EQ(typed.cellText, loaded);
        EXPECT_EQ(typed.seconds, QString::fromLatin1(c.stored));
        const TypedEntry again = convertTypedEntry(loaded, false, true, 1.0F);
        EXPECT_EQ(again.cellText, loaded);
        EXPECT_EQ(again.seconds, QString::fromLatin1(c.stored));
    }
    // Codes and swimming times keep their texts and seconds.
    expectCase({"d", TypedKind::Code, "DQ", ".96"}, false, true, 1.0F);
    // A code already in the cell is accepted again and keeps its diving value.
    expectCase({"DQ", TypedKind::Code, "DQ", ".96"}, false, true, 1.0F);
    expectCase({"s", TypedKind::Code, "SCR", ".97"}, false, true, 1.0F);
    expectCase({"12345", TypedKind::Time, " 1:23.45", "83.45"}, false, false, 1.0F);
    expectCase({"5912", TypedKind::Time, "  :59.12", "59.12"}, false, false, 1.0F);
    EXPECT_EQ(convertTypedEntry(QStringLiteral("5912"), false, false, 1.0F).cellText,
              SecondsToTime(QStringLiteral("59.12"), false));
}

TEST(TypedEntryTest, CourseFactorConvertsAfterTheRangeCheck)
{
    // 60.00 seconds times 1.1 is 66.00, shown as 1:06.00.
    expectCase({"10000", TypedKind::Time, " 1:06.00", "66.00"}, false, false, 1.1F);
    // 9.99 times 1.1 is about 10.99, which would pass the ten-second limit; the refusal proves
    // that the typed time is what gets checked.
    expectCase({"999", TypedKind::InvalidTime, "", ""}, false, false, 1.1F);
    // Factors of 0 and 10.5 are ignored; applied, they would give 0 or 630 seconds.
    for (const float unchanged : {1.0F, 0.0F, 10.5F})
        expectCase({"10000", TypedKind::Time, " 1:00.00", "60.00"}, false, false, unchanged);

    // The first character acts as a switch and the rest is the factor: 11.1 is on with 1.1, 01.1
    // is off, and a lone 1 has no factor to apply.
    EXPECT_FLOAT_EQ(courseFactorFromSetup(QStringLiteral("11.1")), 1.1F);
    EXPECT_FLOAT_EQ(courseFactorFromSetup(QStringLiteral("1")), 1.0F);
    EXPECT_FLOAT_EQ(courseFactorFromSetup(QStringLiteral("01.1")), 1.0F);
    EXPECT_FLOAT_EQ(courseFactorFromSetup(QString()), 1.0F);
}

TEST(TypedEntryTest, WatchAverageRoundsTheSumThenCutsTheQuotient)
{
    // 62.34 + 62.41 + 62.50 is 187.25, and a third of it, 62.416, is cut to 62.41. The sum is
    // rounded first because a float cannot hold most hundredths exactly, and a sum slightly low
    // would lose one in the cut. A count of 0 gives empty text instead of a division.
    struct {
        float sum;
        int count;
        const char* average;
    } const cases[] = {
        {62.34F + 62.41F + 62.50F, 3, "62.41"},
        {30.00F + 30.05F, 2, "30.02"}, // 30.025 is cut, not rounded
        {59.99F, 1, "59.99"},
        {61.0F + 61.01F + 61.01F, 3, "61.00"},
        {0.0F, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(averageWatchSeconds(c.sum, c.count), QString::fromLatin1(c.average))
            << c.sum << "/" << c.count;

    // Two blanks follow the number; the third belongs to the padded time.
    EXPECT_EQ(watchLabelText(2, QStringLiteral(" 1:02.41")), QStringLiteral("#2   1:02.41"));
    // These are column names of the entries table, so a change here changes where watch times are
    // stored.
    EXPECT_EQ(watchFieldName(QStringLiteral("P"), 1), QStringLiteral("prelimwatch1"));
    EXPECT_EQ(watchFieldName(QStringLiteral("F"), 3), QStringLiteral("finalwatch3"));
}
