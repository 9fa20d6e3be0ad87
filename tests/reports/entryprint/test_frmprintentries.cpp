/*
 * Drives the entry printouts screen through its widgets: what it shows on opening, how its choices
 * switch each other on and off, how it is left, and which template each print button leads to.
 * Each test hands openScreen a script that runs while the screen is up and ends by leaving it.
 * Message boxes are announced with expectMsg before the click or key that raises them. Exit hides
 * the screen while the close box destroys it, so a second opening may meet the same window again.
 */
#include "entryprintfixture.h"

#include "platform/db/database.h"
#include "reports/ui/frmprintentries.h"
#include "store/meetstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// The entry printouts screen, opened by name as a caller opens it.

namespace
{
// Returns exactly n characters, filling with blanks on the right or cutting: "Bays" at 25 gets 21
// blanks.
QString pad(const QString& text, int n)
{
    return (text + QString(n, QLatin1Char(' '))).left(n);
}

// Counts the key presses that reach the object it is installed on.
class KeySpy : public QObject
{
public:
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++keys;
        // Returning false passes the event on, so watching does not change how the box behaves.
        return false;
    }
};
} // namespace

// Registers the entry print windows so they can be opened by name, and gives every test two teams,
// Bays (7) and Sharks (3).
class FrmprintentriesTest : public EntryPrintTest
{
protected:
    void SetUp() override
    {
        EntryPrintTest::SetUp();
        registerEntryPrintWindows();
        team(7, QStringLiteral("Bays"));
        team(3, QStringLiteral("Sharks"));
    }
    // Opens the screen by name; the script runs while it is shown and must leave it.
    void openScreen(std::function<void()> script)
    {
        // The script is handed over before the screen opens, because the screen is modal and
        // open() does not return until it has been left.
        onModal(QStringLiteral("Frmprintentries"), [script](QWidget*) { script(); });
        EXPECT_TRUE(WindowRegistry::open(QStringLiteral("Frmprintentries"), QStringLiteral("Print Entries")));
        verifyPrompts();
    }
    bool on(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) { return find<QWidget>(name)->isEnabled(); }
};

