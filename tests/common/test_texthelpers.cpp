/*
 * Checks the helpers that build event titles, age groups, pool sizes, course letters and cleaned
 * texts, and those that show standard messages. Most are plain functions from text to text, tested
 * by tables. CourseLetter also reads the course order in the shared meet state, so its test resets
 * that state before and after. The message helpers are observed through a RecordingPrompts that
 * lives as long as the test.
 */
#include <gtest/gtest.h>

#include "common/texthelpers.h"
#include "recordingprompts.h"
#include "store/meetstate.h"
#include "store/notallowed.h"

namespace
{

// An event line in its fixed layout.
QString eventLine(const char* sex, const char* low, const char* high, const char* distance,
                  const char* stroke, const char* course, const char* ageClass)
{
    // Positions count from 1. Each text replaces as many blanks as it has characters, so the later
    // columns stay where they are and the line keeps its 60 characters. Numbers must come padded
    // to their field, as in " 9" or " 100".
    QString line(60, QLatin1Char(' '));
    auto put = [&line](int position, const char* text) {
        const QString t = QString::fromLatin1(text);
        line.replace(position - 1, t.size(), t);
    };
    put(1, sex);
    put(10, low);
    put(13, high);
    put(16, distance);
    put(21, stroke);
    put(48, course);
    put(49, ageClass);
    return line;
}

} // namespace

