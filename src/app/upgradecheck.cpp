/*
 * Looks for a newer release at a web address, fetches it or takes a hand-picked archive, unpacks
 * it and hands control to a separate upgrade program. GETVERSION compares the offered version with
 * ProgramVersion and, on a yes, calls UPGRADE, which downloads the archive and its signature;
 * UPGRADEManual copies both from a chosen place instead. Both routes then pass through
 * checkAndUnpack, which verifies the signature before it opens the archive, and end in handOver,
 * which closes this program. Files pass between the steps through the upgrade folder, results
 * through m_outcome, and the source choice through meetState().UseTestUpgradeSource.
 */
#include "app/upgradecheck.h"

#include "app/upgradesignature.h"
#include "common/texthelpers.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "platform/zip.h"
#include "store/meetstate.h"
#include "store/notallowed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QUrl>

#include <utility>

#ifndef CORVALEN_UPGRADE_BASE_ADDRESS
// The build may define this address itself. It has to be a string literal, because
// defaultProductionBase() wraps it in QStringLiteral, which takes neither a variable nor a
// function call.
#define CORVALEN_UPGRADE_BASE_ADDRESS ""
#endif
#ifndef CORVALEN_UPGRADE_TEST_BASE_ADDRESS
#define CORVALEN_UPGRADE_TEST_BASE_ADDRESS ""
#endif

