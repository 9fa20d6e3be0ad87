#include "app/maincounts.h"
#include "app/ui/areawindows.h"
#include "common/printreport.h"
#include "entries/athletes.h"
#include "entries/ui/frmentries.h"
#include "entries/ui/frmentrieswarning.h"
#include "events/ui/frmcombineevents.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "seeding/seeding.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/entryscreens.h"
#include "support/testmeet.h"
#include "sync/syncchecks.h"
#include "sync/syncencode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace
{

// A small meet: teams Aqua Club (no athletes) and Sharks; Ann Lee (F, 10), Cy Zed (M, 12) and
// Bea Moss (F, 11) of the Sharks, with dates of birth and registration ids (Ann is synced); individual events
// 1 F 9-10, 2 F 11-12, 3 F 13-14, 4 X 8-10, 5 M 9-10 and 6 F 9-10 of distance 0; Ann is entered in events 1
// and 5, Cy in event 5.
class AthletesTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        registerAreaWindows();
        for (const char* table : {"teams", "athletes", "entries", "events"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        exec(QStringLiteral(
            "INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (1, 'Aqua Club', 'AQC', 'AD'), "
            "(2, 'Sharks', 'SHK', 'AD')"));
        const QString athlete = QStringLiteral(
            "INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR, BIRTHDATE, DOB, REG, DBID) "
            "VALUES (?, ?, ?, ?, ?, 2, 'I', ?, ?, ?, ?)");
        exec(athlete, {1, "Ann", "Lee", "F", "10", "03/04/2015", "2015-03-04 00:00:00", "030415ANNLEE", 71});
        exec(athlete,
             {2, "Cy", "Zed", "M", "12", "05/06/2013", "2013-05-06 00:00:00", "050613CY*ZED", QVariant()});
        exec(athlete,
             {3, "Bea", "Moss", "F", "11", "07/08/2014", "2014-07-08 00:00:00", "070814BEAMOS", QVariant()});
        const QString event =
            QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, "
                           "STROKENAME) VALUES (?, ?, ?, 'I', ?, ?, ?, 'Free')");
        exec(event, {1, "Girls", "F", "09", "10", 50});
        exec(event, {2, "Girls", "F", "11", "12", 50});
        exec(event, {3, "Girls", "F", "13", "14", 50});
        exec(event, {4, "Mixed", "X", "8", "10", 25});
        exec(event, {5, "Boys", "M", "9", "10", 50});
        exec(event, {6, "Girls", "F", "09", "10", 0});
        const QString entry = QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, "
                                             "SEEDCOURSE, DBID) VALUES (?, ?, ?, 'I', ?, ?, ?)");
        exec(entry, {10, 1, 1, "65.23", "Y", 44});
        exec(entry, {11, 1, 5, "30.00", "Y", QVariant()});
        exec(entry, {12, 2, 5, "9999.55", "S", QVariant()});
    }

    void exec(const QString& sql, const QVariantList& params = {}) { meetDatabase().execute(sql, params); }

    // The grid rows: event number, low, high and seed of each row in order.
    QStringList gridRows()
    {
        QStringList rows;
        Database& report = *meetState().ReportDatabase;
        Recordset rs = report.openRecordset(entryGridSql());
        for (; !rs.eof(); rs.moveNext())
            rows << QStringLiteral("%1 %2-%3 %4")
                        .arg(rs.field(0).toString(), rs.field(3).toString(), rs.field(4).toString(),
                             rs.field(9).toString().trimmed());
        return rows;
    }

    // The pick list's line of the athlete whose last name this is, chosen as the director does.
    void showAthlete(const QString& last)
    {
        choose(QStringLiteral("comboname"),
               pickListLineOf(find<QComboBox>(QStringLiteral("comboname")), last));
    }

    // The exit command with its re-seed reminder.
    void exitScreen()
    {
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Reseed), vb::OK);
        click(QStringLiteral("cmdexit"));
    }

    // Male ticked on the girl shown: both questions answered Yes, and the save makes him a boy.
    void makeBoyAnsweringYes()
    {
        expectMsg(QStringLiteral("CAUTION!"), QString::fromLatin1(athletemsg::SexCaution), vb::Yes);
        expectMsg(QStringLiteral("Warning"), QString::fromLatin1(athletemsg::SexTimes), vb::Yes);
        click(QStringLiteral("ChkMale"));
        verifyPrompts();
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("MALE"));
    }

    // Opens the screen from its menu command and runs `script` on it; the script ends by closing it.
    void openScreen(const std::function<void()>& script)
    {
        onModal(QStringLiteral("FrmEntries"), [&](QWidget*) { script(); });
        ASSERT_TRUE(WindowRegistry::open(QStringLiteral("mnuentries"), QStringLiteral("&Athlete  Entries")));
    }
};

TEST_F(AthletesTest, TheGridListsTheEventsOpenToTheAgeFirstWithTheEntriesWrittenIn)
{
    struct Case {
        qint32 athlete;
        bool male;
        int age;
        QStringList rows;
    };
    const Case cases[] = {
        // Open events as whole numbers, then the others with their stored texts; distance 0 never open.
        {1, false, 10, {"4 8-10 ", "1 9-10 1:05.23", "6 09-10 ", "2 11-12 ", "3 13-14 "}},
        {3, false, 12, {"2 11-12 ", "4 8-10 ", "1 09-10 ", "6 09-10 ", "3 13-14 "}},
        // No age: query order, nothing treated as open.
        {3, false, 0, {"4 8-10 ", "1 09-10 ", "6 09-10 ", "2 11-12 ", "3 13-14 "}},
        // A new athlete takes the sex of the Male box; "NT" shows as its code.
        {2, false, 0, {"4 8-10 ", "5 9-10 NT"}},
        {0, true, 9, {"4 8-10 ", "5 9-10 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.athlete * 100 + c.age);
        SetGrid(c.athlete, c.male, c.age);
        EXPECT_EQ(gridRows(), c.rows);
    }
    // The grid writes nothing into entries: an entry without a sync id keeps none.
    EXPECT_TRUE(meetDatabase().scalar(QStringLiteral("SELECT DBID FROM entries WHERE EID = 11")).isNull());
}

TEST_F(AthletesTest, WithoutEventsOfHisSexTheOtherSexsAreListed)
{
    exec(QStringLiteral("DELETE FROM events WHERE SX <> 'F'"));
    EXPECT_EQ(SetGrid(2, true, 12), QStringLiteral("F"));
    EXPECT_EQ(gridRows().size(), 4);
    exec(QStringLiteral("DELETE FROM events"));
    SetGrid(2, true, 12);
    EXPECT_TRUE(gridRows().isEmpty());
}

TEST_F(AthletesTest, PickListLinesCarryTheIdInColumns61To70)
{
    const QString line = pickListLine(QStringLiteral(" o'Neil "), QStringLiteral("Ann"), QStringLiteral("10"),
                                      QStringLiteral("Sharks"), 1234567);
    EXPECT_EQ(line.size(), 70);
    EXPECT_EQ(line.left(25), QStringLiteral("O'NEIL, ANN           10 "));
    EXPECT_EQ(line.mid(25, 35).trimmed(), QStringLiteral("Sharks"));
    EXPECT_EQ(pickListId(line), 1234567);

    PickListChoice c;
    const auto ids = [](const QStringList& lines) {
        QList<qint32> out;
        for (const QString& l : lines)
            out << pickListId(l);
        return out;
    };
    EXPECT_EQ(ids(pickList(c)), (QList<qint32>{1, 3, 2}));
    c.order = PickOrder::Age;
    EXPECT_EQ(ids(pickList(c)), (QList<qint32>{1, 3, 2}));
    c.sex = PickSex::Male;
    EXPECT_EQ(ids(pickList(c)), (QList<qint32>{2}));
    c.sex = PickSex::Both;
    c.team = 1;
    EXPECT_TRUE(pickList(c).isEmpty());
}

TEST_F(AthletesTest, TheScreenOpensOnTheListsLastAthleteWhileTheListShowsItsFirst)
{
    meetState().MeetName = QStringLiteral("Winter Open");
    openScreen([this] {
        EXPECT_EQ(window(QStringLiteral("FrmEntries"))->windowTitle(),
                  QStringLiteral("   Winter Open  (F1 FOR REMINDERS)"));
        EXPECT_EQ(textOf(QStringLiteral("comboname")).left(20).trimmed(), QStringLiteral("LEE, ANN"));
        EXPECT_EQ(textOf(QStringLiteral("text1(0)")), QStringLiteral("Cy"));
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("2"));
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("MALE"));
        EXPECT_EQ(textOf(QStringLiteral("comboteam")).left(5).trimmed(), QStringLiteral("SHK"));
        EXPECT_EQ(textOf(QStringLiteral("ComboTeams")), QStringLiteral("ALL TEAMS"));
        const std::pair<const char*, const char*> counters[] = {
            {"lblathletes", "3"}, {"lblentries", "3"}, {"lblrelayentries", "0"}, {"lblteams", "2"}};
        for (const auto& [name, shown] : counters)
            EXPECT_EQ(textOf(QString::fromLatin1(name)), QString::fromLatin1(shown)) << name;
        for (const char* hidden :
             {"chkrelay", "ChkShowDOB", "ChlLate", "lblLast", "comboteam1", "cmdOK", "cmdexitt", "cmdsearch",
              "cmdrelayentries", "txtfactor", "lblfactor", "chkskip(1)"})
            EXPECT_FALSE(find<QWidget>(QString::fromLatin1(hidden))->isVisible()) << hidden;
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 2);

        click(QStringLiteral("cmdnext")); // the list's second line
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Moss"));
        click(QStringLiteral("cmdprevious"));
        click(QStringLiteral("cmdprevious")); // wraps to the last
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Zed"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(1, 9).trimmed(), QStringLiteral("NT"));

        check(QStringLiteral("OptSex(1)"));
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Lee"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 5);

        expectMsg(QString(), QStringLiteral("No athletes on: Aqua Club"), vb::OK);
        choose(QStringLiteral("ComboTeams"), find<QComboBox>(QStringLiteral("ComboTeams"))->itemText(1));
        EXPECT_TRUE(textOf(QStringLiteral("text1(0)")).isEmpty());
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("4"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("lblLast"))->text(),
                  QStringLiteral("Previous Entry: BEA MOSS 11 F SHARKS"));
        EXPECT_EQ(textOf(QStringLiteral("comboteam")).left(5).trimmed(), QStringLiteral("AQC"));
        exitScreen();
    });
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmEntries")), nullptr);
}

TEST_F(AthletesTest, AMeetWithoutAthletesOpensInTheNewAthleteState)
{
    exec(QStringLiteral("DELETE FROM athletes"));
    openScreen([this] {
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("1"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("lblLast"))->text(), QStringLiteral(" "));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("comboname"))->count(), 0);
        press(QStringLiteral("text1(0)"), Qt::Key_M);
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("MALE"));
        EXPECT_TRUE(textOf(QStringLiteral("text1(0)")).isEmpty());
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 5); // a new athlete is female until saved
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Reseed), vb::OK);
        press(QStringLiteral("text1(0)"), Qt::Key_Escape);
    });
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmEntries")), nullptr);
}

TEST_F(AthletesTest, F1ShowsTheTwoBriefHelpBoxesThenTheInstructions)
{
    openScreen([this] {
        expectMsg(QStringLiteral("brief Help..."), QString::fromLatin1(athletemsg::Help1), vb::OK);
        expectMsg(QStringLiteral("brief Help..."), QString::fromLatin1(athletemsg::Help2), vb::OK);
        bool shown = false;
        onModal(QStringLiteral("FrmEntryInstructions"), [&](QWidget* w) {
            shown = true;
            w->hide();
        });
        press(QStringLiteral("txtcode"), Qt::Key_F1);
        EXPECT_TRUE(shown);
        // A named athlete without an age cannot be left in an age-group meet.
        find<QLineEdit>(QStringLiteral("text1(3)"))->clear();
        expectMsg(QString(), QStringLiteral("Must have age for Age Group and Masters meets."), vb::OK);
        click(QStringLiteral("cmdexit"));
        find<QLineEdit>(QStringLiteral("text1(3)"))->setText(QStringLiteral("12"));
        exitScreen();
    });
}

TEST_F(AthletesTest, ATypedSeedBecomesATimeAndAMistypedOneKeepsTheOldValue)
{
    struct Case {
        const char* typed;
        const char* stroke;
        float factor; // 0: no conversion
        const char* ageText;
        const char* shown;   // empty: refused, the cell keeps its old value
        const char* message; // the refusal's message
    };
    const char* invalid = athletemsg::InvalidTime;
    const Case cases[] = {
        {"10523", "Free", 0, "", " 1:05.23", ""},
        {"5871", "Free", 0, "", "  :58.71", ""},
        {"123456", "Free", 0, "", "12:34.56", ""},
        {"1234567", "Free", 0, "", "23:45.67", ""},
        {"001234", "Free", 0, "", "  :12.34", ""},
        {"1000", "Free", 0, "", "  :10.00", ""},
        {"10000", "Free", 0, "", " 1:00.00", ""},
        {"0999", "Free", 0, "", "", invalid},
        {"999", "Free", 0, "", "", invalid},
        {"16000", "Free", 0, "", "", invalid},
        {"65.23", "Free", 0, "", "", invalid},
        {"1:05.23", "Free", 0, "", "", invalid},
        {"00", "Free", 0, "", "", invalid},
        {"n", "Free", 0, "", "NT", ""},
        {"NS", "Free", 0, "", "NT", ""},
        {" 0 ", "Free", 0, "", "NT", ""},
        {"n", "1M DIVING", 0, "", "NS", ""},
        {"25050", "1M DIVING", 0, "", " 250.50", ""},
        {"999999", "1M DIVING", 0, "", "9999.99", ""},
        {"10000", "Free", 1.1F, "", " 1:06.00", ""},
        {"10000", "Free", 1.0F, "", " 1:00.00", ""},
        {"10000", "Free", 0, "12", "", athletemsg::NotEligible},
        {"N", "Free", 0, "12", "", athletemsg::NotEligible},
        {"10000", "Free", 0, "10", " 1:00.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.stroke + " " + c.ageText);
        const QString message = QString::fromLatin1(c.message);
        if (!message.isEmpty())
            expectMsg(message == QLatin1String(invalid) ? QStringLiteral("Reminder:") : QString(), message,
                      vb::OK);
        QString text = QString::fromLatin1(c.typed);
        const EntryTyping typing{1, QString::fromLatin1(c.ageText), c.factor > 0, c.factor};
        const bool taken = seedTimeRule(text, QStringLiteral("9"), QStringLiteral("10"),
                                        QString::fromLatin1(c.stroke), typing);
        EXPECT_EQ(taken, message.isEmpty());
        if (taken) {
            EXPECT_EQ(text, QString::fromLatin1(c.shown));
        }
        verifyPrompts();
    }
}

TEST_F(AthletesTest, HeatAndLaneAreTestedAgainstTheLaneCountAndTheLanesOthersHold)
{
    meetState().LaneCount = 6;
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = 3 WHERE EID = 12")); // Cy, event 5
    const QString format = QStringLiteral("Use 2.3 for Heat 2 Lane 3 for example");
    const QString lanes = QStringLiteral("You have specified 6 lane on the meet setup.");
    const QString taken = QStringLiteral("Athlete: Cy Zed is already in HEAT: 2 LANE: 3");
    struct Case {
        const char* typed;
        qint32 athlete;
        QString message;
    };
    const Case cases[] = {
        {"2.3", 3, QString()}, {"2.3", 2, QString()}, {"2.4", 1, QString()}, {"2.3", 1, taken},
        {"2.7", 1, lanes},     {"0.3", 1, lanes},     {"2.0", 1, lanes},     {"23", 1, format},
        {".3", 1, format},     {"3.", 1, format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (!c.message.isEmpty())
            expectMsg(QString(), c.message, vb::OK);
        const int event = c.athlete == 3 ? 1 : 5;
        EXPECT_EQ(heatLaneRule(QString::fromLatin1(c.typed), event, c.athlete), c.message.isEmpty());
        verifyPrompts();
    }
}

TEST_F(AthletesTest, TypingInTheGridTestsEachCellAndEnterMovesDown)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee: rows 4, 1, 6, 2, 3
        const QString g = QStringLiteral("TDBGrid1");
        ASSERT_EQ(grid(g)->text(1, 9), QStringLiteral(" 1:05.23"));
        EXPECT_TRUE(editCell(g, 0, 9, QStringLiteral("5871")));
        EXPECT_EQ(grid(g)->text(0, 9), QStringLiteral("  :58.71"));
        expectMsg(QStringLiteral("Reminder:"), QString::fromLatin1(athletemsg::InvalidTime), vb::OK);
        EXPECT_TRUE(editCell(g, 1, 9, QStringLiteral("16000")));
        EXPECT_EQ(grid(g)->text(1, 9), QStringLiteral(" 1:05.23"));
        EXPECT_TRUE(editCell(g, 2, 9, QStringLiteral("n")));
        EXPECT_EQ(grid(g)->text(2, 9), QStringLiteral("NT"));
        EXPECT_TRUE(editCell(g, 2, 10, QStringLiteral("m")));
        EXPECT_EQ(grid(g)->text(2, 10), QStringLiteral("Y"));
        EXPECT_TRUE(editCell(g, 2, 10, QStringLiteral("l")));
        EXPECT_EQ(grid(g)->text(2, 10), QStringLiteral("L"));
        // What the grid shows is what the rows hold.
        EXPECT_EQ(
            meetState().ReportDatabase->scalar(QStringLiteral("SELECT TIME FROM hstable WHERE SEQUENCE = 4")),
            QVariant(QStringLiteral("  :58.71")));
        grid(g)->setCurrentCell(2, 9);
        press(g, Qt::Key_Return);
        EXPECT_EQ(grid(g)->row(), 3);
        grid(g)->setCurrentCell(4, 9);
        press(g, Qt::Key_Return);
        EXPECT_EQ(grid(g)->row(), 3);
        exitScreen();
    });
}

