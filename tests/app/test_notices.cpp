/*
 * Runs the program's small notices through the main window's fixture: the check list with its
 * information window, the progress box and the wait notice. Windows are opened by menu or by type,
 * read through their control names, and looked up in WindowRegistry once closed, where a null
 * result shows that the window is gone.
 */
#include "mainwindowtest.h"

#include "app/checklist.h"
#include "app/ui/notices.h"

using NoticeTest = MainWindowTest;

TEST_F(NoticeTest, TheCheckListShowsThePointValuesHighestFirst)
{
    start();
    // The four rows cover what a point value can look like. INDIV is trimmed, ordered as numbers
    // and loses its zero, so " 3 ", "20", " 1" and "0" give "20, 3, 1"; ordered as text, 3 would
    // come before 20. In RELAY none of "0", "-4", "x" and null counts as a value, which brings the
    // "No Relay Points" line.
    const QString insert = QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY) VALUES (?, ?, ?)");
    db().execute(insert, {1, QStringLiteral(" 3 "), QStringLiteral("0")});
    db().execute(insert, {2, QStringLiteral("20"), QStringLiteral("-4")});
    db().execute(insert, {3, QStringLiteral(" 1"), QStringLiteral("x")});
    db().execute(insert, {4, QStringLiteral("0"), QString()});
    EXPECT_EQ(checkListPointLines(db()),
              (QStringList{QStringLiteral("Individual Points: 20, 3, 1"),
                           QStringLiteral("No Relay Points entered yet."),
                           QStringLiteral("If you are NOT scoring, then point values are irrelevant."),
                           QStringLiteral("To CHANGE or SET the point values go to the SCORING Screen.")}));

    // Set up before pick(), because the modal window opens during that call and its closing click
    // must already be waiting.
    onModal(QStringLiteral("frmCheckList"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("                            Pre Meet Check List"));
        EXPECT_EQ(textOf(QStringLiteral("LblPoints(0)")), QStringLiteral("Individual Points: 20, 3, 1"));
        click(QStringLiteral("Command1"));
    });
    pick(QStringLiteral("MnuCheckList"));
    onModal(QStringLiteral("FormInfo"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Genral Information"));
        click(QStringLiteral("cmdok"));
    });
    pick(QStringLiteral("CmdInfo"));
}

TEST_F(NoticeTest, TheProgressBoxShowsTheLastMessage)
{
    frmSplash5* box = form<frmSplash5>();
    box->Message(QStringLiteral("Checking web site for Upgrades...."));
    box->Message(QStringLiteral("Syncing...."));
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral("Syncing...."));
    // The box pointer is not used after this; the registry is asked by name instead.
    box->unloadWindow();
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmSplash5")), nullptr);
}

TEST_F(NoticeTest, AnyKeyClosesTheWaitNotice)
{
    frmSplash4* w = open<frmSplash4>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Verifying Data..."));
    EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral("Verifying data, one moment...."));
    press(QStringLiteral("Label1"), Qt::Key_Space);
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmSplash4")), nullptr);
}
