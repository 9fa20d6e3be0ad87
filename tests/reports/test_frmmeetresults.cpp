#include "resultsfixture.h"

#include "common/printreport.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "reports/meetresultsscreen.h"
#include "reports/resultreports.h"
#include "reports/ui/frmmeetresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A small meet of events 1-40 (timed finals, three girls in event 1) and the screen as the main
// menu's "&Meet Results" shows it.
class MeetResultsScreenTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // The run's table of reports is the program's: put back as it was after each test.
        for (const QString& name : resultsReportNames())
            m_reports.insert(name, resultsReport(name));
        registerReportWindows();
        for (qint16 n = 1; n <= 40; ++n)
            addEvent(n, n % 2 ? "GIRLS" : "BOYS", 50, "FREE");
        threeGirls(1);
        m_preview = installReportPreview([this](const QString& p, qint16, qint16) { printed = p; });
    }
    void TearDown() override
    {
        installReportPreview(m_preview);
        ResultsTest::TearDown();
        for (auto it = m_reports.cbegin(); it != m_reports.cend(); ++it)
            setResultsReport(it.key(), it.value());
    }

    frmmeetresults* openScreen()
    {
        EXPECT_TRUE(WindowRegistry::open(QStringLiteral("mnuMeetResults"), QStringLiteral("&Meet Results")));
        settle();
        return qobject_cast<frmmeetresults*>(WindowRegistry::find(QStringLiteral("frmmeetresults")));
    }
    QString& stored() { return setupValue(SetupResultsOptions); }
    QString at(int position, int length = 1) { return stored().mid(position - 1, length); }
    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) { return find<QWidget>(name)->isEnabled(); }
    bool shown(const QString& name) { return !find<QWidget>(name)->isHidden(); }
    QStringList items(const QString& name)
    {
        QStringList out;
        if (auto* c = find<QComboBox>(name))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        return out;
    }
    int index(const QString& name) { return find<QComboBox>(name)->currentIndex(); }
    // Types over the whole text in one stroke, as a director does who selects it and types.
    void typeOver(const QString& name, const QString& text)
    {
        auto* e = find<QLineEdit>(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        settle();
    }
    // The setup file as saved.
    QStringList savedSetup()
    {
        QStringList values = meetState().SetupValues;
        getsetup(values);
        return values;
    }
    qint16 sequence(const QString& name, const QList<int>& events)
    {
        const qint16 sid =
            static_cast<qint16>(value(QStringLiteral("SELECT COALESCE(MAX(sid), 0) + 1 FROM sequences")).toInt());
        exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (?, ?, 1)"), {sid, name});
        int order = 0;
        for (int e : events)
            exec(QStringLiteral("INSERT INTO allsequences (Sequ, \"ORDER\", evnum, PF) VALUES (?, ?, ?, 'F')"),
                 {sid, ++order, e});
        return sid;
    }

private:
    ReportPreviewHandler m_preview;
    QHash<QString, ResultsReportProc> m_reports;
};

} // namespace

TEST_F(MeetResultsScreenTest, TheMenuShowsTheScreenModelessAndOnceWithItsChoices)
{
    frmmeetresults* w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Meet Results"));
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(textOf(QStringLiteral("Label18")), QStringLiteral("(Highest event #: 40)"));
    EXPECT_TRUE(checked(QStringLiteral("opttype(1)")));
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("opttype(7)")), nullptr);
    EXPECT_FALSE(shown(QStringLiteral("chkHTML")));
    EXPECT_FALSE(shown(QStringLiteral("frmsingle")));
    EXPECT_EQ(textOf(QStringLiteral("combohowmany")), QStringLiteral("ALL"));
    EXPECT_EQ(items(QStringLiteral("combohowmany")).size(), 100);
    EXPECT_EQ(items(QStringLiteral("combosplits")),
              QStringList({"No Splits", "Subtracted Splits", "Cumulative Splits", "BOTH Splits"}));
    EXPECT_EQ(textOf(QStringLiteral("cmdprint")), QStringLiteral("&Print/Preview"));
    // Teams: name in 30, id in 10, by name.
    EXPECT_EQ(items(QStringLiteral("comboteam")),
              QStringList({"ALL TEAMS", QStringLiteral("Dolphins").leftJustified(30) + QStringLiteral("2").leftJustified(10),
                           QStringLiteral("Sharks").leftJustified(30) + QStringLiteral("1").leftJustified(10),
                           QStringLiteral("UNATTACHED").leftJustified(30) + QStringLiteral("3").leftJustified(10)}));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("comboteam"))->font().family(), QStringLiteral("Courier New"));

    // Shown again: the same window with what the director chose.
    check(QStringLiteral("chkEXH"));
    EXPECT_EQ(openScreen(), w);
    EXPECT_TRUE(checked(QStringLiteral("chkEXH")));
}

