/*
 * Supplies the fixed choices for defining an event, such as strokes, ages, distances and list
 * texts, and the small parsers that read such texts back. The tables are looked up by option
 * number counted from 1, and a number out of range is drawn to the nearest end instead of failing.
 * The parsers depend on the exact wording of the texts, so the two must be changed together.
 */
#include "events/eventcatalogue.h"

#include "platform/val.h"

#include <QStringList>

#include <limits>

namespace
{
// The position in the table is the option number, so reordering rows changes what an existing
// option means.
const StrokeChoice kStrokes[StrokeChoiceCount] = {
    {"Freestyle", "FREESTYLE", "FREE", "A", "Fr", "FREESTYLE RELAY", "FREE REL", "A", "Fr"},
    {"Backstroke", "BACKSTROKE", "BACK", "B", "Ba", "BACKSTROKE RELAY", "BACK REL", "B", "Ba"},
    {"Breaststroke", "BREASTSTROKE", "BREAST", "C", "Br", "BREASTSTROKE RELAY", "BREAST REL", "C", "Br"},
    {"Butterfly", "BUTTERFLY", "FLY", "D", "Fl", "BUTTERFLY RELAY", "FLY REL", "D", "Fl"},
    {"Indiv. Med.", "INDIVIDUAL MEDLEY", "I.M.", "E", "IM", "INDIV. MEDLEY RELAY", "I.M. REL", "E", "IM"},
    {"Medley Relay", "MEDLEY RELAY", "MED.REL.", "E", "Me", "MEDLEY RELAY", "MED.REL.", "E", "Me"},
    {"1M Diving", "1M DIVING", "1M Div.", "G", " ", "1M DIVING RELAY", "1M Div REL", "B", " "},
    {"3M Diving", "3M DIVING", "3M Div.", "G", " ", "3M DIVING RELAY", "3M Div REL", "B", " "},
    {"Platform Diving", "PLATFORM DIVING", "PLAT. Div", "G", " ", "PLTFRM DIVING RELAY", "PLAT D REL", "B",
     " "},
};

// The first text doubles the ampersand because Qt shows "&&" in a caption as a single "&"; the
// second is the plain form. Groups without an upper limit end at 109 and those without a lower one
// start at 0. OTHER is left blank, as it has no fixed limits.
const AgeChoice kAges[AgeChoiceCount] = {
    {" 6&&UN", "6&UN", "0", "6"},   {" 8&&UN", "8&UN", "0", "8"},
    {" 7-8", "7-8", "7", "8"},      {"10&&UN", "10&UN", "0", "10"},
    {" 9-10", "9-10", "9", "10"},   {"12&&UN", "12&UN", "0", "12"},
    {"11-12", "11-12", "11", "12"}, {"13&&OV", "13&OV", "13", "109"},
    {"14&&UN", "14&UN", "0", "14"}, {"13-14", "13-14", "13", "14"},
    {"15&&UN", "15&UN", "0", "15"}, {"15-16", "15-16", "15", "16"},
    {"18&&UN", "18&UN", "0", "18"}, {"17-18", "17-18", "17", "18"},
    {"15-18", "15-18", "15", "18"}, {"15&&OV", "15&OV", "15", "109"},
    {"OPEN", "OPEN", "0", "109"},   {"SENIOR", "SENIOR", "0", "109"},
    {"OTHER", "", "", ""},
};

const char* const kDistances[DistanceChoiceCount] = {"25",  "50",   "100",  "200",  "400",  "500",
                                                     "800", "1000", "1500", "1650", "OTHER"};
} // namespace

const StrokeChoice& strokeChoice(int option)
{
    // Option 1 is index 0. Option 0 is raised to 1 and so gives Freestyle, while one past the end
    // gives the last row. The reference points into a static table and stays valid.
    return kStrokes[qBound(1, option, StrokeChoiceCount) - 1];
}

const AgeChoice& ageChoice(int option)
{
    return kAges[qBound(1, option, AgeChoiceCount) - 1];
}