namespace
{

// The message texts below are joined with this at program start. Objects of one source file are
// constructed in the order they are written, so it must stay above them.
const QString CR = QStringLiteral("\r");

const QString UpgradeFolderName = QStringLiteral("upgrade");
const QString VersionFileName = QStringLiteral("corvalenversion.txt");
const QString ArchiveFileName = QStringLiteral("corvalenupgrade.zip");
// The signature is stored under this fixed name on both routes; SignatureSuffix serves to find it
// at its source, beside the archive.
const QString SignatureFileName = QStringLiteral("corvalenupgrade.zip.sig");
const QString SignatureSuffix = QStringLiteral(".sig");
const QString MainProgramName = QStringLiteral("corvalen");
const QString UpgradeProgramName = QStringLiteral("UpgradeCorvalen");
const QString OldUpgradeProgramName = QStringLiteral("oldUpgradeCorvalen");
// The archive brings the replacement under this name, and replaceUpgradeProgram() uses the same
// name for its half-way copy in the install folder.
const QString NewUpgradeProgramName = QStringLiteral("NEWUpgradeCorvalen");
const QString NotesFileName = QStringLiteral("corvalennotes.txt");

// These paths carry the leading slash, since joinAddress() strips slashes from the end of the base
// and adds none.
const QString ProductionVersionPath = QStringLiteral("/dist/corvalenversion.txt");
const QString ProductionArchivePath = QStringLiteral("/dist/corvalenupgrade.zip");
const QString TestVersionPath = QStringLiteral("/corvalen/corvalenversion.txt");
const QString TestArchivePath = QStringLiteral("/corvalen/corvalenupgrade.zip");

const QString MsgChecking = QStringLiteral("Checking web site for Upgrades....");
const QString TitleNewUpgrade = QStringLiteral("Reminder - NEW FREE UPGRADE");
const QString MsgUnableToConnect = QStringLiteral("Unable to connect to web site for possible upgrade...");
const QString MsgLatest = QStringLiteral("You already have the latest version available.");
const QString MsgNotConfigured = QStringLiteral("Upgrades are not configured in this installation.");
const QString TitleReadyToDownload = QStringLiteral("Ready to Download");
const QString MsgReadyToDownload =
    QStringLiteral("Corvalen can download the upgrade file for you now.") + CR + CR +
    QStringLiteral("If you are connected to the internet, you may download the ") +
    QStringLiteral("upgrade file automatically now.") + CR + CR +
    QStringLiteral("This will take about 30 seconds or less depending on the speed of ") + CR +
    QStringLiteral("your internet connection.") + CR + CR +
    QStringLiteral("A message will pop up when downloading is complete.") + CR + CR +
    QStringLiteral("  ON LINE AND READY TO DOWNLOAD NOW?  ");
const QString TitleDownloadPrevented = QStringLiteral("Download Prevented");
const QString MsgDownloadPrevented =
    QStringLiteral("The Corvalen upgrade file failed to download properly.") + CR + CR +
    QStringLiteral("Check to be sure that no firewall or antivirus software is blocking ") +
    QStringLiteral("this zipped file and then re-try.");
const QString TitleFailed = QStringLiteral("Failed!");
const QString MsgNoMainProgram = QStringLiteral("Error download or unzipping your download file. ") + CR +
                                 CR + QStringLiteral("Download again and repeat this procedure.");
const QString MsgUnzipFailed = QStringLiteral("Error trying to unzip the backup file.") + CR + CR +
                               QStringLiteral("Download again and repeat this procedure.");
const QString TitleReadyToApply = QStringLiteral("Ready to Apply Upgrade");
const QString MsgReadyToApply =
    QStringLiteral("Download complete.") + CR + CR +
    QStringLiteral("The new version will now be installed by the Upgrade program.") + CR + CR +
    QStringLiteral("After installation of the upgrade, Corvalen will re-start.") + CR + CR +
    QStringLiteral("Please wait as each process will proceed with a short pause.");
const QString MsgLocateManual =
    QStringLiteral("Locate the Corvalen upgrade file called corvalenupgrade.zip. ") + CR + CR +
    QStringLiteral("This file can be manually downloaded by another computer onto a flash drive and ") +
    QStringLiteral("then brought to this computer for upgrading.");
const QString MsgManualName = QStringLiteral("File name must be  CORVALENUPGRADE.ZIP");
const QString MsgNoVersion =
    QStringLiteral("This upgrade file carries no version. Nothing has been changed.");
const QString TitleReminder = QStringLiteral("Reminder");
const QString ManualChooserTitle = QStringLiteral("Open");
const QString ManualChooserFilter = QStringLiteral("Zip files (*.zip)");
const QString TitleNotVerified = QStringLiteral("Upgrade Not Verified");
const QString MsgNotVerifiedEnd = QStringLiteral("Nothing of this upgrade file has been installed.");
const QString TitleReplaceFailed = QStringLiteral("Upgrade Stopped");
const QString MsgReplaceFailed =
    QStringLiteral("The Upgrade program could not be replaced by the new copy in the upgrade file.") + CR +
    CR + QStringLiteral("Close any program that uses it, then download again and repeat this procedure.");
const QString MsgNoUpgradeProgram = QStringLiteral("The Upgrade program %1 cannot be found or started.") +
                                    CR + CR +
                                    QStringLiteral("Corvalen has not been upgraded and goes on running.");

// A fresh installation has no notes file: no upgrade has brought one yet.
const QStringList NoNotesLines = {QStringLiteral("There are no upgrade notes yet.")};
// Added after whatever lines were read before the failure, so the reader keeps the text so far.
const QStringList NotesErrorLines = {
    QStringLiteral("ERROR READING FILE"), QStringLiteral(" "),
    QStringLiteral(" Please read these notes using FILE, READ UPGRADE NOTES.")};

constexpr qint64 MaxVersionTextBytes = 64 * 1024;
// 512 shifted by 20 bits is 536,870,912 bytes. The cast comes first so that the shift is done in
// 64 bits; a limit of 2048 written this way would overflow a 32-bit int.
constexpr qint64 MaxArchiveBytes = qint64(512) << 20;
constexpr qint64 MaxSignatureBytes = 4096;

QString newUpgradeOffer(const QString& version)
{
    return QStringLiteral("A new Maintenance Upgrade is available for Corvalen.") + CR + CR +
           QStringLiteral("Version ") + version + QStringLiteral(" is available now.") + CR + CR +
           QStringLiteral("New features and/or program corrections have been made ") +
           QStringLiteral("that will NOT affect any data compatibility.") + CR + CR +
           QStringLiteral("   READY TO UPGRADE NOW?");
}

// The busy pointer, released early where a message must show the normal pointer.
class Busy
{
public:
    Busy() { prompts().setBusy(true); }
    ~Busy() { release(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    void release()
    {
        // The flag makes a second call harmless: after an early release the destructor does
        // nothing, so each setBusy(true) is matched by exactly one setBusy(false). Copying is
        // deleted for the same reason.
        if (m_on)
            prompts().setBusy(false);
        m_on = false;
    }

private:
    bool m_on = true;
};

// The upgrade source is reached over HTTPS only, with verified certificates.
Http::Response fetch(const QString& address, qint64 maxBytes, int timeoutMs = 0)
{
    const QUrl url(address);
    // The refusal comes back as a response with an error text, before any request is made, so
    // callers treat it like a failed download.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        Http::Response refused;
        refused.error = QStringLiteral("The upgrade source %1 is not an HTTPS address.").arg(address);
        return refused;
    }
    Http::Options options;
    options.maxBytes = maxBytes;
    // Zero keeps the default time limits of Http::Options. A positive value bounds the whole
    // transfer as well as each silence, so a host that trickles bytes cannot stretch the wait.
    if (timeoutMs > 0) {
        options.idleTimeoutMs = timeoutMs;
        options.totalTimeoutMs = timeoutMs;
    }
    return Http::get(url, options);
}

// True only if the whole array was written and flushed. An empty array also succeeds and leaves a
// file of zero bytes, which is how UPGRADE wipes an earlier archive after a failed download.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QString joinAddress(const QString& base, const QString& path)
{
    QString b = base;
    // A loop rather than a single test, so a base ending in "//" loses both slashes and the joined
    // address has just the one from the path.
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b + path;
}

void makeExecutable(const QString& path)
{
    QFile f(path);
    // The bits are added to the present permissions, so read and write rights stay as they were.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                     QFileDevice::ExeOther);
}

} // namespace

QString UpgradeSettings::defaultProductionBase()
{
    return QStringLiteral(CORVALEN_UPGRADE_BASE_ADDRESS).trimmed();
}

QString UpgradeSettings::defaultTestBase()
{
    return QStringLiteral(CORVALEN_UPGRADE_TEST_BASE_ADDRESS).trimmed();
}

// Built-in addresses come first and upgrade.ini overrides them key by key: a key that is absent
// keeps the built-in value. The public key and install folder are not read from the file; the
// constructor and installFolder() supply those when they are empty.
UpgradeSettings UpgradeSettings::load(const QString& programFolder)
{
    UpgradeSettings s;
    s.productionBase = defaultProductionBase();
    s.testBase = defaultTestBase();
    s.programFolder = programFolder;
    const QString ini = resolveCaseBlind(programFolder, QStringLiteral("upgrade.ini"));
    if (QFileInfo::exists(ini)) {
        const QSettings file(ini, QSettings::IniFormat);
        s.productionBase = file.value(QStringLiteral("BaseAddress"), s.productionBase).toString().trimmed();
        s.testBase = file.value(QStringLiteral("TestBaseAddress"), s.testBase).toString().trimmed();
    }
    return s;
}

bool UpgradeHost::startDetached(const QString& program, const QString& workingFolder)
{
    // The started process is independent of this one and keeps running after endProgram(). It gets
    // no arguments, so the working folder is all that is passed to it here.
    return QProcess::startDetached(program, {}, workingFolder);
}

UpgradeCheck::UpgradeCheck(UpgradeHost& host, UpgradeSettings settings)
    : m_host(host), m_settings(std::move(settings))
{
    // An empty base falls back to the built-in one even if upgrade.ini set it to nothing, so a
    // blank entry there does not override the built-in address. A base of blanks passed in
    // directly is not empty, stays as it is, and counts as not configured.
    if (m_settings.productionBase.isEmpty())
        m_settings.productionBase = UpgradeSettings::defaultProductionBase();
    if (m_settings.testBase.isEmpty())
        m_settings.testBase = UpgradeSettings::defaultTestBase();
    if (m_settings.publicKey.isEmpty())
        m_settings.publicKey = upgradesignature::builtInPublicKey();
}

bool UpgradeCheck::configured(bool testSource) const
{
    // Only the chosen source is looked at: a test address alone does not make production checks
    // possible.
    return !(testSource ? m_settings.testBase : m_settings.productionBase).trimmed().isEmpty();
}

QString UpgradeCheck::upgradeFolder() const
{
    // Always the local program folder, never the main computer's share of a network operator.
    QString folder = m_settings.programFolder;
    // Without a folder in the settings, the one in the meet state is used, and programFolder()
    // only when that is empty too. This is worked out at each call, so it follows later changes of
    // the state.
    if (folder.isEmpty())
        folder = meetState().ProgramFolder.isEmpty() ? programFolder() : meetState().ProgramFolder;
    return resolveCaseBlind(folder, UpgradeFolderName);
}

QString UpgradeCheck::installFolder() const
{
    // The install folder holds the upgrade program that is started and replaced; it may differ
    // from the program folder, under which the upgrade folder lies.
    return m_settings.installFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                              : m_settings.installFolder;
}

QString UpgradeCheck::versionUrl(bool testSource) const
{
    return testSource ? joinAddress(m_settings.testBase, TestVersionPath)
                      : joinAddress(m_settings.productionBase, ProductionVersionPath);
}

QString UpgradeCheck::archiveUrl(bool testSource) const
{
    return testSource ? joinAddress(m_settings.testBase, TestArchivePath)
                      : joinAddress(m_settings.productionBase, ProductionArchivePath);
}

QString UpgradeCheck::folderFile(const QString& name) const
{
    // The lookup is repeated at each call, so it reflects what lies in the folder at that moment,
    // for example the letter case of names just unpacked.
    return resolveCaseBlind(upgradeFolder(), name);
}

// Level 1 alone may upgrade. A refusal is recorded in m_outcome in either case; tellDirector
// decides only whether NotAllowed() is called as well, which GETVERSION leaves out to stay silent.
bool UpgradeCheck::allowed(bool tellDirector)
{
    if (meetState().NetworkUserLevel == 1)
        return true;
    m_outcome = Outcome::NotAllowed;
    if (tellDirector)
        NotAllowed();
    return false;
}

// Removes plain files, including hidden ones, and leaves subfolders alone. An earlier archive,
// signature or unpacked program is gone afterwards, so call it only before a new download.
void UpgradeCheck::clearUpgradeFolder()
{
    const QDir dir(upgradeFolder());
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : files)
        QFile::remove(dir.filePath(f));
}

