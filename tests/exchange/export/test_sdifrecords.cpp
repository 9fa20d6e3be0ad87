/*
 * Feeds stored strings to the SDIF writer's helpers and compares the exact column text that comes
 * back, with no meet or file involved. One case writes into a Record and reads its columns again
 * through field(); the others call free functions that each build one fixed-width piece. The table
 * loops stream the stored value, so a failure names its row.
 */
#include "exchange/sdifwriter.h"

#include <gtest/gtest.h>

#include <QString>

using namespace sdif;

TEST(SdifRecord, ValuesArePlacedWholeOrCutAndPaddedToTheirField)
{
    Record r(QStringLiteral("D0"));
    EXPECT_EQ(r.text().size(), 160);
    r.put(12, QStringLiteral("ABCDEF"), 4);                 // cut, first characters kept
    r.putRight(20, QStringLiteral("12345"), 3);             // cut, last characters kept
    r.putRight(30, QStringLiteral("7"), 3);                 // padded on the left
    r.put(40, QStringLiteral("runs on"));                   // whole, into the next columns
    // Columns count from 1, so 156 leaves five places up to 160: of these twelve characters TOOLO
    // is kept.
    r.put(156, QStringLiteral("TOOLONGVALUE"));             // never past column 160
    EXPECT_EQ(r.field(12, 5), QStringLiteral("ABCD "));
    EXPECT_EQ(r.field(20, 3), QStringLiteral("345"));
    EXPECT_EQ(r.field(30, 3), QStringLiteral("  7"));
    EXPECT_EQ(r.field(40, 8), QStringLiteral("runs on "));
    EXPECT_EQ(r.field(156, 5), QStringLiteral("TOOLO"));
    EXPECT_EQ(r.text().size(), 160);
}

TEST(SdifRecord, TimeFieldsOfStoredSeconds)
{
    // Nine characters come back, eight of time and the letter passed in. 65.23 seconds is a minute
    // and 5.23, so " 1:05.23Y"; 754.56 is 12 x 60 + 34.56. A zero or empty time blanks the letter
    // too, while the 9999.xx codes keep it.
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"65.23", " 1:05.23Y"}, {"45.12", "   45.12Y"}, {"754.56", "12:34.56Y"}, {"10.00", "   10.00Y"},
        {"9.87", "    9.87Y"},  {"0", "         "},  {"", "         "},      {"9999.55", "NT      Y"},
        {"9999.66", "DQ      Y"}, {"9999.77", "SCR     Y"}, {"9999.88", "NS      Y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeText(QString::fromLatin1(c.stored), QStringLiteral("Y")), QString::fromLatin1(c.text))
            << c.stored;
}

