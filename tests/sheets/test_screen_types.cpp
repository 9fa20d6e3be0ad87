// The thirteen document types: what choosing one does to the panels, the enabled states, the
// captions and position 1; the reminders and the lane list that only the mouse brings up.

#include "test_screen_fixture.h"

#include <QComboBox>

namespace
{
// Position 0 holds the document type, and openOn replaces it to start the screen on another one.
const QString kFirstRun = QStringLiteral("112100  1  1  1101000011000100000000000");

// Panels, in this order.
const char* const kPanels[] = {"FrmPsych", "frmteam", "Frame9", "frmlabels(1)", "framedesign", "framecolumn"};
// Governed controls, in this order (one of each group that shares a column of the table).
const char* const kGoverned[] = {"Frame8",       "ChkLaneOrder", "chkheatlane",      "txtblanks",
                                 "TxtHeatStart", "framecolumn",  "opttimedfinal(2)", "chkrelaynames",
                                 "chkSeedTimes", "ChkNewPage",   "chkHTML",          "ChkCapital",
                                 "chkages",      "chkgender",    "TxtNumPerPage"};

// The expected state after one type is chosen. Each letter of panels and enabled belongs to the
// name at the same index in kPanels or kGoverned, so adding or moving a name means changing the
// string in every row and the loop limits 6 and 15.
struct TypeRow {
    int type;
    const char* digit; // position 1 afterwards; "x" = nothing stored
    // V for visible, H for hidden. Type 2 has "HHHHVH": framedesign, the fifth panel, replaces
    // framecolumn, the sixth.
    const char* panels;
    // E for enabled, D for disabled. Type 1 has five D, then nine E, then D: Frame8 to
    // TxtHeatStart are closed, framecolumn to chkgender open and TxtNumPerPage closed.
    const char* enabled; // after Heat Sheets: cells a type leaves show Heat Sheets' state
    const char* newPage;
    const char* emptyLanes;
};

// One row per type, each chosen with the keyboard right after the screen opened on Heat Sheets.
const TypeRow kTypes[] = {
    {1, "1", "HHHHHV", "DDDDDEEEEEEEEED", "New Page each Event", "Empty Lanes"},
    {2, "2", "HHHHVH", "EEEDEDEEEEDEEED", "New Page each Event", "Empty Lanes"},
    {3, "3", "HHHVHH", "EEEDEDEEEEDEEED", "New Page each Event", "Empty Lanes"},
    {4, "4", "HHHHHV", "DDDDDDEEEEDEEEE", "New Page each Event", "Empty Heats"},
    {5, "5", "HHHHHV", "DDDDDDDDDDDEEED", "New Page each Event", "Empty Lanes"},
    {6, "6", "HHHHHV", "DDDDDDEDDEDEEED", "New Page each Sequence", "Empty Lanes"},
    {7, "7", "VHHHHV", "DDDDDEEEEEEEEED", "New Page each Event", "Empty Lanes"},
    {8, "8", "HHHHHV", "DDDDDDEDDDDEEED", "New Page each Event", "Empty Lanes"},
    {9, "9", "HVHHHV", "DDDDDDEEDDDDDDD", "New Page each Event", "Empty Lanes"},
    {10, "1", "HHHHHV", "DDDDDEEEEEEEEED", "New Page each Event", "Empty Lanes"},
    {11, "x", "HHHHHV", "DDDDDEEEEEEEEED", "New Page each Sequence", "Empty Lanes"},
    {12, "x", "HHVHHV", "DDDDDEEEEEEEEED", "New Page each Event", "Empty Lanes"},
    {13, "x", "HHHHHV", "DDDDDEEEEEEEEED", "New Page each Event", "Empty Lanes"},
};

QString opt(int type)
{
    return QStringLiteral("Opt(%1)").arg(type);
}
} // namespace

class ScreenTypesTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Three events and one sequence are enough, because these tests look at the controls and
        // never print.
        addEvent(1);
        addEvent(2, QStringLiteral("4"));
        addEvent(3);
        addSequence(4, QStringLiteral("Saturday AM"), {1, 2});
    }
    QString sequenceItem() const
    {
        return QStringLiteral("Saturday AM").leftJustified(40) + QStringLiteral("4    ");
    }
    QString allItem() const
    {
        return QStringLiteral("ALL for TimeLine/WarmUp").leftJustified(40) + QStringLiteral("0    ");
    }
    // The digit has to be in the string before the screen opens, since start-up selects the type
    // from it.
    void openOn(const QString& digit)
    {
        e6() = digit + kFirstRun.mid(1);
        openScreen();
    }
};

