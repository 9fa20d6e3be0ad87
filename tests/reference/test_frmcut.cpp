/*
 * Works the cut list window through clicks, typed cells and answered prompts, then checks what
 * stands in cuts1. SetUp supplies six events and an empty cuts1; a test stores its lists, opens
 * the window and leaves it either by cmdexit, which checks and saves, or by
 * WindowRegistry::unloadAll. Messages and file names are queued before the click that asks for
 * them. The lists fill the grid from column 2 on in name order, and TYPE repeats the five meet
 * options on the rows of cuts1: meet type, A list, B list, awards and scoring.
 */
#include "common/printreport.h"
#include "common/ui/reportservices.h"
#include "events/ui/eventlist.h"
#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/ui/frmprinter.h"
#include "platform/ui/grid.h"
#include "reference/cutscreen.h"
#include "reference/digitsentry.h"
#include "reference/eventcuts.h"
#include "reference/ui/frmcut.h"
#include "reference/ui/referencewindows.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/testmeet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace
{
const QString Reminder = QStringLiteral("Reminder");

class CutScreenTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        meetState().NoviceUser = 0;
        registerReferenceWindows();
        db().execute(QStringLiteral("DELETE FROM cuts1"));
        // Events 1 to 6 become grid rows 0 to 5, so a test that edits row 4 changes event 5.
        for (int n = 1; n <= 6; ++n)
            addEvent(n);
    }
    Database& db() { return *meetState().MeetDatabase; }
    void addEvent(int number, const QString& sub = QString(), const QString& desc = QStringLiteral("1"))
    {
        // Sex, age group, distance and stroke are fixed: the export test looks for exactly "GIRLS
        // 9-10 100 FREESTYLE" in its lines.
        db().execute(
            QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, eventdist, strokename, strokecode, IR, "
                           "AgeGroup, Low, High, DESC, rounds, lanes, fee, MultiAge, Sub, Course) "
                           "VALUES (?, 'GIRLS', 'F', 100, 'FREESTYLE', 'A', 'I', '9-10', '9', '10', ?, 'F', '8', "
                           "'3.00', 'NO', ?, 'Y')"),
            {number, desc, sub});
    }
    // A stored list: one row per event 1..6 with the times given by event (others a blank).
    void storeList(const QString& name, const QHash<int, QString>& times, const QString& type = QStringLiteral("1"))
    {
        // An event missing from the hash gets a single blank, the stored form of no time. The type
        // goes on all six rows, as the window itself writes it.
        for (int n = 1; n <= 6; ++n)
            db().execute(QStringLiteral("INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) "
                                        "VALUES (?, '', ?, ?, ?, 'M')"),
                         {n, times.value(n, QStringLiteral(" ")), name, type});
    }
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        Recordset rs = db().openRecordset(sql, params);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
    // Looks at event and name only, so it suits events without sub events; the tests with subs A
    // and B run their own queries.
    QString cutOf(int event, const QString& name)
    {
        return db().scalar(QStringLiteral("SELECT CUT FROM cuts1 WHERE EVENT = ? AND Name = ?"), {event, name})
            .toString();
    }
    frmcut* openScreen() { return open<frmcut>(); }
    // Expects the name field to be open already, which takes an earlier click on cmdAdd. The name
    // is typed as given and reported in capitals.
    void addList(const QString& name)
    {
        type(QStringLiteral("txtCut"), name);
        expectMsg(QStringLiteral("Added"), cutmsg::added(name.toUpper()), vb::OK);
        click(QStringLiteral("cmdAdd"));
    }
    // Leaves by the button, so options are checked and typed times stored. It works only when the
    // options are complete; otherwise the window stays and the check fails.
    void exitScreen()
    {
        click(QStringLiteral("cmdexit"));
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmcut")), nullptr);
    }
    QRadioButton* option(const QString& name) { return find<QRadioButton>(name); }
    QString choice(const QString& combo) { return find<QComboBox>(combo)->currentText(); }
    QString home() const { return meetState().ProgramFolder; }
};
} // namespace