// Fetches the version text, keeps it in m_downloadedVersion and offers the upgrade if it is newer.
// The test-source flag holds for one check: each way out clears it, so the next check asks
// production unless the flag is set again.
void UpgradeCheck::GETVERSION()
{
    m_outcome = Outcome::None;
    if (!allowed(false)) {
        meetState().UseTestUpgradeSource = false;
        return;
    }
    // Read before anything is fetched. The flag itself stays set until the end, because UPGRADE,
    // called further down, reads it again to download from the same source.
    const bool testSource = meetState().UseTestUpgradeSource;
    // Without an upgrade source there is nothing to ask: no message, no folder, no fetch.
    if (!configured(testSource)) {
        m_outcome = Outcome::NotConfigured;
        meetState().UseTestUpgradeSource = false;
        return;
    }
    QDir().mkpath(upgradeFolder());
    m_host.showProgress(MsgChecking);
    clearUpgradeFolder();
    {
        // The inner block ends the busy pointer before the message boxes further down.
        Busy busy;
        // Anything but a whole 2xx answer counts as no answer.
        // A few bytes: a host that has not sent them within the bound holds the start no longer.
        const Http::Response r =
            fetch(versionUrl(testSource), MaxVersionTextBytes, m_settings.versionTimeoutMs);
        // The added line end guarantees a first line. A body of "1.4" gives the line "1.4"; a
        // failed fetch gives an empty line, which later counts as no connection.
        writeFile(folderFile(VersionFileName), (r.ok ? r.body : QByteArray()) + "\r\n");
    }
    m_host.letEventsRun();

    // Cleared first, so if the file cannot be opened the result of an earlier check is not taken
    // for this one.
    m_downloadedVersion.clear();
    QFile version(folderFile(VersionFileName));
    if (version.open(QIODevice::ReadOnly)) {
        QByteArray bytes = version.readLine();
        // Some editors begin the file with a byte-order mark; the version follows it.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        QString line = QString::fromLatin1(bytes);
        // Strips any mix of line ends, so "1.4\r\n" becomes "1.4" and can be placed in the offer
        // text as it is.
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        m_downloadedVersion = line;
    }
    m_host.closeProgress();

    const double offered = Val(m_downloadedVersion);
    // Versions are compared as numbers, not part by part. With a running version of 1.3, an
    // offered 1.4 leads to the question, 1.3 or 1.2 ends as Current without a message, and a value
    // of 0 is reported as no connection.
    if (Val(QString::fromLatin1(ProgramVersion)) < offered) {
        const int answer =
            MsgBox(newUpgradeOffer(m_downloadedVersion), vb::YesNo + vb::Information, TitleNewUpgrade);
        if (answer == vb::Yes)
            UPGRADE();
        else
            m_outcome = Outcome::Declined;
    } else if (offered == 0) {
        m_outcome = Outcome::NoConnection;
        MsgBox(MsgUnableToConnect, vb::OKOnly, QString());
    } else {
        m_outcome = Outcome::Current;
    }
    meetState().UseTestUpgradeSource = false;
}

