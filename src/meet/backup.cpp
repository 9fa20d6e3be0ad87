/*
 * Packs the current meet folder into one ZIP archive, with the database taken as a snapshot.
 * compressLoader is the dialogue: it asks for a name, stores the choice in the setup, confirms an
 * overwrite, calls writeMeetBackup and reports the outcome. writeMeetBackup lists the files,
 * checks them against the archive bounds before and after the snapshot, and only then writes. The
 * functions that return a text give an empty one for success and the reason otherwise, while ZIP
 * and UNZIP show a message and set error to -1.
 */
#include "meet/backup.h"

#include "meet/archivebounds.h"
#include "meet/catalogue.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/zip.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{
const QChar CR(13);

QString savedText(const QString& archive)
{
    return QStringLiteral("Meet saved as  ") + archive + QStringLiteral(".") + CR + CR +
           QStringLiteral("All CORVALEN File Backups have the prefix CORVALEN.") + CR + CR + CR +
           QStringLiteral(
               "DO NOT REMOVE THE PREFIX 'CORVALEN' OR THIS FILE WILL NOT BE RECOGNIZED FOR RESTORING.") +
           CR + CR + QStringLiteral("This makes it EASY to find your CORVALEN backup files.");
}

QString overwriteText(const QString& archive)
{
    return QStringLiteral("Do you wish to OVER WRITE the existing ") + archive + QStringLiteral(" file?");
}

// SQLite's side files of a database: never part of a backup, removed after a restore.
bool isSideFile(const QString& name)
{
    const QString n = name.toLower();
    return n.endsWith(QLatin1String("-journal")) || n.endsWith(QLatin1String("-wal")) ||
           n.endsWith(QLatin1String("-shm")) || n.endsWith(QLatin1String(".compact"));
}

QString stripTrailingSeparator(QString path)
{
    // Stops at one character, so that a lone "/" remains a path.
    while (path.size() > 1 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        path.chop(1);
    return path;
}
} // namespace

QString backupArchiveName(const QString& chosen)
{
    // Cuts the chosen text to 25 characters, a prefix already there included; one added here comes
    // on top. "corvalen spring" gives "CORVALEN SPRING.ZIP" and "spring" gives
    // "CORVALENSPRING.ZIP".
    const QString upper = chosen.toUpper();
    if (upper.startsWith(QLatin1String("CORVALEN")))
        return upper.left(25).trimmed() + QStringLiteral(".ZIP");
    return QStringLiteral("CORVALEN") + upper.left(25).trimmed() + QStringLiteral(".ZIP");
}

QString backupNameElement(const QString& chosen)
{
    QString name = chosen;
    // The ending goes before the dots are replaced, or it would stay in the name as "_zip".
    // "Spring.1.zip" becomes "Spring_1".
    if (name.size() > 4 && name.right(4).compare(QLatin1String(".ZIP"), Qt::CaseInsensitive) == 0)
        name.chop(4);
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name;
}

QString proposedBackupName(const QDate& today, const QString& folder)
{
    QString name = QLocale::system().toString(today, QLocale::ShortFormat);
    // The system's short date may contain slashes, which would be read as folders.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // Without a real folder there is nothing to compare with, so the plain date is proposed.
    if (folder.size() <= 1)
        return name;
    const auto exists = [&](const QString& n) {
        // backupArchiveName writes in capitals, so the search has to ignore case.
        return QFileInfo::exists(
            resolveCaseBlind(folder, QStringLiteral("Corvalen") + n + QStringLiteral(".zip")));
    };
    if (!exists(name))
        return name;
    // Tries 25 letters after the plain date. When all are taken the plain date is proposed again,
    // and compressLoader asks before overwriting.
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        const QString candidate = name + QLatin1Char(letter);
        if (!exists(candidate))
            return candidate;
    }
    return name;
}

void ZIP(const QString& fileList, QString& archive, qint16& error)
{
    BusyPointer busy;
    error = 0;
    QList<ZipArchive::Source> sources;
    QString list = fileList;
    list.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last part may hold wildcards. A list "data1\*.qv" gives the folder "data1/" and the
    // pattern "*.qv"; a list without wildcards is taken as one file.
    const QString last = list.section(QLatin1Char('/'), -1);
    ZipArchive::Result r;
    if (last.contains(QLatin1Char('*')) || last.contains(QLatin1Char('?'))) {
        const QString folder = list.left(list.size() - last.size());
        // In the DOS sense "*.*" means every file, but as a Qt filter it would miss names without
        // a dot.
        const QString pattern = last == QLatin1String("*.*") ? QStringLiteral("*") : last;
        QDir dir(folder);
        dir.setNameFilters({pattern});
        const QStringList files =
            dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QString& f : files)
            sources.append({dir.filePath(f), f});
    } else {
        sources.append({list, QFileInfo(list).fileName()});
    }
    r = ZipArchive::create(archive, sources);
    if (!r.ok) {
        error = -1;
        MsgBox(QString::fromLatin1(ZipErrorText) + CR + r.error, vb::OKOnly, QString());
    }
}

