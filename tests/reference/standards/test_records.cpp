/*
 * Drives the records window, and the export and import that go with it, against the meet's
 * database. Events and record rows are put in first, then buttons, cells and scripted answers are
 * used, and the records table is read back with SQL. Strict tests announce a prompt with expectMsg
 * or expectInput before the action that raises it. The file tests install a lenient
 * ScriptedPrompts instead, which answers by title and keeps the messages for later checks. Rows
 * written by SQL go in before the window is opened, because it lists the sets it finds then.
 */
#include "referencetest.h"

#include "platform/db/database.h"
#include "platform/textfile.h"
#include "platform/ui/grid.h"
#include "reference/recordsets.h"
#include "reference/ui/records.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace
{
using RecordsTest = ReferenceTest;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

// A set of records written as the window writes a new set: one row per given event row.
void addSet(ReferenceTest& t, const QString& name, const QList<std::pair<int, QString>>& eventRows)
{
    // The relay columns are left out and so stay NULL, which rows() prints as ~. The columns from
    // first to high hold one blank, not empty text, and the expected rows further down tell the
    // two apart.
    for (const auto& [event, sub] : eventRows)
        meetState().MeetDatabase->execute(
            QStringLiteral("INSERT INTO records (event, sub, first, last, team, time, date, mm, dd, low, high, "
                           "namee) VALUES (?, ?, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ?)"),
            {event, sub, name});
}
} // namespace

TEST_F(RecordsTest, ANewSetHasOneRowPerEventRowAndAUsedNameOrASeventhSetIsRefused)
{
    addFourEventRows();
    Records* w = open<Records>();
    EXPECT_FALSE(w->txtnew->isVisible());
    // The first click only opens the name box; the second reads it and creates the set.
    click(QStringLiteral("cmdcreaterec"));
    ASSERT_TRUE(w->txtnew->isVisible());
    type(QStringLiteral("txtnew"), QStringLiteral("STATE"));
    click(QStringLiteral("cmdcreaterec"));
    // Event 3 has the sub-events A and B, so three events give four rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, sub, first, time, relay1, namee FROM records ORDER BY event, sub")),
              QStringList({"1|| | |~|STATE", "2|| | |~|STATE", "3|A| | |~|STATE", "3|B| | |~|STATE"}));
    EXPECT_EQ(textOf(QStringLiteral("comborecords")), QStringLiteral("STATE"));
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 4);
    EXPECT_FALSE(w->txtnew->isVisible());

    // The same name in other letters and with a blank after it.
    click(QStringLiteral("cmdcreaterec"));
    type(QStringLiteral("txtnew"), QStringLiteral("state "));
    expectMsg(QStringLiteral("Conflict"), S(recordsmsg::Conflict), vb::OK);
    click(QStringLiteral("cmdcreaterec"));
    // The refusal empties the box but leaves it open, which is why the next click reads an empty
    // name instead of opening the box.
    EXPECT_TRUE(w->txtnew->text().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT namee) FROM records")).toInt(), 1);
    // An empty name closes the box and creates nothing.
    click(QStringLiteral("cmdcreaterec"));
    EXPECT_FALSE(w->txtnew->isVisible());

    w->unloadWindow();
    settle();
    // Five more sets and STATE make six, the limit. One row is enough for a name to count as a
    // set.
    for (const char* name : {"A", "B", "C", "D", "E"})
        addSet(*this, S(name), {{1, QString()}});
    Records* again = open<Records>();
    // At the limit the first click already refuses, before a name can be typed.
    expectMsg(QStringLiteral("Reminder"), S(recordsmsg::MaxSets), vb::OK);
    click(QStringLiteral("cmdcreaterec"));
    EXPECT_FALSE(again->txtnew->isVisible());
}

