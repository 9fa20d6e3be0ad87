/*
 * Checks a downloaded upgrade against the installed version and puts its files in place. Locate()
 * comes first: it reads both versions and sets m_refused, which applyUpgrade() obeys.
 * applyUpgrade() copies the files beside their targets (stageFiles), moves the older copies of the
 * main program along (rotateCopies) and renames the staged files over their targets (placeFiles),
 * the version text last. Names that fail gather in m_failed, which decides whether the next files
 * may move and which message ends the upgrade. startMainProgram() depends on none of these
 * results.
 */
#include "upgrade/upgradeprogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

namespace corvalenupgrade
{

namespace
{

// Message texts break their lines with CR alone; the message sink has to turn it into whatever its
// box needs.
const QString CR = QStringLiteral("\r");
const QString VersionFileName = QStringLiteral("corvalenversion.txt");
const QString SetupFileName = QStringLiteral("setup.qv");
const QString UpgradeFolderName = QStringLiteral("upgrade");
constexpr int ProgramVersionElement = 40;

const QString MsgNotDownloaded = QStringLiteral("The upgrade file has not been downloaded correctly.") + CR +
                                 CR + QStringLiteral("Re-ownload the upgrade file and repeat this process.");
const QString TitleNotDownloaded = QStringLiteral("Aborted Upgrade");
const QString MsgTooOld = QStringLiteral("This upgrade is OLDER than your current version. DO NOT use it!");
const QString TitleTooOld = QStringLiteral("Operation cancelled");
const QString TitleFilesError = QStringLiteral("Failed!");
const QString MsgCannotApply = QStringLiteral("Cannot apply this upgrade.");
const QString TitleCannotApply = QStringLiteral("Invalid Upgrade");
const QString TitleSuccess = QStringLiteral("Successful Upgrade");
const QString TitleIncomplete = QStringLiteral("Upgrade Incomplete");

QString mainProgramName()
{
    return QString::fromLatin1(BaseName);
}

QString copyName(int n)
{
    return QString::fromLatin1(BaseName) + QString::number(n) + QStringLiteral(".old");
}

// The existing entry of `folder` named `name` without regard to letter case, else folder/name.
QString findCaseBlind(const QString& folder, const QString& name)
{
    // The exact spelling wins where a folder holds several that differ only in case. It is also
    // the answer when nothing matches, which gives a new file its target path.
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + e;
    }
    return exact;
}

// Lines of a text file of the setup's kind (CR LF, single-byte text). nullopt-like: ok=false when
// the file cannot be read.
QStringList readLines(const QString& path, bool* ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    // An empty file is a success with no lines, so callers have to test for an empty list as well
    // as for ok.
    const QByteArray bytes = f.readAll();
    *ok = true;
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    const QString text = QString::fromLatin1(bytes);
    qsizetype start = 0;
    // The text "41\r\nabc\r\n" gives "41" and "abc": after the last LF, start equals the size and
    // the loop ends, so a closing line break adds no empty line. A last line without LF is still
    // taken.
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

// Some editors begin a text file with a byte-order mark (read here as single-byte text).
QString withoutByteOrderMark(const QString& line)
{
    // Latin-1 turns each of the three bytes of the mark into one character, so an ordinary prefix
    // comparison finds it.
    static const QString Mark = QString::fromLatin1("\xEF\xBB\xBF");
    return line.startsWith(Mark) ? line.mid(Mark.size()) : line;
}

bool beginsWithDigit(const QString& line)
{
    // Stricter than versionValue(): leading blanks are allowed, but "-1" and ".5" are turned away,
    // as is an empty line.
    const QString text = line.trimmed();
    return !text.isEmpty() && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

} // namespace

// Collects the characters that form a number, then converts them in one go. " 7.25b" gives 7.25,
// and "7.0.4" gives 7 because the second point ends the reading. Blanks are skipped inside the
// number too, so "1 234" gives 1234.
double versionValue(const QString& text)
{
    QString digits;
    bool seenPoint = false;
    bool seenDigitOrSign = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            continue;
        // A sign counts only ahead of digits and point; in "7-2" it ends the number, which is then
        // 7.
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !seenDigitOrSign && !seenPoint) {
            digits.append(c);
            seenDigitOrSign = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits.append(c);
            seenDigitOrSign = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            digits.append(c);
            seenPoint = true;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // Text with no usable number, such as "abc" or a lone sign, fails the conversion and counts as
    // 0.
    return ok ? v : 0.0;
}

// cleanPath() takes off a trailing slash, so the paths built later as folder + '/' + name hold a
// single separator.
UpgradeProgram::UpgradeProgram(QString programFolder, QString installFolder, MessageSink messages)
    : m_programFolder(QDir::cleanPath(std::move(programFolder))),
      m_installFolder(QDir::cleanPath(std::move(installFolder))), m_messages(std::move(messages))
{
}

QString UpgradeProgram::defaultProgramFolder()
{
    // An unset and an empty variable are treated alike. The fallback path is derived from the
    // application and organization names, so these must be set before this call.
    QString folder = qEnvironmentVariable("CORVALEN_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::cleanPath(folder);
}

QString UpgradeProgram::defaultInstallFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QString UpgradeProgram::upgradeFolder() const
{
    return findCaseBlind(m_programFolder, UpgradeFolderName);
}

void UpgradeProgram::show(const QString& text, const QString& title, Icon icon) const
{
    // Calling an empty std::function would throw; with this test a program without a sink simply
    // shows nothing.
    if (m_messages)
        m_messages(text, title, icon);
}

// Must run before applyUpgrade(), since m_refused starts out false and is set only here. The
// offered version is read first: without it there is nothing to compare, and the setup file is not
// even opened. Every result but Ready sets m_refused.
UpgradeProgram::CheckResult UpgradeProgram::Locate()
{
    // A repeated check must not inherit the refusal or the versions of the one before.
    m_refused = false;
    m_offered.clear();
    m_installed.clear();
    m_elementCount = 0;

    bool ok = false;
    const QStringList version = readLines(findCaseBlind(upgradeFolder(), VersionFileName), &ok);
    const QString offered = version.isEmpty() ? QString() : withoutByteOrderMark(version.first());
    // A first line that does not begin with a digit is no version: it would read as 0, older than
    // anything installed.
    if (!ok || !beginsWithDigit(offered)) {
        show(MsgNotDownloaded, TitleNotDownloaded, Icon::Critical);
        m_refused = true;
        return CheckResult::NotDownloaded;
    }
    m_offered = offered;

    // Every failure of reading the setup file is passed over: it leaves N at 0 or I empty.
    const QStringList setup = readLines(findCaseBlind(m_programFolder, SetupFileName), &ok);
    if (ok && !setup.isEmpty()) {
        // The count is rounded to a whole number and must fit 16 signed bits; a first line of
        // "40000" is out of range and counts as 0, which ends as SetupError below.
        const double n = std::nearbyint(versionValue(setup.first()));
        m_elementCount = (n >= -32768 && n <= 32767) ? static_cast<int>(n) : 0;
        // The count is only what the file claims, so the number of lines is tested as well before
        // index 40 is read. With a count of exactly 40 the version is still shown in the first
        // label, though the check below needs more than 40.
        if (m_elementCount >= ProgramVersionElement && setup.size() > ProgramVersionElement)
            m_installed = setup.at(ProgramVersionElement).trimmed();
    }

    const QString title = QString::fromLatin1(ProgramTitle);
    m_label1 = QStringLiteral("Current Version:  ") + m_installed;

    CheckResult result;
    // Only a strictly newer installed version refuses: installed 7.2 against offered 7.1 is too
    // old, while equal versions pass, so the same upgrade can be applied again. An empty installed
    // version counts as 0 and passes too.
    if (m_elementCount > ProgramVersionElement && versionValue(m_installed) > versionValue(m_offered)) {
        show(MsgTooOld, TitleTooOld, Icon::Critical);
        m_refused = true;
        m_label2 = QStringLiteral("Upgrade file too old.");
        result = CheckResult::TooOld;
    } else if (m_elementCount > ProgramVersionElement) {
        m_label2 = QStringLiteral("Ready to upgrade to version ") + m_offered + QStringLiteral(" of ") +
                   title + QStringLiteral(".");
        result = CheckResult::Ready;
    } else {
        show(QStringLiteral("Error in your Files. Contact CORVALEN at ") +
                 QString::fromLatin1(SupportAddress) + QStringLiteral("."),
             TitleFilesError, Icon::Critical);
        m_refused = true;
        m_label2 = QStringLiteral("Error in ") + title + QStringLiteral(" Files");
        result = CheckResult::SetupError;
    }
    return result;
}

namespace
{

const QString NotesFileName = QStringLiteral("corvalennotes.txt");
// The suffix is added to the full target path, so the staged copy lies in the target's own folder
// and the later rename need not cross file systems.
const QString StagedSuffix = QStringLiteral(".upgrading");

// Gives std::filesystem the same name that Qt uses for the file: wide characters on Windows,
// elsewhere the bytes of QFile's own encoding.
std::filesystem::path fsPath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// One system rename that replaces an existing target at once (QFile::rename refuses one).
bool renameOver(const QString& from, const QString& to)
{
    // The overload with an error code reports a failure instead of throwing; the target is then
    // left as it was.
    std::error_code error;
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

// Compares the sizes first, then blocks of 1 MiB, so large programs are never held in memory
// whole. A file that cannot be opened counts as different, which lets the rotation go ahead.
bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    }
    return true;
}

void makeExecutable(const QString& path)
{
    // Adds the execute rights to those the file has. It is applied to the staged copy, before the
    // rename, so the new program is never found under its final name without them.
    QFile f(path);
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                     QFileDevice::ExeOther);
}

} // namespace

// Copies each file and returns those that succeeded; the others go to m_failed. A failure does not
// stop the loop, so the final message can name all the files concerned. No target is touched here.
QList<UpgradeProgram::Staged> UpgradeProgram::stageFiles(const std::function<void()>& step)
{
    // Ordinary files only: folders, hidden files and links stay.
    const QString folder = upgradeFolder();
    const QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    QList<Staged> staged;
    for (const QString& name : files) {
        Staged f;
        f.name = name;
        f.source = folder + QLatin1Char('/') + name;
        f.mainProgram = name.compare(mainProgramName(), Qt::CaseInsensitive) == 0;
        f.pass = name.compare(VersionFileName, Qt::CaseInsensitive) == 0 ? Staged::Version
                 : name.compare(NotesFileName, Qt::CaseInsensitive) == 0 ? Staged::Notes
                                                                         : Staged::Program;
        // The main program gets its fixed name whatever the letter case in the upgrade folder;
        // other files take over the spelling of an existing file, so that no second one appears
        // beside it.
        f.target = f.mainProgram ? m_installFolder + QLatin1Char('/') + mainProgramName()
                                 : findCaseBlind(m_programFolder, name);
        f.staged = f.target + StagedSuffix;
        // A copy beside the target, so that nothing half-written ever stands under the target's name.
        QFile::remove(f.staged);
        // QFile::copy() refuses an existing target, so a copy left by an interrupted run has to be
        // gone by now. What a failed copy leaves behind is removed too.
        if (!QFile::copy(f.source, f.staged)) {
            QFile::remove(f.staged);
            m_failed.append(name);
        } else {
            if (f.mainProgram)
                makeExecutable(f.staged);
            staged.append(f);
        }
        step();
    }
    return staged;
}

// Frees the names from the oldest down: copy 3 is deleted, 2 becomes 3, 1 becomes 2, and the
// installed program becomes 1. It must run before placeFiles(), while the old program still stands
// under its name.
void UpgradeProgram::rotateCopies(const QList<Staged>& staged, const std::function<void()>& step)
{
    const QString dir = m_installFolder + QLatin1Char('/');
    const QString mainProgram = dir + mainProgramName();
    // Only a new main program makes the installed one a copy: a second run after an interrupted one
    // that already put the new program in place keeps the copy of the program that ran before.
    const auto newMain =
        std::find_if(staged.cbegin(), staged.cend(), [](const Staged& f) { return f.mainProgram; });
    if (newMain == staged.cend() || !QFileInfo::exists(mainProgram) ||
        sameBytes(newMain->staged, mainProgram))
        return;
    // Best effort, as a copy that cannot move must not stop the upgrade.
    if (QFileInfo::exists(dir + copyName(3)))
        QFile::remove(dir + copyName(3));
    step();
    // QFile::rename() does not replace an existing file, so each move depends on the one before
    // having freed its target name.
    if (QFileInfo::exists(dir + copyName(2)))
        QFile::rename(dir + copyName(2), dir + copyName(3));
    step();
    if (QFileInfo::exists(dir + copyName(1)))
        QFile::rename(dir + copyName(1), dir + copyName(2));
    step();
    // The main program keeps its name: copy 1 is a second name of the same file, or a copy.
    std::error_code error;
    // With a link both names share one file. The later rename in placeFiles() points the main name
    // at the new file and leaves the old contents under copy 1; writing into the file in place
    // would change both.
    std::filesystem::create_hard_link(fsPath(mainProgram), fsPath(dir + copyName(1)), error);
    // The link fails where the file system has no hard links, or when copy 1 could not move away;
    // a full copy then takes its place.
    if (error) {
        QFile::remove(dir + copyName(1));
        QFile::copy(mainProgram, dir + copyName(1));
    }
    step();
}

void UpgradeProgram::placeFiles(const QList<Staged>& staged, Staged::Pass pass,
                                const std::function<void()>& step)
{
    for (const Staged& f : staged) {
        if (f.pass != pass)
            continue;
        // The source is deleted only once its file is in place, so an interruption between the two
        // leaves it in the upgrade folder for the next run. A failure is noted and the remaining
        // files of the pass still go ahead.
        if (renameOver(f.staged, f.target)) {
            QFile::remove(f.source);
        } else {
            QFile::remove(f.staged);
            m_failed.append(f.name);
        }
        step();
    }
}

// Returns true only if m_failed is empty at the end; a refusal returns false with an empty list.
bool UpgradeProgram::applyUpgrade(const std::function<void()>& letEventsRun)
{
    m_failed.clear();
    if (m_refused) {
        show(MsgCannotApply, TitleCannotApply, Icon::Critical);
        return false;
    }
    // Allows the callback to be left out: the helpers call step() without testing it.
    const auto step = [&letEventsRun] {
        if (letEventsRun)
            letEventsRun();
    };

    const QList<Staged> staged = stageFiles(step);
    if (!m_failed.isEmpty()) {
        // Half an upgrade would mix two versions: nothing moves, and the upgrade folder keeps it all.
        for (const Staged& f : staged)
            QFile::remove(f.staged);
    } else {
        rotateCopies(staged, step);
        placeFiles(staged, Staged::Program, step);
        // The notes, then the version, follow only a whole upgrade: after a failure the program
        // folder keeps the installed version's, and the upgrade folder the new ones.
        if (m_failed.isEmpty()) {
            placeFiles(staged, Staged::Notes, step);
            // While the version text is still in the upgrade folder, Locate() finds it and the
            // upgrade can be run again. Once it has moved, the next check answers NotDownloaded.
            placeFiles(staged, Staged::Version, step);
        } else {
            // Only the staged copies go; their sources stay in the upgrade folder for another try.
            for (const Staged& f : staged)
                if (f.pass != Staged::Program)
                    QFile::remove(f.staged);
        }
    }

    // A last resort: the main program's name is never taken away, but should it be missing, the
    // newest copy goes back.
    const QString mainProgram = m_installFolder + QLatin1Char('/') + mainProgramName();
    if (!QFileInfo::exists(mainProgram))
        QFile::rename(m_installFolder + QLatin1Char('/') + copyName(1), mainProgram);

    const QString title = QString::fromLatin1(ProgramTitle);
    if (!m_failed.isEmpty()) {
        // Names were added pass by pass, so they are sorted for the message.
        m_failed.sort(Qt::CaseInsensitive);
        show(QStringLiteral("The upgrade could not be completed. These files could not be put in place:") +
                 CR + CR + m_failed.join(CR) + CR + CR + title +
                 QStringLiteral(
                     " will now re-start. Close any program that uses these files, then take the "
                     "upgrade again (Check for Upgrade, or the upgrade file from the flash drive)."),
             TitleIncomplete, Icon::Critical);
        return false;
    }
    show(QStringLiteral(" ") + title + QStringLiteral(" has been upgraded to version ") + m_offered +
             QStringLiteral(".") + CR + CR + QStringLiteral("The old version of ") + title +
             QStringLiteral(" is now called ") + QString::fromLatin1(BaseName) + QStringLiteral("1.old.") +
             CR + CR + title + QStringLiteral(" will now re-start. Check that this version number ") +
             QStringLiteral("shows at the top of the main screen in Corvalen.") + CR + CR +
             QStringLiteral("Choose FILE, READ UPGRADE NOTES for upgrade details."),
         TitleSuccess, Icon::Information);
    return true;
}

bool UpgradeProgram::startMainProgram() const
{
    // The program folder is the working directory of the new process, which could not start in a
    // folder that does not exist.
    QDir().mkpath(m_programFolder);
    // Detached, so the main program lives on when this one ends. True means only that the process
    // was started.
    return QProcess::startDetached(m_installFolder + QLatin1Char('/') + mainProgramName(),
                                   mainProgramArguments(), m_programFolder);
}

} // namespace corvalenupgrade
