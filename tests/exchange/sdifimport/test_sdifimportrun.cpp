/*
 * Exercises importer() and its helpers directly, without the screen, on small entry files built
 * record by record. In a preview run the file is checked, turned into rows of a report table and
 * handed to the preview hook, where the fixture copies the rows for the tests to compare. Other
 * tests call matchSdifEvent and CheckDuplicates on their own, or run a real import and read the
 * meet tables. A return value of false means the run was stopped, and then no report may have been
 * shown.
 */
#include "common/printreport.h"
#include "exchange/sdifimport.h"
#include "sdiffixture.h"
#include "sdifmeet.h"
#include "store/eventlists.h"

#include <QFileInfo>

#include <gtest/gtest.h>

// The import run of the import screen on files other programs wrote: its checks, the course
// question, event matching, the preview rows and the reports it shows.

namespace
{
using namespace sdiffix;

// Replaces the report preview with a recorder that notes the report's name and reads its table at
// the moment the report is requested, so the tests compare exactly what the report was given.
class SdifRunTest : public SdifMeetTest
{
protected:
    void SetUp() override
    {
        SdifMeetTest::SetUp();
        m_old = installReportPreview([this](const QString& path, qint16, qint16) {
            const QString name = QFileInfo(path).completeBaseName();
            m_previews << name;
            // The tests address these fields by position: 0 is IR, 3 the name, 5 RECORD4, 6 cut1,
            // 8 MESSAGE2, 9 the event title, 10 to 12 the times, 13 and 14 the splits, and 15 to
            // 19 the relay names. Adding a field anywhere but at the end shifts those numbers.
            if (name == QLatin1String("zarnsdif1"))
                m_rows = rows(QStringLiteral("hstable"), QStringLiteral(
                    "IR, TEAM, MESSAGE1, NAMEE, AGE, RECORD4, cut1, SEX, MESSAGE2, RECORD5, RECORD1, RECORD2, "
                    "RECORD3, splits1, splits2, RELAY1, RELAY2, RELAY3, RELAY4, RELAY5"));
            // ORDER is an SQL keyword and needs the quotes to be read as a column name. The three
            // fields are the line number, the record code and the reason.
            if (name == QLatin1String("zarnsdifproblems"))
                m_problems = rows(QStringLiteral("hstable7"), QStringLiteral("\"ORDER\", EVNUM, RECORD1"));
        });
    }
    void TearDown() override
    {
        installReportPreview(m_old);
        SdifMeetTest::TearDown();
    }

    // Reads the named fields of a table as text, in the order the rows were inserted. It uses the
    // report database if one is open and the meet database otherwise. A NULL compares equal to an
    // empty string here.
    QList<QStringList> rows(const QString& table, const QString& fields)
    {
        QList<QStringList> out;
        Database& report = meetState().ReportDatabase ? *meetState().ReportDatabase : db();
        Recordset rs = report.openRecordset(QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table +
                                            QStringLiteral(" ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << rs.field(i).toString();
            out << r;
        }
        return out;
    }

    // Runs the importer in preview mode on one file of the test folder; an empty name stands for
    // no selection.
    bool preview(const QString& file)
    {
        SdifImportSettings s;
        s.folder = folder();
        s.file = file;
        s.previewMode = true;
        return importer(s);
    }

    // Builds the course question. "Preview " ends in a space and " anyway?" starts with one, so
    // the preview wording has two spaces there, while the import wording has one.
    QString courseWarning(const char* text, bool preview)
    {
        return QString::fromLatin1(text) + QStringLiteral("\r\r") +
               (preview ? QStringLiteral("Preview ") : QStringLiteral("Import")) + QStringLiteral(" anyway?");
    }

    ReportPreviewHandler m_old;
    QStringList m_previews;
    QList<QStringList> m_rows;
    QList<QStringList> m_problems;
};

// Goes through the first two checks in turn. No program is added, so the second call, which does
// name a file, stops at the empty event list.
TEST_F(SdifRunTest, NoFileAndNoEventsStopTheRunBeforeTheFileIsRead)
{
    setMeet(QStringLiteral("Y"));
    expectMsg(QStringLiteral("Select a file:"), QStringLiteral("First select a file to import by clicking on it"), vb::OK);
    EXPECT_FALSE(preview(QString()));
    writeFile(QStringLiteral("a.sd3"), sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), z0()}));
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("The event list has not yet been entered for your meet."),
              vb::OK);
    EXPECT_FALSE(preview(QStringLiteral("a.sd3")));
    EXPECT_TRUE(m_previews.isEmpty());
}