TEST_F(RecordsTest, DeletingAsksTwiceAndRenamingKeepsTwentyCharactersAndRefusesAnotherSetsName)
{
    addFourEventRows();
    addSet(*this, QStringLiteral("JO"), {{1, QString()}, {2, QString()}});
    addSet(*this, QStringLiteral("STATE"), {{1, QString()}, {2, QString()}});
    open<Records>();
    EXPECT_EQ(textOf(QStringLiteral("comborecords")), QStringLiteral("JO"));

    const QString first = S(recordsmsg::Delete1) + QStringLiteral("JO?");
    const QString second = S(recordsmsg::Delete2) + QStringLiteral("JO?");
    // No to the first question ends the matter without the second, and Yes followed by No keeps
    // the set as well, so a delete needs Yes twice.
    expectMsg(QStringLiteral("DELETE?"), first, vb::No);
    click(QStringLiteral("cmddeletrec"));
    expectMsg(QStringLiteral("DELETE?"), first, vb::Yes);
    expectMsg(QStringLiteral("DELETE?"), second, vb::No);
    click(QStringLiteral("cmddeletrec"));
    verifyPrompts();
    // The set is shown again with every event row (a save writes the two missing ones).
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records WHERE namee = 'JO'")).toInt(), 2);

    const QString prompt = QStringLiteral("Enter the new name for:  JO.\r\rLimit is 20 characters.");
    expectInput(QStringLiteral("Rename"), prompt, QStringLiteral("STATE"));
    expectMsg(QStringLiteral("Conflict"), S(recordsmsg::Conflict), vb::OK);
    click(QStringLiteral("cmdrename"));
    verifyPrompts();
    // Two rows, not four: the refused rename did not merge JO's rows into STATE.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records WHERE namee = 'STATE'")).toInt(), 2);

    const QString longName = QStringLiteral("JUNIOR OLYMPICS RECORDS OF 2026"); // 31 + 1
    // The typed name has 32 characters and is cut to its first 20, JUNIOR OLYMPICS RECO, before
    // the question is asked, so the director confirms the name that will be stored.
    expectInput(QStringLiteral("Rename"), prompt, longName + QLatin1Char('X'));
    expectMsg(QStringLiteral("Rename"),
              QStringLiteral(" Rename \r\r   JO\r\r as \r\r   JUNIOR OLYMPICS RECO?"), vb::Yes);
    click(QStringLiteral("cmdrename"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT namee FROM records ORDER BY namee")),
              QStringList({"JUNIOR OLYMPICS RECO", "STATE"}));
    // The list ends with the new name; the first set of the list is shown.
    QComboBox* list = find<QComboBox>(QStringLiteral("comborecords"));
    EXPECT_EQ(list->itemText(list->count() - 1), QStringLiteral("JUNIOR OLYMPICS RECO"));
    EXPECT_EQ(list->currentText(), QStringLiteral("STATE"));

    // STATE is now the set on show, so this deletes STATE and not the set just renamed. With it
    // gone the list moves to the remaining set.
    expectMsg(QStringLiteral("DELETE?"), S(recordsmsg::Delete1) + QStringLiteral("STATE?"), vb::Yes);
    expectMsg(QStringLiteral("DELETE?"), S(recordsmsg::Delete2) + QStringLiteral("STATE?"), vb::Yes);
    click(QStringLiteral("cmddeletrec"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records WHERE namee = 'STATE'")).toInt(), 0);
    EXPECT_EQ(list->currentText(), QStringLiteral("JUNIOR OLYMPICS RECO"));
}

TEST_F(RecordsTest, TheGridChecksEachCellAsTheDirectorLeavesIt)
{
    addEvent(1);
    // Each grid row gets its own kind of event, because the same typed text is treated differently
    // in each: row 0 is a plain event, row 1 a relay and row 2 diving.
    addEvent(2, QString(), QStringLiteral("R"));
    addEvent(3, QString(), QStringLiteral("I"), QStringLiteral("DIVING"));
    addSet(*this, QStringLiteral("STATE"), {{1, QString()}, {2, QString()}, {3, QString()}});
    // Gives the plain event a relay name beforehand, so that the refusal in the last case has
    // something to clear.
    exec(QStringLiteral("UPDATE records SET relay2 = 'Kim Day' WHERE event = 1"));
    open<Records>();
    const QString g = QStringLiteral("TDBGrid1");
    // The cases run in order on the same cells, so the last one for a cell decides what is saved.
    // The digits 12345 become 1:23.45, padded to ten characters, in row 0 but 123.45 in the diving
    // row, and 999 empties the time without a message. A refused value leaves the cell empty and
    // does not bring back the one before: month 7 followed by a blank ends as no month.
    struct Case {
        int row;
        int col;
        const char* typed;
        const char* message; // nullptr: none
        const char* stored;
    } cases[] = {
        {0, RecTime, "12345", nullptr, "   1:23.45"},
        {0, RecTime, "999", nullptr, ""},
        {2, RecTime, "12345", nullptr, "123.45"},
        {0, RecMonth, "13", recordsmsg::BadMonth, ""},
        {0, RecMonth, "0", recordsmsg::BadMonth, ""},
        {0, RecMonth, "7", nullptr, "7"},
        {0, RecMonth, " ", recordsmsg::BadMonth, ""},
        {0, RecDay, "32", recordsmsg::BadDay, ""},
        {0, RecDay, "31", nullptr, "31"},
        {0, RecYear, "-1", recordsmsg::BadYear, ""},
        {0, RecYear, "99", nullptr, "99"},
        {0, RecYear, "XX", nullptr, "XX"},
        {1, RecRelay1 + 1, "Ann Lee", nullptr, "Ann Lee"},
        {0, RecRelay1, "Ann Lee", recordsmsg::NotRelay, ""},
    };
    for (const Case& c : cases) {
        if (c.message)
            expectMsg(QString(), S(c.message), vb::OK);
        ASSERT_TRUE(editCell(g, c.row, c.col, S(c.typed))) << c.typed;
        verifyPrompts();
        EXPECT_EQ(grid(g)->text(c.row, c.col), S(c.stored)) << c.col << " " << c.typed;
    }
    // The refused relay name emptied the row's other relay cells too.
    EXPECT_EQ(grid(g)->text(0, RecRelay1 + 1), QString());
    click(QStringLiteral("reccancel"));
    // Event 1 holds the last result of each column: no month, day 31, year XX and both relay cells
    // as empty text, so Kim Day is gone. The relay1 cell of event 2 was never touched and is still
    // NULL, shown as ~.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, time, mm, dd, date, relay1, relay2 FROM records ORDER BY event")),
              QStringList({"1|||31|XX||", "2| | | | |~|Ann Lee", "3|123.45| | | |~|~"}));
}

TEST_F(RecordsTest, TabAndEnterMoveIntoTheNextEventsRowAndF1DoesNothing)
{
    addFourEventRows();
    // The set matches the event rows exactly, so grid rows 0 to 3 are events 1, 2, 3 A and 3 B,
    // and row 3 is the last.
    addSet(*this, QStringLiteral("STATE"), {{1, QString()}, {2, QString()}, {3, QStringLiteral("A")},
                                            {3, QStringLiteral("B")}});
    open<Records>();
    const QString g = QStringLiteral("TDBGrid1");
    Grid* grid1 = grid(g);
    press(g, Qt::Key_F1);
    // Enter after a year goes on into the next row (its EVENT cell, then the Tab to FIRST NAME).
    ASSERT_TRUE(editCell(g, 1, RecYear, QStringLiteral("98")));
    EXPECT_EQ(grid1->row(), 2);
    EXPECT_EQ(grid1->col(), RecFirst);
    // In the last row it stays in that row.
    ASSERT_TRUE(editCell(g, 3, RecYear, QStringLiteral("97")));
    EXPECT_EQ(grid1->row(), 3);
    EXPECT_EQ(grid1->text(3, RecYear), QStringLiteral("97"));
}

TEST_F(RecordsTest, ASetMissingAnEventShowsEachRecordBesideItsOwnEventAndASaveKeepsThem)
{
    addFourEventRows();
    // The set lacks event 2 and holds event 9, which the meet does not have.
    for (const auto& [event, sub, first] : {std::tuple{1, "", "Ann"}, std::tuple{3, "A", "Bea"},
                                            std::tuple{3, "B", "Cyd"}, std::tuple{9, "", "Dee"}})
        exec(QStringLiteral("INSERT INTO records (event, sub, first, namee) VALUES (?, ?, ?, 'STATE')"),
             {event, S(sub), S(first)});
    open<Records>();
    Grid* g = grid(QStringLiteral("TDBGrid1"));
    // One grid row for each event row of the meet, so the record of event 9 is not on show.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->text(0, RecFirst), QStringLiteral("Ann"));
    // Records are matched by event and sub, not by position: by position Bea would stand in this
    // row, which belongs to event 2.
    EXPECT_EQ(g->text(1, RecFirst), QString());
    EXPECT_EQ(g->text(2, RecFirst), QStringLiteral("Bea"));
    EXPECT_EQ(g->text(3, RecFirst), QStringLiteral("Cyd"));
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, RecFirst, QStringLiteral("Eve")));
    click(QStringLiteral("reccancel"));
    // Leaving with reccancel saves. Eve becomes a new row for event 2, which the table did not
    // have, and Dee must survive although the grid never showed event 9.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, sub, first FROM records ORDER BY event, sub")),
              QStringList({"1||Ann", "2||Eve", "3|A|Bea", "3|B|Cyd", "9||Dee"}));
}

