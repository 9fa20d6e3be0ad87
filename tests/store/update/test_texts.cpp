#include "store/combinedevents.h"
#include "store/eventheader.h"
#include "store/sessionpick.h"

#include <gtest/gtest.h>

namespace
{

struct HeaderCase {
    qint16 number;
    const char* sex;
    const char* age;
    qint16 dist;
    const char* course;
    const char* stroke;
    const char* shortStroke;
    const char* expected;
};

TEST(EventHeaderText, LaysOutNumberSexAgeDistanceAndStroke)
{
    const HeaderCase cases[] = {
        {12, "GIRLS", "9-10", 100, "Y", "FREESTYLE", "FREE", "12    GIRLS 9-10 100Y FREE"},
        {7, "BOYS", "8&UN", 25, "S", "BACKSTROKE", "BACK", "7     BOYS 8&UN 25M BACK"},
        {105, "MIXED", "OPEN", 200, "L", "MEDLEY RELAY", "MED.REL.", "105   MIXED OPEN 200M MED.REL."},
        {3, "WOMENS", "OPEN", 50, "Y", "BUTTERFLY", "FLY", "3     WOMENS OPEN 50Y FLY"},
        // Diving is metres whatever the course.
        {21, "GIRLS", "OPEN", 1, "Y", "1M Diving", "1M Div.", "21    GIRLS OPEN 1M 1M Div."},
        // Only an upper-case L or S is a metres course.
        {4, "BOYS", "OPEN", 50, "l", "FREESTYLE", "FREE", "4     BOYS OPEN 50Y FREE"},
        {4, "BOYS", "OPEN", 50, "", "FREESTYLE", "FREE", "4     BOYS OPEN 50Y FREE"},
        // Five digits leave no padding; the sex word and stroke are trimmed, the age group is not.
        {12345, " BOYS ", "15&OV ", 400, "L", "FREESTYLE", " FREE ", "12345 BOYS 15&OV  400M FREE"},
        // An empty short stroke leaves the trailing blank.
        {9, "GIRLS", "OPEN", 50, "S", "FREESTYLE", "", "9     GIRLS OPEN 50M "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventHeaderText(c.number, QString::fromLatin1(c.sex), QString::fromLatin1(c.age), c.dist,
                                  QString::fromLatin1(c.course), QString::fromLatin1(c.stroke),
                                  QString::fromLatin1(c.shortStroke)),
                  QString::fromLatin1(c.expected))
            << c.expected;
    }
}

TEST(SequenceItems, HaveNameAndIdInFixedColumns)
{
    const QString item = SequenceItemText(QStringLiteral("Saturday AM"), 3);
    EXPECT_EQ(item.size(), 45);
    EXPECT_EQ(item, QStringLiteral("Saturday AM") + QString(29, QLatin1Char(' ')) + QStringLiteral("3    "));
    EXPECT_EQ(SequenceItemId(item), 3);
    EXPECT_EQ(SequenceItemId(QString::fromLatin1(NoSequenceItem)), 0);
    // A long name is cut at 40 so the id stays in its columns.
    const QString longItem = SequenceItemText(QString(50, QLatin1Char('x')), 12);
    EXPECT_EQ(longItem.size(), 45);
    EXPECT_EQ(SequenceItemId(longItem), 12);
}

TEST(SequenceItems, SelectFindsTheSessionOrFallsBackToTheFirst)
{
    const QStringList items{QString::fromLatin1(NoSequenceItem), SequenceItemText(QStringLiteral("A"), 2),
                            SequenceItemText(QStringLiteral("B"), 5),
                            SequenceItemText(QStringLiteral("C"), 9)};
    int selected = 2;
    qint16 sid = 9;
    SelectSequence(sid, items, selected);
    EXPECT_EQ(selected, 3);
    sid = 0; // no session: the selection stays
    SelectSequence(sid, items, selected);
    EXPECT_EQ(selected, 3);
    sid = 7; // no item
    SelectSequence(sid, items, selected);
    EXPECT_EQ(selected, 0);
}

TEST(CombinedEventTexts, SexCodeOfSavedWord)
{
    EXPECT_EQ(SexCodeOfWord(QStringLiteral("GIRLS")), QStringLiteral("F"));
    EXPECT_EQ(SexCodeOfWord(QStringLiteral("WOMENS")), QStringLiteral("F"));
    EXPECT_EQ(SexCodeOfWord(QStringLiteral("MENS")), QStringLiteral("M"));
    EXPECT_EQ(SexCodeOfWord(QStringLiteral("boys")), QStringLiteral("M"));
    EXPECT_EQ(SexCodeOfWord(QStringLiteral("MIXED")), QStringLiteral("X"));
}

TEST(CombinedEventTexts, SessionLineGetsItsSexWordBack)
{
    EXPECT_EQ(SessionLineWithSex(QStringLiteral("MIXED  9-10 100 FREE "), QStringLiteral("GIRLS")),
              QStringLiteral("GIRLS 9-10 100 FREE"));
    EXPECT_EQ(SessionLineWithSex(QStringLiteral("MIXED OPEN 50 FLY"), QStringLiteral("WOMENS")),
              QStringLiteral("WOMENS OPEN 50 FLY"));
    EXPECT_EQ(SessionLineWithSex(QStringLiteral("MIXED OPEN 50 FLY"), QStringLiteral("MENS")),
              QStringLiteral("MENS OPEN 50 FLY"));
    // A line that does not begin with a sex word, or a saved word that is none, stays.
    EXPECT_EQ(SessionLineWithSex(QStringLiteral("OPEN 50 FLY"), QStringLiteral("GIRLS")),
              QStringLiteral("OPEN 50 FLY"));
    EXPECT_EQ(SessionLineWithSex(QStringLiteral("MIXED OPEN 50 FLY"), QStringLiteral("MEN")),
              QStringLiteral("MIXED OPEN 50 FLY"));
    // The line never outgrows its 40 columns.
    const QString longLine = QStringLiteral("MIXED ") + QString(34, QLatin1Char('x'));
    EXPECT_EQ(SessionLineWithSex(longLine, QStringLiteral("WOMENS")).size(), 40);
}

} // namespace
