/*
 * Takes a meet out to a zip archive and back in as a new meet folder, and checks the archives and
 * folders that either direction turns down. The tests script the user first: file names, expected
 * messages and dialog actions are queued, then the command runs, and verifyPrompts settles the
 * queue before the disk is inspected. Refusals are judged by comparing the program folder's
 * listing, the current folder in the setup file and the open database with what stood before.
 * Malformed archives are built raw and, where a case needs it, patched to declare a false size.
 */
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
#include "sync/syncbackup.h"
#include "sync/syncclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>

namespace
{
// The expected messages break their lines with a lone carriage return, not with a line feed.
const QChar CR(13);

// The archive goes in with its full path and is followed by a full stop, so the file name and its
// folder must both match the message to the letter.
QString savedText(const QString& archive)
{
    return QStringLiteral("Meet saved as  ") + archive + QStringLiteral(".") + CR + CR +
           QStringLiteral("All CORVALEN File Backups have the prefix CORVALEN.") + CR + CR + CR +
           QStringLiteral(
               "DO NOT REMOVE THE PREFIX 'CORVALEN' OR THIS FILE WILL NOT BE RECOGNIZED FOR RESTORING.") +
           CR + CR + QStringLiteral("This makes it EASY to find your CORVALEN backup files.");
}

// A file that cannot be opened gives empty bytes, so a missing file fails the comparison with
// known content instead of stopping the test.
QByteArray fileBytes(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Hidden entries count too and the names are sorted, so two listings are equal when the top level
// holds the same names. Contents and deeper levels are not compared.
QStringList baseEntries(const QString& home)
{
    return QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Makes the archive declare `size` bytes for its entry `name` (in the local and the central header)
// without holding them: what a crafted archive claims.
bool declareSize(const QString& archive, const QString& name, quint32 size)
{
    // The sizes are overwritten in place, so no offset inside the archive moves and the rest of it
    // stays readable.
    QFile f(archive);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray zip = f.readAll();
    const QByteArray entryName = name.toUtf8();
    // Zip headers hold their numbers low byte first: 0x00000100 is written as the bytes 00 01 00
    // 00.
    auto put32 = [&zip](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((v >> (8 * i)) & 0xff);
    };
    auto get16 = [&zip](qsizetype at) { return quint8(zip[at]) | (quint8(zip[at + 1]) << 8); };
    int patched = 0;
    // The name's bytes can also turn up in file contents, so each hit is judged by the header that
    // must stand before it. The search goes on one byte after each hit.
    for (qsizetype at = 0; (at = zip.indexOf(entryName, at)) >= 0; ++at) {
        // A local header takes 30 bytes before the name, with the uncompressed size at 22 and the
        // name length at 26, which is at - 4. The length must match, or data7.mdb would also be
        // found at the start of data7.mdb.txt.
        if (at >= 30 && zip.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4) &&
            get16(at - 4) == entryName.size()) {
            put32(at - 30 + 22, size);
            ++patched;
        } else if (at >= 46 && zip.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4) &&
                   get16(at - 18) == entryName.size()) {
            // The central header takes 46 bytes before the name, with the uncompressed size at 24
            // and the name length at 28, which is at - 18. The compressed size stays true in both
            // headers.
            put32(at - 46 + 24, size);
            ++patched;
        }
    }
    // The length has not changed, so writing from the start replaces the whole file. Unless
    // exactly two headers were patched, nothing is written and the result is false.
    f.seek(0);
    return patched == 2 && f.write(zip) == zip.size();
}
} // namespace

