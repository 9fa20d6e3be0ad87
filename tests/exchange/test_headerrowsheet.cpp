/*
 * Feeds sheet text, from saved files or built in the test, to read() and checks what comes out:
 * the sheet's kind, its team row, and the sections with their athletes. records() flattens a sheet
 * to one text per athlete, so a single comparison covers sex, names, age and event cells. The last
 * test calls the cell helpers directly, as read() leaves cells the way they were typed. No meet
 * database is involved.
 */
#include "exchange/headerrowsheet.h"
#include "platform/textfile.h"
#include "support/testpaths.h"

#include <QFile>

#include <gtest/gtest.h>

// The header-row entry spreadsheet read as plain records, from files a spreadsheet program saved.

namespace
{

using namespace headersheet;

QByteArray fixture(const char* name)
{
    // A file that does not open is reported by name, and the test goes on with empty bytes.
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/exchange/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// One text per athlete row: sex|first|middle|last|age|cells with their event numbers.
QStringList records(const Sheet& s)
{
    QStringList out;
    for (const Section& sec : s.sections)
        for (const AthleteRow& a : sec.athletes) {
            QStringList cells;
            // Column k counts event columns from 0. Each accessor needs the row's layout because
            // an MI column pushes the later ones one place right: the first event is the seventh
            // cell without MI and the eighth with it.
            for (int k = 0; k < 30; ++k)
                if (!a.cell(k, a.middleLayout).isEmpty())
                    cells << QStringLiteral("%1=%2").arg(sec.event(k, a.middleLayout)).arg(a.cell(k, a.middleLayout));
            out << QStringList{sec.sex, a.first(a.middleLayout), a.middleLayout ? a.middle() : QString(),
                               a.last(a.middleLayout), a.age(a.middleLayout), cells.join(QLatin1Char(' '))}
                       .join(QLatin1Char('|'));
        }
    return out;
}

TEST(HeaderRowSheet, TheTemplateSheetWithAndWithoutAFinalLineBreak)
{
    for (const char* file : {"sharks.csv", "sharks_noend.csv"}) {
        const Sheet s = read(fixture(file));
        EXPECT_EQ(s.kind, Kind::Time) << file;
        ASSERT_TRUE(s.hasTeamRow) << file;
        EXPECT_EQ(s.teamName(), QStringLiteral("Sharks"));
        EXPECT_EQ(s.teamInitials(), QStringLiteral("SHK"));
        // 10234 stays as typed here; turning it into 1:02.34 is the work of typedTime.
        EXPECT_EQ(records(s), QStringList{QStringLiteral("F|Jane|Q|Doe|12|1=10234 3=NT")}) << file;
    }
}

TEST(HeaderRowSheet, NamesInTheEncodingTheSheetHasAndCrOnlyLines)
{
    const QString sheet = QString::fromUtf8("ENTRY BY TIME\r\n"
                                            "TEAM NAME,,,Río Blanco Natación,,,,RBN\r\n"
                                            "GIRLS 9-10\r\n"
                                            "#,FIRST NAME,LAST NAME,YR,AGE,uss,101\r\n"
                                            "1,Zoë,Müller,,10,,3000\r\n");
    QString crOnly = sheet;
    crOnly.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    // The names must come out the same from different bytes: in code page 1252 the "ë" of Zoë is
    // the single byte EB, which is not valid UTF-8 before a comma.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + sheet.toUtf8()},
        {"UTF-8 without a mark", sheet.toUtf8()},
        {"code page 1252", toCp1252(sheet)},
        {"code page 1252, CR alone", toCp1252(crOnly)},
    };
    for (const auto& c : cases) {
        const Sheet s = read(c.bytes);
        EXPECT_EQ(s.kind, Kind::Time) << c.what;
        EXPECT_EQ(s.teamName(), QString::fromUtf8("Río Blanco Natación")) << c.what;
        EXPECT_EQ(records(s), QStringList{QString::fromUtf8("F|Zoë||Müller|10|101=3000")}) << c.what;
    }
}

TEST(HeaderRowSheet, TheDesignationRowAndItsQuestion)
{
    // Only a row above the team row designates the sheet, and the MEET NAME row does not count:
    // "Time Trials" leaves the first case to its HEAT row, and "Heat Wave Time" alone gives None.
    // When a row has both words, TIME wins.
    struct Case {
        const char* text;
        Kind kind;
    } cases[] = {
        {"MEET NAME,Time Trials\nHEAT SHEET ENTRIES\nTEAM NAME,,,Sharks\n", Kind::HeatLane},
        {"ENTRIES BY TIME AND HEAT\nTEAM NAME,,,Sharks\n", Kind::Time},
        {"MEET NAME,Heat Wave Time\nTEAM NAME,,,Sharks\n", Kind::None},
        {"no team row at all\n", Kind::None},
        {"TEAM NAME,,,Sharks\nENTRY BY TIME\n", Kind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(QByteArray(c.text)).kind, c.kind) << c.text;
    EXPECT_TRUE(kindQuestion().startsWith(QStringLiteral("This spread sheet has an error!\r\r")));
    EXPECT_TRUE(kindQuestion().endsWith(QStringLiteral("Please click CANCEL to abort this import.")));
    // The argument is the sheet's kind, so the text names the opposite kind as the meet's.
    EXPECT_TRUE(kindConflict(Kind::Time).startsWith(
        QStringLiteral("This meet is set up for HEAT/LANE entry rather than by TIMES\rBUT this spread sheet")));
    EXPECT_TRUE(kindConflict(Kind::HeatLane).startsWith(
        QStringLiteral("This meet is set up for TIME entry rather than by HEAT/LANE")));
}

TEST(HeaderRowSheet, SectionsLayoutsAndTheRowThatEndsASection)
{
    // The first cell need not be a number: "x" still makes an athlete row, while "0" ends the
    // section. Bea's and Cal's times stand one column after the first event, hence 110.
    const QByteArray text = "ENTRY BY TIME\n"
                            "TEAM NAME,,,Sharks,,,,SHK\n"
                            "GIRLS 9-10\n"
                            "#,FIRST NAME,LAST NAME,YR,AGE,uss,101,110\n"
                            "x,Ann,Lee,,10,,3000\n"
                            "2,Bea,Kim,,9,,,3100\n"
                            "BOYS 9-10\n"
                            "#,FIRST NAME,MI,LAST NAME,YR,AGE,USS NUMBER,101,110\n"
                            "1,Cal,R,Orr,,10,R7,,2900\n"
                            "0,not read\n"
                            "BOY 11-12\n"
                            "#,FIRST NAME,MI,LAST NAME,YR,AGE,USS,101\n"
                            "1,Dan,,Poe,,11,,2800\n";
    const Sheet s = read(text);
    // Lower-case "uss" keeps the short layout; the gender row right after the last athlete starts the
    // next section; "BOY" alone keeps the previous sex; events 101 and 110 are read as written.
    EXPECT_EQ(records(s), (QStringList{"F|Ann||Lee|10|101=3000", "F|Bea||Kim|9|110=3100",
                                       "M|Cal|R|Orr|10|110=2900", "M|Dan||Poe|11|101=2800"}));
}

TEST(HeaderRowSheet, ShortLinesQuotedCommasAndAVeryLongLine)
{
    // Jo's row stops after the first name, so the missing cells must read as empty. In the next
    // row 55.5 is typed under event 1, but the comma inside the quotes moves it under event 2.
    QByteArray text = "ENTRY BY TIME\nTEAM NAME,,,Sharks,,,,SHK\nGIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,1,2\n"
                      "1,Jo\n"
                      "2,\"Lee, Ann\",,X,,,,55.5\n";
    // This row runs to some 80,000 characters, with far more cells than the two events of the
    // heading.
    text += "3,Long,,Row,,,";
    for (int i = 0; i < 10000; ++i)
        text += ",1:00.00";
    text += "\n";
    const Sheet s = read(text);
    ASSERT_EQ(s.sections.size(), 1);
    const QVector<AthleteRow>& a = s.sections[0].athletes;
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].last(true), QString());
    EXPECT_EQ(a[0].cell(0, true), QString());
    // The quoted comma splits the cell: the fields after it move one column on.
    EXPECT_EQ(a[1].first(true), QStringLiteral("\"Lee"));
    EXPECT_EQ(a[1].cell(0, true), QString());
    EXPECT_EQ(a[1].cell(1, true), QStringLiteral("55.5"));
    EXPECT_EQ(a[2].cell(1, true), QStringLiteral("1:00.00"));
}

