/*
 * Clones the current meet into a free meet folder, makes the clone current and empties it of
 * entries, teams and athletes while its events stay. The order carries the safety of the source:
 * its files are copied with the handles closed, and element 29 names the new folder before OpenDB,
 * so the deletions reach the copy. Up to that point each early exit after closing the handles
 * reopens the source with OpenDB. After it, the database steps are guarded one by one, so a
 * failing step does not stop the rest.
 */
#include "meet/clonemeet.h"

#include "common/texthelpers.h"
#include "meet/catalogue.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/combinedevents.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/syncids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
const QChar CR(13);

QString cloneQuestion()
{
    return QStringLiteral(
               "Cloning this meet will produce a meet with all the same events, sequences, records etc ") +
           QStringLiteral("but without the current ENTRIES in this meet.") + CR + CR +
           QStringLiteral("This may be useful when running a very similar meet without having to enter the "
                          "basic data again.") +
           CR + CR + QStringLiteral(" Ready to create a clone of this meet?");
}

QString clonedMessage(const QString& sourceFolder)
{
    // The number shown is what follows the four letters of the folder name, so "DATA12" reads as
    // meet #12. The name must come in trimmed.
    return QStringLiteral("MEET: ") + QStringLiteral("CLONED MEET") +
           QStringLiteral(" has been cleared of entries and teams but events/records/cuts/sponsors have been "
                          "preserved.") +
           CR + CR + QStringLiteral("This meet will sync as a NEW MEET on Brellwick Halvorsite.") + CR + CR +
           QStringLiteral("The meet from which was cloned is meet #") + sourceFolder.mid(4) +
           QStringLiteral(" whch may be selected under FILE, CHOOSE MEET") + CR + CR +
           QStringLiteral(
               "This meet may now be used as a NEW MEET that has all the characteristics as had previously.");
}

// Copies the source meet's database (a checked snapshot) and setup file into the new folder.
// Returns the reason when it failed.
QString copyMeet(const QString& source, const QString& target)
{
    const QString db = meetDatabaseFile(source);
    if (!QFileInfo(db).isFile())
        return QStringLiteral("The meet database %1 is missing.").arg(db);
    // The file must be named after its folder, as in data7/data7.mdb, because meetDatabaseFile
    // looks for it under that name.
    const QString copy = meetFolderPath(target) + QLatin1Char('/') + target + QStringLiteral(".mdb");
    try {
        Database::snapshotFile(db, copy);
    } catch (const DbError& e) {
        return e.message();
    }
    const QString setup = meetSetupPath(source);
    // A source without a setup file is no failure; the database alone is then copied.
    if (QFileInfo(setup).isFile()) {
        const QString setupCopy =
            meetFolderPath(target) + QLatin1Char('/') + QString::fromLatin1(SetupFileName);
        // QFile::copy does not overwrite, and a reused folder without a database may still hold a
        // setup file.
        QFile::remove(setupCopy);
        if (!QFile::copy(setup, setupCopy))
            return QStringLiteral("The setup file %1 could not be copied.").arg(setup);
    }
    return QString();
}

// New provisional ids for every row of `table`, in stored order: each row gets the smallest
// provisional id present at that moment minus 2.
void renewDbids(Database& db, const QString& table)
{
    // The row numbers are gathered first and the inner block ends the statement, so the table is
    // not updated while a select is still walking through it.
    QList<qint64> rows;
    {
        Statement st = db.prepare(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(table));
        while (st.step())
            rows.append(st.value(0).toLongLong());
    }
    for (qint64 row : rows) {
        QString name = table;
        qint32 id = 0;
        // Asked anew for each row, after the previous row was updated, so that the id just written
        // counts. With -4 as the smallest, NewDbid gives -5 and the row gets -6; the next row gets
        // -8.
        NewDbid(name, id);
        db.execute(QStringLiteral("UPDATE %1 SET dbid = ? WHERE rowid = ?").arg(table), {id - 1, row});
    }
}
} // namespace