TEST_F(AthletesTest, OneEntryPerEventNumberAcrossSubGroups)
{
    exec(QStringLiteral(
        "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, SUB) "
        "VALUES (7, 'Girls', 'F', 'I', '9', '10', 50, 'Back', 'A'), "
        "(7, 'Girls', 'F', 'I', '11', '12', 50, 'Back', 'B')"));
    SetGrid(1, false, 0);
    EntryGridSource rows;
    int a = -1;
    int b = -1;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, 0).toInt() == 7)
            (rows.value(r, 1).toString() == QLatin1String("A") ? a : b) = r;
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_TRUE(rows.setValue(b, 9, QStringLiteral("3000")));
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Cannot enter the same event multiple times"),
              vb::OK);
    EXPECT_FALSE(rows.setValue(a, 9, QStringLiteral("3100")));
    EXPECT_TRUE(rows.value(a, 9).toString().isEmpty());
    EXPECT_TRUE(rows.setValue(b, 9, QString()));
    EXPECT_TRUE(rows.setValue(a, 9, QStringLiteral("3100")));
    EXPECT_EQ(rows.value(a, 9).toString(), QStringLiteral("  :31.00"));
}

// The screen's values of a stored athlete, as getrec shows them and saverec reads them back.
AthleteForm formOf(qint32 id, SaveContext& c)
{
    AthleteRecord r;
    EXPECT_TRUE(readAthlete(id, r));
    AthleteForm f{r.first,
                  r.last,
                  r.mi,
                  r.age,
                  r.reg,
                  r.nickname,
                  r.grade,
                  QString(r.birthDate).remove('/'),
                  r.team,
                  QStringLiteral("Sharks"),
                  r.sex == QLatin1String("M"),
                  r.sex == QLatin1String("F"),
                  r.unat};
    c.currentId = id;
    c.loadedTeamId = r.team;
    c.entryLines = r.entryLines;
    c.meetCourse = QStringLiteral("Y");
    SetGrid(id, f.male, athleteAgeOf(r.age));
    return f;
}

// A new athlete as typed on the empty screen: a girl of Aqua Club (team 1), aged 10, born 02/03/2015.
AthleteForm newGirl(const QString& first, const QString& last)
{
    AthleteForm f;
    f.first = first;
    f.last = last;
    f.age = QStringLiteral("10");
    f.dob = QStringLiteral("02032015");
    f.team = 1;
    f.teamName = QStringLiteral("Aqua Club");
    f.female = true;
    return f;
}

// Types a seed into the grid row of `event`.
void typeSeed(int event, const QString& seed)
{
    EntryGridSource rows;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.value(r, 0).toInt() == event) {
            ASSERT_TRUE(rows.setValue(r, 9, seed));
        }
    }
}

TEST_F(AthletesTest, ANewAthleteIsStoredWithProvisionalIdsForHimAndHisEntries)
{
    AthleteForm f = newGirl(QStringLiteral("Dee"), QStringLiteral("Fox"));
    f.reg = QStringLiteral("020315DEE*FOX");
    f.unat = true;
    SaveContext c;
    c.meetCourse = QStringLiteral("L");
    SetGrid(0, false, 10);
    typeSeed(4, QStringLiteral("n"));
    typeSeed(1, QStringLiteral("3000"));
    EntryGridSource rows;
    ASSERT_TRUE(rows.setValue(1, 10, QStringLiteral("y"))); // event 1's course
    bool added = false;
    EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
    EXPECT_TRUE(added);
    Recordset a = meetDatabase().openRecordset(
        QStringLiteral("SELECT FIRST, LAST, SEX, AGE, CLUB, BIRTHDATE, DOB, DBID, HASCHANGED, UNAT, IR, REG "
                       "FROM athletes WHERE ID = ?"),
        {c.currentId});
    ASSERT_FALSE(a.eof());
    EXPECT_EQ(a.field(0).toString(), QStringLiteral("Dee"));
    EXPECT_EQ(a.field(2).toString(), QStringLiteral("F"));
    EXPECT_EQ(a.field(4).toInt(), 1);
    EXPECT_EQ(a.field(5).toString(), QStringLiteral("02/03/2015"));
    EXPECT_EQ(a.field(6).toDate(), QDate(2015, 2, 3));
    EXPECT_EQ(a.field(7).toInt(), -1);
    EXPECT_EQ(a.field(8).toInt(), -1);
    EXPECT_TRUE(a.field(9).isNull()); // a new row does not receive UNAT
    EXPECT_EQ(a.field(10).toString(), QStringLiteral("I"));
    Recordset e = meetDatabase().openRecordset(
        QStringLiteral("SELECT EVENT, SEEDTIME, SEEDCOURSE, DBID, SUBB, RI FROM entries WHERE ATHLETEID = ? "
                       "ORDER BY EID"),
        {c.currentId});
    QStringList got;
    for (; !e.eof(); e.moveNext())
        got << QStringLiteral("%1 %2 %3 %4 [%5] %6")
                   .arg(e.field(0).toString(), e.field(1).toString(), e.field(2).toString(),
                        e.field(3).toString(), e.field(4).toString(), e.field(5).toString());
    EXPECT_EQ(got, (QStringList{"4 9999.55 L -1 [ ] I", "1 30.00 Y -2 [ ] I"}));
}

// The screen adds no entry to an event combined by Combine/Separate Events (it says why); the sync
// document then carries each entry of the combination once, under the event it came from.
TEST_F(AthletesTest, ACombinedEventTakesNoNewEntryAndItsEntriesGoToTheServiceOnce)
{
    exec(QStringLiteral(
        "INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR, BIRTHDATE, DOB, REG, DBID) "
        "VALUES (4, 'Fay', 'Kerr', 'F', '12', 2, 'I', '01/02/2013', '2013-01-02 00:00:00', "
        "'010213FAYKER', 74)"));
    exec(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, DBID) "
                        "VALUES (13, 4, 2, 'I', '35.00', 'Y', 45)"));
    onModal(QStringLiteral("frmcombineevents"), [this](QWidget*) {
        type(QStringLiteral("TxtFrom"), QStringLiteral("1"));
        type(QStringLiteral("TxtTo"), QStringLiteral("2"));
        expectMsg(QStringLiteral("COMBINE NOW?"),
                  QStringLiteral("Ready to combine\r\rGirls  50Y FREE with Girls  50Y FREE?"), vb::Yes);
        expectMsg(
            QStringLiteral("Success"),
            QStringLiteral("Events 1 and 2 have been combined into event 2.\r\rSwimmers in event 1 have "
                           "been removed from that event.\r\rEvent 2 will now be seeded.\r\rAfter results "
                           "are processed, this event will be split back into the original two events."),
            vb::OK);
        click(QStringLiteral("CmdCombine"));
    });
    qint16 combined = 0, first = 0, second = 0;
    form<frmcombineevents>()->Loader(combined, first, second);
    ASSERT_EQ(combined, 2);

    SaveContext c;
    AthleteForm f = formOf(3, c);
    typeSeed(2, QStringLiteral("3100"));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Combined), vb::OK);
    bool added = false;
    ASSERT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
    verifyPrompts();
    EXPECT_EQ(
        meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = 3")).toInt(), 0);

    // Each entry of events 1 and 2 in the document, as "event:swimmer".
    exec(QStringLiteral("UPDATE entries SET HASCHANGED = -1"));
    QStringList sent;
    const QString body = encodeMeet(meetDatabase()).body;
    static const QRegularExpression tag(QStringLiteral(
        "<Event dbid=\"[^\"]*\" number=\"(\\d+)\"|<IEntry dbid=\"[^\"]*\" swimmerID=\"(-?\\d*)\""));
    QString event;
    for (auto it = tag.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            event = m.captured(1);
        else if (event == QLatin1String("1") || event == QLatin1String("2"))
            sent << event + QLatin1Char(':') + m.captured(2);
    }
    sent.sort();
    EXPECT_EQ(sent, (QStringList{"1:71", "2:74"})) << body.toStdString();
}

TEST_F(AthletesTest, RewritingKeepsResultsOfAChangedSeedAndDeletesAnEmptiedOne)
{
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '66.10', FINALPLACE = 2 WHERE EID = 10"));
    SaveContext c;
    AthleteForm f = formOf(1, c);
    typeSeed(1, QStringLiteral("10490"));
    bool added = false;
    EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
    Recordset e = meetDatabase().openRecordset(QStringLiteral(
        "SELECT EID, DBID, SEEDTIME, FINALTIME, FINALPLACE, HASCHANGED FROM entries WHERE ATHLETEID = 1"));
    ASSERT_FALSE(e.eof());
    EXPECT_EQ(e.field(0).toInt(), 10);
    EXPECT_EQ(e.field(1).toInt(), 44);
    EXPECT_EQ(e.field(2).toString(), QStringLiteral("64.90"));
    EXPECT_EQ(e.field(3).toString(), QStringLiteral("66.10"));
    EXPECT_EQ(e.field(4).toInt(), 2);
    EXPECT_EQ(e.field(5).toInt(), -1);
    e.moveNext();
    // The entry in event 5, which has no row in her grid, stays as stored.
    ASSERT_FALSE(e.eof());
    EXPECT_EQ(e.field(0).toInt(), 11);
    EXPECT_EQ(e.field(2).toString(), QStringLiteral("30.00"));
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT HASCHANGED FROM athletes WHERE ID = 1")).toInt(),
              0);

    // Unchanged: the flag stays as stored.
    exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0"));
    f = formOf(1, c);
    EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT HASCHANGED FROM entries WHERE EID = 10")).toInt(),
              0);

    // Emptied: deleted, with its relay leg, and logged for the next sync.
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, EVENT) VALUES (10, 1, 1)"));
    f = formOf(1, c);
    typeSeed(1, QString());
    EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
    EXPECT_EQ(meetDatabase()
                  .scalar(QStringLiteral("SELECT group_concat(EID) FROM entries WHERE ATHLETEID = 1"))
                  .toString(),
              QStringLiteral("11"));
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames")).toInt(), 0);
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT Entity FROM deletions WHERE DID = 44")),
              QVariant(QStringLiteral("IEntry")));
}

TEST_F(AthletesTest, ASaveIsRefusedByItsChecksInOrder)
{
    struct Case {
        qint16 meetType;
        const char* first;
        const char* dob;
        qint32 team;
        const char* title;
        const char* message;
        SaveResult result;
    };
    const Case cases[] = {
        {1, "Dee", "", 1, "Reminder", athletemsg::NeedDob, SaveResult::Refused},
        {2, "Dee", "", 1, "Error", athletemsg::DobIncomplete, SaveResult::Refused},
        {2, "Dee", "0203201_", 1, "Error", athletemsg::DobIncomplete, SaveResult::Refused},
        {1, "Dee", "02032015", 0, "Error", athletemsg::NeedTeam, SaveResult::Refused},
        {1, "", "", 0, "", "", SaveResult::NothingToSave},
        {2, "Dee", "02032015", 1, "", "", SaveResult::Saved},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.first) + " " + k.dob + " " + std::to_string(k.meetType));
        meetState().MeetTypeCode = k.meetType;
        if (*k.message)
            expectMsg(QString::fromLatin1(k.title), QString::fromLatin1(k.message), vb::OK);
        AthleteForm f{QString::fromLatin1(k.first),
                      QStringLiteral("Fox"),
                      QString(),
                      QStringLiteral("10"),
                      QStringLiteral("R1"),
                      QString(),
                      QStringLiteral("5"),
                      QString::fromLatin1(k.dob),
                      k.team,
                      QString(),
                      false,
                      true,
                      false};
        SaveContext c;
        SetGrid(0, false, 10);
        bool added = false;
        const int before = meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes")).toInt();
        EXPECT_EQ(saveAthlete(f, c, added), k.result);
        EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes")).toInt(),
                  before + (k.result == SaveResult::Saved ? 1 : 0));
        verifyPrompts();
    }
}

TEST_F(AthletesTest, ANewAthleteLikeAStoredOneIsNotAddedTwice)
{
    struct Case {
        qint16 meetType;
        const char* first;
        const char* last;
        const char* age;
        bool duplicate;
    };
    const Case cases[] = {
        {1, "ann", " LEE ", "10", true},
        {1, "Ann", "Lee", "11", false},
        {3, "Bea", "Moss", "11", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first);
        meetState().MeetTypeCode = k.meetType;
        if (k.duplicate)
            expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Duplicate), vb::OK);
        AthleteForm f{QString::fromLatin1(k.first),
                      QString::fromLatin1(k.last),
                      QString(),
                      QString::fromLatin1(k.age),
                      QStringLiteral("R1"),
                      QString(),
                      QString(),
                      QStringLiteral("03042015"),
                      2,
                      QString(),
                      false,
                      true,
                      false};
        SaveContext c;
        SetGrid(0, false, 10);
        bool added = false;
        EXPECT_EQ(saveAthlete(f, c, added), k.duplicate ? SaveResult::Refused : SaveResult::Saved);
        EXPECT_EQ(added, !k.duplicate);
        verifyPrompts();
    }
}

