/*
 * Checks how timer labels are laid out and printed by testlabel, and how ABClabels marks and drops
 * lines of the finals. Each test writes a packed layout text into the setup values, queues the
 * message boxes it expects, then runs the code on a TimerLabelState. Graphic output is checked
 * twice, as recorded document segments in twips and as word positions in the PDF made from them.
 * Text output is read back from the file mapped to a port. The prompts must be queued before the
 * call that raises them.
 */
#include "awardlabelstest.h"

#include "platform/prompts.h"
#include "results/awardlabeloptions.h"
#include "results/timerlabels.h"
#include "store/setupelements.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

// The timer dialog's test label and the marking of the A, B and C finals.

namespace
{

class TimerLabelsTest : public AwardLabelsTest
{
protected:
    void SetUp() override
    {
        AwardLabelsTest::SetUp();
        // The blanks around the name are deliberate: graphic labels print it trimmed, while text
        // sent to a port keeps them, and the tests below rely on both.
        setupValue(SetupMeetName) = QStringLiteral("  Harbor Open  ");
        setupValue(SetupLabelPrinterIndex) = QStringLiteral("2");   // Label Writer
        setupValue(SetupResultsPrinterIndex) = QStringLiteral("0"); // Office Laser
    }
    // Element 8 with the label layout: six characters a number, then 43, 44-45 and 47-50.
    static QString layout(const char* across, const char* down, const char* top, const char* left,
                          const char* height, const char* width, const char* onePage = " ",
                          const char* font = "  ", const char* route = "0", const char* port = "   ")
    {
        // The fields are found by position, so padding matters. Six numbers of six characters fill
        // columns 1-36, blanks run to 42, and the one-page mark lands in 43. leftJustified does
        // not cut, so a number longer than six characters would shift everything after it.
        QString s;
        for (const char* n : {across, down, top, left, height, width})
            s += QString::fromLatin1(n).leftJustified(6);
        s = s.leftJustified(42);
        s += QString::fromLatin1(onePage) + QString::fromLatin1(font) + QLatin1Char(' ') +
             QString::fromLatin1(route) + QString::fromLatin1(port);
        return s;
    }
};

// The left edges (points) of the words of the first text line of a PDF.
QList<double> wordLefts(const QString& file, const QString& word)
{
    // If pdftotext cannot run, the output is empty and so is the list, which makes the size check
    // of the caller fail.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<double> lefts;
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    double firstY = -1;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(3) != word)
            continue;
        const double y = m.captured(2).toDouble();
        // The first match fixes the line. Later matches count when they lie within one point of it
        // vertically, so the same word on lower labels is skipped.
        if (firstY < 0)
            firstY = y;
        if (qAbs(y - firstY) < 1)
            lefts << m.captured(1).toDouble();
    }
    return lefts;
}

} // namespace

TEST_F(TimerLabelsTest, ALayoutOutsideItsRangesAsksForTheLabelSizeAndPrintsNothing)
{
    // Each layout breaks one value of the good one used in the next test: 5 across, top 3.5, 0
    // across, 13 down, width 8.5.
    for (const QString& ports : {layout("5", "10", "0.5", "0.25", "1", "2.75"),
                                 layout("3", "10", "3.5", "0.25", "1", "2.75"),
                                 layout("0", "10", "0.5", "0.25", "1", "2.75"),
                                 layout("3", "13", "0.5", "0.25", "1", "2.75"),
                                 layout("3", "10", "0.5", "0.25", "1", "8.5")}) {
        setupValue(SetupPrinterPorts) = ports;
        script().expectMsg(QString::fromLatin1(timerlabelmsg::ReminderTitle),
                           QString::fromLatin1(timerlabelmsg::SetLabelSize), vb::OK);
        TimerLabelState st;
        testlabel(st);
        // Checked inside the loop, so a layout that raised no message cannot hide behind the next
        // one.
        verifyPrompts();
    }
    EXPECT_TRUE(m_documents.isEmpty());
}