TEST_F(MeetResultsScreenTest, TheRangeBoxesKeepTheirRules)
{
    frmmeetresults* w = openScreen();
    struct Case {
        const char* box;
        const char* typed; // nullptr: emptied
        const char* shows;
        const char* stored;
        int beeps;
    } cases[] = {
        {"txtstartnum", "7", "7", "7  ", 0},  {"txtstartnum", "55", "1", "1  ", 0},
        {"txtstartnum", nullptr, "1", "1  ", 0}, {"txtendnum", "9", "9", "  9", 0},
        {"txtendnum", "41", "", "   ", 1},    {"txtstartnum", "12", "12", "12 ", 0},
        {"txtendnum", "5", "5", "  5", 0}, // an end below the start is kept
    };
    for (const Case& c : cases) {
        const QString box = QString::fromLatin1(c.box);
        const int beeps = w->beepCount;
        if (c.typed)
            typeOver(box, QString::fromLatin1(c.typed));
        else
            type(box, QString());
        EXPECT_EQ(textOf(box), QString::fromLatin1(c.shows)) << c.box << " " << (c.typed ? c.typed : "");
        EXPECT_EQ(at(box == QLatin1String("txtstartnum") ? 9 : 12, 3), QString::fromLatin1(c.stored)) << c.box;
        EXPECT_EQ(w->beepCount - beeps, c.beeps) << c.box;
    }
}

TEST_F(MeetResultsScreenTest, DualMeetByMouseForcesItsChoicesAndKeepsTwentyFourPlaces)
{
    stored() = QStringLiteral("11111111  1 40") + QString(21, QLatin1Char('0'));
    openScreen();
    check(QStringLiteral("chkages"));
    check(QStringLiteral("chkgender"));
    check(QStringLiteral("chkoneevent"));
    expectMsg(QStringLiteral("Reminder:"), QStringLiteral("Results may be printed by heat for TIMED FINAL events only."),
              vb::OK);
    check(QStringLiteral("chkheatresults"));
    click(QStringLiteral("optcolumn(3)"));
    EXPECT_EQ(at(20) + at(18) + at(21) + at(22), QStringLiteral("1111"));

    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(meetresultsmsg::DualMeet), vb::OK);
    click(QStringLiteral("opttype(6)"));
    for (const char* box : {"chkages", "chkgender", "chkoneevent", "chkheatresults"})
        EXPECT_FALSE(checked(QString::fromLatin1(box))) << box;
    EXPECT_EQ(at(20) + at(18) + at(21) + at(22), QStringLiteral("0000"));
    EXPECT_TRUE(checked(QStringLiteral("optinclude(1)")));
    EXPECT_TRUE(checked(QStringLiteral("optcolumn(1)")));
    EXPECT_FALSE(enabled(QStringLiteral("framecolumn")));
    EXPECT_EQ(at(1), QStringLiteral("6"));
    EXPECT_EQ(textOf(QStringLiteral("combohowmany")), QStringLiteral("24"));
    choose(QStringLiteral("combohowmany"), QStringLiteral("30"));
    EXPECT_EQ(textOf(QStringLiteral("combohowmany")), QStringLiteral("24"));
    // A box checked while the type stands clears itself again.
    click(QStringLiteral("chkages"));
    EXPECT_FALSE(checked(QStringLiteral("chkages")));
    EXPECT_EQ(at(20), QStringLiteral("0"));
}

