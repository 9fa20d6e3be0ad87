// Element 6: what the screen restores from it, the default it stores, and what leaving stores.

#include "test_screen_fixture.h"

#include "app/ui/areawindows.h"

namespace
{
// Thirty-nine characters, one or more per setting, indexed from 0 by the tests below: 0 is the
// sheet type, 1 the round, 6-8 the start event, 9-11 the end event, 24-26 records, cuts and
// messages, and 27 Seed Course, which is on here. Changing a character shifts what several tests
// start from.
const QString kFirstRun = QStringLiteral("112100  1  1  1101000011000100000000000");
} // namespace

using ScreenOptionsTest = ScreenTest;

TEST_F(ScreenOptionsTest, ABlankElementGetsTheDefaultAtOnceWithTheRangeToTheHighestEventNumber)
{
    // Event numbers with a gap: ten numbers are not the end of the range.
    addEvents(1, 10);
    // Twenty events exist in the end, so a range taken from the row count would stop at 20 instead
    // of 110.
    addEvents(101, 104);
    // The only event with format code 4. It alone keeps opttimedfinal(2) enabled; with every event
    // at code 1 that button is disabled.
    addEvent(105, QStringLiteral("4"));
    addEvents(106, 110);
    // The middle value holds digits but starts with blanks, and it must be replaced by the default
    // just like an empty or all-space element.
    for (const QString& blank : {QString(), QStringLiteral("  12  1   "), QString(39, QLatin1Char(' '))}) {
        e6() = blank;
        openScreen();
        // Index 6-8 is the start event "1  ", 9-11 the end event "110", and padding brings the 20
        // characters up to 30.
        const QString expected = QStringLiteral("1121101  110   10000").leftJustified(30);
        EXPECT_EQ(e6(), expected) << blank.toStdString();
        EXPECT_EQ(stored(SetupHeatSheetOptions), expected) << "saved before the screen is shown";
        EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("1"));
        EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QStringLiteral("110"));
        EXPECT_EQ(textOf(QStringLiteral("Label14")), QStringLiteral("(Highest event #: 110)"));
        EXPECT_TRUE(checked(QStringLiteral("Opt(1)")));
        EXPECT_TRUE(checked(QStringLiteral("optcolumn(2)")));
        EXPECT_TRUE(checked(QStringLiteral("chkSeedTimes")));
        EXPECT_TRUE(enabled(QStringLiteral("opttimedfinal(2)"))) << "event 105 has finals";
        click(QStringLiteral("CmdExit"));
    }
}

TEST_F(ScreenOptionsTest, TheFirstRunTextIsThirtyCharactersAfterExitWithTheStartEventLeftAligned)
{
    addEvents(1, 5);
    e6() = kFirstRun;
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("1"));
    EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QStringLiteral("1"));
    click(QStringLiteral("CmdExit"));
    EXPECT_EQ(e6().size(), 30);
    // The start event goes in as "  1" and comes out as "1  ", while the end event keeps its right
    // alignment.
    EXPECT_EQ(e6().mid(6, 3), QStringLiteral("1  "));
    EXPECT_EQ(e6().mid(9, 3), QStringLiteral("  1"));
    EXPECT_EQ(stored(SetupHeatSheetOptions), e6());
    EXPECT_EQ(window(QStringLiteral("frmheatsheets")), nullptr) << "the screen closed";
}

TEST_F(ScreenOptionsTest, TheStoredTypeOpensExceptLaneAndRelayNameSheetsWhichOpenAsHeatSheets)
{
    addEvents(1, 3);
    // Digits 4 and 9, and a character that is no digit, fall back to Opt(1). A stored 7 does open
    // Opt(7), although leaving the screen with Opt(7) chosen never stores that digit.
    const struct {
        const char* digit;
        const char* opens;
    } cases[] = {
        {"1", "Opt(1)"}, {"2", "Opt(2)"}, {"3", "Opt(3)"}, {"4", "Opt(1)"},
        {"7", "Opt(7)"}, {"8", "Opt(8)"}, {"9", "Opt(1)"}, {"x", "Opt(1)"},
    };
    for (const auto& c : cases) {
        e6() = QString::fromLatin1(c.digit) + kFirstRun.mid(1);
        openScreen();
        EXPECT_TRUE(checked(QString::fromLatin1(c.opens))) << c.digit;
        click(QStringLiteral("CmdExit"));
    }
}

