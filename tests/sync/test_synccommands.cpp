/*
 * Drives the sync commands through the window registry, as a menu would, and then the sessions
 * check and the meet backup. Most steps queue the message boxes with their answers, run the
 * command, call verifyPrompts and look at the tables or files left behind. The order of the queued
 * messages is part of what is tested, since it shows which check comes first. CheckSequences and
 * the backup are called both directly and through the notifier, by which other parts of the
 * program reach them.
 */
#include "syncfixture.h"

#include "meet/backup.h"
#include "platform/db/database.h"
#include "platform/zip.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "sync/syncbackup.h"
#include "sync/syncchecks.h"
#include "sync/synccommands.h"
#include "sync/syncerrors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

namespace
{

const QString Default;
const QString Reminder = QStringLiteral("Reminder");

// Works on the open meet of SyncTest; the helpers add rows for the commands to find.
class SyncCommandsTest : public SyncTest
{
protected:
    // The registry hands back a callable for the name, and the second pair of parentheses runs it.
    void run(const char* command) { WindowRegistry::command(QString::fromLatin1(command))(); }
    void addTeam(const QVariant& name, const QVariant& city, const QVariant& state)
    {
        db().execute(QStringLiteral("INSERT INTO teams (namee, city, state) VALUES (?, ?, ?)"), {name, city, state});
    }
    // The date is stored as a date but the time as plain text, which is why times of the same day
    // sort as text.
    void addError(const char* date, const char* time, const QString& msg)
    {
        db().execute(QStringLiteral("INSERT INTO errormessages (\"date\", \"time\", msg) VALUES (?, ?, ?)"),
                     {QDateTime::fromString(QString::fromLatin1(date), Qt::ISODate), QString::fromLatin1(time), msg});
    }
};

TEST_F(SyncCommandsTest, SyncNowChecksTheSwitchFirstThenStartupLevelAndTeams)
{
    MeetState& s = meetState();
    // Off, at level 2: the switch reminder, not the refusal.
    s.SyncOn = false;
    // Level 2 would be refused as well, so seeing the switch reminder alone proves that the switch
    // is checked first.
    s.NetworkUserLevel = 2;
    expectMsg(Reminder, QString::fromLatin1(synctext::SyncingOff), vb::OK);
    run("mnuSync");
    verifyPrompts();

    s.SyncOn = true;
    s.StartupBusy = true;
    // The level is still 2 here: silence instead of a refusal shows that the startup check comes
    // before the level check.
    run("mnuSync"); // nothing at all
    verifyPrompts();
    s.StartupBusy = false;

    expectMsg(QString::fromLatin1(NotAllowedTitle), QString::fromLatin1(NotAllowedText), vb::OK);
    run("mnuSync");
    verifyPrompts();

    // Two teams lacking a city: one message each, no sync.
    s.NetworkUserLevel = 1;
    addTeam("Dolphins", "Austin", "TX");
    // The stored name has blanks around it and the message shows it trimmed. NULL here and blanks
    // in the next row both count as a missing city.
    addTeam(" Sharks ", QVariant(), "TX");
    addTeam("Rays", "  ", "TX");
    const QString lacking = QString::fromLatin1(synctext::TeamLacksPlace);
    expectMsg(QStringLiteral("Sync Aborted"), lacking.arg(QStringLiteral("Sharks")), vb::OK);
    expectMsg(QStringLiteral("Sync Aborted"), lacking.arg(QStringLiteral("Rays")), vb::OK);
    run("mnuSync");
    verifyPrompts();
    EXPECT_TRUE(peer.requests().isEmpty());

    // Every check passed: the driver runs (here it stops at its sessions check, which has no events).
    db().execute(QStringLiteral("DELETE FROM teams"));
    db().execute(QStringLiteral("DELETE FROM events"));
    // The sessions check's message is the sign that the command got past its own checks and
    // reached the driver.
    expectMsg(Reminder, QString::fromLatin1(syncmsg::NoEvents), vb::OK);
    run("mnuSync");
    verifyPrompts();
}

TEST_F(SyncCommandsTest, ReSyncMarksEveryResultWithAValue)
{
    struct Row {
        QVariant prelim, final;
    };
    // The rows cover two real results, a prelim value alone, empty strings, and NULL beside "0".
    // Neither an empty string nor "0" counts as a result.
    const Row rows[] = {{"65.43", "63.10"}, {"9999.55", QVariant()}, {"", ""}, {QVariant(), "0"}};
    int id = 0;
    for (const Row& r : rows)
        db().execute(QStringLiteral("INSERT INTO entries (EID, prelimtime, finaltime, prelimresulthaschanged, "
                                    "finalresulthaschanged) VALUES (?, ?, ?, 0, 0)"),
                     {++id, r.prelim, r.final});
    const QString question = QString::fromLatin1(synctext::ReSyncQuestion);
    expectMsg(QStringLiteral("Re-Sync"), question, vb::No);
    run("mnuReSync");
    verifyPrompts();
    // Answering No must leave both columns as they were inserted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE prelimresulthaschanged <> 0 OR "
                                         "finalresulthaschanged <> 0"))
                  .toInt(),
              0);

    expectMsg(QStringLiteral("Re-Sync"), question, vb::Yes);
    // The number counts entries, not results: the first entry has two values and the second has
    // one, which makes three results but two marked entries.
    expectMsg(Reminder, QString::fromLatin1(synctext::Marked).arg(2), vb::OK);
    run("mnuReSync");
    verifyPrompts();
    Recordset rs = db().openRecordset(
        QStringLiteral("SELECT prelimresulthaschanged, finalresulthaschanged FROM entries ORDER BY EID"));
    // -1 is the stored form of true. The second entry shows that the two columns are marked
    // independently, since it has no final.
    const int expected[][2] = {{-1, -1}, {-1, 0}, {0, 0}, {0, 0}};
    for (const auto& e : expected) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toInt(), e[0]);
        EXPECT_EQ(rs.field(1).toInt(), e[1]);
        rs.moveNext();
    }
}

