#include "timing/racefiles.h"

#include "timing/daktronics.h"

namespace racefiles
{
namespace
{
QByteArray mid(const QByteArray& bytes, int position, int length) // position from 1
{
    if (position < 1 || position > bytes.size())
        return QByteArray();
    return bytes.mid(position - 1, length);
}

// A blank field counts as 0 (an empty box gives "000" or "00"); anything but digits is refused.
std::optional<int> digits(const QByteArray& field)
{
    const QByteArray t = field.trimmed();
    if (t.isEmpty())
        return 0;
    for (const char c : t)
        if (c < '0' || c > '9')
            return std::nullopt;
    return t.right(4).toInt();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int laneOfDigit(char c)
{
    return c == '0' ? 10 : c - '0';
}

// mm, ss, hh digits to "mm:ss.hh".
QString timeOf(const QByteArray& minutes, const QByteArray& seconds, const QByteArray& hundredths)
{
    return QString::fromLatin1(minutes + ":" + seconds + "." + hundredths);
}

const QString NoTime = QStringLiteral("00:00.00");
const QString NoLap = QString(8, QLatin1Char(' '));

// A lane's laps read as the heat reads a lane string: the final time (the last field) in front as
// the result field, then every lap as a split. A lane without a time stays empty; a lane of one lap
// is its final time alone, which leaves the swimmer's splits as they are.
QString withResultField(const QString& laps)
{
    if (laps.size() <= 8)
        return laps;
    return laps.right(8) + laps;
}

// A lane whose laps are counted by the heat's laps (a missed lap kept as a blank field): its final
// time is its time in the heat's last lap. A lane that missed only that one gets a blank result
// field and a blank last lap, so it shows no time and keeps its splits. A lane without any time
// stays empty.
QString lanePlacedByLaps(QStringList laps, int heatLaps)
{
    while (laps.size() < heatLaps)
        laps << NoLap;
    bool timed = false;
    for (const QString& lap : laps)
        timed = timed || lap != NoLap;
    if (!timed)
        return QString();
    const QString joined = laps.join(QString());
    if (laps.last() == NoLap)
        return NoLap + joined;
    return withResultField(joined);
}
} // namespace

std::optional<Family> familyOfType(const QString& typeCode)
{
    if (typeCode == QLatin1String("2"))
        return Family::Daktronic1000;
    if (typeCode == QLatin1String("3"))
        return Family::Omega;
    if (typeCode == QLatin1String("4"))
        return Family::Kyrotech;
    if (typeCode == QLatin1String("5"))
        return Family::TimeTech;
    return std::nullopt;
}

QString prefix(Family family)
{
    switch (family) {
    case Family::Daktronic1000:
        return QStringLiteral("DK");
    case Family::Omega:
        return QStringLiteral("OM");
    case Family::Kyrotech:
        return QStringLiteral("KT");
    case Family::TimeTech:
        return QStringLiteral("TT");
    }
    return QString();
}

QString fileName(Family family, bool prelims, int event, int heat)
{
    return prefix(family) + (prelims ? QLatin1Char('P') : QLatin1Char('F')) +
           (QStringLiteral("000") + QString::number(qAbs(event))).right(3) +
           (QStringLiteral("00") + QString::number(qAbs(heat))).right(2) + QStringLiteral(".QV");
}

std::optional<Accepted> accept(Family family, const QByteArray& text)
{
    QByteArray eventField;
    QByteArray heatField;
    switch (family) {
    case Family::Daktronic1000:
        if (!text.contains("LAP"))
            return std::nullopt;
        eventField = mid(text, 7, 3);
        heatField = mid(text, 16, 2);
        break;
    case Family::Omega:
        if (text.size() < 4 || (text.at(3) != '3' && text.at(3) != '5'))
            return std::nullopt;
        eventField = mid(text, 11, 3);
        heatField = mid(text, 14, 2);
        break;
    case Family::Kyrotech:
        if (text.size() <= 12)
            return std::nullopt;
        eventField = mid(text, 7, 3);
        heatField = mid(text, 10, 2);
        break;
    case Family::TimeTech:
        return std::nullopt;
    }
    const auto event = digits(eventField);
    const auto heat = digits(heatField);
    if (!event || !heat)
        return std::nullopt;
    return Accepted{*event, *heat};
}

namespace
{
// A header's event or heat field: digits only once trimmed, none blank.
std::optional<int> headerNumber(const QByteArray& field)
{
    return field.trimmed().isEmpty() ? std::nullopt : digits(field);
}

// The event and heat of a heat header that starts the line at `start` (0-based), at the family's
// positions; absent when that line is no header (a "LAP" block, a lane or time record).
std::optional<Accepted> headerAt(Family family, const QByteArray& text, qsizetype start)
{
    const QByteArray line = text.mid(start, 32);
    if (line.isEmpty() || isDigit(line.at(0)))
        return std::nullopt;
    std::optional<int> event;
    std::optional<int> heat;
    switch (family) {
    case Family::Daktronic1000:
        if (line.startsWith("LAP"))
            return std::nullopt;
        event = headerNumber(mid(line, 7, 3));
        heat = headerNumber(mid(line, 16, 2));
        break;
    case Family::Omega:
        // The kind mark is the acceptance rule's, not the header's: a rejected heat is cut off too.
        event = headerNumber(mid(line, 11, 3));
        heat = headerNumber(mid(line, 14, 2));
        break;
    case Family::Kyrotech:
        event = headerNumber(mid(line, 7, 3));
        heat = headerNumber(mid(line, 10, 2));
        break;
    case Family::TimeTech:
        return std::nullopt;
    }
    if (!event || !heat)
        return std::nullopt;
    return Accepted{*event, *heat};
}
// Where each Daktronic 1000 "LAP" block ends (0-based): before the first record whose first
// character is not a digit, or after the tenth record. A console that sends the next heat without a
// line end puts its header right there.
QList<qsizetype> lapBlockEnds(const QByteArray& text)
{
    QList<qsizetype> ends;
    for (qsizetype lap = text.indexOf("LAP"); lap >= 0;) {
        qsizetype p = lap + 19;
        for (int record = 0; record < 10 && p < text.size() && isDigit(text.at(p)); ++record)
            p += 13;
        p = qMin(p, text.size());
        ends << p;
        lap = text.indexOf("LAP", p);
    }
    return ends;
}
} // namespace

QList<QByteArray> cutHeats(Family family, const QByteArray& text)
{
    QList<qsizetype> cuts;
    if (family == Family::TimeTech) {
        for (qsizetype i = 1; i < text.size(); ++i)
            if (static_cast<quint8>(text.at(i)) == 160)
                cuts << i;
    } else {
        std::optional<Accepted> before;
        const QList<qsizetype> blockEnds = family == Family::Daktronic1000 ? lapBlockEnds(text) : QList<qsizetype>();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool lineStart = i == 0 || text.at(i - 1) == '\r' || text.at(i - 1) == '\n';
            if (!(lineStart || blockEnds.contains(i)) || text.at(i) == '\r' || text.at(i) == '\n')
                continue;
            const auto header = headerAt(family, text, i);
            if (!header)
                continue;
            if (before && (header->event != before->event || header->heat != before->heat))
                cuts << i;
            before = header;
        }
    }
    QList<QByteArray> heats;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        heats << text.mid(from, cut - from);
        from = cut;
    }
    heats << text.mid(from);
    return heats;
}