// Two names come from one choice. The element kept in the setup loses a .zip ending and has its
// inner dots turned into underscores, but keeps its case, its length and a prefix that was typed.
// The archive name is in capitals, carries the prefix once and is cut: of the 30 characters in the
// last case, 25 follow the prefix.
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
    // A slash would split the file name into folders, so a short date such as 3/5/26 is proposed
    // as 3-5-26. The expected text is built from the system's own format, since that differs
    // between machines.
    dated.replace(QLatin1Char('/'), QLatin1Char('-'));
    EXPECT_EQ(proposedBackupName(day, QString()), dated);
    EXPECT_EQ(proposedBackupName(day, dir.path()), dated);
    const auto touch = [&](const QString& suffix) {
        QFile f(dir.path() + QStringLiteral("/CORVALEN") + dated.toUpper() + suffix + QStringLiteral(".ZIP"));
        f.open(QIODevice::WriteOnly);
    };
    // The plain date, A and B are taken, which leaves C as the first free letter.
    touch(QString());
    touch(QStringLiteral("A"));
    touch(QStringLiteral("B"));
    EXPECT_EQ(proposedBackupName(day, dir.path()), dated + QStringLiteral("C"));
    for (char l = 'C'; l <= 'Y'; ++l)
        touch(QString(QLatin1Char(l)));
    // With A to Y all taken the plain date comes back, although an archive of that name exists; Z
    // is free here and is still not proposed.
    EXPECT_EQ(proposedBackupName(day, dir.path()), dated);
}

class BackupRestoreTest : public CatalogueTest
{
protected:
    // Backs up the current meet, the save box answered with `typed`; the saved message names `archive`.
    void backUp(const QString& typed, const QString& archive)
    {
        // The file name and the message are queued before compressLoader, which asks for them
        // while it runs. The archive differs from what was typed by the name rule: /x is saved as
        // /CORVALENX.ZIP.
        answerSaveFile(typed);
        expectMsg(QString::fromLatin1(FileSavedTitle), savedText(archive), vb::OK);
        compressLoader();
        verifyPrompts();
    }
};

TEST_F(BackupRestoreTest, ABackupRestoresAsTheNextNewMeetWithTheSameRowsAndSetup)
{
    // The test meet is data1, so this one becomes data2 and the restore below makes data3.
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    Database& db = *meetState().MeetDatabase;
    db.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (1, 'Sharks')"));
    db.execute(QStringLiteral("INSERT INTO athletes (CLUB, LAST) VALUES (1, 'Smith')"));
    db.execute(QStringLiteral("INSERT INTO entries (EVENT, ATHLETEID) VALUES (4, 1)"));
    // This value goes into the archive and is changed after the backup, so the restored setup
    // shows which of the two was kept.
    meetState().SetupValues[SetupHtmlFolder] = QStringLiteral("/somewhere/html");
    savesetup(meetState().SetupValues);
    // A file that neither the database nor the setup mentions, to show that the rest of the folder
    // travels along.
    QFile extra(path(QStringLiteral("data2/race1.txt")));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write("lane 1");
    extra.close();

    QTemporaryDir backups;
    const QString archive = backups.path() + QStringLiteral("/CORVALENMYMEET.ZIP");
    backUp(backups.path() + QStringLiteral("/mymeet.zip"), archive);
    ASSERT_TRUE(QFileInfo(archive).isFile());
    EXPECT_EQ(rootSetup().value(SetupBackupFolder), backups.path());
    // The setup remembers the name without prefix, capitals or ending, so the next backup can
    // start from what the user typed.
    EXPECT_EQ(rootSetup().value(SetupBackupName), QStringLiteral("mymeet"));
    // The backup must leave the meet open for further work.
    ASSERT_TRUE(meetState().MeetDatabase);
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::list(archive, &entries).ok);
    QStringList names;
    for (const auto& e : entries)
        names << e.name;
    names.sort();
    // The entries are bare names without the data2 folder, which lets them be unpacked into a
    // folder with another number.
    EXPECT_EQ(names, (QStringList{QStringLiteral("data2.mdb"), QStringLiteral("race1.txt"),
                                  QStringLiteral("setup.qv")}));

    // The restore, from the command with its dialog; the installation's own html folder stays.
    meetState().SetupValues[SetupHtmlFolder] = QStringLiteral("/here/html");
    savesetup(meetState().SetupValues);
    // Read after the html folder was changed and before the restore runs, as the measure for the
    // elements that must be carried over.
    const QStringList before = meetSetup(QStringLiteral("data2"));
    answerOpenFile(archive);
    // The dialog opens with the chosen archive in its label, and Command1 starts the restore.
    onModal(QStringLiteral("decompress"), [this, archive](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("Label1")), archive);
        click(QStringLiteral("Command1"));
    });
    expectMsg(QString::fromLatin1(MeetLoadedTitle), meetLoadedText(), vb::OK);
    // With No the restored entries stay; the comparison of the entries table below depends on this
    // answer.
    expectMsg(QString::fromLatin1(EraseEntriesTitle), eraseEntriesText(), vb::No);
    MnuRestore_Click([](qint16& r) { form<decompress>()->Loader(r); });
    verifyPrompts();

    // The database takes the name of its new folder: data2.mdb in the archive becomes
    // data3/data3.mdb, and no copy stays under the old name.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data3/data3.mdb"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data3/data2.mdb"))));
    EXPECT_EQ(fileBytes(path(QStringLiteral("data3/race1.txt"))), QByteArray("lane 1"));
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data3"));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data3"));
    const QStringList restored = meetSetup(QStringLiteral("data3"));
    // The archived setup still named data2, so the restore has to rewrite this element in the
    // restored copy and in the root file alike.
    EXPECT_EQ(restored.value(SetupMeetFolder), QStringLiteral("data3"));
    EXPECT_EQ(restored.value(SetupHtmlFolder), QStringLiteral("/here/html"));
    // These elements belong to the meet and come through unchanged, unlike the meet folder and the
    // html folder.
    for (int e : {int(SetupMeetName), int(SetupMeetDate), int(SetupCourseText), int(SetupScoringOptions),
                  int(SetupBackupName), int(SetupEventLimits)})
        EXPECT_EQ(restored.value(e), before.value(e)) << e;
    // The options are fixed-width text and mid counts from 0, so this looks at characters 6 to 11,
    // blanks included.
    EXPECT_EQ(restored.value(SetupHeatSheetOptions).mid(6, 6), QStringLiteral("  1   "));
    EXPECT_EQ(restored.value(SetupResultsOptions).mid(8, 6), QStringLiteral("  1   "));
    // group_concat joins a column's rows into one text, so one value compares both their number
    // and their content. scalar asks data3, which is now current, while scalarIn opens data2.
    for (const char* sql :
         {"SELECT group_concat(namee) FROM teams", "SELECT group_concat(last) FROM athletes",
          "SELECT group_concat(event) FROM entries", "SELECT namee FROM meet"})
        EXPECT_EQ(scalar(QString::fromLatin1(sql)),
                  scalarIn(QStringLiteral("data2"), QString::fromLatin1(sql)))
            << sql;
    EXPECT_EQ(scalar(QStringLiteral("SELECT poollength FROM meet")).toString(), QStringLiteral("25 YARDS"));
    EXPECT_FALSE(meetState().SyncOn);
    // The fixture records the flag before it writes its answer, so this 0 is what the last setup
    // request came with.
    EXPECT_EQ(m_setupFlags.last(), 0);
}

