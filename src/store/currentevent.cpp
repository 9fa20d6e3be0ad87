#include "store/currentevent.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/dbvalues.h"
#include "store/meetstate.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

qint16 toInt16(std::int32_t v)
{
    return static_cast<qint16>(
        std::clamp<std::int32_t>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint16 lanesOf(const QString& text)
{
    return toInt16(ValInt(text));
}

// The fields of the events row the recordset stands on.
EventDataRow eventDataRow(const Recordset& rs)
{
    EventDataRow row;
    row.SUB = textField(rs, "SUB");
    row.multiage = textField(rs, "multiage");
    row.AlternatingEvents = textField(rs, "AlternatingEvents");
    row.STROKENAME = textField(rs, "STROKENAME");
    row.COURSE = textField(rs, "COURSE");
    row.EVENTDIST = intField(rs, "EVENTDIST");
    row.Separate = textField(rs, "Separate");
    row.DESC = textField(rs, "DESC");
    row.lanes = textField(rs, "lanes");
    row.Prelims = textField(rs, "Prelims");
    row.finals = textField(rs, "finals");
    row.IR = textField(rs, "IR");
    row.EVENTSEX = textField(rs, "EVENTSEX");
    row.score = textField(rs, "score");
    return row;
}

// Sub age groups are read in an age-group meet only (GetSubAgeGroups): elsewhere a multi-age event
// (one set up before the meet's type changed, or imported) is saved, placed, scored and printed as one
// event, so no reader may look for it by sub event.
void undividedOutsideAgeGroupMeets(CurrentEvent& cur, const MeetState& meet)
{
    if (meet.MeetTypeCode != 1)
        cur.CurMultiAge = 0;
}

// The main row's test of GetEventData: sub code empty or "A".
const char* const MainRow = "(length(trim(ifnull(sub, ''))) = 0 OR trim(sub) = 'A' COLLATE NOCASE)";

} // namespace

bool isPrelimFinalFormat(const QString& formatCode)
{
    const double v = Val(formatCode);
    return v > 3 && v != 7;
}

CurrentEvent currentEventFromRow(const EventDataRow& row, const QString& sequenceFormat, qint16 laneCount,
                                 bool mastersMeet)
{
    CurrentEvent cur;
    cur.CurMultiAge = (!row.SUB.trimmed().isEmpty() && row.multiage == QLatin1String("YES")) ? -1 : 0;
    cur.CurAlternating = toInt16(ValInt(row.AlternatingEvents));
    cur.CurStroke = row.STROKENAME.trimmed();
    cur.CurDiving = cur.CurStroke.toUpper().contains(QLatin1String("DIVING")) ? -1 : 0;
    const QString unit =
        (cur.CurDiving || row.COURSE == QLatin1String("S") || row.COURSE == QLatin1String("L"))
            ? QStringLiteral("M")
            : QStringLiteral("Y");
    cur.CurSeparateBy = 0;
    if (mastersMeet) {
        const QString sep = row.Separate.toUpper();
        cur.CurSeparateBy = 1;
        if (sep.contains(QLatin1String("BOTH")))
            cur.CurSeparateBy = 1;
        else if (sep.contains(QLatin1String("AGE")))
            cur.CurSeparateBy = 2;
        else if (sep.contains(QLatin1String("GENDER")))
            cur.CurSeparateBy = 3;
    }
    cur.CurEventTitle = (QString::number(row.EVENTDIST) + unit).trimmed();
    // Metres for a long or short course, yards otherwise (the diving unit plays no part here).
    const bool metres = row.COURSE == QLatin1String("S") || row.COURSE == QLatin1String("L");
    cur.CurEventDistance = (QString::number(row.EVENTDIST) + (metres ? QStringLiteral("M") : QStringLiteral("Y"))).trimmed();
    cur.CurEventFormat = row.DESC.isEmpty() ? QStringLiteral(" ") : row.DESC.left(1);

    cur.CurFinalLanes = laneCount;
    cur.CurPrelimLanes = laneCount;
    const qsizetype slash = row.lanes.indexOf(QLatin1Char('/'));
    if (!isPrelimFinalFormat(cur.CurEventFormat)) {
        cur.CurFinalLanes = lanesOf(slash >= 0 ? row.lanes.left(slash) : row.lanes);
    } else if (slash >= 0) {
        cur.CurPrelimLanes = lanesOf(row.lanes.left(slash));
        cur.CurFinalLanes = lanesOf(row.lanes.mid(slash + 1));
        if (cur.CurPrelimLanes < 3 || cur.CurPrelimLanes > 12)
            cur.CurPrelimLanes = laneCount;
    }
    // No pool has 0 or more than 12 lanes: an empty or mistyped count must not reach seeding.
    if (cur.CurFinalLanes < 1 || cur.CurFinalLanes > 12)
        cur.CurFinalLanes = laneCount;

    cur.CurPrelimLetter = row.Prelims.left(1);
    cur.CurFinalLetter = row.finals.left(1);
    cur.CurEventIR = row.IR;
    const QString sex = row.EVENTSEX.trimmed();
    if (sex == QLatin1String("BOYS") || sex == QLatin1String("MENS"))
        cur.CurEventSex = QStringLiteral("M");
    else if (sex == QLatin1String("GIRLS") || sex == QLatin1String("WOMENS"))
        cur.CurEventSex = QStringLiteral("F");
    else
        cur.CurEventSex = QStringLiteral("X");
    cur.CurScored = row.score == QLatin1String("NO") ? 0 : -1;
    if (sequenceFormat == QLatin1String("H") || sequenceFormat == QLatin1String("P"))
        cur.CurSequenceFormat = sequenceFormat;
    return cur;
}

void GetEventData(qint16 eventNumber)
{
    CurrentEvent& cur = currentEvent();
    cur = CurrentEvent{};
    Database& db = meetDatabase();

    // The main row: sub code empty or "A"; the empty one first when both exist.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM events WHERE eventnum = ? AND %1 ORDER BY ifnull(trim(sub), '') COLLATE NOCASE")
            .arg(QLatin1String(MainRow)),
        {eventNumber});
    if (rs.eof())
        return;
    const EventDataRow row = eventDataRow(rs);
    rs.close();

    Recordset seq =
        db.openRecordset(QStringLiteral("SELECT FMT FROM allsequences WHERE evnum = ?"), {eventNumber});
    const QString fmt = seq.eof() ? QString() : textField(seq, "FMT");
    const MeetState& meet = meetState();
    cur = currentEventFromRow(row, fmt, meet.LaneCount, meet.MastersMeet != 0);
    undividedOutsideAgeGroupMeets(cur, meet);
}

