#include "commaimporttest.h"

#include "exchange/commaexport.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "seeding/seeding.h"
#include "support/foreignlock.h"
#include "support/printedreports.h"
#include "store/eventlists.h"

#include <QCryptographicHash>

namespace
{
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The event's short title, as the lists show it.
QString eventTitle(int event)
{
    QString text, line;
    bool found = true;
    GetEventName(static_cast<qint16>(event), true, text, found, line);
    return text.left(35);
}
} // namespace

// A club's spreadsheet saved as comma-delimited text: an individual line (seed typed as digits, sex
// "g"), a relay line of the prelims-and-finals girls' relay with four swimmers, a line without a
// last name.
TEST_F(CommaImportTest, ASpreadsheetFileAddsItsRowsOnceAndAgainFindsThem)
{
    const int teams = count("teams");
    expectImportQuestion();
    expectSummary(1, 1, 5, 1);
    const CommaImportCounts first = import(fixture("dolphins.csv"));
    EXPECT_EQ(first.individual, 1);
    EXPECT_EQ(first.relays, 1);
    EXPECT_EQ(first.athletes, 5);
    EXPECT_EQ(first.failed, 1);
    EXPECT_EQ(count("teams"), teams + 1);
    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS FROM teams WHERE DBID < 0")), QStringList{S("Dolphins Swim Club|DOLP")});
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, AGE, SCHOOLYR, SEX, REG, IR, MI FROM athletes ORDER BY ID")),
              (QStringList{S("Amy|O'Neil|12|7|F|123456789|I|"), S("A|Dolphins Swim Club| ||F||R|"),
                           S("Ann|Lee|11||F||I|"), S("Bea|Cho|12||F||I|"), S("Cat|Diaz|11||F||I|"),
                           S("Dee|Eng|12||F||I|")}));
    EXPECT_EQ(rows(S("SELECT a.FIRST, e.EVENT, e.SEEDTIME, e.EXHIBITION, e.RI FROM entries e "
                     "JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EID")),
              (QStringList{S("Amy|1|65.32|0|I"), S("A|2|120.11|0|R")}));
    // Each leg twice, prelims first; the leg's age on the row that added the swimmer.
    EXPECT_EQ(rows(S("SELECT a.FIRST, r.POSITION, r.\"ROUND\", r.LETTER, r.SEX, r.AGE FROM relaynames r "
                     "JOIN athletes a ON a.ID = r.NAMEE ORDER BY r.rowid")),
              (QStringList{S("Ann|1|P|A|F|12"), S("Ann|1|F|A|F|"), S("Bea|2|P|A|F|12"), S("Bea|2|F|A|F|"),
                           S("Cat|3|P|A|F|12"), S("Cat|3|F|A|F|"), S("Dee|4|P|A|F|12"), S("Dee|4|F|A|F|")}));
    // Every row the import added will be sent by the next sync.
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM athletes WHERE DBID IS NULL OR DBID >= 0")).toInt(), 0);
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries WHERE DBID IS NULL OR DBID >= 0")).toInt(), 0);
    EXPECT_EQ(value(S("SELECT COUNT(DISTINCT DBID) FROM athletes")).toInt(), 6);
    // The line without a last name is listed for entry by hand.
    // Its event number stands where the not-imported lists of the other imports keep it.
    EXPECT_EQ(report(S("SELECT NAMEE, EX1, TEAM, EVNUM, EVENT, TIME, MESSAGE1 FROM hstable")),
              QStringList{S(" Bob|DOLP|Dolphins Swim Club|1|") + eventTitle(1) + S("||Entries Not Imported")});
    EXPECT_EQ(m_reports, QStringList{S("zarncomma")});

    // The same file again adds nothing and counts what it finds.
    expectImportQuestion();
    expectSummary(1, 1, 0, 1);
    const CommaImportCounts again = import(fixture("dolphins.csv"));
    EXPECT_EQ(again.athletes, 0);
    EXPECT_EQ(count("teams"), teams + 1);
    EXPECT_EQ(count("athletes"), 6);
    EXPECT_EQ(count("entries"), 2);
    EXPECT_EQ(count("relaynames"), 8);
}

