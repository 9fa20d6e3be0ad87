/*
 * Checks two printouts made from an entry file: the event grid with its columns of seed times, and
 * the preview listing. The grid is checked first as plain lines from buildSdifGrid, then through
 * the import screen's button. For the paper tests the fixture's preview handler lays the requested
 * report out with FrmPrinter and keeps the resulting pages, so a test acts first, asserts that a
 * page model exists and then searches its text.
 */
#include "common/printreport.h"
#include "common/ui/reportservices.h"
#include "exchange/sdifgrid.h"
#include "exchange/sdifimport.h"
#include "exchange/ui/frmimportsdif.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/ui/frmprinter.h"
#include "sdiffixture.h"
#include "sdifmeet.h"
#include "store/setupelements.h"

#include <optional>

#include <gtest/gtest.h>

// The event grid printout and the preview listing, laid out on paper.

namespace
{
using namespace sdiffix;

// Stores the meet name and date that the printouts carry, and records each requested report with
// its path, destination and, if it could be laid out, its pages.
class SdifPaperTest : public SdifMeetTest
{
protected:
    void SetUp() override
    {
        SdifMeetTest::SetUp();
        setMeet(QStringLiteral("Y"));
        addProgram();
        setupValue(SetupMeetName) = QStringLiteral("Spring Splash");
        setupValue(SetupMeetDate) = QStringLiteral("06/12/2010");
        m_old = installReportPreview([this](const QString& p, qint16 d, qint16 c) {
            m_paths << p;
            m_destinations << d;
            // The printer window lives for this call alone, so the page model is stored in the
            // fixture for use after the handler returns.
            FrmPrinter w;
            DatabaseRowSource source(meetState().ReportDatabase);
            // If the report cannot be prepared, m_model keeps its previous state, empty in a fresh
            // test. That is why the tests assert has_value() before reading a page.
            if (w.prepare(p, reportPrintSettings(d, c), source))
                m_model = w.pageModel();
        });
    }
    void TearDown() override
    {
        installReportPreview(m_old);
        // The switch is shared by the whole program, so it is turned off again for the tests that
        // follow.
        GridPrintSwitch() = QStringLiteral("N");
        SdifMeetTest::TearDown();
    }

    // Text lines of one laid-out page, counted from 0. The caller must have checked that m_model
    // is set and that the page exists.
    QStringList page(int i) const
    {
        QStringList out;
        for (const QString& l : m_model->pages[size_t(i)].lines())
            out << l;
        return out;
    }

