/*
 * Runs the team list from the meet database through to the printed page, together with the helpers
 * it leans on: the report heading row, the relay column search and the printer settings. The
 * program keeps its databases, folders and printer names in the shared meetState(), so the fixture
 * fills that state before each test and drops its handles afterwards. Most tests swap in a preview
 * handler or printer lister to watch or steer the printing, and put it back before their locals go
 * away. One test drives the real preview window and reads the exported PDF back.
 */
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "store/notifier.h"
#include "support/qtprint.h"

#include "common/printers.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "common/ui/reportservices.h"
#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/ui/frmprinter.h"
#include "platform/ui/qtprompts.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/schema.h"
#include "store/setupelements.h"
#include "support/programfoldertest.h"
#include "support/recordingprompts.h"
#include "support/testmeet.h"

namespace
{

// The test meet, open as MeetDatabase and ReportDatabase.
class TeamListTest : public ProgramFolderTest
{
protected:
    // The base class has to run first, since the meet is copied into home() and opened from there.
    // Report and meet share one handle, so rows a test inserts through m_db are visible to the
    // report at once.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        copyTestMeet(home());
        openTestMeet(home());
        m_db = meetState().MeetDatabase;
        meetState().ReportDatabase = m_db;
        meetState().ReportFolder = home();
    }
    // The handle is shared, so all three references must be dropped for this fixture to let go of
    // the database before the base class tears down.
    void TearDown() override
    {
        meetState().MeetDatabase.reset();
        meetState().ReportDatabase.reset();
        m_db.reset();
        ProgramFolderTest::TearDown();
    }

    // The dates carry an invalid QTime, which Qt turns into midnight. Two different days are used
    // so that start and end can't be mixed up unnoticed.
    void addMeet()
    {
        m_db->execute(QStringLiteral("INSERT INTO meet (NAMEE, HEAD1, HEAD2, COURSE, START, END, LOCATION) "
                                     "VALUES (?,?,?,?,?,?,?)"),
                      {"Harbor Invitational", "Age Group Meet", "Hosted by Harbor SC", "Y",
                       QDateTime(QDate(2026, 3, 7), QTime()), QDateTime(QDate(2026, 3, 8), QTime()),
                       "Harbor Pool"});
    }
    void addTeam(const char* name, const char* initials)
    {
        m_db->execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS) VALUES (?, ?)"), {name, initials});
    }
    // Reads just the first field of each row, so callers join several fields with || in the SQL. A
    // null field comes back as an empty string.
    QStringList column(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = m_db->openRecordset(sql); !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    std::shared_ptr<Database> m_db;
    RecordingPrompts m_prompts;
};

} // namespace

TEST_F(TeamListTest, SetReportHeaderWritesOneRowInTheMeetsDateFormat)
{
    addMeet();
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
    SetReportHeader();
    // The second call shows that the heading row is replaced and not added to: one row is still
    // expected.
    SetReportHeader();
    EXPECT_EQ(
        column(QStringLiteral(
            "SELECT LINE1 || '|' || LINE4 || '|' || LINE5 || '|' || LINE6 || '|' || LINE7 FROM generic")),
        QStringList({"Harbor Invitational|Y|07/03/2026|08/03/2026|Harbor Pool"}));
    meetState().DateFormat = QStringLiteral("mm/dd/yyyy");
    SetReportHeader();
    EXPECT_EQ(column(QStringLiteral("SELECT LINE5 FROM generic")), QStringList({"03/07/2026"}));

    // Without a meet row there is nothing to head a report with, and the old heading row must go
    // too.
    m_db->execute(QStringLiteral("DELETE FROM meet"));
    SetReportHeader();
    EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM generic")).toInt(), 0);
}

TEST_F(TeamListTest, FindRelayColumn)
{
    // The start value marks "not found": it stays at -5 when the source is a query instead of a
    // table name.
    qint16 position = -5;
    FindRelayColumn(position, QStringLiteral("hstable5"));
    const TableDef def = m_db->tableDef(QStringLiteral("hstable5"));
    ASSERT_GT(position, 0);
    EXPECT_EQ(def.fields.at(position).name, QStringLiteral("RELAY1"));
    EXPECT_EQ(def.fields.at(position + 7).name, QStringLiteral("RELAY8"));
    // The report handle was renewed on the same file.
    ASSERT_TRUE(meetState().ReportDatabase);
    EXPECT_TRUE(meetState().ReportDatabase->sharesConnectionWith(*m_db));
    position = -5;
    FindRelayColumn(position, QStringLiteral("SELECT TEAM, EVENT FROM hstable5"));
    EXPECT_EQ(position, -5);
}