TEST_F(AthletesTest, MovingASyncedAthleteToAnotherTeamAsksAndGivesNewProvisionalIds)
{
    const QString question = QString::fromLatin1(athletemsg::ChangeTeam).arg(QStringLiteral("Aqua Club"));
    for (const int answer : {vb::No, vb::Yes}) {
        SCOPED_TRACE(answer);
        SaveContext c;
        AthleteForm f = formOf(1, c);
        f.team = 1;
        f.teamName = QStringLiteral("Aqua Club");
        expectMsg(QStringLiteral("Change Team?"), question, answer);
        if (answer == vb::No)
            expectMsg(QString(), QStringLiteral("Choose correct team for this athlete."), vb::OK);
        bool added = false;
        EXPECT_EQ(saveAthlete(f, c, added), answer == vb::Yes ? SaveResult::Saved : SaveResult::Refused);
        Recordset a = meetDatabase().openRecordset(
            QStringLiteral("SELECT CLUB, DBID, HASCHANGED FROM athletes WHERE ID = 1"));
        const QVariant entryDbid =
            meetDatabase().scalar(QStringLiteral("SELECT DBID FROM entries WHERE EID = 10"));
        if (answer == vb::No) {
            EXPECT_EQ(a.field(0).toInt(), 2);
            EXPECT_EQ(a.field(1).toInt(), 71);
            EXPECT_EQ(entryDbid.toInt(), 44);
        } else {
            EXPECT_EQ(a.field(0).toInt(), 1);
            EXPECT_EQ(a.field(1).toInt(), -1);
            EXPECT_EQ(a.field(2).toInt(), -1);
            EXPECT_EQ(entryDbid.toInt(), -1);
        }
        verifyPrompts();
    }
}

TEST_F(AthletesTest, DeletingAnAthleteTakesHisLegsAndEntriesAndLogsTheSyncedRows)
{
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, EVENT) VALUES (90, 1, 8), (91, 1, 9)"));
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        const QString ask = QStringLiteral("Are you sure you want to delete this Athlete?\r\rAnn Lee ") +
                            textOf(QStringLiteral("comboteam"));
        const QString relay = QStringLiteral("This athlete is on a relay.   Continue with Deletion?");
        expectMsg(QStringLiteral("Warning!"), ask, vb::Yes);
        expectMsg(QStringLiteral("Delete?"), relay, vb::No);
        click(QStringLiteral("cmddelete"));
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Lee")); // nothing deleted
        expectMsg(QStringLiteral("Warning!"), ask, vb::Yes);
        expectMsg(QStringLiteral("Delete?"), relay, vb::Yes);
        click(QStringLiteral("cmddelete"));
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Moss")); // the list's first
        EXPECT_EQ(textOf(QStringLiteral("lblathletes")), QStringLiteral("2"));
        exitScreen();
    });
    Database& db = meetDatabase();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE ID = 1")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = 1")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(DID || Entity, ',') FROM "
                                       "(SELECT DID, Entity FROM deletions ORDER BY DID)")),
              QVariant(QStringLiteral("44IEntry,71Swimmer")));
}

TEST_F(AthletesTest, AddNewAthleteKeepsTeamSexAndGradeAndSavesWhatWasTyped)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        type(QStringLiteral("TxtGrade"), QStringLiteral("5"));
        click(QStringLiteral("cmdNew"));
        for (const char* box : {"text1(0)", "text1(1)", "text1(2)", "text1(5)", "TxTPreferred"})
            EXPECT_TRUE(textOf(QString::fromLatin1(box)).isEmpty()) << box;
        EXPECT_EQ(textOf(QStringLiteral("TxtGrade")), QStringLiteral("5"));
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("FEMALE"));
        EXPECT_EQ(textOf(QStringLiteral("comboteam")).left(5).trimmed(), QStringLiteral("SHK"));
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("4"));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("ChkMale"))->hasFocus());
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT SCHOOLYR FROM athletes WHERE ID = 1")),
              QVariant(QStringLiteral("5")));
}

} // namespace

namespace
{
TEST_F(AthletesTest, TheNameSearchWrapsOverTheMatchesAndTakesTypedCharactersAsTheyAre)
{
    exec(QStringLiteral(
        "INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR, BIRTHDATE, DOB, REG) VALUES "
        "(4, 'Joanne', 'Pike', 'F', '10', 2, 'I', '01/01/2015', '2015-01-01', 'R4'), "
        "(5, 'Hannah', 'Roe', 'F', '10', 2, 'I', '01/01/2015', '2015-01-01', 'R5')"));
    openScreen([this] {
        const QStringList found{"Lee", "Pike", "Roe", "Lee"};
        type(QStringLiteral("TextName"), QStringLiteral("ann"));
        for (const QString& last : found) {
            click(QStringLiteral("cmdNameSearch"));
            EXPECT_EQ(textOf(QStringLiteral("text1(1)")), last);
        }
        for (const char* name : {"o'neil", "50%", "_"}) {
            SCOPED_TRACE(name);
            type(QStringLiteral("TextName"), QString::fromLatin1(name));
            expectMsg(
                QString(),
                QStringLiteral("No such name: %1 is being used.").arg(QString::fromLatin1(name).toUpper()),
                vb::OK);
            click(QStringLiteral("cmdNameSearch"));
            EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Lee"));
            EXPECT_TRUE(textOf(QStringLiteral("TextName")).isEmpty());
        }
        // The code box finds by code; the jump box loads a code without moving the list.
        type(QStringLiteral("Textcode"), QStringLiteral("3"));
        click(QStringLiteral("cmdNameSearch"));
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Moss"));
        type(QStringLiteral("Text2"), QStringLiteral("2"));
        press(QStringLiteral("Text2"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Zed"));
        type(QStringLiteral("Text2"), QStringLiteral("77"));
        expectMsg(QString(), QStringLiteral("No such code: 77"), vb::OK);
        press(QStringLiteral("Text2"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Zed"));
        // Leaving, the sync check reminds of Joanne's short registration id; No ends the reminders.
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Reseed), vb::OK);
        expectMsg(QStringLiteral("Reminder"),
                  QString::fromLatin1(syncmsg::AthleteMissingData)
                      .arg(QStringLiteral("Joanne"), QStringLiteral("Pike")),
                  vb::No);
        click(QStringLiteral("cmdexit"));
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes")).toInt(), 5);
}

TEST_F(AthletesTest, AgeOnTheAgeUpDateAndTheRegistrationIdFollowTheDateOfBirth)
{
    struct Case {
        const char* format;
        const char* dob;
        QDate ageUp;
        const char* age;
    };
    const Case cases[] = {
        {"mm/dd/yyyy", "07152014", QDate(2024, 7, 14), "9"},
        {"mm/dd/yyyy", "07152014", QDate(2024, 7, 15), "10"},
        {"dd/mm/yyyy", "15072014", QDate(2024, 7, 14), "9"},
        {"dd/mm/yyyy", "15072014", QDate(2024, 7, 15), "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + c.dob);
        meetState().DateFormat = QString::fromLatin1(c.format);
        EXPECT_EQ(ageOnAgeUpDate(QString::fromLatin1(c.dob), c.ageUp), QString::fromLatin1(c.age));
        EXPECT_EQ(birthDateOf(QString::fromLatin1(c.dob).insert(4, '/').insert(2, '/')), QDate(2014, 7, 15));
    }
    EXPECT_EQ(
        registrationId(QStringLiteral("07152014"), QStringLiteral("Ann"), QString(), QStringLiteral("O'Lee")),
        QStringLiteral("071514ANN*OLEE"));
    EXPECT_EQ(registrationId(QStringLiteral("01232005"), QStringLiteral("jo"), QStringLiteral("q"),
                             QStringLiteral("Li")),
              QStringLiteral("012305JO*QLI**"));
}

TEST_F(AthletesTest, LeavingTheDateOfBirthFillsAgeAndRegistrationId)
{
    exec(QStringLiteral("INSERT INTO meet (AgeUp) VALUES ('2024-07-15 00:00:00')"));
    openScreen([this] {
        click(QStringLiteral("cmdNew"));
        type(QStringLiteral("text1(0)"), QStringLiteral("Ann"));
        type(QStringLiteral("text1(1)"), QStringLiteral("O'Lee"));
        press(QStringLiteral("text1(1)"), Qt::Key_Return); // on to the date of birth
        EXPECT_TRUE(find<QWidget>(QStringLiteral("txtdob"))->hasFocus());
        type(QStringLiteral("txtdob"), QStringLiteral("07152014"));
        press(QStringLiteral("txtdob"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("text1(5)")), QStringLiteral("071514ANN*OLEE"));
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("text1(3)"))->text(), QStringLiteral("10"));
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT REG FROM athletes WHERE LAST = 'O''Lee'")),
              QVariant(QStringLiteral("071514ANN*OLEE")));
}

TEST_F(AthletesTest, LeavingTheScreenGivesProvisionalIdsAndFixSyncMarksTheAthlete)
{
    exec(QStringLiteral("UPDATE entries SET DBID = -7 WHERE EID = 10"));
    exec(QStringLiteral("UPDATE entries SET FINALLANE = NULL"));
    exec(QStringLiteral("UPDATE teams SET DBID = NULL"));
    openScreen([this] { exitScreen(); });
    Database& db = meetDatabase();
    const auto ids = [&db](const QString& sql) {
        QStringList out;
        Recordset rs = db.openRecordset(sql);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(ids(QStringLiteral("SELECT DBID FROM entries ORDER BY EID")), QStringLiteral("-7 -9 -10"));
    EXPECT_EQ(ids(QStringLiteral("SELECT DBID FROM teams ORDER BY TEAMID")), QStringLiteral("-2 -3"));
    EXPECT_EQ(ids(QStringLiteral("SELECT DBID FROM athletes ORDER BY ID")), QStringLiteral("71 -2 -3"));
    EXPECT_EQ(ids(QStringLiteral("SELECT FINALLANE FROM entries ORDER BY EID")), QStringLiteral("0 0 0"));
    EXPECT_EQ(setupValue(SetupEntrySkipFields), QStringLiteral("0000"));
    openScreen([this] { exitScreen(); }); // nothing more to number
    EXPECT_EQ(ids(QStringLiteral("SELECT DBID FROM entries ORDER BY EID")), QStringLiteral("-7 -9 -10"));

    const QString ask = QString::fromLatin1(athletemsg::FixSyncAsk);
    expectMsg(QStringLiteral("Ready?"), ask, vb::No);
    fixSyncAsked(1);
    EXPECT_EQ(ids(QStringLiteral("SELECT DBID FROM athletes WHERE ID = 1")), QStringLiteral("71"));
    expectMsg(QStringLiteral("Ready?"), ask, vb::Yes);
    expectMsg(QStringLiteral("Finished"), QString::fromLatin1(athletemsg::FixSyncDone), vb::OK);
    fixSyncAsked(1);
    EXPECT_EQ(ids(QStringLiteral("SELECT DBID || HASCHANGED FROM athletes WHERE ID = 1")),
              QStringLiteral("-5-1"));
    EXPECT_EQ(ids(QStringLiteral("SELECT DBID || HASCHANGED FROM entries WHERE ATHLETEID = 1 ORDER BY EID")),
              QStringLiteral("-12-1 -13-1"));
}

TEST_F(AthletesTest, ASexChangeRewritesTheEntriesOnlyWhenTheSaveGoesThrough)
{
    const auto entries = [] {
        return meetDatabase()
            .scalar(QStringLiteral("SELECT group_concat(EVENT || ':' || DBID, ' ') FROM entries "
                                   "WHERE ATHLETEID = 1"))
            .toString();
    };
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee, entered in events 1 and 5
        // Refused by the save (no date of birth), before anything is asked: the old sex and every
        // entry stay.
        find<QLineEdit>(QStringLiteral("txtdob"))->clear();
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::NeedDob), vb::OK);
        click(QStringLiteral("ChkMale"));
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("FEMALE"));
        find<QLineEdit>(QStringLiteral("txtdob"))->setText(QStringLiteral("03/04/2015"));
        // No to the caution: nothing changes.
        expectMsg(QStringLiteral("CAUTION!"), QString::fromLatin1(athletemsg::SexCaution), vb::No);
        click(QStringLiteral("ChkMale"));
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("FEMALE"));
        expectMsg(QStringLiteral("CAUTION!"), QString::fromLatin1(athletemsg::SexCaution), vb::Yes);
        expectMsg(QStringLiteral("Warning"), QString::fromLatin1(athletemsg::SexTimes), vb::Yes);
        click(QStringLiteral("ChkMale"));
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("MALE"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 2); // events 4 and 5
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT SEX FROM athletes WHERE ID = 1")),
              QVariant(QStringLiteral("M")));
    // The change replaced every entry: event 5, which her grid did not show, is gone, and so is the
    // girls' event 1, which the boy's grid has no row for.
    EXPECT_EQ(entries(), QString());
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT Entity FROM deletions WHERE DID = 44")),
              QVariant(QStringLiteral("IEntry")));
}

TEST_F(AthletesTest, TheTeamRegisterButtonSavesThenReturnsToTheSameAthlete)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext")); // Bea Moss
        type(QStringLiteral("TxtGrade"), QStringLiteral("6"));
        bool shown = false;
        onModal(QStringLiteral("frmchteam"), [&](QWidget*) {
            shown = true;
            click(QStringLiteral("CmdCancel"));
        });
        click(QStringLiteral("cmdchangeteam"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Moss"));
        EXPECT_EQ(textOf(QStringLiteral("ComboTeams")), QStringLiteral("ALL TEAMS"));
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT SCHOOLYR FROM athletes WHERE ID = 3")),
              QVariant(QStringLiteral("6")));
}

TEST_F(AthletesTest, TypedTeamInitialsChooseTheirTeamOrOfferANewOne)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext")); // Bea Moss of the Sharks
        type(QStringLiteral("comboteam"), QStringLiteral("aqc   ad"));
        press(QStringLiteral("comboteam"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("comboteam")).left(5).trimmed(), QStringLiteral("AQC"));
        type(QStringLiteral("comboteam"), QStringLiteral("shk   ad"));
        press(QStringLiteral("comboteam"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("comboteam")).left(5).trimmed(), QStringLiteral("SHK"));
        type(QStringLiteral("comboteam"), QStringLiteral("zz"));
        expectMsg(QStringLiteral("Add New Team?"),
                  QStringLiteral("Ready to add a new team with initials: ZZ?"), vb::No);
        press(QStringLiteral("comboteam"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("comboteam")).left(5).trimmed(),
                  QStringLiteral("AQC")); // the first line
        expectMsg(QStringLiteral("Change Team?"),
                  QString::fromLatin1(athletemsg::ChangeTeam).arg(QStringLiteral("Aqua Club")), vb::Yes);
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT CLUB FROM athletes WHERE ID = 3")).toInt(), 1);
}

using EntriesWarningTest = AthletesTest;

TEST_F(EntriesWarningTest, TheWarningAnswersWhatTheDirectorChose)
{
    struct Case {
        const char* mode;
        qint16 count;
        const char* press; // "CmdYes", "CmdNo" or "" for the close box
        int note;          // the answer to the NOTE box after CmdNo
        bool tick;
        const char* answer;
    };
    const Case cases[] = {
        {"1", 3, "CmdYes", 0, false, "Y"},
        {"2", 4, "CmdNo", vb::No, true, "Y"},
        {"1", 4, "CmdNo", vb::Yes, false, "N"},
        {"1", 0, "", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + c.press);
        onModal(QStringLiteral("FrmEntriesWarning"), [&](QWidget* w) {
            EXPECT_EQ(textOf(QStringLiteral("CmdNo")), QString::fromLatin1(c.mode) == QLatin1String("2")
                                                           ? QStringLiteral("&NO Continue To Seeding")
                                                           : QStringLiteral("&NO Continue To Entries"));
            EXPECT_EQ(find<QWidget>(QStringLiteral("ChkNoShow"))->isVisible(), c.count > 3);
            if (c.tick)
                check(QStringLiteral("ChkNoShow"));
            if (c.note != 0)
                expectMsg(QStringLiteral("NOTE"), QString::fromLatin1(warningmsg::Note), c.note);
            if (*c.press)
                click(QString::fromLatin1(c.press));
            else
                w->close();
        });
        QString answer = QString::fromLatin1(c.mode);
        bool dontShow = false;
        notifier().entriesWarning(answer, dontShow, c.count);
        EXPECT_EQ(answer, QString::fromLatin1(c.answer));
        EXPECT_EQ(dontShow, c.tick);
        verifyPrompts();
    }
}
} // namespace

