/*
 * Checks the HTML results page at two levels. Plain tests hand fields to the line builders and
 * compare the text with exact column layouts. Fixture tests fill a meet database, put HTMLReport
 * into the results report slot, then either drive a full results run or call HTMLReport directly
 * on a prepared hstable, and read the written file back as lines. Prompts are queued before the
 * report runs, because it asks for the path and confirms the save on its way. One test also loads
 * the page in headless Chromium to see what the browser makes of the data, and the last checks how
 * a missing browser is reported.
 */
#include "resultsfixture.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "reports/htmlreport.h"
#include "reports/resultreports.h"
#include "store/meetstate.h"
#include "support/chromiumdom.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{

// The results web page through the results run, with "Print in HTML Format" set in its options.
class ResultsPageTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // The call hands back the procedure registered so far. It is kept so that TearDown can put
        // it back, as the registration is not part of the fixture and would carry over into later
        // tests.
        m_old = setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), &HTMLReport);
        MeetState& m = meetState();
        m.MeetHead1 = QStringLiteral("Region Five");
        m.MeetHead2 = QString();
        // END is an SQL keyword, so the column name has to stand in quotes; ORDER and NEXT are
        // quoted further down for the same reason.
        exec(QStringLiteral("UPDATE meet SET \"END\" = ?, COURSE = 'Y'"), {QDateTime(QDate(2024, 3, 16), QTime())});
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the report slot first, then the base fixture.
        setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), m_old);
        ResultsTest::TearDown();
    }

    // Two events: three girls with splits, a message, a record and a cut; a relay with four names.
    void twoEvents()
    {
        addEvent(1, "GIRLS", 50, "FREESTYLE");
        addEvent(2, "GIRLS", 200, "FREE RELAY", "1", "R");
        threeGirls(1);
        // threeGirls gives no ids back, so the girl is found by her time. This relies on one of
        // its results being 30.10.
        const qint32 ann = value(QStringLiteral("SELECT ATHLETEID FROM entries WHERE FINALTIME = '30.10'")).toInt();
        // Split times are stored as running totals, not laps: 15.00 and then 30.10. The page works
        // out the last lap itself, 30.10 - 15.00 = 15.10, and shows it in brackets.
        exec(QStringLiteral("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, 1, 'F', 1, ':15.00')"),
             {ann});
        exec(QStringLiteral("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, 1, 'F', 2, ':30.10')"),
             {ann});
        exec(QStringLiteral("INSERT INTO messages (EVENT, MESSAGE1, MESSAGE2, MESSAGE3) VALUES (1, 'Warm up first', '', '')"));
        exec(QStringLiteral("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) VALUES "
                            "(1, 'Pool', 'Mary', 'Smith', 'Dolphins', '29.32', '06', '15', '11', '')"));
        // The 30.10 swim is faster than this 31.00 cut, which is what earns the mark "a" behind
        // her time in the expected line.
        exec(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '31.00', '1', 'AAA', '')"));
        const qint32 relay = athlete(QStringLiteral("A"), QStringLiteral("Sharks"), 1, QStringLiteral("10"));
        // The id of the relay's result, not of its athlete row, is what ties the relaynames rows
        // below to this relay.
        const qint32 eid = result(relay, 2, "140.00", 1, 2, 4);
        int position = 0;
        // Each entry is "first|last". The braced list is evaluated from left to right, so each
        // swimmer is created before the position is raised; the positions run from 1 to 4.
        for (const char* n : {"Jane|Smith", "Ann|Lee", "Eve|Ray", "Flo|Orr"}) {
            const QStringList p = QString::fromLatin1(n).split('|');
            exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, 2, 'F')"),
                 {eid, athlete(p[0], p[1], 1, QStringLiteral("10")), ++position});
        }
    }

    MeetResultsOptions pageOptions(int first, int last)
    {
        MeetResultsOptions o = options(first, last);
        o.chkHTML = true;
        o.chkrecords = true;
        o.chkCuts = true;
        o.chkmessages = true;
        o.chkrelaynames = true;
        // With this value the split line carries both the running times and the lap in brackets.
        o.combosplits = 3;
        return o;
    }

    // Runs the results with the page written to `name` in the test folder; its lines.
    QStringList page(MeetResultsOptions& o, const QString& name = QStringLiteral("Results.htm"))
    {
        const QString file = path(name);
        // The answer and the expected message must be queued before run, which meets both prompts
        // while it works.
        answerSaveFile(file);
        expectMsg(QStringLiteral("Saved"), QStringLiteral("File saved as    ") + file, vb::OK);
        run(o);
        verifyPrompts();
        return fileLines(file);
    }
    QStringList fileLines(const QString& file)
    {
        QFile f(file);
        // A file that can't be opened gives an empty list, so callers guard with an ASSERT or use
        // value() before they index into the result.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        // Every LF has to belong to a CR LF pair, so both counts must agree. "a\r\nb\n" has two LF
        // but one CR LF and fails.
        EXPECT_FALSE(bytes.contains("\n") && bytes.count("\n") != bytes.count("\r\n")) << "a line without CR LF";
        QStringList lines = fromCp1252(bytes).split(QStringLiteral("\r\n"));
        // Splitting "A\r\n" gives "A" and an empty text after the last line end. Just that one
        // entry is dropped, so a real blank line at the end of the page stays visible.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Compared line by line with the golden page in the fixtures.
    void expectGolden(const QStringList& lines, const QString& golden)
    {
        const QString file = QStringLiteral(CORVALEN_FIXTURES) + QStringLiteral("/htmlreport/") + golden;
        // Being set is enough, even to an empty value. Such a run writes the golden file from the
        // current output and compares nothing, so it proves nothing about the page.
        if (qEnvironmentVariableIsSet("CORVALEN_WRITE_GOLDEN")) {
            writeLines1252(file, lines);
            return;
        }
        const std::optional<QStringList> expected = readLines1252(file);
        // ASSERT leaves just this helper; the calling test goes on after it.
        ASSERT_TRUE(expected.has_value()) << file.toStdString();
        // The loop runs to the longer of the two lists. value() gives an empty text past the end,
        // so a surplus line with text in either list is reported instead of being passed over or
        // read out of range.
        for (int i = 0; i < std::max(lines.size(), expected->size()); ++i)
            EXPECT_EQ(lines.value(i), expected->value(i)) << golden.toStdString() << " line " << i + 1;
    }

private:
    // The procedure that held the report slot before SetUp, owed back in TearDown.
    ResultsReportProc m_old;
};

} // namespace