std::unordered_map<qint16, CurrentEvent> AllEventData()
{
    Database& db = meetDatabase();
    const MeetState& meet = meetState();
    // Each event's first sequence format, in the order the single query finds it.
    std::unordered_map<qint16, QString> formats;
    for (Recordset seq = db.openRecordset(QStringLiteral(
             "SELECT evnum, FMT FROM allsequences WHERE typeof(evnum) = 'integer' ORDER BY rowid"));
         !seq.eof(); seq.moveNext()) {
        const qint64 ev = seq.field(0).toLongLong();
        if (ev >= std::numeric_limits<qint16>::min() && ev <= std::numeric_limits<qint16>::max())
            formats.try_emplace(static_cast<qint16>(ev), textField(seq, "FMT"));
    }
    std::unordered_map<qint16, CurrentEvent> events;
    std::vector<qint16> tied;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT *, ifnull(trim(sub), '') AS corvalen_main_key FROM events WHERE typeof(eventnum) = "
                       "'integer' AND %1 ORDER BY eventnum, ifnull(trim(sub), '') COLLATE NOCASE, rowid")
            .arg(QLatin1String(MainRow)));
    qint64 previous = std::numeric_limits<qint64>::min();
    QString previousKey;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 ev = rs.field(QStringLiteral("EVENTNUM")).toLongLong();
        if (ev < std::numeric_limits<qint16>::min() || ev > std::numeric_limits<qint16>::max())
            continue;
        const QString key = textField(rs, "corvalen_main_key");
        if (ev == previous) {
            // Two main rows alike in their sub code: which one the event's own query takes is its
            // business, so that event is read by it.
            if (key.compare(previousKey, Qt::CaseInsensitive) == 0)
                tied.push_back(static_cast<qint16>(ev));
            continue;
        }
        previous = ev;
        previousKey = key;
        const auto format = formats.find(static_cast<qint16>(ev));
        CurrentEvent cur =
            currentEventFromRow(eventDataRow(rs), format == formats.end() ? QString() : format->second,
                                meet.LaneCount, meet.MastersMeet != 0);
        undividedOutsideAgeGroupMeets(cur, meet);
        events.insert_or_assign(static_cast<qint16>(ev), cur);
    }
    rs.close();
    if (!tied.empty()) {
        const CurrentEvent kept = currentEvent();
        for (const qint16 ev : tied) {
            GetEventData(ev);
            events.insert_or_assign(ev, currentEvent());
        }
        currentEvent() = kept;
    }
    return events;
}