TEST_F(RecordsTest, ExportWritesFourteenFieldsWithTheTimeAsDigits)
{
    addFourEventRows();
    addSet(*this, QStringLiteral("STATE"), {{1, QString()}, {2, QString()}});
    exec(QStringLiteral("UPDATE records SET time = '   1:23.45', first = 'Ann', mm = '7', dd = '4', date = '19' "
                        "WHERE event = 1"));
    // A NULL time must come out as an empty field and not shift the fields after it; the count of
    // 13 tabs in each line below checks this too.
    exec(QStringLiteral("UPDATE records SET time = NULL WHERE event = 2"));
    open<Records>();
    const QString path = home() + QStringLiteral("/out.txt");
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    lenient.answerTitled(QStringLiteral("Reminders"), vb::Yes);
    lenient.answerSaveFile(path);
    click(QStringLiteral("CmdExport"));
    const auto lines = readLines1252(path);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 4); // the window saved every event row of the set first
    // The colon and the point are dropped but the leading blanks stay, so a stored time of three
    // blanks and 1:23.45 is written as three blanks and 12345. The empty third field is the
    // sub-event, and the four empty ones at the end are the relay names.
    EXPECT_EQ(lines->at(0), QStringLiteral("STATE\t1\t\tAnn\t \t \t   12345\t7\t4\t19\t\t\t\t"));
    EXPECT_EQ(lines->at(1).split(QLatin1Char('\t')).value(6), QString());
    for (const QString& l : *lines)
        EXPECT_EQ(l.count(QLatin1Char('\t')), 13);
    EXPECT_EQ(lenient.messages().back().text, QStringLiteral("Records successfully exported to ") + path +
                                                   QLatin1Char('.'));
    // CR LF line ends.
    QFile f(path);
    // Opened without the text flag, which would turn CR LF into LF, and read as raw bytes because
    // readLines1252 returns the lines already split.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("19\t\t\t\t\r\n"));

    // A set without rows writes no file.
    const QString none = home() + QStringLiteral("/none.txt");
    lenient.answerSaveFile(none);
    RecordsScreen s;
    EXPECT_FALSE(exportRecordSet(s, QStringLiteral("NOSUCH")));
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(RecordsTest, ImportFormsTimesKeepsRelayNamesOnRelayEventsAndRefusesANameInUse)
{
    for (int e = 1; e <= 6; ++e)
        addEvent(e);
    // Events 1 to 6 take one time case each. Event 7 is the only relay, and so the only one whose
    // relay names are kept.
    addEvent(7, QString(), QStringLiteral("R"));
    // The digits are read from the right: two for hundredths, two for seconds, then the minutes.
    // 2345 gives :23.45, while 1234567 keeps only its last six digits and gives 23:45.67. A zero
    // or an empty field gives an empty time. Leading blanks are ignored, and unlike a time typed
    // into the grid the result is stored without padding.
    struct Case {
        const char* field7;
        const char* stored;
    } cases[] = {{"2345", ":23.45"}, {"3400", ":34.00"}, {"0", ""}, {"", ""}, {"1234567", "23:45.67"},
                 {"   12345", "1:23.45"}};
    QStringList file;
    int event = 0;
    for (const Case& c : cases)
        file << QStringLiteral("NEW SET\t%1\t\tAnn\tLee\tLAKE\t%2\t7\t4\t19\tR1\tR2\tR3\tR4").arg(++event).arg(S(c.field7));
    // Exercises the field limits: the first name and the relay name are cut to 15 characters, a
    // team of exactly 20 stays whole, the month loses its blanks and the year field is cut to two
    // characters. The end message still names the set NEW SET, after the first line, although this
    // line says IGNORED.
    file << QStringLiteral("IGNORED\t7\t\tAnnabelleMaryJane1\tLee\tLAKESIDE AQUATICS 20\t5999\t 12 \t1\t2026\tLeg "
                           "One Swimmer X\tR2\tR3\tR4");
    file << QStringLiteral("NEW SET\t7\t\tRepeat\tLee"); // too few fields
    const QString path = home() + QStringLiteral("/in.txt");
    ASSERT_TRUE(writeLines1252(path, file));

    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    lenient.answerTitled(QStringLiteral("Reminders"), vb::Yes);
    lenient.answerTitled(QStringLiteral("CORRECT?"), vb::Yes);
    lenient.answerOpenFile(path);
    RecordsScreen s;
    ASSERT_TRUE(importRecordSet(s, 0));
    const QStringList stored =
        rows(QStringLiteral("SELECT time FROM records WHERE namee = 'NEW SET' AND event <= 6 ORDER BY event"));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(stored.value(i), S(cases[i].stored)) << cases[i].field7;
    // The file gives R1 to R4 for event 1 as well, but it is not a relay, so its relay names are
    // dropped and the column is NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT relay1 FROM records WHERE event = 1")), QStringList({"~"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT first, team, mm, date, relay1, relay2 FROM records WHERE event = 7")),
              QStringList({"AnnabelleMaryJa|LAKESIDE AQUATICS 20|12|20|Leg One Swimmer|R2"}));
    // The second line was shown for checking, then the import was told.
    ASSERT_GE(lenient.messages().size(), 4u);
    // The questions start at index 1, after another message. The time is padded to eight
    // characters after the label and its blank, hence three blanks before :23.45.
    EXPECT_TRUE(lenient.messages().at(1).text.contains(QStringLiteral("Time:   :23.45.")));
    EXPECT_TRUE(lenient.messages().at(2).text.contains(QStringLiteral("Time:   :34.00.")));
    // The line of five fields was counted.
    EXPECT_EQ(
        lenient.messages().back().text,
        QStringLiteral(" NEW SET  Records have been imported. Check them carefully and edit as needed.\n"
                       "1 line(s) of the file were not imported: too few fields."));

    // The same file again: the name is in use.
    lenient.messages().clear();
    lenient.answerOpenFile(path);
    EXPECT_FALSE(importRecordSet(s, 1));
    ASSERT_FALSE(lenient.messages().empty());
    EXPECT_EQ(lenient.messages().back().title, QStringLiteral("Camcelled"));
    EXPECT_EQ(lenient.messages().back().text,
              QStringLiteral("There is already a set of records under the name: NEW SET.\rImport has been stopped."));
    // Six rows from the time cases and one for the relay: the refused import added and replaced
    // nothing, and the short line was not stored.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records")).toInt(), 7);

    // A file of one line without a whole record changes nothing and ends nothing.
    ASSERT_TRUE(writeLines1252(path, {QStringLiteral("OTHER\t1\t\tAnn")}));
    lenient.messages().clear();
    lenient.answerOpenFile(path);
    EXPECT_FALSE(importRecordSet(s, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records")).toInt(), 7);

    // Lines of seven fields or more are records (the trailing empty cells a spreadsheet drops are
    // empty); a shorter line is counted in the end message; an empty or blank line is neither.
    const QString done =
        QStringLiteral("  Records have been imported. Check them carefully and edit as needed.");
    const QString skipped = QStringLiteral("\n%1 line(s) of the file were not imported: too few fields.");
    // A record must reach the time, its seventh field. In SHORT the lines of four and six fields
    // are counted and the empty one is not. The blank line in TRAIL has eight fields, so only its
    // being blank keeps it from passing as a record. Relay names missing from the file become
    // empty text on event 7, the relay, but stay NULL on the other events.
    const struct {
        const char* name;
        QStringList lines;
        QStringList stored; // event|first|time|mm|dd|date|relay1..4, '~' for NULL
        int tooShort;
    } files[] = {
        {"KID'S",
         {"KID'S\t1\t\tKim\tKid\tHarbor\t2999", "KID'S\t3\t\tAl\tBo\tHarbor\t2500\t7\t4\t25", "KID'S\t6"},
         {"1|Kim|:29.99||||~|~|~|~", "3|Al|:25.00|7|4|25|~|~|~|~"},
         1},
        {"SEVEN",
         {"SEVEN\t1\t\tKim\tKid\tHarbor\t2999", "SEVEN\t7\t\tAnn\tLee\tLAKE\t15999"},
         {"1|Kim|:29.99||||~|~|~|~", "7|Ann|1:59.99|||||||"},
         0},
        {"TRAIL",
         {"TRAIL\t2\t\tKim\tKid\tHarbor\t3100\t1\t2\t26",
          "TRAIL\t7\t\tAnn\tLee\tLAKE\t15999\t1\t2\t26\tAl\tBo\tCy\tDi", " \t\t \t\t\t\t\t", ""},
         {"2|Kim|:31.00|1|2|26|~|~|~|~", "7|Ann|1:59.99|1|2|26|Al|Bo|Cy|Di"},
         0},
        {"SHORT",
         {"SHORT\t1\t\tKim\tKid\tHarbor\t2999", "SHORT\t2\t\tKim", "", "SHORT\t3\t\tKim\tKid\tHarbor"},
         {"1|Kim|:29.99||||~|~|~|~"},
         2},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM records"));
        ASSERT_TRUE(writeLines1252(path, f.lines));
        lenient.messages().clear();
        lenient.answerOpenFile(path);
        ASSERT_TRUE(importRecordSet(s, 0));
        // The name is bound as a parameter and not put into the statement, because the quote in
        // KID'S would end an SQL string.
        EXPECT_EQ(
            rows(QStringLiteral("SELECT event, first, time, mm, dd, date, relay1, relay2, relay3, relay4 "
                                "FROM records WHERE namee = ? ORDER BY event"),
                 {S(f.name)}),
            f.stored);
        ASSERT_FALSE(lenient.messages().empty());
        // The first line the director confirmed is the one stored first.
        EXPECT_TRUE(lenient.messages().at(1).text.contains(QStringLiteral("Record Name:  ") + S(f.name) +
                                                           QStringLiteral("   Event Number: ")));
        // The sentence about skipped lines is added only when there are some; with a count of 0
        // the message ends after "needed."
        EXPECT_EQ(lenient.messages().back().text,
                  QLatin1Char(' ') + S(f.name) + done + (f.tooShort ? skipped.arg(f.tooShort) : QString()));
    }
}

// A file whose first lines are empty or blank (as a spreadsheet saves rows left empty above the data)
// is read from its first line that holds text; a first line without a set name is refused.
TEST_F(RecordsTest, LeadingEmptyOrBlankLinesArePassedOverAndANamelessFirstLineIsRefused)
{
    for (int e = 1; e <= 2; ++e)
        addEvent(e);
    const QStringList data{QStringLiteral("LEAD\t1\t\tKim\tKid\tHarbor\t2999"),
                           QStringLiteral("LEAD\t2\t\tAl\tBo\tHarbor\t2500")};
    // The third file has good LEAD lines after the nameless one and is still refused: the first
    // line that holds text decides, and later lines are not searched for a name.
    const struct {
        const char* what;
        QStringList lines;
        bool imported;
    } files[] = {
        {"an empty first line", QStringList{QString()} + data, true},
        {"blank first lines", QStringList{QStringLiteral("   "), QStringLiteral(" \t \t\t")} + data, true},
        {"a first line with a blank name field",
         QStringList{QString(), QStringLiteral(" \t1\t\tKim\tKid\tHarbor\t2999")} + data, false},
        {"no line that holds text", {QString(), QStringLiteral("  ")}, false},
    };
    const QString path = home() + QStringLiteral("/lead.txt");
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        exec(QStringLiteral("DELETE FROM records"));
        ASSERT_TRUE(writeLines1252(path, f.lines));
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        lenient.install();
        lenient.answerTitled(QStringLiteral("Reminders"), vb::Yes);
        lenient.answerTitled(QStringLiteral("CORRECT?"), vb::Yes);
        lenient.answerOpenFile(path);
        RecordsScreen s;
        EXPECT_EQ(importRecordSet(s, 0), f.imported);
        if (!f.imported) {
            // The refusal comes straight after the opening message, before a record is shown for
            // checking.
            ASSERT_EQ(lenient.messages().size(), 2u);
            EXPECT_EQ(lenient.messages().back().title, QStringLiteral("Reminder"));
            EXPECT_EQ(lenient.messages().back().style, vb::Critical);
            EXPECT_EQ(lenient.messages().back().text,
                      QStringLiteral("The first line of the file holds no Record Name. Nothing has been imported."));
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records")).toInt(), 0);
            continue;
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT namee, event, first FROM records ORDER BY event")),
                  QStringList({"LEAD|1|Kim", "LEAD|2|Al"}));
        // The boxes show the first line that holds text and the one after it.
        ASSERT_GE(lenient.messages().size(), 4u);
        EXPECT_TRUE(lenient.messages().at(1).text.contains(
            QStringLiteral("Record Name:  LEAD   Event Number: 1   Sub Event: \rFirst Name: Kim")))
            << lenient.messages().at(1).text.toStdString();
        EXPECT_TRUE(lenient.messages().at(2).text.contains(QStringLiteral("Event Number: 2")));
        lenient.uninstall();
        // The set is listed when the window is opened again.
        Records* w = open<Records>();
        EXPECT_GE(w->comborecords->findText(QStringLiteral("LEAD"), Qt::MatchStartsWith), 0);
        // Closed and settled within the loop, so the next file is not imported with this window
        // still open.
        w->unloadWindow();
        settle();
    }
}

