/*
 * Checks name capitalisation, age counting and date entry against tables of input and expected
 * output. ProperName and CheckDate rewrite the strings passed to them, so each case works on fresh
 * copies, while GetAge returns its answer as text. CheckDate also depends on the date format in
 * the shared meet state and reports refusals through the prompts. The CheckDateTest fixture
 * therefore resets that state around each test, and its expect helper records the messages of one
 * call.
 */
#include <gtest/gtest.h>

#include "common/namesdates.h"
#include "recordingprompts.h"
#include "store/meetstate.h"

// Roman numerals i to vii after a surname keep the case they were typed in, so "smith iv" and
// "SMITH III" keep theirs. The prefixes Mc, Mac and Van start a second capital when letters
// follow, but "vance" shows that "van" is not split off everywhere.
TEST(ProperName, CapitalisesFirstAndLastNames)
{
    const struct {
        const char* firstIn;
        const char* lastIn;
        const char* firstOut;
        const char* lastOut;
    } cases[] = {
        {"  john ", "smith", "John", "Smith"},
        {"mary ann", "o'dare", "Mary Ann", "O'Dare"},
        {"KARI-LYN", "BELL-FORD", "Kari-Lyn", "Bell-Ford"},
        {"j.r.", "van dorn", "J.R.", "Van Dorn"},
        {"bob", "vanhoek", "Bob", "VanHoek"},
        {"bob", "vance", "Bob", "Vance"},
        {"ann", "mcallen iii", "Ann", "McAllen iii"},
        {"ann", "MACKERRY III", "Ann", "MacKerry III"},
        {"ann", "lowe v", "Ann", "Lowe v"},
        {"ann", "smith vi", "Ann", "Smith vi"},
        {"ann", "SMITH III", "Ann", "Smith III"},
        {"ann", "smith iv", "Ann", "Smith iv"},
        {"ann", "smith vii", "Ann", "Smith vii"},
        {"ann", "smith i", "Ann", "Smith i"},
        {"ann", "smith viii", "Ann", "Smith Viii"},
        {"ann", "smith jr", "Ann", "Smith Jr"},
        {"ann", "mack", "Ann", "MacK"},
        {"ann", "de la cruz", "Ann", "De La cruz"},
        {"j", "x", "j", "x"},
        // A separator or prefix with nothing after it: plain capitalisation of both names.
        {"mary ann", "mc", "Mary ann", "Mc"},
        {"ann", "smith-", "Ann", "Smith-"},
        {"o'", "MAC", "O'", "Mac"},
        {" j ", "smith-", " j ", "Smith-"},
    };
    for (const auto& c : cases) {
        QString first = QString::fromLatin1(c.firstIn);
        QString last = QString::fromLatin1(c.lastIn);
        ProperName(first, last);
        EXPECT_EQ(first, QLatin1String(c.firstOut)) << c.firstIn << " / " << c.lastIn;
        EXPECT_EQ(last, QLatin1String(c.lastOut)) << c.firstIn << " / " << c.lastIn;
    }
}