namespace
{

FrmEntries* screen()
{
    return static_cast<FrmEntries*>(WindowRegistry::find(QStringLiteral("FrmEntries")));
}

// The grid row of an event (the first), -1 when it has none.
int rowOf(Grid* g, int event)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->text(r, 0).toInt() == event)
            return r;
    return -1;
}

TEST_F(AthletesTest, EntryByEventNumberTestsTheTimeAsTheGridDoesAndHandsTheFocusBack)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee, 10: events 4, 1, 6, 2, 3
        press(QStringLiteral("text1(0)"), Qt::Key_F9);
        EXPECT_TRUE(find<QWidget>(QStringLiteral("txtevnum"))->hasFocus());
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        struct Case {
            const char* event;
            const char* time;
            const char* title;
            const char* message; // nullptr: none
            int row;             // event whose row is checked
            const char* seed;
        };
        const Case cases[] = {
            {"6", "3000", "", nullptr, 6, "  :30.00"},
            {"4", "", "", nullptr, 4, "NT"},
            {"3", "n", "", athletemsg::NotEligible, 3, ""}, // the age rule, "N" included
            {"2", "3000", "", athletemsg::NotEligible, 2, ""},
            // A mistyped retype keeps the seed and its results.
            {"1", "16000", "Reminder:", athletemsg::InvalidTime, 1, " 1:05.23"},
            {"1", "1:05", "Reminder:", athletemsg::InvalidTime, 1, " 1:05.23"},
            {"5", "3000", "", athletemsg::NoSuchEvent, 4, "NT"},
            {"0", "3000", "", nullptr, 4, "NT"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.event) + " " + c.time);
            if (c.message)
                expectMsg(QString::fromLatin1(c.title), QString::fromLatin1(c.message), vb::OK);
            type(QStringLiteral("txtevnum"), QString::fromLatin1(c.event));
            press(QStringLiteral("txtevnum"), Qt::Key_Return);
            EXPECT_TRUE(find<QWidget>(QStringLiteral("txttime"))->hasFocus());
            if (*c.time)
                type(QStringLiteral("txttime"), QString::fromLatin1(c.time));
            press(QStringLiteral("txttime"), Qt::Key_Return);
            verifyPrompts();
            EXPECT_EQ(g->text(rowOf(g, c.row), 9), QString::fromLatin1(c.seed));
            // Back in the emptied event-number box, ready for the next event.
            EXPECT_TRUE(find<QWidget>(QStringLiteral("txtevnum"))->hasFocus());
            EXPECT_TRUE(textOf(QStringLiteral("txtevnum")).isEmpty());
            EXPECT_TRUE(textOf(QStringLiteral("txttime")).isEmpty());
        }
        exitScreen();
    });
    EXPECT_EQ(meetDatabase()
                  .scalar(QStringLiteral(
                      "SELECT group_concat(EVENT || ':' || SEEDTIME, ' ') FROM "
                      "(SELECT EVENT, SEEDTIME FROM entries WHERE ATHLETEID = 1 ORDER BY EVENT)"))
                  .toString(),
              QStringLiteral("1:65.23 4:9999.55 5:30.00 6:30.00")); // 5: no row of her grid, kept
}

TEST_F(AthletesTest, EntryByNumberInAHeatAndLaneMeetTestsLaneRangeAndOccupancy)
{
    meetState().HeatLaneEntry = -1;
    meetState().LaneCount = 6;
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = 3 WHERE EID = 12")); // Cy, event 5
    exec(QStringLiteral("UPDATE athletes SET SEX = 'M' WHERE ID = 3")); // Bea enters event 5
    struct Case {
        const char* typed;
        QString message;
        const char* seed;
    };
    const Case cases[] = {
        {"2.4", QString(), "2.4"},
        {"2.3", QStringLiteral("Athlete: Cy Zed is already in HEAT: 2 LANE: 3"), "2.4"},
        {"12.30", QStringLiteral("You have specified 6 lane on the meet setup."), "2.4"},
        {"23", QStringLiteral("Use 2.3 for Heat 2 Lane 3 for example"), "2.4"},
        {"", QString(), "NT"}, // no time: "NT", written later as heat and lane 0
        {"n", QString(), "NT"},
    };
    SetGrid(3, true, 0);
    EntryGridSource rows;
    rows.setTyping({3, QString(), false, 0});
    const int row = rows.rowOfEvent(5);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rows.rowOfEvent(1), -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (!c.message.isEmpty())
            expectMsg(QString(), c.message, vb::OK);
        QString shown;
        EXPECT_EQ(rows.enterByNumber(row, QString::fromLatin1(c.typed), shown), c.message.isEmpty());
        EXPECT_EQ(shown, QString::fromLatin1(c.seed));
        verifyPrompts();
    }
}

// In a meet entered by heat and lane a prelims/finals event's lanes are those of its prelims: the
// occupied-lane test looks there, and a swimmer's seeded final takes no prelims lane.
TEST_F(AthletesTest, InAHeatAndLaneMeetAPrelimsFinalsLaneIsTakenByAPrelimsEntry)
{
    meetState().HeatLaneEntry = -1;
    meetState().LaneCount = 6;
    exec(QStringLiteral("UPDATE events SET DESC = '4' WHERE EVENTNUM = 5"));
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 2, PRELIMLANE = 3, FINALHEAT = 1, FINALLANE = 1 WHERE EID = "
                        "12")); // Cy, event 5
    exec(QStringLiteral("UPDATE athletes SET SEX = 'M' WHERE ID = 3")); // Bea enters event 5
    SetGrid(3, true, 0);
    EntryGridSource rows;
    rows.setTyping({3, QString(), false, 0});
    const int row = rows.rowOfEvent(5);
    ASSERT_GE(row, 0);
    QString shown;
    expectMsg(QString(), QStringLiteral("Athlete: Cy Zed is already in HEAT: 2 LANE: 3"), vb::OK);
    EXPECT_FALSE(rows.enterByNumber(row, QStringLiteral("2.3"), shown));
    verifyPrompts();
    EXPECT_TRUE(rows.enterByNumber(row, QStringLiteral("1.1"), shown));
    EXPECT_EQ(shown, QStringLiteral("1.1"));
}

TEST_F(AthletesTest, TheConversionBoxAsksForAFactorFromZeroToTen)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        // No: nothing converts.
        expectMsg(QStringLiteral("Convert?"), QString::fromLatin1(athletemsg::ConvertAsk), vb::No);
        click(QStringLiteral("chkconvert"));
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkconvert"))->isChecked());
        EXPECT_FALSE(find<QWidget>(QStringLiteral("txtfactor"))->isVisible());

        expectMsg(QStringLiteral("Convert?"), QString::fromLatin1(athletemsg::ConvertAsk), vb::Yes);
        expectMsg(QString(), QString::fromLatin1(athletemsg::EnterFactor), vb::OK);
        click(QStringLiteral("chkconvert"));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("txtfactor"))->hasFocus());
        EXPECT_TRUE(find<QWidget>(QStringLiteral("lblfactor"))->isVisible());
        struct Case {
            const char* typed;
            const char* shown;
            bool refused;
            float factor;
        };
        const Case cases[] = {
            {"11", "", true, 1},     {"-1", "", true, 1},        {"abc", "0", false, 0},
            {"10", "10", false, 10}, {".9", "0.9", false, 0.9F},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            if (c.refused)
                expectMsg(QString(), QString::fromLatin1(athletemsg::FactorRange), vb::OK);
            type(QStringLiteral("txtfactor"), QString::fromLatin1(c.typed));
            press(QStringLiteral("txtfactor"), Qt::Key_Return);
            verifyPrompts();
            EXPECT_EQ(textOf(QStringLiteral("txtfactor")), QString::fromLatin1(c.shown));
            EXPECT_FLOAT_EQ(screen()->ConversionFactor, c.factor);
        }
        // A time typed into the grid is converted; one entered by number is not.
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 6), 9, QStringLiteral("10000")));
        EXPECT_EQ(g->text(rowOf(g, 6), 9), QStringLiteral("  :54.00"));
        type(QStringLiteral("txtevnum"), QStringLiteral("4"));
        press(QStringLiteral("txtevnum"), Qt::Key_Return);
        type(QStringLiteral("txttime"), QStringLiteral("10000"));
        press(QStringLiteral("txttime"), Qt::Key_Return);
        EXPECT_EQ(g->text(rowOf(g, 4), 9), QStringLiteral(" 1:00.00"));
        click(QStringLiteral("chkconvert")); // off again
        EXPECT_FALSE(find<QWidget>(QStringLiteral("txtfactor"))->isVisible());
        exitScreen();
    });
}

TEST_F(AthletesTest, TimeConversionOfTheSetupIsOnAtOpeningExceptInAHeatAndLaneMeet)
{
    setupValue(SetupTimeConversion) = QStringLiteral("11.1");
    savesetup(meetState().SetupValues);
    expectMsg(QString(), QString::fromLatin1(athletemsg::TimeConverting), vb::OK);
    openScreen([this] {
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkconvert"))->isChecked());
        EXPECT_EQ(textOf(QStringLiteral("txtfactor")), QStringLiteral("1.1"));
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 6), 9, QStringLiteral("10000")));
        EXPECT_EQ(g->text(rowOf(g, 6), 9), QStringLiteral(" 1:06.00"));
        exitScreen();
    });
    verifyPrompts();

    meetState().HeatLaneEntry = -1;
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::HeatLane), vb::OK);
    openScreen([this] {
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkconvert"))->isChecked());
        EXPECT_FALSE(find<QWidget>(QStringLiteral("txtfactor"))->isVisible());
        click(QStringLiteral("cmdexit")); // no re-seed reminder in a heat-and-lane meet
    });
}

TEST_F(AthletesTest, ShowHeatLaneShowsTheLateEntryColumnsWithTwoRemindersAndStopsOnARefusedSave)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_TRUE(g->isColumnHidden(12));
        const QString reminder = QString::fromLatin1(athletemsg::LateHeatLane);
        // Reminders on the first two ticks only; unticking saves and rebuilds too.
        for (int tick = 1; tick <= 3; ++tick) {
            SCOPED_TRACE(tick);
            if (tick <= 2)
                expectMsg(QStringLiteral("Reminder"), reminder, vb::OK);
            click(QStringLiteral("chkheatlane"));
            verifyPrompts();
            EXPECT_FALSE(g->isColumnHidden(12));
            EXPECT_FALSE(g->isColumnHidden(13));
            EXPECT_EQ(screen()->GridColumnWidths[20], 9000.0F);
            if (tick < 3) {
                click(QStringLiteral("chkheatlane"));
                EXPECT_TRUE(g->isColumnHidden(12));
                EXPECT_EQ(screen()->GridColumnWidths[20], 8700.0F);
            }
        }
        // A refused save stops the click: the box goes back and what was typed stays.
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 6), 9, QStringLiteral("3000")));
        find<QLineEdit>(QStringLiteral("txtdob"))->clear();
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::NeedDob), vb::OK);
        click(QStringLiteral("chkheatlane"));
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkheatlane"))->isChecked());
        EXPECT_FALSE(g->isColumnHidden(12));
        EXPECT_EQ(g->text(rowOf(g, 6), 9), QStringLiteral("  :30.00"));
        find<QLineEdit>(QStringLiteral("txtdob"))->setText(QStringLiteral("03/04/2015"));
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(
                  QStringLiteral("SELECT SEEDTIME FROM entries WHERE ATHLETEID = 1 AND EVENT = 6")),
              QVariant(QStringLiteral("30.00")));
}

TEST_F(AthletesTest, LateHeatAndLaneCellsRefuseWhatAnotherAthleteHoldsInTheRoundOfTheFormat)
{
    // Bea holds prelim heat 1 lane 2 and final heat 3 lane 4 of event 1.
    exec(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, PRELIMHEAT, PRELIMLANE, "
                        "FINALHEAT, FINALLANE) VALUES (13, 3, 1, 'I', '40.00', 1, 2, 3, 4)"));
    const QString prelims = QStringLiteral("Athlete: Bea Moss is already in HEAT: 1 LANE: 2");
    const QString finals = QStringLiteral("Athlete: Bea Moss is already in HEAT: 3 LANE: 4");
    struct Case {
        const char* format;
        long heat, lane;
        qint32 athlete;
        QString message;
    };
    const Case cases[] = {
        {"4", 1, 2, 1, prelims}, {"4", 3, 4, 1, QString()}, {"1", 3, 4, 1, finals},
        {"7", 3, 4, 1, finals},  {"1", 1, 2, 1, QString()}, {"1", 3, 4, 3, QString()}, // her own lane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.heat));
        exec(QStringLiteral("UPDATE events SET DESC = ? WHERE EVENTNUM = 1"),
             {QString::fromLatin1(c.format)});
        if (!c.message.isEmpty())
            expectMsg(QString(), c.message, vb::OK);
        EXPECT_EQ(lateHeatLaneRule(1, c.heat, c.lane, c.athlete), c.message.isEmpty());
        verifyPrompts();
    }
    // In the grid: the heat alone is no lane; the lane then is refused and the cell keeps its value.
    exec(QStringLiteral("UPDATE events SET DESC = '1' WHERE EVENTNUM = 1"));
    SetGrid(1, false, 10);
    EntryGridSource rows;
    rows.setTyping({1, QStringLiteral("10"), false, 0, true});
    const int row = rows.rowOfEvent(1);
    EXPECT_TRUE(rows.setValue(row, 12, QStringLiteral("3")));
    expectMsg(QString(), finals, vb::OK);
    EXPECT_FALSE(rows.setValue(row, 13, QStringLiteral("4")));
    EXPECT_TRUE(rows.value(row, 13).toString().isEmpty());
    EXPECT_TRUE(rows.setValue(row, 13, QStringLiteral("5")));
}

TEST_F(AthletesTest, TheGridColumnsCarryTheirColoursAndFollowTheWindowsWidth)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee: rows 4, 1 (entered), 6, 2, 3
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        const auto colour = [g](int row, int col) {
            const QImage image = g->viewport()->grab().toImage();
            const QRect cell = g->visualRect(g->gridModel()->index(row, col));
            return QColor(image.pixel(cell.topLeft() + QPoint(3, 3)));
        };
        const QColor lightRed(255, 128, 128), red(255, 0, 0), entered(0xFF, 0xC0, 0xC0);
        EXPECT_EQ(colour(2, 0), lightRed);
        EXPECT_EQ(colour(2, 1), red);
        EXPECT_EQ(colour(2, 6), lightRed);
        EXPECT_EQ(colour(1, 0), entered); // the row style comes on top
        EXPECT_EQ(colour(1, 1), entered);
        click(QStringLiteral("cmdprevious")); // Cy Zed: rows 4, 5 (entered)
        EXPECT_EQ(colour(1, 3), QColor(0xC0, 0xFF, 0xFF));
        EXPECT_EQ(colour(0, 3), QColor(128, 128, 255));

        // Wider by half: columns 0-10 and the grid follow, 11-13 keep their widths.
        QWidget* w = window(QStringLiteral("FrmEntries"));
        w->resize(w->width() * 3 / 2, w->height());
        settle();
        const float scale = meetState().GridScaleX;
        EXPECT_NEAR(scale, 1.5, 0.01);
        EXPECT_EQ(g->columnSpec(10).widthTwips, std::lround(900 * scale));
        EXPECT_EQ(g->columnSpec(6).widthTwips, std::lround(2200 * scale));
        EXPECT_EQ(g->columnSpec(11).widthTwips, 400);
        EXPECT_EQ(g->columnSpec(13).widthTwips, 400);
        EXPECT_EQ(g->minimumWidth(), twipsToPixels(static_cast<int>(std::lround(8700 * scale))));
        exitScreen();
    });
}