TEST(ResultsPageLines, TheResultLineKeepsItsColumns)
{
    const QString line = htmlResultLine("1", "Ann Lee", "10", "Sharks", "30.10", "*a", false);
    // The columns add up as 5 blanks, place 4, name 25, age 4, team 20 and time 10, the time
    // right-aligned: 68. The marks follow without padding, so "*a" makes 70.
    EXPECT_EQ(line.size(), 70);
    EXPECT_EQ(line, QStringLiteral("     1   Ann Lee                  10  Sharks                   30.10*a"));
    // Long texts are cut to their columns; the marks to 4.
    const QString longest =
        htmlResultLine("12345", QString(30, 'N'), "123456", QString(30, 'T'), "1:02:03.45", "*abcdef", false);
    // Each text here is longer than its column except the time, which fills its 10 exactly. No
    // column pushes the next one to the right: the line is 68 + 4 = 72 characters.
    EXPECT_EQ(longest, QStringLiteral("     1234") + QString(25, 'N') + "1234" + QString(20, 'T') + "1:02:03.45*abc");
    // In heat mode a DQ or a scratch loses its place column.
    EXPECT_EQ(htmlResultLine("3", "Bo", "9", "Rays", "DQ", "", true).mid(5, 4), QStringLiteral("    "));
    EXPECT_EQ(htmlResultLine("3", "Bo", "9", "Rays", "scr", "", true).mid(5, 4), QStringLiteral("    "));
    // Outside heat mode the same DQ keeps its place. mid(5, 4) picks the place column behind the
    // five leading blanks.
    EXPECT_EQ(htmlResultLine("3", "Bo", "9", "Rays", "DQ", "", false).mid(5, 4), QStringLiteral("3   "));
}

