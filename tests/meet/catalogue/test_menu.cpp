#include "cataloguetest.h"

#include "meet/clonemeet.h"
#include "meet/newmeet.h"
#include "meet/ui/cataloguewindows.h"
#include "meet/ui/frmbackupreminder.h"
#include "meet/ui/frmdeleteentrieswarn.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"

#include <QFileInfo>

using CatalogueMenuTest = CatalogueTest;

TEST_F(CatalogueMenuTest, TheMainMenuReachesEveryCommand)
{
    registerCatalogueWindows();
    for (const char* name : {"mnuNewMeet", "mnuSelectMeet", "mnudeleteentries", "mnudeletmeet", "mnuBackup",
                             "CmdBackup", "MnuRestore"})
        EXPECT_TRUE(WindowRegistry::command(QString::fromLatin1(name))) << name;

    // A network operator is refused, whatever calls the command.
    meetState().NetworkUserLevel = 2;
    expectMsg(QStringLiteral("Not Allowed"),
              QStringLiteral("Network user without permission to use this feature."), vb::OK);
    WindowRegistry::command(QStringLiteral("mnuNewMeet"))();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data2"))));
    meetState().NetworkUserLevel = 1;

    expectMsg(QString::fromLatin1(NewMeetQuestionTitle), QString::fromLatin1(NewMeetQuestion), vb::No);
    WindowRegistry::command(QStringLiteral("mnuNewMeet"))();
}

TEST_F(CatalogueMenuTest, TheNoticeAndTheUnusedWarningDialog)
{
    onModal(QStringLiteral("FrmBackupReminder"), [this](QWidget*) {
        EXPECT_TRUE(textOf(QStringLiteral("Label3")).startsWith(QStringLiteral("To BACKUP the meet")));
        press(QStringLiteral("Command1"), Qt::Key_Escape);
    });
    showBackupReminder();

    onModal(QStringLiteral("FrmDeleteEntriesWarn"), [this](QWidget*) {
        EXPECT_TRUE(textOf(QStringLiteral("LblWarning"))
                        .startsWith(QStringLiteral("This meet has already been synced")));
        click(QStringLiteral("CmdYes"));
    });
    QString a = QStringLiteral("1");
    form<FrmDeleteEntriesWarn>()->Loader(a);
    EXPECT_EQ(a, QStringLiteral("1"));
}