// The year difference drops by one while the birthday is still ahead: 14 June 2010 gives 10 - 1 =
// 9, and 1 January 2000 gives 0 - 1 = -1. An invalid date on either side gives an empty text.
TEST(GetAge, CountsWholeYearsUpToTheAgeDate)
{
    const QDate birth(2000, 6, 15);
    const struct {
        QDate on;
        const char* age;
    } cases[] = {
        {QDate(2010, 6, 15), "10"},
        {QDate(2010, 6, 14), "9"},
        {QDate(2010, 7, 1), "10"},
        {QDate(2010, 5, 31), "9"},
        {QDate(2000, 1, 1), "-1"},
        {QDate(2000, 6, 15), "0"},
        {QDate(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAge(birth, c.on), QLatin1String(c.age)) << c.on.toString().toStdString();
    EXPECT_EQ(GetAge(QDate(), QDate(2010, 1, 1)), QString());
    // Born on 29 February: a year older on 1 March of a common year.
    EXPECT_EQ(GetAge(QDate(2004, 2, 29), QDate(2005, 2, 28)), QLatin1String("0"));
    EXPECT_EQ(GetAge(QDate(2004, 2, 29), QDate(2005, 3, 1)), QLatin1String("1"));
}

namespace
{

// Format leaves the typed text as it was; Year is refused only after the slashes have been put in.
// Both set the flag to 0.
enum class Refusal { None, Format, Year };

class CheckDateTest : public ::testing::Test
{
protected:
    // DateFormat lives in shared state, so a format set by one test must not reach the next.
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    void expect(const char* typed, const char* after, Refusal refusal,
                const QDate& meetStart = QDate(2010, 3, 1))
    {
        RecordingPrompts prompts;
        QString text = QString::fromLatin1(typed);
        // 42 is neither of the two results, -1 for accepted and 0 for refused, so a flag that
        // CheckDate never writes fails the test.
        qint16 flag = 42;
        CheckDate(text, flag, meetStart);
        EXPECT_EQ(text, QLatin1String(after)) << typed;
        EXPECT_EQ(flag, refusal == Refusal::None ? -1 : 0) << typed;
        if (refusal == Refusal::None) {
            EXPECT_TRUE(prompts.messages.isEmpty()) << typed;
            return;
        }
        // Ends this helper before first() is called on an empty list.
        ASSERT_EQ(prompts.messages.size(), 1) << typed;
        const auto& m = prompts.messages.first();
        EXPECT_EQ(m.prompt,
                  QLatin1String(refusal == Refusal::Format ? "Improper date format, please correct first."
                                                           : "Improper date , please correct first."))
            << typed;
        EXPECT_EQ(m.style, vb::OKOnly) << typed;
        EXPECT_TRUE(m.title.isEmpty()) << typed;
    }
};

} // namespace

TEST_F(CheckDateTest, MonthFirst)
{
    meetState().DateFormat = QStringLiteral("mm/dd/yyyy");
    expect("01312005", "01/31/2005", Refusal::None);
    expect("12312010", "12/31/2010", Refusal::None);
    expect("02292008", "02/29/2008", Refusal::None);
    expect("13312005", "13312005", Refusal::Format);
    expect("00152005", "00152005", Refusal::Format);
    expect("01002005", "01002005", Refusal::Format);
    expect("01322005", "01322005", Refusal::Format);
    // The year has limits too: 1009 and 2051 are refused, while 2030 is accepted further down.
    expect("01311009", "01311009", Refusal::Format);
    expect("01312051", "01312051", Refusal::Format);
    expect("1312005", "1312005", Refusal::Format);
    expect("01/31/2005", "01/31/2005", Refusal::Format);
    expect("", "", Refusal::Format);
    // Only the years are compared: with the meet starting on 1 March 2010, 12/31/2010 passes
    // although it is later, but 2011 is refused.
    expect("01312011", "01/31/2011", Refusal::Year);
    // Days the month does not have.
    expect("04312005", "04312005", Refusal::Format);
    expect("02292005", "02292005", Refusal::Format);
    expect("02302008", "02302008", Refusal::Format);
    // Only digits make a date.
    expect("1 312005", "1 312005", Refusal::Format);
    // Eight characters long, like the text before it, so a check of the length alone would let
    // both through.
    expect("__/__/__", "__/__/__", Refusal::Format);
    // Without a meet start date there is no year to compare with.
    expect("01312030", "01/31/2030", Refusal::None, QDate());
}

TEST_F(CheckDateTest, DayFirst)
{
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
    expect("31012005", "31/01/2005", Refusal::None);
    // Valid with the month first, but here 31 would be the month.
    expect("01312005", "01312005", Refusal::Format);
    expect("31042005", "31042005", Refusal::Format);
    expect("01012011", "01/01/2011", Refusal::Year);
}