TEST_F(AthletesTest, TheGridIsSizedForFortyRowsUnlessATallScreenHasLessRoom)
{
    struct Case {
        int top, row, frame2, form, rows;
    };
    const Case cases[] = {
        {1000, 240, 1500, 6000, 40},  // a short screen keeps 40 rows, past its bottom
        {1000, 240, 1500, 9000, 22},  // 1000 + 22 * 240 + 1500 = 7780, under 9000 - 1000
        {1000, 240, 1500, 13000, 40}, // room enough
        {5000, 240, 1500, 7100, 1},   // at least one row
    };
    for (const Case& c : cases)
        EXPECT_EQ(gridRowsShown(c.top, c.row, c.frame2, c.form), c.rows) << c.form;
}

TEST_F(AthletesTest, TheGridTakesTheSeedColumnOnFocusAndShowsItsRowsAfreshWhenLeft)
{
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        g->setCurrentCell(2, 10);
        find<QWidget>(QStringLiteral("txtcode"))->setFocus();
        settle();
        EXPECT_FALSE(screen()->GridHasFocus);
        g->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(g->col(), 9);
        EXPECT_TRUE(screen()->GridHasFocus);
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable SET TIME = 'NT' WHERE SEQUENCE = 6"));
        find<QWidget>(QStringLiteral("txtcode"))->setFocus();
        settle();
        EXPECT_FALSE(screen()->GridHasFocus);
        EXPECT_EQ(g->text(rowOf(g, 6), 9), QStringLiteral("NT"));
        exitScreen();
    });
}

TEST_F(AthletesTest, NextAndPreviousGoByIdWhenThePickListIsEmpty)
{
    openScreen([this] {
        expectMsg(QString(), QStringLiteral("No athletes on: Aqua Club"), vb::OK);
        choose(QStringLiteral("ComboTeams"), find<QComboBox>(QStringLiteral("ComboTeams"))->itemText(1));
        ASSERT_EQ(find<QComboBox>(QStringLiteral("comboname"))->count(), 0);
        for (const char* last : {"Lee", "Zed", "Moss", ""}) {
            click(QStringLiteral("cmdnext"));
            EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QString::fromLatin1(last));
            EXPECT_TRUE(find<QWidget>(QStringLiteral("text1(0)"))->hasFocus());
        }
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("4")); // after the last, a new athlete
        for (const char* last : {"Moss", "Zed", "Lee", "Moss"}) {
            click(QStringLiteral("cmdprevious"));
            EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QString::fromLatin1(last));
        }
        exitScreen();
    });
    exec(QStringLiteral("DELETE FROM athletes"));
    EXPECT_EQ(athleteBefore(0), 0);
    EXPECT_EQ(athleteAfter(0), 0);
}

TEST_F(AthletesTest, TheProceduresNothingInvokesStillDoTheirWork)
{
    openScreen([this] {
        FrmEntries* w = screen();
        w->getevents();
        EXPECT_EQ(w->EventTitleCount, 6);

        w->getlast();
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Moss"));
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("3"));
        EXPECT_EQ(w->WorkRecordset, (QStringList{"Bea Moss", "Cy Zed", "Ann Lee"}));
        EXPECT_EQ(w->WorkPosition, 1);
        w->previous(true);
        EXPECT_EQ(w->WorkPosition, 0);
        w->previous(false);
        EXPECT_EQ(w->WorkPosition, 1);

        // No relay teams: an empty list and the new-athlete state.
        w->loadrelays();
        EXPECT_EQ(find<QComboBox>(QStringLiteral("comboname"))->count(), 0);
        EXPECT_EQ(w->CurrentAthleteId, 0);
        exec(QStringLiteral(
            "INSERT INTO athletes (ID, FIRST, LAST, CLUB, IR) VALUES (9, 'a', 'Sharks', 2, 'R')"));
        w->loadrelays();
        const QString line = find<QComboBox>(QStringLiteral("comboname"))->itemText(0);
        EXPECT_EQ(line.size(), 70);
        EXPECT_EQ(line.left(25).trimmed(), QStringLiteral("SHARKS, A"));
        EXPECT_EQ(line.mid(25, 35).trimmed(), QStringLiteral("Sharks"));
        EXPECT_EQ(pickListId(line), 9);

        // The hidden search button reloads the list and goes to the name search box.
        find<QPushButton>(QStringLiteral("cmdsearch"))->click();
        settle();
        EXPECT_EQ(find<QComboBox>(QStringLiteral("comboname"))->count(), 3);
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Lee"));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("TextName"))->hasFocus());

        // The hidden relay button opens the relay entries by name, when the meet has relay events.
        bool opened = false;
        WindowRegistry::setCommand(QStringLiteral("EnterRelays"), [&opened] { opened = true; });
        expectMsg(QString(), QString::fromLatin1(athletemsg::NoRelayEvents), vb::OK);
        find<QPushButton>(QStringLiteral("cmdrelayentries"))->click();
        settle();
        EXPECT_FALSE(opened);
        exec(QStringLiteral(
            "INSERT INTO events (EVENTNUM, SX, IR, LOW, HIGH) VALUES (8, 'F', 'R', '0', '10')"));
        find<QPushButton>(QStringLiteral("cmdrelayentries"))->click();
        settle();
        WindowRegistry::setCommand(QStringLiteral("EnterRelays"), {});
        EXPECT_TRUE(opened);
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Lee"));

        exec(QStringLiteral("DELETE FROM athletes"));
        w->getlast();
        EXPECT_EQ(textOf(QStringLiteral("txtcode")), QStringLiteral("1"));
        EXPECT_EQ(w->CodeNumber, 1);
        EXPECT_EQ(w->CurrentAthleteId, 0);
        exitScreen();
    });
}

TEST_F(AthletesTest, TheOlderAthleteFileIsListedAndItsCountLowered)
{
    const QString path = QDir(meetState().BasePath).filePath(setupValue(SetupMeetFolder) + "/swdata.qv");
    const auto write = [&path](int count) {
        QByteArray bytes = QByteArray("790  ") + QByteArray::number(count).rightJustified(5, ' ');
        bytes = bytes.leftJustified(790, ' ');
        QByteArray ann(790, ' ');
        ann.replace(2, 3, "ANN");
        ann.replace(12, 3, "LEE");
        ann.replace(32, 6, "SHARKS");
        ann.replace(52, 4, "  10");
        ann.replace(56, 1, "F");
        ann.replace(90, 3, "  1");
        QByteArray unused(790, ' ');
        unused.replace(2, 6, "UNUSED");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes + ann + unused);
    };
    write(2);
    struct Case {
        int teamSwitch;
        const char* team;
        int eventSwitch, lowEvent, highEvent;
        QStringList lines;
    };
    const QString annLine = QStringLiteral("LEE                 ANN   1   ");
    const Case cases[] = {
        {0, "", 0, 0, 0, {}}, // as the program leaves the filters: nothing
        {1, "", 0, 0, 0, {annLine}}, {2, "SHARKS", 0, 0, 0, {annLine}}, {2, "DOLPHINS", 0, 0, 0, {}},
        {1, "", 1, 2, 3, {}},        {1, "", 1, 1, 1, {annLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teamSwitch * 100 + c.lowEvent);
        SwDataFilters f;
        f.teamSwitch = c.teamSwitch;
        f.teamName = QString::fromLatin1(c.team);
        f.eventSwitch = c.eventSwitch;
        f.lowEvent = c.lowEvent;
        f.highEvent = c.highEvent;
        f.listKind = 2;
        SwDataList list;
        EXPECT_TRUE(GetAll(f, list));
        EXPECT_EQ(list.lines, c.lines);
    }
    EXPECT_FALSE(subone(3));
    EXPECT_TRUE(subone(2));
    int length = 0;
    int count = 0;
    ReadSwDataCounts(length, count, meetState().SetupValues);
    EXPECT_EQ(count, 1);
    write(0);
    expectMsg(QStringLiteral("Warning"), QStringLiteral("No entries yet ..."), vb::OK);
    SwDataList list;
    EXPECT_FALSE(GetAll(SwDataFilters(), list));
}

TEST_F(AthletesTest, DeleteWholeTeamAsksThreeTimesAndTakesTheTeamWithItsAthletes)
{
    exec(QStringLiteral("UPDATE teams SET DBID = 5 WHERE TEAMID = 2"));
    exec(
        QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, CLUB, IR) VALUES (9, 'A', 'Sharks', 2, 'R')"));
    exec(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, DBID) VALUES (20, 9, 8, 'R', 77)"));
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, TEAM, NAMEE, EVENT) VALUES (20, 2, 1, 8)"));
    QString line;
    for (const QString& l : teamBoxLines().full)
        if (teamBoxId(l) == 2)
            line = l;
    ASSERT_FALSE(line.isEmpty());
    const QString ask = QString::fromLatin1(athletemsg::DeleteTeamAsk).arg(line.left(20));
    expectMsg(QStringLiteral("Delete This Team?"), ask, vb::Yes);
    expectMsg(QStringLiteral("Sure?"), QStringLiteral("Are you SURE?"), vb::No);
    EXPECT_FALSE(deleteWholeTeamAsked(line));
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes")).toInt(), 4);
    verifyPrompts();

    expectMsg(QStringLiteral("Delete This Team?"), ask, vb::Yes);
    expectMsg(QStringLiteral("Sure?"), QStringLiteral("Are you SURE?"), vb::Yes);
    expectMsg(QStringLiteral("Warning"),
              QString::fromLatin1(athletemsg::DeleteTeamCount).arg(QStringLiteral("4"), line.left(20)),
              vb::Yes);
    expectMsg(QStringLiteral("Deleted"),
              QStringLiteral("Deleted 4 relay and individual entries for team Sharks"), vb::OK);
    EXPECT_TRUE(deleteWholeTeamAsked(line));
    Database& db = meetDatabase();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(NAMEE) FROM teams")),
              QVariant(QStringLiteral("Aqua Club")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(DID || Entity, ',') FROM "
                                       "(SELECT DID, Entity FROM deletions ORDER BY DID)")),
              QVariant(QStringLiteral("5Team,44IEntry,71Swimmer,77REntry")));
}

TEST_F(AthletesTest, PrintCommandsOpenTheSummaryAndReopenTheMeetAfterTheTeamList)
{
    QStringList printed;
    const ReportPreviewHandler old =
        installReportPreview([&printed](const QString& path, qint16, qint16) { printed << path; });
    openScreen([&, this] {
        click(QStringLiteral("cmdnext")); // Bea Moss
        const Database* before = meetState().MeetDatabase.get();
        click(QStringLiteral("CmdPrintTeams"));
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed.first().endsWith(QLatin1String("zarnTEAMS.rpt"), Qt::CaseInsensitive));
        EXPECT_NE(meetState().MeetDatabase.get(), before);                    // reopened
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Lee")); // the list's first

        click(QStringLiteral("cmdnext"));
        bool summary = false;
        WindowRegistry::setCommand(QStringLiteral("FrmSummary"), [&summary] { summary = true; });
        click(QStringLiteral("cmdprint"));
        WindowRegistry::setCommand(QStringLiteral("FrmSummary"), {});
        EXPECT_TRUE(summary);
        EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Lee"));
        exitScreen();
    });
    installReportPreview(old);
}

TEST_F(AthletesTest, AMultiAgeEventIsOpenOverTheRangeOfItsSubGroups)
{
    meetState().MeetTypeCode = 1;
    exec(QStringLiteral("DELETE FROM events WHERE EVENTNUM <> 1"));
    exec(QStringLiteral(
        "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, SUB, "
        "multiage, Sublow, Subhigh) VALUES "
        "(7, 'Girls', 'F', 'I', '9', '10', 50, 'Back', 'A', 'YES', '9', '10'), "
        "(7, 'Girls', 'F', 'I', '11', '12', 50, 'Back', 'B', 'YES', '11', '12')"));
    // Both sub groups carry the range of the whole event and are open over all of it.
    SetGrid(1, false, 10);
    EXPECT_EQ(gridRows(), (QStringList{"1 9-10 1:05.23", "7 9-12 ", "7 9-12 "}));
    SetGrid(1, false, 12);
    EXPECT_EQ(gridRows(), (QStringList{"7 9-12 ", "7 9-12 ", "1 09-10 1:05.23"}));
}

// Entered by number, an entry of a multi-age event goes into the athlete's own sub age group.
TEST_F(AthletesTest, EntryByNumberTakesTheSubGroupThatHoldsTheAthletesAge)
{
    meetState().MeetTypeCode = 1;
    exec(QStringLiteral("DELETE FROM entries"));
    exec(QStringLiteral(
        "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, SUB, "
        "multiage, Sublow, Subhigh) VALUES "
        "(7, 'Girls', 'F', 'I', '9', '10', 50, 'Back', 'A', 'YES', '9', '10'), "
        "(7, 'Girls', 'F', 'I', '11', '12', 50, 'Back', 'B', 'YES', '11', '12'), "
        "(7, 'Girls', 'F', 'I', '13', '14', 50, 'Back', 'C', 'YES', '13', '14')"));
    struct Case {
        const char* age;
        const char* sub; // the row taken
        int multi;
    };
    const Case cases[] = {{"10", "A", 1}, {"12", "B", 2}, {"13", "C", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("UPDATE athletes SET AGE = ? WHERE ID = 1"), {QString::fromLatin1(c.age)});
        openScreen([this] {
            click(QStringLiteral("cmdnext"));
            click(QStringLiteral("cmdprevious")); // Ann Lee
            press(QStringLiteral("text1(0)"), Qt::Key_F9);
            type(QStringLiteral("txtevnum"), QStringLiteral("7"));
            press(QStringLiteral("txtevnum"), Qt::Key_Return);
            type(QStringLiteral("txttime"), QStringLiteral("3512"));
            press(QStringLiteral("txttime"), Qt::Key_Return);
            verifyPrompts();
            exitScreen();
        });
        EXPECT_EQ(
            meetDatabase()
                .scalar(QStringLiteral("SELECT group_concat(SUBB || ' ' || MULTI || ' ' || SEEDTIME, '; ') "
                                       "FROM entries WHERE ATHLETEID = 1 AND EVENT = 7"))
                .toString(),
            QStringLiteral("%1 %2 35.12").arg(QString::fromLatin1(c.sub)).arg(c.multi));
    }

    // The row for each age. Of 15 or 8, ages of no sub group, and without an age (which the save then
    // refuses in an age-group meet), the first.
    SetGrid(1, false, 15);
    EntryGridSource rows;
    const struct {
        int age;
        const char* sub;
    } picks[] = {{9, "A"}, {10, "A"}, {11, "B"}, {14, "C"}, {15, "A"}, {8, "A"}, {0, "A"}};
    for (const auto& p : picks)
        EXPECT_EQ(rows.value(rows.rowOfEvent(7, p.age), 1).toString().trimmed(), QString::fromLatin1(p.sub))
            << p.age;
    // An event of one row, and one the grid lacks.
    EXPECT_EQ(rows.value(rows.rowOfEvent(1, 13), 0).toInt(), 1);
    EXPECT_EQ(rows.rowOfEvent(5, 13), -1);
}

