/*
 * Drives the sponsors window through its grid, text boxes and buttons, then checks the messages
 * table, the exported file or the report table behind it. Tests add their events before opening
 * the window, because opening it creates the message rows for them. Prompt answers are queued
 * before the click that raises them. The export path rule is tested apart, by calling
 * messageExportPath without a window.
 */
#include "referencetest.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "platform/ui/grid.h"
#include "reference/eventmessages.h"
#include "reference/ui/sponsors.h"
#include "store/meetstate.h"

#include <QFile>
#include <QFileInfo>

namespace
{
using MessagesTest = ReferenceTest;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

// Paragraphs are parted by two bare carriage returns, not by newlines, and the expected text has
// to keep them that way.
QString importRules()
{
    return S("When this data is set up in a spread sheet only the first four columns of data will be read from the "
             "file: Event Number, and each of three Messages.  Be sure to Save As a TAB Delimited file from the "
             "spread sheet. Each Message may be 35 characters.\r\rMessages already entered and NOT contained in this "
             "file will be left intact.\r\rThe first line of the spread sheet is ignored and may be used for any "
             "purpose.");
}
} // namespace

TEST_F(MessagesTest, OpeningAddsOneRowPerEventNumberOnceAndSubGroupsShareIt)
{
    addFourEventRows();
    open<sponsors>();
    // The new messages hold a single space each, neither Null nor empty: rows would show "1|~|~|~"
    // for Null and "1|||" for empty strings.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, message1, message2, message3 FROM messages ORDER BY event")),
              QStringList({"1| | | ", "2| | | ", "3| | | "}));
    Grid* g = grid(QStringLiteral("TDBGrid2"));
    // The grid has one row per events row while the table has one per event number, so four grid
    // rows stand over three message rows. Grid rows and columns count from zero, which puts event
    // 3 at rows 2 and 3.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->text(2, 0), QStringLiteral("3"));
    EXPECT_EQ(g->text(3, 0), QStringLiteral("3"));

    // Typed on sub group A of event 3, shown and stored for sub group B alike.
    clickCell(QStringLiteral("TDBGrid2"), 2, 1);
    EXPECT_TRUE(textOf(QStringLiteral("lblevent")).startsWith(QStringLiteral("EV#  3")));
    type(QStringLiteral("Text1(1)"), QStringLiteral("Sponsored by Harbor Bank"));
    // Moving to the other sub group reloads the box, so the text seen next comes from the message
    // both rows share.
    clickCell(QStringLiteral("TDBGrid2"), 3, 1);
    EXPECT_EQ(textOf(QStringLiteral("Text1(1)")), QStringLiteral("Sponsored by Harbor Bank"));
    click(QStringLiteral("Command2"));
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 3")).toString(),
              QStringLiteral("Sponsored by Harbor Bank"));

    // Opening again adds nothing.
    open<sponsors>();
    // A count of 4 or more here would mean that opening had inserted a second row for an event
    // that already had one.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM messages")).toInt(), 3);
}

TEST_F(MessagesTest, ExportThenImportGivesTheSameMessagesAndTheBoxesShowTheImport)
{
    addEvent(1);
    addEvent(2);
    exec(QStringLiteral("INSERT INTO messages (event, message1, message2, message3) VALUES (1, 'Ribbons', ' ', ''), "
                        "(2, ' ', 'Results posted at gate', 'Bring a towel')"));
    open<sponsors>();
    // The two paths differ only in extension: the user picks out.csv and the export goes to
    // out.txt, leaving no file under the chosen name.
    const QString chosen = home() + QStringLiteral("/out.csv");
    const QString written = home() + QStringLiteral("/out.txt");
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    lenient.answerTitled(QStringLiteral("Reminders"), vb::Yes);
    lenient.answerSaveFile(chosen);
    click(QStringLiteral("CmdExport"));
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(chosen));
    const auto lines = readLines1252(written);
    ASSERT_TRUE(lines.has_value());
    // Each value in an event line is followed by a tab, the last one included. Event 1 holds
    // Ribbons, a space and an empty string, so its line ends in a space between two tabs and one
    // more tab. The version in the first line is the one SetUp stores in the meet row.
    EXPECT_EQ(*lines, QStringList({"Corvalen version 1.2105", "1\tRibbons\t \t\t",
                                   "2\t \tResults posted at gate\tBring a towel\t"}));

    // Overwriting all the messages makes sure the texts checked below come from the file and not
    // from what was already stored.
    exec(QStringLiteral("UPDATE messages SET message1 = 'x', message2 = 'x', message3 = 'x'"));
    lenient.answerOpenFile(written);
    click(QStringLiteral("CmdImport"));
    // The space and the empty string come back as different values, so the round trip neither
    // trims nor pads.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, message1, message2, message3 FROM messages ORDER BY event")),
              QStringList({"1|Ribbons| |", "2| |Results posted at gate|Bring a towel"}));
    // The boxes show the imported texts, so leaving the row keeps the import.
    EXPECT_EQ(textOf(QStringLiteral("Text1(1)")), QStringLiteral("Ribbons"));
    clickCell(QStringLiteral("TDBGrid2"), 1, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 1")).toString(),
              QStringLiteral("Ribbons"));

    // A 40-character message is stored as its first 35; a line of two columns is stored with its
    // missing messages empty.
    ASSERT_TRUE(writeLines1252(written, {QStringLiteral("any first line"),
                                         QStringLiteral("2\t") + QString(40, QLatin1Char('M')) + QStringLiteral("\tb\tc"),
                                         QStringLiteral("1\tonly two")}));
    lenient.answerOpenFile(written);
    click(QStringLiteral("CmdImport"));
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 2")).toString(),
              QString(35, QLatin1Char('M')));
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 1")).toString(),
              QStringLiteral("only two"));
}