TEST_F(FrmprintentriesTest, TheScreenOpensWithItsTeamsAndPresets)
{
    // The second pass reopens the screen that cmdcancel hid in the first, so it also shows that
    // the meet type is looked at again on each opening. Only ChkNewPage differs: it is enabled for
    // type 1.
    for (int type : {1, 2}) {
        meetState().MeetTypeCode = qint16(type);
        openScreen([&] {
            QWidget* w = window(QStringLiteral("Frmprintentries"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Entries,  LIST or GRID"));
            auto* combo = find<QComboBox>(QStringLiteral("comboteam"));
            ASSERT_EQ(combo->count(), 3);
            EXPECT_EQ(combo->itemText(0), QStringLiteral("ALL TEAMS"));
            // A team's item is 35 characters, the name in 25 and the team number in 10. Tests that
            // choose a team must build the same padded text.
            EXPECT_EQ(combo->itemText(1), pad(QStringLiteral("Bays"), 25) + pad(QStringLiteral("7"), 10));
            EXPECT_EQ(combo->itemText(2), pad(QStringLiteral("Sharks"), 25) + pad(QStringLiteral("3"), 10));
            EXPECT_EQ(combo->currentIndex(), 0);
            EXPECT_TRUE(on(QStringLiteral("Option1(0)")));
            EXPECT_TRUE(on(QStringLiteral("Option2(2)")));
            EXPECT_TRUE(on(QStringLiteral("optgrid(3)")));
            EXPECT_TRUE(on(QStringLiteral("OptTimeorHeat(1)")));
            EXPECT_TRUE(on(QStringLiteral("OptOddEven(1)")));
            EXPECT_FALSE(on(QStringLiteral("chkfees")));
            EXPECT_FALSE(find<QWidget>(QStringLiteral("chkfees"))->isEnabled());
            EXPECT_FALSE(on(QStringLiteral("ChkNewPage")));
            EXPECT_EQ(find<QWidget>(QStringLiteral("ChkNewPage"))->isEnabled(), type == 1);
            for (const char* box : {"TXTMAXTOT", "TXTMAXINDIV", "TXTMAXRELAY", "Label6", "Label7", "Label8"})
                EXPECT_FALSE(find<QWidget>(QString::fromLatin1(box))->isEnabled()) << box;
            EXPECT_TRUE(enabled(QStringLiteral("TxtMaxTeamPerIndiv")));
            EXPECT_EQ(find<QLineEdit>(QStringLiteral("TXTMAXTOT"))->maxLength(), 2);
            EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtev1"))->maxLength(), 3);
            click(QStringLiteral("cmdcancel"));
        });
    }
}

TEST_F(FrmprintentriesTest, F1ShowsTheHelpAndTheKeyStopsThere)
{
    openScreen([&] {
        auto* box = find<QLineEdit>(QStringLiteral("TxtMaxTeamPerIndiv"));
        KeySpy spy;
        // Qt runs the filter installed last on an object first. The spy therefore sees a key ahead
        // of the box's other filters, and a count of 0 means F1 was stopped before it got that
        // far.
        box->installEventFilter(&spy);
        box->setFocus();
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("You may print data in a LIST or GRID format.\r\rAfter choosing format, choose the ALL "
                                 "or ONE team to print.\r\rCheck Include Relay Events if you wish to show the relays an "
                                 "individual is on."),
                  vb::OK);
        press(QStringLiteral("TxtMaxTeamPerIndiv"), Qt::Key_F1);
        EXPECT_EQ(spy.keys, 0);
        box->removeEventFilter(&spy);
        click(QStringLiteral("cmdcancel"));
    });
}

TEST_F(FrmprintentriesTest, TheChoicesKeepEachOtherConsistentOnTheMouse)
{
    // Type 1 enables ChkNewPage, which is clicked near the end of the script.
    meetState().MeetTypeCode = 1;
    openScreen([&] {
        // "Exceptions BY SWIMMER": two boxes one after the other, the limit boxes enabled.
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("This report will show those athletes and relays that exceed the specified maximum "
                                 "number\r\rof events that they are permitted to enter."),
                  vb::OK);
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("This will show the athletes whose entries exceed the\rmaximum values you enter in the "
                                 "boxes."),
                  vb::OK);
        // The grid is ticked first so that the click on Option1(4) has something to clear.
        check(QStringLiteral("chkgrid"));
        click(QStringLiteral("Option1(4)"));
        verifyPrompts();
        for (const char* box : {"TXTMAXTOT", "TXTMAXINDIV", "TXTMAXRELAY", "Label6", "Label7", "Label8"})
            EXPECT_TRUE(enabled(QString::fromLatin1(box))) << box;
        EXPECT_FALSE(on(QStringLiteral("chkgrid")));

        // Labels: their box; the limit boxes disabled again.
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("Entry labels show each athlete's name and the events he/she is entered in. Print on "
                                 "sheet labels (Avery 5160) 3 across and 10 down per sheet.\r\rYou may choose not to "
                                 "include the HEAT and LANE assignmets if you wish."),
                  vb::OK);
        click(QStringLiteral("Option1(2)"));
        verifyPrompts();
        EXPECT_FALSE(enabled(QStringLiteral("TXTMAXTOT")));

        // The grid keeps "Athlete ENTRY labels NO H/L"; it clears the other list choices, and unticked
        // it brings back "Names + Codes Only".
        click(QStringLiteral("chkgrid"));
        EXPECT_TRUE(on(QStringLiteral("chkgrid")));
        EXPECT_TRUE(on(QStringLiteral("Option1(2)")));
        // Gives the grid a list choice it does clear, unlike Option1(2) above, so that the loop
        // below finds all six buttons off.
        click(QStringLiteral("Option1(1)"));
        EXPECT_FALSE(on(QStringLiteral("chkgrid")));
        click(QStringLiteral("chkgrid"));
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(on(QStringLiteral("Option1(%1)").arg(i))) << i;
        click(QStringLiteral("chkgrid"));
        EXPECT_TRUE(on(QStringLiteral("Option1(0)")));

        // "Exceptions BY EVENT" runs no handler: no box, the grid choice kept.
        click(QStringLiteral("chkgrid"));
        click(QStringLiteral("OptExcByEvent"));
        EXPECT_TRUE(on(QStringLiteral("chkgrid")));
        EXPECT_TRUE(enabled(QStringLiteral("TxtMaxTeamPerRelay")));

        // A sort other than by team unticks the grid and "New page for each team".
        check(QStringLiteral("ChkNewPager"));
        // Option2(2), the preset, is the sort by team, which is why ChkNewPager could be ticked
        // just before. Going back to it enables the box again.
        click(QStringLiteral("Option2(1)"));
        EXPECT_FALSE(on(QStringLiteral("chkgrid")));
        EXPECT_FALSE(on(QStringLiteral("ChkNewPager")));
        EXPECT_FALSE(enabled(QStringLiteral("ChkNewPager")));
        click(QStringLiteral("Option2(2)"));
        EXPECT_TRUE(enabled(QStringLiteral("ChkNewPager")));

        // Pressing a gender of the grid ticks it; so does "New Page Each Age Group" (enabled in an
        // age-group meet).
        QTest::mousePress(find<QRadioButton>(QStringLiteral("optgrid(1)")), Qt::LeftButton);
        EXPECT_TRUE(on(QStringLiteral("chkgrid")));
        QTest::mouseRelease(find<QRadioButton>(QStringLiteral("optgrid(1)")), Qt::LeftButton);
        // Another sort than by team, used here to untick the grid so that the next click can be
        // seen to tick it.
        click(QStringLiteral("Option2(0)"));
        EXPECT_FALSE(on(QStringLiteral("chkgrid")));
        click(QStringLiteral("ChkNewPage"));
        EXPECT_TRUE(on(QStringLiteral("chkgrid")));

        // Typing into a box replaces what it held.
        auto* box = find<QLineEdit>(QStringLiteral("txtev1"));
        box->setText(QStringLiteral("12"));
        // The focus has to leave the box and come back, since the text is selected when the box
        // gains focus. settle() lets that happen before the selection is read; with "12" selected,
        // the next typed character replaces it.
        find<QLineEdit>(QStringLiteral("txtev2"))->setFocus();
        box->setFocus();
        settle();
        EXPECT_EQ(box->selectedText(), QStringLiteral("12"));
        click(QStringLiteral("cmdcancel"));
    });
}

