// The seeding screen as the director uses it: opened from the Seed menu item, its choices kept in
// the setup, its range check, its keys, its progress bar and the commands that lead elsewhere.

#include "test_seedmeet.h"

#include "platform/textfile.h"
#include "platform/ui/controls.h"
#include "seeding/seedscreen.h"
#include "seeding/ui/seedfrm.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

namespace m = seedscreenmsg;

// Turns the char literals and message constants used here into the QString that expectMsg, type
// and arg take.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Starts each test with final events 1 to 4 on top of what SeedMeetTest prepares, so 4 is the
// highest event number and a range or event beyond it is refused. Tests add entries themselves
// where they need them.
class SeedScreenTest : public SeedMeetTest
{
protected:
    void SetUp() override
    {
        SeedMeetTest::SetUp();
        for (int n = 1; n <= 4; ++n)
            addFinal(n);
    }

    // Opens the screen from the Seed menu item and runs `script` in it; the script ends with Exit.
    void onScreen(const std::function<void(seedfrm*)>& script)
    {
        // The handler is registered before the open call because the script has to run while the
        // screen is up. The lines after the open rely on the script having closed it: a script
        // that forgets CmdExit or close() fails the check that the window can no longer be found.
        onModal(QStringLiteral("seedfrm"), [&](QWidget* w) { script(static_cast<seedfrm*>(w)); });
        EXPECT_TRUE(WindowRegistry::open(QStringLiteral("MnuSeed"), QStringLiteral("&Seed")));
        verifyPrompts();
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("seedfrm")), nullptr) << "the screen is unloaded";
    }

    // Gives an empty string when no widget has the focus, so a comparison with a box name fails as
    // a normal expectation instead of dereferencing null.
    QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Tells whether the caption is drawn in pure red, which the screen uses for a ticked box. It
    // reads the palette, so a colour set in another way would not be noticed.
    bool red(const QString& box)
    {
        return find<QCheckBox>(box)->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
    }
    // Reads the options line back from setup.qv on disk, where setupValue() shows the value held
    // by the running program. A file that cannot be read, or one with too few lines to reach index
    // SetupSeedOptions, gives an empty string.
    QString storedOptions()
    {
        const std::optional<QStringList> lines = readLines1252(meetFolder() + QStringLiteral("/setup.qv"));
        return lines && lines->size() > SetupSeedOptions ? lines->at(SetupSeedOptions) : QString();
    }
    // A stand-in for a window of another area, opened by its name.
    static void standIn(const QString& name)
    {
        // The factory captures the name by value because it is called later, after standIn has
        // returned. The window takes the same name as its object name, which is the name the tests
        // hand to onModal.
        WindowRegistry::registerFactory(name, [name] {
            auto* w = new BaseWindow;
            w->setObjectName(name);
            return w;
        });
    }
};

TEST_F(SeedScreenTest, OpensFromTheSeedMenuWithTheDefaultsAndTheKeptChoices)
{
    // The option string holds one digit per box: the first is ChkBonus, the second ChkExh. "01"
    // therefore opens with only ChkExh ticked, and ticking ChkBonus further down turns it into
    // "11".
    setupValue(SetupSeedOptions) = QStringLiteral("01");
    onScreen([&](seedfrm* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Seeding"));
        // 6825 x 7050 twips, grown only as far as the font needs for whole captions.
        EXPECT_GE(w->width(), 455);
        EXPECT_GE(w->height(), 470);
        EXPECT_EQ(textOf(QStringLiteral("Label11")), QStringLiteral("Highest event #: 4"));
        // Both range boxes start with a single space, not empty; the selection check in the Enter
        // test depends on that same space.
        EXPECT_EQ(textOf(QStringLiteral("Text1")), QStringLiteral(" "));
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral(" "));
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optNormal"))->isChecked());
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optseedtype(1)"))->isChecked());
        EXPECT_EQ(w->run().SeedMethod, 1);
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("ChkExh"))->isChecked());
        EXPECT_TRUE(red(QStringLiteral("ChkExh")));
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkBonus"))->isChecked());
        EXPECT_FALSE(red(QStringLiteral("ChkBonus")));
        EXPECT_FALSE(w->pb->isVisible());
        EXPECT_FALSE(w->Label4->isVisible());
        EXPECT_FALSE(w->comboteam1->isVisible());
        // The seeding methods and the odd/even options are there, below the visible area.
        for (QWidget* hidden : {static_cast<QWidget*>(w->Frame2), static_cast<QWidget*>(w->optoddeven)})
            EXPECT_GE(hidden->geometry().top(), w->height());
        EXPECT_TRUE(w->Frame1->isEnabled());
        // The red caption must follow the tick at once, not only when the stored choices are
        // loaded.
        check(QStringLiteral("ChkBonus"));
        EXPECT_TRUE(red(QStringLiteral("ChkBonus")));
        click(QStringLiteral("CmdExit"));
    });
    // Checked in memory and on disk, since leaving the screen has to update the setup and also
    // write it out.
    EXPECT_EQ(setupValue(SetupSeedOptions), QStringLiteral("11"));
    EXPECT_EQ(storedOptions(), QStringLiteral("11"));
}

