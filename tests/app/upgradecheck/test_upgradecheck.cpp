/*
 * Exercises the upgrade from the version check to the installed files, with a local HTTPS server
 * as the upgrade source and a host that records its calls. UpgradeCheck fetches or is given an
 * archive, verifies its signature, unpacks it into the upgrade folder and asks the host to close,
 * start the upgrade program and end; the flash-drive tests then run UpgradeProgram on that same
 * folder. Scripted prompts supply the answers and keep the messages for later comparison. Extra
 * certificates and the meet state are shared by the whole process, so the fixture sets them before
 * each test.
 */
#include "app/upgradecheck.h"
#include "app/upgradesignature.h"
#include "platform/http.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "support/localhttpsserver.h"
#include "support/programfoldertest.h"
#include "support/rawzip.h"
#include "support/scriptedprompts.h"
#include "support/signingkey.h"
#include "support/testpaths.h"
#include "upgrade/upgradeprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by the namespace of its argument, so it has to stand in Qt's namespace,
// which these macros open when Qt was built with one. It makes a failed comparison show the text
// of a QString.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace
{

// The messages break their lines with a lone carriage return, and the tests compare them character
// for character.
const QString CR = QStringLiteral("\r");

// Notes each call in order and carries none of them out, so a test can compare the whole sequence
// of a hand-over, or show where it stopped. The start always reports success; a test that needs a
// failure has to cause it earlier.
class RecordingHost final : public UpgradeHost
{
public:
    void saveSetup() override { steps.append(QStringLiteral("save")); }
    void closeDatabaseAndWindows() override { steps.append(QStringLiteral("close")); }
    bool startDetached(const QString& program, const QString& folder) override
    {
        steps.append(QStringLiteral("start ") + program);
        // Kept apart from the steps because the folder is compared as a directory and not as text.
        workingFolder = folder;
        return true;
    }
    void endProgram() override { steps.append(QStringLiteral("end")); }

    QStringList steps;
    QString workingFolder;
};

// Gives "<missing>" for a file that cannot be opened, which no test writes as content, so absent
// and empty stay distinct.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first, so tests can name paths such as stick/ or upgrade/ that do not
// exist yet.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// The last value is the entry's Unix mode, here a regular file without any execute bit; a later
// test expects the unpacked corvalen to be executable all the same. This set is enough for an
// upgrade from the server, but the manual path refuses it for lack of a version text. It must stay
// above VersionedUpgrade, which is built from it during start-up.
const QList<RawZipEntry> GoodUpgrade = {
    {QStringLiteral("corvalen"), QByteArray("new main program"), 0100644},
    {QStringLiteral("corvalennotes.txt"), QByteArray("1.3 notes\r\n"), 0100644},
};
// The same carrying its own version text, as the maker's signing tool requires.
const QList<RawZipEntry> VersionedUpgrade =
    GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"), QByteArray("1.3\r\n"), 0100644}};

// Keeps three places apart: home() is the program folder, where the upgrade folder appears;
// m_install holds the installed programs; m_work holds archives under construction and the files
// of the flash drive. A test can therefore tell unpacked files from installed ones.
class UpgradeCheckTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_prompts.install();
        QString why;
        // The skip returns from this function only. A derived SetUp carries on after it and has to
        // ask IsSkipped itself.
        if (!m_server.start(&why))
            GTEST_SKIP() << "no local HTTPS server: " << why.toStdString();
        // The server's certificate comes from a test authority the system does not know; without
        // this line each request would fail and count as no connection.
        Http::setExtraCaCertificates({LocalHttpsServer::caCertificate()});
        meetState().ProgramFolder = home();
        meetState().BasePath = home();
        // An installed upgrade program with known content: tests read it back to see whether it
        // was replaced, and the hand-over needs it to be there.
        writeFile(install(QStringLiteral("UpgradeCorvalen")), "old upgrade program", true);
    }
    void TearDown() override
    {
        // The list of extra certificates is static in Http and would otherwise stay in force for
        // later tests. GoogleTest runs TearDown after a skipped SetUp too.
        Http::setExtraCaCertificates({});
        ProgramFolderTest::TearDown();
    }

    QString install(const QString& name) const { return m_install.path() + QLatin1Char('/') + name; }
    QString upgrade(const QString& name) const { return path(QStringLiteral("upgrade/") + name); }

    UpgradeSettings settings() const
    {
        UpgradeSettings s;
        // One address is given without a closing slash and the other with one. The tests expect
        // /dist/corvalenversion.txt from the first and /corvalen/corvalenversion.txt from the
        // second, so both forms have to join correctly.
        s.productionBase = m_server.baseAddress();
        s.testBase = m_server.baseAddress() + QStringLiteral("/");
        s.publicKey = m_maker.publicKey();
        s.installFolder = m_install.path();
        return s;
    }

    // Builds in one fixed file that the next call overwrites, and returns the bytes. Callers sign
    // and publish those bytes, so the signature matches what the server sends.
    QByteArray archive(const QList<RawZipEntry>& entries)
    {
        const QString file = m_work.path() + QStringLiteral("/built.zip");
        EXPECT_TRUE(writeRawZip(file, entries));
        return readAll(file);
    }

    // Puts a version text and an archive with its signature on the server.
    void publish(const QByteArray& version, const QByteArray& zip, const QByteArray& signature,
                 const QString& folder = QStringLiteral("/dist"))
    {
        m_server.setAnswer(folder + QStringLiteral("/corvalenversion.txt"), version);
        m_server.setAnswer(folder + QStringLiteral("/corvalenupgrade.zip"), zip);
        // Null and empty differ here: a null signature sets no answer, while an empty one would be
        // published as an empty file. A signature published earlier stays on the server, so a test
        // that wants none has to remove it first.
        if (!signature.isNull())
            m_server.setAnswer(folder + QStringLiteral("/corvalenupgrade.zip.sig"), signature);
    }

    // Looks for "end" instead of demanding an empty list, because the setup may already have been
    // saved when an upgrade is refused. The old upgrade program must be untouched and no new main
    // program may lie in the upgrade folder.
    void expectNotHandedOver(const RecordingHost& host)
    {
        EXPECT_FALSE(host.steps.contains(QStringLiteral("end")));
        EXPECT_EQ(readAll(install(QStringLiteral("UpgradeCorvalen"))), QByteArray("old upgrade program"));
        EXPECT_FALSE(QFileInfo::exists(upgrade(QStringLiteral("corvalen"))));
    }

    LocalHttpsServer m_server;
    SigningKey m_maker;
    QTemporaryDir m_install;
    QTemporaryDir m_work;
    // In this mode the tests let messages come without announcing them and inspect the collected
    // list afterwards.
    ScriptedPrompts m_prompts{ScriptedPrompts::Mode::Lenient};
    RecordingHost m_host;
};

} // namespace

