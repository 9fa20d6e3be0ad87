#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "scoring/hpprint.h"
#include "scoring/scorefiles.h"
#include "scoring/teamprint.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/chromiumdom.h"
#include "support/seamanswer.h"
#include "support/testmeet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A team line of the print layout: name, the event's points, male, place, female, place, combined,
// place.
QString teamLine(const char* name, const char* event, const char* male, const char* malePlace,
                 const char* female, const char* femalePlace, const char* combined, const char* combinedPlace)
{
    const auto r10 = [](const char* t) { return rightIn10(QString::fromLatin1(t)); };
    const auto l5 = [](const char* t) { return QString::fromLatin1(t).leftJustified(5); };
    return QString::fromLatin1(name).leftJustified(20, QLatin1Char(' '), true) + r10(event) + r10(male) +
           l5(malePlace) + r10(female) + l5(femalePlace) + r10(combined) + l5(combinedPlace);
}

// The printer as the printouts use it, recorded: "H12" a page heading, "B"/"b" bold on and off,
// "|text" a line, "NEW" a new page, "END" the end of the document.
class RecordingPrinter : public LegacyPrintSurface
{
public:
    void pageHeader(double fontSize, qint16& page) override
    {
        log << QStringLiteral("H%1/%2").arg(fontSize).arg(page);
        if (failHeading)
            page = 11111;
        size = fontSize;
    }
    double textHeight() override { return size == 10 ? 200 : 240; }
    double scaleHeight() override { return scale; }
    void setFontSize(double points) override { size = points; }
    void setBold(bool bold) override
    {
        if (bold != isBold)
            log << (bold ? QStringLiteral("B") : QStringLiteral("b"));
        isBold = bold;
    }
    void printLine(const QString& text) override { log << QLatin1Char('|') + text; }
    void newPage() override { log << QStringLiteral("NEW"); }
    void endDoc() override { log << QStringLiteral("END"); }

    QStringList log;
    double scale = 4720; // 10 lines a page at size 10: (4720 - 800 - 800 - 720) / 200 - 2
    double size = 10;
    bool isBold = false;
    bool failHeading = false;
};

class TeamPrintTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        setupValue(SetupMeetName) = QStringLiteral("Spring Open");
        setupValue(SetupMeetDate) = QStringLiteral("May 1");
        setupValue(SetupLegacyLabelMode) = QStringLiteral("51");
        in.eventNumber = 12;
        in.eventLine =
            QStringLiteral("GIRLS     9 10  100 FREESTYLE").leftJustified(47) + QStringLiteral("Y");
        in.lines = {teamLine("Sharks", "12.0", "40", "2", "10", "3", "50", "1")};
        state.PrintDestination = QStringLiteral("PRINTER");
        state.PrintCopies = 1;
        state.ScoreReportKind = 1;
        state.ScoreKind = 1;
    }
    // Ties 50, 40, 40, 30 in the combined column.
    QStringList fourTeams()
    {
        return {teamLine("Ayr", "", "20", "", "30", "", "50", ""),
                teamLine("Bee", "", "20", "", "20", "", "40", ""),
                teamLine("Cob", "", "10", "", "30", "", "40", ""),
                teamLine("Dun", "", "0", "", "30", "", "30", "")};
    }
    QString title()
    {
        return QStringLiteral("     Team Scores for Event #12 ") + EventLineTitle(in.eventLine);
    }
    QStringList lineLog(const RecordingPrinter& p)
    {
        QStringList out;
        for (const QString& l : p.log)
            if (l.startsWith(QLatin1Char('|')))
                out << l.mid(1);
        return out;
    }

    TeamPrintInputs in;
    PrintingState state;
};