// Leaves the screen once through the window's close and once through Escape; neither path clicks
// CmdExit, yet both must write the choices.
TEST_F(SeedScreenTest, TheCloseBoxAndEscapeStoreTheChoicesAsExitDoes)
{
    setupValue(SetupSeedOptions) = QString();
    onScreen([&](seedfrm* w) {
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkExh"))->isChecked());
        check(QStringLiteral("ChkExh"));
        check(QStringLiteral("ChkBonus"));
        w->close();
    });
    EXPECT_EQ(storedOptions(), QStringLiteral("11"));
    // The second opening starts from the "11" just stored. Clearing ChkBonus makes the expected
    // value "01", so a close by Escape that wrote nothing would leave "11" behind and be caught.
    onScreen([&](seedfrm*) {
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("ChkBonus"))->isChecked());
        check(QStringLiteral("ChkBonus"), false);
        press(QStringLiteral("Text1"), Qt::Key_Escape);
    });
    EXPECT_EQ(storedOptions(), QStringLiteral("01"));
}

TEST_F(SeedScreenTest, ABadRangeIsRefusedWithTheFocusInTheStartBoxAndAGoodOneSeeds)
{
    const std::vector<qint64> eids = addTimed(4, 2);
    onScreen([&](seedfrm*) {
        // The four refusals are a start after the end, a start below 1, an end above the highest
        // event 4, and an empty start. Deducing std::pair turns the literals into const char*,
        // which gives the elements one common type although "" has a different array length.
        for (const auto& [first, last] :
             {std::pair{"5", "3"}, std::pair{"0", "4"}, std::pair{"1", "9"}, std::pair{"", "2"}}) {
            type(QStringLiteral("Text1"), L(first));
            type(QStringLiteral("Text2"), L(last));
            // The expected box is queued before the click because it appears, and must be
            // answered, while the click is being handled. Calling verifyPrompts inside the loop
            // ties each message to its own range.
            expectMsg(L(m::ReminderTitle), L(m::Range), vb::OK);
            click(QStringLiteral("cmdbytime"));
            verifyPrompts();
            EXPECT_EQ(focused(), QStringLiteral("Text1")) << first << ".." << last;
        }
        // A range of one event is valid: start and end may be equal, and the completion message
        // names both.
        type(QStringLiteral("Text1"), QStringLiteral("4"));
        type(QStringLiteral("Text2"), QStringLiteral("4"));
        expectMsg(QString(), completion(QStringLiteral("4"), QStringLiteral("4")), vb::OK);
        click(QStringLiteral("cmdbytime"));
        EXPECT_FALSE(find<QWidget>(QStringLiteral("pb"))->isVisible()) << "hidden again at the end";
        click(QStringLiteral("CmdExit"));
    });
    // finals() writes heat:lane for each entry in the order of the ids, so the two entries of
    // event 4 sit in heat 1, lanes 3 and 4. The refused ranges must not have got in the way of
    // this.
    EXPECT_EQ(finals(eids), QStringLiteral("1:3 1:4"));
}