// The first name decides: when it is empty or blank there are no lines, even if the other three
// are filled. Otherwise two lines come back, names one and two on the first, three and four on the
// second; an empty second pair still gives 40 blanks.
TEST(ResultsPageLines, RelayNamesStandTwoToALine)
{
    const QString twenty = QStringLiteral("Abcdefghijklmnopqrst");
    struct Case {
        QStringList names;
        QStringList lines;
    } cases[] = {
        {{"", "Bo Ray", "Cy Orr", "Di Fox"}, {}},
        {{"   ", "Bo Ray", "", ""}, {}},
        {{"Jo Ames", "", "", ""}, {QString(10, ' ') + "Jo Ames" + QString(23, ' '), QString(40, ' ')}},
        {{twenty, twenty, twenty, twenty},
         {QString(10, ' ') + twenty + QString(10, ' ') + twenty, QString(10, ' ') + twenty + QString(10, ' ') + twenty}},
        {{"Ann Lee", "Mary Smithers", "Eve Ray", "Flo Orrr"},
         {QString(10, ' ') + "Ann Lee" + QString(23, ' ') + "Mary Smithers",
          QString(10, ' ') + "Eve Ray" + QString(23, ' ') + "Flo Orrr"}},
        {{"  Lead", QString(30, 'x'), "", ""},
         {QString(10, ' ') + "  Lead" + QString(19, ' ') + QString(5, ' ') + QString(25, 'x'), QString(40, ' ')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlRelayLines(c.names[0], c.names[1], c.names[2], c.names[3]), c.lines) << c.names.join('|').toStdString();
    // Each line is 10 blanks, the left name in 25 columns, a gap of 5 and the right name, cut to
    // 25 but not padded. "Mary Smithers" has 13 letters, so 10 + 25 + 5 + 13 = 53; "Flo Orrr" has
    // 8, which gives 48.
    EXPECT_EQ(cases[4].lines[0].size(), 53);
    EXPECT_EQ(cases[4].lines[1].size(), 48);
}

TEST(ResultsPageLines, SplitsFillLinesOfEightInTenColumns)
{
    // Builds the 66 fields the function takes, all empty but the given ones. The numbers count
    // from 1, hence n - 1.
    const auto fields = [](std::initializer_list<std::pair<int, const char*>> set) {
        QStringList f;
        for (int i = 0; i < 66; ++i)
            f << QString();
        for (const auto& [n, v] : set)
            f[n - 1] = QString::fromLatin1(v);
        return f;
    };
    // Fields are grouped by number, 1 to 8, 9 to 16 and so on, and blank ones take up no room.
    // Fields 3 and 5 therefore stand side by side, while 12 belongs to the second group and starts
    // a new line.
    EXPECT_EQ(htmlSplitLines(fields({{3, "28.50"}, {5, "1:01.30"}, {12, "2:05.10"}})),
              QStringList({"     28.50   1:01.30", "   2:05.10"}));
    // A field is trimmed and then right-aligned in 10 columns, and one that is too long keeps its
    // right end: "12345678901:23" becomes "5678901:23". The field of blanks counts as empty.
    EXPECT_EQ(htmlSplitLines(fields({{1, "Splits: "}, {2, "   "}, {3, "12345678901:23"}})),
              QStringList({"   Splits:5678901:23"}));
    // The eight groups before field 65 are empty and leave no blank lines behind.
    EXPECT_EQ(htmlSplitLines(fields({{65, "16:15.00"}, {66, "16:30.00"}})),
              QStringList({"  16:15.00  16:30.00"}));
    EXPECT_TRUE(htmlSplitLines(fields({})).isEmpty());
    QStringList all;
    for (int i = 1; i <= 66; ++i)
        all << QStringLiteral("%1.00").arg(i);
    const QStringList lines = htmlSplitLines(all);
    // 66 fields make 8 full lines of 8 and a ninth with the last 2. ASSERT stops here on a
    // different count, before lines[8] is read.
    ASSERT_EQ(lines.size(), 9);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[i].size(), 80);
    EXPECT_EQ(lines[8], QStringLiteral("     65.00     66.00"));
}

TEST(ResultsPageLines, DataTextsAreEscaped)
{
    // An ampersand has to be escaped without touching the entities made from the other characters;
    // otherwise "<" would end up as "&amp;lt;".
    EXPECT_EQ(pageText(QStringLiteral("A & B <i>\"x\"</i>")),
              QStringLiteral("A &amp; B &lt;i&gt;&quot;x&quot;&lt;/i&gt;"));
}

TEST_F(ResultsPageTest, TheGoldenPagesWithAndWithoutHeats)
{
    twoEvents();
    MeetResultsOptions o = pageOptions(1, 2);
    const QStringList lines = page(o);
    expectGolden(lines, QStringLiteral("twoevents.htm"));
    // The run must leave the score output mode at 0, because it is shared state that outlives the
    // run.
    EXPECT_EQ(meetState().ScoreOutputMode, 0);
    // The first girl's line with her cut mark, her "BOTH" split line, and the relay's two name lines.
    const int ann = static_cast<int>(
        lines.indexOf(QStringLiteral("     1   Ann1 Lee                     SHK                      30.10a")));
    // indexOf gives -1 when the line is missing; stopping here keeps lines[ann + 1] from reading
    // the wrong line.
    ASSERT_GT(ann, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[ann + 1], QStringLiteral("   Splits:     15.00     30.10   [15.10]"));
    // The run keeps each name in 20 characters: both stand in the line as stored.
    EXPECT_TRUE(lines.contains(QString(10, ' ') + QStringLiteral("Smith,Jane").leftJustified(25) + QString(5, ' ') +
                               QStringLiteral("Lee,Ann").leftJustified(20)));

    // page takes the options by reference and passes them to the run, so the second run starts
    // from a fresh set.
    o = pageOptions(1, 2);
    o.chkheatresults = true;
    expectGolden(page(o, QStringLiteral("Heats.htm")), QStringLiteral("twoevents-heats.htm"));
}

TEST_F(ResultsPageTest, TheIndexClosesAnOddRowAndAnEmptyTableEndsAfterIt)
{
    for (qint16 n = 1; n <= 3; ++n)
        addEvent(n, "GIRLS", 50, "FREESTYLE");
    Database& report = *meetState().ReportDatabase;
    // With no rows there are no event sections, so what is left is the page head and the index of
    // events.
    report.execute(QStringLiteral("DELETE FROM hstable"));
    const QString file = path(QStringLiteral("Empty.htm"));
    const auto write = [&](qint16 last) {
        MeetResultsOptions o = options(1, last);
        o.chkHTML = true;
        // HTMLReport is called here without the results run, so the test fills in the output path
        // and the index range itself.
        MeetResultsState s;
        s.OutputPath = file;
        s.FirstIndex = 1;
        s.LastIndex = last;
        s.IndexStep = 1;
        expectMsg(QStringLiteral("Saved"), QStringLiteral("File saved as    ") + file, vb::OK);
        HTMLReport(o, s, context);
        verifyPrompts();
        return fileLines(file);
    };
    const QString font = QStringLiteral("<Font face = \"Arial, sans - serif\" size=\"1\">");
    QStringList lines = write(3);
    // Guards the reads at size() - 2 and size() - 3 below.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.first(), QStringLiteral("<HTML>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</TABLE>"));
    // The index puts two events in a row. Event 3 stands alone in the second row, so that row is
    // closed by a line of its own before the table ends.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("</font/td/tr>"));
    EXPECT_TRUE(lines[lines.size() - 3].startsWith(QStringLiteral("<tr><td WIDTH=\"80\">") + font +
                                                   QStringLiteral("<A href=\"#3\">Ev# 3 GIRLS </a></font/td><td WIDTH=\"280\">") + font +
                                                   QStringLiteral("9-10 50Y FREESTYLE ")))
        << lines[lines.size() - 3].toStdString();
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("Top of Page")));

    lines = write(2);
    EXPECT_EQ(lines.last(), QStringLiteral("</TABLE>"));
    // With two events the row is full: the second cell carries the row's closing tags itself and
    // no extra closing line follows.
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("</font/td><td WIDTH=\"80\">") + font +
                                                   QStringLiteral("<A href=\"#2\">")));
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(QStringLiteral("</font/td/tr>")));
}