TEST_F(SyncCommandsTest, ReSyncAllDataClearsTheStamp)
{
    // This is the value that goes out as lastDownload. No must keep it, fraction included, and Yes
    // must set it to 0. The command mnureesync, spelled with a double e, is not the mnuReSync of
    // the test above.
    db().execute(QStringLiteral("UPDATE meet SET lastSync = 45000.5"));
    expectMsg(Reminder, QString::fromLatin1(synctext::ForceDownQuestion), vb::No);
    run("mnureesync");
    verifyPrompts();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT lastSync FROM meet")).toDouble(), 45000.5);
    expectMsg(Reminder, QString::fromLatin1(synctext::ForceDownQuestion), vb::Yes);
    expectMsg(Reminder, QString::fromLatin1(synctext::ForceDown), vb::OK);
    run("mnureesync");
    verifyPrompts();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT lastSync FROM meet")).toDouble(), 0.0);
}

TEST_F(SyncCommandsTest, TheSyncIssuesWindowListsByDateThenTimeAndWritesTheFile)
{
    expectMsg(Default, QString::fromLatin1(synctext::NoErrorsOnRecord), vb::OK);
    run("mnuViewsyncerror");
    verifyPrompts();

    const QString longMessage = QString(200, QLatin1Char('m'));
    // The rows go in out of order, so a list that merely followed insertion would fail.
    addError("2016-03-05T00:00:00", "9:15:00 AM", QStringLiteral("second"));
    addError("2016-03-04T00:00:00", "11:00:00 PM", QStringLiteral("first"));
    addError("2016-03-05T00:00:00", "10:01:00 AM", longMessage); // text order of the times: "10" before "9"
    const QStringList lines{QStringLiteral("03/04/16  11:00:00 PM  first"),
                            QStringLiteral("03/05/16  10:01:00 AM  ") + longMessage,
                            QStringLiteral("03/05/16  9:15:00 AM  second")};
    const QString file = path(QString::fromLatin1(synctext::SyncErrorsFile));
    // The handler is registered before the command runs, because the modal window holds up the
    // command until it is closed.
    onModal(QStringLiteral("frmshowerrors"), [&](QWidget* window) {
        auto* combo = find<QComboBox>(QStringLiteral("Combo1"));
        ASSERT_EQ(combo->count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(combo->itemText(i), lines[i]);
            EXPECT_EQ(combo->itemData(i, Qt::ToolTipRole).toString(), lines[i]);
        }
        EXPECT_EQ(combo->currentIndex(), 0);
        // The 200-character row leaves the window and its list at their own widths; the open list is
        // no wider than the box, its long lines elided.
        EXPECT_EQ(window->width(), twipsToPixels(13200));
        EXPECT_EQ(combo->width(), twipsToPixels(12375));
        combo->showPopup();
        EXPECT_EQ(combo->view()->window()->width(), combo->width());
        EXPECT_EQ(combo->view()->textElideMode(), Qt::ElideRight);
        // The open list paints the long row cut at its right end, as a list does, never in the middle.
        QAbstractItemView* view = combo->view();
        // Row 1 is the 200-character message: its time, 10:01, sorts as text before 9:15.
        const QModelIndex longRow = view->model()->index(1, 0);
        // Paints the long row off screen with the given delegate and elide mode. Size, palette and
        // font come from the real list, so that two images can differ by the painting alone.
        const auto painted = [&](QAbstractItemDelegate* delegate, Qt::TextElideMode mode) {
            QStyleOptionViewItem option;
            option.initFrom(view->viewport());
            option.rect = QRect(QPoint(0, 0), QSize(view->viewport()->width(), view->sizeHintForRow(1)));
            option.textElideMode = mode;
            QImage image(option.rect.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate->paint(&painter, option, longRow);
            return image;
        };
        QStyledItemDelegate list;
        // The reference is a plain list delegate; equal images mean that the box's own delegate
        // cuts the text in the same place.
        EXPECT_EQ(painted(view->itemDelegate(), view->textElideMode()), painted(&list, Qt::ElideRight));
        // Guards the comparison above: if both modes painted the same picture, equality would
        // prove nothing about where the text is cut.
        EXPECT_NE(painted(&list, Qt::ElideRight), painted(&list, Qt::ElideMiddle));
        combo->hidePopup();
        expectMsg(QStringLiteral("Note File Location"), QString::fromLatin1(synctext::FileLocation).arg(file),
                  vb::OK);
        click(QStringLiteral("Command2"));
        click(QStringLiteral("Command1"));
    });
    run("mnuViewsyncerror");
    verifyPrompts();
    // The last line also ends with CR LF, which join() does not add by itself.
    EXPECT_EQ(fileBytes(file), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());

    // At another level: the refusal.
    meetState().NetworkUserLevel = 3;
    expectMsg(QString::fromLatin1(NotAllowedTitle), QString::fromLatin1(NotAllowedText), vb::OK);
    run("mnuViewsyncerror");
    verifyPrompts();
}

TEST_F(SyncCommandsTest, AFileThatCannotBeWrittenIsToldWithItsPath)
{
    addError("2016-03-04T00:00:00", "1", QStringLiteral("x"));
    const QString file = path(QString::fromLatin1(synctext::SyncErrorsFile));
    // A folder with the file's name makes opening it for writing fail without touching any
    // permissions.
    ASSERT_TRUE(QDir().mkpath(file)); // a folder in its place
    // The lenient script records messages without expecting an exact text. That is needed here
    // because the test fixes just the beginning of the message, up to the path.
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    createSyncErrorsFile();
    lenient.uninstall();
    // The fixture's own script has to be in place again before the test ends.
    script().install();
    ASSERT_EQ(lenient.messages().size(), 1u);
    EXPECT_TRUE(lenient.messages()[0].text.startsWith(QStringLiteral("The file ") + file));
    EXPECT_EQ(lenient.messages()[0].title, QString::fromLatin1(synctext::SyncIssuesTitle));
}

TEST_F(SyncCommandsTest, CheckSequencesFindsTheFirstEventWithoutItsSession)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int, const char*, const char*>> events;     // number, rounds, Sub
        std::vector<std::tuple<int, const char*, const char*>> sequences; // evnum, pf, sub
        QString message; // empty: passes
    };
    // Fills the event number and the finding into the common message, as the check is expected to
    // do.
    auto missing = [](const char* event, const QString& finding) {
        return QString::fromLatin1(syncmsg::SequenceMissing).arg(QString::fromLatin1(event), finding);
    };
    const QString final = QString::fromLatin1(syncmsg::FinalMissing);
    const QString prelim = QString::fromLatin1(syncmsg::PrelimMissing);
    // A "P/F" event needs a prelim sequence, whatever its sub, and a final sequence with the
    // event's own sub. Event 5 with sub B passes with prelims under A and a final under B, but not
    // with a final under A. The first gap ends the check: events 2 and 3 both lack a session, and
    // 2 alone is named. The rounds are compared exactly, so "f" and "p/f" are not tested.
    const std::vector<Case> cases = {
        {"no events", {}, {}, QString::fromLatin1(syncmsg::NoEvents)},
        {"timed final", {{1, "F", ""}}, {{1, "F", ""}}, QString()},
        {"timed final missing", {{1, "F", ""}, {2, "F", ""}, {3, "F", ""}}, {{1, "F", ""}},
         missing("2", final)},
        {"prelims missing", {{4, "P/F", ""}}, {{4, "F", ""}}, missing("4", prelim)},
        {"final of an ordinary event", {{4, "P/F", ""}}, {{4, "P", "B"}}, missing("4", QStringLiteral(" SUB  FINAL seems to be missing"))},
        {"sub final", {{5, "P/F", "B"}}, {{5, "P", ""}, {5, "F", "A"}},
         missing("5", QStringLiteral(" SUB B FINAL seems to be missing"))},
        {"sub final present", {{5, "P/F", "B"}}, {{5, "P", "A"}, {5, "F", "B"}}, QString()},
        {"other rounds untested", {{6, "f", ""}, {7, "p/f", ""}}, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM events"));
        db().execute(QStringLiteral("DELETE FROM allsequences"));
        for (const auto& [n, rounds, sub] : c.events)
            db().execute(QStringLiteral("INSERT INTO events (eventnum, rounds, Sub) VALUES (?, ?, ?)"),
                         {n, QString::fromLatin1(rounds), QString::fromLatin1(sub)});
        // Session 999 is a deleted session: its rounds count like any other.
        for (const auto& [n, pf, sub] : c.sequences)
            db().execute(QStringLiteral("INSERT INTO allsequences (evnum, sequ, pf, sub) VALUES (?, 999, ?, ?)"),
                         {n, QString::fromLatin1(pf), QString::fromLatin1(sub)});
        if (!c.message.isEmpty())
            expectMsg(Reminder, c.message, vb::OK);
        // Starts as the opposite of the expected result, so a check that did not write its
        // argument would fail in both directions.
        bool passed = c.message.isEmpty() ? false : true;
        CheckSequences(passed);
        verifyPrompts();
        EXPECT_EQ(passed, c.message.isEmpty());
    }
    // The event list's exit asks it through the notifier.
    db().execute(QStringLiteral("DELETE FROM events"));
    expectMsg(Reminder, QString::fromLatin1(syncmsg::NoEvents), vb::OK);
    notifier().checkSequences();
    verifyPrompts();
}