// A high age of 0 gives "&OVER" and a low age of 0 gives "&UNDER"; with both 0 or blank, class O
// gives OPEN and S gives SENIOR. Course Y becomes "YD " and M becomes "M  ", both three wide, but
// diving gets three blanks since its distance already reads "1 METER". A negative age or a line
// too short for the layout returns the line trimmed instead of a title.
TEST(EventLineTitle, BuildsTheTitleOfAnEventLine)
{
    const struct {
        QString line;
        QString title;
    } cases[] = {
        {eventLine("GIRLS", " 9", "10", " 100", "FREESTYLE", "Y", " "),
         QStringLiteral("GIRLS 9-10  100YD FREESTYLE")},
        {eventLine("GIRLS", "15", " 0", " 100", "FREESTYLE", "Y", " "),
         QStringLiteral("GIRLS 15&OVER  100YD FREESTYLE")},
        {eventLine("BOYS", " 0", " 8", "  25", "BACKSTROKE", "M", " "),
         QStringLiteral("BOYS 8&UNDER   25M  BACKSTROKE")},
        {eventLine("GIRLS", "  ", "  ", " 100", "FREESTYLE", "Y", "O"),
         QStringLiteral("GIRLS OPEN   100YD FREESTYLE")},
        {eventLine("MIXED", " 0", " 0", " 200", "MEDLEY RELAY", "M", "S"),
         QStringLiteral("MIXED SENIOR   200M  MEDLEY RELAY")},
        {eventLine("WOMEN", "  ", "  ", " 200", "BUTTERFLY", "L", "X"),
         QStringLiteral("WOMEN    200BUTTERFLY")},
        {eventLine("GIRLS", "11", "12", "   1", "METER DIVING", "M", " "),
         QStringLiteral("GIRLS 11-12    1   METER DIVING")},
        {eventLine("GIRLS", "-1", "10", " 100", "FREESTYLE", "Y", " "),
         eventLine("GIRLS", "-1", "10", " 100", "FREESTYLE", "Y", " ").trimmed()},
        {QStringLiteral("GIRLS"), QStringLiteral("GIRLS")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventLineTitle(c.line), c.title) << c.line.toStdString();
}

// The second word is what stands between the first and second blank. In "12    GIRLS" that is
// empty, so the age group goes in after the first blank and the other three remain. Without a
// second blank nothing is replaced: "GIRLS 9-12" becomes "GIRLS 9-10 9-12". A low age of 0 is
// decided before a high age of 109, hence "109&UN". Ages 0 and 0, or a negative one, give an empty
// text.
TEST(AgeGroupText, PutsTheAgeGroupInPlaceOfTheSecondWord)
{
    const QString heading = QStringLiteral("GIRLS 9-12 100 FREE");
    const struct {
        qint16 low;
        qint16 high;
        QString heading;
        const char* result;
    } cases[] = {
        {0, 8, heading, "GIRLS 8&UN 100 FREE"},
        {15, 109, heading, "GIRLS 15&OV 100 FREE"},
        {9, 10, heading, "GIRLS 9-10 100 FREE"},
        {0, 0, heading, ""},
        {-1, 10, heading, ""},
        {0, 109, heading, "GIRLS 109&UN 100 FREE"},
        {9, 10, QStringLiteral("12    GIRLS 9-12 100Y FREE"), "12 9-10   GIRLS 9-12 100Y FREE"},
        {9, 10, QStringLiteral("GIRLS 9-12"), "GIRLS 9-10 9-12"},
        // No blank at all: the age group follows the heading.
        {9, 10, QStringLiteral("GIRLS"), "GIRLS 9-10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeGroupText(c.low, c.high, c.heading), QLatin1String(c.result))
            << c.low << "-" << c.high << " " << c.heading.toStdString();
}

// Matching is case-sensitive, and whatever is not recognised falls back to 25 YARDS: "50M" would
// be metres, but "50m" gives yards.
TEST(PoolSizeText, GivesOneOfTheThreePoolSizes)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"25 YARDS", "25 YARDS"}, {"25 METERS", "25 METERS"}, {"50 METERS", "50 METERS"},
        {"1", "25 YARDS"},        {"2", "25 METERS"},         {"3", "50 METERS"},
        {"YARDS", "25 YARDS"},    {"25 METER", "25 METERS"},  {"50 METER POOL", "50 METERS"},
        {"25Y", "25 YARDS"},      {"25M", "25 METERS"},       {"50 M", "50 METERS"},
        {"50m", "25 YARDS"},      {"25 yards", "25 YARDS"},   {"", "25 YARDS"},
        {"4", "25 YARDS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PoolSizeText(QString::fromLatin1(c.in)), QLatin1String(c.out)) << c.in;
}

// A known code or letter wins over the meet's order, as "Y" does with "LSY". An unknown one takes
// the first letter of a three-letter order, so "X" with "SYL" gives S; the shorter order "L" is
// passed over and Y is the result.
TEST(CourseLetter, GivesOneOfTheThreeCourseLetters)
{
    resetSharedState();
    const struct {
        const char* in;
        const char* courseOrder;
        const char* out;
    } cases[] = {
        {"1", "", "S"},  {"2", "", "Y"},    {"3", "", "L"},    {"S", "", "S"},
        {"L", "", "L"},  {"Y", "LSY", "Y"}, {"X", "SYL", "S"}, {"X", "", "Y"},
        {"X", "L", "Y"}, {"", "LYS", "L"},  {"y", "", "Y"},
    };
    for (const auto& c : cases) {
        meetState().MeetCourseOrder = QString::fromLatin1(c.courseOrder);
        EXPECT_EQ(CourseLetter(QString::fromLatin1(c.in)), QLatin1String(c.out))
            << c.in << " " << c.courseOrder;
    }
    resetSharedState();
}

// SqlQuote doubles single quotes and adds none around the text, so the caller has to supply the
// enclosing pair. CleanText and FileNameText swap one character for one, which keeps the length:
// "<" and ">" become blanks, double quotes become single ones, and "&" and both slashes become
// dashes. FileNameText also turns ":", "*", "?" and "|" into dashes.
TEST(SqlQuoteAndCleanText, ReplaceTheirCharacters)
{
    EXPECT_EQ(SqlQuote(QStringLiteral("o'dare")), QLatin1String("o''dare"));
    EXPECT_EQ(SqlQuote(QStringLiteral("''")), QLatin1String("''''"));
    EXPECT_EQ(SqlQuote(QStringLiteral("smith")), QLatin1String("smith"));
    EXPECT_EQ(CleanText(QStringLiteral("A&B <C>")), QLatin1String("A-B  C "));
    EXPECT_EQ(CleanText(QStringLiteral("1/2\\3")), QLatin1String("1-2-3"));
    EXPECT_EQ(CleanText(QStringLiteral("say \"hi\"")), QLatin1String("say 'hi'"));
    EXPECT_EQ(CleanText(QString()), QString());
    // A file name suggested from a text holds none of the characters Windows refuses in one.
    EXPECT_EQ(CleanText(QStringLiteral("Meet: A*B? C|D")), QLatin1String("Meet: A*B? C|D"));
    EXPECT_EQ(FileNameText(QStringLiteral("Meet: A*B? C|D")), QLatin1String("Meet- A-B- C-D"));
    EXPECT_EQ(FileNameText(QStringLiteral("A&B <C>/\\\"x\"")), QLatin1String("A-B  C --'x'"));
}

TEST(Messages, EventLimitAndNotAllowed)
{
    RecordingPrompts prompts;
    // The limit may be given as a number or as text. Zero, a negative value or an empty text means
    // there is no limit to report, so no box appears.
    EventLimitMessage(0);
    EventLimitMessage(QStringLiteral("-2"));
    EventLimitMessage(QStringLiteral(""));
    EXPECT_TRUE(prompts.messages.isEmpty());

    EventLimitMessage(5);
    EventLimitMessage(QStringLiteral("3"));
    NotAllowed();
    // Stops the test here if a box is missing, because the lines below index the list directly.
    ASSERT_EQ(prompts.messages.size(), 3);
    EXPECT_EQ(
        prompts.messages[0].prompt,
        QLatin1String(
            "Exceeded the maximum allowed events of 5 .\r\rEdit this athlete to be within the event limit."));
    EXPECT_EQ(prompts.messages[0].style, vb::OKOnly + vb::Exclamation);
    EXPECT_EQ(prompts.messages[0].title, QLatin1String("Event Limit Exceeded"));
    EXPECT_TRUE(prompts.messages[1].prompt.startsWith(
        QLatin1String("Exceeded the maximum allowed events of 3 .\r\r")));
    EXPECT_EQ(prompts.messages[2].prompt,
              QLatin1String("Network user without permission to use this feature."));
    EXPECT_EQ(prompts.messages[2].style, vb::OKOnly + vb::Critical);
    EXPECT_EQ(prompts.messages[2].title, QLatin1String("Not Allowed"));
}