// Rows as the run leaves them, written straight into the report table: the event table's rows, the
// group headings and an event number that names no event.
TEST_F(ResultsPageTest, TheEventTableAndTheGroupHeadingsFollowTheRows)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE", "5");
    Database& report = *meetState().ReportDatabase;
    report.execute(QStringLiteral("DELETE FROM hstable"));
    const QString insert = QStringLiteral("INSERT INTO hstable (\"ORDER\", \"NEXT\", EVNUM, EVENT, HEAT, LANE, NAMEE, AGE, "
                                          "TEAM, TIME, REC, MESSAGE1, RECORD1, RECORD2, cut1) "
                                          "VALUES (?, 1, ?, ?, ?, ?, ?, '10', 'SHK', ?, '', ?, ?, ?, ?)");
    // The HEAT value picks the heading: 999 gives CHAMPIONSHIP FINAL and 888 CONSOLATION FINAL.
    // The message, record and cut texts stand on the event's first row and are expected once, in
    // the table under its title.
    report.execute(insert, {1, "1", "GIRLS 50 FREE", "999", "1", "Ann Lee", "30.10", "Warm up", "POOL 29.00", "TEAM 29.50",
                            "AAA 31.00"});
    report.execute(insert, {1, "1", "", "999", "2", "Bea Kim", "31.10", "", "", "", ""});
    report.execute(insert, {1, "1", "", "888", "3", "Cyd Day", "32.10", "", "", "", ""});
    report.execute(insert, {2, "-2", "Women 25-29 50 FREE", "1", "1", "Old Timer", "40.00", "", "", "", ""});
    // The other rows have SHK as their team, so the word "Sharks" could reach the page from this
    // row alone.
    report.execute(QStringLiteral("INSERT INTO hstable (\"ORDER\", \"NEXT\", EVNUM, NAMEE) VALUES (3, 555, '1', 'Sharks')"));
    MeetResultsOptions o = options(1, 1);
    o.chkHTML = true;
    MeetResultsState s;
    s.OutputPath = path(QStringLiteral("Rows.htm"));
    s.FirstIndex = 1;
    s.LastIndex = 1;
    expectMsg(QStringLiteral("Saved"), QStringLiteral("File saved as    ") + s.OutputPath, vb::OK);
    HTMLReport(o, s, context);
    const QStringList lines = fileLines(s.OutputPath);
    const QString font = QStringLiteral("<font face=\"Arial, sans - serif\" size=\"2\">");
    // The title is built from the event itself, with its ages and course, and not from the row's
    // own text "GIRLS 50 FREE".
    const int title = static_cast<int>(lines.indexOf(QStringLiteral(
        "<TR><TD ALIGN=center COLSPAN=6 BGCOLOR=lightblue>Event 1 GIRLS  9-10      50Y       FREESTYLE           </td></tr>")));
    ASSERT_GT(title, 0) << lines.join('\n').toStdString();
    // The 17 lines run from the message to the end of the second row's heading, so they show that
    // the heading comes again for Bea although her heat is the same as Ann's.
    EXPECT_EQ(lines.mid(title + 1, 17),
              QStringList({"<TR><TD ALIGN=left COLSPAN=6 BGCOLOR=lightyellow>" + font + "Warm up</font/td/tr>",
                           "<TR><TD ALIGN=left COLSPAN=6 BGCOLOR=lightyellow>" + font + "POOL 29.00</font></td></tr>",
                           "<TR><TD ALIGN=left COLSPAN=6 BGCOLOR=lightyellow>" + font + "TEAM 29.50</font/td/tr>",
                           "<TR><TD ALIGN=left COLSPAN=6 BGCOLOR=lightyellow>" + font + "AAA 31.00</font/td/tr>",
                           "</table>", "</font></PRE>",
                           // the championship final, headed on each of its rows
                           "</font></PRE>", "<table align=center >",
                           "<tr><td ALIGN=left COLSPAN=6 BGCOLOR=yellow>CHAMPIONSHIP FINAL</font></td></tr>", "</table>",
                           "</font></PRE>", "<PRE>",
                           "     1   Ann Lee                  10  SHK                      30.10",
                           "</font></PRE>", "<table align=center >",
                           "<tr><td ALIGN=left COLSPAN=6 BGCOLOR=yellow>CHAMPIONSHIP FINAL</font></td></tr>",
                           "</table>"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("<tr><td ALIGN=left COLSPAN=6  BGCOLOR=yellow>CONSOLATION FINAL</td/tr>")));
    // A row of no event of the list takes its own event text; the team-score row is left out.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("<TR><TD ALIGN=center COLSPAN=6 BGCOLOR=lightblue>Event -2 Women 25-29 50 FREE</td></tr>")));
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("Sharks")));
}

