/*
 * Runs the preview and the import of a header-row sheet against a meet whose seven events the
 * fixture sets up, then compares the tables they fill. The preview writes hstable in the report
 * database and opens a report; the import writes teams, athletes, entries and relaynames in the
 * meet database. A test first announces the message boxes it expects along with their answers,
 * then makes the call, and reads the rows back as texts joined by "|". Whether the meet takes
 * times or heats and lanes hangs on the shared meetState().HeatLaneEntry, which has to agree with
 * the sheet's designation row.
 */
#include "common/printreport.h"
#include "exchange/headerrowsheet.h"
#include "exchange/headersheetrun.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "importfixture.h"
#include "support/testmeet.h"
#include "support/testpaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// The preview and the import of the header-row spreadsheet, on a copy of the test meet, from sheets
// as a spreadsheet program saves them.

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

class HeaderSheetRunTest : public ImportFileTest
{
protected:
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // A fatal failure in the base SetUp only ends that function, so without this check the
        // lines below would work on a meet that was not set up.
        if (HasFatalFailure())
            return;
        // The tests compare whole tables and exact counts, so rows that came with the test meet
        // would break them.
        emptyTables({"teams", "athletes", "entries", "events", "relaynames"});
        // 1-3 girls, 4 boys, 5 a girls' medley relay in prelims and finals, 6 mixed, 7 a girls' relay.
        addEvent(1, "GIRLS", 100, "FREESTYLE", "1", "I");
        addEvent(2, "GIRLS", 200, "FREE RELAY", "1", "R");
        addEvent(3, "GIRLS", 50, "BACKSTROKE", "1", "I");
        addEvent(4, "BOYS", 50, "FREESTYLE", "1", "I");
        addEvent(5, "GIRLS", 200, "MEDLEY RELAY", "4", "R");
        addEvent(6, "MIXED", 100, "IND. MEDLEY", "4", "I");
        addEvent(7, "GIRLS", 400, "FREE RELAY", "1", "R");
    }

    void addEvent(int number, const char* sex, int distance, const char* stroke, const char* format, const char* ir)
    {
        // The last two values are bound as ir, then format, the reverse of the parameter order, to
        // match the columns IR and DESC. All events share the age group 9-10 and course Y, which
        // is why the previews show texts like "GIRLS 9-10 100Y FREE". ShortStroke is the first
        // four characters, so "IND. MEDLEY" gives "IND.".
        exec(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, ShortStroke, "
                            "COURSE, IR, DESC, finals, Prelims, lanes, SUB, multiage) "
                            "VALUES (?, ?, '9-10', ?, ?, ?, 'Y', ?, ?, 'F->S', 'F->S', '6', '', 'NO')"),
             {number, sex, distance, stroke, QString::fromLatin1(stroke).left(4), ir, format});
    }
    // Writes the sheet; its path.
    QString sheet(const QByteArray& text) { return writeFile(QStringLiteral("sheet"), text); }
    static QString fixture(const char* name) { return QStringLiteral(CORVALEN_FIXTURES "/exchange/") + QLatin1String(name); }

    // The preview's rows: TEAM|EX1|SEX|NAMEE|RECORD2|AGE|TIME|EVNUM|EVENT, Null as "".
    QStringList previewRows()
    {
        QStringList out;
        // Rows come back in the order the preview wrote them; the expected lists depend on it,
        // since an athlete's further rows carry no name.
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT TEAM, EX1, SEX, NAMEE, RECORD2, AGE, TIME, EVNUM, EVENT FROM hstable ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 9; ++i)
                f << rs.field(i).toString();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    // first last sex ir of every athlete of the team, and each entry "event:seed" in event order.
    QStringList swimmers()
    {
        // A row reads FIRST|LAST|SEX|IR|MI|team name|initials, such as
        // "Jane|Doe|F|I|Q|Sharks|SHK". The inner join drops an athlete whose CLUB matches no team,
        // so a swimmer shown here is also tied to its team.
        QStringList out;
        Recordset rs = meetDatabase().openRecordset(QStringLiteral(
            "SELECT a.FIRST, a.LAST, a.SEX, a.IR, a.MI, t.NAMEE, t.INITIALS FROM athletes a INNER JOIN teams t "
            "ON t.TEAMID = a.CLUB ORDER BY a.ID"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 7; ++i)
                f << rs.field(i).toString().trimmed();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList entries(const QString& last)
    {
        // A row reads event|seed|RI|prelim heat|prelim lane|final heat|final lane, with 0 for a
        // heat or lane not assigned: "1|62.34|I|0|0|0|0" is a seeded individual entry without a
        // place in a heat. The last name is the only key, so swimmers in one test need different
        // ones.
        QStringList out;
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT e.EVENT, e.SEEDTIME, e.RI, e.PRELIMHEAT, e.PRELIMLANE, e.FINALHEAT, e.FINALLANE "
                           "FROM entries e INNER JOIN athletes a ON a.ID = e.ATHLETEID WHERE trim(a.LAST) = ? "
                           "ORDER BY e.EVENT"),
            {last});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 7; ++i)
                f << (i < 3 ? rs.field(i).toString().trimmed() : QString::number(rs.field(i).toInt()));
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    void expectImport() { expectMsg(QStringLiteral("IMPORT?"), QString::fromLatin1(specialsheetmsg::ImportQuestion), vb::Yes); }
    // The three numbers have the same type and go into the text in this order; swapping two
    // compiles and only shows as a wrong message.
    void expectCompleted(qint32 individual, qint32 relays, qint32 athletes)
    {
        expectMsg(QStringLiteral("Import Completed"), importCompletedText({individual, relays, athletes}), vb::OK);
    }
    // The sheet values live only for this call. A test that wants to see the conversion option
    // change has to keep its own, as the preview tests do.
    SpecialImportOutcome import(const QString& file, SpecialImportCounts* counts = nullptr, bool convert = false,
                                const QString& multiplier = QString())
    {
        SpecialSheetValues v{file, convert, multiplier};
        return ImportSpecialSpreadSheet(v, {}, counts);
    }
};

