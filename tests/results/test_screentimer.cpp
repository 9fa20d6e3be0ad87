/*
 * Opens the results screen with different timer settings and checks the timer panel, the grid and
 * the stored setup. Each test writes its settings into the meet's setup before it opens the
 * screen, because the panel is filled from them on loading. The script handed to runScreen then
 * works the screen from inside and leaves it through CMDEXIT. The two Colorado tests also put a
 * scripted console at the far end of a serial link, and one of them follows the times from the
 * console's bytes through the grid to the entries table.
 */
#include "test_loadmeet.h"
#include "consoleonport.h"
#include "common/printers.h"

#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "results/resultsgrid.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/colorado.h"
#include "timing/scriptedconsole.h"
#include "timing/timerconsoles.h"
#include "timing/timerreceive.h"
#include "timing/ui/timerpanel.h"

#include "common/timerport.h"
#include "support/testpaths.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The results screen with its timer panel: event 12 with Ann in lane 1 and Bea in lane 2 of heat 2.
class ScreenTimerTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        addEvent({.number = 12});
        // The numbers are event, heat and lane. Nobody is seeded in heat 1, so the event's first
        // heat is 2, which the heat box checks below rely on.
        seeded(addAthlete("Ann", "Lee", "12"), 12, 2, 1);
        seeded(addAthlete("Bea", "Moss", "12"), 12, 2, 2);
        // These numbers live outside the fixture and the screen, so they are reset here; otherwise
        // the numbers one test leaves behind would still be there for the next.
        timerNumbers() = TimerNumbers{};
    }

    // The timer code is the character at index 1 of the timer options, so code "C" turns "010"
    // into "0C0". The code must be one character long: a longer one would push the options behind
    // it out of their places.
    void useTimer(const char* code)
    {
        setup(SetupTimerOptions).replace(1, 1, QString::fromLatin1(code));
        savesetup(meetState().SetupValues);
    }

    // The Colorado console on timer port 7, and the real save.
    void useColoradoOnPort7()
    {
        // The 1 stands at index 1, where useTimer writes its code, and the 7 after it is the port.
        // Zeros fill the string up to 30 characters, so the options further on read as 0.
        setup(SetupTimerOptions) = QStringLiteral("017 ").leftJustified(30, QLatin1Char('0'));
        savesetup(meetState().SetupValues);
        registerResultsSave();
    }

    // The scripts capture locals by reference, which holds because openResultsScreen runs them
    // before it returns.
    void runScreen(const std::function<void(ENTERINGRESULTS*)>& script) { openResultsScreen(script); }

    // The grid's time in the row of heat 2, `lane`.
    static QString timeInLane(Grid* g, int lane)
    {
        // Heat and lane are compared trimmed, but the time is returned with its padding, so an
        // exact check must expect " 1:01.25" with the leading blank.
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QLatin1String("2") &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return g->text(r, ResultsCols::TimeCol);
        // No time can equal this text, so a missing row fails the comparison and the message names
        // the lane.
        return QStringLiteral("<no lane %1>").arg(lane);
    }
};

// Reads a whole fixture file. A value is returned, so ASSERT_TRUE cannot be used here: a file that
// does not open is reported as a failure and an empty array goes back to the caller.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/timing/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

} // namespace

TEST_F(ScreenTimerTest, TheScreenShowsThePanelFrameOfTheTimer)
{
    struct Case {
        const char* code;
        const char* frame; // the one frame shown; empty for none
        // Expected TimingActive. A visible frame does not imply it: code 8 shows FrameTYM while
        // this stays false.
        bool timing;
        // Expected visibility of Label25, which codes 1 and A show.
        bool dqHint;
    } cases[] = {
        {"1", "frmColorado", true, true}, {"C", "FrmWTS", true, false},    {"7", "frmBestBet", true, false},
        {"A", "frmdak6000", true, true},  {"8", "FrameTYM", false, false}, {"0", "", false, false},
    };
    for (const Case& c : cases) {
        useTimer(c.code);
        runScreen([&](ENTERINGRESULTS* w) {
            QStringList shown;
            // findChildren also returns group boxes nested inside a frame, so the parent test
            // keeps the panel's direct children. isHidden looks at the frame's own state and not
            // at whether its parents are on screen.
            for (QGroupBox* f : w->Timers->findChildren<QGroupBox*>())
                if (f->parentWidget() == w->Timers && !f->isHidden())
                    shown << f->objectName();
            // No frame must be an empty list: a list holding one empty name would not compare
            // equal to it.
            EXPECT_EQ(shown, c.frame[0] ? QStringList{QString::fromLatin1(c.frame)} : QStringList())
                << c.code;
            EXPECT_EQ(w->state().TimingActive, c.timing) << c.code;
            EXPECT_EQ(!w->Label25->isHidden(), c.dqHint) << c.code;
            // The screen's own options sit in the frames of their timers.
            EXPECT_EQ(w->ChkShowBackups->parentWidget()->objectName(), QStringLiteral("frmColorado"));
            EXPECT_EQ(w->TxtWTSRace->parentWidget()->objectName(), QStringLiteral("FrmWTS"));
            if (QString::fromLatin1(c.code) == QLatin1String("1")) {
                EXPECT_EQ(w->txtHeatCol->text(), QStringLiteral("2")) << "the loaded event's first heat";
            }
            click("CMDEXIT");
        });
    }
}

