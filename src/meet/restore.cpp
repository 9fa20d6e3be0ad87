#include "meet/restore.h"

#include "common/texthelpers.h"
#include "meet/backup.h"
#include "meet/catalogue.h"
#include "meet/clonemeet.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "platform/zip.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/specialfeatures.h"
#include "store/updatedatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace
{
const QChar CR(13);

// Elements that name folders or files of this computer: a restored meet keeps this installation's
// values, never the archive's.
constexpr SetupElement kLocalPathElements[] = {
    SetupCsvImportPath,    SetupBackupFolder,       SetupTymFolder,
    SetupTimerFileFolder,  SetupHtmlFolder,         SetupScoreboardFile,
    SetupSdifImportFolder, SetupLegacyExportFolder, SetupMergeFolder,
};

// The work folder of a restore: <BasePath>/.restore-XXXXXX, held by the lock file beside it.
const char* const kWorkPrefix = ".restore-";
const char* const kLockSuffix = ".lock";

bool isLockOrSideFile(const QString& name)
{
    const QString n = name.toLower();
    return n.endsWith(QLatin1String(".ldb")) || n.endsWith(QLatin1String("-journal")) ||
           n.endsWith(QLatin1String("-wal")) || n.endsWith(QLatin1String("-shm"));
}

void refuse(const QString& why)
{
    MsgBox(QString::fromLatin1(NotMeetArchiveText) + CR + CR + why, vb::OKOnly, QString());
}

void unzipFailed(const QString& why)
{
    QString text = QString::fromLatin1(UnzipErrorText);
    if (!why.isEmpty())
        text += QString(CR) + CR + why;
    MsgBox(text, vb::OKOnly, QString());
    MsgBox(QString::fromLatin1(UnzipFailedText), vb::Critical, QString::fromLatin1(UnzipFailedTitle));
}

const ZipArchive::Entry* entryNamed(const QList<ZipArchive::Entry>& entries, const QString& name)
{
    for (const ZipArchive::Entry& e : entries)
        if (e.kind == ZipArchive::Kind::File && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// The archive's setup file and database, judged inside the archive before anything is extracted:
// the declared sizes, the setup file's lines, the database's header. The reason it is refused, or
// the empty text.
QString checkArchiveContents(const QString& archive, const QList<ZipArchive::Entry>& entries)
{
    const ZipArchive::Entry* setup = entryNamed(entries, QString::fromLatin1(SetupFileName));
    if (!setup)
        return QString::fromLatin1(NoSetupInArchive);
    if (setup->size > MaxSetupFileBytes)
        return QString::fromLatin1(SetupTooLargeInArchive);
    QByteArray bytes;
    if (!ZipArchive::read(archive, setup->name, MaxSetupFileBytes + 1, &bytes).ok ||
        bytes.size() > MaxSetupFileBytes)
        return QString::fromLatin1(NoSetupInArchive);
    const QStringList lines = splitLines(fromCp1252(bytes));
    if (!isWholeSetupCopy(lines) || ValInt(lines.at(0)) <= 80)
        return QString::fromLatin1(NoSetupInArchive);
    const QString source = lines.value(SetupMeetFolder).trimmed();
    if (meetFolderNumber(source) == 0)
        return QString::fromLatin1(NoFolderInArchive);
    const ZipArchive::Entry* database = entryNamed(entries, source + QStringLiteral(".mdb"));
    if (!database)
        return QString::fromLatin1(NoDatabaseInArchive);
    if (database->size > MaxRestoredDatabaseBytes)
        return QString::fromLatin1(DatabaseTooLargeInArchive);
    // Every SQLite file starts with these 16 bytes.
    static const QByteArray kHeader("SQLite format 3\0", 16);
    QByteArray head;
    if (!ZipArchive::read(archive, database->name, kHeader.size(), &head).ok || head != kHeader)
        return QString::fromLatin1(BrokenDatabaseInArchive);
    return QString();
}

// The database must open and pass SQLite's own check, and hold the meet table.
QString checkDatabase(const QString& file)
{
    try {
        std::shared_ptr<Database> db = Database::open(file);
        const QString check = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        const bool hasMeet = db->tableExists(QStringLiteral("meet"));
        db->close();
        if (check != QLatin1String("ok"))
            return QString::fromLatin1(BrokenDatabaseInArchive);
        if (!hasMeet)
            return QString::fromLatin1(BrokenDatabaseInArchive);
    } catch (const DbError&) {
        return QString::fromLatin1(BrokenDatabaseInArchive);
    }
    return QString();
}
} // namespace

QString meetLoadedText()
{
    return QStringLiteral("Meet loaded") + CR + CR +
           QStringLiteral("Each time you RESTORE a meet, it is added as a new meet to your list of meets.") +
           CR + CR +
           QStringLiteral("You may see your list of meets using FILE, CHOOSE MEET amd may instantly") + CR +
           QStringLiteral("move from one meet to another this way. Each Meet has a UNIQUE number") + CR +
           QStringLiteral("at the top left of the Main Screen to assist in keeping them easy to find.") + CR +
           CR + QStringLiteral("To avoid having multiple meets of the same name, you should periodically") +
           CR + QStringLiteral("remove old meets or old copies of meets using File, Delete a Meet.");
}

QString eraseEntriesText()
{
    return QStringLiteral(
               "To re-use this meet (the events, records, scoring, etc) for another similar meet, simply "
               "edit the Meet Setup (Meet Name, Date, etc) and delete all the previous entries in this "
               "meet.") +
           CR +
           QStringLiteral(
               "This will save the effort of re-creating everything from scratch for your new meet.") +
           CR + CR +
           QStringLiteral(
               "If you are planning to reuse this meet for a new meet, you should erase all entries now.") +
           CR + CR + QStringLiteral(" Ready to erase the current entries in this meet?");
}

bool isMeetArchive(const QString& archive)
{
    QList<ZipArchive::Entry> entries;
    if (!ZipArchive::list(archive, &entries).ok)
        return false;
    bool database = false;
    bool setup = false;
    for (const ZipArchive::Entry& e : entries) {
        if (e.kind != ZipArchive::Kind::File || e.encrypted ||
            !ZipArchive::checkEntryName(e.name, true).isEmpty())
            return false;
        const QString name = e.name.toUpper();
        if (name.contains(QLatin1String("MDB")) && name.contains(QLatin1String("DATA")))
            database = true;
        if (name.contains(QLatin1String("SETUP.QV")))
            setup = true;
    }
    return database && setup;
}

void removeStaleRestoreFolders()
{
    const QString base = meetState().BasePath;
    if (base.isEmpty())
        return;
    const QDir dir(base);
    const QStringList found = dir.entryList({QString::fromLatin1(kWorkPrefix) + QLatin1Char('*')},
                                            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : found) {
        const QString work =
            name.endsWith(QLatin1String(kLockSuffix)) ? name.chopped(int(qstrlen(kLockSuffix))) : name;
        const QString workPath = dir.filePath(work);
        QLockFile lock(workPath + QString::fromLatin1(kLockSuffix));
        // Only a dead owner makes a lock stale, never its age: a long restore keeps its folder.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue; // a restore of a running program
        const QFileInfo info(workPath);
        if (info.isDir() && !info.isSymLink())
            QDir(workPath).removeRecursively();
        lock.unlock();
    }
}

qint16 restoreMeetArchive(const QString& archive)
{
    MeetState& s = meetState();
    // Without a program folder the meet would be written at the file system's root.
    if (s.ProgramFolder.trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(NoProgramFolderText), vb::Critical);
        return -1;
    }
    closeMeetHandles();
    s.BasePath = s.ProgramFolder;

    QStringList values = s.SetupValues;
    int n = 0;
    QString folder;
    {
        BusyPointer busy;
        QList<ZipArchive::Entry> entries;
        const ZipArchive::Result listed = ZipArchive::list(archive, &entries);
        if (!listed.ok) {
            unzipFailed(listed.error);
            return -1;
        }
        const QString why = checkArchiveContents(archive, entries);
        if (!why.isEmpty()) {
            refuse(why);
            return -1;
        }
        qint64 declared = 0;
        for (const ZipArchive::Entry& e : std::as_const(entries))
            declared += std::max<qint64>(e.size, 0);
        const QStorageInfo disk(s.BasePath);
        if (disk.isValid() && disk.bytesAvailable() >= 0 && declared > disk.bytesAvailable()) {
            unzipFailed(QString::fromLatin1(NoRoomForArchive).arg((declared >> 20) + 1));
            return -1;
        }

        // A hidden working folder of the base folder: the same file system, so the finished meet
        // folder is put in place by one rename; it is removed on every failure, and a start-up
        // after a crash removes it once no running program holds its lock.
        QTemporaryDir work(s.BasePath + QLatin1Char('/') + QString::fromLatin1(kWorkPrefix) +
                           QStringLiteral("XXXXXX"));
        if (!work.isValid()) {
            unzipFailed(QString());
            return -1;
        }
        QLockFile lock(work.path() + QString::fromLatin1(kLockSuffix));
        lock.tryLock(0);
        ZipArchive::ExtractOptions options;
        options.rootOnly = true;
        options.replaceExisting = false;
        options.keepExecutable = false;
        options.maxEntries = MaxMeetArchiveEntries;
        options.maxTotalSize = MaxMeetArchiveBytes;
        options.maxSizeOf = maxMeetArchiveEntrySize;
        const ZipArchive::Result extracted = ZipArchive::extract(archive, work.path(), options);
        if (!extracted.ok) {
            if (extracted.refused)
                refuse(extracted.error);
            else
                unzipFailed(extracted.error);
            return -1;
        }

        // The archive's setup file and database, checked before any meet folder is touched.
        const QString setupFile = resolveCaseBlind(work.path(), QString::fromLatin1(SetupFileName));
        QStringList archived(SetupElementCount + 1);
        const int count = readSetupCopy(setupFile, archived);
        if (count <= 80) {
            refuse(QString::fromLatin1(NoSetupInArchive));
            return -1;
        }
        const QString source = archived.value(SetupMeetFolder).trimmed();
        if (meetFolderNumber(source) == 0) {
            refuse(QString::fromLatin1(NoFolderInArchive));
            return -1;
        }
        const QString database = resolveCaseBlind(work.path(), source + QStringLiteral(".mdb"));
        if (!QFileInfo(database).isFile()) {
            refuse(QString::fromLatin1(NoDatabaseInArchive));
            return -1;
        }
        const QString broken = checkDatabase(database);
        if (!broken.isEmpty()) {
            refuse(broken);
            return -1;
        }

        n = firstUnusedMeetNumber();
        if (n == 0) {
            MsgBox(tooManyMeetsText(), vb::Exclamation, QString::fromLatin1(TooManyMeetsTitle));
            return -1;
        }
        folder = meetFolderName(n);

        // Lock and journal files of the computer the backup came from are not part of the meet.
        const QStringList files = QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& f : files) {
            if (isLockOrSideFile(f))
                QFile::remove(work.path() + QLatin1Char('/') + f);
        }
        const QString renamed = work.path() + QLatin1Char('/') + folder + QStringLiteral(".mdb");
        if (QFileInfo(database).fileName() != QFileInfo(renamed).fileName() &&
            !QFile::rename(database, renamed)) {
            MsgBox(QString::fromLatin1(UnzipFailedText), vb::Critical, QString::fromLatin1(UnzipFailedTitle));
            return -1;
        }

        // The archive's elements over the current setup; paths of this computer stay its own.
        const int last = std::min(count, SetupElementCount);
        for (int i = 1; i <= last; ++i) {
            bool local = false;
            for (SetupElement e : kLocalPathElements)
                local = local || e == i;
            if (!local)
                values[i] = archived.value(i);
        }
        values[SetupMeetFolder] = folder;
        values[SetupHeaderMarker] = QStringLiteral("YY");
        QFile::remove(setupFile);
        if (!writeSetupCopy(work.path() + QLatin1Char('/') + QString::fromLatin1(SetupFileName), values)) {
            MsgBox(QString::fromLatin1(UnzipFailedText), vb::Critical, QString::fromLatin1(UnzipFailedTitle));
            return -1;
        }

        const QString target = s.BasePath + QLatin1Char('/') + folder;
        if (QFileInfo::exists(meetFolderPath(folder)) || !QDir().rename(work.path(), target)) {
            MsgBox(QString::fromLatin1(UnzipFailedText), vb::Critical, QString::fromLatin1(UnzipFailedTitle));
            return -1;
        }
        work.setAutoRemove(false);
        lock.unlock();
    }

    s.SetupValues = values;
    savesetup(s.SetupValues);
    MsgBox(meetLoadedText(), vb::Exclamation, QString::fromLatin1(MeetLoadedTitle));
    UpdateDatabase();
    OpenDB();
    getsetup(s.SetupValues);
    s.MeetName = s.SetupValues.value(SetupMeetName).trimmed();
    notifier().announce(&Notifier::currentMeetChanged);
    return 0;
}