TEST_F(AthletesTest, TheResultsWarningCountsPlacedFinalTimesOnly)
{
    struct Case {
        QVariant place, time, scr, bonus;
        bool warns;
    };
    const Case cases[] = {
        {1, "31.20", QVariant(), QVariant(), true}, {1, "31.20", -1, QVariant(), false},
        {1, "31.20", QVariant(), -1, false},        {0, "31.20", QVariant(), QVariant(), false},
        {1, "0", QVariant(), QVariant(), false},    {1, "31.20", 0, 0, true},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral(
                 "UPDATE entries SET FINALPLACE = ?, FINALTIME = ?, scr = ?, Bonus = ? WHERE EID = 10"),
             {c.place, c.time, c.scr, c.bonus});
        EXPECT_EQ(meetholds::results(), c.warns) << c.place.toInt() << " " << c.time.toString().toStdString();
    }
}

TEST_F(AthletesTest, ASaveThatKeepsTheAthleteOnTheScreenRemembersHisEntriesAsNowStored)
{
    // Event 1 is combined with event 2 since Ann entered it; her entry there holds a result.
    exec(QStringLiteral("UPDATE events SET combinedwith = '2' WHERE EVENTNUM = 1"));
    exec(QStringLiteral(
        "UPDATE entries SET FINALTIME = '66.10', FINALPLACE = 2, HASCHANGED = 0 WHERE EID = 10"));
    openScreen([this] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        // The tick saves and keeps her on the screen.
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHeatLane), vb::OK);
        click(QStringLiteral("chkheatlane"));
        verifyPrompts();
        exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0"));
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 1), 9, QStringLiteral("10490")));
        // Next saves again: no refusal of a combined event she was entered in, nothing deleted.
        click(QStringLiteral("cmdnext"));
        verifyPrompts();
        exitScreen();
    });
    Recordset e = meetDatabase().openRecordset(QStringLiteral(
        "SELECT EID, SEEDTIME, FINALTIME, FINALPLACE, HASCHANGED, DBID FROM entries WHERE ATHLETEID = 1"));
    ASSERT_FALSE(e.eof());
    EXPECT_EQ(e.field(0).toInt(), 10);
    EXPECT_EQ(e.field(1).toString(), QStringLiteral("64.90"));
    EXPECT_EQ(e.field(2).toString(), QStringLiteral("66.10"));
    EXPECT_EQ(e.field(3).toInt(), 2);
    EXPECT_EQ(e.field(4).toInt(), -1); // the changed seed is marked for the sync
    EXPECT_EQ(e.field(5).toInt(), 44);
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM deletions WHERE DID = 44")).toInt(),
              0);
}

TEST_F(AthletesTest, TheLateEntryTickKeepsTheRoundTheGridDoesNotShowOfAnEntryThatExists)
{
    // Event 1 is a prelims-and-finals event: Ann swims prelim heat 1 lane 3 and is seeded into the
    // final, heat 2 lane 5. Event 4, a timed final, holds her in heat 3 lane 6 with prelims 7/8 kept.
    exec(QStringLiteral("UPDATE events SET DESC = '4' WHERE EVENTNUM = 1"));
    exec(QStringLiteral("UPDATE events SET DESC = '1' WHERE EVENTNUM = 4"));
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 1, PRELIMLANE = 3, FINALHEAT = 2, FINALLANE = 5 "
                        "WHERE EID = 10"));
    exec(
        QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMHEAT, "
                       "PRELIMLANE, FINALHEAT, FINALLANE) VALUES (14, 1, 4, 'I', '20.00', 'Y', 7, 8, 3, 6)"));
    SaveContext c;
    AthleteForm f = formOf(1, c);
    c.lateHeatLane = true;
    typeSeed(6, QStringLiteral("3000")); // a late entry in another event
    bool added = false;
    EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
    const auto rounds = [](int event) {
        return meetDatabase()
            .scalar(QStringLiteral("SELECT PRELIMHEAT || '/' || PRELIMLANE || ' ' || FINALHEAT || '/' || "
                                   "FINALLANE FROM entries WHERE ATHLETEID = 1 AND EVENT = ?"),
                    {event})
            .toString();
    };
    EXPECT_EQ(rounds(1), QStringLiteral("1/3 2/5"));
    EXPECT_EQ(rounds(4), QStringLiteral("7/8 3/6"));
    EXPECT_EQ(rounds(6), QStringLiteral("0/0 0/0")); // only a new entry starts without heat and lane
}

TEST_F(AthletesTest, AStoredSeedThatShowsAsNothingIsNoTimeAndKeptUnlessItsCellIsEmptied)
{
    exec(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME) "
                        "VALUES (8, 'Girls', 'F', 'I', '9', '10', 1, '1M DIVING')"));
    struct Case {
        int event;
        QVariant seed; // as stored
        const char* shown;
    };
    const Case cases[] = {
        {1, QVariant(), "NT"},          {1, QStringLiteral(" "), "NT"}, {1, QStringLiteral("5.00"), "NT"},
        {8, QStringLiteral(" "), "NS"}, {8, QVariant(), "NS"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.event) + " '" + k.seed.toString().toStdString() + "'");
        exec(QStringLiteral("DELETE FROM entries WHERE ATHLETEID = 1"));
        exec(
            QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, FINALTIME, "
                           "FINALPLACE, HASCHANGED) VALUES (20, 1, ?, 'I', ?, 'Y', '70.00', 3, 0)"),
            {k.event, k.seed});
        SaveContext c;
        AthleteForm f = formOf(1, c);
        EntryGridSource rows;
        EXPECT_EQ(rows.value(rows.rowOfEvent(k.event), 9).toString().trimmed(), QString::fromLatin1(k.shown));
        bool added = false;
        EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
        Recordset e = meetDatabase().openRecordset(
            QStringLiteral("SELECT SEEDTIME, FINALTIME, FINALPLACE, HASCHANGED FROM entries WHERE EID = 20"));
        ASSERT_FALSE(e.eof()) << "an unchanged save deleted the entry";
        EXPECT_EQ(e.field(0).isNull(), k.seed.isNull());
        EXPECT_EQ(e.field(0).toString(), k.seed.toString());
        EXPECT_EQ(e.field(1).toString(), QStringLiteral("70.00"));
        EXPECT_EQ(e.field(2).toInt(), 3);
        EXPECT_EQ(e.field(3).toInt(), 0);
        // Emptied by the director: the entry goes.
        f = formOf(1, c);
        typeSeed(k.event, QString());
        EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
        EXPECT_EQ(
            meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE EID = 20")).toInt(), 0);
    }
}

TEST_F(AthletesTest, FailuresAreToldByTheirReasonWithoutTheStatement)
{
    const QString refused = QStringLiteral("The meet database refused it: held by the test");
    struct Case {
        const char* trigger;  // what the database refuses
        const char* askTitle; // the question asked first, if any
        QString ask;
        std::function<void()> run;
        QString message;
    };
    const Case cases[] = {
        {"BEFORE DELETE ON athletes", "Warning!",
         QString::fromLatin1(athletemsg::DeleteAsk).arg("Cy", "Zed", "SHK"),
         [] {
             EXPECT_FALSE(
                 deleteAthleteAsked(2, QStringLiteral("Cy"), QStringLiteral("Zed"), QStringLiteral("SHK")));
         },
         QString::fromLatin1(athletemsg::DeleteFailed).arg(refused)},
        {"BEFORE UPDATE ON entries", nullptr, QString(), [] { zeroBlankHeatsAndLanes(); },
         QString::fromLatin1(athletemsg::ExitFailed).arg(refused)},
        {"BEFORE UPDATE ON athletes", "Ready?", QString::fromLatin1(athletemsg::FixSyncAsk),
         [] { fixSyncAsked(1); }, QString::fromLatin1(athletemsg::FixSyncFailed).arg(refused)},
        {"BEFORE INSERT ON entries", nullptr, QString(),
         [] {
             SaveContext c;
             AthleteForm f = formOf(3, c);
             typeSeed(2, QStringLiteral("3000"));
             bool added = false;
             EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Refused);
         },
         QString::fromLatin1(athletemsg::SaveFailed).arg(refused)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.trigger);
        exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'held by the test'); END")
                 .arg(QString::fromLatin1(k.trigger)));
        if (k.askTitle)
            expectMsg(QString::fromLatin1(k.askTitle), k.ask, vb::Yes);
        expectMsg(QString(), k.message, vb::OK);
        k.run();
        verifyPrompts();
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }
}

TEST_F(AthletesTest, AnOverLongFieldIsNamedAndNothingFollowsTheRefusal)
{
    meetState().MeetTypeCode = 1; // a registration reminder would follow a save without an id
    // 19 characters, the field holds 15
    AthleteForm f = newGirl(QStringLiteral("Maximilianalexandra"), QStringLiteral("Fox"));
    SaveContext c;
    SetGrid(0, false, 10);
    expectMsg(QString(),
              QString::fromLatin1(athletemsg::SaveFailed)
                  .arg(QStringLiteral("The meet database refused it: The field 'athletes.FIRST' is too small "
                                      "to accept the amount of data you attempted to add (at most 15 "
                                      "characters).")),
              vb::OK);
    bool added = false;
    EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Refused);
    verifyPrompts();
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes")).toInt(), 3);

    // While the screen is shown, the refusal names the box the director typed into by its caption.
    const auto refusal = [](const char* caption, int width) {
        return QString::fromLatin1(athletemsg::SaveFailed)
            .arg(QStringLiteral(
                     "The meet database refused it: The field '%1' is too small to accept the amount "
                     "of data you attempted to add (at most %2 characters).")
                     .arg(QString::fromLatin1(caption))
                     .arg(width));
    };
    openScreen([&] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        SaveContext onScreen;
        expectMsg(QString(), refusal("First Name", 15), vb::OK);
        EXPECT_EQ(saveAthlete(f, onScreen, added), SaveResult::Refused);
        verifyPrompts();
        AthleteForm preferred = newGirl(QStringLiteral("Max"), QStringLiteral("Fox"));
        preferred.preferred = QStringLiteral("Maximilianalexandra");
        expectMsg(QString(), refusal("Preferred Name", 15), vb::OK);
        EXPECT_EQ(saveAthlete(preferred, onScreen, added), SaveResult::Refused);
        verifyPrompts();
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes")).toInt(), 3);
}

TEST_F(AthletesTest, ControlCharactersOfTheTextsAreStoredAsBlanks)
{
    const QString nul(QChar(0));
    AthleteForm f = newGirl(QStringLiteral("Dee\tA"), QStringLiteral("Fox\x02\x04"));
    f.mi = QStringLiteral("\x1b");
    f.reg = QStringLiteral("R") + nul + QStringLiteral("1");
    f.preferred = QStringLiteral("D\r\nD");
    SaveContext c;
    SetGrid(0, false, 10);
    bool added = false;
    EXPECT_EQ(saveAthlete(f, c, added), SaveResult::Saved);
    EXPECT_EQ(
        meetDatabase()
            .scalar(QStringLiteral("SELECT FIRST || '|' || LAST || '|' || MI || '|' || NICKNAME || '|' || "
                                   "REG FROM athletes WHERE ID = ?"),
                    {c.currentId})
            .toString(),
        QStringLiteral("Dee A|Fox  | |D  D|R 1"));
}

} // namespace

namespace
{
// prelim heat/lane and final heat/lane of the athlete's entry in the event ("" without one).
QString roundsOf(qint32 athlete, int event)
{
    return meetDatabase()
        .scalar(QStringLiteral("SELECT coalesce(PRELIMHEAT, 0) || '/' || coalesce(PRELIMLANE, 0) || ' ' || "
                               "coalesce(FINALHEAT, 0) || '/' || coalesce(FINALLANE, 0) FROM entries "
                               "WHERE ATHLETEID = ? AND EVENT = ?"),
                {athlete, event})
        .toString();
}
} // namespace

// In a meet entered by heat and lane the seed cell's "h.l" is the heat and lane of the round the event
// swims first (the prelims of a prelims/finals event): the late-entry box neither shows nor writes
// cells of its own, so ticking it and paging through the athletes with it ticked leaves what was
// entered; a prelims/finals entry a meet file written before holds in the final's fields moves to the
// prelims when saved.
TEST_F(AthletesTest, InAHeatAndLaneMeetTheLateEntryBoxLeavesHeatsAndLanesToTheSeedCell)
{
    meetState().HeatLaneEntry = -1;
    meetState().LaneCount = 6;
    exec(QStringLiteral("UPDATE events SET DESC = '1'"));
    exec(QStringLiteral("UPDATE events SET DESC = '4' WHERE EVENTNUM IN (2, 6)")); // prelims and finals
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = 3, PRELIMHEAT = 0, PRELIMLANE = 0 "
                        "WHERE EID = 10")); // Ann, event 1: "2.3"
    exec(
        QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, FINALHEAT, FINALLANE, "
                       "PRELIMHEAT, PRELIMLANE) VALUES (13, 3, 2, 'I', '9999.55', 1, 4, 0, 0)")); // Bea "1.4"
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::HeatLane), vb::OK);
    openScreen([this] {
        verifyPrompts();
        showAthlete(QStringLiteral("Lee"));
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHeatLane), vb::OK);
        click(QStringLiteral("chkheatlane"));
        verifyPrompts();
        EXPECT_EQ(roundsOf(1, 1), QStringLiteral("0/0 2/3"));
        EXPECT_EQ(g->text(rowOf(g, 1), 9), QStringLiteral("2.3"));
        for (int c : {12, 13}) {
            EXPECT_TRUE(g->isColumnHidden(c));
            EXPECT_FALSE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 1), c, QStringLiteral("4")));
        }
        // Every athlete visited with the box ticked keeps hers.
        click(QStringLiteral("cmdnext")); // Bea
        EXPECT_EQ(textOf(QStringLiteral("text1(0)")), QStringLiteral("Bea"));
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Bea again, after her save
        EXPECT_EQ(roundsOf(3, 2), QStringLiteral("1/4 0/0"));
        EXPECT_EQ(g->text(rowOf(g, 2), 9), QStringLiteral("1.4"));
        EXPECT_EQ(roundsOf(1, 1), QStringLiteral("0/0 2/3"));
        // New "3.5"s: the final's fields in a timed final, the prelims' in a prelims-and-finals event.
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 1), 9, QStringLiteral("3.5")));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 6), 9, QStringLiteral("3.5")));
        click(QStringLiteral("cmdexit")); // no re-seed reminder in a heat-and-lane meet
    });
    EXPECT_EQ(roundsOf(3, 1), QStringLiteral("0/0 3/5"));
    EXPECT_EQ(roundsOf(3, 6), QStringLiteral("3/5 0/0"));
    EXPECT_EQ(roundsOf(3, 2), QStringLiteral("1/4 0/0"));
    EXPECT_EQ(roundsOf(1, 1), QStringLiteral("0/0 2/3"));
}