TEST_F(ScreenTypesTest, EachTypeSetsItsPanelsEnabledStatesCaptionsAndStoredDigit)
{
    for (const TypeRow& row : kTypes) {
        const std::string t = std::to_string(row.type);
        openOn(QStringLiteral("1"));
        // A sequence is chosen, so Meet Duration applies its row instead of its reminder.
        choose(QStringLiteral("ComboSequences"), sequenceItem());
        // Heat Sheets is already selected after opening, and choosing it again would change
        // nothing and run no rule. The detour comes before the marker is set, because type 10
        // writes its own digit.
        if (row.type == 1)
            spaceOn(opt(10)); // so that choosing Heat Sheets is a change
        // A marker no type writes. If it is still there afterwards, the type stored nothing; with
        // the original 1 left in place, types 1 and 10 could not be told from that case.
        e6()[0] = QLatin1Char('x');
        // Cleared first, so that the check mark and the 1 at position 23 can come from nothing but
        // the type chosen next.
        check(QStringLiteral("chkemptylanes"), false);
        spaceOn(opt(row.type));
        // Stops the test if the choice was not taken, since all the comparisons below would then
        // describe another type.
        ASSERT_TRUE(checked(opt(row.type))) << t;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(shown(QString::fromLatin1(kPanels[i])), row.panels[i] == 'V') << t << " " << kPanels[i];
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(enabled(QString::fromLatin1(kGoverned[i])), row.enabled[i] == 'E')
                << t << " " << kGoverned[i];
        EXPECT_EQ(e6().left(1), QString::fromLatin1(row.digit)) << t;
        EXPECT_EQ(textOf(QStringLiteral("ChkNewPage")), QString::fromLatin1(row.newPage)) << t;
        EXPECT_EQ(textOf(QStringLiteral("chkemptylanes")), QString::fromLatin1(row.emptyLanes)) << t;
        EXPECT_TRUE(checked(QStringLiteral("chkemptylanes"))) << t;
        EXPECT_EQ(e6().mid(23, 1), QStringLiteral("1")) << t << ": the forced check is stored";
        // Each row needs a fresh screen, because a type leaves some cells untouched and the table
        // assumes Heat Sheets came before.
        click(QStringLiteral("CmdExit"));
    }
}

TEST_F(ScreenTypesTest, ScoreboardAndRelayNameSheetsForceTheirBoxesAndTheWarmupTotalsLeaveTheCardPanels)
{
    openOn(QStringLiteral("1"));
    // Gender and capitals are set to the opposite of what the scoreboard type forces, so both
    // changes can be seen.
    check(QStringLiteral("chkgender"));
    check(QStringLiteral("ChkCapital"), false);
    check(QStringLiteral("chkages"));
    spaceOn(opt(8));
    EXPECT_TRUE(checked(QStringLiteral("ChkCapital")));
    EXPECT_FALSE(checked(QStringLiteral("chkgender")));
    EXPECT_TRUE(checked(QStringLiteral("chkages"))) << "Age is left as it was";
    // Position 17 is the capitals digit and 18 the gender digit, so "10" says that both forced
    // values were stored as well.
    EXPECT_EQ(e6().mid(17, 2), QStringLiteral("10"));
    spaceOn(opt(9));
    EXPECT_FALSE(enabled(QStringLiteral("ChkCapital")));
    EXPECT_FALSE(enabled(QStringLiteral("chkages")));

    // Coming from Lane Cards, type 11 leaves framedesign visible and framecolumn hidden. The table
    // shows the reverse for type 11 because there it follows Heat Sheets; the type itself does not
    // touch these panels.
    spaceOn(opt(2));
    spaceOn(opt(11));
    EXPECT_TRUE(shown(QStringLiteral("framedesign")));
    EXPECT_FALSE(shown(QStringLiteral("framecolumn")));
    EXPECT_EQ(textOf(QStringLiteral("ChkNewPage")), QStringLiteral("New Page each Sequence"));
}

