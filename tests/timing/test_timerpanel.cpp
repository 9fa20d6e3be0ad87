/*
 * Checks how the stored timer code decides which frame the timer panel shows, with which caption,
 * and whether timing is active. The first two tests call the timerpanel functions with plain
 * values; the fixture's tests go through the TimerPanel widget, which takes its code from the
 * setup values. Widget and test share one ResultsScreenstate, where the test sets the heat and
 * reads TimingActive back. SETTIMERFRAMES is called after each change of the options to apply
 * them.
 */
#include "results/resultsstate.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/testmeet.h"
#include "timing/timerpanel.h"
#include "timing/ui/timerpanel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(TimerPanelFrames, FrameCaptionAndTimingActivePerCode)
{
    struct Case {
        const char* options;
        const char* backupCaption;
        const char* frame;
        const char* caption;
        bool active;
    };
    // The button names the view it would switch to, so "View Backup Timer" means the primary timer
    // is showing. That is why the text held in primary speaks of the backup.
    const char* primary = "View Backup Timer (F8)";
    const char* backup = "View Primary Timer (F8)";
    // The second character picks the frame. Codes 2 to 5 share frmDak, and 9 and E share FrmIST,
    // so only the caption tells those consoles apart. Codes 0 and Z have no frame and leave timing
    // inactive.
    const Case cases[] = {
        {"01", primary, "frmColorado", "", true},
        {"02", primary, "frmDak", "Daktronics 1000", true},
        {"03", primary, "frmDak", "Omega OSM 6", true},
        {"04", primary, "frmDak", "KyroTech", true},
        {"05", primary, "frmDak", "TimeTech", true},
        {"06", primary, "frmdak6000", "", true},
        {"0A", primary, "frmdak6000", "", true},
        {"07", primary, "frmBestBet", "", true},
        {"08", primary, "FrameTYM", "", false},
        {"09", primary, "FrmIST", "IST Timer", true},
        {"0E", primary, "FrmIST", "Superior Swim Timing", true},
        {"0B", primary, "FrmTM", "", true},
        {"0C", primary, "FrmWTS", "", true},
        {"0D", primary, "FrmDolphin", "", true},
        {"00", primary, "", "", false},
        {"0Z", primary, "", "", false},
        // The backup view: backup timer 1 (Dolphin) or 2 (Wireless) in characters 23-24.
        {"01                     1", backup, "FrmDolphin", "", true},
        {"07                     2", backup, "FrmWTS", "", true},
        {"01                     3", backup, "frmColorado", "", true},
        {"01                     1", primary, "frmColorado", "", true},
    };
    // The last two rows pin the fallbacks: backup 3 has no frame of its own, so the primary's
    // stays, and a stored backup 1 has no effect while the primary view is showing.
    for (const Case& c : cases) {
        const auto choice =
            timerpanel::frameFor(QString::fromLatin1(c.options), QString::fromLatin1(c.backupCaption));
        EXPECT_EQ(choice.frame, QString::fromLatin1(c.frame)) << c.options;
        EXPECT_EQ(choice.caption, QString::fromLatin1(c.caption)) << c.options;
        EXPECT_EQ(choice.timingActive, c.active) << c.options;
    }
}

