#include "platform/report/directprinter.h"
#include "reports/legacyprinter.h"
#include "reports/meetresultsscreen.h"
#include "reports/ui/frmmeetresults.h"
#include "reports/ui/legacydirectprinter.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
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
    LegacyResultsPrinter& legacy = w->legacy();
    EXPECT_TRUE(legacy.apFormat);
    EXPECT_FALSE(legacy.html);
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
    EXPECT_TRUE(text.contains(QStringLiteral("Ev #12 GIRLS 100 FREE")) || text.contains(QStringLiteral("Ev #12  GIRLS 100 FREE")))
        << text.toStdString();
    // The longest line stays whole on the page.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1:04\\.99\\.+Z")))) << text.toStdString();
}

} // namespace
