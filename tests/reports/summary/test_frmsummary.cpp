/*
 * Drives the Summary Reports screen through its controls and checks lists, enabled states, frames,
 * messages and the state it keeps. A test first writes rows and setup values, then opens the
 * screen, because the load reads them. Messages are announced with expectMsg before the click or
 * load that raises them. Tests that need a second load unload the windows first. Reports are
 * started here just far enough to see which one Print/Preview runs.
 */
#include "summaryfixture.h"

#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "reports/ui/frmsummary.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{
class FrmSummaryTest : public SummaryTest
{
protected:
    FrmSummary* openScreen() { return open<FrmSummary>(); }
    // An unknown combo name gives an empty list and not a failure, so compare the result with the
    // full list or its size.
    QStringList items(const QString& name)
    {
        QStringList out;
        if (auto* c = find<QComboBox>(name))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        return out;
    }
    QComboBox* combo(const QString& name) { return find<QComboBox>(name); }
    // The control must exist, since the result of find is used without a check; checked() has the
    // same precondition.
    bool enabled(const QString& name) { return find<QWidget>(name)->isEnabled(); }
    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    // Call this before openScreen(), because the screen picks the active sequence while it loads.
    // The value is changed in memory and then saved with the other setup values.
    void setActiveSequence(qint16 sid)
    {
        setupValue(SetupActiveSequenceId) = QString::number(sid);
        savesetup(meetState().SetupValues);
    }
};
} // namespace

TEST_F(FrmSummaryTest, AnEmptyMeetOpensWithEmptyListsAndTheDefaults)
{
    // The fixture leaves the meet table alone, so this makes the meet empty as well as the lists.
    db().execute(QStringLiteral("DELETE FROM meet"));
    FrmSummary* w = openScreen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Summary Reports"));
    EXPECT_EQ(items(QStringLiteral("ComboTeam")), QStringList({"ALL TEAMS"}));
    // Without teams the list still holds "ALL TEAMS", but nothing is chosen. With teams in the
    // meet the load chooses index 0, as the next test shows.
    EXPECT_EQ(combo(QStringLiteral("ComboTeam"))->currentIndex(), -1);
    EXPECT_EQ(items(QStringLiteral("ComboSequences")), QStringList({"NO SEQUENCE USED"}));
    EXPECT_FALSE(enabled(QStringLiteral("OptReport(1)")));
    EXPECT_EQ(items(QStringLiteral("Combopdf")).size(), 14);
    // value(13) gives an empty string on a shorter list where an index operator would stop the
    // test program.
    EXPECT_EQ(items(QStringLiteral("Combopdf")).value(13), QStringLiteral("USA:SW:Report of Occurrence"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(textOf(QStringLiteral("TxtSurcharge(%1)").arg(i)), QStringLiteral("0.00"));
    EXPECT_TRUE(checked(QStringLiteral("OptGender(3)")));
    EXPECT_TRUE(checked(QStringLiteral("OptOrder(0)")));
    EXPECT_TRUE(checked(QStringLiteral("OptReport(0)")));
    EXPECT_FALSE(enabled(QStringLiteral("OptOrder(2)")));
    EXPECT_FALSE(enabled(QStringLiteral("OptOrder(3)")));
    EXPECT_EQ(w->visibleReportFrame(), QStringLiteral("Frame6"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Label7"))->isHidden());
    EXPECT_EQ(textOf(QStringLiteral("CmdPrint")), QStringLiteral("&Print/Preview"));
    EXPECT_EQ(textOf(QStringLiteral("CmdExit")), QStringLiteral("E&xit"));
}

TEST_F(FrmSummaryTest, TheLoadFillsTeamsStandardsLimitsAndTheActiveSequence)
{
    // Rays is written before Anchors and still expected last, at index 2 after "ALL TEAMS", so the
    // list must be sorted by name.
    const qint32 rays = team(QStringLiteral("Rays"));
    team(QStringLiteral("Anchors"));
    db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (1, '30.00', '2', 'AG A')"));
    db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (1, '30.00', '9', 'Display')"));
    // The limits sit two characters apart and the surcharges six: "25    ", "1.5   " and "abc" are
    // expected as 25.00, 1.50 and, for text that is no number, 0.00.
    meetRow(QDate(2024, 6, 15), QStringLiteral("3 4 6 "), QStringLiteral("25    1.5   abc"));
    const qint16 day1 = sequence(QStringLiteral("Day 1"), {1, 2});
    setActiveSequence(day1);

    openScreen();
    const QStringList teams = items(QStringLiteral("ComboTeam"));
    ASSERT_EQ(teams.size(), 3);
    // A team item carries its id behind the name: the name fills the first 50 characters and the
    // id starts at position 50.
    EXPECT_EQ(teams[2].left(50).trimmed(), QStringLiteral("Rays"));
    EXPECT_EQ(teams[2].mid(50).trimmed(), QString::number(rays));
    EXPECT_EQ(combo(QStringLiteral("ComboTeam"))->currentIndex(), 0);
    const QStringList standards = items(QStringLiteral("ComboTimeStandards"));
    ASSERT_EQ(standards.size(), 2);
    // The standard's type is the one character at position 50 of the item.
    EXPECT_EQ(standards[0].mid(50, 1), QStringLiteral("2"));
    EXPECT_EQ(standards[0].left(22), QStringLiteral("AG A             >SCY "));
    EXPECT_EQ(standards[1].mid(50, 1), QStringLiteral("2")); // a type not 1-6 repeats the item before
    EXPECT_TRUE(enabled(QStringLiteral("OptReport(1)")));
    EXPECT_EQ(textOf(QStringLiteral("TxtIndiv")), QStringLiteral("3"));
    EXPECT_EQ(textOf(QStringLiteral("TxtRelay")), QStringLiteral("4"));
    EXPECT_EQ(textOf(QStringLiteral("TxtTotal")), QStringLiteral("6"));
    EXPECT_EQ(textOf(QStringLiteral("TxtSurcharge(0)")), QStringLiteral("25.00"));
    EXPECT_EQ(textOf(QStringLiteral("TxtSurcharge(1)")), QStringLiteral("1.50"));
    EXPECT_EQ(textOf(QStringLiteral("TxtSurcharge(2)")), QStringLiteral("0.00"));
    EXPECT_EQ(textOf(QStringLiteral("LabelAgeUp")), QStringLiteral("06/15/2024"));
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")).left(40).trimmed(), QStringLiteral("Day 1"));
    FrmSummary* w = form<FrmSummary>();
    EXPECT_EQ(w->state().SelectedSequenceId, day1);
    EXPECT_EQ(w->state().SelectedSequenceName, QStringLiteral("Day 1"));
    // The count comes from the rounds of the sequence, here the two rows written for events 1 and
    // 2, although the meet holds neither event.
    EXPECT_EQ(w->state().SequenceRoundCount, 2);
}

TEST_F(FrmSummaryTest, AnActiveSequenceThatNoLongerExistsFallsBackToNone)
{
    // The fixture emptied the sequences table, so id 7 points at nothing. This case falls back
    // without a message, unlike the sequence without rounds below.
    setActiveSequence(7);
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), QStringLiteral("NO SEQUENCE USED"));
    EXPECT_EQ(form<FrmSummary>()->state().SelectedSequenceId, 0);

    // A sequence without rounds: told, and the list falls back as well.
    WindowRegistry::unloadAll();
    const qint16 empty = sequence(QStringLiteral("Empty"), {});
    setActiveSequence(empty);
    // The message appears while the screen loads, so it has to be announced before openScreen().
    expectMsg(QString(), QStringLiteral("Event Sequence not found.  Create an Event sequence first."), vb::OK);
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), QStringLiteral("NO SEQUENCE USED"));
    EXPECT_EQ(form<FrmSummary>()->state().SelectedSequenceId, 0);
    EXPECT_EQ(form<FrmSummary>()->state().SequenceRoundCount, 0);
}