TEST_F(MeetResultsScreenTest, ApFormatInAMeetWithPrelimsAndFinals)
{
    exec(QStringLiteral("UPDATE events SET DESC = '5' WHERE EVENTNUM = 2"));
    openScreen();
    EXPECT_TRUE(enabled(QStringLiteral("optinclude(2)")));
    click(QStringLiteral("optinclude(2)"));
    EXPECT_EQ(at(5), QStringLiteral("2"));
    check(QStringLiteral("chkcapitalize"));
    click(QStringLiteral("optteam(1)"));
    EXPECT_FALSE(enabled(QStringLiteral("chkteamscores")));

    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(meetresultsmsg::ApFormat), vb::OK);
    click(QStringLiteral("ChkAPFormat"));
    EXPECT_EQ(textOf(QStringLiteral("combohowmany")), QStringLiteral("6"));
    EXPECT_TRUE(checked(QStringLiteral("optinclude(3)")));
    EXPECT_FALSE(enabled(QStringLiteral("optinclude(1)")));
    EXPECT_EQ(at(5), QStringLiteral("2")); // the Times group stores on the mouse only
    EXPECT_TRUE(checked(QStringLiteral("optcolumn(1)")));
    EXPECT_FALSE(checked(QStringLiteral("chkcapitalize")));
    EXPECT_FALSE(checked(QStringLiteral("ChkCapTeams")));
    EXPECT_TRUE(checked(QStringLiteral("optteam(2)")));
    EXPECT_TRUE(enabled(QStringLiteral("chkteamscores")));

    // Unchecked: the team scores go back off.
    check(QStringLiteral("chkteamscores"));
    click(QStringLiteral("ChkAPFormat"));
    EXPECT_FALSE(checked(QStringLiteral("chkteamscores")));
    EXPECT_FALSE(enabled(QStringLiteral("chkteamscores")));
}

TEST_F(MeetResultsScreenTest, AMastersMeetOffersUsmsWhichKeepsEvenAndOdd)
{
    meetState().MastersMeet = -1;
    stored() = QStringLiteral("111111110  1  1  11111111111111111") ;
    openScreen();
    EXPECT_TRUE(enabled(QStringLiteral("chkUSMS")));
    EXPECT_FALSE(checked(QStringLiteral("chkheatresults")));
    EXPECT_FALSE(enabled(QStringLiteral("chkheatresults")));
    EXPECT_TRUE(checked(QStringLiteral("chkUSMS")));
    check(QStringLiteral("chkUSMS"), false);
    click(QStringLiteral("optnumbers(3)"));
    EXPECT_EQ(at(4), QStringLiteral("3"));
    click(QStringLiteral("chkUSMS"));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    EXPECT_EQ(at(19), QStringLiteral("1"));
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("The USMS MASTERS FORMAT must use EVEN AND ODD events"), vb::OK);
    click(QStringLiteral("optnumbers(2)"));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    EXPECT_EQ(at(4), QStringLiteral("1"));
}