// The check asked for by hand: it speaks up where GETVERSION is silent. Both tests are made here
// first, because GETVERSION would return from them without a message.
void UpgradeCheck::Command1()
{
    if (!allowed(true))
        return;
    if (!configured(meetState().UseTestUpgradeSource)) {
        tellNotConfigured();
        return;
    }
    GETVERSION();
    // After a hand-over the windows are closed and the program is ending, so no further message
    // may be shown.
    if (m_outcome == Outcome::HandedOver)
        return;
    const double offered = Val(m_downloadedVersion);
    // The second condition keeps a failed connection, where the offered value is 0, from being
    // reported as the latest version. After a declined or failed upgrade the first condition is
    // false, so no second message follows.
    if (Val(QString::fromLatin1(ProgramVersion)) >= offered && offered > 0)
        MsgBox(MsgLatest, vb::OKOnly, QString());
}

void UpgradeCheck::tellNotConfigured()
{
    m_outcome = Outcome::NotConfigured;
    meetState().UseTestUpgradeSource = false;
    MsgBox(MsgNotConfigured, vb::OKOnly + vb::Information, QString());
}

// Goes straight to the download without comparing versions, so the present version can also be
// fetched again.
void UpgradeCheck::mnuupdate()
{
    if (!allowed(true))
        return;
    if (!configured(meetState().UseTestUpgradeSource)) {
        tellNotConfigured();
        return;
    }
    if (MsgBox(MsgReadyToDownload, vb::YesNo + vb::Question, TitleReadyToDownload) == vb::Yes)
        UPGRADE();
}