TEST_F(TimerLabelsTest, ThreeAcrossPrintTheMeetNameAtEachLabelsLeftEdgeOnTheLabelPrinter)
{
    // Left edges are the left margin plus whole label widths: 0.25, 0.25 + 2.75 = 3.0 and 3.0 +
    // 2.75 = 5.75 inches. The top of 0.5 inch is 720 twips, at 1440 to the inch.
    setupValue(SetupPrinterPorts) = layout("3", "10", "0.5", "0.25", "1", "2.75");
    // A third printer is current beforehand, so ending on Office Laser shows that the results
    // printer is chosen, not whichever was current before.
    setDirectPrinter(QStringLiteral("HP on LPT2"));
    TimerLabelState st;
    testlabel(st);
    ASSERT_EQ(m_documents.size(), 1);
    const DirectDocument& doc = m_documents[0];
    EXPECT_EQ(doc.fontName, QStringLiteral("times new roman"));
    EXPECT_EQ(doc.fontSize, 8); // blank font size
    EXPECT_TRUE(doc.paperTwips.isEmpty());
    ASSERT_EQ(doc.pages[0].lines.size(), 6);
    EXPECT_EQ(doc.pages[0].lines[0].y, 720);
    const DirectLine& line = doc.pages[0].lines[1];
    ASSERT_EQ(line.segments.size(), 3);
    EXPECT_EQ(line.segments[0].text, QStringLiteral("Harbor Open").leftJustified(40));
    EXPECT_EQ(line.segments[1].text, QStringLiteral("Harbor Open"));
    EXPECT_DOUBLE_EQ(line.segments[0].x, 0.25 * 1440);
    EXPECT_DOUBLE_EQ(line.segments[1].x, 3.0 * 1440);
    EXPECT_DOUBLE_EQ(line.segments[2].x, 5.75 * 1440);
    // On paper: three names a line at 0.25, 3.0 and 5.75 inches from the paper's left edge.
    const QList<double> lefts = wordLefts(m_pdfs[0], QStringLiteral("Harbor"));
    // PDF positions are in points, 72 to the inch: 0.25, 3.0 and 5.75 inches become 18, 216 and
    // 414.
    ASSERT_EQ(lefts.size(), 3);
    EXPECT_NEAR(lefts[0], 18, 1);
    EXPECT_NEAR(lefts[1], 216, 1);
    EXPECT_NEAR(lefts[2], 414, 1);
    // Printed on the label printer, then the results printer is current again.
    EXPECT_EQ(m_pdfPrinters[0], QStringLiteral("Label Writer"));
    EXPECT_EQ(directPrinterName(), QStringLiteral("Office Laser"));
    EXPECT_FALSE(st.labelPrinterCurrent);
}

TEST_F(TimerLabelsTest, OneLabelAPageSetsThePaperAndTheFontSizeIsTaken)
{
    // The one-page mark makes the paper as large as the label: 4 by 1 inches is 5760 by 1440
    // twips, or 288 by 72 points in the PDF.
    setupValue(SetupPrinterPorts) = layout("1", "1", "0", "0.1", "1", "4", "1", "12");
    TimerLabelState st;
    testlabel(st);
    ASSERT_EQ(m_documents.size(), 1);
    EXPECT_EQ(m_documents[0].fontSize, 12);
    EXPECT_EQ(m_documents[0].paperTwips, QSizeF(4 * 1440, 1440));
    int pages = 0;
    const QSizeF size = pdfPageSize(m_pdfs[0], &pages);
    EXPECT_EQ(pages, 1);
    EXPECT_NEAR(size.width(), 288, 0.5);
    EXPECT_NEAR(size.height(), 72, 0.5);
}