    ReportPreviewHandler m_old;
    QStringList m_paths;
    QList<qint16> m_destinations;
    std::optional<ReportPageModel> m_model;
};

// Entries chosen by where they fall in the grid. Girls have the odd events, so event 9 is column
// (9 + 1) / 2 = 5 and the relay in event 21 is column 11. The second half starts at event 23, so
// event 27 is column (27 - 23) / 2 + 1 = 3.
QByteArray gridFile()
{
    QByteArray girlD0 = d0("Adams, Amy", "   9", "F", "  50", "1", "0910"); // 50 FR, first half column 5
    QByteArray girl2 = d0("Adams, Amy", "  27", "F", " 200", "5", "0910");  // 200 IM, second half column 3
    QByteArray girl3 = d0("Adams, Amy", "  43", "F", " 100", "1", "0910");  // outside both halves
    QByteArray boy = d0("Brown, Ben", "  10", "M", "  50", "1", "0910");
    // Overwrites the eight characters of the boy's seed time, padded on the left so the record
    // keeps its length. The grid must print this as NT instead of a time.
    boy.replace(88, 8, "      NT");
    QByteArray relay = e0("A", "  21");
    return sdifLines({a0(), c1(), girlD0, girl2, girl3, boy, relay, z0()});
}

TEST_F(SdifPaperTest, TheGridPrintsOneGridPerSexAndHalfWithTheSeedTimes)
{
    std::vector<SdifGridLine> lines;
    ASSERT_TRUE(buildSdifGrid(gridFile(), QStringLiteral("Spring Splash"), QStringLiteral("06/12/2010"),
                              SdifGridLinesPerPage, lines));
    QStringList pages;
    QString current;
    for (const SdifGridLine& l : lines) {
        current += l.text + QLatin1Char('\n');
        // A page is added only when a line closes it, so the count of four below also requires the
        // last page to end with such a line.
        if (l.newPageAfter) {
            pages << current;
            current.clear();
        }
    }
    // A grid for each sex with swims and each half: girls (a swimmer and the relay), then boys.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("     Spring Splash,  06/12/2010")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("     Riverside Rays Swim |1 M Div|400 M.R|200 FR |400 IM |50 FR  |")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("     GIRLS        Ev#->  |   1   |   3   |")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("     1  I Adams, Amy     |       |       |       |       |1:15.32|")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("     2  R A Riverside Ray")));
    // Amy has three swims and there is a relay as well, yet the size is 1: swimmers are counted,
    // not entries.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("       TEAM SIZE = 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("|  23   |  25   |")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("1  I Adams, Amy     |       |       |1:15.32|")));
    // Ben's one swim is in the first half, but the count of four pages shows that the boys still
    // get a second-half grid.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("     BOYS         Ev#->  |   2   |   4   |")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("|NT     |")));
    // The first eight lines of a page are bold.
    EXPECT_TRUE(lines[7].bold);
    EXPECT_FALSE(lines[8].bold);
}

TEST_F(SdifPaperTest, TheGridIsReachedFromTheScreenWhenItsSwitchIsOnAndRefusesOtherFiles)
{
    writeFile(QStringLiteral("grid.sd3"), gridFile());
    // This file starts with the team record and has no A0 line in front, which is enough for the
    // grid to refuse it.
    writeFile(QStringLiteral("bad.sd3"), sdifLines({c1(), z0()}));
    // Set before the screen opens. The grid button used below is hidden on a screen opened without
    // the switch.
    GridPrintSwitch() = QStringLiteral("Y");
    setupValue(SetupTimeConversion) = QStringLiteral("0");
    setupValue(SetupSdifImportFolder) = folder();
    open<frmimportsdif>();
    choose(QStringLiteral("File1"), QStringLiteral("bad.sd3"));
    expectMsg(QString(), QStringLiteral("Not proper file format."), vb::OK);
    click(QStringLiteral("cmdgrid"));
    // Empty here, so the single path found later must come from the good file.
    EXPECT_TRUE(m_paths.isEmpty());
    choose(QStringLiteral("File1"), QStringLiteral("grid.sd3"));
    click(QStringLiteral("cmdgrid"));
    ASSERT_EQ(m_paths.size(), 1);
    EXPECT_TRUE(m_paths[0].endsWith(QStringLiteral("zarnsdifgrid.rpt")));
    EXPECT_EQ(m_destinations[0], 98);
    ASSERT_TRUE(m_model.has_value());
    ASSERT_EQ(m_model->pages.size(), 4u);
    EXPECT_TRUE(page(0).join(QLatin1Char('\n')).contains(QStringLiteral("Adams, Amy")));
}

// Calls the importer without the screen and follows the listing through to its laid-out page. The
// expected pieces come from the heading, both swimmers and the relay with a leg and its last
// split.
TEST_F(SdifPaperTest, ThePreviewListingOnPaper)
{
    writeFile(QStringLiteral("rays.sd3"), sdifFixture(QStringLiteral("rays entries.sd3")));
    SdifImportSettings s;
    s.folder = folder();
    s.file = QStringLiteral("rays.sd3");
    s.previewMode = true;
    EXPECT_TRUE(importer(s));
    ASSERT_TRUE(m_model.has_value());
    ASSERT_EQ(m_model->pages.size(), 1u);
    const QString text = page(0).join(QLatin1Char('\n'));
    for (const char* expected : {"SDIF File Preview", "RIVERSIDE RAYS SWIM", "O'Neil, Katie", "06/15/2010",
                                 "Event # 12A 09 10  100 FREESTYLE", "1:15.32 Y", "Brandt, Christopher",
                                 "Event # 20 09 10  200 FREESTYLE RELAY", "Reyes, Mia", "2:18.44"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
