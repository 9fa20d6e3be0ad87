#include "app/startup.h"

#include "common/timerport.h"
#include "meet/restore.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/databasecheck.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/storestartup.h"
#include "store/syncids.h"
#include "store/updatedatabase.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace
{
bool isZero(const QVariant& v)
{
    return v.isNull() || Val(v.toString()) == 0;
}

// A meet folder whose setup copy is missing or damaged gets the program folder's copy.
void ensureMeetSetupCopy()
{
    const QString folder = setupMeetFolderName(meetState().SetupValues);
    if (folder.isEmpty())
        return;
    const QString meetCopy = meetSetupPath(folder);
    const std::optional<QStringList> root = readWholeSetupCopy(rootSetupPath());
    if (readWholeSetupCopy(meetCopy) || !root)
        return;
    // Written through the text layer: a copy that fails (a full disk) leaves the folder as it was.
    const QString target = QFileInfo(meetCopy).exists()
                               ? meetCopy
                               : QFileInfo(meetCopy).absolutePath() + QStringLiteral("/SETUP.QV");
    writeLines1252(target, *root);
}

void reportDatabaseCheck(const DatabaseCheck& check, const LockWait& wait)
{
    const QString folder = meetState().MeetFolder;
    const QString title = QString::fromLatin1(DatabaseCheckTitle);
    switch (check.state) {
    case DatabaseCheck::State::Damaged:
        MsgBox(QString::fromLatin1(DamagedAtStartText).arg(folder, check.detail), vb::Critical, title);
        break;
    case DatabaseCheck::State::Locked:
        MsgBox(QString::fromLatin1(LockedAtStartText).arg(folder).arg((wait.totalMs + 999) / 1000),
               vb::Exclamation, title);
        break;
    case DatabaseCheck::State::ReadOnly:
        reportReadOnlyOnce(meetDatabasePath(), folder);
        break;
    default:
        // An unopenable file is reported once, at the end of start-up (databaseNotOpened).
        break;
    }
}

void checkCredentials()
{
    QString alias;
    QString email;
    QString password;
    notifier().readCredentials(alias, email, password);
    if (alias.trimmed().isEmpty() || email.trimmed().isEmpty() || password.trimmed().isEmpty())
        notifier().signIn(true);
}
} // namespace

void repairSessions()
{
    MeetState& s = meetState();
    if (!s.MeetDatabase)
        return;
    Recordset rs = s.MeetDatabase->openRecordset(
        QStringLiteral("SELECT * FROM sequences WHERE Day <> 999 OR Day IS NULL"));
    int day = 0;
    static const char* const counts[] = {"Between", "betweenevents", "extraback",
                                         "maxind",  "maxrel",        "maxcomb"};
    while (!rs.eof()) {
        bool changed = false;
        rs.edit();
        if (isZero(rs.field(QStringLiteral("Day")))) {
            ++day;
            rs.setField(QStringLiteral("Day"), day);
            changed = true;
        }
        if (isZero(rs.field(QStringLiteral("start")))) {
            rs.setField(QStringLiteral("start"), QStringLiteral("0800"));
            changed = true;
        }
        for (const char* name : counts) {
            const QString field = QString::fromLatin1(name);
            // Only an empty count can read as 0 without being 0.
            if (rs.hasField(field) && rs.field(field).isNull()) {
                rs.setField(field, 0);
                changed = true;
            }
        }
        if (rs.hasField(QStringLiteral("dbid")) && isZero(rs.field(QStringLiteral("dbid")))) {
            QString table = QStringLiteral("sequences");
            qint32 id = 0;
            NewDbid(table, id);
            rs.setField(QStringLiteral("dbid"), id);
            changed = true;
        }
        if (changed)
            rs.update();
        rs.moveNext();
    }
}

void repairEntryLetters()
{
    MeetState& s = meetState();
    if (!s.MeetDatabase)
        return;
    // One statement: the letter of each sub-event number 1..19 (A..S).
    s.MeetDatabase->execute(
        QStringLiteral("UPDATE entries SET subb = char(64 + multi) "
                       "WHERE multi IS NOT NULL "
                       "AND (subb IS NULL OR trim(subb) = '') AND multi > 0 AND multi < 20"));
}

void removeDuplicateRelayLegs()
{
    MeetState& s = meetState();
    if (!s.MeetDatabase)
        return;
    Database& db = *s.MeetDatabase;
    // A row is a duplicate only of its own relay's: two relays may hold one swimmer at one position.
    // The first row of each leg stays; a row with an empty field is never taken for a duplicate. One
    // statement in one transaction: a start-up stopped meanwhile leaves the table as it was.
    Transaction t(db);
    db.execute(QStringLiteral(
        "DELETE FROM relaynames WHERE namee IS NOT NULL AND position IS NOT NULL AND event IS NOT NULL "
        "AND \"round\" IS NOT NULL AND relayid IS NOT NULL AND rowid NOT IN (SELECT min(rowid) FROM relaynames "
        "GROUP BY \"round\" COLLATE BINARY, event, position, namee, relayid)"));
    t.commit();
}

