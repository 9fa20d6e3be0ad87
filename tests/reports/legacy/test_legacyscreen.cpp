/*
 * Tests the legacy printer where it meets the rest of the program: the results form that owns it,
 * a PDF made through DirectPrinter, and a web page. The first test changes options on the screen
 * and reads them back from the printer the form hands out. The paper test reads the PDF back as
 * text. The web tests share a fixture that loads three events from the meet database, fills the
 * buffer and closes the page; they compare textLines with a fixture file or load the written page
 * in Chromium.
 */
#include "platform/report/directprinter.h"
#include "reports/legacyprinter.h"
#include "reports/meetresultsscreen.h"
#include "reports/ui/frmmeetresults.h"
#include "reports/ui/legacydirectprinter.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/chromiumdom.h"
#include "support/qtprint.h"
#include "support/testmeet.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The legacy printer as the meet-results screen owns it: its procedures read the screen's choices,
// and a page goes to paper through the screen's printer.

namespace
{

class LegacyScreen : public MeetTest
{
};

TEST_F(LegacyScreen, TheProceduresReadTheScreensChoices)
{
    frmmeetresults* w = form<frmmeetresults>();
    w->screen().changeCheck(QStringLiteral("ChkAPFormat"), 1);
    // Kept as a reference across the later changes, so the test can show that they reach this same
    // object and not a new one.
    LegacyResultsPrinter& legacy = w->legacy();
    EXPECT_TRUE(legacy.apFormat);
    EXPECT_FALSE(legacy.html);
    // The option arrays and the masters box as the screen holds them when a procedure runs.
    w->screen().chooseOption(QStringLiteral("optinclude(3)"));
    w->screen().chooseOption(QStringLiteral("optnumbers(5)"));
    w->screen().changeCheck(QStringLiteral("chkUSMS"), 1);
    w->screen().chooseOption(QStringLiteral("optcolumn(2)"));
    EXPECT_EQ(w->legacy().include, 3);
    EXPECT_EQ(w->legacy().numbers, 5);
    EXPECT_TRUE(w->legacy().usms);
    EXPECT_EQ(w->legacy().columns, 2);
    legacy.addLine(QStringLiteral("0GIRLS 100 FREE;"));
    legacy.finishpg();
    EXPECT_EQ(legacy.textLines.value(1), QStringLiteral("GIRLS 100 FREE;"));
    EXPECT_EQ(&w->legacy(), &legacy); // one printer for the screen's life
}

TEST_F(LegacyScreen, APageOnPaper)
{
    setupValue(SetupMeetName) = QStringLiteral("SPRING MEET");
    setupValue(SetupMeetDate) = QStringLiteral("JUNE 1");
    const QString file = home() + QStringLiteral("/legacy.pdf");
    {
        // Each of these objects uses ones declared above it, and C++ destroys them in reverse
        // order. The block has to end before pdftotext runs, because the PDF is complete only when
        // its writer is finished.
        QPdfWriter pdf(file);
        DirectPrinter printer(pdf);
        ASSERT_TRUE(printer.isActive());
        DirectLegacyPrinter lines(printer, pdf);
        LegacyResultsPrinter legacy;
        legacy.printer = &lines;
        legacy.OutputTarget = QStringLiteral("PRINTER");
        legacy.addLine(QStringLiteral("  Ev #12  GIRLS 100 FREE"));
        // The longest values: a full 90-character line.
        const QString longest =
            QStringLiteral("    1 WILLIAMSON-MONTGOMERY, ALEXANDRA  12 NORTH SHORE AQUATICS CLUB  1:05.23   1:04.99")
                .leftJustified(89, QLatin1Char('.')) + QLatin1Char('Z');
        // leftJustified pads to 89 but does not cut a longer text, so the size is checked before
        // the line is used.
        ASSERT_EQ(longest.size(), 90);
        legacy.addLine(longest);
        legacy.finishpg();
        EXPECT_EQ(legacy.PageLineCount, 0);
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("SPRING MEET"))) << text.toStdString();
    // A PDF holds positions and pdftotext works out the blanks, so the gap of two may come back as
    // one.
    EXPECT_TRUE(text.contains(QStringLiteral("Ev #12 GIRLS 100 FREE")) || text.contains(QStringLiteral("Ev #12  GIRLS 100 FREE")))
        << text.toStdString();
    // The longest line stays whole on the page.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1:04\\.99\\.+Z")))) << text.toStdString();
}

} // namespace

