#include "reports/dualsheet.h"
#include "reports/legacyprinter.h"
#include "reports/ui/legacydirectprinter.h"

#include "platform/prompts.h"
#include "platform/report/directprinter.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/chromiumdom.h"
#include "support/programfoldertest.h"
#include "support/qtprint.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The old dual-meet score sheet: two teams side by side with times, places, points and the running
// score, read from its text file, its web page, and what reached the printer.

namespace
{

// Records what is printed; a bold run shows as [text].
class RecordingPrinter : public LegacyLinePrinter
{
public:
    QStringList lines;
    QString partial;
    bool bold = false;
    int pages = 0;
    int documents = 0;
    QStringList fonts;
    int height = 240;
    int printable = 240 * 70 + 240 + 720; // 70 lines of the sheet
    void print(const QString& text, bool endLine) override
    {
        partial += bold ? QLatin1Char('[') + text + QLatin1Char(']') : text;
        if (endLine) {
            lines << partial;
            partial.clear();
        }
    }
    void setBold(bool b) override { bold = b; }
    void setFontSize(int points) override { fonts << QString::number(points); }
    void setFontName(const QString& name) override { fonts << name; }
    int textHeight(const QString&) override { return height; }
    int printableHeight() override { return printable; }
    void newPage() override
    {
        ++pages;
        lines << QStringLiteral("<NEW PAGE>");
    }
    void endDocument() override { ++documents; }
    void pageHeading(int, qint16&) override {}
};

// An event line: sex 1-8, ages 10-11 and 13-14, distance 16-19, stroke 21-40, course 48, kind 50.
QString eventLine(const char* sex, const char* low, const char* high, const char* distance, const char* stroke,
                  const char* kind = "I")
{
    QString l = QString::fromLatin1(sex).leftJustified(8) + QLatin1Char(' ') + QString::fromLatin1(low).leftJustified(2) +
                QLatin1Char(' ') + QString::fromLatin1(high).leftJustified(2) + QLatin1Char(' ') +
                QString::fromLatin1(distance).leftJustified(4) + QLatin1Char(' ') + QString::fromLatin1(stroke);
    l = l.leftJustified(65);
    l.replace(47, 1, QStringLiteral("Y"));
    l.replace(49, 1, QLatin1String(kind));
    return l;
}

// A result line: exhibition mark at 5, first name 6-15, last name 16-35, team 36-55, time 61-68,
// heat 71-73, lane 74-75.
QString result(const QString& first, const QString& last, const QString& team, const QString& time, bool exhibition = false,
               int heat = 1, int lane = 1)
{
    QString l(75, QLatin1Char(' '));
    if (exhibition)
        l[4] = QLatin1Char('1');
    l.replace(5, 10, first.leftJustified(10, QLatin1Char(' '), true));
    l.replace(15, 20, last.leftJustified(20, QLatin1Char(' '), true));
    l.replace(35, 20, team.leftJustified(20, QLatin1Char(' '), true));
    l.replace(60, 8, time.rightJustified(8));
    l.replace(70, 3, QString::number(heat).rightJustified(3));
    l.replace(73, 2, QString::number(lane).rightJustified(2));
    return l;
}

const QString Team1 = QStringLiteral("NORTH SHORE");
const QString Team2 = QStringLiteral("TEXAS");

class DualSheetTest : public ProgramFolderTest
{
protected:
    LegacyResultsPrinter p;
    DualSheetOptions o;
    QMap<int, QStringList> results;
    ScriptedPrompts prompts{ScriptedPrompts::Mode::Lenient};

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetSharedState();
        prompts.install();
        meetState().BasePath = home();
        meetState().LaneCount = 6;
        setupValue(SetupMeetFolder) = QStringLiteral("data1");
        setupValue(SetupMeetName) = QStringLiteral("DUAL MEET");
        setupValue(SetupMeetDate) = QStringLiteral("JAN 5");
        setupValue(SetupCourseText) = QStringLiteral("25 YARDS");
        QDir(home()).mkpath(QStringLiteral("data1"));
        o.team1 = Team1;
        o.team2 = Team2;
        o.startEvent = 1;
        o.endEvent = 1;
        o.eventLines = QStringList{QString(), eventLine("GIRLS", "11", "12", "100", "FREESTYLE")};
        o.resultLines = [this](int event) { return results.value(event); };
        p.OutputTarget = path(QStringLiteral("dual.txt"));
    }
    void TearDown() override
    {
        prompts.uninstall();
        ProgramFolderTest::TearDown();
    }
    void writeFile(const QString& relative, const QByteArray& bytes)
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList sheetFile()
    {
        QFile f(p.OutputTarget);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString all = QString::fromLatin1(f.readAll());
        all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList lines = all.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Columns from..to (from 1) of a line.
    static QString cols(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }
};

TEST_F(DualSheetTest, ScoringPlacesPointsAndTheRunningScore)
{
    writeFile(QStringLiteral("data1/points.qv"), "3\r\n5\r\n3\r\n1\r\n2\r\n10\r\n6\r\n");
    o.teamScores = true;
    results[1] = {result(QStringLiteral("ANN"), QStringLiteral("ASH"), Team1, QStringLiteral("59.00")),
                  result(QStringLiteral("BEA"), QStringLiteral("BAY"), Team2, QStringLiteral("1:00.00")),
                  result(QStringLiteral("ALEXANDER"), QStringLiteral("CRUZ"), Team1, QStringLiteral("1:00.00")),
                  result(QStringLiteral("DEE"), QStringLiteral("DUNN"), Team2, QStringLiteral("1:01.00"))};
    p.dual(o);
    const QStringList s = sheetFile();
    ASSERT_GE(s.size(), 11) << s.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Successful save...")});
    EXPECT_EQ(prompts.busyDepth(), 0);
    EXPECT_GT(prompts.busyCalls(), 0);
    // Block lines 5-8 after the four heading lines: the title takes four lines (sex, ages, distance, stroke).
    const QString b1 = s.at(4), b2 = s.at(5), b4 = s.at(7);
    EXPECT_EQ(cols(b1, 3, 10), QStringLiteral("GIRLS   "));
    EXPECT_EQ(cols(s.at(5), 3, 7), QStringLiteral("11-12"));
    EXPECT_EQ(cols(s.at(7), 3, 6), QStringLiteral("FREE"));
    // Team 1: name at 14, time at 37, place 48-49, points 53-57; team 2 mirrored.
    EXPECT_EQ(cols(b1, 14, 20), QStringLiteral("ANN ASH"));
    EXPECT_EQ(cols(b1, 37, 44), QStringLiteral("   59.00"));
    EXPECT_EQ(cols(b1, 48, 49), QStringLiteral(" 1"));
    EXPECT_EQ(cols(b1, 53, 57), QStringLiteral("  5.0"));
    EXPECT_EQ(cols(b1, 62, 66), QStringLiteral("  2.0"));
    EXPECT_EQ(cols(b1, 69, 70), QStringLiteral(" 2"));
    EXPECT_EQ(cols(b1, 74, 81), QStringLiteral(" 1:00.00"));
    EXPECT_EQ(cols(b1, 85, 91), QStringLiteral("BEA BAY"));
    // The tie for second shares (3 + 1) / 2 and the first line's place; ALEXANDER keeps his place.
    EXPECT_EQ(cols(b2, 14, 27), QStringLiteral("ALEXANDER CRUZ"));
    EXPECT_EQ(cols(b2, 48, 49), QStringLiteral(" 2"));
    EXPECT_EQ(cols(b2, 53, 57), QStringLiteral("  2.0"));
    // Fourth place scores 0: no place and a blank points column.
    EXPECT_EQ(cols(b2, 62, 70), QString(9, QLatin1Char(' ')).replace(5, 1, QLatin1Char('|')));
    // The running scores on the block's fourth line, then the separator.
    EXPECT_EQ(cols(b4, 52, 57), QStringLiteral("   7.0"));
    EXPECT_EQ(cols(b4, 61, 66), QStringLiteral("   2.0"));
    EXPECT_EQ(s.at(8), QString(104, QLatin1Char('-')));
    // The bars of the block.
    for (int c : {1, 12, 35, 46, 51, 58, 60, 67, 72, 83, 104})
        EXPECT_EQ(b2.at(c - 1), QLatin1Char('|')) << c;
    // The footer: point values at 18, 21, 24; no referee line in a file.
    EXPECT_EQ(s.at(9).trimmed(), QStringLiteral("INDIVIDUAL: 5  3  1"));
    EXPECT_EQ(cols(s.at(9), 18, 24), QStringLiteral("5  3  1"));
    EXPECT_EQ(cols(s.at(10), 11, 21), QStringLiteral("RELAY: 10 6"));
    EXPECT_FALSE(s.join(QString()).contains(QStringLiteral("Referee")));
    EXPECT_EQ(s.size(), 11);
    for (const QString& l : s)
        EXPECT_LE(l.size(), 104);
}

TEST_F(DualSheetTest, TiedPointsShowTheSameForBothTeams)
{
    // Three swimmers tied for first with points 2, 1, 1: each scores 1.3, 3.9 together.
    writeFile(QStringLiteral("data1/points.qv"), "3\n2\n1\n1\n1\n1\n");
    o.teamScores = true;
    for (const QString& team : {Team1, Team2}) {
        results[1] = {result(QStringLiteral("A"), QStringLiteral("ONE"), team, QStringLiteral("1:00.00")),
                      result(QStringLiteral("B"), QStringLiteral("TWO"), team, QStringLiteral("1:00.00")),
                      result(QStringLiteral("C"), QStringLiteral("THREE"), team, QStringLiteral("1:00.00"))};
        p.textLines.clear();
        p.dual(o);
        const QStringList s = sheetFile();
        ASSERT_GE(s.size(), 9);
        const int scoreColumn = team == Team1 ? 52 : 61;
        EXPECT_EQ(cols(s.at(4), team == Team1 ? 53 : 62, team == Team1 ? 57 : 66), QStringLiteral("  1.3"));
        EXPECT_EQ(cols(s.at(7), scoreColumn, scoreColumn + 5), QStringLiteral("   3.9")) << team.toStdString();
    }
}

TEST_F(DualSheetTest, HeadingLines)
{
    struct Case {
        int nameLength;
        int blanks;
    };
    for (const Case& c : {Case{21, 42}, Case{23, 40}}) {
        setupValue(SetupMeetName) = QString(c.nameLength, QLatin1Char('M'));
        p.textLines.clear();
        p.dual(o);
        const QStringList s = sheetFile();
        ASSERT_GE(s.size(), 4);
        EXPECT_EQ(s.at(0), (QString(c.blanks, QLatin1Char(' ')) + QString(c.nameLength, QLatin1Char('M'))).leftJustified(104));
    }
    const QStringList s = sheetFile();
    // Date, team 1 right-aligned in 38-57, "vs " at 59, team 2 at 62, the pool at 92.
    EXPECT_EQ(cols(s.at(1), 1, 10), QStringLiteral("     JAN 5"));
    EXPECT_EQ(cols(s.at(1), 38, 57), Team1.rightJustified(20));
    EXPECT_EQ(cols(s.at(1), 59, 81), QStringLiteral("vs ") + Team2.leftJustified(20));
    EXPECT_EQ(cols(s.at(1), 92, 104), QStringLiteral("Pool: 25 YARD"));
    EXPECT_EQ(cols(s.at(2), 1, 8), QStringLiteral("   EVENT"));
    EXPECT_EQ(cols(s.at(2), 15, 34), Team1.leftJustified(20));
    EXPECT_EQ(cols(s.at(2), 35, 85), QStringLiteral("    TIME    PLACE   S C O R E    PLACE   TIME      "));
    EXPECT_EQ(cols(s.at(2), 86, 104), Team2.leftJustified(19));
    EXPECT_EQ(s.at(3), QString(104, QLatin1Char('-')));
}

TEST_F(DualSheetTest, MissingPointValuesRemindAndWriteNothing)
{
    struct Case {
        const char* file; // nullptr: no points.qv
        const char* message;
    };
    const Case cases[] = {
        {nullptr, dualmsg::PointValues},
        {"", dualmsg::PointValues},
        {"0\n", dualmsg::PointValues},
        {"2\n5\n3\n0\n", dualmsg::RelayPointValues},
    };
    o.teamScores = true;
    for (const Case& c : cases) {
        QFile::remove(path(QStringLiteral("data1/points.qv")));
        if (c.file)
            writeFile(QStringLiteral("data1/points.qv"), QByteArray(c.file));
        prompts.messages().clear();
        p.dual(o);
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("Reminder"));
        EXPECT_EQ(prompts.messages()[0].style & vb::Information, vb::Information);
        EXPECT_TRUE(p.textLines.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(p.OutputTarget));
        EXPECT_EQ(prompts.busyDepth(), 0);
    }
    // Without "Team Scores" a missing file is no reason to stop: the sheet has no points.
    o.teamScores = false;
    results[1] = {result(QStringLiteral("ANN"), QStringLiteral("ASH"), Team1, QStringLiteral("59.00"))};
    p.dual(o);
    const QStringList s = sheetFile();
    ASSERT_GE(s.size(), 5);
    EXPECT_EQ(cols(s.at(4), 48, 57), QStringLiteral(" 1 |      "));
}

