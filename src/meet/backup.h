#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The meet backup archive and the program's zip service.
//
// A backup holds every file directly in the current meet folder, each at the archive's root under
// its own name. The meet database goes in as a checked snapshot taken through the database layer
// (never the live file, which another computer may be writing), and SQLite's own side files
// (journal, WAL) are left out: a journal restored beside a snapshot would damage it.

// The zip service (the main window's ZIP and UNZIP). ZIP stores the files that fileList names (one
// file, or a folder followed by a wildcard pattern: every file directly in the folder that matches)
// at the archive's root; error 0 when written, -1 when it failed (after its message). UNZIP extracts
// every entry of the archive into folder after checking all of them (no absolute names, no "..", no
// links, bounded sizes), replacing files of the same name; error 0 or -1 (after its message).
void ZIP(const QString& fileList, QString& archive, qint16& error);
void UNZIP(QString& archive, QString& folder, qint16& error);

inline constexpr const char* ZipErrorText =
    "Error compressing this file or try saving to a different location.";
inline constexpr const char* UnzipErrorText =
    "Error unzipping this file. If another program is using this file then close that program. Be sure it "
    "has a .ZIP extension and perhaps change its name and re-try.";

// The archive's file name for a chosen name: "CORVALEN" + the name upper-cased, cut to 25 and
// trimmed + ".ZIP"; a name that begins with "CORVALEN" (any case) gets no second prefix and is cut
// to 25 as a whole.
QString backupArchiveName(const QString& chosen);
// The chosen name as element 36 keeps it: a trailing ".ZIP" (any case, when longer than 4) removed,
// every "." replaced by "_".
QString backupNameElement(const QString& chosen);
// The proposed name: the date in the short form of the regional settings with "/" replaced by "-";
// with a backup folder, the first of the letters "A" to "Y" appended whose "Corvalen" + name +
// ".zip" does not exist there yet (found case-blind), no letter when the dated file is free or all
// 25 exist.
QString proposedBackupName(const QDate& today, const QString& folder);

// The backup command, compress.Loader: proposes a name, asks for the archive in the Save dialog,
// compacts the meet database, remembers the folder and name in elements 33 and 36, and writes the
// archive with its messages. A cancelled dialog changes nothing.
void compressLoader();

// Writes the backup archive of the current meet folder to archivePath (replacing it). The reason
// when it failed, else the empty text. A folder the restore could not take back whole (more files,
// or a file or a total larger, than meet/archivebounds.h allows) gets no archive. Used by
// compressLoader; the meet database is closed while it runs and stays closed.
QString writeMeetBackup(const QString& archivePath);
// The same with the meet folder's files named in leftOut (any case) left out of the archive.
QString writeMeetBackup(const QString& archivePath, const QStringList& leftOut);
// The check writeMeetBackup makes before it writes, alone: why no backup of the current meet folder
// (less leftOut) can be written, or the empty text. Nothing is written.
QString meetBackupProblem(const QStringList& leftOut);

inline constexpr const char* BackupCaption = "Backup this Meet";
inline constexpr const char* NoFileNameText = "You must enter filename";
inline constexpr const char* NoFileNameTitle = "Reminder";
inline constexpr const char* OverwriteTitle = "Overwrite?";
inline constexpr const char* ZipFailedText = "An error occured in zipping this file.";
inline constexpr const char* ZipFailedTitle = "ERROR 0";
inline constexpr const char* FileSavedTitle = "File saved";