#include "platform/db/database.h"
#include "store/eventlists.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>

namespace
{

// A web page of three events as the legacy path writes it.
class LegacyWebPage : public MeetTest
{
protected:
    LegacyResultsPrinter p;
    void SetUp() override
    {
        MeetTest::SetUp();
        Database& db = meetDatabase();
        const char* const events[][4] = {{"1", "GIRLS", "100", "FREE"}, {"2", "BOYS", "200", "INDIVIDUAL MEDLEY"},
                                         {"3", "MIXED", "50", "BACK"}};
        for (const auto& e : events)
            db.execute(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, STROKE, STROKENAME, IR, \"DESC\", "
                                      "SUB, LOW, HIGH) VALUES (?, ?, ?, 1, ?, 'I', '1', '', '0', '109')"),
                       {QLatin1String(e[0]), QLatin1String(e[1]), QLatin1String(e[2]), QLatin1String(e[3])});
        qint16 count = 0;
        LoadEventLines(p.EventLineArray, count, 0);
        p.EventLineTotal = count;
        // The loop bounds are set by hand because eventorder is not called here.
        p.EventLoopFirst = 1;
        p.EventLoopLast = 3;
        p.html = true;
        p.teamScores = true;
        p.OutputTarget = QStringLiteral("results.htm");
    }
    // Sends twelve lines, four an event, through one page. The names are set before finishpg, so
    // they are in place when the page is written.
    void fill(const QString& meetName, const QString& athlete)
    {
        setupValue(SetupMeetName) = meetName;
        setupValue(SetupMeetDate) = QStringLiteral("June 1");
        for (int e = 1; e <= 3; ++e) {
            p.addLine(QStringLiteral("  ") + QString(30, QLatin1Char('-')) + QChar(3));
            p.addLine(QStringLiteral("  Ev #%1  EVENT %1").arg(e) + QChar(2));
            p.addLine(QStringLiteral("    1 ") + athlete);
            p.addLine(QStringLiteral("    2 SECOND SWIMMER"));
        }
        p.finishpg();
        // Closes the document, so it has to follow the last finishpg.
        p.endHTML();
    }
};

TEST_F(LegacyWebPage, TheGoldenPageOfThreeEvents)
{
    fill(QStringLiteral("SPRING MEET"), QStringLiteral("DOE, JANE"));
    QFile golden(QStringLiteral(CORVALEN_FIXTURES "/reports/legacy/threeevents.htm"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The file ends with a line break, so split yields an empty last piece, which mid drops below.
    const QStringList expected = QString::fromLatin1(golden.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(p.textLines, expected.mid(0, expected.size() - 1));
}

TEST_F(LegacyWebPage, DataTextsAreEscapedAndNoScriptRuns)
{
    // Data reaches the page in two ways, as the meet name and as an athlete in a result line.
    // Either script would change the document if it ran.
    fill(QStringLiteral("<script>document.title='HACKED'</script> & Co"),
         QStringLiteral("<script>document.body.innerHTML='HACKED'</script>&"));
    const QString file = home() + QStringLiteral("/results.htm");
    // Comes before the Chromium check, so the write is tested on machines without a browser too.
    ASSERT_TRUE(p.commitText(file));
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QProcess chromium;
    // The dump shows the document after loading, so it would include what a script had changed.
    chromium.start(chromiumPath(), {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                    QStringLiteral("--disable-gpu"), QStringLiteral("--dump-dom"),
                                    QStringLiteral("file://") + file});
    ASSERT_TRUE(chromium.waitForStarted(20000));
    ASSERT_TRUE(chromium.waitForFinished(60000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    // The escaped name ends in "& Co", so a title ending in HACKED could only have been set by a
    // script.
    EXPECT_FALSE(dom.contains(QStringLiteral("HACKED</title>")));
    EXPECT_FALSE(dom.contains(QStringLiteral("<script>"))) << dom.toStdString();
    // Chromium writes angle brackets and ampersands in text back as entities and leaves quotes
    // alone, so this is the athlete's text escaped exactly once.
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;document.body.innerHTML='HACKED'&lt;/script&gt;&amp;")))
        << dom.toStdString();
    // BOYS is in the events table and not in the buffered lines, so this link to event 2 is built
    // from EventLineArray.
    EXPECT_TRUE(dom.contains(QStringLiteral("<a href=\"#2\">Ev #2   </a>BOYS"))) << dom.toStdString();
}

} // namespace
