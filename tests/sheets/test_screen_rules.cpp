// The option controls' rules: what a state change stores and forces, what only the mouse does, and
// the keystroke checks of the event boxes.

#include "test_screen_fixture.h"

#include <QLineEdit>

namespace
{
// The tests below read this string by position, counted from 0: the start number sits at 6 to 8 as
// "  1", the end number at 9 to 11, the columns digit at 2 is 2 and the team digit at 22 is 1.
const QString kFirstRun = QStringLiteral("112100  1  1  1101000011000100000000000");
} // namespace

// The tests compare two ways of changing a control, click for the mouse and spaceOn for the
// keyboard, because several rules run for one and not for the other. What was stored is read back
// from the settings string.
class ScreenRulesTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Events 1 to 12 exist, so 12 is the highest number the event boxes accept and 13 is the
        // first one refused.
        addEvents(1, 11);
        addEvent(12, QStringLiteral("5"));
        e6() = kFirstRun;
        openScreen();
    }
    // Runs the rule of the box being left by moving the focus elsewhere. The argument names the
    // box that receives the focus, not the one under test.
    void leaveTo(const QString& box)
    {
        find<QWidget>(box)->setFocus();
        settle();
    }
};

TEST_F(ScreenRulesTest, ScoreboardFileKeepsBothCapitalisingBoxesChecked)
{
    spaceOn(QStringLiteral("Opt(8)"));
    // Both boxes start checked, with a 1 at positions 17 and 27, so a click that was allowed to
    // clear one would show in the control and in the string.
    for (const auto& [box, position] : {std::pair{"ChkCapital", 17}, std::pair{"ChkCapTeams", 27}}) {
        click(QString::fromLatin1(box));
        EXPECT_TRUE(checked(QString::fromLatin1(box))) << box;
        EXPECT_EQ(e6().mid(position, 1), QStringLiteral("1")) << box;
        spaceOn(QString::fromLatin1(box));
        EXPECT_TRUE(checked(QString::fromLatin1(box))) << box << ": the keyboard neither";
    }
    // Leaving the scoreboard type lifts the rule, and the same click now clears the box and stores
    // 0.
    spaceOn(QStringLiteral("Opt(1)"));
    click(QStringLiteral("ChkCapital"));
    EXPECT_FALSE(checked(QStringLiteral("ChkCapital")));
    EXPECT_EQ(e6().mid(17, 1), QStringLiteral("0"));
    EXPECT_FALSE(blue(QStringLiteral("ChkCapital")));
}

TEST_F(ScreenRulesTest, MarkExibAndMarkOvcExcludeEachOtherByMouseOnly)
{
    click(QStringLiteral("chkEXH"));
    click(QStringLiteral("ChkOVC"));
    EXPECT_TRUE(checked(QStringLiteral("ChkOVC")));
    EXPECT_FALSE(checked(QStringLiteral("chkEXH")));
    EXPECT_FALSE(blue(QStringLiteral("chkEXH")));
    click(QStringLiteral("chkEXH"));
    EXPECT_FALSE(checked(QStringLiteral("ChkOVC")));
    // Checking ChkOVC from the keyboard leaves chkEXH alone, so both end up checked, a state the
    // mouse does not produce here.
    spaceOn(QStringLiteral("ChkOVC"));
    EXPECT_TRUE(checked(QStringLiteral("ChkOVC")));
    EXPECT_TRUE(checked(QStringLiteral("chkEXH")));
}

TEST_F(ScreenRulesTest, ColumnsAndTeamChoicesAreStoredByTheMouse)
{
    click(QStringLiteral("optcolumn(3)"));
    EXPECT_TRUE(checked(QStringLiteral("optteam(1)")));
    EXPECT_EQ(e6().mid(2, 1), QStringLiteral("3"));
    EXPECT_EQ(e6().mid(22, 1), QStringLiteral("1"));
    // Team NAME under THREEcolumn falls back to Team INITIALS.
    click(QStringLiteral("optteam(2)"));
    EXPECT_TRUE(checked(QStringLiteral("optteam(1)")));
    EXPECT_EQ(e6().mid(22, 1), QStringLiteral("1"));
    EXPECT_TRUE(blue(QStringLiteral("optteam(1)")));
    // One column selects team option 2 on the screen but leaves the stored team digit at 1, so
    // screen and string differ until the team option itself is clicked.
    click(QStringLiteral("optcolumn(1)"));
    EXPECT_TRUE(checked(QStringLiteral("optteam(2)")));
    EXPECT_EQ(e6().mid(2, 1), QStringLiteral("1"));
    EXPECT_EQ(e6().mid(22, 1), QStringLiteral("1")) << "ONE column stores only the columns";
    // Option 2 is already selected, so its state does not change here. The 2 is stored all the
    // same, which shows that the click does the storing.
    click(QStringLiteral("optteam(2)"));
    EXPECT_EQ(e6().mid(22, 1), QStringLiteral("2"));
    // The keyboard stores nothing.
    spaceOn(QStringLiteral("optcolumn(2)"));
    EXPECT_EQ(e6().mid(2, 1), QStringLiteral("1"));
    spaceOn(QStringLiteral("optteam(1)"));
    EXPECT_EQ(e6().mid(22, 1), QStringLiteral("2"));
    EXPECT_TRUE(blue(QStringLiteral("optteam(1)"))) << "its state change colours both";
    EXPECT_FALSE(blue(QStringLiteral("optteam(2)")));
}