TEST_F(TeamPrintTest, TheTeamLineInEachForm)
{
    EXPECT_EQ(teamLines(state, in, LegacyForm::Printer).value(0),
              QStringLiteral(
                  "   1 Sharks                   12.0       40.0  (2)       10.0  (3)       50.0  (1)   "));
    EXPECT_EQ(
        teamLines(state, in, LegacyForm::LinePrinter).value(0),
        QStringLiteral("  1 Sharks                  12.0      40.0  (2)      10.0  (3)      50.0  (1)  "));
    EXPECT_EQ(
        teamLines(state, in, LegacyForm::File).value(0),
        QStringLiteral("   1 Sharks                   12.0       40.0  (2)       10.0  (3)       50.0"));
    // 0 points written with a point: 0.0 on paper, blank in the file.
    in.lines = {teamLine("Zero", "0.0", "", "", "", "", "0", "5")};
    EXPECT_EQ(teamLines(state, in, LegacyForm::Printer).value(0),
              QStringLiteral("   1 Zero                      0.0") + blanks(35) +
                  QStringLiteral("     0.0  (5)   "));
    EXPECT_EQ(teamLines(state, in, LegacyForm::File).value(0), QStringLiteral("   1 Zero") + blanks(17) +
                                                                   blanks(11) + blanks(32) +
                                                                   QStringLiteral("     0.0"));
    // A total of a million or more keeps its rightmost 8 characters.
    in.lines = {teamLine("Big", "", "1234567", "1", "", "", "1234567", "1")};
    EXPECT_EQ(teamLines(state, in, LegacyForm::Printer).value(0).mid(37, 8), QStringLiteral("234567.0"));
}

TEST_F(TeamPrintTest, PlacesShareTiesByTextAndTheKindsChooseLinesAndColumns)
{
    in.lines = fourTeams();
    state.ScoreReportKind = 2;
    const struct {
        int kind;
        const char* places;
    } cases[] = {{1, "1224"}, {2, "113"}, {3, "1233"}, {5, "1234"}};
    for (const auto& c : cases) {
        state.ScoreKind = c.kind;
        QString places;
        for (const QString& l : teamLines(state, in, LegacyForm::Printer))
            places += l.left(4).trimmed();
        if (c.kind == 5) {
            EXPECT_TRUE(teamLines(state, in, LegacyForm::Printer).isEmpty()) << "a totals report of no kind";
            state.ScoreReportKind = 1;
            places.clear();
            for (const QString& l : teamLines(state, in, LegacyForm::Printer))
                places += l.left(4).trimmed();
        }
        EXPECT_EQ(places, QString::fromLatin1(c.places)) << c.kind;
    }
    // Male totals only: the female column is blank and the line ends after it.
    state.ScoreReportKind = 2;
    state.ScoreKind = 2;
    EXPECT_EQ(teamLines(state, in, LegacyForm::Printer).value(0),
              QStringLiteral("   1 Ayr") + blanks(18) + blanks(11) + QStringLiteral("    20.0") + blanks(8) +
                  blanks(16));
    // Equal values written differently are not tied.
    in.lines = {teamLine("A", "", "", "", "", "", "40", ""), teamLine("B", "", "", "", "", "", "40.0", "")};
    state.ScoreKind = 1;
    EXPECT_EQ(teamLines(state, in, LegacyForm::Printer).value(1).left(4), QStringLiteral("   2"));
}

TEST_F(TeamPrintTest, TheColumnHeadingsOfEachReport)
{
    const struct {
        int report, kind;
        LegacyForm form;
        const char* heading;
    } cases[] = {
        {1, 0, LegacyForm::Printer,
         "PLACE     TEAM            THIS EVENT       MALE PLACE  FEMALE PLACE   COMBINED"},
        {1, 0, LegacyForm::File,
         "PLACE     TEAM            THIS EVENT       MALE PLACE  FEMALE PLACE   COMBINED"},
        {2, 1, LegacyForm::Printer,
         "PLACE     TEAM                         MALE PLACE      FEMALE PLACE   COMBINED"},
        {2, 1, LegacyForm::File,
         "PLACE     TEAM                             MALE PLACE  FEMALE PLACE   COMBINED"},
        {2, 2, LegacyForm::LinePrinter, "PLACE     TEAM                         MALE SCORES"},
        {2, 2, LegacyForm::File, "PLACE     TEAM                             MALE SCORES"},
        {2, 3, LegacyForm::Printer, "PLACE     TEAM                                         FEMALE SCORES"},
        {2, 9, LegacyForm::Printer, ""},
        {0, 1, LegacyForm::Printer, ""},
    };
    for (const auto& c : cases) {
        state.ScoreReportKind = c.report;
        state.ScoreKind = c.kind;
        EXPECT_EQ(teamHeading(state, c.form), QString::fromLatin1(c.heading)) << c.report << c.kind;
    }
}