bool timeTechAcceptable(const QByteArray& text)
{
    return text.size() >= 10 && static_cast<quint8>(text.at(0)) == 160;
}

Lanes parseDaktronic1000(const QByteArray& text, bool& ok)
{
    // Each lane's laps by block: a lap without a time ("00:00.00", or no record in that block) keeps
    // its place as a blank split; the last block holds the final times.
    QList<QStringList> laps(11);
    qsizetype lap = text.indexOf("LAP");
    ok = lap >= 0;
    int blocks = 0;
    for (; lap >= 0; ++blocks) {
        qsizetype p = lap + 19; // 0-based position of the first lane record
        for (int record = 0; record < 10; ++record) {
            if (p >= text.size() || !isDigit(text.at(p)))
                break;
            const int lane = laneOfDigit(text.at(p));
            QString time = QString::fromLatin1(text.mid(p + 3, 8));
            if (time.size() == 8) {
                QStringList& fields = laps[lane];
                while (fields.size() < blocks)
                    fields << NoLap;
                if (time == NoTime) {
                    fields << NoLap;
                } else {
                    time = daktronics::blankLeadingZeros(time);
                    time[2] = QLatin1Char(':');
                    fields << time;
                }
            }
            p += 13;
        }
        lap = text.indexOf("LAP", qMin(p, text.size()));
    }
    Lanes lanes(11);
    for (int lane = 0; lane < laps.size(); ++lane)
        lanes[lane] = lanePlacedByLaps(laps.at(lane), blocks);
    return lanes;
}