TEST(SdifRecord, SplitSlotsBlankTheColonOfATimeUnderAMinute)
{
    // A slot is eight wide and right-aligned. The colon goes when no digit stands before it, so "
    // : 9.87" becomes "    9.87" while "1:02.10" keeps its colon.
    const struct {
        const char* stored;
        const char* slot;
    } cases[] = {
        {":18.50", "   18.50"}, {"  :35.05", "   35.05"}, {"35.05", "   35.05"}, {"1:02.10", " 1:02.10"},
        {" 1:02.10", " 1:02.10"}, {"10:02.10", "10:02.10"}, {"", "        "},     {"  : 9.87", "    9.87"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitSlot(QString::fromLatin1(c.stored)), QString::fromLatin1(c.slot)) << c.stored;
}

TEST(SdifRecord, StrokeCodesFromTheFirstTwentyCharactersOfTheName)
{
    // In BACK FLY the back code wins. FREE alone is not taken for freestyle: an individual event
    // gets no code, a relay falls to 7 where FREESTYLE RELAY gives 6.
    const struct {
        const char* name;
        bool relay;
        const char* code;
    } cases[] = {
        {"BUTTERFLY", false, "4"},          {"BACKSTROKE", false, "2"},      {"BREASTSTROKE", false, "3"},
        {"INDIVIDUAL MEDLEY", false, "5"},  {"freestyle", false, "1"},       {"IM", false, ""},
        {"FREE", false, ""},                {"FREE RELAY", true, "7"},       {"FREESTYLE RELAY", true, "6"},
        {"MEDLEY RELAY", true, "7"},        {"BACK FLY", false, "2"},
        {"SPECIAL EVENT NUMBER BACK", false, ""}, // the word lies past column 20
    };
    for (const auto& c : cases)
        EXPECT_EQ(strokeCode(QString::fromLatin1(c.name), c.relay), QString::fromLatin1(c.code)) << c.name;
}

TEST(SdifRecord, AgeCodesSexCodesAndDistances)
{
    // Open ends become words: a low 0 or empty gives UN, a high 109 or 0 gives OV. 8 is padded to
    // 08 so that two parts make four characters.
    EXPECT_EQ(agePart("8", "UN", false) + agePart("10", "OV", true), QStringLiteral("0810"));
    EXPECT_EQ(agePart("0", "UN", false) + agePart("10", "OV", true), QStringLiteral("UN10"));
    EXPECT_EQ(agePart("11", "UN", false) + agePart("109", "OV", true), QStringLiteral("11OV"));
    EXPECT_EQ(agePart("", "UN", false) + agePart("0 ", "OV", true), QStringLiteral("UNOV"));
    EXPECT_EQ(agePart("100", "UN", false), QStringLiteral("00")); // a sub age group's 100: last two
    const struct {
        const char* sex;
        const char* code;
    } sexes[] = {{"GIRLS", "F"}, {"WOMEN", "F"}, {"Girls", "F"}, {"MIXED", "X"}, {"BOYS", "M"}, {"MEN", "M"}, {"", "M"}};
    for (const auto& c : sexes)
        EXPECT_EQ(eventSexCode(QString::fromLatin1(c.sex)), QString::fromLatin1(c.code)) << c.sex;
    EXPECT_EQ(distanceText(QStringLiteral("50")), QStringLiteral("  50"));
    EXPECT_EQ(distanceText(QStringLiteral("1650")), QStringLiteral("1650"));
}

TEST(SdifRecord, BirthDatesByTheMeetsDateOrder)
{
    // The text is month, day, year: 25/12/2005 with the day first and 12/25/2005 both give
    // 12252005. One-digit parts, an empty date or month 00 give 01011990.
    const struct {
        const char* stored;
        bool dayFirst;
        const char* text;
    } cases[] = {
        {"3/5/2004", false, "01011990"},   {"12/25/2005", false, "12252005"}, {"25/12/2005", true, "12252005"},
        {"13/45/2005", false, "13452005"}, {"13/45/2005", true, "01011990"},  {"", false, "01011990"},
        {"00/12/2005", false, "01011990"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(birthDateText(QString::fromLatin1(c.stored), c.dayFirst), QString::fromLatin1(c.text)) << c.stored;
}

TEST(SdifRecord, RegistrationNumbersNamesAndLegClasses)
{
    EXPECT_FALSE(invalidRegNumber(QStringLiteral("031514AMYBLEE")));
    EXPECT_TRUE(invalidRegNumber(QStringLiteral("001514AMYBLEE")));
    EXPECT_TRUE(invalidRegNumber(QStringLiteral("120014AMYBLEE")));
    EXPECT_FALSE(invalidRegNumber(QStringLiteral("ABC")));
    EXPECT_EQ(swimmerName(" Lee ", "Ann", "B", true), QStringLiteral("Lee, Ann B"));
    EXPECT_EQ(swimmerName("Lee", "Ann", "", true), QStringLiteral("Lee, Ann  "));
    EXPECT_EQ(swimmerName("Lee", "Ann", "B", false), QStringLiteral("Lee, Ann"));
    // 20 + 2 + 15 characters and the initial's 2 would make 39; the name is cut at 28.
    EXPECT_EQ(swimmerName("Abcdefghijklmnopqrst", "Abcdefghijklmno", "Q", true).size(), 28);
    EXPECT_EQ(legAgeOrClass("10", "11", 2), QStringLiteral("JR"));
    EXPECT_EQ(legAgeOrClass("10", "8", 2), QStringLiteral("8 "));
    EXPECT_EQ(legAgeOrClass("10", "", 2), QStringLiteral("  "));
    // With 3 the first argument is used, cut to two characters; with 2 it was the second.
    EXPECT_EQ(legAgeOrClass("105", "11", 3), QStringLiteral("10"));
}
