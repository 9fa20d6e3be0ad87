/*
 * Stores the sessions of a meet and the event rounds placed in them. The editor's choices come
 * from OfferedRounds, which derives rounds from the events rows; InsertRound, RemoveRound and
 * MoveRound then change a session's list, whose order numbers are meant to run 1, 2, 3 without
 * gaps. Deleting a session hides its row rather than removing it, and queries for live sessions
 * share one condition for that. Many of the changes also set haschanged to -1 on the rows
 * concerned, which marks them for the sync.
 */
#include "events/sequences.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/syncids.h"

namespace
{

// COALESCE keeps a session with a NULL day live: NULL <> 999 yields NULL in SQL, and the row would
// drop out of every list.
const QString kLive = QStringLiteral("COALESCE(day, 0) <> 999");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// NULL counts as 0. The value goes through its text, and the result is narrowed to 16 bits, so
// this does not suit sync ids; sessionFrom reads dbid with toInt instead.
qint16 whole(const QVariant& v)
{
    return v.isNull() ? 0 : static_cast<qint16>(ValInt(v.toString()));
}

SessionRow sessionFrom(const Recordset& rs)
{
    SessionRow r;
    r.sid = whole(rs.field(QStringLiteral("sid")));
    r.namee = text(rs.field(QStringLiteral("namee")));
    r.day = whole(rs.field(QStringLiteral("day")));
    r.start = text(rs.field(QStringLiteral("start")));
    r.ampm = text(rs.field(QStringLiteral("ampm")));
    r.between = whole(rs.field(QStringLiteral("between")));
    r.betweenEvents = whole(rs.field(QStringLiteral("betweenevents")));
    r.extraBack = whole(rs.field(QStringLiteral("extraback")));
    r.dbid = rs.field(QStringLiteral("dbid")).toInt();
    r.maxInd = whole(rs.field(QStringLiteral("maxind")));
    r.maxRel = whole(rs.field(QStringLiteral("maxrel")));
    r.maxComb = whole(rs.field(QStringLiteral("maxcomb")));
    // Kept apart from the text, since text() turns NULL into an empty string and the difference
    // would be lost.
    r.hasWarmupTime = !rs.field(QStringLiteral("warmuptime")).isNull();
    r.warmupTime = text(rs.field(QStringLiteral("warmuptime")));
    r.warmupAp = text(rs.field(QStringLiteral("warmupap")));
    return r;
}

// Matches on the event number alone, so all rows of an event split into sub groups are marked
// together.
void markEventChanged(Database& db, qint16 evnum)
{
    db.execute(QStringLiteral("UPDATE events SET haschanged = -1 WHERE eventnum = ?"), {evnum});
}

// Closes the gap a removed round leaves: orders 1, 2, 4 become 1, 2, 3. InsertRound counts on
// this, because it takes the number of rounds plus 1 as the next order.
void renumberRounds(Database& db, qint16 sid)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid FROM allsequences WHERE sequ = ? ORDER BY \"order\""), {sid});
    int n = 0;
    while (!rs.eof()) {
        db.execute(QStringLiteral("UPDATE allsequences SET \"order\" = ? WHERE rowid = ?"),
                   {++n, rs.field(0)});
        rs.moveNext();
    }
}

} // namespace

QVector<SessionRow> LiveSessions()
{
    QVector<SessionRow> out;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT * FROM sequences WHERE %1 ORDER BY sid").arg(kLive));
    for (; !rs.eof(); rs.moveNext())
        out.push_back(sessionFrom(rs));
    return out;
}

// On false, row is left as the caller passed it.
bool ReadLiveSession(qint16 sid, SessionRow& row)
{
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT * FROM sequences WHERE sid = ? AND %1").arg(kLive), {sid});
    if (rs.eof())
        return false;
    row = sessionFrom(rs);
    return true;
}

bool SessionTimeValid(const QString& hhmm)
{
    const QString t = hhmm.trimmed();
    if (t.size() < 4)
        return false;
    // The first two characters are the hours and the next two the minutes: "0730" passes, "1300"
    // fails on the hours and "1160" on the minutes.
    const int hours = static_cast<int>(Val(t.left(2)));
    if (hours == 0 || hours > 12)
        return false;
    return Val(t.mid(2, 2)) <= 59;
}

QString SessionTimeText(const QString& hhmm)
{
    // "730" becomes "0730"; a longer number such as 12345 keeps its first four digits, "1234".
    const auto n = static_cast<qint64>(Val(hhmm));
    return QString::number(n).rightJustified(4, QLatin1Char('0')).left(4);
}

