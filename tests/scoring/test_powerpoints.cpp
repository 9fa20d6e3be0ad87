/*
 * Loads a tab-separated points file into the PowerPoints table and looks base times up in it. The
 * load tests work on finapoints.txt in the home folder: they call LoadFinaPoints, which takes no
 * path, and compare the table as text rows joined with '|'. The lookup tests add events and let
 * GetPointsKey turn an event number into five text keys, which the last test hands on to
 * GetBaseTime.
 */
#include "scoringtest.h"

#include "platform/textfile.h"
#include "results/basetimes.h"
#include "scoring/powerpoints.h"
#include "store/meetstate.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

class PowerPointsTest : public ScoringTest
{
protected:
    QString file() const { return QDir(home()).filePath(QStringLiteral("finapoints.txt")); }
    void writeFile(const QStringList& lines)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
    QStringList table()
    {
        // Joining with NULL gives NULL in SQL, so a missing course is shown as '-' to keep the
        // rest of its row readable.
        return column(
            QStringLiteral("SELECT yr || '|' || ifnull(course, '-') || '|' || gender || '|' || distance || "
                           "'|' || stroke || '|' || base || '|' || ir FROM PowerPoints ORDER BY rowid"));
    }
    void expectError() { expectMsg(QStringLiteral("Error"), QString::fromLatin1(powermsg::Error), vb::OK); }
    static QString line(const char* fields)
    {
        return QString::fromLatin1(fields).replace(QLatin1Char(','), QLatin1Char('\t'));
    }
};

TEST_F(PowerPointsTest, EachLineAfterTheHeadingBecomesARow)
{
    // LCM, SCY and SCM are stored as L, Y and S, and the unknown MILE as no course. In the fourth
    // field 1 gives I, while 0 and an empty field give R. The seventh field is not kept, the
    // eighth is the base time, and a ninth is ignored.
    writeFile({QStringLiteral("heading"), line("2024,LCM,M,1,50,FREE,x,21.28"),
               line("2024,SCY,F,0,200,MEDLEY,x,98.1,more"), line("2024,SCM,F,,100,BACK,x,55.5"),
               line("2024,MILE,F,1,100,FLY,x,60")});
    LoadFinaPoints();
    EXPECT_EQ(table(), QStringList({"2024|L|M|50|FREE|21.28|I", "2024|Y|F|200|MEDLEY|98.1|R",
                                    "2024|S|F|100|BACK|55.5|R", "2024|-|F|100|FLY|60|I"}));
    // A second load replaces the first.
    writeFile({QStringLiteral("heading"), line("2025,LCM,M,1,50,FREE,x,21.0")});
    LoadFinaPoints();
    EXPECT_EQ(table(), QStringList({"2025|L|M|50|FREE|21.0|I"}));
}

TEST_F(PowerPointsTest, AHeadingAloneEmptiesTheTableAndAMissingFileIsInstalledWithItsHeading)
{
    // This row must go although the test has written no points file: the load installs one with
    // its heading, which leaves the table empty.
    exec(QStringLiteral("INSERT INTO PowerPoints (yr, base) VALUES ('2020', '1')"));
    LoadFinaPoints();
    EXPECT_TRUE(table().isEmpty());
    const std::optional<QStringList> installed = readLines1252(file());
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->first(), QString::fromLatin1(powermsg::Heading));
}

TEST_F(PowerPointsTest, AShortLineKeepsThePreviousTableWholeAndTellsTheError)
{
    writeFile({QStringLiteral("heading"), line("2024,LCM,M,1,50,FREE,x,21.28")});
    LoadFinaPoints();
    // The first 2025 line is complete, the second stops after five fields. Had the load stored
    // lines as it went, the 47.0 row would be in the table or the 2024 row gone.
    writeFile({QStringLiteral("heading"), line("2025,LCM,M,1,100,FREE,x,47.0"), line("2025,LCM,M,1,200")});
    expectError();
    LoadFinaPoints();
    EXPECT_EQ(table(), QStringList({"2024|L|M|50|FREE|21.28|I"}));
}