TEST_F(SeedScreenTest, EnterMovesOnF1HelpsAndTheProgressBarShowsWholePercents)
{
    onScreen([&](seedfrm* w) {
        press(QStringLiteral("Text1"), Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("Text2"));
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("Text2"))->selectedText(), QStringLiteral(" "))
            << "a box taking the focus has its text selected";
        // F1 is answered from within Text2, and the focus has to be back in that box once the help
        // message is closed.
        expectMsg(L(m::HelpTitle), L(m::Help), vb::OK);
        press(QStringLiteral("Text2"), Qt::Key_F1);
        verifyPrompts();
        EXPECT_EQ(focused(), QStringLiteral("Text2"));

        w->dobar(1, 0);
        EXPECT_FALSE(w->pb->isVisible()) << "nothing for a total of 0";
        // 1 of 200 is half a percent, which is cut to 0. The bar becomes visible with value 0, and
        // its text is then a bare "%" without a digit.
        w->dobar(1, 200);
        EXPECT_TRUE(w->pb->isVisible());
        EXPECT_EQ(w->pb->text(), QStringLiteral("%"));
        EXPECT_EQ(w->pb->value(), 0);
        // 2 of 3 is 66.67 percent; the expected 66 shows that the fraction is dropped, not rounded
        // to 67.
        w->dobar(2, 3);
        EXPECT_EQ(w->pb->text(), QStringLiteral("66%"));
        w->dobar(3, 3);
        EXPECT_EQ(w->pb->text(), QStringLiteral("100%"));
        EXPECT_EQ(w->pb->value(), 100);
        click(QStringLiteral("CmdExit"));
    });
}

TEST_F(SeedScreenTest, TheLaneChoicesOpenTheDualLanesAndTellAboutRandomSeeding)
{
    onScreen([&](seedfrm* w) {
        // Choosing OptDual opens the dual meets window during the click, so its handler is set
        // first. Cancelling that window does not undo the choice: OptDual stays checked.
        onModal(QStringLiteral("frmDualMeets"), [&](QWidget*) { click(QStringLiteral("CmdCancel")); });
        click(QStringLiteral("OptDual"));
        verifyPrompts();
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptDual"))->isChecked());
        // Random seeding shows its reminder and still takes effect, with SeedMethod going from the
        // default 1 to 2.
        expectMsg(L(m::ReminderTitle), L(m::Random), vb::OK);
        click(QStringLiteral("optseedtype(2)"));
        verifyPrompts();
        EXPECT_EQ(w->run().SeedMethod, 2);
        click(QStringLiteral("CmdExit"));
    });
}

TEST_F(SeedScreenTest, AMeetEnteredByHeatAndLaneKeepsNormalSeeding)
{
    // Set before the screen opens because the script checks the disabled frames and changed
    // captions straight away, without a click that could refresh them.
    meetState().HeatLaneEntry = 1;
    onScreen([&](seedfrm* w) {
        EXPECT_FALSE(w->Frame1->isEnabled());
        EXPECT_FALSE(w->optoddeven->isEnabled());
        EXPECT_EQ(w->optseedtype[1]->text(), QStringLiteral("Seed by HEAT/LANE"));
        EXPECT_EQ(textOf(QStringLiteral("Label9")),
                  QStringLiteral("SEEDING ARRANGES ATHLETES IN ORIGINAL HEAT/LANE ORDER"));
        click(QStringLiteral("CmdExit"));
    });
}

