/*
 * Drives the export file dialog the way its caller does and checks the three things that come out
 * of it: the file path, the zip flag and the folder kept in the setup. Each test first sets
 * SetupLegacyExportFolder, because the dialog takes its starting folder from there, and then hands
 * exportFile a script. The script types, clicks and names the expected messages while the modal
 * call is still running. The path, the flag and the stored folder are compared after that call has
 * returned.
 */
#include "common/ui/foldertree.h"
#include "exchange/ui/frmexportsdif.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/qtprint.h"
#include "support/testmeet.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The export file dialog "Export File", reached by name, as a caller uses it: exportfile shows it
// modally and reads the file and the zip choice.

namespace
{
class FrmExportSdifTest : public MeetTest
{
protected:
    // The base setup comes first, and the subfolder "results" must exist before a dialog opens,
    // since the tree tests look it up by that name.
    void SetUp() override
    {
        MeetTest::SetUp();
        registerExportFileDialog();
        ASSERT_TRUE(m_out.isValid());
        ASSERT_TRUE(QDir(m_out.path()).mkdir(QStringLiteral("results")));
    }

    // Runs exportfile with the window found by name, the script acting on it while it is shown.
    void exportFile(const std::function<void()>& script, QString& file, bool& zip)
    {
        // The ASSERT lines below return from this helper only. The test body then goes on with
        // file and zip as they were, so its own checks fail too.
        BaseWindow* w = WindowRegistry::get(QStringLiteral("frmexportsdif"));
        ASSERT_NE(w, nullptr);
        auto* dialog = qobject_cast<frmexportsdif*>(w);
        ASSERT_NE(dialog, nullptr);
        // The script has to be in place before exportfile, which does not return until the dialog
        // is closed. It must therefore end with a click that closes the dialog.
        onModal(QStringLiteral("frmexportsdif"), [&](QWidget*) { script(); });
        dialog->exportfile(file, zip);
        settle();
    }

    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // tree itself. Scrolling comes first because an item out of view has a rectangle outside the
    // visible area.
    void clickItem(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        settle();
    }

    // The file "x" need not exist: absolutePath just drops the last part of the path and leaves
    // the folder.
    QString meetFolder() const { return QFileInfo(meetFolderFile(QStringLiteral("x"))).absolutePath(); }