TEST_F(TimerLabelsTest, TextGoesToTheMappedPortAndAnyOtherPortIsRefused)
{
    // Route 1 sends text to a port, and the blank port field matches none, hence the warning.
    setupValue(SetupPrinterPorts) = layout("1", "1", "0", "0", "1", "4", " ", "  ", "1", "   ");
    script().expectMsg(QString::fromLatin1(timerlabelmsg::WarningTitle),
                       QString::fromLatin1(timerlabelmsg::IncorrectPrinter), vb::OK);
    TimerLabelState st;
    testlabel(st);
    verifyPrompts();

    const QString file = lptFile(QStringLiteral("LPT2"));
    setupValue(SetupPrinterPorts) = layout("1", "1", "0", "0", "1", "4", " ", "  ", "1", "T2:");
    testlabel(st);
    EXPECT_EQ(readFile(file), QByteArray("\x0f\r\n  Harbor Open  \r\n  Harbor Open  \r\n  Harbor Open  \r\n"
                                         "  Harbor Open  \r\n\r\n"));
    EXPECT_TRUE(m_documents.isEmpty());
}

TEST_F(TimerLabelsTest, APortThatFailsAsksAndNoEndsThePrintout)
{
    {
        // The inner block destroys the QSettings, which writes the entry out before testlabel
        // runs. The folder does not exist, so the port's file cannot be opened.
        QSettings s(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT1"), path(QStringLiteral("no/such/folder/lpt1")));
    }
    setupValue(SetupPrinterPorts) = layout("1", "1", "0", "0", "1", "4", " ", "  ", "2", "T1:");
    // Yes tries again and fails again, which brings the second question; No ends it.
    script().expectMsg(QString::fromLatin1(awardlabelmsg::PrinterErrorTitle),
                       QString::fromLatin1(awardlabelmsg::PrinterError), vb::Yes);
    script().expectMsg(QString::fromLatin1(awardlabelmsg::PrinterErrorTitle),
                       QString::fromLatin1(awardlabelmsg::PrinterError), vb::No);
    TimerLabelState st;
    testlabel(st);
}

TEST_F(TimerLabelsTest, TheFinalsMarkTheirLinesAndUnmarkedLinesAreDropped)
{
    const QStringList six{QStringLiteral("Ann"), QStringLiteral("Bea"), QStringLiteral("Cal"),
                          QStringLiteral("Dee"), QStringLiteral("Eve"), QStringLiteral("Fay")};
    // The sizes text holds five characters a final: A 2, B 3, C 4. Mode 2 marks A and B, so five
    // lines remain and Fay is dropped. Mode 3 marks B and C from the first line on. Mode 4 marks
    // all three, leaving one line for C. Numbering starts at 1 again in each final.
    const struct {
        const char* mode;
        QStringList expected;
    } cases[] = {
        {"2", {"1   AAnn", "2   ABea", "1   BCal", "2   BDee", "3   BEve"}},
        {"3", {"1   BAnn", "2   BBea", "3   BCal", "1   CDee", "2   CEve", "3   CFay"}},
        {"4", {"1   AAnn", "2   ABea", "1   BCal", "2   BDee", "3   BEve", "1   CFay"}},
        {"5", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        setupValue(SetupLegacyLabelMode) = QString::fromLatin1(c.mode);
        // ABClabels changes lines and count in place, so each mode needs a fresh state.
        TimerLabelState st;
        st.finalSizes = QStringLiteral("    2    3    4");
        st.lines = six;
        st.count = 6;
        st.bound = 8;
        ABClabels(st);
        EXPECT_EQ(st.lines, c.expected) << c.mode;
        EXPECT_EQ(st.count, c.expected.size()) << c.mode;
    }
    // The bound holds each final to its size; a short sizes text reads as blanks.
    setupValue(SetupLegacyLabelMode) = QStringLiteral("2");
    TimerLabelState st;
    // A has three places here, but the bound of 2 stops after Bea; B's size is blank and adds
    // none.
    st.finalSizes = QStringLiteral("    3");
    st.lines = six;
    st.count = 6;
    st.bound = 2;
    ABClabels(st);
    EXPECT_EQ(st.lines, (QStringList{QStringLiteral("1   AAnn"), QStringLiteral("2   ABea")}));
}