TEST_F(UpgradeCheckTest, ANewerSignedArchiveIsUnpackedAndHandedOver)
{
    QList<RawZipEntry> entries = GoodUpgrade;
    // The archive may bring a newer upgrade program under this name; the check installs it before
    // the hand-over.
    entries.append({QStringLiteral("NEWUpgradeCorvalen"), QByteArray("new upgrade program"), 0100755});
    const QByteArray zip = archive(entries);
    publish("1.3\n", zip, m_maker.sign(zip));
    m_prompts.answerTitled(QStringLiteral("Reminder - NEW FREE UPGRADE"), vb::Yes);
    // Left over from an earlier run: the check has to empty the upgrade folder before it fills it.
    writeFile(upgrade(QStringLiteral("stale.txt")), "from an earlier check");

    UpgradeCheck check(m_host, settings());
    check.GETVERSION();

    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::HandedOver);
    EXPECT_EQ(check.DownloadedVersion(), QStringLiteral("1.3"));
    // The order matters: the offer comes first, and the second notice only once the user has said
    // Yes.
    ASSERT_EQ(m_prompts.titles(), (QStringList{QStringLiteral("Reminder - NEW FREE UPGRADE"),
                                               QStringLiteral("Ready to Apply Upgrade")}));
    EXPECT_EQ(
        m_prompts.messages().at(0).text,
        QStringLiteral("A new Maintenance Upgrade is available for Corvalen.") + CR + CR +
            QStringLiteral("Version 1.3 is available now.") + CR + CR +
            QStringLiteral("New features and/or program corrections have been made that will NOT affect any "
                           "data compatibility.") +
            CR + CR + QStringLiteral("   READY TO UPGRADE NOW?"));
    EXPECT_EQ(m_prompts.messages().at(0).style, vb::YesNo + vb::Information);
    // Each busy display that was begun has also been ended, so the program is not left looking
    // busy.
    EXPECT_EQ(m_prompts.busyDepth(), 0);

    // The version text alone decides whether anything more is fetched; the archive and then its
    // signature follow after the Yes.
    EXPECT_EQ(m_server.requestedPaths(), (QStringList{QStringLiteral("/dist/corvalenversion.txt"),
                                                      QStringLiteral("/dist/corvalenupgrade.zip"),
                                                      QStringLiteral("/dist/corvalenupgrade.zip.sig")}));
    // The check saves the answer with a line end of its own added, so "1.3\n" becomes "1.3\n\r\n".
    // With no answer the file holds just "\r\n", a form that other tests look for.
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\n\r\n"));
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalen"))), QByteArray("new main program"));
    // The entry was stored with mode 0100644, so the execute permission must have been added while
    // unpacking.
    EXPECT_TRUE(QFileInfo(upgrade(QStringLiteral("corvalen"))).isExecutable());
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalennotes.txt"))), QByteArray("1.3 notes\r\n"));
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalenupgrade.zip"))), zip);
    EXPECT_FALSE(QFileInfo::exists(upgrade(QStringLiteral("stale.txt"))));

    // The newer upgrade program is in place, the one it replaced beside it.
    EXPECT_EQ(readAll(install(QStringLiteral("UpgradeCorvalen"))), QByteArray("new upgrade program"));
    EXPECT_TRUE(QFileInfo(install(QStringLiteral("UpgradeCorvalen"))).isExecutable());
    EXPECT_EQ(readAll(install(QStringLiteral("oldUpgradeCorvalen"))), QByteArray("old upgrade program"));
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("NEWUpgradeCorvalen"))));

    // The whole sequence is compared: the setup is saved while the database is still open, and the
    // program ends only after the upgrade program has been started from the install folder.
    EXPECT_EQ(m_host.steps,
              (QStringList{QStringLiteral("save"), QStringLiteral("close"),
                           QStringLiteral("start ") + install(QStringLiteral("UpgradeCorvalen")),
                           QStringLiteral("end")}));
    // Compared as QDir, so a closing slash makes no difference.
    EXPECT_EQ(QDir(m_host.workingFolder), QDir(home()));
    EXPECT_FALSE(meetState().UseTestUpgradeSource);
}

// One row of the refusal table: what the server offers and what must come of it. Rows are filled
// by position, so the order of the fields matters.
struct Refusal {
    const char* what;
    QList<RawZipEntry> entries;
    enum { Good, WrongKey, NoSignature, Damaged } signature;
    UpgradeCheck::Outcome outcome;
    // The titles of the messages in their order. The tests index into the list: 0 is the offer, 1
    // gives the reason and 2 is the closing failure message.
    QStringList titles;
    const char* firstReason; // a piece of the message that says why
};

// The upgrade source's version text saved with a byte-order mark offers the version after it.
TEST_F(UpgradeCheckTest, AVersionTextWithAByteOrderMarkOffersTheVersionAfterIt)
{
    const QByteArray zip = archive(GoodUpgrade);
    // The literal is split after the mark because a hex escape takes in as many hex digits as
    // follow; unsplit, \xBF would swallow the 99.
    publish("\xEF\xBB\xBF"
            "99.5\r\n",
            zip, m_maker.sign(zip));
    // Declining is enough here, since the test is about the version shown in the offer.
    m_prompts.answerTitled(QStringLiteral("Reminder - NEW FREE UPGRADE"), vb::No);
    UpgradeCheck check(m_host, settings());
    check.GETVERSION();
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::Declined);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_TRUE(m_prompts.messages().at(0).text.contains(QLatin1String("Version 99.5 is available now.")))
        << m_prompts.messages().at(0).text.toStdString();
}