TEST_F(TeamPrintTest, ThePrinterFormBreaksThePageAtItsLengthLessOneAndEndsTheDocument)
{
    for (int t = 0; t < 8; ++t)
        in.lines << teamLine("Team", "", "", "", "", "", "1", "");
    in.lines.removeFirst();
    RecordingPrinter p;
    ASSERT_TRUE(printteamscores(state, in, &p));
    EXPECT_EQ(state.PrintPageLength, 10);
    // Title, blank and heading count 3: the sixth team line brings the page to 9.
    const QStringList expectedStart{
        "H10/1",
        QLatin1Char('|') + title(),
        "|",
        "B",
        "|PLACE     TEAM            THIS EVENT       MALE PLACE  FEMALE PLACE   COMBINED",
        "b",
        "|"};
    EXPECT_EQ(p.log.mid(0, 7), expectedStart);
    EXPECT_EQ(p.log.mid(7 + 6, 1), QStringList({"NEW"}));
    EXPECT_EQ(p.log.mid(7 + 6 + 3), QStringList({"END"})) << "two more lines, then the end";
    EXPECT_EQ(state.PrintPageNumber, 2);
    EXPECT_EQ(state.PrintLineCount, 2);

    // Copies 0: nothing at all. A heading that cannot be printed stops at once without ending.
    RecordingPrinter none;
    state.PrintCopies = 0;
    ASSERT_TRUE(printteamscores(state, in, &none));
    EXPECT_TRUE(none.log.isEmpty());
    RecordingPrinter failing;
    failing.failHeading = true;
    state.PrintCopies = 2;
    ASSERT_TRUE(printteamscores(state, in, &failing));
    EXPECT_EQ(failing.log, QStringList({"H10/1"}));
}

TEST_F(TeamPrintTest, DivisionHeadingsKeepTheDocumentOpenAcrossCopies)
{
    in.multipleDivisions = true;
    in.divisionNumber = 3;
    state.PrintCopies = 2;
    state.ScoreReportKind = 2;
    RecordingPrinter p;
    ASSERT_TRUE(printteamscores(state, in, &p));
    EXPECT_FALSE(p.log.contains(QStringLiteral("END")));
    EXPECT_EQ(p.log.count(QStringLiteral("H10/1")), 2) << "each copy starts at page 1";
    EXPECT_TRUE(lineLog(p).contains(blanks(20) + QStringLiteral("SCORES FOR DIVISION NUMBER 3")));
    EXPECT_EQ(p.log.last(), QStringLiteral("|")) << "a copy ends with an empty line";

    in.multipleDivisions = false;
    setupValue(SetupLegacyLabelMode) = QStringLiteral("13");
    state.DivisionLetterIndex = 2;
    RecordingPrinter lettered;
    state.PrintCopies = 1;
    ASSERT_TRUE(printteamscores(state, in, &lettered));
    EXPECT_TRUE(lineLog(lettered).contains(blanks(20) + QStringLiteral("SCORES FOR DIVISION B")));
    EXPECT_FALSE(lettered.log.contains(QStringLiteral("END")));
}

