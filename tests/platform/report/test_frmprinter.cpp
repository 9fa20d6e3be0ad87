/*
 * Drives the print and preview window with real clicks and keys and checks its pages, zoom,
 * printer choice, printed and exported PDFs and messages. The rows come from a MemoryRowSource,
 * and prepare lays the report out before a test shows the window or clicks in it; PrintDoc does
 * the whole run and shows the window through the installed modal runner. The printer list, print
 * prompt and modal runner are installed globally, each install call giving back the former one,
 * which the tests put back. The meet state is shared in the same way and supplies the printer
 * names and the opening zoom.
 */
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

#include "support/qtprint.h"

#include "common/printers.h"
#include "common/ui/reportservices.h"
#include "platform/report/reportrows.h"
#include "platform/report/ui/frmprinter.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "store/schema.h"
#include "support/programfoldertest.h"
#include "support/recordingprompts.h"

namespace
{

// Gives an empty text when pdftotext does not run, so a caller's search for a word then fails.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// hstable5 with n teams and the generic header row.
void teamTables(MemoryRowSource& src, int n)
{
    // Numbers are padded to three digits, \"Team 001\" to \"Team 100\", so a search for \"Team
    // 002\" cannot hit a longer number by its first digits.
    QVector<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append(
            {i, QStringLiteral("Team %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("T%1").arg(i)});
    src.setTable(QStringLiteral("hstable5"),
                 {QStringLiteral("ORDER"), QStringLiteral("TEAM"), QStringLiteral("EVENT")}, rows);
    QStringList fields;
    for (int i = 1; i <= 20; ++i)
        fields << QStringLiteral("LINE%1").arg(i);
    fields << QStringLiteral("ID");
    QVariantList header{"Harbor Invitational", "Age Group Meet", "Sponsored by the Club", "Y", "03/01/2026",
                        "03/02/2026",          "Harbor Pool"};
    // Seven values are given for 21 fields, LINE1 to LINE20 and ID; the remaining 14 are filled
    // with Nulls so that the row is as long as the field list.
    while (header.size() < fields.size())
        header << QVariant();
    src.setTable(QStringLiteral("generic"), fields, {header});
}

// Counts the windows shown modally and closes each at once.
class CountingRunner final : public ModalRunner
{
public:
    int shown = 0;
    int runModal(QWidget*) override { return ++shown, 0; }
};

class FrmPrinterTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the program folder exists for as
        // long as the settings made here are in use.
        ProgramFolderTest::SetUp();
        // A fixed list makes the tests independent of the printers on the machine. Its order
        // counts: index 0 of the window's list is \"Office Laser\".
        m_lister = installPrinterLister([] {
            return QList<InstalledPrinter>{{"Office Laser", "Laser 5000", "usb://1"},
                                           {"Label Writer", "Labels 450", "usb://2"}};
        });
        meetState().Printer1Choice = QStringLiteral("Office Laser");
        // The spaces around the name are deliberate input: the tests expect the plain \"Label
        // Writer\" from the window.
        meetState().Printer2Choice = QStringLiteral(" Label Writer ");
        meetState().Printer1Name = QStringLiteral("Office Laser");
        meetState().Printer2Name = QStringLiteral("Label Writer");
        // The window opens at this zoom for a portrait report.
        meetState().PrintSizePercent = 87;
    }
    void TearDown() override
    {
        installPrinterLister(m_lister);
        ProgramFolderTest::TearDown();
    }

    PrinterLister m_lister;
    RecordingPrompts m_prompts;
};

} // namespace

TEST_F(FrmPrinterTest, PreviewPagesThroughTheReportAndClosesOnEscape)
{
    MemoryRowSource src;
    teamTables(src, 100); // three pages of teams
    FrmPrinter w;
    ASSERT_TRUE(w.prepare(QStringLiteral("zarnTEAMS"), reportPrintSettings(0, 0), src));
    w.show();
    // Clicks and keys are sent only after the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Print/Preview"));
    EXPECT_EQ(
        w.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
        QStringLiteral("Choose printer in pull-down box then click Printer Icon or Print Button to Print:"));
    EXPECT_EQ(w.pageModel().pages.size(), 3);
    EXPECT_EQ(w.pageCount(), 3);
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_NEAR(w.zoomPercent(), 87, 0.01);
    // An ASSERT inside a lambda leaves only the lambda, so after a missing button the test goes on
    // and the page checks that follow fail as well.
    auto press = [&](const char* name) {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    press("CmdNext");
    EXPECT_EQ(w.currentPage(), 2);
    press("CmdLast");
    EXPECT_EQ(w.currentPage(), 3);
    // Next on page 3 of 3 stays there, as Previous does on page 1 below; the page number does not
    // wrap around.
    press("CmdNext");
    EXPECT_EQ(w.currentPage(), 3);
    press("CmdPrevious");
    EXPECT_EQ(w.currentPage(), 2);
    press("CmdFirst");
    EXPECT_EQ(w.currentPage(), 1);
    press("CmdPrevious");
    EXPECT_EQ(w.currentPage(), 1);

    auto* zoom = w.findChild<QComboBox*>(QStringLiteral("ComboZoom"));
    // The entry is found by the number stored with it, not by the text it shows.
    zoom->setCurrentIndex(zoom->findData(150));
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test sends
    // the signal itself.
    emit zoom->activated(zoom->currentIndex());
    EXPECT_NEAR(w.zoomPercent(), 150, 0.01);

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FrmPrinterTest, DestinationSetsOrientationZoomAndPrinter)
{
    struct Case {
        qint16 destination;
        bool landscape;
        int zoom;
        const char* printer;
    };
    // 98 and 100 turn the paper to landscape and open at 75 percent in place of the 87 set in the
    // meet state; 99 and 100 go to the second printer. The layout of the report is otherwise the
    // same.
    const Case cases[] = {{0, false, 87, "Office Laser"},
                          {98, true, 75, "Office Laser"},
                          {99, false, 87, "Label Writer"},
                          {100, true, 75, "Label Writer"}};
    MemoryRowSource src;
    teamTables(src, 3);
    for (const Case& c : cases) {
        // A new window for each case, so no printer or zoom is carried over from the one before.
        FrmPrinter w;
        ASSERT_TRUE(w.prepare(QStringLiteral("zarnTEAMS"), reportPrintSettings(c.destination, 0), src));
        EXPECT_EQ(w.pageModel().orientation == QPageLayout::Landscape, c.landscape) << c.destination;
        EXPECT_EQ(w.pageModel().paperSize().width() > w.pageModel().paperSize().height(), c.landscape);
        EXPECT_NEAR(w.zoomPercent(), c.zoom, 0.01) << c.destination;
        EXPECT_EQ(w.reportPrinterName(), QString::fromLatin1(c.printer));
        EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("ComboPrinter"))->currentText(),
                  QString::fromLatin1(c.printer));
    }
    // No configured main printer: none is set and the list shows the first installed printer.
    meetState().Printer1Name = QStringLiteral("  ");
    // Printer1Name now holds nothing but spaces, which counts as no name.
    meetState().Printer1Choice.clear();
    FrmPrinter w;
    ASSERT_TRUE(w.prepare(QStringLiteral("zarnTEAMS"), reportPrintSettings(0, 0), src));
    EXPECT_EQ(w.reportPrinterName(), QString());
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("ComboPrinter"))->currentText(),
              QStringLiteral("Office Laser"));
}

