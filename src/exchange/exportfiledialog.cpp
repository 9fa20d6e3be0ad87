/*
 * Checks a typed export name, stores the folder with the setup, and builds the full .SD3 path.
 * Control runs from the proposed folder through the name check to the path, and the folder is
 * stored only once each character has passed.
 */
#include "exchange/exportfiledialog.h"

#include "common/folderchoice.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>

QString proposedExportFolder()
{
    return proposedFolder(setupValue(SetupLegacyExportFolder));
}

ExportNameCheck acceptExportFile(const QString& name, const QString& folder)
{
    if (name.isEmpty()) {
        MsgBox(QString::fromLatin1(exportfilemsg::EnterName), vb::Critical, QString::fromLatin1(exportfilemsg::Reminder));
        return ExportNameCheck::Empty;
    }
    for (const QChar c : name) {
        // Plain ASCII ranges, so an accented letter is refused.
        const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char(' ');
        if (!ok) {
            MsgBox(QString::fromLatin1(exportfilemsg::OnlyLetters), vb::Critical,
                   QString::fromLatin1(exportfilemsg::Reminder));
            return ExportNameCheck::BadCharacter;
        }
    }
    setupValue(SetupLegacyExportFolder) = storedFolder(folder);
    savesetup(meetState().SetupValues);
    return ExportNameCheck::Accepted;
}

QString exportFilePath(const QString& folder, const QString& name)
{
    // A name of blanks alone passes acceptExportFile, since blank is an allowed character, and
    // ends here as an empty path.
    if (name.trimmed().isEmpty() || folder.trimmed().isEmpty())
        return QString();
    // The checks let only letters, digits and blanks through, so the name stays inside the folder.
    return QDir(QDir::fromNativeSeparators(storedFolder(folder))).filePath(name + QStringLiteral(".SD3"));
}