// Archives that pass the quick check of their names but are refused when restored.
TEST_F(BackupRestoreTest, TheSavedMessageNamesTheArchiveAsTheFileSystemHasIt)
{
    QTemporaryDir backups;
    // The folder has a blank and small letters: the capitals of the name rule apply to the file
    // name and must leave the folder as it is.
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
            // The existing file is found although its spelling differs: autumn gives
            // CORVALENAUTUMN.ZIP and the disk holds CorvalenAutumn.zip. The question shows the
            // name by the rule, the saved message the name on disk.
            expectMsg(QString::fromLatin1(OverwriteTitle),
                      QStringLiteral("Do you wish to OVER WRITE the existing %1/CORVALENAUTUMN.ZIP file?")
                          .arg(folder),
                      vb::Yes);
        }
        expectMsg(QString::fromLatin1(FileSavedTitle), savedText(written), vb::OK);
        compressLoader();
        verifyPrompts();
        QList<ZipArchive::Entry> entries;
        // The old file held three letters and no zip, so a listing that succeeds shows that it was
        // really written over.
        EXPECT_TRUE(ZipArchive::list(written, &entries).ok);
    }
}

// A backup killed while it wrote leaves the archive library's temporary file beside the archive: the
// next backup to that folder removes such leftovers of this program's backups, and nothing else.
TEST_F(BackupRestoreTest, TheNextBackupRemovesWhatAKilledBackupLeftBesideItsArchive)
{
    QTemporaryDir backups;
    const QString folder = backups.path();
    // Each leftover is an archive name with the prefix, in either case, followed by a dot and six
    // letters or digits.
    const QStringList leftovers{"CORVALENSPRING.ZIP.a1B2c3", "CorvalenAutumn.zip.Xy12Zq"};
    // Each of these misses one mark of a leftover: the first has no prefix, the second ends in
    // three characters instead of six, and the third is a finished archive.
    const QStringList others{"notes.zip.abcdef", "CORVALENSPRING.ZIP.old", "CORVALENOLD.ZIP"};
    for (const QString& name : leftovers + others) {
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left");
    }
    const QString written = folder + QStringLiteral("/CORVALENSPRING.ZIP");
    answerSaveFile(folder + QStringLiteral("/spring"));
    expectMsg(QString::fromLatin1(FileSavedTitle), savedText(written), vb::OK);
    compressLoader();
    verifyPrompts();
    QStringList kept = QDir(folder).entryList(QDir::Files, QDir::Name);
    QStringList expected = others;
    expected << QStringLiteral("CORVALENSPRING.ZIP");
    // Both lists must be in the same case-sensitive order, since the comparison goes position by
    // position.
    expected.sort();
    EXPECT_EQ(kept, expected);
}