TEST_F(MeetResultsScreenTest, TheChoosersFollowTheMouseButTheCompetitorsAlsoTheKeyboard)
{
    openScreen();
    press(QStringLiteral("opttype(2)"), Qt::Key_Space);
    EXPECT_TRUE(checked(QStringLiteral("opttype(2)")));
    EXPECT_FALSE(shown(QStringLiteral("framesingleteam")));
    EXPECT_TRUE(shown(QStringLiteral("Frame1")));
    press(QStringLiteral("opttype(5)"), Qt::Key_Space);
    EXPECT_FALSE(shown(QStringLiteral("framesingleteam")));

    click(QStringLiteral("opttype(2)"));
    EXPECT_TRUE(shown(QStringLiteral("framesingleteam")));
    EXPECT_FALSE(shown(QStringLiteral("Frame1")));
    EXPECT_EQ(textOf(QStringLiteral("framesingleteam")), QStringLiteral("Single Team Results"));
    EXPECT_TRUE(shown(QStringLiteral("Label11")));
    EXPECT_FALSE(shown(QStringLiteral("Label12")));
    click(QStringLiteral("cmdcancel"));
    EXPECT_TRUE(shown(QStringLiteral("Frame1")));
    EXPECT_TRUE(checked(QStringLiteral("opttype(1)")));

    click(QStringLiteral("opttype(5)"));
    EXPECT_EQ(textOf(QStringLiteral("framesingleteam")), QStringLiteral("Team Summary"));
    EXPECT_TRUE(shown(QStringLiteral("Label12")));
    click(QStringLiteral("cmdcancel"));

    EXPECT_FALSE(enabled(QStringLiteral("opttype(8)"))); // no divisions

    click(QStringLiteral("opttype(10)"));
    EXPECT_TRUE(shown(QStringLiteral("Frame9")));
    EXPECT_EQ(at(1, 2), QStringLiteral("10"));
    click(QStringLiteral("opttype(4)"));
    EXPECT_FALSE(shown(QStringLiteral("Frame9")));
    EXPECT_EQ(at(1, 2), QStringLiteral("40"));

    press(QStringLiteral("opttype(3)"), Qt::Key_Space);
    EXPECT_TRUE(shown(QStringLiteral("frmsingle")));
    EXPECT_FALSE(shown(QStringLiteral("Frame1")));
    EXPECT_EQ(textOf(QStringLiteral("Text1")), QStringLiteral("Enter Name or Code #"));
}

TEST_F(MeetResultsScreenTest, TheCompetitorLookupBindsWhatIsTypedAndPrintsThatAthlete)
{
    const qint32 johnson = athlete(QStringLiteral("First"), QStringLiteral("Johnson"));
    athlete(QStringLiteral("Sam"), QStringLiteral("Sonny"), 2);
    athlete(QStringLiteral("Pat"), QStringLiteral("O'Brien"));
    athlete(QStringLiteral("Al"), QStringLiteral("Per%cent_"));
    exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, unat) "
                        "VALUES (12, 'Twelve', 'Dozen', '10', 'F', 2, 0)"));
    result(johnson, 3, "29.50", 1, 1, 4);
    openScreen();
    typeOver(QStringLiteral("txtstartnum"), QStringLiteral("1"));
    typeOver(QStringLiteral("txtendnum"), QStringLiteral("40"));
    click(QStringLiteral("opttype(3)"));
    const auto item = [](const char* name, qint32 id) {
        return QString::fromLatin1(name).leftJustified(40) + QString::number(id).leftJustified(10);
    };
    const auto lookup = [&](const QString& text) {
        typeOver(QStringLiteral("Text1"), text);
        press(QStringLiteral("Text1"), Qt::Key_Tab);
        return items(QStringLiteral("combonames"));
    };
    EXPECT_EQ(lookup(QStringLiteral("son")),
              QStringList({item("JOHNSON, FIRST SHARKS", johnson),
                           item("SONNY, SAM DOLPHINS", johnson + 1)}));
    EXPECT_EQ(index(QStringLiteral("combonames")), 0);
    EXPECT_EQ(lookup(QStringLiteral("12abc")), QStringList({item("DOZEN, TWELVE DOLPHINS", 12)}));
    EXPECT_EQ(lookup(QStringLiteral("o'brien")), QStringList({item("O'BRIEN, PAT SHARKS", johnson + 2)}));
    EXPECT_EQ(lookup(QStringLiteral("%c")), QStringList({item("PER%CENT_, AL SHARKS", johnson + 3)}));
    expectMsg(QString(), QStringLiteral("No such name!"), vb::OK);
    EXPECT_EQ(lookup(QStringLiteral("zzz")), QStringList({item("PER%CENT_, AL SHARKS", johnson + 3)}));
    expectMsg(QString(), QStringLiteral("no such code number"), vb::OK);
    lookup(QStringLiteral("9999"));
    verifyPrompts();

    // "P&rint": the results of the chosen athlete alone.
    lookup(QStringLiteral("johnson"));
    click(QStringLiteral("cmdprintt"));
    EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarnmeetres1"));
    EXPECT_FALSE(column(QStringLiteral("NAMEE")).filter(QStringLiteral("Johnson"), Qt::CaseInsensitive).isEmpty());
    EXPECT_TRUE(column(QStringLiteral("NAMEE")).filter(QStringLiteral("Ann1")).isEmpty());

    // Cancel straight after typing looks nothing up.
    typeOver(QStringLiteral("Text1"), QStringLiteral("qqq"));
    click(QStringLiteral("cmdcancell"));
    EXPECT_FALSE(shown(QStringLiteral("frmsingle")));
    EXPECT_TRUE(shown(QStringLiteral("Frame1")));
    EXPECT_TRUE(checked(QStringLiteral("opttype(1)")));
}

