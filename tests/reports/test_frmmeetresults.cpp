#include "resultsfixture.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "platform/val.h"
#include "reports/meetresultsscreen.h"
#include "reports/resultreports.h"
#include "reports/ui/frmmeetresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/chromiumdom.h"
#include "support/showcount.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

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

// The progress strip shows while the results are assembled: the screen keeps its size and its buttons
// their places under the director's mouse, print after print.
TEST_F(MeetResultsScreenTest, PrintPreviewKeepsTheScreensSizeAndItsButtonsWhereTheyStand)
{
    exec(QStringLiteral("DELETE FROM events WHERE EVENTNUM > 2"));
    frmmeetresults* w = openScreen();
    ASSERT_TRUE(w);
    settle();
    const QSize size = w->size();
    QWidget* print = find<QWidget>(QStringLiteral("cmdprint"));
    const QPoint at = print->mapTo(w, QPoint(0, 0));
    ShowCount strip(find<QWidget>(QStringLiteral("pb")));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        printed.clear();
        click(QStringLiteral("cmdprint"));
        settle();
        EXPECT_FALSE(printed.isEmpty());
        EXPECT_EQ(strip.shown, run) << "the strip showed during the run";
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(print->mapTo(w, QPoint(0, 0)), at);
    }
}

// A morning session of prelims made from the screen's own sequence button and sent to the media from
// it: the session's prelims with their places, not the final's, under "PRELIM RESULTS", and no event
// of another session.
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
              QStringLiteral("Spring Open 03/15/2024\r\n \r\n \r\nPRELIM RESULTS\r\nBOYS 9-10 50Y FREE:\r\n"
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

namespace
{

// The swims of one pass under its title.
struct Swim {
    int place;
    const char* first;
    const char* time;
};
struct Group {
    int event;
    const char* title;
    std::vector<Swim> swims;
    bool prelims = false; // the media text heads it "PRELIM RESULTS"
};

// Timed finals split into sub age groups, each swimmer of the Sharks, with a prelims/finals event in
// sub groups beside them (so the screen offers every "Times" choice):
// - 1, girls 50 free: 9-10 and 11-12;
// - 2, boys 50 back: 8&UN, 9-10 and 11-12;
// - 3, mixed 100 IM: 9-10 and 11-12, girls and boys in each (each sex placed on its own);
// - 4, girls 100 fly, prelims and finals: 9-10 and 11-12, the finals in the 1:1x, the prelims 1:2x.
class SubGroupsScreenTest : public MeetResultsScreenTest
{
protected:
    void SetUp() override
    {
        MeetResultsScreenTest::SetUp();
        for (const char* t : {"entries", "athletes", "events"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        subEvent(1, "GIRLS", 50, "FREE", "1", {{9, 10}, {11, 12}});
        swim(1, 1, "Amy", "F", "36.00", 1);
        swim(1, 1, "Ada", "F", "36.50", 2);
        swim(1, 2, "Bea", "F", "33.00", 1);
        swim(1, 2, "Bel", "F", "33.50", 2);
        subEvent(2, "BOYS", 50, "BACK", "1", {{0, 8}, {9, 10}, {11, 12}});
        swim(2, 1, "Al", "M", "45.00", 1);
        swim(2, 2, "Ben", "M", "40.00", 1);
        swim(2, 2, "Bob", "M", "40.50", 2);
        swim(2, 3, "Cal", "M", "37.00", 1);
        subEvent(3, "MIXED", 100, "IM", "1", {{9, 10}, {11, 12}});
        swim(3, 1, "Gia", "F", "80.00", 1);
        swim(3, 1, "Gus", "M", "78.00", 1);
        swim(3, 1, "Gem", "F", "81.00", 2);
        swim(3, 2, "Hal", "M", "74.00", 1);
        swim(3, 2, "Hana", "F", "75.00", 1);
        swim(3, 2, "Hep", "M", "76.00", 2);
        subEvent(4, "GIRLS", 100, "FLY", "5", {{9, 10}, {11, 12}});
        swim(4, 1, "Fay", "F", "78.00", 2, "85.00", 1);
        swim(4, 1, "Flo", "F", "77.00", 1, "86.00", 2);
        swim(4, 2, "Ivy", "F", "76.00", 1, "81.00", 1);
        swim(4, 2, "Iris", "F", "76.50", 2, "82.00", 2);
    }

    // An event of sub age groups (low, high), as the sub-age-group window writes it: every row with
    // the whole event's ages, each with its own.
    void subEvent(qint16 event, const char* sex, int distance, const char* stroke, const char* format,
                  std::initializer_list<std::pair<int, int>> groups)
    {
        const QString low = QString::number(groups.begin()->first);
        const QString high = QString::number((groups.end() - 1)->second);
        char letter = 'A';
        for (const auto& [lo, hi] : groups) {
            const QString sub = QString(QLatin1Char(letter++));
            addEvent(event, QString::fromLatin1(sex), distance, QString::fromLatin1(stroke),
                     QString::fromLatin1(format), QStringLiteral("I"), low, high, sub, QStringLiteral("YES"));
            exec(QStringLiteral("UPDATE events SET subLow = ?, subHigh = ?, subagegroup = ?, rounds = ? "
                                "WHERE EVENTNUM = ? AND SUB = ?"),
                 {QString::number(lo), QString::number(hi),
                  lo == 0 ? QStringLiteral("%1&UN").arg(hi) : QStringLiteral("%1-%2").arg(lo).arg(hi),
                  Val(QString::fromLatin1(format)) > 3 ? QStringLiteral("P/F") : QStringLiteral("F"), event, sub});
        }
    }
    // A swimmer of sub group `multi` with a final (or timed final) result and, for a prelims/finals
    // event, a prelims result.
    void swim(qint16 event, int multi, const char* first, const char* sex, const char* finalTime, int finalPlace,
              const char* prelimTime = nullptr, int prelimPlace = 0)
    {
        QVariantMap more{{"MULTI", multi}};
        if (prelimTime) {
            more.insert(QStringLiteral("PRELIMTIME"), QString::fromLatin1(prelimTime));
            more.insert(QStringLiteral("PRELIMPLACE"), prelimPlace);
        }
        result(athlete(QString::fromLatin1(first), QStringLiteral("Swim"), 1, QStringLiteral("10"),
                       QString::fromLatin1(sex)),
               event, QString::fromLatin1(finalTime), finalPlace, 1, ++lane, more);
    }

    // Session "ALL FOUR" made with the screen's sequence button: the session editor's ALL button.
    QString makeSession()
    {
        registerSessionWindows();
        onModal(QStringLiteral("FrmSetSequences"), [this](QWidget*) {
            createSession(QStringLiteral("ALL FOUR"));
            click(QStringLiteral("CmdAllEvents"));
            click(QStringLiteral("CmdExit"));
        });
        click(QStringLiteral("cmdsequence"));
        const QStringList sessions = items(QStringLiteral("ComboSequences")).filter(QStringLiteral("ALL FOUR"));
        EXPECT_EQ(sessions.size(), 1);
        return sessions.value(0);
    }

    // The order and "Times" chosen on the screen by mouse: events 1 to 4, or the session.
    void chooseRun(int order, int include, const QString& session)
    {
        choose(QStringLiteral("ComboSequences"), order == 4 ? session : QStringLiteral("NO SEQUENCE USED"));
        if (order != 4) {
            // The range as typed, while the boxes take it.
            click(QStringLiteral("optnumbers(1)"));
            typeOver(QStringLiteral("txtstartnum"), QStringLiteral("1"));
            typeOver(QStringLiteral("txtendnum"), QStringLiteral("4"));
        }
        if (order == 5)
            expectMsg(QStringLiteral("Information:"), QString::fromLatin1(meetresultsmsg::Publication), vb::OK);
        click(QStringLiteral("optnumbers(%1)").arg(order));
        click(QStringLiteral("optinclude(%1)").arg(include));
    }

    // The stored rows as "title|place|name|time".
    QStringList printedRows() { return trimmedLines({"EVENT", "LANE", "NAMEE", "TIME"}); }

    // The web page of events 1 to 4 in an order (4: the session) and "Times", as the browser shows it.
    QString browserPage(int order, qint16 include, const QString& session)
    {
        MeetResultsOptions o = options(1, 4);
        o.optinclude = include;
        o.optnumbers = static_cast<qint16>(order);
        if (order == 4)
            o.ComboSequences = session;
        webPage(o);
        QString why;
        bool missing = false;
        const QString dom = chromiumDom(path(QStringLiteral("Results.htm")), why, missing);
        EXPECT_FALSE(dom.isEmpty()) << why.toStdString();
        return dom;
    }
    // The swims of a web page as "place|name|time".
    static QStringList pageSwims(const QString& page)
    {
        static const QRegularExpression swim(QStringLiteral("(\\d+)\\s+(\\w+ Swim)\\s+SHK\\s+([0-9:.]+)"));
        QStringList out;
        for (auto it = swim.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            out << m.captured(1) + QLatin1Char('|') + m.captured(2) + QLatin1Char('|') + m.captured(3);
        }
        return out;
    }
};

const Group kGirls1A{1, "GIRLS 9-10 50Y FREE", {{1, "Amy", "36.00"}, {2, "Ada", "36.50"}}};
const Group kGirls1B{1, "GIRLS 11-12 50Y FREE", {{1, "Bea", "33.00"}, {2, "Bel", "33.50"}}};
const Group kBoys2A{2, "BOYS 8&UN 50Y BACK", {{1, "Al", "45.00"}}};
const Group kBoys2B{2, "BOYS 9-10 50Y BACK", {{1, "Ben", "40.00"}, {2, "Bob", "40.50"}}};
const Group kBoys2C{2, "BOYS 11-12 50Y BACK", {{1, "Cal", "37.00"}}};
const Group kMixed3AF{3, "MIXED 9-10 100Y IM", {{1, "Gia", "1:20.00"}, {2, "Gem", "1:21.00"}}};
const Group kMixed3BF{3, "MIXED 11-12 100Y IM", {{1, "Hana", "1:15.00"}}};
const Group kMixed3AM{3, "MIXED 9-10 100Y IM", {{1, "Gus", "1:18.00"}}};
const Group kMixed3BM{3, "MIXED 11-12 100Y IM", {{1, "Hal", "1:14.00"}, {2, "Hep", "1:16.00"}}};
const Group kFinals4A{4, "GIRLS 9-10 100Y FLY", {{1, "Flo", "1:17.00"}, {2, "Fay", "1:18.00"}}};
const Group kPrelims4A{4, "GIRLS 9-10 100Y FLY", {{1, "Fay", "1:25.00"}, {2, "Flo", "1:26.00"}}, true};
const Group kFinals4B{4, "GIRLS 11-12 100Y FLY", {{1, "Ivy", "1:16.00"}, {2, "Iris", "1:16.50"}}};
const Group kPrelims4B{4, "GIRLS 11-12 100Y FLY", {{1, "Ivy", "1:21.00"}, {2, "Iris", "1:22.00"}}, true};

using Groups = std::vector<const Group*>;
Groups operator+(Groups a, const Groups& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The timed finals: every sub group once, the mixed event's girls and then its boys.
const Groups kTimedFinals{&kGirls1A, &kGirls1B, &kBoys2A, &kBoys2B, &kBoys2C,
                          &kMixed3AF, &kMixed3BF, &kMixed3AM, &kMixed3BM};

struct SubGroupCase {
    int order; // 1 "Even and Odd", 2 "Even Only", 3 "Odd Only", 4 "Defined Sequence"
    int include;
    bool media; // "AP Format Results for Media"
    Groups groups;
};
// The media cases come last: the media format, once chosen, keeps "Print All Times" off.
const SubGroupCase kSubGroupCases[] = {
    {1, 1, false, kTimedFinals + Groups{&kFinals4A, &kPrelims4A, &kFinals4B, &kPrelims4B}},
    {1, 3, false, kTimedFinals + Groups{&kFinals4A, &kFinals4B}},
    // A timed final has no prelims.
    {1, 2, false, {&kPrelims4A, &kPrelims4B}},
    {2, 3, false, {&kBoys2A, &kBoys2B, &kBoys2C, &kFinals4A, &kFinals4B}},
    {3, 3, false, {&kGirls1A, &kGirls1B, &kMixed3AF, &kMixed3BF, &kMixed3AM, &kMixed3BM}},
    // The session's rows: 1 F, 2 F, 3 F, 4 P (the whole prelims), 4 F A, 4 F B.
    {4, 1, false, kTimedFinals + Groups{&kPrelims4A, &kPrelims4B, &kFinals4A, &kFinals4B}},
    {4, 3, false, kTimedFinals + Groups{&kFinals4A, &kFinals4B}},
    {4, 2, false, {&kPrelims4A, &kPrelims4B}},
    {1, 3, true, kTimedFinals + Groups{&kFinals4A, &kFinals4B}},
    {1, 2, true, {&kPrelims4A, &kPrelims4B}},
    {3, 3, true, {&kGirls1A, &kGirls1B, &kMixed3AF, &kMixed3BF, &kMixed3AM, &kMixed3BM}},
    {4, 3, true, kTimedFinals + Groups{&kFinals4A, &kFinals4B}},
};

QString swimmer(const Swim& w)
{
    return QString::fromLatin1(w.first) + QStringLiteral(" Swim");
}

// The groups as the documents show them: the stored rows ("title|place|NAME|time"), the paper's
// titles and swims (each title once where it changes) and the web page's swims ("place|name|time").
struct Shown {
    QStringList rows, paper, page;
};
Shown shownAs(const Groups& groups)
{
    Shown out;
    QString lastTitle;
    for (const Group* g : groups) {
        // The prelims after the final of one sub group stand under its title, headed "PRELIMS".
        const QString title = QStringLiteral("Event %1 %2").arg(g->event).arg(QLatin1String(g->title));
        if (title != lastTitle)
            out.paper << title;
        lastTitle = title;
        for (const Swim& w : g->swims) {
            const QString name = swimmer(w).toUpper();
            out.rows << QStringLiteral("%1|%2|%3|%4").arg(QLatin1String(g->title)).arg(w.place).arg(name, w.time);
            out.paper << QStringLiteral("%1 %2  Sharks %3").arg(w.place).arg(name, w.time);
            out.page << QStringLiteral("%1|%2|%3").arg(w.place).arg(swimmer(w), w.time);
        }
    }
    return out;
}

} // namespace

// A timed final split into sub age groups prints every sub group once, each under its own title, and
// a mixed one its girls' groups and then its boys': under "Print Finals Only" as under "Print All
// Times", in every order, printed and in the media text. "Print Prelims Only" prints each sub group of
// the prelims/finals event once, and no timed final. On paper each title stands above its swimmers,
// with nothing overlapping or leaving its box.
TEST_F(SubGroupsScreenTest, EverySubGroupOfATimedFinalPrintsUnderItsOwnTitleInEveryOrder)
{
    openScreen();
    const QString session = makeSession();
    SetReportHeader();
    bool media = false;
    for (const SubGroupCase& c : kSubGroupCases) {
        SCOPED_TRACE(QStringLiteral("order %1, times %2%3")
                         .arg(c.order)
                         .arg(c.include)
                         .arg(c.media ? QStringLiteral(", media") : QString())
                         .toStdString());
        if (c.media && !media) {
            expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(meetresultsmsg::ApFormat), vb::OK);
            click(QStringLiteral("ChkAPFormat"));
            check(QStringLiteral("chkteamscores"), false);
            media = true;
        }
        chooseRun(c.order, c.include, session);
        if (c.media) {
            const QString file = path(QStringLiteral("APResults.txt"));
            answerSaveFile(file);
            expectMsg(QStringLiteral("AP Results"), QStringLiteral("File saved as ") + file, vb::OK);
            click(QStringLiteral("cmdprint"));
            verifyPrompts();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromLatin1(f.readAll());
            QList<std::pair<QString, QStringList>> expected;
            for (const Group* g : c.groups) {
                if (g->prelims)
                    expected.append({QStringLiteral("PRELIM RESULTS"), {}});
                expected.append({QString::fromLatin1(g->title), {}});
                // Each sex of the mixed event is headed, as on paper.
                if (g == &kMixed3AF || g == &kMixed3AM)
                    expected.append({QString::fromLatin1(g == &kMixed3AF ? "GIRLS" : "BOYS"), {}});
                for (const Swim& w : g->swims)
                    expected.last().second << QStringLiteral("%1. %2, Sharks %3").arg(w.place).arg(swimmer(w), w.time);
            }
            EXPECT_EQ(apEvents(text), expected) << text.toStdString();
            continue;
        }
        printed.clear();
        click(QStringLiteral("cmdprint"));
        verifyPrompts();
        EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarnmeetres1"));
        const Shown shown = shownAs(c.groups);
        EXPECT_EQ(printedRows(), shown.rows);
        // The titles and swims on paper, in their order: each once for each time it is printed.
        static const QRegularExpression titleOrSwim(QStringLiteral("^(Event \\d+ |\\d+ .* Sharks )"));
        EXPECT_EQ(layOutResults(QStringLiteral("zarnmeetres1")).lines.filter(titleOrSwim), shown.paper);
    }
}

// The web page takes the same passes: every sub group's swims in their order, in the browser, each
// event under its heading.
TEST_F(SubGroupsScreenTest, TheWebPageShowsEverySubGroupOfATimedFinalInTheBrowser)
{
    openScreen();
    const QString session = makeSession();
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    static const QRegularExpression token(
        QStringLiteral("bgcolor=\"lightblue\">(Event \\d+)|(\\d+)\\s+(\\w+ Swim)\\s+SHK\\s+([0-9:.]+)"));
    const struct {
        int order;
        qint16 include;
        Groups groups;
    } cases[] = {
        {1, 1, kTimedFinals + Groups{&kFinals4A, &kPrelims4A, &kFinals4B, &kPrelims4B}},
        {1, 3, kTimedFinals + Groups{&kFinals4A, &kFinals4B}},
        {4, 3, kTimedFinals + Groups{&kFinals4A, &kFinals4B}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("order %1, times %2").arg(c.order).arg(c.include).toStdString());
        const QString dom = browserPage(c.order, c.include, session);
        QStringList headings, swims, expected;
        for (auto it = token.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            if (m.hasCaptured(1))
                headings << m.captured(1);
            else
                swims << m.captured(2) + QLatin1Char('|') + m.captured(3) + QLatin1Char('|') + m.captured(4);
        }
        for (const Group* g : c.groups)
            for (const Swim& w : g->swims)
                expected << QStringLiteral("%1|%2|%3").arg(w.place).arg(swimmer(w), w.time);
        EXPECT_EQ(swims, expected);
        EXPECT_EQ(headings, QStringList({"Event 1", "Event 2", "Event 3", "Event 4"}));
    }
}

namespace
{
// What a page shows in its order: a heading, or a group's swims.
using PageItem = std::variant<const char*, const Group*>;
} // namespace

// The web page heads every sub group of an event in sub groups with its ages, whenever the sub group
// changes, each list of prelims "PRELIM RESULTS", and a mixed event's girls and boys "GIRLS" and
// "BOYS", as the paper does; each heading stands right above its swims. By range and by session,
// under every "Times", in the browser.
TEST_F(SubGroupsScreenTest, TheWebPageHeadsEachSubGroupPrelimsListAndSexInTheBrowser)
{
    openScreen();
    const QString session = makeSession();
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    const std::vector<PageItem> timedFinals = {
        "Event 1", "9-10",  &kGirls1A, "11-12", &kGirls1B,  "Event 2", "8&UN", &kBoys2A, "9-10",
        &kBoys2B,  "11-12", &kBoys2C,  "Event 3", "9-10", "GIRLS",  &kMixed3AF, "11-12",  &kMixed3BF,
        "9-10",    "BOYS",  &kMixed3AM, "11-12", &kMixed3BM};
    const auto with = [&](std::vector<PageItem> more) {
        std::vector<PageItem> items = timedFinals;
        items.insert(items.end(), more.begin(), more.end());
        return items;
    };
    const std::vector<PageItem> prelims4 = {"Event 4", "9-10",           "PRELIM RESULTS", &kPrelims4A,
                                            "11-12",   "PRELIM RESULTS", &kPrelims4B};
    const struct {
        int order;
        qint16 include;
        std::vector<PageItem> items;
    } cases[] = {
        {1, 1,
         with({"Event 4", "9-10", &kFinals4A, "PRELIM RESULTS", &kPrelims4A, "11-12", &kFinals4B, "PRELIM RESULTS",
               &kPrelims4B})},
        {1, 3, with({"Event 4", "9-10", &kFinals4A, "11-12", &kFinals4B})},
        {1, 2, prelims4},
        // The session's one prelims row of event 4 holds the whole prelims; its finals rows follow.
        {4, 1,
         with({"Event 4", "9-10", "PRELIM RESULTS", &kPrelims4A, "11-12", "PRELIM RESULTS", &kPrelims4B, "Event 4",
               "9-10", &kFinals4A, "11-12", &kFinals4B})},
        {4, 3, with({"Event 4", "9-10", &kFinals4A, "11-12", &kFinals4B})},
        {4, 2, prelims4},
    };
    static const QRegularExpression token(QStringLiteral(
        "bgcolor=\"lightblue\">(Event \\d+)|bgcolor=\"yellow\">([^<]+)<|(\\d+)\\s+(\\w+ Swim)\\s+SHK\\s+([0-9:.]+)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("order %1, times %2").arg(c.order).arg(c.include).toStdString());
        const QString dom = browserPage(c.order, c.include, session);
        QStringList shown, expected;
        for (auto it = token.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            if (m.hasCaptured(1) || m.hasCaptured(2))
                shown << m.captured(m.hasCaptured(1) ? 1 : 2).replace(QLatin1String("&amp;"), QLatin1String("&"));
            else
                shown << m.captured(3) + QLatin1Char('|') + m.captured(4) + QLatin1Char('|') + m.captured(5);
        }
        for (const PageItem& item : c.items) {
            if (const auto* heading = std::get_if<const char*>(&item)) {
                expected << QString::fromLatin1(*heading);
                continue;
            }
            for (const Swim& w : std::get<const Group*>(item)->swims)
                expected << QStringLiteral("%1|%2|%3").arg(w.place).arg(swimmer(w), w.time);
        }
        EXPECT_EQ(shown, expected);
    }
}

// Publication order lists each events row once: an event in sub groups prints each row's own sub
// group, every swimmer once, and leaves the mixed events out; there too a timed final's finals are
// all its times. On paper, laid out without a finding, and on the web page alike. In an A meet every
// pass of a timed final lists the whole event, by its sections: it prints once, each swimmer once
// with his place in his section, under the event's own title.
TEST_F(SubGroupsScreenTest, PublicationOrderPrintsATimedFinalsFinalsAsAllItsTimesAndAnAMeetItsWholeEventOnce)
{
    openScreen();
    SetReportHeader();
    // Girls then boys; 1 and 4 by their distance.
    const struct {
        int include;
        Groups groups;
    } cases[] = {
        {1, {&kGirls1A, &kGirls1B, &kFinals4A, &kPrelims4A, &kFinals4B, &kPrelims4B, &kBoys2A, &kBoys2B, &kBoys2C}},
        {3, {&kGirls1A, &kGirls1B, &kFinals4A, &kFinals4B, &kBoys2A, &kBoys2B, &kBoys2C}},
        {2, {&kPrelims4A, &kPrelims4B}},
    };
    static const QRegularExpression titleOrSwim(QStringLiteral("^(Event \\d+ |\\d+ .* Sharks )"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.include);
        chooseRun(5, c.include, QString());
        click(QStringLiteral("cmdprint"));
        verifyPrompts();
        const Shown shown = shownAs(c.groups);
        EXPECT_EQ(printedRows(), shown.rows);
        EXPECT_EQ(layOutResults(QStringLiteral("zarnmeetres1")).lines.filter(titleOrSwim), shown.paper);

        MeetResultsOptions o = options(1, 4);
        o.optinclude = static_cast<qint16>(c.include);
        o.optnumbers = 5;
        EXPECT_EQ(pageSwims(webPage(o)), shown.page);
    }

    exec(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '', '2', '', '')"));
    exec(QStringLiteral("UPDATE entries SET ABC = 'A'"));
    for (const qint16 include : {3, 1}) {
        SCOPED_TRACE(include);
        MeetResultsOptions o = options(1, 2);
        o.optinclude = include;
        run(o);
        // Each sub group from 1 within the event's one section.
        EXPECT_EQ(
            trimmedLines({"EVENT", "LANE", "NAMEE", "TIME"}),
            QStringList({"GIRLS 9-12 50Y FREE|1|Amy Swim|36.00", "GIRLS 9-12 50Y FREE|2|Ada Swim|36.50",
                         "GIRLS 9-12 50Y FREE|1|Bea Swim|33.00", "GIRLS 9-12 50Y FREE|2|Bel Swim|33.50",
                         "BOYS 12&UN 50Y BACK|1|Al Swim|45.00", "BOYS 12&UN 50Y BACK|1|Ben Swim|40.00",
                         "BOYS 12&UN 50Y BACK|2|Bob Swim|40.50", "BOYS 12&UN 50Y BACK|1|Cal Swim|37.00"}));
    }
}

namespace
{
// A row of the printed results: title, place, name and time.
struct PrintedSwim {
    const char* title;
    int place;
    const char* first;
    const char* time;
};
const char* const kEvent1 = "GIRLS 9-12 50Y FREE";
const char* const kEvent2 = "BOYS 12&UN 50Y BACK";
const char* const kEvent3 = "MIXED 9-12 100Y IM";
} // namespace

// In an A meet, an A-B meet and a masters meet every pass of a timed final lists the whole event: a
// timed final in two sub groups, one in three and a mixed one print once, each swimmer once with his
// place, under the event's own title (its whole age range), under "Print All Times" as under "Print
// Finals Only"; on paper, laid out without a finding, and on the web page alike.
TEST_F(SubGroupsScreenTest, WhereAPassListsTheWholeEventATimedFinalPrintsEachSwimmerOnceUnderItsOwnTitle)
{
    // A meet: one section, each sub group from 1 by time within it (the mixed event's girls, then its
    // boys). A-B meet: each event's slowest swim in B, each sub group of each section (and each sex of
    // the mixed one) from 1. Masters: the whole event placed by time, the mixed one per sex, as the
    // masters save places it.
    const std::vector<PrintedSwim> aMeet = {
        {kEvent1, 1, "Amy", "36.00"},   {kEvent1, 2, "Ada", "36.50"},    {kEvent1, 1, "Bea", "33.00"},
        {kEvent1, 2, "Bel", "33.50"},   {kEvent2, 1, "Al", "45.00"},     {kEvent2, 1, "Ben", "40.00"},
        {kEvent2, 2, "Bob", "40.50"},   {kEvent2, 1, "Cal", "37.00"},    {kEvent3, 1, "Gia", "1:20.00"},
        {kEvent3, 2, "Gem", "1:21.00"}, {kEvent3, 1, "Hana", "1:15.00"}, {kEvent3, 1, "Gus", "1:18.00"},
        {kEvent3, 1, "Hal", "1:14.00"}, {kEvent3, 2, "Hep", "1:16.00"}};
    std::vector<PrintedSwim> abMeet = {
        {kEvent1, 1, "Amy", "36.00"},    {kEvent1, 1, "Bea", "33.00"},   {kEvent1, 2, "Bel", "33.50"},
        {kEvent1, 1, "Ada", "36.50"},    {kEvent2, 1, "Ben", "40.00"},   {kEvent2, 2, "Bob", "40.50"},
        {kEvent2, 1, "Cal", "37.00"},    {kEvent2, 1, "Al", "45.00"},    {kEvent3, 1, "Gia", "1:20.00"},
        {kEvent3, 1, "Hana", "1:15.00"}, {kEvent3, 1, "Gus", "1:18.00"}, {kEvent3, 1, "Hal", "1:14.00"},
        {kEvent3, 2, "Hep", "1:16.00"},  {kEvent3, 1, "Gem", "1:21.00"}};
    const std::vector<PrintedSwim> masters = {
        {kEvent1, 1, "Bea", "33.00"},   {kEvent1, 2, "Bel", "33.50"}, {kEvent1, 3, "Amy", "36.00"},
        {kEvent1, 4, "Ada", "36.50"},   {kEvent2, 1, "Cal", "37.00"}, {kEvent2, 2, "Ben", "40.00"},
        {kEvent2, 3, "Bob", "40.50"},   {kEvent2, 4, "Al", "45.00"},  {kEvent3, 1, "Hana", "1:15.00"},
        {kEvent3, 2, "Gia", "1:20.00"}, {kEvent3, 3, "Gem", "1:21.00"}, {kEvent3, 1, "Hal", "1:14.00"},
        {kEvent3, 2, "Hep", "1:16.00"}, {kEvent3, 3, "Gus", "1:18.00"}};
    const struct {
        const char* meet;
        const std::vector<PrintedSwim>* swims;
    } cases[] = {{"A", &aMeet}, {"A-B", &abMeet}, {"masters", &masters}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meet);
        const QString kind = QString::fromLatin1(c.meet);
        exec(QStringLiteral("DELETE FROM cuts1"));
        exec(QStringLiteral("DELETE FROM agegroups"));
        exec(QStringLiteral("UPDATE entries SET ABC = NULL, MASTERSPLACE = NULL"));
        meetState().MastersMeet = 0;
        meetState().MeetTypeCode = 1;
        if (kind == QLatin1String("A") || kind == QLatin1String("A-B")) {
            exec(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '', ?, '', '')"),
                 {kind == QLatin1String("A") ? QStringLiteral("2") : QStringLiteral("3")});
            exec(QStringLiteral("UPDATE entries SET ABC = 'A' WHERE EVENT <> 4"));
            if (kind == QLatin1String("A-B"))
                exec(QStringLiteral("UPDATE entries SET ABC = 'B' WHERE EID IN (SELECT e.EID FROM entries e "
                                    "WHERE e.EVENT <> 4 AND NOT EXISTS (SELECT 1 FROM entries f WHERE "
                                    "f.EVENT = e.EVENT AND val(f.FINALTIME) > val(e.FINALTIME)))"));
        } else {
            meetState().MastersMeet = -1;
            meetState().MeetTypeCode = 3;
            exec(QStringLiteral("INSERT INTO agegroups (IR, LOW, HI) VALUES ('I', 1, 99)"));
            // Each swimmer's masters place: sex, the group's low age and the place, as the save writes it.
            for (const PrintedSwim& w : masters) {
                const qint32 id = value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = ?"), {w.first}).toInt();
                const QString sex = value(QStringLiteral("SELECT SEX FROM athletes WHERE ID = ?"), {id}).toString();
                exec(QStringLiteral("UPDATE entries SET MASTERSPLACE = ?, FINALPLACE = ? WHERE ATHLETEID = ?"),
                     {sex + QStringLiteral("1").rightJustified(6) + QString::number(w.place).rightJustified(6),
                      w.place, id});
            }
        }
        openScreen();
        if (kind == QLatin1String("masters"))
            check(QStringLiteral("chkUSMS"), false);
        for (const int include : {1, 3}) {
            SCOPED_TRACE(include);
            chooseRun(1, include, QString());
            typeOver(QStringLiteral("txtendnum"), QStringLiteral("3"));
            printed.clear();
            click(QStringLiteral("cmdprint"));
            verifyPrompts();
            QStringList rows, paper, page;
            QString lastTitle;
            for (const PrintedSwim& w : *c.swims) {
                const QString name = QStringLiteral("%1 Swim").arg(QLatin1String(w.first));
                rows << QStringLiteral("%1|%2|%3|%4").arg(QLatin1String(w.title)).arg(w.place).arg(name.toUpper(), w.time);
                if (QLatin1String(w.title) != lastTitle)
                    paper << QStringLiteral("Event %1 %2")
                                 .arg(w.title == kEvent1 ? 1 : w.title == kEvent2 ? 2 : 3)
                                 .arg(QLatin1String(w.title));
                lastTitle = QLatin1String(w.title);
                paper << QStringLiteral("%1 %2  Sharks %3").arg(w.place).arg(name.toUpper(), w.time);
                page << QStringLiteral("%1|%2|%3").arg(w.place).arg(name, w.time);
            }
            EXPECT_EQ(printedRows(), rows);
            static const QRegularExpression titleOrSwim(QStringLiteral("^(Event \\d+ |\\d+ .* Sharks )"));
            EXPECT_EQ(layOutResults(QStringLiteral("zarnmeetres1")).lines.filter(titleOrSwim), paper);

            MeetResultsOptions o = options(1, 3);
            o.optinclude = static_cast<qint16>(include);
            EXPECT_EQ(pageSwims(webPage(o)), page);
        }
        // Closed, to open anew on the next meet's settings.
        click(QStringLiteral("cmdexit"));
    }
}

// A swimmer's own results and a team's take the same passes: a swim in a later sub group, or in the
// boys' half of the mixed event, is in them under "Print Finals Only".
TEST_F(SubGroupsScreenTest, ASwimmersAndATeamsResultsHoldTheirLaterSubGroups)
{
    exec(QStringLiteral("UPDATE athletes SET CLUB = 2 WHERE FIRST IN ('Bel', 'Hep')"));
    openScreen();
    chooseRun(1, 3, QString());
    click(QStringLiteral("opttype(3)"));
    // Looked up by her code number.
    typeOver(QStringLiteral("Text1"), value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Bea'")).toString());
    press(QStringLiteral("Text1"), Qt::Key_Tab);
    click(QStringLiteral("cmdprintt"));
    verifyPrompts();
    EXPECT_EQ(printedRows(), QStringList({"GIRLS 11-12 50Y FREE|1|BEA SWIM|33.00"}));
    click(QStringLiteral("cmdcancell"));

    click(QStringLiteral("opttype(2)"));
    choose(QStringLiteral("comboteam"),
           QStringLiteral("Dolphins").leftJustified(30) + QStringLiteral("2").leftJustified(10));
    click(QStringLiteral("cmdprint"));
    verifyPrompts();
    EXPECT_EQ(printedRows(),
              QStringList({"GIRLS 11-12 50Y FREE|2|BEL SWIM|33.50", "MIXED 11-12 100Y IM|2|HEP SWIM|1:16.00"}));
}