TEST_F(SdifRunTest, AFileThatIsNoSdifFileIsRefused)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    const QString notSd3 = QStringLiteral("This is NOT a standard SD3 (SDIF) file and cannot be imported or viewed.");
    struct Case {
        const char* file;
        QByteArray bytes;
    };
    // Three ways of not starting with an A0 record: another record first, no content at all, and
    // plain comma-separated text. All get the same message.
    const Case cases[] = {{"b1.sd3", sdifLines({b1("Y"), c1(), d0("Smith, Jane", "  1 "), z0()})},
                          {"empty.sd3", QByteArray()},
                          {"text.sd3", "Name,Event,Time\r\nSmith,1,30.00\r\n"}};
    for (const Case& c : cases) {
        writeFile(QString::fromLatin1(c.file), c.bytes);
        expectMsg(QStringLiteral("Process terminated:"), notSd3, vb::OK);
        EXPECT_FALSE(preview(QString::fromLatin1(c.file))) << c.file;
    }
    // A file that does not exist gets its own message with the full path, not the one about the
    // format.
    expectMsg(QStringLiteral("Process terminated:"),
              QStringLiteral("This file cannot be opened: ") + folder() + QStringLiteral("/missing.sd3"), vb::OK);
    EXPECT_FALSE(preview(QStringLiteral("missing.sd3")));
    // No team record at all: the file is corrupted.
    writeFile(QStringLiteral("noteam.sd3"), sdifLines({a0(), b1("Y"), z0()}));
    // Unlike the cases above, this file does start with A0, so it gets past the first check and
    // fails for want of a C1 team record.
    expectMsg(QString(), QStringLiteral("File is corrupted, check the format."), vb::OK);
    EXPECT_FALSE(preview(QStringLiteral("noteam.sd3")));
    EXPECT_TRUE(m_previews.isEmpty());
}

// Compares the course in the B1 record with that of the meet and expects a question when they
// differ.
TEST_F(SdifRunTest, TheCourseOfTheFileIsCheckedAgainstTheMeet)
{
    addProgram();
    const char* yardsShort = "Your meet is setup for YARDS and these times are for SHORT COURSE METERS!";
    const char* yardsLong = "Your meet is setup for YARDS and these times are for LONG COURSE METERS!";
    const char* shortYards = "Your meet is setup for SHORT COURSE METERS and these times are for YARDS!";
    struct Case {
        const char* meet;
        const char* file;
        const char* warning; // nullptr: no question
        bool heatLane;
    };
    // A digit is as good as a letter: "2" agrees with a yards meet and "1" with a short course
    // meters meet. A blank course raises no question, and neither does a heat and lane meet, even
    // with the pair Y and S that is questioned in the first case.
    const Case cases[] = {
        {"Y", "S", yardsShort, false}, {"Y", "L", yardsLong, false}, {"Y", "2", nullptr, false},
        {"Y", "Y", nullptr, false},    {"S", "Y", shortYards, false}, {"S", "1", nullptr, false},
        {"Y", "S", nullptr, true},     {"Y", " ", nullptr, false},
    };
    for (const Case& c : cases) {
        setMeet(QString::fromLatin1(c.meet), c.heatLane);
        writeFile(QStringLiteral("c.sd3"), sdifLines({a0(), b1(c.file), c1(), d0("Smith, Jane", "  1 "), z0()}));
        // The list grows with each report, so it is emptied for each case to make the exact
        // comparison below hold.
        m_previews.clear();
        if (c.warning) {
            // No ends the run without reports; Yes goes on.
            expectMsg(QStringLiteral("Abort?"), courseWarning(c.warning, true), vb::No);
            EXPECT_FALSE(preview(QStringLiteral("c.sd3")));
            EXPECT_TRUE(m_previews.isEmpty());
            expectMsg(QStringLiteral("Abort?"), courseWarning(c.warning, true), vb::Yes);
        }
        EXPECT_TRUE(preview(QStringLiteral("c.sd3"))) << c.meet << c.file;
        EXPECT_EQ(m_previews, QStringList{QStringLiteral("zarnsdif1")}) << c.meet << c.file;
    }
}

