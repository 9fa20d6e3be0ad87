/*
 * Drives the main window's start-up against a program folder on disk. A test prepares or spoils
 * setup.qv, a meet folder or its database, calls start(), and then reads the files, the database,
 * the shared meetState() and the window's texts. Expected messages and answers to modal windows
 * are set up before the call that raises them, and verifyPrompts() settles them afterwards.
 * Another run of the program is imitated by dropping m_window or by resetSharedState(), often
 * both, and then starting again on the same files.
 */
#include "mainwindowtest.h"

#include "app/startup.h"
#include "app/ui/notices.h"
#include "meet/meetsetupvalues.h"
#include "meet/newmeet.h"
#include "meet/ui/meetsetup.h"
#include "meet/ui/meetwindows.h"
#include "platform/db/recordset.h"
#include "platform/report/reportlayout.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "store/currentevent.h"
#include "store/databasecheck.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/dbdamage.h"
#include "support/foreignlock.h"
#include "support/pageimage.h"
#include "support/printedreports.h"
#include "support/recordingprompts.h"
#include "support/seamanswer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include <unistd.h>

using StartupTest = MainWindowTest;

namespace
{
// A file that cannot be opened gives the same empty array as an empty file. A test that compares
// two readings therefore proves something only when the first one held bytes.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing cuts the file to nothing first, and the bytes are on disk when the QFile
// goes out of scope, before a caller starts the program. A failed ASSERT leaves only this
// function; the calling test runs on.
void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The caption once a meet is open, runs of spaces included, since it is compared whole. Both texts
// go in with one arg() call, so a meet name that itself holds "%1" or "%2" is not filled in a
// second time.
QString meetTitle(const QString& number, const QString& meetName)
{
    return QStringLiteral("(MEET# %1)   CORVALEN MEET MANAGER  Version:  1.2105     Meet:   %2     ")
        .arg(number, meetName);
}
} // namespace