TEST_F(ResultsPageTest, ADefinedSequenceListsItsEventsInItsOrder)
{
    twoEvents();
    exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (4, 'Day 1', 1)"));
    // The sequence turns the numbers round: event 2 comes first and event 1 second, so an index in
    // plain event order would fail below.
    exec(QStringLiteral("INSERT INTO allsequences (Sequ, \"ORDER\", evnum, PF) VALUES (4, 1, 2, 'F')"));
    exec(QStringLiteral("INSERT INTO allsequences (Sequ, \"ORDER\", evnum, PF) VALUES (4, 2, 1, 'F')"));
    MeetResultsOptions o = pageOptions(1, 2);
    o.optnumbers = 4;
    // The choice is the name padded to 40 characters with the sequence id behind it. The id, 4
    // here, has to match the SID inserted above.
    o.ComboSequences = QStringLiteral("Day 1").leftJustified(40) + QStringLiteral("4");
    const QStringList lines = page(o);
    const int index = static_cast<int>(lines.indexOf(QStringLiteral("<TABLE align=center  cellspacing=\"0\" cellpadding=\"0\">")));
    ASSERT_GT(index, 0);
    // The two index cells of a row are written on lines of their own, so the first event is on
    // index + 1 and the second on index + 2.
    EXPECT_TRUE(lines[index + 1].contains(QStringLiteral("<A href=\"#2\">Ev# 2 "))) << lines[index + 1].toStdString();
    EXPECT_TRUE(lines[index + 2].contains(QStringLiteral("<A href=\"#1\">Ev# 1 "))) << lines[index + 2].toStdString();
    // Every index entry has its anchor.
    EXPECT_TRUE(lines.contains(QStringLiteral("<A NAME=\"1\"></A>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<A NAME=\"2\"></A>")));
}

