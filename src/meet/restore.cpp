#include "meet/restore.h"

#include "common/texthelpers.h"
#include "meet/backup.h"
#include "meet/catalogue.h"
#include "meet/clonemeet.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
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
#include <QTemporaryDir>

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

constexpr int kMaxArchiveEntries = 1000;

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

qint16 restoreMeetArchive(const QString& archive)
{
    MeetState& s = meetState();
    closeMeetHandles();
    s.BasePath = s.ProgramFolder;

    QStringList values = s.SetupValues;
    int n = 0;
    QString folder;
    {
        BusyPointer busy;
        // A hidden working folder of the base folder: the same file system, so the finished meet
        // folder is put in place by one rename; it is removed on every failure.
        QTemporaryDir work(s.BasePath + QStringLiteral("/.restore-XXXXXX"));
        if (!work.isValid()) {
            MsgBox(QString::fromLatin1(UnzipErrorText), vb::OKOnly, QString());
            MsgBox(QString::fromLatin1(UnzipFailedText), vb::Critical, QString::fromLatin1(UnzipFailedTitle));
            return -1;
        }
        ZipArchive::ExtractOptions options;
        options.rootOnly = true;
        options.replaceExisting = false;
        options.keepExecutable = false;
        options.maxEntries = kMaxArchiveEntries;
        const ZipArchive::Result extracted = ZipArchive::extract(archive, work.path(), options);
        if (!extracted.ok) {
            MsgBox(QString::fromLatin1(UnzipErrorText), vb::OKOnly, QString());
            MsgBox(QString::fromLatin1(UnzipFailedText), vb::Critical, QString::fromLatin1(UnzipFailedTitle));
            return -1;
        }

        // The archive's setup file and database, checked before any meet folder is touched.
        const QString setupFile = resolveCaseBlind(work.path(), QString::fromLatin1(SetupFileName));
        QStringList archived(SetupElementCount + 1);
        const int count = QFileInfo(setupFile).isFile() ? readSetupCopy(setupFile, archived) : 0;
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
        const QString why = checkDatabase(database);
        if (!why.isEmpty()) {
            refuse(why);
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
