/*
 * Checks two windows of the upgrade feature against real files in the test's home folder. The
 * first test opens the notes window through its registered menu command three times: with no notes
 * file, with a folder in its place and with a real file. The second drives MainUpgradeHost
 * directly and reads back the setup file it saves. In both, settle() comes between closing a
 * window and asking the registry whether it is gone.
 */
#include "networkfixture.h"

#include "app/ui/frmupgradenotes.h"
#include "app/ui/mainupgradehost.h"
#include "platform/textfile.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QListWidget>

using UpgradeWindows = NetworkTest;

TEST_F(UpgradeWindows, TheNotesWindowListsTheNotesFileOrSaysThereAreNoneOrThatItCannotReadIt)
{
    // When reading fails the list holds these three lines in this order, the middle one a single
    // space.
    const QStringList errorLines = {
        QStringLiteral("ERROR READING FILE"), QStringLiteral(" "),
        QStringLiteral(" Please read these notes using FILE, READ UPGRADE NOTES.")};
    // Returns an empty list when List1 is absent, so a missing window shows up as a failed
    // comparison and not as a null dereference.
    auto listed = [this] {
        QStringList lines;
        const QListWidget* list = find<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; list && i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    };
    QStringList seen;
    // The command does not return until the modal window closes, so the lambda must be in place
    // first and must copy the lines out while List1 still exists.
    onModal(QStringLiteral("FrmUpgradeNotes"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Read Upgrade Notes"));
        seen = listed();
        press(QStringLiteral("List1"), Qt::Key_Escape);
    });
    WindowRegistry::command(QStringLiteral("mnu3a"))();
    EXPECT_EQ(seen, QStringList{QStringLiteral("There are no upgrade notes yet.")});

    // Something of that name that cannot be read as a file.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("corvalennotes.txt")));
    onModal(QStringLiteral("FrmUpgradeNotes"), [&](QWidget*) {
        seen = listed();
        click(QStringLiteral("CmdExit"));
    });
    WindowRegistry::command(QStringLiteral("mnu3a"))();
    EXPECT_EQ(seen, errorLines);
    ASSERT_TRUE(QDir(home()).rmdir(QStringLiteral("corvalennotes.txt")));

    // The folder was all lower case and this file is in mixed case, yet both have to be found, so
    // the lookup cannot depend on one spelling.
    ASSERT_TRUE(
        writeLines1252(home() + QStringLiteral("/CorvalenNotes.TXT"),
                       {QStringLiteral("1.2105  Faster seeding"), QStringLiteral("1.2104  Relay fixes")}));
    onModal(QStringLiteral("FrmUpgradeNotes"), [&](QWidget*) {
        seen = listed();
        click(QStringLiteral("CmdExit"));
    });
    WindowRegistry::command(QStringLiteral("mnu3a"))();
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("1.2105  Faster seeding"), QStringLiteral("1.2104  Relay fixes")}));
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmUpgradeNotes")), nullptr);
}

TEST_F(UpgradeWindows, TheMainHostShowsTheDownloadNoticeAndSavesTheSetup)
{
    UpgradeSettings settings;
    settings.programFolder = home();
    MainUpgradeHost host({}, settings);

    host.showDownloadNotice();
    QWidget* notice = window(QStringLiteral("frmSPLASH1"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Downloading....."));
    host.closeDownloadNotice();
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmSPLASH1")), nullptr);

    meetState().SetupValues[SetupMeetName] = QStringLiteral("Saved Before Upgrade");
    host.saveSetup();
    // An unreadable file becomes an empty list, which the size check below stops before at() can
    // index past the end.
    const QStringList saved =
        readLines1252(home() + QStringLiteral("/data1/setup.qv")).value_or(QStringList());
    ASSERT_GT(saved.size(), SetupMeetName);
    EXPECT_EQ(saved.at(SetupMeetName), QStringLiteral("Saved Before Upgrade"));

    // The hidden "Upgrade Corvalen" item is the main computer's alone.
    bool ended = false;
    host.onEndProgram = [&] { ended = true; };
    // Level 4 is a network operator, so the command must answer with the refusal and leave
    // onEndProgram uncalled.
    meetState().NetworkUserLevel = 4;
    expectMsg(QStringLiteral("Not Allowed"),
              QStringLiteral("Network user without permission to use this feature."), vb::OK);
    WindowRegistry::command(QStringLiteral("mnuupdate"))();
    EXPECT_FALSE(ended);
}