TEST_F(DualSheetTest, NoPassWritesOnlyTheWebPagesFrame)
{
    o.passCount = 0;
    o.html = true;
    p.dual(o);
    const QStringList s = sheetFile();
    ASSERT_GE(s.size(), 15);
    EXPECT_EQ(s.mid(0, 3), (QStringList{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                                        QStringLiteral("<TITLE>DUAL MEET</TITLE>")}));
    EXPECT_EQ(s.at(4), QStringLiteral("<BODY BGCOLOR=\"white\"TEXT=\"black\">"));
    EXPECT_EQ(s.at(12), QStringLiteral("<PRE>"));
    EXPECT_EQ(s.at(13), QStringLiteral("<HR>"));
    EXPECT_EQ(s.mid(14), (QStringList{QStringLiteral("<P>"), QString(), QStringLiteral("<P ALIGN=center>"),
                                      QStringLiteral("<I><FONT COLOR=\"red\">By Corvalen</FONT></I>"),
                                      QStringLiteral("<P ALIGN=center>"), QStringLiteral("</PRE></BODY></HTML>")}));
    // And as text: nothing at all.
    o.html = false;
    p.textLines.clear();
    p.dual(o);
    EXPECT_EQ(sheetFile(), QStringList());
}

TEST_F(DualSheetTest, RelaySwimmersFromTheRelayNameFile)
{
    o.eventLines[1] = eventLine("GIRLS", "11", "12", "200", "FREESTYLE RELAY", "R");
    QByteArray relay = "NSA                 A\r\nJohn Smith\r\nMary Jones\r\nAnna Brown\r\nKim Lee\r\n";
    for (int i = 0; i < 6; ++i)
        relay += "\r\n";
    writeFile(QStringLiteral("data1/RELAY1.QV"), relay);
    o.team1 = QStringLiteral("NSA");
    QString line = result(QStringLiteral("A"), QString(), QStringLiteral("NSA"), QStringLiteral("1:55.00"));
    QString other = result(QStringLiteral("B"), QString(), QStringLiteral("NSA"), QStringLiteral("1:58.00"));
    results[1] = {line, other};
    p.dual(o);
    const QStringList s = sheetFile();
    ASSERT_GE(s.size(), 9);
    // Two sheet lines a relay: the swimmers from column 13, then the team name of the relay without names.
    EXPECT_EQ(cols(s.at(4), 13, 32), QStringLiteral("J.Smith,M.Jones").leftJustified(20));
    EXPECT_EQ(cols(s.at(5), 13, 32), QStringLiteral("A.Brown,K.Lee").leftJustified(20));
    EXPECT_EQ(cols(s.at(4), 37, 44), QStringLiteral(" 1:55.00"));
    EXPECT_EQ(cols(s.at(6), 13, 32), QStringLiteral("NSA").leftJustified(20));
    EXPECT_EQ(cols(s.at(7), 3, 11), QStringLiteral("FREE REL."));
    // With capitals the line with names is wholly upper-cased.
    o.capitalize = true;
    p.textLines.clear();
    p.dual(o);
    EXPECT_EQ(cols(sheetFile().at(4), 13, 32), QStringLiteral("J.SMITH,M.JONES").leftJustified(20));
}

