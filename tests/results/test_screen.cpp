/*
 * Drives the results-entry screen through its own controls and checks what it shows, stores and
 * asks. A test fills a small meet, writes the setup values to the setup file, and hands runScreen
 * a script that works on the open screen and ends with Exit. Controls are reached by name, and a
 * message box or dialog is announced with expectMsg, expectInput or onModal before the click or
 * key that raises it. What the screen leaves behind is checked after runScreen returns, since Exit
 * is what writes several options to the setup file and clears the open flag. The meet state, its
 * setup values and the databases are shared by the test, the screen and the helpers, so a second
 * opening in one test starts from what the first one left.
 */
#include "test_loadmeet.h"

#include "entries/relays.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "results/resultscontroller.h"
#include "results/resultskeys.h"
#include "results/resultsoptions.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <functional>

namespace
{

class ScreenTest : public ResultsMeetTest
{
protected:
    // The base fixture has to build the meet before the setup values can be changed. Saving them
    // at the end makes the file agree with memory, so a test that changes no setup value can
    // compare stored() with setup() directly.
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        savesetup(meetState().SetupValues);
    }

    // Opens the screen through the main window's command and runs `script` on it; the script ends by
    // leaving the screen.
    void runScreen(const std::function<void(ENTERINGRESULTS*)>& script) { openResultsScreen(script); }

    // Element `e` as the setup file holds it now.
    QString stored(int e)
    {
        // getsetup is given a list that already has its 86 places. Reading the file afresh is what
        // tells a value the screen has written from one that is still in memory. value(e) yields
        // an empty string for an index outside the list.
        QStringList values(86);
        getsetup(values);
        return values.value(e);
    }

    // Both helpers need the screen open and a control of that name on it, so they belong inside a
    // runScreen script.
    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) { return find<QWidget>(name)->isEnabled(); }

    // A meet with a timed final (1), an event with finals (5) and a diving event (9).
    void threeEvents()
    {
        // Event 5 takes two lines in the event list, so the first indexes of EventLines are 0 for
        // event 1, 1 for the prelims of event 5 and 2 for its finals. The numbers after the
        // athlete are event, heat and lane, and the flag after them puts the entry in the prelims.
        // Di has no prelim time, and that gap keeps the finals of event 5 closed until a test
        // fills it.
        addEvent({.number = 1});
        addEvent({.number = 5, .format = "5"});
        addEvent({.number = 9, .stroke = "1M DIVING"});
        seeded(addAthlete("Ann", "One", "12"), 1, 1, 4, false, {{"finaltime", "40.00"}, {"finalplace", 1}});
        seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5, false, {{"finaltime", "41.00"}, {"finalplace", 2}});
        seeded(addAthlete("Cy", "Three", "12"), 5, 1, 4, true, {{"prelimtime", "42.00"}});
        seeded(addAthlete("Di", "Four", "12"), 5, 1, 5, true);
        seeded(addAthlete("Dee", "Diver", "12"), 9, 1, 1);
    }
};

} // namespace

TEST_F(ScreenTest, StartUpRestoresTheStoredOptions)
{
    threeEvents();
    // Positions 1-20 of element 9: Heats/Lanes, 2 Column Duplicate, By Div., TWO Column NOT Duplicates,
    // team scores "2".
    setup(SetupResultsEntryOptions) = QStringLiteral("10000100001000010002");
    // Position 11 of this element is set, yet ChkByDiv is expected below both unchecked and
    // disabled: the stored digit alone does not decide that box.
    setup(SetupScoringOptions) = QStringLiteral("000000100");
    setup(SetupTimeConversion) = QStringLiteral("11.05");
    setup(SetupSaveAwardLabels) = QStringLiteral("1");
    savesetup(meetState().SetupValues);
    // The opening screen puts the number of copies back to 1, in the meet table as well as in its
    // box, so a 10 left over from earlier does not survive.
    exec("UPDATE meet SET copies = 10");

    runScreen([&](ENTERINGRESULTS* w) {
        EXPECT_TRUE(meetState().ResultsEntryOpen);
        EXPECT_TRUE(w->isMaximized() || (w->windowState() & Qt::WindowMaximized));
        EXPECT_TRUE(checked("chkinclude(6)"));
        EXPECT_FALSE(checked("chkinclude(8)"));
        EXPECT_FALSE(enabled("chkinclude(1)"));
        EXPECT_FALSE(enabled("chkinclude(2)"));
        EXPECT_FALSE(checked("ChkByDiv"));
        EXPECT_FALSE(enabled("ChkByDiv"));
        EXPECT_TRUE(checked("OptTeamScores(2)"));
        EXPECT_TRUE(checked("ChkSaveLabels"));
        EXPECT_EQ(textOf("TxtNumLabels"), "0 Labels Saved");
        EXPECT_FLOAT_EQ(w->state().TimeFactor, 1.05F);
        EXPECT_EQ(textOf("combonumprint"), "1");
        EXPECT_EQ(value("SELECT copies FROM meet").toInt(), 1);
        EXPECT_EQ(textOf("ComboButtons"), "1");
        EXPECT_EQ(textOf("TxtWTSRace"), "1");
        EXPECT_EQ(textOf("combosplits"), "No Splits");
        EXPECT_EQ(textOf("combolanes"), "8");
        EXPECT_EQ(textOf("TxtEVentNum"), "1");
        EXPECT_TRUE(checked("OptPF(1)"));
        EXPECT_TRUE(textOf("ENTERINGRESULTS").startsWith("Event # 1 "));
        // The grid has a row for each of the 8 lanes, though only two athletes are entered. Lane 4
        // is therefore row 3, which is where other tests look for ANN ONE.
        EXPECT_EQ(grid("TDBGrid1")->rowCount(), 8);
        EXPECT_TRUE(enabled("ChkByHeat"));
        click("CMDEXIT");
    });
    EXPECT_FALSE(meetState().ResultsEntryOpen);
}