// A multi-age event is stored as one events row per sub group: the event list names it once, and no
// number the meet has no event of, in event order and in the publication order alike. Each entry has
// its anchor.
TEST_F(ResultsPageTest, TheEventListNamesEachEventOnce)
{
    for (const char* sub : {"A", "B"})
        addEvent(7, "GIRLS", 50, "FREESTYLE", "1", "I", "9", "12", QString::fromLatin1(sub), "YES");
    // Both rows share the range 9 to 12 as event 7; this splits it into 9-10 for sub group A and
    // 11-12 for B.
    exec(QStringLiteral("UPDATE events SET subLow = CASE SUB WHEN 'A' THEN '9' ELSE '11' END, "
                        "subHigh = CASE SUB WHEN 'A' THEN '10' ELSE '12' END WHERE EVENTNUM = 7"));
    result(athlete(QStringLiteral("Amy"), QStringLiteral("Tot"), 1, QStringLiteral("9")), 7, "36.00", 1, 1, 1,
           {{"MULTI", 1}});
    result(athlete(QStringLiteral("Bea"), QStringLiteral("Kim"), 1, QStringLiteral("11")), 7, "33.00", 1, 1,
           2, {{"MULTI", 2}});
    // Number 8 is left out on purpose of the range 7 to 9 used below, so a list that just counted
    // through the range would show it.
    addEvent(9, "BOYS", 50, "FREESTYLE");
    result(athlete(QStringLiteral("Al"), QStringLiteral("Day"), 1, QStringLiteral("10"), QStringLiteral("M")),
           9, "35.00", 1, 1, 1);
    for (const qint16 order : {1, 5}) {
        SCOPED_TRACE(order);
        MeetResultsOptions o = options(7, 9);
        o.chkHTML = true;
        o.optnumbers = order;
        // The publication order also needs a number to start from.
        if (order == 5)
            o.txtstartnum = QStringLiteral("1");
        const QStringList lines = page(o);
        // Repeats are kept, so an event listed once per sub group would show up as 7, 7, 9.
        QStringList listed;
        static const QRegularExpression entry(QStringLiteral("<A href=\"#(-?\\d+)\">Ev# "));
        for (const QString& l : lines)
            for (auto it = entry.globalMatch(l); it.hasNext();)
                listed << it.next().captured(1);
        EXPECT_EQ(listed, QStringList({"7", "9"})) << lines.join('\n').toStdString();
        for (const QString& n : listed)
            EXPECT_TRUE(lines.contains(QStringLiteral("<A NAME=\"%1\"></A>").arg(n))) << n.toStdString();
    }
}

