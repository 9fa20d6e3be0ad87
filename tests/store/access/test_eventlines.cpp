/*
 * Checks the text builders for events and teams by comparing whole output strings, so that a
 * shifted column or a lost blank fails a test. The helpers event and lineEvent turn literals into
 * an EventFields record, which the builders receive directly; no database or meet state is set up
 * here. The 65-column line is tested in both directions: eventLine65 writes it, and
 * eventLineTitleOf reads the same columns back into a title. The two therefore have to agree on
 * every offset, and a change to one column must be made on both sides.
 */
#include "qstringprint.h"
#include "store/eventlines.h"

#include <gtest/gtest.h>

namespace
{

// Fields without a parameter, such as LOW, HIGH, SubAgeGroup or FEE, keep the defaults of
// EventFields, and tests that need them set them afterwards.
EventFields event(int num, const char* sub, const char* sex, const char* age, int dist, const char* course,
                  const char* stroke, const char* shortStroke, const char* ir)
{
    EventFields e;
    e.EVENTNUM = num;
    e.SUB = QString::fromLatin1(sub);
    e.EVENTSEX = QString::fromLatin1(sex);
    e.agegroup = QString::fromLatin1(age);
    e.EVENTDIST = dist;
    e.COURSE = QString::fromLatin1(course);
    e.STROKENAME = QString::fromLatin1(stroke);
    e.shortstroke = QString::fromLatin1(shortStroke);
    e.IR = QString::fromLatin1(ir);
    return e;
}

TEST(EventListLine, ColumnsOfNumberAndSubCode)
{
    struct Case {
        EventFields e;
        int selection;
        bool distanceOnly;
        const char* line;
    };
    // SubAgeGroup differs from agegroup so that the output shows which of the two was used:
    // selection 1 prints "9", the other selections "9-10".
    EventFields sub7 = event(7, "A", "GIRLS", "9-10", 100, "Y", "FREESTYLE", "FREE", "I");
    sub7.SubAgeGroup = QStringLiteral("9");
    // The number fills four columns, then come the sub code and a blank, so "7" gives "7   A " and
    // "999" without a code gives "999   ". Selection 2 blanks the sub code, and selection 1 falls
    // back to agegroup when SubAgeGroup is empty. Courses L and S both print M, an empty course
    // prints Y, and distance 1 prints "1M" even with course Y. An empty age group still leaves its
    // separating blank, hence two blanks before "200Y".
    const Case cases[] = {
        {sub7, 0, false, "7   A GIRLS 9-10 100Y FREE"},
        {sub7, 1, false, "7   A GIRLS 9 100Y FREE"},
        {sub7, 2, false, "7     GIRLS 9-10 100Y FREE"},
        {sub7, 0, true, "100Y FREE"},
        {event(12, "", " BOYS ", "11-12", 50, "L", "BACKSTROKE", " BACK ", "I"), 0, false,
         "12    BOYS 11-12 50M BACK"},
        {event(12, "", "BOYS", "11-12", 50, "S", "BACKSTROKE", "BACK", "I"), 1, false,
         "12    BOYS 11-12 50M BACK"},
        {event(3, "B", "MIXED", "OPEN", 1, "Y", "1M DIVING", "DIVE", "I"), 0, false,
         "3   B MIXED OPEN 1M DIVE"},
        {event(999, "", "GIRLS", "", 200, "", "FREE RELAY", "FREE", "R"), 0, false, "999   GIRLS  200Y FREE"},
        // Above three columns the number is flagged, never cut to another event's number.
        {event(1001, "", "GIRLS", "8", 25, "Y", "FLY", "FLY", "I"), 0, false, "***   GIRLS 8 25Y FLY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eventListLine(c.e, c.distanceOnly, c.selection), QString::fromLatin1(c.line)) << c.line;
    }
    // These two values pin the limit itself: 999 is the last number that fits three digits, and
    // 1000 already gives the flagged form.
    EXPECT_TRUE(eventNumberFits(999));
    EXPECT_FALSE(eventNumberFits(1000));
}

TEST(EventDescriptions, AbbreviationsAndRelaySuffix)
{
    struct Case {
        const char* stroke;
        const char* ir;
        const char* abbreviated;
    };
    // The relay rows end in "REL." while their stroke loses the word RELAY, so "MEDLEY RELAY"
    // becomes "MED. REL.". An unknown stroke such as SIDESTROKE passes through trimmed, and the
    // lower-case row shows that the lookup ignores case.
    const Case cases[] = {
        {"INDIVIDUAL MEDLEY", "I", "GIRLS 9-10 200Y I.M."},
        {"MEDLEY RELAY", "R", "GIRLS 9-10 200Y MED. REL."},
        {"FREESTYLE RELAY", "R", "GIRLS 9-10 200Y FREE REL."},
        {"BUTTERFLY", "I", "GIRLS 9-10 200Y FLY"},
        {"BACKSTROKE", "I", "GIRLS 9-10 200Y BACK"},
        {"BREASTSTROKE", "I", "GIRLS 9-10 200Y BREAST"},
        {" SIDESTROKE ", "I", "GIRLS 9-10 200Y SIDESTROKE"},
        {"individual medley", "I", "GIRLS 9-10 200Y I.M."},
    };
    for (const Case& c : cases) {
        // The blank after GIRLS is deliberate: the expected texts have one blank there, so the sex
        // must be trimmed before it is joined.
        const EventFields e = event(4, "", "GIRLS ", "9-10", 200, "Y", c.stroke, "", c.ir);
        EXPECT_EQ(eventDescriptionAbbreviated(e), QString::fromLatin1(c.abbreviated)) << c.stroke;
    }
    // A relay whose stroke has no short form keeps "RELAY" and gets no suffix.
    EventFields dive = event(5, "", "MIXED", "OPEN", 1, "Y", "1M DIVING RELAY", "", "R");
    // The two blanks after "1M" are part of the format: the board distance brings its own trailing
    // blank, and the usual separator follows it.
    EXPECT_EQ(eventDescriptionAbbreviated(dive), QStringLiteral("MIXED OPEN 1M  1M DIVING RELAY"));

    // Full form; board distances 1 and 3 stand as "3M" and a blank whatever the course.
    EventFields board = event(6, "", "GIRLS", "OPEN", 3, "Y", "3M DIVING", "", "I");
    EXPECT_EQ(eventDescription(board), QStringLiteral("GIRLS OPEN 3M  3M DIVING"));
    EXPECT_EQ(eventDescription(event(8, "", "BOYS", "", 100, "L", " FREESTYLE ", "", "I")),
              QStringLiteral("BOYS  100M FREESTYLE"));

    // Column line: sex as stored, two blanks, age 10, distance 10, stroke 20.
    EXPECT_EQ(eventColumnLine(event(8, "", "BOYS", "11-12", 100, "Y", "FREESTYLE", "", "I")),
              QStringLiteral("BOYS  11-12     100Y      FREESTYLE           "));
}

// Presets the one-letter fields and the fee so that each has a visible value in the 65-column
// line. The ages go in as text because that is how LOW and HIGH are held, which lets a test pass
// an empty, "109" or negative age.
EventFields lineEvent(const char* sex, const char* low, const char* high, int dist, const char* stroke)
{
    EventFields e = event(1, "", sex, "", dist, "Y", stroke, "", "I");
    e.LOW = QString::fromLatin1(low);
    e.HIGH = QString::fromLatin1(high);
    e.SENIOR = QStringLiteral("S");
    e.DESC = QStringLiteral("5");
    e.PRESEED = QStringLiteral("Y");
    e.FEE = QStringLiteral("4.50");
    return e;
}

TEST(EventLine65, ColumnsAndTitles)
{
    const QString line = eventLine65(lineEvent("GIRLS", "9", "10", 100, "FREESTYLE"), QStringLiteral("Y"));
    //                      1234567890123456789012345678901234567890123456789012345678901234 5
    EXPECT_EQ(line, QStringLiteral("GIRLS    9  10 100  FREESTYLE                  YSI5 Y       4.50 "));
    EXPECT_EQ(line.size(), 65);
    // The title is built from the line alone: ages 9 and 10 become "9-10", and the course letter Y
    // becomes the unit "YD".
    EXPECT_EQ(eventLineTitleOf(line), QStringLiteral("GIRLS 9-10 100YD FREESTYLE"));

    // HIGH 109 means no upper limit: columns 10-14 read "15 0 ".
    const QString over = eventLine65(lineEvent("BOYS", "15", "109", 1500, "FREESTYLE"), QStringLiteral("M"));
    EXPECT_EQ(over.mid(9, 5), QStringLiteral("15 0 "));
    EXPECT_EQ(over.mid(15, 4), QStringLiteral("1500"));
    EXPECT_EQ(over.at(47), QLatin1Char('M'));
    // The unit takes two columns in the title, so M is followed by a blank of its own and then the
    // separator.
    EXPECT_EQ(eventLineTitleOf(over), QStringLiteral("BOYS 15&OVER 1500M  FREESTYLE"));

    // Diving: distance "3 M", a blank course column, and no unit in the title.
    const QString dive = eventLine65(lineEvent("MIXED", "", "", 3, "3M DIVING"), QStringLiteral("Y"));
    EXPECT_EQ(dive.size(), 65);
    EXPECT_EQ(dive.mid(15, 4), QStringLiteral("3 M "));
    EXPECT_EQ(dive.at(47), QLatin1Char(' '));
    // With both age fields blank the title reads SENIOR.
    EXPECT_EQ(eventLineTitleOf(dive), QStringLiteral("MIXED SENIOR  3 M   3M DIVING"));

    // Under an age, long fields cut, an empty course letter and empty one-letter fields.
    EventFields e = lineEvent("WOMENS OPEN", "0", "8", 25, "BUTTERFLY KICK WITH BOARD");
    e.SENIOR.clear();
    e.DESC.clear();
    e.FEE = QStringLiteral("12.505");
    const QString under = eventLine65(e, QString());
    EXPECT_EQ(under, QStringLiteral("WOMENS O 0  8  25   BUTTERFLY KICK WITH          I  Y       12.50"));
    // Low age 0 with high age 8 reads "8&UNDER". Without a course letter there is no unit, and the
    // stroke follows the distance directly.
    EXPECT_EQ(eventLineTitleOf(under), QStringLiteral("WOMENS O 8&UNDER 25BUTTERFLY KICK WITH"));

    // A negative age leaves the line, right-trimmed.
    const QString negative =
        eventLine65(lineEvent("GIRLS", "-1", "10", 100, "FREESTYLE"), QStringLiteral("Y"));
    EXPECT_EQ(eventLineTitleOf(negative), negative.trimmed());
}

TEST(TeamLine43, Columns)
{
    // The widths are 25 for the name, 10 for the number, 5 for the abbreviation, a blank, and 2
    // for the last code, 43 in all. The name is trimmed before it is padded.
    EXPECT_EQ(teamLine43(QStringLiteral("  Sharks "), 7, QStringLiteral("SHK"), QStringLiteral("PC")),
              QStringLiteral("Sharks                   7         SHK   PC"));
    // Each text is longer than its column, so a missing cut would push the later columns to the
    // right.
    const QString cut = teamLine43(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"), 1234,
                                   QStringLiteral("SIXSIX"), QStringLiteral("NCA"));
    EXPECT_EQ(cut.size(), 43);
    EXPECT_EQ(cut.left(25), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(cut.mid(25, 10), QStringLiteral("1234      "));
    EXPECT_EQ(cut.mid(35, 8), QStringLiteral("SIXSI NC"));
    // Null texts and number 0 must still give the full width, because readers find the columns by
    // position.
    EXPECT_EQ(teamLine43(QString(), 0, QString(), QString()).size(), 43);
}

} // namespace