// In a masters meet the By Heat box is cleared and disabled even when the setup file has it on,
// and Exit then stores it as off.
TEST_F(ScreenTest, AMastersMeetClearsAndLocksByHeatAndTheTimeFactorHasOneRule)
{
    threeEvents();
    meetState().MastersMeet = -1;
    // The only 1 stands at position 10, which is index 9 in the mid() call after the run.
    setup(SetupResultsEntryOptions) = QStringLiteral("000000000100000000000");
    savesetup(meetState().SetupValues);
    runScreen([&](ENTERINGRESULTS*) {
        EXPECT_FALSE(checked("ChkByHeat"));
        EXPECT_FALSE(enabled("ChkByHeat"));
        click("CMDEXIT");
    });
    EXPECT_EQ(stored(SetupResultsEntryOptions).mid(9, 1), "0");

    // The first character is a switch and the rest is the factor. "11.05" is on with 1.05, "10.9"
    // is on with 0.9, and "01.05" is off, so the factor stays 1. An empty element also gives 1,
    // which leaves times unchanged.
    struct Factor {
        const char* element;
        float factor;
    } factors[] = {{"1", 1.0F}, {"11.05", 1.05F}, {"01.05", 1.0F}, {"", 1.0F}, {"10.9", 0.9F}};
    for (const Factor& f : factors)
        EXPECT_FLOAT_EQ(timeFactorOf(QString::fromLatin1(f.element)), f.factor) << f.element;
}

TEST_F(ScreenTest, ExitStoresTheOptionsTheRaceTheSessionAndThePlace)
{
    threeEvents();
    setup(SetupResultsEntryOptions) = QStringLiteral("0000000000000000000x");
    // The first digit is the choice in ComboButtons and the other three are the race number, so
    // "2123" opens as button 2 and race 123.
    setup(SetupWtsOptions) = QStringLiteral("2123");
    setup(SetupDolphinSession) = QStringLiteral("5").leftJustified(20);
    savesetup(meetState().SetupValues);

    runScreen([&](ENTERINGRESULTS* w) {
        EXPECT_EQ(textOf("ComboButtons"), "2");
        EXPECT_EQ(textOf("TxtWTSRace"), "123");
        EXPECT_EQ(textOf("Labelsession"), "5");
        // "x" is no digit: NO Current Team Scores. Now none of the three is chosen.
        EXPECT_TRUE(checked("OptTeamScores(0)"));
        // Qt does not let the checked button of an exclusive group be unchecked by
        // setChecked(false). Without this line option 0 would stay chosen and the case of no
        // choice could not be reached.
        w->OptTeamScores[0]->setAutoExclusive(false);
        w->OptTeamScores[0]->setChecked(false);
        w->TxtWTSRace->setText("7");
        w->chkinclude[7]->setChecked(true);
        w->ChkWarning2->setChecked(true);
        w->ChkSaveLabels->setChecked(true);
        w->combosplits->setCurrentIndex(2);
        choose("comboevents", w->state().EventLines.at(1));
        EXPECT_EQ(textOf("TxtEVentNum"), "5");
        click("CMDEXIT");
    });
    // The result has 19 characters instead of 20. Position 7 is chkinclude(7) and position 19 is
    // ChkWarning2, while position 20, the team scores choice, adds nothing because none of its
    // buttons is checked.
    EXPECT_EQ(stored(SetupResultsEntryOptions), "0000001000000000001");
    // The race is padded on the right to three characters, so "7" is stored as "7  " behind the
    // button digit. The next opening shows it with those blanks. The session goes the other way
    // and is padded on the left.
    EXPECT_EQ(stored(SetupWtsOptions), "27  ");
    EXPECT_EQ(stored(SetupDolphinSession).left(3), "  5");
    EXPECT_EQ(stored(SetupSaveAwardLabels), "1");
    EXPECT_EQ(stored(SetupTimerOptions).mid(8, 1), "2");
    EXPECT_EQ(stored(SetupButtonOptions), "00");
    EXPECT_EQ(stored(SetupResultsWindow).size(), 40);
    EXPECT_EQ(meetState().LastResultsEvent, 5);

    // The next opening shows the event left last.
    runScreen([&](ENTERINGRESULTS*) {
        EXPECT_EQ(textOf("TxtEVentNum"), "5");
        EXPECT_EQ(textOf("TxtWTSRace"), "7  ");
        click("CMDEXIT");
    });
}