void UNZIP(QString& archive, QString& folder, qint16& error)
{
    error = 0;
    const ZipArchive::Result r = ZipArchive::extract(archive, stripTrailingSeparator(folder));
    if (!r.ok) {
        error = -1;
        MsgBox(QString::fromLatin1(UnzipErrorText), vb::OKOnly, QString());
    }
}

namespace
{
// What a backup of the current meet folder holds: its database (taken as a snapshot) and the other
// files directly in the folder.
struct BackupFolder {
    QString database; // the live database file
    QString databaseName;
    QFileInfoList others;
};

// The folder's files, or the reason there is nothing to back up.
QString readBackupFolder(const QString& archivePath, const QStringList& leftOut, BackupFolder* out)
{
    MeetState& s = meetState();
    const QString meetFolder = s.SetupValues.value(SetupMeetFolder).trimmed();
    // A folder number of 0 is taken as no current meet, before any path is built from the name.
    if (meetFolderNumber(meetFolder) == 0)
        return QStringLiteral("No meet folder is current.");
    const QString folder = meetFolderPath(meetFolder);
    out->database = meetDatabaseFile(meetFolder);
    if (!QFileInfo(out->database).isFile())
        return QStringLiteral("The meet database %1 is missing.").arg(out->database);
    out->databaseName = QFileInfo(out->database).fileName();
    // meetBackupProblem passes no path, and the empty text then equals no file's absolute path.
    const QString archiveAbsolute =
        archivePath.isEmpty() ? QString() : QFileInfo(archivePath).absoluteFilePath();
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        // The database is skipped here because its snapshot is packed instead. The archive may lie
        // in the meet folder itself, where an earlier copy of it would otherwise be packed into
        // the new one.
        if (f.isSymLink() || f.fileName() == out->databaseName || isSideFile(f.fileName()) ||
            f.absoluteFilePath() == archiveAbsolute || leftOut.contains(f.fileName(), Qt::CaseInsensitive))
            continue;
        out->others.append(f);
    }
    return QString();
}