// Each case is written to disk, chosen through the restore command and refused, after which the
// current meet must stand as before. The cases differ in when the refusal comes: entry names that
// leave the folder and links are caught when the archive is chosen, while counts, sizes and
// contents are caught when the restore runs.
TEST_F(BackupRestoreTest, HostileArchivesAreRefusedWithNothingLeftBehind)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    QStringList setup(SetupElementCount + 1);
    for (int i = 1; i <= SetupElementCount; ++i)
        setup[i] = meetState().SetupValues.value(i);
    // The archive claims to come from data7, so a folder name adopted from it would show against
    // the data2 expected below.
    setup[SetupMeetFolder] = QStringLiteral("data7");
    QStringList lines{QStringLiteral("85")};
    for (int i = 1; i <= SetupElementCount; ++i)
        lines << setup.value(i);
    // The setup file is text with one value to a line, each line ended by CR LF, the last one too.
    const QByteArray setupBytes = lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    // A working database from the meet just made, so that a refusal comes from the defect of the
    // case and not from the database.
    const QByteArray database = fileBytes(path(QStringLiteral("data2/data2.mdb")));
    QTemporaryDir dir;
    QTemporaryDir outside;

    const auto notMeet = [](const QString& why) {
        return QString::fromLatin1(NotMeetArchiveText) + CR + CR + why;
    };
    // The blanks of the case name are dropped here just as in the archive's file name below: "too
    // many" is expected as CORVALENtoomany.ZIP.
    const auto refusedBecause = [&](const char* name, const QString& why) {
        return notMeet(QStringLiteral("The archive CORVALEN%1.ZIP was refused: %2.")
                           .arg(QString::fromLatin1(name).remove(QLatin1Char(' ')), why));
    };
    QList<RawZipEntry> tooMany{{"setup.qv", setupBytes}, {"data7.mdb", database}};
    // The setup file and the database are already in the list, so MaxMeetArchiveEntries - 1 race
    // files bring it to one entry over the bound.
    for (int i = 0; i < MaxMeetArchiveEntries - 1; ++i)
        tooMany.append({QStringLiteral("race%1.txt").arg(i), "x", 0100644, true});
    struct Case {
        const char* name;
        QList<RawZipEntry> entries;
        bool refusedAtChoice;
        QString message;
        const char* bigEntry = nullptr; // the entry that declares more than it holds
        // Written over the size in both headers when bigEntry is set, and otherwise not read. It
        // can also be lower than the truth, as in the case that declares the setup file ten bytes
        // short.
        quint32 declared = 0;
    };
    // In the link case 0120777 is the Unix mode of a symbolic link, and the entry's content is the
    // link's target. The database size is declared one byte over its bound, the nearest value that
    // must be refused.
    const Case cases[] = {
        {"dot-dot",
         {{"setup.qv", setupBytes}, {"data7.mdb", database}, {"../x", "bad"}},
         true,
         refusedBecause("dot-dot", QStringLiteral("the entry \"../x\" leaves its folder"))},
        {"absolute",
         {{"setup.qv", setupBytes}, {"data7.mdb", database}, {outside.path() + "/x", "bad"}},
         true,
         refusedBecause("absolute",
                        QStringLiteral("the entry \"%1/x\" has an absolute path").arg(outside.path()))},
        {"link",
         {{"setup.qv", setupBytes}, {"data7.mdb", database}, {"x", "/etc/passwd", 0120777}},
         true,
         refusedBecause("link", QStringLiteral("the entry \"x\" is a link"))},
        {"too many", tooMany, false,
         refusedBecause("too many", QStringLiteral("it holds more than 100000 entries"))},
        // A small archive whose setup file expands to megabytes of line breaks.
        {"huge setup",
         {{"setup.qv", "85\r\n" + QByteArray(3 << 20, '\n')}, {"data7.mdb", database}},
         false,
         notMeet(QString::fromLatin1(SetupTooLargeInArchive))},
        {"huge database",
         {{"setup.qv", setupBytes}, {"data7.mdb", database}},
         false,
         notMeet(QString::fromLatin1(DatabaseTooLargeInArchive)),
         "data7.mdb",
         quint32(MaxRestoredDatabaseBytes + 1)},
        // Declared small, the setup file holds more: the extraction stops at the declared size.
        {"setup larger than it says",
         {{"setup.qv", setupBytes}, {"data7.mdb", database}},
         false,
         refusedBecause("setup larger than it says",
                        QStringLiteral("the entry \"setup.qv\" is larger than it says")),
         "setup.qv",
         quint32(setupBytes.size() - 10)},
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
    // Listed once, after the meet was made: every case is held against the same state, so
    // something left behind by one also fails those after it.
    const QStringList baseBefore = baseEntries(home());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive =
            dir.path() + QStringLiteral("/CORVALEN%1.ZIP").arg(QString::fromLatin1(c.name).remove(' '));
        ASSERT_TRUE(writeRawZip(archive, c.entries));
        if (c.bigEntry) {
            ASSERT_TRUE(declareSize(archive, QString::fromLatin1(c.bigEntry), c.declared));
        }
        answerOpenFile(archive);
        if (c.refusedAtChoice) {
            // The quick check of the names runs before the dialog shows.
            expectMsg(QString(), QString::fromLatin1(NotMeetArchiveText), vb::OK);
            onModal(QStringLiteral("decompress"), [this](QWidget*) {
                // A file refused at the choice is not taken into the dialog, so the label stays
                // empty. Command2 then leaves the dialog without a restore.
                EXPECT_EQ(textOf(QStringLiteral("Label1")), QString());
                click(QStringLiteral("Command2"));
            });
        } else {
            onModal(QStringLiteral("decompress"), [this](QWidget*) { click(QStringLiteral("Command1")); });
            expectMsg(QString(), c.message, vb::OK);
        }
        MnuRestore_Click([](qint16& r) {
            form<decompress>()->Loader(r);
            // The result comes back through r, and it is checked here because the command acts on
            // it as soon as this callback returns.
            EXPECT_EQ(r, -1);
        });
        verifyPrompts();
        // A meet folder begun for the restore and not removed would show here as a new name.
        EXPECT_EQ(baseEntries(home()), baseBefore);
        // The entry with the absolute path points into this folder, so a file here would mean that
        // it was unpacked there.
        EXPECT_TRUE(QDir(outside.path()).isEmpty());
        // The values in memory, the setup file on disk and the open database must all still agree
        // on data2.
        EXPECT_EQ(meetState().SetupValues.value(SetupMeetFolder), QStringLiteral("data2"));
        EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data2"));
        ASSERT_TRUE(meetState().MeetDatabase);
        EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));

        // The restore itself refuses such an archive too, whatever chose it, and says why.
        if (c.refusedAtChoice) {
            expectMsg(QString(), c.message, vb::OK);
            EXPECT_EQ(restoreMeetArchive(archive), -1);
            verifyPrompts();
            EXPECT_EQ(baseEntries(home()), baseBefore);
            EXPECT_TRUE(QDir(outside.path()).isEmpty());
            // The direct call goes past the command, so the test itself opens the meet again
            // before the next case.
            OpenDB();
        }
    }
}