TEST_F(UpgradeCheckTest, BadSignaturesAndHostileEntriesAreRefusedWithTheirMessages)
{
    // Each hostile list starts from the good entries, so it is the one added entry that causes the
    // refusal.
    QList<RawZipEntry> parent = GoodUpgrade;
    parent.append({QStringLiteral("../x"), QByteArray("escaped")});
    QList<RawZipEntry> nested = GoodUpgrade;
    nested.append({QStringLiteral("templates/zarnx.json"), QByteArray("{}")});
    QList<RawZipEntry> link = GoodUpgrade;
    // The mode 0120777 marks a symbolic link in Unix terms, and the content is then its target.
    link.append({QStringLiteral("corvalen.lnk"), QByteArray("/bin/sh"), 0120777});
    const QString offer = QStringLiteral("Reminder - NEW FREE UPGRADE");
    // A failed check of the signature and a failed unpacking both end in "Failed!" but differ in
    // the message before it, whose title is empty for the unpacking.
    const QStringList notVerified{offer, QStringLiteral("Upgrade Not Verified"), QStringLiteral("Failed!")};
    const QStringList unzipFailed{offer, QString(), QStringLiteral("Failed!")};
    using O = UpgradeCheck::Outcome;
    const QList<Refusal> cases = {
        {"signed with another key", GoodUpgrade, Refusal::WrongKey, O::NotVerified, notVerified,
         "does not match"},
        {"no signature", GoodUpgrade, Refusal::NoSignature, O::NotVerified, notVerified, "no signature"},
        {"damaged signature", GoodUpgrade, Refusal::Damaged, O::NotVerified, notVerified, "damaged"},
        {"a ../ entry", parent, Refusal::Good, O::UnzipFailed, unzipFailed, "\"../x\" leaves its folder"},
        {"an entry in a folder", nested, Refusal::Good, O::UnzipFailed, unzipFailed, "not at the root"},
        {"a link entry", link, Refusal::Good, O::UnzipFailed, unzipFailed, "is a link"},
    };
    // A proper key that made a proper signature, only not the one whose public half the settings
    // hold.
    SigningKey stranger;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompts.messages().clear();
        // The host is shared by the rows, so the steps of the row before have to go.
        m_host.steps.clear();
        // publish leaves an old signature standing when it is given none. Without this line the
        // "no signature" row would be served the one from the row before and fail for another
        // reason.
        m_server.removeAnswer(QStringLiteral("/dist/corvalenupgrade.zip.sig"));
        const QByteArray zip = archive(c.entries);
        QByteArray signature;
        switch (c.signature) {
        case Refusal::Good:
            signature = m_maker.sign(zip);
            break;
        case Refusal::WrongKey:
            signature = stranger.sign(zip);
            break;
        case Refusal::NoSignature:
            // The signature stays null, which publish takes as "set no answer", and the server
            // then has no such file.
            break;
        case Refusal::Damaged:
            signature = "not a signature";
            break;
        }
        publish("1.3\r\n", zip, signature);
        m_prompts.answerTitled(offer, vb::Yes);

        UpgradeCheck check(m_host, settings());
        check.GETVERSION();

        EXPECT_EQ(check.lastOutcome(), c.outcome);
        ASSERT_EQ(m_prompts.titles(), c.titles);
        EXPECT_TRUE(m_prompts.messages().at(1).text.contains(QLatin1String(c.firstReason)))
            << m_prompts.messages().at(1).text.toStdString();
        if (c.outcome == O::NotVerified) {
            EXPECT_EQ(m_prompts.messages().at(2).text,
                      QStringLiteral("Error download or unzipping your download file. ") + CR + CR +
                          QStringLiteral("Download again and repeat this procedure."));
            // An archive that failed its signature check must not stay on disk, where it could be
            // taken for a verified one.
            EXPECT_FALSE(QFileInfo::exists(upgrade(QStringLiteral("corvalenupgrade.zip"))));
        } else {
            EXPECT_EQ(m_prompts.messages().at(2).text,
                      QStringLiteral("Error trying to unzip the backup file.") + CR + CR +
                          QStringLiteral("Download again and repeat this procedure."));
        }
        EXPECT_EQ(m_prompts.messages().at(2).style, vb::OKOnly + vb::Critical);
        expectNotHandedOver(m_host);
        // The good entries stand before the bad one in each archive. Finding neither of them here
        // shows that one bad entry refuses the archive as a whole, not just itself.
        EXPECT_FALSE(QFileInfo::exists(upgrade(QStringLiteral("corvalennotes.txt"))));
        // From the upgrade folder, "../x" would have landed here, in the program folder.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x"))));
        // No folder may have been made for the nested entry either; hidden ones are listed as
        // well.
        EXPECT_EQ(
            QDir(path(QStringLiteral("upgrade"))).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
        EXPECT_EQ(m_prompts.busyDepth(), 0);
    }
}

TEST_F(UpgradeCheckTest, AnOlderOrEqualVersionIsNotOfferedAndTheButtonSaysSo)
{
    // The running version is 1.2105. The first text, 1.21, counts as 1.2100 and is older; the
    // second is equal, and carries no line end. Neither may be offered.
    for (const QByteArray& offered : {QByteArray("1.21\r\n"), QByteArray("1.2105")}) {
        SCOPED_TRACE(offered.constData());
        m_prompts.messages().clear();
        // The archive goes out unsigned, which does no harm: it must never be requested.
        publish(offered, archive(GoodUpgrade), QByteArray());
        UpgradeCheck check(m_host, settings());
        check.GETVERSION();
        EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::Current);
        EXPECT_TRUE(m_prompts.messages().empty());
        // The same result is silent from the start-up check but gets an answer when the user asked
        // for it with the button.
        check.Command1();
        ASSERT_EQ(m_prompts.messages().size(), 1u);
        EXPECT_EQ(m_prompts.messages().at(0).text,
                  QStringLiteral("You already have the latest version available."));
        EXPECT_EQ(m_prompts.messages().at(0).title, QString());
    }
    EXPECT_FALSE(m_server.requestedPaths().contains(QStringLiteral("/dist/corvalenupgrade.zip")));
    EXPECT_TRUE(m_host.steps.isEmpty());
}