const QByteArray Head = "MEET NAME,Invite\nENTRY BY TIME\nTEAM NAME,,,Sharks,,,,SHK\n";

TEST_F(HeaderSheetRunTest, PreviewShowsEachValidCellUnderTheAthletesFirstRow)
{
    // Jane covers an individual time, a relay leg, NT, an unknown event and a mixed event. The row
    // with first name "A" and no last name is the A relay itself, and its 20000 falls under event
    // 2. Ann has no event cell but still gets a row.
    const QString file = sheet(Head +
                               "GIRLS\n"
                               "#,FIRST NAME,MI,LAST NAME,YR,AGE,USA NUMBER,1,2,3,9,6\n"
                               "1,Jane,Q,Doe,Fr,12,R1,10234,A1,NT,5000,1:00.00\n"
                               "2,A,,,,,,,20000\n"
                               "3,Ann,,Lee,So,11\n"
                               "\n");
    QStringList labels;
    SpecialSheetValues v{file, false, QString()};
    EXPECT_TRUE(PreviewSpecialSpreadSheet(v, [&](const QString& a, const QString& b, const QString&) {
        labels << a + QLatin1Char('/') + b;
    }));
    EXPECT_EQ(m_reports, QStringList{QStringLiteral("zarncomma")});
    // Column 9 names no event: left out without a message, and out of the counts.
    EXPECT_EQ(previewRows(),
              (QStringList{
                  QStringLiteral("Sharks|SHK|F|Doe,Jane|Fr|12|1:02.34|1|GIRLS 9-10 100Y FREE"),
                  QStringLiteral("Sharks|SHK|||||A1|2|GIRLS 9-10 200Y FREE REL."),
                  QStringLiteral("Sharks|SHK|||||NT|3|GIRLS 9-10 50Y BACK"),
                  QStringLiteral("Sharks|SHK|||||1:00.00|6|MIXED 9-10 100Y MED."),
                  QStringLiteral("Sharks|SHK|F|A  RELAY|||2:00.00|2|GIRLS 9-10 200Y FREE REL."),
                  QStringLiteral("Sharks|SHK|F|Lee,Ann|So|11|||"),
              }))
        << previewRows().join(QLatin1Char('\n')).toStdString();
    // The two lines below index from the end of the list, so a short list has to stop the test
    // here.
    ASSERT_GE(labels.size(), 3);
    // The individual entries are Jane's cells for events 1, 3 and 6; the relay entries are her leg
    // A1 and the A relay's own time.
    EXPECT_EQ(labels.at(labels.size() - 2), QStringLiteral("Individual Entries   3/Relay Entries   2"));
    EXPECT_EQ(labels.last(), QStringLiteral("/")); // hidden at the end
}

