/*
 * Drives a LegacyResultsPrinter through its public fields and compares the output with literal
 * text. A test fills the buffer with addLine, sets the column breaks or lets onecolumn and
 * twocolumn find them, and finishpg sends the page to textLines, to the RecordingPrinter or to
 * portWriter, depending on OutputTarget. commitText then puts textLines on disk as a separate
 * step. The later tests cover scores, event keys, heat order and splits, read from meet files or
 * from fields filled by hand. The team, event, key, row and split lists count from 1, while
 * textLines counts from 0.
 */
#include "reports/legacyprinter.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include "platform/prompts.h"
#include "platform/textfile.h"
#include "support/programfoldertest.h"
#include "support/qtprint.h"
#include "support/scriptedprompts.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The legacy results printer: its page buffer put out in columns on a recording printer and in a
// text file, the media text, and the team scores.

namespace
{

// Takes the place of the paper printer and keeps what it is told to print. Its fixed measures give
// a page of 15120 / 240 = 63 lines, whatever the font or text.
class RecordingPrinter : public LegacyLinePrinter
{
public:
    QStringList lines;   // printed lines; a bold cell shows as [text]
    QString partial;
    bool bold = false;
    int pages = 0;
    int documents = 0;
    bool fail = false;
    void print(const QString& text, bool endLine) override
    {
        // The brackets go round the cell and not the line, so a row of bold and plain cells shows
        // where the bold starts and stops.
        partial += bold ? QLatin1Char('[') + text + QLatin1Char(']') : text;
        if (endLine) {
            lines << partial;
            partial.clear();
        }
    }
    void setBold(bool b) override { bold = b; }
    void setFontSize(int) override {}
    int textHeight(const QString&) override { return 240; }
    int printableHeight() override { return 15120; }
    void newPage() override { ++pages; }
    void endDocument() override { ++documents; }
    void pageHeading(int, qint16& pageNumber) override
    {
        // A failure goes back through the page number reference, not as a return value. No heading
        // is recorded, and finishpg then has to leave the buffered lines alone.
        if (fail)
            pageNumber = 11111;
        else
            lines << QStringLiteral("HEADING");
    }
};

class LegacyPrinter : public ProgramFolderTest
{
protected:
    LegacyResultsPrinter p;
    RecordingPrinter printer;
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Meet state and setup values live outside the fixture, so they are reset before this
        // test's own values are assigned.
        resetSharedState();
        setupValue(SetupMeetName) = QStringLiteral("SPRING MEET");
        setupValue(SetupMeetDate) = QStringLiteral("JUNE 1");
        p.printer = &printer;
    }
    // A result line: place, name parts, team and time at their columns.
    static QString result(const QString& place, const QString& first, const QString& last, const QString& team,
                          const QString& time)
    {
        // Positions count from 0. Each replace takes out as many blanks as the text is long, so
        // the line stays 90 wide. A team of 20 characters fills 50 to 69 and leaves one blank
        // before the time at 71.
        QString l(90, QLatin1Char(' '));
        l.replace(0, place.size(), place);
        l.replace(6, first.size(), first);
        l.replace(17, last.size(), last);
        l.replace(50, team.size(), team);
        l.replace(71, time.size(), time);
        return l;
    }
};

// With a column width of 10 a cell is cut or padded to 8 characters and the left one is followed
// by 2 blanks, so ten As come out as eight.
TEST_F(LegacyPrinter, TheWorkedTwoColumnPageInATextFile)
{
    p.OutputTarget = QStringLiteral("results.txt");
    p.columns = 2;
    p.ColumnWidth = 10;
    p.LinesPerColumn = 3;
    for (const char* l : {"AAAAAAAAAA", "B", "C", "D"})
        p.addLine(QLatin1String(l));
    p.ColumnBreak1 = 2;
    p.finishpg();
    // The heading comes before the rows, so the rows are taken from the end. There are 3 because
    // LinesPerColumn is 3; the last has no text but still gives the 10 blanks of the left column.
    const int heading = static_cast<int>(p.textLines.size()) - 3;
    EXPECT_EQ(p.textLines.mid(heading), (QStringList{QStringLiteral("AAAAAAAA  C       "), QStringLiteral("B         D       "),
                                                    QStringLiteral("          ")}));
    EXPECT_EQ(p.PageLineCount, 0);
    // Cleared with the page, since a stale break would split the next page at the wrong line.
    EXPECT_EQ(p.ColumnBreak1, 0);
}

