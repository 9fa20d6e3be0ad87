#include "results/importedplaces.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "results/finalseed.h"
#include "results/save.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/timetext.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <algorithm>
#include <functional>

namespace
{

bool timedFinal(int format)
{
    return format <= 3 || format == 7;
}

bool resultCode(const QString& shown)
{
    const QString t = shown.trimmed();
    return t == QLatin1String("DQ") || t == QLatin1String("NS") || t == QLatin1String("SCR");
}

// One entry of the event as stored, with both rounds' columns.
struct StoredEntry {
    qint64 eid = 0;
    int multi = 0;
    bool multiNull = true;
    QString combineEvent;
    qint16 exhib = 0;
    qint16 scrfinal = 0;
    QString sex;
    QString time[2]; // prelims, final (seconds as stored)
    int heat[2] = {0, 0};
    int lane[2] = {0, 0};
    int place[2] = {0, 0};
};

QVector<StoredEntry> readEntries(Database& db, int event)
{
    QVector<StoredEntry> out;
    Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT entries.eid, entries.scr, entries.bonus, entries.multi, entries.combineevent, "
            "entries.exhibition, entries.finalscr, athletes.sex, entries.prelimtime, entries.finaltime, "
            "entries.prelimheat, entries.finalheat, entries.prelimlane, entries.finallane, "
            "entries.prelimplace, entries.finalplace FROM (teams INNER JOIN athletes ON teams.teamid = "
            "athletes.club) INNER JOIN entries ON entries.athleteid = athletes.id "
            "WHERE entries.event = ? ORDER BY entries.eid"),
        {event});
    const auto text = [&](int i) { return rs.field(i).isNull() ? QString() : rs.field(i).toString(); };
    for (; !rs.eof(); rs.moveNext()) {
        if (Val(text(1)) == -1 || Val(text(2)) == -1)
            continue;
        StoredEntry e;
        e.eid = rs.field(0).toLongLong();
        e.multiNull = rs.field(3).isNull();
        e.multi = ValInt(text(3));
        e.combineEvent = text(4);
        e.exhib = static_cast<qint16>(ValInt(text(5)));
        e.scrfinal = text(6).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? -1 : 0;
        e.sex = text(7).trimmed();
        for (int r = 0; r < 2; ++r) {
            e.time[r] = text(8 + r);
            e.heat[r] = ValInt(text(10 + r));
            e.lane[r] = ValInt(text(12 + r));
            e.place[r] = ValInt(text(14 + r));
        }
        out.push_back(std::move(e));
    }
    return out;
}

// The division a swim of `round` is placed in within its pass, as the save divides a pass: a timed
// final of a mixed event without sub groups by sex, one holding a partner's entries by their own
// events; a swimming final by its heats, each placed in its own band.
QString division(const StoredRound& how, const StoredEntry& e, int round, bool multiAge)
{
    if (!how.prelimRound)
        return how.diving ? QString() : QString::number(e.heat[round]);
    if (!timedFinal(how.format))
        return QString();
    if (!how.partner.isEmpty())
        return e.combineEvent.trimmed();
    if (how.eventSex == QLatin1String("X") && !multiAge)
        return e.sex.toUpper();
    return QString();
}