TEST_F(TeamListTest, TeamListHoldsTheTeamsInOrderUnderTheHeadings)
{
    addMeet();
    addTeam("Westside Waves", "WSW");
    addTeam("UNATTACHED", "UNAT");
    addTeam("Aqua Bears", "AB");
    QString printedPath;
    qint16 printedDestination = -1, printedCopies = -1;
    std::optional<ReportPageModel> model;
    // The handler stores into locals by reference, so the old one is put back right after
    // printing. It lays the page out without showing the window and copies the model, because the
    // window ends with the call.
    ReportPreviewHandler old = installReportPreview([&](const QString& p, qint16 d, qint16 c) {
        printedPath = p;
        printedDestination = d;
        printedCopies = c;
        FrmPrinter w;
        // Taken from meetState() at the time of the call, as the report handle may have been
        // renewed since SetUp().
        DatabaseRowSource source(meetState().ReportDatabase);
        if (w.prepare(p, reportPrintSettings(d, c), source))
            model = w.pageModel();
    });
    PrintTeamList();
    installReportPreview(old);

    // Teams are numbered alphabetically, except that UNATTACHED goes last; by name alone it would
    // stand between Aqua Bears and Westside Waves.
    EXPECT_EQ(column(QStringLiteral("SELECT \"ORDER\" || ' ' || TEAM || ' ' || EVENT FROM hstable5")),
              QStringList({"1 Aqua Bears AB", "2 Westside Waves WSW", "3 UNATTACHED UNAT"}));
    EXPECT_EQ(printedPath, home() + QStringLiteral("/zarnTEAMS.rpt"));
    EXPECT_EQ(printedDestination, 0);
    EXPECT_EQ(printedCopies, 0);
    ASSERT_TRUE(model.has_value()) << m_prompts.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(model->pages.size(), 1);
    const QStringList lines = model->pages[0].lines();
    const QStringList expected{"Harbor Invitational",   "Age Group Meet",
                               "Hosted by Harbor SC",   "03/07/2026 - 03/08/2026   Harbor Pool",
                               "Team List Page 1 of 1", "Team Initials",
                               "Aqua Bears AB",         "Westside Waves WSW",
                               "UNATTACHED UNAT"};
    EXPECT_EQ(lines, expected);
    // The database is still usable by the caller.
    EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM teams")).toInt(), 3);
}

TEST_F(TeamListTest, OnlyTheUnattachedTeamPrintsNoTeam)
{
    addMeet();
    addTeam("UNATTACHED", "UNAT");
    // A leftover row from an earlier list shows that the table is emptied even when no team takes
    // its place.
    m_db->execute(QStringLiteral("INSERT INTO hstable5 (TEAM) VALUES ('old row')"));
    ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
    PrintTeamList();
    installReportPreview(old);
    EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM hstable5")).toInt(), 0);
}

TEST_F(TeamListTest, MissingScratchTableIsReportedNotPrinted)
{
    m_db->dropTable(QStringLiteral("hstable5"));
    int previews = 0;
    ReportPreviewHandler old = installReportPreview([&](const QString&, qint16, qint16) { ++previews; });
    PrintTeamList();
    installReportPreview(old);
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages[0].contains(QLatin1String("The list of teams cannot be printed")));
}

