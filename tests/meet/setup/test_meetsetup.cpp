/*
 * Drives the meet setup window, its load and save functions and the set-up file repair through
 * scripted input, then checks the boxes, the database and the set-up files. A test registers a
 * script for a modal window, opens the window through Loader, and lets the script type, click and
 * close it; expected message boxes must be queued before the action that raises them. The fixture
 * gives the tests a meet folder, data1, with an open database, and two invented printers. State is
 * shared through meetState() and the setup values, so tests that depend on a date order or a host
 * team set these first. The later tests call loadMeetSetup and saveMeetSetup on plain values, and
 * check how two-digit years are widened.
 */
#include "support/qtprint.h"
#include "support/testmeet.h"

#include "common/namesdates.h"
#include "common/printers.h"
#include "common/printreport.h"
#include "common/ui/reportservices.h"
#include "entries/athletes.h"
#include "exchange/sdifwriter.h"
#include "meet/dqprint.h"
#include "meet/fixsetup.h"
#include "meet/meetsetuprules.h"
#include "meet/meetsetupvalues.h"
#include "meet/ui/meetsetup.h"
#include "meet/ui/meetwindows.h"
#include "meet/ui/showmeets.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/ui/frmprinter.h"
#include "platform/savefailure.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "reports/summaryreports.h"
#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/updatedatabase.h"
#include "support/foreignlock.h"
#include "sync/syncencode.h"
#include "sync/synctext.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>

namespace
{

namespace m = meetsetupmsg;

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// A date a month ahead, as typed into a date box (digits only; the mask adds slashes).
QString futureDigits(int days = 30, bool dayFirst = false)
{
    // Six digits and no separators: 5 March 2026 gives 030526 month first and 050326 day first.
    // Counting from today keeps the typed meet ahead of the current date, so OK does not raise its
    // question about past dates, which the callers have not scripted.
    return QDate::currentDate().addDays(days).toString(dayFirst ? QStringLiteral("ddMMyy")
                                                                : QStringLiteral("MMddyy"));
}

// Each test starts with data1 open. What a test changes in meetState() beyond the two database
// handles is not put back by this class, so a test that needs a certain date format or host team
// has to set it itself.
class MeetSetupTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The list is fixed so that the results do not depend on the printers of the computer
        // running the tests. The order matters: Office Laser comes first and is the one shown for
        // a new meet, and also in place of a stored printer that is not installed.
        m_printers = installPrinterLister([] {
            return QList<InstalledPrinter>{{QStringLiteral("Office Laser"), QString(), QString()},
                                           {QStringLiteral("Dymo LabelWriter 450"), QString(), QString()}};
        });
        registerMeetWindows();
        makeMeet(QStringLiteral("data1"));
    }
    void TearDown() override
    {
        // The base class takes down its windows first, while the invented printers and the open
        // databases are still in place. The handles are dropped last.
        WindowTest::TearDown();
        installPrinterLister(m_printers);
        meetState().MeetDatabase.reset();
        meetState().ReportDatabase.reset();
    }

    // A meet folder with the test meet's database, left current and open.
    void makeMeet(const QString& folder)
    {
        // The copy is made once per folder. Calling this again for a folder that has its database
        // leaves the data alone and makes that meet current again, which the FIXSETUP test uses to
        // finish on data1.
        if (!QFileInfo::exists(path(folder + QLatin1Char('/') + folder + QStringLiteral(".mdb"))))
            copyTestMeet(home(), folder);
        openTestMeet(home(), folder);
    }
    // Follows the current meet, so after makeMeet on another folder it means that folder's
    // database. It must not be called once the handle has been reset.
    Database& db() { return *meetState().MeetDatabase; }
    QVariant value(const QString& sql) { return db().scalar(sql); }
    // Opens the set-up screen for a new meet (flag -1 in), `steps` run on it while it is shown; the
    // flag it hands back.
    qint16 openSetup(ScriptedPrompts::ModalScript steps)
    {
        // The script has to be registered before Loader, which shows the window modally and comes
        // back after it is closed. The steps must therefore end with something that closes the
        // window. Loader changes the flag through a reference: Cancel leaves it at -1 and a
        // successful OK makes it 0.
        onModal(QStringLiteral("meetsetup"), std::move(steps));
        qint16 flag = -1;
        form<meetsetup>()->Loader(flag);
        return flag;
    }

    // The fields OK insists on, typed as the director would; the host team last (it has no rule).
    void fillRequired(bool dayFirst = false)
    {
        // Typing into a box moves the focus there and so sets off the leaving rule of the box
        // before it. Ending on a box without such a rule means that the click on OK which follows
        // raises no message of its own from leaving. The dates must be typed in the order the
        // boxes currently use, hence dayFirst; the meet ends one day after it starts.
        type(QStringLiteral("TxtName"), QStringLiteral("Pat Director"));
        type(QStringLiteral("TxtAddress2"), QStringLiteral("1 Pool Road"));
        type(QStringLiteral("TxtCity"), QStringLiteral("Harbor"));
        type(QStringLiteral("TxtZip"), QStringLiteral("12345"));
        type(QStringLiteral("meetstart"), futureDigits(30, dayFirst));
        type(QStringLiteral("meetend"), futureDigits(31, dayFirst));
        type(QStringLiteral("AgeUpDate"), futureDigits(30, dayFirst));
        type(QStringLiteral("TxtHostTeam"), QStringLiteral("Harbor Swim Club"));
    }
    void expectCourseQuestion(const char* pool, int answer)
    {
        // The pool text is put into the question, so this also checks which pool the window
        // believes is chosen. The answer decides whether OK goes on to write (Yes) or stops with
        // nothing stored (No).
        expectMsg(L(m::CourseTitle), L(m::CourseQuestion).arg(QString::fromLatin1(pool)), answer);
    }
    void expectNoviceReminder() { expectMsg(L(m::ReminderTitle), L(m::NoviceScoring), vb::OK); }
    // The prompts so far were all scripted and shown (usable inside a modal script, where
    // verifyPrompts would also forget the modal window).
    void promptsSoFar()
    {
        // Both lists are reported as non-fatal failures, so the script runs on and still reaches
        // the click that closes the modal window.
        for (const QString& p : script().takeProblems())
            ADD_FAILURE() << p.toStdString();
        for (const QString& u : script().unused())
            ADD_FAILURE() << "scripted but never shown: " << u.toStdString();
    }
    // The focus child of the control's window (the window need not be the active one).
    bool hasFocus(const QString& name)
    {
        // An unknown control name gives false and not a crash, so an EXPECT_FALSE on this function
        // would also pass for a misspelt name.
        QWidget* w = find<QWidget>(name);
        return w && w->window()->focusWidget() == w;
    }

    // A stored, complete meet (25 yards, dqcode 2) with two events.
    void storeMeet()
    {
        // The values differ from the presets of a new meet on purpose (8 lanes and not 6, DBID 77
        // and not -1, code set 2 and not 0), so a test can tell a kept value from one that was
        // written afresh. END is quoted because it is an SQL keyword.
        db().execute(
            QStringLiteral("INSERT INTO meet (NAMEE, DIRNAME, ADDRESS2, CITY, STATE, ZIP, VERSION, DBID, "
                           "COURSE, POOLLENGTH, "
                           "COURSEORDER, LANES, START, \"END\", AGEUP, DQCODE) VALUES ('Spring Open', 'Pat', "
                           "'1 Pool Road', "
                           "'Harbor', 'TX', '12345', '1.2105', 77, 'Y', '25 YARDS', 'YSL', 8, ?, ?, ?, 2)"),
            {QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)),
             QDateTime(QDate::currentDate().addDays(31), QTime(0, 0)),
             QDateTime(QDate::currentDate().addDays(30), QTime(0, 0))});
        // HASCHANGED starts at 0, so a later -1 shows that OK itself marked the event as changed.
        db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, COURSE, HASCHANGED) VALUES (1, 'Y', 0)"));
        db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, COURSE, HASCHANGED) VALUES (2, 'Y', 0)"));
        // The host team is kept in the setup values and not in the meet row inserted above.
        // Without it the stored meet would lack one of the entries OK insists on.
        setupValue(SetupHostTeam) = QStringLiteral("Harbor Swim Club");
        savesetup(meetState().SetupValues);
    }

    // The lister that was installed before SetUp, put back by TearDown.
    PrinterLister m_printers;
};

