#pragma once

#include "meet/archivebounds.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// Restoring a meet backup archive as a new meet: always into the first unused folder data<N>, never
// over an existing meet.
//
// The archive is trusted for nothing: every entry must be a plain file at its root (no "..", no
// separators, no absolute names, no links, bounded sizes); the whole archive is extracted into a
// hidden working folder of the base folder and checked there (a setup file of more than 80
// elements whose element 29 is data<N>, and the database <element 29>.mdb that opens and passes
// SQLite's check) before any meet folder is touched; only then does the working folder become the
// new meet folder. On any failure what was made is removed and the previous meet stays current.
// The archive's setup values are not trusted for paths: element 29 names the folder restored
// into, and the folder elements keep this installation's values.

// The bounds an archive must keep (meet/archivebounds.h) are checked on its declared sizes before
// anything is extracted.

// Removes the work folders of restores that ended without cleaning up (a crash, a kill): those in the
// base folder whose lock no running program holds. Start-up calls it.
void removeStaleRestoreFolders();

// The quick check of a chosen file: a zip archive whose entries are plain files at its root, with a
// database ("MDB" and "DATA" in its name) and a setup file ("SETUP.QV"), names taken in capitals.
bool isMeetArchive(const QString& archive);

// Restores archive as a new meet and makes it current (the restore dialog's "Restore This File",
// after the dialog is hidden): 0 when done, -1 when refused or failed (after its messages).
qint16 restoreMeetArchive(const QString& archive);

// The Restore command (MnuRestore): decompressLoader is the restore dialog's Loader, which sets its
// argument to 0 when a meet was restored and made current, -1 otherwise. After a restore the meet
// is brought up to date, its setup opens, syncing goes off and the director may erase its entries
// (the clone command).
void MnuRestore_Click(const std::function<void(qint16& result)>& decompressLoader);

inline constexpr const char* NotMeetArchiveText = "Not a valid Corvalen Meet Archive.";
// The reasons a restore refuses an archive, shown after NotMeetArchiveText and an empty line.
inline constexpr const char* NoSetupInArchive = "The archive holds no complete setup file.";
inline constexpr const char* NoFolderInArchive = "The archive's setup file names no meet folder.";
inline constexpr const char* NoDatabaseInArchive =
    "The archive holds no meet database of the folder its setup file names.";
inline constexpr const char* BrokenDatabaseInArchive =
    "The archive's meet database is damaged or cannot be opened.";
inline constexpr const char* SetupTooLargeInArchive =
    "The archive's setup file is larger than any setup file can be.";
inline constexpr const char* DatabaseTooLargeInArchive =
    "The archive's meet database is larger than 1 GiB, more than any meet holds.";
inline constexpr const char* NoRoomForArchive = "The disk has no room for this meet: it needs %1 MB.";
inline constexpr const char* NoMeetFileText = "You must specify a meet file";
inline constexpr const char* NoMeetFileTitle = "Reminder";
inline constexpr const char* UnzipFailedText =
    "An error occured while unzipping this file.  Use a different backup and try again.";
inline constexpr const char* UnzipFailedTitle = "Error Decompressing";
inline constexpr const char* NoProgramFolderText =
    "No program folder is set, so there is nowhere to restore the meet. Nothing was changed.";
inline constexpr const char* MeetLoadedTitle = "Meet loaded";
inline constexpr const char* EraseEntriesTitle = "Erase entries for a new meet?";
QString meetLoadedText();
QString eraseEntriesText();