// A meet timed with a console leaves a race file per heat in its folder: every backup of it, by the
// backup command and by the sync's rolling backup, restores whole.
TEST_F(BackupRestoreTest, AFolderOfManyRaceFilesIsBackedUpAndRestoredWhole)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    // Six restores in a row take the folders data3 to data8, so the bound on the number of meets
    // is moved out of their way.
    meetState().MaxMeets = 20;
    QTemporaryDir backups;
    enum class Road { Command, Sync };
    const struct {
        int raceFiles;
        Road road;
    } cases[] = {{999, Road::Command}, {1000, Road::Command}, {5000, Road::Command},
                 {999, Road::Sync},    {1000, Road::Sync},    {5000, Road::Sync}};
    // The number of the current meet folder. Each restore raises it by one and the next case works
    // in the folder just made, so the cases depend on their order.
    int n = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 race files, %2")
                         .arg(c.raceFiles)
                         .arg(c.road == Road::Command ? "the backup command" : "the sync's backup")
                         .toStdString());
        const QString folder = QStringLiteral("data%1").arg(n);
        ASSERT_EQ(meetState().SetupValues.value(SetupMeetFolder), folder);
        for (int i = 0; i < c.raceFiles; ++i) {
            QFile race(path(folder + QStringLiteral("/race%1.txt").arg(i)));
            ASSERT_TRUE(race.open(QIODevice::WriteOnly));
            race.write("heat " + QByteArray::number(i));
        }
        QString archive;
        if (c.road == Road::Command) {
            archive = backups.path() + QStringLiteral("/CORVALENRACES%1.ZIP").arg(n);
            backUp(backups.path() + QStringLiteral("/races%1").arg(n), archive);
        } else {
            // With all ten slots empty the rolling backup uses the first one, which tells the test
            // where to find the archive.
            for (int slot = 1; slot <= 10; ++slot)
                QFile::remove(path(QStringLiteral("CORVALEN%1.ZIP").arg(slot)));
            ZipMeetBackup();
            verifyPrompts();
            archive = path(QStringLiteral("CORVALEN1.ZIP"));
        }
        ASSERT_TRUE(QFileInfo(archive).isFile());
        // Each case starts from the meet it restored: its race files go, the next case brings its own.
        const QString restored = QStringLiteral("data%1").arg(++n);
        expectMsg(QString::fromLatin1(MeetLoadedTitle), meetLoadedText(), vb::OK);
        // Called directly, the restore shows just the loaded message; the question about erasing
        // entries belongs to the command.
        ASSERT_EQ(restoreMeetArchive(archive), 0);
        verifyPrompts();
        EXPECT_EQ(meetState().SetupValues.value(SetupMeetFolder), restored);
        const QStringList races = QDir(path(restored)).entryList({QStringLiteral("race*.txt")}, QDir::Files);
        EXPECT_EQ(races.size(), c.raceFiles);
        // The count shows that no file is missing, and the last one that a file kept its own text:
        // of 999 files, race998.txt holds "heat 998".
        EXPECT_EQ(fileBytes(path(restored + QStringLiteral("/race%1.txt").arg(c.raceFiles - 1))),
                  "heat " + QByteArray::number(c.raceFiles - 1));
        EXPECT_EQ(scalar(QStringLiteral("SELECT namee FROM meet")).toString(), QStringLiteral("Spring Open"));
        // The fourth case writes 999 files after one with 5000. Without this removal the other
        // 4001 would be backed up, restored and counted with them.
        for (const QString& r : races)
            QFile::remove(path(restored + QLatin1Char('/') + r));
    }
}