// Finals can be asked for in two ways, by the finals line of the event list and by the round
// button. Both meet the same check, and after a refusal the list index, round button, round flag
// and captions must agree on the prelims again.
TEST_F(ScreenTest, AFinalsLineWithAMissingPrelimTimeGoesBackToThePrelims)
{
    threeEvents();
    runScreen([&](ENTERINGRESULTS* w) {
        expectMsg(QString(), "Must have a Time, DQ or SCR for each athlete in prelims.", vb::OK);
        // This asks for index 2, the finals line. Di's missing time refuses it, and the list falls
        // back to index 1, the prelims line of the same event, rather than to event 1 that was
        // showing before.
        choose("comboevents", w->state().EventLines.at(2)); // 5 F
        EXPECT_EQ(w->state().EventIndex, 1);
        EXPECT_TRUE(checked("OptPF(1)"));
        EXPECT_EQ(textOf("TxtEVentNum"), "5");
        EXPECT_EQ(w->state().RoundFlag, "P");
        EXPECT_EQ(textOf("chkinclude(2)"), "Seed Times");

        // Finals pressed on the timed final: refused, nothing saved.
        choose("comboevents", w->state().EventLines.at(0));
        expectMsg("Reminder", "No finals for this event.", vb::OK);
        click("OptPF(2)");
        EXPECT_TRUE(checked("OptPF(1)"));

        // Finals pressed on the event with finals while a prelim time is missing: the same message,
        // and the screen stays on the prelims.
        choose("comboevents", w->state().EventLines.at(1));
        expectMsg(QString(), "Must have a Time, DQ or SCR for each athlete in prelims.", vb::OK);
        click("OptPF(2)");
        verifyPrompts();
        EXPECT_TRUE(checked("OptPF(1)"));
        EXPECT_EQ(w->state().RoundFlag, "P");
        EXPECT_EQ(textOf("chkinclude(2)"), "Seed Times");

        // With every prelim time there, Finals opens.
        exec("UPDATE entries SET prelimtime = '43.00' WHERE event = 5 AND trim(ifnull(prelimtime, '')) = ''");
        click("OptPF(2)");
        EXPECT_TRUE(checked("OptPF(2)"));
        EXPECT_EQ(w->state().RoundFlag, "F");
        EXPECT_EQ(textOf("chkinclude(2)"), "Prelim Times");
        // In the finals this option is switched on and locked, and no brand new entry can be
        // added. The caption of chkinclude(2) changes with the round, from seed times to prelim
        // times.
        EXPECT_TRUE(checked("chkinclude(4)"));
        EXPECT_FALSE(enabled("chkinclude(4)"));
        EXPECT_FALSE(enabled("CmdBrandNew"));
        click("CMDEXIT");
    });
}

