#include "upgrade/frmmain.h"
#include "upgrade/upgradeprogram.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace corvalenupgrade;

namespace
{

const QString CR = QStringLiteral("\r");

struct Shown {
    QString text;
    QString title;
    Icon icon;
};

// A program folder (setup.qv, upgrade/) and an install folder (the executables), apart.
class UpgradeProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(program(QStringLiteral("upgrade")));
        QDir().mkpath(install(QString()));
    }

    QString program(const QString& rel) const { return m_dir.path() + QStringLiteral("/home/") + rel; }
    QString install(const QString& rel) const { return m_dir.path() + QStringLiteral("/bin/") + rel; }

    static void write(const QString& path, const QByteArray& bytes, bool executable = false)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // setup.qv with `count` elements, element 40 the installed version.
    void writeSetup(int count, const QString& installed)
    {
        QByteArray text = QByteArray::number(count) + "\r\n";
        for (int i = 1; i <= count; ++i)
            text += (i == 40 ? installed.toLatin1() : QByteArray("x") + QByteArray::number(i)) + "\r\n";
        write(program(QStringLiteral("setup.qv")), text);
    }
    void writeOffered(const QByteArray& text)
    {
        write(program(QStringLiteral("upgrade/corvalenversion.txt")), text);
    }

    // A stand-in main program: records that it ran, in which folder and with which arguments.
    QByteArray standIn(const QByteArray& tag) const
    {
        const QByteArray file = "\"" + QFile::encodeName(m_dir.path()) + "/started.txt\"";
        return "#!/bin/sh\necho " + tag + " > " + file + "\npwd >> " + file + "\necho \"$@\" >> " + file +
               "\n";
    }
    bool waitForStart(QByteArray* content)
    {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const QByteArray c = read(m_dir.path() + QStringLiteral("/started.txt"));
            if (c.count('\n') >= 3) {
                *content = c;
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }

    UpgradeProgram make()
    {
        return UpgradeProgram(program(QString()), install(QString()),
                              [this](const QString& text, const QString& title, Icon icon) {
                                  m_shown.append({text, title, icon});
                              });
    }

    QTemporaryDir m_dir;
    QList<Shown> m_shown;
};

} // namespace

struct CheckCase {
    const char* what;
    int count;
    const char* installed;
    const char* offered; // nullptr: no version text at all
    UpgradeProgram::CheckResult result;
    const char* title; // the check's message, "" when none
    const char* label2;
};

TEST_F(UpgradeProgramTest, TheCheckHasThreeOutcomesAndAnAbort)
{
    using R = UpgradeProgram::CheckResult;
    const QList<CheckCase> cases = {
        {"equal versions", 85, "3.05", "3.05\r\n", R::Ready, "",
         "Ready to upgrade to version 3.05 of Corvalen Meet Manager."},
        {"newer offered", 85, " 1.2105 ", "1.3\r\nnotes follow\r\n", R::Ready, "",
         "Ready to upgrade to version 1.3 of Corvalen Meet Manager."},
        {"3.9 is above 3.10", 85, "3.9", "3.10\r\n", R::TooOld, "Operation cancelled",
         "Upgrade file too old."},
        {"a page of text is 0", 85, "1.0", "<html>Not found</html>\r\n", R::TooOld, "Operation cancelled",
         "Upgrade file too old."},
        {"exactly 40 elements", 40, "1.0", "1.3\r\n", R::SetupError, "Failed!",
         "Error in Corvalen Meet Manager Files"},
        {"no setup file", -1, "", "1.3\r\n", R::SetupError, "Failed!",
         "Error in Corvalen Meet Manager Files"},
        {"no version text", 85, "1.0", nullptr, R::NotDownloaded, "Aborted Upgrade", ""},
        {"empty version text", 85, "1.0", "", R::NotDownloaded, "Aborted Upgrade", ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(program(QStringLiteral("setup.qv")));
        QFile::remove(program(QStringLiteral("upgrade/corvalenversion.txt")));
        if (c.count >= 0)
            writeSetup(c.count, QString::fromLatin1(c.installed));
        if (c.offered)
            writeOffered(c.offered);
        m_shown.clear();
        UpgradeProgram p = make();
        EXPECT_EQ(p.Locate(), c.result);
        EXPECT_EQ(p.refused(), c.result != R::Ready);
        if (*c.title) {
            ASSERT_EQ(m_shown.size(), 1);
            EXPECT_EQ(m_shown.at(0).title, QString::fromLatin1(c.title));
            EXPECT_EQ(m_shown.at(0).icon, Icon::Critical);
        } else {
            EXPECT_TRUE(m_shown.isEmpty());
        }
        if (c.result != R::NotDownloaded) {
            EXPECT_EQ(p.label2Text(), QString::fromLatin1(c.label2));
            EXPECT_EQ(p.label1Text(),
                      QStringLiteral("Current Version:  ") + QString::fromLatin1(c.installed).trimmed());
        }
    }
    // The texts of the messages, byte for byte.
    m_shown.clear();
    writeSetup(40, QStringLiteral("1"));
    writeOffered("1.3\r\n");
    make().Locate();
    EXPECT_EQ(m_shown.at(0).text,
              QStringLiteral("Error in your Files. Contact CORVALEN at www.corvalen.example."));
    m_shown.clear();
    QFile::remove(program(QStringLiteral("upgrade/corvalenversion.txt")));
    make().Locate();
    EXPECT_EQ(m_shown.at(0).text, QStringLiteral("The upgrade file has not been downloaded correctly.") + CR +
                                      CR +
                                      QStringLiteral("Re-ownload the upgrade file and repeat this process."));
}

TEST_F(UpgradeProgramTest, ARefusedUpgradeMovesNothing)
{
    writeSetup(85, QStringLiteral("3.9"));
    writeOffered("3.10\r\n");
    write(program(QStringLiteral("upgrade/corvalen")), "new");
    write(install(QStringLiteral("corvalen")), "old");
    UpgradeProgram p = make();
    p.Locate();
    m_shown.clear();
    EXPECT_FALSE(p.applyUpgrade());
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).text, QStringLiteral("Cannot apply this upgrade."));
    EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Invalid Upgrade"));
    EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen1.old"))));
}