TEST_F(SdifRunTest, ThePreviewListsSwimmersThenRelaysAndWritesNothingToTheMeet)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    // A snapshot of the meet tables, compared again at the end to prove that a preview changes
    // nothing.
    const QString before = meetTables();
    writeFile(QStringLiteral("rays entries.sd3"), sdifFixture(QStringLiteral("rays entries.sd3")));
    EXPECT_TRUE(preview(QStringLiteral("rays entries.sd3")));
    EXPECT_EQ(m_previews, QStringList{QStringLiteral("zarnsdif1")});
    ASSERT_EQ(m_rows.size(), 3);
    // 21 characters, of which the listing keeps 20: the T falls away and the space before it
    // stays. The relay row adds " A" to that, so two spaces stand before the letter.
    const QString team = QStringLiteral("RIVERSIDE RAYS SWIM T");
    const QString code = QStringLiteral("RAYS ") + QString(16, QLatin1Char(' '));
    // IR, TEAM, MESSAGE1, NAMEE, AGE, RECORD4, cut1, SEX, MESSAGE2, RECORD5, RECORD1-3, splits1-2, RELAY1-5
    EXPECT_EQ(m_rows[0], QStringList({QStringLiteral("I"), team.left(20), code, QStringLiteral("O'Neil, Katie"),
                                      QStringLiteral("09"), QStringLiteral("06/15/2010"), QStringLiteral("12"),
                                      QStringLiteral("F"), QStringLiteral("061520KATOON*1"),
                                      QStringLiteral("Event # 12A 09 10  100 FREESTYLE"),
                                      QStringLiteral(" 1:15.32 Y"), QStringLiteral(" 1:14.10 Y"),
                                      QStringLiteral(" 1:13.05 Y"),
                                      QStringLiteral("   17.10   36.02   55.40 1:13.05"), QString(), QString(),
                                      QString(), QString(), QString(), QString()}));
    EXPECT_EQ(m_rows[1][3], QStringLiteral("Brandt, Christopher"));
    EXPECT_EQ(m_rows[1][9], QStringLiteral("Event # 14 09 10   50 BACKSTROKE"));
    EXPECT_EQ(m_rows[1][10], QStringLiteral("   38.90 S"));
    EXPECT_EQ(m_rows[1][5], QStringLiteral("03/02/2009"));
    const QStringList relay = m_rows[2];
    EXPECT_EQ(relay[0], QStringLiteral("R"));
    EXPECT_EQ(relay[3], team.left(20) + QStringLiteral(" A"));
    EXPECT_EQ(relay[9], QStringLiteral("Event # 20 09 10  200 FREESTYLE RELAY"));
    // Splits are written side by side, eight characters each and aligned to the right, so the
    // eight splits fill 64 characters.
    EXPECT_EQ(relay[13], QStringLiteral("   17.00   35.50   53.00 1:10.20 1:27.00 1:45.10 2:02.00 2:18.44"));
    // Four legs fill the first four of the five name fields, and the fifth stays empty.
    EXPECT_EQ(relay.mid(15), QStringList({QStringLiteral("O'Neil, Katie"), QStringLiteral("Lopez, Ana"),
                                          QStringLiteral("Kim, Sue"), QStringLiteral("Reyes, Mia"), QString()}));
    EXPECT_EQ(meetTables(), before);
}