TEST(HeaderRowSheet, CellForms)
{
    // Five bare digits get a colon and a point; three digits, or a text with its own point, stay
    // as they are.
    EXPECT_EQ(typedTime(QStringLiteral("12345")), QStringLiteral("1:23.45"));
    EXPECT_EQ(typedTime(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(typedTime(QStringLiteral("59.87")), QStringLiteral("59.87"));
    EXPECT_EQ(typedTime(QStringLiteral("NT")), QStringLiteral("NT"));
    qint32 heat = 0, lane = 0;
    heatLane(QStringLiteral("3.4"), heat, lane);
    EXPECT_EQ(std::pair(heat, lane), std::pair(3, 4));
    // Heat and lane still hold 3 and 4 from the call before, so 1 and 1 shows that a cell without
    // a point sets both.
    heatLane(QStringLiteral("7"), heat, lane);
    EXPECT_EQ(std::pair(heat, lane), std::pair(1, 1));
    QString letter;
    qint32 leg = 0;
    EXPECT_TRUE(legCell(QStringLiteral("a1"), letter, leg));
    EXPECT_EQ(letter, QStringLiteral("A"));
    EXPECT_EQ(leg, 1);
    // Refused are the digits 0 and 9, a third character, a missing letter and an empty cell.
    for (const char* no : {"A0", "A9", "A12", "12", ""})
        EXPECT_FALSE(legCell(QString::fromLatin1(no), letter, leg)) << no;
    // Both limits, 0.5 and 2, are themselves allowed. An option that is off stays off, even with a
    // usable 1.1.
    EXPECT_TRUE(conversionKept(true, QStringLiteral("2")));
    EXPECT_TRUE(conversionKept(true, QStringLiteral("0.5")));
    EXPECT_FALSE(conversionKept(true, QStringLiteral("2.1")));
    EXPECT_FALSE(conversionKept(true, QString()));
    EXPECT_FALSE(conversionKept(false, QStringLiteral("1.1")));
}

} // namespace
