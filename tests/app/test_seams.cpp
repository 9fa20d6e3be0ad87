#include "common/printers.h"
#include "common/printreport.h"
#include "common/ui/reportservices.h"
#include "mainwindowtest.h"

#include "app/ui/appwindows.h"
#include "app/ui/areawindows.h"

using SeamTest = MainWindowTest;

namespace
{

// Every announcement of the logic has a listener and every request an answer once the program has
// wired itself up as main() does; a seam left unfilled shows here by name.
TEST_F(SeamTest, TheProgramsWiringHearsEveryAnnouncementAndAnswersEveryRequest)
{
    start();
    const Unanswered afterwards(notifier().checkForUpgrade, notifier().readCredentials, notifier().signIn);
    const ReportPreviewHandler previewBefore = installReportPreview(nullptr);
    const PrinterLister printersBefore = installPrinterLister(nullptr);
    registerAreaWindows();
    installReportServices();
    installAppServices();
    const QStringList unheard = notifier().unheard();
    EXPECT_TRUE(unheard.isEmpty()) << unheard.join(QStringLiteral(", ")).toStdString();

    // A meet read anew brings its title, its counts and its report printers along.
    db().execute(
        QStringLiteral("INSERT INTO printers (PRINTER1, PRINTER2) VALUES ('Gone Printer', 'Old Labels')"));
    db().execute(QStringLiteral("INSERT INTO teams (NAMEE) VALUES ('Westside Waves')"));
    meetState().MeetName = QStringLiteral("Harbor Invitational");
    notifier().announce(&Notifier::currentMeetChanged);
    EXPECT_EQ(meetState().Printer1Name, QStringLiteral("Gone Printer"));
    EXPECT_EQ(meetState().Printer2Name, QStringLiteral("Old Labels"));
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(5)")), QStringLiteral("1"));
    EXPECT_TRUE(m_window->windowTitle().contains(meetState().MeetName));
    installReportPreview(previewBefore);
    installPrinterLister(printersBefore);
}

} // namespace