TEST_F(ScreenRulesTest, NewPageAndTwoPerPageTakeEachOtherBackByMouse)
{
    click(QStringLiteral("Opt(4)"));
    type(QStringLiteral("TxtNumPerPage"), QStringLiteral("3"));
    click(QStringLiteral("ChkNewPage"));
    EXPECT_EQ(e6().mid(16, 1), QStringLiteral("1"));
    // Checking New Page empties the box completely, while the two-per-page choice below leaves a
    // single space in it.
    EXPECT_EQ(textOf(QStringLiteral("TxtNumPerPage")), QString());
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(heatsheetmsg::TwoPerPage), vb::OK);
    click(QStringLiteral("ChkTwoPerPage"));
    EXPECT_FALSE(checked(QStringLiteral("ChkNewPage")));
    EXPECT_FALSE(blue(QStringLiteral("ChkNewPage")));
    EXPECT_EQ(textOf(QStringLiteral("TxtNumPerPage")), QStringLiteral(" "));
    // New Page is now cleared on the screen, yet position 16 keeps the 1 from the earlier click.
    EXPECT_EQ(e6().mid(16, 1), QStringLiteral("1")) << "TWO events per page stores nothing";
    click(QStringLiteral("ChkTwoPerPage")); // unchecking shows nothing
    // Checks and clears the box again. Had the keyboard stored its changes, position 16 would now
    // be 0.
    spaceOn(QStringLiteral("ChkNewPage"));
    spaceOn(QStringLiteral("ChkNewPage"));
    EXPECT_FALSE(checked(QStringLiteral("ChkNewPage")));
    EXPECT_EQ(e6().mid(16, 1), QStringLiteral("1")) << "the keyboard stores nothing";
    // A number of events per page clears both when the box is left.
    spaceOn(QStringLiteral("ChkNewPage"));
    // The keyboard skips the mutual exclusion and the reminder, which is the way to get both boxes
    // checked before the number is entered.
    spaceOn(QStringLiteral("ChkTwoPerPage"));
    type(QStringLiteral("TxtNumPerPage"), QStringLiteral("2"));
    leaveTo(QStringLiteral("txtstartnum"));
    EXPECT_FALSE(checked(QStringLiteral("ChkTwoPerPage")));
    EXPECT_FALSE(checked(QStringLiteral("ChkNewPage")));
}

TEST_F(ScreenRulesTest, EveryKeystrokeInTheEventBoxesIsChecked)
{
    EXPECT_EQ(textOf(QStringLiteral("Label14")), QStringLiteral("(Highest event #: 12)"));
    // One number above the highest event, one below the first and one text that is no number; each
    // leaves the box empty.
    for (const char* refused : {"13", "0", "x"}) {
        type(QStringLiteral("txtstartnum"), QString::fromLatin1(refused));
        EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QString()) << refused;
    }
    EXPECT_EQ(e6().mid(6, 3), QStringLiteral("1  ")) << "a refused number writes nothing";
    type(QStringLiteral("txtendnum"), QStringLiteral("5"));
    EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QString()) << "no end while the start box is empty";
    // The focus goes into the start box and out again, so that its leaving rule runs on the empty
    // text and stores three blanks.
    leaveTo(QStringLiteral("txtstartnum"));
    leaveTo(QStringLiteral("txtendnum"));
    EXPECT_EQ(e6().mid(6, 3), QStringLiteral("   ")) << "leaving the start box stores it as it is";

    type(QStringLiteral("txtstartnum"), QStringLiteral("3"));
    EXPECT_EQ(e6().mid(6, 3), QStringLiteral("3  "));
    type(QStringLiteral("txtendnum"), QStringLiteral("12"));
    // The two numbers are padded on opposite sides within their three characters: a start of 3 is
    // stored as "3  ", an end of 12 as " 12".
    EXPECT_EQ(e6().mid(9, 3), QStringLiteral(" 12"));
    // Emptying the box is a change too: the emptied box is stored.
    type(QStringLiteral("txtendnum"), QStringLiteral("13"));
    EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QString());
    EXPECT_EQ(e6().mid(9, 3), QStringLiteral("   "));
}