TEST_F(ResultsPageTest, AfterTheScorePageTheResultsFollowInTheSameFile)
{
    twoEvents();
    // Stands in for the scoring screen. The run has to switch the output mode to 1 and set the
    // path before it calls this, and the results are then added behind whatever was written there.
    context.scoringScreen = [] {
        EXPECT_EQ(meetState().ScoreOutputMode, 1);
        writeText1252(meetState().ScoreHtmlPath,
                      QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Spring Open</TITLE>\r\n</HEAD>\r\nMeet Scores\r\n"));
    };
    MeetResultsOptions o = pageOptions(1, 2);
    o.chkteamscores = true;
    const QStringList lines = page(o, QStringLiteral("Both.htm"));
    ASSERT_GT(lines.size(), 6);
    // The results part starts straight after the last score line, without a second head.
    EXPECT_EQ(lines.mid(0, 6), QStringList({"<HTML>", "<HEAD>", "<TITLE>Spring Open</TITLE>", "</HEAD>", "Meet Scores",
                                            "<P ALIGN=center>"}));
    EXPECT_EQ(lines.count(QStringLiteral("<HTML>")), 1);
    EXPECT_EQ(meetState().ScoreOutputMode, 0);

    // No score page written: the results part alone, without a head.
    context.scoringScreen = [] {};
    // Clears the way so that the first line read below can't come from a file left there earlier.
    QFile::remove(path(QStringLiteral("Alone.htm")));
    o = pageOptions(1, 2);
    o.chkteamscores = true;
    EXPECT_EQ(page(o, QStringLiteral("Alone.htm")).value(0), QStringLiteral("<P ALIGN=center>"));
}

TEST_F(ResultsPageTest, AFileThatCannotBeWrittenIsToldAndTheModeGoesBack)
{
    twoEvents();
    MeetResultsOptions o = pageOptions(1, 2);
    // The parent folders don't exist, so the file can't be created.
    const QString file = path(QStringLiteral("missing/folder/Results.htm"));
    answerSaveFile(file);
    expectMsg(QString::fromLatin1(htmlmsg::FailedTitle), QString::fromLatin1(htmlmsg::Failed).arg(file), vb::OK);
    // run is called directly because page would expect the "Saved" message, and here the failure
    // message has to come in its place.
    run(o);
    // The mode has to return to 0 on the failing path too, or a later score output would still see
    // the run's setting.
    EXPECT_EQ(meetState().ScoreOutputMode, 0);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ResultsPageTest, MastersGroupsAreHeadedWhereTheyChange)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    for (const char* g : {"I|25|29", "I|30|34"}) {
        const QStringList p = QString::fromLatin1(g).split('|');
        exec("INSERT INTO agegroups (IR, LOW, HI) VALUES (?, ?, ?)", {p[0], p[1], p[2]});
    }
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    // The key holds the sex, the lower age of the group and the place. Ann at 26 and Bea at 27
    // share 25, while Cyd at 31 falls under 30; the heading text takes its upper age from
    // agegroups.
    result(athlete("Ann", "Lee", 1, "26"), 1, "30.00", 1, 1, 1, {{"MASTERSPLACE", "F    25     1"}});
    result(athlete("Bea", "Kim", 1, "27"), 1, "31.00", 2, 1, 2, {{"MASTERSPLACE", "F    25     2"}});
    result(athlete("Cyd", "Day", 1, "31"), 1, "32.00", 1, 1, 3, {{"MASTERSPLACE", "F    30     1"}});
    MeetResultsOptions o = pageOptions(1, 1);
    const QStringList lines = page(o);
    const QString wheat = QStringLiteral("<tr><td ALIGN=left COLSPAN=6 BGCOLOR=wheat><font face=\"courier new\"> <font "
                                         "size =\"2\">%1</font></font></td></tr></table>");
    // Two rows belong to this group, so a count of 1 shows that the heading is written at the
    // change of group and not on each row.
    EXPECT_EQ(lines.count(wheat.arg(QStringLiteral("Women 25-29"))), 1);
    EXPECT_EQ(lines.count(wheat.arg(QStringLiteral("Women 30-34"))), 1);
    const int first = static_cast<int>(lines.indexOf(wheat.arg(QStringLiteral("Women 25-29"))));
    // Makes sure there are three lines before the heading for mid to take.
    ASSERT_GT(first, 3);
    EXPECT_EQ(lines.mid(first - 3, 3), QStringList({"</table>", "</pre>", "<table><align=center >"}));
}