TEST_F(PowerPointsTest, AnotherComputerOfTheNetworkLoadsNothing)
{
    writeFile({QStringLiteral("heading"), line("2024,LCM,M,1,50,FREE,x,21.28")});
    meetState().NetworkUserLevel = 2;
    LoadFinaPoints();
    EXPECT_TRUE(table().isEmpty());
}

TEST_F(PowerPointsTest, AnEventsKeysComeFromItsCourseSexDistanceAndStroke)
{
    const struct {
        const char* ir;
        const char* stroke;
        const char* course;
        const char* keys;
    } cases[] = {
        {"I", "INDIVIDUAL MEDLEY", "S", "S|F|200|MEDLEY|I"},
        {"I", "BUTTERFLY", "L", "L|F|200|FLY|I"},
        {"I", "FREESTYLE", "Y", "Y|F|200|FREE|I"},
        {"I", "BREASTSTROKE", "L", "L|F|200|BREAST|I"},
        {"R", "FREESTYLE RELAY", "L", "L|F|200|FREE|R"},
        {"R", "MEDLEY RELAY", "L", "L|F|200|MEDLEY|R"},
        {"R", "BACKSTROKE RELAY", "L", "L|F|200||R"},
        {"I", "FREESTYLE", "M", "|F|200|FREE|I"},
        {"", "FREESTYLE", "L", "||||"},
    };
    int n = 0;
    for (const auto& c : cases) {
        Event e;
        e.number = ++n;
        e.ir = QString::fromLatin1(c.ir);
        e.stroke = QString::fromLatin1(c.stroke);
        e.course = QString::fromLatin1(c.course);
        e.distance = 200;
        addEvent(e);
        // Starting from '?' proves that each key is written, even where the expected text is
        // empty.
        QString course = QStringLiteral("?"), gender = course, distance = course, stroke = course,
                ir = course;
        GetPointsKey(static_cast<qint16>(n), course, gender, distance, stroke, ir);
        EXPECT_EQ(QStringList({course, gender, distance, stroke, ir}).join(QLatin1Char('|')), c.keys)
            << c.stroke;
    }
    QString unknown = QStringLiteral("kept"), g, d, s;
    // No event 99 was added; the argument then keeps its text instead of being blanked.
    GetPointsKey(99, unknown, g, d, s);
    EXPECT_EQ(unknown, "kept");
}

TEST_F(PowerPointsTest, TheIndividualMedleyAndTheMedleyRelayEachFindTheirOwnBaseTime)
{
    // The two rows differ in the fourth field and the base time alone, so a lookup that ignored ir
    // could return 250.5 for event 1.
    writeFile({QStringLiteral("heading"), line("2024,LCM,F,0,200,MEDLEY,x,250.5"),
               line("2024,LCM,F,1,200,MEDLEY,x,126.1")});
    LoadFinaPoints();
    Event im;
    im.number = 1;
    im.stroke = QStringLiteral("INDIVIDUAL MEDLEY");
    im.course = QStringLiteral("L");
    im.distance = 200;
    Event relay = im;
    relay.number = 2;
    relay.ir = QStringLiteral("R");
    relay.stroke = QStringLiteral("MEDLEY RELAY");
    addEvent(im);
    addEvent(relay);
    for (const auto& [ev, base] : {std::pair{1, "126.1"}, std::pair{2, "250.5"}}) {
        QString course, gender, distance, stroke, ir;
        GetPointsKey(static_cast<qint16>(ev), course, gender, distance, stroke, ir);
        EXPECT_EQ(GetBaseTime(course, gender, distance, stroke, ir), base) << ev;
    }
    EXPECT_EQ(GetBaseTime(QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("200"),
                          QStringLiteral("MEDLEY")),
              "");
    // A gender from imported data is a value, never part of the statement.
    EXPECT_EQ(GetBaseTime(QStringLiteral("L"), QStringLiteral("F' OR '1'='1"), QStringLiteral("200"),
                          QStringLiteral("MEDLEY")),
              "");
}

} // namespace