TEST_F(ScreenOptionsTest, EntriesPerTeamMeetDurationAndPsychSheetsAreNotBroughtBack)
{
    addEvents(1, 3);
    addSequence(4, QStringLiteral("Saturday AM"), {1, 2});
    for (const char* type : {"Opt(5)", "Opt(6)", "Opt(7)"}) {
        // Starting from type 2 makes the key press a real change, and shows that the 1 found after
        // leaving was written by the screen.
        e6() = QStringLiteral("2") + kFirstRun.mid(1);
        openScreen();
        // With a sequence chosen, Meet Duration shows no reminder and stores its digit.
        choose(QStringLiteral("ComboSequences"),
               QStringLiteral("Saturday AM").leftJustified(40) + QStringLiteral("4    "));
        spaceOn(QString::fromLatin1(type));
        EXPECT_TRUE(checked(QString::fromLatin1(type)));
        // Character 4 of "Opt(5)" is the 5. The digit is stored as soon as the option is picked,
        // and only leaving turns it into 1.
        EXPECT_EQ(e6().left(1), QString::fromLatin1(type).mid(4, 1));
        click(QStringLiteral("CmdExit"));
        EXPECT_EQ(e6().left(1), QStringLiteral("1")) << type;
        EXPECT_EQ(stored(SetupActiveSequenceId), QStringLiteral("4    "));
    }
}

TEST_F(ScreenOptionsTest, PositionTwentyEightStoresSeedCourseAndBothBoxesComeBackFromIt)
{
    addEvents(1, 3);
    e6() = kFirstRun;
    // The first-run text has 1 here, which would open both boxes checked.
    e6()[27] = QLatin1Char('0');
    openScreen();
    EXPECT_FALSE(checked(QStringLiteral("ChkCapTeams")));
    check(QStringLiteral("ChkCapTeams"));
    // Both boxes share this one character. ChkCapTeams writes it at once, but leaving overwrites
    // it with the state of ChkCourse, so a team box checked alone is lost: 0, then 1, then 0
    // again.
    EXPECT_EQ(e6().mid(27, 1), QStringLiteral("1"));
    EXPECT_TRUE(blue(QStringLiteral("ChkCapTeams")));
    click(QStringLiteral("CmdExit"));
    EXPECT_EQ(e6().mid(27, 1), QStringLiteral("0")) << "Seed Course was left unchecked";
    openScreen();
    EXPECT_FALSE(checked(QStringLiteral("ChkCapTeams")));
    EXPECT_FALSE(checked(QStringLiteral("ChkCourse")));
    // Checking only ChkCourse leaves a 1 behind, and the next opening checks both boxes from it.
    check(QStringLiteral("ChkCourse"));
    click(QStringLiteral("CmdExit"));
    openScreen();
    EXPECT_TRUE(checked(QStringLiteral("ChkCapTeams")));
    EXPECT_TRUE(checked(QStringLiteral("ChkCourse")));
}