TEST_F(ScreenTypesTest, LaneCardsFollowPrintBlankCardsAndLabelsPickTheDymoPrinter)
{
    openOn(QStringLiteral("2"));
    check(QStringLiteral("chkblanks"));
    type(QStringLiteral("txtblanks"), QStringLiteral("4"));
    // Leaves Lane Cards and returns, which runs the type's rule again with the blank-cards box
    // still checked: the count of 4 survives and chkheatlane stays closed.
    spaceOn(opt(1));
    spaceOn(opt(2));
    EXPECT_TRUE(enabled(QStringLiteral("txtblanks")));
    EXPECT_FALSE(enabled(QStringLiteral("chkheatlane")));
    EXPECT_EQ(textOf(QStringLiteral("txtblanks")), QStringLiteral("4"));
    check(QStringLiteral("chkblanks"), false);
    spaceOn(opt(1));
    spaceOn(opt(2));
    EXPECT_FALSE(enabled(QStringLiteral("txtblanks")));
    EXPECT_TRUE(enabled(QStringLiteral("chkheatlane")));
    // With the blank-cards box cleared, the same round trip also empties the count.
    EXPECT_EQ(textOf(QStringLiteral("txtblanks")), QString());

    // No name, a name that does not match, and one that contains the searched word in small
    // letters. The table is emptied on each pass, so it holds one printer at a time.
    for (const char* printer : {"", "Brother QL", "dymo LabelWriter 450"}) {
        db().execute(QStringLiteral("DELETE FROM printers"));
        db().execute(QStringLiteral("INSERT INTO printers (printer2) VALUES (?)"),
                     {QString::fromLatin1(printer)});
        // Back to Lane Cards first, so that choosing type 3 is a change on every pass and has a
        // checked chkblanks to clear.
        spaceOn(opt(2));
        check(QStringLiteral("chkblanks"));
        spaceOn(opt(3));
        const bool dymo = QString::fromLatin1(printer).contains(QLatin1String("dymo"));
        EXPECT_EQ(checked(QStringLiteral("chklabel(3)")), dymo) << printer;
        EXPECT_EQ(checked(QStringLiteral("chklabel(1)")), !dymo) << printer;
        EXPECT_FALSE(checked(QStringLiteral("chkblanks")));
    }
}

TEST_F(ScreenTypesTest, TheLaneListComesOnlyWithAMouseChoiceInAscendingLanes)
{
    meetState().LaneCount = 8;
    db().execute(QStringLiteral("DELETE FROM lanes WHERE num = 8"));
    // The lanes are stored in the order 4, 5, 3, 6, 2, 7, 1, 8, so a list from 1 to 8 shows that
    // this order is not followed.
    db().execute(QStringLiteral("INSERT INTO lanes (num, num1, num2, num3, num4, num5, num6, num7, num8) "
                                "VALUES (8, 4, 5, 3, 6, 2, 7, 1, 8)"));
    openOn(QStringLiteral("1"));
    spaceOn(opt(4));
    EXPECT_FALSE(shown(QStringLiteral("frmwhichlanes"))) << "not for the keyboard";
    // Type 4 is already selected from the keyboard, and the list still comes up, so it depends on
    // the click and not on a change of type.
    click(opt(4));
    ASSERT_TRUE(shown(QStringLiteral("frmwhichlanes")));
    auto* lanes = find<QComboBox>(QStringLiteral("combowhichlanes"));
    QStringList items;
    for (int i = 0; i < lanes->count(); ++i)
        items << lanes->itemText(i);
    EXPECT_EQ(items,
              QStringList({QStringLiteral("ALL Lanes"), QStringLiteral("Lane 1 "), QStringLiteral("Lane 2 "),
                           QStringLiteral("Lane 3 "), QStringLiteral("Lane 4 "), QStringLiteral("Lane 5 "),
                           QStringLiteral("Lane 6 "), QStringLiteral("Lane 7 "), QStringLiteral("Lane 8 ")}));
    EXPECT_EQ(lanes->currentText(), QStringLiteral("ALL Lanes"));
    // Closing the lane list this way also gives up type 4 and returns to Heat Sheets.
    click(QStringLiteral("Command1"));
    EXPECT_FALSE(shown(QStringLiteral("frmwhichlanes")));
    EXPECT_TRUE(checked(opt(1)));

    meetState().LaneCount = 10;
    click(opt(4));
    EXPECT_EQ(lanes->itemText(lanes->count() - 1), QStringLiteral("Lane 10"));
    // "ALL Lanes" plus ten lanes. The list is filled anew on each click, otherwise the earlier
    // nine entries would be counted too. Lane numbers take two characters, so "Lane 10" has no
    // trailing blank while "Lane 1 " has one.
    EXPECT_EQ(lanes->count(), 11);
}