TEST_F(UpgradeProgramTest, FourUpgradesKeepThreeCopiesNewestFirst)
{
    writeSetup(85, QStringLiteral("1.0"));
    write(install(QStringLiteral("corvalen")), "v1", true);
    for (int v = 2; v <= 5; ++v) {
        writeOffered(QByteArray::number(v) + "\r\n");
        write(program(QStringLiteral("upgrade/corvalen")), "v" + QByteArray::number(v));
        UpgradeProgram p = make();
        ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
        ASSERT_TRUE(p.applyUpgrade());
    }
    EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("v5"));
    EXPECT_TRUE(QFileInfo(install(QStringLiteral("corvalen"))).isExecutable());
    EXPECT_EQ(read(install(QStringLiteral("corvalen1.old"))), QByteArray("v4"));
    EXPECT_EQ(read(install(QStringLiteral("corvalen2.old"))), QByteArray("v3"));
    EXPECT_EQ(read(install(QStringLiteral("corvalen3.old"))), QByteArray("v2"));
    EXPECT_EQ(QDir(install(QString())).entryList(QDir::Files).size(), 4);
}

TEST_F(UpgradeProgramTest, TheFirstUpgradeMovesEveryFileAndLeavesFoldersAndHiddenFiles)
{
    writeSetup(85, QStringLiteral("1.2105"));
    writeOffered("1.3\r\n");
    write(install(QStringLiteral("corvalen")), "old main", true);
    write(program(QStringLiteral("upgrade/corvalen")), "new main");
    write(program(QStringLiteral("upgrade/corvalennotes.txt")), "notes");
    write(program(QStringLiteral("upgrade/corvalenupgrade.zip")), "PK");
    write(program(QStringLiteral("corvalennotes.txt")), "old notes");
    write(program(QStringLiteral("upgrade/sub/inner.txt")), "stays");
    write(program(QStringLiteral("upgrade/.hidden")), "stays");

    UpgradeProgram p = make();
    ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
    m_shown.clear();
    ASSERT_TRUE(p.applyUpgrade());

    EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("new main"));
    EXPECT_TRUE(QFileInfo(install(QStringLiteral("corvalen"))).isExecutable());
    EXPECT_EQ(read(install(QStringLiteral("corvalen1.old"))), QByteArray("old main"));
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen2.old"))));
    EXPECT_EQ(read(program(QStringLiteral("corvalennotes.txt"))), QByteArray("notes"));
    EXPECT_EQ(read(program(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\r\n"));
    EXPECT_EQ(read(program(QStringLiteral("corvalenupgrade.zip"))), QByteArray("PK"));
    EXPECT_TRUE(QDir(program(QStringLiteral("upgrade"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(read(program(QStringLiteral("upgrade/sub/inner.txt"))), QByteArray("stays"));
    EXPECT_EQ(read(program(QStringLiteral("upgrade/.hidden"))), QByteArray("stays"));

    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Successful Upgrade"));
    EXPECT_EQ(m_shown.at(0).icon, Icon::Information);
    EXPECT_EQ(
        m_shown.at(0).text,
        QStringLiteral(" Corvalen Meet Manager has been upgraded to version 1.3.") + CR + CR +
            QStringLiteral("The old version of Corvalen Meet Manager is now called corvalen1.old.") + CR +
            CR +
            QStringLiteral("Corvalen Meet Manager will now re-start. Check that this version number shows at "
                           "the top of the main screen in Corvalen.") +
            CR + CR + QStringLiteral("Choose FILE, READ UPGRADE NOTES for upgrade details."));
}

TEST_F(UpgradeProgramTest, AFileThatCannotBeMovedIsReportedAndTheMainProgramIsNeverLost)
{
    writeSetup(85, QStringLiteral("1.0"));
    writeOffered("1.3\r\n");
    write(install(QStringLiteral("corvalen")), "old main", true);
    write(program(QStringLiteral("upgrade/corvalen")), "new main");
    write(program(QStringLiteral("upgrade/a.txt")), "a");
    // A folder where the files should go: neither can be put in place.
    QDir().mkpath(install(QStringLiteral("corvalen.upgrading/x")));
    QDir().mkpath(program(QStringLiteral("a.txt.upgrading/x")));

    UpgradeProgram p = make();
    ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
    m_shown.clear();
    EXPECT_FALSE(p.applyUpgrade());
    EXPECT_EQ(p.failedFiles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("corvalen")}));
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Upgrade Incomplete"));
    EXPECT_TRUE(m_shown.at(0).text.contains(QStringLiteral("corvalen")));
    // The old main program is back in its place.
    EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("old main"));
}

TEST_F(UpgradeProgramTest, TheMainProgramIsStartedMaximisedInTheProgramFolder)
{
    write(install(QStringLiteral("corvalen")), standIn("main"), true);
    ASSERT_TRUE(make().startMainProgram());
    QByteArray started;
    ASSERT_TRUE(waitForStart(&started));
    EXPECT_EQ(started,
              "main\n" + QFile::encodeName(QDir(program(QString())).canonicalPath()) + "\n--maximized\n");
}

TEST_F(UpgradeProgramTest, TheWindowShowsTheCheckAndUpgradeNowInstallsAndRestarts)
{
    writeSetup(85, QStringLiteral("1.2105"));
    writeOffered("1.3\r\n");
    write(install(QStringLiteral("corvalen")), "old main", true);
    write(program(QStringLiteral("upgrade/corvalen")), standIn("upgraded"));

    UpgradeProgram p = make();
    frmmain w(p);
    int ended = 0;
    QObject::connect(&w, &frmmain::ended, [&ended] { ++ended; });
    w.load();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("UPGRADE FOR: Corvalen Meet Manager"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Current Version:  1.2105"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Ready to upgrade to version 1.3 of Corvalen Meet Manager."));
    auto* upgrade = w.findChild<QPushButton*>(QStringLiteral("CmdUpgrade"));
    ASSERT_TRUE(upgrade->isEnabled());
    EXPECT_EQ(upgrade->text(), QStringLiteral("&Upgrade Now"));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("CmdExit"))->text(), QStringLiteral("E&xit"));

    upgrade->click();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(read(install(QStringLiteral("corvalen1.old"))), QByteArray("old main"));
    QByteArray started;
    ASSERT_TRUE(waitForStart(&started));
    EXPECT_TRUE(started.startsWith("upgraded\n"));
}

