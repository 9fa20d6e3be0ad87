#include "upgrade/upgradeprogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <cmath>
#include <utility>

namespace corvalenupgrade
{

namespace
{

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
    const QByteArray bytes = f.readAll();
    *ok = true;
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    const QString text = QString::fromLatin1(bytes);
    qsizetype start = 0;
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

} // namespace

double versionValue(const QString& text)
{
    QString digits;
    bool seenPoint = false;
    bool seenDigitOrSign = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            continue;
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
    return ok ? v : 0.0;
}

UpgradeProgram::UpgradeProgram(QString programFolder, QString installFolder, MessageSink messages)
    : m_programFolder(QDir::cleanPath(std::move(programFolder))),
      m_installFolder(QDir::cleanPath(std::move(installFolder))), m_messages(std::move(messages))
{
}

QString UpgradeProgram::defaultProgramFolder()
{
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
    if (m_messages)
        m_messages(text, title, icon);
}

UpgradeProgram::CheckResult UpgradeProgram::Locate()
{
    m_refused = false;
    m_offered.clear();
    m_installed.clear();
    m_elementCount = 0;

    bool ok = false;
    const QStringList version = readLines(findCaseBlind(upgradeFolder(), VersionFileName), &ok);
    if (!ok || version.isEmpty()) {
        show(MsgNotDownloaded, TitleNotDownloaded, Icon::Critical);
        m_refused = true;
        return CheckResult::NotDownloaded;
    }
    m_offered = version.first();

    // Every failure of reading the setup file is passed over: it leaves N at 0 or I empty.
    const QStringList setup = readLines(findCaseBlind(m_programFolder, SetupFileName), &ok);
    if (ok && !setup.isEmpty()) {
        const double n = std::nearbyint(versionValue(setup.first()));
        m_elementCount = (n >= -32768 && n <= 32767) ? static_cast<int>(n) : 0;
        if (m_elementCount >= ProgramVersionElement && setup.size() > ProgramVersionElement)
            m_installed = setup.at(ProgramVersionElement).trimmed();
    }

    const QString title = QString::fromLatin1(ProgramTitle);
    m_label1 = QStringLiteral("Current Version:  ") + m_installed;

    CheckResult result;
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

void UpgradeProgram::rotateCopies(const std::function<void()>& letEventsRun)
{
    // Best effort, as a copy that cannot move must not stop the upgrade; the newest copy is the one
    // that matters, and it is checked after the move.
    const QString dir = m_installFolder + QLatin1Char('/');
    const auto step = [&letEventsRun] {
        if (letEventsRun)
            letEventsRun();
    };
    if (QFileInfo::exists(dir + copyName(3)))
        QFile::remove(dir + copyName(3));
    step();
    if (QFileInfo::exists(dir + copyName(2)))
        QFile::rename(dir + copyName(2), dir + copyName(3));
    step();
    if (QFileInfo::exists(dir + copyName(1)))
        QFile::rename(dir + copyName(1), dir + copyName(2));
    step();
    QFile::rename(dir + mainProgramName(), dir + copyName(1));
    step();
}

bool UpgradeProgram::moveFile(const QString& name)
{
    const QString source = upgradeFolder() + QLatin1Char('/') + name;
    const bool isMainProgram = name.compare(mainProgramName(), Qt::CaseInsensitive) == 0;
    const QString target = isMainProgram ? m_installFolder + QLatin1Char('/') + mainProgramName()
                                         : findCaseBlind(m_programFolder, name);

    // Copy beside the target first, so a failed copy never leaves a half-written file in its place.
    const QString partial = target + QStringLiteral(".upgrading");
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        QFile::remove(partial);
        return false;
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        return false;
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    if (isMainProgram) {
        QFile f(target);
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                         QFileDevice::ExeGroup | QFileDevice::ExeOther);
    }
    return QFile::remove(source);
}

bool UpgradeProgram::applyUpgrade(const std::function<void()>& letEventsRun)
{
    m_failed.clear();
    if (m_refused) {
        show(MsgCannotApply, TitleCannotApply, Icon::Critical);
        return false;
    }

    rotateCopies(letEventsRun);

    // Ordinary files only: folders, hidden files and links stay. Each file is tried once, so a file
    // that cannot be moved cannot keep the loop going.
    const QString folder = upgradeFolder();
    QSet<QString> tried;
    for (;;) {
        const QStringList files =
            QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        QString next;
        for (const QString& f : files) {
            if (!tried.contains(f)) {
                next = f;
                break;
            }
        }
        if (next.isEmpty())
            break;
        tried.insert(next);
        if (!moveFile(next))
            m_failed.append(next);
        if (letEventsRun)
            letEventsRun();
    }

    // Never leave the install folder without a main program: put the newest copy back.
    const QString mainProgram = m_installFolder + QLatin1Char('/') + mainProgramName();
    if (!QFileInfo::exists(mainProgram))
        QFile::rename(m_installFolder + QLatin1Char('/') + copyName(1), mainProgram);

    const QString title = QString::fromLatin1(ProgramTitle);
    if (!m_failed.isEmpty()) {
        show(QStringLiteral("The upgrade could not be completed. These files could not be put in place:") +
                 CR + CR + m_failed.join(CR) + CR + CR + title +
                 QStringLiteral(" will now re-start. Close any program that uses these files and "
                                "apply the upgrade again."),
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
    QDir().mkpath(m_programFolder);
    return QProcess::startDetached(m_installFolder + QLatin1Char('/') + mainProgramName(),
                                   mainProgramArguments(), m_programFolder);
}

} // namespace corvalenupgrade