LockWait& startupLockWait()
{
    static LockWait wait;
    return wait;
}

void runStartup(StartupHost& host)
{
    MeetState& s = meetState();
    QStringList& values = s.SetupValues;

    // Process state.
    s.MaxMeets = 999;
    s.NetworkUserLevel = 1;
    s.SyncTestMode = QStringLiteral("L");
    s.CountryVersion = QStringLiteral("0");
    s.ResultsEntryFlag = 0;
    s.EntriesWarningCount = 0;
    s.SyncReminderStop = false;
    s.ResultsEntryOpen = false;
    s.TimerRetryDelay = 2;
    s.CurRound.clear(); // no event loaded on the results screen yet: Display Link 3 asks the format
    s.UseTestUpgradeSource = false;
    s.StartupBusy = true;
    host.showMainWindow();
    {
        BusyPointer busy;

        // The setup file of the program folder, the meet folder and its name.
        if (values.size() > SetupMeetFolder)
            values[SetupMeetFolder].clear();
        prepareStartupSetup();
        // Work folders that a restore cut short by a crash left behind.
        removeStaleRestoreFolders();

        // The meet database is judged before anything writes to it: a damaged or locked file is
        // reported and left closed, a read-only one reported and opened without the writing steps.
        const DatabaseCheck check = checkDatabaseFile(meetDatabasePath(), startupLockWait(),
                                                      [&host](bool on) { host.waitingForDatabase(on); });
        reportDatabaseCheck(check, startupLockWait());
        const bool writable =
            check.state == DatabaseCheck::State::Missing || check.state == DatabaseCheck::State::Sound;
        const bool openable = writable || check.state == DatabaseCheck::State::ReadOnly;

        // The meet database, brought to the current tables and fields, then compacted once.
        if (writable) {
            CompactionHold hold;
            resumeNext([] { initialize(); });
            resumeNext([] { UpdateDatabase(); });
        }
        savesetup(values);
        if (openable)
            OpenDB();
        resumeNext([] { ensureMeetSetupCopy(); });
        if (writable)
            resumeNext([] { repair(); });

        // An accepted upgrade ends the program inside the check.
        notifier().checkForUpgrade();

        // The setup elements, feature switches and the sync switch; saved.
        normaliseSetupAtStartup();
        host.setSyncSwitchCaption(s.SyncOn);

        // The meet's settings and the title.
        resumeNext([] { SetMeetVars(); });
        // SetMeetVars leaves the masters flag to its owners; start-up raises it for a masters meet and
        // never lowers it.
        if (s.MeetTypeCode == 3)
            s.MastersMeet = -1;
        host.SetMainCaption();
        s.DateFormat = values[SetupDateFormat] == QLatin1String("1") ? QStringLiteral("dd/mm/yyyy")
                                                                     : QStringLiteral("mm/dd/yyyy");
        resumeNext([] { checkLanesAtStartup(); });

        checkCredentials();

        const double timerPort = Val(option(values, TimerOption::ComPort) + QStringLiteral("    "));
        if (timerPort < 0 || timerPort > 99) {
            setOption(values, TimerOption::ComPort, QStringLiteral("1 "));
            savesetup(values);
        }
        resumeNext([] { OpenTimerPort(0); });
        s.PrintSizePercent = printSizePercentOf(values[SetupPrintSize]);

        // The DQ list and the sync ids reopen the database: not one that was left closed.
        if (openable)
            resumeNext([] { FILLDQ(); });
        host.numentries();
        host.saveSizes();
        if (openable)
            resumeNext([] { AssignDbids(); });

        // Repairs, on the main computer (always the case here).
        if (s.NetworkUserLevel == 1) {
            resumeNext([] { repairSessions(); });
            resumeNext([] { repairEntryLetters(); });
            resumeNext([] { removeDuplicateRelayLegs(); });
        }
        if (option(values, ScoringOption::PowerPoints) == QLatin1String("1"))
            resumeNext([] { notifier().loadFinaPoints(); });

        s.StartupBusy = false;
        // A meet database left closed would only make the report handle wait on it again.
        if (openable)
            resumeNext([] { SETNetworkPaths(); });
    }
    if (!s.MeetDatabase)
        host.databaseNotOpened();
}