TEST_F(UpgradeProgramTest, TheWindowRefusesWithUpgradeNowDisabledAndExitRestarts)
{
    writeSetup(85, QStringLiteral("3.9"));
    writeOffered("3.10\r\n");
    write(install(QStringLiteral("corvalen")), standIn("same"), true);
    UpgradeProgram p = make();
    frmmain w(p);
    int ended = 0;
    QObject::connect(&w, &frmmain::ended, [&ended] { ++ended; });
    w.load();
    EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("CmdUpgrade"))->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Upgrade file too old."));
    w.findChild<QPushButton*>(QStringLiteral("CmdExit"))->click();
    EXPECT_EQ(ended, 1);
    QByteArray started;
    ASSERT_TRUE(waitForStart(&started));
    EXPECT_TRUE(started.startsWith("same\n"));
}

TEST_F(UpgradeProgramTest, AMissingVersionTextRestartsAtOnceAndTheCloseBoxDoesNot)
{
    writeSetup(85, QStringLiteral("1.0"));
    write(install(QStringLiteral("corvalen")), standIn("restarted"), true);
    {
        UpgradeProgram p = make();
        frmmain w(p);
        int ended = 0;
        QObject::connect(&w, &frmmain::ended, [&ended] { ++ended; });
        w.load();
        EXPECT_EQ(ended, 1);
        ASSERT_EQ(m_shown.size(), 1);
        EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Aborted Upgrade"));
        QByteArray started;
        ASSERT_TRUE(waitForStart(&started));
    }
    QFile::remove(m_dir.path() + QStringLiteral("/started.txt"));
    writeOffered("1.3\r\n");
    UpgradeProgram p = make();
    frmmain w(p);
    int ended = 0;
    QObject::connect(&w, &frmmain::ended, [&ended] { ++ended; });
    w.load();
    w.show();
    w.close();
    EXPECT_EQ(ended, 1);
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + QStringLiteral("/started.txt")));
}