TEST_F(StartupTest, AFirstStartOnAnEmptyProgramFolderCreatesTheMeetAndAsksForSignIn)
{
    // Counted, not just noted, so that a second request for the same start would show as well.
    int signIns = 0;
    const ScopedAnswer signIn(notifier().signIn, [&](bool) { ++signIns; });
    // The window is made here without being loaded, so the texts it has before Form_Load() can be
    // read; the same title and labels are looked at again after the load.
    Form1* w = makeWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Corvalen  MEET MANAGER"));
    w->show();
    EXPECT_EQ(textOf(QStringLiteral("LabelName")), QStringLiteral("Meet"));
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(3)")), QStringLiteral("/"));

    w->Form_Load();
    settle();

    const QStringList root = readLines1252(path(QStringLiteral("setup.qv"))).value_or(QStringList());
    ASSERT_GE(root.size(), 86);
    EXPECT_EQ(root.at(0), QStringLiteral("85"));
    EXPECT_EQ(root.at(SetupMeetName), QStringLiteral("YOUR MEET"));
    EXPECT_EQ(root.at(SetupMeetFolder), QStringLiteral("data1"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data1"))).isDir());
    EXPECT_TRUE(QFileInfo(meetSetupPath(QStringLiteral("data1"))).isFile());
    EXPECT_TRUE(meetState().MeetDatabase);
    EXPECT_EQ(signIns, 1);
    EXPECT_FALSE(meetState().StartupBusy);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM lanes")).toInt(), 12);
    EXPECT_GT(db().scalar(QStringLiteral("SELECT count(*) FROM dq")).toInt(), 0);

    EXPECT_EQ(w->windowTitle(), meetTitle(QStringLiteral("1"), meetState().MeetName));
    // Covers LabeNumbers(3) too, which showed "/" before the load: a new meet has the count 0 in
    // all six.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(%1)").arg(i)), QStringLiteral("0")) << i;
    EXPECT_EQ(textOf(QStringLiteral("CmdSync")), QStringLiteral("  Syncing is OFF   Turn Syncing ON"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("Body"))
                     ->findChild<QWidget*>(QStringLiteral("CmdCancelNetwork"))
                     ->isVisible());
}

TEST_F(StartupTest, StoredCredentialsAndTheSyncSwitchAreHonoured)
{
    // 85 values need 86 entries, because index 0 belongs to the count line and the values are
    // addressed from 1.
    QStringList values(86);
    setFirstRunDefaults(values);
    values[SetupSyncOn] = QStringLiteral("1");
    QDir(home()).mkpath(QStringLiteral("data1"));
    writeSetupCopy(path(QStringLiteral("setup.qv")), values);
    int signIns = 0;
    const ScopedAnswer signIn(notifier().signIn, [&](bool) { ++signIns; });
    // Filling in all three texts is what makes start-up leave the sign-in out, so the counter
    // above must stay at 0.
    const ScopedAnswer credentials(notifier().readCredentials, [](QString& a, QString& e, QString& p) {
        a = QStringLiteral("SHRK");
        e = QStringLiteral("coach@example.org");
        p = QStringLiteral("secret");
    });
    start();
    EXPECT_EQ(signIns, 0);
    EXPECT_TRUE(meetState().SyncOn);
    EXPECT_EQ(textOf(QStringLiteral("CmdSync")), QStringLiteral("   Syncing is ON   Turn Syncing OFF"));
}

TEST_F(StartupTest, TheStepsRunInTheirOrder)
{
    // The handlers add their names as they are called, and two of them also look at the shared
    // state at that moment. Looking after start() would not do: by then the setup is normalised
    // and nothing tells whether that happened before or after the upgrade check.
    QStringList order;
    const ScopedAnswer upgrade(notifier().checkForUpgrade, [&] {
        order << QStringLiteral("upgrade");
        // The database is compacted and open again; the setup not yet normalised.
        EXPECT_TRUE(meetState().MeetDatabase);
        EXPECT_NE(meetState().SetupValues[SetupNoEntriesReminder], QStringLiteral("YY    "));
    });
    const ScopedAnswer credentials(notifier().readCredentials, [&](QString&, QString&, QString&) {
        order << QStringLiteral("credentials");
        // Between the upgrade check and this point the setup was normalised; the reminder now
        // holds "YY" filled up with spaces to six characters. Start-up still counts as busy here,
        // so the flag may not be cleared before the credentials are read.
        EXPECT_EQ(meetState().SetupValues[SetupNoEntriesReminder], QStringLiteral("YY    "));
        EXPECT_TRUE(meetState().StartupBusy);
    });
    const ScopedAnswer signIn(notifier().signIn, [&](bool) { order << QStringLiteral("sign-in"); });
    start();
    EXPECT_EQ(order, (QStringList{QStringLiteral("upgrade"), QStringLiteral("credentials"),
                                  QStringLiteral("sign-in")}));
    EXPECT_EQ(meetState().NetworkUserLevel, 1);
    EXPECT_EQ(meetState().SyncTestMode, QStringLiteral("L"));
    EXPECT_EQ(meetState().PrintSizePercent, 87);
}

TEST_F(StartupTest, TheStartUpRepairsSessionsEntryLettersRelayLegsAndLanes)
{
    start();
    Database& d = db();
    // Takes away the lanes above 10, so the count of 12 after the next start shows that they were
    // added again.
    d.execute(QStringLiteral("DELETE FROM lanes WHERE NUM > 10"));
    // Four sessions, one for each path. Day 0 with no start time becomes day 1 at 0800; day 999,
    // the deleted session, stays as it is; day 0 with 0930 becomes day 2 and keeps its time; day 3
    // at 1300 is already complete. That the third session gets day 2 and not 3 shows that the
    // deleted one uses up no day.
    d.execute(QStringLiteral("INSERT INTO sequences (SID, Day, start, NAMEE) VALUES (1, 0, '', 'A')"));
    d.execute(
        QStringLiteral("INSERT INTO sequences (SID, Day, start, NAMEE) VALUES (2, 999, '', 'Deleted')"));
    d.execute(QStringLiteral("INSERT INTO sequences (SID, Day, start, NAMEE) VALUES (3, 0, '0930', 'B')"));
    d.execute(QStringLiteral("INSERT INTO sequences (SID, Day, start, NAMEE) VALUES (4, 3, '1300', 'C')"));
    // MULTI gives the entry's letter by its place in the alphabet, so 3 becomes "C". The next two
    // entries lie outside the numbers that get a letter, 20 above and 0 below, and their subb
    // stays blank.
    d.execute(
        QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, MULTI) VALUES (1, 1, 1, 'I', 3)"));
    d.execute(
        QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, MULTI) VALUES (2, 1, 2, 'I', 20)"));
    d.execute(
        QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, MULTI) VALUES (3, 1, 3, 'I', 0)"));
    const char* legs =
        "INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, ?, ?)";
    // The same leg of relay 1 is written twice for event 5 and must come down to one row. The
    // single leg for event 6 is there to show that the repair leaves a leg without a duplicate
    // alone.
    d.execute(QString::fromLatin1(legs), {1, 7, 1, 5, QStringLiteral("F")});
    d.execute(QString::fromLatin1(legs), {1, 7, 1, 5, QStringLiteral("F")});
    d.execute(QString::fromLatin1(legs), {2, 7, 1, 6, QStringLiteral("F")});
    // Ends the first run. The repairs belong to the start-up, so the rows written above are
    // touched only when start() loads a new window on the same files.
    m_window.reset();

    start();
    Database& again = db();
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT count(*) FROM lanes")).toInt(), 12);
    Recordset s = again.openRecordset(
        QStringLiteral("SELECT SID, Day, start, \"Between\", dbid FROM sequences ORDER BY SID"));
    const int days[] = {1, 999, 2, 3};
    const char* starts[] = {"0800", "", "0930", "1300"};
    for (int i = 0; i < 4; ++i, s.moveNext()) {
        ASSERT_FALSE(s.eof());
        EXPECT_EQ(s.field(QStringLiteral("Day")).toInt(), days[i]) << i;
        EXPECT_EQ(s.field(QStringLiteral("start")).toString(), QString::fromLatin1(starts[i])) << i;
        if (i != 1) {
            EXPECT_LT(s.field(QStringLiteral("dbid")).toInt(), 0) << i;
            // A null field also reads as 0 through toInt(), so the value alone would not show that
            // the column was filled; the null check after it does.
            EXPECT_EQ(s.field(QStringLiteral("Between")).toInt(), 0) << i;
            EXPECT_FALSE(s.field(QStringLiteral("Between")).isNull()) << i;
        }
    }
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT subb FROM entries WHERE EID = 1")).toString(),
              QStringLiteral("C"));
    // Null, an empty text and spaces all count as no letter here, which is why the value is
    // trimmed before it is looked at.
    EXPECT_TRUE(again.scalar(QStringLiteral("SELECT subb FROM entries WHERE EID = 2"))
                    .toString()
                    .trimmed()
                    .isEmpty());
    EXPECT_TRUE(again.scalar(QStringLiteral("SELECT subb FROM entries WHERE EID = 3"))
                    .toString()
                    .trimmed()
                    .isEmpty());
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT count(*) FROM relaynames WHERE EVENT = 5")).toInt(), 1);
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT count(*) FROM relaynames WHERE EVENT = 6")).toInt(), 1);
}

// The start-up's repair of duplicate relay legs deletes a leg only when it repeats a leg of its own
// relay entry: two relays may hold one swimmer at one position (a relay entered again under another
// letter beside the stale one, or two computers' relays merged), and each keeps its legs.
TEST_F(StartupTest, TheStartUpDeletesOnlyARelaysOwnDuplicateLegs)
{
    // The relay is a QVariant because it may be null, for a leg that belongs to no relay entry; a
    // plain int could not say that.
    struct Leg {
        QVariant relay;
        int athlete, position, event;
        const char* round;
    };
    // The kept rows are listed by rowid, so the test also fixes which copy survives: the one
    // written first.
    struct Case {
        const char* name;
        std::vector<Leg> legs; // in the order written
        QStringList kept;      // RELAYID|NAMEE|POSITION|EVENT|ROUND, by rowid
    };
    // In the second case the rows are 10, 11, 10. The third repeats the first although another
    // relay's leg stands between them, so a comparison of neighbours alone would miss it. Two legs
    // with a null relay are never duplicates of each other, even when all their other fields
    // agree. The round counts as well: P, F, P keeps one P and the F.
    const std::vector<Case> cases{
        {"two relay entries holding one swimmer at one position",
         {{10, 7, 1, 5, "F"}, {11, 7, 1, 5, "F"}},
         {QStringLiteral("10|7|1|5|F"), QStringLiteral("11|7|1|5|F")}},
        {"one entry holding a swimmer twice at one position, another relay's leg of the swimmer between",
         {{10, 7, 1, 5, "F"}, {11, 7, 1, 5, "F"}, {10, 7, 1, 5, "F"}},
         {QStringLiteral("10|7|1|5|F"), QStringLiteral("11|7|1|5|F")}},
        {"legs of no relay entry",
         {{QVariant(), 7, 1, 5, "F"}, {QVariant(), 7, 1, 5, "F"}},
         {QStringLiteral("null|7|1|5|F"), QStringLiteral("null|7|1|5|F")}},
        {"one swimmer at one position of each round",
         {{10, 7, 1, 5, "P"}, {10, 7, 1, 5, "F"}, {10, 7, 1, 5, "P"}},
         {QStringLiteral("10|7|1|5|P"), QStringLiteral("10|7|1|5|F")}},
    };
    // Each case takes two starts. The first only opens a database to write the legs into, the
    // second is the one whose repair is tested, and dropping the window between them separates the
    // two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        Database& d = db();
        // The cases share one meet folder, so the legs that the previous case kept are still in
        // the table.
        d.execute(QStringLiteral("DELETE FROM relaynames"));
        for (const Leg& l : c.legs)
            d.execute(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {l.relay, l.athlete, l.position, l.event, QString::fromLatin1(l.round)});
        m_window.reset();

        start();
        QStringList kept;
        // The relay is read as the word "null" when it is missing; otherwise such a row would
        // begin with an empty cell that is easy to overlook. A full row reads "10|7|1|5|F".
        Recordset rs = db().openRecordset(QStringLiteral("SELECT coalesce(RELAYID, 'null'), NAMEE, POSITION, "
                                                         "EVENT, ROUND FROM relaynames ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int k = 0; k < 5; ++k)
                cells << rs.field(k).toString();
            kept << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(kept, c.kept);
        m_window.reset();
    }
}

// The repair of duplicate legs is one change of the meet file: stopped part way (a full disk, a
// start-up ended meanwhile) it leaves every leg, and the next start makes the whole repair.
TEST_F(StartupTest, ARepairOfDuplicateLegsStoppedPartWayLeavesEveryLeg)
{
    start();
    Database& d = db();
    d.execute(QStringLiteral("DELETE FROM relaynames"));
    // Relays 10 and 11 have one duplicate each and relay 12 has none, so a deletion is due both
    // for the relay that will be blocked and for another one.
    for (const int relay : {10, 10, 11, 11, 12})
        d.execute(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) "
                                 "VALUES (?, 7, 1, 5, 'F')"),
                  {relay});
    // The inner query sets the order in which group_concat meets the rows, so the text shows which
    // rows are there and where, not only how many.
    const auto legs = [&d] {
        return d.scalar(QStringLiteral("SELECT group_concat(RELAYID, ' ') FROM (SELECT RELAYID FROM relaynames "
                                       "ORDER BY rowid)"))
            .toString();
    };
    // The second relay's duplicate cannot be deleted.
    d.execute(QStringLiteral("CREATE TRIGGER stopped BEFORE DELETE ON relaynames WHEN old.RELAYID = 11 "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The trigger aborts the delete for relay 11 only. A deletion already made for relay 10 has to
    // be undone with it, which is why both 10s must still be there; the exception has to reach the
    // caller as well.
    EXPECT_THROW(removeDuplicateRelayLegs(), std::exception);
    EXPECT_EQ(legs(), QStringLiteral("10 10 11 11 12"));
    d.execute(QStringLiteral("DROP TRIGGER stopped"));
    // With the trigger gone the same call does the whole repair, each relay keeping one leg. The
    // stopped attempt left nothing behind that would make this one skip a relay.
    removeDuplicateRelayLegs();
    EXPECT_EQ(legs(), QStringLiteral("10 11 12"));
}

TEST_F(StartupTest, ADamagedRootSetupIsNeverSavedOverTheMeetsGoodCopy)
{
    // The meet's own copy, whole; the root copy damaged in one of the ways a crash or a full disk
    // leaves it.
    QStringList meet(86);
    // The defaults go in first and three values are then set over them. When these three turn up
    // in both files after the start, they can only have come from the meet's own copy.
    setFirstRunDefaults(meet);
    meet[SetupMeetName] = QStringLiteral("SPRING INVITATIONAL");
    meet[SetupHostTeam] = QStringLiteral("SHRK");
    meet[SetupSpare85] = QStringLiteral("kept");
    // Builds the lines as a whole root file would hold them: the count, then values 1 to 85, 86
    // lines in all. The damaged versions are cut from this list.
    QStringList rootLines;
    rootLines << QStringLiteral("85");
    for (int i = 1; i <= 85; ++i)
        rootLines << meet[i];
    struct Case {
        const char* name;
        QStringList lines;
    } cases[] = {
        {"cut to 10 lines", rootLines.mid(0, 10)},
        {"count 28 over 85 lines", QStringList{QStringLiteral("28")} + rootLines.mid(1)},
        {"three 5 MB lines",
         rootLines.mid(0, 3) + QStringList(3, QString(5 << 20, QLatin1Char('x'))) + rootLines.mid(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSharedState(); // closes the previous round's meet
        // The folder goes only after the meet is closed, and it goes whole, so nothing the
        // previous round restored can help this one.
        QDir(home()).removeRecursively();
        QDir().mkpath(path(QStringLiteral("data1")));
        ASSERT_TRUE(writeSetupCopy(path(QStringLiteral("data1/setup.qv")), meet));
        ASSERT_TRUE(writeLines1252(path(QStringLiteral("setup.qv")), c.lines));
        start();

        // Both copies are read: the meet's copy must not have taken over the damage, and the root
        // copy must have been filled again from the meet's.
        for (const char* copy : {"data1/setup.qv", "setup.qv"}) {
            const QString file = path(QString::fromLatin1(copy));
            const QStringList lines = readLines1252(file).value_or(QStringList());
            // Stops before the lines below are indexed, since a short list would be read past its
            // end.
            ASSERT_EQ(lines.size(), 86) << copy;
            EXPECT_EQ(lines[SetupMeetName], QStringLiteral("SPRING INVITATIONAL")) << copy;
            EXPECT_EQ(lines[SetupHostTeam], QStringLiteral("SHRK")) << copy;
            EXPECT_EQ(lines[SetupSpare85], QStringLiteral("kept")) << copy;
            EXPECT_EQ(lines[SetupMeetFolder], QStringLiteral("data1")) << copy;
            // A whole setup takes far less than 10,000 bytes, so this also catches an oversized
            // line left among the right values.
            EXPECT_LT(QFileInfo(file).size(), 10000) << copy;
        }
        verifyPrompts();
    }
}

TEST_F(StartupTest, OnAFullDiskTheMeetsSetupCopyStaysWholeAndTheDirectorIsTold)
{
    // The first start only creates the files, and the reset closes the meet, so the second start
    // finds an existing setup copy that it will try to write.
    start();
    resetSharedState();
    const QString meetCopy = path(QStringLiteral("data1/setup.qv"));
    const QByteArray before = readAll(meetCopy);
    ASSERT_FALSE(before.isEmpty());
    // Every write of the meet's copy fails as on a full disk; the root copy still has room.
    const TextWriteFault previous = setTextWriteFault([&](const QString& p) { return p == meetCopy; });
    // The message is expected once and must name the file that could not be written, here the
    // meet's copy and not the root one.
    expectMsg(QString::fromLatin1(NotSavedTitle),
              QStringLiteral("The setup file was not saved.\r\r") +
                  QString::fromLatin1(FileNotWrittenReason).arg(meetCopy),
              vb::OK);
    start();
    // The fault works for the whole process, so it is put back before the checks; otherwise later
    // tests would still fail to write a file of this path.
    setTextWriteFault(previous);
    verifyPrompts();
    EXPECT_EQ(readAll(meetCopy), before);
    // A setup copy that could not be saved does not stop the start: the meet is open all the same.
    EXPECT_TRUE(meetState().MeetDatabase);
}

TEST_F(StartupTest, WorkFoldersThatARestoreLeftBehindAreRemovedUnlessARestoreHoldsThem)
{
    // One left by a restore that was killed; one of a restore that runs in another program.
    for (const char* f : {".restore-dead01/data1.mdb", ".restore-live01/data1.mdb"}) {
        // The path of the file gives the folder to make, so each work folder holds a data1.mdb and
        // is not empty when start-up comes to remove it.
        QDir().mkpath(QFileInfo(path(QString::fromLatin1(f))).absolutePath());
        QFile file(path(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1 << 16, '\0'));
    }
    // The lock carries the folder's name with ".lock" added and is held until the end of the test.
    // tryLock(0) does not wait, so a lock that cannot be had fails at once.
    QLockFile running(path(QStringLiteral(".restore-live01.lock")));
    ASSERT_TRUE(running.tryLock(0));
    start();
    // No lock file was made for this folder, so the check of the ".lock" name also covers one that
    // start-up itself might create while trying whether the folder is in use.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".restore-dead01"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".restore-dead01.lock"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral(".restore-live01/data1.mdb"))).isFile());
}

TEST_F(StartupTest, StartUpCompactsTheMeetDatabaseOnce)
{
    // A first start creates the database, a second completes an existing one.
    for (int round = 0; round < 2; ++round) {
        resetSharedState();
        // The counter runs on through the whole process, so only the difference across one start
        // says anything.
        const int before = meetCompactionCount();
        start();
        ASSERT_TRUE(meetState().MeetDatabase);
        EXPECT_EQ(meetCompactionCount() - before, 1) << round;
    }
}

TEST_F(StartupTest, ADamagedOrLockedMeetDatabaseIsReportedAndNothingIsWrittenToIt)
{
    start();
    resetSharedState(); // data1 and its database exist, closed
    const QString file = path(QStringLiteral("data1/data1.mdb"));
    const QByteArray pristine = readAll(file);
    // startupLockWait() hands out a reference to a setting shared by the process. The old value is
    // kept here and put back at the end of each round.
    const LockWait previousWait = startupLockWait();
    // Declared outside the cases because the lock must outlive the call that takes it: it has to
    // be held while start() runs.
    std::unique_ptr<ForeignLock> other;
    struct Case {
        const char* name;
        std::function<QString()> spoil; // returns the message that names the fault
    };
    const Case cases[] = {
        {"a damaged page",
         [&] {
             // The check runs on the damaged file before the start, because the expected message
             // repeats the detail it finds.
             EXPECT_TRUE(damageTablePage(file, QStringLiteral("lanes")));
             // The message carries SQLite's own words on the damage.
             const DatabaseCheck found = checkDatabaseFile(file);
             EXPECT_EQ(found.state, DatabaseCheck::State::Damaged);
             return QString::fromLatin1(DamagedAtStartText).arg(QStringLiteral("data1"), found.detail);
         }},
        {"another computer writing",
         [&] {
             startupLockWait() = LockWait{1500, 300};
             other = std::make_unique<ForeignLock>(file);
             EXPECT_TRUE(other->held());
             return QString::fromLatin1(LockedAtStartText).arg(QStringLiteral("data1")).arg(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSharedState();
        // Both cases begin with the same bytes. Without this the lock case would meet the page
        // damaged in the round before and report the wrong fault.
        writeFile(file, pristine);
        const QString why = c.spoil();
        // Read after the spoiling, so that the comparison at the end sees what start-up wrote and
        // not the damage the test did itself.
        const QByteArray before = readAll(file);
        int meetLists = 0;
        countHandler(QStringLiteral("mnuSelectMeet"), &meetLists);
        // Two messages in this order: first the fault by name, then the general one that sends the
        // user to the meet list, which is then offered once.
        expectMsg(QStringLiteral("Meet Database"), why, vb::OK);
        expectMsg(QStringLiteral("Meet Database"),
                  QStringLiteral("The meet database of data1 could not be opened.\r\r"
                                 "Choose another meet from the meet list, or restore a backup of this one."),
                  vb::OK);
        // While start-up waits on a lock, a notice says so.
        QString notice;
        // The timer fires while start() is still waiting on the lock, and the text is copied then,
        // not read from the box afterwards. In the damage case there is no wait to speak of, so
        // the notice is compared only when a lock is held.
        QTimer::singleShot(800, [&notice] {
            if (auto* w = qobject_cast<frmSplash5*>(WindowRegistry::find(QStringLiteral("frmSplash5"))))
                notice = w->isVisible() ? w->text() : QString();
        });
        start();
        verifyPrompts();
        EXPECT_FALSE(meetState().MeetDatabase);
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(meetLists, 1);
        if (other) {
            EXPECT_EQ(notice, QString::fromLatin1(WaitingForLockText));
        }
        // Releases the lock before another round would write the file again; in the damage case
        // the pointer is empty and this does nothing.
        other.reset();
        startupLockWait() = previousWait;
    }
}

TEST_F(StartupTest, AReadOnlyMeetDatabaseIsReportedAndOpenedWithoutBeingWritten)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes to any file";
    start();
    resetSharedState();
    const QString file = path(QStringLiteral("data1/data1.mdb"));
    // Only the write permission is taken away; the file can still be read in full, which is what
    // lets the meet open after the message.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = readAll(file);
    expectMsg(QStringLiteral("Meet Database"),
              QString::fromLatin1(ReadOnlyAtStartText).arg(QStringLiteral("data1")), vb::OK);
    start();
    verifyPrompts();
    // Unlike a damaged or locked database, a read-only one stays open, and the bytes must still be
    // the same after a complete start-up with all its repairs.
    EXPECT_TRUE(meetState().MeetDatabase);
    EXPECT_EQ(readAll(file), before);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(StartupTest, ADatabaseThatCannotBeOpenedIsReportedOnceAndTheMeetListOffered)
{
    QDir(home()).mkpath(QStringLiteral("data1"));
    // 4096 bytes of "x" do not begin with the header of an SQLite file, so this is no database at
    // all. Only the general message is expected, without a first one that names a fault. The file
    // is closed before the start so that the bytes are on disk.
    QFile junk(path(QStringLiteral("data1/data1.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    int meetLists = 0;
    countHandler(QStringLiteral("mnuSelectMeet"), &meetLists);
    expectMsg(QStringLiteral("Meet Database"),
              QStringLiteral("The meet database of data1 could not be opened.\r\r"
                             "Choose another meet from the meet list, or restore a backup of this one."),
              vb::OK);
    start();
    EXPECT_EQ(meetLists, 1);
    EXPECT_FALSE(meetState().StartupBusy);
}

TEST_F(StartupTest, AMastersMeetIsAMastersMeetAgainAfterARestart)
{
    // The flag uses -1 for yes and 0 for no. The same event, separated by "AGE", reads as 2 in a
    // masters meet of type 3 and as 0 in a meet of type 1, so a flag lost over the restart would
    // change the events too.
    struct Case {
        int meetType;
        qint16 masters;
        qint16 separateBy; // of an event separated by "AGE"
    };
    for (const Case c : {Case{3, -1, 2}, Case{1, 0, 0}}) {
        start();
        // The row made by the first start is replaced, so the meet type can reach the next run
        // only through this record in the file.
        db().execute(QStringLiteral("DELETE FROM meet"));
        db().execute(
            QStringLiteral("INSERT INTO meet (NAMEE, DIRNAME, STATE, VERSION, DBID, MEETTYPE, LANES) "
                           "VALUES ('Masters Open', 'Pat', 'TX', '1.2105', 7, ?, 8)"),
            {c.meetType});
        db().execute(QStringLiteral("DELETE FROM events"));
        db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, SEPARATE) VALUES (1, 'AGE')"));
        m_window.reset();

        // A new run of the program: nothing of the previous one is left but the files.
        resetSharedState();
        start();
        EXPECT_EQ(meetState().MeetTypeCode, c.meetType);
        EXPECT_EQ(meetState().MastersMeet, c.masters) << "meet type " << c.meetType;
        // Fills the shared currentEvent(), so it has to run before the field is read, and after
        // start() has set the masters flag it depends on.
        GetEventData(1);
        EXPECT_EQ(currentEvent().CurSeparateBy, c.separateBy) << "meet type " << c.meetType;
        m_window.reset();
        resetSharedState();
    }
}

TEST_F(StartupTest, AMeetTheSetupAcceptedWithoutAStateIsCompleteAtTheNextStart)
{
    // The program's own meet setup answers start-up's request.
    registerMeetWindows();
    int asked = 0;
    // Takes the place of the answer that registerMeetWindows() put in, so it opens the same form
    // itself; in between it counts the requests, which is how the second start is shown not to ask
    // again.
    const ScopedAnswer counted(notifier().openMeetSetup, [&](qint16& newMeet) {
        ++asked;
        form<meetsetup>()->Loader(newMeet);
    });
    // Counted from today, so the meet lies ahead whenever the test runs. The boxes take six
    // digits: on 15 June 2026 this gives 071526.
    const QString ahead = QDate::currentDate().addDays(30).toString(QStringLiteral("MMddyy"));
    onModal(QStringLiteral("meetsetup"), [&, this](QWidget*) {
        // No state is chosen and none is typed below, which is the gap that the setup must accept.
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboState"))->currentIndex(), -1);
        type(QStringLiteral("TxtName"), QStringLiteral("Pat Director"));
        type(QStringLiteral("TxtAddress2"), QStringLiteral("1 Pool Road"));
        type(QStringLiteral("TxtCity"), QStringLiteral("Harbor"));
        type(QStringLiteral("TxtZip"), QStringLiteral("12345"));
        for (const char* box : {"meetstart", "meetend", "AgeUpDate"})
            type(QString::fromLatin1(box), ahead);
        type(QStringLiteral("TxtHostTeam"), QStringLiteral("Harbor Swim Club"));
        // Both messages come up during the click on Command1, so they are lined up before it, in
        // the order in which they appear.
        expectMsg(
            QStringLiteral("Course Length?"),
            QStringLiteral("You have set your meet up for a pool that is 25 YARDS.\n\n            IS THIS "
                           "CORRECT?"),
            vb::Yes);
        expectMsg(
            QStringLiteral("Reminder"),
            QStringLiteral("After setting up your meet EVENTS, set up your scoring choices using SCORING on "
                           "the Main Screen."),
            vb::OK);
        click(QStringLiteral("Command1"));
    });
    start();
    verifyPrompts();
    ASSERT_EQ(asked, 1) << "a new meet is set up at its first start";
    // Joining a null to a text gives null in SQL, so without COALESCE a missing state would hide
    // the director's name as well. The result "|Pat Director" shows an empty state beside a saved
    // name.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COALESCE(STATE, '') || '|' || DIRNAME FROM meet")).toString(),
        QStringLiteral("|Pat Director"));
    m_window.reset();

    // The next run of the program: the meet the setup accepted is complete.
    resetSharedState();
    start();
    verifyPrompts();
    // Still 1 after the second start: had the empty state counted as unfinished, the setup would
    // have been asked for again.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COALESCE(STATE, '') FROM meet")).toString(), QString());
    EXPECT_EQ(meetState().LaneCount, 6);
}

TEST_F(StartupTest, ADayFirstMeetOfAnOlderLayoutKeepsItsDatesThroughTheStartUp)
{
    start();
    Database& d = db();
    // An older layout: the meet dates as text, written day first as the meet's setup says.
    d.dropField(QStringLiteral("meet"), QStringLiteral("START"));
    d.dropField(QStringLiteral("meet"), QStringLiteral("END"));
    // The new columns are text of 10 characters, just enough for "15/06/2026", and are spelled
    // differently from the two dropped ones.
    d.appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("start"), 10));
    d.appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("End"), 10));
    d.execute(QStringLiteral("DELETE FROM meet"));
    // 15/06/2026 can only be day first, because there is no month 15. 05/07/2026 fits both orders
    // and is the real trial: it must become 5 July, not 7 May.
    d.execute(QStringLiteral("INSERT INTO meet (NAMEE, \"start\", \"End\") VALUES ('Open', '15/06/2026', "
                             "'05/07/2026')"));
    // Another date that fits both orders. It is written to BIRTHDATE and read back from DOB, where
    // it must be 3 April and not 4 March.
    d.execute(QStringLiteral("INSERT INTO athletes (FIRST, BIRTHDATE) VALUES ('A', '03/04/2010')"));
    // The order has to be saved to the setup file, since the next start has only the files to
    // learn it from.
    meetState().SetupValues[SetupDateFormat] = QStringLiteral("1");
    savesetup(meetState().SetupValues);
    m_window.reset();
    // A program that starts again knows no meet's order yet.
    meetState().DateFormat = QStringLiteral("mm/dd/yyyy");

    // The order must be taken from the setup before the text dates are converted; with the
    // month-first order set just above, the ambiguous dates would come out wrong.
    start();
    Recordset meet = db().openRecordset(QStringLiteral("SELECT * FROM meet"));
    ASSERT_FALSE(meet.eof());
    EXPECT_EQ(meet.field(QStringLiteral("start")).toDateTime().date(), QDate(2026, 6, 15));
    EXPECT_EQ(meet.field(QStringLiteral("End")).toDateTime().date(), QDate(2026, 7, 5));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DOB FROM athletes")).toDateTime().date(), QDate(2010, 4, 3));
    EXPECT_EQ(meetState().DateFormat, QStringLiteral("dd/mm/yyyy"));
}

TEST_F(StartupTest, OnlyData1ToData999AreTakenForTheMeetFolder)
{
    // One name below the range, one with a leading zero and one above the range. Each is refused
    // as a whole: data07 is not read as data7.
    for (const char* named : {"data0", "data07", "data1000"}) {
        SCOPED_TRACE(named);
        QStringList values(86);
        setFirstRunDefaults(values);
        values[SetupMeetFolder] = QString::fromLatin1(named);
        ASSERT_TRUE(writeSetupCopy(path(QStringLiteral("setup.qv")), values));
        start();
        EXPECT_EQ(meetState().MeetFolder, QStringLiteral("data1"));
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("data1/data1.mdb"))).isFile());
        // The refused folder must not be created either, not even as an empty one.
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(named))));
        m_window.reset();
    }
}