TEST_F(ScreenRulesTest, DefinedSequenceWithoutASequenceFallsBackToEvenAndOdd)
{
    expectMsg(QString(), QStringLiteral("Choose Sequence First"), vb::OK);
    click(QStringLiteral("optnumbers(4)"));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    EXPECT_EQ(e6().mid(3, 1), QStringLiteral("1"));
    // Option 4 would lock the event boxes, so after the fallback to option 1 they must be usable.
    EXPECT_TRUE(enabled(QStringLiteral("txtstartnum")));
    click(QStringLiteral("optnumbers(3)"));
    EXPECT_EQ(e6().mid(3, 1), QStringLiteral("3"));
}

TEST_F(ScreenRulesTest, FinalsWarnAndOpenTheEarlyResultsWhichPrelimsClose)
{
    // The settings string starts on option 1, and the early results box stays closed until Finals
    // is clicked.
    EXPECT_FALSE(enabled(QStringLiteral("ChkEarlyResults")));
    expectMsg(QStringLiteral("WARNING"), QString::fromLatin1(heatsheetmsg::FinalsWarning), vb::OK);
    click(QStringLiteral("opttimedfinal(2)"));
    EXPECT_EQ(e6().mid(1, 1), QStringLiteral("2"));
    click(QStringLiteral("ChkEarlyResults"));
    EXPECT_EQ(e6().mid(28, 1), QStringLiteral("1"));
    EXPECT_TRUE(screen().builder().EarlyResultsOn);
    // Going back must undo all three traces of the box: its check mark, the stored digit at
    // position 28 and the builder's flag.
    click(QStringLiteral("opttimedfinal(1)"));
    EXPECT_FALSE(checked(QStringLiteral("ChkEarlyResults")));
    EXPECT_FALSE(enabled(QStringLiteral("ChkEarlyResults")));
    EXPECT_EQ(e6().mid(28, 1), QStringLiteral("0"));
    EXPECT_EQ(e6().mid(1, 1), QStringLiteral("1"));
    EXPECT_FALSE(screen().builder().EarlyResultsOn);
    // Chosen with the keyboard, Finals warns of nothing and opens nothing.
    spaceOn(QStringLiteral("opttimedfinal(2)"));
    // Unlike the column and team options, this choice is stored from the keyboard too; just the
    // warning and the unlocking belong to the mouse.
    EXPECT_EQ(e6().mid(1, 1), QStringLiteral("2"));
    EXPECT_FALSE(enabled(QStringLiteral("ChkEarlyResults")));
}

TEST_F(ScreenRulesTest, BlankCardsAndLabelStockRules)
{
    spaceOn(QStringLiteral("Opt(2)"));
    click(QStringLiteral("chkblanks"));
    EXPECT_TRUE(enabled(QStringLiteral("txtblanks")));
    // The blank-card count and the heat/lane box are opposites: checking chkblanks opens one and
    // closes the other, and clearing it swaps them back.
    EXPECT_FALSE(enabled(QStringLiteral("chkheatlane")));
    click(QStringLiteral("chkblanks"));
    EXPECT_FALSE(enabled(QStringLiteral("txtblanks")));
    EXPECT_TRUE(enabled(QStringLiteral("chkheatlane")));
    click(QStringLiteral("chkheatlane"));
    EXPECT_EQ(e6().mid(19, 1), QStringLiteral("1"));
    click(QStringLiteral("optdesign(2)"));
    EXPECT_EQ(e6().mid(15, 1), QStringLiteral("2"));

    spaceOn(QStringLiteral("Opt(3)"));
    type(QStringLiteral("txtLabelRow"), QStringLiteral("4"));
    click(QStringLiteral("chklabel(2)"));
    // Choosing this label stock puts the row back to 1, and a 4 typed afterwards is put back as
    // well once the box is left.
    EXPECT_EQ(textOf(QStringLiteral("txtLabelRow")), QStringLiteral("1"));
    type(QStringLiteral("txtLabelRow"), QStringLiteral("4"));
    leaveTo(QStringLiteral("txtstartnum"));
    EXPECT_EQ(textOf(QStringLiteral("txtLabelRow")), QStringLiteral("1"));
    expectMsg(QString(), QString::fromLatin1(heatsheetmsg::DymoReminder), vb::OK);
    click(QStringLiteral("chklabel(3)"));
    // Returns to the first label stock from the keyboard, with no message expected.
    spaceOn(QStringLiteral("chklabel(1)"));
}
