#include "cataloguetest.h"

#include "meet/backup.h"
#include "meet/catalogue.h"
#include "meet/restore.h"
#include "meet/ui/decompress.h"
#include "platform/db/database.h"
#include "platform/zip.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/rawzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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

QByteArray fileBytes(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList baseEntries(const QString& home)
{
    return QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST(BackupName, TheArchiveNameRule)
{
    const struct {
        const char* chosen;
        const char* archive;
        const char* element;
    } cases[] = {
        {"mymeet.zip", "CORVALENMYMEET.ZIP", "mymeet"},
        {"corvalenSpring", "CORVALENSPRING.ZIP", "corvalenSpring"},
        {"a.b.c", "CORVALENA_B_C.ZIP", "a_b_c"},
        {"abcdefghijklmnopqrstuvwxyz1234", "CORVALENABCDEFGHIJKLMNOPQRSTUVWXY.ZIP",
         "abcdefghijklmnopqrstuvwxyz1234"},
    };
    for (const auto& c : cases) {
        const QString element = backupNameElement(QString::fromLatin1(c.chosen));
        EXPECT_EQ(element, QString::fromLatin1(c.element)) << c.chosen;
        EXPECT_EQ(backupArchiveName(element), QString::fromLatin1(c.archive)) << c.chosen;
    }
}

TEST(BackupName, TheProposedNameTakesTheNextFreeLetterUpToY)
{
    QTemporaryDir dir;
    const QDate day(2026, 3, 5);
    QString dated = QLocale::system().toString(day, QLocale::ShortFormat);
    dated.replace(QLatin1Char('/'), QLatin1Char('-'));
    EXPECT_EQ(proposedBackupName(day, QString()), dated);
    EXPECT_EQ(proposedBackupName(day, dir.path()), dated);
    const auto touch = [&](const QString& suffix) {
        QFile f(dir.path() + QStringLiteral("/CORVALEN") + dated.toUpper() + suffix + QStringLiteral(".ZIP"));
        f.open(QIODevice::WriteOnly);
    };
    touch(QString());
    touch(QStringLiteral("A"));
    touch(QStringLiteral("B"));
    EXPECT_EQ(proposedBackupName(day, dir.path()), dated + QStringLiteral("C"));
    for (char l = 'C'; l <= 'Y'; ++l)
        touch(QString(QLatin1Char(l)));
    EXPECT_EQ(proposedBackupName(day, dir.path()), dated);
}

using BackupRestoreTest = CatalogueTest;

TEST_F(BackupRestoreTest, ABackupRestoresAsTheNextNewMeetWithTheSameRowsAndSetup)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    Database& db = *meetState().MeetDatabase;
    db.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (1, 'Sharks')"));
    db.execute(QStringLiteral("INSERT INTO athletes (CLUB, LAST) VALUES (1, 'Smith')"));
    db.execute(QStringLiteral("INSERT INTO entries (EVENT, ATHLETEID) VALUES (4, 1)"));
    meetState().SetupValues[SetupHtmlFolder] = QStringLiteral("/somewhere/html");
    savesetup(meetState().SetupValues);
    QFile extra(path(QStringLiteral("data2/race1.txt")));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write("lane 1");
    extra.close();

    QTemporaryDir backups;
    const QString archive = backups.path() + QStringLiteral("/CORVALENMYMEET.ZIP");
    answerSaveFile(backups.path() + QStringLiteral("/mymeet.zip"));
    expectMsg(QString::fromLatin1(FileSavedTitle), savedText(archive), vb::OK);
    compressLoader();
    verifyPrompts();
    ASSERT_TRUE(QFileInfo(archive).isFile());
    EXPECT_EQ(rootSetup().value(SetupBackupFolder), backups.path());
    EXPECT_EQ(rootSetup().value(SetupBackupName), QStringLiteral("mymeet"));
    ASSERT_TRUE(meetState().MeetDatabase);
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::list(archive, &entries).ok);
    QStringList names;
    for (const auto& e : entries)
        names << e.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("data2.mdb"), QStringLiteral("race1.txt"),
                                  QStringLiteral("setup.qv")}));

    // The restore, from the command with its dialog; the installation's own html folder stays.
    meetState().SetupValues[SetupHtmlFolder] = QStringLiteral("/here/html");
    savesetup(meetState().SetupValues);
    const QStringList before = meetSetup(QStringLiteral("data2"));
    answerOpenFile(archive);
    onModal(QStringLiteral("decompress"), [this, archive](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("Label1")), archive);
        click(QStringLiteral("Command1"));
    });
    expectMsg(QString::fromLatin1(MeetLoadedTitle), meetLoadedText(), vb::OK);
    expectMsg(QString::fromLatin1(EraseEntriesTitle), eraseEntriesText(), vb::No);
    MnuRestore_Click([](qint16& r) { form<decompress>()->Loader(r); });
    verifyPrompts();

    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data3/data3.mdb"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data3/data2.mdb"))));
    EXPECT_EQ(fileBytes(path(QStringLiteral("data3/race1.txt"))), QByteArray("lane 1"));
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data3"));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data3"));
    const QStringList restored = meetSetup(QStringLiteral("data3"));
    EXPECT_EQ(restored.value(SetupMeetFolder), QStringLiteral("data3"));
    EXPECT_EQ(restored.value(SetupHtmlFolder), QStringLiteral("/here/html"));
    for (int e : {int(SetupMeetName), int(SetupMeetDate), int(SetupCourseText), int(SetupScoringOptions),
                  int(SetupBackupName), int(SetupEventLimits)})
        EXPECT_EQ(restored.value(e), before.value(e)) << e;
    EXPECT_EQ(restored.value(SetupHeatSheetOptions).mid(6, 6), QStringLiteral("  1   "));
    EXPECT_EQ(restored.value(SetupResultsOptions).mid(8, 6), QStringLiteral("  1   "));
    for (const char* sql :
         {"SELECT group_concat(namee) FROM teams", "SELECT group_concat(last) FROM athletes",
          "SELECT group_concat(event) FROM entries", "SELECT namee FROM meet"})
        EXPECT_EQ(scalar(QString::fromLatin1(sql)),
                  scalarIn(QStringLiteral("data2"), QString::fromLatin1(sql)))
            << sql;
    EXPECT_EQ(scalar(QStringLiteral("SELECT poollength FROM meet")).toString(), QStringLiteral("25 YARDS"));
    EXPECT_FALSE(meetState().SyncOn);
    EXPECT_EQ(m_setupFlags.last(), 0);
}