TEST_F(HeaderSheetRunTest, PreviewTimesByConversionAndHeatLaneCells)
{
    // With the multiplier 1.1, 60.00 seconds become 66.00, shown as " 1:06.00", and 5987 is read
    // as 59.87 and gives 65.857, shown as " 1:05.86". Converted times carry a leading space that
    // unconverted ones lack. NT is not multiplied and does not switch the option off.
    struct Case {
        bool heatLane;
        bool convert;
        const char* multiplier;
        const char* cell;
        int event;
        const char* shown;
        bool convertKept;
    } cases[] = {
        {false, true, "1.1", "1:00.00", 1, " 1:06.00", true},
        {false, true, "1.1", "NT", 1, "NT", true},
        {false, true, "1.1", "5987", 1, " 1:05.86", true},
        {false, false, "1.1", "5987", 1, ":59.87", false},
        {false, true, "2.5", "1:00.00", 1, "1:00.00", false}, // outside 0.5 to 2: the option goes off
        {true, false, "", "3.4", 1, "H3 L4", false},
        {true, false, "", "7", 1, "H1 L1", false},
        {true, false, "", "A1", 2, "A1", false},
    };
    for (const Case& c : cases) {
        // The meet's mode and the designation row change together; if they disagreed, the preview
        // would stop with the conflict message instead of showing a row.
        meetState().HeatLaneEntry = c.heatLane ? -1 : 0;
        const QByteArray kind = c.heatLane ? "ENTRY BY HEAT\n" : "ENTRY BY TIME\n";
        // The one extra comma moves the cell from the event 1 column to the event 2 column, where
        // A1 can be a relay leg.
        const QString file = sheet(kind + "TEAM NAME,,,Sharks,,,,SHK\nGIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,1,2\n" +
                                   QByteArray(c.event == 1 ? "1,Jane,,Doe,,12,," : "1,Jane,,Doe,,12,,,") + c.cell + "\n");
        SpecialSheetValues v{file, c.convert, QString::fromLatin1(c.multiplier)};
        PreviewSpecialSpreadSheet(v);
        const QStringList rows = previewRows();
        // All cases share hstable, so a single row also shows that each preview clears the rows of
        // the one before.
        ASSERT_EQ(rows.size(), 1) << c.cell;
        EXPECT_EQ(rows.first().section(QLatin1Char('|'), 6, 6), QString::fromLatin1(c.shown)) << c.cell;
        // The preview writes the option back into the values it was given: a multiplier of 2.5
        // turns it off for the caller too.
        EXPECT_EQ(v.ChkConvert, c.convertKept) << c.cell;
    }
}