TEST_F(LegacyPrinter, OneColumnEndsThePageAtTheLastBreakLine)
{
    struct Case {
        const char* tenth;
        int out;
        int kept;
    };
    // Place 3 at line 10: nine lines out, one kept; an event heading at 10: eight out (the heading
    // and the line above it open the next page); no break line at all: everything out.
    const Case cases[] = {{"    3 THIRD", 9, 1}, {"Event # 3  GIRLS 100 FREE", 8, 2}, {"    1 FIRST", 10, 0}};
    for (const Case& c : cases) {
        // A new printer for each case, because lines kept back by one case would otherwise count
        // in the next.
        LegacyResultsPrinter one;
        one.OutputTarget = QStringLiteral("results.txt");
        // i % 2 + 1 yields places 2, 1, 2 and so on. Neither opens a break, so the tenth line
        // alone decides.
        for (int i = 1; i <= 9; ++i)
            one.addLine(QStringLiteral("    %1 SWIMMER").arg(i % 2 + 1));
        one.addLine(QLatin1String(c.tenth));
        one.onecolumn();
        const QStringList out = one.textLines.filter(QStringLiteral("SWIMMER"));
        // The filter drops the heading and the tenth line, so FIRST is added by hand: 9 + 1 = 10
        // in the last case.
        EXPECT_EQ(out.size() + (one.textLines.join(QString()).contains(QStringLiteral("FIRST")) ? 1 : 0), c.out) << c.tenth;
        EXPECT_EQ(one.PageLineCount, c.kept) << c.tenth;
        // One-column output sets 6 blanks before the line, so the 4 of the buffered text become
        // 10.
        EXPECT_TRUE(out.isEmpty() || out.first().startsWith(QStringLiteral("          2 SWIMMER")));
    }
}

TEST_F(LegacyPrinter, TwoColumnsBreakOneColumnPerCall)
{
    p.OutputTarget = QStringLiteral("results.txt");
    p.ColumnWidth = 40;
    p.LinesPerColumn = 50;
    for (int i = 1; i <= 120; ++i)
        p.addLine(i == 48 || i == 95 ? QStringLiteral("    5 BREAK %1").arg(i) : QStringLiteral("    1 LINE %1").arg(i));
    p.twocolumn();
    EXPECT_TRUE(p.textLines.isEmpty());
    EXPECT_EQ(p.ColumnBreak1, 47);
    p.twocolumn();
    // The second call takes 48 to 94 for the right column, since 95 is the last break within the
    // next 50 lines (48 to 97), and then writes the page.
    const QStringList rows = p.textLines.mid(p.textLines.size() - 50);
    ASSERT_EQ(rows.size(), 50);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("    1 LINE 1 ")));
    EXPECT_TRUE(rows[0].mid(40).startsWith(QStringLiteral("    5 BREAK 48")));
    for (int r = 48; r <= 50; ++r)
        EXPECT_EQ(rows[r - 1].left(40), QString(40, QLatin1Char(' '))) << r;
    EXPECT_EQ(p.PageLineCount, 26);
    EXPECT_TRUE(p.line(1).startsWith(QStringLiteral("    5 BREAK 95")));
}

TEST_F(LegacyPrinter, BoldIsForTheBoldLineOnlyAndTheMarkerNeverReachesAFile)
{
    p.OutputTarget = QStringLiteral("PRINTER");
    p.addLine(QStringLiteral("               FEMALE RESULTS:"));
    p.addLine(QStringLiteral("    1 DOE"));
    p.addLine(QStringLiteral("female results"));
    p.addLine(QStringLiteral("  MASTERS ") + QChar(2));
    p.finishpg();
    // A buffered line prints as 6 blanks of margin and the text padded to 90. The first one has 15
    // blanks, 15 characters and 60 blanks of padding. The character 2 after MASTERS turns its line
    // bold and prints as a blank, hence two blanks after the word.
    EXPECT_EQ(printer.lines, (QStringList{QStringLiteral("HEADING"),
                                          QStringLiteral("[                     FEMALE RESULTS:") + QString(60, QLatin1Char(' ')) + QLatin1Char(']'),
                                          QStringLiteral("          1 DOE") + QString(81, QLatin1Char(' ')),
                                          QStringLiteral("      female results") + QString(76, QLatin1Char(' ')),
                                          QStringLiteral("[        MASTERS  ") + QString(79, QLatin1Char(' ')) + QLatin1Char(']')}));
    EXPECT_EQ(printer.documents, 1);
    // A failed heading prints nothing and keeps the buffer.
    printer.fail = true;
    p.addLine(QStringLiteral("    1 KEPT"));
    p.finishpg();
    EXPECT_EQ(p.PageLineCount, 1);
}