TEST_F(FrmSummaryTest, FramesFollowTheMouseReleaseAndNotTheArrowKeys)
{
    FrmSummary* w = openScreen();
    struct Case {
        int option;
        const char* frame;
    };
    // The order matters: option 10 disables three frames, and the check after the loop needs other
    // options chosen after it. Option 9 is absent because it raises a message without a sequence;
    // it has its own test. Option 0 comes last to show that the first frame returns.
    const Case cases[] = {{1, "Frame6"}, {2, "Frame12"}, {3, "Frame13"}, {4, "Frame14"}, {5, "Frame2"},
                          {6, "Frame15"}, {7, "Frame16"}, {8, "Frame18"}, {10, "Frame22"}, {11, "Frame16"},
                          {12, "Frame24"}, {0, "Frame6"}};
    for (const Case& k : cases) {
        if (k.option == 1) // disabled without standards: the frame stays
            continue;
        click(QStringLiteral("OptReport(%1)").arg(k.option));
        EXPECT_EQ(w->visibleReportFrame(), QString::fromLatin1(k.frame)) << k.option;
        // Options 7 and 11 share Frame16, so the title is what tells the two reports apart.
        if (k.option == 7) {
            EXPECT_EQ(find<QGroupBox>(QStringLiteral("Frame16"))->title(), QStringLiteral("No Shows"));
        }
        if (k.option == 11) {
            EXPECT_EQ(find<QGroupBox>(QStringLiteral("Frame16"))->title(), QStringLiteral("Scratches"));
        }
        if (k.option == 10) {
            EXPECT_FALSE(find<QWidget>(QStringLiteral("Frame7"))->isEnabled());
            EXPECT_FALSE(find<QWidget>(QStringLiteral("Frame3"))->isEnabled());
            EXPECT_FALSE(find<QWidget>(QStringLiteral("Frame5"))->isEnabled());
        }
    }
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Frame7"))->isEnabled());

    // The arrow keys set the next option but leave the frame; Print/Preview runs the option set
    // (the registration numbers: nobody selected).
    click(QStringLiteral("OptReport(3)"));
    // The click on option 3 showed Frame13, and a click on option 2 would show Frame12. Seeing
    // Frame13 with option 2 checked proves that the key moved the choice alone.
    press(QStringLiteral("OptReport(3)"), Qt::Key_Up);
    EXPECT_TRUE(checked(QStringLiteral("OptReport(2)")));
    EXPECT_EQ(w->visibleReportFrame(), QStringLiteral("Frame13"));
    expectMsg(QStringLiteral("None"), QStringLiteral("No exceptions for this selection."), vb::OK);
    click(QStringLiteral("CmdPrint"));
}

