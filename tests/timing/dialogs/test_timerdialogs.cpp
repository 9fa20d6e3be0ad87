/*
 * Opens two modal dialogs and plays the user from a callback. The callback and expected prompts
 * are queued first, because runModal returns only once the dialog has closed. While it is open the
 * callback types, clicks and checks the controls; afterwards the test reads the hidden window's
 * Text1, which carries the result back. The folder dialog also writes its choice to the setup
 * values, so its tests check those too.
 */
#include "common/ui/foldertree.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/qtprint.h"
#include "support/testmeet.h"
#include "timing/ui/frmimportist.h"
#include "timing/ui/frmtinfo.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The Colorado event-list dialog and the IST folder dialog, reached by name, as their callers use
// them: set the controls, show modally, read the controls back.

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

class TimerDialogsTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        // The tests fetch the windows by name, so the names have to be registered before a test
        // body runs.
        registerTimerFileDialogs();
        ASSERT_TRUE(m_files.isValid());
        ASSERT_TRUE(QDir(m_files.path()).mkdir(S("ist")));
    }

    // Only the path's text is used, so the file "x" need not exist.
    QString meetFolder() const { return QFileInfo(meetFolderFile(S("x"))).absolutePath(); }
    QString istFolder() const { return QDir(m_files.path()).filePath(S("ist")); }

    // The item's rectangle is in viewport coordinates, so the tree is scrolled first to bring it
    // into view and the click goes to the viewport, not the tree. Settling lets the selection take
    // effect before the caller checks it.
    void clickItem(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        settle();
    }

    QTemporaryDir m_files;
};

TEST_F(TimerDialogsTest, TheColoradoListIsCheckedAgainstTheEventCount)
{
    struct Case {
        const char* events; // Text1 as the caller sets it
        const char* list;
        const char* name;
        const char* message; // nullptr: OK closes the dialog
        bool listEmptied;
    };
    // List 7 for 150 events is the one refusal that also empties the list box; the other refusals
    // leave what was typed. A name of blanks counts as none.
    const Case cases[] = {
        {"150", "7", "X", "You must choose list #8 or #9 for over 100 events.", true},
        {"150", "8", "X", nullptr, false},
        {"40", "1", "X", "Choose a list from 2 to 9", false},
        {"40", "9", "   ", "Enter a NAME for this list.", false},
        {"40", "9", "Spring Meet", nullptr, false},
        {"40", "a", "X", "Choose a list from 2 to 9", false}, // not a number: 0
        {"", "2", "X", nullptr, false},                        // a count never set counts as 0
        {"101", "9", "X", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.events) + " " + c.list + " '" + c.name + "'");
        auto* w = qobject_cast<frmtinfo*>(WindowRegistry::get(S("frmtinfo")));
        ASSERT_NE(w, nullptr);
        w->Text1->setText(S(c.events));
        onModal(S("frmtinfo"), [&](QWidget*) {
            // Stored as the window stores it; read as a caption, "&&" shows one "&".
            EXPECT_EQ(textOf(S("Label2")), S("The Colorado Timer stores 8 event lists. 2-7 are for up to 100 events and "
                                             "8 && 9 for up to  500 events."));
            // QLabel treats "&" as a shortcut mark only while it has a buddy; without one the
            // caption would show both characters.
            EXPECT_NE(find<QLabel>(S("Label2"))->buddy(), nullptr);
            type(S("txtevlist"), S(c.list));
            type(S("txtname"), S(c.name));
            // The message comes up inside the click on OK, so it has to be expected before that
            // click.
            if (c.message)
                expectMsg(S("Reenter"), S(c.message), vb::OK);
            click(S("cmdok"));
            verifyPrompts();
            if (c.message) {
                EXPECT_TRUE(w->isVisible()) << "the dialog stays open";
                EXPECT_EQ(textOf(S("txtevlist")), c.listEmptied ? QString() : S(c.list));
                // A refused OK leaves the dialog open, and without this click runModal would not
                // return.
                click(S("cmdcancel"));
            }
        });
        runModal(w);
        EXPECT_FALSE(w->isVisible());
        // "9999" tells the caller that the dialog was cancelled; after OK the event count stays as
        // the caller set it, even when empty.
        EXPECT_EQ(w->Text1->text(), c.message ? S("9999") : S(c.events));
        if (!c.message) {
            EXPECT_EQ(w->txtevlist->text(), S(c.list));
            EXPECT_EQ(w->txtname->text(), S(c.name));
        }
    }
}

