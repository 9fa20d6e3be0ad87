#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The work of the upgrade program, without its window: the version check, the rotation of the
// previous copies of the main program, the move of the downloaded files and the restart.
//
// This program links nothing of Corvalen; it shares with it only the setup file and the files of
// the `upgrade` folder. Two folders matter:
//   - the program folder (CORVALEN_HOME, else the per-user data folder): `setup.qv` and `upgrade`;
//   - the install folder (the folder of this executable): `corvalen`, `corvalen1.old` ...
//     `corvalen3.old` and `UpgradeCorvalen`.
// The new main program `corvalen` found in `upgrade` goes to the install folder; every other file of
// `upgrade` goes to the program folder.
namespace corvalenupgrade
{

inline constexpr const char* ProgramTitle = "Corvalen Meet Manager";
inline constexpr const char* BaseName = "corvalen";
inline constexpr const char* SupportAddress = "www.corvalen.example";

// The arguments the main program is started with: it opens its window maximised.
inline QStringList mainProgramArguments()
{
    return {QStringLiteral("--maximized")};
}

// Message box icons, as the message sink shows them.
enum class Icon { Critical, Information };

// Shows one message and returns when the director has read it.
using MessageSink = std::function<void(const QString& text, const QString& title, Icon icon)>;

// The numeric value of a text: blanks, tabs, CR and LF skipped; then a sign, digits and one decimal
// point read up to the first other character; 0 without a leading number.
double versionValue(const QString& text);

class UpgradeProgram
{
public:
    enum class CheckResult {
        Ready,         // the upgrade may be applied
        TooOld,        // the offered version is older than the installed one
        SetupError,    // the setup file is missing or holds 40 elements or fewer
        NotDownloaded, // the version text is missing or empty: the caller runs the exit step
    };

    UpgradeProgram(QString programFolder, QString installFolder, MessageSink messages);

    // Program folder from CORVALEN_HOME or the per-user data folder; install folder the folder of
    // the running executable.
    static QString defaultProgramFolder();
    static QString defaultInstallFolder();

    // The check (`Locate`): reads the offered and installed versions, fills the two label texts and
    // shows the check's message. Run once when the window loads.
    CheckResult Locate();

    // The upgrade step. Refused (with its message) when the check refused. Every file is first
    // copied beside its target; the copies of the main program rotate (copy 1 made from the installed
    // program, which keeps its name); each copy then replaces its target by one rename, and the
    // notes and the version text follow only when every other file is in place. So the install
    // folder holds a startable main program, the old or the new, at every instant, and a second run
    // after an interrupted one completes it. Returns true when every file reached its place;
    // failures are reported and passed over. letEventsRun runs after every step.
    bool applyUpgrade(const std::function<void()>& letEventsRun = {});

    // Starts the main program of the install folder, detached, with mainProgramArguments(). False
    // when it could not be started.
    bool startMainProgram() const;

    bool refused() const { return m_refused; }
    QString offeredVersion() const { return m_offered; }
    QString installedVersion() const { return m_installed; }
    int elementCount() const { return m_elementCount; }
    QString label1Text() const { return m_label1; }
    QString label2Text() const { return m_label2; }
    QString programFolder() const { return m_programFolder; }
    QString installFolder() const { return m_installFolder; }
    QString upgradeFolder() const;

    // Files the last upgrade step could not place (name in `upgrade`).
    QStringList failedFiles() const { return m_failed; }

private:
    // A file of the upgrade folder, copied beside its target under the target's name + ".upgrading".
    struct Staged {
        QString name;   // in the upgrade folder
        QString source; // the file in the upgrade folder
        QString target; // where it goes
        QString staged; // the copy beside the target
        bool mainProgram = false;
        // The pass that puts it in place: the version text and the notes only after all the others.
        enum Pass { Program, Notes, Version } pass = Program;
    };

    void show(const QString& text, const QString& title, Icon icon) const;
    QList<Staged> stageFiles(const std::function<void()>& step);
    void rotateCopies(const QList<Staged>& staged, const std::function<void()>& step);
    void placeFiles(const QList<Staged>& staged, Staged::Pass pass, const std::function<void()>& step);

    QString m_programFolder;
    QString m_installFolder;
    MessageSink m_messages;
    QString m_offered;
    QString m_installed;
    int m_elementCount = 0;
    bool m_refused = false;
    QString m_label1;
    QString m_label2;
    QStringList m_failed;
};

} // namespace corvalenupgrade