TEST_F(ResultsPageTest, NamesFromTheDataStayTextInTheBrowser)
{
    const QString script = QStringLiteral("<script>alert(1)</script>");
    // Markup goes into each kind of text the page prints: meet name, heading, team, athlete names
    // and message.
    meetState().MeetName = script;
    meetState().MeetHead1 = QStringLiteral("A & B");
    exec(QStringLiteral("UPDATE teams SET NAMEE = 'A & B', INITIALS = '<b>' WHERE TEAMID = 1"));
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    result(athlete(QStringLiteral("<script>x()"), QStringLiteral("</script>"), 1), 1, "30.10", 1, 1, 1);
    result(athlete(QStringLiteral("Pre"), QStringLiteral("</PRE>"), 1), 1, "31.10", 2, 1, 2);
    exec(QStringLiteral("INSERT INTO messages (EVENT, MESSAGE1, MESSAGE2, MESSAGE3) VALUES (1, ?, '', '')"), {script});
    MeetResultsOptions o = pageOptions(1, 1);
    // With this option the result lines carry the team's NAMEE, which is how "A & B" gets into the
    // preformatted block checked below.
    o.optteam = 2;
    const QString file = path(QStringLiteral("Browser.htm"));
    page(o, QStringLiteral("Browser.htm"));

    // The macro leaves the test when there is no browser, so it has to stand directly in the test
    // body.
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QString why;
    bool missing = false;
    const QString dom = chromiumDom(file, why, missing);
    ASSERT_FALSE(dom.isEmpty()) << why.toStdString();
    // Only the page's own elements (the page's "<align=...>" tags are elements of that odd name).
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z][A-Za-z0-9]*)"));
    // The browser adds some of these itself when it parses the page, tbody for one, so the list is
    // that of the parsed document and not of the written file.
    const QSet<QString> own = {"html", "head", "title", "body", "p", "a", "big", "b", "font", "hr", "table",
                               "tbody", "tr", "td", "pre", "align"};
    QSet<QString> found;
    // In the parsed document, escaped text still reads "&lt;" and doesn't match; a name found here
    // is a real element. Closing tags don't match either, as a letter must follow the "<".
    for (auto it = tag.globalMatch(dom); it.hasNext();)
        found.insert(it.next().captured(1).toLower());
    for (const QString& name : found)
        EXPECT_TRUE(own.contains(name)) << "element <" << name.toStdString() << "> came from the data";
    EXPECT_FALSE(found.contains(QStringLiteral("script")));
    EXPECT_TRUE(dom.contains(QStringLiteral("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>")));
    EXPECT_TRUE(dom.contains(QStringLiteral("A &amp; B</font>")));
    // The result lines stay in their preformatted block, the "</PRE>" name with them.
    static const QRegularExpression pre(QStringLiteral("<pre>(.*?)</pre>"), QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (auto it = pre.globalMatch(dom); it.hasNext();)
        blocks << it.next().captured(1);
    ASSERT_FALSE(blocks.isEmpty()) << dom.toStdString();
    const QString results = blocks.join(QString());
    // Had the name gone through as a tag, the parser would have closed the block there, and
    // neither this text nor the lines after it would be inside.
    EXPECT_TRUE(results.contains(QStringLiteral("&lt;/pre&gt;"), Qt::CaseInsensitive)) << results.toStdString();
    EXPECT_TRUE(results.contains(QStringLiteral("&lt;script&gt;x()"), Qt::CaseInsensitive)) << results.toStdString();
    EXPECT_TRUE(results.contains(QStringLiteral("A &amp; B"))) << results.toStdString();
    // The event's table holds its title and the message as text.
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;</font>")));
}

namespace
{
// The macro returns from the function it stands in. With a function of its own, the failure can be
// caught by EXPECT_FATAL_FAILURE while the calling test carries on.
void needsChromium()
{
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
}

// Puts an environment variable back as it was.
struct KeptVariable {
    // qgetenv gives an empty value both for an unset variable and for one set to nothing, so
    // whether it was set is kept apart.
    explicit KeptVariable(const char* name)
        : name(name), was(qEnvironmentVariableIsSet(name)), value(qgetenv(name))
    {
    }
    ~KeptVariable()
    {
        if (was)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Just the pointer is kept, so the name must outlive the object; string literals do.
    const char* name;
    bool was;
    QByteArray value;
};
} // namespace

// In CI (CI=true), where ./run test installs Chromium, a browser test without it fails; elsewhere
// it is skipped.
TEST(BrowserTests, InCiAMissingChromiumIsAFailureNotASkip)
{
    // Both are restored when the test ends, also after a failed check, so the changes below don't
    // reach other tests.
    const KeptVariable ci("CI");
    const KeptVariable browser("CORVALEN_TEST_CHROMIUM");
    qputenv("CORVALEN_TEST_CHROMIUM", "/nonexistent/chromium");
    // A configured path that doesn't exist must give no browser at all, even on a machine that has
    // one installed.
    EXPECT_TRUE(chromiumPath().isEmpty());
    qputenv("CI", "true");
    EXPECT_TRUE(chromiumRequired());
    EXPECT_FATAL_FAILURE(needsChromium(), "headless Chromium (Debian package chromium) is missing");
    // The value counts, not just the presence of the variable: "false" makes the browser as
    // optional as an unset CI does.
    qputenv("CI", "false");
    EXPECT_FALSE(chromiumRequired());
    qunsetenv("CI");
    EXPECT_FALSE(chromiumRequired());
}