TEST_F(FrmPrinterTest, PrintUsesTheChosenPrinterAndTheCopies)
{
    MemoryRowSource src;
    teamTables(src, 3);
    FrmPrinter w;
    // Destination 99 preselects the label printer, and 3 is the number of copies, which must reach
    // the QPrinter below.
    ASSERT_TRUE(w.prepare(QStringLiteral("zarnTEAMS"), reportPrintSettings(99, 3), src));
    auto* list = w.findChild<QComboBox*>(QStringLiteral("ComboPrinter"));
    list->setCurrentIndex(0); // the director picks the main printer for a label report
    int copies = 0;
    const QString out = path(QStringLiteral("printed.pdf"));
    // Stands in for the print dialog: it notes the copies already set, turns the output into a PDF
    // file and returns true to go on. The former prompt is kept and put back at the end, because
    // these lambdas refer to locals of the test.
    PrintPrompt old = installPrintPrompt([&](QPrinter& p) {
        copies = p.copyCount();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    });
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdPrint")), Qt::LeftButton);
    // The printer chosen in the list wins over the one the destination preselected.
    EXPECT_EQ(w.printedOn(), QStringLiteral("Office Laser"));
    EXPECT_EQ(copies, 3);
    EXPECT_TRUE(pdfText(out).contains(QLatin1String("Team 002")));
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << m_prompts.messages.join(QLatin1Char('\n')).toStdString();

    // A printer that cannot be begun: the "Printer Error" message, the window stays.
    installPrintPrompt([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path(QStringLiteral("no/such/folder/x.pdf")));
        return true;
    });
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdPrint")), Qt::LeftButton);
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_EQ(m_prompts.messages[0],
              QStringLiteral("Printer Error|Printer error. Check settings and page numbers requested."));
    installPrintPrompt(old);
}

