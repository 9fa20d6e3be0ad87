/*
 * Drives the upgrade program over real files in a temporary folder and checks both what it reports
 * and what it leaves on disk. A typical test writes setup.qv, an offered version text and the
 * executables, builds an UpgradeProgram with make(), then calls Locate before applyUpgrade, either
 * directly or through the window's load and its buttons. Messages go through a callback into
 * m_shown instead of onto the screen. A restart is seen through a shell script installed as the
 * main program, which writes started.txt for waitForStart to poll. The folder and the message list
 * are new for each test, so a loop inside a test has to reset them itself.
 */
#include "upgrade/frmmain.h"
#include "upgrade/upgradeprogram.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <ostream>

#include <sys/resource.h>
#include <unistd.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the namespace of
// QString, which these macros open when Qt is built with one. With it a failed comparison prints
// the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace corvalenupgrade;

namespace
{

// The messages break their lines with a bare carriage return. The expected texts are compared
// exactly, so a line feed here would make them fail.
const QString CR = QStringLiteral("\r");

// One call of the message callback, kept so that a test can compare text, title and icon after the
// fact.
struct Shown {
    QString text;
    QString title;
    Icon icon;
};

// A program folder (setup.qv, upgrade/) and an install folder (the executables), apart.
class UpgradeProgramTest : public ::testing::Test
{
protected:
    // mkpath creates missing parents too, so this makes home, home/upgrade and bin. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(program(QStringLiteral("upgrade")));
        QDir().mkpath(install(QString()));
    }

    // The relative name is simply appended, so an empty one gives the folder itself with a
    // trailing slash, the form in which make() hands both folders over.
    QString program(const QString& rel) const { return m_dir.path() + QStringLiteral("/home/") + rel; }
    QString install(const QString& rel) const { return m_dir.path() + QStringLiteral("/bin/") + rel; }

    // Creates the parent folders, then replaces the whole content. Permissions are only added:
    // writing over a file that is already executable with executable = false leaves it executable.
    static void write(const QString& path, const QByteArray& bytes, bool executable = false)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A fatal assertion returns from this helper only. The test is marked as failed, but its
        // body carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    // The marker tells a missing or unreadable file from an empty one, which reads as an empty
    // array. A comparison with expected bytes then fails showing "<missing>".
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // setup.qv with `count` elements, element 40 the installed version.
    void writeSetup(int count, const QString& installed)
    {
        // The first line is the element count and one element follows per line. With a count of 85
        // the file has 86 lines: 85, x1 to x39, the installed version, x41 to x85. A count below
        // 40 would leave the installed version out altogether.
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
        // The first echo truncates the file and the next two append, so a later run replaces the
        // record of an earlier one. The path is quoted for the shell because the temporary
        // folder's name may hold blanks.
        const QByteArray file = "\"" + QFile::encodeName(m_dir.path()) + "/started.txt\"";
        return "#!/bin/sh\necho " + tag + " > " + file + "\npwd >> " + file + "\necho \"$@\" >> " + file +
               "\n";
    }
    // The started program is a separate process, so its record is polled every 20 ms for up to 10
    // seconds. A record left by an earlier start would be accepted at once, so a test that starts
    // twice must remove started.txt in between. On a timeout the content is left as it was.
    bool waitForStart(QByteArray* content)
    {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const QByteArray c = read(m_dir.path() + QStringLiteral("/started.txt"));
            // The script writes three lines one after another. Waiting for the third newline
            // avoids comparing a half-written record, and "<missing>" counts as zero lines.
            if (c.count('\n') >= 3) {
                *content = c;
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }

    // The callback captures the fixture, so the object must not outlive the test. Every object
    // made in one test appends to the same m_shown.
    UpgradeProgram make()
    {
        return UpgradeProgram(program(QString()), install(QString()),
                              [this](const QString& text, const QString& title, Icon icon) {
                                  m_shown.append({text, title, icon});
                              });
    }

    // Deleted with its content when the fixture is destroyed. Some tests empty and rebuild the
    // path between cases, and the path itself stays the same.
    QTemporaryDir m_dir;
    // Messages in the order they came. Tests clear it after a step whose messages do not matter,
    // so that a size of 1 speaks for the next step alone.
    QList<Shown> m_shown;
};

} // namespace