// Cancel must leave no trace: the flag comes back with the -1 it went in with, and no meet row is
// written although the boxes were filled with presets.
TEST_F(MeetSetupTest, NewMeetShowsItsPresetsAndCancelHandsBackMinusOne)
{
    const qint16 flag = openSetup([this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("meet(0)")), QStringLiteral("My Meet"));
        EXPECT_EQ(textOf(QStringLiteral("meet(3)")), QStringLiteral("6"));
        EXPECT_EQ(textOf(QStringLiteral("TxtCourseOrder")), QStringLiteral("YSL"));
        EXPECT_EQ(textOf(QStringLiteral("TxtMinAge")), QStringLiteral("12"));
        EXPECT_EQ(textOf(QStringLiteral("meetstart")), QStringLiteral("01/01/12"));
        EXPECT_EQ(textOf(QStringLiteral("UseSinceDate")), QStringLiteral("__/__/__"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboState"))->currentIndex(), -1);
        // The index in a control name picks one of a group. With optlength(1) chosen OK asks about
        // 25 YARDS, and with optlength(3) about 50 METERS; optdq1(n) stands for disqualification
        // code set n.
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optlength(1)"))->isChecked());
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optdq1(0)"))->isChecked());
        EXPECT_EQ(textOf(QStringLiteral("ComboPrimaryPrinter")), QStringLiteral("Office Laser"));
        // Enter moves on like Tab.
        press(QStringLiteral("meet(0)"), Qt::Key_Return);
        EXPECT_TRUE(hasFocus(QStringLiteral("Text1")));
        click(QStringLiteral("CmdCancelNewMeet"));
    });
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM meet")).toInt(), 0);
    // The lanes table holds twelve rows, the highest lane count the box accepts, even though the
    // box shows 6.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM lanes")).toInt(), 12);
}

TEST_F(MeetSetupTest, LaneCountOutsideFourToTwelveIsRefusedAndKeepsTheFocus)
{
    openSetup([this](QWidget*) {
        // 3 and 13 are the nearest values outside the range at either end, so a limit moved by one
        // would be noticed.
        for (const char* lanes : {"3", "13"}) {
            type(QStringLiteral("meet(3)"), QString::fromLatin1(lanes));
            // The message appears while the key press is being handled, so it has to be queued
            // first. The same holds for the expectMsg calls before clicks and typing in the other
            // tests.
            expectMsg(L(m::ReminderTitle), L(m::LanesRange), vb::OK);
            press(QStringLiteral("meet(3)"), Qt::Key_Return);
            settle();
            // A refused count is removed and not put back to the 6 of before: the box is left
            // empty and keeps the focus.
            EXPECT_EQ(textOf(QStringLiteral("meet(3)")), QString()) << lanes;
            EXPECT_TRUE(hasFocus(QStringLiteral("meet(3)"))) << lanes;
            promptsSoFar();
        }
        // A valid count gives the lanes note, and the changed reminder as it differs.
        type(QStringLiteral("meet(3)"), QStringLiteral("8"));
        // Two boxes follow from one key press, and they are scripted in the order they appear: the
        // general note, then the reminder that the count is not the one shown before (8 against
        // 6).
        expectMsg(L(m::ReminderTitle), L(m::LanesNote), vb::OK);
        expectMsg(L(m::ReminderTitle), L(m::LanesChanged), vb::OK);
        press(QStringLiteral("meet(3)"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("meet(3)")), QStringLiteral("8"));
        click(QStringLiteral("CmdCancelNewMeet"));
    });
}