// Lines as spreadsheets write them (trailing empty cells dropped): each line of two or more columns
// whose event the meet has is stored; the others are counted in the end message.
TEST_F(MessagesTest, ShortLinesAreStoredAndTheLinesNotImportedAreCounted)
{
    for (int e = 1; e <= 7; ++e)
        addEvent(e);
    // Three SQL literals in one string, put in place of %2 after the first arg call has filled %1
    // with the event number.
    const QString old = QStringLiteral("'Old 1', 'Old 2', 'Old 3'");
    for (int e = 1; e <= 7; ++e)
        exec(QStringLiteral("INSERT INTO messages (event, message1, message2, message3) VALUES (%1, %2)")
                 .arg(e)
                 .arg(old));
    // A blank line is skipped without being counted. In the first case the empty line, "5" and the
    // line for event 99 all store nothing, yet the count is 2. Columns after the third message are
    // dropped, and a trailing tab adds nothing. Storing a line replaces all three messages:
    // "6\tNew one" clears the old second and third texts, and "2\t\t\tLast" clears the first two.
    const struct {
        const char* what;
        QStringList lines;      // after the first line
        QStringList stored;     // events 1..7, "event|m1|m2|m3"
        int notImported;        // 0: no end message
    } cases[] = {
        {"lines of 2, 3, 4 and 5 columns, an empty line, one column, an event the meet lacks",
         {"1\tWarm-ups at 8:00", "2\tSponsor Joe's\tLane 3", "3\tA1\tB1\tC1", "4\tA\tB\tC\tD\tE", "",
          "5", "99\tNobody\tx\ty"},
         {"1|Warm-ups at 8:00||", "2|Sponsor Joe's|Lane 3|", "3|A1|B1|C1", "4|A|B|C", "5|Old 1|Old 2|Old 3",
          "6|Old 1|Old 2|Old 3", "7|Old 1|Old 2|Old 3"},
         2},
        {"an event holding three messages, given two columns; the others kept; every line stored",
         {"6\tNew one", "   ", "7\tx\ty\tz\t"},
         {"1|Old 1|Old 2|Old 3", "2|Old 1|Old 2|Old 3", "3|Old 1|Old 2|Old 3", "4|Old 1|Old 2|Old 3",
          "5|Old 1|Old 2|Old 3", "6|New one||", "7|x|y|z"},
         0},
        {"a one-column line of an event the meet has, a four-column line of one it lacks",
         {"1", "0\ta\tb\tc", "2\t\t\tLast"},
         {"1|Old 1|Old 2|Old 3", "2|||Last", "3|Old 1|Old 2|Old 3", "4|Old 1|Old 2|Old 3", "5|Old 1|Old 2|Old 3",
          "6|Old 1|Old 2|Old 3", "7|Old 1|Old 2|Old 3"},
         2},
    };
    // The window is opened once and stays open for all the cases, so each import also runs after
    // the one before it.
    open<sponsors>();
    const QString file = home() + QStringLiteral("/messages.txt");
    for (const auto& c : cases) {
        // Without this reset the second case would still find the first case's text in event 1,
        // where it expects Old 1. The header line written below names event 1 too, so reading it
        // as data would replace Old 1 with Header in the last two cases.
        exec(QStringLiteral("UPDATE messages SET message1 = 'Old 1', message2 = 'Old 2', message3 = 'Old 3'"));
        // The first line is ignored, whatever it holds.
        ASSERT_TRUE(writeLines1252(file, QStringList{QStringLiteral("1\tHeader")} + c.lines));
        // The prompts are queued in the order the import raises them: the rules, the file choice,
        // then the count when some lines were left out.
        expectMsg(QStringLiteral("Reminder"), importRules(), vb::OK);
        answerOpenFile(file);
        if (c.notImported > 0)
            expectMsg(QStringLiteral("Reminder"),
                      QStringLiteral("%1 line(s) of the file were not imported.").arg(c.notImported), vb::OK);
        click(QStringLiteral("CmdImport"));
        verifyPrompts();
        // All seven events are compared, so a change to an event the file doesn't mention fails as
        // well.
        EXPECT_EQ(rows(QStringLiteral("SELECT event, message1, message2, message3 FROM messages ORDER BY event")),
                  c.stored)
            << c.what;
    }
}