// A set of one event goes out as one line and comes back whole, with one question; a diving record
// comes back as the score it was, not as a time, and the question shows it so. A record of an event
// the meet does not hold is shown as a time.
TEST_F(RecordsTest, AOneEventSetAndADivingScoreComeBackAsTheyWereExported)
{
    addEvent(1);
    addEvent(2, QString(), QStringLiteral("I"), QStringLiteral("DIVING"));
    // Without their marks 412.05 and 4:12.05 are both 41205, so only the event can tell a score
    // from a time: event 2 is diving, and event 9 is not in the meet. After the label and its
    // blank a time is padded to eight characters and a score to seven, which 1000.00 fills
    // completely.
    const struct {
        int event;
        const char* stored;
        const char* shown;
    } cases[] = {{1, "1:23.45", "Time:  1:23.45."},
                 {2, "312.45", "Time:  312.45."},
                 {2, "412.05", "Time:  412.05."},
                 {2, "1000.00", "Time: 1000.00."},
                 {9, "4:12.05", "Time:  4:12.05."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("DELETE FROM records"));
        exec(QStringLiteral("INSERT INTO records (event, sub, first, last, team, time, mm, dd, date, namee) "
                            "VALUES (?, '', 'Ann', 'Lee', 'LAKE', ?, '7', '4', '19', 'POOL')"),
             {c.event, S(c.stored)});
        const QString path = home() + QStringLiteral("/one.txt");
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        lenient.install();
        lenient.answerTitled(QStringLiteral("Reminders"), vb::Yes);
        lenient.answerTitled(QStringLiteral("CORRECT?"), vb::Yes);
        lenient.answerSaveFile(path);
        RecordsScreen s;
        ASSERT_TRUE(exportRecordSet(s, QStringLiteral("POOL")));
        ASSERT_EQ(readLines1252(path).value_or(QStringList()).size(), 1);

        // Into a meet that does not hold the set.
        exec(QStringLiteral("DELETE FROM records"));
        lenient.messages().clear();
        lenient.answerOpenFile(path);
        ASSERT_TRUE(importRecordSet(s, 0));
        EXPECT_EQ(
            rows(QStringLiteral("SELECT namee, event, first, last, team, time, mm, dd, date FROM records")),
            QStringList{QStringLiteral("POOL|%1|Ann|Lee|LAKE|%2|7|4|19").arg(c.event).arg(S(c.stored))});
        // Questions are counted by title because the list holds other messages too. A second one
        // would mean that the single line was put to the director twice.
        int questions = 0;
        for (const auto& m : lenient.messages()) {
            if (m.title != QLatin1String("CORRECT?"))
                continue;
            ++questions;
            // The carriage returns on both sides pin the whole line, so a wrong number of padding
            // blanks or a trailing text fails.
            EXPECT_TRUE(m.text.contains(QStringLiteral("\r") + S(c.shown) + QStringLiteral("\r")))
                << m.text.toStdString();
        }
        EXPECT_EQ(questions, 1);
    }
}