TEST_F(HeaderSheetRunTest, PreviewThatStopsShowsNoReportAndLeavesNoRows)
{
    // This row stands for an earlier preview. It must be gone after a stopped run, or old rows
    // could be taken for those of the new sheet.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable (NAMEE) VALUES ('earlier')"));
    // No designation: Cancel of the question.
    SpecialSheetValues v{sheet("TEAM NAME,,,Sharks,,,,SHK\nGIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,1\n1,Jane,,Doe,,12,,NT\n"),
                         false, QString()};
    expectMsg(QStringLiteral("Answer With Care"), headersheet::kindQuestion(), vb::Cancel);
    EXPECT_FALSE(PreviewSpecialSpreadSheet(v));
    EXPECT_TRUE(previewRows().isEmpty());
    // A sheet by heat and lane in a meet by times.
    v.EntryFilePath = sheet("HEAT/LANE ENTRIES\nTEAM NAME,,,Sharks,,,,SHK\n");
    expectMsg(QStringLiteral("Abort"), headersheet::kindConflict(headersheet::Kind::HeatLane), vb::OK);
    EXPECT_FALSE(PreviewSpecialSpreadSheet(v));
    // A file that is not there.
    v.EntryFilePath = path(QStringLiteral("missing.csv"));
    // The message repeats the path, so the expected text is built from the same value that the
    // preview gets.
    expectMsg(QStringLiteral("Operation Halted."), QStringLiteral("This is not a valid file: ") + v.EntryFilePath, vb::OK);
    EXPECT_FALSE(PreviewSpecialSpreadSheet(v));
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(HeaderSheetRunTest, ImportOfTheTemplateSheetAddsTeamSwimmerAndSeedsAndFindsThemAgain)
{
    // The first pass creates the rows and the second must match them by team, swimmer and event.
    // Its file is the one without a final line break, so the last line has to be read there as
    // well.
    for (int pass = 1; pass <= 2; ++pass) {
        expectImport();
        if (pass == 1)
            expectCompleted(2, 0, 1);
        else
            expectCompleted(0, 0, 0); // everything found again: nothing added
        SpecialImportCounts counts;
        EXPECT_EQ(import(fixture(pass == 1 ? "sharks.csv" : "sharks_noend.csv"), &counts), SpecialImportOutcome::Completed);
        EXPECT_EQ(swimmers(), QStringList{QStringLiteral("Jane|Doe|F|I|Q|Sharks|SHK")}) << pass;
        // Seeds are stored in seconds: 10234 is 1:02.34, so 62.34. NT is stored as 9999.55.
        EXPECT_EQ(entries(QStringLiteral("Doe")),
                  (QStringList{QStringLiteral("1|62.34|I|0|0|0|0"), QStringLiteral("3|9999.55|I|0|0|0|0")}))
            << pass;
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM teams")).toInt(), 1);
}

TEST_F(HeaderSheetRunTest, LegsAreQueuedAndNamedInTheirRelaysOwnEvent)
{
    // Jane's last cell is the mixed event 6, loaded last: each leg still finds its girls' relay.
    const QString file = sheet(Head +
                               "GIRLS\n"
                               "#,FIRST NAME,MI,LAST NAME,YR,AGE,USA NUMBER,1,2,5,6,7\n"
                               "1,A,,,,,,,20000,2:10.00\n"
                               "2,Jane,Q,Doe,,12,,10234,A2,A1,1:30.00,A9\n"
                               "3,Ann,,Lee,,11,,NT,,,,A0\n"
                               "4,Bea,,Kim,,11,,NT,,,,A12\n"
                               "\n");
    expectImport();
    // Individual entries are events 1 and 6 for Jane and event 1 for Ann and Bea. Relay entries
    // are the A relay in events 2 and 5 plus the cells A9, A0 and A12 under event 7. The legs A2
    // and A1 are not counted, nor is the relay counted among the three athletes.
    expectCompleted(4, 5, 3);
    EXPECT_EQ(import(file), SpecialImportOutcome::Completed);
    // relaynames.NAMEE holds the swimmer's athlete ID, which is swapped for her name below so that
    // the expected texts do not depend on the number.
    const QString jane = value(QStringLiteral("SELECT ID FROM athletes WHERE LAST = 'Doe'")).toString();
    QStringList legs;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT EVENT, LETTER, SEX, POSITION, ROUND, NAMEE FROM relaynames ORDER BY EVENT, ROUND"));
    for (; !rs.eof(); rs.moveNext())
        legs << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                         rs.field(4).toString(), rs.field(5).toString() == jane ? QStringLiteral("Jane") : rs.field(5).toString());
    // The digit of the cell becomes POSITION, so A2 is the second leg. Event 5 has prelims and
    // finals and gets the leg once for each round, F and P; event 2 gets F only.
    EXPECT_EQ(legs, (QStringList{QStringLiteral("2 A F 2 F Jane"), QStringLiteral("5 A F 1 F Jane"),
                                 QStringLiteral("5 A F 1 P Jane")}));
    // A0, A9 and A12 are no legs: each is an entry of its swimmer in the relay event.
    EXPECT_EQ(entries(QStringLiteral("Doe")), (QStringList{QStringLiteral("1|62.34|I|0|0|0|0"),
                                                           QStringLiteral("6|90.00|I|0|0|0|0"),
                                                           QStringLiteral("7|9999.55|R|0|0|0|0")}));
    for (const char* last : {"Lee", "Kim"})
        EXPECT_EQ(entries(QLatin1String(last)),
                  (QStringList{QStringLiteral("1|9999.55|I|0|0|0|0"), QStringLiteral("7|9999.55|R|0|0|0|0")}));
    // A relay is kept as an athlete row with its letter as FIRST, the team name as LAST and IR
    // 'R'. The A relay swims events 2 and 5, yet one row must serve both.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'R' AND trim(FIRST) = 'A' AND "
                                   "LAST = 'Sharks' AND SEX = 'F'"))
                  .toInt(),
              1);
}

