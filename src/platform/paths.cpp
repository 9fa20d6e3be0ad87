/*
 * Builds paths as text with '/' as the separator, keeping no state but one compiled pattern. The
 * case-blind lookup walks a name part by part against what is on disk and falls back to the
 * spelling given. The join looks only at the text and refuses a name rather than repairing it.
 * Creating a folder is left to the program folder call.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

QString programFolder()
{
    QString folder = qEnvironmentVariable("CORVALEN_HOME");
    // A variable set to the empty text counts as unset.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString resolveCaseBlind(const QString& folder, const QString& name)
{
    QString current = folder;
    const QStringList parts = QString(name)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString next = current + QLatin1Char('/') + part;
        // An exact match wins and saves listing the folder.
        if (!QFileInfo::exists(next)) {
            const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden |
                                                                QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + QLatin1Char('/') + e;
                    break;
                }
            }
        }
        // A part without a match stays as given; a folder that does not exist lists nothing, so
        // the parts after it stay as given too.
        current = next;
    }
    return current;
}

QString safeJoin(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return QString();
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return QString();
    // Empty parts are kept here, so that a//b or a trailing slash is seen and refused below.
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const QString& p : parts) {
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return QString();
    }
    return folder + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

bool isMeetFolderName(const QString& name)
{
    // data0 is a network operator's private folder, never a meet; the numbers run 1..999 with no
    // leading zeros.
    static const QRegularExpression re(QStringLiteral("^data[1-9][0-9]{0,2}$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}