TEST_F(SdifRunTest, PreviewRowFieldsFromTheRecords)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    QByteArray gr = d0("Grad, Gil", "  1 ");
    // Puts "GR" where the record normally has digits; it must come through as text in cut1. The
    // second replacement blanks the eight characters of the birth date.
    gr.replace(7, 2, "GR");
    gr.replace(55, 8, "        ");
    // Ten splits on one line and four on the next; a G0 of blanks places nothing.
    const QByteArray bytes = sdifLines(
        {a0(), c1(), gr,
         g0("Grad, Gil", {"10.00", "20.00", "30.00", "40.00", "50.00", "1:00.00", "1:10.00", "1:20.00", "1:30.00",
                          "1:40.00"}),
         g0("Grad, Gil", {"1:50.00", "2:00.00", "2:10.00", "2:20.00"}), g0("Grad, Gil", {}), z0()});
    writeFile(QStringLiteral("g.sd3"), bytes);
    EXPECT_TRUE(preview(QStringLiteral("g.sd3")));
    ASSERT_EQ(m_rows.size(), 1);
    EXPECT_EQ(m_rows[0][5].trimmed(), QString()); // a blank birth date stays blank
    EXPECT_EQ(m_rows[0][6], QStringLiteral("GR"));
    // Ten splits of eight characters make 80, and the four of the second line make 32. The blank
    // third line adds to neither.
    EXPECT_EQ(m_rows[0][13].size(), 80);
    EXPECT_EQ(m_rows[0][14].size(), 32);
    EXPECT_EQ(m_rows[0][15], QString());
}

// Runs the same file twice, once answering OK to the note and once Cancel. Cancel ends the reading
// but is not a failure: the importer still returns true and shows the one row made before the
// note.
TEST_F(SdifRunTest, AnEventBeyondTheMeetIsNotedAndCancelShowsTheRowsSoFar)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    const QString before = meetTables();
    // The swimmer with event 45 stands in the middle, so the rows show whether reading went on
    // past her.
    writeFile(QStringLiteral("n.sd3"), sdifLines({a0(), c1(), d0("First, Fay", "  1 "), d0("Far, Flo", "  45"),
                                                  d0("Last, Lu", "  3 "), z0()}));
    const QString note = QStringLiteral("Entry into non existant event # 45.\r\rName: Far, Flo.\r\rWILL NOT BE IMPORTED.");
    expectMsg(QStringLiteral("NOTE!"), note, vb::OK);
    EXPECT_TRUE(preview(QStringLiteral("n.sd3")));
    ASSERT_EQ(m_rows.size(), 3); // OK goes on and the row is still made
    EXPECT_EQ(m_rows[1][9], QStringLiteral("Event # 45 09 10  100 FREESTYLE"));

    expectMsg(QStringLiteral("NOTE!"), note, vb::Cancel);
    EXPECT_TRUE(preview(QStringLiteral("n.sd3")));
    ASSERT_EQ(m_rows.size(), 1);
    EXPECT_EQ(m_rows[0][3], QStringLiteral("First, Fay"));
    EXPECT_EQ(meetTables(), before);
}