void MnuRestore_Click(const std::function<void(qint16& result)>& decompressLoader)
{
    MeetState& s = meetState();
    if (s.StartupBusy)
        return;
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    const QString previous = s.SetupValues.value(SetupMeetFolder);
    qint16 result = -1;
    if (decompressLoader)
        decompressLoader(result);
    if (result != 0) {
        s.SetupValues[SetupMeetFolder] = previous;
        savesetup(s.SetupValues);
        if (!s.MeetDatabase)
            OpenDB();
        else
            resumeNext([] { SETNetworkPaths(); });
        return;
    }

    getsetup(s.SetupValues);
    if (s.MeetDatabase) {
        resumeNext([&] {
            Recordset meet =
                s.MeetDatabase->openRecordset(QStringLiteral("Select meet.start,meet.poollength from meet"));
            if (!meet.eof()) {
                meet.edit();
                meet.setField(QStringLiteral("poollength"),
                              PoolSizeText(meet.field(QStringLiteral("poollength")).toString()));
                meet.update();
                s.SetupValues[SetupHeaderMarker] = QStringLiteral("YY");
                savesetup(s.SetupValues);
            }
        });
    }
    CheckSpecialFeatures();
    initialize();
    UpdateDatabase();
    resumeNext([] { FILLDQ(); });

    getsetup(s.SetupValues);
    QString& e6 = s.SetupValues[SetupHeatSheetOptions];
    if (e6.size() < 13)
        e6 = fixWidth(e6, 13);
    e6.replace(6, 6, QStringLiteral("  1   "));
    QString& e20 = s.SetupValues[SetupResultsOptions];
    if (e20.size() < 20)
        e20 = fixWidth(e20, 20);
    e20.replace(8, 6, QStringLiteral("  1   "));
    savesetup(s.SetupValues);
    s.MeetFolder = s.SetupValues.value(SetupMeetFolder).trimmed();

    meetSwitched(!s.StartupBusy);
    switchSyncOff();
    if (MsgBox(eraseEntriesText(), vb::YesNo + vb::DefaultButton2, QString::fromLatin1(EraseEntriesTitle)) ==
        vb::Yes)
        mnudeleteentries_Click();
    resumeNext([] { SETNetworkPaths(); });
    s.EntriesWarningCount = 0;
}