TEST_F(TeamPrintTest, TheLinePrinterGetsTheLinesWithFormFeedsThroughThePortOfTheSettings)
{
    const QString device = path(QStringLiteral("lpt1.out"));
    {
        QSettings s(QDir(programFolder()).filePath(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT1"), device);
    }
    int asked = 0;
    ScopedAnswer<QString()> port(notifier().choosePrinterPort, [&asked] {
        ++asked;
        return QStringLiteral("LPT1");
    });
    state.PrintToLinePrinter = 1;
    state.PrintCopies = 2;
    state.PrintPageLength = 5; // as a printer-form printout left it: a form feed after 4 lines
    in.lines = fourTeams();
    ASSERT_TRUE(printteamscores(state, in, nullptr));
    EXPECT_EQ(asked, 1);
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QByteArray copy =
        title().toLatin1() +
        "\r\n\r\n"
        "PLACE     TEAM            THIS EVENT       MALE PLACE  FEMALE PLACE   COMBINED\r\n\r\n"
        "  1 Ayr                               20.0  (0)      30.0  (0)      50.0  (0)  \r\n"
        "\f"
        "  2 Bee                               20.0  (0)      20.0  (0)      40.0  (0)  \r\n"
        "  2 Cob                               10.0  (0)      30.0  (0)      40.0  (0)  \r\n"
        "  4 Dun                                              30.0  (0)      30.0  (0)  \r\n"
        "\f";
    EXPECT_EQ(bytes, copy + copy);

    // Copies 0: no port asked, nothing sent.
    state.PrintCopies = 0;
    ASSERT_TRUE(printteamscores(state, in, nullptr));
    EXPECT_EQ(asked, 1);
}

TEST_F(TeamPrintTest, TheFileFormWritesItsHeadOnceAndAppendsLaterRuns)
{
    state.PrintDestination = path(QStringLiteral("Scores.htm"));
    state.PrintHtml = 1;
    state.HtmlHeadPending = 1;
    ASSERT_TRUE(printteamscores(state, in, nullptr));
    ASSERT_TRUE(printteamscores(state, in, nullptr));
    EXPECT_EQ(state.HtmlHeadPending, 2);
    const QString page = readText1252(state.PrintDestination).value_or(QString());
    EXPECT_TRUE(page.startsWith(
        QStringLiteral(
            "<HTML>\r\n<HEAD>\r\n<TITLE>Spring Open</TITLE>\r\n</HEAD>\r\n<BODY "
            "BGCOLOR=\"white\"TEXT=\"black\">\r\n"
            "<P ALIGN=center>\r\n<A NAME=\"top\"></A><BIG><BIG><B><FONT COLOR=\"red\">Spring "
            "Open</FONT></B></BIG></BIG>\r\n"
            "<P ALIGN=center>\r\n<FONT COLOR=\"red\"><B><BIG><BIG>TEAM SCORES</BIG></BIG></B></FONT>\r\n"
            "<P ALIGN=center>\r\n<FONT COLOR=\"red\">May 1</FONT>\r\n<TEXT=\"black\">\r\n<PRE>\r\n<HR>\r\n") +
        title() + QStringLiteral("\r\n\r\n")))
        << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("<HTML>")), 1);
    EXPECT_EQ(page.count(QStringLiteral("   1 Sharks")), 2) << "the second run appended";

    // A file that cannot be written is told, and nothing is claimed.
    PrintingState bad = state;
    bad.PrintDestination = path(QStringLiteral("no/such/folder/Scores.txt"));
    bad.PrintFileOpen = 0;
    const QString shown = QDir::toNativeSeparators(bad.PrintDestination);
    expectMsg(QString::fromLatin1(NotSavedTitle),
              QStringLiteral("The printout %1 was not saved.\r\r").arg(shown) +
                  QString::fromLatin1(FileNotWrittenReason).arg(shown),
              vb::OK);
    EXPECT_FALSE(printteamscores(bad, in, nullptr));
    EXPECT_EQ(bad.PrintFileOpen, 0);
}

