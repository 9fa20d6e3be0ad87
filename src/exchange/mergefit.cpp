#include "exchange/mergefit.h"

#include "exchange/mergefile.h"
#include "exchange/sdifwriter.h"
#include "platform/db/database.h"
#include "platform/val.h"

#include <QHash>

#include <algorithm>

namespace
{
QString col(const MergeLine& l, int first, int width)
{
    return mergeColumns(l.text, first, width);
}

// An age code half as a number: "UN", "OV", blanks and 109 (no upper bound) all read 0.
int agePartValue(const QString& part)
{
    const int v = int(Val(part.trimmed()));
    return v == 109 ? 0 : v;
}

QPair<int, int> ageCode(const QString& code)
{
    return {agePartValue(code.left(2)), agePartValue(code.mid(2, 2))};
}

// What a record says of its event, and what this meet's event of that number is.
struct EventCodes {
    bool relay = false;
    QString stroke; // "1".."7", "H" for diving
    int distance = 0;
    QList<QPair<int, int>> ages; // the event's own, then its sub groups'
    QString sex;                 // "M", "F" or "X"
};

class MeetEventCodes
{
public:
    MeetEventCodes(const QStringList& lines, Database& db) : m_lines(lines), m_db(db) {}

    bool exists(int e) const { return e >= 1 && e < m_lines.size() && !m_lines.at(e).trimmed().isEmpty(); }

    const EventCodes& of(int e)
    {
        auto it = m_codes.find(e);
        if (it != m_codes.end())
            return *it;
        const QString line = m_lines.at(e).leftJustified(65);
        EventCodes c;
        c.relay = line.mid(49, 1) == QLatin1String("R");
        c.stroke = line.mid(20, 20).contains(QLatin1String("DIVING"))
                       ? QStringLiteral("H")
                       : sdif::strokeCode(line.mid(20, 20), c.relay);
        c.distance = int(Val(line.mid(15, 4)));
        c.ages << ageCode(sdif::agePart(line.mid(9, 2), "UN", false) +
                          sdif::agePart(line.mid(12, 2), "OV", false));
        Recordset subs = m_db.openRecordset(
            QStringLiteral("SELECT SubAgeGroup, Sublow, Subhigh FROM events WHERE EVENTNUM = ? AND "
                           "trim(ifnull(SUB, '')) <> '' ORDER BY rowid"),
            {e});
        for (; !subs.eof(); subs.moveNext()) {
            const bool ranged = !subs.field(0).toString().trimmed().isEmpty();
            c.ages << (ranged ? ageCode(sdif::agePart(subs.field(1).toString(), "UN", false) +
                                        sdif::agePart(subs.field(2).toString(), "OV", true))
                              : QPair<int, int>(0, 0));
        }
        c.sex = sdif::eventSexCode(line.left(10));
        return *m_codes.insert(e, c);
    }

private:
    const QStringList& m_lines;
    Database& m_db;
    QHash<int, EventCodes> m_codes;
};

// One D0 or E0 record's codes, at the columns of its kind.
struct RecordCodes {
    int line = 0;
    int event = 0;
    EventCodes codes;
};

RecordCodes recordCodes(const MergeLine& l)
{
    RecordCodes r;
    r.line = l.number;
    const bool relay = l.type() == QLatin1String("E0");
    // D0: sex 67, distance 68-71, stroke 72, number 73-76, age 77-80; E0: 21, 22-25, 26, 27-30, 31-34.
    const int sex = relay ? 21 : 67;
    r.event = mergeEventNumber(col(l, sex + 6, 4));
    r.codes.relay = relay;
    r.codes.sex = col(l, sex, 1).toUpper();
    r.codes.distance = int(Val(col(l, sex + 1, 4)));
    r.codes.stroke = col(l, sex + 5, 1).toUpper();
    r.codes.ages << ageCode(col(l, sex + 10, 4).toUpper());
    return r;
}

bool fits(const EventCodes& record, const EventCodes& event)
{
    return record.relay == event.relay && record.stroke == event.stroke &&
           record.distance == event.distance && event.ages.contains(record.ages.value(0));
}
} // namespace

MergeRefusals refusedMergeRecords(const MergeFileContents& file, const QStringList& eventLines, Database& db)
{
    MeetEventCodes meet(eventLines, db);
    QHash<int, QList<int>> linesOf; // event number -> its records' lines
    QSet<int> ownSex;               // event numbers of which a record carries the event's own sex code
    QSet<int> refusedEvents;
    MergeRefusals out;
    const auto judge = [&](const MergeLine& l) {
        const RecordCodes r = recordCodes(l);
        if (!meet.exists(r.event))
            return;
        const EventCodes& event = meet.of(r.event);
        linesOf[r.event] << r.line;
        if (r.codes.sex == event.sex)
            ownSex.insert(r.event);
        if (!fits(r.codes, event)) {
            out.lines.insert(r.line);
            refusedEvents.insert(r.event);
        }
    };
    for (const MergeBlock& b : file.blocks) {
        for (const MergeLine& l : b.individual)
            if (l.type() == QLatin1String("D0") && col(l, 89, 1) != QLatin1String("&"))
                judge(l);
        for (const MergeLine& l : b.relay)
            if (l.type() == QLatin1String("E0"))
                judge(l);
    }
    for (auto it = linesOf.cbegin(); it != linesOf.cend(); ++it)
        if (!ownSex.contains(it.key())) {
            refusedEvents.insert(it.key());
            for (const int line : it.value())
                out.lines.insert(line);
        }
    out.events = QList<int>(refusedEvents.begin(), refusedEvents.end());
    std::sort(out.events.begin(), out.events.end());
    return out;
}

QString notThisMeetsEventsText(const QList<int>& events)
{
    QStringList numbers;
    for (const int e : events)
        numbers << QString::number(e);
    return QString::fromLatin1(mergemsg::NotThisMeetsEvents).arg(numbers.join(QStringLiteral(", ")));
}