TEST_F(HeaderSheetRunTest, ConvertedSeedsAreRoundedAndHeatLaneCellsGoToTheirRound)
{
    expectImport();
    expectCompleted(1, 0, 1);
    // 59.87 times 1.1 is 65.857, and the seed is stored rounded to hundredths as 65.86.
    EXPECT_EQ(import(sheet(Head + "GIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,1\n1,Jane,,Doe,,12,,59.87\n"), nullptr,
                     true, QStringLiteral("1.1")),
              SpecialImportOutcome::Completed);
    EXPECT_EQ(entries(QStringLiteral("Doe")), QStringList{QStringLiteral("1|65.86|I|0|0|0|0")});

    meetState().HeatLaneEntry = -1;
    const QByteArray heats = "ENTRY BY HEAT\nTEAM NAME,,,Sharks,,,,SHK\nGIRLS\n"
                             "#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,1,6\n1,Jane,,Doe,,12,,2.5,3.4\n2,Ann,,Lee,,11,,5\n";
    expectImport();
    // The two new entries are Jane's in event 6 and Ann's in event 1; Jane's existing entry is
    // updated without being counted. Ann is the one new athlete.
    expectCompleted(2, 0, 1);
    // The round follows the event's DESC: in event 1, with "1", the cell 2.5 sets final heat 2 and
    // lane 5, and in event 6, with "4", the cell 3.4 sets prelim heat 3 and lane 4. Ann's "5" has
    // no point and becomes heat 1, lane 1.
    EXPECT_EQ(import(sheet(heats)), SpecialImportOutcome::Completed);
    // Jane's entry in event 1 existed: it takes the cell's heat and lane and keeps its seed.
    EXPECT_EQ(entries(QStringLiteral("Doe")),
              (QStringList{QStringLiteral("1|65.86|I|0|0|2|5"), QStringLiteral("6|9999.55|I|3|4|0|0")}));
    EXPECT_EQ(entries(QStringLiteral("Lee")), QStringList{QStringLiteral("1|9999.55|I|0|0|1|1")});
}

TEST_F(HeaderSheetRunTest, ImportsThatStopTellWhyAndKeepOnlyWhatTheDirectorChose)
{
    // Counted before the first attempt, so the check after the refusals shows that none of them
    // left a team behind.
    const qint32 teams = value(QStringLiteral("SELECT COUNT(*) FROM teams")).toInt();
    // No team name, no initials, initials too long: nothing written.
    expectImport();
    expectMsg(QStringLiteral("NO TEAM NAME"), noTeamNameText(), vb::OK);
    EXPECT_EQ(import(sheet("ENTRY BY TIME\nTEAM NAME,,,,,,,SHK\nGIRLS\n#,FIRST NAME\n1,Jane,,Doe,,12,,NT\n")),
              SpecialImportOutcome::Refused);
    expectImport();
    expectMsg(QStringLiteral("NO TEAM INITIALS"), noTeamInitialsText(), vb::OK);
    EXPECT_EQ(import(sheet("ENTRY BY TIME\nTEAM NAME,,,Sharks\n")), SpecialImportOutcome::Refused);
    expectImport();
    expectMsg(QStringLiteral("Import Failed"),
              QStringLiteral("Line 2 of the file: \"SHARKSX\" is longer than the 6 characters of its field.\r\r"
                             "Please correct the Spread Sheet. Nothing was imported."),
              vb::OK);
    // SHARKSX has seven characters for a field of six, and the team row is the second line of this
    // sheet.
    EXPECT_EQ(import(sheet("ENTRY BY TIME\nTEAM NAME,,,Sharks,,,,SHARKSX\n")), SpecialImportOutcome::Refused);
    // Cancel of the designation question: the box says so.
    expectImport();
    expectMsg(QStringLiteral("Answer With Care"), headersheet::kindQuestion(), vb::Cancel);
    expectMsg(QStringLiteral("Import Cancelled"), QString::fromLatin1(specialsheetmsg::Cancelled), vb::OK);
    EXPECT_EQ(import(sheet("TEAM NAME,,,Sharks,,,,SHK\n")), SpecialImportOutcome::Cancelled);
    // No to "IMPORT?" reads nothing.
    expectMsg(QStringLiteral("IMPORT?"), QString::fromLatin1(specialsheetmsg::ImportQuestion), vb::No);
    // The file does not exist, yet no message about it is expected: the question comes before the
    // file is opened.
    EXPECT_EQ(import(path(QStringLiteral("missing.csv"))), SpecialImportOutcome::NotAsked);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM teams")).toInt(), teams);
    EXPECT_TRUE(swimmers().isEmpty());

    // A second section naming event 9, which the meet lacks: No keeps the first section.
    const QByteArray two = Head + "GIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,1\n1,Jane,,Doe,,12,,NT\n"
                                  "BOYS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,4,9\n1,Tom,,Roe,,12,,NT,NT\n";
    expectImport();
    expectMsg(QStringLiteral("Nonexistant Event"), nonexistantEventText(QStringLiteral("9")), vb::No);
    // Stopping at the director's No is not a failure, so Jane from the girls' section stays and no
    // completion message is expected.
    EXPECT_EQ(import(sheet(two)), SpecialImportOutcome::Stopped);
    EXPECT_EQ(swimmers(), QStringList{QStringLiteral("Jane|Doe|F|I||Sharks|SHK")});
    // Yes ignores the column.
    expectImport();
    expectMsg(QStringLiteral("Nonexistant Event"), nonexistantEventText(QStringLiteral("9")), vb::Yes);
    // Jane is found from the stopped run and not counted again; only Tom and his entry in event 4
    // are new.
    expectCompleted(1, 0, 1);
    EXPECT_EQ(import(sheet(two)), SpecialImportOutcome::Completed);
    EXPECT_EQ(entries(QStringLiteral("Roe")), QStringList{QStringLiteral("4|9999.55|I|0|0|0|0")});
}

