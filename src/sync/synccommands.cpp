/*
 * Runs the operator's sync commands on the open meet database and the shared MeetState. SYNCNOW
 * passes a chain of checks and then hands over to SyncMeet, while mnureesync and mnuReSync change
 * stored marks after a question, so their effect comes with a later sync. Their updates run in
 * retryWhenBusy inside savedOrReported, and the closing message appears just when that returns
 * true.
 */
#include "sync/synccommands.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "sync/syncerrors.h"
#include "sync/syncmeet.h"

namespace
{

const QString Reminder = QStringLiteral("Reminder");

// Teams without a name, city or state, in stored order.
QStringList teamsLackingPlace(Database& db)
{
    QStringList names;
    // COALESCE turns a null column into empty text; without it a null would compare as unknown and
    // the team would slip through.
    Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT namee FROM teams WHERE TRIM(COALESCE(namee, '')) = '' OR TRIM(COALESCE(city, '')) = '' "
        "OR TRIM(COALESCE(state, '')) = '' ORDER BY rowid"));
    // A team without a name adds empty text, so the list's size, not its texts, tells whether a
    // team lacks something.
    for (; !rs.eof(); rs.moveNext())
        names.append(rs.field(0).toString().trimmed());
    return names;
}

} // namespace

void SYNCNOW()
{
    MeetState& s = meetState();
    if (!s.SyncOn) {
        MsgBox(QString::fromLatin1(synctext::SyncingOff), vb::OKOnly, Reminder);
        return;
    }
    if (s.StartupBusy)
        return;
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    QStringList lacking;
    // A failed read ends the command too: no sync starts when the teams could not be checked.
    try {
        lacking = teamsLackingPlace(*s.MeetDatabase);
    } catch (const DbError& e) {
        MsgBox(notSavedReason(e), vb::OKOnly + vb::Exclamation, QString::fromLatin1(synctext::SyncAbortedTitle));
        return;
    }
    if (!lacking.isEmpty()) {
        for (const QString& name : lacking)
            MsgBox(QString::fromLatin1(synctext::TeamLacksPlace).arg(name), vb::OKOnly,
                   QString::fromLatin1(synctext::SyncAbortedTitle));
        return;
    }
    // Empty heats and lanes are sent as "-1" by the document; nothing is written here.
    bool failed = false;
    SyncMeet(failed);
}

void mnureesync()
{
    // DefaultButton2 makes No the default, so a stray Enter does not force the download.
    if (MsgBox(QString::fromLatin1(synctext::ForceDownQuestion), vb::YesNo + vb::DefaultButton2, Reminder) != vb::Yes)
        return;
    Database& db = *meetState().MeetDatabase;
    if (!savedOrReported(QString::fromLatin1(synctext::ReSyncNotSaved), [&] {
            retryWhenBusy([&] {
                // The lowest rowid is the same meet row that encodeMeet sends.
                db.execute(QStringLiteral("UPDATE meet SET lastSync = 0 WHERE rowid = (SELECT MIN(rowid) FROM meet)"));
            });
        }))
        return;
    MsgBox(QString::fromLatin1(synctext::ForceDown), vb::OKOnly, Reminder);
}

void mnuReSync()
{
    if (MsgBox(QString::fromLatin1(synctext::ReSyncQuestion), vb::YesNo, QString::fromLatin1(synctext::ReSyncTitle)) !=
        vb::Yes)
        return;
    Database& db = *meetState().MeetDatabase;
    int marked = 0;
    if (!savedOrReported(QString::fromLatin1(synctext::ReSyncNotSaved), [&] {
            retryWhenBusy([&] {
                // Both updates and the count share one transaction, begun anew on each retry. The
                // count is assigned, not added to, so a second run cannot double it.
                Transaction t(db);
                // A stored result code (NT, DQ, SCR, NS) has a value above 0 too.
                db.execute(QStringLiteral("UPDATE entries SET prelimresulthaschanged = -1 WHERE val(prelimtime) > 0"));
                db.execute(QStringLiteral("UPDATE entries SET finalresulthaschanged = -1 WHERE val(finaltime) > 0"));
                // An entry with both times counts once: two entries with both and three with a
                // prelim time alone give 5.
                marked = db.scalar(QStringLiteral(
                                       "SELECT COUNT(*) FROM entries WHERE val(prelimtime) > 0 OR val(finaltime) > 0"))
                             .toInt();
                t.commit();
            });
        }))
        return;
    MsgBox(QString::fromLatin1(synctext::Marked).arg(marked), vb::OKOnly, Reminder);
}

bool mnuViewsyncerror()
{
    const MeetState& s = meetState();
    if (s.StartupBusy)
        return false;
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return false;
    }
    if (syncErrorCount() > 0)
        return true;
    MsgBox(QString::fromLatin1(synctext::NoErrorsOnRecord), vb::OKOnly, QString());
    return false;
}