qint16 SaveSession(qint16 sid, const SessionRow& v)
{
    Database& db = meetDatabase();
    qint16 stored = 0;
    // The work is done inside the callback because it needs the provisional id. Its returns leave
    // only the callback, and stored stays 0 when no live row was found.
    WithNewDbid(QStringLiteral("sequences"), [&](qint32 provisional) {
        // The values follow the column order of the UPDATE below. Slot 10 is the dbid, filled in
        // later by either branch, and the -1 after it is haschanged.
        QVariantList values{v.namee.trimmed(), v.day,       v.start,      v.ampm,    v.between,
                            v.betweenEvents,   v.extraBack, v.maxInd,     v.maxRel,  v.maxComb,
                            QVariant(),        -1,          v.warmupTime, v.warmupAp};
        if (sid != 0) {
            Recordset rs = db.openRecordset(
                QStringLiteral("SELECT rowid, dbid FROM sequences WHERE sid = ? AND %1").arg(kLive), {sid});
            if (rs.eof())
                return;
            const qint32 dbid = rs.field(1).toInt();
            values[10] = dbid != 0 ? dbid : provisional;
            // The rowid goes last, for the WHERE placeholder.
            values << rs.field(0);
            db.execute(QStringLiteral("UPDATE sequences SET namee = ?, day = ?, start = ?, ampm = ?, "
                                      "\"between\" = ?, betweenevents = ?, extraback = ?, maxind = ?, "
                                      "maxrel = ?, maxcomb = ?, dbid = ?, haschanged = ?, warmuptime = ?, "
                                      "warmupap = ? WHERE rowid = ?"),
                       values);
            stored = sid;
            return;
        }
        // The maximum is taken over all rows, not just live ones: with sessions 1 and 2 live and 5
        // deleted, the new one gets 6. An empty table gives 1.
        stored = static_cast<qint16>(
            db.scalar(QStringLiteral("SELECT COALESCE(MAX(sid), 0) + 1 FROM sequences")).toInt());
        // Must come before the prepend, which shifts every slot by one; after it, slot 10 would be
        // maxComb.
        values[10] = provisional;
        values.prepend(stored);
        db.execute(
            QStringLiteral("INSERT INTO sequences (sid, namee, day, start, ampm, \"between\", betweenevents, "
                           "extraback, maxind, maxrel, maxcomb, dbid, haschanged, warmuptime, warmupap) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    });
    return stored;
}

bool DeleteSession(qint16 sid)
{
    Database& db = meetDatabase();
    SessionRow row;
    const bool live = ReadLiveSession(sid, row);
    if (live) {
        // The sync id is logged from the row as read before it is hidden.
        qint32 id = row.dbid;
        QString entity = QString::fromLatin1(DeletedSession);
        AddDeletion(id, entity);
        db.execute(QStringLiteral("UPDATE sequences SET day = 999 WHERE sid = ? AND %1").arg(kLive), {sid});
    }
    // Runs after the day was set to 999, so the session just deleted is no longer matched by the
    // condition and is not marked.
    db.execute(QStringLiteral("UPDATE sequences SET haschanged = -1 WHERE %1").arg(kLive));
    // Must come before the DELETE below: the subquery finds the events through the very rounds
    // that it removes.
    db.execute(QStringLiteral("UPDATE events SET haschanged = -1 WHERE eventnum IN "
                              "(SELECT evnum FROM allsequences WHERE sequ = ?)"),
               {sid});
    db.execute(QStringLiteral("DELETE FROM allsequences WHERE sequ = ?"), {sid});
    return live;
}

QString RoundText(const QString& eventsex, const QString& ageGroup, const QVariant& dist,
                  const QString& shortStroke)
{
    // "Girls", "11-12", 100 and "Free" give "Girls  11-12 100 Free"; the padding keeps the age
    // groups in one column.
    return eventsex.leftJustified(6, QLatin1Char(' '), true) + QLatin1Char(' ') +
           ageGroup.leftJustified(5, QLatin1Char(' '), true) + QLatin1Char(' ') + text(dist) +
           QLatin1Char(' ') + shortStroke.trimmed();
}

// Walks the events rows and turns each into no, one or two rounds. An event with prelims and
// finals, split into A and B, gives three in a meet of type 1: the prelims for the whole age
// group, then a final for each sub group. In other meet types it gives one P and one F. A split
// timed final gives a single F.
QVector<OfferedRound> OfferedRounds()
{
    QVector<OfferedRound> out;
    // With rounds descending, "P/F" rows of an event come before "F" rows; sub then puts group A
    // first, and that row supplies the prelims.
    Recordset rs = meetDatabase().openRecordset(QStringLiteral(
        "SELECT eventnum, rounds, sub, agegroup, subagegroup, eventsex, eventdist, shortstroke "
        "FROM events ORDER BY eventnum, rounds DESC, sub"));
    // Outside an age-group meet an event's sub groups are not read: its final is one round.
    const bool subFinals = meetState().MeetTypeCode == 1;
    qint16 remembered = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const auto ev = whole(rs.field(0));
        const QString rounds = text(rs.field(1)).trimmed();
        const QString sub = text(rs.field(2));
        // Outside meet type 1 a split prelims/finals event is treated as unsplit, so its second
        // row matches no branch and adds nothing.
        const bool noSub = sub.trimmed().isEmpty() || (!subFinals && rounds == QLatin1String("P/F"));
        const bool newEvent = ev != remembered;
        // Sex, distance and stroke come from the row the recordset stands on; only the round, age
        // group and sub differ between the branches.
        auto add = [&](const QString& pf, const QString& age, const QString& listSub) {
            out.push_back(
                {ev, pf, RoundText(text(rs.field(5)), age, rs.field(6), text(rs.field(7))), listSub});
        };
        const QString ageGroup = text(rs.field(3));
        const QString subAge = text(rs.field(4));
        if (rounds == QLatin1String("P/F") && noSub && newEvent) {
            add(QStringLiteral("P"), ageGroup, sub);
            add(QStringLiteral("F"), ageGroup, sub);
        } else if (rounds == QLatin1String("F") && noSub && newEvent) {
            add(QStringLiteral("F"), ageGroup, sub);
        } else if (rounds == QLatin1String("F") && !noSub && newEvent) {
            // One round stands for all the groups, so it carries a blank instead of a group's
            // letter.
            add(QStringLiteral("F"), ageGroup, QStringLiteral(" "));
        } else if (rounds == QLatin1String("P/F") && !noSub && newEvent) {
            add(QStringLiteral("P"), ageGroup, sub);
            add(QStringLiteral("F"), subAge, sub);
        } else if (rounds == QLatin1String("P/F") && !noSub) {
            // A later group of an event already met: its prelims are in the list, so only its own
            // final is added.
            add(QStringLiteral("F"), subAge, sub);
        } else {
            continue;
        }
        // Reached only when a row gave a round. A skipped row does not count as the event's first,
        // so a later row of the same event can still be.
        remembered = ev;
    }
    return out;
}

QVector<SessionRound> SessionRounds(qint16 sid)
{
    QVector<SessionRound> out;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT evnum, pf, ev, fmt, break, \"order\", sequ, sub FROM allsequences "
                       "WHERE sequ = ? ORDER BY \"order\""),
        {sid});
    for (; !rs.eof(); rs.moveNext()) {
        // Filled by position: the SELECT columns must keep the member order of SessionRound.
        out.push_back({whole(rs.field(0)), text(rs.field(1)), text(rs.field(2)), text(rs.field(3)),
                       whole(rs.field(4)), whole(rs.field(5)), whole(rs.field(6)), text(rs.field(7))});
    }
    return out;
}

qint16 SessionHoldingRound(qint16 evnum, const QString& pf, const QString& sub)
{
    // A split timed-final event is offered with a blank sub and stored with an empty one: both are
    // the same round, so it is placed once only.
    const QVariant s = meetDatabase().scalar(
        QStringLiteral(
            "SELECT sequ FROM allsequences WHERE evnum = ? AND pf = ? AND TRIM(COALESCE(sub, '')) = ?"),
        {evnum, pf, sub.trimmed()});
    // 0 cannot be mistaken for a session that SaveSession added, as those ids start at 1.
    return s.isNull() ? 0 : whole(s);
}

bool SessionHoldsOtherRound(qint16 sid, qint16 evnum, const QString& pf, const QString& sub)
{
    const QString other = pf == QLatin1String("P") ? QStringLiteral("F") : QStringLiteral("P");
    return !meetDatabase()
                .scalar(QStringLiteral("SELECT 1 FROM allsequences WHERE sequ = ? AND evnum = ? AND pf = ? "
                                       "AND TRIM(COALESCE(sub, '')) = ?"),
                        {sid, evnum, other, sub.trimmed()})
                .isNull();
}

void InsertRound(qint16 sid, const OfferedRound& round)
{
    Database& db = meetDatabase();
    // The count serves as the last order number, which holds only while the orders run from 1
    // without gaps.
    const int n =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM allsequences WHERE sequ = ?"), {sid}).toInt();
    QString sub = round.sub;
    const QVariant firstRounds = db.scalar(
        QStringLiteral("SELECT rounds FROM events WHERE eventnum = ? ORDER BY rowid"), {round.evnum});
    // The blank sub of a split timed final is only for the list; the stored row gets an empty one.
    // The event's first row decides.
    if (text(firstRounds) == QLatin1String("F"))
        sub.clear();
    markEventChanged(db, round.evnum);
    db.execute(QStringLiteral("INSERT INTO allsequences (evnum, ev, pf, fmt, break, sequ, \"order\", sub) "
                              "VALUES (?, ?, ?, 'H', 0, ?, ?, ?)"),
               {round.evnum, round.text, round.pf, sid, n + 1, sub});
}

bool SessionHasRound(qint16 sid, qint16 evnum, const QString& pf)
{
    return !meetDatabase()
                .scalar(QStringLiteral("SELECT 1 FROM allsequences WHERE sequ = ? AND evnum = ? AND pf = ?"),
                        {sid, evnum, pf})
                .isNull();
}

void RemoveRound(qint16 sid, qint16 evnum, const QString& pf)
{
    Database& db = meetDatabase();
    // Finals of several sub groups share event number and pf, so a session can hold more than one
    // match; only the one with the lowest rowid goes.
    const QVariant rowid = db.scalar(
        QStringLiteral(
            "SELECT rowid FROM allsequences WHERE sequ = ? AND evnum = ? AND pf = ? ORDER BY rowid"),
        {sid, evnum, pf});
    if (rowid.isNull())
        return;
    db.execute(QStringLiteral("DELETE FROM allsequences WHERE rowid = ?"), {rowid});
    renumberRounds(db, sid);
    markEventChanged(db, evnum);
}

void SetRoundFormat(qint16 sid, qint16 evnum, qint16 order, const QString& fmt)
{
    // Event number and order must both match, so a call with an order that has since moved to
    // another event changes nothing.
    meetDatabase().execute(
        QStringLiteral("UPDATE allsequences SET fmt = ? WHERE sequ = ? AND evnum = ? AND \"order\" = ?"),
        {fmt, sid, evnum, order});
}

void SetRoundBreak(qint16 sid, qint16 evnum, qint16 order, qint16 minutes)
{
    meetDatabase().execute(
        QStringLiteral("UPDATE allsequences SET break = ? WHERE sequ = ? AND evnum = ? AND \"order\" = ?"),
        {minutes, sid, evnum, order});
}

// The caller keeps newOrder between 1 and the number of rounds; a value outside would break the
// gapless numbering.
void MoveRound(qint16 sid, qint16 oldOrder, qint16 newOrder)
{
    if (newOrder == oldOrder)
        return;
    // One statement, so every row is judged on its value before the move.
    if (newOrder < oldOrder) {
        // Moving 4 to 2: round 4 becomes 2, 2 becomes 3 and 3 becomes 4, while 1 and 5 stay.
        meetDatabase().execute(
            QStringLiteral("UPDATE allsequences SET \"order\" = CASE WHEN \"order\" = ? THEN ? "
                           "ELSE \"order\" + 1 END WHERE sequ = ? AND (\"order\" = ? OR "
                           "(\"order\" >= ? AND \"order\" < ?))"),
            {oldOrder, newOrder, sid, oldOrder, newOrder, oldOrder});
    } else {
        // Moving 2 to 4: round 2 becomes 4, 3 becomes 2 and 4 becomes 3.
        meetDatabase().execute(
            QStringLiteral("UPDATE allsequences SET \"order\" = CASE WHEN \"order\" = ? THEN ? "
                           "ELSE \"order\" - 1 END WHERE sequ = ? AND (\"order\" = ? OR "
                           "(\"order\" > ? AND \"order\" <= ?))"),
            {oldOrder, newOrder, sid, oldOrder, oldOrder, newOrder});
    }
}

void MarkAllEventsChanged()
{
    meetDatabase().execute(QStringLiteral("UPDATE events SET haschanged = -1"));
}