TEST_F(DualSheetTest, ThePrinterPrintsBoldRunsAndBreaksPages)
{
    writeFile(QStringLiteral("data1/points.qv"), "3\n5\n3\n1\n2\n10\n6\n");
    RecordingPrinter printer;
    p.printer = &printer;
    p.OutputTarget = QStringLiteral("PRINTER");
    o.teamScores = true;
    meetState().LaneCount = 8; // SheetLanes 8: a page ends after a block that leaves more than 70 - 4 - 3 lines
    o.endEvent = 20;
    o.eventLines = QStringList(21);
    for (int e = 1; e <= 20; ++e)
        o.eventLines[e] = eventLine("MIXED", "", "", "50", "FREESTYLE");
    results[1] = {result(QStringLiteral("ANN"), QStringLiteral("ASH"), Team1, QStringLiteral("59.00")),
                  result(QStringLiteral("BEA"), QStringLiteral("BAY"), Team2, QStringLiteral("1:00.00"))};
    p.dual(o);
    EXPECT_EQ(printer.fonts, (QStringList{QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("9")}));
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.pages, 1);
    // The heading lines bold whole, the dashes not.
    ASSERT_GE(printer.lines.size(), 10);
    EXPECT_TRUE(printer.lines.at(0).startsWith(QLatin1Char('[')) && printer.lines.at(0).endsWith(QLatin1Char(']')));
    EXPECT_TRUE(printer.lines.at(2).startsWith(QStringLiteral("[   EVENT")));
    EXPECT_EQ(printer.lines.at(3).left(104), QString(104, QLatin1Char('-')));
    // The score line: the two scores bold, nothing else.
    const QString score = printer.lines.at(6);
    EXPECT_EQ(score.count(QLatin1Char('[')), 2) << score.toStdString();
    EXPECT_TRUE(score.contains(QStringLiteral("[  5.0]| | [  3.0]"))) << score.toStdString();
    // Every block takes 3 title lines (the third with the scores) and the separator: after the
    // 4 heading lines, the fifteenth block leaves 64 lines, more than 70 - 8 / 2 - 3.
    const int page = static_cast<int>(printer.lines.indexOf(QStringLiteral("<NEW PAGE>")));
    EXPECT_EQ(page, 64);
    EXPECT_TRUE(printer.lines.at(page + 1).startsWith(QLatin1Char('['))); // the heading again
    // The footer ends the last page with the referee line.
    EXPECT_TRUE(printer.lines.last().contains(QStringLiteral("Referee: _________________________________")));
    EXPECT_FALSE(printer.lines.last().contains(QLatin1Char('[')));
    EXPECT_TRUE(p.textLines.isEmpty());
}