TEST_F(ScreenTimerTest, AColoradoGetRaceLandsInTheLoadedHeatsGrid)
{
    // The link is set up before the screen opens and outlives it, and peer is a reference into it.
    // Without a started link the rest has no meaning, so the test stops here.
    ConsoleOnTimerPort link;
    ASSERT_TRUE(link.started) << qPrintable(link.peer.error());
    ConsolePeer& peer = link.peer;
    useColoradoOnPort7();

    runScreen([&](ENTERINGRESULTS* w) {
        EXPECT_EQ(meetState().TimerRetryDelay, 2) << "set as the screen loads";
        ScriptedConsole console(peer);
        // The reply is queued before the click, so it is ready when the screen sends its request.
        console.expect(colorado::raceRequest(7), fixture(QStringLiteral("colorado_race7.bin")));
        // The console's race number and the heat that receives it are independent: race 7 goes
        // into heat 2.
        type("txtRCol", "7");
        type("txtHeatCol", "2");
        click("cmdGetC(0)");
        EXPECT_TRUE(console.done());
        Grid* g = grid("TDBGrid1");
        EXPECT_EQ(timeInLane(g, 1), QStringLiteral(" 1:01.25"));
        EXPECT_EQ(timeInLane(g, 2), QStringLiteral("DQ"));
        // A race that was taken moves the race number on by one, from 7 to 8.
        EXPECT_EQ(textOf("txtRCol"), "8");
        EXPECT_FALSE(w->state().ScreenBusy);
        EXPECT_TRUE(w->state().GridChanged) << "the imported heat waits for the save";
        click("CMDEXIT");
    });
    // Read after the screen has closed, since leaving it is what saves. Times are stored as
    // seconds: 1:01.25 is 60 + 1.25 = 61.25, and a DQ is stored as 9999.66.
    EXPECT_EQ(column("SELECT finaltime FROM entries WHERE event = 12 ORDER BY finallane"),
              (QStringList{"61.25", "9999.66"}));
}

TEST_F(ScreenTimerTest, AColoradoGetEventHeatReachedByItsAccessKeyAsksBeforeReplacingATimeStillBeingTyped)
{
    ConsoleOnTimerPort link;
    ASSERT_TRUE(link.started) << qPrintable(link.peer.error());
    ConsolePeer& peer = link.peer;
    useColoradoOnPort7();

    runScreen([&](ENTERINGRESULTS* w) {
        Grid* g = grid("TDBGrid1");
        EXPECT_EQ(textOf("cmdGetC(1)"), QStringLiteral("&Get Event / Heat"));
        type("txtHeatCol", "2");
        // The row number itself is needed to open the cell, so timeInLane cannot serve here.
        int bea = -1;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QLatin1String("2") &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QLatin1String("2"))
                bea = r;
        // The cell is left in edit on purpose. Its 3050 must reach the grid as :30.50 before the
        // screen looks for times to replace; otherwise the heat would seem empty and no question
        // would come.
        ASSERT_TRUE(typeLeavingCellOpen(g, bea, ResultsCols::TimeCol, QStringLiteral("3050")));
        ScriptedConsole console(peer);
        // The console is asked for the heat even though the answer to the question will be No.
        console.expect(colorado::eventHeatRequest(2, 12), fixture(QStringLiteral("colorado_race7.bin")));
        expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 2?"),
                  vb::No);
        // "Export for Mer&ge" shares the access key: each Alt+G moves the focus to the next of the
        // two buttons, and Space presses the one reached.
        auto* getHeat = find<QAbstractButton>(QStringLiteral("cmdGetC(1)"));
        // Two buttons share the key, so two presses are enough to reach either of them, and the
        // bound keeps a lost focus from looping forever.
        for (int presses = 0; presses < 2 && !getHeat->hasFocus(); ++presses)
            keyToFocus(Qt::Key_G, Qt::AltModifier);
        ASSERT_TRUE(getHeat->hasFocus());
        keyToFocus(Qt::Key_Space);
        verifyPrompts();
        EXPECT_TRUE(console.done());
        EXPECT_EQ(timeInLane(g, 2).trimmed(), QStringLiteral(":30.50"));
        EXPECT_EQ(timeInLane(g, 1).trimmed(), QString()) << "nothing of the console's heat was written";
        EXPECT_EQ(textOf("txtHeatCol"), "2") << "the heat was not taken: the boxes stay";
        EXPECT_FALSE(w->state().ScreenBusy);
        click("CMDEXIT");
    });

}