TEST_F(CommaImportTest, TheListOfLinesNotImportedAndThePreviewEachPrintTheirOwnTitle)
{
    std::vector<PrintedReport> printed;
    const ReportPreviewHandler before = catchPrintedReports(printed);
    expectImportQuestion();
    expectSummary(1, 1, 5, 1);
    import(fixture("dolphins.csv"));
    ASSERT_TRUE(PreviewCommaEntries(fixture("dolphins.csv")));
    installReportPreview(before);
    ASSERT_EQ(printed.size(), 2u);
    for (const PrintedReport& p : printed)
        ASSERT_TRUE(p.model && !p.model->pages.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(printed[0].model->title, S("Entries Not Imported"));
    const QString list = printed[0].model->pages.first().lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(list.contains(S("Entries Not Imported"))) << list.toStdString();
    EXPECT_FALSE(list.contains(S("Entry File Preview")));
    EXPECT_EQ(printed[1].model->title, S("Entry File Preview"));
    const QString preview = printed[1].model->pages.first().lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(preview.contains(S("Entry File Preview"))) << preview.toStdString();
    EXPECT_FALSE(preview.contains(S("Entries Not Imported")));
}

TEST_F(CommaImportTest, AHeaderLineOfTitlesIsADataLine)
{
    expectImportQuestion();
    expectGenderNote("FIRST NAME", "LAST NAME");
    expectSummary(0, 0, 1, 0);
    import(fixture("titles.csv"));
    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS FROM teams WHERE DBID < 0")), QStringList{S("TEAM NAME|TEAM")});
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, AGE, SEX FROM athletes")), QStringList{S("FIRST NAME|LAST NAME|AGE|F")});
    EXPECT_EQ(count("entries"), 0);
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(CommaImportTest, AUtf8FileWithBlanksAroundItsValuesIsReadAsTyped)
{
    expectImportQuestion();
    expectSummary(2, 0, 2, 0);
    import(fixture("orcas_utf8.csv"));
    EXPECT_EQ(rows(S("SELECT t.NAMEE, a.FIRST, a.LAST, a.SEX, e.EVENT, e.SEEDTIME FROM entries e JOIN athletes a "
                     "ON a.ID = e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB ORDER BY e.EID")),
              (QStringList{S("Orcas Aquatics|Zoë|Brennan|F|1|62.50"), S("Orcas Aquatics|Liam|Brennan|M|3|35.10")}));
}

TEST_F(CommaImportTest, SeedTimesAsTypedOrAsDigits)
{
    struct Case {
        const char* seed;
        int event;
        const char* stored;
        bool named = false; // in the note of seeds that make no time
    } cases[] = {
        {"1:05.32", 1, "65.32"}, {"65.32", 1, "65.32"}, {"10532", 1, "65.32"},  {"", 1, "9999.55"},
        {"0", 1, "9999.55"},     {"NT", 1, "9999.55"},  {"7000", 1, "9999.55"}, {"abc", 1, "9999.55"},
        {"987", 1, "9999.55", true}, {"", 5, ".95"},
        // Text with a point that makes no time enters without one, never as the fastest seed; when a
        // digit above 0 shows it was meant as a time, the note names it.
        {"N.T.", 1, "9999.55"}, {".", 1, "9999.55"}, {"0.00", 1, "9999.55"}, {"1:5.3", 1, "9999.55", true},
        {"65.325", 1, "9999.55", true}, {"N.T.", 5, ".95"}, {"0.00", 5, ".95"}, {"0:00:00.00", 1, "9999.55"},
        {"1:05.32X", 1, "9999.55", true}, {"00::05.32", 1, "9999.55", true}, {"1:05", 1, "9999.55", true},
        {"1:05.32Y", 5, ".95", true},
        // Well-formed times stay times, a score stays a score.
        {":59.10", 1, "59.10"}, {"29.5", 1, "29.50"}, {"125.50", 1, "125.50"}, {"01:05.32", 1, "65.32"},
        {"245.50", 5, "245.50"},
        // As results lists print them (a course letter), as a spreadsheet's time cell holds them.
        {"1:05.32Y", 1, "65.32"}, {"1:05.32L", 1, "65.32"}, {"29.50S", 1, "29.50"}, {"0:01:05.32", 1, "65.32"},
        {"00:01:05.32", 1, "65.32"}, {"65.", 1, "65.00"},
        // No swim is under 10 seconds: a typo ("9.32" for "59.32") enters without a time, named, in
        // every shape; a diving score under 10 is a score.
        {"9.32", 1, "9999.55", true}, {"0:09.32", 1, "9999.55", true}, {"0:00:09.32", 1, "9999.55", true},
        {"9.99", 1, "9999.55", true}, {"0932", 1, "9999.55", true}, {"999", 1, "9999.55", true},
        {"10.00", 1, "10.00"}, {"1000", 1, "10.00"}, {"9.50", 5, "9.50"}, {"0950", 5, "9.50"},
    };
    QByteArray text;
    QStringList named;
    int n = 0;
    for (const Case& c : cases) {
        const QByteArray first = "Swimmer" + QByteArray::number(++n);
        text += "Sharks,SHK," + first + ",Roe,11,,F,," + QByteArray::number(c.event) + "," + c.seed + "\r\n";
        if (c.named)
            named << QString::fromLatin1(commaimportmsg::SeedNoteLine)
                         .arg(QString::fromLatin1(first), S("Roe"), QString::fromLatin1(c.seed));
    }
    expectImportQuestion();
    expectMsg(QString(), QString::fromLatin1(commaimportmsg::SeedNote).arg(named.join(QLatin1Char('\r'))), vb::OK);
    expectSummary(int(std::size(cases)), 0, int(std::size(cases)), 0);
    import(file(text));
    const QStringList seeds = rows(S("SELECT SEEDTIME FROM entries ORDER BY EID"));
    ASSERT_EQ(seeds.size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(seeds[i], S(cases[i].stored)) << "seed " << cases[i].seed << " event " << cases[i].event;
}

// A typo of "9.32" for "59.32" seeds among the swimmers without a time, never in the fastest lane.
TEST_F(CommaImportTest, ASeedUnderTenSecondsIsSeededWithTheNoTimes)
{
    const QByteArray text = "Sharks,SHK,Ann,Ash,11,,F,,1,59.00\r\n"
                            "Sharks,SHK,Bea,Bay,11,,F,,1,9.32\r\n"
                            "Sharks,SHK,Cal,Cod,11,,F,,1,1:05.00\r\n"
                            "Sharks,SHK,Dee,Dow,11,,F,,1,NT\r\n"
                            "Sharks,SHK,Eve,Eck,11,,F,,1,0932\r\n";
    expectImportQuestion();
    expectMsg(QString(),
              QString::fromLatin1(commaimportmsg::SeedNote)
                  .arg(QString::fromLatin1(commaimportmsg::SeedNoteLine).arg(S("Bea"), S("Bay"), S("9.32")) +
                       QLatin1Char('\r') +
                       QString::fromLatin1(commaimportmsg::SeedNoteLine).arg(S("Eve"), S("Eck"), S("0932"))),
              vb::OK);
    expectSummary(5, 0, 5, 0);
    import(file(text));
    SeedRun run;
    run.Text1 = run.Text2 = S("1");
    expectMsg(QString(), QString::fromLatin1(seedmsg::Complete).arg(S("1"), S("1")), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    // Six lanes, fastest in 3, then 4, 2, 5: the two times first, then the three without one by name.
    EXPECT_EQ(rows(S("SELECT a.FIRST, e.SEEDTIME, e.FINALHEAT, e.FINALLANE FROM entries e JOIN athletes a "
                     "ON a.ID = e.ATHLETEID ORDER BY e.FINALLANE")),
              (QStringList{S("Eve|9999.55|1|1"), S("Bea|9999.55|1|2"), S("Ann|59.00|1|3"), S("Cal|65.00|1|4"),
                           S("Dee|9999.55|1|5")}));
}

TEST_F(CommaImportTest, TheSeedNoteNamesTwentyLinesAndCountsTheRest)
{
    // A seed cell of 1 MB and a first name of 1 MB (with no sex letter): each note quotes the first 40
    // characters of them.
    const QByteArray huge(1 << 20, '7');
    const QString quoted = QString::fromLatin1(huge.left(40));
    QByteArray text = "Sharks,SHK,Long,Seed,11,,F,,1,1:5." + huge + "\r";
    QStringList named{
        QString::fromLatin1(commaimportmsg::SeedNoteLine).arg(S("Long"), S("Seed"), S("1:5.") + quoted.left(36))};
    for (int n = 1; n <= 22; ++n) {
        const QByteArray first = "Swimmer" + QByteArray::number(n);
        text += "Sharks,SHK," + first + ",Roe,11,,F,,1,1:5." + QByteArray::number(n) + "\r";
        if (n <= 19)
            named << QString::fromLatin1(commaimportmsg::SeedNoteLine)
                         .arg(QString::fromLatin1(first), S("Roe"), S("1:5.") + QString::number(n));
    }
    text += "Sharks,SHK," + huge + ",Roe,11,,,,0\r";
    named << QString::fromLatin1(commaimportmsg::SeedNoteMore).arg(3);
    expectImportQuestion();
    expectMsg(QString(), QString::fromLatin1(commaimportmsg::GenderNote).arg(quoted, S("Roe")), vb::OK);
    expectMsg(QString(), QString::fromLatin1(commaimportmsg::SeedNote).arg(named.join(QLatin1Char('\r'))), vb::OK);
    expectSummary(23, 0, 24, 0);
    import(file(text));
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries WHERE SEEDTIME = '9999.55'")).toInt(), 23);
}

TEST_F(CommaImportTest, ACrOnlyFileImportsEveryLineWithItsSeed)
{
    // "CSV (Macintosh)": a lone CR ends each line, the last one included.
    const QByteArray text = "Sharks,SHK,Ann,Ash,11,,F,,1,1:05.00\r"
                            "Sharks,SHK,Bea,Bay,12,,F,,1,1:06.10\r"
                            "Sharks,SHK,Cal,Cod,11,,M,,3,29.95\r";
    expectImportQuestion();
    expectSummary(3, 0, 3, 0);
    const CommaImportCounts c = import(file(text));
    EXPECT_EQ(c.individual, 3);
    EXPECT_EQ(rows(S("SELECT a.FIRST, a.LAST, e.EVENT, e.SEEDTIME FROM entries e JOIN athletes a "
                     "ON a.ID = e.ATHLETEID ORDER BY e.EID")),
              (QStringList{S("Ann|Ash|1|65.00"), S("Bea|Bay|1|66.10"), S("Cal|Cod|3|29.95")}));
}

TEST_F(CommaImportTest, NamesAreReadInTheEncodingTheFileHas)
{
    const QString line = S("Río Blanco Natación,RBN,Zoë,Müller,11,,F,,1,1:05.00\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + line.toUtf8()},
        {"UTF-8 without a mark", line.toUtf8()},
        {"code page 1252", toCp1252(line)},
    };
    for (const auto& c : cases) {
        emptyTables({"teams", "athletes", "entries"});
        expectImportQuestion();
        expectSummary(1, 0, 1, 0);
        import(file(c.bytes));
        EXPECT_EQ(rows(S("SELECT t.NAMEE, a.FIRST, a.LAST, e.SEEDTIME FROM entries e JOIN athletes a "
                         "ON a.ID = e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB")),
                  QStringList{S("Río Blanco Natación|Zoë|Müller|65.00")})
            << c.what;
    }
}

TEST_F(CommaImportTest, EventColumnsNameTheEventsThatExist)
{
    addEvent(101, "GIRLS", 50, "BACKSTROKE", "1", "I");
    // "1a" is event 1, "4.5" event 4 (halves to the even one), "2.5" event 2; 21 and 15 name no event:
    // the athlete is added, no entry, no failure; 101 exists.
    const QByteArray text = "Sharks,SHK,Ann,Ash,11,,F,,1a,3000\r\n"
                            "Sharks,SHK,Ann,Ash,11,,F,,21,3000\r\n"
                            "Sharks,SHK,Ann,Ash,11,,F,,101,3000\r\n"
                            "Sharks,SHK,Bea,Bay,11,,F,,15,3000\r\n"
                            "Sharks,SHK,Cal,Cod,11,,F,,0.4,3000\r\n"
                            "Sharks,SHK,Dee,Dow,11,,F,,99999,3000\r\n";
    expectImportQuestion();
    expectSummary(2, 0, 4, 0);
    import(file(text));
    EXPECT_EQ(rows(S("SELECT a.FIRST, e.EVENT FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EID")),
              (QStringList{S("Ann|1"), S("Ann|101")}));
    EXPECT_EQ(count("athletes"), 4);
}

TEST_F(CommaImportTest, SexLettersAndTheGenderNote)
{
    const QByteArray text = "Sharks,SHK,A1,Roe,11,,g,,0\r\nSharks,SHK,A2,Roe,11,,Women,,0\r\n"
                            "Sharks,SHK,A3,Roe,11,,f,,0\r\nSharks,SHK,A4,Roe,11,,boy,,0\r\n"
                            "Sharks,SHK,A5,Roe,11,,M,,0\r\nSharks,SHK,A6,Roe,11,,x,,0\r\n"
                            "Sharks,SHK,A7,Roe,11,,,,0\r\n";
    expectImportQuestion();
    expectGenderNote("A6", "Roe");
    expectGenderNote("A7", "Roe");
    expectSummary(0, 0, 7, 0);
    import(file(text));
    EXPECT_EQ(rows(S("SELECT SEX FROM athletes ORDER BY ID")).join(QString()), S("FFFMMFF"));
}

TEST_F(CommaImportTest, NamesAreMatchedAsStoredWithoutRegardToCase)
{
    exec(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS, DBID) VALUES (50, 'SHARKS ', 'SHK', 7)"));
    exec(S("INSERT INTO athletes (ID, FIRST, LAST, SEX, IR, CLUB, AGE, DBID) VALUES (70, 'Kate', 'O''Neil', 'F', 'I', "
           "50, '', 9)"));
    const QByteArray text =
        // the stored team, found in mixed case; the athlete by a name with an apostrophe, her blank age filled
        "sharks,SHK,kate,o'neil,12,,F,,1,3000\r\n"
        // a 25-character team name, stored and found by its first 20; six initials kept by four
        "Northwestern Barracudas XY,ABCDEF,Maximiliana-Jo Ann,Featherstonehaughs-Li,11,,F,,1,3000\r\n"
        "Northwestern Barracudas ZZ,ABCDEF,Maximiliana-Jo Ann,Featherstonehaughs-Li,11,,F,,3,3000\r\n"
        // an incomplete line keeps its initials whole in the failed list
        "Northwestern Barracudas,ABCDEF,,Roe,11,,F,,1,3000\r\n";
    expectImportQuestion();
    expectSummary(3, 0, 1, 1);
    import(file(text));
    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS FROM teams ORDER BY TEAMID")),
              (QStringList{S("SHARKS |SHK"), S("Northwestern Barracu|ABCD")}));
    EXPECT_EQ(rows(S("SELECT ID, AGE FROM athletes WHERE ID = 70")), QStringList{S("70|12")});
    EXPECT_EQ(rows(S("SELECT FIRST, LAST FROM athletes WHERE ID <> 70")),
              QStringList{S("Maximiliana-Jo |Featherstonehaughs-L")});
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries")).toInt(), 3);
    EXPECT_EQ(report(S("SELECT NAMEE, EX1, TEAM FROM hstable")),
              QStringList{S("Roe |ABCDEF|Northwestern Barracu")});
}

TEST_F(CommaImportTest, HeatsAndLanesInAMeetByHeatAndLane)
{
    meetState().HeatLaneEntry = 1;
    const QByteArray text = "Sharks,SHK,Ann,Ash,11,,F,,1,65.32,2.7,4\r\n"
                            // a seed that makes no time is ignored here: no seed note
                            "Sharks,SHK,Bea,Bay,11,,F,,1,1:5.3,3,\r\n"
                            "Sharks,SHK,Cal,Cod,11,,F,,1,,120,2\r\n"
                            "Sharks,SHK,Dee,Dow,11,,F,,1,,0,3\r\n"
                            // nor does a seed under 10 seconds
                            "Sharks,SHK,Eve,Eck,11,,F,,1,9.32,2,5\r\n";
    expectImportQuestion();
    expectHeatLaneNote("Bea", "Bay");
    expectHeatLaneNote("Cal", "Cod");
    expectHeatLaneNote("Dee", "Dow");
    expectSummary(5, 0, 5, 0);
    import(file(text));
    EXPECT_EQ(rows(S("SELECT SEEDTIME, FINALHEAT, FINALLANE FROM entries ORDER BY EID")),
              (QStringList{S("9999.55|2|4"), S("9999.55|1|1"), S("9999.55|1|1"), S("9999.55|1|1"),
                           S("9999.55|2|5")}));
}

TEST_F(CommaImportTest, AgesOfNewAndFoundAthletes)
{
    addEvent(6, "GIRLS", 400, "FREESTYLE", "1", "I", "15", "109");
    addEvent(7, "GIRLS", 50, "FLY", "1", "I", "0", "0");
    const QByteArray text =
        // no age: the event's upper age; an open event its lower age; an event without ages none
        "Sharks,SHK,Ann,Ash,,,F,,1,3000\r\n"
        "Sharks,SHK,Bea,Bay,,,F,,6,3000\r\n"
        "Sharks,SHK,Cal,Cod,,,F,,7,3000\r\n"
        // a later line of Cal fills her blank age; a line without an event keeps its age
        "Sharks,SHK,Cal,Cod,13,,F,,1,3000\r\n"
        "Sharks,SHK,Dee,Dow,14,,F,,,\r\n";
    expectImportQuestion();
    expectSummary(4, 0, 4, 0);
    import(file(text));
    EXPECT_EQ(rows(S("SELECT FIRST, AGE FROM athletes ORDER BY ID")),
              (QStringList{S("Ann|12"), S("Bea|15"), S("Cal|13"), S("Dee|14")}));
}

TEST_F(CommaImportTest, RelayLinesAndTheirSwimmers)
{
    exec(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (9, 'Sharks', 'SHK')"));
    const QByteArray first =
        // legs 1, 2 and 4 of a mixed relay
        "Sharks,SHK,B,Sharks,,,M,,4,,,,Al,Ames,11,Bo,Best,12,,,,Di,Dunn,11\r\n"
        // column D is not the team's name: the relay team is Sharks's, found again
        "Sharks,SHK,C,Sharks Swim Team,,,F,,2,,,,Ev,Egan,11\r\n";
    expectImportQuestion();
    expectSummary(0, 2, 4, 0);
    import(file(first));
    EXPECT_EQ(rows(S("SELECT a.FIRST, a.SEX, r.POSITION, r.\"ROUND\" FROM relaynames r JOIN athletes a "
                     "ON a.ID = r.NAMEE WHERE r.EVENT = 4 ORDER BY r.rowid")),
              (QStringList{S("Al|X|1|F"), S("Bo|X|2|F"), S("Di|X|4|F")}));
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, IR FROM athletes WHERE IR = 'R' ORDER BY ID")),
              (QStringList{S("B|Sharks|R"), S("C|Sharks|R")}));
    // Again, with relay C's first swimmer left blank: its swimmers stay; no second relay team.
    const QByteArray again = "Sharks,SHK,C,Sharks Swim Team,,,F,,2,,,,,Zed,11\r\n";
    expectImportQuestion();
    expectSummary(0, 1, 0, 0);
    import(file(again));
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM athletes WHERE IR = 'R'")).toInt(), 2);
    EXPECT_EQ(rows(S("SELECT a.FIRST, r.\"ROUND\" FROM relaynames r JOIN athletes a ON a.ID = r.NAMEE "
                     "WHERE r.EVENT = 2 ORDER BY r.rowid")),
              (QStringList{S("Ev|P"), S("Ev|F")}));
}

TEST_F(CommaImportTest, AWriteRefusedHalfWayLeavesTheMeetAsItWasAndNamesTheLine)
{
    const auto digest = [] {
        QFile f(meetState().MeetDatabase->path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    meetState().MeetDatabase->setBusyTimeout(20);
    const QByteArray before = digest();
    {
        ForeignLock other(meetState().MeetDatabase->path(), ForeignLock::Mode::Read);
        ASSERT_TRUE(other.held());
        expectImportQuestion();
        expectMsg(QStringLiteral("Import Failed"),
                  QString::fromLatin1(specialsheetmsg::Failed).arg(3).arg(S(LockedReason)), vb::OK);
        import(fixture("dolphins.csv"), CommaImportOutcome::Failed);
    }
    EXPECT_EQ(digest(), before);
    // A failure of one row's write names its line and keeps nothing of the lines before.
    exec(S("CREATE TRIGGER refuse BEFORE INSERT ON athletes WHEN NEW.FIRST = 'Bea' "
           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    expectImportQuestion();
    expectMsg(QStringLiteral("Import Failed"), QString::fromLatin1(specialsheetmsg::Failed).arg(2).arg(S("The meet database refused it: disk full")),
              vb::OK);
    import(fixture("dolphins.csv"), CommaImportOutcome::Failed);
    EXPECT_EQ(count("athletes"), 0);
    EXPECT_EQ(count("teams"), value(S("SELECT COUNT(*) FROM teams WHERE DBID IS NULL OR DBID >= 0")).toInt());
}

TEST_F(CommaImportTest, NoToTheQuestionAndAnUnreadableFileChangeNothing)
{
    expectImportQuestion(vb::No);
    import(fixture("dolphins.csv"), CommaImportOutcome::NotAsked);
    const QString missing = path(S("nowhere/entries.csv"));
    expectImportQuestion();
    expectMsg(S("Operation Halted."), S("This is not a valid file: ") + missing, vb::OK);
    import(missing, CommaImportOutcome::Refused);
    EXPECT_EQ(count("athletes"), 0);
    EXPECT_EQ(count("entries"), 0);
}

// Quoted fields as spreadsheets and our own comma exports write them (RFC 4180), read alike by the
// import and the preview; a line without a quoted field reads as before.
TEST_F(CommaImportTest, QuotedFieldsAreReadWholeByTheImportAndThePreview)
{
    const struct {
        const char* line;
        const char* stored;  // team|initials|first|last|event|seed, "" when no entry
        const char* preview; // TEAM|EX1|NAMEE|SEX|EVNUM|TIME
    } cases[] = {
        // a team name holding a comma
        {"\"Bay, Swim Club\",BSC,Fay,Gold,11,,G,,1,3012", "Bay, Swim Club|BSC|Fay|Gold|1|30.12",
         "Bay, Swim Club|BSC|Gold,Fay|G|1|    :30.12"},
        // a doubled quote inside a quoted name, blanks around the quotes
        {"Sharks,SHK,Amy, \"O\"\"Neil\" ,11,,F,,1,1:05.32", "Sharks|SHK|Amy|O\"Neil|1|65.32",
         "Sharks|SHK|O\"Neil,Amy|F|1|1:05.32"},
        // a quoted field at the line's end
        {"Sharks,SHK,Cal,Cod,11,,F,,1,\"1:06.10\"", "Sharks|SHK|Cal|Cod|1|66.10", "Sharks|SHK|Cod,Cal|F|1|1:06.10"},
        // a quote inside an unquoted field is an ordinary character
        {"Sharks,SHK,Joe \"JJ\",Smith,11,,M,,3,29.95", "Sharks|SHK|Joe \"JJ\"|Smith|3|29.95",
         "Sharks|SHK|Smith,Joe \"JJ\"|M|3|29.95"},
        // a quote still open at the line's end: a failed line, the columns before it read
        {"Sharks,SHK,Dee,\"Dow, Jr,11,,F,,1,1:07.00", "", "Sharks|SHK|,Dee|| | "},
    };
    QByteArray text;
    for (const auto& c : cases)
        text += QByteArray(c.line) + "\r\n";
    const QString path = file(text);

    ASSERT_TRUE(PreviewCommaEntries(path));
    QStringList preview;
    for (const auto& c : cases)
        preview << S(c.preview);
    EXPECT_EQ(report(S("SELECT TEAM, EX1, NAMEE, SEX, EVNUM, TIME FROM hstable ORDER BY rowid")), preview);

    expectImportQuestion();
    expectGenderNote("Dee", "");
    expectSummary(4, 0, 4, 1);
    import(path);
    QStringList stored;
    for (const auto& c : cases)
        if (*c.stored)
            stored << S(c.stored);
    EXPECT_EQ(rows(S("SELECT t.NAMEE, t.INITIALS, a.FIRST, a.LAST, e.EVENT, e.SEEDTIME FROM entries e "
                     "JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB ORDER BY e.EID")),
              stored);
    // The line cut inside a quoted cell is listed by the team and name read before the quote.
    EXPECT_EQ(report(S("SELECT NAMEE, EX1, TEAM, EVNUM FROM hstable")), QStringList{S(" Dee|SHK|Sharks| ")});
    EXPECT_EQ(rows(S("SELECT NAMEE FROM teams WHERE DBID < 0 ORDER BY TEAMID")),
              (QStringList{S("Bay, Swim Club"), S("Sharks")}));
}

// A spreadsheet writes a cell that holds a line end inside quotes: the line end belongs to the cell,
// so the record of the row spans two lines of the file. A line end inside the team, initials or a
// name fails the record (listed once, no team made of it); in another cell it reads as a blank. A
// quote never closed fails only its own line, and the lines after it are read as before.
TEST_F(CommaImportTest, ALineEndInsideAQuotedCellBelongsToTheCell)
{
    const struct {
        const char* what;
        QByteArray text;
        QStringList preview; // TEAM|NAMEE|EVNUM|TIME, one row per spreadsheet row
        QStringList stored;  // team|first|last|seed
        QStringList failed;  // NAMEE|EX1|TEAM
        QStringList teams;   // the teams made
        const char* genderNote = nullptr;
    } cases[] = {
        {"a name cell, LF",
         "Alpha Aquatics,AA,Nia,\"Vale\nJr\",11,,F,,1,32.00\r\nSharks,SHK,Amy,Lee,11,,F,,1,30.00\r\n",
         {"Alpha Aquatics|Vale Jr,Nia|1|32.00", "Sharks|Lee,Amy|1|30.00"},
         {"Sharks|Amy|Lee|30.00"},
         {"Vale Jr Nia|AA|Alpha Aquatics"},
         {"Sharks"}},
        {"a name cell, CR LF",
         "Alpha Aquatics,AA,Nia,\"Vale\r\nJr\",11,,F,,1,32.00\r\nSharks,SHK,Amy,Lee,11,,F,,1,30.00\r\n",
         {"Alpha Aquatics|Vale Jr,Nia|1|32.00", "Sharks|Lee,Amy|1|30.00"},
         {"Sharks|Amy|Lee|30.00"},
         {"Vale Jr Nia|AA|Alpha Aquatics"},
         {"Sharks"}},
        {"the team cell",
         "\"Bay\nSwim Club\",BSC,Gia,Hunt,11,,F,,1,3100\r\nSharks,SHK,Amy,Lee,11,,F,,1,30.00\r\n",
         {"Bay Swim Club|Hunt,Gia|1|    :31.00", "Sharks|Lee,Amy|1|30.00"},
         {"Sharks|Amy|Lee|30.00"},
         {"Hunt Gia|BSC|Bay Swim Club"},
         {"Sharks"}},
        {"a seed cell",
         "Sharks,SHK,Kim,Oak,11,,F,,1,\"32.00\n\"\r\nSharks,SHK,Amy,Lee,11,,F,,1,30.00\r\n",
         {"Sharks|Oak,Kim|1|32.00", "Sharks|Lee,Amy|1|30.00"},
         {"Sharks|Kim|Oak|32.00", "Sharks|Amy|Lee|30.00"},
         {},
         {"Sharks"}},
        {"a quote never closed on the next-to-last line",
         "Sharks,SHK,Amy,Lee,11,,F,,1,30.00\r\nSharks,SHK,Dee,\"Dow, Jr,11,,F,,1,1:07.00\r\n"
         "Sharks,SHK,Eve,Fox,11,,F,,1,1:08.00\r\n",
         {"Sharks|Lee,Amy|1|30.00", "Sharks|,Dee| | ", "Sharks|Fox,Eve|1|1:08.00"},
         {"Sharks|Amy|Lee|30.00", "Sharks|Eve|Fox|68.00"},
         {" Dee|SHK|Sharks"},
         {"Sharks"},
         "Dee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyTables({"teams", "athletes", "entries"});
        const QString path = file(c.text);
        ASSERT_TRUE(PreviewCommaEntries(path));
        EXPECT_EQ(report(S("SELECT TEAM, NAMEE, EVNUM, TIME FROM hstable ORDER BY rowid")), c.preview);

        expectImportQuestion();
        if (c.genderNote)
            expectGenderNote(c.genderNote, "");
        expectSummary(static_cast<qint32>(c.stored.size()), 0, static_cast<qint32>(c.stored.size()),
                      static_cast<qint32>(c.failed.size()));
        import(path);
        EXPECT_EQ(
            rows(S("SELECT t.NAMEE, a.FIRST, a.LAST, e.SEEDTIME FROM entries e JOIN athletes a ON a.ID = "
                   "e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB ORDER BY e.EID")),
            c.stored);
        if (!c.failed.isEmpty()) {
            EXPECT_EQ(report(S("SELECT NAMEE, EX1, TEAM FROM hstable")), c.failed);
        }
        EXPECT_EQ(rows(S("SELECT NAMEE FROM teams ORDER BY TEAMID")), c.teams);
    }
}

// Our own athlete-data export, read back into an empty copy of the meet: its quoted team and name
// come back whole. Its header line is read as data (team TEAM, athlete FIRST LAST, no event); its
// column J holds the event's description where the import reads the seed.
TEST_F(CommaImportTest, TheAthleteDataExportReadsBackWhole)
{
    exec(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (40, 'Bay, Swim Club', 'BSC')"));
    exec(S("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, IR) VALUES (41, 'Cara', 'Lee, Jr', '11', 'F', 40, "
           "'I'), (42, 'Fay', 'Gold \"Goldie\"', '12', 'F', 40, 'I')"));
    exec(S("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, RI) VALUES (41, 1, '65.32', 'I'), (41, 5, '245.50', "
           "'I'), (42, 1, '70.00', 'I')"));
    const QStringList lines = athleteDataLines();
    ASSERT_EQ(lines.size(), 4);
    const QString exported = path(S("athletes.txt"));
    ASSERT_TRUE(writeLines1252(exported, lines));
    emptyTables({"teams", "athletes", "entries"});

    expectImportQuestion();
    expectSummary(3, 0, 3, 0);
    import(exported);
    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS FROM teams ORDER BY TEAMID")),
              (QStringList{S("TEAM|INIT"), S("Bay, Swim Club|BSC")}));
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, AGE, SEX FROM athletes ORDER BY ID")),
              (QStringList{S("FIRST|LAST|AGE|F"), S("Fay|Gold \"Goldie\"|12|F"), S("Cara|Lee, Jr|11|F")}));
    EXPECT_EQ(rows(S("SELECT a.FIRST, e.EVENT, e.SEEDTIME FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                     "ORDER BY e.EID")),
              (QStringList{S("Fay|1|9999.55"), S("Cara|1|9999.55"), S("Cara|5|.95")}));
}