TEST_F(DualSheetTest, TheSheetOnPaper)
{
    writeFile(QStringLiteral("data1/points.qv"), "3\n5\n3\n1\n2\n10\n6\n");
    o.teamScores = true;
    // The longest values: full-width names of both teams.
    o.team1 = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    o.team2 = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");
    setupValue(SetupMeetName) = QStringLiteral("CHAMPIONSHIP DUAL");
    results[1] = {result(QStringLiteral("ALEXANDRA"), QStringLiteral("WILLIAMSON-MONTGOM"), o.team1, QStringLiteral("59.00")),
                  result(QStringLiteral("BEATRICE"), QStringLiteral("BAY"), o.team2, QStringLiteral("1:00.00"))};
    const QString file = home() + QStringLiteral("/dual.pdf");
    {
        QPdfWriter pdf(file);
        DirectPrinter printer(pdf);
        ASSERT_TRUE(printer.isActive());
        DirectLegacyPrinter lines(printer, pdf);
        p.printer = &lines;
        p.OutputTarget = QStringLiteral("PRINTER");
        p.dual(o);
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QStringLiteral("CHAMPIONSHIP DUAL"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("A\\.WILLIAMSON-MONTGOM\\s*\\|\\s*59\\.00")))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("1:00\\.00\\s*\\|\\s*BEATRICE BAY\\s*\\|")))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Referee: _________________________________"))) << page.toStdString();
    // Bold as the PDF holds it: the heading and the two scores.
    QProcess xml;
    xml.start(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), file});
    ASSERT_TRUE(xml.waitForFinished(20000));
    const QString x = QString::fromUtf8(xml.readAllStandardOutput());
    EXPECT_TRUE(x.contains(QRegularExpression(QStringLiteral("<b>\\s*CHAMPIONSHIP DUAL\\s*</b>")))) << x.toStdString();
    EXPECT_TRUE(x.contains(QRegularExpression(QStringLiteral("<b>\\s*5\\.0\\s*</b>")))) << x.toStdString();
    EXPECT_TRUE(x.contains(QRegularExpression(QStringLiteral("<b>\\s*3\\.0\\s*</b>")))) << x.toStdString();
    EXPECT_FALSE(x.contains(QRegularExpression(QStringLiteral("<b>[^<]*59\\.00")))) << x.toStdString();
}