TEST_F(RecordsTest, BothRemindersShowWhereTheyBelong)
{
    addFourEventRows();
    // Set before the window opens, because this reminder is raised during opening.
    meetState().NoviceUser = -1;
    expectMsg(QStringLiteral("Reminder"), S(recordsmsg::CreateFirstNovice), vb::OK);
    Records* w = open<Records>();
    verifyPrompts();
    EXPECT_EQ(w->comborecords->count(), 0);
    // With no set at opening the grid has no rows at all, unlike after the delete below, where the
    // event rows stand empty.
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 0);
    w->unloadWindow();
    settle();

    meetState().NoviceUser = 0;
    // The only set, so deleting it leaves none, and that brings up the third message, here in the
    // wording for a user who is not a novice.
    addSet(*this, QStringLiteral("STATE"), {{1, QString()}});
    open<Records>();
    expectMsg(QStringLiteral("DELETE?"), S(recordsmsg::Delete1) + QStringLiteral("STATE?"), vb::Yes);
    expectMsg(QStringLiteral("DELETE?"), S(recordsmsg::Delete2) + QStringLiteral("STATE?"), vb::Yes);
    expectMsg(QStringLiteral("Reminder"), S(recordsmsg::CreateFirst), vb::OK);
    click(QStringLiteral("cmddeletrec"));
    verifyPrompts();
    // One empty row per event row, and nothing is written for no set.
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 4);
    click(QStringLiteral("reccancel"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records")).toInt(), 0);
}