TEST_F(MeetResultsScreenTest, PrintPreviewHandsTheChoicesToTheRunAndTakesBackTheRange)
{
    exec(QStringLiteral("DELETE FROM events WHERE EVENTNUM > 2"));
    threeGirls(2);
    openScreen();
    typeOver(QStringLiteral("txtstartnum"), QStringLiteral("1"));
    typeOver(QStringLiteral("txtendnum"), QStringLiteral("1"));
    check(QStringLiteral("chkgender"));
    click(QStringLiteral("cmdprint"));
    // What the screen stored before the print outlives the run's reading of the setup file.
    EXPECT_EQ(at(18), QStringLiteral("1"));
    EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarnmeetres1"));
    EXPECT_EQ(column(QStringLiteral("NAMEE")).filter(QStringLiteral("Ann1"), Qt::CaseInsensitive).size(), 1);
    EXPECT_TRUE(column(QStringLiteral("NAMEE")).filter(QStringLiteral("Ann2"), Qt::CaseInsensitive).isEmpty());

    // Publication order: the run prints every event and shows the range it took.
    printed.clear();
    expectMsg(QStringLiteral("Information:"), QString::fromLatin1(meetresultsmsg::Publication), vb::OK);
    click(QStringLiteral("optnumbers(5)"));
    EXPECT_FALSE(enabled(QStringLiteral("txtstartnum")));
    click(QStringLiteral("cmdprint"));
    EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarnmeetres1"));
    EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("1"));
    EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QStringLiteral("2"));
    EXPECT_EQ(at(12, 3), QStringLiteral("  2"));
    EXPECT_EQ(column(QStringLiteral("NAMEE")).filter(QStringLiteral("Ann2"), Qt::CaseInsensitive).size(), 1);
}