// One row of the check's table. A negative count means that setup.qv is not written at all, and
// label2 is not compared when the result is NotDownloaded.
struct CheckCase {
    const char* what;
    int count;
    const char* installed;
    const char* offered; // nullptr: no version text at all
    UpgradeProgram::CheckResult result;
    const char* title; // the check's message, "" when none
    const char* label2;
};

// Locate runs once per row on a new object. refused() must be true for every result except Ready,
// whatever the reason for the refusal.
TEST_F(UpgradeProgramTest, TheCheckHasThreeOutcomesAndAnAbort)
{
    using R = UpgradeProgram::CheckResult;
    // Versions compare as decimal numbers, not part by part. 1.2105 is below 1.3, although 2105 is
    // more than 3, so that upgrade is Ready; 3.9 is above 3.10, which counts as 3.1, so that one
    // is TooOld. Forty elements are refused even though element 40, the version, is there and
    // still appears in the first label.
    const QList<CheckCase> cases = {
        {"equal versions", 85, "3.05", "3.05\r\n", R::Ready, "",
         "Ready to upgrade to version 3.05 of Corvalen Meet Manager."},
        {"newer offered", 85, " 1.2105 ", "1.3\r\nnotes follow\r\n", R::Ready, "",
         "Ready to upgrade to version 1.3 of Corvalen Meet Manager."},
        {"3.9 is above 3.10", 85, "3.9", "3.10\r\n", R::TooOld, "Operation cancelled",
         "Upgrade file too old."},
        // A first line that does not begin with a digit is no version at all.
        {"a page of text is no version", 85, "1.0", "<html>Not found</html>\r\n", R::NotDownloaded,
         "Aborted Upgrade", ""},
        {"exactly 40 elements", 40, "1.0", "1.3\r\n", R::SetupError, "Failed!",
         "Error in Corvalen Meet Manager Files"},
        {"no setup file", -1, "", "1.3\r\n", R::SetupError, "Failed!",
         "Error in Corvalen Meet Manager Files"},
        {"no version text", 85, "1.0", nullptr, R::NotDownloaded, "Aborted Upgrade", ""},
        {"empty version text", 85, "1.0", "", R::NotDownloaded, "Aborted Upgrade", ""},
        // A blank first line holds no version: it is not read as 0, "OLDER" than what is installed.
        {"one blank line", 85, "1.0", "\r\n", R::NotDownloaded, "Aborted Upgrade", ""},
        {"a first line of blanks", 85, "1.0", "  \t\r\n1.3\r\n", R::NotDownloaded, "Aborted Upgrade", ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A row may want either file absent, so whatever the row before wrote has to go first.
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
        // An empty title means that no message is expected. The ASSERT on the size comes before
        // at(0), which must not be called on an empty list.
        if (*c.title) {
            ASSERT_EQ(m_shown.size(), 1);
            EXPECT_EQ(m_shown.at(0).title, QString::fromLatin1(c.title));
            EXPECT_EQ(m_shown.at(0).icon, Icon::Critical);
        } else {
            EXPECT_TRUE(m_shown.isEmpty());
        }
        // The labels are part of the result only when there was a version to compare or a setup
        // error to show. The installed version is trimmed: " 1.2105 " shows as "Current Version:
        // 1.2105". Without setup.qv nothing follows the two blanks.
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
    // setup.qv still has only 40 elements here, so the text expected below also fixes the order of
    // the checks: a missing version text is reported before a faulty setup file.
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
    // Locate has already shown its own "too old" message. Clearing it lets the size of 1 below
    // count only what applyUpgrade shows.
    m_shown.clear();
    EXPECT_FALSE(p.applyUpgrade());
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).text, QStringLiteral("Cannot apply this upgrade."));
    EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Invalid Upgrade"));
    EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("old"));
    // Rotating the copies must not have begun either, so no first copy exists.
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen1.old"))));
}