namespace
{
// The first line of the archive's own version text (its entry corvalenversion.txt, in any letter
// case), or the empty text when it carries none; *carried tells whether the entry is there at all.
QString archiveVersion(const QString& archive, bool* carried)
{
    *carried = false;
    // An archive that cannot be listed looks the same to the caller as one without a version
    // entry: empty text and *carried false.
    QList<ZipArchive::Entry> entries;
    if (!ZipArchive::list(archive, &entries).ok)
        return QString();
    for (const ZipArchive::Entry& e : std::as_const(entries)) {
        // The whole entry name must match, so a version file inside a folder of the archive does
        // not count. The first match decides.
        if (e.kind != ZipArchive::Kind::File || e.name.compare(VersionFileName, Qt::CaseInsensitive) != 0)
            continue;
        *carried = true;
        QByteArray bytes;
        // Here *carried is already true, so an unreadable entry differs from an absent one: the
        // caller will still remove the old version file.
        if (!ZipArchive::read(archive, e.name, MaxVersionTextBytes, &bytes).ok)
            return QString();
        // A text without a line end is taken whole: both "1.4" and "1.4\r\nmore" give "1.4".
        const qsizetype end = bytes.indexOf('\n');
        QByteArray line = end < 0 ? bytes : bytes.left(end);
        if (line.endsWith('\r'))
            line.chop(1);
        // Some editors begin the file with a byte-order mark; the version follows it.
        if (line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        return QString::fromLatin1(line);
    }
    return QString();
}

// A version begins with a digit, after any blanks: "v1.3" or a blank line is none.
bool isVersion(const QString& line)
{
    const QString text = line.trimmed();
    // Only the first character after the blanks is tested, and only ASCII digits pass: "  1.3" and
    // "0" are versions, ".5" is not.
    return !text.isEmpty() && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}
} // namespace

// Turns the archive and signature already lying in the upgrade folder into unpacked files. On
// failure it sets m_outcome and shows the messages itself, so callers only tidy up and return.
// versionRequired is set on the manual route, where the folder has not been cleared and no version
// was fetched just before.
bool UpgradeCheck::checkAndUnpack(bool versionRequired)
{
    const QString archive = folderFile(ArchiveFileName);
    const QString signature = folderFile(SignatureFileName);
    // An empty text means verified; otherwise it is the reason shown to the user. This must stay
    // ahead of every call that reads the archive, so that no entry of an unverified file is listed
    // or unpacked.
    const QString why = upgradesignature::verifyFile(archive, signature, m_settings.publicKey);
    if (!why.isEmpty()) {
        // Both files go together, so neither is left to be paired with a later download.
        QFile::remove(archive);
        QFile::remove(signature);
        m_outcome = Outcome::NotVerified;
        MsgBox(why + CR + CR + MsgNotVerifiedEnd, vb::OKOnly + vb::Critical, TitleNotVerified);
        MsgBox(MsgNoMainProgram, vb::OKOnly + vb::Critical, TitleFailed);
        return false;
    }
    bool carried = false;
    const QString version = archiveVersion(archive, &carried);
    // Without its own version the upgrade program would read whatever an earlier check left.
    if (versionRequired && !isVersion(version)) {
        QFile::remove(archive);
        QFile::remove(signature);
        m_outcome = Outcome::NoVersion;
        MsgBox(MsgNoVersion, vb::OKOnly + vb::Critical, TitleReminder);
        return false;
    }
    // The archive's own version text is the one the upgrade program reads, whatever its letter case.
    if (carried) {
        // On a file system that tells letter cases apart, "CorvalenVersion.txt" and
        // "corvalenversion.txt" could lie side by side after unpacking. Removing every spelling
        // first leaves just the archive's own.
        const QDir dir(upgradeFolder());
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (f.compare(VersionFileName, Qt::CaseInsensitive) == 0)
                QFile::remove(dir.filePath(f));
    }
    ZipArchive::ExtractOptions options;
    options.rootOnly = true;
    const ZipArchive::Result r = ZipArchive::extract(archive, upgradeFolder(), options);
    m_host.letEventsRun();
    if (!r.ok) {
        m_outcome = Outcome::UnzipFailed;
        MsgBox(r.error, vb::OKOnly, QString());
        MsgBox(MsgUnzipFailed, vb::OKOnly + vb::Critical, TitleFailed);
        return false;
    }
    // Executables made on another system may arrive without their execute bit.
    for (const QString& name : {MainProgramName, NewUpgradeProgramName}) {
        // Either program may be absent from the archive. Here that is passed over; the callers
        // test for the main program later.
        const QString path = folderFile(name);
        if (QFileInfo(path).isFile())
            makeExecutable(path);
    }
    return true;
}

// Swaps the installed upgrade program for the copy the archive brought, keeping the previous one
// under its old name. It works by renames inside the install folder, so a copy that breaks off
// never stands under the name that handOver() starts. Needs the archive unpacked first.
bool UpgradeCheck::replaceUpgradeProgram()
{
    const QString fresh = folderFile(NewUpgradeProgramName);
    // An archive without a new upgrade program is normal: the installed one is kept and counts as
    // success.
    if (!QFileInfo(fresh).isFile())
        return true;
    const QDir install(installFolder());
    const QString current = install.filePath(UpgradeProgramName);
    const QString old = install.filePath(OldUpgradeProgramName);
    const QString staged = install.filePath(NewUpgradeProgramName);

    // QFile::rename does not overwrite, so the backup of an earlier upgrade must go before the
    // current program can take that name.
    QFile::remove(old);
    m_host.letEventsRun();
    const bool hadCurrent = QFileInfo::exists(current);
    // If the current program cannot be moved aside, it is still in place and nothing has to be
    // undone.
    if (hadCurrent && !QFile::rename(current, old))
        return false;
    m_host.letEventsRun();
    // QFile::copy does not overwrite either; a copy left by a broken attempt would make this one
    // fail.
    QFile::remove(staged);
    bool ok = QFile::copy(fresh, staged);
    m_host.letEventsRun();
    if (ok) {
        makeExecutable(staged);
        // Only now does the new program get its final name, already complete and executable.
        ok = QFile::rename(staged, current);
    }
    m_host.letEventsRun();
    if (!ok) {
        // Put the working one back, so the hand-over never starts a half-replaced program.
        QFile::remove(staged);
        // Restores only if there was a program before and its name is free, since the rename would
        // refuse an occupied one.
        if (hadCurrent && !QFileInfo::exists(current))
            QFile::rename(old, current);
    }
    return ok;
}

// Last step of both routes. True means the program has been told to end, so callers must do
// nothing more than return.
bool UpgradeCheck::handOver()
{
    const QString program = QDir(installFolder()).filePath(UpgradeProgramName);
    const QFileInfo info(program);
    // Tested while the windows and database are still open: if the program is missing or not
    // executable, the user gets a message and work goes on.
    if (!info.isFile() || !info.isExecutable()) {
        m_outcome = Outcome::NoUpgradeProgram;
        MsgBox(MsgNoUpgradeProgram.arg(program), vb::OKOnly + vb::Critical, TitleFailed);
        return false;
    }
    // Comes before the start, so the database is closed by the time the upgrade program runs.
    m_host.closeDatabaseAndWindows();
    // A failed start is passed over: the windows are gone and the program ends all the same.
    m_host.startDetached(program, QFileInfo(upgradeFolder()).absolutePath());
    m_outcome = Outcome::HandedOver;
    m_host.endProgram();
    return true;
}

// Downloads, checks, unpacks, replaces the upgrade program and hands over, stopping at the first
// step that fails. It repeats the permission and source tests because GETVERSION and mnuupdate are
// not bound to be its only callers.
bool UpgradeCheck::UPGRADE()
{
    if (!allowed(true)) {
        meetState().UseTestUpgradeSource = false;
        return false;
    }
    if (!configured(meetState().UseTestUpgradeSource)) {
        tellNotConfigured();
        return false;
    }
    m_host.saveSetup();
    m_host.showDownloadNotice();
    Busy busy;
    const bool testSource = meetState().UseTestUpgradeSource;
    // Cleared as soon as it is read, so no later return can leave it set; the local copy serves
    // both downloads.
    meetState().UseTestUpgradeSource = false;
    QDir().mkpath(upgradeFolder());

    const Http::Response archive = fetch(archiveUrl(testSource), MaxArchiveBytes);
    const QString archivePath = folderFile(ArchiveFileName);
    // A failed download still overwrites the file, with nothing, so an archive from an earlier
    // attempt does not survive.
    const bool written = writeFile(archivePath, archive.ok ? archive.body : QByteArray());
    const Http::Response signature = fetch(archiveUrl(testSource) + SignatureSuffix, MaxSignatureBytes);
    const QString signaturePath = folderFile(SignatureFileName);
    // Removed before the answer is looked at: if the signature fetch failed, an old signature must
    // not stand beside the new archive.
    QFile::remove(signaturePath);
    if (signature.ok)
        writeFile(signaturePath, signature.body);
    m_host.letEventsRun();

    // A missing signature is not tested here; checkAndUnpack() has to judge it.
    if (!archive.ok || !written || !QFileInfo::exists(archivePath)) {
        m_outcome = Outcome::DownloadPrevented;
        busy.release();
        m_host.closeDownloadNotice();
        MsgBox(MsgDownloadPrevented, vb::OKOnly + vb::Critical, TitleDownloadPrevented);
        return false;
    }

    // Brings back the normal pointer and closes the notice before this method's own messages. The
    // destructor of busy may still run afterwards, as a second release does nothing.
    const auto stop = [this, &busy] {
        busy.release();
        m_host.closeDownloadNotice();
    };
    // An archive without a version entry is accepted here; the version file already in the folder
    // then stays in place.
    if (!checkAndUnpack(false)) {
        stop();
        return false;
    }
    if (!replaceUpgradeProgram()) {
        stop();
        m_outcome = Outcome::ReplaceFailed;
        MsgBox(MsgReplaceFailed, vb::OKOnly + vb::Critical, TitleReplaceFailed);
        return false;
    }
    stop();
    MsgBox(MsgReadyToApply, vb::OKOnly + vb::Information, TitleReadyToApply);
    // A verified archive may still lack the main program, and handing over then would leave
    // nothing to install.
    if (!QFileInfo(folderFile(MainProgramName)).isFile()) {
        m_outcome = Outcome::NoMainProgram;
        MsgBox(MsgNoMainProgram, vb::OKOnly + vb::Critical, TitleFailed);
        return false;
    }
    return handOver();
}

// The route without a network: no source needs to be configured, and the test-source flag is
// neither read nor changed. From checkAndUnpack() on it follows the same path as UPGRADE, but
// leaves the installed upgrade program as it is.
bool UpgradeCheck::UPGRADEManual()
{
    m_outcome = Outcome::None;
    if (!allowed(true))
        return false;
    MsgBox(MsgLocateManual, vb::OKOnly, QString());
    const QString chosen = prompts().openFileName(ManualChooserTitle, QString(), ManualChooserFilter);
    // A cancelled chooser is no error: the outcome stays None and nothing has been touched.
    if (chosen.isEmpty())
        return false;
    // Compared in upper case and only at the end, since the chooser returns a full path. A
    // browser's second copy, "corvalenupgrade (1).zip", is turned away.
    if (!chosen.toUpper().endsWith(QLatin1String("CORVALENUPGRADE.ZIP"))) {
        MsgBox(MsgManualName, vb::OKOnly, TitleReminder);
        return false;
    }

    Busy busy;
    QDir().mkpath(upgradeFolder());
    const QString archivePath = folderFile(ArchiveFileName);
    const QString signaturePath = folderFile(SignatureFileName);
    QFile::remove(archivePath);
    QFile::remove(signaturePath);
    const bool copied = QFile::copy(chosen, archivePath);
    // The signature lies beside the chosen file: its name plus ".sig", in any letter case.
    const QFileInfo chosenInfo(chosen);
    // The result is not tested: without a signature file the archive goes on to verification,
    // which decides. The copy gets the fixed local name, whatever the letter case of the source.
    QFile::copy(resolveCaseBlind(chosenInfo.absolutePath(), chosenInfo.fileName() + SignatureSuffix),
                signaturePath);
    if (!copied || !QFileInfo::exists(archivePath)) {
        m_outcome = Outcome::DownloadPrevented;
        busy.release();
        MsgBox(MsgDownloadPrevented, vb::OKOnly + vb::Critical, TitleDownloadPrevented);
        return false;
    }
    const bool unpacked = checkAndUnpack(true);
    // Released at once on both results, so the messages that follow show the normal pointer.
    busy.release();
    if (!unpacked)
        return false;
    MsgBox(MsgReadyToApply, vb::OKOnly + vb::Information, TitleReadyToApply);
    if (!QFileInfo(folderFile(MainProgramName)).isFile()) {
        m_outcome = Outcome::NoMainProgram;
        MsgBox(MsgNoMainProgram, vb::OKOnly + vb::Critical, TitleFailed);
        return false;
    }
    return handOver();
}

// Returns the notes line by line, and in every case something that can be displayed except for an
// empty file, which gives an empty list. A missing file gives a single friendly line, an
// unreadable one the error lines.
QStringList UpgradeCheck::upgradeNotes(const QString& folder)
{
    QStringList lines;
    const QString file = resolveCaseBlind(folder, NotesFileName);
    if (!QFileInfo::exists(file))
        return NoNotesLines;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return lines + NotesErrorLines;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        // A blank line of the file still carries its line end, so an empty array is never a line
        // of text; together with an error state it means that reading failed.
        if (line.isEmpty() && f.error() != QFileDevice::NoError)
            return lines + NotesErrorLines;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines.append(QString::fromLatin1(line));
    }
    return lines;
}
