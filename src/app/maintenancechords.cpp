/*
 * Carries out the main window's key chords: help, the sync mode, the country version, the manual
 * upgrade and the reset of sync ids. MainKeyDown picks the chord, and syncChordAllowed stands
 * before those that change sync behaviour. The mode and country chords write to the shared
 * MeetState and then tell the operator or the notifier. The reset asks group by group and rewrites
 * the meet database row by row through forEachRow, with new ids drawn from the pool that belongs
 * to each kind of row.
 */
#include "app/maintenancechords.h"

#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/syncids.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace
{

const QString CR = QStringLiteral("\r");

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

// The second button, No, is the default, so a stray Enter does not confirm a reset.
int ask(const QString& question, const QString& title = QString())
{
    return MsgBox(question, vb::YesNo + vb::DefaultButton2, title);
}

void tell(const QString& message)
{
    MsgBox(message, vb::OKOnly, QString());
}

// The chords that change what the sync talks to or sends: the main computer's alone, and not while
// start-up runs (a chord pressed then is dropped without a word, as the guarded commands do).
bool syncChordAllowed()
{
    const MeetState& s = meetState();
    // Tested before the user level, so a chord pressed during start-up stays silent on the other
    // computers too.
    if (s.StartupBusy)
        return false;
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return false;
    }
    return true;
}

void chordT()
{
    MeetState& s = meetState();
    // Stays "T" after the upgrade question, whatever the answer; just the upgrade source below is
    // put back.
    s.SyncTestMode = QStringLiteral("T");
    tell(text(chordtext::TestOn));
    if (MsgBox(text(chordtext::AskTestUpgrade), vb::YesNo, QString()) == vb::Yes) {
        // The test source for this one check only.
        const QScopedValueRollback testSource(s.UseTestUpgradeSource, true);
        notifier().checkForUpgrade();
    }
}

void chordL()
{
    meetState().SyncTestMode = QStringLiteral("L");
    tell(text(chordtext::LiveOn));
    tell(text(chordtext::LiveWarning1));
    tell(text(chordtext::LiveWarning2));
}

void chordS()
{
    meetState().SyncTestMode = QStringLiteral("S");
    tell(text(chordtext::StagingOn));
}

void chordA()
{
    MeetState& s = meetState();
    QString label;
    // Switches between "0" and "1" after a Yes. Any other value is left alone without a question.
    if (s.CountryVersion == QLatin1String("0")) {
        if (MsgBox(text(chordtext::AskAustralia), vb::YesNo, QString()) != vb::Yes)
            return;
        label = text(chordtext::AusLabel);
        s.CountryVersion = QStringLiteral("1");
    } else if (s.CountryVersion == QLatin1String("1")) {
        if (MsgBox(text(chordtext::AskUsa), vb::YesNo, QString()) != vb::Yes)
            return;
        label = text(chordtext::UsaLabel);
        s.CountryVersion = QStringLiteral("0");
    } else {
        return;
    }
    // Announced after CountryVersion is changed, so a listener that looks at it finds the new
    // value.
    notifier().announce(&Notifier::countryVersionChanged, label);
    tell(chordtext::countryDone());
}

QVariant firstMeetRow(Database& db)
{
    // An empty meet table gives null instead of no row, which is why the caller tests for null.
    return db.scalar(QStringLiteral("SELECT min(rowid) FROM meet"));
}