TEST_F(FrmSummaryTest, TheCheckInChoiceAndBack)
{
    FrmSummary* w = openScreen();
    // No sequence exists here, so choosing the check-in report gives the reminder. The choice
    // still goes through: the frame changes and the first check-in order is set.
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("A sequenced of events must be created and selected in order to generate this report.\r\r"
                             "Choose ENTER/EDIT sequence to create such a sequence indicating which events/rounds are "
                             "to be processed."),
              vb::OK);
    click(QStringLiteral("OptReport(9)"));
    EXPECT_EQ(w->visibleReportFrame(), QStringLiteral("Frame19"));
    EXPECT_TRUE(checked(QStringLiteral("OptOrder(2)")));
    EXPECT_TRUE(enabled(QStringLiteral("OptOrder(3)")));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("FrameGender1"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("Frame5"))->isEnabled());

    click(QStringLiteral("OptReport(2)"));
    // Orders 2 and 3 belong to the check-in report. Leaving it must clear them as well as disable
    // them, or a disabled button would stay the chosen order.
    EXPECT_FALSE(checked(QStringLiteral("OptOrder(2)")));
    EXPECT_FALSE(checked(QStringLiteral("OptOrder(3)")));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("OptOrder(2)"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("OptOrder(3)"))->isEnabled());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("FrameGender1"))->isEnabled());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Frame5"))->isEnabled());

    // With a sequence chosen the rounds are read for the check-in sheets.
    WindowRegistry::unloadAll();
    // The id returned by sequence() goes straight into the setup value, and the screen is opened
    // again because the sequence is read at load.
    setActiveSequence(sequence(QStringLiteral("Day 1"), {4, 5, 6}));
    w = openScreen();
    click(QStringLiteral("OptReport(9)"));
    EXPECT_EQ(w->state().SequenceRoundCount, 3);
    EXPECT_FALSE(w->state().CheckInSequenceMissing);
    EXPECT_TRUE(checked(QStringLiteral("OptOrder(2)")));
}

TEST_F(FrmSummaryTest, TheSortChoiceEnablesOrClearsNewPageForEachTeam)
{
    openScreen();
    // The box is ticked first so that the test can see the other sort order clear it, and not just
    // disable it.
    check(QStringLiteral("ChkTeamPage"));
    click(QStringLiteral("OptOrder(1)"));
    EXPECT_FALSE(checked(QStringLiteral("ChkTeamPage")));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("ChkTeamPage"))->isEnabled());
    click(QStringLiteral("OptOrder(0)"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("ChkTeamPage"))->isEnabled());
    EXPECT_EQ(textOf(QStringLiteral("ChkTeamPage")), QStringLiteral("New Page for Each Team"));
}

TEST_F(FrmSummaryTest, TheAgeChoicesAreCheckedBeforeAnyReport)
{
    openScreen();
    // With no athletes in the meet this report ends in a message too. An accepted age range is
    // therefore as visible as a refused one, and nothing is printed.
    click(QStringLiteral("OptReport(12)")); // sync data: a report with a message of its own
    struct Case {
        const char* from;
        const char* to;
        bool refused;
    };
    // Refused are a low age above the high one (12 to 10), a negative age, and 0 to 0. A blank
    // high age is accepted with low age 10, and so is the full range 0 to 99.
    const Case cases[] = {{"12", "10", true}, {"-1", "5", true}, {"0", "0", true}, {"10", "", false}, {"0", "99", false}};
    for (const Case& k : cases) {
        type(QStringLiteral("TxtLow"), QString::fromLatin1(k.from));
        type(QStringLiteral("TxtHi"), QString::fromLatin1(k.to));
        if (k.refused)
            expectMsg(QStringLiteral("Abort"), QStringLiteral("First correct the AGE choices made here."), vb::OK);
        else
            expectMsg(QStringLiteral("None"), QStringLiteral("No missing data on any athletes."), vb::OK);
        click(QStringLiteral("CmdPrint"));
        // Checking inside the loop ties a message that did not come to its own case, before the
        // next one is announced.
        verifyPrompts();
    }
}