// Places the code swims of one round of the event; round 0 the prelims, 1 the final columns. With
// `everySwim` every swim of the round takes the place the save gives it.
void placeRound(Database& db, const CurrentEvent& ce, int event, const QVector<StoredEntry>& entries,
                int round, bool everySwim = false)
{
    const int format = ValInt(ce.CurEventFormat.left(1));
    const bool diving = ce.CurDiving != 0;
    const bool finals = round == 1 && !timedFinal(format);
    StoredRound how;
    how.event = event;
    how.format = format;
    how.prelimRound = !finals;
    how.diving = diving;
    how.eventSex = ce.CurEventSex;
    how.ir = ce.CurEventIR;
    how.fastToSlow = ce.CurFinalLetter.left(1).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    how.finalLanes = finalsLaneCount(ce.CurFinalLanes, meetState().LaneCount);
    // A multi-age event places each sub group (prelims) or sub event (final) on its own.
    const bool multiAge = ce.CurMultiAge != 0;
    QMap<int, QVector<StoredSwim>> passes;
    QMap<int, bool> missing;
    QMap<qint64, QPair<QString, int>> codes; // eid -> shown code, place stored
    for (const StoredEntry& e : entries) {
        // The final holds its finalists (a final heat, and a lane when swimming) and the swims it
        // has a result for.
        if (finals && !(e.heat[1] > 0 && (diving || e.lane[1] > 0)) && e.time[1].trimmed().isEmpty())
            continue;
        if (multiAge && finals && e.multiNull)
            continue;
        StoredSwim s;
        s.id = e.eid;
        s.time = SecondsToTime(e.time[round], diving);
        s.dectime = e.time[round].trimmed();
        s.heat = e.heat[round];
        s.lane = e.lane[round];
        s.exhib = e.exhib;
        s.scrfinal = e.scrfinal;
        s.sex = e.sex;
        s.combineEvent = e.combineEvent;
        const int pass = multiAge ? e.multi : 0;
        missing[pass] = missing.value(pass) || s.time.trimmed().isEmpty();
        if (resultCode(s.time))
            codes.insert(e.eid, {s.time, e.place[round]});
        if (how.partner.isEmpty() && Val(e.combineEvent) > 0 && Val(e.combineEvent) != event)
            how.partner = e.combineEvent.trimmed();
        passes[pass].push_back(std::move(s));
    }
    if (codes.isEmpty() && !everySwim)
        return;
    QHash<qint64, int> storedPlace; // eid -> the place the file gave a timed swim
    QHash<qint64, QString> divisionOf;
    for (const StoredEntry& e : entries) {
        storedPlace.insert(e.eid, e.place[round]);
        divisionOf.insert(e.eid, division(how, e, round, multiAge));
    }
    Statement update =
        db.prepare(round == 0 ? QStringLiteral("UPDATE entries SET PRELIMPLACE = ? WHERE EID = ?")
                              : QStringLiteral("UPDATE entries SET FINALPLACE = ? WHERE EID = ?"));
    for (auto it = passes.cbegin(); it != passes.cend(); ++it) {
        how.missingTime = missing.value(it.key());
        const QVector<QPair<qint64, int>> placed = storedRoundPlaces(how, it.value());
        if (everySwim) {
            for (const auto& [eid, place] : placed)
                update.execute({place, eid});
            continue;
        }
        // A file may skip a place among its timed swims (a tie counted on, a swim it left out): the
        // codes follow the last place a timed swim of their division holds, never share one.
        QHash<QString, int> lastStored, lastCounted;
        for (const auto& [eid, place] : placed) {
            if (codes.contains(eid) || place <= 0)
                continue;
            const QString d = divisionOf.value(eid);
            lastStored[d] = std::max(lastStored.value(d), storedPlace.value(eid));
            lastCounted[d] = std::max(lastCounted.value(d), place);
        }
        for (const auto& [eid, place] : placed) {
            const auto code = codes.constFind(eid);
            if (code == codes.cend() || code->second != 0)
                continue;
            const QString d = divisionOf.value(eid);
            const int shift = std::max(0, lastStored.value(d) - lastCounted.value(d));
            update.execute({place > 0 ? place + shift : place, eid});
        }
    }
}

} // namespace

namespace
{

// Each of the events in number order with its event data; the director's current event is left as
// it was.
void eachEvent(const QSet<int>& events, const std::function<void(int, const CurrentEvent&)>& place)
{
    QList<int> ordered(events.begin(), events.end());
    std::sort(ordered.begin(), ordered.end());
    const CurrentEvent kept = currentEvent();
    for (const int event : ordered) {
        GetEventData(static_cast<qint16>(event));
        const CurrentEvent ce = currentEvent();
        currentEvent() = kept;
        if (!ce.CurEventFormat.isEmpty())
            place(event, ce);
    }
}

} // namespace

void placeImportedCodes(Database& db, const QSet<int>& events)
{
    eachEvent(events, [&](int event, const CurrentEvent& ce) {
        const int format = ValInt(ce.CurEventFormat.left(1));
        if (meetState().MastersMeet != 0 && timedFinal(format))
            return;
        const QVector<StoredEntry> entries = readEntries(db, event);
        if (!timedFinal(format))
            placeRound(db, ce, event, entries, 0);
        placeRound(db, ce, event, entries, 1);
    });
}

void placeSplitPrelims(Database& db, const QSet<int>& events)
{
    eachEvent(events, [&](int event, const CurrentEvent& ce) {
        if (!timedFinal(ValInt(ce.CurEventFormat.left(1))))
            placeRound(db, ce, event, readEntries(db, event), 0, true);
    });
}

void registerImportedPlaces()
{
    notifier().placeImportedCodes.answer(&placeImportedCodes);
    notifier().pointImportedEvents.answer(&pointStoredRounds);
    notifier().placeSplitPrelims.answer(&placeSplitPrelims);
}
