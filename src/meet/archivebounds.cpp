/*
 * Checks a list of names and sizes against the limits of a meet archive and returns the first
 * problem as a sentence, or an empty text. It opens no file, so a caller can ask before anything
 * is written.
 */
#include "meet/archivebounds.h"

#include "platform/zip.h"
#include "store/setupfile.h"

namespace
{
// A bound as the director reads it: whole MB, or KB below one MB.
QString sizeText(qint64 bytes)
{
    // Shifting rounds down: 1572864 bytes read as 1 MB, and 524288 as 512 KB.
    return bytes >= (qint64(1) << 20) ? QString::number(bytes >> 20) + QStringLiteral(" MB")
                                      : QString::number(bytes >> 10) + QStringLiteral(" KB");
}
} // namespace

qint64 maxMeetArchiveEntrySize(const QString& name)
{
    // The setup file is known by its full name, a database by its ending, both without regard to
    // case.
    if (name.compare(QString::fromLatin1(SetupFileName), Qt::CaseInsensitive) == 0)
        return MaxSetupFileBytes;
    if (name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return MaxRestoredDatabaseBytes;
    return MaxMeetArchiveOtherFileBytes;
}

QString meetArchiveBoundsProblem(const QList<MeetArchiveFile>& files)
{
    if (files.size() > MaxMeetArchiveEntries)
        return QStringLiteral(
                   "The meet folder holds %1 files; a backup that could be restored holds at most %2.")
            .arg(files.size())
            .arg(MaxMeetArchiveEntries);
    qint64 total = 0;
    for (const MeetArchiveFile& f : files) {
        // The restore's own rule for names: a "\\" is read as a folder, a ":" second as a drive.
        const QString refusedName = ZipArchive::checkEntryName(f.name, true);
        if (!refusedName.isEmpty())
            return QStringLiteral("The archive cannot be written: %1.").arg(refusedName);
        const qint64 bound = maxMeetArchiveEntrySize(f.name);
        if (f.size > bound)
            return QStringLiteral("The file %1 is larger than %2, more than a restore accepts.")
                .arg(f.name, sizeText(bound));
        // The number and each file's bound are checked first, so this sum stays far within 64
        // bits.
        total += f.size;
    }
    // Exactly 2 GiB still passes.
    if (total > MaxMeetArchiveBytes)
        return QStringLiteral(
                   "The files of the meet folder together are larger than %1, more than a restore accepts.")
            .arg(sizeText(MaxMeetArchiveBytes));
    return QString();
}