TEST_F(TeamListTest, PreviewOfTheTeamListExportsAPdf)
{
    addMeet();
    addTeam("Westside Waves", "WSW");
    addTeam("Aqua Bears", "AB");
    installReportServices();
    // From now on the printers follow the current meet's settings whenever they are read anew.
    m_db->execute(
        QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES ('Gone Printer', 'Old Labels')"));
    // The announcement alone must load the names; the test never calls the load functions itself.
    // The row is deleted again before printing.
    notifier().announce(&Notifier::currentMeetChanged);
    EXPECT_EQ(meetState().Printer1Name, QStringLiteral("Gone Printer"));
    EXPECT_EQ(meetState().Printer2Name, QStringLiteral("Old Labels"));
    m_db->execute(QStringLiteral("DELETE FROM printers"));
    // An empty list keeps the printers of the machine running the test out of the result.
    PrinterLister lister = installPrinterLister([] { return QList<InstalledPrinter>{}; });
    const QString pdf = path(QStringLiteral("teams.pdf"));
    // Queues the answer to the file question that the export will ask.
    m_prompts.files << pdf;
    // Must exist before PrintTeamList(), since it clicks through the preview while that call is
    // still running. Export comes before Close, and the window has to be gone after the second
    // click.
    ScriptRunner runner([](QWidget* w) {
        ASSERT_EQ(w->objectName(), QStringLiteral("FrmPrinter"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdExport")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdClose")), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    PrintTeamList();
    installPrinterLister(lister);
    installReportPreview(nullptr);
    EXPECT_EQ(runner.shown, 1);

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const int heading = text.indexOf(QLatin1String("Harbor Invitational"));
    const int aqua = text.indexOf(QLatin1String("Aqua Bears"));
    const int west = text.indexOf(QLatin1String("Westside Waves"));
    const int unat = text.indexOf(QLatin1String("UNATTACHED"));
    // indexOf() gives -1 for a missing text, so this check and the rising chain below prove both
    // presence and order. UNATTACHED is expected although this test adds no such team.
    EXPECT_GE(heading, 0) << text.toStdString();
    EXPECT_LT(heading, aqua);
    EXPECT_LT(aqua, west);
    EXPECT_LT(west, unat);
    // The character after UNAT tells the initials apart from the start of UNATTACHED.
    EXPECT_TRUE(text.contains(QLatin1String("UNAT\n")) || text.contains(QLatin1String("UNAT ")));
}

TEST_F(TeamListTest, LoadPrintersLooksTheStoredNamesUp)
{
    PrinterLister old = installPrinterLister([] {
        return QList<InstalledPrinter>{{"Office Laser", "Laser 5000", "usb://1"},
                                       {"Label Writer", "Labels 450", "usb://2"}};
    });
    MeetState& s = meetState();
    // A value no printer has, so the first case proves that a found printer overwrites the driver.
    s.Printer1Driver = QStringLiteral("old driver");
    s.Printer1Port = QStringLiteral("old port");
    struct Case {
        QVariant printer1, printer2;
        QString name1, driver1, name2, driver2;
    };
    // The cases build on each other, as only the table row is renewed between them. The first
    // trims the blanks and finds both printers. "Gone Printer" is not installed, so its name is
    // kept and the driver stays Laser 5000 from the case before. A null PRINTER2 clears the name
    // but leaves Labels 450.
    const Case cases[] = {
        {QStringLiteral("  Office Laser "), QStringLiteral("Label Writer"), "Office Laser", "Laser 5000",
         "Label Writer", "Labels 450"},
        {QStringLiteral("Gone Printer"), QStringLiteral("DMP ON LPT1:"), "Gone Printer", "Laser 5000",
         "DMP ON LPT1:", "Labels 450"},
        {QStringLiteral("office laser"), QVariant(), "office laser", "Laser 5000", QString(), "Labels 450"},
    };
    for (const Case& c : cases) {
        m_db->execute(QStringLiteral("DELETE FROM printers"));
        m_db->execute(QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES (?, ?)"),
                      {c.printer1, c.printer2});
        LoadPrinter1();
        LoadPrinter2();
        EXPECT_EQ(s.Printer1Name, c.name1);
        EXPECT_EQ(s.Printer1Driver, c.driver1);
        EXPECT_EQ(s.Printer2Name, c.name2);
        EXPECT_EQ(s.Printer2Driver, c.driver2);
    }
    // Null and empty strings compare equal in Qt, so the loop can't tell them apart; this can.
    EXPECT_TRUE(s.Printer2Name.isNull());
    installPrinterLister(old);
}

// For a person at a screen: CORVALEN_SHOW_PREVIEW=1 build/tests/test_platform_report
// --gtest_filter='*ShowsThePreview*' opens the real preview of a sample team list (with QT_QPA_PLATFORM
// set to the desktop's platform, e.g. xcb); export it with "Export PDF", close it with Escape.
TEST_F(TeamListTest, ShowsThePreviewToAPerson)
{
    if (qEnvironmentVariableIsEmpty("CORVALEN_SHOW_PREVIEW"))
        GTEST_SKIP() << "set CORVALEN_SHOW_PREVIEW=1 to see the preview";
    installQtPrompts();
    addMeet();
    // The number is padded to two digits so that sorting by name follows the count; otherwise Team
    // 10 would come before Team 2.
    for (int i = 1; i <= 80; ++i)
        m_db->execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS) VALUES (?, ?)"),
                      {QStringLiteral("Sample Team %1").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral("ST%1").arg(i)});
    installReportServices();
    PrintTeamList();
    installReportPreview(nullptr);
}