// Archives that pass the quick check of their names but are refused when restored.
TEST_F(BackupRestoreTest, TheSavedMessageNamesTheArchiveAsTheFileSystemHasIt)
{
    QTemporaryDir backups;
    const QString folder = backups.path() + QStringLiteral("/Meet Backups");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A new archive takes the name in capitals; an existing one keeps its own spelling.
    const struct {
        const char* chosen;
        const char* existing;
        const char* written;
    } cases[] = {
        {"spring.zip", nullptr, "CORVALENSPRING.ZIP"},
        {"autumn", "CorvalenAutumn.zip", "CorvalenAutumn.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString written = folder + QLatin1Char('/') + QString::fromLatin1(c.written);
        answerSaveFile(folder + QLatin1Char('/') + QString::fromLatin1(c.chosen));
        if (c.existing) {
            QFile old(folder + QLatin1Char('/') + QString::fromLatin1(c.existing));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            expectMsg(QString::fromLatin1(OverwriteTitle),
                      QStringLiteral("Do you wish to OVER WRITE the existing %1/CORVALENAUTUMN.ZIP file?")
                          .arg(folder),
                      vb::Yes);
        }
        expectMsg(QString::fromLatin1(FileSavedTitle), savedText(written), vb::OK);
        compressLoader();
        verifyPrompts();
        QList<ZipArchive::Entry> entries;
        EXPECT_TRUE(ZipArchive::list(written, &entries).ok);
    }
}

TEST_F(BackupRestoreTest, HostileArchivesAreRefusedWithNothingLeftBehind)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    QStringList setup(SetupElementCount + 1);
    for (int i = 1; i <= SetupElementCount; ++i)
        setup[i] = meetState().SetupValues.value(i);
    setup[SetupMeetFolder] = QStringLiteral("data7");
    QStringList lines{QStringLiteral("85")};
    for (int i = 1; i <= SetupElementCount; ++i)
        lines << setup.value(i);
    const QByteArray setupBytes = lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    const QByteArray database = fileBytes(path(QStringLiteral("data2/data2.mdb")));
    QTemporaryDir dir;
    QTemporaryDir outside;

    const struct {
        const char* name;
        QList<RawZipEntry> entries;
        bool refusedAtChoice;
        QString message;
    } cases[] = {
        {"dot-dot", {{"setup.qv", setupBytes}, {"data7.mdb", database}, {"../x", "bad"}}, true, {}},
        {"absolute",
         {{"setup.qv", setupBytes}, {"data7.mdb", database}, {outside.path() + "/x", "bad"}},
         true,
         {}},
        {"link",
         {{"setup.qv", setupBytes}, {"data7.mdb", database}, {"x", "/etc/passwd", 0120777}},
         true,
         {}},
        {"missing database",
         {{"setup.qv", setupBytes}, {"data7.mdb.txt", "notes"}},
         false,
         QString::fromLatin1(NotMeetArchiveText) + CR + CR + QString::fromLatin1(NoDatabaseInArchive)},
        {"broken database",
         {{"setup.qv", setupBytes}, {"data7.mdb", QByteArray(4096, 'x')}},
         false,
         QString::fromLatin1(NotMeetArchiveText) + CR + CR + QString::fromLatin1(BrokenDatabaseInArchive)},
        {"short setup",
         {{"setup.qv", "80\r\nA\r\n"}, {"data7.mdb", database}},
         false,
         QString::fromLatin1(NotMeetArchiveText) + CR + CR + QString::fromLatin1(NoSetupInArchive)},
    };
    const QStringList baseBefore = baseEntries(home());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive =
            dir.path() + QStringLiteral("/CORVALEN%1.ZIP").arg(QString::fromLatin1(c.name).remove(' '));
        ASSERT_TRUE(writeRawZip(archive, c.entries));
        answerOpenFile(archive);
        if (c.refusedAtChoice) {
            // The quick check of the names runs before the dialog shows.
            expectMsg(QString(), QString::fromLatin1(NotMeetArchiveText), vb::OK);
            onModal(QStringLiteral("decompress"), [this](QWidget*) {
                EXPECT_EQ(textOf(QStringLiteral("Label1")), QString());
                click(QStringLiteral("Command2"));
            });
        } else {
            onModal(QStringLiteral("decompress"), [this](QWidget*) { click(QStringLiteral("Command1")); });
            expectMsg(QString(), c.message, vb::OK);
        }
        MnuRestore_Click([](qint16& r) {
            form<decompress>()->Loader(r);
            EXPECT_EQ(r, -1);
        });
        verifyPrompts();
        EXPECT_EQ(baseEntries(home()), baseBefore);
        EXPECT_TRUE(QDir(outside.path()).isEmpty());
        EXPECT_EQ(meetState().SetupValues.value(SetupMeetFolder), QStringLiteral("data2"));
        EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data2"));
        ASSERT_TRUE(meetState().MeetDatabase);
        EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));

        // The restore itself refuses such an archive too, whatever chose it.
        if (c.refusedAtChoice) {
            expectMsg(QString(), QString::fromLatin1(UnzipErrorText), vb::OK);
            expectMsg(QString::fromLatin1(UnzipFailedTitle), QString::fromLatin1(UnzipFailedText), vb::OK);
            EXPECT_EQ(restoreMeetArchive(archive), -1);
            verifyPrompts();
            EXPECT_EQ(baseEntries(home()), baseBefore);
            EXPECT_TRUE(QDir(outside.path()).isEmpty());
            OpenDB();
        }
    }
}

TEST_F(BackupRestoreTest, WithNoFreeFolderTheRestoreMakesNothing)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    QTemporaryDir backups;
    const QString archive = backups.path() + QStringLiteral("/CORVALENX.ZIP");
    answerSaveFile(backups.path() + QStringLiteral("/x"));
    expectMsg(QString::fromLatin1(FileSavedTitle), savedText(archive), vb::OK);
    compressLoader();
    verifyPrompts();

    meetState().MaxMeets = 2;
    const QStringList before = baseEntries(home());
    answerOpenFile(archive);
    onModal(QStringLiteral("decompress"), [this](QWidget*) { click(QStringLiteral("Command1")); });
    expectMsg(QString::fromLatin1(TooManyMeetsTitle),
              QStringLiteral("You already have 2 meets. Choose to delete a meet, then add a new one."),
              vb::OK);
    MnuRestore_Click([](qint16& r) { form<decompress>()->Loader(r); });
    verifyPrompts();
    EXPECT_EQ(baseEntries(home()), before);
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data2"));
    ASSERT_TRUE(meetState().MeetDatabase);
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
}