// A folder the restore could not take back whole gets no archive: the backup says why, through its
// failure messages, and writes or removes no archive.
TEST_F(BackupRestoreTest, AFolderBeyondTheRestoresBoundsIsNotBackedUp)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    QTemporaryDir backups;
    enum class Road { Command, Sync };
    struct Oversized {
        const char* name;
        qint64 size;
    };
    struct Case {
        const char* what;
        QList<Oversized> files; // made sparse, in data2
        QList<Road> roads;
        QString reason;
    };
    // In the second case nine files of 250 MB make 2250 MB, over the 2048 MB for the total, while
    // each alone stays under the 256 MB for one file. The single-file cases are one byte over
    // their bound.
    const Case cases[] = {
        {"a race file over its bound",
         {{"race1.txt", MaxMeetArchiveOtherFileBytes + 1}},
         {Road::Command, Road::Sync},
         QStringLiteral("The file race1.txt is larger than 256 MB, more than a restore accepts.")},
        {"the total over its bound",
         {{"a.dat", 250 << 20},
          {"b.dat", 250 << 20},
          {"c.dat", 250 << 20},
          {"d.dat", 250 << 20},
          {"e.dat", 250 << 20},
          {"f.dat", 250 << 20},
          {"g.dat", 250 << 20},
          {"h.dat", 250 << 20},
          {"i.dat", 250 << 20}},
         {Road::Command, Road::Sync},
         QStringLiteral("The files of the meet folder together are larger than 2048 MB, more than a restore "
                        "accepts.")},
        // The backup command writes the setup file and compacts the database before it checks; the
        // rolling backup takes them as they lie.
        {"the setup file over its bound",
         {{"setup.qv", MaxSetupFileBytes + 1}},
         {Road::Sync},
         QStringLiteral("The file setup.qv is larger than %1 KB, more than a restore accepts.")
             .arg(MaxSetupFileBytes >> 10)},
        {"the database over its bound",
         {{"data2.mdb", MaxRestoredDatabaseBytes + 1}},
         {Road::Sync},
         QStringLiteral("The file data2.mdb is larger than 1024 MB, more than a restore accepts.")},
        // Names the restore refuses: a "\\" it reads as a folder, a ":" second as a drive.
        {"a name holding a backslash",
         {{"lane\\1.txt", 10}},
         {Road::Command, Road::Sync},
         QStringLiteral("The archive cannot be written: the entry \"lane\\1.txt\" is not at the root of the "
                        "archive.")},
        {"a name like a drive",
         {{"c:x.txt", 10}},
         {Road::Command, Road::Sync},
         QStringLiteral("The archive cannot be written: the entry \"c:x.txt\" has an absolute path.")},
    };
    // Every slot holds its own text, so a backup that was overwritten, moved to another slot or
    // removed shows in the comparison below.
    for (int slot = 1; slot <= 10; ++slot) {
        QFile f(path(QStringLiteral("CORVALEN%1.ZIP").arg(slot)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("backup " + QByteArray::number(slot));
    }
    for (const Case& c : cases) {
        for (Road road : c.roads) {
            SCOPED_TRACE(std::string(c.what) +
                         (road == Road::Command ? ", the backup command" : ", the sync"));
            QHash<QString, qint64> before;
            for (const Oversized& o : c.files) {
                QFile f(path(QStringLiteral("data2/") + QString::fromLatin1(o.name)));
                // The old size is kept so that the folder can be put back for the next run, with
                // -1 for a file that was not there. setup.qv and data2.mdb do exist and are only
                // grown.
                before.insert(f.fileName(), f.exists() ? f.size() : -1);
                // ReadWrite keeps the present content, where WriteOnly alone would empty the file
                // on opening.
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.resize(o.size));
            }
            const QString failed = QString::fromLatin1(ZipErrorText) + CR + c.reason;
            if (road == Road::Command) {
                const QString archive = backups.path() + QStringLiteral("/CORVALENBIG.ZIP");
                answerSaveFile(backups.path() + QStringLiteral("/big"));
                expectMsg(QString(), failed, vb::OK);
                // The message with the reason comes first and the general notice second. The
                // sync's backup gives the same two and takes the title of the second from its own
                // texts.
                expectMsg(QString::fromLatin1(ZipFailedTitle), QString::fromLatin1(ZipFailedText), vb::OK);
                compressLoader();
                verifyPrompts();
                EXPECT_FALSE(QFileInfo::exists(archive));
            } else {
                expectMsg(QString(), failed, vb::OK);
                expectMsg(QString::fromLatin1(synctext::ZipFailedTitle), QString::fromLatin1(ZipFailedText),
                          vb::OK);
                ZipMeetBackup();
                verifyPrompts();
                for (int slot = 1; slot <= 10; ++slot)
                    EXPECT_EQ(fileBytes(path(QStringLiteral("CORVALEN%1.ZIP").arg(slot))),
                              "backup " + QByteArray::number(slot))
                        << slot;
                // Nor may an eleventh archive appear beside the ten full slots.
                EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("CORVALEN11.ZIP"))));
            }
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (it.value() < 0) {
                    QFile::remove(it.key());
                } else {
                    QFile f(it.key());
                    // Growing the file only added bytes past its old end, so cutting it to the old
                    // size brings back the setup file or database as it was.
                    ASSERT_TRUE(f.resize(it.value()));
                }
            }
        }
    }
}

