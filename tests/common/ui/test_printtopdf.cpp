/*
 * Checks printing to a PDF file from the printer lists through to the text of the finished file.
 * The fixture replaces the system's printers with the list in m_system, so a test can act as a
 * computer with no printer or with chosen ones. Tests that open windows register their steps with
 * onModal before the call that opens the window. Reports are printed either through the preview,
 * where a file name is given, or directly, where the name is built from the report and event
 * titles. The resulting PDF is turned back into text and searched for the meet or team name.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "support/qtprint.h"

#include "common/printers.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "common/ui/reportservices.h"
#include "meet/meetsetupvalues.h"
#include "platform/db/database.h"
#include "platform/report/ui/frmprinter.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "support/testmeet.h"
#include "timing/ui/timingwindows.h"

namespace
{

const QString Pdf = QString::fromLatin1(PdfPrinterName);

// Runs the external pdftotext program, with "-" sending the text to standard output. A program
// that can't be started, takes over 20 seconds or exits with an error gives an empty string, so
// the caller's search for a name fails.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A meet on a computer whose system lists the printers of m_system (none unless a test sets them),
// with the program's report services installed as at start-up; all put back afterwards.
class PrintToPdfTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        // Each install call returns the handler it replaces, so installing null here is how the
        // previous ones are obtained for TearDown. It has to happen before installReportServices
        // puts the program's own in place.
        m_preview = installReportPreview(nullptr);
        m_printer = installReportPrinter(nullptr);
        m_lister = installPrinterLister(nullptr);
        installReportServices();
        // The lambda reads m_system on each call, so a test may change the list at any time after
        // this. It is installed last so that it is the lister in force.
        installPrinterLister([this] { return m_system; });
        MeetState& s = meetState();
        s.ReportFolder = home();
        s.SetupValues[SetupUserType] = QStringLiteral("2"); // an experienced user: no novice notices
        db().execute(QStringLiteral("INSERT INTO meet (NAMEE, LANES, COPIES, POOLLENGTH, EventLimits) "
                                    "VALUES ('Harbor Invitational', 8, 1, '25', '    10')"));
        // This team name is what the tests later look for in the PDF text.
        db().execute(
            QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Aqua Bears', 'AB')"));
    }
    void TearDown() override
    {
        // The lister installed in SetUp holds a pointer to this fixture, so it must be replaced
        // before the fixture is destroyed.
        installPrinterLister(m_lister);
        installReportPreview(m_preview);
        installReportPrinter(m_printer);
        MeetTest::TearDown();
    }

    Database& db() { return *meetState().MeetDatabase; }
    // The meet's printers row as meet setup leaves it, read into the printer fields.
    void storePrinters(const QString& main, const QString& label)
    {
        // Old rows are removed so that the table holds one row, which must be there before the two
        // load calls read it.
        db().execute(QStringLiteral("DELETE FROM printers"));
        db().execute(QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES (?, ?)"),
                     {main, label});
        LoadPrinter1();
        LoadPrinter2();
        meetState().Printer1Choice = main;
        meetState().Printer2Choice = label;
    }
    QString meetFolderPath(const QString& name) const
    {
        return QDir(meetState().BasePath).filePath(meetState().MeetFolder + QLatin1Char('/') + name);
    }
    // Returns bare file names in name order. The empty name passed to meetFolderPath gives the
    // meet folder itself.
    QStringList pdfsInMeetFolder() const
    {
        return QDir(meetFolderPath(QString())).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // The team list's scratch rows and header row, as its print command leaves them.
    void teamListRows()
    {
        // Needed by tests that print the template directly, without the team list command that
        // would otherwise fill these rows.
        db().execute(QStringLiteral("DELETE FROM hstable5"));
        db().execute(
            QStringLiteral("INSERT INTO hstable5 (\"ORDER\", TEAM, EVENT) VALUES (1, 'Aqua Bears', 'AB')"));
        SetReportHeader();
    }
    QString teamsTemplate() const { return home() + QStringLiteral("/zarnTEAMS.rpt"); }

    // Empty for each new test, as GoogleTest creates the fixture afresh; an empty list means a
    // computer without printers.
    QList<InstalledPrinter> m_system;
    PrinterLister m_lister;
    ReportPreviewHandler m_preview;
    ReportPrinter m_printer;
};

} // namespace

TEST_F(PrintToPdfTest, ThePrinterListsOfferPrintingToAPdfFileAsTheirLastItem)
{
    const QStringList lineprinters{"DMP ON LPT1:", "DMP ON LPT2:", "DMP ON LPT3:"};
    const struct {
        QList<InstalledPrinter> system;
        QStringList printers;
    } cases[] = {
        {{}, {Pdf}},
        {{{"Office Laser", "Laser 5000", "usb://1"}, {"Label Writer", "Labels 450", "usb://2"}},
         {"Office Laser", "Label Writer", Pdf}},
    };
    for (const auto& c : cases) {
        m_system = c.system;
        MeetSetupValues v;
        loadMeetSetup(v);
        EXPECT_EQ(v.printers, c.printers);
        // The label list has the line printer entries between the system's printers and the PDF
        // item. With two system printers that is 2 + 3 + 1 = 6 items, with none it is 4.
        EXPECT_EQ(v.labelPrinters,
                  c.printers.mid(0, c.printers.size() - 1) + lineprinters + QStringList{Pdf});
        // 0 prints to the main printer and 99 to the label printer; neither list contains the line
        // printer entries.
        for (qint16 destination : {0, 99})
            EXPECT_EQ(reportPrintSettings(destination, 0).printers, c.printers) << destination;
    }
}

TEST_F(PrintToPdfTest, WithoutASystemPrinterThePdfItemLetsEnterResultsOpen)
{
    registerTimingWindows();
    registerResultsWindows();
    MeetState& s = meetState();
    s.LaneCount = 8;
    // Gives a string of thirty zeros.
    s.SetupValues[SetupTimerOptions] = QStringLiteral("00").leftJustified(30, QLatin1Char('0'));
    s.SetupValues[SetupHtmlFolder] = QString();
    s.SetupValues[SetupSaveAwardLabels] = QStringLiteral("0");
    // Both printer names start empty, so the name found in PRINTER1 further down must come from
    // the choice made in the set-up.
    db().execute(QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES ('', '')"));
    db().execute(
        QStringLiteral("INSERT INTO events (eventnum, \"DESC\", strokename, IR, eventsex, agegroup, "
                       "eventdist, shortstroke, multiage) VALUES (1, '1', 'FREESTYLE', 'I', 'GIRLS', "
                       "'11-12', 100, 'Free', 'NO')"));
    db().execute(
        QStringLiteral("INSERT INTO athletes (first, last, age, sex, club) VALUES ('Ann', 'One', 12, "
                       "'F', 1)"));
    // The subquery picks up the id of the athlete inserted just before, so the two statements must
    // stay in this order.
    db().execute(QStringLiteral("INSERT INTO entries (athleteid, event, finalheat, finallane, seedtime) "
                                "VALUES ((SELECT max(id) FROM athletes), 1, 1, 4, '65.00')"));

    // "Enter Results" first shows the timer set-up, whose OK wants a results printer.
    s.TimerSetupMode = 0;
    onModal(QStringLiteral("frmenterresults"), [this](QWidget* w) {
        auto* list = w->findChild<QComboBox*>(QStringLiteral("primaryprinter"));
        ASSERT_NE(list, nullptr);
        // With m_system left empty the PDF item is the sole entry, and OK has to accept it as a
        // results printer.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->itemText(0), Pdf);
        choose(QStringLiteral("primaryprinter"), Pdf);
        click(QStringLiteral("cmdenter"));
    });
    EXPECT_FALSE(notifier().enterResultsSetup()) << "the set-up was left with OK";
    // The choice must reach both the database row and the printer name held in memory.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PRINTER1 FROM printers")).toString(), Pdf);
    EXPECT_EQ(s.Printer1Name, Pdf);

    // Without this flag the test would also pass if the window never appeared, because the checks
    // in a script run only when its window opens.
    bool opened = false;
    onModal(QStringLiteral("ENTERINGRESULTS"), [&](QWidget*) {
        opened = true;
        click(QStringLiteral("CMDEXIT"));
    });
    WindowRegistry::command(QStringLiteral("mnuEnterResults"))();
    settle();
    EXPECT_TRUE(opened);
}

TEST_F(PrintToPdfTest, PrintingOnThePdfItemWritesThePdfTheDirectorNames)
{
    // In the first case the PDF item is the stored printer and already selected; in the second the
    // list opens on a real printer and the user switches to the PDF item.
    const struct {
        QList<InstalledPrinter> system;
        QString stored; // the meet's main printer
        QString shown;  // what the preview's list preselects
        const char* file;
    } cases[] = {
        {{}, Pdf, Pdf, "no printer.pdf"},
        {{{"Office Laser", "Laser 5000", "usb://1"}},
         QStringLiteral("Office Laser"),
         QStringLiteral("Office Laser"),
         "picked.pdf"},
    };
    for (const auto& c : cases) {
        m_system = c.system;
        storePrinters(c.stored, QString());
        const QString file = path(QString::fromLatin1(c.file));
        onModal(QStringLiteral("FrmPrinter"), [&](QWidget*) {
            EXPECT_EQ(textOf(QStringLiteral("ComboPrinter")), c.shown);
            choose(QStringLiteral("ComboPrinter"), Pdf);
            // The file name is queued before the print button is clicked, because printing asks
            // for it. Closing the preview afterwards lets PrintTeamList return.
            answerSaveFile(file);
            click(QStringLiteral("CmdPrint"));
            click(QStringLiteral("CmdClose"));
        });
        PrintTeamList();
        const QString text = pdfText(file);
        EXPECT_TRUE(text.contains(QLatin1String("Harbor Invitational"))) << c.file << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Aqua Bears"))) << c.file;
    }
}

TEST_F(PrintToPdfTest, AnAutomaticPrintMakesANewFileInTheMeetFolderEachTime)
{
    teamListRows();
    // An earlier file of the name is kept as it is.
    QFile earlier(meetFolderPath(QStringLiteral("Team List - Event 4.pdf")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    storePrinters(Pdf, QString());
    // The same print is made twice: the second file gets " (2)" instead of replacing the first.
    // The slash in "11/12" becomes a hyphen, as it would otherwise separate folders.
    PrintReportNow(teamsTemplate(), 0, 0, QStringLiteral("Team List"), QStringLiteral("Event 3 Girls 11/12"));
    PrintReportNow(teamsTemplate(), 0, 0, QStringLiteral("Team List"), QStringLiteral("Event 3 Girls 11/12"));
    // "Team List - Event 4.pdf" already exists from above, so this first print of the event is
    // numbered (2) as well.
    PrintReportNow(teamsTemplate(), 0, 0, QStringLiteral("Team List"), QStringLiteral("Event 4"));
    // The label printer's prints go there too; so does a print on a printer the computer has not.
    storePrinters(QStringLiteral("Gone Printer"), Pdf);
    // Destination 99 takes the label printer, here the PDF item. The next print goes to the
    // missing main printer, and its empty event title leaves just "Team List.pdf".
    PrintReportNow(teamsTemplate(), 99, 0, QStringLiteral("Labels"), QStringLiteral("Event 5"));
    PrintReportNow(teamsTemplate(), 0, 0, QStringLiteral("Team List"), QString());

    const QStringList made{"Labels - Event 5.pdf", "Team List - Event 3 Girls 11-12 (2).pdf",
                           "Team List - Event 3 Girls 11-12.pdf", "Team List - Event 4 (2).pdf",
                           "Team List.pdf"};
    QStringList expected = made;
    // The folder should hold six files: the five made here and the earlier one. That one is kept
    // out of the list above because it holds plain text, which pdfText couldn't read.
    expected << QStringLiteral("Team List - Event 4.pdf");
    expected.sort();
    EXPECT_EQ(pdfsInMeetFolder(), expected);
    for (const QString& name : made)
        EXPECT_TRUE(pdfText(meetFolderPath(name)).contains(QLatin1String("Aqua Bears")))
            << name.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}
