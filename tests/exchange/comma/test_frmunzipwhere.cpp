/*
 * Checks two modes of the chooser through unziplocation, which takes the starting path in a string
 * and puts the answer back into the same string. Mode 1 asks for a folder and hides the file list,
 * and mode 6 asks for a file. The handler that presses the button is queued before the call,
 * because the call returns only when the window has closed.
 */
#include "exchange/ui/frmunzipwhere.h"
#include "support/windowtest.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

using UnzipWhereTest = WindowTest;

TEST_F(UnzipWhereTest, ModeOneGivesAFolderWithOneTrailingSlash)
{
    QDir(home()).mkpath(QStringLiteral("meets/in"));
    // Just the file's existence matters. The temporary QFile closes it at the end of the
    // statement.
    QFile(path(QStringLiteral("meets/team1.zip"))).open(QIODevice::WriteOnly);
    const QString preset = path(QStringLiteral("meets/team1.zip"));
    onModal(QStringLiteral("frmunzipwhere"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Unzip to Where?"));
        EXPECT_FALSE(find<QWidget>(QStringLiteral("Drive1"))->isHidden());
        EXPECT_TRUE(qobject_cast<frmunzipwhere*>(w)->File1->isHidden());
        EXPECT_TRUE(qobject_cast<frmunzipwhere*>(w)->Label3->isHidden());
        // The chooser's own folder has no slash at its end; the answer gets one, so "meets" comes
        // back as "meets/".
        EXPECT_EQ(qobject_cast<frmunzipwhere*>(w)->folder(), path(QStringLiteral("meets")));
        click(QStringLiteral("cmdOK"));
    });
    QString p = preset;
    qint16 mode = 1;
    form<frmunzipwhere>()->unziplocation(p, mode);
    EXPECT_EQ(p, path(QStringLiteral("meets/")));
    // Cancel gives nothing; a preset that is not there starts in the home folder.
    onModal(QStringLiteral("frmunzipwhere"), [this](QWidget* w) {
        EXPECT_EQ(qobject_cast<frmunzipwhere*>(w)->folder(), QDir::homePath());
        click(QStringLiteral("cmdcancel"));
    });
    p = QStringLiteral("/no/such/folder/x.zip");
    form<frmunzipwhere>()->unziplocation(p, mode);
    // Cancel empties the string and does not leave the preset in it, so a caller can tell Cancel
    // by the empty path.
    EXPECT_EQ(p, QString());
}

TEST_F(UnzipWhereTest, ModeSixLocatesTheFileOfItsPatternsWithoutRegardToCase)
{
    QDir(home()).mkpath(QStringLiteral("in"));
    for (const char* f : {"in/TEAM1.zarn", "in/team1.ZIP", "in/entries.csv", "in/notes.doc"})
        QFile(path(QString::fromLatin1(f))).open(QIODevice::WriteOnly);
    onModal(QStringLiteral("frmunzipwhere"), [this](QWidget* w) {
        auto* chooser = qobject_cast<frmunzipwhere*>(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Locate File"));
        EXPECT_FALSE(chooser->File1->isHidden());
        QStringList files;
        for (int i = 0; i < chooser->File1->count(); ++i)
            files << chooser->File1->item(i)->text();
        // The list leaves out notes.doc and sorts without regard to case. By character codes
        // TEAM1.zarn would stand before entries.csv.
        EXPECT_EQ(files, (QStringList{QStringLiteral("entries.csv"), QStringLiteral("TEAM1.zarn"),
                                      QStringLiteral("team1.ZIP")}));
        ASSERT_TRUE(chooser->File1->currentItem());
        // The file named in the preset is highlighted at the start, so OK alone returns it.
        EXPECT_EQ(chooser->File1->currentItem()->text(), QStringLiteral("TEAM1.zarn"));
        click(QStringLiteral("cmdOK"));
    });
    QString p = path(QStringLiteral("in/TEAM1.zarn"));
    qint16 mode = 6;
    form<frmunzipwhere>()->unziplocation(p, mode);
    EXPECT_EQ(p, path(QStringLiteral("in/TEAM1.zarn")));
}
