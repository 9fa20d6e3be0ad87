#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The upgrade check and download of the main program: GETVERSION, UPGRADE, UPGRADEManual and the
// commands that run them, without their windows. Only the main computer (network level 1) checks
// for or installs upgrades, and only in its local program folder.
//
// Files: `upgrade` (the version text, the archive, its signature and the unpacked files) lives in the
// program folder; the executables (`corvalen`, `UpgradeCorvalen`, `oldUpgradeCorvalen`) live in the
// install folder, the folder of the running program.
//
// An archive is unpacked only when its Ed25519 signature (fetched beside it, or lying beside the chosen
// file on the manual path) verifies with the maker's public key, and only as plain files at the root
// of `upgrade`.

// Where the upgrade comes from and where it goes. Every member may be set for tests.
struct UpgradeSettings {
    QString productionBase; // base address of the maker's upgrade source; empty: none configured
    QString testBase;       // base address of the test source; empty: none configured
    QByteArray publicKey;   // Ed25519 key (32 raw bytes or base64); empty: the key built into the program
    QString programFolder;  // empty: the current program folder
    QString installFolder;  // empty: the folder of the running executable
    int versionTimeoutMs = 10000; // the version request's bound, idle and total: then no answer

    // The addresses this build was made with (build options CORVALEN_UPGRADE_BASE_ADDRESS and
    // CORVALEN_UPGRADE_TEST_BASE_ADDRESS); empty when the build names none.
    static QString defaultProductionBase();
    static QString defaultTestBase();

    // Defaults, with the base addresses read from `upgrade.ini` in the program folder when it names
    // them (keys BaseAddress and TestBaseAddress). The key is never read from a file.
    static UpgradeSettings load(const QString& programFolder);
};

// What the check needs of the rest of the main program: the main window implements it.
class UpgradeHost
{
public:
    virtual ~UpgradeHost() = default;
    virtual void saveSetup() {}                       // savesetup with SetupValues
    virtual void showProgress(const QString& text) {} // frmSplash5 with its message
    virtual void closeProgress() {}
    virtual void showDownloadNotice() {} // frmSPLASH1, not waiting for it
    virtual void closeDownloadNotice() {}
    virtual void letEventsRun() {}            // repaint the notices
    virtual void closeDatabaseAndWindows() {} // close MeetDatabase, unload every window
    // Starts `program` without arguments and without waiting. The default uses QProcess.
    virtual bool startDetached(const QString& program, const QString& workingFolder);
    virtual void endProgram() = 0; // ends the main program at once
};

class UpgradeCheck
{
public:
    enum class Outcome {
        None,
        NotAllowed,        // not the main computer
        NotConfigured,     // no upgrade source is set in this installation
        NoConnection,      // no version text could be read
        Current,           // the offered version is not newer
        Declined,          // the director answered No
        DownloadPrevented, // the archive could not be fetched or copied
        NotVerified,       // the signature is missing or wrong: nothing unpacked
        NoVersion,         // the manual path's archive carries no version text: nothing unpacked
        UnzipFailed,       // the archive could not be unpacked (or was refused)
        NoMainProgram,     // the unpacked files lack the main program
        ReplaceFailed,     // the upgrade program could not be replaced
        NoUpgradeProgram,  // the upgrade program cannot be found or started
        HandedOver,        // the upgrade program was started and the main program told to end
    };

    explicit UpgradeCheck(UpgradeHost& host, UpgradeSettings settings = UpgradeSettings());

    // The version check (start-up, Command1, the test-source chord). Without an address for the
    // source it would ask, it does nothing and says nothing (outcome NotConfigured).
    void GETVERSION();
    // "Check For Latest Free Upgrade": the check, then the note that the program is current; without
    // an upgrade source, the note that upgrades are not configured in this installation.
    void Command1();
    // "Upgrade Corvalen": asks, then downloads without checking the version first (the same note
    // without an upgrade source).
    void mnuupdate();
    // Download, check, unpack and hand over. True when handed over.
    bool UPGRADE();
    // The same from an archive chosen on disk (its signature beside it), which must carry its own
    // version text. True when handed over.
    bool UPGRADEManual();

    QString DownloadedVersion() const { return m_downloadedVersion; }
    Outcome lastOutcome() const { return m_outcome; }

    // Whether an address is set for the production (or the test) source.
    bool configured(bool testSource) const;
    QString upgradeFolder() const;
    QString installFolder() const;
    QString versionUrl(bool testSource) const;
    QString archiveUrl(bool testSource) const;

    // FrmUpgradeNotes' Loader: the lines of `corvalennotes.txt` in `folder`, followed by the three
    // error lines when the file cannot be read; a line saying there are none yet when no upgrade has
    // brought the file.
    static QStringList upgradeNotes(const QString& folder);

private:
    bool allowed(bool tellDirector);
    void tellNotConfigured();
    // The signature check and the unpacking; versionRequired (the manual path, where no check has
    // just asked for a version): an archive without its own version text is refused.
    bool checkAndUnpack(bool versionRequired);
    bool replaceUpgradeProgram();
    bool handOver();
    void clearUpgradeFolder();
    QString folderFile(const QString& name) const;

    UpgradeHost& m_host;
    UpgradeSettings m_settings;
    QString m_downloadedVersion;
    Outcome m_outcome = Outcome::None;
};