TEST(TimerPanelFrames, HeatBoxesFilledPerCode)
{
    // These numbers are shared and outlive the test, so they are reset here and again after the
    // last heat check, which keeps TimerEvent 9 from reaching other tests.
    timerNumbers() = TimerNumbers{};
    TimerPanelValues v;
    timerpanel::SetTimerHeat(v, QStringLiteral("07"), QString(), 3, 12);
    EXPECT_EQ(v.txtHeatBB, QStringLiteral("3"));
    EXPECT_EQ(v.txtraceBB, QStringLiteral("1")) << "BestBET without a race shows 1";
    timerpanel::SetTimerHeat(v, QStringLiteral("01"), QString(), 3, 12);
    EXPECT_EQ(v.txtHeatCol, QStringLiteral("3"));
    EXPECT_EQ(v.txtRCol, QStringLiteral("0"));
    timerpanel::SetTimerHeat(v, QStringLiteral("03"), QString(), 4, 0);
    EXPECT_EQ(v.txtDAKheat, QStringLiteral("4"));
    EXPECT_EQ(v.txtDAKheater, QStringLiteral("1"));
    EXPECT_EQ(v.txtDAKeventer, QStringLiteral("1")) << "no event loaded";
    timerNumbers().TimerEvent = 9;
    // The race box takes the 9 from timerNumbers, not the 12 passed in this call.
    timerpanel::SetTimerHeat(v, QStringLiteral("0A"), QString(), 2, 12);
    EXPECT_EQ(v.txtRaceDaktronic6000, QStringLiteral("9"));
    EXPECT_EQ(v.txtHeatDaktronic6000, QStringLiteral("2"));
    timerNumbers() = TimerNumbers{};

    // The result has two characters: a leading blank is dropped, a short value is filled with
    // zeros on the right and a longer one is cut.
    EXPECT_EQ(timerpanel::normalisedButtonOptions(QString()), QStringLiteral("00"));
    EXPECT_EQ(timerpanel::normalisedButtonOptions(QStringLiteral("1")), QStringLiteral("10"));
    EXPECT_EQ(timerpanel::normalisedButtonOptions(QStringLiteral(" 11x")), QStringLiteral("11"));
}

class TimerPanelTest : public MeetTest
{
protected:
    ResultsScreenState state;
};

TEST_F(TimerPanelTest, OneFrameShowsAndTheSharedFrameTakesTheConsolesName)
{
    TimerPanel panel(state);
    // Qt reports a child of a hidden window as not visible, so without this the visibility checks
    // would fail whichever frame was chosen.
    panel.show();
    QString& options = meetState().SetupValues[SetupTimerOptions];
    options = QStringLiteral("037 ");
    panel.SETTIMERFRAMES();
    auto* shared = panel.findChild<QGroupBox*>(QStringLiteral("frmDak"));
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->isVisible());
    EXPECT_EQ(shared->title(), QStringLiteral("Omega OSM 6"));
    options = QStringLiteral("027 ");
    panel.SETTIMERFRAMES();
    EXPECT_EQ(shared->title(), QStringLiteral("Daktronics 1000"));
    int visible = 0;
    for (QGroupBox* f : panel.findChildren<QGroupBox*>())
        visible += f->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(state.TimingActive);

    options = QStringLiteral("017 ");
    state.TimerHeatNum = 3;
    panel.SETTIMERFRAMES();
    panel.SetTimerHeat();
    EXPECT_EQ(panel.findChild<QPushButton*>(QStringLiteral("cmdGetC(0)"))->text(),
              QStringLiteral("Get &Race"));
    EXPECT_EQ(panel.findChild<QPushButton*>(QStringLiteral("cmdgetracedak"))->text(),
              QStringLiteral("Get Race"));
    EXPECT_EQ(panel.findChild<QLineEdit*>(QStringLiteral("txtHeatCol"))->text(), QStringLiteral("3"));

    options = QStringLiteral("087 ");
    panel.SETTIMERFRAMES();
    EXPECT_FALSE(state.TimingActive) << "Take Your Mark";
    options = QStringLiteral("097 ");
    // SETTIMERFRAMES also stores the button options back in their two-character form.
    meetState().SetupValues[SetupButtonOptions] = QStringLiteral("1");
    panel.SETTIMERFRAMES();
    EXPECT_EQ(meetState().SetupValues[SetupButtonOptions], QStringLiteral("10"));
}

TEST_F(TimerPanelTest, UntickingAutomaticModeWritesItsCharacter)
{
    TimerPanel panel(state);
    // Automatic mode owns the fifth character; the four before it must come through unchanged.
    meetState().SetupValues[SetupAutoPrintOptions] = QStringLiteral("12341");
    panel.automaticModeClicked(false);
    EXPECT_EQ(meetState().SetupValues[SetupAutoPrintOptions], QStringLiteral("12340"));
}