TEST_F(DualSheetTest, TheSharedPageBufferIsLeftAsItWas)
{
    p.OutputTarget = QStringLiteral("SCREEN");
    p.addLine(QStringLiteral("  1  FIRST LINE"));
    p.addLine(QStringLiteral("  2  SECOND LINE"));
    const QStringList before = p.PageLines;
    results[1] = {result(QStringLiteral("ANN"), QStringLiteral("ASH"), Team1, QStringLiteral("59.00"))};
    p.dual(o);
    EXPECT_EQ(p.PageLines, before);
    EXPECT_EQ(p.PageLineCount, 2);
    EXPECT_TRUE(prompts.messages().empty()); // "SCREEN": no saved-file message
    ASSERT_FALSE(p.textLines.isEmpty());
    EXPECT_TRUE(p.textLines.at(4).contains(QStringLiteral("ANN ASH")));
    // The column printer goes on with the buffer it had.
    p.textLines.clear();
    p.OutputTarget = QStringLiteral("dual.txt");
    p.FinalFlush = 1;
    p.onecolumn();
    const QString all = p.textLines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("1  FIRST LINE")) && all.contains(QStringLiteral("2  SECOND LINE"))) << all.toStdString();
    EXPECT_EQ(p.PageLineCount, 0);
}

TEST_F(DualSheetTest, TheWebPageEscapesEveryText)
{
    o.html = true;
    o.team1 = QStringLiteral("<script>alert(1)</script> & Co");
    setupValue(SetupMeetName) = QStringLiteral("A&B <i>MEET</i>");
    results[1] = {result(QStringLiteral("ANN"), QStringLiteral("<b>ASH\""), o.team1.left(20), QStringLiteral("59.00"))};
    p.OutputTarget = path(QStringLiteral("dual.htm"));
    p.dual(o);
    const QStringList s = sheetFile();
    // Columns are counted before escaping: the bar after team 1's name column stays at 35.
    const int row = static_cast<int>(s.indexOf(QRegularExpression(QStringLiteral(".*ANN &lt;b&gt;ASH&quot;.*"))));
    ASSERT_GE(row, 0) << s.join(QLatin1Char('\n')).toStdString();
    QString unescaped = s.at(row);
    unescaped.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    unescaped.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    EXPECT_EQ(unescaped.size(), 104);
    EXPECT_EQ(unescaped.at(34), QLatin1Char('|'));

    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QProcess chromium;
    chromium.start(chromiumPath(), {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                    QStringLiteral("--disable-gpu"), QStringLiteral("--dump-dom"),
                                    QStringLiteral("file://") + p.OutputTarget});
    ASSERT_TRUE(chromium.waitForStarted(20000));
    ASSERT_TRUE(chromium.waitForFinished(60000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    EXPECT_FALSE(dom.contains(QStringLiteral("<script>"))) << dom.toStdString();
    EXPECT_FALSE(dom.contains(QStringLiteral("<i>MEET"))) << dom.toStdString();
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/sc"))) << dom.toStdString();
    EXPECT_TRUE(dom.contains(QStringLiteral("A&amp;B &lt;i&gt;MEET&lt;/i&gt;"))) << dom.toStdString();
    EXPECT_TRUE(dom.contains(QStringLiteral("ANN &lt;b&gt;ASH\""))) << dom.toStdString();
}

// The names shown for team 1 in the first event's block (block lines after the 4 heading lines).
QStringList team1Names(const QStringList& sheet, int blockLines)
{
    QStringList names;
    for (int i = 4; i < 4 + blockLines && i < sheet.size(); ++i) {
        const QString n = sheet.at(i).mid(13, 20).trimmed();
        if (!n.isEmpty())
            names << n;
    }
    return names;
}

TEST_F(DualSheetTest, OneHeatRestriction)
{
    struct Case {
        const char* legacy26;
        QStringList shown;
    };
    const Case cases[] = {
        {"   ", {QStringLiteral("A ONE"), QStringLiteral("B TWO"), QStringLiteral("C THREE")}},
        {" 31", {QStringLiteral("B TWO"), QStringLiteral("C THREE")}},       // the highest heat
        {" 32", {QStringLiteral("C THREE")}},                                // ... but its last lane
        {" 22", {QStringLiteral("A ONE")}},                                  // heat 1 but its last lane
        {" 3 ", {}},                                                         // no lane scores
    };
    results[1] = {result(QStringLiteral("A"), QStringLiteral("ONE"), Team1, QStringLiteral("58.00"), false, 1, 1),
                  result(QStringLiteral("B"), QStringLiteral("TWO"), Team1, QStringLiteral("59.00"), false, 2, 6),
                  result(QStringLiteral("C"), QStringLiteral("THREE"), Team1, QStringLiteral("59.50"), false, 2, 2)};
    for (const Case& c : cases) {
        setupValue(SetupLegacy26) = QString::fromLatin1(c.legacy26);
        p.textLines.clear();
        p.dual(o);
        EXPECT_EQ(team1Names(sheetFile(), 4), c.shown) << c.legacy26;
    }
}

TEST_F(DualSheetTest, ScorerLimitExhibitionAndShowLimits)
{
    // Team 1: an exhibition swim ahead of five timed swims; team 2 one swim behind them.
    results[1] = {result(QStringLiteral("X"), QStringLiteral("EXHIB"), Team1, QStringLiteral("57.00"), true)};
    for (int i = 0; i < 5; ++i)
        results[1] << result(QStringLiteral("S%1").arg(i + 1), QStringLiteral("SWIM"), Team1, QStringLiteral("59.0%1").arg(i));
    results[1] << result(QStringLiteral("T"), QStringLiteral("OTHER"), Team2, QStringLiteral("1:00.00"));
    struct Case {
        const char* name;
        const char* scoring; // element 18
        int lanes;
        bool showAll;
        QStringList places1;  // team 1's place column, line by line
        const char* place2;   // team 2's first place
    };
    const Case cases[] = {
        // Lanes 6: three lines a team; the exhibition swim shows "EX" and takes no place.
        {"all score", "", 6, false, {"EX", " 1", " 2"}, " 6"},
        // A limit of 3 scorers: the exhibition swim counts among the team's lines, the two swims
        // after the limit take no place, and team 2 moves up.
        {"three scorers", "00200  3  0", 6, false, {"EX", " 1", " 2"}, " 3"},
        // Ten lanes: five lines a team.
        {"ten lanes", "", 10, false, {"EX", " 1", " 2", " 3", " 4"}, " 6"},
        // Show ALL: every line of the team.
        {"show all", "", 6, true, {"EX", " 1", " 2", " 3", " 4", " 5"}, " 6"},
    };
    for (const Case& c : cases) {
        setupValue(SetupScoringOptions) = QString::fromLatin1(c.scoring);
        meetState().LaneCount = static_cast<qint16>(c.lanes);
        o.showAll = c.showAll;
        p.textLines.clear();
        p.dual(o);
        const QStringList sheet = sheetFile();
        QStringList places;
        for (int i = 4; i < sheet.size() && !sheet.at(i).startsWith(QLatin1Char('-')) &&
                        !sheet.at(i).mid(13, 20).trimmed().isEmpty();
             ++i)
            places << sheet.at(i).mid(47, 2);
        QStringList expected;
        for (const QString& e : c.places1)
            expected << e;
        EXPECT_EQ(places, expected) << c.name;
        EXPECT_EQ(sheet.value(4).mid(68, 2), QString::fromLatin1(c.place2)) << c.name;
    }
}

TEST_F(DualSheetTest, DefinedSequenceAndTheRelayTeamWidth)
{
    o.eventLines = QStringList{QString(), eventLine("GIRLS", "", "", "100", "FREESTYLE"),
                               eventLine("BOYS", "", "", "200", "MEDLEY RELAY", "R")};
    o.definedSequence = true;
    o.sequenceEvents = {0, 2, 1};
    o.endEvent = 2;
    // Two teams whose names begin alike; the relay-name file holds only the other team's relay.
    o.team1 = QStringLiteral("NORTH SHORE");
    o.team2 = QStringLiteral("NORTH HILLS");
    QByteArray relay = "NORTH HILLS         A\r\nJohn Smith\r\nMary Jones\r\n";
    for (int i = 0; i < 8; ++i)
        relay += "\r\n";
    writeFile(QStringLiteral("data1/RELAY2.QV"), relay);
    results[2] = {result(QStringLiteral("A"), QString(), o.team1, QStringLiteral("1:55.00"))};
    struct Case {
        const char* legacy5;
        const char* shown; // the name column of team 1's relay
    };
    // Initials compare 4 characters ("NORT" matches the other team's relay); names compare 20.
    for (const Case& c : {Case{"", "J.Smith,M.Jones"}, Case{"2", "NORTH SHORE"}, Case{"22", "J.Smith,M.Jones"}}) {
        setupValue(SetupLegacy5) = QString::fromLatin1(c.legacy5);
        p.textLines.clear();
        p.dual(o);
        const QStringList sheet = sheetFile();
        ASSERT_GE(sheet.size(), 12);
        // The sequence's first event (2) comes first; its separator carries the bars, the last one not.
        EXPECT_EQ(sheet.at(4).mid(2, 8), QStringLiteral("BOYS    "));
        EXPECT_EQ(sheet.at(4).mid(12, 20).trimmed(), QString::fromLatin1(c.shown)) << c.legacy5;
        EXPECT_EQ(sheet.at(6).mid(2, 9), QStringLiteral("MED. REL."));
        EXPECT_EQ(sheet.at(7).at(11), QLatin1Char('|'));
        EXPECT_EQ(sheet.at(8).mid(2, 8), QStringLiteral("GIRLS   "));
        EXPECT_EQ(sheet.at(11), QString(104, QLatin1Char('-')));
    }
}

TEST_F(DualSheetTest, ALongSheetGrowsAndAFailedFileIsReported)
{
    // Show ALL with four relay events of a hundred relays of team 1: fifty relays on 100 lines each.
    o.showAll = true;
    o.endEvent = 4;
    o.eventLines = QStringList(5);
    for (int e = 1; e <= 4; ++e) {
        o.eventLines[e] = eventLine("GIRLS", "", "", "200", "FREESTYLE RELAY", "R");
        for (int i = 0; i < 100; ++i)
            results[e] << result(QStringLiteral("A"), QString(), Team1, QStringLiteral("%1:00.00").arg(i + 2));
    }
    p.dual(o);
    const QStringList s = sheetFile();
    ASSERT_EQ(s.size(), 4 + 4 * (100 + 1) + 2);
    const int last = 4 + 3 * 101; // the last block
    EXPECT_EQ(s.at(last + 98).mid(36, 8), QStringLiteral("51:00.00"));
    EXPECT_EQ(s.at(last + 99).mid(12, 20).trimmed(), QString());
    EXPECT_EQ(s.at(last + 100), QString(104, QLatin1Char('-')));
    EXPECT_TRUE(s.at(last + 101).contains(QStringLiteral("INDIVIDUAL:")));

    // A file that cannot be written is reported and never called saved.
    prompts.messages().clear();
    p.textLines.clear();
    p.OutputTarget = path(QStringLiteral("no such folder/dual.txt"));
    p.dual(o);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Not Saved")});
}

// A write that fails (a full disk) keeps the sheet written before, byte for byte, and says the new
// one was not saved; a file whose name holds PRINTER is written, only without the saved message.
TEST_F(DualSheetTest, AFailedWriteKeepsTheEarlierSheetAndAPrinterNamedFileIsWritten)
{
    results[1] << result(QStringLiteral("ANN"), QStringLiteral("ASH"), Team1, QStringLiteral("1:05.00"));
    p.dual(o);
    QFile f(p.OutputTarget);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    ASSERT_FALSE(good.isEmpty());

    results[1] << result(QStringLiteral("BEA"), QStringLiteral("BELL"), Team2, QStringLiteral("1:06.00"));
    prompts.messages().clear();
    p.textLines.clear();
    const QString target = p.OutputTarget;
    const TextWriteFault previous = setTextWriteFault([&](const QString& file) { return file == target; });
    p.dual(o);
    setTextWriteFault(previous);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), good);
    f.close();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Not Saved")});
    EXPECT_TRUE(
        prompts.messages().back().text.startsWith(QStringLiteral("The dual meet sheet was not saved.")));

    prompts.messages().clear();
    p.textLines.clear();
    p.OutputTarget = path(QStringLiteral("PRINTER-COPY.txt"));
    p.dual(o);
    EXPECT_TRUE(sheetFile().join(QLatin1Char('\n')).contains(QStringLiteral("BELL")))
        << "the sheet is written";
    EXPECT_TRUE(prompts.messages().empty()) << "no saved message";
}

} // namespace