TEST_F(ScreenTypesTest, TheMouseBringsTheRemindersAndTheEntryTotalsPanel)
{
    openOn(QStringLiteral("1"));
    expectMsg(
        QStringLiteral("Reminder"),
        QStringLiteral("Creates files for a COLORADO alpha/numeric scoreboard.\r"
                       "These files need to be transferred to the Display Computer and posted from there.\r"
                       "Choose PRINT/PREVIEW to create these files.\r\r\r"
                       "To communicate via Null Modem cable with the Display computer,\r"
                       "choose SET SCOREBOARD INTERFACE on the Main Screen."),
        vb::OK);
    click(opt(8));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(heatsheetmsg::HtmlReminder), vb::OK);
    click(opt(10));
    // The scoreboard type chosen just before stores 8, so the 1 here was written by type 10, which
    // shares the digit of Heat Sheets.
    EXPECT_EQ(e6().left(1), QStringLiteral("1"));
    click(opt(5));
    EXPECT_TRUE(shown(QStringLiteral("Frame4")));
    spaceOn(opt(1));
    EXPECT_TRUE(shown(QStringLiteral("Frame4"))) << "the keyboard leaves it";
    click(QStringLiteral("CmdCancelEntries"));
    EXPECT_FALSE(shown(QStringLiteral("Frame4")));
    // Opened once more so that the next click can show the other way to close it: choosing another
    // type with the mouse.
    click(opt(5));
    click(opt(7));
    EXPECT_FALSE(shown(QStringLiteral("Frame4")));
}

TEST_F(ScreenTypesTest, TheMeetDurationReminderComesOnlyWithoutASequenceAndNotAtStartUp)
{
    openOn(QStringLiteral("2"));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(heatsheetmsg::MeetDurationReminder), vb::OK);
    spaceOn(opt(6));
    // Without a sequence type 6 stops after its reminder, so the digit, the caption and the panels
    // are still those of Lane Cards.
    EXPECT_EQ(e6().left(1), QStringLiteral("2")) << "nothing stored";
    EXPECT_EQ(textOf(QStringLiteral("ChkNewPage")), QStringLiteral("New Page each Event"));
    EXPECT_TRUE(shown(QStringLiteral("framedesign"))) << "the panels stay as Lane Cards left them";

    spaceOn(opt(1));
    // The entry for all has id 0 but counts as a chosen sequence, so type 6 now applies its row
    // and stores its digit.
    choose(QStringLiteral("ComboSequences"), allItem());
    spaceOn(opt(6));
    EXPECT_EQ(e6().left(1), QStringLiteral("6"));
    EXPECT_EQ(textOf(QStringLiteral("ChkNewPage")), QStringLiteral("New Page each Sequence"));
    click(QStringLiteral("CmdExit"));

    // Start-up selecting Meet Duration shows nothing.
    e6()[0] = QLatin1Char('6');
    // Cleared after leaving, because leaving stores the id. Start-up then meets type 6 without a
    // sequence, the very case that brings the reminder when a user chooses it.
    setupValue(SetupActiveSequenceId) = QString();
    openScreen();
    EXPECT_TRUE(checked(opt(6)));
}

TEST_F(ScreenTypesTest, FinishJudgeSheetsByMouseTakeTwoColumnsAndKeepEmptyLanes)
{
    openOn(QStringLiteral("1"));
    // The settings string already has 2 for the columns, so 3 is chosen first to make the forced
    // change to two columns visible.
    click(QStringLiteral("optcolumn(3)"));
    EXPECT_EQ(e6().mid(2, 1), QStringLiteral("3"));
    click(opt(13));
    EXPECT_TRUE(checked(QStringLiteral("optcolumn(2)")));
    EXPECT_EQ(e6().mid(2, 1), QStringLiteral("3")) << "the stored column choice stays";
    click(QStringLiteral("chkemptylanes"));
    // The click would clear the box, but the rule for type 13 checks it again and the stored digit
    // remains 1.
    EXPECT_TRUE(checked(QStringLiteral("chkemptylanes"))) << "the mouse cannot clear it";
    EXPECT_EQ(e6().mid(23, 1), QStringLiteral("1"));
    spaceOn(QStringLiteral("chkemptylanes"));
    EXPECT_FALSE(checked(QStringLiteral("chkemptylanes"))) << "the keyboard can";
}