// A morning session of prelims made from the screen's own sequence button and sent to the media from
// it: the session's prelims with their places, not the final's, and no event of another session.
TEST_F(MeetResultsScreenTest, AMorningSessionsPrelimsGoToTheMediaWithTheirOwnPlaces)
{
    registerSessionWindows();
    exec(QStringLiteral("UPDATE events SET rounds = CASE EVENTNUM WHEN 2 THEN 'P/F' ELSE 'F' END, "
                        "DESC = CASE EVENTNUM WHEN 2 THEN '4' ELSE '1' END"));
    result(athlete("Kay", "Pre", 1, "10", "M"), 2, "31.00", 2, 1, 4, {{"PRELIMTIME", "40.00"}, {"PRELIMPLACE", 1}});
    result(athlete("Lou", "Pre", 1, "10", "M"), 2, "30.00", 1, 1, 5, {{"PRELIMTIME", "41.00"}, {"PRELIMPLACE", 2}});
    openScreen();
    onModal(QStringLiteral("FrmSetSequences"), [this](QWidget*) {
        createSession(QStringLiteral("MORNING"));
        doubleClickCell(QStringLiteral("TDBGridEvents"), 1, 0); // the prelims of event 2
        click(QStringLiteral("CmdExit"));
    });
    click(QStringLiteral("cmdsequence"));
    const QStringList sessions = items(QStringLiteral("ComboSequences")).filter(QStringLiteral("MORNING"));
    ASSERT_EQ(sessions.size(), 1);
    choose(QStringLiteral("ComboSequences"), sessions.first());
    click(QStringLiteral("optnumbers(4)"));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(meetresultsmsg::ApFormat), vb::OK);
    click(QStringLiteral("ChkAPFormat"));
    check(QStringLiteral("chkteamscores"), false);
    click(QStringLiteral("optinclude(2)"));
    const QString file = path(QStringLiteral("Morning"));
    answerSaveFile(file);
    expectMsg(QStringLiteral("AP Results"), QStringLiteral("File saved as ") + file + QStringLiteral(".txt"), vb::OK);
    click(QStringLiteral("cmdprint"));
    verifyPrompts();
    QFile f(file + QStringLiteral(".txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("Spring Open 03/15/2024\r\n \r\n \r\nBOYS 9-10 50Y FREE:\r\n"
                             " 1. Kay Pre, Sharks 40.00;  2. Lou Pre, Sharks 41.00; \r\n"));
}

TEST_F(MeetResultsScreenTest, TheSpecialReportsRunFromTheirTypes)
{
    exec(QStringLiteral("INSERT INTO records (EVENT, NAMEE, TIME, FIRST, LAST, TEAM) "
                         "VALUES (1, 'Pool', '31.00', 'Old', 'Mark', 'SHK')"));
    openScreen();
    typeOver(QStringLiteral("txtstartnum"), QStringLiteral("1"));
    typeOver(QStringLiteral("txtendnum"), QStringLiteral("2"));

    click(QStringLiteral("opttype(9)"));
    click(QStringLiteral("cmdprint"));
    EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarnbrokenrecords"));
    EXPECT_GT(meetState().MeetDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM generic")).toInt(), 0);

    printed.clear();
    click(QStringLiteral("opttype(4)"));
    click(QStringLiteral("cmdprint"));
    EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarnsummary2"));

    printed.clear();
    click(QStringLiteral("opttype(10)"));
    choose(QStringLiteral("comboteams"), QStringLiteral("Dolphins").leftJustified(30) + QStringLiteral("2").leftJustified(10));
    expectMsg(QString(), QStringLiteral("No DQ's to report."), vb::OK);
    click(QStringLiteral("cmdprint"));
    EXPECT_TRUE(printed.isEmpty());
    verifyPrompts();

    // The dual-meet sheet of the two attached teams.
    printed.clear();
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(meetresultsmsg::DualMeet), vb::OK);
    click(QStringLiteral("opttype(6)"));
    click(QStringLiteral("cmdprint"));
    EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarndual"));
    verifyPrompts();
    for (const QString& name : resultsReportNames()) {
        if (name != QLatin1String("HTMLReport")) {
            EXPECT_TRUE(static_cast<bool>(resultsReport(name))) << name.toStdString();
        }
    }
}