TEST_F(UpgradeCheckTest, NoAnswerAnErrorPageOrAnUntrustedServerIsNoConnection)
{
    const QString unable = QStringLiteral("Unable to connect to web site for possible upgrade...");
    UpgradeCheck check(m_host, settings());
    check.Command1(); // the server has no version text: 404
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NoConnection);
    EXPECT_EQ(m_prompts.titles(), QStringList{QString()});
    EXPECT_EQ(m_prompts.messages().at(0).text, unable);
    // Even without an answer the version file is written, holding only the line end that the check
    // adds.
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalenversion.txt"))), QByteArray("\r\n"));

    m_prompts.messages().clear();
    // A page delivered successfully but holding no version counts like a missing answer, so it
    // brings one message and no offer.
    publish("<html>Maintenance</html>", QByteArray(), QByteArray());
    check.GETVERSION();
    EXPECT_EQ(m_prompts.messages().size(), 1u);

    // A server whose certificate the program cannot verify is not believed.
    m_prompts.messages().clear();
    publish("9.9", QByteArray(), QByteArray());
    // Taking the test authority away makes the server's certificate unverifiable. The 9.9 on offer
    // is newer than the running version, so an offer would appear if the answer were believed.
    Http::setExtraCaCertificates({});
    check.GETVERSION();
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NoConnection);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages().at(0).text, unable);
}

TEST_F(UpgradeCheckTest, OnlyTheMainComputerChecksOrInstalls)
{
    // At this level the computer does not count as the main one. The check then stays silent,
    // while the three commands each answer "Not Allowed".
    meetState().NetworkUserLevel = 3;
    publish("1.3", archive(GoodUpgrade), QByteArray());
    UpgradeCheck check(m_host, settings());
    check.GETVERSION();
    EXPECT_TRUE(m_prompts.messages().empty());
    check.Command1();
    check.mnuupdate();
    check.UPGRADEManual();
    EXPECT_EQ(m_prompts.titles(), (QStringList{QStringLiteral("Not Allowed"), QStringLiteral("Not Allowed"),
                                               QStringLiteral("Not Allowed")}));
    // The refusal comes before any work: nothing is requested and not even the upgrade folder is
    // created.
    EXPECT_TRUE(m_server.requestedPaths().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("upgrade"))));
}

TEST_F(UpgradeCheckTest, TheTestSourceServesOneCheckAndDecliningDownloadsNothing)
{
    // The test source is served from /corvalen and the production source from /dist, so the
    // requested path shows which of them was used.
    publish("2.0", archive(GoodUpgrade), QByteArray(), QStringLiteral("/corvalen"));
    m_prompts.answerTitled(QStringLiteral("Reminder - NEW FREE UPGRADE"), vb::No);
    meetState().UseTestUpgradeSource = true;
    UpgradeCheck check(m_host, settings());
    check.GETVERSION();
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::Declined);
    EXPECT_EQ(m_server.requestedPaths(), QStringList{QStringLiteral("/corvalen/corvalenversion.txt")});
    // The flag holds for a single check: GETVERSION clears it, and the next check goes back to the
    // production source.
    EXPECT_FALSE(meetState().UseTestUpgradeSource);
    EXPECT_TRUE(m_host.steps.isEmpty());
}

TEST_F(UpgradeCheckTest, TheManualPathTakesASignedArchiveFromDisk)
{
    QList<RawZipEntry> entries = VersionedUpgrade;
    // Put in to show the difference from the download path, which would install it: here the
    // archive carries a newer upgrade program and the installed one still stays.
    entries.append({QStringLiteral("NEWUpgradeCorvalen"), QByteArray("new upgrade program"), 0100755});
    const QByteArray zip = archive(entries);
    // Upper and lower case in the name are ignored, so this spelling passes where a really
    // different name is refused.
    const QString chosen = m_work.path() + QStringLiteral("/stick/CorvalenUpgrade.ZIP");
    writeFile(chosen, zip);
    // The signature may be base64 text with a line end, as here, or the raw bytes, as in the tests
    // that write the result of sign directly.
    writeFile(chosen + QStringLiteral(".sig"), m_maker.sign(zip).toBase64() + "\n");
    m_prompts.answerOpenFile(chosen);

    UpgradeCheck check(m_host, settings());
    EXPECT_TRUE(check.UPGRADEManual());
    EXPECT_EQ(m_prompts.titles(), (QStringList{QString(), QStringLiteral("Ready to Apply Upgrade")}));
    EXPECT_EQ(
        m_prompts.messages().at(0).text,
        QStringLiteral("Locate the Corvalen upgrade file called corvalenupgrade.zip. ") + CR + CR +
            QStringLiteral("This file can be manually downloaded by another computer onto a flash drive and "
                           "then brought to this computer for upgrading."));
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalen"))), QByteArray("new main program"));
    // The manual path neither saves the setup nor replaces the upgrade program.
    EXPECT_EQ(readAll(install(QStringLiteral("UpgradeCorvalen"))), QByteArray("old upgrade program"));
    EXPECT_EQ(m_host.steps,
              (QStringList{QStringLiteral("close"),
                           QStringLiteral("start ") + install(QStringLiteral("UpgradeCorvalen")),
                           QStringLiteral("end")}));
    EXPECT_TRUE(m_server.requestedPaths().isEmpty());
}