// An order must begin with the letter of the chosen pool and must be a known combination. The two
// refusals have different messages, and both put YSL back for a 25-yard pool, while a refused key
// empties the box at once.
TEST_F(MeetSetupTest, CourseOrdersAreAcceptedOrRefused)
{
    openSetup([this](QWidget*) {
        const QString box = QStringLiteral("TxtCourseOrder");
        // Lower case is turned into capitals during typing, before the box is left. YO passes
        // since it starts with Y, the letter of the 25-yard pool.
        type(box, QStringLiteral("yo"));
        EXPECT_EQ(textOf(box), QStringLiteral("YO"));
        press(box, Qt::Key_Return);
        EXPECT_FALSE(hasFocus(box));

        // Not the pool's letter (25 yards): back to YSL, focus back.
        type(box, QStringLiteral("SYL"));
        expectMsg(L(m::ReminderTitle), L(m::CourseOrderPool), vb::OK);
        press(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(textOf(box), QStringLiteral("YSL"));
        EXPECT_TRUE(hasFocus(box));

        // Not an order at all.
        type(box, QStringLiteral("YY"));
        expectMsg(QString(), L(m::CourseOrderWrong), vb::OK);
        press(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(textOf(box), QStringLiteral("YSL"));

        // A refused key empties the box.
        expectMsg(L(m::ReminderTitle), L(m::CourseOrderKeys), vb::OK);
        // The message comes up during the typing itself, with no Return and no change of focus.
        type(box, QStringLiteral("x"));
        EXPECT_EQ(textOf(box), QString());

        // Leaving it empty for the pool option refuses; 50 meters sets its order.
        expectMsg(L(m::ReminderTitle), L(m::CourseOrderEmpty), vb::OK);
        // One click raises two messages. Moving the focus out of the emptied order box is refused
        // first, then the pool option shows its own note. The option still takes effect and fills
        // the box with LSY, and LYS is accepted after it because it too starts with L.
        expectMsg(L(m::ReminderTitle), L(m::PoolNote), vb::OK);
        click(QStringLiteral("optlength(3)"));
        EXPECT_EQ(textOf(box), QStringLiteral("LSY"));
        type(box, QStringLiteral("LYS"));
        press(box, Qt::Key_Return);
        EXPECT_EQ(textOf(box), QStringLiteral("LYS"));
        promptsSoFar();
        click(QStringLiteral("CmdCancelNewMeet"));
    });
}

// Guards against an endless exchange. Two boxes that both refuse to be left could send the focus
// back and forth, with a new message at every turn; the test allows exactly one message from each.
TEST_F(MeetSetupTest, TwoRefusingBoxesDoNotTakeTheFocusFromEachOther)
{
    openSetup([this](QWidget*) {
        type(QStringLiteral("TxtCourseOrder"), QStringLiteral("SYL"));
        // The course order refuses as the focus goes to the lane box; taking the focus back makes the
        // emptied lane box refuse too, and that refusal gives way instead of taking it back again.
        expectMsg(L(m::ReminderTitle), L(m::CourseOrderPool), vb::OK);
        expectMsg(L(m::ReminderTitle), L(m::LanesRange), vb::OK);
        type(QStringLiteral("meet(3)"), QString());
        // Several rounds give any further change of focus time to happen. An extra refusal would
        // raise an unscripted message, which promptsSoFar reports.
        for (int i = 0; i < 5; ++i)
            settle();
        promptsSoFar();
        EXPECT_TRUE(hasFocus(QStringLiteral("TxtCourseOrder")));
        EXPECT_EQ(textOf(QStringLiteral("TxtCourseOrder")), QStringLiteral("YSL"));
        type(QStringLiteral("meet(3)"), QStringLiteral("6"));
        expectMsg(L(m::ReminderTitle), L(m::LanesNote), vb::OK);
        // The number typed is the 6 that was there at the start, yet the changed reminder comes as
        // well, because the refusal had emptied the box in between. Both messages appear when the
        // click on Cancel takes the focus out of the lane box.
        expectMsg(L(m::ReminderTitle), L(m::LanesChanged), vb::OK);
        click(QStringLiteral("CmdCancelNewMeet"));
    });
}

// These boxes look at each key typed and refuse some of them. Tab and Escape have to get past that
// filter, or the director could neither move on nor use Escape as OK.
TEST_F(MeetSetupTest, TabAndEscapePassThroughTheBoxesThatFilterKeys)
{
    const char* boxes[] = {"TxtCourseOrder",     "TxtMax_Indiv", "TxtMax_Relay",     "TxtMax_Total",
                           "TxtMinAge",          "txtshowsize",  "txtTeamSurcharge", "TxtFacilitySurcharge",
                           "TxtAthleteSurcharge"};
    const qint16 flag = openSetup([&](QWidget* w) {
        type(QStringLiteral("TxtCourseOrder"), QStringLiteral("YSL"));
        for (const char* box : boxes) {
            const QString name = QString::fromLatin1(box);
            press(name, Qt::Key_Tab);
            // The check is that the focus left, not where it went, so a change in the tab order
            // does not break the test.
            EXPECT_NE(w->focusWidget(), find<QWidget>(name)) << box << ": Tab leaves the box";
            // Going back to the box leaves the lane count, which always shows its note.
            if (w->focusWidget() == find<QWidget>(QStringLiteral("meet(3)")))
                expectMsg(L(m::ReminderTitle), L(m::LanesNote), vb::OK);
            // Escape is OK, which refuses a meet without its director.
            expectMsg(L(m::ReminderTitle), L(m::DirectorData), vb::OK);
            press(name, Qt::Key_Escape);
            promptsSoFar();
        }
        // A refused key would have emptied this box, so the unchanged text shows that neither key
        // was treated as one.
        EXPECT_EQ(textOf(QStringLiteral("TxtCourseOrder")), QStringLiteral("YSL"));
        click(QStringLiteral("CmdCancelNewMeet"));
    });
    EXPECT_EQ(flag, -1);
}

// An amount is brought into shape when the box is left: two decimals are added, 1000 comes down to
// 900.00, and letters never reach the text, so ab3 becomes 3.00.
TEST_F(MeetSetupTest, SurchargesAreFormattedAndASecondPointResetsTheBox)
{
    openSetup([this](QWidget*) {
        const QString box = QStringLiteral("txtTeamSurcharge");
        const std::pair<const char*, const char*> cases[] = {
            {"2.5", "2.50"}, {"1000", "900.00"}, {"0", "0.00"}, {"12", "12.00"}, {"ab3", "3.00"}};
        for (const auto& [typed, shown] : cases) {
            type(box, QString::fromLatin1(typed));
            press(box, Qt::Key_Return);
            EXPECT_EQ(textOf(box), QString::fromLatin1(shown)) << typed;
        }
        // No Return follows: the second point resets the box while it is being typed. 1.2 alone
        // would have been a valid amount.
        type(box, QStringLiteral("1.2."));
        EXPECT_EQ(textOf(box), QStringLiteral("0.00"));
        // The entry limit is cut down silently on leaving, from 30 to 25, with no message to
        // script.
        type(QStringLiteral("TxtMax_Indiv"), QStringLiteral("30"));
        press(QStringLiteral("TxtMax_Indiv"), Qt::Key_Return);
        EXPECT_EQ(textOf(QStringLiteral("TxtMax_Indiv")), QStringLiteral("25"));
        click(QStringLiteral("CmdCancelNewMeet"));
    });
}

// Follows one OK through all the places it writes: the meet row, the printers row, the set-up file
// in the meet's folder and the values held in meetState().
TEST_F(MeetSetupTest, OkWritesTheMeetPrintersAndSetupElements)
{
    const qint16 flag = openSetup([this](QWidget*) {
        // A refusal first: no director data.
        expectMsg(L(m::ReminderTitle), L(m::DirectorData), vb::OK);
        click(QStringLiteral("Command1"));
        fillRequired();
        choose(QStringLiteral("ComboLabelPrinter"), QStringLiteral("Dymo LabelWriter 450"));
        // The course question comes before anything is written and the novice reminder after a
        // successful save. The tests with a locked database rely on this order: there the question
        // appears and the reminder does not.
        expectCourseQuestion("25 YARDS", vb::Yes);
        expectNoviceReminder();
        press(QStringLiteral("TxtHostTeam"), Qt::Key_Escape); // Escape is OK
    });
    EXPECT_EQ(flag, 0);

    Recordset meet = db().openRecordset(QStringLiteral("meet"));
    ASSERT_FALSE(meet.eof());
    EXPECT_EQ(meet.field(QStringLiteral("NAMEE")).toString(), QStringLiteral("My Meet"));
    EXPECT_EQ(meet.field(QStringLiteral("DIRNAME")).toString(), QStringLiteral("Pat Director"));
    EXPECT_EQ(meet.field(QStringLiteral("ADDRESS")).toString(), QStringLiteral("1 Pool Road"));
    EXPECT_EQ(meet.field(QStringLiteral("COURSE")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(meet.field(QStringLiteral("POOLLENGTH")).toString(), QStringLiteral("25 YARDS"));
    EXPECT_EQ(meet.field(QStringLiteral("LANES")).toInt(), 6);
    // A meet stored for the first time gets -1. An existing number is kept, as the pool change
    // test shows with 77.
    EXPECT_EQ(meet.field(QStringLiteral("DBID")).toInt(), -1);
    EXPECT_EQ(meet.field(QStringLiteral("LOCATION")).toString(), QStringLiteral("Corvalen"));
    EXPECT_EQ(meet.field(QStringLiteral("VERSION")).toString(), QString::fromLatin1(ProgramVersion));
    // Three amounts in one text, six characters each and padded with blanks, in the order team,
    // facility, athlete. The fixed width is what lets loadMeetSetup cut them apart again.
    EXPECT_EQ(meet.field(QStringLiteral("Surcharges")).toString(), QStringLiteral("0.00  0.00  0.00  "));
    EXPECT_EQ(meet.field(QStringLiteral("START")).toDateTime().date(), QDate::currentDate().addDays(30));
    EXPECT_EQ(meet.field(QStringLiteral("DQCODE")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT PRINTER1 || '|' || PRINTER2 FROM printers")).toString(),
              QStringLiteral("Office Laser|Dymo LabelWriter 450"));

    // The list is sized first so that the Setup... constants can index it. ASSERT_GT then stops
    // the test if the file gave too few elements, before empty entries are compared one by one.
    QStringList file(86);
    ASSERT_GT(readSetupCopy(meetSetupPath(QStringLiteral("data1")), file), 80);
    EXPECT_EQ(file[SetupMeetName], QStringLiteral("My Meet"));
    // 01/15/2030 has ten characters and 01/15/30 has eight. This is the first OK in the folder,
    // with no YY marker in the setup values yet, so the files are realigned as part of it. With
    // the marker already present the date stays at eight characters, as
    // AMeetSavedByOkStaysInTheMeetList checks.
    EXPECT_EQ(file[SetupMeetDate].size(), 10) << "realigned with a four-digit year";
    EXPECT_EQ(file[SetupCourseText], QStringLiteral("25 YARDS"));
    // Three limits of two characters each, all blank as no limit was typed.
    EXPECT_EQ(file[SetupEventLimits], QStringLiteral("      "));
    EXPECT_EQ(file[SetupAwardLabelOptions].mid(20, 1), QStringLiteral("3"));
    EXPECT_EQ(file[SetupPrintSize], QStringLiteral("87"));
    EXPECT_EQ(file[SetupHostTeam], QStringLiteral("Harbor Swim Club"));
    EXPECT_EQ(file[SetupUserType], QStringLiteral("1"));
    EXPECT_EQ(file[SetupDateFormat], QStringLiteral("0"));
    EXPECT_EQ(file[SetupHeaderMarker], QStringLiteral("YY"));
    EXPECT_EQ(meetState().DateFormat, QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(meetState().LaneCount, 6);
}

// Changing the pool reaches beyond the meet row, since every event carries a course as well. The
// events must change together with the meet after Yes, and neither may change after No.
TEST_F(MeetSetupTest, PoolChangeGivesEveryEventTheCourseOnlyAfterYes)
{
    storeMeet();
    onModal(QStringLiteral("meetsetup"), [this](QWidget*) {
        // The stored code set is shown.
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optdq1(2)"))->isChecked());
        EXPECT_EQ(textOf(QStringLiteral("ComboState")), QStringLiteral("TX"));
        expectMsg(L(m::ReminderTitle), L(m::PoolNote), vb::OK);
        click(QStringLiteral("optlength(3)"));
        // No leaves the window open with 50 meters still chosen, which is why the same button can
        // be clicked again below without choosing the pool a second time.
        expectCourseQuestion("50 METERS", vb::No);
        click(QStringLiteral("Command1"));
        promptsSoFar();
        // No wrote nothing.
        EXPECT_EQ(value(QStringLiteral("SELECT COURSE || POOLLENGTH FROM meet")).toString(),
                  QStringLiteral("Y25 YARDS"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events WHERE COURSE = 'Y' AND HASCHANGED = 0"))
                      .toInt(),
                  2);
        expectCourseQuestion("50 METERS", vb::Yes);
        expectNoviceReminder();
        click(QStringLiteral("Command1"));
    });
    // Goes in as 0 and not through openSetup, which passes -1 for a new meet; here the row from
    // storeMeet is edited.
    qint16 flag = 0;
    form<meetsetup>()->Loader(flag);
    EXPECT_EQ(value(QStringLiteral("SELECT COURSE || POOLLENGTH || '|' || COURSEORDER FROM meet")).toString(),
              QStringLiteral("L50 METERS|LSY"));
    // The marker for a changed event is -1, not 1. Comparing with 1 would find no event.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM events WHERE COURSE = 'L' AND HASCHANGED = -1")).toInt(),
        2);
    EXPECT_EQ(value(QStringLiteral("SELECT DQCODE FROM meet")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT DBID FROM meet")).toInt(), 77);
    EXPECT_EQ(meetState().DqCodeSet, 2);
}

TEST_F(MeetSetupTest, StartUpOpensItInNewMeetModeAndTheMenuInNormalMode)
{
    // No meet row: SetMeetVars sends the director to the setup in new-meet mode; with no printers
    // row either, it shows the setup once more as loaded.
    onModal(QStringLiteral("meetsetup"), [this](QWidget*) {
        EXPECT_TRUE(find<QPushButton>(QStringLiteral("CmdCancelNewMeet"))->isVisible());
        click(QStringLiteral("CmdCancelNewMeet"));
    });
    // Scripts for the same window are used up in the order they were registered, so the window
    // SetMeetVars shows twice needs two of them.
    onModal(QStringLiteral("meetsetup"), [this](QWidget*) { click(QStringLiteral("CmdCancelNewMeet")); });
    SetMeetVars();
    promptsSoFar();

    onModal(QStringLiteral("meetsetup"), [this](QWidget* w) {
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("CmdCancelNewMeet"))->isVisible());
        fillRequired();
        expectCourseQuestion("25 YARDS", vb::Yes);
        expectNoviceReminder();
        click(QStringLiteral("Command1"));
    });
    // The menu entry is looked up by name among the commands that registerMeetWindows has
    // registered in SetUp. The assertion comes first because calling an empty command would break
    // off the whole run.
    ASSERT_TRUE(WindowRegistry::command(QStringLiteral("mnusetup")));
    WindowRegistry::command(QStringLiteral("mnusetup"))();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM printers")).toInt(), 1);
}

// The meet list reads its dates from the set-up file, where OK leaves a two-digit year once the
// folders are marked as realigned. The list must still find the meet and show its date in full, in
// either date order.
TEST_F(MeetSetupTest, AMeetSavedByOkStaysInTheMeetList)
{
    // As in any installation after its first meet setup: the meet folders were realigned once.
    for (const char* order : {"0", "1"}) {
        SCOPED_TRACE(order);
        // With the marker present OK does not realign the files, so the short date really is what
        // the list has to read.
        setupValue(SetupHeaderMarker) = QStringLiteral("YY");
        setupValue(SetupDateFormat) = QString::fromLatin1(order);
        savesetup(meetState().SetupValues);
        const bool dayFirst = QLatin1String(order) == QLatin1String("1");
        const QDate start = QDate::currentDate().addDays(30);
        onModal(QStringLiteral("meetsetup"), [&](QWidget*) {
            fillRequired(dayFirst);
            expectCourseQuestion("25 YARDS", vb::Yes);
            expectNoviceReminder();
            click(QStringLiteral("Command1"));
        });
        qint16 flag = -1;
        form<meetsetup>()->Loader(flag);
        ASSERT_EQ(flag, 0);
        QStringList file(86);
        ASSERT_GT(readSetupCopy(meetSetupPath(QStringLiteral("data1")), file), 80);
        EXPECT_EQ(file[SetupMeetDate].size(), 8) << "the typed text, with its two-digit year";

        onModal(QStringLiteral("showmeets"), [&](QWidget*) {
            Grid* g = grid(QStringLiteral("TDBGrid1"));
            ASSERT_EQ(g->rowCount(), 1);
            EXPECT_EQ(g->text(0, 0), QStringLiteral("1"));
            // The grid shows four digits for the year although the file holds two: a start stored
            // as 01/15/30 is listed as 01/15/2030.
            EXPECT_EQ(g->text(0, 1),
                      start.toString(dayFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy")));
            click(QStringLiteral("Command2"));
        });
        // Goes in as 1 so that the -1 checked below can only have come from selectmeet.
        qint16 mode = 1;
        form<showmeets>()->selectmeet(mode);
        EXPECT_EQ(mode, -1);
        // Runs after both windows have closed, so that a message left over from the first date
        // order is not taken for one of the second.
        verifyPrompts();
    }
}

TEST_F(MeetSetupTest, CloseBoxRunsOkAndStaysOpenOnARefusal)
{
    onModal(QStringLiteral("meetsetup"), [this](QWidget* w) {
        expectMsg(L(m::ReminderTitle), L(m::DirectorData), vb::OK);
        // The close box does the work of OK, so an incomplete meet keeps the window open. Closing
        // succeeds on the second attempt, when the missing boxes are filled.
        w->close();
        settle();
        EXPECT_TRUE(w->isVisible());
        fillRequired();
        expectCourseQuestion("25 YARDS", vb::Yes);
        expectNoviceReminder();
        w->close();
        settle();
    });
    qint16 flag = -1;
    form<meetsetup>()->Loader(flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM meet")).toInt(), 1);
}

// A save that fails must lose nothing the director typed, and a second OK must work without
// reopening the window.
TEST_F(MeetSetupTest, OkWhileAnotherComputerWritesIsReportedAndKeepsWhatWasTyped)
{
    // A short wait makes the save fail soon, where a longer timeout would hold up the test for as
    // long as the other side keeps its lock.
    db().setBusyTimeout(100);
    // Held by a pointer so that the script can let the lock go between the two clicks on OK.
    // held() is checked first, as without a lock the first OK would simply succeed.
    auto other = std::make_unique<ForeignLock>(db().path());
    ASSERT_TRUE(other->held());
    const qint16 flag = openSetup([&, this](QWidget* w) {
        fillRequired();
        expectCourseQuestion("25 YARDS", vb::Yes);
        expectMsg(L(NotSavedTitle),
                  L(m::NotSavedWhat) + QStringLiteral(" was not saved.\n\n") + L(LockedReason), vb::OK);
        click(QStringLiteral("Command1"));
        promptsSoFar();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(textOf(QStringLiteral("TxtCity")), QStringLiteral("Harbor"));
        // Once the other computer is done, the same OK stores it.
        other.reset();
        expectCourseQuestion("25 YARDS", vb::Yes);
        expectNoviceReminder();
        click(QStringLiteral("Command1"));
    });
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT CITY FROM meet")).toString(), QStringLiteral("Harbor"));
}

TEST_F(MeetSetupTest, OkWhileAnotherProgramOnlyReadsSaysTheFileIsInUse)
{
    db().setBusyTimeout(100);
    auto reader = std::make_unique<ForeignLock>(db().path(), ForeignLock::Mode::Read);
    ASSERT_TRUE(reader->held());
    openSetup([&, this](QWidget* w) {
        fillRequired();
        expectCourseQuestion("25 YARDS", vb::Yes);
        // A reader writes nothing: the director is told the file is in use, not written to.
        expectMsg(
            L(NotSavedTitle),
            QStringLiteral("The meet setup was not saved.\n\nThe meet database is locked: another computer "
                           "or program is using it. Wait a moment, then try again."),
            vb::OK);
        click(QStringLiteral("Command1"));
        promptsSoFar();
        EXPECT_TRUE(w->isVisible());
        reader.reset();
        expectCourseQuestion("25 YARDS", vb::Yes);
        expectNoviceReminder();
        click(QStringLiteral("Command1"));
    });
    EXPECT_EQ(value(QStringLiteral("SELECT CITY FROM meet")).toString(), QStringLiteral("Harbor"));
}

TEST_F(MeetSetupTest, ATextTheSetupFileCannotHoldIsRefusedAndTheDirectorStaysToChangeIt)
{
    // One row for each text that ends up in the set-up file. The outside field holds the
    // characters the message must name, and element is the place in the file where the accepted
    // text is read back.
    struct Case {
        const char* box;
        QString typed;
        const char* field;
        QString outside;
        QString changed; // what the director types instead, which the setup file holds
        int element;
    };
    // The message names each offending character once, in the order of first appearance: the host
    // team has one of them at both ends, yet the expected list holds two characters. Accented
    // letters as such are not refused, since both replacement texts contain some. The characters
    // accepted here all belong to Windows-1252 and those named as outside do not.
    const Case cases[] = {
        {"meet(0)", QStringLiteral("\u0141\u00f3d\u017a Open \u6771\u4eac"), m::MeetNameField,
         QStringLiteral("\u0141\u017a\u6771\u4eac"), QStringLiteral("L\u00f3dz Open \u2014 Caf\u00e9"),
         SetupMeetName},
        {"TxtHostTeam", QStringLiteral("\u017bory Swim \u0141\u017b"), m::HostTeamField,
         QStringLiteral("\u017b\u0141"), QStringLiteral("Zory \u0160wim"), SetupHostTeam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const qint16 flag = openSetup([&, this](QWidget* w) {
            fillRequired();
            // Pasted, as such names come (the test keyboard types ASCII only).
            QLineEdit* box = find<QLineEdit>(L(c.box));
            box->setFocus();
            box->selectAll();
            // insert replaces the selection made just before, so the preset name does not remain
            // in front of the new text.
            box->insert(c.typed);
            settle();
            // No course question is scripted for this click, so the test also fixes the order: the
            // text is checked before the director is asked anything.
            expectMsg(L(m::ReminderTitle), L(m::SetupFileText).arg(L(c.field), c.outside), vb::OK);
            click(QStringLiteral("Command1"));
            promptsSoFar();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(textOf(L(c.box)), c.typed) << "kept as typed, to be changed";
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM meet")).toInt(), 0);
            box->selectAll();
            box->insert(c.changed);
            settle();
            expectCourseQuestion("25 YARDS", vb::Yes);
            expectNoviceReminder();
            click(QStringLiteral("Command1"));
        });
        EXPECT_EQ(flag, 0);
        QStringList file(86);
        ASSERT_GT(readSetupCopy(meetSetupPath(QStringLiteral("data1")), file), 80);
        EXPECT_EQ(file[c.element], c.changed);
        // The next case expects to start without a meet row, and checks for a count of 0 after its
        // own refusal.
        db().execute(QStringLiteral("DELETE FROM meet"));
    }
}

// FIXSETUP goes through the meet folders, rewrites each set-up file from that meet's database and
// corrects the pool text. It must do so without disturbing the meet that is currently open.
TEST_F(MeetSetupTest, FixSetupRealignsEveryMeetFolderOnItsOwnConnection)
{
    struct Meet {
        const char* folder;
        const char* name;
        const char* pool;
        QDate start;
    };
    // The pool texts are deliberately uneven, for example a bare 2, which has to come out as 25
    // METERS. data1 is last so that it is the current meet when FIXSETUP runs.
    const Meet meets[] = {{"data3", "Third Meet", "2", QDate(2026, 5, 2)},
                          {"data7", "Seventh Meet", "50 meter", QDate(2026, 7, 4)},
                          {"data1", "First Meet", "25 YARDS", QDate(2026, 1, 10)}};
    for (const Meet& mt : meets) {
        makeMeet(QString::fromLatin1(mt.folder));
        db().execute(
            QStringLiteral("INSERT INTO meet (NAMEE, POOLLENGTH, START) VALUES (?, ?, ?)"),
            {QString::fromLatin1(mt.name), QString::fromLatin1(mt.pool), QDateTime(mt.start, QTime(0, 0))});
    }
    // A folder whose setup file is too short to count.
    QDir(home()).mkpath(QStringLiteral("DATA5"));
    QFile shortFile(path(QStringLiteral("DATA5/setup.qv")));
    // Opened without the text flag, so the line ends are written exactly as given and the byte
    // comparison further down holds on every platform.
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("40\r\nShort\r\n");
    shortFile.close();
    const QByteArray shortBefore = QByteArray("40\r\nShort\r\n");

    // Keeps the handle itself and not the path, so the check below fails even if the same database
    // had been closed and opened again.
    std::shared_ptr<Database> current = meetState().MeetDatabase;
    int notices = 0;
    FIXSETUP([&](bool) { ++notices; });
    // The callback is called twice for the whole run, not once for each of the four folders.
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(meetState().MeetDatabase, current) << "the current meet's handle is never swapped";

    for (const Meet& mt : meets) {
        QStringList file(86);
        readSetupCopy(meetSetupPath(QString::fromLatin1(mt.folder)), file);
        EXPECT_EQ(file[SetupMeetName], QString::fromLatin1(mt.name));
        EXPECT_EQ(file[SetupMeetDate], mt.start.toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(file[SetupHeaderMarker], QStringLiteral("YY"));
    }
    QStringList third(86);
    readSetupCopy(meetSetupPath(QStringLiteral("data3")), third);
    EXPECT_EQ(third[SetupCourseText], QStringLiteral("25 METERS"));
    // A second connection, as data3 is not the current meet. The corrected text has to be in the
    // database as well as in the set-up file.
    auto other = Database::open(path(QStringLiteral("data3/data3.mdb")));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT POOLLENGTH FROM meet")).toString(),
              QStringLiteral("25 METERS"));
    QFile again(path(QStringLiteral("DATA5/setup.qv")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The short file is left byte for byte as it was; it is not padded to the full number of
    // elements.
    EXPECT_EQ(again.readAll(), shortBefore);
    QStringList root(86);
    readSetupCopy(rootSetupPath(), root);
    EXPECT_EQ(root[SetupHeaderMarker], QStringLiteral("YY"));
    // The other folders' files pass through the run too, yet the values in memory must end up as
    // those of the current meet.
    EXPECT_EQ(setupValue(SetupMeetName), QStringLiteral("First Meet"));

    // Marked: a second call changes nothing.
    notices = 0;
    // The YY marker in the root set-up file is what stops this run, so not even the callback is
    // called.
    FIXSETUP([&](bool) { ++notices; });
    EXPECT_EQ(notices, 0);
}

// The list is written to HSTABLE8 in the meet database and then shown as a report. The test looks
// at both, the rows and the text of the page.
TEST_F(MeetSetupTest, PrintCodesListsTheChosenSetOnThePage)
{
    FILLDQ();
    // Stays empty if the preview is never asked for or cannot be prepared, which the assertion
    // below turns into a failure.
    std::optional<ReportPageModel> model;
    // Takes the place of the preview window: the report is laid out in memory and the page model
    // is copied out before the printer form goes away. The lambda refers to this test's local
    // variable, so the old handler is put back straight after the window closes.
    ReportPreviewHandler old = installReportPreview([&](const QString& p, qint16 d, qint16 c) {
        FrmPrinter w;
        DatabaseRowSource source(meetState().ReportDatabase);
        if (w.prepare(p, reportPrintSettings(d, c), source))
            model = w.pageModel();
    });
    openSetup([this](QWidget*) {
        expectMsg(L(m::WarningTitle), L(m::DqWarning), vb::OK);
        click(QStringLiteral("optdq1(2)"));
        click(QStringLiteral("CmdPrintDQ"));
        // The setup is cancelled, so the list must follow the option chosen on the screen and not
        // a stored code set.
        click(QStringLiteral("CmdCancelNewMeet"));
    });
    installReportPreview(old);

    QStringList expected;
    for (Recordset rs =
             db().openRecordset(QStringLiteral("SELECT Code FROM dq WHERE length(trim(coalesce(Code, ''))) > "
                                               "0 ORDER BY Description, val(Code), Code"));
         !rs.eof(); rs.moveNext())
        expected << rs.field(0).toString();
    ASSERT_FALSE(expected.isEmpty());
    QStringList written;
    for (Recordset rs = db().openRecordset(QStringLiteral("SELECT MESSAGE1 FROM HSTABLE8")); !rs.eof();
         rs.moveNext())
        written << rs.field(0).toString();
    EXPECT_EQ(written, expected);
    ASSERT_TRUE(model.has_value());
    ASSERT_FALSE(model->pages.isEmpty());
    EXPECT_TRUE(model->pages[0].lines().join(QLatin1Char('\n')).contains(QStringLiteral("DQ Codes")));

    // The alternative 1 column of the built-in list is blank: nothing is listed or printed.
    model.reset();
    // The table still holds the rows of set 2 at this point. A result of 0 must also mean that
    // they have been cleared, or an old list would remain.
    EXPECT_EQ(fillDqCodeList(1), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM HSTABLE8")).toInt(), 0);
}

} // namespace

namespace
{

// A change of "Which Date Format?" shows the date boxes again in the new order, holding the same
// dates: OK (or the close box, which runs it) stores every date of the meet as it was.
TEST_F(MeetSetupTest, ChangingTheDateFormatKeepsEveryDateOfTheMeet)
{
    // The meet lies in the next calendar year, so it is never in the past on the day the test
    // runs.
    const int next = QDate::currentDate().year() + 1;
    const QDate ageUp(next - 1, 6, 1);
    struct Dates {
        const char* what;
        QDate start, end, since; // no since: the empty box
    };
    // The first set is the treacherous one: 4 March with day and month exchanged is 3 April, a
    // valid date that nothing would reject. In the second set 15 January cannot be exchanged, as
    // there is no month 15.
    const Dates dateSets[] = {
        {"days below 13", QDate(next, 3, 4), QDate(next, 3, 5), QDate(2024, 6, 1)},
        {"a day above 12, no since date", QDate(next, 1, 15), QDate(next, 3, 5), QDate()},
    };
    // The numbers are positions in the format list, 0 for month first and 1 for day first. The
    // entries of chosen are picked one after another in the same window, so the last one is what
    // OK stores.
    struct Direction {
        const char* what;
        int from;
        QList<int> chosen;
    };
    const Direction directions[] = {
        {"MM/DD to DD/MM", 0, {1}}, {"DD/MM to MM/DD", 1, {0}}, {"there and back", 0, {1, 0}}};
    const QStringList formats{QStringLiteral("MM/DD/YY"), QStringLiteral("DD/MM/YY")};
    const auto storedDate = [this](const char* field) {
        return value(QStringLiteral("SELECT \"%1\" FROM meet").arg(QString::fromLatin1(field)))
            .toDateTime()
            .date();
    };

    // Athletes whose entered ages are right on the age-up date, and one whose age is not.
    db().execute(QStringLiteral("DELETE FROM athletes"));
    db().execute(QStringLiteral("DELETE FROM entries"));
    db().execute(QStringLiteral("DELETE FROM teams"));
    db().execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Harbor', 'HSC')"));
    // On 1 June of the current year the athlete born on 1 March is 12 and the ones born on 1 July
    // are still 11. The last one is entered as 12 and so carries a wrong age. A shifted age-up
    // date would change who is reported.
    const struct {
        const char* last;
        QDate dob;
        const char* age;
    } athletes[] = {{"March", QDate(next - 13, 3, 1), "12"},
                    {"July", QDate(next - 13, 7, 1), "11"},
                    {"Wrong", QDate(next - 13, 7, 1), "12"}};
    for (const auto& a : athletes) {
        db().execute(
            QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR, DOB) "
                           "VALUES ('Kim', ?, 'F', ?, 1, 'I', ?)"),
            {QString::fromLatin1(a.last), QString::fromLatin1(a.age), QDateTime(a.dob, QTime(0, 0))});
        // lastInsertRowId must be read right after the athlete is inserted, before any other
        // insert on this connection.
        db().execute(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, RI) VALUES (?, 1, 'I')"),
                     {db().lastInsertRowId()});
    }
    // Runs the age check of the summary reports and returns its rows as text. The test does not
    // fix the rows themselves; it compares the list before the change of format with the one after
    // it.
    const auto athleteAges = [] {
        SummaryState state;
        loadSummary(*std::make_unique<SummaryLoad>(), state);
        SummaryChoices c;
        c.OptOrder = 1;
        QVector<SummaryRow> rows;
        CheckAges(c, state, &rows);
        QStringList listed;
        for (const SummaryRow& r : rows)
            listed << r.value(QStringLiteral("NAMEE")).toString() + QLatin1Char('|') +
                          r.value(QStringLiteral("RELAY1")).toString();
        return listed;
    };
    // Birth dates typed in the meet's order of the moment: a day up to 12, a day above 12, none. Each
    // reader (the athlete screen, the sync's date of birth, the SD3 birth date) reads the text in the
    // meet's current order.
    const struct {
        const char* last;
        QDate born; // invalid: no birth date
    } births[] = {{"Early", QDate(2014, 7, 1)}, {"Late", QDate(2014, 3, 25)}, {"None", QDate()}};
    for (const auto& b : births)
        db().execute(QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR, DOB, HASCHANGED) "
                                    "VALUES ('Bo', ?, 'F', '12', 1, 'I', ?, 0)"),
                     {QString::fromLatin1(b.last),
                      b.born.isValid() ? QVariant(QDateTime(b.born, QTime(0, 0))) : QVariant()});
    // BIRTHDATE is text in the meet's date order, while DOB is a real date. The text is written
    // again at the start of every pass, since the pass before may have left it in the other order.
    const auto typeBirthDates = [&](bool dayFirst) {
        for (const auto& b : births)
            db().execute(QStringLiteral("UPDATE athletes SET BIRTHDATE = ? WHERE LAST = ?"),
                         {b.born.isValid() ? b.born.toString(dayFirst ? QStringLiteral("dd/MM/yyyy")
                                                                      : QStringLiteral("MM/dd/yyyy"))
                                           : QString(),
                          QString::fromLatin1(b.last)});
    };
    // The screen and sync readers take the order from meetState().DateFormat, the SD3 one from its
    // argument. The two must agree when this is called, or the readers would differ for a reason
    // of the test's own. The SD3 text is parsed back so that all three can be compared as ISO
    // dates.
    const auto birthDatesRead = [&](bool dayFirst) {
        QStringList out;
        for (const auto& b : births) {
            const QString text =
                db().scalar(QStringLiteral("SELECT coalesce(BIRTHDATE, '') FROM athletes WHERE LAST = ?"),
                            {QString::fromLatin1(b.last)})
                    .toString();
            const QString sd3 = sdif::birthDateText(text, dayFirst);
            out << QStringLiteral("%1 screen %2 sync %3 sd3 %4")
                       .arg(QLatin1String(b.last), birthDateOf(text).toString(Qt::ISODate), IsoDate(text),
                            QDate::fromString(sd3, QStringLiteral("MMddyyyy")).toString(Qt::ISODate));
        }
        return out;
    };
    // Joining a NULL with || gives NULL, and group_concat skips it, so the athlete without a DOB
    // does not appear. The other two show any change to DOB or to the HASCHANGED mark, which would
    // send them to the sync again.
    const auto birthMarks = [&] {
        return value(QStringLiteral("SELECT group_concat(LAST || ' ' || date(DOB) || ' ' || HASCHANGED) FROM "
                                    "athletes WHERE FIRST = 'Bo'"))
            .toString();
    };
    // For the athlete without a birth date the screen and the sync give nothing, while the SD3
    // text holds 1 January 1990 in its place.
    QStringList bornAsTyped;
    for (const auto& b : births)
        bornAsTyped << QStringLiteral("%1 screen %2 sync %2 sd3 %3")
                           .arg(QLatin1String(b.last), b.born.toString(Qt::ISODate),
                                b.born.isValid() ? b.born.toString(Qt::ISODate)
                                                 : QStringLiteral("1990-01-01"));

    // An athlete born on 1 March, entered with her date typed in the meet's order.
    const auto enteredAge = [&](int format) {
        return ageOnAgeUpDate(
            QDate(next - 13, 3, 1)
                .toString(format == 1 ? QStringLiteral("ddMMyyyy") : QStringLiteral("MMddyyyy")),
            storedDate("AgeUp"));
    };

    for (const Dates& d : dateSets) {
        for (const Direction& dir : directions) {
            // Together with the loops around it this makes twelve passes: two sets of dates, three
            // directions and two ways of saving.
            for (bool closeBox : {false, true}) {
                SCOPED_TRACE(std::string(d.what) + ", " + dir.what + (closeBox ? ", the close box" : ", OK"));
                db().execute(QStringLiteral("DELETE FROM meet"));
                db().execute(
                    QStringLiteral(
                        "INSERT INTO meet (NAMEE, DIRNAME, ADDRESS2, CITY, STATE, ZIP, COURSE, "
                        "POOLLENGTH, COURSEORDER, LANES, START, \"END\", AGEUP, USESINCEDATE) VALUES "
                        "('Spring Open', 'Pat', '1 Pool Road', 'Harbor', 'TX', '12345', 'Y', "
                        "'25 YARDS', 'YSL', 8, ?, ?, ?, ?)"),
                    {QDateTime(d.start, QTime(0, 0)), QDateTime(d.end, QTime(0, 0)),
                     QDateTime(ageUp, QTime(0, 0)),
                     QDateTime(d.since.isValid() ? d.since : QDate(1930, 1, 1), QTime(0, 0))});
                setupValue(SetupHostTeam) = QStringLiteral("Harbor Swim Club");
                setupValue(SetupDateFormat) = QString::number(dir.from);
                savesetup(meetState().SetupValues);
                // The format is held in two places, and setting the setup value does not change
                // this one, so both are set for the starting order. The lower-case mm is the
                // program's own spelling; in a Qt date format it would mean minutes.
                meetState().DateFormat =
                    dir.from == 1 ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
                typeBirthDates(dir.from == 1);
                EXPECT_EQ(birthDatesRead(dir.from == 1), bornAsTyped) << "before";
                const QString marksBefore = birthMarks();
                const QStringList agesBefore = athleteAges();
                const QString ageBefore = enteredAge(dir.from);
                const int last = dir.chosen.last();

                onModal(QStringLiteral("meetsetup"), [&](QWidget* w) {
                    const bool dayFirst = dir.from == 1;
                    EXPECT_EQ(textOf(QStringLiteral("meetstart")), dateBoxText(d.start, dayFirst));
                    // Read before the format changes, so the test compares the empty box with
                    // itself and needs no fixed mask.
                    const QString emptySince = textOf(QStringLiteral("UseSinceDate"));
                    for (int f : dir.chosen)
                        choose(QStringLiteral("ComboDateFormat"), formats.at(f));
                    // The boxes in the new order; a there-and-back shows them as before.
                    EXPECT_EQ(textOf(QStringLiteral("meetstart")), dateBoxText(d.start, last == 1));
                    EXPECT_EQ(textOf(QStringLiteral("meetend")), dateBoxText(d.end, last == 1));
                    EXPECT_EQ(textOf(QStringLiteral("AgeUpDate")), dateBoxText(ageUp, last == 1));
                    EXPECT_EQ(textOf(QStringLiteral("UseSinceDate")),
                              d.since.isValid() ? dateBoxText(d.since, last == 1) : emptySince);
                    EXPECT_EQ(textOf(QStringLiteral("Label16")), formats.at(last));
                    expectCourseQuestion("25 YARDS", vb::Yes);
                    expectNoviceReminder();
                    if (closeBox) {
                        w->close();
                        settle();
                    } else {
                        click(QStringLiteral("Command1"));
                    }
                });
                qint16 flag = 0;
                form<meetsetup>()->Loader(flag);
                verifyPrompts();

                EXPECT_EQ(storedDate("START"), d.start);
                EXPECT_EQ(storedDate("END"), d.end);
                EXPECT_EQ(storedDate("AGEUP"), ageUp);
                EXPECT_EQ(storedDate("USESINCEDATE"), d.since.isValid() ? d.since : QDate(1930, 1, 1));
                EXPECT_EQ(setupValue(SetupDateFormat), QString::number(last));
                EXPECT_EQ(meetState().DateFormat,
                          last == 1 ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy"));
                EXPECT_EQ(athleteAges(), agesBefore);
                EXPECT_EQ(enteredAge(last), ageBefore);
                // Every stored birth date reads the same in the new order; DOB and the sync marks stay.
                EXPECT_EQ(birthDatesRead(last == 1), bornAsTyped) << "after";
                EXPECT_EQ(birthMarks(), marksBefore);
            }
        }
    }
}

// A two-digit year is widened in the hundred years from 80 years before this year, by one rule for
// Meet Setup's date boxes and the sync's typed dates.
TEST_F(MeetSetupTest, TwoDigitYearsAreWidenedInAWindowThatSlidesWithTheYear)
{
    const int year = QDate::currentDate().year();
    // The window runs from 80 years back to 19 years ahead. In 2026 that is 1946 to 2045, so the
    // two computed rows are its last and first year, 45 and 46. They move with the calendar and
    // keep testing the edges in later years.
    const struct {
        int twoDigits;
        int widened;
    } edges[] = {{30, 2030}, {99, 1999}, {(year + 19) % 100, year + 19}, {(year - 80) % 100, year - 80}};
    for (const auto& e : edges) {
        EXPECT_EQ(widenTwoDigitYear(e.twoDigits), e.widened) << e.twoDigits;
        const QString typed = QStringLiteral("06/01/%1").arg(e.twoDigits, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(boxDate(typed, false), QDate(e.widened, 6, 1)) << typed.toStdString();
        // The same text is read in both orders: 06/01 is 1 June month first and 6 January day
        // first. The widened year must not depend on the order.
        meetState().DateFormat = QStringLiteral("mm/dd/yyyy");
        EXPECT_EQ(IsoDate(typed), QDate(e.widened, 6, 1).toString(Qt::ISODate)) << typed.toStdString();
        meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
        EXPECT_EQ(IsoDate(typed), QDate(e.widened, 1, 6).toString(Qt::ISODate)) << typed.toStdString();
    }
    // The window's edges from today's year, a fixed year apart.
    EXPECT_EQ(widenTwoDigitYear(45, QDate(2026, 12, 30)), 2045);
    EXPECT_EQ(widenTwoDigitYear(46, QDate(2026, 12, 30)), 1946);
    // One year later the window is 1947 to 2046, so 46 jumps from 1946 to 2046 at New Year.
    EXPECT_EQ(widenTwoDigitYear(46, QDate(2027, 1, 1)), 2046);
    EXPECT_EQ(widenTwoDigitYear(0, QDate(2026, 1, 1)), 2000);

    // A meet of 2030 typed in the boxes is stored in 2030 and asks nothing about the past.
    MeetSetupValues v;
    // There is no meet row, so this supplies the presets of a new meet; the lines below add what
    // OK requires.
    loadMeetSetup(v);
    v.director = QStringLiteral("Pat");
    v.poolAddress = QStringLiteral("1 Pool Road");
    v.city = QStringLiteral("Harbor");
    v.zip = QStringLiteral("12345");
    v.hostTeam = QStringLiteral("Harbor Swim Club");
    v.dateFormat = 0;
    v.meetStart = QStringLiteral("01/15/30");
    v.meetEnd = QStringLiteral("01/16/30");
    v.ageUp = QStringLiteral("01/15/30");
    v.useSince = QStringLiteral("06/01/99");
    expectCourseQuestion("25 YARDS", vb::Yes);
    expectNoviceReminder();
    // No question about past dates is scripted. Had 30 been read as 1930, that question would
    // appear and be reported by promptsSoFar.
    ASSERT_TRUE(saveMeetSetup(v));
    promptsSoFar();
    EXPECT_EQ(value(QStringLiteral("SELECT START FROM meet")).toDateTime().date(), QDate(2030, 1, 15));
    EXPECT_EQ(value(QStringLiteral("SELECT \"END\" FROM meet")).toDateTime().date(), QDate(2030, 1, 16));
    EXPECT_EQ(value(QStringLiteral("SELECT USESINCEDATE FROM meet")).toDateTime().date(), QDate(1999, 6, 1));
}

// A birth date stored with a two-digit year (older meet files) is never later than today: every road
// that reads a birth date takes the hundred years that end this year, while the meet's own dates keep
// the window of the date boxes.
TEST_F(MeetSetupTest, ATwoDigitBirthYearIsNeverLaterThanThisYear)
{
    const int year = QDate::currentDate().year();
    // The window for births ends with the current year: in 2026 it is 1927 to 2026. So 26 is a
    // child born this year and 27 someone born in 1927, while 45 becomes 1945 here and 2045 in a
    // date box.
    EXPECT_EQ(widenBirthYear(26, QDate(2026, 12, 30)), 2026);
    EXPECT_EQ(widenBirthYear(27, QDate(2026, 12, 30)), 1927);
    EXPECT_EQ(widenBirthYear(45, QDate(2026, 12, 30)), 1945);
    EXPECT_EQ(widenBirthYear(0, QDate(2000, 1, 1)), 2000);
    // In 2026 this is 45, which a date box widens to 2045 and a birth date to 1945. With such a
    // year the two rules cannot be confused.
    const int past = (year - 81) % 100; // a year the date boxes' window puts in the future
    const QDate born(widenBirthYear(past), 7, 4);
    ASSERT_LT(born.year(), year);
    for (bool dayFirst : {false, true}) {
        SCOPED_TRACE(dayFirst ? "day first" : "month first");
        meetState().DateFormat = dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
        const QString stored = born.toString(dayFirst ? QStringLiteral("dd/MM/") : QStringLiteral("MM/dd/")) +
                               QStringLiteral("%1").arg(past, 2, 10, QLatin1Char('0'));
        SyncAthlete a;
        a.birthdate = stored;
        a.hasBirthdate = true;
        EXPECT_TRUE(encodeAthlete(a).contains(QStringLiteral("dob=\"%1\"").arg(born.toString(Qt::ISODate))))
            << encodeAthlete(a).toStdString();
        EXPECT_EQ(birthDateOf(stored), born) << "the athlete screen";
        EXPECT_EQ(sdif::birthDateText(stored, dayFirst), born.toString(QStringLiteral("MMddyyyy"))) << "SD3";
        // A four-digit year reads as it stands.
        const QString full = born.addYears(100).toString(dayFirst ? QStringLiteral("dd/MM/yyyy")
                                                                  : QStringLiteral("MM/dd/yyyy"));
        EXPECT_EQ(birthDateOf(full), born.addYears(100));
        EXPECT_EQ(IsoBirthDate(full), born.addYears(100).toString(Qt::ISODate));
        // The meet's own dates keep the date boxes' window.
        EXPECT_EQ(IsoDate(stored), QDate(widenTwoDigitYear(past), 7, 4).toString(Qt::ISODate));
    }
}

// The checks of OK on plain values, without the window.
TEST_F(MeetSetupTest, OkChecksRefuseInOrderAndStoreNothing)
{
    MeetSetupValues base;
    loadMeetSetup(base);
    base.director = QStringLiteral("Pat");
    base.poolAddress = QStringLiteral("1 Pool Road");
    base.city = QStringLiteral("Harbor");
    base.zip = QStringLiteral("12345");
    base.hostTeam = QStringLiteral("Harbor Swim Club");
    const QDate ahead = QDate::currentDate().addDays(30);
    // The values hold the text of the date boxes, not dates, month first with a two-digit year.
    base.meetStart = base.ageUp = dateBoxText(ahead, false);
    base.meetEnd = dateBoxText(ahead.addDays(1), false);

    struct Case {
        const char* indiv;
        const char* relay;
        const char* total;
        const char* lanes;
        // Days by which the start alone is moved. A shift of 5 puts it after the end, which is one
        // day after the unshifted start.
        int startShift;
        const char* title;
        const char* message;
    };
    // Each row breaks one rule. An individual limit of 5 exceeds the total of 4; a total of 8
    // cannot be reached with 4 and 3; 3 lanes are too few; and the last start is after the end. In
    // the lanes row 4, 4 and 6 are limits that fit together.
    const Case cases[] = {
        {"5", "3", "4", "6", 0, "", m::LimitValues},
        {"4", "3", "8", "6", 0, m::ReminderColonTitle, m::EntryLimits},
        {"4", "4", "6", "3", 0, m::ReminderColonTitle, m::Lanes},
        {"", "", "", "6", 5, "", m::IncorrectDates},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because saveMeetSetup can change the values it is given, as
        // the emptied limits below show.
        MeetSetupValues v = base;
        v.maxIndiv = QString::fromLatin1(c.indiv);
        v.maxRelay = QString::fromLatin1(c.relay);
        v.maxTotal = QString::fromLatin1(c.total);
        v.lanes = QString::fromLatin1(c.lanes);
        v.meetStart = dateBoxText(ahead.addDays(c.startShift), false);
        expectMsg(QString::fromLatin1(c.title), QString::fromLatin1(c.message), vb::OK);
        EXPECT_FALSE(saveMeetSetup(v)) << c.message;
        promptsSoFar();
    }
    // A total of 0 empties all three limits; a meet in the past is asked about, and No stores nothing.
    MeetSetupValues v = base;
    v.maxIndiv = QStringLiteral("5");
    v.maxTotal = QStringLiteral("0");
    v.meetStart = v.meetEnd = dateBoxText(QDate::currentDate().addDays(-1), false);
    // The question shows the full year although the boxes hold two digits. Start and end are both
    // yesterday, so the same text fills both places.
    const QString past = QDate::currentDate().addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
    expectMsg(L(m::ReminderTitle), L(m::PastDates).arg(past, past), vb::No);
    EXPECT_FALSE(saveMeetSetup(v));
    // The limits were emptied before the question about past dates was asked, so they stay empty
    // in v even though the save was refused.
    EXPECT_EQ(v.maxIndiv + v.maxRelay + v.maxTotal, QString());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM meet")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM printers")).toInt(), 0);
}

// The row is uneven on purpose, with a lower-case state, short fixed-width texts and NULL flags,
// to show what loading makes of such values.
TEST_F(MeetSetupTest, LoadShowsTheStoredRow)
{
    db().execute(
        QStringLiteral("INSERT INTO meet (NAMEE, STATE, EVENTLIMITS, SURCHARGES, MEETTYPE, TIMEHEAT, "
                       "COURSE, COURSEORDER, START, USESINCEDATE, ENFORCEQTIMES, MINIQTIMEFORNONCONFORM) "
                       "VALUES ('Stored', 'tx', '0506', ?, 3, '2', 'S', 'SO', ?, ?, NULL, NULL)"),
        {QStringLiteral("2.75  1           "), QDateTime(QDate(2012, 3, 5), QTime(0, 0)),
         QDateTime(QDate(2030, 1, 1), QTime(0, 0))});
    db().execute(QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES ('Gone', 'DMP ON LPT2:')"));
    setupValue(SetupDateFormat) = QStringLiteral("1");
    savesetup(meetState().SetupValues);
    MeetSetupValues v;
    loadMeetSetup(v);
    EXPECT_EQ(v.state, QStringLiteral("TX"));
    // The limits are cut from 0506 two characters at a time: 05 gives 5, 06 gives 6, and nothing
    // is left for the total. The surcharges are cut the same way, six characters at a time, and 1
    // is completed to 1.00.
    EXPECT_EQ(QStringList({v.maxIndiv, v.maxRelay, v.maxTotal}), QStringList({"5", "6", ""}));
    EXPECT_EQ(QStringList({v.teamSurcharge, v.facilitySurcharge, v.athleteSurcharge}),
              QStringList({"2.75", "1.00", ""}));
    EXPECT_EQ(v.meetType, 3);
    EXPECT_EQ(v.dataType, 2);
    EXPECT_EQ(v.poolLength, 2);
    EXPECT_EQ(v.courseOrder, QStringLiteral("SO"));
    // 5 March 2012 shown day first, as the setup value was set to 1 before loading.
    EXPECT_EQ(v.meetStart, QStringLiteral("05/03/12"));
    EXPECT_EQ(v.useSince, QStringLiteral("01/01/30")) << "1 January 2030 is a date";
    // Only 1 January 1930, the value of an empty box, shows the empty mask.
    db().execute(QStringLiteral("UPDATE meet SET USESINCEDATE = ?"),
                 {QDateTime(QDate(1930, 1, 1), QTime(0, 0))});
    MeetSetupValues empty;
    loadMeetSetup(empty);
    EXPECT_EQ(empty.useSince, QStringLiteral("__/__/__"));
    // The two NULL columns do not give the same result: ENFORCEQTIMES counts as on and
    // MINIQTIMEFORNONCONFORM as off.
    EXPECT_TRUE(v.enforce);
    EXPECT_FALSE(v.minQTime);
    // The stored printer Gone is not installed, so the first installed one is shown. The label
    // printer text DMP ON LPT2: is not installed either, yet it is kept as stored.
    EXPECT_EQ(v.primaryPrinterText(), QStringLiteral("Office Laser"));
    EXPECT_EQ(v.labelPrinterText(), QStringLiteral("DMP ON LPT2:"));
    EXPECT_EQ(setupValue(SetupCourseText), QStringLiteral("25 METER"));
}

// "&Scoring Preferences" shows the Scoring screen modally, setting nothing before.
TEST_F(MeetSetupTest, ScoringPreferencesShowsTheScoringScreen)
{
    // SetUp registers the meet windows but not the scoring ones, so without this line the button
    // would have no screen to open.
    registerScoringWindows();
    storeMeet();
    bool shown = false;
    onModal(QStringLiteral("meetsetup"), [&](QWidget* setup) {
        // Registered from within the outer script and before the click, since the click does not
        // return until the scoring screen has been closed again.
        onModal(QStringLiteral("frmscoring"), [&](QWidget*) {
            shown = true;
            EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("1"));
            EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QString());
            click(QStringLiteral("cmdexit"));
        });
        click(QStringLiteral("CmdScore"));
        // close() would run OK and raise the course question, which is not scripted here.
        static_cast<BaseWindow*>(setup)->unloadWindow();
    });
    qint16 flag = 0;
    form<meetsetup>()->Loader(flag);
    // Without this check the test would pass even if the button did nothing, as the inner
    // expectations would never run.
    EXPECT_TRUE(shown);
}

} // namespace
