/*
 * Drives the older scoring code through the Scoring screen's public procedures and checks what
 * comes out: text on paper, a message, a division file and the age group list. The tests fill the
 * state returned by screen->legacy() directly instead of clicking controls, then call the
 * procedure that reads it. Printing goes to whatever device factory the test has installed, so the
 * factory must be in place before printteamscores() runs.
 */
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "scoring/scorefiles.h"
#include "scoring/ui/frmscoring.h"
#include "scoring/ui/scoreprintjob.h"
#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "support/testmeet.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{

// The older scoring path reached through the Scoring screen's public procedures.
class LegacyScreenTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        meetState().MastersMeet = 0;
        // Name and date come back in the page heading, which the printout test expects as "Spring
        // Open May 1".
        setupValue(SetupMeetName) = QStringLiteral("Spring Open");
        setupValue(SetupMeetDate) = QStringLiteral("May 1");
        setupValue(SetupLegacyLabelMode) = QStringLiteral("51");
        setupValue(SetupScoringOptions) = QStringLiteral("100011110000000000000    100  ");
        registerScoringWindows();
    }
    void TearDown() override
    {
        // Clears the factory a test installed, so that its lambda is not used by a later test.
        installScorePrintDevice(nullptr);
        MeetTest::TearDown();
    }
    // The final "-" makes pdftotext write to standard output, which is read back once the process
    // ends. If it doesn't start or finish within 30 seconds the result is a null string, and the
    // caller's text check then fails.
    QString pdfText(const QString& file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (!p.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(LegacyScreenTest, TheTeamPrintoutGoesOnPaperInCourierAfterThePageHeading)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/pdftotext")))
        GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = path(QStringLiteral("scores.pdf"));
    // A QPdfWriter is a paged paint device like a printer, so the pages land in a file that can be
    // read back. The path is captured by value because the factory is called later, during
    // printing.
    installScorePrintDevice([pdf] { return std::make_unique<QPdfWriter>(pdf); });
    frmscoring* screen = open<frmscoring>();
    LegacyScoringState& legacy = screen->legacy();
    legacy.print.PrintDestination = QStringLiteral("PRINTER");
    legacy.print.PrintCopies = 1;
    legacy.print.ScoreReportKind = 2;
    legacy.print.ScoreKind = 1;
    // One fixed-column row: the name padded to 20, a blank points column, then male, female and
    // combined points, each followed by its place in 5 characters. Points "40" with place "2" must
    // print as "40.0 (2)".
    legacy.teams.lines = {QStringLiteral("Sharks").leftJustified(20) + rightIn10(QString()) +
                          rightIn10(QStringLiteral("40")) + QStringLiteral("2    ") +
                          rightIn10(QStringLiteral("10")) + QStringLiteral("3    ") +
                          rightIn10(QStringLiteral("50")) + QStringLiteral("1    ")};
    screen->printteamscores();
    EXPECT_GT(legacy.print.PrintPageLength, 40) << "measured on the page";
    // pdftotext gives the words of each line; the blanks between them are the printer's.
    const QString text = pdfText(pdf).simplified();
    // simplified() also turns line ends into single blanks, so the heading, the column titles and
    // the team row can be matched as one string.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Spring Open May 1 1 PLACE TEAM MALE PLACE FEMALE PLACE COMBINED "
                                     "1 Sharks 40.0 (2) 10.0 (3) 50.0 (1)")))
        << text.toStdString();
}

TEST_F(LegacyScreenTest, APrinterThatCannotStartIsToldAndNothingIsPrinted)
{
    // An empty pointer from the factory stands for a printer that cannot be started.
    installScorePrintDevice([] { return std::unique_ptr<QPagedPaintDevice>(); });
    frmscoring* screen = open<frmscoring>();
    LegacyScoringState& legacy = screen->legacy();
    legacy.print.PrintDestination = QStringLiteral("PRINTER");
    legacy.print.PrintCopies = 2;
    legacy.print.ScoreReportKind = 2;
    legacy.print.ScoreKind = 1;
    legacy.teams.lines = {QStringLiteral("Sharks")};
    // Queued before the call because the message appears while printteamscores() runs. Two copies
    // are requested, yet a single message is expected.
    expectMsg(QString(), QStringLiteral("The scores could not be printed: the printer cannot be started."), vb::OK);
    screen->printteamscores();
    EXPECT_EQ(legacy.print.PrintPageNumber, 11111) << "the printout stopped at its first heading";
}

TEST_F(LegacyScreenTest, TheRunTheDivisionFilesAndTheAgeGroupsThroughTheScreen)
{
    frmscoring* screen = open<frmscoring>();
    // With no age groups the run shows its progress and hides it again.
    ScoringState& run = screen->runState();
    run.AgeGroupCount = 0;
    QString gender = QStringLiteral("F");
    screen->SCOREByAgeGroup(gender);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pb"))->isVisible());

    LegacyScoringState& legacy = screen->legacy();
    legacy.print.DivisionLetterIndex = 1;
    legacy.teams.lines = {QStringLiteral("Sharks")};
    legacy.teams.points = {{1, 2, 3}};
    screen->savethedivscores();
    // Division index 1 gives the letter A in the file name. The file holds the team count, the
    // name padded to 20 and the three point values on lines of their own, with a blank on both
    // sides of each number. A file that can't be read compares as empty text and fails.
    EXPECT_EQ(readText1252(meetFolderFile(QStringLiteral("divsA.qv"))).value_or(QString()),
              QStringLiteral(" 1 \r\nSharks              \r\n 1 \r\n 2 \r\n 3 \r\n"));
    // Emptied first, so the count of 1 below can come only from reading the file back.
    legacy.teams = {};
    screen->getthedivscores();
    EXPECT_EQ(legacy.teams.count(), 1);

    meetState().MeetDatabase->execute(QStringLiteral("DELETE FROM events"));
    meetState().MeetDatabase->execute(QStringLiteral(
        "INSERT INTO events (eventnum, sx, eventsex, IR, LOW, HIGH, agegroup) VALUES (3, 'F', 'GIRLS', "
        "'I', '11', '12', '11-12')"));
    screen->GETAGEGROUPS();
    ASSERT_EQ(run.AgeGroupCount, 1);
    // The entry is the sex letter, low and high age padded to 5 each and the group name padded to
    // 15: 1 + 5 + 5 + 15 = 26 characters.
    EXPECT_EQ(run.AgeGroupList.at(0), QStringLiteral("F11   12   11-12          "));
}

} // namespace