TEST_F(ScreenOptionsTest, RecordsCutsAndMessagesAreStoredOnlyWhenTheScreenIsLeftByExitEscOrTheTitleBar)
{
    addEvents(1, 3);
    const QList<std::function<void()>> leaving = {
        [this] { click(QStringLiteral("CmdExit")); },
        [this] { press(QStringLiteral("chkrecords"), Qt::Key_Escape); },
        [] { form<frmheatsheets>()->close(); },
    };
    for (int i = 0; i < leaving.size(); ++i) {
        // Each way of leaving starts from 000 again, or the 111 of the previous pass would hide a
        // failure.
        e6() = kFirstRun;
        openScreen();
        for (const char* box : {"chkrecords", "chkCuts", "chkmessages"})
            check(QString::fromLatin1(box));
        // Still the old digits with all three boxes checked: these settings wait for the screen to
        // close, unlike the sheet type.
        EXPECT_EQ(e6().mid(24, 3), QStringLiteral("000"));
        EXPECT_TRUE(blue(QStringLiteral("chkCuts")));
        leaving[i]();
        EXPECT_EQ(e6().mid(24, 3), QStringLiteral("111")) << i;
        EXPECT_EQ(stored(SetupHeatSheetOptions).mid(24, 3), QStringLiteral("111")) << i;
        EXPECT_EQ(window(QStringLiteral("frmheatsheets")), nullptr) << i;
    }
}

TEST_F(ScreenOptionsTest, ANoviceGetsTheHeatSheetReminderAfterLeaving)
{
    addEvents(1, 3);
    setupValue(SetupUserType) = QStringLiteral("1");
    registerAreaWindows();
    openScreen();
    // Set up before the click, since the reminder appears while the screen is being left and needs
    // its cmdok pressed.
    onModal(QStringLiteral("frmheatsheetreminder"), [this](QWidget*) { click(QStringLiteral("cmdok")); });
    click(QStringLiteral("CmdExit"));
}

TEST_F(ScreenOptionsTest, AllTimedFinalsDisableFinalsAndStoreTheFirstRound)
{
    addEvents(1, 4);
    // Index 1 becomes 2, asking for the second round. No event has finals, so opening the screen
    // puts it back to 1 without an exit.
    e6() = QStringLiteral("12") + kFirstRun.mid(2);
    openScreen();
    EXPECT_TRUE(checked(QStringLiteral("opttimedfinal(1)")));
    EXPECT_FALSE(enabled(QStringLiteral("opttimedfinal(2)")));
    EXPECT_FALSE(enabled(QStringLiteral("Frame6")));
    EXPECT_EQ(e6().mid(1, 1), QStringLiteral("1"));
}

TEST_F(ScreenOptionsTest, AHeatAndLaneMeetOpensWithoutSeedTimesOrPsychSheetsAndGradeForSchools)
{
    addEvents(1, 3);
    meetState().HeatLaneEntry = -1;
    meetState().MeetTypeCode = 2;
    e6() = QStringLiteral("7") + kFirstRun.mid(1);
    // Index 4 set to 1 asks for seed times, as in the default text, so the unchecked box below
    // comes from the heat and lane setting.
    e6()[4] = QLatin1Char('1');
    openScreen();
    EXPECT_TRUE(checked(QStringLiteral("Opt(1)")));
    EXPECT_FALSE(enabled(QStringLiteral("Opt(7)")));
    EXPECT_FALSE(checked(QStringLiteral("chkSeedTimes")));
    EXPECT_EQ(textOf(QStringLiteral("chkages")), QStringLiteral("Grade"));
}

TEST_F(ScreenOptionsTest, TheMenuAndTheResultsScreenOpenTheScreenByName)
{
    addEvents(1, 3);
    registerAreaWindows();
    for (const char* name : {"mnuHeatsheets", "frmheatsheets"}) {
        bool shown = false;
        onModal(QStringLiteral("frmheatsheets"), [&](QWidget* w) {
            shown = true;
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Heat Sheet, Cards, Labels, Lane Sheets"));
            // Closes the screen from inside the handler, so that the modal opening can end and the
            // checks after it can run.
            click(QStringLiteral("CmdExit"));
        });
        EXPECT_TRUE(WindowRegistry::open(QString::fromLatin1(name), QStringLiteral("&Heat Sheets")));
        EXPECT_TRUE(shown) << name;
    }
}