TEST_F(MeetResultsScreenTest, TheOpeningReadsTheStoredStringStepByStep)
{
    struct Case {
        const char* stored;
        const char* checkedControls;   // space-separated, expected checked
        const char* uncheckedControls; // expected not checked
        const char* start;
        const char* end;
    } cases[] = {
        // A blank type names no report type: the default string, events 1 to 1, "Team NAME".
        {"   ", "opttype(1) optcolumn(1) optnumbers(1) optinclude(1) chkcapitalize chkrelaynames optteam(2)",
         "chkages chkrecords chkEXH ChkPoints", "1", "1"},
        // "1" alone: every missing position reads "1".
        {"1", "optcolumn(1) chkcapitalize chkages chkrecords chkEXH ChkLastFirst ChkPoints ChkCapTeams optteam(1)",
         "", "1", ""},
        // A stored type 4 still opens on Complete Meet Results.
        {"41321010 12 20   11010111111100101", "opttype(1) optcolumn(3) optnumbers(2) chkrelaynames ChkPoints optteam(2)",
         "chkcapitalize ChkCapTeams chkages chkUSMS", "12", "20"},
        // "5" in a check-box position: the default from there on.
        // Controls set before keep their values, the rest their created state (Records checked).
        {"11211511 12 20   11010111111100101", "optcolumn(2) chkrecords optteam(2)", "chkcapitalize chkages", "",
         ""},
    };
    for (const Case& c : cases) {
        WindowRegistry::unloadAll();
        stored() = QString::fromLatin1(c.stored);
        openScreen();
        for (const QString& n : QString::fromLatin1(c.checkedControls).split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(checked(n)) << c.stored << " " << n.toStdString();
        for (const QString& n : QString::fromLatin1(c.uncheckedControls).split(' ', Qt::SkipEmptyParts))
            EXPECT_FALSE(checked(n)) << c.stored << " " << n.toStdString();
        EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QString::fromLatin1(c.start)) << c.stored;
        EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QString::fromLatin1(c.end)) << c.stored;
        EXPECT_TRUE(checked(QStringLiteral("opttype(1)")));
    }
    // "2" greys a box.
    WindowRegistry::unloadAll();
    stored() = QStringLiteral("11111111  1  1  1   1      2");
    openScreen();
    EXPECT_EQ(find<QCheckBox>(QStringLiteral("chkcuts"))->checkState(), Qt::PartiallyChecked);
}

TEST_F(MeetResultsScreenTest, OpeningStatesFollowTheMeet)
{
    // A high school meet with divisions and prelim-final events.
    meetState().MeetTypeCode = 2;
    exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM) VALUES (2, 1)"));
    exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM) VALUES (2, 2)"));
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("chkages")), QStringLiteral("Grade"));
    EXPECT_TRUE(enabled(QStringLiteral("opttype(8)")));
    EXPECT_EQ(items(QStringLiteral("comboDIV")), QStringList({"2"}));
    EXPECT_FALSE(enabled(QStringLiteral("optinclude(2)")));
    EXPECT_FALSE(enabled(QStringLiteral("chkUSMS")));
    EXPECT_TRUE(enabled(QStringLiteral("chkheatresults")));
    click(QStringLiteral("opttype(8)"));
    EXPECT_TRUE(shown(QStringLiteral("Frame7")));
    click(QStringLiteral("cmdcancelDIV"));
    EXPECT_FALSE(shown(QStringLiteral("Frame7")));
    EXPECT_TRUE(checked(QStringLiteral("opttype(1)")));

    // Without divisions and teams.
    WindowRegistry::unloadAll();
    meetState().MeetTypeCode = 1;
    exec(QStringLiteral("DELETE FROM divisions"));
    exec(QStringLiteral("DELETE FROM teams"));
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("chkages")), QStringLiteral("Age"));
    EXPECT_FALSE(enabled(QStringLiteral("opttype(8)")));
    EXPECT_EQ(items(QStringLiteral("comboDIV")), QStringList({"0"}));
    EXPECT_EQ(items(QStringLiteral("comboteam")), QStringList({"ALL TEAMS"}));
    EXPECT_EQ(index(QStringLiteral("comboteam")), -1);
    EXPECT_EQ(index(QStringLiteral("comboteams")), -1);
}

