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
} // namespace

TEST_F(MessagesTest, OpeningAddsOneRowPerEventNumberOnceAndSubGroupsShareIt)
{
    addFourEventRows();
    open<sponsors>();
    EXPECT_EQ(rows(QStringLiteral("SELECT event, message1, message2, message3 FROM messages ORDER BY event")),
              QStringList({"1| | | ", "2| | | ", "3| | | "}));
    Grid* g = grid(QStringLiteral("TDBGrid2"));
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->text(2, 0), QStringLiteral("3"));
    EXPECT_EQ(g->text(3, 0), QStringLiteral("3"));

    // Typed on sub group A of event 3, shown and stored for sub group B alike.
    clickCell(QStringLiteral("TDBGrid2"), 2, 1);
    EXPECT_TRUE(textOf(QStringLiteral("lblevent")).startsWith(QStringLiteral("EV#  3")));
    type(QStringLiteral("Text1(1)"), QStringLiteral("Sponsored by Harbor Bank"));
    clickCell(QStringLiteral("TDBGrid2"), 3, 1);
    EXPECT_EQ(textOf(QStringLiteral("Text1(1)")), QStringLiteral("Sponsored by Harbor Bank"));
    click(QStringLiteral("Command2"));
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 3")).toString(),
              QStringLiteral("Sponsored by Harbor Bank"));

    // Opening again adds nothing.
    open<sponsors>();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM messages")).toInt(), 3);
}

TEST_F(MessagesTest, ExportThenImportGivesTheSameMessagesAndTheBoxesShowTheImport)
{
    addEvent(1);
    addEvent(2);
    exec(QStringLiteral("INSERT INTO messages (event, message1, message2, message3) VALUES (1, 'Ribbons', ' ', ''), "
                        "(2, ' ', 'Results posted at gate', 'Bring a towel')"));
    open<sponsors>();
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
    EXPECT_EQ(*lines, QStringList({"Corvalen version 1.2105", "1\tRibbons\t \t\t",
                                   "2\t \tResults posted at gate\tBring a towel\t"}));

    exec(QStringLiteral("UPDATE messages SET message1 = 'x', message2 = 'x', message3 = 'x'"));
    lenient.answerOpenFile(written);
    click(QStringLiteral("CmdImport"));
    EXPECT_EQ(rows(QStringLiteral("SELECT event, message1, message2, message3 FROM messages ORDER BY event")),
              QStringList({"1|Ribbons| |", "2| |Results posted at gate|Bring a towel"}));
    // The boxes show the imported texts, so leaving the row keeps the import.
    EXPECT_EQ(textOf(QStringLiteral("Text1(1)")), QStringLiteral("Ribbons"));
    clickCell(QStringLiteral("TDBGrid2"), 1, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 1")).toString(),
              QStringLiteral("Ribbons"));

    // A 40-character message is stored as its first 35; a short line is skipped.
    ASSERT_TRUE(writeLines1252(written, {QStringLiteral("any first line"),
                                         QStringLiteral("2\t") + QString(40, QLatin1Char('M')) + QStringLiteral("\tb\tc"),
                                         QStringLiteral("1\tonly two")}));
    lenient.answerOpenFile(written);
    click(QStringLiteral("CmdImport"));
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 2")).toString(),
              QString(35, QLatin1Char('M')));
    EXPECT_EQ(value(QStringLiteral("SELECT message1 FROM messages WHERE event = 1")).toString(),
              QStringLiteral("Ribbons"));
}

TEST_F(MessagesTest, TheExportPathChangesOnlyTheFileNamesExtension)
{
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
    exec(QStringLiteral("INSERT INTO messages (event, message1, message2, message3) VALUES (101, 'Ribbons', ' ', ' '), "
                        "(102, ' ', ' ', ' ')"));
    open<sponsors>();
    QStringList shown;
    const ReportPreviewHandler previous = installReportPreview(
        [&shown](const QString& path, qint16, qint16) { shown << QFileInfo(path).fileName(); });
    click(QStringLiteral("print"));
    EXPECT_EQ(shown, QStringList({"zarnmessages.rpt"}));
    Database& report = *meetState().ReportDatabase;
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT EVNUM || '|' || NEXT || '|' || MESSAGE1 || '|' || EVENT FROM "
                                           "hstable"))
                  .toString()
                  .left(20),
              QStringLiteral("101|101|Ribbons|GIRL"));
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT COUNT(*) FROM hstable")).toInt(), 1);

    expectMsg(QStringLiteral("Sure?"), S(messagesmsg::Sure), vb::Yes);
    expectMsg(QString(), S(messagesmsg::AllRemoved), vb::OK);
    click(QStringLiteral("CmdDelete"));
    expectMsg(QStringLiteral("Reminder"), S(messagesmsg::NoMessages), vb::OK);
    click(QStringLiteral("print"));
    installReportPreview(previous);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT event, message1 FROM messages ORDER BY event")),
              QStringList({"101|", "102|"}));
}