TEST_F(ScreenTest, OrdersLaneOrderWithTimingAndFinishOrderLastingOneReload)
{
    threeEvents();
    // Index 1 is the second character of the timer options. With "1" there the screen opens with
    // electronic timing active, which is what makes it refuse lane order.
    setup(SetupTimerOptions).replace(1, 1, "1");
    savesetup(meetState().SetupValues);
    runScreen([&](ENTERINGRESULTS* w) {
        Grid* g = grid("TDBGrid1");
        EXPECT_TRUE(w->state().TimingActive);
        expectMsg("Reminder", "Cannot use LANE order with Electronic Timing Active.", vb::OK);
        click("CmdLaneOrder");
        EXPECT_FALSE(w->state().LaneOrderMode);

        click("cmdfinish");
        EXPECT_TRUE(w->state().FinishOrder);
        EXPECT_FALSE(g->isColumnHidden(0));
        EXPECT_EQ(g->text(0, 2).trimmed(), "ANN ONE");
        // Empty lanes have no row in finish order, so the count falls from 8 to 2 and ANN ONE
        // moves from row 3 to row 0. Moving to another event ends that order, and coming back to
        // event 1 shows its 8 lane rows again.
        EXPECT_EQ(g->rowCount(), 2); // the finish order holds the entries only

        click("cmdnext");
        EXPECT_FALSE(w->state().FinishOrder);
        EXPECT_TRUE(g->isColumnHidden(0));
        EXPECT_EQ(textOf("TxtEVentNum"), "5");
        click("cmdprev");
        EXPECT_EQ(textOf("TxtEVentNum"), "1");
        EXPECT_EQ(g->rowCount(), 8);
        click("CMDEXIT");
    });
}

// The question about printing depends on the count of saved labels: 29 pass without it and 30
// raise it. Answering No does not hold up the move to the next event.
TEST_F(ScreenTest, NextEventOffersTheSavedLabelsFromThirty)
{
    threeEvents();
    exec("DELETE FROM labeltable");
    for (int i = 1; i <= 29; ++i)
        exec("INSERT INTO labeltable (\"order\") VALUES (?)", {i});
    setup(SetupSaveAwardLabels) = QStringLiteral("1");
    savesetup(meetState().SetupValues);
    runScreen([&](ENTERINGRESULTS*) {
        EXPECT_EQ(textOf("TxtNumLabels"), "29 Labels Saved");
        click("cmdnext");
        click("CMDEXIT");
    });
    exec("INSERT INTO labeltable (\"order\") VALUES (30)");
    // The first run was left on event 5, and the screen reopens on the event left last. Without
    // this line the second run would not start on event 1, and Next Event would not lead to event
    // 5.
    meetState().LastResultsEvent = 1;
    runScreen([&](ENTERINGRESULTS*) {
        expectMsg("Print Labels?", "Print saved sheet labels now?", vb::No);
        click("cmdnext");
        EXPECT_EQ(textOf("TxtEVentNum"), "5");
        click("CMDEXIT");
    });
}

TEST_F(ScreenTest, TypedEventNumbersSwitchEvents)
{
    threeEvents();
    runScreen([&](ENTERINGRESULTS* w) {
        type("TxtEVentNum", "9");
        press("TxtEVentNum", Qt::Key_Return);
        EXPECT_EQ(w->state().EventNumber, 9);
        EXPECT_EQ(textOf("TDBGrid1").isEmpty(), true);
        // A diving event changes the grid and a button: column 7 is hidden, column 9 is headed
        // Score, and heats are called spaces. The button caption has to return to its swimming
        // text once a swimming event is shown.
        EXPECT_TRUE(grid("TDBGrid1")->isColumnHidden(7));
        EXPECT_EQ(grid("TDBGrid1")->model()->headerData(9, Qt::Horizontal).toString(), "Score");
        EXPECT_EQ(textOf("cmdnewheat"), "Add New Space");
        // The meet has no event 12, and the typed 12.5 ends on event 1 instead of leaving event 9
        // on the screen. Tab takes the number just as Return does.
        type("TxtEVentNum", "12.5");
        press("TxtEVentNum", Qt::Key_Tab);
        EXPECT_EQ(w->state().EventNumber, 1);
        EXPECT_EQ(textOf("cmdnewheat"), "Add New Hea&t");
        click("CMDEXIT");
    });
}