// A save rewrites the entries of the rows the grid shows: an entry without a row (an event of the
// other sex, a sub group no longer offered, any event of an athlete of sex "X") keeps its seed and
// results; a row the director emptied still loses its entry.
TEST_F(AthletesTest, ASaveKeepsTheEntriesTheGridHasNoRowFor)
{
    // Ann and Bea, girls, won boys' event 5; Cy is stored with sex "X"; Ann swims sub group C of event
    // 7, which now has sub groups A and B only.
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '30.50', FINALPLACE = 1 WHERE EID = 11"));
    exec(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, FINALTIME, "
                        "FINALPLACE) VALUES (13, 3, 5, 'I', '31.00', 'Y', '30.50', 1)"));
    exec(QStringLiteral("UPDATE athletes SET SEX = 'X' WHERE ID = 2"));
    exec(QStringLiteral(
        "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, SUB, "
        "multiage, Sublow, Subhigh) VALUES "
        "(7, 'Girls', 'F', 'I', '9', '10', 50, 'Back', 'A', 'YES', '9', '10'), "
        "(7, 'Girls', 'F', 'I', '11', '12', 50, 'Back', 'B', 'YES', '11', '12')"));
    exec(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, SUBB, MULTI) "
                        "VALUES (14, 1, 7, 'I', '40.00', 'Y', 'C', 3)"));
    // An emptied row goes: Bea enters event 2 to have it emptied.
    exec(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE) "
                        "VALUES (15, 3, 2, 'I', '33.00', 'Y')"));
    const auto stored = [] {
        return meetDatabase()
            .scalar(QStringLiteral(
                "SELECT group_concat(EID || ':' || EVENT || coalesce(trim(SUBB), '') || ' ' || "
                "SEEDTIME || ' ' || coalesce(FINALTIME, '-') || ' ' || coalesce(FINALPLACE, "
                "'-'), '; ') FROM (SELECT * FROM entries ORDER BY EID)"))
            .toString();
    };
    const QString before = stored();
    openScreen([this] {
        // Opens on Cy; Next, Previous and the list visit and save all three.
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious"));
        click(QStringLiteral("cmdprevious"));
        showAthlete(QStringLiteral("Moss"));
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_EQ(rowOf(g, 5), -1);
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 2), 9, QString()));
        showAthlete(QStringLiteral("Lee"));
        exitScreen();
    });
    EXPECT_EQ(stored(), QString(before).replace(QStringLiteral("; 15:2 33.00 - -"), QString()));
    EXPECT_EQ(meetDatabase()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE SEEDTIME = '9999.11'"))
                  .toInt(),
              0);
}

// The grid rebuilt for a corrected date of birth keeps what was typed where the new age allows it and
// names the seeds it drops; a high school or masters meet rebuilds with the age unchanged and keeps
// every cell.
TEST_F(AthletesTest, ARebuildForANewAgeKeepsTheTypedCells)
{
    meetState().MeetTypeCode = 1;
    meetState().DateFormat = QStringLiteral("mm/dd/yyyy");
    exec(QStringLiteral("DELETE FROM meet"));
    exec(QStringLiteral("INSERT INTO meet (AgeUp, START, COURSE) VALUES ('2025-06-01 00:00:00', '2025-06-01 "
                        "00:00:00', 'Y')"));
    const QString event = QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, "
                                         "EVENTDIST, STROKENAME) VALUES (?, 'Girls', 'F', 'I', ?, ?, 50, ?)");
    exec(event, {7, "10", "11", "Back"});
    exec(event, {8, "9", "12", "Fly"});
    struct Case {
        qint16 type;
        const char* dob; // typed after the first one, 05/01/2015 (10 on the age-up date)
        const char* age;
        QString dropped; // the message, empty when none
    };
    const Case cases[] = {
        {1, "05/01/2014", "11", QString::fromLatin1(athletemsg::AgeDropped).arg(QStringLiteral("1"))},
        {2, "05/02/2015", "10", QString()},
        {3, "05/02/2015", "10", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        meetState().MeetTypeCode = c.type;
        meetState().MastersMeet = c.type == 3 ? -1 : 0;
        openScreen([&] {
            click(QStringLiteral("cmdNew"));
            click(QStringLiteral("ChkFemale")); // after Cy: a girl
            type(QStringLiteral("text1(0)"), QStringLiteral("Dot"));
            type(QStringLiteral("text1(1)"), QStringLiteral("Hay"));
            press(QStringLiteral("text1(1)"), Qt::Key_Tab);
            type(QStringLiteral("txtdob"), QStringLiteral("05012015"));
            press(QStringLiteral("txtdob"), Qt::Key_Tab);
            EXPECT_EQ(textOf(QStringLiteral("text1(3)")), QStringLiteral("10"));
            Grid* g = grid(QStringLiteral("TDBGrid1"));
            EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 7), 9, QStringLiteral("3000")));
            EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 8), 9, QStringLiteral("3512")));
            EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 8), 10, QStringLiteral("L")));
            toggleCell(QStringLiteral("TDBGrid1"), rowOf(g, 8), 8);
            EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 1), 9, QStringLiteral("4000")));
            const QString rowsBefore = gridRows().join(QLatin1Char('|'));
            if (!c.dropped.isEmpty())
                expectMsg(QString(), c.dropped, vb::OK);
            find<QLineEdit>(QStringLiteral("txtdob"))->setFocus();
            type(QStringLiteral("txtdob"), QString::fromLatin1(c.dob).remove(QLatin1Char('/')));
            press(QStringLiteral("txtdob"), Qt::Key_Tab);
            verifyPrompts();
            EXPECT_EQ(textOf(QStringLiteral("text1(3)")), QString::fromLatin1(c.age));
            EXPECT_EQ(g->text(rowOf(g, 7), 9), QStringLiteral("  :30.00"));
            EXPECT_EQ(g->text(rowOf(g, 8), 9), QStringLiteral("  :35.12"));
            EXPECT_EQ(g->text(rowOf(g, 8), 10), QStringLiteral("L"));
            EXPECT_NE(g->text(rowOf(g, 8), 8).toInt(), 0);
            EXPECT_EQ(g->text(rowOf(g, 1), 9), c.dropped.isEmpty() ? QStringLiteral("  :40.00") : QString());
            if (c.dropped.isEmpty()) {
                EXPECT_EQ(gridRows().join(QLatin1Char('|')), rowsBefore);
            }
            exitScreen();
        });
        EXPECT_EQ(
            meetDatabase()
                .scalar(QStringLiteral("SELECT group_concat(EVENT || ':' || SEEDTIME || SEEDCOURSE || "
                                       "EXHIBITION, ' ') FROM (SELECT entries.* FROM entries INNER JOIN "
                                       "athletes ON ATHLETEID = ID WHERE FIRST = 'Dot' ORDER BY EVENT)"))
                .toString(),
            c.dropped.isEmpty() ? QStringLiteral("1:40.00Y0 7:30.00Y0 8:35.12L-1")
                                : QStringLiteral("7:30.00Y0 8:35.12L-1"));
        exec(QStringLiteral(
            "DELETE FROM entries WHERE ATHLETEID IN (SELECT ID FROM athletes WHERE FIRST = 'Dot')"));
        exec(QStringLiteral("DELETE FROM athletes WHERE FIRST = 'Dot'"));
    }
}

// A late entry's heat and lane are written together or not at all: a heat without its lane, a lane
// without its heat, heat 0, or an entry's lane emptied refuses the save, in the finals fields of a
// timed final and the prelims fields of a prelims-and-finals event; every command that leaves the
// athlete stops there with the cells as typed, and nothing is written until both hold one.
TEST_F(AthletesTest, ALateEntryIsWrittenWithBothItsHeatAndItsLaneOrWithNeither)
{
    meetState().LaneCount = 6;
    exec(QStringLiteral("UPDATE events SET DESC = '1'"));
    exec(QStringLiteral("UPDATE events SET DESC = '4' WHERE EVENTNUM = 6")); // prelims and finals
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = 3, PRELIMHEAT = 0, PRELIMLANE = 0 "
                        "WHERE EID = 10")); // Ann's event 1, seeded 2/3
    const auto written = [] {
        return meetDatabase()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = 1 AND EVENT IN (4, 6)"))
            .toInt();
    };
    const auto oneEvent = [](int event) { return QString::fromLatin1(athletemsg::LateHalfOne).arg(event); };
    openScreen([&] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        const auto cell = [&](int event, int col, const char* typed) {
            EXPECT_TRUE(
                editCell(QStringLiteral("TDBGrid1"), rowOf(g, event), col, QString::fromLatin1(typed)));
        };
        const auto stillAnn = [&] {
            verifyPrompts();
            EXPECT_EQ(textOf(QStringLiteral("text1(0)")), QStringLiteral("Ann"));
            EXPECT_EQ(textOf(QStringLiteral("comboname")),
                      pickListLineOf(find<QComboBox>(QStringLiteral("comboname")), QStringLiteral("Lee")));
            EXPECT_EQ(written(), 0);
            EXPECT_EQ(roundsOf(1, 1), QStringLiteral("0/0 2/3"));
        };
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHeatLane), vb::OK);
        click(QStringLiteral("chkheatlane"));
        verifyPrompts();

        // A heat without its lane: Next stays.
        cell(4, 9, "2500");
        cell(4, 12, "1");
        expectMsg(QStringLiteral("Reminder"), oneEvent(4), vb::OK);
        click(QStringLiteral("cmdnext"));
        stillAnn();
        EXPECT_EQ(g->text(rowOf(g, 4), 12), QStringLiteral("1"));
        EXPECT_EQ(g->text(rowOf(g, 4), 9), QStringLiteral("  :25.00"));
        // A lane without its heat: unticking the box puts it back, the cells shown as typed.
        cell(4, 12, "");
        cell(4, 13, "3");
        expectMsg(QStringLiteral("Reminder"), oneEvent(4), vb::OK);
        click(QStringLiteral("chkheatlane"));
        stillAnn();
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkheatlane"))->isChecked());
        EXPECT_FALSE(g->isColumnHidden(12));
        EXPECT_EQ(g->text(rowOf(g, 4), 12), QString());
        EXPECT_EQ(g->text(rowOf(g, 4), 13), QStringLiteral("3"));
        // Heat 0 is no heat: Previous and the jump to a code stay.
        cell(4, 12, "0");
        expectMsg(QStringLiteral("Reminder"), oneEvent(4), vb::OK);
        click(QStringLiteral("cmdprevious"));
        stillAnn();
        expectMsg(QStringLiteral("Reminder"), oneEvent(4), vb::OK);
        press(QStringLiteral("text1(0)"), Qt::Key_J, Qt::AltModifier);
        type(QStringLiteral("Text2"), QStringLiteral("3"));
        press(QStringLiteral("Text2"), Qt::Key_Tab);
        stillAnn();
        // The prelims fields of a prelims-and-finals event: Exit keeps the screen open.
        cell(4, 12, "1");
        cell(6, 9, "3000");
        cell(6, 12, "1");
        expectMsg(QStringLiteral("Reminder"), oneEvent(6), vb::OK);
        click(QStringLiteral("cmdexit"));
        stillAnn();
        ASSERT_TRUE(screen() && screen()->isVisible());
        // An entry's emptied lane, named with the other: the pick list stays on her.
        cell(1, 13, "");
        expectMsg(QStringLiteral("Reminder"),
                  QString::fromLatin1(athletemsg::LateHalfMany).arg(QStringLiteral("1, 6")), vb::OK);
        showAthlete(QStringLiteral("Moss"));
        stillAnn();
        EXPECT_EQ(g->text(rowOf(g, 1), 12), QStringLiteral("2"));
        EXPECT_EQ(g->text(rowOf(g, 1), 13), QString());
        // Both typed: written.
        cell(1, 13, "3");
        cell(6, 13, "4");
        click(QStringLiteral("cmdnext"));
        verifyPrompts();
        EXPECT_EQ(textOf(QStringLiteral("text1(0)")), QStringLiteral("Bea"));
        exitScreen();
    });
    EXPECT_EQ(roundsOf(1, 4), QStringLiteral("0/0 1/3"));
    EXPECT_EQ(roundsOf(1, 6), QStringLiteral("1/4 0/0"));
    EXPECT_EQ(roundsOf(1, 1), QStringLiteral("0/0 2/3"));
}

// One entry per event number holds for the entries the grid does not show too: a seed typed, in the
// grid or by event number, for an event in which the athlete is kept in a sub group the event no
// longer offers, or without one in an event split since, is refused, and the kept entry stays; an
// event the athlete holds no hidden entry of takes the seed.
TEST_F(AthletesTest, AnEntryTheGridDoesNotShowRefusesASecondInItsEvent)
{
    meetState().LaneCount = 6;
    const auto split = [this](int number) {
        exec(QStringLiteral(
                 "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, "
                 "SUB, multiage, Sublow, Subhigh, DESC, lanes) VALUES "
                 "(?, 'Girls', 'F', 'I', '9', '10', 50, 'Back', 'A', 'YES', '9', '10', '1', '6'), "
                 "(?, 'Girls', 'F', 'I', '11', '12', 50, 'Back', 'B', 'YES', '11', '12', '1', '6')"),
             {number, number});
    };
    const auto single = [this](int number) {
        exec(QStringLiteral(
                 "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, "
                 "SUB, multiage, DESC, lanes) VALUES (?, 'Girls', 'F', 'I', '9', '12', 50, 'Back', '', "
                 "'NO', '1', '6')"),
             {number});
    };
    const QString inC = QString::fromLatin1(athletemsg::SameEvent) + QStringLiteral("\r\r") +
                        QString::fromLatin1(athletemsg::HiddenInSub).arg(7).arg("C");
    enum Road { InGrid, ByNumber, HeatLaneInGrid, HeatLaneByNumber };
    struct Case {
        const char* name;
        bool split;            // event 7 has sub groups A and B; otherwise one row without
        int heldEvent;         // Ann's entry kept without a row (0: none)
        const char* held;      // its sub group
        Road road;             // how the seed is typed; a heat-and-lane meet types "2.3"
        QString message;       // empty: the seed is written
        const char* expected;  // Ann's entries of events 7 and 8 afterwards; nullptr: unchanged
        bool shownToo = false; // she also holds the entry the row shows (31.00): a retyped seed
    };
    const Case cases[] = {
        {"sub C", true, 7, "C", InGrid, inC, nullptr},
        {"sub C by number", true, 7, "C", ByNumber, inC, nullptr},
        {"sub C, heat and lane", true, 7, "C", HeatLaneInGrid, inC, nullptr},
        {"sub C, heat and lane by number", true, 7, "C", HeatLaneByNumber, inC, nullptr},
        {"no sub, split since", true, 7, " ", InGrid,
         QString::fromLatin1(athletemsg::SameEvent) + QStringLiteral("\r\r") +
             QString::fromLatin1(athletemsg::HiddenNoSub).arg(7),
         nullptr},
        {"sub A, no longer split", false, 7, "A", InGrid,
         QString::fromLatin1(athletemsg::SameEvent) + QStringLiteral("\r\r") +
             QString::fromLatin1(athletemsg::HiddenInSub).arg(7).arg("A"),
         nullptr},
        {"none hidden", true, 0, "", InGrid, QString(), "7A 29.00 - -"},
        {"another event's", true, 8, "C", InGrid, QString(), "7A 29.00 - -; 8C 30.00 29.80 1"},
        {"retyped", true, 7, "C", InGrid, QString(), "7A 29.00 - -; 7C 30.00 29.80 1", true},
    };
    const auto stored = [] {
        return meetDatabase()
            .scalar(QStringLiteral(
                "SELECT group_concat(EVENT || coalesce(trim(SUBB), '') || ' ' || SEEDTIME || ' ' || "
                "coalesce(FINALTIME, '-') || ' ' || coalesce(FINALPLACE, '-'), '; ') FROM "
                "(SELECT * FROM entries WHERE ATHLETEID = 1 AND EVENT >= 7 ORDER BY EVENT, EID)"))
            .toString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM events WHERE EVENTNUM >= 7"));
        exec(QStringLiteral("DELETE FROM entries WHERE EVENT >= 7"));
        if (c.split) {
            split(7);
            split(8);
        } else {
            single(7);
            single(8);
        }
        if (c.shownToo)
            exec(QStringLiteral(
                "INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, SUBB, MULTI) "
                "VALUES (1, 7, 'I', '31.00', 'Y', 'A', 1)"));
        if (c.heldEvent != 0)
            exec(QStringLiteral(
                     "INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, SUBB, MULTI, "
                     "FINALTIME, FINALPLACE) VALUES (1, ?, 'I', '30.00', 'Y', ?, 3, '29.80', 1)"),
                 {c.heldEvent, QString::fromLatin1(c.held)});
        const QString before = stored();
        const bool heatLane = c.road == HeatLaneInGrid || c.road == HeatLaneByNumber;
        meetState().HeatLaneEntry = heatLane ? -1 : 0;
        const QString seed = heatLane ? QStringLiteral("2.3") : QStringLiteral("2900");
        if (heatLane)
            expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::HeatLane), vb::OK);
        openScreen([&] {
            click(QStringLiteral("cmdnext"));
            click(QStringLiteral("cmdprevious")); // Ann Lee, 10: her row of event 7 is 7A, or 7
            Grid* g = grid(QStringLiteral("TDBGrid1"));
            const int row = rowOf(g, 7);
            ASSERT_GE(row, 0);
            EXPECT_EQ(g->text(row, 1).trimmed(), c.split ? QStringLiteral("A") : QString());
            if (!c.message.isEmpty())
                expectMsg(QStringLiteral("Reminder"), c.message, vb::OK);
            if (c.road == ByNumber || c.road == HeatLaneByNumber) {
                press(QStringLiteral("text1(0)"), Qt::Key_F9);
                type(QStringLiteral("txtevnum"), QStringLiteral("7"));
                press(QStringLiteral("txtevnum"), Qt::Key_Return);
                type(QStringLiteral("txttime"), seed);
                press(QStringLiteral("txttime"), Qt::Key_Return);
            } else {
                EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), row, 9, seed));
            }
            verifyPrompts();
            EXPECT_EQ(g->text(row, 9), c.message.isEmpty() ? QStringLiteral("  :29.00") : QString());
            if (heatLane)
                click(QStringLiteral("cmdexit")); // no re-seed reminder in a heat-and-lane meet
            else
                exitScreen();
        });
        EXPECT_EQ(stored(), c.expected ? QString::fromLatin1(c.expected) : before);
        if (c.road == InGrid && !c.message.isEmpty() && c.split) {
            // One entry of Ann's in the event: the seeding runs (asked first, as her entry has a result).
            SeedRun run;
            run.Text1 = run.Text2 = QStringLiteral("7");
            expectMsg(QString(), QString::fromLatin1(seedmsg::AlreadySwum).arg(7), vb::Yes);
            expectMsg(QString(), QString::fromLatin1(seedmsg::Complete).arg(run.Text1, run.Text2), vb::OK);
            SEEDNOW(run);
            verifyPrompts();
        }
    }
}