// Looks up events by sex, distance, stroke and ages when the file gives no event number. Ages have
// to agree and not just overlap: 9-10 finds event 3, although event 1 is lower and open to ages
// 0-109.
TEST_F(SdifRunTest, EventMatchingWithoutANumberFindsTheLowestFittingEvent)
{
    setMeet(QStringLiteral("Y"));
    addEvent(1, QStringLiteral("WOMEN"), QStringLiteral("0"), QStringLiteral("109"), 50, QStringLiteral("FREESTYLE"));
    addEvent(2, QStringLiteral("MEN"), QStringLiteral("0"), QStringLiteral("109"), 50, QStringLiteral("FREESTYLE"));
    // Events 3 and 4 are alike except for the number, so a search that fits both shows which one
    // is taken.
    addEvent(3, QStringLiteral("GIRLS"), QStringLiteral("9"), QStringLiteral("10"), 50, QStringLiteral("FREESTYLE"));
    addEvent(4, QStringLiteral("GIRLS"), QStringLiteral("9"), QStringLiteral("10"), 50, QStringLiteral("FREESTYLE"));
    addEvent(5, QStringLiteral("GIRLS"), QStringLiteral("9"), QStringLiteral("10"), 200,
             QStringLiteral("FREESTYLE RELAY"), QStringLiteral("R"));
    addEvent(6, QStringLiteral("BOYS"), QStringLiteral("0"), QStringLiteral("8"), 25, QStringLiteral("BACKSTROKE"));
    addEvent(7, QStringLiteral("GIRLS"), QStringLiteral("15"), QStringLiteral("109"), 100, QStringLiteral("butterfly"));
    addEvent(8, QStringLiteral("MIXED"), QStringLiteral("0"), QStringLiteral("109"), 200, QStringLiteral("MEDLEY RELAY"),
             QStringLiteral("R"));
    addEvent(9, QStringLiteral("GIRLS"), QStringLiteral("11"), QStringLiteral("12"), 1, QStringLiteral("DIVING"));
    // A gap, then events past the count of events.
    for (int n = 21; n <= 30; ++n)
        addEvent(n, QStringLiteral("BOYS"), QStringLiteral("13"), QStringLiteral("14"), 100 + n,
                 QStringLiteral("BREASTSTROKE"));
    addEvent(31, QStringLiteral("GIRLS"), QStringLiteral("9"), QStringLiteral("10"), 50, QStringLiteral("FREESTYLE"),
             QStringLiteral("I"), QStringLiteral("B")); // a sub age group is never found
    QStringList lines;
    qint16 count = 0;
    // Fills lines with the program in the form matchSdifEvent takes, so it has to run after the
    // last addEvent.
    LoadEventLines(lines, count, 0);

    struct Case {
        const char* sex;
        const char* distance;
        const char* stroke;
        const char* ages;
        int number;
        int found;
        const char* strokeName;
    };
    // Each row holds the sex, distance, stroke and age codes, the number given in the file (0 for
    // none), the number expected back (0 for not found) and the stroke name. In the last row event
    // 12 is not in the program and still comes back, because a given number skips the search.
    const Case cases[] = {
        {"F", "  50", "1", "0910", 0, 3, "FREESTYLE"},     // the lowest fitting event
        {"F", "  50", "1", "UNOV", 0, 1, "FREESTYLE"},     // UN and OV count as 0
        {"F", "  50", "1", "OPEN", 0, 1, "FREESTYLE"},
        {"M", "  50", "1", "UNOV", 0, 2, "FREESTYLE"},     // M never fits WOMEN
        {"F", " 200", "6", "0910", 0, 5, "FREESTYLE RELAY"},
        {"F", " 200", "1", "0910", 0, 0, "FREESTYLE"},     // code 1 never fits a relay
        {"X", " 200", "7", "UNOV", 0, 8, "MEDLEY RELAY"},
        {"M", "  25", "2", "UN08", 0, 6, "BACKSTROKE"},
        {"F", " 100", "4", "15OV", 0, 0, "BUTTERFLY"},     // a lower-case stroke name is never found
        {"F", "   1", "H", "1112", 0, 9, "DIVING"},
        {"M", " 125", "3", "1314", 0, 25, "BREASTSTROKE"}, // found past a gap
        {"F", "  50", "9", "0910", 0, 3, ""},              // an unknown code: no stroke name
        {"M", " 999", "5", "0910", 12, 12, "INDIVIDUAL MEDLEY"}, // a number is kept as it is
    };
    for (const Case& c : cases) {
        SdifEventQuery q;
        q.sexCode = QString::fromLatin1(c.sex);
        q.distance = QString::fromLatin1(c.distance);
        q.strokeCode = QString::fromLatin1(c.stroke);
        q.ageCode = QString::fromLatin1(c.ages);
        q.number = c.number;
        const SdifEventMatch m = matchSdifEvent(q, lines);
        EXPECT_EQ(m.number, c.found) << c.sex << c.distance << c.stroke << c.ages;
        EXPECT_EQ(m.strokeName, QString::fromLatin1(c.strokeName)) << c.stroke;
        // The title carries the number from the file, not the one found, so a searched event still
        // reads "Event # 0".
        EXPECT_TRUE(m.title.startsWith(QStringLiteral("Event # ") + QString::number(c.number) + QLatin1Char(' ')))
            << m.title.toStdString();
    }
}

