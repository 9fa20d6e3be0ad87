/*
 * Starts and ends a check-in period and applies the scratches the service sends back.
 * startCheckinPeriod and endCheckinPeriod talk to the user, put their request into the shared sync
 * flags, call SyncMeet and lower the request flags again. synccheckin and syncCheckinEnd do the
 * exchange with the service: the first stores the period's id in the meet row, the second marks
 * scratches in the entries and reports those it turned down. Database errors are caught or handed
 * to the saving helpers at these entry points, while the inner helpers let them pass up.
 */
#include "sync/synccheckin.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/meetdate.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/timetext.h"
#include "sync/syncclient.h"
#include "sync/syncflags.h"
#include "sync/syncmeet.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <optional>

namespace
{

// The longest text, in QChar units, that cut lets into a column of the generic table.
constexpr int GenericWidth = 75;

void tell(const QString& text, int style = vb::OKOnly, const char* title = "")
{
    MsgBox(text, style, QString::fromLatin1(title));
}

void tell(const char* text, int style = vb::OKOnly, const char* title = "")
{
    tell(QString::fromLatin1(text), style, title);
}

// An id of the reply as a whole number: a decimal text rounded, anything else none.
std::optional<qint64> replyId(const QString& text)
{
    bool ok = false;
    // The range test is written as a negated "inside" so that NaN, for which both comparisons are
    // false, is turned down too. The limit stays below 2^53, where a double still holds every
    // whole number exactly.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !(v > -9.0e15 && v < 9.0e15))
        return std::nullopt;
    // "12.5" gives 13.
    return qRound64(v);
}

QString cut(const QString& text)
{
    return text.left(GenericWidth);
}

// The plain texts of one turned-down scratch; writeRejectedReport adds the labels and cuts them to
// width.
struct RejectedRow {
    QString name, team, event;
};

// The outcome of one applyScratches run. Ids that were passed over appear in neither member, so
// the two together can come to less than the number of ids received.
struct Applied {
    int accepted = 0;
    QList<RejectedRow> rejected;
};

// Marks the scratches of the accepted ids, all in one transaction; the rows of the rejected ones
// come back for the report.
Applied applyScratches(Database& db, const QStringList& ids)
{
    // Local to the call, so a repeat by retryWhenBusy in syncCheckinEnd starts counting from zero
    // again.
    Applied out;
    Transaction txn(db);
    for (const QString& text : ids) {
        // An id that is no number is passed over without a message, as is one whose entry, event
        // or athlete row is not found; the rest are still applied.
        const std::optional<qint64> id = replyId(text);
        if (!id)
            continue;
        Recordset entry = db.openRecordset(
            QStringLiteral("SELECT rowid AS rid, event, AthleteID, finaltime, prelimtime FROM entries "
                           "WHERE dbid = ? ORDER BY rowid LIMIT 1"),
            {*id});
        if (entry.eof())
            continue;
        const QVariant eventNumber = entry.field(QStringLiteral("event"));
        Recordset event = db.openRecordset(
            QStringLiteral("SELECT DESC FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"), {eventNumber});
        if (event.eof())
            continue;
        // The number at the start of DESC picks the time column: 5 is over 3 and reads prelimtime,
        // while 2 and the exception 7 read finaltime.
        const double format = Val(event.field(QStringLiteral("DESC")).toString());
        const bool prelim = format > 3 && format != 7;
        const QString time =
            entry.field(QString::fromLatin1(prelim ? "prelimtime" : "finaltime")).toString().trimmed();
        // Fewer than three characters counts as having no time, so "" or "0" lets the scratch
        // through, while "23.45" means the entry already has a time and the scratch is rejected.
        if (time.size() < 3) {
            db.execute(QStringLiteral("UPDATE entries SET scr = -1, haschanged = -1 WHERE rowid = ?"),
                       {entry.field(QStringLiteral("rid"))});
            ++out.accepted;
            continue;
        }
        // An inner join: an athlete whose club matches no team gives no row, and the rejected
        // scratch then stays out of the report.
        Recordset who = db.openRecordset(
            QStringLiteral("SELECT a.first, a.last, t.namee FROM athletes a JOIN teams t ON a.club = t.teamid "
                           "WHERE a.id = ? ORDER BY a.rowid LIMIT 1"),
            {entry.field(QStringLiteral("AthleteID"))});
        if (who.eof())
            continue;
        out.rejected.append({who.field(QStringLiteral("first")).toString() + QLatin1Char(' ') +
                                 who.field(QStringLiteral("last")).toString(),
                             who.field(QStringLiteral("namee")).toString(),
                             QString::fromLatin1(prelim ? "Prelim Event  " : "Timed Final Event  ") +
                                 eventNumber.toString() + QStringLiteral("  ") + SecondsToTime(time, false)});
    }
    txn.commit();
    return out;
}

// The rejected rows, then the header row from the meet (after them, so not SetReportHeader, which
// would empty the table).
void writeRejectedReport(const QList<RejectedRow>& rows)
{
    if (!meetState().ReportDatabase)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
    Database& report = *meetState().ReportDatabase;
    Database& meet = meetDatabase();
    // Covers the report database only; the meet is just read here.
    Transaction txn(report);
    for (const RejectedRow& r : rows)
        report.execute(QStringLiteral("INSERT INTO generic (Line11, Line12, Line13) VALUES (?, ?, ?)"),
                       {cut(QStringLiteral("NAME:  ") + r.name), cut(QStringLiteral("TEAM:  ") + r.team),
                        cut(QStringLiteral("EVENT:  ") + r.event)});
    // Without a meet row the header is left out, but the rejected rows are still committed.
    Recordset m = meet.openRecordset(QStringLiteral(
        "SELECT namee, head1, head2, Course, start, \"End\", Location FROM meet ORDER BY rowid LIMIT 1"));
    if (!m.eof())
        report.execute(
            QStringLiteral("INSERT INTO generic (Line1, Line2, Line3, Line4, line5, line6, line7) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {cut(m.field(QStringLiteral("namee")).toString()), cut(m.field(QStringLiteral("head1")).toString()),
             cut(m.field(QStringLiteral("head2")).toString()), cut(m.field(QStringLiteral("Course")).toString()),
             meetDateText(m.field(QStringLiteral("start"))), meetDateText(m.field(QStringLiteral("End"))),
             cut(m.field(QStringLiteral("Location")).toString())});
    txn.commit();
}

QString reportPath(const char* name)
{
    // With no report folder set, the bare file name is returned rather than a path starting at
    // "/".
    const QString folder = meetState().ReportFolder;
    return folder.isEmpty() ? QString::fromLatin1(name) : folder + QLatin1Char('/') + QString::fromLatin1(name);
}

// The first meet row's value of a field (Null when there is no row).
QVariant meetField(const char* field)
{
    // A column name cannot be a bound parameter, so it is placed in the statement as a quoted
    // identifier; pass fixed names only.
    return meetDatabase().scalar(QStringLiteral("SELECT \"%1\" FROM meet ORDER BY rowid LIMIT 1")
                                     .arg(QString::fromLatin1(field)));
}

// A reply whose root says success="0" is the service's refusal: its error messages replace the rows
// of errormessages, as a refused meet sync leaves them. True for a refusal.
bool refusedByService(const ReplyTable& reply)
{
    // A missing attribute reads as empty text, so a reply without success is not taken as a
    // refusal.
    if (reply.tagAttr(u"Corvalen", 0, u"success") != QLatin1String("0"))
        return false;
    QStringList messages;
    for (const ReplyElement& e : reply.named(u"error"))
        messages << e.attribute(u"message");
    // A refusal without error elements leaves the stored messages of an earlier one in place.
    if (messages.isEmpty())
        return true;
    // The result is not used: the reply is still a refusal when its messages could not be stored.
    savedOrReported(QStringLiteral("The service's messages"), [&] {
        retryWhenBusy([&] {
            Database& db = meetDatabase();
            Transaction txn(db);
            db.execute(QStringLiteral("DELETE FROM errormessages"));
            // Taken once, so all rows of one refusal carry the same date and time.
            const QDateTime now = QDateTime::currentDateTime();
            for (const QString& m : std::as_const(messages)) {
                // The first blank message ends the list, even if others follow; when it is the
                // very first, the table is left empty.
                if (m.trimmed().isEmpty())
                    break;
                // The date column gets the day at midnight and the clock time goes in separately
                // as text; a message is cut to 200 characters.
                db.execute(QStringLiteral("INSERT INTO errormessages (\"date\", \"time\", msg) VALUES (?, ?, ?)"),
                           {QVariant(QDateTime(now.date(), QTime(0, 0))),
                            QVariant(now.time().toString(QStringLiteral("h:mm:ss AP"))), QVariant(m.left(200))});
            }
            txn.commit();
        });
    });
    return true;
}

// The period's id: the dbid of a Checkin child of the Corvalen root, decimal digits from 1 to the
// largest 32-bit value (the meet's checkinDBID); none for anything else.
std::optional<qint32> checkinId(const ReplyTable& reply)
{
    if (reply.isEmpty() || reply.tagName(0) != QLatin1String("Corvalen"))
        return std::nullopt;
    // The first Checkin child decides alone: if its dbid is unusable, later ones are not tried.
    for (int child : reply.children(0)) {
        if (reply.tagName(child) != QLatin1String("Checkin"))
            continue;
        // Ten digits at most keep toLongLong from overflowing; "2147483648" passes this length
        // test and is turned down by the range test below.
        const QString text = reply.attribute(child, u"dbid").trimmed();
        if (text.isEmpty() || text.size() > 10 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            return std::nullopt;
        const qint64 value = text.toLongLong();
        if (value < 1 || value > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return static_cast<qint32>(value);
    }
    return std::nullopt;
}

} // namespace

bool synccheckin(SyncClient& client)
{
    // The optional is tested first in the condition below, since the later tests read through it.
    // refusedByService comes last because it also stores messages, which should happen only for a
    // readable reply with a good status.
    const std::optional<ReplyTable> reply =
        client.doServerInteraction(QString::fromLatin1(SyncClient::CheckinAction), QString());
    // A reply that cannot be read may hold a period the service opened: never "now active" for it.
    // Nor for an error answer, a refusal or a reply without a period id: the start is opened only
    // when its id is stored.
    if (!reply || reply->refused() || !syncFlags().ServerReplyOk || refusedByService(*reply))
        return false;
    const std::optional<qint32> id = checkinId(*reply);
    if (!id)
        return false;
    // The caller gets true only if savedOrReported does, so a database failure here counts as a
    // failed start. The row updated is the one meetField reads, the lowest rowid.
    return savedOrReported(QStringLiteral("The checkin period"), [&] {
        retryWhenBusy([&] {
            meetDatabase().execute(
                QStringLiteral("UPDATE meet SET checkinDBID = ? WHERE rowid = (SELECT MIN(rowid) FROM meet)"),
                {*id});
        });
    });
}

// True means the ending went through, including when no scratches came or the user declined them.
// False means the reply was unusable or the scratches could not be saved.
bool syncCheckinEnd(SyncClient& client)
{
    const std::optional<ReplyTable> reply =
        client.doServerInteraction(QString::fromLatin1(SyncClient::CheckinEndAction), QString());
    // The service may have closed the period: scratches it sent that cannot be read are not collected,
    // and an error answer (another status than 200) is no reply that could carry them either.
    if (!reply || reply->refused() || !syncFlags().ServerReplyOk || refusedByService(*reply))
        return false;
    // An SCR element without entryID adds an empty text here. It counts in the question's total,
    // but applyScratches then passes over it.
    QStringList ids;
    for (int e : reply->elements(u"SCR"))
        ids.append(reply->attribute(e, u"entryID"));
    // Rows of an earlier report are removed before any early return, so they do not linger when
    // this ending has nothing to report. A failure is told and does not stop the scratches.
    try {
        if (meetState().ReportDatabase)
            retryWhenBusy([] { meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM generic")); });
    } catch (const DbError& e) {
        tell(failureReason(e));
    }
    if (ids.isEmpty())
        return true;
    // Declining leaves the entries unmarked.
    if (MsgBox(QString::fromLatin1(checkintext::AcceptQuestion).arg(ids.size()), vb::YesNo,
               QString::fromLatin1(checkintext::AcceptTitle)) != vb::Yes)
        return true;

    Applied applied;
    try {
        applied = retryWhenBusy([&] { return applyScratches(meetDatabase(), ids); });
    } catch (const DbError& e) {
        reportNotSaved(QString::fromLatin1(checkintext::ScratchesWhat), e);
        return false;
    }

    tell(QString::fromLatin1(checkintext::Received).arg(applied.accepted), vb::OKOnly + vb::Information,
         checkintext::ReceivedTitle);
    if (!applied.rejected.isEmpty()) {
        tell(QString::fromLatin1(checkintext::Rejected).arg(applied.rejected.size()), vb::OKOnly + vb::Information,
             checkintext::RejectedTitle);
        // The scratches are already committed at this point, so a failing report is told but the
        // ending still counts as done. Printing waits until the rows are written.
        try {
            writeRejectedReport(applied.rejected);
        } catch (const DbError& e) {
            tell(failureReason(e));
            return true;
        }
        PrintReport(reportPath(checkintext::RejectedReport), 0, 0);
    }
    return true;
}

// For a user level other than 1, answer keeps whatever the caller put in; on the other paths it is
// set here.
void CanCheckin(bool& answer)
{
    if (meetState().NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    answer = true;
    try {
        Database& db = meetDatabase();
        Recordset meet = db.openRecordset(QStringLiteral("SELECT dbid FROM meet ORDER BY rowid LIMIT 1"));
        // A meet with no row at all passes this test and goes on to the sequence check.
        if (!meet.eof() && Val(meet.field(QStringLiteral("dbid")).toString()) <= 0) {
            tell(checkintext::NotSynced);
            answer = false;
            return;
        }
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sequences")).toLongLong() == 0) {
            tell(checkintext::NoSequence, vb::OKOnly + vb::Information, checkintext::NoSequenceTitle);
            answer = false;
        }
    } catch (const DbError& e) {
        tell(failureReason(e));
        answer = false;
    }
}

QStringList checkinSessionItems()
{
    // Pads or cuts to exactly two characters, because startCheckinPeriod reads day and session
    // back by position. Changing the widths or the words around them means changing its offsets as
    // well.
    const auto two = [](const QVariant& v) { return v.toString().trimmed().left(2).leftJustified(2, QLatin1Char(' ')); };
    QStringList items;
    try {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT sid, day, namee FROM sequences ORDER BY sid, rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            // Rows with day 999 are left out; a Null day is kept and shows as two blanks.
            const QVariant day = rs.field(QStringLiteral("day"));
            if (!day.isNull() && Val(day.toString()) == 999)
                continue;
            items.append(QStringLiteral("Day ") + two(day) + QStringLiteral(" Session ") +
                         two(rs.field(QStringLiteral("sid"))) + QLatin1Char(' ') +
                         rs.field(QStringLiteral("namee")).toString().trimmed());
        }
    } catch (const DbError& e) {
        tell(failureReason(e));
    }
    // After a database error this holds the items read up to then, possibly none.
    return items;
}

void startCheckinPeriod(const QString& sessionItem, const QString& timeLimit)
{
    SyncFlags& flags = syncFlags();
    // Reset first, so an id from an earlier start is not carried over; only a yes to the extend
    // question sets it again.
    flags.CheckinDbid = -1;
    qint64 active = 0;
    try {
        // A Null, from an unset field or a meet without a row, converts to 0 and so counts as no
        // active period.
        active = meetField("checkinDBID").toLongLong();
    } catch (const DbError& e) {
        tell(failureReason(e));
        return;
    }
    // Yes to extending keeps the id. No to that and yes to cancelling goes on with -1, as for a
    // new period. No to both leaves without a sync. The second button is the default, so Enter
    // alone agrees to neither.
    if (active > 0) {
        if (MsgBox(QString::fromLatin1(checkintext::ExtendQuestion), vb::YesNo + vb::DefaultButton2,
                   QString::fromLatin1(checkintext::ExtendTitle)) == vb::Yes)
            flags.CheckinDbid = static_cast<qint32>(active);
        else if (MsgBox(QString::fromLatin1(checkintext::CancelQuestion), vb::YesNo + vb::DefaultButton2,
                        QString::fromLatin1(checkintext::CancelTitle)) != vb::Yes)
            return;
    }
    if (MsgBox(QString::fromLatin1(checkintext::StartQuestion).arg(timeLimit),
               vb::YesNo + vb::Exclamation + vb::DefaultButton2, QString::fromLatin1(checkintext::StartTitle)) != vb::Yes)
        return;
    flags.CheckinMinutes = timeLimit;
    // "5" is enough and "4" is not; text that does not start with a number gives 0 and is turned
    // down too.
    if (Val(timeLimit) < 5) {
        tell(checkintext::AtLeastFive);
        return;
    }
    // Offsets into an item from checkinSessionItems: in "Day 3  Session 12 Finals" the day field
    // is at 4 and the session field at 15, giving "3" and "12" once trimmed.
    flags.CheckinDay = sessionItem.mid(4, 2).trimmed();
    flags.CheckinSession = sessionItem.mid(15, 2).trimmed();
    // Both flags are up only around the SyncMeet call; left up, they would also apply to the next
    // ordinary sync.
    flags.CheckinStarting = true;
    flags.SkipSequenceCheck = true;
    bool failed = false;
    SyncMeet(failed);
    flags.CheckinStarting = false;
    flags.SkipSequenceCheck = false;
    if (!failed)
        tell(QString::fromLatin1(checkintext::Active).arg(flags.CheckinMinutes), vb::OKOnly,
             checkintext::ReminderTitle);
    else
        tell(checkintext::StartFailed, vb::OKOnly, checkintext::ReminderTitle);
    // Cleared after success and failure alike, while CheckinMinutes and CheckinDbid keep their
    // values.
    flags.CheckinDay.clear();
    flags.CheckinSession.clear();
}

void endCheckinPeriod()
{
    if (MsgBox(QString::fromLatin1(checkintext::EndQuestion), vb::YesNo + vb::Exclamation + vb::DefaultButton2,
               QString::fromLatin1(checkintext::EndTitle)) != vb::Yes) {
        // Returns before any flag is touched.
        tell(checkintext::EndDeclined);
        return;
    }
    SyncFlags& flags = syncFlags();
    // Up only for this one sync, as with the starting flag.
    flags.CheckinEnding = true;
    bool failed = false;
    SyncMeet(failed);
    flags.CheckinEnding = false;
    // Both are needed: a sync that did not fail but whose sequence check was not passed is still
    // told as not collected.
    if (flags.SequenceCheckPassed && !failed)
        tell(checkintext::Collected, vb::OKOnly + vb::Information, checkintext::ReminderTitle);
    else
        tell(checkintext::NotCollected, vb::OKOnly + vb::Information, checkintext::ReminderTitle);
}