TEST_F(FrmprintentriesTest, ExitHidesEmptiesTheLabelsAndTheTeamsAreReadAgainNextTime)
{
    // Without a row planted here the count of 0 after Exit would prove nothing. The same is done
    // again below for the close box.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO GENERIC (LINE1) VALUES ('label')"));
    openScreen([&] {
        // Moves away from the preset, so the next opening can show that Option1(0) is back.
        click(QStringLiteral("Option1(1)"));
        click(QStringLiteral("cmdcancel"));
    });
    EXPECT_EQ(count(QStringLiteral("GENERIC")), 0);
    BaseWindow* w = WindowRegistry::find(QStringLiteral("Frmprintentries"));
    ASSERT_NE(w, nullptr) << "Exit only hides the screen";
    // Added last and with the highest number, yet expected right after "ALL TEAMS": the list is
    // read afresh and goes by name.
    team(9, QStringLiteral("Anchors"));
    openScreen([&] {
        auto* combo = find<QComboBox>(QStringLiteral("comboteam"));
        EXPECT_EQ(combo->count(), 4);
        EXPECT_EQ(combo->itemText(1).left(7), QStringLiteral("Anchors"));
        EXPECT_TRUE(on(QStringLiteral("Option1(0)")));
        EXPECT_FALSE(on(QStringLiteral("Option1(1)")));
        meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO GENERIC (LINE1) VALUES ('label')"));
        // Leaves by closing the window instead of cmdcancel; the labels must be emptied on this
        // way out too.
        window(QStringLiteral("Frmprintentries"))->close();
    });
    EXPECT_EQ(count(QStringLiteral("GENERIC")), 0);
    // Gives pending events a turn before the lookup, as a closed window may be deleted only from
    // the event loop.
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("Frmprintentries")), nullptr) << "the close box unloads it";
}

// One opening of the screen serves three printouts. The size of printed grows by one with each
// cmdok, which shows that a click prints one report and that the ticked grid replaces the list
// instead of adding to it.
TEST_F(FrmprintentriesTest, PrintPreviewPrintsTheChosenListOrTheGridAndTheAddressLabels)
{
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    event(1, QStringLiteral("FREESTYLE"));
    openScreen([&] {
        choose(QStringLiteral("comboteam"), pad(QStringLiteral("Sharks"), 25) + pad(QStringLiteral("3"), 10));
        click(QStringLiteral("cmdok"));
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed.back().path, QStringLiteral("zarnbycode2.rpt"));
        // The name column is padded to 25 here as well, so the expected value must be too.
        EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("ATHLETE"), QStringLiteral("NEWPAGE")}),
                  QVector<QStringList>({{pad(QStringLiteral("Avery, Ann"), 25), QStringLiteral("Y")}}));
        click(QStringLiteral("chkgrid"));
        click(QStringLiteral("cmdok"));
        ASSERT_EQ(printed.size(), 2u);
        EXPECT_EQ(printed.back().path, QStringLiteral("zarnentrygrid1.rpt"));
        EXPECT_FALSE(find<QWidget>(QStringLiteral("PB"))->isVisible()) << "the bar shows only while the grid runs";
        // The grid is still ticked at this point, yet this button prints the address labels.
        click(QStringLiteral("Command1"));
        EXPECT_EQ(printed.back().path, QStringLiteral("zarnTeamLabel.rpt"));
        click(QStringLiteral("cmdcancel"));
    });
}