    // Made anew for each test and deleted with its contents when the fixture object goes.
    QTemporaryDir m_out;
};

// Refusals pair up with typed names by index. In the hyphen case "a-b" (index 0) meets the one
// refusal and "Spring9" (index 1) lies past the list, so its OK is accepted and gives SPRING9.SD3.
TEST_F(FrmExportSdifTest, TheNameIsCheckedThenTheFileAndTheFolderComeBack)
{
    struct Case {
        const char* what;
        QStringList typed;  // names typed in turn, OK pressed after each
        QStringList refusals; // the message each refused name shows
        bool zip;
        bool cancel;        // Cancel at the end instead of an accepted OK
        const char* file;   // under the proposed folder; nullptr: empty text
        bool zipBack;
        bool folderStored;
    };
    const QString letters = QStringLiteral("Use only LETTERS or NUMBERS in the file name");
    // Blanks only is the odd case: it is accepted, so the zip choice and the folder are kept, yet
    // the file comes back empty. An empty file alone therefore does not mean Cancel.
    const Case cases[] = {
        {"letters and a blank, typed in lower case", {QStringLiteral("meet 1")}, {}, false, false, "MEET 1.SD3", false,
         true},
        {"a hyphen, then a good name with the zip", {QStringLiteral("a-b"), QStringLiteral("Spring9")}, {letters},
         true, false, "SPRING9.SD3", true, true},
        {"a full stop", {QStringLiteral("x.sd3")}, {letters}, false, true, nullptr, false, false},
        {"no name", {QString()}, {QStringLiteral("Enter a file name")}, true, true, nullptr, false, false},
        {"blanks only", {QStringLiteral("   ")}, {}, true, false, nullptr, true, true},
        {"cancel", {}, {}, true, true, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored with a closing separator: an accepted OK stores it without one.
        const QString stored = QDir::toNativeSeparators(m_out.path()) + QStringLiteral("/");
        setupValue(SetupLegacyExportFolder) = stored;
        // Starts with text so that an empty result proves the dialog cleared it.
        QString file = QStringLiteral("unchanged");
        bool zip = false;
        exportFile(
            [&] {
                EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral(" Filename: (15 identifying characters)  "));
                EXPECT_EQ(textOf(QStringLiteral("chkziptoo")), QStringLiteral("Create ZIP version too"));
                // The label already shows the folder without the closing separator that the stored
                // value still has.
                EXPECT_EQ(textOf(QStringLiteral("lbldirectory")), QDir::toNativeSeparators(m_out.path()));
                check(QStringLiteral("chkziptoo"), c.zip);
                for (int i = 0; i < c.typed.size(); ++i) {
                    type(QStringLiteral("txtfilename"), c.typed.at(i));
                    if (i < c.refusals.size()) {
                        // The message must be expected before the click, because the click does
                        // not return until the message has been answered.
                        expectMsg(QStringLiteral("Reminder:"), c.refusals.at(i), vb::OK);
                        click(QStringLiteral("cmdok"));
                        verifyPrompts();
                        // The refusal for bad characters also empties the box. The "no name"
                        // refusal is left out here, as its box was empty from the start.
                        if (c.refusals.at(i) == letters) {
                            EXPECT_EQ(textOf(QStringLiteral("txtfilename")), QString());
                        }
                        continue;
                    }
                    // Only an accepted name gets this far, and its OK closes the dialog.
                    if (!c.cancel)
                        click(QStringLiteral("cmdok"));
                }
                if (c.cancel)
                    click(QStringLiteral("cmdcancel"));
            },
            file, zip);
        // The path is joined with "/" by QDir, while the stored folder below is compared with
        // native separators.
        EXPECT_EQ(file, c.file ? QDir(m_out.path()).filePath(QString::fromLatin1(c.file)) : QString());
        // Two cancelled cases have the box ticked and still expect false, so a tick counts only
        // with an accepted OK.
        EXPECT_EQ(zip, c.zipBack);
        EXPECT_EQ(setupValue(SetupLegacyExportFolder), c.folderStored ? QDir::toNativeSeparators(m_out.path()) : stored);
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmexportsdif")), nullptr) << "unloaded after use";
    }
}

TEST_F(FrmExportSdifTest, OkStoresTheChosenFolderAndSavesTheSetup)
{
    setupValue(SetupLegacyExportFolder) = QDir::toNativeSeparators(m_out.path()) + QStringLiteral("/");
    const QString results = QDir(m_out.path()).filePath(QStringLiteral("results"));
    QString file;
    // Starts true, so the false expected later shows that the unticked box was written back.
    bool zip = true;
    exportFile(
        [&] {
            auto* tree = find<FolderTree>(QStringLiteral("Dir1"));
            ASSERT_NE(tree, nullptr);
            // The search covers items the tree already holds, so the children of the starting
            // folder must be loaded when the dialog appears.
            const QList<QTreeWidgetItem*> items = tree->findItems(QStringLiteral("results"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(items.size(), 1);
            clickItem(tree, items.first());
            EXPECT_EQ(textOf(QStringLiteral("lbldirectory")), QDir::toNativeSeparators(results));
            type(QStringLiteral("txtfilename"), QStringLiteral("relays"));
            click(QStringLiteral("cmdok"));
        },
        file, zip);
    EXPECT_EQ(file, QDir(results).filePath(QStringLiteral("RELAYS.SD3")));
    EXPECT_FALSE(zip);
    EXPECT_EQ(setupValue(SetupLegacyExportFolder), QDir::toNativeSeparators(results));
    // Saved: the meet folder's setup file holds it.
    QStringList saved;
    // Reads into a list of its own, so this check does not lean on the value compared just above.
    getsetup(saved);
    EXPECT_EQ(saved.value(SetupLegacyExportFolder), QDir::toNativeSeparators(results));
}

TEST_F(FrmExportSdifTest, AStoredWindowsFolderOrAMissingOneStartsAtTheMeetFolder)
{
    // "gone" is never created below the temporary folder, so it is a well-formed path to nothing.
    // The three values cover a foreign path, a missing folder and no folder at all.
    for (const QString& stored : {QStringLiteral("C:\\EXPORT"), QDir(m_out.path()).filePath(QStringLiteral("gone")),
                                  QString()}) {
        SCOPED_TRACE(stored.toStdString());
        setupValue(SetupLegacyExportFolder) = stored;
        QString file;
        bool zip = false;
        exportFile(
            [&] {
                EXPECT_EQ(textOf(QStringLiteral("lbldirectory")), QDir::toNativeSeparators(meetFolder()));
                click(QStringLiteral("cmdcancel"));
            },
            file, zip);
        EXPECT_EQ(file, QString());
        // Falling back to the meet folder changes only what is shown: after Cancel the stored text
        // is still the unusable one.
        EXPECT_EQ(setupValue(SetupLegacyExportFolder), stored);
    }
}

TEST_F(FrmExportSdifTest, AFolderThatCannotBeReadIsToldAndTheListStays)
{
    setupValue(SetupLegacyExportFolder) = m_out.path();
    const QString results = QDir(m_out.path()).filePath(QStringLiteral("results"));
    QString file;
    bool zip = false;
    exportFile(
        [&] {
            auto* tree = find<FolderTree>(QStringLiteral("Dir1"));
            ASSERT_NE(tree, nullptr);
            const QList<QTreeWidgetItem*> items = tree->findItems(QStringLiteral("results"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(items.size(), 1);
            // The folder is removed after the tree has listed it, which leaves an item that can be
            // clicked but no longer opened.
            ASSERT_TRUE(QDir(results).removeRecursively());
            expectMsg(QStringLiteral("Disk Error"), QStringLiteral("Drive not available ..."), vb::OK);
            clickItem(tree, items.first());
            // Tree and label must both stay on the old folder. The OK that follows shows the
            // dialog is still usable and writes there.
            EXPECT_EQ(tree->path(), m_out.path());
            EXPECT_EQ(textOf(QStringLiteral("lbldirectory")), QDir::toNativeSeparators(m_out.path()));
            type(QStringLiteral("txtfilename"), QStringLiteral("A"));
            click(QStringLiteral("cmdok"));
        },
        file, zip);
    EXPECT_EQ(file, QDir(m_out.path()).filePath(QStringLiteral("A.SD3")));
}

// Typed names come back in upper case, as "relays" gives RELAYS.SD3. setText sends no key presses,
// so "club" keeps its case and only the extension is added.
TEST_F(FrmExportSdifTest, APastedLowerCaseNameStaysAndPasses)
{
    setupValue(SetupLegacyExportFolder) = m_out.path();
    QString file;
    bool zip = false;
    exportFile(
        [&] {
            find<QLineEdit>(QStringLiteral("txtfilename"))->setText(QStringLiteral("club"));
            click(QStringLiteral("cmdok"));
        },
        file, zip);
    EXPECT_EQ(file, QDir(m_out.path()).filePath(QStringLiteral("club.SD3")));
}
} // namespace