TEST_F(MeetResultsScreenTest, TheStoredSequenceIsRestoredOrDroppedAndStoredAtTheExit)
{
    const qint16 day1 = sequence(QStringLiteral("Day 1"), {3, 1});
    setupValue(SetupActiveSequenceId) = QString::number(day1);
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")).left(40).trimmed(), QStringLiteral("Day 1"));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(4)")));
    EXPECT_FALSE(enabled(QStringLiteral("txtstartnum")));
    EXPECT_EQ(form<frmmeetresults>()->screen().SequenceEventCount, 2);
    // Team summaries refuse a sequence.
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Cannot use a sequence for team summaries"), vb::OK);
    click(QStringLiteral("opttype(4)"));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    choose(QStringLiteral("ComboSequences"), QStringLiteral("NO SEQUENCE USED"));
    expectMsg(QString(), QStringLiteral("Choose Sequence First"), vb::OK);
    click(QStringLiteral("optnumbers(4)"));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    press(QStringLiteral("cmdexit"), Qt::Key_Escape);
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QString::number(day1));

    // An id no sequence carries: left as it was.
    setupValue(SetupActiveSequenceId) = QStringLiteral("77");
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), QStringLiteral("NO SEQUENCE USED"));
    click(QStringLiteral("cmdexit"));
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("77"));
    EXPECT_EQ(setupValue(SetupResultsSequence), QStringLiteral("NO SEQUENCE USED"));

    // A sequence without rounds: told, dropped, and "0" at the exit.
    const qint16 empty = sequence(QStringLiteral("Empty"), {});
    setupValue(SetupActiveSequenceId) = QString::number(empty);
    expectMsg(QString(), QStringLiteral("Event Sequence not found.  Create an Event sequence first."), vb::OK);
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), QStringLiteral("NO SEQUENCE USED"));
    click(QStringLiteral("cmdexit"));
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("0"));
}

TEST_F(MeetResultsScreenTest, EscapeAndTheCloseBoxStoreAndSaveButTheProgramsExitDoesNot)
{
    stored() = QString();
    openScreen();
    expectMsg(QStringLiteral("Brief Help..."), QString::fromLatin1(meetresultsmsg::Help), vb::OK);
    press(QStringLiteral("chkDQ"), Qt::Key_F1);
    verifyPrompts();
    // Enter moves on as Tab does.
    press(QStringLiteral("txtstartnum"), Qt::Key_Return);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_NE(QApplication::focusWidget()->objectName(), QStringLiteral("txtstartnum"));
    EXPECT_TRUE(WindowRegistry::find(QStringLiteral("frmmeetresults")));
    check(QStringLiteral("chkDQ"));
    check(QStringLiteral("ChkPoints"));
    choose(QStringLiteral("combosplits"), QStringLiteral("BOTH Splits"));
    click(QStringLiteral("opttype(10)"));
    press(QStringLiteral("chkDQ"), Qt::Key_Escape);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmmeetresults")), nullptr);
    const QString saved = savedSetup().value(SetupResultsOptions);
    EXPECT_EQ(saved.size(), 35);
    EXPECT_EQ(saved.left(3), QStringLiteral("131"));
    EXPECT_EQ(saved.mid(23, 1), QStringLiteral("1"));  // DQ's
    EXPECT_EQ(saved.mid(33, 1), QStringLiteral("1"));  // Points Earned at 34
    EXPECT_EQ(saved.mid(29, 1), QStringLiteral("1"));  // Team INITIALS

    // The close box.
    frmmeetresults* w = openScreen();
    EXPECT_TRUE(checked(QStringLiteral("ChkPoints")));
    EXPECT_EQ(textOf(QStringLiteral("combosplits")), QStringLiteral("BOTH Splits"));
    check(QStringLiteral("chkSCR"));
    w->close();
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmmeetresults")), nullptr);
    EXPECT_EQ(savedSetup().value(SetupResultsOptions).mid(24, 1), QStringLiteral("1"));

    // The program unloading it runs no exit: the choice only the exit stores stays as it was.
    w = openScreen();
    check(QStringLiteral("chkSCR"), false);
    meetState().ScoreDivision = 3;
    EXPECT_TRUE(w->unloadWindow(vb::AppWindows));
    EXPECT_EQ(setupValue(SetupResultsOptions).mid(24, 1), QStringLiteral("1"));
    EXPECT_EQ(meetState().ScoreDivision, 3);
    meetState().ScoreDivision = 0;
}