// In media format the lines become sentences. The digit before an event name is dropped, the last
// name goes first in mixed case, and the DQ swimmer is left out. The starred line joins the last
// entry written, here Doe, although the DQ line stands between them.
TEST_F(LegacyPrinter, MediaTextOfTheSpringMeet)
{
    p.apFormat = true;
    p.OutputTarget = QStringLiteral("media.txt");
    p.addLine(QStringLiteral("0GIRLS 100 FREE;"));
    p.addLine(result(QStringLiteral("    1"), QStringLiteral("JANE"), QStringLiteral("DOE"), QStringLiteral("NORTH SHORE"),
                     QStringLiteral("   59.12")));
    p.addLine(result(QString(), QStringLiteral("ANN"), QStringLiteral("OUT"), QStringLiteral("EAGLES"), QStringLiteral("      DQ")));
    p.addLine(QStringLiteral("*NEW MEET RECORD"));
    p.addLine(QStringLiteral("1BOYS 200 MEDLEY RELAY;"));
    QString relay = result(QStringLiteral("    1"), QString(), QString(), QStringLiteral("NORTH SHORE"), QStringLiteral(" 1:52.30"));
    // The relay letter sits inside the last-name columns, which are blank for a relay, and comes
    // out as a quoted capital.
    relay[27] = QLatin1Char('a');
    p.addLine(relay);
    p.finishpg();
    EXPECT_EQ(p.textLines, (QStringList{QStringLiteral("SPRING MEET - JUNE 1"), QStringLiteral("GIRLS 100 FREE;"),
                                        QStringLiteral("1. Doe, Jane, NORTH SHORE 59.12 (NEW MEET RECORD)."),
                                        QStringLiteral("BOYS 200 MEDLEY RELAY;"), QStringLiteral(" 1. North Shore 'A' 1:52.30.")}));
}

TEST_F(LegacyPrinter, AnEventSplitOverTwoBuffersKeepsItsEntriesAndLongParagraphsWrap)
{
    p.apFormat = true;
    p.addLine(QStringLiteral("0GIRLS 100 FREE;"));
    for (int i = 1; i <= 3; ++i)
        p.addLine(result(QStringLiteral("    %1").arg(i), QStringLiteral("JANE"), QStringLiteral("SWIMMER%1").arg(i),
                         QStringLiteral("NORTH SHORE AQUATICS"), QStringLiteral("1:00.0%1").arg(i)));
    // Empties a buffer in the middle of the event. Entry 4 must still join the same paragraph, so
    // entry 3 is followed by a semicolon and the full stop waits for finishpg.
    p.onecolumn();
    p.addLine(result(QStringLiteral("    4"), QStringLiteral("LAST"), QStringLiteral("ONE"), QStringLiteral("EAGLES"),
                     QStringLiteral("1:02.00")));
    p.finishpg();
    // The paragraph continues after each wrap with the blank it was cut at.
    const QString all = p.textLines.mid(2).join(QString());
    EXPECT_TRUE(all.endsWith(QStringLiteral(" 3. Swimmer3, Jane, NORTH SHORE AQUATICS 1:00.03; 4. One, Last, EAGLES 1:02.00.")))
        << all.toStdString();
    // The entries make 3 * 49 + 29 = 176 characters, so the paragraph has to wrap at least twice.
    for (const QString& l : p.textLines)
        EXPECT_LE(l.size(), 80) << l.toStdString();
    EXPECT_GE(p.textLines.size(), 4);
}