TEST_F(FrmPrinterTest, ExportWritesThePdfOfTheReport)
{
    MemoryRowSource src;
    teamTables(src, 3);
    FrmPrinter w;
    ASSERT_TRUE(w.prepare(QStringLiteral("zarnTEAMS"), reportPrintSettings(0, 0), src));
    // The answer to the file chooser has no extension; the export adds one, and the text is read
    // from teams.pdf.
    m_prompts.files << path(QStringLiteral("teams"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdExport")), Qt::LeftButton);
    const QString text = pdfText(path(QStringLiteral("teams.pdf")));
    EXPECT_TRUE(text.contains(QLatin1String("Harbor Invitational")));
    const int one = text.indexOf(QLatin1String("Team 001"));
    const int three = text.indexOf(QLatin1String("Team 003"));
    // The column heading stands before the first team, and the teams follow in their order.
    EXPECT_LT(text.indexOf(QLatin1String("Initials")), one);
    EXPECT_LT(one, three);
    EXPECT_TRUE(text.contains(QLatin1String("T3")));
}

TEST_F(FrmPrinterTest, MissingTemplateOrBadDataShowsAMessageAndNoWindow)
{
    MemoryRowSource src;
    CountingRunner runner;
    // Without a runner of its own the third call below would open a modal window and wait for a
    // user.
    ModalRunner* old = installModalRunner(&runner);
    FrmPrinter w;
    // The message names only zarnNOSUCH: folder and extension of the old report path are cut off.
    w.PrintDoc(QStringLiteral("C:\\Corvalen\\zarnNOSUCH.rpt"), reportPrintSettings(0, 0), src);
    w.PrintDoc(QStringLiteral("zarnTEAMS"), reportPrintSettings(0, 0), src); // hstable5 missing
    // The same window and row source now work, so the two failures before left nothing behind that
    // stops a later report.
    teamTables(src, 2);
    w.PrintDoc(QStringLiteral("zarnTEAMS"), reportPrintSettings(0, 0), src);
    // Put back before the checks, since a failing ASSERT returns from the test and would leave a
    // pointer to a destroyed runner installed.
    installModalRunner(old);
    EXPECT_EQ(runner.shown, 1);
    ASSERT_EQ(m_prompts.messages.size(), 2);
    EXPECT_EQ(m_prompts.messages[0],
              QStringLiteral("Report Error|The report template zarnNOSUCH was not found."));
    EXPECT_TRUE(m_prompts.messages[1].contains(QLatin1String("hstable5")))
        << m_prompts.messages[1].toStdString();
}

namespace
{

// Shows the window as the modal runner would and hands it to `look` once its events have run.
class LookingRunner final : public ModalRunner
{
public:
    explicit LookingRunner(std::function<void(QWidget*)> look) : m_look(std::move(look)) {}
    int shown = 0;
    int runModal(QWidget* w) override
    {
        ++shown;
        w->show();
        // Runs the event loop for 50 ms, so that resizing and scrolling queued by show() are done
        // before the window is looked at.
        QTest::qWait(50);
        m_look(w);
        w->hide();
        return 0;
    }

private:
    std::function<void(QWidget*)> m_look;
};

} // namespace

TEST_F(FrmPrinterTest, ThePreviewOpensOnTheTopOfTheFirstPage)
{
    MemoryRowSource src;
    teamTables(src, 100);
    for (int zoom : {87, 150}) {
        // Set before the window is made, because the opening zoom is taken from the meet state.
        meetState().PrintSizePercent = zoom;
        LookingRunner runner([&](QWidget* w) {
            auto* view = w->findChild<QGraphicsView*>();
            ASSERT_NE(view, nullptr);
            // The pages are the scene's top-level items; the paper's corner is the item's position.
            std::optional<double> top;
            // items() is not sorted by position, so the smallest y is searched for; child items
            // are left out because they lie within a page. The optional stays empty for a scene
            // without pages, and the ASSERT below then reports it.
            for (QGraphicsItem* item : view->scene()->items())
                if (!item->parentItem())
                    top = std::min(top.value_or(item->scenePos().y()), item->scenePos().y());
            ASSERT_TRUE(top);
            // The viewport's rectangle in scene coordinates is the part of the pages in view,
            // whatever the zoom.
            const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
            EXPECT_LE(visible.top(), *top) << "zoom " << zoom;
            // Together with the check above, this rules out a view that lies above the page or
            // only touches its edge.
            EXPECT_GT(visible.bottom(), *top + 1000) << "zoom " << zoom;
        });
        ModalRunner* old = installModalRunner(&runner);
        FrmPrinter w;
        w.PrintDoc(QStringLiteral("zarnTEAMS"), reportPrintSettings(0, 0), src);
        installModalRunner(old);
        // Were the window not shown, the lambda would not run and its checks would pass unseen.
        EXPECT_EQ(runner.shown, 1);
    }
}

TEST_F(FrmPrinterTest, PrintAndExportCarryThePrinterAndEnvelopeIconsTheNoticesName)
{
    FrmPrinter w;
    for (const char* name : {"CmdPrint", "CmdExport"}) {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
        // An icon can be non-null and still give no picture, so one is drawn at 16 x 16.
        EXPECT_FALSE(b->icon().pixmap(16, 16).isNull()) << name;
    }
}

TEST_F(FrmPrinterTest, ExportProposesTheDocumentsTitleAsTheFileName)
{
    const struct {
        const char* report;
        int order; // negative: a psych sheet
        const char* file;
    } cases[] = {
        {"zarnhs2", 1, "Heat Sheet.pdf"},
        {"zarnhs1", -9998, "Psych Sheet.pdf"},
        {"zarnfinishsheets", 1, "Finish Judge Sheet.pdf"},
        {"zarncards24", 1, "Lane Cards.pdf"},
        {"zarnTEAMS", 1, "Team List.pdf"},
    };
    for (const auto& c : cases) {
        MemoryRowSource src;
        // Supplies hstable5 for the team list and the generic header row; the hstable added below
        // serves the other reports.
        teamTables(src, 2);
        QStringList fields;
        // Takes over the fields of the schema, because a layout fails on a field its table lacks.
        // Fields without a value in the list below become Null.
        for (const SchemaField& f : schemaTable(QStringLiteral("HSTABLE"))->fields)
            fields << QString::fromLatin1(f.name);
        QVariantList row;
        for (const QString& f : fields) {
            const QHash<QString, QVariant> values = {
                {QStringLiteral("ORDER"), c.order},
                {QStringLiteral("SEQUENCE"), 1},
                {QStringLiteral("ID"), 1},
                {QStringLiteral("EVNUM"), QStringLiteral("1")},
                {QStringLiteral("EVENT"), QStringLiteral("GIRLS 50 FREE")},
                {QStringLiteral("HEAT"), QStringLiteral("1")},
                {QStringLiteral("LANE"), QStringLiteral("3")},
                {QStringLiteral("NAMEE"), QStringLiteral("Ann Lee")}};
            row << values.value(f);
        }
        src.setTable(QStringLiteral("hstable"), fields, {row});
        FrmPrinter w;
        ASSERT_TRUE(w.prepare(QString::fromLatin1(c.report), reportPrintSettings(0, 0), src)) << c.report;
        // The recorder keeps the names of earlier cases, so it is emptied to leave exactly one
        // proposal per case.
        m_prompts.proposed.clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdExport")), Qt::LeftButton);
        ASSERT_EQ(m_prompts.proposed.size(), 1) << c.report;
        // Only the name is compared; the proposed folder is left open.
        EXPECT_EQ(QFileInfo(m_prompts.proposed.first()).fileName(), QString::fromLatin1(c.file)) << c.report;
    }
}