TEST_F(StartupTest, AScoreboardPortLeftOpenIsRemindedWithBareCarriageReturns)
{
    QStringList values(86);
    setFirstRunDefaults(values);
    // The port is stored with a space after it, and the reminder must come all the same.
    setOption(values, ScoreboardOption::ComPort, QStringLiteral("3 "));
    QDir(home()).mkpath(QStringLiteral("data1"));
    ASSERT_TRUE(writeSetupCopy(path(QStringLiteral("setup.qv")), values));
    // The text as the program hands it over, before any display turns its line breaks into others.
    RecordingPrompts prompts;
    start();
    // Each recorded message reads "title|text". The filter drops unrelated messages, and comparing
    // with a list of one also shows that the reminder comes only once.
    EXPECT_EQ(
        prompts.messages.filter(QStringLiteral("Display Link")),
        QStringList{QStringLiteral("Reminder|You may have been using Display Link. \r\r"
                                   "Reactivate the COM port on the Main Screen under Activate Scoreboard")});
}

namespace
{
// What the Meet Results screen shows of its choices: the checked options and boxes, the splits and
// the event range.
QStringList meetResultsChoices(QWidget* w)
{
    // Gathers the object names of the checked buttons, so two screens can be compared as plain
    // lists and a difference names the control.
    QStringList checked;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isCheckable() && b->isChecked())
            checked << b->objectName();
    // Sorted, so that the order in which the window created its buttons does not matter. The three
    // text choices are added after the sort and keep their places at the end.
    checked.sort();
    const auto text = [w](const char* name) {
        if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(name)))
            return c->currentText();
        return QStringLiteral("<none>");
    };
    checked << QStringLiteral("splits: ") + text("combosplits")
            << QStringLiteral("from: ") + text("txtstartnum") << QStringLiteral("to: ") + text("txtendnum");
    return checked;
}