TEST_F(CutScreenTest, ListsAreAddedInTwoClicksAndTypedTimesAreStored)
{
    openScreen();
    expectMsg(QString(), QString::fromLatin1(cutmsg::EnterName), vb::OK);
    // With no name typed the first click only asks for one and enables the field. The second
    // click, in addList, adds the list.
    click(QStringLiteral("cmdAdd"));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("txtCut"))->isEnabled());
    addList(QStringLiteral("jo"));
    expectMsg(QString(), QString::fromLatin1(cutmsg::EnterName), vb::OK);
    click(QStringLiteral("cmdAdd"));
    addList(QStringLiteral("STATE"));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Name FROM cuts1 ORDER BY Name")),
              QStringList({"JO", "STATE"}));
    // Two lists with a row for each of the six events make twelve.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM cuts1")).toInt(), 12);

    Grid* g = grid(QStringLiteral("TDBGrid1"));
    EXPECT_EQ(g->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("JO"));
    EXPECT_EQ(g->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("STATE"));
    // Column 4 would hold a third list and stays hidden while there are two.
    EXPECT_TRUE(g->isColumnHidden(4));
    // 10530 reads as 1:05.30 and is stored as 60 + 5.30 = 65.30 seconds.
    editCell(QStringLiteral("TDBGrid1"), 0, 2, QStringLiteral("10530"));
    EXPECT_EQ(g->text(0, 2), QStringLiteral(" 1:05.30"));
    // Enter moved to the same column of the next row.
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 2);
    exitScreen();
    EXPECT_EQ(cutOf(1, QStringLiteral("JO")), QStringLiteral("65.30"));
    EXPECT_EQ(cutOf(2, QStringLiteral("JO")), QStringLiteral(" "));
    // The work rows behind the grid are cleared when the window is left.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hstable")).toInt(), 0);
}

// Each refused entry must empty the cell and not keep the time that stood there before.
TEST_F(CutScreenTest, RefusedTimesLeaveAnEmptyCell)
{
    storeList(QStringLiteral("JO"), {{1, QStringLiteral("62.33")}});
    openScreen();
    for (const char* typed : {"999", "6000", "12a4", "0"}) {
        SCOPED_TRACE(typed);
        expectMsg(QString(), QString::fromLatin1(digitsentry::InvalidTime), vb::OK);
        editCell(QStringLiteral("TDBGrid1"), 0, 2, QString::fromLatin1(typed));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(0, 2), QString());
        // Puts a valid time back, so the next refused entry again has something to clear and the
        // loop ends on 1:02.33, which is stored as 62.33.
        editCell(QStringLiteral("TDBGrid1"), 0, 2, QStringLiteral("10233"));
    }
    exitScreen();
    EXPECT_EQ(cutOf(1, QStringLiteral("JO")), QStringLiteral("62.33"));
}

// The choices are packed as meet type 2, A list 1 (JO sorts before STATE), a blank for the missing
// B list, awards 3 and scoring 1, which gives "21 31".
TEST_F(CutScreenTest, AnAMeetIsStoredOnEveryRow)
{
    storeList(QStringLiteral("JO"), {{1, QStringLiteral("62.33")}});
    storeList(QStringLiteral("STATE"), {{1, QStringLiteral("70.00")}});
    openScreen();
    click(QStringLiteral("Option1(2)"));
    choose(QStringLiteral("ComboACutAMeet"), QStringLiteral("JO"));
    click(QStringLiteral("OptAwards(3)"));
    click(QStringLiteral("Option2(1)"));
    exitScreen();
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT TYPE FROM cuts1")), QStringList({"21 31"}));
    // Exit brings the shared state in line with the rows, so code reading CutType sees the new
    // options.
    EXPECT_EQ(meetState().CutType, QStringLiteral("21 31"));
}

// Choosing the AB meet with the mouse fills in awards 5 and scoring 4; reaching the same option
// with the arrow keys fills in nothing.
TEST_F(CutScreenTest, TheABMeetPreselectsForTheMouseOnly)
{
    storeList(QStringLiteral("JO"), {{1, QStringLiteral("62.33")}});
    storeList(QStringLiteral("STATE"), {{1, QStringLiteral("70.00")}});
    openScreen();
    click(QStringLiteral("Option1(3)"));
    EXPECT_TRUE(option(QStringLiteral("OptAwards(5)"))->isChecked());
    EXPECT_TRUE(option(QStringLiteral("Option2(4)"))->isChecked());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("FrameABAwards"))->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("FrameAAwards"))->isVisible());
    // Closes the window without going through cmdexit, so the options clicked above are not
    // checked and the second half starts afresh.
    WindowRegistry::unloadAll();
    settle();

    openScreen();
    // Each Down moves the choice one option on, from 1 to 2 and from 2 to 3, with no click
    // involved.
    press(QStringLiteral("Option1(1)"), Qt::Key_Down);
    press(QStringLiteral("Option1(2)"), Qt::Key_Down);
    EXPECT_TRUE(option(QStringLiteral("Option1(3)"))->isChecked());
    for (int i = 4; i <= 7; ++i)
        EXPECT_FALSE(option(QStringLiteral("OptAwards(%1)").arg(i))->isChecked()) << i;
    for (int i = 3; i <= 5; ++i)
        EXPECT_FALSE(option(QStringLiteral("Option2(%1)").arg(i))->isChecked()) << i;
    WindowRegistry::unloadAll();
}

