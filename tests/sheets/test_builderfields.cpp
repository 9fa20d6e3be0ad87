/*
 * Pins down the exact text that the heat sheet formatters produce for names, teams, ages, times,
 * event titles and record lines. Most tests are tables: each row gives the options and the
 * entrant, or a function that alters a default pair, plus the expected string. A loop calls the
 * formatter and prints the row's label on a mismatch. Expected strings include their padding,
 * since the fields are set in fixed columns. No state passes between tests; each builds its own
 * rows and options.
 */
#include "sheets/linefields.h"
#include "sheets/sheetbuild.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

EntrantRow swimmer(const QString& first, const QString& last)
{
    EntrantRow e;
    e.First = first;
    e.Last = last;
    e.INITIALS = QStringLiteral("AQA");
    e.namee = QStringLiteral("Aqua Club");
    e.Age = QStringLiteral("10");
    e.SEX = QStringLiteral("F");
    e.seedtime = QStringLiteral("65.20");
    e.SeedCourse = QStringLiteral("Y");
    return e;
}

// Sets the two options that decide the layout together. A team value of 1 prints initials and 2
// prints the full team name, which takes room away from the swimmer's name when there are two
// columns.
HeatSheetOptions columns(qint16 column, qint16 team = 1)
{
    HeatSheetOptions o;
    o.optcolumn = column;
    o.optteam = team;
    return o;
}

} // namespace