TEST_F(UpgradeCheckTest, TheManualPathRefusesOtherNamesUnsignedFilesAndCancels)
{
    const QByteArray zip = archive(GoodUpgrade);
    // The "(1)" alone makes the refusal; the signature beside the file is good. The name is
    // therefore judged before the content.
    const QString renamed = m_work.path() + QStringLiteral("/corvalenupgrade(1).zip");
    writeFile(renamed, zip);
    writeFile(renamed + QStringLiteral(".sig"), m_maker.sign(zip));
    UpgradeCheck check(m_host, settings());

    m_prompts.answerOpenFile(renamed);
    EXPECT_FALSE(check.UPGRADEManual());
    EXPECT_EQ(m_prompts.titles(), (QStringList{QString(), QStringLiteral("Reminder")}));
    EXPECT_EQ(m_prompts.messages().at(1).text, QStringLiteral("File name must be  CORVALENUPGRADE.ZIP"));

    m_prompts.messages().clear();
    // No file has been scripted this time, which acts as a cancelled dialog: the instruction is
    // shown and nothing follows it.
    EXPECT_FALSE(check.UPGRADEManual());
    EXPECT_EQ(m_prompts.messages().size(), 1u);

    m_prompts.messages().clear();
    // The name is right and the folder is a different one, so no .sig lies beside the file. This
    // archive also has no version text, yet the result is NotVerified: the signature is examined
    // first.
    const QString unsigned_ = m_work.path() + QStringLiteral("/other/corvalenupgrade.zip");
    writeFile(unsigned_, zip);
    m_prompts.answerOpenFile(unsigned_);
    EXPECT_FALSE(check.UPGRADEManual());
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NotVerified);
    EXPECT_EQ(m_prompts.titles(),
              (QStringList{QString(), QStringLiteral("Upgrade Not Verified"), QStringLiteral("Failed!")}));
    expectNotHandedOver(m_host);
    EXPECT_TRUE(m_host.steps.isEmpty());
}

TEST_F(UpgradeCheckTest, AFailedReplacementOfTheUpgradeProgramStopsTheHandOver)
{
    QList<RawZipEntry> entries = GoodUpgrade;
    entries.append({QStringLiteral("NEWUpgradeCorvalen"), QByteArray("new upgrade program"), 0100755});
    const QByteArray zip = archive(entries);
    publish("1.3", zip, m_maker.sign(zip));
    // A folder in the way of the new copy.
    QDir().mkpath(install(QStringLiteral("NEWUpgradeCorvalen/busy")));

    UpgradeCheck check(m_host, settings());
    // Calling UPGRADE directly skips the version check and its offer, so the only title below is
    // the failure itself.
    EXPECT_FALSE(check.UPGRADE());
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::ReplaceFailed);
    EXPECT_EQ(m_prompts.titles(), QStringList{QStringLiteral("Upgrade Stopped")});
    EXPECT_EQ(readAll(install(QStringLiteral("UpgradeCorvalen"))), QByteArray("old upgrade program"));
    // The save comes before the replacement and the close after it. When the replacement fails,
    // the database and windows are still open and the user can go on working.
    EXPECT_EQ(m_host.steps, QStringList{QStringLiteral("save")});
}

TEST_F(UpgradeCheckTest, AnArchiveWithoutTheMainProgramOrAMissingUpgradeProgramStartsNothing)
{
    // Properly signed and unpacked, but with no entry named corvalen: a good signature alone does
    // not make an archive usable.
    const QByteArray zip = archive({{QStringLiteral("readme.txt"), QByteArray("x")}});
    publish("1.3", zip, m_maker.sign(zip));
    UpgradeCheck check(m_host, settings());
    EXPECT_FALSE(check.UPGRADE());
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NoMainProgram);
    EXPECT_EQ(m_prompts.titles(),
              (QStringList{QStringLiteral("Ready to Apply Upgrade"), QStringLiteral("Failed!")}));

    m_prompts.messages().clear();
    const QByteArray good = archive(GoodUpgrade);
    publish("1.3", good, m_maker.sign(good));
    // Now the archive is complete, but the program that would install it is gone from the install
    // folder.
    QFile::remove(install(QStringLiteral("UpgradeCorvalen")));
    EXPECT_FALSE(check.UPGRADE());
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NoUpgradeProgram);
    // The steps were not cleared between the two runs, so there is one "save" from each. Neither
    // run got as far as closing or starting anything.
    EXPECT_EQ(m_host.steps, (QStringList{QStringLiteral("save"), QStringLiteral("save")}));
}

TEST_F(UpgradeCheckTest, TheMakersSigningToolMakesSignaturesTheProgramAccepts)
{
    // The scripts are found relative to the fixture folder that is compiled in; cleanPath resolves
    // the "..".
    const QString tools = QDir::cleanPath(QStringLiteral(CORVALEN_FIXTURES "/../../tools"));
    const QString key = m_work.path() + QStringLiteral("/maker.pem");
    QProcess keygen;
    keygen.start(QStringLiteral("bash"), {tools + QStringLiteral("/upgrade-keygen.sh"), key});
    ASSERT_TRUE(keygen.waitForFinished(30000));
    ASSERT_EQ(keygen.exitCode(), 0) << keygen.readAllStandardError().toStdString();
    // The script writes the private key to the given file and prints the public key, whose line
    // end is trimmed away.
    const QByteArray publicKey = keygen.readAllStandardOutput().trimmed();

    // An archive without its own version text, or with a blank first line, is not signed.
    const QString zip = m_work.path() + QStringLiteral("/corvalenupgrade.zip");
    // Signs whatever archive lies at zip at that moment and gives the exit code with the error
    // text. It returns a value, so it has to use EXPECT: ASSERT works only in functions returning
    // void.
    const auto signTool = [&] {
        QProcess sign;
        sign.start(QStringLiteral("bash"), {tools + QStringLiteral("/sign-upgrade.sh"), key, zip});
        EXPECT_TRUE(sign.waitForFinished(30000));
        return std::make_pair(sign.exitCode(), sign.readAllStandardError());
    };
    // The version on the second line does not help, since only the first line is read.
    const QList<RawZipEntry> blankFirstLine =
        GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"), QByteArray(" \r\n1.3\r\n")}};
    // A first line that does not begin with a digit (after a byte-order mark) holds no version.
    const QList<RawZipEntry> letterFirst =
        GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"), QByteArray("v1.3\r\n")}};
    // No split is needed in this literal: the v after \xBF is not a hex digit and ends the escape.
    const QList<RawZipEntry> markThenLetter =
        GoodUpgrade +
        QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"), QByteArray("\xEF\xBB\xBFv1.3\r\n")}};
    for (const QList<RawZipEntry>& unversioned : {GoodUpgrade, blankFirstLine, letterFirst, markThenLetter}) {
        ASSERT_TRUE(writeRawZip(zip, unversioned));
        const auto [code, errors] = signTool();
        EXPECT_NE(code, 0);
        EXPECT_TRUE(errors.contains("corvalenversion.txt")) << errors.toStdString();
        // A refusal must leave no signature file behind. That also keeps each pass independent of
        // the one before.
        EXPECT_FALSE(QFileInfo::exists(zip + QStringLiteral(".sig")));
    }
    // A byte-order mark before the version, as some editors save the file, is signed.
    ASSERT_TRUE(writeRawZip(zip, GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"),
                                                                   QByteArray("\xEF\xBB\xBF"
                                                                              "1.3\r\n")}}));
    {
        const auto [code, errors] = signTool();
        ASSERT_EQ(code, 0) << errors.toStdString();
        EXPECT_TRUE(QFileInfo::exists(zip + QStringLiteral(".sig")));
        // Removed so that the signature verified further down can only come from the signing that
        // follows.
        QFile::remove(zip + QStringLiteral(".sig"));
    }
    ASSERT_TRUE(writeRawZip(zip, VersionedUpgrade));
    {
        const auto [code, errors] = signTool();
        ASSERT_EQ(code, 0) << errors.toStdString();
    }

    // verifyFile returns an empty text for a match and otherwise the reason for the refusal, hence
    // the comparison with QString().
    EXPECT_EQ(upgradesignature::verifyFile(zip, zip + QStringLiteral(".sig"), publicKey), QString());
    EXPECT_FALSE(
        upgradesignature::verifyFile(zip, zip + QStringLiteral(".sig"), m_maker.publicKey()).isEmpty());
    // One more byte at the end must break the signature, because it covers the whole file and not
    // just the entries.
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    EXPECT_FALSE(upgradesignature::verifyFile(zip, zip + QStringLiteral(".sig"), publicKey).isEmpty());
    EXPECT_EQ(upgradesignature::builtInPublicKey().size(), 32);
}