TEST_F(BackupRestoreTest, ClosingTheDialogWithoutARestoreRunsNoFollowUp)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    const QStringList before = rootSetup();
    // createMeet has already asked for the setup, so the check below compares with the count
    // reached here and not with zero.
    const int setups = m_setupFlags.size();
    QTemporaryDir dir;
    const QString notes = dir.path() + QStringLiteral("/notes.txt");
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a backup");
    f.close();

    answerOpenFile(notes);
    expectMsg(QString(), QString::fromLatin1(NotMeetArchiveText), vb::OK);
    onModal(QStringLiteral("decompress"), [this](QWidget* w) {
        // Queued inside the dialog because the click on the next line raises it: the notes file
        // was refused, so Command1 has no archive to restore.
        expectMsg(QString::fromLatin1(NoMeetFileTitle), QString::fromLatin1(NoMeetFileText), vb::OK);
        click(QStringLiteral("Command1"));
        w->close(); // its close box
    });
    // No meet setup, no question about erasing entries: nothing was restored.
    MnuRestore_Click([](qint16& r) {
        form<decompress>()->Loader(r);
        // A dialog closed by its close box reports -1 like a refused archive, and the command then
        // leaves out its follow-up steps.
        EXPECT_EQ(r, -1);
    });
    verifyPrompts();
    EXPECT_EQ(rootSetup(), before);
    EXPECT_EQ(m_setupFlags.size(), setups);
    EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data2"));
}