TEST_F(ScreenTimerTest, SetWhichTimerRebuildsThePanelAndRereadsTheTimerOptions)
{
    setup(SetupResultsEntryOptions) = QStringLiteral("1");
    setup(SetupTimeConversion) = QStringLiteral("1");
    savesetup(meetState().SetupValues);
    runScreen([&](ENTERINGRESULTS* w) {
        // The state before the dialog, so that the checks after it prove a change.
        EXPECT_TRUE(w->Timers->findChild<QGroupBox*>(QStringLiteral("frmColorado"))->isHidden());
        EXPECT_FLOAT_EQ(w->state().TimeFactor, 1.0F);
        // The director picks the IST system (no port) and a conversion factor in the timer set-up.
        onModal(QStringLiteral("frmenterresults"), [&](QWidget*) {
            find<QComboBox>(QStringLiteral("Electrictimer"))->setCurrentIndex(9);
            find<QCheckBox>(QStringLiteral("chkconvert"))->setChecked(true);
            find<QLineEdit>(QStringLiteral("txtfactor"))->setText(QStringLiteral("1.05"));
            // No printer in this machine: the list offers printing to a PDF file, and OK takes it.
            EXPECT_EQ(find<QComboBox>(QStringLiteral("primaryprinter"))->currentText(),
                      QString::fromLatin1(PdfPrinterName));
            click("cmdenter");
        });
        // The dialog's handler has to be registered before this click, which does not return until
        // the dialog is closed.
        click("cmdoptions");
        EXPECT_FALSE(w->FrmIST->isHidden());
        EXPECT_TRUE(w->state().TimingActive);
        EXPECT_FLOAT_EQ(w->state().TimeFactor, 1.05F);
        // The single character stored above comes back unchanged, filled with blanks to 20.
        EXPECT_EQ(setup(SetupResultsEntryOptions), QStringLiteral("1").leftJustified(20, QLatin1Char(' ')));
        EXPECT_FALSE(w->state().EventLines.isEmpty());
        click("CMDEXIT");
    });
}

TEST_F(ScreenTimerTest, UntickingAutomaticModeClearsItsCharacter)
{
    // Automatic mode is the character at index 4, the fifth, which is why the 1 stands behind four
    // zeros and mid(4, 1) reads it back.
    setup(SetupAutoPrintOptions) = QStringLiteral("00001").leftJustified(20, QLatin1Char('0'));
    savesetup(meetState().SetupValues);
    runScreen([&](ENTERINGRESULTS* w) {
        EXPECT_TRUE(w->ChkAuto->isChecked());
        click("ChkAuto");
        EXPECT_EQ(setup(SetupAutoPrintOptions).mid(4, 1), QStringLiteral("0"));
        click("CMDEXIT");
    });
}

TEST_F(ScreenTimerTest, TheTimerHeatBoxesKeepWhatSetTimerHeatPutThere)
{
    struct Case {
        const char* code;
        const char* box;
        const char* shown;
    } cases[] = {
        {"9", "TXTISTHeat", "2"},     // IST: the loaded event's first heat
        {"2", "txtDAKeventer", "12"}, // Daktronic 1000: the event
        {"2", "txtDAKheat", "2"},
    };
    // Code 2 is listed twice because two of its boxes are checked, each on a freshly opened
    // screen.
    for (const Case& c : cases) {
        useTimer(c.code);
        runScreen([&](ENTERINGRESULTS* w) {
            EXPECT_EQ(textOf(QString::fromLatin1(c.box)), QString::fromLatin1(c.shown)) << c.box;
            if (QString::fromLatin1(c.code) == QLatin1String("9")) {
                EXPECT_TRUE(w->ChkISTAverage->isHidden()) << "the IST frame keeps it hidden";
            }
            // Set which Timer, left as it was: the panel is filled again and the screen shown again;
            // a print's hold on repositioning the grid is lifted.
            w->state().ResultsPrinted = true;
            // This cmdexit belongs to the dialog; the CMDEXIT at the end closes the screen.
            onModal(QStringLiteral("frmenterresults"), [&](QWidget*) { click(QStringLiteral("cmdexit")); });
            click(QStringLiteral("cmdoptions"));
            EXPECT_EQ(textOf(QString::fromLatin1(c.box)), QString::fromLatin1(c.shown)) << c.box;
            EXPECT_FALSE(w->state().ResultsPrinted);
            // A box the director typed in keeps its number when the screen shows its options again.
            type(QString::fromLatin1(c.box), QStringLiteral("3"));
            click(QStringLiteral("CmdShowFormat"));
            click(QStringLiteral("chkinclude(1)"));
            EXPECT_EQ(textOf(QString::fromLatin1(c.box)), QStringLiteral("3")) << c.box;
            click("CMDEXIT");
        });
    }
}