// The flash-drive road of an offline computer: its start-up check found no answer, and the signed
// archive brings its own version text, which the upgrade program offers and installs.
class FlashDriveUpgradeTest : public UpgradeCheckTest
{
protected:
    void SetUp() override
    {
        UpgradeCheckTest::SetUp();
        // The base class may have skipped for want of a server, and that returned only from its
        // own SetUp.
        if (IsSkipped())
            return;
        // The installed version in element 40 of the setup file, as the upgrade program reads it.
        QByteArray setup = "85\r\n";
        for (int i = 1; i <= 85; ++i)
            setup += (i == 40 ? QByteArray("1.2105") : "x" + QByteArray::number(i)) + "\r\n";
        writeFile(path(QStringLiteral("setup.qv")), setup);
        writeFile(path(QStringLiteral("corvalenversion.txt")), "1.2105\r\n");
        writeFile(path(QStringLiteral("corvalennotes.txt")), "1.2105 notes\r\n");
        // The main program that the upgrade must replace, and keep under another name.
        writeFile(install(QStringLiteral("corvalen")), "old main program", true);
    }
    // The start-up's check, the upgrade source giving no answer.
    void checkWithoutAnswer()
    {
        // Works only while the server holds no version text. A test that has published one must
        // remove the answer before calling this.
        m_prompts.messages().clear();
        UpgradeCheck check(m_host, settings());
        check.GETVERSION();
        EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NoConnection);
        EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalenversion.txt"))), QByteArray("\r\n"));
    }
    // The signed archive on the stick, chosen by the manual path.
    UpgradeCheck::Outcome takeFromStick(const QList<RawZipEntry>& entries)
    {
        // Writes a correctly signed archive under the expected name, so a refusal can only be due
        // to its entries. Messages and steps are cleared first; afterwards they belong to this run
        // alone.
        const QByteArray zip = archive(entries);
        const QString chosen = m_work.path() + QStringLiteral("/stick/corvalenupgrade.zip");
        writeFile(chosen, zip);
        writeFile(chosen + QStringLiteral(".sig"), m_maker.sign(zip));
        m_prompts.messages().clear();
        m_host.steps.clear();
        m_prompts.answerOpenFile(chosen);
        UpgradeCheck check(m_host, settings());
        check.UPGRADEManual();
        return check.lastOutcome();
    }
    // The upgrade program, as the hand-over starts it: its check, then Upgrade Now.
    bool upgradeNow(QString* offered = nullptr)
    {
        // Runs the second program in this process, on the folders the hand-over prepared. False
        // means either that Locate was not ready or that the installation failed; m_shown then
        // holds the messages as "title|text".
        m_shown.clear();
        corvalenupgrade::UpgradeProgram p(
            home(), m_install.path(),
            [this](const QString& text, const QString& title, corvalenupgrade::Icon) {
                m_shown << title + QLatin1Char('|') + text;
            });
        // Locate has to come first, and only a Ready result goes on to the offered version and
        // applyUpgrade.
        if (p.Locate() != corvalenupgrade::UpgradeProgram::CheckResult::Ready)
            return false;
        if (offered)
            *offered = p.offeredVersion();
        return p.applyUpgrade();
    }
    QStringList m_shown;
};