TEST_F(TimerDialogsTest, TheColoradoBoxesHoldOneDigitAndTwentyCharacters)
{
    auto* w = qobject_cast<frmtinfo*>(WindowRegistry::get(S("frmtinfo")));
    ASSERT_NE(w, nullptr);
    w->Text1->setText(S("20"));
    onModal(S("frmtinfo"), [&](QWidget*) {
        // The second digit is dropped, leaving 3, a valid list for 20 events, so OK closes without
        // a message.
        type(S("txtevlist"), S("34"));
        type(S("txtname"), S("A name much longer than twenty"));
        EXPECT_EQ(textOf(S("txtevlist")), S("3"));
        EXPECT_EQ(textOf(S("txtname")), S("A name much longer t"));
        click(S("cmdok"));
    });
    runModal(w);
    EXPECT_EQ(w->Text1->text(), S("20"));
}

TEST_F(TimerDialogsTest, TheIstFolderIsStoredWithoutAClosingSeparator)
{
    setupValue(SetupTimerFileFolder) = m_files.path() + S("/");
    // Loading opens the folder chooser; its pick is only shown.
    answerFolder(istFolder());
    expectMsg(QString(), istFolder(), vb::OK);
    auto* w = qobject_cast<frmimportist*>(WindowRegistry::get(S("frmimportist")));
    ASSERT_NE(w, nullptr);
    // Both prompts belong to loading, so they must be used up before the dialog is shown.
    verifyPrompts();
    onModal(S("frmimportist"), [&](QWidget*) {
        EXPECT_EQ(textOf(S("Label3")), S(" Current Directory:  "));
        EXPECT_EQ(w->Dir1->path(), m_files.path()) << "the stored folder is proposed, not the chooser's pick";
        EXPECT_EQ(textOf(S("Label4")), QString());
        // The folder lies below the root of the tree, hence the recursive search; exactly one
        // match ensures the click lands on the intended folder.
        const QList<QTreeWidgetItem*> items = w->Dir1->findItems(S("ist"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        clickItem(w->Dir1, items.first());
        EXPECT_EQ(textOf(S("Label4")), QDir::toNativeSeparators(istFolder()));
        click(S("cmdok"));
    });
    runModal(w);
    EXPECT_EQ(w->Text1->text(), QDir::toNativeSeparators(istFolder()));
    EXPECT_EQ(setupValue(SetupTimerFileFolder), QDir::toNativeSeparators(istFolder()));
    // Reading the setup into a fresh list shows that OK saved the folder, not just changed the
    // value in memory.
    QStringList saved;
    getsetup(saved);
    EXPECT_EQ(saved.value(SetupTimerFileFolder), QDir::toNativeSeparators(istFolder()));
}

// Neither stored folder can be opened here, so the dialog proposes the meet folder instead, yet
// leaving without OK must not write that proposal over the stored value.
TEST_F(TimerDialogsTest, CancelAndTheCloseBoxLeaveTheStoredFolder)
{
    struct Case {
        const char* what;
        QString stored;
        bool closeBox;
    };
    const Case cases[] = {
        {"a Windows folder, Cancel", S("C:\\IST"), false},
        {"a missing folder, the close box", QDir(m_files.path()).filePath(S("gone")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setupValue(SetupTimerFileFolder) = c.stored;
        answerFolder(QString()); // the chooser cancelled: an empty message
        expectMsg(QString(), QString(), vb::OK);
        auto* w = qobject_cast<frmimportist*>(WindowRegistry::get(S("frmimportist")));
        ASSERT_NE(w, nullptr);
        // Set after loading, so the empty text checked later shows that leaving without OK gives
        // no folder, not an earlier one.
        w->Text1->setText(S("earlier"));
        onModal(S("frmimportist"), [&](QWidget*) {
            EXPECT_EQ(w->Dir1->path(), meetFolder());
            if (c.closeBox)
                w->close();
            else
                click(S("cmdcancel"));
        });
        runModal(w);
        settle();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->Text1->text(), QString());
        EXPECT_EQ(setupValue(SetupTimerFileFolder), c.stored);
        // The chooser comes up only on loading, so the window is unloaded to make the next case
        // load it again and use its own queued answers.
        w->unloadWindow();
        settle();
    }
}
} // namespace