// A real import, since previewMode is left unset. It checks the totals, the tables and the
// follow-up report.
TEST_F(SdifRunTest, ImportWritesTheFileIntoTheMeetAndShowsTheTotals)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    writeFile(QStringLiteral("rays.sd3"), sdifFixture(QStringLiteral("rays entries.sd3")));
    SdifImportSettings s;
    s.folder = folder();
    s.file = QStringLiteral("rays.sd3");
    SdifImportCounts shown;
    // Takes the place of the totals window, which would otherwise wait for a click, and keeps the
    // counts it would have shown.
    const auto old = importTotals().answer([&](const SdifImportCounts& c) { shown = c; });
    // The four relay legs come without a birth date.
    expectMsg(QStringLiteral("INVALID DATA"),
              QStringLiteral("There are 4 entries without a Date of Birth.\r\rPlease notify the coach of this team "
                             "that NO VALID High School or USA\rSwimming data can be passed on from this meet "
                             "without this data."),
              vb::OK);
    EXPECT_TRUE(importer(s));
    importTotals().answer(old);
    // Two swimmers and four relay legs make six names, but Katie O'Neil is in both groups, so five
    // athletes are added.
    EXPECT_EQ(shown.athletes, 5);
    EXPECT_EQ(shown.entries, 2);
    EXPECT_EQ(shown.relays, 1);
    EXPECT_EQ(shown.relayNames, 4);
    EXPECT_EQ(shown.teams, 1);
    // The trailing space is part of the stored name, which is cut to 20 characters as in the
    // preview.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NAMEE FROM teams")).toString(), QStringLiteral("RIVERSIDE RAYS SWIM "));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames")).toInt(), 4);
    // Brandt has no registration number.
    EXPECT_EQ(m_previews, QStringList({QStringLiteral("zarnusa")}));
}

TEST_F(SdifRunTest, LinesPassedOverAreListedAfterThePreview)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    writeFile(QStringLiteral("p.sd3"), sdifLines({a0(), c1(), sdifRecord("X9", {{12, "vendor"}}),
                                                  d0("Smith, Jane", "  1 "), z0()}));
    EXPECT_TRUE(preview(QStringLiteral("p.sd3")));
    // The order matters: the listing comes first, and the report of skipped lines follows because
    // there is something to list.
    EXPECT_EQ(m_previews, QStringList({QStringLiteral("zarnsdif1"), QStringLiteral("zarnsdifproblems")}));
    ASSERT_EQ(m_problems.size(), 1);
    // Lines are counted from 1: A0 is 1, C1 is 2 and the unknown X9 is 3.
    EXPECT_EQ(m_problems[0],
              QStringList({QStringLiteral("3"), QStringLiteral("X9"), QString::fromLatin1(sdifproblem::UnknownCode)}));
}

TEST_F(SdifRunTest, LargeFilesAreReadUpToTheLineBound)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    // 30,001 lines (a large championship file) are read; more than 500,000 are refused.
    QByteArray big = sdifLines({a0(), c1()});
    // The filler records are cut to 40 characters to keep the file small. They stand before the D0
    // line and make no rows, so one row at the end means the swimmer after them was still reached.
    for (int i = 0; i < 29998; ++i)
        big += sdifRecord("D1", {{12, "Smith, Jane"}}).left(40) + "\r\n";
    big += sdifLines({d0("Smith, Jane", "  1 "), z0()});
    writeFile(QStringLiteral("big.sd3"), big);
    EXPECT_TRUE(preview(QStringLiteral("big.sd3")));
    EXPECT_EQ(m_rows.size(), 1);

    m_previews.clear();
    QByteArray huge = sdifLines({a0(), c1(), d0("Smith, Jane", "  1 ")});
    // Bare line ends are enough to pass the bound, so empty lines count towards it too.
    huge += QByteArray(500000, '\n');
    writeFile(QStringLiteral("huge.sd3"), huge);
    expectMsg(QString(), QStringLiteral("Improper file format"), vb::OK);
    EXPECT_FALSE(preview(QStringLiteral("huge.sd3")));
    EXPECT_TRUE(m_previews.isEmpty());
}

// A preview counts as a completed run just as an import does. The counter is shared, so it is set
// to 0 before and after.
TEST_F(SdifRunTest, CompletedRunsAreCounted)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    ImportRunCount() = 0;
    writeFile(QStringLiteral("a.sd3"), sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), z0()}));
    EXPECT_TRUE(preview(QStringLiteral("a.sd3")));
    EXPECT_EQ(ImportRunCount(), 1);
    EXPECT_TRUE(preview(QStringLiteral("a.sd3")));
    EXPECT_EQ(ImportRunCount(), 2);
    ImportRunCount() = 0;
}