TEST_F(FlashDriveUpgradeTest, AnOfflineComputerInstallsTheArchivesOwnVersionFromTheStick)
{
    // Leaves a version file without a version in the upgrade folder, as it is on a computer
    // without a connection.
    checkWithoutAnswer();
    ASSERT_EQ(takeFromStick(VersionedUpgrade), UpgradeCheck::Outcome::HandedOver);
    // The archive's own text has replaced the "\r\n" left by the check. Without that the upgrade
    // program would have no version to offer.
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\r\n"));
    QString offered;
    ASSERT_TRUE(upgradeNow(&offered)) << m_shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(offered, QStringLiteral("1.3"));
    EXPECT_EQ(readAll(install(QStringLiteral("corvalen"))), QByteArray("new main program"));
    // The replaced main program is kept beside the new one under this name.
    EXPECT_EQ(readAll(install(QStringLiteral("corvalen1.old"))), QByteArray("old main program"));
    // The version text moves on to the program folder together with the other files.
    EXPECT_EQ(readAll(path(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\r\n"));
}

// Some editors begin the version file with a byte-order mark: the archive is taken from the stick and
// installed as the version after the mark.
TEST_F(FlashDriveUpgradeTest, AVersionAfterAByteOrderMarkIsInstalledFromTheStick)
{
    checkWithoutAnswer();
    const QList<RawZipEntry> marked = GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"),
                                                                        QByteArray("\xEF\xBB\xBF"
                                                                                   "1.3\r\n"),
                                                                        0100644}};
    ASSERT_EQ(takeFromStick(marked), UpgradeCheck::Outcome::HandedOver);
    QString offered;
    ASSERT_TRUE(upgradeNow(&offered)) << m_shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(offered, QStringLiteral("1.3"));
    // A single message: the success notice, which gives the version without the mark.
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_TRUE(m_shown.at(0).startsWith(
        QStringLiteral("Successful Upgrade| Corvalen Meet Manager has been upgraded to version 1.3.")))
        << m_shown.at(0).toStdString();
    EXPECT_EQ(readAll(install(QStringLiteral("corvalen"))), QByteArray("new main program"));
    EXPECT_EQ(readAll(install(QStringLiteral("corvalen1.old"))), QByteArray("old main program"));
}

TEST_F(FlashDriveUpgradeTest, AnArchiveWithoutItsOwnVersionIsRefusedAndNothingIsHandedOver)
{
    // The first line is blank and the version comes second; only the first line counts, so this
    // archive carries none.
    const QList<RawZipEntry> blank =
        GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"), QByteArray("\r\n1.3\r\n")}};
    const QList<RawZipEntry> blanks =
        GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("CorvalenVersion.TXT"), QByteArray("   \r\n")}};
    const QList<RawZipEntry> letter =
        GoodUpgrade + QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"), QByteArray("v1.3\r\n")}};
    const QList<RawZipEntry> markThenBlank =
        GoodUpgrade +
        QList<RawZipEntry>{{QStringLiteral("corvalenversion.txt"), QByteArray("\xEF\xBB\xBF\r\n")}};
    const struct {
        const char* what;
        QList<RawZipEntry> entries;
        bool checkAnswered; // the last check got a version (the folder holds it)
    } cases[] = {
        {"no version file, the check without an answer", GoodUpgrade, false},
        {"no version file, the check answered", GoodUpgrade, true},
        {"a blank first line", blank, false},
        {"a first line of blanks, the name in capitals", blanks, true},
        {"a letter before the version", letter, false},
        {"a letter before the version, the check answered", letter, true},
        {"a byte-order mark and nothing after it", markThenBlank, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the version check leaves in the upgrade folder. A refused archive must not change
        // it.
        QByteArray left;
        if (c.checkAnswered) {
            // Here the folder already holds 1.3 from the check. The refusal shows that this text
            // does not stand in for the one missing from the archive. The offer is declined, so
            // that only the version file is there.
            publish("1.3\r\n", QByteArray(), QByteArray());
            m_prompts.answerTitled(QStringLiteral("Reminder - NEW FREE UPGRADE"), vb::No);
            UpgradeCheck check(m_host, settings());
            check.GETVERSION();
            ASSERT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::Declined);
            // The published text plus the line end added by the check.
            left = "1.3\r\n\r\n";
        } else {
            // An earlier row may have published a version, and checkWithoutAnswer needs the server
            // to have none.
            m_server.removeAnswer(QStringLiteral("/dist/corvalenversion.txt"));
            checkWithoutAnswer();
            left = "\r\n";
        }
        EXPECT_EQ(takeFromStick(c.entries), UpgradeCheck::Outcome::NoVersion);
        // The first message is the instruction to locate the file; the second is the refusal.
        ASSERT_EQ(m_prompts.messages().size(), 2u);
        EXPECT_EQ(m_prompts.messages().at(1).title, QStringLiteral("Reminder"));
        EXPECT_EQ(m_prompts.messages().at(1).text,
                  QStringLiteral("This upgrade file carries no version. Nothing has been changed."));
        EXPECT_EQ(m_prompts.messages().at(1).style, vb::OKOnly + vb::Critical);
        // The refusal comes before the hand-over, so the host has not been asked for anything, not
        // even to close.
        EXPECT_TRUE(m_host.steps.isEmpty());
        // Neither the archive nor any of its entries is left behind, just the version file of the
        // last check.
        EXPECT_EQ(QDir(path(QStringLiteral("upgrade"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("corvalenversion.txt")});
        EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalenversion.txt"))), left);
        EXPECT_EQ(readAll(install(QStringLiteral("UpgradeCorvalen"))), QByteArray("old upgrade program"));
    }
}

// "Upgrade Incomplete" names the road that works: the restarted program's check empties the upgrade
// folder, and the same archive taken again from the stick completes the upgrade.
TEST_F(FlashDriveUpgradeTest, AnIncompleteUpgradeIsCompletedByTakingTheArchiveAgain)
{
    QList<RawZipEntry> entries = VersionedUpgrade;
    // An extra file whose installation can be blocked without touching the main program.
    entries.append({QStringLiteral("a.txt"), QByteArray("a")});
    ASSERT_EQ(takeFromStick(entries), UpgradeCheck::Outcome::HandedOver);
    // Something holds the place of a.txt.
    QDir().mkpath(path(QStringLiteral("a.txt.upgrading/busy")));
    EXPECT_FALSE(upgradeNow());
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_TRUE(m_shown.at(0).startsWith(QStringLiteral("Upgrade Incomplete|")));
    EXPECT_TRUE(m_shown.at(0).endsWith(
        QStringLiteral("Close any program that uses these files, then take the upgrade again (Check for "
                       "Upgrade, or the upgrade file from the flash drive).")));
    // The old version text stays too, so the computer still counts as 1.2105 and the upgrade can
    // be offered again.
    EXPECT_EQ(readAll(path(QStringLiteral("corvalenversion.txt"))), QByteArray("1.2105\r\n"));
    EXPECT_EQ(readAll(path(QStringLiteral("corvalennotes.txt"))), QByteArray("1.2105 notes\r\n"));
    // A file that could not be staged stops the upgrade before anything moves.
    EXPECT_EQ(readAll(install(QStringLiteral("corvalen"))), QByteArray("old main program"));
    EXPECT_FALSE(QFileInfo::exists(install(QStringLiteral("corvalen1.old"))));

    // The restart: its check empties the upgrade folder, so "apply it again" could not work.
    checkWithoutAnswer();
    // The archive and the unpacked files are gone, so the upgrade program alone has nothing left
    // to install.
    EXPECT_EQ(QDir(path(QStringLiteral("upgrade"))).entryList(QDir::Files),
              QStringList{QStringLiteral("corvalenversion.txt")});
    // The obstacle is cleared, as the message told the user to do, and the same archive is taken
    // once more.
    QDir(path(QStringLiteral("a.txt.upgrading"))).removeRecursively();
    ASSERT_EQ(takeFromStick(entries), UpgradeCheck::Outcome::HandedOver);
    ASSERT_TRUE(upgradeNow()) << m_shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readAll(install(QStringLiteral("corvalen"))), QByteArray("new main program"));
    EXPECT_EQ(readAll(install(QStringLiteral("corvalen1.old"))), QByteArray("old main program"));
    EXPECT_EQ(readAll(path(QStringLiteral("a.txt"))), QByteArray("a"));
    EXPECT_EQ(readAll(path(QStringLiteral("corvalenversion.txt"))), QByteArray("1.3\r\n"));
    EXPECT_EQ(readAll(path(QStringLiteral("corvalennotes.txt"))), QByteArray("1.3 notes\r\n"));
}

