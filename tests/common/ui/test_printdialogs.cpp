/*
 * Drives the print dialogs as a user would and checks what they hand back, what they store in the
 * meet state and which messages they raise. A test first creates a ScriptRunner with the steps to
 * perform, then opens the dialog with a call that returns once the steps have closed it. Answers
 * to message boxes and file choices are queued in m_prompts beforehand, and the messages shown are
 * read from it afterwards. The last test leaves the dialogs aside and writes bytes to a printer
 * port that the settings redirect to a file.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "support/qtprint.h"

#include "common/lptport.h"
#include "common/ui/frmhtml.h"
#include "common/ui/frmlpt.h"
#include "common/ui/printerinfo.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/programfoldertest.h"
#include "support/recordingprompts.h"

namespace
{

// Finds a child by its object name. A missing one is reported by name with EXPECT, because ASSERT
// can't be used in a function that returns a value; the caller then gets null.
template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget* w, const char* name)
{
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

class PrintDialogs : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, as home() is used straight after it. The tests start in
        // "web" and use its subfolder "live" to show a change of folder.
        ProgramFolderTest::SetUp();
        meetState().BasePath = home();
        meetState().SetupValues[SetupMeetFolder] = QStringLiteral("data1");
        QDir(home()).mkpath(QStringLiteral("web/live"));
    }
    // GoogleTest builds a new fixture for each test, so queued answers and recorded messages don't
    // carry over from one test to the next.
    RecordingPrompts m_prompts;
};

} // namespace

TEST_F(PrintDialogs, FrmHTMLReturnsTheTrimmedNameAndStoresTheFolder)
{
    meetState().SetupValues[SetupHtmlFolder] = path(QStringLiteral("web"));
    ScriptRunner runner([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("HTML Results"));
        EXPECT_EQ(child<QLineEdit>(w, "txtfilename")->text(), QStringLiteral("eventlist.htm"));
        auto* dirs = child<QListWidget>(w, "Dir1");
        const auto items = dirs->findItems(QStringLiteral("live"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // Emitting the signal stands in for a double click or Enter on the row and moves the
        // dialog into "live".
        emit dirs->itemActivated(items.first());
        child<QLineEdit>(w, "txtfilename")->setText(QStringLiteral("  ev1.htm "));
        click(w, "backup");
    });
    FrmHTML dialog;
    QString name = QStringLiteral("eventlist.htm");
    // The name goes both ways: the proposed file name goes in and the accepted one comes back in
    // the same variable.
    dialog.save(name);
    EXPECT_EQ(name, QStringLiteral("ev1.htm"));
    EXPECT_EQ(meetState().SetupValues[SetupHtmlFolder], path(QStringLiteral("web/live")));
    // The setup was saved with the new folder.
    QStringList saved(86);
    // The check above sees the value in memory; this one reads the setup file back from disk into
    // the 86 entries prepared for it.
    readSetupCopy(rootSetupPath(), saved);
    EXPECT_EQ(saved.value(SetupHtmlFolder), path(QStringLiteral("web/live")));
}

TEST_F(PrintDialogs, FrmHTMLCancelAndCloseBoxReturnNothingAndKeepTheFolder)
{
    const QString stored = path(QStringLiteral("web"));
    meetState().SetupValues[SetupHtmlFolder] = stored;
    for (const char* how : {"CmdCancel", "close box"}) {
        ScriptRunner runner([how](QWidget* w) {
            auto* dirs = child<QListWidget>(w, "Dir1");
            // The folder is changed before leaving, so a dialog that stored the folder at once
            // would fail the check on the stored value.
            emit dirs->itemActivated(dirs->findItems(QStringLiteral("live"), Qt::MatchExactly).value(0));
            // QByteArray compares the text; comparing the two char pointers directly would compare
            // addresses.
            if (QByteArray(how) == "close box")
                w->close();
            else
                click(w, how);
        });
        FrmHTML dialog;
        QString name = QStringLiteral("eventlist.htm");
        dialog.save(name);
        // QString treats null and empty as equal, so either passes; what matters is that the
        // proposed name is gone.
        EXPECT_EQ(name, QString()) << how;
        EXPECT_EQ(meetState().SetupValues[SetupHtmlFolder], stored) << how;
    }
}

TEST_F(PrintDialogs, FrmHTMLRefusesANameThatLeavesTheFolder)
{
    meetState().SetupValues[SetupHtmlFolder] = path(QStringLiteral("web"));
    ScriptRunner runner([](QWidget* w) {
        child<QLineEdit>(w, "txtfilename")->setText(QStringLiteral("../x.htm"));
        click(w, "backup");
        // The refusal leaves the dialog open, so the same script can go on with a valid name. One
        // message in all shows that the second name was accepted without complaint.
        EXPECT_TRUE(w->isVisible());
        child<QLineEdit>(w, "txtfilename")->setText(QStringLiteral("x.htm"));
        click(w, "backup");
    });
    FrmHTML dialog;
    QString name;
    dialog.save(name);
    EXPECT_EQ(name, QStringLiteral("x.htm"));
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages[0].contains(QLatin1String("../x.htm")));
}

TEST_F(PrintDialogs, FrmHTMLOnAFolderThatIsGoneAsksAndOpensWithoutIt)
{
    meetState().SetupValues[SetupHtmlFolder] = path(QStringLiteral("gone"));
    m_prompts.answers << vb::Yes << vb::No; // try again once, then give up
    QString shownFolder;
    ScriptRunner runner([&](QWidget* w) {
        // The label is read while the dialog is open and kept in a local variable, since the
        // script ends by closing the dialog.
        shownFolder = child<QLabel>(w, "Label4")->text();
        click(w, "CmdCancel");
    });
    FrmHTML dialog;
    QString name = QStringLiteral("eventlist.htm");
    dialog.save(name);
    // Yes leads to a second attempt and a second question, No ends the attempts: two messages. The
    // dialog then opens on the process's current folder.
    ASSERT_EQ(m_prompts.messages.size(), 2);
    EXPECT_EQ(m_prompts.messages[0], QStringLiteral("Caution|Disk / not ready!  Try again?"));
    EXPECT_EQ(shownFolder, QDir::toNativeSeparators(QDir::currentPath()));
}

TEST_F(PrintDialogs, FrmLPTGivesThePortOrNone)
{
    {
        ScriptRunner runner([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Printer Port?"));
            EXPECT_FALSE(child<QRadioButton>(w, "optport(0)")->isEnabled());
            click(w, "cmdok");
        });
        frmLPT dialog;
        runModal(&dialog);
        // With nothing picked, OK gives LPT1. The dialog lives on the stack, so its choice can
        // still be read after it has closed.
        EXPECT_EQ(dialog.chosenPort(), QStringLiteral("LPT1"));
    }
    {
        ScriptRunner runner([](QWidget* w) {
            child<QRadioButton>(w, "optport(2)")->setChecked(true);
            click(w, "cmdok");
        });
        frmLPT dialog;
        runModal(&dialog);
        EXPECT_EQ(dialog.chosenPort(), QStringLiteral("LPT2"));
    }
    {
        ScriptRunner runner([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        frmLPT dialog;
        runModal(&dialog);
        EXPECT_EQ(dialog.chosenPort(), QString());
        // Escape must also leave none of the three port buttons checked, so no earlier choice
        // remains visible in the dialog.
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(ctl::element<QRadioButton>(&dialog, QStringLiteral("optport"), i)->isChecked());
    }
}

TEST_F(PrintDialogs, PrinterinfoResults)
{
    {
        // Kind 15 to disk, HTML chosen: kind 16 and the HTML name proposed.
        m_prompts.answers << vb::Yes;
        m_prompts.files << path(QStringLiteral("SCORES.HTM"));
        ScriptRunner runner([](QWidget* w) {
            child<QRadioButton>(w, "Option2")->setChecked(true);
            click(w, "Command1");
        });
        printerinfo dialog;
        // All four arguments are passed in and may come back changed; here kind goes in as 15 and
        // returns as 16.
        qint16 copies = 0, columns = 0, kind = 15;
        QString file;
        dialog.ptr(copies, file, columns, kind);
        EXPECT_EQ(kind, 16);
        EXPECT_EQ(file, path(QStringLiteral("SCORES.HTM")));
        EXPECT_EQ(m_prompts.messages.value(0),
                  QStringLiteral("HTML Format?|Do you wish to print to disk in HTML format for a web site?"));
    }
    {
        ScriptRunner runner([](QWidget* w) {
            child<QRadioButton>(w, "Option7")->setChecked(true);
            child<QLineEdit>(w, "Text2")->setText(QStringLiteral("2"));
            click(w, "Command1");
        });
        printerinfo dialog;
        qint16 copies = 0, columns = 0, kind = 5;
        QString file;
        dialog.ptr(copies, file, columns, kind);
        EXPECT_EQ(columns, 3);
        EXPECT_EQ(copies, 2);
    }
    {
        ScriptRunner runner([](QWidget* w) { click(w, "Command2"); });
        printerinfo dialog;
        // Copies starts at 5 so that the 0 expected below has to be set by the dialog: a caller
        // can tell from it that nothing is to be printed.
        qint16 copies = 5, columns = 0, kind = 1;
        QString file;
        dialog.ptr(copies, file, columns, kind);
        EXPECT_EQ(copies, 0);
        EXPECT_EQ(file, QStringLiteral("PRINTER"));
    }
}

TEST_F(PrintDialogs, LptPortsMapToTheDeviceInTheSettings)
{
    // These checks run before the settings name a device, so they see the defaults: LPTn gives
    // /dev/lp(n-1), in either case and with or without the colon. Another port name gives an empty
    // string.
    EXPECT_EQ(lptTarget(QStringLiteral("LPT1")), QStringLiteral("/dev/lp0"));
    EXPECT_EQ(lptTarget(QStringLiteral("lpt2:")), QStringLiteral("/dev/lp1"));
    EXPECT_EQ(lptTarget(QStringLiteral("COM1")), QString());
    const QString device = path(QStringLiteral("lpt2.out"));
    {
        // The inner block matters: QSettings writes its changes to the file at the latest when it
        // is destroyed, so the device is on disk before the port is used.
        QSettings s(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT2"), device);
    }
    QString error;
    // The literal is split after \x0f because a hex escape takes in every hex digit that follows,
    // and the C and A of CARD are hex digits.
    ASSERT_TRUE(writeToLpt(QStringLiteral("LPT2"),
                           QByteArray("\x0f"
                                      "CARD\r\n"),
                           error))
        << error.toStdString();
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the control byte and the CR LF are compared exactly
    // as written.
    EXPECT_EQ(f.readAll(), QByteArray("\x0f"
                                      "CARD\r\n"));
    EXPECT_FALSE(writeToLpt(QStringLiteral("LPT9"), QByteArray("x"), error));
}