// The first page shows each whole name: its text in the page model; on the painted page nothing of
// it cut at its box, nothing of it outside, and on the line of its row (the place before it).
void expectTheWholeNames(const ReportPageModel& model, const QStringList& expected)
{
    // Guards pages[0] below, which does not exist in an empty report.
    ASSERT_FALSE(model.pages.isEmpty());
    QStringList names;
    for (const PageText& t : model.pages[0].texts)
        if (t.item == QLatin1String("NAMEE"))
            names << t.text.trimmed();
    for (const QString& name : expected)
        EXPECT_TRUE(names.contains(name)) << names.join(QLatin1Char('|')).toStdString();
    // The number of names found on their row's line must equal the number expected, so a name
    // drawn twice or an extra one fails as well.
    EXPECT_EQ(expectWholeOnTheBaseline(model, QStringLiteral("NAMEE"), QStringLiteral("LANE")),
              expected.size());
}
} // namespace

// The meet of the program's first start, once Meet Setup is answered OK, and a meet that "Start New
// Meet" makes: Meet Results opens on its default choices, and its first Print/Preview prints.
TEST_F(StartupTest, AFirstMeetAndANewMeetOpenMeetResultsOnItsDefaultsAndPrint)
{
    const ScopedAnswer signIn(notifier().signIn, [](bool) {});
    registerMeetWindows(); // the real Meet Setup answers the start-up (put back by the fixture)
    // Used twice, since each meet raises its own Meet Setup: one call before the first start and
    // another before "Start New Meet". The messages are lined up inside, just before the click
    // that raises them.
    const auto answerMeetSetup = [this] {
        onModal(QStringLiteral("meetsetup"), [this](QWidget*) {
            const QString date = QDate::currentDate().addDays(30).toString(QStringLiteral("MMddyy"));
            type(QStringLiteral("TxtName"), QStringLiteral("Pat Director"));
            type(QStringLiteral("TxtAddress2"), QStringLiteral("1 Pool Road"));
            type(QStringLiteral("TxtCity"), QStringLiteral("Harbor"));
            type(QStringLiteral("TxtZip"), QStringLiteral("12345"));
            type(QStringLiteral("meetstart"), date);
            type(QStringLiteral("meetend"), date);
            type(QStringLiteral("AgeUpDate"), date);
            type(QStringLiteral("TxtHostTeam"), QStringLiteral("Harbor Swim Club"));
            expectMsg(QString::fromLatin1(meetsetupmsg::CourseTitle),
                      QString::fromLatin1(meetsetupmsg::CourseQuestion).arg(QStringLiteral("25 YARDS")),
                      vb::Yes);
            expectMsg(QString::fromLatin1(meetsetupmsg::ReminderTitle),
                      QString::fromLatin1(meetsetupmsg::NoviceScoring), vb::OK);
            click(QStringLiteral("Command1"));
        });
    };
    answerMeetSetup();
    start();
    verifyPrompts();
    ASSERT_TRUE(meetState().MeetDatabase);
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM meet")).toInt(), 1);

    // The default choices: Complete Meet Results, subtracted splits, one column, even and odd, all
    // times, capitalised names, relay names, team scores, events 1 to 1, team names.
    // (The scoring-heat order keeps its created choice, "Print in SCORING ORDER".)
    const QStringList defaults{
        "OptOrderA(1)",  "chkcapitalize", "chkrelaynames", "chkteamscores", "optcolumn(1)",
        "optinclude(1)", "optnumbers(1)", "optteam(2)",    "opttype(1)",    "splits: Subtracted Splits",
        "from: 1",       "to: 1"};
    // Writes the smallest meet that can be printed: a team, an event and two swimmers with times.
    // It runs once for each meet, because the new meet has a database of its own, and it asks for
    // db() anew each time for the same reason.
    const auto openMeetResults = [&] {
        Database& d = db();
        d.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Sharks', 'SHK')"));
        d.execute(
            QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, "
                           "ShortStroke, COURSE, IR, DESC, SX, LOW, HIGH, SUB, multiage, strokecode) VALUES "
                           "(1, 'GIRLS', '9-10', 50, 'FREESTYLE', 'FREE', 'Y', 'I', '1', 'F', '9', '10', '', "
                           "'NO', 'F')"));
        // Wide real names: printed in capitals by default, in the largest size that fits their box.
        for (const auto& [first, last, time] : {std::tuple{"Gwendolyn", "Wadsworth-Montgomery", "30.10"},
                                                {"Bartholomew", "Holmwood-Wadsworth", "30.20"}}) {
            d.execute(QStringLiteral("INSERT INTO athletes (FIRST, LAST, AGE, SEX, CLUB, unat) "
                                     "VALUES (?, ?, '10', 'F', 1, 0)"),
                      {QString::fromLatin1(first), QString::fromLatin1(last)});
            // MAX(ID) is the athlete just added, and COUNT(*) serves as both place and lane: the
            // first swimmer gets place 1 in lane 1, the second place 2 in lane 2. This relies on
            // the athletes table being empty at the start and on each entry following its athlete
            // directly.
            d.execute(
                QStringLiteral(
                    "INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, FINALTIME, FINALPLACE, FINALHEAT, "
                    "FINALLANE, scr, Bonus, exhibition, ovc, MULTI) "
                    "SELECT MAX(ID), 1, '', ?, COUNT(*), 1, COUNT(*), 0, 0, 0, 0, 0 FROM athletes"),
                {QString::fromLatin1(time)});
        }
        pick(QStringLiteral("mnuMeetResults"));
        return WindowRegistry::find(QStringLiteral("frmmeetresults"));
    };
    std::vector<PrintedReport> printed;
    // Takes the place of the preview for the rest of the test, so printing fills the list; the
    // handler it replaced is installed again on the last line.
    const ReportPreviewHandler previous = catchPrintedReports(printed);
    // The screen opens on its defaults and its first Print/Preview builds pages.
    const auto opensOnItsDefaultsAndPrints = [&] {
        // The list is shared by both rounds, so it is emptied to make the size check below count
        // this printing alone.
        printed.clear();
        QWidget* w = openMeetResults();
        ASSERT_TRUE(w);
        EXPECT_EQ(meetResultsChoices(w), defaults);
        click(QStringLiteral("cmdprint"));
        verifyPrompts();
        // The size is checked before back() and the model before it is followed. An ASSERT that
        // fails here leaves only the lambda, and the test itself goes on.
        ASSERT_EQ(printed.size(), 1u);
        ASSERT_TRUE(printed.back().model) << printed.back().error.toStdString();
        EXPECT_GE(printed.back().model->pages.size(), 1);
        expectTheWholeNames(*printed.back().model, {QStringLiteral("GWENDOLYN WADSWORTH-MONTGOMERY"),
                                                    QStringLiteral("BARTHOLOMEW HOLMWOOD-WADSWORTH")});
    };
    opensOnItsDefaultsAndPrints();
    // Closes the first meet's windows, so the second look is at a screen loaded anew and not at
    // choices still standing in the old one.
    WindowRegistry::unloadAll();

    // "Start New Meet": the new meet's screen opens the same way.
    expectMsg(QString::fromLatin1(NewMeetQuestionTitle), QString::fromLatin1(NewMeetQuestion), vb::Yes);
    // Comes after the question and before Meet Setup opens, and has an empty title. Everything is
    // lined up first because mnuNewMeet_Click() runs through all of it before it returns.
    expectMsg(QString(), QString::fromLatin1(DataBaseCreatedText), vb::OK);
    answerMeetSetup();
    mnuNewMeet_Click();
    verifyPrompts();
    // data1 belongs to the first meet, so the new one gets the next folder. Without this check the
    // second round could pass on the old meet.
    ASSERT_EQ(meetState().MeetFolder, QStringLiteral("data2"));
    opensOnItsDefaultsAndPrints();
    installReportPreview(previous);
}
