/*
 * Clears numbered archives out of the meet folder, has the folder checked, finds or frees one of
 * ten slots in the base folder and writes the archive there. The check comes before the slots are
 * touched, so a folder that fails it leaves the earlier archives alone. Either failure ends in the
 * same pair of messages.
 */
#include "sync/syncbackup.h"

#include "meet/backup.h"
#include "meet/catalogue.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "sync/syncclient.h"

#include <QFile>
#include <QFileInfo>

namespace
{

QString archiveName(int n)
{
    return QStringLiteral("CORVALEN%1.ZIP").arg(n);
}

void tellZipFailed(const QString& why)
{
    MsgBox(QString::fromLatin1(ZipErrorText) + QLatin1Char('\r') + why, vb::OKOnly, QString());
    MsgBox(QString::fromLatin1(ZipFailedText), vb::OKOnly + vb::Critical,
           QString::fromLatin1(synctext::ZipFailedTitle));
}

} // namespace

QString syncBackupPath(int n)
{
    return resolveCaseBlind(meetState().BasePath, archiveName(n));
}

void ZipMeetBackup()
{
    const MeetState& s = meetState();
    const QString meetFolder = s.SetupValues.value(SetupMeetFolder).trimmed();
    if (meetFolderNumber(meetFolder) != 0) {
        const QString folder = meetFolderPath(meetFolder);
        for (int n = 1; n <= 20; ++n) {
            const QString inFolder = resolveCaseBlind(folder, archiveName(n));
            if (QFileInfo(inFolder).isFile())
                QFile::remove(inFolder); // one that cannot go is passed over
        }
    }

    const QStringList leftOut{QString::fromLatin1(synctext::UploadLog),
                              QString::fromLatin1(synctext::DownloadLog)};
    // A folder that would give an archive the restore refuses costs no earlier backup.
    if (const QString why = meetBackupProblem(leftOut); !why.isEmpty()) {
        tellZipFailed(why);
        return;
    }

    // Stays 0 when all ten names are taken.
    int slot = 0;
    for (int n = 1; n <= 10 && slot == 0; ++n) {
        if (!QFileInfo::exists(syncBackupPath(n)))
            slot = n;
    }
    if (slot == 0) {
        QFile::remove(syncBackupPath(1));
        // Ascending order matters because QFile::rename does not overwrite: 2 moves to the name 1
        // just freed, then 3 to 2, until 10 is free.
        for (int n = 2; n <= 10; ++n)
            QFile::rename(syncBackupPath(n), resolveCaseBlind(s.BasePath, archiveName(n - 1)));
        slot = 10;
    }

    QString why;
    {
        // The block ends the pointer's lifetime before a failure message opens.
        BusyPointer busy;
        why = writeMeetBackup(resolveCaseBlind(s.BasePath, archiveName(slot)), leftOut);
    }
    if (!why.isEmpty())
        tellZipFailed(why);
}