// Checks the search for two swimmers in the same place: same event, heat and lane. It goes through
// a meet with conflicts, one without, and a meet by times where nothing is looked for.
TEST_F(SdifRunTest, DuplicateHeatsAndLanesOfAHeatLaneMeet)
{
    setMeet(QStringLiteral("Y"), true);
    db().execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (1, 'Rays'), (2, 'Sharks')"));
    db().execute(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, CLUB) VALUES (1, 'Ann', 'Ames', 1), "
                                "(2, 'Bea', 'Bond', 2), (3, 'Cy', 'Cole', 1), (4, 'Di', 'Dunn', 2)"));
    // Three in heat 2 lane 4 of event 5; the same heat and lane in event 6; a lane 0 entry.
    db().execute(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, FINALHEAT, FINALLANE) VALUES "
                                "(1, 1, 5, 2, 4), (2, 2, 5, 2, 4), (3, 3, 5, 2, 4), (4, 4, 6, 2, 4), (5, 4, 5, 1, 0)"));
    auto note = [](const char* a, const char* b) {
        return QStringLiteral("At least TWO athletes have the SAME heat and lane.  They are:\r\r   ") +
               QLatin1String(a) + QStringLiteral("\r\rAND \r\r   ") + QLatin1String(b) +
               QStringLiteral("\r\rBoth are assigned to Event 5  Heat: 2  Lane: 4\r\r\r"
                              "Edit these in ENTRIES to emove this conflict.");
    };
    // Three swimmers in one lane give two notes, not three: each is paired with the one before,
    // the later name first, so Cy is never set against Ann.
    expectMsg(QStringLiteral("Note"), note("Bea Bond Sharks", "Ann Ames Rays"), vb::OK);
    expectMsg(QStringLiteral("Note"), note("Cy Cole Rays", "Bea Bond Sharks"), vb::OK);
    CheckDuplicates();

    // The entry ids are all different, so using them as lanes clears every conflict at once.
    db().execute(QStringLiteral("UPDATE entries SET FINALLANE = EID"));
    expectMsg(QStringLiteral("None Found"), QStringLiteral("No athletes in the same heat and lane in the same event."),
              vb::OK);
    CheckDuplicates();

    setMeet(QStringLiteral("Y"), false);
    // Puts everyone in lane 4 again, which brings the conflict in event 5, heat 2 back. The
    // silence that follows is thus due to the kind of meet and not to the data.
    db().execute(QStringLiteral("UPDATE entries SET FINALLANE = 4"));
    CheckDuplicates(); // a meet by times: nothing at all
}

} // namespace

namespace
{
using namespace sdiffix;

// Covers a swimmer record that comes after a relay of the same team. The row is still made, with
// the registration number from the D3 line behind it, and the line is listed as a problem as well.
TEST_F(SdifRunTest, ASwimmerAfterTheTeamsRelaysIsPreviewedAndListed)
{
    setMeet(QStringLiteral("Y"));
    addProgram();
    writeFile(QStringLiteral("r.sd3"), sdifLines({a0(), c1(), e0("A", "  20"), f0("Smith, Jane"),
                                                  d0("Late, Lou", "  5 "), d3("REGLATELOU0001", "Lou"), z0()}));
    EXPECT_TRUE(preview(QStringLiteral("r.sd3")));
    ASSERT_EQ(m_rows.size(), 2);
    // The listing puts swimmers ahead of relays, so the late swimmer is row 0 although the relay
    // comes first in the file.
    EXPECT_EQ(m_rows[0][0], QStringLiteral("I"));
    EXPECT_EQ(m_rows[0][3], QStringLiteral("Late, Lou"));
    EXPECT_EQ(m_rows[0][8], QStringLiteral("REGLATELOU0001"));
    EXPECT_EQ(m_rows[1][0], QStringLiteral("R"));
    EXPECT_EQ(m_rows[1][15], QStringLiteral("Smith, Jane"));
    ASSERT_EQ(m_problems.size(), 1);
    EXPECT_EQ(m_problems[0][0], QStringLiteral("5"));
    EXPECT_EQ(m_problems[0][2], QString::fromLatin1(sdifproblem::AfterRelay));
}
} // namespace