// The temporary files that a backup killed while it wrote left beside its archive in `folder` (the
// archive library writes "<archive>.XXXXXX" and renames it at the end): removed at the next backup
// there. Only leftovers of this program's own backups are touched.
void removeBackupLeftovers(const QString& folder)
{
    // Asks for exactly six letters or digits after ".zip.", so "CORVALENSPRING.ZIP.a1B2c3" matches
    // and a finished "CORVALENSPRING.ZIP" does not.
    static const QRegularExpression leftover(QStringLiteral("^corvalen.*\\.zip\\.[A-Za-z0-9]{6}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (leftover.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

// Why the restore would refuse the archive of these files, the database at databaseBytes.
QString boundsProblem(const BackupFolder& b, qint64 databaseBytes)
{
    // The database size is a parameter because the live file and the snapshot can differ.
    QList<MeetArchiveFile> files;
    files.append({b.databaseName, databaseBytes});
    for (const QFileInfo& f : b.others)
        files.append({f.fileName(), f.size()});
    return meetArchiveBoundsProblem(files);
}
} // namespace

QString meetBackupProblem(const QStringList& leftOut)
{
    // Judges by the live database's size, so it is an early answer; writeMeetBackup checks again
    // with the snapshot.
    BackupFolder b;
    const QString why = readBackupFolder(QString(), leftOut, &b);
    return why.isEmpty() ? boundsProblem(b, QFileInfo(b.database).size()) : why;
}

QString writeMeetBackup(const QString& archivePath)
{
    return writeMeetBackup(archivePath, {});
}

QString writeMeetBackup(const QString& archivePath, const QStringList& leftOut)
{
    BackupFolder b;
    QString why = readBackupFolder(archivePath, leftOut, &b);
    // Checked before the snapshot too, so that an oversized database is never copied.
    if (why.isEmpty())
        why = boundsProblem(b, QFileInfo(b.database).size());
    if (!why.isEmpty())
        return why;

    // Deletes itself and the snapshot on every return below, so it has to outlive the packing.
    QTemporaryDir work;
    if (!work.isValid())
        return QStringLiteral("No working folder for the backup could be made.");
    const QString snapshot = work.path() + QLatin1Char('/') + b.databaseName;
    try {
        Database::snapshotFile(b.database, snapshot);
    } catch (const DbError& e) {
        // A database error becomes the returned reason, like the other failures here.
        return e.message();
    }
    // The snapshot holds what the journal held besides the file: its own size is what is archived.
    why = boundsProblem(b, QFileInfo(snapshot).size());
    if (!why.isEmpty())
        return why;

    QList<ZipArchive::Source> sources;
    sources.append({snapshot, b.databaseName});
    for (const QFileInfo& f : std::as_const(b.others))
        sources.append({f.absoluteFilePath(), f.fileName()});
    // Done only after all checks have passed, in the folder that receives the archive.
    removeBackupLeftovers(QFileInfo(archivePath).absolutePath());
    const ZipArchive::Result r = ZipArchive::create(archivePath, sources);
    return r.ok ? QString() : r.error;
}

void compressLoader()
{
    MeetState& s = meetState();
    QString folder;
    const QString backupFolder = s.SetupValues.value(SetupBackupFolder);
    QString name = proposedBackupName(QDate::currentDate(), backupFolder);
    const QString start = backupFolder.size() > 1 ? backupFolder + QLatin1Char('/') + name : name;
    QString path = prompts().saveFileName(QString::fromLatin1(BackupCaption), start,
                                          QStringLiteral("ZIP Files (*.zip)"));
    // Cancelling ends here, before the setup or the open meet is touched.
    if (path.isEmpty())
        return;
    path = stripTrailingSeparator(path);
    // Either kind of separator may end the folder part. A bare name has none, and its folder
    // becomes BasePath.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (cut >= 0 && cut < path.size() - 1) {
        name = path.mid(cut + 1);
        folder = path.left(cut);
    } else {
        name = path;
    }
    if (folder.isEmpty())
        folder = s.BasePath;

    if (name.isEmpty()) {
        MsgBox(QString::fromLatin1(NoFileNameText), vb::Exclamation, QString::fromLatin1(NoFileNameTitle));
        return;
    }
    // The meet's handles are closed before repair works on it, and pending events are run in
    // between.
    closeMeetHandles();
    QCoreApplication::processEvents();
    repair();
    name = backupNameElement(name);
    // Read before the two values are set, since reading afterwards could overwrite them.
    getsetup(s.SetupValues);
    s.SetupValues[SetupBackupFolder] = folder;
    s.SetupValues[SetupBackupName] = name;
    // Saved before the overwrite question, so the folder and name are remembered even when the
    // answer is no.
    savesetup(s.SetupValues);

    const QString archive = folder + QLatin1Char('/') + backupArchiveName(name);
    // Finds an earlier archive whose name differs only in case. If "Corvalenspring.zip" is there,
    // it is the one replaced, and no second file "CORVALENSPRING.ZIP" appears beside it.
    const QString existing = resolveCaseBlind(folder, backupArchiveName(name));
    if (QFileInfo::exists(existing)) {
        if (MsgBox(overwriteText(archive), vb::YesNo + vb::Critical + vb::DefaultButton2,
                   QString::fromLatin1(OverwriteTitle)) != vb::Yes)
            return;
    }
    // The path as the file system has it, for the message too.
    const QString written = existing != archive && QFileInfo::exists(existing) ? existing : archive;
    QString why;
    {
        // The block ends the busy pointer before the messages below are shown.
        BusyPointer busy;
        // Closed once more, because repair, the setup and the question have run since the first
        // time.
        closeMeetHandles();
        QCoreApplication::processEvents();
        // The new archive replaces the old one only once it is whole.
        why = writeMeetBackup(written);
    }
    if (!why.isEmpty()) {
        MsgBox(QString::fromLatin1(ZipErrorText) + CR + why, vb::OKOnly, QString());
        MsgBox(QString::fromLatin1(ZipFailedText), vb::Critical, QString::fromLatin1(ZipFailedTitle));
    } else {
        MsgBox(savedText(written), vb::Exclamation, QString::fromLatin1(FileSavedTitle));
    }
    // Reached after a failed backup as well as a good one, as the handles were closed for both.
    OpenDB();
}