// Reads stored options back into the controls, including stored types whose awards and scoring
// places are blank.
TEST_F(CutScreenTest, StoredOptionsAreRestored)
{
    struct Case {
        const char* type;
        int meetType;
        const char* awards;
        const char* scoring;
        const char* aChoice;
    };
    // "312  " leaves awards and scoring blank, so the AB defaults 4 and 3 appear. In "32173" the A
    // list is number 2, which is STATE. "1    " has no A list and the combo stays empty.
    const Case cases[] = {
        {"312  ", 3, "OptAwards(4)", "Option2(3)", "JO"},
        {"32173", 3, "OptAwards(7)", "Option2(3)", "STATE"},
        {"21 21", 2, "OptAwards(2)", "Option2(1)", "JO"},
        {"1    ", 1, "OptAwards(1)", "Option2(1)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        db().execute(QStringLiteral("DELETE FROM cuts1"));
        // Lists without times are enough here: the names fill the combos and the type supplies the
        // options.
        storeList(QStringLiteral("JO"), {}, QString::fromLatin1(c.type));
        storeList(QStringLiteral("STATE"), {}, QString::fromLatin1(c.type));
        openScreen();
        EXPECT_TRUE(option(QStringLiteral("Option1(%1)").arg(c.meetType))->isChecked());
        EXPECT_TRUE(option(QString::fromLatin1(c.awards))->isChecked());
        EXPECT_TRUE(option(QString::fromLatin1(c.scoring))->isChecked());
        // The A list has one combo for an AB meet and another for an A meet; the other meet types
        // are checked on the latter.
        EXPECT_EQ(choice(c.meetType == 3 ? QStringLiteral("ComboACutABMeet") : QStringLiteral("ComboACutAMeet")),
                  QString::fromLatin1(c.aChoice));
        WindowRegistry::unloadAll();
        settle();
    }
}

// The same click is tried under two restriction settings: 3 goes with an A meet, 2 does not.
TEST_F(CutScreenTest, RestrictedScoringIsReportedForAnAMeet)
{
    storeList(QStringLiteral("JO"), {{1, QStringLiteral("62.33")}});
    setOption(ScoringOption::ScorerRestriction, QStringLiteral("3"));
    openScreen();
    click(QStringLiteral("Option1(2)"));
    // Goes back to meet type 1, so that the next click on type 2 is a real change and checks the
    // setting again.
    click(QStringLiteral("Option1(1)"));
    setOption(ScoringOption::ScorerRestriction, QStringLiteral("2"));
    expectMsg(Reminder,
              QStringLiteral("NOT compatible with Restricted scoring.\r\rGo to scoring screen and disable "
                             "restricted scoring first."),
              vb::OK);
    click(QStringLiteral("Option1(2)"));
    EXPECT_FALSE(static_cast<frmcut*>(window(QStringLiteral("frmcut")))->logic().ScoringCompatible());
    WindowRegistry::unloadAll();
}

// Incomplete options must hold the window open on both ways out, the exit button and the close
// box.
TEST_F(CutScreenTest, ExitRefusesIncompleteOptionsAndTheCloseBoxStaysOpen)
{
    storeList(QStringLiteral("JO"), {{1, QStringLiteral("62.33")}});
    struct Case {
        const char* type;
        const char* refusal;
    };
    // "3114 " names list 1 as both A and B, yet the missing scoring choice is reported, so that
    // check comes first. With scoring given, "31143" fails on the equal lists and "3 043" on the
    // missing ones. "2 011" is an A meet without an A list.
    const Case cases[] = {
        {"21 3 ", cutmsg::ScoringChoice},
        {"3114 ", cutmsg::ScoringChoice},
        {"31143", cutmsg::ProperChoices},
        {"3 043", cutmsg::ProperChoices},
        {"2 011", cutmsg::NeedACut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        db().execute(QStringLiteral("UPDATE cuts1 SET TYPE = ?"), {QString::fromLatin1(c.type)});
        auto* w = openScreen();
        // A stored blank scoring choice loads the default: clear it as a director could not, by code.
        if (QString::fromLatin1(c.type).endsWith(QLatin1Char(' '))) {
            for (QRadioButton* o : w->findChildren<QRadioButton*>()) {
                if (o->objectName().startsWith(QLatin1String("Option2"))) {
                    // Qt does not let the checked button of an exclusive group be unchecked, so
                    // the exclusivity is lifted for the moment and restored at once.
                    o->setAutoExclusive(false);
                    o->setChecked(false);
                    o->setAutoExclusive(true);
                }
            }
        }
        expectMsg(Reminder, QString::fromLatin1(c.refusal), vb::OK);
        click(QStringLiteral("cmdexit"));
        EXPECT_NE(WindowRegistry::find(QStringLiteral("frmcut")), nullptr);
        // The refusal comes once for the button and once more for the close box, so it is queued a
        // second time.
        expectMsg(Reminder, QString::fromLatin1(c.refusal), vb::OK);
        w->close();
        settle();
        EXPECT_TRUE(w->isVisible());
        // The options are still incomplete, so the window is taken down without its exit check;
        // otherwise the next case could not open a new one.
        WindowRegistry::unloadAll();
        settle();
    }
}

// Takes a list out to a text file and back in, checking the file name, the line layout and the
// restored time.
TEST_F(CutScreenTest, AListIsExportedAndImportedBack)
{
    storeList(QStringLiteral("JO"), {});
    storeList(QStringLiteral("STATE"), {{5, QStringLiteral("62.33")}, {6, QStringLiteral("31.2")}});
    // The folder name has a dot too. Only the ending of the file name may be exchanged: state.list
    // becomes state.txt while my.cuts keeps its name.
    const QString chosen = home() + QStringLiteral("/my.cuts/state.list");
    QDir().mkpath(home() + QStringLiteral("/my.cuts"));
    const QString path = home() + QStringLiteral("/my.cuts/state.txt");
    openScreen();
    // Column 3 is STATE, the second list by name. The clicked column decides which list is
    // exported.
    clickCell(QStringLiteral("TDBGrid1"), 2, 3);
    expectMsg(QStringLiteral("Confirm Export"), cutmsg::sureExport(QStringLiteral("STATE")), vb::Yes);
    expectMsg(QStringLiteral("Reminders"), cutmsg::exportReminders(), vb::Yes);
    answerSaveFile(chosen);
    expectMsg(Reminder, cutmsg::exported(path), vb::OK);
    click(QStringLiteral("CmdExport"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The version line comes first, so lines[n] belongs to event n. A time is written as digits in
    // a field six wide: 62.33 seconds is 1:02.33, hence " 10233", and 31.2 becomes "  3120". An
    // event without a time has a single blank.
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("Corvalen version "));
    EXPECT_TRUE(lines[5].startsWith("5\t 10233\tSTATE\tGIRLS 9-10 100 FREESTYLE")) << lines[5].toStdString();
    EXPECT_TRUE(lines[6].startsWith("6\t  3120\tSTATE\t")) << lines[6].toStdString();
    EXPECT_TRUE(lines[1].startsWith("1\t \tSTATE\t")) << lines[1].toStdString();

    // Clear the time, then take it back from the file.
    editCell(QStringLiteral("TDBGrid1"), 4, 3, QString());
    // The import shows its reminder before it asks for the file, and both answers have to be
    // queued beforehand.
    expectMsg(Reminder, cutmsg::importReminder(), vb::OK);
    answerOpenFile(path);
    click(QStringLiteral("CmdImport"));
    // The import writes to cuts1 at once; the value is there before the window is left.
    EXPECT_EQ(cutOf(5, QStringLiteral("STATE")), QStringLiteral("62.33"));
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(4, 3), QStringLiteral(" 1:02.33"));
    exitScreen();
    // Stored as 31.2 and exported as 3120, the time returns with two decimals.
    EXPECT_EQ(cutOf(6, QStringLiteral("STATE")), QStringLiteral("31.20"));
}

// An event in sub events keeps each sub's time through the file, which has no sub field: the lines
// of an event go out and come back in sub order.
TEST_F(CutScreenTest, SubEventsKeepTheirTimesThroughExportAndImport)
{
    // Event 2 is replaced by 2A and 2B, each an events row of its own.
    db().execute(QStringLiteral("DELETE FROM events WHERE eventnum = 2"));
    addEvent(2, QStringLiteral("A"));
    addEvent(2, QStringLiteral("B"));
    // Stored B before A: the order of the rows is not the order of the subs.
    const QString insert = QStringLiteral("INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) "
                                          "VALUES (?, ?, ?, 'STATE', '1', 'M')");
    db().execute(insert, {1, QString(), QStringLiteral(" ")});
    db().execute(insert, {2, QStringLiteral("B"), QStringLiteral("65.10")});
    db().execute(insert, {2, QStringLiteral("A"), QStringLiteral("62.33")});
    db().execute(insert, {3, QString(), QStringLiteral("40.00")});
    const QString path = home() + QStringLiteral("/state.txt");
    openScreen();
    clickCell(QStringLiteral("TDBGrid1"), 0, 2);
    expectMsg(QStringLiteral("Confirm Export"), cutmsg::sureExport(QStringLiteral("STATE")), vb::Yes);
    expectMsg(QStringLiteral("Reminders"), cutmsg::exportReminders(), vb::Yes);
    answerSaveFile(path);
    expectMsg(Reminder, cutmsg::exported(path), vb::OK);
    click(QStringLiteral("CmdExport"));
    WindowRegistry::unloadAll();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 5);
    // The lines carry the number 2 without a sub, so their order is what tells A from B: 62.33 of
    // A goes out first as 10233, then 65.10 of B as 10510.
    EXPECT_TRUE(lines[2].startsWith("2\t 10233\tSTATE\t")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("2\t 10510\tSTATE\t")) << lines[3].toStdString();

    // Blanks out the stored times, so that whatever is found afterwards was read from the file.
    db().execute(QStringLiteral("UPDATE cuts1 SET CUT = ' '"));
    openScreen();
    expectMsg(Reminder, cutmsg::importReminder(), vb::OK);
    answerOpenFile(path);
    click(QStringLiteral("CmdImport"));
    WindowRegistry::unloadAll();
    const auto cut = [this](const char* sub) {
        return db()
            .scalar(QStringLiteral("SELECT CUT FROM cuts1 WHERE EVENT = 2 AND SUB = ?"),
                    {QString::fromLatin1(sub)})
            .toString();
    };
    EXPECT_EQ(cut("A"), QStringLiteral("62.33"));
    EXPECT_EQ(cut("B"), QStringLiteral("65.10"));
    // The line after the two of event 2 still reaches event 3, so the pair did not shift those
    // that follow.
    EXPECT_EQ(cutOf(3, QStringLiteral("STATE")), QStringLiteral("40.00"));
}

// Fills all five list columns and imports into the middle one.
TEST_F(CutScreenTest, ImportWorksInAMeetWithFiveLists)
{
    for (const char* name : {"A1", "B2", "C3", "D4", "E5"})
        storeList(QString::fromLatin1(name), {});
    const QString path = home() + QStringLiteral("/cuts.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Of the three lines after the header one can be stored. "short line" has no tabs to split at,
    // and NOLIST is no list of the meet, which makes two lines not imported.
    f.write("Corvalen version 1.0\r\n2\t 10233\tC3\tx\r\nshort line\r\n3\t 2500\tNOLIST\tx\r\n");
    f.close();
    openScreen();
    expectMsg(Reminder, cutmsg::importReminder(), vb::OK);
    answerOpenFile(path);
    expectMsg(Reminder, QStringLiteral("2 line(s) of the file were not imported."), vb::OK);
    click(QStringLiteral("CmdImport"));
    EXPECT_EQ(cutOf(2, QStringLiteral("C3")), QStringLiteral("62.33"));
    // Counts times in all five lists, so a time that landed in a wrong list or event would show as
    // well.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM cuts1 WHERE val(CUT) > 0")).toInt(), 1);
    WindowRegistry::unloadAll();
}

// No line of the file is passed over without a word: a list name is matched trimmed and without
// regard to case (the stored name stays), and the lines that fill no row are counted in the end
// message; a blank time stores a blank cut, and a line of blanks is no line.
TEST_F(CutScreenTest, TheImportNamesEveryLineItPassesOver)
{
    // In the first case the line of event 4 has no list name and event 99 does not exist, which
    // makes two; the line of blanks is not counted. In the third, event 1 has one row, so the
    // second line finds none and the first time stays. In the last, "JO" and "jo " count as one
    // list, so the second line goes on to sub B.
    const struct {
        const char* what;
        const char* file;
        bool multiAge;
        QStringList cuts;    // "event sub|cut" of list JO
        const char* message; // nothing when every line was stored
    } cases[] = {
        {"a trailing blank, lower case, a short line, an unknown event",
         "Corvalen\r\n1\t3000\tJO\r\n2\t3100\tjo\r\n3\t3200\tJO \r\n4\t3300\r\n99\t3400\tJO\r\n \t\r\n",
         false,
         {"1 |30.00", "2 |31.00", "3 |32.00", "4 | ", "5 | ", "6 | "},
         "2 line(s) of the file were not imported."},
        {"every line stored, a blank time among them",
         "Corvalen\r\n1\t3000\tJO\r\n2\t \tJO\r\n",
         false,
         {"1 |30.00", "2 | ", "3 | ", "4 | ", "5 | ", "6 | "},
         nullptr},
        {"lines past the event's rows",
         "Corvalen\r\n1\t3000\tJO\r\n1\t3100\tJO\r\n",
         false,
         {"1 |30.00", "2 | ", "3 | ", "4 | ", "5 | ", "6 | "},
         "1 line(s) of the file were not imported."},
        {"sub events counted together under one name",
         "Corvalen\r\n2\t3000\tJO\r\n2\t3100\tjo \r\n",
         true,
         {"1 | ", "2 A|30.00", "2 B|31.00", "3 | ", "4 | ", "5 | ", "6 | "},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM cuts1"));
        db().execute(QStringLiteral("DELETE FROM events"));
        for (int n = 1; n <= 6; ++n) {
            if (c.multiAge && n == 2) {
                addEvent(2, QStringLiteral("A"));
                addEvent(2, QStringLiteral("B"));
            } else {
                addEvent(n);
            }
        }
        // A second list with a time of its own shows whether an import touches more than the list
        // named in the file.
        storeList(QStringLiteral("STATE"), {{1, QStringLiteral("70.00")}});
        const QString insert = QStringLiteral(
            "INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) VALUES (?, ?, ' ', 'JO', '1', 'M')");
        for (int n = 1; n <= 6; ++n) {
            if (c.multiAge && n == 2) {
                // B is stored before A, so the times reach the right subs only if the import goes
                // by sub and not by the order of the rows.
                db().execute(insert, {2, QStringLiteral("B")});
                db().execute(insert, {2, QStringLiteral("A")});
            } else {
                db().execute(insert, {n, QString()});
            }
        }
        const QString path = home() + QStringLiteral("/jo.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        openScreen();
        expectMsg(Reminder, cutmsg::importReminder(), vb::OK);
        answerOpenFile(path);
        // A closing message is queued only for files with lines that were passed over; a complete
        // import ends without one.
        if (c.message)
            expectMsg(Reminder, QString::fromLatin1(c.message), vb::OK);
        click(QStringLiteral("CmdImport"));
        verifyPrompts();
        WindowRegistry::unloadAll();
        EXPECT_EQ(
            column(QStringLiteral("SELECT EVENT || ' ' || coalesce(SUB, '') || '|' || CUT FROM cuts1 WHERE "
                                  "Name = 'JO' ORDER BY EVENT, SUB")),
            c.cuts);
        // The files also spell the name "jo" and "JO ". Finding JO alone shows that the import
        // neither renamed the list nor started a new one.
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Name FROM cuts1 WHERE Name <> 'STATE'")),
                  QStringList{QStringLiteral("JO")})
            << "the stored name kept, byte for byte";
        // DISTINCT keeps the expected lines the same whether event 2 has one row or one for each
        // sub event.
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT DISTINCT EVENT || '|' || CUT FROM cuts1 WHERE Name = 'STATE' ORDER BY EVENT")),
                  (QStringList{"1|70.00", "2| ", "3| ", "4| ", "5| ", "6| "}))
            << "the other list unchanged";
    }
}

// Event 3 has a time in both lists, so the first merge is given up. Once that time is cleared in
// STATE, the second goes through.
TEST_F(CutScreenTest, MergeMovesTimesUnlessEventsAreShared)
{
    storeList(QStringLiteral("JO"), {{1, "61.00"}, {2, "62.00"}, {3, "63.00"}});
    storeList(QStringLiteral("STATE"), {{4, "64.00"}, {5, "65.00"}, {6, "66.00"}, {3, "70.00"}});
    openScreen();
    choose(QStringLiteral("Combocut1"), QStringLiteral("JO"));
    choose(QStringLiteral("ComboCut2"), QStringLiteral("STATE"));
    expectMsg(QStringLiteral("MERGE?"), cutmsg::merge(QStringLiteral("JO"), QStringLiteral("STATE")), vb::Yes);
    // The abort follows the confirmed question, so two messages are queued for one click.
    expectMsg(QStringLiteral("Aborted"), QString::fromLatin1(cutmsg::SharedEvents), vb::OK);
    click(QStringLiteral("CmdMerge"));
    // The aborted merge must not have moved any of JO's times.
    EXPECT_EQ(cutOf(1, QStringLiteral("JO")), QStringLiteral("61.00"));

    // Row 2 is event 3 and column 3 is STATE; after this no event has a time in both lists.
    editCell(QStringLiteral("TDBGrid1"), 2, 3, QString());
    choose(QStringLiteral("Combocut1"), QStringLiteral("JO"));
    choose(QStringLiteral("ComboCut2"), QStringLiteral("STATE"));
    expectMsg(QStringLiteral("MERGE?"), cutmsg::merge(QStringLiteral("JO"), QStringLiteral("STATE")), vb::Yes);
    click(QStringLiteral("CmdMerge"));
    // The first list is merged into the second: JO disappears, and its 61.00 to 63.00 stand beside
    // STATE's own times for events 4 to 6.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Name FROM cuts1")), QStringList({"STATE"}));
    EXPECT_EQ(column(QStringLiteral("SELECT CUT FROM cuts1 ORDER BY EVENT")),
              QStringList({"61.00", "62.00", "63.00", "64.00", "65.00", "66.00"}));
    WindowRegistry::unloadAll();
}

TEST_F(CutScreenTest, DeleteAndRenameKeepTheABChoicesOnTheirLists)
{
    // "32143" names the A list by number 2 (STATE) and the B list by number 1 (JO). The numbers
    // follow the sorted names, so a rename or deletion has to renumber them.
    storeList(QStringLiteral("JO"), {{1, "61.00"}}, QStringLiteral("32143"));
    storeList(QStringLiteral("STATE"), {{1, "70.00"}}, QStringLiteral("32143"));
    storeList(QStringLiteral("ZONE"), {{1, "80.00"}}, QStringLiteral("32143"));
    openScreen();
    // Rename STATE (the A list) to AAA: it sorts first now and stays the A list.
    clickCell(QStringLiteral("TDBGrid1"), 0, 3);
    expectMsg(QString(), QString::fromLatin1(cutmsg::EnterNewName), vb::OK);
    // Like adding, renaming takes two clicks: the first puts the current name in the field, the
    // second asks for confirmation and stores the new one.
    click(QStringLiteral("cmdRename"));
    EXPECT_EQ(textOf(QStringLiteral("txtCut")), QStringLiteral("STATE"));
    type(QStringLiteral("txtCut"), QStringLiteral("aaa"));
    expectMsg(QStringLiteral("Confirm Rename"), cutmsg::confirmRename(QStringLiteral("STATE"), QStringLiteral("AAA")),
              vb::Yes);
    click(QStringLiteral("cmdRename"));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Name FROM cuts1 ORDER BY Name")),
              QStringList({"AAA", "JO", "ZONE"}));
    EXPECT_EQ(cutOf(1, QStringLiteral("AAA")), QStringLiteral("70.00"));
    EXPECT_EQ(choice(QStringLiteral("ComboACutABMeet")), QStringLiteral("AAA"));
    EXPECT_EQ(choice(QStringLiteral("ComboBCutABMeet")), QStringLiteral("JO"));
    // The order is now AAA, JO, ZONE, so the A list went from 2 to 1 and the B list from 1 to 2,
    // although the chosen lists are the same.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT TYPE FROM cuts1")), QStringList({"31243"}));

    // Delete JO (the B list): its rows and the rows without a name go; B becomes no choice.
    db().execute(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, Name, TYPE) VALUES (1, '90.00', '', '31243')"));
    // After the rename JO is the second list and stands in column 3, where STATE was before.
    clickCell(QStringLiteral("TDBGrid1"), 3, 3);
    expectMsg(QStringLiteral("Confirm Deletion"), cutmsg::sureDelete(QStringLiteral("JO")), vb::Yes);
    click(QStringLiteral("cmdDelete"));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Name FROM cuts1 ORDER BY Name")), QStringList({"AAA", "ZONE"}));
    // The 0 in third place says that no B list is chosen, while AAA is still list 1. The combo
    // shows the same as index -1.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT TYPE FROM cuts1")), QStringList({"31043"}));
    EXPECT_EQ(choice(QStringLiteral("ComboACutABMeet")), QStringLiteral("AAA"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboBCutABMeet"))->currentIndex(), -1);
    WindowRegistry::unloadAll();
}

// An event entered later has no rows in the lists. The window has to offer the lists all the same
// and create the rows when it saves.
TEST_F(CutScreenTest, AnEventAddedAfterAListKeepsItsTypedTime)
{
    storeList(QStringLiteral("JO"), {{2, "61.00"}}, QStringLiteral("22 11"));
    storeList(QStringLiteral("STATE"), {{2, "70.00"}}, QStringLiteral("22 11"));
    // Event 1, the first row of the grid, came after the lists: it has no row of either.
    db().execute(QStringLiteral("DELETE FROM cuts1 WHERE EVENT = 1"));
    openScreen();
    Grid* g = grid(QStringLiteral("TDBGrid1"));
    // The lists must be gathered from the whole table; going by the rows of the first event would
    // find none and hide both columns.
    EXPECT_FALSE(g->isColumnHidden(2));
    EXPECT_FALSE(g->isColumnHidden(3));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboACutAMeet"))->count(), 2);
    // The stored A list number 2 still means STATE, which holds only if both lists were found.
    EXPECT_EQ(choice(QStringLiteral("ComboACutAMeet")), QStringLiteral("STATE"));
    editCell(QStringLiteral("TDBGrid1"), 0, 3, QStringLiteral("5500"));
    exitScreen();
    EXPECT_EQ(cutOf(1, QStringLiteral("STATE")), QStringLiteral("55.00"));
    // JO gets a row for event 1 as well, blank because nothing was typed there.
    EXPECT_EQ(cutOf(1, QStringLiteral("JO")), QStringLiteral(" "));
    // A single value means the new rows carry the same options as the old ones.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT TYPE FROM cuts1")), QStringList({"22 11"}));
}

// Prints a small meet and reads the finished page as text, then prints one without lists and
// expects a message in place of the report.
TEST_F(CutScreenTest, PrintListsEveryEventWithItsListsAndSaysWhenThereAreNone)
{
    db().execute(QStringLiteral("DELETE FROM events WHERE eventnum > 2"));
    storeList(QStringLiteral("JO"), {{1, "61.00"}, {2, "62.50"}});
    storeList(QStringLiteral("STATE"), {{1, "70.00"}});
    // storeList writes rows for six events, but only events 1 and 2 are left in this meet.
    db().execute(QStringLiteral("DELETE FROM cuts1 WHERE EVENT > 2"));
    // Stays empty if the handler is not called or prepare fails, which the later check of the
    // model turns into a clear failure.
    std::optional<ReportPageModel> model;
    QString printed;
    // Takes the place of the preview and lays the report out while its rows are still in the
    // report database. It refers to locals of this test, so the old handler is put back straight
    // after the click.
    ReportPreviewHandler old = installReportPreview([&](const QString& p, qint16 d, qint16 c) {
        printed = p;
        FrmPrinter w;
        DatabaseRowSource source(meetState().ReportDatabase);
        if (w.prepare(p, reportPrintSettings(d, c), source))
            model = w.pageModel();
    });
    openScreen();
    click(QStringLiteral("CmdPrint"));
    installReportPreview(old);
    EXPECT_TRUE(printed.endsWith(QLatin1String("zarncuts.rpt"))) << printed.toStdString();
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->pages.size(), 1);
    const QStringList lines = model->pages[0].lines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines.contains(QStringLiteral("Cut Times Page 1 of 1"))) << lines.join(u'|').toStdString();
    // indexOf gives -1 when the heading is missing, which makes first 0 and stops the test before
    // a wrong line is read.
    const int first = lines.indexOf(QStringLiteral("Event Description Cut lists and times")) + 1;
    ASSERT_GT(first, 0) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.at(first).startsWith(QStringLiteral("1 "))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.at(first).endsWith(QStringLiteral("JO STATE"))) << lines.join(u'|').toStdString();
    // The times stand on the line under the list names: 61.00 and 70.00 seconds print as 1:01.00
    // and 1:10.00.
    EXPECT_EQ(lines.at(first + 1), QStringLiteral("1:01.00 1:10.00"));
    EXPECT_TRUE(lines.at(first + 2).endsWith(QStringLiteral("JO STATE"))) << lines.join(u'|').toStdString();
    // STATE has no time for event 2, so its name is printed on the line above but nothing stands
    // under it. Trimming keeps the padding out of the comparison.
    EXPECT_EQ(lines.at(first + 3).trimmed(), QStringLiteral("1:02.50"));
    // The grid is back after the print.
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 2);

    // A meet without lists: the screen's save at the print's start has nothing to write back.
    WindowRegistry::unloadAll();
    db().execute(QStringLiteral("DELETE FROM cuts1"));
    openScreen();
    expectMsg(Reminder, QString::fromLatin1(cutmsg::NoCuts), vb::OK);
    click(QStringLiteral("CmdPrint"));
    WindowRegistry::unloadAll();
}

// Opens the window from the event list instead of directly, where it runs as a modal dialog.
TEST_F(CutScreenTest, TheEventListEditorOpensTheScreen)
{
    bool opened = false;
    // The handler must close the window itself, as the click on CmdCuts does not return before
    // that. With no lists stored, cmdexit lets it go without a prompt.
    onModal(QStringLiteral("frmcut"), [&](QWidget*) {
        opened = true;
        click(QStringLiteral("cmdexit"));
    });
    open<eventlist>();
    click(QStringLiteral("CmdCuts"));
    // Without this flag the test would pass even if the button opened nothing and the handler was
    // not called.
    EXPECT_TRUE(opened);
    WindowRegistry::unloadAll();
}