TEST_F(HeaderSheetRunTest, ADatabaseFailureWritesNothingAndNamesTheLine)
{
    // The trigger refuses only Roe, who is in the second section. Sharks and Jane come before him
    // in the sheet, so the empty tables below show that earlier work is undone as well.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON athletes WHEN NEW.LAST = 'Roe' "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QByteArray two = Head + "GIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,1\n1,Jane,,Doe,,12,,NT\n"
                                  "BOYS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,4\n1,Tom,,Roe,,12,,NT\n";
    const qint32 teams = value(QStringLiteral("SELECT COUNT(*) FROM teams")).toInt();
    expectImport();
    expectMsg(QStringLiteral("Import Failed"),
              QStringLiteral("The import stopped at line 9 of the file:\r\rdisk full\r\rNothing was imported."), vb::OK);
    EXPECT_EQ(import(sheet(two)), SpecialImportOutcome::Failed);
    EXPECT_TRUE(swimmers().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM teams")).toInt(), teams);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt(), 0);
}

TEST_F(HeaderSheetRunTest, AnEventNumberedBeyondTheEventCountIsImportedWhenItExists)
{
    // Eight events numbered 1-7 and 101: a column is valid because event 101 exists.
    addEvent(101, "GIRLS", 50, "BUTTERFLY", "1", "I");
    const QString file = sheet(Head + "GIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,101\n1,Jane,,Doe,,12,,3312\n");
    SpecialSheetValues v{file, false, QString()};
    EXPECT_TRUE(PreviewSpecialSpreadSheet(v));
    // Four bare digits get only a point: 3312 is shown as ":33.12" and stored as 33.12 by the
    // import below.
    EXPECT_EQ(previewRows(), QStringList{QStringLiteral("Sharks|SHK|F|Doe,Jane||12|:33.12|101|GIRLS 9-10 50Y FLY")});
    expectImport();
    expectCompleted(1, 0, 1);
    EXPECT_EQ(import(file), SpecialImportOutcome::Completed);
    EXPECT_EQ(entries(QStringLiteral("Doe")), QStringList{QStringLiteral("101|33.12|I|0|0|0|0")});
}

TEST_F(HeaderSheetRunTest, AGirlInABoysEventIsRemindedAndImported)
{
    expectImport();
    // One reminder is expected for two cells: event 4 is for boys, while event 6 is mixed and
    // raises none.
    expectMsg(QStringLiteral("Reminder"), wrongGenderText(QStringLiteral("Jane"), QStringLiteral("Doe")), vb::OK);
    expectCompleted(2, 0, 1);
    EXPECT_EQ(import(sheet(Head + "GIRLS\n#,FIRST NAME,MI,LAST NAME,YR,AGE,USA,4,6\n1,Jane,,Doe,,12,,NT,NT\n")),
              SpecialImportOutcome::Completed);
    // The reminder only informs, so the entry in the boys' event is written along with the mixed
    // one.
    EXPECT_EQ(entries(QStringLiteral("Doe")).size(), 2);
}

} // namespace