Lanes parseOmega(const QByteArray& text)
{
    // A lane's laps are its lines in order, a line of dashes a lap without a time; the heat's last
    // lap is the most lines any lane carries.
    QList<QStringList> laps(11);
    qsizetype lf = text.indexOf('\n');
    while (lf >= 0) {
        const qsizetype p = lf + 1;
        if (p < text.size() && isDigit(text.at(p))) {
            const int lane = laneOfDigit(text.at(p));
            QString time = QString::fromLatin1(text.mid(p + 7, 8));
            if (time.size() >= 3)
                time[2] = QLatin1Char(':');
            if (!time.isEmpty())
                laps[lane] << (time.contains(QLatin1Char('-')) ? NoLap : time.rightJustified(8, QLatin1Char(' ')));
        }
        lf = text.indexOf('\n', p);
    }
    int heatLaps = 0;
    for (const QStringList& fields : laps)
        heatLaps = qMax(heatLaps, static_cast<int>(fields.size()));
    Lanes lanes(11);
    for (int lane = 0; lane < laps.size(); ++lane) {
        QStringList fields = laps.at(lane);
        // Several laps are splits, kept in the form a typed split has; a lone final keeps the
        // console's form.
        if (heatLaps > 1)
            for (QString& field : fields)
                field = daktronics::blankLeadingZeros(field);
        lanes[lane] = lanePlacedByLaps(fields, heatLaps);
    }
    return lanes;
}

Lanes parseKyrotech(const QByteArray& text)
{
    Lanes lanes(11);
    // Result run.
    qsizetype cr = text.indexOf('\r');
    while (cr >= 0 && text.mid(cr + 1, 2) == "01") {
        const QByteArray r = text.mid(cr + 3, 8);
        if (r.size() == 8) {
            const int lane = r.left(2).toInt();
            const QString time = timeOf(r.mid(2, 2), r.mid(4, 2), r.mid(6, 2));
            if (lane >= 1 && lane <= 10 && time != NoTime)
                lanes[lane] = daktronics::blankLeadingZeros(time);
        }
        cr += 11;
        if (cr >= text.size() || text.at(cr) != '\r')
            break;
    }
    // Split run: the first CR at or after position 14 whose record begins with "02".
    const auto recordBefore = [&text](qsizetype c) { return c >= 12 ? text.mid(c - 12, 12) : QByteArray(); };
    qsizetype c = text.indexOf('\r', 13);
    while (c >= 0 && !recordBefore(c).startsWith("02"))
        c = text.indexOf('\r', c + 1);
    while (c >= 0 && recordBefore(c).startsWith("02")) {
        const QByteArray r = recordBefore(c);
        const int lane = r.mid(2, 2).toInt();
        const QString time = timeOf(r.mid(6, 2), r.mid(8, 2), r.mid(10, 2));
        if (lane >= 1 && lane <= 10 && time != NoTime) {
            const QString field = daktronics::blankLeadingZeros(time);
            QString& entry = lanes[lane];
            if (field < entry.right(8))
                entry.insert(entry.size() - 8, field);
        }
        c = text.indexOf('\r', c + 1);
    }
    for (QString& lane : lanes)
        lane = withResultField(lane);
    return lanes;
}

Lanes parseTimeTech(const QByteArray& text)
{
    Lanes lanes(11);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = static_cast<quint8>(text.at(i));
        if (code < 161 || code > 168)
            continue;
        const QByteArray t = text.mid(i + 3, 6);
        if (t.size() < 6)
            continue;
        // A zero time is no time; a later record for the lane replaces an earlier one either way.
        const QString time = timeOf(t.mid(0, 2), t.mid(2, 2), t.mid(4, 2));
        lanes[code - 160] = time == NoTime ? QString() : daktronics::blankLeadingZeros(time);
    }
    return lanes;
}

Lanes parse(Family family, const QByteArray& text, bool& ok)
{
    ok = true;
    switch (family) {
    case Family::Daktronic1000:
        return parseDaktronic1000(text, ok);
    case Family::Omega:
        return parseOmega(text);
    case Family::Kyrotech:
        return parseKyrotech(text);
    case Family::TimeTech:
        return parseTimeTech(text);
    }
    return Lanes(11);
}
} // namespace racefiles