void mnudeleteentries_Click()
{
    MeetState& s = meetState();
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    // Runs before the question, while the handles are still open, so a backup is requested even
    // when the answer is No.
    notifier().zipMeetBackup();
    closeMeetHandles();
    // Kept now because element 29 is changed to the clone's folder below, while the copy and the
    // closing message still need the source.
    const QString source = s.SetupValues.value(SetupMeetFolder).trimmed();

    // The second button, No, is the default, so pressing Enter alone does not start a clone.
    if (MsgBox(cloneQuestion(), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(CloneQuestionTitle)) != vb::Yes) {
        OpenDB();
        return;
    }

    // Must precede the search, since firstFreeMeetNumber, makeMeetFolder and the path look-ups all
    // work under BasePath.
    s.BasePath = s.ProgramFolder;
    const int n = firstFreeMeetNumber();
    bool madeFolder = false;
    // The test for 0 comes first so that a folder data0 is never attempted.
    if (n == 0 || !makeMeetFolder(n, &madeFolder)) {
        MsgBox(tooManyMeetsText(), vb::Exclamation, QString::fromLatin1(TooManyMeetsTitle));
        OpenDB();
        return;
    }
    const QString target = meetFolderName(n);
    const QString why = copyMeet(source, target);
    if (!why.isEmpty()) {
        // Nothing of the source was touched: the half-made copy goes and the source stays current.
        QFile::remove(meetFolderPath(target) + QLatin1Char('/') + target + QStringLiteral(".mdb"));
        // firstFreeMeetNumber can hand out a folder that already existed without a database. Such
        // a folder stays; one made by this call is emptied of the setup copy first, because rmdir
        // removes only an empty folder.
        if (madeFolder) {
            QFile::remove(meetFolderPath(target) + QLatin1Char('/') + QString::fromLatin1(SetupFileName));
            QDir(s.BasePath).rmdir(QFileInfo(meetFolderPath(target)).fileName());
        }
        MsgBox(QString::fromLatin1(CloneFailedText) + CR + CR + why, vb::Critical,
               QString::fromLatin1(CloneFailedTitle));
        OpenDB();
        return;
    }
    s.SetupValues[SetupMeetFolder] = target;
    getsetup(s.SetupValues);
    // Set again because the setup just read is a copy of the source's and can still name the
    // source folder.
    s.SetupValues[SetupMeetFolder] = target;
    savesetup(s.SetupValues);

    OpenDB();
    if (s.MeetDatabase) {
        Database& db = *s.MeetDatabase;
        // Each table has its own guard, so a failed delete in one does not keep the next from
        // being emptied.
        for (const char* t : {"splits", "relaynames", "entries"})
            resumeNext([&] { db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))); });
    }
    QString& e18 = s.SetupValues[SetupScoringOptions];
    // Brought to 30 characters first because replace does nothing past the end of a text. Index 6
    // is the seventh character; e18 is a reference, so the change lands in SetupValues and the
    // save below writes it.
    e18 = fixWidth(e18, 30);
    e18.replace(6, 1, QStringLiteral("1"));
    savesetup(s.SetupValues);

    if (s.MeetDatabase) {
        Database& db = *s.MeetDatabase;
        for (const char* t : {"divisions", "athletes", "teams"})
            resumeNext([&] { db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))); });
        resumeNext([&] { renewDbids(db, QStringLiteral("events")); });
        resumeNext([&] { renewDbids(db, QStringLiteral("sequences")); });
        resumeNext([&] { db.execute(QStringLiteral("DELETE FROM deletions")); });
        // The subquery confines the change to the first row of the meet table. Resetting lastSync
        // and the ids goes with the renewed event and sequence ids: the clone carries none of the
        // source's sync identity in them.
        resumeNext([&] {
            db.execute(QStringLiteral("UPDATE meet SET checkinDBID = -1, lastSync = 0, dbid = -2, namee = ? "
                                      "WHERE rowid = (SELECT min(rowid) FROM meet)"),
                       {QString::fromLatin1(ClonedMeetName)});
        });
        // The pairs are collected before the first SeparateEvents call, so the select on events
        // has ended by then.
        QList<QPair<qint16, qint16>> combined;
        resumeNext([&] {
            Statement st =
                db.prepare(QStringLiteral("SELECT eventnum, combinedwith FROM events ORDER BY rowid"));
            while (st.step()) {
                const double with = Val(st.value(1).toString());
                const double num = Val(st.value(0).toString());
                // Both numbers must be from 1 to 32767 to fit qint16. An event with an empty or
                // zero combinedwith is in no combination and is passed over.
                if (with > 0 && num > 0 && with < 32768 && num < 32768)
                    combined.append({static_cast<qint16>(num), static_cast<qint16>(with)});
            }
        });
        for (auto& c : combined) {
            qint16 found = 0;
            resumeNext([&] { SeparateEvents(c.first, c.second, found); });
        }
    }

    MsgBox(clonedMessage(source), vb::Information, QString::fromLatin1(ClonedTitle));
    // Syncing goes off before the new meet is announced, so listeners and the meet setup that
    // opens next already find it off.
    switchSyncOff();
    meetSwitched(true);
    repair();
}