TEST_F(TeamPrintTest, AWebPageOfTeamAndHighPointScoresKeepsNamesAsText)
{
    meetState().MeetDatabase->execute(QStringLiteral("DELETE FROM meet"));
    meetState().MeetDatabase->execute(
        QStringLiteral("INSERT INTO meet (NAMEE, LOCATION) VALUES ('Open', 'Bay & Co')"));
    setupValue(SetupMeetName) = QStringLiteral("<script>alert(2)</script>");
    state.PrintDestination = path(QStringLiteral("page.htm"));
    state.PrintHtml = 1;
    state.HtmlHeadPending = 1;
    state.HpPlaceLimit = 0;
    in.lines = {teamLine("<script>alert(1)</script>", "", "40", "1", "", "", "40", "1")};
    ASSERT_TRUE(printteamscores(state, in, nullptr));
    const QString hp = QStringLiteral("<script>x()</script>").leftJustified(25) +
                       QStringLiteral("A&B").leftJustified(25) + rightIn10(QStringLiteral("30"));
    ASSERT_TRUE(printhpscores(state, {hp}, QStringLiteral("GIRLS"), 12, in.eventLine));
    ASSERT_TRUE(endHTML(state));
    const QString page = readText1252(state.PrintDestination).value_or(QString());
    EXPECT_FALSE(page.contains(QStringLiteral("<script")));
    EXPECT_TRUE(page.contains(QStringLiteral("   1 &lt;script&gt;alert(1)&lt;/sc ")))
        << "the name cut to 20 before the escape";

    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QProcess chromium;
    chromium.start(chromiumPath(), {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                    QStringLiteral("--disable-gpu"), QStringLiteral("--dump-dom"),
                                    QUrl::fromLocalFile(state.PrintDestination).toString()});
    ASSERT_TRUE(chromium.waitForFinished(60000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    ASSERT_TRUE(dom.contains(QStringLiteral("TEAM SCORES"))) << dom.toStdString();
    EXPECT_FALSE(dom.contains(QStringLiteral("<script"))) << "no script element";
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/sc"))) << "the team name is text";
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;x()&lt;/script&gt;")));
    EXPECT_TRUE(dom.contains(QStringLiteral("Bay &amp; Co")));
}

TEST_F(TeamPrintTest, HighPointListsOnThePrinterAndTheLinePrinter)
{
    const auto hpLine = [](int n, const char* points) {
        return QStringLiteral("Swimmer %1").arg(n).leftJustified(25) +
               QStringLiteral("Sharks").leftJustified(25) + rightIn10(QString::fromLatin1(points));
    };
    QStringList lines;
    int n = 0;
    for (const char* p : {"30", "28", "25", "25", "25", "20"})
        lines << hpLine(++n, p);
    state.HpPlaceLimit = 3;
    state.ScoreReportKind = 0;
    RecordingPrinter p;
    p.size = 12;
    p.scale = 15000;
    ASSERT_TRUE(printhpscoresOn(state, lines, QStringLiteral("GIRLS 9-10"), 12, in.eventLine, &p));
    const QStringList printed = lineLog(p);
    ASSERT_EQ(printed.size(), 5 + 5 + 1) << printed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(printed.at(0), QStringLiteral("     HIGH POINT Scores "));
    EXPECT_EQ(printed.at(1), blanks(20) + QStringLiteral("GIRLS 9-10"));
    EXPECT_EQ(printed.at(3),
              QStringLiteral("PLACE          NAME                     TEAM                         POINTS"));
    EXPECT_EQ(printed.at(9).left(5), QStringLiteral("   3 ")) << "the fifth line ties with the third place";
    EXPECT_EQ(p.log.first(), QStringLiteral("H12/0"));
    EXPECT_EQ(p.log.last(), QStringLiteral("END"));
    EXPECT_EQ(p.log.at(1), QStringLiteral("B")) << "the title is bold";
    EXPECT_EQ(state.PrintLineCount, 0);

    const QString device = path(QStringLiteral("lpt2.out"));
    {
        QSettings s(QDir(programFolder()).filePath(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT2"), device);
    }
    ScopedAnswer<QString()> port(notifier().choosePrinterPort, [] { return QStringLiteral("LPT2"); });
    state.PrintToLinePrinter = 1;
    state.GroupTitle = QStringLiteral("Age group teams");
    ASSERT_TRUE(
        printgrouphpOn(state, {QStringLiteral("Sharks              00012.5000")}, 12, in.eventLine, nullptr));
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("     GROUP TEAM Scores \r\n                    Age group teams\r\n\r\n"
                         "          PLACE          TEAM                              POINTS\r\n\r\n"
                         "             1           Sharks                            12.50\r\n\f"));
}

} // namespace