TEST_F(MessagesTest, TheExportPathChangesOnlyTheFileNamesExtension)
{
    // The extension starts at the last dot of the file name alone. The dot in the folder a.b is
    // left as it is, out.x.csv loses only its .csv, and a name without an extension gains .txt.
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"/m/out.csv", "/m/out.txt"}, {"/m/out", "/m/out.txt"}, {"/m/a.b/out", "/m/a.b/out.txt"},
                 {"/m/a.b/out.x.csv", "/m/a.b/out.x.txt"}, {"/m/out.txt", "/m/out.txt"}};
    for (const auto& c : cases)
        EXPECT_EQ(messageExportPath(S(c.chosen)), S(c.written)) << c.chosen;
}

TEST_F(MessagesTest, AfterClearingAllThePrintoutSaysThereIsNothingAndOtherwiseListsEachEvent)
{
    addEvent(101);
    addEvent(102);
    // Event 102 has a row holding nothing but spaces, which counts as having no message when the
    // list is printed.
    exec(QStringLiteral("INSERT INTO messages (event, message1, message2, message3) VALUES (101, 'Ribbons', ' ', ' '), "
                        "(102, ' ', ' ', ' ')"));
    open<sponsors>();
    QStringList shown;
    // The handler records the file name of each report instead of showing it. It holds a reference
    // to the local list, so the previous handler has to be put back before the test ends.
    const ReportPreviewHandler previous = installReportPreview(
        [&shown](const QString& path, qint16, qint16) { shown << QFileInfo(path).fileName(); });
    click(QStringLiteral("print"));
    EXPECT_EQ(shown, QStringList({"zarnmessages.rpt"}));
    Database& report = *meetState().ReportDatabase;
    // The first twenty characters reach just past the start of the event description:
    // "101|101|Ribbons|" takes sixteen and GIRL the other four. The rest of the description is not
    // tested.
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT EVNUM || '|' || NEXT || '|' || MESSAGE1 || '|' || EVENT FROM "
                                           "hstable"))
                  .toString()
                  .left(20),
              QStringLiteral("101|101|Ribbons|GIRL"));
    // Only event 101 reached the report table; 102 was left out.
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT COUNT(*) FROM hstable")).toInt(), 1);

    // Clearing asks for confirmation and then reports that it is done, so both answers are queued
    // before the click.
    expectMsg(QStringLiteral("Sure?"), S(messagesmsg::Sure), vb::Yes);
    expectMsg(QString(), S(messagesmsg::AllRemoved), vb::OK);
    click(QStringLiteral("CmdDelete"));
    expectMsg(QStringLiteral("Reminder"), S(messagesmsg::NoMessages), vb::OK);
    click(QStringLiteral("print"));
    installReportPreview(previous);
    // The count is still one, so the second print gave its message and opened no preview.
    EXPECT_EQ(shown.size(), 1);
    // Clearing keeps the rows and empties their text. The result is an empty string, since Null
    // would read "101|~".
    EXPECT_EQ(rows(QStringLiteral("SELECT event, message1 FROM messages ORDER BY event")),
              QStringList({"101|", "102|"}));
}