// A host that takes the connection and never answers holds the start-up's check only for the
// version request's bound, then counts as no answer.
TEST_F(UpgradeCheckTest, AVersionHostThatNeverAnswersIsNoAnswerWithinTheBound)
{
    // The bound in ordinary use is ten seconds; the test sets a shorter one below.
    EXPECT_EQ(UpgradeSettings().versionTimeoutMs, 10000);
    // The system completes the connection to a listening port, but nothing here ever answers the
    // TLS greeting, so the request can end only by its time limit.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    UpgradeSettings s = settings();
    s.productionBase = QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort());
    s.versionTimeoutMs = 400;
    UpgradeCheck check(m_host, s);
    QElapsedTimer timer;
    timer.start();
    check.GETVERSION();
    // Far above the 400 ms set here, to allow for a slow machine, yet below the default of 10000:
    // if the setting were ignored, this line would fail.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NoConnection);
    EXPECT_EQ(readAll(upgrade(QStringLiteral("corvalenversion.txt"))), QByteArray("\r\n"));
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages().at(0).text,
              QStringLiteral("Unable to connect to web site for possible upgrade..."));
}

TEST_F(UpgradeCheckTest, UpgradeNotesAreReadLineByLineWithTheErrorLinesWhenUnreadable)
{
    writeFile(path(QStringLiteral("CorvalenNotes.txt")), "1.3 - faster seeding\r\n\r\nfixed labels\r\n");
    // The blank line is kept as an empty entry, the line ends are stripped, and the last one adds
    // no further entry: three lines in, three out.
    EXPECT_EQ(UpgradeCheck::upgradeNotes(home()), (QStringList{QStringLiteral("1.3 - faster seeding"),
                                                               QString(), QStringLiteral("fixed labels")}));
    QFile::remove(path(QStringLiteral("CorvalenNotes.txt")));
    EXPECT_EQ(UpgradeCheck::upgradeNotes(home()),
              QStringList{QStringLiteral("There are no upgrade notes yet.")});
    // A folder with the file's name exists but cannot be opened as a file, which leads to the
    // error lines instead of the "no notes yet" answer.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("CorvalenNotes.txt")));
    EXPECT_EQ(UpgradeCheck::upgradeNotes(home()),
              (QStringList{QStringLiteral("ERROR READING FILE"), QStringLiteral(" "),
                           QStringLiteral(" Please read these notes using FILE, READ UPGRADE NOTES.")}));
}

TEST_F(UpgradeCheckTest, WithoutAnUpgradeSourceNothingIsFetchedAndOnlyTheCommandsSaySo)
{
    const QString notConfigured = QStringLiteral("Upgrades are not configured in this installation.");
    UpgradeSettings none = settings();
    none.productionBase.clear();
    none.testBase.clear();
    UpgradeCheck check(m_host, none);

    check.GETVERSION(); // the start-up check
    EXPECT_EQ(check.lastOutcome(), UpgradeCheck::Outcome::NotConfigured);
    EXPECT_TRUE(m_prompts.messages().empty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("upgrade"))));

    check.Command1();
    // A Yes is ready for the download question, but that question must not come: the three
    // messages below have an empty title.
    m_prompts.answerTitled(QStringLiteral("Ready to Download"), vb::Yes);
    check.mnuupdate();
    EXPECT_FALSE(check.UPGRADE());
    // One message from each command, Command1, mnuupdate and UPGRADE, and none from the check
    // before them.
    ASSERT_EQ(m_prompts.messages().size(), 3u);
    for (const auto& shown : m_prompts.messages()) {
        EXPECT_EQ(shown.text, notConfigured);
        EXPECT_EQ(shown.title, QString());
    }

    // The test source alone may be missing: the chord's check is silent, the production one runs.
    m_prompts.messages().clear();
    UpgradeSettings productionOnly = settings();
    productionOnly.testBase.clear();
    UpgradeCheck partly(m_host, productionOnly);
    // The flag picks the test source, which has no address here. The check does not fall back on
    // the production source: nothing is requested.
    meetState().UseTestUpgradeSource = true;
    partly.GETVERSION();
    EXPECT_EQ(partly.lastOutcome(), UpgradeCheck::Outcome::NotConfigured);
    // The flag is used up even though nothing could be fetched, so the next check runs against the
    // production source.
    EXPECT_FALSE(meetState().UseTestUpgradeSource);
    EXPECT_TRUE(m_prompts.messages().empty());
    EXPECT_TRUE(m_server.requestedPaths().isEmpty());
    // The same version as the running one, so the check that now reaches the server ends as
    // Current, without an offer.
    publish("1.2105", QByteArray(), QByteArray());
    partly.GETVERSION();
    EXPECT_EQ(partly.lastOutcome(), UpgradeCheck::Outcome::Current);
    EXPECT_TRUE(m_host.steps.isEmpty());
}
