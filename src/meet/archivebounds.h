#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The bounds of a meet archive, one definition for both sides: the restore refuses an archive that
// passes them, and the backup checks the meet folder against them before it writes one, so that every
// archive the backup writes can be restored.

// The most entries a meet archive may hold: far above the race files of a large championship.
inline constexpr int MaxMeetArchiveEntries = 100000;
// The largest meet database (1 GiB: far above any meet, far below what would exhaust a computer).
inline constexpr qint64 MaxRestoredDatabaseBytes = qint64(1) << 30;
// The largest other file of a meet folder.
inline constexpr qint64 MaxMeetArchiveOtherFileBytes = qint64(256) << 20;
// The largest sum of the entries' sizes.
inline constexpr qint64 MaxMeetArchiveBytes = qint64(2) << 30;

// The largest size an entry of this name may have: the setup file and the database their own bounds,
// any other file of a meet folder a generous one.
qint64 maxMeetArchiveEntrySize(const QString& name);

struct MeetArchiveFile {
    QString name; // as the archive names it
    qint64 size = 0;
};

// Why a meet archive of these files could not be restored (their number, a name the restore refuses,
// one file over its bound, or their total), naming the file where one is at fault; the empty text when
// it could be.
QString meetArchiveBoundsProblem(const QList<MeetArchiveFile>& files);
