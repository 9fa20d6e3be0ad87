/*
 * Decides from the stored entries whether an event's scoring round is complete, and records the
 * answer on the event. Marking runs event by event: load the round's rows, look for results the
 * merge did not write, then test for missing ones and store the flag. The prelims check applies
 * the same comparison to prelims times but only reports the events and writes nothing.
 */
#include "store/completeres.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QList>

#include <algorithm>

bool checkentries(const QVector<NamedResult>& rows, int athleteCount)
{
    // An event without entries counts as missing a time, so an empty round is marked N rather than
    // complete.
    if (athleteCount == 0)
        return true;
    for (const NamedResult& r : rows) {
        if (!r.name.trimmed().isEmpty() && r.time.trimmed().isEmpty())
            return true;
    }
    return false;
}

void writeCompleteRes(Database& db, int event, bool missingTime)
{
    db.execute(QStringLiteral("UPDATE events SET CompleteRes = ? WHERE rowid = "
                              "(SELECT rowid FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1)"),
               {QVariant(missingTime ? QStringLiteral("N") : QStringLiteral("Y")), QVariant(event)});
}

QVector<NamedResult> scoringRoundRows(Database& db, int event)
{
    // GetEventData overwrites the shared current event, so the caller's is copied first and put
    // back before the entries are read.
    const CurrentEvent kept = currentEvent();
    GetEventData(static_cast<qint16>(event));
    const CurrentEvent ev = currentEvent();
    currentEvent() = kept;
    const bool diving = ev.CurDiving != 0;
    const bool finals = isPrelimFinalFormat(ev.CurEventFormat);
    const bool multiAge = ev.CurMultiAge != 0;

    QVector<NamedResult> rows;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT entries.eid, entries.scr, entries.bonus, entries.finalheat, entries.finallane, "
                       "entries.multi, entries.finaltime FROM (teams INNER JOIN athletes ON teams.teamid = "
                       "athletes.club) INNER JOIN entries ON entries.athleteid = athletes.id "
                       "WHERE entries.event = ? ORDER BY entries.eid"),
        {event});
    for (; !rs.eof(); rs.moveNext()) {
        // -1 is the stored form of yes: scratched and bonus entries are left out, so their blank
        // times cannot hold the event at N.
        if (Val(rs.field(1).toString()) == -1 || Val(rs.field(2).toString()) == -1)
            continue;
        if (finals) {
            // Every sub event's final counts: the event is complete once all of them are.
            if (multiAge && rs.field(5).isNull())
                continue;
            // A final heat of 2 with lane 0 drops a swimmer but keeps a diver, since diving needs
            // no lane here.
            if (Val(rs.field(3).toString()) <= 0 || (!diving && Val(rs.field(4).toString()) <= 0))
                continue;
        }
        // The name field carries the entry id, which markCompleteResults turns back into a number
        // to look up in written.
        rows.push_back({rs.field(0).toString(), SecondsToTime(rs.field(6).toString(), diving)});
    }
    return rows;
}

void markCompleteResults(Database& db, const QSet<int>& events)
{
    // With nothing in written, no event can count as placed apart, so the rows' times alone
    // decide.
    markCompleteResults(db, events, {});
}

QList<int> markCompleteResults(Database& db, const QSet<int>& events, const QHash<int, QSet<qint64>>& written)
{
    QList<int> ordered(events.begin(), events.end());
    // An event found only in written is marked too, and the test keeps one found in both from
    // being handled twice.
    for (auto it = written.constBegin(); it != written.constEnd(); ++it)
        if (!events.contains(it.key()))
            ordered << it.key();
    // QSet and QHash have no dependable order; sorting fixes the order of the writes and of the
    // returned list.
    std::sort(ordered.begin(), ordered.end());
    QList<int> apart;
    for (const int event : std::as_const(ordered)) {
        const QVector<NamedResult> rows = scoringRoundRows(db, event);
        bool placedApart = false;
        // If entries 40 and 41 both have times but written holds only 40, entry 41 makes the event
        // placed apart. It is then stored as N although no time is missing.
        if (const auto merged = written.constFind(event); merged != written.constEnd())
            for (const NamedResult& r : rows)
                if (!r.time.trimmed().isEmpty() && !merged->contains(r.name.toLongLong())) {
                    placedApart = true;
                    break;
                }
        if (placedApart)
            apart << event;
        writeCompleteRes(db, event, placedApart || checkentries(rows, int(rows.size())));
    }
    return apart;
}

QList<int> prelimsPlacedApart(Database& db, const QHash<int, QSet<qint64>>& written)
{
    QList<int> apart;
    for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
        // DESC is an SQL keyword, so the column name must stay quoted. Its first character is the
        // format code.
        const QVariant format = db.scalar(
            QStringLiteral("SELECT \"DESC\" FROM events WHERE EVENTNUM = ? ORDER BY rowid LIMIT 1"), {it.key()});
        if (!isPrelimFinalFormat(format.toString().left(1)))
            continue;
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT EID, scr, bonus, PRELIMTIME FROM entries WHERE EVENT = ? ORDER BY EID"),
            {it.key()});
        for (; !rs.eof(); rs.moveNext()) {
            if (Val(rs.field(1).toString()) == -1 || Val(rs.field(2).toString()) == -1)
                continue;
            // One prelims result from outside written is enough; stopping there also lists the
            // event once only.
            if (!rs.field(3).toString().trimmed().isEmpty() && !it->contains(rs.field(0).toLongLong())) {
                apart << it.key();
                break;
            }
        }
    }
    std::sort(apart.begin(), apart.end());
    return apart;
}