TEST(SheetLineFields, NamesInEachLayout)
{
    struct Case {
        const char* what;
        HeatSheetOptions o;
        EntrantRow e;
        bool relay;
        bool preferred;
        QString name;
    };
    // Last name first is tried at both widths because the results differ: wide keeps the whole
    // name, while narrow cuts it instead of shortening the first name to an initial.
    HeatSheetOptions lastFirst = columns(1);
    lastFirst.ChkLastfirst = true;
    HeatSheetOptions narrowLastFirst = columns(3);
    narrowLastFirst.ChkLastfirst = true;
    HeatSheetOptions capitals = columns(1);
    capitals.chkcapital = true;
    EntrantRow nick = swimmer(QStringLiteral("Robert"), QStringLiteral("Kim"));
    nick.nickname = QStringLiteral("Bobby");
    // A nickname made of spaces must count as none. Otherwise the preferred-name case would print
    // a blank before Kim instead of falling back to Robert.
    EntrantRow blankNick = nick;
    blankNick.nickname = QStringLiteral("   ");
    // For a relay, First holds the relay letter and Last the team name. The expected text uses the
    // initials and the letter, padded to 30, and ignores the last-name-first option.
    EntrantRow relay = swimmer(QStringLiteral("B"), QStringLiteral("Aqua Club"));
    // The narrow limit is tested on both sides: "Maryann Smith1" has 14 characters and stays
    // whole, while "Maryann Smith12" has 15 and becomes "M. Smith12". Two columns count as narrow
    // only with full team names. The relay rows differ by one space: three columns put two between
    // initials and letter, but two columns with team names still put one.
    const std::vector<Case> cases = {
        {"wide", columns(1), swimmer("mary", "o'neil"), false, false, "Mary O'Neil"},
        {"wide, last name first", lastFirst, swimmer("Mary", "Smith"), false, false, "Smith, Mary"},
        {"three columns, 14 characters", columns(3), swimmer("Maryann", "Smith1"), false, false,
         "Maryann Smith1"},
        {"three columns, 15 characters", columns(3), swimmer("Maryann", "Smith12"), false, false,
         "M. Smith12"},
        {"two columns with team names is narrow", columns(2, 2), swimmer("Maryann", "Smith12"), false, false,
         "M. Smith12"},
        {"two columns with initials is wide", columns(2, 1), swimmer("Maryann", "Smith12"), false, false,
         "Maryann Smith12"},
        {"narrow, last name first, cut to 15", narrowLastFirst, swimmer("Alexandra", "Washington"), false,
         false, "Washington, Ale"},
        {"capitals", capitals, swimmer("Mary", "Smith"), false, false, "MARY SMITH"},
        {"preferred name", columns(1), nick, false, true, "Bobby Kim"},
        {"blank nickname", columns(1), blankNick, false, true, "Robert Kim"},
        {"relay, wide", lastFirst, relay, true, false, QStringLiteral("AQA B").leftJustified(30)},
        {"relay, three columns", columns(3), relay, true, false, QStringLiteral("AQA  B").leftJustified(30)},
        {"relay, two columns of names", columns(2, 2), relay, true, false,
         QStringLiteral("AQA B").leftJustified(30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatName1(c.o, c.e, c.relay, c.preferred), c.name) << c.what;
}

TEST(SheetLineFields, TeamsAgesAndGrades)
{
    EntrantRow e = swimmer(QStringLiteral("Dee"), QStringLiteral("Fox"));
    e.namee = QStringLiteral("Harbor Hills Aquatic Club 2026");
    EXPECT_EQ(FormatTeam(columns(1, 1), e), QStringLiteral("AQA"));
    EXPECT_EQ(FormatTeam(columns(1, 2), e), QStringLiteral("Harbor Hills Aquatic Club 2026"));
    // The unattached flag replaces the initials outright, but only prefixes the full name.
    e.unat = true;
    EXPECT_EQ(FormatTeam(columns(1, 1), e), QStringLiteral("UNAT"));
    // "UN-" and a name of 30 characters: its last 3 go.
    EXPECT_EQ(FormatTeam(columns(1, 2), e), QStringLiteral("UN-Harbor Hills Aquatic Club 2"));
    HeatSheetOptions caps = columns(1, 2);
    caps.ChkCapTeams = true;
    // The flag must be cleared before the capitals check, or the result would carry the UN-
    // prefix.
    e.unat = false;
    e.namee = QStringLiteral("Aqua Club");
    EXPECT_EQ(FormatTeam(caps, e), QStringLiteral("AQUA CLUB"));

    // The meet type picks the source of the number: type 2 shows the school grade instead of the
    // age, and type 3 keeps the age even for relays, where type 1 drops it and leaves the sex.
    struct Case {
        const char* what;
        bool ages, gender, relay;
        qint16 meetType;
        QVariant age, grade;
        QString shown;
    };
    // When both parts are shown, the sex stays in the fifth position whatever precedes it: "10
    // F", "9   F" and four spaces before F when the age is null. Grades lose their ordinal ending
    // in either letter case, while SR passes through unchanged.
    const std::vector<Case> cases = {
        {"age and sex", true, true, false, 1, "10", QVariant(), "10  F"},
        {"age alone", true, false, false, 1, "10", QVariant(), "10"},
        {"sex alone", false, true, false, 1, "10", QVariant(), "F"},
        {"neither", false, false, false, 1, "10", QVariant(), " "},
        {"no age", true, true, false, 1, QVariant(), QVariant(), "    F"},
        {"no age, age alone", true, false, false, 1, QVariant(), QVariant(), "     "},
        {"relay of an age-group meet", true, true, true, 1, "10", QVariant(), "F"},
        {"relay of a masters meet", true, true, true, 3, "45", QVariant(), "45  F"},
        {"grade 12th", true, false, false, 2, "17", "12th", "12"},
        {"grade 9TH", true, true, false, 2, "15", "9TH", "9   F"},
        {"grade SR", true, false, false, 2, "18", "SR", "SR"},
    };
    for (const Case& c : cases) {
        HeatSheetOptions o;
        o.chkages = c.ages;
        o.chkgender = c.gender;
        EntrantRow row = swimmer(QStringLiteral("A"), QStringLiteral("B"));
        row.Age = c.age;
        row.schoolyr = c.grade;
        // Required as an output argument of the call; its value is not compared here.
        QString grade;
        EXPECT_EQ(SetAgeGender(o, row, c.relay, c.meetType, grade), c.shown) << c.what;
    }
}

TEST(SheetLineFields, TimesWithMarksAndCourse)
{
    // Two results are checked: text is the time with its optional mark in front, and field is what
    // gets printed, with one more position for the course letter or a space.
    struct Case {
        const char* what;
        std::function<void(HeatSheetOptions&, EntrantRow&, TimeChoice&)> set;
        QString text, field;
    };
    // Times are right-aligned to 8 characters, and a mark adds a ninth in front. Hiding seed times
    // reduces field to a single space but leaves text filled in, so the two must not be treated as
    // interchangeable.
    const std::vector<Case> cases = {
        {"seed with course", [](HeatSheetOptions& o, EntrantRow&, TimeChoice&) { o.ChkCourse = true; },
         " 1:05.20", " 1:05.20Y"},
        {"seed without course", [](HeatSheetOptions&, EntrantRow&, TimeChoice&) {}, " 1:05.20", " 1:05.20 "},
        {"seconds only",
         [](HeatSheetOptions&, EntrantRow& e, TimeChoice&) { e.seedtime = QStringLiteral("35.1"); },
         "   35.10", "   35.10 "},
        {"no time gets no course",
         [](HeatSheetOptions& o, EntrantRow& e, TimeChoice&) {
             // The course option is on here to show that NT suppresses the letter, leaving a space
             // in its place so the field keeps its width.
             o.ChkCourse = true;
             e.seedtime = QStringLiteral("9999.55");
         },
         "      NT", "      NT "},
        {"exhibition and OVC",
         [](HeatSheetOptions& o, EntrantRow& e, TimeChoice&) {
             // Both marks are enabled and both flags set, so this row fixes the precedence: X wins
             // over V. The flags are numeric, and -1 counts as set.
             o.ChkEXH = o.ChkOVC = true;
             e.exhibition = e.ovc = -1;
         },
         "X 1:05.20", "X 1:05.20 "},
        {"OVC",
         [](HeatSheetOptions& o, EntrantRow& e, TimeChoice&) {
             o.ChkOVC = true;
             e.ovc = -1;
         },
         "V 1:05.20", "V 1:05.20 "},
        {"prelim time of a final",
         [](HeatSheetOptions&, EntrantRow& e, TimeChoice& c) {
             // The prelim time differs from the seed time, 64.00 against 65.20, so the expected
             // 1:04.00 proves which one was chosen.
             e.prelimtime = QStringLiteral("64.00");
             c.prelimTime = true;
         },
         " 1:04.00", " 1:04.00 "},
        {"seed times not shown",
         [](HeatSheetOptions& o, EntrantRow&, TimeChoice&) { o.chkseedtimes = false; }, " 1:05.20", " "},
    };
    for (const Case& c : cases) {
        HeatSheetOptions o;
        o.chkseedtimes = true;
        EntrantRow e = swimmer(QStringLiteral("A"), QStringLiteral("B"));
        TimeChoice choice;
        // Runs after the defaults are in place so that a row can override them, as the last one
        // does by turning seed times off.
        c.set(o, e, choice);
        const TimeTexts t = SetTime(o, e, choice);
        EXPECT_EQ(t.text, c.text) << c.what;
        EXPECT_EQ(t.field, c.field) << c.what;
    }
}

TEST(SheetLineFields, EventTitles)
{
    // The event number takes the first six characters, padding included, and is removed from the
    // title. The whole heading is 26 characters long, yet it survives below when no abbreviated
    // description is supplied.
    const QString heading = QStringLiteral("12    GIRLS 9-12 100Y FREE");
    EXPECT_EQ(eventTitleFrom(heading, false, 0, 0, QString()), QStringLiteral("GIRLS 9-12 100Y FREE"));
    // The age range of a sub event is padded to seven characters, so titles line up: "9-10" gets
    // three spaces and "13&OV" two. A high age of 109 is printed as open-ended.
    EXPECT_EQ(eventTitleFrom(heading, true, 9, 10, QString()), QStringLiteral("9-10   GIRLS 9-12 100Y FREE"));
    EXPECT_EQ(eventTitleFrom(QStringLiteral("105   GIRLS 9-12 100Y FREE"), true, 13, 109, QString()),
              QStringLiteral("13&OV  GIRLS 9-12 100Y FREE"));
    // A sub group without a high age keeps the title.
    EXPECT_EQ(eventTitleFrom(heading, true, 0, 0, QString()), QStringLiteral("GIRLS 9-12 100Y FREE"));
    // Three columns: a heading over 25 characters gives way to the abbreviated description.
    const QString longHeading = QStringLiteral("12    GIRLS 9-12 100Y BACKSTROKE");
    EXPECT_EQ(eventTitleFrom(longHeading, false, 0, 0, QStringLiteral("G 9-12 100Y BACK")),
              QStringLiteral("G 9-12 100Y BACK"));
    // Exactly 25 characters is still within the limit, so the abbreviation is ignored and only the
    // number is removed.
    EXPECT_EQ(eventTitleFrom(heading.left(25), false, 0, 0, QStringLiteral("short")),
              QStringLiteral("GIRLS 9-12 100Y FRE"));
    // A heading that does not start with a number must not lose its first six characters.
    EXPECT_EQ(eventTitleFrom(QStringLiteral("MIXED 100Y FREE"), false, 0, 0, QString()),
              QStringLiteral("MIXED 100Y FREE"));
}

TEST(SheetLineFields, RecordLines)
{
    // The values are positional, so the order must follow the fields of RecordRow. The last one,
    // the sub event, starts empty and is filled by individual cases.
    RecordRow r{QStringLiteral("Pool"),     QStringLiteral("Mary"),    QStringLiteral("Smith"),
                QStringLiteral("Dolphins"), QStringLiteral("1:02.34"), QStringLiteral("06"),
                QStringLiteral("15"),       QStringLiteral("09"),      {}};
    const QString line = recordLine(r, 1, false, QString());
    EXPECT_EQ(line, QStringLiteral("POOL      ") + QStringLiteral("Mary Smith").leftJustified(30) +
                        QStringLiteral("Dolphins").leftJustified(20) + QStringLiteral("   1:02.34") +
                        QStringLiteral("06/15/09"));
    // The widths add up as 10 for the record set, 30 for the name, 20 for the team, 10 for the
    // time and 8 for the date.
    EXPECT_EQ(line.size(), 78);

    struct Case {
        const char* what;
        std::function<void(RecordRow&)> set;
        qint16 columns;
        bool finals;
        QString group;
        QString name; // columns 11-40, trimmed
        QString date; // columns 71-78
    };
    // The lengths in the labels count first and last name without the space: Mary plus 25 letters
    // is 29 and exactly fills the 30 columns, and one more letter is cut. With two or three
    // columns, 19 still prints in full and 20 switches to "M." plus the last name. A sub event in
    // prelims puts the age group in front and turns the name around.
    const std::vector<Case> cases = {
        {"year of four digits",
         [](RecordRow& x) { x.DATE = QStringLiteral("2009"); },
         1,
         false,
         {},
         "Mary Smith",
         "06/15/09"},
        {"year of one digit",
         [](RecordRow& x) { x.DATE = QStringLiteral("9"); },
         1,
         false,
         {},
         "Mary Smith",
         "06/15/09"},
        {"no date",
         [](RecordRow& x) {
             // With every date part empty the slashes remain, and six spaces pad the field to its
             // 8 columns.
             x.MM.clear();
             x.DD.clear();
             x.DATE.clear();
         },
         1,
         false,
         {},
         "Mary Smith",
         "//      "},
        {"29 characters fit",
         [](RecordRow& x) { x.LAST = QString(25, 'S'); },
         1,
         false,
         {},
         "Mary " + QString(25, 'S'),
         "06/15/09"},
        {"30 characters are cut",
         [](RecordRow& x) { x.LAST = QString(26, 'S'); },
         1,
         false,
         {},
         "Mary " + QString(25, 'S'),
         "06/15/09"},
        {"two columns, 19 characters",
         [](RecordRow& x) { x.LAST = QString(15, 'S'); },
         2,
         false,
         {},
         "Mary " + QString(15, 'S'),
         "06/15/09"},
        {"two columns, 20 characters",
         [](RecordRow& x) { x.LAST = QString(16, 'S'); },
         3,
         false,
         {},
         "M." + QString(16, 'S'),
         "06/15/09"},
        {"sub event in prelims", [](RecordRow& x) { x.SUB = QStringLiteral("A"); }, 2, false, "9-10",
         "9-10 Smith,Mary", "06/15/09"},
        {"sub event in finals, one column",
         [](RecordRow& x) { x.SUB = QStringLiteral("A"); },
         1,
         true,
         {},
         "Mary Smith",
         "06/15/09"},
        {"sub event in finals, three columns",
         [](RecordRow& x) { x.SUB = QStringLiteral("A"); },
         3,
         true,
         {},
         "M.Smith",
         "06/15/09"},
    };
    for (const Case& c : cases) {
        // Each case alters its own copy, so one change cannot leak into the next.
        RecordRow row = r;
        c.set(row);
        const QString l = recordLine(row, c.columns, c.finals, c.group);
        // A fatal check, because the column offsets below mean nothing if the line has another
        // length.
        ASSERT_EQ(l.size(), 78) << c.what;
        EXPECT_EQ(l.mid(10, 30).trimmed(), c.name) << c.what;
        EXPECT_EQ(l.mid(70, 8), c.date) << c.what;
    }
    RecordRow longSet = r;
    // Twelve letters in a ten-column field: the excess is cut, so the name column still starts at
    // 11.
    longSet.NAMEE = QStringLiteral("Championship");
    EXPECT_EQ(recordLine(longSet, 1, false, QString()).left(10), QStringLiteral("CHAMPIONSH"));
}