TEST_F(FrmSummaryTest, EditingSequencesRefillsTheListAndChoosesNone)
{
    const qint16 day1 = sequence(QStringLiteral("Day 1"), {1});
    setActiveSequence(day1);
    FrmSummary* w = openScreen();
    ASSERT_EQ(w->state().SelectedSequenceId, day1);
    bool edited = false;
    // The command stands in for the sequence editor and adds a sequence while it is "open", so the
    // screen has to refill its list when the command returns.
    WindowRegistry::setCommand(QStringLiteral("FrmSetSequences"), [&] {
        edited = true;
        sequence(QStringLiteral("Day 2"), {2});
    });
    click(QStringLiteral("cmdsequence"));
    // The command holds a reference to the local variable edited, so it is taken out again before
    // the test ends.
    WindowRegistry::setCommand(QStringLiteral("FrmSetSequences"), {});
    EXPECT_TRUE(edited);
    // The three items are "NO SEQUENCE USED", "Day 1" and "Day 2". Day 1 was active and still
    // exists, yet after editing nothing is chosen and the setup element is set to 0.
    EXPECT_EQ(items(QStringLiteral("ComboSequences")).size(), 3);
    EXPECT_EQ(combo(QStringLiteral("ComboSequences"))->currentIndex(), 0);
    EXPECT_EQ(w->state().SelectedSequenceId, 0);
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("0"));

    // Choosing a sequence sets the id and name but writes no setup element.
    choose(QStringLiteral("ComboSequences"), items(QStringLiteral("ComboSequences")).at(2));
    EXPECT_EQ(w->state().SelectedSequenceName, QStringLiteral("Day 2"));
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("0"));
}

TEST_F(FrmSummaryTest, CheckInSheetsByAgeGroupRunFromPrint)
{
    // The sequence names an event the meet does not hold: no group, so the report's no-data message.
    setActiveSequence(sequence(QStringLiteral("Day 1"), {1}));
    openScreen();
    click(QStringLiteral("OptReport(9)"));
    // The age group order is set by the click on option 9. Without it Print would run another
    // layout, so the test stops here if it is not checked.
    ASSERT_TRUE(checked(QStringLiteral("OptOrder(2)")));
    expectMsg(QStringLiteral("No Data"), QStringLiteral("No data for this report."), vb::OK);
    click(QStringLiteral("CmdPrint"));
}

TEST_F(FrmSummaryTest, TheMenuItemAndTheAthleteScreenOpenItModally)
{
    registerSummaryWindows();
    // Both names have to open the same screen, so the handler waits for the window FrmSummary in
    // either case.
    for (const char* name : {"summaryreports", "FrmSummary"}) {
        bool shown = false;
        // The handler is set before open() because a modal showing does not return until the
        // window closes. Its click on CmdExit is what ends the showing.
        onModal(QStringLiteral("FrmSummary"), [&](QWidget*) {
            shown = true;
            click(QStringLiteral("CmdExit"));
        });
        EXPECT_TRUE(WindowRegistry::open(QString::fromLatin1(name), QString()));
        EXPECT_TRUE(shown) << name;
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmSummary")), nullptr) << "unloaded after each showing";
    }
}

// The Fee Totals frame says where the entry fees come from in the screen's own words.
TEST_F(FrmSummaryTest, TheFeeTotalsNoteSaysWhereTheFeesAreSpecified)
{
    openScreen();
    QStringList texts;
    for (const QLabel* l : find<QWidget>(QStringLiteral("Frame22"))->findChildren<QLabel*>())
        texts << l->text();
    // The label texts are joined with line breaks, so a sentence is found only when one label
    // holds it whole. The double space after SURCHARGE is part of the text on the screen.
    const QString shown = texts.join(QLatin1Char('\n'));
    for (const char* sentence : {"Generate Fee Totals based on the fee structure below.",
                                 "To modify the SURCHARGE  fee structure, return to the MEET SETUP.",
                                 "Entry fees for Relays and Individual events are specified on the EVENTS "
                                 "screen so that you may have "
                                 "different fees for different events.",
                                 "This report is based on the fees specified there."})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(sentence))) << sentence << "\n" << shown.toStdString();
}