TEST_F(BackupRestoreTest, WithNoFreeFolderTheRestoreMakesNothing)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    QTemporaryDir backups;
    const QString archive = backups.path() + QStringLiteral("/CORVALENX.ZIP");
    backUp(backups.path() + QStringLiteral("/x"), archive);

    // data1 and data2 already fill a bound of two. It is lowered after the backup, so the archive
    // itself is a good one and just the free folder is missing.
    meetState().MaxMeets = 2;
    const QStringList before = baseEntries(home());
    answerOpenFile(archive);
    onModal(QStringLiteral("decompress"), [this](QWidget*) { click(QStringLiteral("Command1")); });
    // The bound is met when Command1 starts the restore, not when the archive is chosen, so the
    // dialog still opens normally.
    expectMsg(QString::fromLatin1(TooManyMeetsTitle),
              QStringLiteral("You already have 2 meets. Choose to delete a meet, then add a new one."),
              vb::OK);
    MnuRestore_Click([](qint16& r) { form<decompress>()->Loader(r); });
    verifyPrompts();
    // Neither a data3 folder nor a partly unpacked one may remain.
    EXPECT_EQ(baseEntries(home()), before);
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data2"));
    ASSERT_TRUE(meetState().MeetDatabase);
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
}

TEST_F(BackupRestoreTest, WithoutAProgramFolderNothingIsRestored)
{
    createMeet(QStringLiteral("Spring Open"), QStringLiteral("3/15/2026"));
    QTemporaryDir backups;
    const QString archive = backups.path() + QStringLiteral("/CORVALENX.ZIP");
    backUp(backups.path() + QStringLiteral("/x"), archive);

    const QStringList before = baseEntries(home());
    // Kept to be put back straight after the call, since the checks below and the teardown work
    // with the same shared state.
    const QString programFolder = meetState().ProgramFolder;
    meetState().ProgramFolder.clear();
    expectMsg(QString(), QString::fromLatin1(NoProgramFolderText), vb::OK);
    // The call goes to the restore itself, without the command and its dialog, so this message and
    // the -1 are its own.
    EXPECT_EQ(restoreMeetArchive(archive), -1);
    meetState().ProgramFolder = programFolder;
    verifyPrompts();
    EXPECT_EQ(baseEntries(home()), before);
    // Unlike after the refused archives above, the test does not call OpenDB here: the refusal
    // must leave the database open by itself.
    ASSERT_TRUE(meetState().MeetDatabase) << "the meet stays open and current";
    EXPECT_TRUE(meetState().MeetDatabase->path().endsWith(QStringLiteral("data2.mdb")));
    EXPECT_EQ(rootSetup().value(SetupMeetFolder), QStringLiteral("data2"));
}