TEST_F(SeedScreenTest, UnseedingAsksTwiceAndIsRefusedForAnEventWithResults)
{
    const std::vector<qint64> results = addEntries(1, {{"A", "Done", 1, "30.00", "Y", 0, 0, 0, 1, 3}});
    // A final place and a prelim time make event 1 an event with results, which is what blocks
    // un-seeding it.
    exec(QStringLiteral("UPDATE entries SET FINALPLACE = 1, PRELIMTIME = '31.20' WHERE EID = ?"),
         {results[0]});
    const std::vector<qint64> open = addEntries(2, {{"B", "Open", 1, "30.00", "Y", 0, 0, 0, 1, 3},
                                                    {"C", "Scratched", 1, "30.00", "Y", -1, 0, 0, 1, 4}});
    // Gives event 2 prelim places as well as the final ones, so that the end of the test can show
    // both pairs being reset to 0:0.
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 2, PRELIMLANE = 2 WHERE EVENT = 2"));
    onScreen([&](seedfrm*) {
        // An empty box and event 5, one above the highest event, are turned down with the range
        // message before any question is asked.
        type(QStringLiteral("Text1"), QString());
        expectMsg(L(m::ReminderTitle), L(m::UnseedRange), vb::OK);
        click(QStringLiteral("CmdUnseed"));
        type(QStringLiteral("Text1"), QStringLiteral("5"));
        expectMsg(L(m::ReminderTitle), L(m::UnseedRange), vb::OK);
        click(QStringLiteral("CmdUnseed"));

        // The results are looked at after the first Yes: the refusal comes in place of the second
        // question, so only one question is expected here.
        type(QStringLiteral("Text1"), QStringLiteral("1"));
        expectMsg(L(m::UnseedTitle), L(m::Unseed).arg(QStringLiteral("1")), vb::Yes);
        expectMsg(QString(), L(m::UnseedResults).arg(QStringLiteral("1")), vb::OK);
        click(QStringLiteral("CmdUnseed"));

        // Event 3 exists but has no entries. That is reported only after both questions have been
        // answered Yes.
        type(QStringLiteral("Text1"), QStringLiteral("3"));
        expectMsg(L(m::UnseedTitle), L(m::Unseed).arg(QStringLiteral("3")), vb::Yes);
        expectMsg(L(m::UnseedTitle), L(m::Unseed).arg(QStringLiteral("3")), vb::Yes);
        expectMsg(QString(), L(m::NoEntries), vb::OK);
        click(QStringLiteral("CmdUnseed"));

        // A No to the second question must leave the seeding alone, which is checked at once,
        // before the same event is un-seeded with two answers of Yes.
        type(QStringLiteral("Text1"), QStringLiteral("2"));
        expectMsg(L(m::UnseedTitle), L(m::Unseed).arg(QStringLiteral("2")), vb::Yes);
        expectMsg(L(m::UnseedTitle), L(m::Unseed).arg(QStringLiteral("2")), vb::No);
        click(QStringLiteral("CmdUnseed"));
        EXPECT_EQ(finals(open), QStringLiteral("1:3 1:4"));
        expectMsg(L(m::UnseedTitle), L(m::Unseed).arg(QStringLiteral("2")), vb::Yes);
        expectMsg(L(m::UnseedTitle), L(m::Unseed).arg(QStringLiteral("2")), vb::Yes);
        expectMsg(QString(), L(m::Unseeded), vb::OK);
        click(QStringLiteral("CmdUnseed"));
        click(QStringLiteral("CmdExit"));
    });
    EXPECT_EQ(finals(results), QStringLiteral("1:3"));
    // Both entries are cleared, including the one named Scratched, so un-seeding does not pass
    // over it.
    EXPECT_EQ(finals(open), QStringLiteral("0:0 0:0"));
    EXPECT_EQ(prelims(open), QStringLiteral("0:0 0:0"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1")).toInt(), 0)
        << "un-seeding leaves the sync mark as it is";
}

TEST_F(SeedScreenTest, ThePatternEditorIsTheMainComputersAndComesWithItsReminder)
{
    onScreen([&](seedfrm*) {
        // The level is changed while the screen is already open, so this passes only if the
        // permission is tested at the click. Level 2 gets the refusal, level 1 the reminder and
        // then the editor.
        meetState().NetworkUserLevel = 2;
        expectMsg(L(NotAllowedTitle), L(NotAllowedText), vb::OK);
        click(QStringLiteral("CmdPattern"));
        verifyPrompts();
        meetState().NetworkUserLevel = 1;
        expectMsg(L(m::ReminderTitle), L(m::Pattern), vb::OK);
        onModal(QStringLiteral("FrmSeedPatterns"), [](QWidget* editor) { editor->hide(); });
        click(QStringLiteral("CmdPattern"));
        click(QStringLiteral("CmdExit"));
    });
}

TEST_F(SeedScreenTest, CombiningAnsweredNoOpensNothingAndTheEventsItGivesBackAreSeeded)
{
    int asked = 0;
    // answer() installs this handler and hands back the one it replaces. The handler captures the
    // local counter by reference, so the old one is put back before the test returns.
    const auto before = notifier().combineEvents.answer([&](qint16& combined, qint16& first, qint16& second) {
        ++asked;
        // Reports that nothing was combined but names events 2 and 3. The screen then seeds each
        // on its own, which is why two completion messages follow, 2 to 2 and 3 to 3.
        combined = 0;
        first = 2;
        second = 3;
    });
    const std::vector<qint64> two = addTimed(2, 1);
    const std::vector<qint64> three = addTimed(3, 1);
    onScreen([&](seedfrm*) {
        expectMsg(L(m::CautionTitle), L(m::Caution), vb::No);
        click(QStringLiteral("CmdCombineEvents"));
        verifyPrompts();
        // With the caution answered No, the request must not even reach the handler.
        EXPECT_EQ(asked, 0);
        expectMsg(L(m::CautionTitle), L(m::Caution), vb::Yes);
        expectMsg(QString(), completion(QStringLiteral("2"), QStringLiteral("2")), vb::OK);
        expectMsg(QString(), completion(QStringLiteral("3"), QStringLiteral("3")), vb::OK);
        click(QStringLiteral("CmdCombineEvents"));
        // The range boxes are reused for each event in turn, so the last one seeded, 3, is left in
        // Text2.
        EXPECT_EQ(textOf(QStringLiteral("Text2")), QStringLiteral("3"));
        click(QStringLiteral("CmdExit"));
    });
    notifier().combineEvents.answer(before);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(finals(two), QStringLiteral("1:3"));
    EXPECT_EQ(finals(three), QStringLiteral("1:3"));
}

TEST_F(SeedScreenTest, TheScratchPadsComeAfterTheirChecksAndCheckInThroughItsOpener)
{
    standIn(QStringLiteral("FrmEditEntries"));
    standIn(QStringLiteral("frmEditEntriesbyAthlete"));
    int checkins = 0;
    // Takes the place of the check-in opener and counts its calls. The command refers to a local
    // variable, so it is removed again at the end; the next test also needs no opener to be set.
    WindowRegistry::setCommand(QStringLiteral("FrmCheckIn"), [&] { ++checkins; });
    addEntries(1, {{"A", "Done", 1, "30.00", "Y", 0, 0, 0, 1, 3}});
    onScreen([&](seedfrm*) {
        // An experienced user before the meet has started: straight to the pad.
        meetState().NoviceUser = 0;
        onModal(QStringLiteral("FrmEditEntries"), [](QWidget* pad) { pad->hide(); });
        click(QStringLiteral("CmdEdit"));
        verifyPrompts();
        // A novice once results are in: the reminder, then the question.
        meetState().NoviceUser = -1;
        exec(QStringLiteral("UPDATE entries SET FINALPLACE = 1, FINALTIME = '30.10'"));
        // A No to the question stops here. No window handler is queued for this click, whereas the
        // Yes below is paired with one for the pad.
        expectMsg(L(m::ReminderTitle), L(m::Novice), vb::OK);
        expectMsg(L(m::ContinueTitle), L(m::Continue), vb::No);
        click(QStringLiteral("CmdEditByAthlete"));
        verifyPrompts();
        expectMsg(L(m::ReminderTitle), L(m::Novice), vb::OK);
        expectMsg(L(m::ContinueTitle), L(m::Continue), vb::Yes);
        onModal(QStringLiteral("frmEditEntriesbyAthlete"), [](QWidget* pad) { pad->hide(); });
        click(QStringLiteral("CmdEditByAthlete"));
        verifyPrompts();
        // Without events there is nothing to scratch.
        exec(QStringLiteral("DELETE FROM events"));
        // The novice flag is still set, yet only this message is expected: the check for events
        // comes before the reminder and the question. Check-in, clicked next, is not held back by
        // the empty events table.
        expectMsg(QString(), L(m::EventsFirst), vb::OK);
        click(QStringLiteral("CmdEdit"));
        click(QStringLiteral("CmdCheckIn"));
        click(QStringLiteral("CmdExit"));
    });
    WindowRegistry::setCommand(QStringLiteral("FrmCheckIn"), nullptr);
    EXPECT_EQ(checkins, 1);
}

TEST_F(SeedScreenTest, CheckInSaysSoWhileTheWebSyncHasNotInstalledItsOpener)
{
    onScreen([&](seedfrm*) {
        expectMsg(QString(), QStringLiteral("Pelmor Checkin is not available yet."), vb::OK);
        click(QStringLiteral("CmdCheckIn"));
        click(QStringLiteral("CmdExit"));
    });
}

TEST_F(SeedScreenTest, TheOddEvenOptionsBelowTheVisibleAreaAskTheirQuestions)
{
    onScreen([&](seedfrm* w) {
        EXPECT_EQ(w->comboteam1->count(), 3) << "Aqua, Bears, Cats";
        // The second list has one line more than the first because it also offers NEITHER. The
        // team id is worked out from the text of the chosen line, here team 2.
        EXPECT_EQ(w->comboteam2->count(), 4) << "and NEITHER";
        EXPECT_EQ(oddEvenTeamId(w->comboteam2->currentText()), 2);
        // The order matters: a reminder, the question about collapsing heats, then a second
        // reminder. The Yes in the middle is what sets CollapseHeats to 1.
        expectMsg(L(m::ReminderTitle), L(m::TwoTeams), vb::OK);
        expectMsg(L(m::CollapseTitle), L(m::Collapse), vb::Yes);
        expectMsg(L(m::ReminderTitle), L(m::MoreThanTwo), vb::OK);
        w->optoddeven->click();
        settle();
        verifyPrompts();
        EXPECT_EQ(w->run().CollapseHeats, 1);
        EXPECT_TRUE(w->comboteam1->isVisible());
        EXPECT_FALSE(w->comboteam2->isVisible()) << "six lanes: nobody takes a highest odd lane";
        EXPECT_EQ(w->Frame1->title(), L(m::SeedingType));

        // Choosing two lanes shows two reminders and then falls back to normal seeding, which
        // hides the team list again.
        expectMsg(L(m::ReminderTitle), L(m::TwoLanes), vb::OK);
        expectMsg(L(m::ReminderTitle), L(m::MoreThanOne), vb::OK);
        click(QStringLiteral("opttwolanes"));
        verifyPrompts();
        EXPECT_TRUE(w->optNormal->isChecked());
        EXPECT_FALSE(w->comboteam1->isVisible());
        click(QStringLiteral("CmdExit"));
    });
}

TEST(SeedSortter, LinesAreSortedByTheirFirstTwentyThreeCharactersWithoutRegardToCase)
{
    // Builds a line as sortter expects it: a key padded to 23 characters, then the payload. The
    // payload digit identifies the line after sorting without being part of the comparison.
    const auto line = [](const char* key, const char* rest) {
        return QString::fromLatin1(key).leftJustified(23) + QString::fromLatin1(rest).leftJustified(10);
    };
    QStringList table{QString(),          line("smith", "1"), line("Adams", "2"), line("JONES", "3"),
                      line("adams", "4"), line("Brown", "5"), line("zed", "6")};
    sortter(table, 6);
    QStringList rest;
    for (int i = 1; i <= 6; ++i)
        rest << table.at(i).mid(23).trimmed();
    // The two Adams lines compare equal: either may come first.
    EXPECT_TRUE(rest == (QStringList{"2", "4", "5", "3", "1", "6"}) ||
                rest == (QStringList{"4", "2", "5", "3", "1", "6"}))
        << rest.join(QLatin1Char(' ')).toStdString();
    // The two lines are out of order on purpose, so a sort that ignored the count of 1 would swap
    // them and fail the check.
    QStringList one{QString(), line("b", "1"), line("a", "2")};
    sortter(one, 1);
    EXPECT_EQ(one.at(1), line("b", "1")) << "a count below 2 sorts nothing";
}

} // namespace