// Works with the archives CORVALEN1.ZIP to CORVALEN10.ZIP in the home folder. Slots filled with
// short marker bytes show which of them a backup left alone, moved or replaced.
class SyncBackupTest : public SyncTest
{
protected:
    void put(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString slot(int n) { return path(QStringLiteral("CORVALEN%1.ZIP").arg(n)); }
    // Returns the names inside an archive; one that cannot be listed fails the test here instead
    // of passing as an archive with nothing in it.
    QStringList entries(const QString& archive)
    {
        QList<ZipArchive::Entry> list;
        EXPECT_TRUE(ZipArchive::list(archive, &list).ok) << archive.toStdString();
        QStringList names;
        for (const auto& e : list)
            names.append(e.name);
        return names;
    }
};

TEST_F(SyncBackupTest, TheFirstFreeSlotIsTakenAndTheLogsStayOut)
{
    // Slots 1, 2 and 4 are taken, so the backup must fill the gap at 3 and not go on to 5 after
    // the highest.
    put(slot(1), "1");
    put(slot(2), "2");
    put(slot(4), "4");
    // An archive lying in the meet's own folder is kept out of the new backup and is also deleted
    // from that folder.
    put(path(QStringLiteral("data1/CORVALEN7.ZIP")), "old");
    put(path(QStringLiteral("data1/CVUPLOAD.txt")), "up");
    // Written in another case than the client uses, to show that the logs are left out regardless
    // of case.
    put(path(QStringLiteral("data1/cvdownload.TXT")), "down");
    put(path(QStringLiteral("data1/notes.txt")), "notes");
    notifier().zipMeetBackup(); // as the clone command asks
    verifyPrompts();
    EXPECT_EQ(fileBytes(slot(4)), QByteArray("4"));
    const QStringList names = entries(slot(3));
    EXPECT_TRUE(names.contains(QStringLiteral("data1.mdb")));
    EXPECT_TRUE(names.contains(QStringLiteral("notes.txt")));
    EXPECT_FALSE(names.contains(QStringLiteral("CVUPLOAD.txt")));
    EXPECT_FALSE(names.contains(QStringLiteral("cvdownload.TXT")));
    EXPECT_FALSE(names.contains(QStringLiteral("CORVALEN7.ZIP")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data1/CORVALEN7.ZIP"))));
    EXPECT_FALSE(QFileInfo::exists(slot(5)));
}

// With no slot free, the oldest content is dropped and the rest moves down by one: slot 1 ends
// with "2", slot 9 with "10", and slot 10 receives the new archive.
TEST_F(SyncBackupTest, TenTakenSlotsRotate)
{
    for (int n = 1; n <= 10; ++n)
        put(slot(n), QByteArray::number(n));
    ZipMeetBackup();
    verifyPrompts();
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(fileBytes(slot(n)), QByteArray::number(n + 1)) << n;
    EXPECT_TRUE(entries(slot(10)).contains(QStringLiteral("data1.mdb")));
}

TEST_F(SyncBackupTest, AFailedZipIsToldTwice)
{
    QFile::remove(path(QStringLiteral("data1/data1.mdb")));
    // From here on db() must not be used, since it dereferences this pointer.
    meetState().MeetDatabase.reset();
    const QString reason = QStringLiteral("The meet database %1 is missing.").arg(path(QStringLiteral("data1/data1.mdb")));
    // The first message joins the general text and the reason with a bare carriage return; the
    // second follows without a reason.
    expectMsg(Default, QString::fromLatin1(ZipErrorText) + QLatin1Char('\r') + reason, vb::OK);
    expectMsg(QStringLiteral("ERROR "), QString::fromLatin1(ZipFailedText), vb::OK);
    ZipMeetBackup();
    verifyPrompts();
    // A failed backup must not leave a partial archive that would occupy the slot.
    EXPECT_FALSE(QFileInfo::exists(slot(1)));
}

} // namespace
