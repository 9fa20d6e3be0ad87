/*
 * Turns a stored folder text into a folder to propose, and a chosen path back into the text to
 * store. The current meet's folder is the fallback and is itself empty without a base path or a
 * valid meet folder name.
 */
#include "common/folderchoice.h"

#include "platform/paths.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFileInfo>

QString currentMeetFolderPath()
{
    const QString folder = setupValue(SetupMeetFolder).trimmed();
    const QString base = meetState().BasePath;
    if (base.isEmpty() || !isMeetFolderName(folder))
        return QString();
    return resolveCaseBlind(base, folder);
}

QString proposedFolder(const QString& stored)
{
    const QString s = stored.trimmed();
    const bool windowsForm = s.size() > 1 && s.at(1) == QLatin1Char(':');
    if (!s.isEmpty() && !windowsForm && QDir::isAbsolutePath(s) && QFileInfo(s).isDir())
        return QDir(s).absolutePath();
    return currentMeetFolderPath();
}

QString storedFolder(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QString p = QDir::cleanPath(trimmed);
    // The size test keeps the root "/" from being chopped to an empty text.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return QDir::toNativeSeparators(p);
}