QString distanceCaption(int option)
{
    return QString::fromLatin1(kDistances[qBound(1, option, DistanceChoiceCount) - 1]);
}

QStringList genderItems()
{
    return {QStringLiteral("GIRLS"), QStringLiteral("BOYS"), QStringLiteral("WOMENS"), QStringLiteral("MENS"),
            QStringLiteral("MIXED")};
}

QStringList roundsItems()
{
    // The digit before "=" is the code itself: isTimedFinalCode reads it from the front of the
    // text, so the numbers must keep their meaning.
    return {QStringLiteral("1=Timed Final Event"),
            QStringLiteral("2=Timed Final/Last Heat in Finals"),
            QStringLiteral("3=Timed Final/Last 2 Heats in Finals"),
            QStringLiteral("4=Prelim-Final/1 Heat in Finals"),
            QStringLiteral("5=Prelim-Final/2 Heat in Finals"),
            QStringLiteral("6=Prelim-Final/3 Heat in Finals"),
            QStringLiteral("7=Timed Final/ALL in Finals")};
}

QStringList seedOrderItems()
{
    return {QStringLiteral("SLOW to FAST Seeding S->F"), QStringLiteral("FAST to SLOW Seeding F->S")};
}

QStringList eventTypeItems()
{
    return {QStringLiteral("STANDARD Event"), QStringLiteral("TIME TRIAL Event"),
            QStringLiteral("SWIM-OFF Event")};
}

QString sexCodeOfEventSex(const QString& eventsex)
{
    // Women must be tested before men, because "WOMENS" also contains "MEN". The match is
    // case-sensitive, and a text with none of the words, such as "MIXED", gives "X".
    if (eventsex.contains(QLatin1String("GIRL")) || eventsex.contains(QLatin1String("WOMEN")))
        return QStringLiteral("F");
    if (eventsex.contains(QLatin1String("BOY")) || eventsex.contains(QLatin1String("MEN")))
        return QStringLiteral("M");
    return QStringLiteral("X");
}

// Builds a group's name and limits from two typed ages. 19 and 24 give "19-24", 0 and 10 give
// "10&UN", and 25 and 109 give "25&OV", the same form as the table's names. A blank age, or a low
// above the high, returns false and leaves group, low and high untouched.
bool otherAgeGroup(const QString& lowText, const QString& highText, QString& group, QString& low,
                   QString& high)
{
    const QString l = lowText.trimmed();
    const QString h = highText.trimmed();
    if (l.isEmpty() || h.isEmpty() || Val(l) > Val(h))
        return false;
    group = l + QLatin1Char('-') + h;
    low = l;
    high = h;
    if (Val(l) == 0 && Val(h) > 0) {
        group = h + QStringLiteral("&UN");
        low = QStringLiteral("0");
        high = h;
    } else if (Val(h) == 109 && Val(l) > 0) {
        group = l + QStringLiteral("&OV");
        low = l;
        high = QStringLiteral("109");
    }
    return true;
}

bool isTimedFinalCode(const QString& desc)
{
    // Val takes the leading number, so "2=Timed Final/Last Heat in Finals" reads as 2 and is true,
    // while codes 4 to 6 are false. An empty text reads as 0 and is true.
    const double v = Val(desc);
    return v <= 3 || v == 7;
}

QString lastWord(const QString& item)
{
    // "TIME TRIAL Event" gives "Event" here and "TIME TRIAL" from beforeLastWord. An item without
    // a space comes back whole from both.
    const int i = item.lastIndexOf(QLatin1Char(' '));
    return i < 0 ? item : item.mid(i + 1);
}

QString beforeLastWord(const QString& item)
{
    const int i = item.lastIndexOf(QLatin1Char(' '));
    return i < 0 ? item : item.left(i);
}

int boxValue(const QString& text)
{
    // The limits are checked while the value is still a double, because converting one that does
    // not fit an int is undefined. "3000000000" gives 2147483647, a blank box gives 0, and a
    // fraction is cut off, so 12.7 becomes 12.
    const double v = Val(text.trimmed());
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