namespace
{
// Xan Ng (4) of the Sharks, 10, stored with sex "X": entered in the girls' event 1 with a result and in
// the mixed event 4.
void addXan()
{
    Database& db = meetDatabase();
    db.execute(QStringLiteral(
        "INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR, BIRTHDATE, DOB, REG) VALUES "
        "(4, 'Xan', 'Ng', 'X', '10', 2, 'I', '09/10/2015', '2015-09-10 00:00:00', '091015XAN*NG*')"));
    db.execute(
        QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, FINALTIME, "
                       "FINALPLACE) VALUES (20, 4, 1, 'I', '31.00', 'Y', '30.50', 1), "
                       "(21, 4, 4, 'I', '25.00', 'Y', NULL, NULL)"));
}

// Xan's stored sex, then event, seed, final time and place of each entry.
QString xan()
{
    return meetDatabase()
        .scalar(
            QStringLiteral("SELECT SEX || ': ' || (SELECT group_concat(EVENT || ' ' || SEEDTIME || ' ' || "
                           "coalesce(FINALTIME, '-') || ' ' || coalesce(FINALPLACE, '-'), '; ') FROM "
                           "(SELECT * FROM entries WHERE ATHLETEID = 4 ORDER BY EVENT)) FROM athletes "
                           "WHERE ID = 4"))
        .toString();
}
} // namespace

// An athlete stored with neither sex shows neither box ticked, whoever came before, and keeps the
// letter through every save; a new athlete after him starts as Female and is saved "F".
TEST_F(AthletesTest, AnAthleteOfNeitherSexKeepsItWhenVisited)
{
    meetState().DateFormat = QStringLiteral("mm/dd/yyyy");
    exec(QStringLiteral("DELETE FROM meet"));
    exec(QStringLiteral("INSERT INTO meet (AgeUp, START, COURSE) VALUES ('2025-06-01 00:00:00', '2025-06-01 "
                        "00:00:00', 'Y')"));
    addXan();
    const auto neitherShown = [this] {
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkFemale"))->isChecked());
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkMale"))->isChecked());
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QString());
        EXPECT_EQ(screen()->AthleteSex, QStringLiteral("X"));
    };
    openScreen([&] {
        // After a girl: a seed typed in the one event her grid shows, the mixed event 4.
        showAthlete(QStringLiteral("Lee"));
        showAthlete(QStringLiteral("Ng"));
        neitherShown();
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        ASSERT_EQ(g->rowCount(), 1);
        // Typed in the cell and ended with ENTER, which has no other row to go to.
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 4), 9, QStringLiteral("2400")));
        EXPECT_EQ(g->text(rowOf(g, 4), 9), QStringLiteral("  :24.00"));
        showAthlete(QStringLiteral("Zed"));
        EXPECT_EQ(xan(), QStringLiteral("X: 1 31.00 30.50 1; 4 24.00 - -"));
        // After a boy.
        showAthlete(QStringLiteral("Ng"));
        neitherShown();
        showAthlete(QStringLiteral("Lee"));
        EXPECT_EQ(xan(), QStringLiteral("X: 1 31.00 30.50 1; 4 24.00 - -"));
        // A new athlete after him starts as Female.
        showAthlete(QStringLiteral("Ng"));
        click(QStringLiteral("cmdNew"));
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("ChkFemale"))->isChecked());
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkMale"))->isChecked());
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("FEMALE"));
        type(QStringLiteral("text1(0)"), QStringLiteral("Dot"));
        type(QStringLiteral("text1(1)"), QStringLiteral("Hay"));
        press(QStringLiteral("text1(1)"), Qt::Key_Tab);
        type(QStringLiteral("txtdob"), QStringLiteral("05012015"));
        press(QStringLiteral("txtdob"), Qt::Key_Tab);
        exitScreen();
    });
    EXPECT_EQ(xan(), QStringLiteral("X: 1 31.00 30.50 1; 4 24.00 - -"));
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT SEX FROM athletes WHERE FIRST = 'Dot'")),
              QVariant(QStringLiteral("F")));
}

// Ticking a sex on an athlete of neither sex takes it without the change of sex: no question, every
// entry kept, and the athlete shown again with the new sex's events; a refused save shows neither
// again. A girl made a boy still goes the change of sex's road.
TEST_F(AthletesTest, TickingASexOnAnAthleteOfNeitherSexTakesItWithoutTheChangeOfSex)
{
    addXan();
    const QString kept = QStringLiteral("1 31.00 30.50 1; 4 25.00 - -");
    struct Case {
        const char* box;
        const char* sex;
        const char* label;
        QList<int> events; // the grid's rows afterwards
    };
    const Case cases[] = {
        {"ChkFemale", "F", "FEMALE", {4, 1, 6, 2, 3}},
        {"ChkMale", "M", "MALE", {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        exec(QStringLiteral("UPDATE athletes SET SEX = 'X' WHERE ID = 4"));
        openScreen([&] {
            showAthlete(QStringLiteral("Ng"));
            Grid* g = grid(QStringLiteral("TDBGrid1"));
            // Refused by the save (no date of birth): neither again, nothing written.
            find<QLineEdit>(QStringLiteral("txtdob"))->clear();
            expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::NeedDob), vb::OK);
            click(QString::fromLatin1(c.box));
            verifyPrompts();
            EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkFemale"))->isChecked());
            EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkMale"))->isChecked());
            EXPECT_EQ(textOf(QStringLiteral("lblsex")), QString());
            EXPECT_EQ(xan(), QStringLiteral("X: ") + kept);
            find<QLineEdit>(QStringLiteral("txtdob"))->setText(QStringLiteral("09/10/2015"));
            // Taken: no question.
            click(QString::fromLatin1(c.box));
            verifyPrompts();
            EXPECT_EQ(textOf(QStringLiteral("lblsex")), QString::fromLatin1(c.label));
            EXPECT_EQ(xan(), QString::fromLatin1(c.sex) + QStringLiteral(": ") + kept);
            QList<int> events;
            for (int r = 0; r < g->rowCount(); ++r)
                events << g->text(r, 0).toInt();
            EXPECT_EQ(events, c.events);
            if (rowOf(g, 1) >= 0) {
                EXPECT_EQ(g->text(rowOf(g, 1), 9), QStringLiteral("  :31.00"));
            }
            EXPECT_EQ(g->text(rowOf(g, 4), 9), QStringLiteral("  :25.00"));
            exitScreen();
        });
        EXPECT_EQ(xan(), QString::fromLatin1(c.sex) + QStringLiteral(": ") + kept);
    }
    // Ann, a girl, made a boy: both questions, and her entries replaced by the boy's grid.
    openScreen([this] {
        showAthlete(QStringLiteral("Lee"));
        expectMsg(QStringLiteral("CAUTION!"), QString::fromLatin1(athletemsg::SexCaution), vb::Yes);
        expectMsg(QStringLiteral("Warning"), QString::fromLatin1(athletemsg::SexTimes), vb::Yes);
        click(QStringLiteral("ChkMale"));
        verifyPrompts();
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("MALE"));
        exitScreen();
    });
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT SEX FROM athletes WHERE ID = 1")),
              QVariant(QStringLiteral("M")));
    EXPECT_EQ(
        meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = 1")).toInt(), 0);
}

namespace
{
// Mann (F, 13) of the Sharks, between Lee and Moss in the pick list, without entries: event 3 (girls
// 13-14) is open to her.
void addMann()
{
    meetDatabase().execute(
        QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR, BIRTHDATE, DOB, REG) "
                       "VALUES (4, 'Dee', 'Mann', 'F', '13', 2, 'I', '01/02/2012', '2012-01-02 00:00:00', "
                       "'010212DEEMAN')"));
}

QString seedsOfEvent3()
{
    return meetDatabase()
        .scalar(QStringLiteral("SELECT ifnull(group_concat(ATHLETEID || '=' || trim(SEEDTIME), ' '), '') "
                               "FROM entries WHERE EVENT = 3"))
        .toString();
}
} // namespace

// A seed still being typed when the director leaves the athlete without moving the focus: the close
// box, the window manager's close, an access key or Escape store it first; a refused one stops them.
TEST_F(AthletesTest, ASeedLeftOpenIsStoredByEveryRoadThatLeavesTheAthlete)
{
    addMann();
    enum class Goes { Stays, Closes, Next, Previous, NewAthlete };
    struct Road {
        const char* name;
        std::function<void(QWidget* screen)> take;
        Goes goes;
    };
    const auto waitForButton = [this](const char* button) {
        auto* b = find<QPushButton>(QString::fromLatin1(button));
        EXPECT_TRUE(b && QTest::qWaitFor([b] { return !b->isDown(); }, 5000)) << button;
        settle();
    };
    const auto accessKey = [&](Qt::Key key, const char* button) {
        return [=](QWidget* screen) {
            QTest::keyClick(screen, key, Qt::AltModifier);
            waitForButton(button);
        };
    };
    const Road roads[] = {
        {"close box", [](QWidget* screen) { screen->close(); }, Goes::Closes},
        {"window manager's close", [](QWidget* screen) { screen->windowHandle()->close(); }, Goes::Closes},
        {"Alt+N", accessKey(Qt::Key_N, "cmdnext"), Goes::Next},
        {"Alt+V", accessKey(Qt::Key_V, "cmdprevious"), Goes::Previous},
        {"Alt+A", accessKey(Qt::Key_A, "cmdNew"), Goes::NewAthlete},
        {"Alt+X", accessKey(Qt::Key_X, "cmdexit"), Goes::Closes},
        {"Escape", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
         Goes::Closes},
        // control: the mouse takes the focus from the cell, which commits it
        {"Exit by mouse",
         [this](QWidget*) {
             QTest::mouseClick(find<QPushButton>(QStringLiteral("cmdexit")), Qt::LeftButton);
         },
         Goes::Closes},
    };
    const auto leaveSeedOpen = [this](const char* typed) {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        g->activateWindow();
        g->setFocus();
        settle();
        g->setCurrentCell(rowOf(g, 3), 9);
        settle();
        for (const char* c = typed; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
        ASSERT_TRUE(g->editing()) << "the seed's cell is still open";
    };
    for (const bool refused : {false, true}) {
        for (const Road& road : roads) {
            // A refused value is tried where the road closes the screen, moves on, or leaves by a key.
            const std::string name = road.name;
            if (refused && name != "close box" && name != "Alt+N" && name != "Escape")
                continue;
            SCOPED_TRACE(name + (refused ? " refused" : ""));
            exec(QStringLiteral("DELETE FROM entries WHERE EVENT = 3"));
            bool closed = false;
            openScreen([&] {
                showAthlete(QStringLiteral("Mann"));
                QWidget* screen = window(QStringLiteral("FrmEntries"));
                leaveSeedOpen(refused ? "4q00" : "4300");
                if (refused) {
                    expectMsg(QStringLiteral("Reminder:"), QString::fromLatin1(athletemsg::InvalidTime),
                              vb::OK);
                } else if (road.goes == Goes::Closes) {
                    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::Reseed), vb::OK);
                }
                road.take(screen);
                verifyPrompts();
                closed = !screen->isVisible();
                if (closed)
                    return;
                if (refused) {
                    EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QStringLiteral("Mann"));
                    EXPECT_EQ(seedsOfEvent3(), QString()) << "nothing is written";
                    Grid* g = grid(QStringLiteral("TDBGrid1"));
                    EXPECT_FALSE(g->editing());
                    EXPECT_EQ(g->text(rowOf(g, 3), 9).trimmed(), QString()) << "the cell keeps its old value";
                } else {
                    const char* shown = road.goes == Goes::Next       ? "Moss"
                                        : road.goes == Goes::Previous ? "Lee"
                                                                      : "";
                    EXPECT_EQ(textOf(QStringLiteral("text1(1)")), QString::fromLatin1(shown));
                }
                exitScreen();
            });
            EXPECT_EQ(closed, !refused && road.goes == Goes::Closes);
            EXPECT_EQ(seedsOfEvent3(), refused ? QString() : QStringLiteral("4=43.00"));
        }
    }
}

// A change of sex asks its questions only when the save that follows them can go through.
TEST_F(AthletesTest, ASexChangeAsksNothingWhenItsSaveWouldRefuseAHalfTypedLateEntry)
{
    meetState().LaneCount = 6;
    const auto sex = [] {
        return meetDatabase().scalar(QStringLiteral("SELECT SEX FROM athletes WHERE ID = 1"));
    };
    openScreen([&] {
        click(QStringLiteral("cmdnext"));
        click(QStringLiteral("cmdprevious")); // Ann Lee, entered in events 1 and 5
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHeatLane), vb::OK);
        click(QStringLiteral("chkheatlane"));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 4), 9, QStringLiteral("2500")));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 4), 12, QStringLiteral("1")));
        verifyPrompts();
        // A heat without its lane: the late-entry message only, and she stays a girl.
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(athletemsg::LateHalfOne).arg(4), vb::OK);
        click(QStringLiteral("ChkMale"));
        verifyPrompts();
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("ChkFemale"))->isChecked());
        EXPECT_EQ(textOf(QStringLiteral("lblsex")), QStringLiteral("FEMALE"));
        EXPECT_EQ(sex(), QVariant(QStringLiteral("F")));
        // The lane typed too: both questions, then the save.
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(g, 4), 13, QStringLiteral("2")));
        makeBoyAnsweringYes();
        exitScreen();
    });
    EXPECT_EQ(sex(), QVariant(QStringLiteral("M")));
}