// Every row of `table` in stored order, each written by `write(rowid)` as a write of its own (another
// computer sees the rows change one by one), a busy file retried.
template <typename W> void forEachRow(Database& db, const QString& table, W write)
{
    // The rowids are gathered before the first write, so the updates cannot disturb the walk
    // through the table.
    QVariantList rowids;
    Statement st = db.prepare(QStringLiteral("SELECT rowid FROM %1").arg(table));
    while (st.step())
        rowids.append(st.value(0));
    // Replacing the statement ends the read, so that no open query stands over the table while its
    // rows are written.
    st = Statement();
    for (const QVariant& rowid : rowids) {
        // Each row has its own retry: a lock met halfway repeats that row, not the rows already
        // written.
        retryWhenBusy([&] { write(rowid); });
        // Lets the windows repaint during a long run, while keys and clicks wait, so that no
        // second command starts in the middle.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// A new provisional id from `pool` written with `sql` (parameters: the id, the rowid), allocated
// and written in one transaction so that no other computer takes the same id.
void newIdRow(Database& db, const QString& pool, const QString& sql, const QVariant& rowid)
{
    WithNewDbid(pool, [&](qint32 id) { db.execute(sql, {id, rowid}); });
}

// `apply` is a plain function pointer, so a lambda in the table below cannot capture anything.
struct ResetGroup {
    const char* name; // as asked: "Re Set EVENTS"
    void (*apply)(Database& db);
};

void resetTable(Database& db, const QString& table)
{
    // The table name also names the id pool. It is set into the text because SQL takes no
    // parameter for a table name, so it must come from the fixed list below.
    const QString sql = QStringLiteral("UPDATE %1 SET dbid = ?, haschanged = -1 WHERE rowid = ?").arg(table);
    forEachRow(db, table, [&](const QVariant& rowid) { newIdRow(db, table, sql, rowid); });
}

// The first results group: every result that has a sync id gets a new provisional one from the
// shared result pool and is marked changed, so the next sync sends it as a new result.
void resetResultIds(Database& db)
{
    forEachRow(db, QStringLiteral("entries"), [&](const QVariant& rowid) {
        // Reading the two ids and replacing them belong to one entry and are committed together. A
        // retry starts again from the reading.
        Transaction tx(db);
        const auto ids = db.openRecordset(
            QStringLiteral("SELECT prelimresultdbid, finalresultdbid FROM entries WHERE rowid = ?"), {rowid});
        // A null id, or an entry deleted since the rowids were gathered, counts as 0 and is left
        // alone. Example: prelim 0 and final 57 replace the final id and leave the prelim columns
        // untouched.
        const qint64 prelim = ids.eof() ? 0 : ids.field(0).toLongLong();
        const qint64 finalId = ids.eof() ? 0 : ids.field(1).toLongLong();
        if (finalId != 0)
            newIdRow(db, QString::fromLatin1(FinalResultPool),
                     QStringLiteral("UPDATE entries SET finalresultdbid = ?, finalresulthaschanged = -1 "
                                    "WHERE rowid = ?"),
                     rowid);
        if (prelim != 0)
            newIdRow(db, QString::fromLatin1(PrelimResultPool),
                     QStringLiteral("UPDATE entries SET prelimresultdbid = ?, prelimresulthaschanged = -1 "
                                    "WHERE rowid = ?"),
                     rowid);
        tx.commit();
    });
}

// Marks both results of an entry as changed but keeps their ids, unlike resetResultIds.
void resetResultFlags(Database& db)
{
    forEachRow(db, QStringLiteral("entries"), [&](const QVariant& rowid) {
        db.execute(
            QStringLiteral("UPDATE entries SET finalresulthaschanged = -1, prelimresulthaschanged = -1 "
                           "WHERE rowid = ?"),
            {rowid});
    });
}

// The order here is the order of the questions. "RESULTS" is asked twice: the first gives new ids,
// the last sets the changed marks alone.
const ResetGroup ResetGroups[] = {
    {"EVENTS", [](Database& db) { resetTable(db, QStringLiteral("events")); }},
    {"RESULTS", resetResultIds},
    {"ENTRIES", [](Database& db) { resetTable(db, QStringLiteral("entries")); }},
    {"SWIMMERS", [](Database& db) { resetTable(db, QStringLiteral("athletes")); }},
    {"TEAMS", [](Database& db) { resetTable(db, QStringLiteral("teams")); }},
    {"RESULTS", resetResultFlags},
};

} // namespace

QString chordtext::helpText()
{
    return QStringLiteral("To start a new meet, select NEW MEET under FILE.") + CR +
           QStringLiteral("To modify the SETUP of an existing meet, select an EXISTING MEET under FILE.") +
           CR + QStringLiteral("To remove an existing meet, choose DELETE under the FILE menu.") + CR + CR +
           CR + QStringLiteral("Remember, touching ESCAPE closes the current window!") + CR + CR +
           QStringLiteral(
               "Also, ALT plus the UNDERLINED letter on a button, is the same as clicking the button.");
}

QString chordtext::countryDone()
{
    return QStringLiteral("Done. Repeat this choice to switch again.") + CR + CR + CR +
           QStringLiteral(
               "Each time Corvalen starts it currently defaults to USA format so repeat this choice "
               "when starting.");
}

void resetSyncIds()
{
    if (ask(text(chordtext::ResetAsk), text(chordtext::ResetTitle)) != vb::Yes)
        return;
    Database* db = meetState().MeetDatabase.get();
    // The second question appears after a Yes to the first, and both are needed before the meet's
    // own id is given up.
    const bool newMeet =
        ask(text(chordtext::ResetMeet)) == vb::Yes && ask(text(chordtext::ResetMeetSure)) == vb::Yes;
    if (db) {
        const QVariant meetRow = firstMeetRow(*db);
        if (!meetRow.isNull()) {
            // lastSync goes back to 0 once the opening question is answered Yes, even if the meet
            // keeps its id; dbid turns to -1 just for a new meet.
            if (newMeet)
                retryWhenBusy([&] {
                    db->execute(QStringLiteral("UPDATE meet SET dbid = -1, lastSync = 0 WHERE rowid = ?"),
                                {meetRow});
                });
            retryWhenBusy([&] {
                db->execute(QStringLiteral("UPDATE meet SET lastSync = 0 WHERE rowid = ?"), {meetRow});
            });
        }
    }
    // A No skips to the next group. A confirmed group is written before the next question, so a
    // later No does not take it back.
    for (const ResetGroup& g : ResetGroups) {
        const QString name = text(g.name);
        if (ask(QStringLiteral("Re Set ") + name) != vb::Yes)
            continue;
        if (ask(QStringLiteral("Are you sure you want to Re Set ") + name) != vb::Yes)
            continue;
        // Without an open meet the questions are still asked, but nothing is written.
        if (!db)
            continue;
        // Lives for one group's work, so it has ended before the next question appears.
        BusyPointer busy;
        g.apply(*db);
    }
    tell(text(chordtext::Done));
}

void MainKeyDown(int& keyCode, int shiftMask)
{
    constexpr int CtrlShiftAlt = chordmask::Ctrl | chordmask::Shift | chordmask::Alt;
    constexpr int CtrlAlt = chordmask::Ctrl | chordmask::Alt;
    // Tested before the modifiers, so F1 gives help with Ctrl, Shift or Alt held too. The key code
    // is set to 0 to show the caller that the key is used up; the chords below leave it as it is.
    if (keyCode == Qt::Key_F1) {
        MsgBox(chordtext::helpText(), vb::OKOnly + vb::Information, text(chordtext::HelpTitle));
        keyCode = 0;
        return;
    }
    // The mask must match exactly. With all three modifiers held each path returns from the
    // switch, so Ctrl+Shift+Alt+7 does not reach the Ctrl+Alt+7 test below.
    if (shiftMask == CtrlShiftAlt) {
        switch (keyCode) {
        case Qt::Key_T:
            if (syncChordAllowed())
                chordT();
            return;
        case Qt::Key_L:
            if (syncChordAllowed())
                chordL();
            return;
        case Qt::Key_S:
            if (syncChordAllowed())
                chordS();
            return;
        case Qt::Key_A:
            if (syncChordAllowed())
                chordA();
            return;
        // Not behind syncChordAllowed, so it can be reached at any NetworkUserLevel.
        case Qt::Key_U:
            notifier().manualUpgrade();
            return;
        case Qt::Key_D:
            if (syncChordAllowed())
                resetSyncIds();
            return;
        default:
            return;
        }
    }
    if (shiftMask == CtrlAlt && keyCode == Qt::Key_7)
        leagueChord();
}