TEST_F(UpgradeProgramTest, FourUpgradesKeepThreeCopiesNewestFirst)
{
    writeSetup(85, QStringLiteral("1.0"));
    write(install(QStringLiteral("corvalen")), "v1", true);
    // Each round pushes the copies down by one. After v2 the first copy is v1; after v3 the copies
    // are v2, v1; after v4 they are v3, v2, v1; after v5 they are v4, v3, v2 and v1 is dropped.
    // The offered numbers 2 to 5 are all above the installed 1.0, so every round is Ready.
    for (int v = 2; v <= 5; ++v) {
        writeOffered(QByteArray::number(v) + "\r\n");
        // Written without the executable bit on purpose of the check below: the installed program
        // must be executable even when the delivered file is not.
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
    // The main program and three copies. A fourth copy or a leftover staged file would raise the
    // count.
    EXPECT_EQ(QDir(install(QString())).entryList(QDir::Files).size(), 4);
}

// Files go to two places: corvalen into the install folder, the others into the program folder.
// Only the main program gets a copy of its old self; the old notes are simply replaced.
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
    // There was no earlier copy to push down, so the first upgrade yields corvalen1.old alone.
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen2.old"))));
    EXPECT_EQ(read(program(QStringLiteral("corvalennotes.txt"))), QByteArray("notes"));
    EXPECT_EQ(read(program(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\r\n"));
    EXPECT_EQ(read(program(QStringLiteral("corvalenupgrade.zip"))), QByteArray("PK"));
    // Without QDir::Hidden the listing passes over .hidden, and QDir::Files passes over sub, so
    // the two entries that stay do not upset this check.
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
    write(program(QStringLiteral("upgrade/corvalennotes.txt")), "1.3 notes");
    write(program(QStringLiteral("corvalenversion.txt")), "1.0\r\n");
    write(program(QStringLiteral("corvalennotes.txt")), "1.0 notes");
    // A folder where the files should go: neither can be put in place.
    QDir().mkpath(install(QStringLiteral("corvalen.upgrading/x")));
    // A file is staged beside its destination under its name plus ".upgrading". A folder of that
    // name blocks the staging, and the x inside keeps it from being removed as an empty folder or
    // replaced by a rename.
    QDir().mkpath(program(QStringLiteral("a.txt.upgrading/x")));

    UpgradeProgram p = make();
    ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
    m_shown.clear();
    EXPECT_FALSE(p.applyUpgrade());
    // Both names are there, in alphabetical order, so the first failure does not end the
    // collecting. The version and the notes are held back as well but are not listed, since
    // nothing was wrong with them.
    EXPECT_EQ(p.failedFiles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("corvalen")}));
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Upgrade Incomplete"));
    // It names the road that works: the start-up's check empties the upgrade folder.
    EXPECT_EQ(m_shown.at(0).text,
              QStringLiteral("The upgrade could not be completed. These files could not be put in place:") +
                  CR + CR + QStringLiteral("a.txt") + CR + QStringLiteral("corvalen") + CR + CR +
                  QStringLiteral("Corvalen Meet Manager will now re-start. Close any program that uses these "
                                 "files, then take the upgrade again (Check for Upgrade, or the upgrade file "
                                 "from the flash drive)."));
    // The old main program is in its place.
    EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("old main"));
    // The version and the notes stay in the upgrade folder; the program folder keeps the installed ones.
    EXPECT_EQ(read(program(QStringLiteral("corvalenversion.txt"))), QByteArray("1.0\r\n"));
    EXPECT_EQ(read(program(QStringLiteral("corvalennotes.txt"))), QByteArray("1.0 notes"));
    EXPECT_EQ(read(program(QStringLiteral("upgrade/corvalenversion.txt"))), QByteArray("1.3\r\n"));
    EXPECT_EQ(read(program(QStringLiteral("upgrade/corvalennotes.txt"))), QByteArray("1.3 notes"));
    // Staged copies of the version and the notes must be gone too, not only left unplaced.
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("corvalenversion.txt.upgrading"))));
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("corvalennotes.txt.upgrading"))));
}

