/*
 * Prints page headers through a DirectPrinter onto a QPdfWriter and reads the finished PDF back as
 * text with the external tool pdftotext.
 */
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

#include "support/qtprint.h"

#include "common/ui/pageheader.h"
#include "platform/report/directprinter.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/programfoldertest.h"

class DirectPrinting : public ProgramFolderTest
{
};

TEST_F(DirectPrinting, CenterXHalvesTheRoomLess360)
{
    // (12240 - 12240) / 2 - 360 = -360: a text as wide as the room gets a negative start, which is
    // not raised to 0.
    EXPECT_EQ(centerXFor(12240, 12240), -360);
    EXPECT_EQ(centerXFor(12240, 2001), 4759); // 5119.5 rounded down
}

TEST_F(DirectPrinting, PageHeaderPrintsTheHeadingAndLeavesTheFont)
{
    setupValue(SetupMeetName) = QStringLiteral("  Harbor Invitational ");
    setupValue(SetupMeetDate) = QStringLiteral("March 7, 2026");
    const QString file = path(QStringLiteral("page.pdf"));
    {
        // The inner block destroys the printer and then the writer, so the PDF is complete before
        // pdftotext opens it.
        QPdfWriter pdf(file);
        DirectPrinter printer(pdf);
        ASSERT_TRUE(printer.isActive());
        qint16 page = 7;
        PrintPageHeader(printer, 10, page);
        // The page number is passed by reference; it keeps its value when printing works and
        // changes only on failure.
        EXPECT_EQ(page, 7);
        EXPECT_EQ(printer.FontName(), QStringLiteral("Courier New"));
        EXPECT_DOUBLE_EQ(printer.FontSize(), 10);
        EXPECT_FALSE(printer.FontBold());
        // Four lines: blank, name, date and page, blank.
        EXPECT_NEAR(printer.CurrentY, 4 * printer.TextHeight() * 12 / 10, printer.TextHeight());
        printer.Print(QStringLiteral("first line of the page"));
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QStringList lines =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Empty lines are dropped, so the meet name comes first although the header begins with a
    // blank line.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Harbor Invitational"));
    EXPECT_TRUE(lines[1].trimmed().startsWith(QLatin1String("March 7, 2026")));
    EXPECT_TRUE(lines[1].trimmed().endsWith(QLatin1String(" 7")));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("first line of the page"));
}

TEST_F(DirectPrinting, APrinterThatRefusesGivesPage11111)
{
    // The folder does not exist, so painting cannot begin on this writer.
    QPdfWriter pdf(path(QStringLiteral("no/such/folder/page.pdf")));
    DirectPrinter printer(pdf);
    EXPECT_FALSE(printer.isActive());
    qint16 page = 3;
    PrintPageHeader(printer, 10, page);
    // 11111 replaces the caller's 3 and is the only sign of the failure, since no error is
    // returned.
    EXPECT_EQ(page, 11111);
    // After a failure the font stays bold; after a successful header it is back to normal.
    EXPECT_TRUE(printer.FontBold());
}
