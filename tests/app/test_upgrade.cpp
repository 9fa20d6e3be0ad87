/*
 * Drives the upgrade feature through the real main window rather than a recording host. One test
 * starts the program with its own services and checks that a missing upgrade source stays silent
 * at start-up but is reported when the button is pressed. The other takes a signed archive from a
 * folder by the manual path and checks that the hand-over ends the program and leaves the setup
 * files as they were. Expected prompts are named before the action that raises them, and
 * verifyPrompts follows it.
 */
#include "mainwindowtest.h"

#include "app/ui/appwindows.h"
#include "app/ui/mainupgradehost.h"
#include "platform/textfile.h"
#include "store/setupelements.h"
#include "support/rawzip.h"
#include "support/seamanswer.h"
#include "support/signingkey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// A file that cannot be opened reads as "<missing>", so a failed comparison tells it apart from an
// empty file.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The ASSERT needs a void function and ends only this helper: after a failed open the calling test
// still goes on.
void writeFile(const QString& file, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace

using UpgradeButtonTest = MainWindowTest;

TEST_F(UpgradeButtonTest, WithoutAnUpgradeSourceTheStartUpIsSilentAndTheButtonSaysSoOnAnyMouseButton)
{
    // The program's own start-up services, its upgrade check among them; no sign-in dialog here.
    Notifier& n = notifier();
    // Declared before noSignIn, so it is destroyed after it, once that temporary answer is gone.
    const Unanswered afterwards(n.checkForUpgrade, n.readCredentials, n.signIn);
    installAppServices();
    // Set after installAppServices and before start, so that this empty answer is the one in force
    // when the start-up asks for a sign-in.
    const ScopedAnswer noSignIn(n.signIn, [](bool) {});
    start();
    verifyPrompts(); // the check said nothing
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("upgrade"))));
    EXPECT_FALSE(meetState().StartupBusy);

    auto* button = find<QPushButton>(QStringLiteral("Command1"));
    ASSERT_TRUE(button);
    // The message has to come from the press alone: it is verified before the release is sent, and
    // the release must bring no second one.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        expectMsg(QString(), QStringLiteral("Upgrades are not configured in this installation."), vb::OK);
        QTest::mousePress(button, b);
        settle();
        verifyPrompts();
        QTest::mouseRelease(button, b);
        settle();
    }
    // It has no click of its own: the keyboard does not run it.
    press(QStringLiteral("Command1"), Qt::Key_Space);
    verifyPrompts();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("upgrade"))));
}

TEST_F(UpgradeButtonTest, TheManualUpgradeHandsOverWithoutSavingTheSetup)
{
    Form1* w = start();
    QTemporaryDir install;
    QTemporaryDir stick;
    // The hand-over really starts this file, so it must be executable; the script ends at once.
    writeFile(install.path() + QStringLiteral("/UpgradeCorvalen"), "#!/bin/sh\nexit 0\n", true);
    SigningKey maker;
    UpgradeSettings settings;
    settings.programFolder = home();
    settings.publicKey = maker.publicKey();
    settings.installFolder = install.path();
    MainUpgradeHost host([w]() -> UpgradeHost* { return w; }, settings);

    const QString archive = stick.path() + QStringLiteral("/corvalenupgrade.zip");
    ASSERT_TRUE(writeRawZip(archive, {{QStringLiteral("corvalen"), QByteArray("new main program")},
                                      {QStringLiteral("corvalenversion.txt"), QByteArray("1.3\r\n")}}));
    // The signature covers the archive's exact bytes, so it is made from the file read back from
    // disk and laid beside it under the same name plus .sig.
    writeFile(archive + QStringLiteral(".sig"), maker.sign(readAll(archive)).toBase64());

    // Changes that only the exit command would write into the setup files.
    meetState().SyncOn = true;
    meetState().SetupValues[SetupMeetName] = QStringLiteral("Not Saved");
    // Read after the changes in memory but before the upgrade, so the comparison at the end shows
    // whether the hand-over wrote them out.
    const QByteArray root = readAll(path(QStringLiteral("setup.qv")));
    const QByteArray meetCopy = readAll(path(QStringLiteral("data1/setup.qv")));

    expectMsg(QString(),
              QStringLiteral("Locate the Corvalen upgrade file called corvalenupgrade.zip. \r\r"
                             "This file can be manually downloaded by another computer onto a flash drive "
                             "and then brought to this computer for upgrading."),
              vb::OK);
    answerOpenFile(archive);
    expectMsg(QStringLiteral("Ready to Apply Upgrade"),
              QStringLiteral("Download complete.\r\r"
                             "The new version will now be installed by the Upgrade program.\r\r"
                             "After installation of the upgrade, Corvalen will re-start.\r\r"
                             "Please wait as each process will proceed with a short pause."),
              vb::OK);
    EXPECT_TRUE(host.check().UPGRADEManual());
    verifyPrompts();

    EXPECT_EQ(host.check().lastOutcome(), UpgradeCheck::Outcome::HandedOver);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(meetState().MeetDatabase);
    EXPECT_EQ(readAll(path(QStringLiteral("setup.qv"))), root);
    EXPECT_EQ(readAll(path(QStringLiteral("data1/setup.qv"))), meetCopy);
}