TEST_F(ScreenTest, KeysHelpWebPagePollingAndTimerBoxes)
{
    threeEvents();
    setup(SetupTimerOptions).replace(1, 1, "A");
    savesetup(meetState().SetupValues);
    // The number of help boxes depends on both arguments: timer type "A" brings one box more than
    // "0" when the first argument is false.
    EXPECT_EQ(f1Boxes(false, "0").size(), 6);
    EXPECT_EQ(f1Boxes(false, "A").size(), 7);
    EXPECT_EQ(f1Boxes(true, "1").size(), 11);

    runScreen([&](ENTERINGRESULTS* w) {
        for (const QString& box : f1Boxes(true, "A"))
            expectMsg("Reminder", box, vb::OK);
        press("TDBGrid1", Qt::Key_F1);
        verifyPrompts();

        onModal("FrmHTML", [&](QWidget*) {
            EXPECT_EQ(textOf("txtfilename"), "ev1f.htm");
            click("CmdCancel");
        });
        press("TDBGrid1", Qt::Key_F10);
        // Cancelling the web page dialog leaves no file name behind. The proposed name is made of
        // the event number and the round, "ev1f.htm" for the timed final and "ev5p.htm" for the
        // prelims of event 5.
        EXPECT_EQ(w->state().HtmlFileName, "");

        choose("comboevents", w->state().EventLines.at(1));
        onModal("FrmHTML", [&](QWidget*) {
            EXPECT_EQ(textOf("txtfilename"), "ev5p.htm");
            click("CmdCancel");
        });
        press("TDBGrid1", Qt::Key_F10, Qt::ShiftModifier);

        // A delay of 2.5 is taken as 2. An answer with a zero delay, no comma, nothing at all or
        // 70000 tries, more than 16 bits hold, gives 3 and 3. The pair is replaced as a whole:
        // "2,70000" does not keep its valid delay of 2.
        struct Poll {
            const char* answer;
            int delay, tries;
        } polls[] = {{"2,5", 2, 5}, {"2.5,3", 2, 3}, {"0,4", 3, 3},
                     {"5", 3, 3},   {"", 3, 3},      {"2,70000", 3, 3}};
        for (const Poll& p : polls) {
            expectInput(QString(), "Enter DELAY in Seconds then COMMA then Number of Tries",
                        QString::fromLatin1(p.answer));
            press("TDBGrid1", Qt::Key_F2, Qt::ControlModifier);
            EXPECT_EQ(meetState().TimerRetryDelay, p.delay) << p.answer;
            EXPECT_EQ(meetState().TimerRetryTries, p.tries) << p.answer;
        }

        // One key press steps the race number of several timer consoles, whatever each box holds.
        // The text is handled as a number, so "9" becomes "10" and an empty box counts as zero and
        // becomes "1".
        w->txtRCol->setText("9");
        w->txtRaceDaktronic6000->setText("");
        w->txtraceBB[1]->setText("1");
        press("TDBGrid1", Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(w->txtRCol->text(), "10");
        EXPECT_EQ(w->txtRaceDaktronic6000->text(), "1");
        EXPECT_EQ(w->txtraceBB[1]->text(), "2");
        // The heat box does not go below 1. Control with Shift and Up is not a heat step either,
        // so the box still reads 1 after both presses.
        w->txtHeatCol->setText("1");
        press("TDBGrid1", Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(w->txtHeatCol->text(), "1");
        press("TDBGrid1", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(w->txtHeatCol->text(), "1");
        click("CMDEXIT");
    });
}

TEST_F(ScreenTest, AFailedSaveKeepsTheEventAndItsRows)
{
    threeEvents();
    int saves = 0;
    // Stands in for the save itself, so the test covers what the screen does with a Failed
    // outcome. The counter shows how often a save was tried.
    saveEventBody() = [&](ResultsScreenState&, qint16& refused) {
        ++saves;
        refused = -1;
        return SaveOutcome::Failed;
    };
    runScreen([&](ENTERINGRESULTS* w) {
        expectMsg(
            "Not Saved",
            "Event 1 was not saved, so it stays on the screen with its results. Try again once the meet file "
            "can be written.",
            vb::OK);
        click("cmdnext");
        EXPECT_EQ(textOf("TxtEVentNum"), "1");
        EXPECT_EQ(w->state().EventIndex, 0);
        // The row is still there after the failed save, so the typed results can be saved by a
        // later try.
        EXPECT_EQ(grid("TDBGrid1")->text(3, 2).trimmed(), "ANN ONE");

        // The close box is refused while a command runs.
        w->state().ScreenBusy = true;
        w->close();
        settle();
        EXPECT_TRUE(w->isVisible());
        w->state().ScreenBusy = false;

        // Exit after a failed save asks first.
        expectMsg("Not Saved", "Event 1 was not saved.\r\rLeave results entry without saving it?", vb::No);
        click("CMDEXIT");
        EXPECT_TRUE(w->isVisible());
        expectMsg("Not Saved", "Event 1 was not saved.\r\rLeave results entry without saving it?", vb::Yes);
        click("CMDEXIT");
    });
    // The three tries are Next Event, the Exit answered with No and the Exit answered with Yes.
    // Each Exit tries to save again before it asks.
    EXPECT_EQ(saves, 3);
    EXPECT_FALSE(meetState().ResultsEntryOpen);
}

TEST_F(ScreenTest, ASavedEventMovesOnAndTheHooksReachTheOpenScreen)
{
    threeEvents();
    QList<int> saved;
    saveEventBody() = [&](ResultsScreenState& s, qint16& refused) {
        refused = 0;
        saved << s.EventNumber;
        s.SavedEvent = s.EventNumber;
        return SaveOutcome::Saved;
    };
    runScreen([&](ENTERINGRESULTS* w) {
        ResultsScreenHooks& hooks = resultsScreenHooks();
        // The hook points at the screen's own state and not at a copy, so code that reaches the
        // screen through the hooks changes what the screen works with.
        EXPECT_EQ(hooks.state, &w->state());
        ASSERT_TRUE(hooks.saveevent);
        EXPECT_EQ(hooks.saveevent(), SaveOutcome::Saved);
        // The relay swimmer names and New Athlete dialogs see the round switch and the width.
        ResultsScreenView* view = resultsScreenView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->OptPF(1), w->OptPF[1]->isChecked());
        EXPECT_EQ(view->OptPF(2), w->OptPF[2]->isChecked());
        EXPECT_GT(view->Width(), 0);
        click("cmdnext");
        EXPECT_EQ(textOf("TxtEVentNum"), "5");
        click("CMDEXIT");
    });
    // Event 1 is saved twice, by the direct call of the hook and by Next Event, and event 5 once
    // by Exit. After the screen has closed, the save hook and the view are empty, so callers have
    // to test them before use.
    EXPECT_EQ(saved, (QList<int>{1, 1, 5}));
    EXPECT_FALSE(resultsScreenHooks().saveevent);
    EXPECT_FALSE(resultsScreenView());
}

TEST_F(ScreenTest, ARefusedLoadPutsTheScreenBackOnTheEventItShowed)
{
    threeEvents();
    addEvent({.number = 11}); // entered, never seeded
    addEntry(addAthlete("Zed", "Nohat", "12"), 11, {{"seedtime", "99.00"}});
    runScreen([&](ENTERINGRESULTS* w) {
        // Taken before the refused load, so the whole caption can be compared afterwards. Event
        // number, list index, list text, athlete count and grid rows must also be those of event
        // 1, because a partial return would show one event under the name of another.
        const QString caption = textOf("ENTERINGRESULTS");
        expectMsg("RE-SEED!",
                  "Please seed event 11 first.\r\rSome athletes have NOT been assigned a heat/lane "
                  "yet.\r\rExit and "
                  "choose SEED on the main screen.\r\rOffending Athlete: ZED NOHAT",
                  vb::OK);
        type("TxtEVentNum", "11");
        press("TxtEVentNum", Qt::Key_Return);
        EXPECT_EQ(w->state().EventNumber, 1);
        EXPECT_EQ(w->state().EventIndex, 0);
        EXPECT_EQ(textOf("comboevents"), w->state().EventLines.at(0));
        EXPECT_EQ(textOf("ENTERINGRESULTS"), caption);
        EXPECT_EQ(w->state().AthleteCount, 2);
        EXPECT_EQ(grid("TDBGrid1")->text(3, 2).trimmed(), "ANN ONE");

        // Heat Sheets leaves the event as it was.
        int opened = 0;
        // The command is replaced by a counter, so no heat sheet window opens. It holds a
        // reference to the local variable and is therefore emptied before that variable goes out
        // of scope.
        WindowRegistry::setCommand(QString::fromLatin1(resultsseam::HeatSheets), [&] { ++opened; });
        click("CmdHeatSheet");
        WindowRegistry::setCommand(QString::fromLatin1(resultsseam::HeatSheets), {});
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(w->state().EventNumber, 1);
        EXPECT_EQ(grid("TDBGrid1")->text(3, 2).trimmed(), "ANN ONE");
        click("CMDEXIT");
    });
}

// With no earlier event to return to, a refused load must leave nothing on the screen. The row put
// into the working table beforehand would otherwise appear as a result of event 11.
TEST_F(ScreenTest, TheFirstLoadRefusedLeavesAnEmptyWorkingTable)
{
    addEvent({.number = 11});
    addEntry(addAthlete("Zed", "Nohat", "12"), 11, {{"seedtime", "99.00"}});
    meetState().ReportDatabase->execute(
        "INSERT INTO hstable6 (namee, heat, lane) VALUES ('OLD ROW', '1', '1')");
    expectMsg(
        "RE-SEED!",
        "Please seed event 11 first.\r\rSome athletes have NOT been assigned a heat/lane yet.\r\rExit and "
        "choose SEED on the main screen.\r\rOffending Athlete: ZED NOHAT",
        vb::OK);
    // The same message comes up twice in this run, so it is announced twice.
    expectMsg(
        "RE-SEED!",
        "Please seed event 11 first.\r\rSome athletes have NOT been assigned a heat/lane yet.\r\rExit and "
        "choose SEED on the main screen.\r\rOffending Athlete: ZED NOHAT",
        vb::OK);
    runScreen([&](ENTERINGRESULTS*) {
        EXPECT_TRUE(workRows().empty());
        EXPECT_EQ(grid("TDBGrid1")->rowCount(), 0);
        click("CMDEXIT");
    });
}

TEST_F(ScreenTest, ANoviceSeesTheF1NoticeOnTheFirstThreeOpenings)
{
    threeEvents();
    setup(SetupUserType) = QStringLiteral("1");
    savesetup(meetState().SetupValues);
    // The two runs stand on either side of the limit: a count of 3 still brings the notice and a
    // count of 4 does not. No dialog is announced for the second run.
    meetState().ResultsEntryOpenCount = 3;
    onModal("FrmResultsReminder", [&](QWidget* w) { static_cast<BaseWindow*>(w)->hide(); });
    runScreen([&](ENTERINGRESULTS*) { click("CMDEXIT"); });
    verifyPrompts();
    meetState().ResultsEntryOpenCount = 4;
    runScreen([&](ENTERINGRESULTS*) { click("CMDEXIT"); });
    EXPECT_EQ(htmlPageName(12, true), "ev12p.htm");
    EXPECT_EQ(htmlPageName(7, false), "ev7f.htm");
}

TEST_F(ScreenTest, TheGridColoursItsColumnsByTheEventsSexWithBoldHeatAndLaneAndAWhiteMarquee)
{
    addEvent({.number = 1});
    addEvent({.number = 2, .sex = "BOYS"});
    seeded(addAthlete("Ann", "One", "12"), 1, 1, 4);
    seeded(addAthlete("Bob", "Two", "12", "M"), 2, 1, 4);
    const QColor lightRed(255, 128, 128), lightBlue(128, 128, 255);
    runScreen([&](ENTERINGRESULTS*) {
        using namespace ResultsCols;
        Grid* g = grid("TDBGrid1");
        // This pointer is used again after Next Event, so the test also relies on the grid keeping
        // the same model object when another event is loaded.
        const GridModel* m = g->gridModel();
        for (int c : {JdPlaceCol, NameCol, HeatCol, TimeCol, ScrFinalCol})
            EXPECT_EQ(g->columnSpec(c).back, lightRed) << c;
        // The entry id column is left without a colour, and the name column gets no font of its
        // own, so the bold type stays with heat and lane.
        EXPECT_FALSE(g->columnSpec(EntryIdCol).back.isValid());
        EXPECT_EQ(m->headerData(NameCol, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), lightRed);
        // The rows keep their heat colours over the column's: heat 1 is "blue".
        EXPECT_EQ(m->index(0, NameCol).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 255));
        for (int c : {HeatCol, LaneCol})
            EXPECT_TRUE(m->index(0, c).data(Qt::FontRole).value<QFont>().bold()) << c;
        EXPECT_FALSE(m->index(0, NameCol).data(Qt::FontRole).isValid());
        EXPECT_EQ(g->marquee(), Grid::Marquee::HighlightCell);
        EXPECT_EQ(g->marqueeColours().back, QColor(Qt::white));

        // The grid's focus puts its marquee back.
        g->setMarquee(Grid::Marquee::None);
        // The focus goes elsewhere first because Qt sends no focus event when a widget that
        // already has the focus is given it again, and the marquee is restored by that event.
        find<QWidget>("combolanes")->setFocus();
        g->setFocus();
        settle();
        EXPECT_EQ(g->marquee(), Grid::Marquee::HighlightCell);

        click("cmdnext");
        EXPECT_EQ(textOf("TxtEVentNum"), "2");
        EXPECT_EQ(g->columnSpec(NameCol).back, lightBlue);
        EXPECT_TRUE(m->index(0, LaneCol).data(Qt::FontRole).value<QFont>().bold());
        click("CMDEXIT");
    });
}

TEST_F(ScreenTest, TimeAndScoreColumnsShowTheirWidestTextsWholeInTheDesktopFont)
{
    threeEvents();
    // The font belongs to the whole program, so it is kept here and put back at the end. An ASSERT
    // inside the script returns from the lambda alone, and the line that restores the font is
    // still reached.
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QStringList widest{"99:59.99", " 9999.99", "SCR", "DQ", "NS", "NT"};
    // The cell's text area: its column less the grid line and the style's text margins.
    const auto showsWhole = [](Grid* g, int col, const QString& text) {
        // Qt's item views leave this margin on both sides of a cell's text. With a style value of
        // 2 the margin is 3, so a column 60 pixels wide has 60 - 1 - 6 = 53 pixels for the text.
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        return QFontMetrics(g->font()).horizontalAdvance(text) <= g->columnWidth(col) - 1 - 2 * margin;
    };
    runScreen([&](ENTERINGRESULTS* w) {
        // Event 1 fills these columns with times and event 9 with diving scores, and the widths
        // must do for both.
        for (const int event : {1, 9}) {
            type("TxtEVentNum", QString::number(event));
            press("TxtEVentNum", Qt::Key_Return);
            ASSERT_EQ(w->state().EventNumber, event);
            Grid* g = grid("TDBGrid1");
            EXPECT_EQ(g->font().family(), "DejaVu Sans");
            for (const int col : {ResultsCols::SeedCol, ResultsCols::TimeCol})
                for (const QString& text : widest)
                    EXPECT_TRUE(showsWhole(g, col, text)) << event << " " << col << " " << text.toStdString();
        }
        click("CMDEXIT");
    });
    QApplication::setFont(before);
}

TEST_F(ScreenTest, AReportOptionClickStoresPositionsOneToTwelveAndPointsEarnedWarnsWithoutPointValues)
{
    threeEvents();
    // Twelve zeros are followed by seven ones and a 2. A click rewrites the first twelve
    // positions, so the unchanged tail shows that positions 13 to 20 are left as they were stored.
    setup(SetupResultsEntryOptions) = QStringLiteral("00000000000011111112");
    savesetup(meetState().SetupValues);
    exec("DELETE FROM points");
    const QString title = QString::fromLatin1(screenmsg::CannotScoreTitle);
    const QString noIndividual = QString::fromLatin1(screenmsg::NoIndividualPoints);
    const QString noRelay = QString::fromLatin1(screenmsg::NoRelayPoints);
    runScreen([&](ENTERINGRESULTS* w) {
        click("CmdShowFormat");
        expectMsg(title, noIndividual, vb::OK);
        expectMsg(title, noRelay, vb::OK);
        click("chkinclude(7)");
        EXPECT_TRUE(checked("chkinclude(7)"));
        EXPECT_EQ(stored(SetupResultsEntryOptions), "00000010000011111112");

        // Clearing it warns too; with individual point values only the relay notice is left.
        exec("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '10', ' ', 0)");
        // The blank RELAY value counts as no relay points, so the notice for relays remains while
        // the one for individuals goes.
        expectMsg(title, noRelay, vb::OK);
        click("chkinclude(7)");
        EXPECT_EQ(stored(SetupResultsEntryOptions), "00000000000011111112");

        // Positions 8 to 12 come from their boxes as they are at the click; other boxes warn nothing.
        w->chkrecords->setChecked(true);
        w->ChkCapital->setChecked(true);
        click("chkinclude(5)");
        // Position 5 is the option just clicked, and positions 8 and 12 come from the two boxes
        // set above it. Setting those boxes had stored nothing by itself.
        EXPECT_EQ(stored(SetupResultsEntryOptions), "00001001000111111112");
        click("CMDEXIT");
    });
}

TEST_F(ScreenTest, LeavingTheSplitsListPutsItsChoiceInTheTimerOptions)
{
    threeEvents();
    // A copy of the element as it was before the run, needed because the screen changes the setup
    // value in memory.
    const QString timer = setup(SetupTimerOptions);
    runScreen([&](ENTERINGRESULTS*) {
        // The choice is taken over when the list loses the focus, so it must have the focus first.
        // Moving to the grid then changes index 8 in memory to 2, the number of the chosen line,
        // and the file follows at Exit.
        find<QWidget>("combosplits")->setFocus();
        choose("combosplits", "Cumulative Splits");
        EXPECT_EQ(setup(SetupTimerOptions), timer); // not before the list is left
        grid("TDBGrid1")->setFocus();
        settle();
        QString expected = timer;
        expected[8] = QLatin1Char('2');
        EXPECT_EQ(setup(SetupTimerOptions), expected);
        EXPECT_EQ(stored(SetupTimerOptions), timer); // the file takes it at Exit
        click("CMDEXIT");
    });
    EXPECT_EQ(stored(SetupTimerOptions).mid(8, 1), "2");
}