// A file that cannot even be copied beside its place (a read-only install folder, a full disk, a
// folder in the way) stops the upgrade before anything moves: no copy rotated, no file placed, the
// upgrade folder keeps it all, and a second run with room completes.
TEST_F(UpgradeProgramTest, AFileThatCannotBeStagedStopsTheUpgradeBeforeAnythingMoves)
{
    // Three ways to make staging fail: the install folder refuses new files, a file size limit
    // cuts off the large program, or a folder holds the staging name of a.txt in the program
    // folder.
    enum class Block { ReadOnlyInstall, FullDisk, FolderInTheWay };
    const struct {
        const char* what;
        Block block;
        QStringList failed;
    } cases[] = {
        {"a read-only install folder", Block::ReadOnlyInstall, {QStringLiteral("corvalen")}},
        {"an install folder too full for the new program", Block::FullDisk, {QStringLiteral("corvalen")}},
        {"the other file cannot be staged", Block::FolderInTheWay, {QStringLiteral("a.txt")}},
    };
    // Every file and folder under the test's folder, with a digest of its bytes.
    const auto snapshot = [this] {
        // The iterator promises no order, so the lines are sorted before they are compared. Paths
        // are taken relative to the test's folder, and hidden entries count, so that a stray
        // staged file shows up. Permissions are not part of a line.
        QStringList all;
        QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            all << f.mid(m_dir.path().size()) + QLatin1Char(' ') +
                       (QFileInfo(f).isDir()
                            ? QStringLiteral("<folder>")
                            : QString::fromLatin1(
                                  QCryptographicHash::hash(read(f), QCryptographicHash::Sha1).toHex()));
        }
        all.sort();
        return all;
    };
    // 64 KiB is well above the 4096-byte limit set in the full-disk case, while the small text
    // files stay below it.
    const QByteArray newMain(64 * 1024, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Permission bits do not hold root back, so under root this case could not fail as it
        // should.
        if (c.block == Block::ReadOnlyInstall && geteuid() == 0) {
            std::cout << "skipped \"" << c.what << "\": root writes to any folder\n";
            continue;
        }
        // Each case starts from a bare folder. The install folder comes back through write(),
        // which creates missing parents.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(program(QStringLiteral("upgrade")));
        writeSetup(85, QStringLiteral("1.0"));
        writeOffered("1.3\r\n");
        write(install(QStringLiteral("corvalen")), "old main", true);
        write(install(QStringLiteral("corvalen1.old")), "older main", true);
        write(program(QStringLiteral("upgrade/corvalen")), newMain);
        write(program(QStringLiteral("upgrade/a.txt")), "a");
        write(program(QStringLiteral("upgrade/corvalennotes.txt")), "1.3 notes");
        write(program(QStringLiteral("corvalenversion.txt")), "1.0\r\n");
        write(program(QStringLiteral("corvalennotes.txt")), "1.0 notes");
        if (c.block == Block::FolderInTheWay)
            QDir().mkpath(program(QStringLiteral("a.txt.upgrading/x")));
        // Taken after the obstacle is laid and before the upgrade, so the obstacle itself is in
        // both snapshots and does not count as a change.
        const QStringList before = snapshot();

        UpgradeProgram p = make();
        ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
        m_shown.clear();
        // The permissions are kept to be put back. Read and execute stay, so the folder can still
        // be listed and entered, but nothing in it can be created, renamed or deleted.
        const QFileDevice::Permissions open = QFile::permissions(install(QString()));
        if (c.block == Block::ReadOnlyInstall)
            QFile::setPermissions(install(QString()), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        bool applied = true;
        if (c.block == Block::FullDisk) {
            // Room for the small files, not for the new main program.
            rlimit was{};
            getrlimit(RLIMIT_FSIZE, &was);
            rlimit full = was;
            // Only the soft limit is lowered. The hard limit stays as it was, which lets an
            // ordinary process raise the soft one again afterwards.
            full.rlim_cur = 4096;
            // Writing past the limit raises SIGXFSZ, whose default action ends the process.
            // Ignored, the write fails with an error that applyUpgrade can handle, as it would on
            // a full disk.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &full);
            applied = p.applyUpgrade();
            // The limit holds for the whole process, so it is lifted right after the call, before
            // the test writes anything else.
            setrlimit(RLIMIT_FSIZE, &was);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            applied = p.applyUpgrade();
        }
        // The second run below needs a writable install folder again. In the other two cases this
        // sets the permissions the folder already has.
        QFile::setPermissions(install(QString()), open);
        EXPECT_FALSE(applied);
        EXPECT_EQ(p.failedFiles(), c.failed);
        ASSERT_EQ(m_shown.size(), 1);
        EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Upgrade Incomplete"));
        // Equality over the whole tree covers the copies, the upgrade folder and any staged files,
        // which must have been cleaned up.
        EXPECT_EQ(snapshot(), before);

        // With room, a second run completes.
        QDir(program(QStringLiteral("a.txt.upgrading"))).removeRecursively();
        m_shown.clear();
        // Exactly one rotation must show in the end: "old main" becomes the first copy and "older
        // main" moves from first to second. A rotation during the failed run would have pushed
        // them further.
        UpgradeProgram again = make();
        ASSERT_EQ(again.Locate(), UpgradeProgram::CheckResult::Ready);
        EXPECT_TRUE(again.applyUpgrade());
        EXPECT_EQ(read(install(QStringLiteral("corvalen"))), newMain);
        EXPECT_EQ(read(install(QStringLiteral("corvalen1.old"))), QByteArray("old main"));
        EXPECT_EQ(read(install(QStringLiteral("corvalen2.old"))), QByteArray("older main"));
        EXPECT_EQ(read(program(QStringLiteral("a.txt"))), QByteArray("a"));
        EXPECT_EQ(read(program(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\r\n"));
        EXPECT_EQ(read(program(QStringLiteral("corvalennotes.txt"))), QByteArray("1.3 notes"));
    }
}

// A kill (or a power cut) at any step of Upgrade Now: the install folder holds a startable main
// program, the old or the new, at every instant, and a second run completes the upgrade.
TEST_F(UpgradeProgramTest, AnUpgradeInterruptedAtAnyStepNeverLeavesTheComputerWithoutItsProgram)
{
    // Thrown from the step callback to break off applyUpgrade between two steps. It carries no
    // data, since EXPECT_THROW looks only at its type.
    struct Killed {
    };
    // Rebuilds the same tree for every run, so that step n means the same point in each of them.
    // Without that, the step count taken first could not serve as the loop's bound.
    const auto prepare = [this] {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(program(QStringLiteral("upgrade")));
        QDir().mkpath(install(QString()));
        writeSetup(85, QStringLiteral("1.0"));
        writeOffered("1.3\r\n");
        write(install(QStringLiteral("corvalen")), "old main", true);
        write(install(QStringLiteral("corvalen1.old")), "older main", true);
        write(install(QStringLiteral("corvalen2.old")), "oldest main", true);
        write(program(QStringLiteral("upgrade/corvalen")), "new main", true);
        write(program(QStringLiteral("upgrade/a.txt")), "a");
        write(program(QStringLiteral("upgrade/corvalennotes.txt")), "1.3 notes");
        write(program(QStringLiteral("corvalenversion.txt")), "1.0\r\n");
        write(program(QStringLiteral("corvalennotes.txt")), "1.0 notes");
    };
    // The program must be a whole file, executable, and hold exactly the old or the new bytes; a
    // missing, half-written or non-executable one fails. The checks are not fatal, and the
    // argument tells which phase failed.
    const auto startable = [this](const char* when) {
        const QFileInfo main(install(QStringLiteral("corvalen")));
        EXPECT_TRUE(main.isFile() && main.isExecutable()) << when;
        const QByteArray bytes = read(main.filePath());
        EXPECT_TRUE(bytes == "old main" || bytes == "new main") << when << ": " << bytes.toStdString();
    };

    // The steps of a run that nobody stops.
    prepare();
    // applyUpgrade calls the given function at each of its steps. Counting the calls in a complete
    // run gives every point at which the later runs can be broken off.
    int steps = 0;
    {
        UpgradeProgram p = make();
        ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
        ASSERT_TRUE(p.applyUpgrade([&] {
            ++steps;
            startable("an uninterrupted run");
        }));
    }
    // Guards against an empty test: if the callback were not called, the loop below would have no
    // rounds and everything would pass.
    ASSERT_GT(steps, 6);

    for (int kill = 1; kill <= steps; ++kill) {
        SCOPED_TRACE(QStringLiteral("killed at step %1 of %2").arg(kill).arg(steps).toStdString());
        prepare();
        {
            UpgradeProgram p = make();
            ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
            int step = 0;
            // The state is checked before the throw, so the moment of the kill is covered as well.
            // With kill = 3 the callback returns twice and throws on its third call. The exception
            // must leave applyUpgrade uncaught, or the run would go on.
            EXPECT_THROW(p.applyUpgrade([&] {
                startable("the first run");
                if (++step == kill)
                    throw Killed();
            }),
                         Killed);
        }
        startable("after the kill");
        // The second run, as the director takes the upgrade again; a kill after the last step left
        // nothing to do (and no version text to offer).
        m_shown.clear();
        // A new object, because after a real kill only the files remain. Whatever the second run
        // needs to know it must find on disk.
        UpgradeProgram again = make();
        if (again.Locate() == UpgradeProgram::CheckResult::Ready) {
            EXPECT_TRUE(again.applyUpgrade([&] { startable("the second run"); }));
        } else {
            // Only a kill at the very last step may leave no upgrade to take. Any earlier one that
            // ends here means the version text was moved too soon, and the director could not
            // repeat the upgrade.
            EXPECT_EQ(kill, steps);
        }
        EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("new main"));
        EXPECT_TRUE(QFileInfo(install(QStringLiteral("corvalen"))).isExecutable());
        // However the two runs share the work, the first copy must be the program from before. A
        // second rotation after the new program was placed would put "new main" here.
        EXPECT_EQ(read(install(QStringLiteral("corvalen1.old"))), QByteArray("old main"));
        EXPECT_EQ(read(program(QStringLiteral("a.txt"))), QByteArray("a"));
        EXPECT_EQ(read(program(QStringLiteral("corvalennotes.txt"))), QByteArray("1.3 notes"));
        EXPECT_EQ(read(program(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\r\n"));
        EXPECT_TRUE(QDir(program(QStringLiteral("upgrade"))).entryList(QDir::Files).isEmpty());
        // The second run must also clear up or use what the broken-off one had staged, in both
        // folders.
        const QStringList left =
            QDir(install(QString())).entryList({QStringLiteral("*.upgrading")}, QDir::Files) +
            QDir(program(QString())).entryList({QStringLiteral("*.upgrading")}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
}

// The same upgrade taken again once the main program already is the new one (a run interrupted after
// it was put in place): the copies do not rotate, so corvalen1.old stays the program that ran before.
TEST_F(UpgradeProgramTest, TakingAnUpgradeAgainKeepsTheCopyOfTheProgramThatRanBefore)
{
    writeSetup(85, QStringLiteral("1.0"));
    writeOffered("1.3\r\n");
    // The installed and the delivered program have the same bytes, which is how this state differs
    // from a fresh upgrade. Rotating anyway would make "new main" the first copy and push "old
    // main" to the second.
    write(install(QStringLiteral("corvalen")), "new main", true);
    write(install(QStringLiteral("corvalen1.old")), "old main", true);
    write(program(QStringLiteral("upgrade/corvalen")), "new main", true);
    UpgradeProgram p = make();
    ASSERT_EQ(p.Locate(), UpgradeProgram::CheckResult::Ready);
    ASSERT_TRUE(p.applyUpgrade());
    EXPECT_EQ(read(install(QStringLiteral("corvalen"))), QByteArray("new main"));
    EXPECT_EQ(read(install(QStringLiteral("corvalen1.old"))), QByteArray("old main"));
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen2.old"))));
}

TEST_F(UpgradeProgramTest, TheMainProgramIsStartedMaximisedInTheProgramFolder)
{
    write(install(QStringLiteral("corvalen")), standIn("main"), true);
    // The object is destroyed at the end of this statement, so the started program has to live on
    // without it.
    ASSERT_TRUE(make().startMainProgram());
    QByteArray started;
    ASSERT_TRUE(waitForStart(&started));
    // The record holds the tag, the working folder and the arguments. The expected folder is in
    // canonical form because the temporary path may run through a symbolic link.
    EXPECT_EQ(started,
              "main\n" + QFile::encodeName(QDir(program(QString())).canonicalPath()) + "\n--maximized\n");
}

TEST_F(UpgradeProgramTest, TheWindowShowsTheCheckAndUpgradeNowInstallsAndRestarts)
{
    writeSetup(85, QStringLiteral("1.2105"));
    writeOffered("1.3\r\n");
    write(install(QStringLiteral("corvalen")), "old main", true);
    // The script is the new program here, so the tag "upgraded" in the record proves that the
    // restart ran the installed upgrade and not the old file.
    write(program(QStringLiteral("upgrade/corvalen")), standIn("upgraded"));

    UpgradeProgram p = make();
    frmmain w(p);
    int ended = 0;
    // Connected before load(), because load() itself can end the window when there is no usable
    // version.
    QObject::connect(&w, &frmmain::ended, [&ended] { ++ended; });
    w.load();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("UPGRADE FOR: Corvalen Meet Manager"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Current Version:  1.2105"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Ready to upgrade to version 1.3 of Corvalen Meet Manager."));
    // Widgets are looked up by object name, so these names are part of what the test relies on. A
    // lookup that finds nothing returns null.
    auto* upgrade = w.findChild<QPushButton*>(QStringLiteral("CmdUpgrade"));
    ASSERT_TRUE(upgrade->isEnabled());
    EXPECT_EQ(upgrade->text(), QStringLiteral("&Upgrade Now"));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("CmdExit"))->text(), QStringLiteral("E&xit"));

    // The click runs its handler before it returns, so the count and the files can be checked
    // without an event loop.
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
    // Exit also starts the main program, so a refused upgrade still brings the user back to it.
    // The tag "same" shows that the program was not replaced.
    w.findChild<QPushButton*>(QStringLiteral("CmdExit"))->click();
    EXPECT_EQ(ended, 1);
    QByteArray started;
    ASSERT_TRUE(waitForStart(&started));
    EXPECT_TRUE(started.startsWith("same\n"));
}

// A version file of one blank line (what a check without an answer writes) aborts at once: no
// "OLDER" refusal, the main program started again, nothing moved.
TEST_F(UpgradeProgramTest, ABlankVersionLineAbortsAndMovesNothing)
{
    writeSetup(85, QStringLiteral("1.0"));
    writeOffered("\r\n");
    write(install(QStringLiteral("corvalen")), standIn("restarted"), true);
    write(program(QStringLiteral("upgrade/corvalen")), "new main");
    UpgradeProgram p = make();
    frmmain w(p);
    int ended = 0;
    QObject::connect(&w, &frmmain::ended, [&ended] { ++ended; });
    // No button is pressed in this test: load() alone shows the message, starts the main program
    // and ends the window.
    w.load();
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Aborted Upgrade"));
    QByteArray started;
    ASSERT_TRUE(waitForStart(&started));
    EXPECT_TRUE(started.startsWith("restarted\n"));
    EXPECT_EQ(read(program(QStringLiteral("upgrade/corvalen"))), QByteArray("new main"));
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen1.old"))));
}

// Some editors begin the version file with a byte-order mark: the version after it is installed. A
// first line that does not begin with a digit aborts as a blank one does.
TEST_F(UpgradeProgramTest, AByteOrderMarkBeforeTheVersionIsPassedOverAndALetterAborts)
{
    // The first literal is split after the mark because a hex escape takes every hex digit that
    // follows, so "\xBF1" would be read as one escape. A blank or a v is no hex digit, so the
    // other rows need no split.
    const struct {
        const char* what;
        QByteArray offered;
        bool installs;
    } cases[] = {
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "1.3\r\n",
         true},
        {"a byte-order mark and blanks", "\xEF\xBB\xBF  1.3\r\n", true},
        {"a letter first", "v1.3\r\n", false},
        {"a byte-order mark, then a letter", "\xEF\xBB\xBFv1.3\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This also removes started.txt from the row before, which waitForStart would otherwise
        // take for the new start.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(program(QStringLiteral("upgrade")));
        writeSetup(85, QStringLiteral("1.2105"));
        writeOffered(c.offered);
        write(install(QStringLiteral("corvalen")), standIn("old"), true);
        write(program(QStringLiteral("upgrade/corvalen")), standIn("new"));
        m_shown.clear();
        UpgradeProgram p = make();
        frmmain w(p);
        int ended = 0;
        QObject::connect(&w, &frmmain::ended, [&ended] { ++ended; });
        w.load();
        if (c.installs) {
            EXPECT_TRUE(m_shown.isEmpty());
            // trimmed() strips blanks but not a byte-order mark, so this equality shows that the
            // mark is gone. The texts below are simplified because blanks before the version may
            // be carried into them.
            EXPECT_EQ(p.offeredVersion().trimmed(), QStringLiteral("1.3"));
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label2"))->text().simplified(),
                      QStringLiteral("Ready to upgrade to version 1.3 of Corvalen Meet Manager."));
            w.findChild<QPushButton*>(QStringLiteral("CmdUpgrade"))->click();
            ASSERT_EQ(m_shown.size(), 1);
            EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Successful Upgrade"));
            EXPECT_TRUE(m_shown.at(0).text.simplified().startsWith(
                QStringLiteral("Corvalen Meet Manager has been upgraded to version 1.3.")));
            EXPECT_EQ(read(install(QStringLiteral("corvalen"))), standIn("new"));
            EXPECT_EQ(read(install(QStringLiteral("corvalen1.old"))), standIn("old"));
        } else {
            ASSERT_EQ(m_shown.size(), 1);
            EXPECT_EQ(m_shown.at(0).title, QStringLiteral("Aborted Upgrade"));
            EXPECT_EQ(read(program(QStringLiteral("upgrade/corvalen"))), standIn("new"));
            EXPECT_EQ(read(install(QStringLiteral("corvalen"))), standIn("old"));
            EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen1.old"))));
        }
        // Both roads end the window exactly once: through the button when the version is good,
        // inside load() when it is not.
        EXPECT_EQ(ended, 1);
        QByteArray started;
        ASSERT_TRUE(waitForStart(&started));
        EXPECT_TRUE(started.startsWith(c.installs ? "new\n" : "old\n"));
    }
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
        // All three lines must be written before the record is removed below. Otherwise a late
        // append from the script could create it again and look like a second start.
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
    // A program started by mistake would need a moment to write its record, so the absence is
    // checked only after a pause.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + QStringLiteral("/started.txt")));
}