TEST_F(LegacyPrinter, TeamScoresSortedAndPlaced)
{
    struct T {
        const char* name;
        float male, female, combined;
    };
    // B and D tie at 70 combined, A and C at 60. B and C also tie on male points, which gives the
    // male places 1, 2, 2 and 4.
    const T teams[] = {{"A", 50, 10, 60}, {"B", 40, 30, 70}, {"C", 40, 20, 60}, {"D", 30, 40, 70}};
    p.TeamCount = 4;
    // The list already has an entry at 0, so the four pushes fill 1 to 4.
    for (const T& t : teams)
        p.TeamLines.push_back({QString::fromLatin1(t.name).leftJustified(20), t.male, t.female, t.combined});
    p.scoresorter();
    QStringList order, male, female;
    for (int i = 1; i <= 4; ++i) {
        // scoresorter writes the places into the team's own line behind the padded name, male at
        // 40 to 44 and female at 55 to 59, counted from 0.
        const QString& l = p.TeamLines[static_cast<size_t>(i)].line;
        order << l.left(1);
        male << l.mid(40, 5).trimmed();
        female << l.mid(55, 5).trimmed();
    }
    // The combined score decides first. Within each tie here the team with more female points
    // leads: D with 40 before B with 30, C with 20 before A with 10.
    EXPECT_EQ(order, (QStringList{QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    // Places by team A, B, C, D.
    auto placeOf = [&](const QStringList& places, const char* team) { return places.at(order.indexOf(QLatin1String(team))); };
    EXPECT_EQ((QStringList{placeOf(male, "A"), placeOf(male, "B"), placeOf(male, "C"), placeOf(male, "D")}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ((QStringList{placeOf(female, "D"), placeOf(female, "B"), placeOf(female, "C"), placeOf(female, "A")}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_F(LegacyPrinter, TeamScoreFiles)
{
    meetState().BasePath = home();
    setupValue(SetupMeetFolder) = QStringLiteral("data1");
    QDir(home()).mkpath(QStringLiteral("data1"));
    // The number of teams, then four lines a team: name, male, female, combined. The text says 5
    // but holds three teams, which the two readers treat differently.
    const QString scores = QStringLiteral(" 5\r\nSHARKS              \r\n120.5\r\n98\r\n218.5\r\nEAGLES\r\n1\r\n2\r\n3\r\n"
                                          "RAYS\r\n0\r\n0\r\n0\r\n");
    auto writeFile = [&](const QString& name) {
        QFile f(home() + QStringLiteral("/data1/") + name);
        // ASSERT_TRUE leaves by a bare return, so the lambda may not return a value. The file is
        // closed when f goes out of scope, before a reader opens it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(scores.toLatin1());
    };
    p.gettheteamscores();
    EXPECT_EQ(p.TeamCount, 0); // missing
    writeFile(QStringLiteral("scores.qv"));
    p.gettheteamscores();
    // Here the announced number stands, and entry 5, past the end of the text, has an empty name
    // and a score of 0.
    ASSERT_EQ(p.TeamCount, 5);
    EXPECT_EQ(p.TeamLines[5].line, QString());
    EXPECT_EQ(p.TeamLines[5].combined, 0.0F);
    EXPECT_EQ(p.TeamLines[1].combined, 218.5F);
    // The same text as a division file announces more teams than it holds: none.
    writeFile(QStringLiteral("divs1.qv"));
    p.TeamScoreDivision = 1;
    p.getdivscores();
    EXPECT_EQ(p.TeamCount, 0);
    p.TeamScoreDivision = 2;
    p.getdivscores();
    EXPECT_EQ(p.TeamCount, 0);
}

TEST_F(LegacyPrinter, ScorePrinterTextRowAndMediaParagraph)
{
    p.OutputTarget = QStringLiteral("scores.txt");
    p.TeamCount = 3;
    p.TeamLines.push_back({QStringLiteral("Sharks").leftJustified(20), 120.5F, 98.0F, 218.5F});
    p.TeamLines.push_back({QStringLiteral("Eagles").leftJustified(20), 100.0F, 118.5F, 218.5F});
    p.TeamLines.push_back({QStringLiteral("Rays").leftJustified(20), 60.0F, 40.0F, 100.0F});
    p.scoresorter();
    p.scoreprinter();
    EXPECT_TRUE(p.textLines.contains(
        QStringLiteral("   1 Sharks                             120.5  (1)       98.0  (2)      218.5")))
        << p.textLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.textLines.last().size(), 77);
    // The media paragraph: tied teams share the place, the next counts every row above it.
    LegacyResultsPrinter media;
    media.TeamCount = 3;
    media.TeamLines.push_back({QStringLiteral("Sharks").leftJustified(20), 100.0F, 118.5F, 218.5F});
    media.TeamLines.push_back({QStringLiteral("Eagles").leftJustified(20), 118.5F, 100.0F, 218.5F});
    media.TeamLines.push_back({QStringLiteral("Rays").leftJustified(20), 60.0F, 40.0F, 100.0F});
    media.scoresorter();
    // Stage 2 selects the media paragraph instead of the table. Two rows share place 1, so Rays is
    // 3 and not 2.
    media.OutputStage = 2;
    media.scoreprinter();
    EXPECT_EQ(media.textLines, (QStringList{QStringLiteral("TEAM SCORES"),
                                        QStringLiteral(" 1. Sharks 218.5; 1. Eagles 218.5; 3. Rays 100.0."),
                                        QStringLiteral(" ")}));
}

} // namespace

namespace
{

TEST_F(LegacyPrinter, ThreeColumnsOnALinePrinterPort)
{
    QStringList sent;
    int failures = 1;
    // Takes the place of the port. The whole page arrives as one byte string, so a failed call can
    // be repeated without doubling lines.
    p.portWriter = [&](const QString& port, const QByteArray& bytes, QString& error) {
        // Counts down as it tests: with failures at 1 the first call fails and leaves 0, so the
        // second succeeds.
        if (failures-- > 0) {
            error = QStringLiteral("offline");
            return false;
        }
        sent << port + QLatin1Char('|') + QString::fromLatin1(bytes);
        return true;
    };
    ScriptedPrompts prompts(ScriptedPrompts::Mode::Lenient);
    prompts.answerTitled(QStringLiteral("Continue Printing?"), vb::Yes);
    prompts.install();
    p.OutputTarget = QStringLiteral("LPT2 PRINTER");
    p.columns = 3;
    p.ColumnWidth = 6;
    p.LinesPerColumn = 2;
    p.PageNumber = 3;
    for (const char* l : {"AAAAAAAA", "B", "C", "D", "E"})
        p.addLine(QLatin1String(l));
    p.ColumnBreak1 = 2;
    p.ColumnBreak2 = 4;
    p.finishpg();
    ASSERT_EQ(sent.size(), 1);
    const QString name = QStringLiteral("SPRING MEET");
    // (125 - 11) / 2 = 57 blanks, then (120 - 11) / 2 = 54.5 -> 54 blanks and the number; the date on 120.
    const QString expected = QStringLiteral("LPT2|") + QString(57, QLatin1Char(' ')) + name + QString(54, QLatin1Char(' ')) +
                             QStringLiteral(" 3 \r\n") + QString(57, QLatin1Char(' ')) + QStringLiteral("JUNE 1\r\n\r\n") +
                             QStringLiteral("AAAAA C     E     \r\nB     D      \r\n\f");
    // The date is 6 long, so (120 - 6) / 2 = 57 blanks stand before it as well. The port is the
    // LPT2 of the target name, and a form feed ends the page.
    EXPECT_EQ(sent.first(), expected);
    ASSERT_EQ(prompts.messages().size(), 1U);
    EXPECT_EQ(prompts.messages().front().text,
              QStringLiteral("There has been a printer error, please fix.\r\rDo you wish to continue printing?"));
    EXPECT_EQ(p.PageLineCount, 0);
    // No to the question: the page stays in the buffer.
    failures = 1;
    prompts.answerTitled(QStringLiteral("Continue Printing?"), vb::No);
    p.addLine(QStringLiteral("KEPT"));
    p.finishpg();
    EXPECT_EQ(p.PageLineCount, 1);
    prompts.uninstall();
}

TEST_F(LegacyPrinter, TheBoldMarkerNeverReachesATextFileAndAFailedWriteKeepsTheEarlierFile)
{
    p.OutputTarget = QStringLiteral("results.txt");
    p.addLine(QStringLiteral("  MASTERS ") + QChar(2));
    p.finishpg();
    EXPECT_FALSE(p.textLines.join(QString()).contains(QChar(2)));
    EXPECT_TRUE(p.textLines.last().startsWith(QStringLiteral("        MASTERS  ")));
    const QString file = path(QStringLiteral("results.txt"));
    EXPECT_TRUE(p.commitText(file));
    EXPECT_FALSE(p.commitText(path(QStringLiteral("no/such/folder/results.txt"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("no/such/folder/results.txt"))));

    // A write that fails where a full disk fails it leaves yesterday's file byte for byte.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray earlier = f.readAll();
    f.close();
    // Gives textLines new content, so that equal bytes afterwards show the failed write left the
    // file alone.
    p.addLine(QStringLiteral("  A LATER LINE"));
    p.finishpg();
    // The hook is set outside the printer, so it fails this one path only and the former hook is
    // put back right after the call.
    const TextWriteFault previous = setTextWriteFault([&](const QString& to) { return to == file; });
    EXPECT_FALSE(p.commitText(file));
    setTextWriteFault(previous);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
}

} // namespace

namespace
{

// An event line with the columns the event order reads: the distance at 16-19, the kind at 50.
QString eventLine(const char* distance, const char* stroke, const char* kind)
{
    QString l = QStringLiteral("GIRLS    ").leftJustified(65);
    l.replace(15, 4, QString::fromLatin1(distance).rightJustified(4));
    l.replace(20, QString::fromLatin1(stroke).size(), QString::fromLatin1(stroke));
    l.replace(49, 1, QLatin1String(kind));
    return l;
}

TEST_F(LegacyPrinter, EventOrderKeys)
{
    // The empty first entry makes the index the event number, which ends up in the key.
    p.EventLineArray = QStringList{QString(), eventLine("50", "FREE", "I"), eventLine("100", "BACK", "I"),
                                   eventLine("100", "FREE", "I"), eventLine("500", "FREE", "I"),
                                   eventLine("200", "FREE RELAY", "R")};
    p.RangeFirstEvent = 1;
    p.RangeLastEvent = 5;
    p.eventorder();
    // A key is kind, stroke, distance in 4 places, event number in 3 and a blank. The padding lets
    // text order put 50 before 100, and stroke 1 with 500 still comes before stroke 2 with 100.
    EXPECT_EQ(p.EventOrderKeys.mid(1), (QStringList{QStringLiteral("I1  50  1 "), QStringLiteral("I1 100  3 "),
                                                    QStringLiteral("I1 500  4 "), QStringLiteral("I2 100  2 ")}));
    // Now the number of keys and not the last event number, because the relay is left out of this
    // pass.
    EXPECT_EQ(p.EventLoopLast, 4);
    p.RelayPass = 1;
    p.eventorder();
    EXPECT_EQ(p.EventOrderKeys.mid(1), QStringList{QStringLiteral("R1 200  5 ")});
}

} // namespace

namespace
{

// An event line with the columns the publication order reads: sex word, ages 10-11 and 13-14,
// distance 16-19, the stroke name, the kind at 50.
QString publicationLine(const char* sex, const char* low, const char* high, const char* distance, const char* stroke,
                        const char* kind = "I")
{
    QString l = QString::fromLatin1(sex).leftJustified(65);
    l.replace(9, 2, QString::fromLatin1(low).rightJustified(2));
    l.replace(12, 2, QString::fromLatin1(high).rightJustified(2));
    l.replace(15, 4, QString::fromLatin1(distance).rightJustified(4));
    l.replace(20, QString::fromLatin1(stroke).size(), QString::fromLatin1(stroke));
    l.replace(49, 1, QLatin1String(kind));
    return l;
}

TEST_F(LegacyPrinter, PublicationOrder)
{
    p.EventLineArray = QStringList{QString(), publicationLine("GIRLS", "10", "10", "50", "FREESTYLE"),
                                   publicationLine("BOYS", "10", "10", "50", "FREESTYLE"),
                                   publicationLine("GIRLS", "11", "12", "100", "BACKSTROKE"),
                                   publicationLine("GIRLS", "10", "10", "100", "INDIV MEDLEY")};
    p.publication();
    // The event number stands in front but does not lead the order: event 4 comes before event 3.
    // Sex, low and high age, stroke and distance decide, so F10105 100 is the girls' 10-10 medley.
    EXPECT_EQ(p.PublicationKeys.mid(1), (QStringList{QStringLiteral("1  F10101  50  "), QStringLiteral("4  F10105 100  "),
                                                     QStringLiteral("3  F11122 100  "), QStringLiteral("2  M10101  50  ")}));
    // Adult events keep their sex, and events numbered past the count of events are keyed.
    QStringList lines(111);
    lines[1] = publicationLine("MENS", "", "", "200", "FREESTYLE");
    lines[2] = publicationLine("WOMENS", "", "", "200", "FREESTYLE");
    lines[105] = publicationLine("MIXED", "", "", "200", "FREESTYLE");
    lines[110] = publicationLine("WOMEN", "", "", "100", "FREESTYLE");
    p.EventLineArray = lines;
    p.publication();
    // Blank ages become 9999, and mixed events get X, which sorts after F and M. Event 110 fills
    // its 3 places, so no blank parts it from the sex. The empty entries yield no key.
    EXPECT_EQ(p.PublicationKeys.mid(1), (QStringList{QStringLiteral("110F99991 100  "), QStringLiteral("2  F99991 200  "),
                                                     QStringLiteral("1  M99991 200  "), QStringLiteral("105X99991 200  ")}));
}

TEST_F(LegacyPrinter, SortByHeat)
{
    auto row = [](const char* name, const char* time, const char* heat) {
        QString l(73, QLatin1Char(' '));
        l.replace(0, QString::fromLatin1(name).size(), QString::fromLatin1(name));
        l.replace(60, 8, QString::fromLatin1(time).rightJustified(8));
        l.replace(70, 3, QString::fromLatin1(heat).rightJustified(3));
        return l;
    };
    p.ResultRows = QStringList{QString(), row("SLOW2", "1:10.00", "2"), row("DQ1", "DQ", "1"), row("FAST1", "59.00", "1"),
                               row("SLOW1", "1:01.00", "1")};
    p.sortbyheat();
    QStringList names;
    for (int i = 1; i < p.ResultRows.size(); ++i)
        names << p.ResultRows[i].left(5).trimmed();
    // Heat comes first, then time. As plain text the blanks before DQ would put it ahead of 59.00,
    // yet it has to follow the timed swims of its heat.
    EXPECT_EQ(names, (QStringList{QStringLiteral("FAST1"), QStringLiteral("SLOW1"), QStringLiteral("DQ1"), QStringLiteral("SLOW2")}));
    // Row 3 is the DQ row, whose time field must still begin with a blank after the sort.
    EXPECT_EQ(p.ResultRows[3].at(60), QLatin1Char(' '));
}

} // namespace

namespace
{

TEST_F(LegacyPrinter, SplitLines)
{
    meetState().BasePath = home();
    setupValue(SetupMeetFolder) = QStringLiteral("data1");
    QDir(home()).mkpath(QStringLiteral("data1"));
    QFile f(home() + QStringLiteral("/data1/SPF5.QV"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each entry is a swimmer's number, the running times and a closing Z. Swimmer 7 comes first,
    // so the search for 12 has to step over an entry.
    f.write("7,20.00,Z,12,30.10,1:02.55,Z\r\n");
    f.close();
    QStringList lines;
    qint16 ctr = 0;
    p.getthesplits(12, QStringLiteral("F"), 5, 80, QStringLiteral(" 1:35.00"), lines, ctr);
    EXPECT_EQ(ctr, 2);
    // Running times, then the interval of each leg: 62.55 - 30.10 = 32.45 and 95.00 - 62.55 =
    // 32.45. The final time is not in the file and comes from the argument.
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("        30.10   1:02.55   1:35.00"),
                                         QStringLiteral("        30.10     32.45     32.45")}));
    // A narrow line wraps both.
    p.getthesplits(12, QStringLiteral("F"), 5, 23, QStringLiteral(" 1:35.00"), lines, ctr);
    // Two times make 13 + 10 = 23 characters, which is already too long for a width of 23, so each
    // stands alone.
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("        30.10"), QStringLiteral("      1:02.55"),
                                         QStringLiteral("      1:35.00"), QStringLiteral("        30.10"),
                                         QStringLiteral("        32.45"), QStringLiteral("        32.45")}));
    // Intervals of a minute or more, and under ten seconds.
    p.getthesplits(12, QStringLiteral("F"), 5, 80, QStringLiteral(" 2:45.00"), lines, ctr);
    // 165.00 - 62.55 = 102.45 seconds, shown as 1:42.45.
    EXPECT_EQ(lines.value(2), QStringLiteral("        30.10     32.45   1:42.45"));
    p.getthesplits(99, QStringLiteral("F"), 5, 80, QStringLiteral(" 1:35.00"), lines, ctr);
    EXPECT_EQ(ctr, 0);
}

} // namespace
