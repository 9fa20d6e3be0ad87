/*
 * Builds the binary requests for a timing console and decodes its replies. Commands pass through
 * frame(), which puts a length word before them and a checksum after them. Replies have the same
 * outer shape, so declaredLength(), checksum() and byteAt() serve the validity tests as well as
 * the decoders. A race reply goes through parseRaceReply(), and primaryLanes() and backupLanes()
 * then lay out its lanes; both must get the same expected count, such as expectedValueCount()
 * gives, to divide the values alike. No state is kept between calls.
 */
#include "timing/colorado.h"

#include <cmath>

namespace colorado
{
namespace
{
// Going through quint8 keeps bytes above 127 from turning negative. A position outside the data
// reads as 0, so decoders can look at a short reply without a bounds test of their own.
int byteAt(const QByteArray& bytes, int position) // position from 1
{
    return position >= 1 && position <= bytes.size() ? static_cast<quint8>(bytes.at(position - 1)) : 0;
}

QString rightIn(const QString& text, int width)
{
    // Long text loses its right end, not its left.
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}
} // namespace

quint16 checksum(const QByteArray& bytes)
{
    long sum = 0;
    for (const char c : bytes)
        sum += static_cast<quint8>(c);
    long c = 65535 - sum;
    if (c < 0)
        c += 65536;
    // A sum beyond two wraps cannot be carried; keep the low 16 bits.
    return static_cast<quint16>(c & 0xFFFF);
}

QByteArray frame(const QByteArray& command)
{
    // The length counts the whole frame: two length bytes, the command and two checksum bytes. For
    // "W" it is 5; the bytes 5, 0 and 87 sum to 92, the checksum is 65535 - 92 = 65443, and the
    // frame ends in 163, 255.
    const int length = 4 + static_cast<int>(command.size());
    QByteArray f;
    f.append(static_cast<char>(length & 0xFF));
    f.append(static_cast<char>((length >> 8) & 0xFF));
    f.append(command);
    const quint16 c = checksum(f);
    f.append(static_cast<char>(c & 0xFF));
    f.append(static_cast<char>(c >> 8));
    return f;
}

QByteArray raceRequest(int race)
{
    QByteArray command("SSBIR");
    // Low byte first: race 300 is sent as 44, 1.
    command.append(static_cast<char>(race & 0xFF));
    command.append(static_cast<char>((race >> 8) & 0xFF));
    return frame(command);
}

QByteArray eventHeatRequest(int heat, int event)
{
    QByteArray command("SSBIE");
    // The heat goes before the event, and each has one byte, so 255 is the largest value that
    // fits. The parameters follow the same order, unlike those of eventHeatTraceName().
    command.append(static_cast<char>(heat & 0xFF));
    command.append(static_cast<char>(event & 0xFF));
    return frame(command);
}

QByteArray versionRequest()
{
    return frame("W");
}
QByteArray dateRequest()
{
    return frame("T");
}
QByteArray nextMeetRequest()
{
    return frame("M+");
}
QByteArray previousMeetRequest()
{
    return frame("M-");
}

int declaredLength(const QByteArray& reply)
{
    if (reply.size() < 2)
        return 0;
    return byteAt(reply, 1) + 256 * byteAt(reply, 2);
}

bool replyValid(const QByteArray& reply)
{
    if (reply.size() <= 5)
        return false;
    const int length = declaredLength(reply);
    // Bytes after the declared length are tolerated and left out of the checksum; replyComplete()
    // is the stricter test that wants the exact size.
    if (length <= 6 || reply.size() < length)
        return false;
    const quint16 c = checksum(reply.left(length - 2));
    return byteAt(reply, length - 1) == (c & 0xFF) && byteAt(reply, length) == (c >> 8);
}

QString versionText(const QByteArray& reply)
{
    const int length = declaredLength(reply);
    const int end = qMin<int>(length - 2, reply.size()); // last byte before the checksum
    QString text;
    // Starts after the length word and ends at a zero byte or before the checksum, whichever comes
    // first.
    for (int p = 3; p <= end; ++p) {
        const int b = byteAt(reply, p);
        if (b == 0)
            break;
        text.append(QChar(b));
    }
    return text;
}

QString meetOnLine(const QByteArray& reply)
{
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // With bytes 10 to 15 holding 5, 8, 0, 6, 9 and 4 the line reads " Meet on: 6/9/04,
    // time:08:05".
    return QStringLiteral(" Meet on: ") + QString::number(byteAt(reply, 13)) + QLatin1Char('/') +
           QString::number(byteAt(reply, 14)) + QLatin1Char('/') + two(byteAt(reply, 15)) +
           QStringLiteral(", time:") + two(byteAt(reply, 11)) + QLatin1Char(':') + two(byteAt(reply, 10));
}

bool onLatestMeet(const QByteArray& reply)
{
    // Compares with the character '3', not the number 3.
    return reply.size() >= 3 && reply.at(2) == '3';
}

QString timeText(quint32 thousandths)
{
    QString text;
    if (thousandths > 59999) {
        const quint32 minutes = thousandths / 60000;
        const quint32 rest = thousandths - 60000 * minutes;
        text = QString::number(minutes) + QLatin1Char(':') +
               QStringLiteral("%1.%2")
                   .arg(rest / 1000, 2, 10, QLatin1Char('0'))
                   .arg(rest % 1000, 3, 10, QLatin1Char('0'));
    } else {
        text = QLatin1Char(':') + QStringLiteral("%1.%2")
                                      .arg(thousandths / 1000, 2, 10, QLatin1Char('0'))
                                      .arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
    }
    // Nine characters with three decimals are cut to eight, which drops the thousandths without
    // rounding: 65439 gives "1:05.439", then " 1:05.439", then " 1:05.43". Times under ten
    // thousandths thus show as zero and become blanks below.
    text = rightIn(text, 9).left(8);
    if (text == QLatin1String("  :00.00"))
        return QString(8, QLatin1Char(' '));
    return text;
}

int expectedValueCount(double distance, double poolLength)
{
    // Written as a negation so that a NaN length is turned away along with zero and negative ones.
    if (!(poolLength > 0))
        return 0;
    // One value per two pool lengths: 200 in a 50 pool gives 2. A half goes to the even neighbour,
    // so 50 in a 50 pool gives 0 and 150 gives 2.
    const double value = distance / poolLength / 2.0;
    return static_cast<int>(std::nearbyint(value)); // halves to even under the default rounding
}

std::optional<RaceReply> parseRaceReply(const QByteArray& reply)
{
    if (!replyValid(reply))
        return std::nullopt;
    const int length = declaredLength(reply);
    // The header fields read below reach position 18, and a frame of 20 has its checksum at 19 and
    // 20.
    if (length < 20)
        return std::nullopt;
    RaceReply r;
    r.event = byteAt(reply, 3);
    r.heat = byteAt(reply, 4);
    r.race = byteAt(reply, 7) + 256 * byteAt(reply, 8);
    r.laneCount = byteAt(reply, 17);
    r.valueCount = byteAt(reply, 18);
    // One status byte and four bytes per value. Eight lanes of six values take 8 * 25 = 200 bytes
    // from position 50 to 249, so the declared length must be at least 251.
    const int recordSize = 1 + 4 * r.valueCount;
    // The lane records must lie inside the frame, before its checksum.
    if (r.laneCount > 0 && 49 + r.laneCount * recordSize > length - 2)
        return std::nullopt;
    int p = 50;
    for (int lane = 0; lane < r.laneCount; ++lane) {
        LaneRecord record;
        record.status = static_cast<quint8>(byteAt(reply, p));
        for (int k = 0; k < r.valueCount; ++k) {
            const int q = p + 1 + 4 * k;
            // Four bytes, lowest first. The cast comes before the shift because a set top bit
            // shifted by 24 would not fit in a signed int.
            record.values.append(static_cast<quint32>(byteAt(reply, q)) |
                                 (static_cast<quint32>(byteAt(reply, q + 1)) << 8) |
                                 (static_cast<quint32>(byteAt(reply, q + 2)) << 16) |
                                 (static_cast<quint32>(byteAt(reply, q + 3)) << 24));
        }
        r.lanes.append(record);
        p += recordSize;
    }
    return r;
}

namespace
{
QString statusField(quint8 status)
{
    if (status == 255)
        return QStringLiteral("   DQ   ");
    // 48 is the character '0', so both the number and the digit zero give "NS". The three forms
    // are eight characters wide, like a time field.
    if (status == 0 || status == 48)
        return QStringLiteral("    NS  ");
    return QString(QChar(status)) + QString(7, QLatin1Char(' '));
}
} // namespace

QStringList primaryLanes(const RaceReply& reply, int expected)
{
    QStringList lanes(13);
    // With four values more than expected, the places are fixed: the leading ones belong here and
    // the next three to backupLanes(). For expected 2 and six values, indexes 0 and 1 are primary,
    // 2 to 4 are backups and 5 is not shown.
    const bool fixed = reply.valueCount == expected + 4;
    for (int i = 0; i < reply.lanes.size() && i < 12; ++i) {
        const LaneRecord& record = reply.lanes.at(i);
        QString text = statusField(record.status);
        if (fixed) {
            for (int k = 0; k < reply.valueCount - 4; ++k)
                text += timeText(record.values.at(k));
        } else {
            qint64 p = 0;
            for (const quint32 t : record.values) {
                // Otherwise the gaps decide. From 30000, 62000, 62010, 62020 the first two are
                // taken, being more than 10000 apart, and the gap of 10 ends the lane. The signed
                // difference keeps a smaller later value from wrapping round to a huge gap.
                const qint64 d = static_cast<qint64>(t) - p;
                if (t > 0 && d > 10000) {
                    text += timeText(t);
                    p = t;
                } else if (t > 0 && d < 10000) {
                    break;
                }
            }
        }
        lanes[i + 1] = text;
    }
    return lanes;
}

QStringList backupLanes(const RaceReply& reply, int expected)
{
    QStringList lanes(13);
    // Eight blanks stand where primaryLanes() has the status, so the time columns of both lists
    // line up. Lanes absent from the reply keep them too.
    for (int lane = 1; lane <= 12; ++lane)
        lanes[lane] = QString(8, QLatin1Char(' '));
    const bool fixed = reply.valueCount == expected + 4;
    for (int i = 0; i < reply.lanes.size() && i < 12; ++i) {
        const LaneRecord& record = reply.lanes.at(i);
        QString& text = lanes[i + 1];
        if (fixed) {
            // k counts from 1 here, hence at(k - 1); the range test matters when valueCount is
            // below 4.
            for (int k = reply.valueCount - 3; k <= reply.valueCount - 1; ++k) {
                const quint32 t = k >= 1 && k <= record.values.size() ? record.values.at(k - 1) : 0;
                text += t > 0 ? timeText(t) : QString(8, QLatin1Char(' '));
            }
        } else {
            qint64 p = 0;
            for (const quint32 t : record.values) {
                if (t == 0)
                    continue;
                // The counterpart of the gap rule in primaryLanes(): of 30000, 62000, 62010, 62020
                // the last two are backups. Here p moves on with each nonzero value, so closeness
                // is measured to the direct predecessor.
                if (static_cast<qint64>(t) - p < 10000)
                    text += timeText(t);
                p = t;
            }
        }
    }
    return lanes;
}

QByteArray traceText(const QByteArray& reply)
{
    QByteArray text;
    for (const char c : reply)
        text += QByteArray::number(static_cast<quint8>(c)) + "\r\n";
    return text;
}

QString raceTraceName(int race)
{
    // The number is padded with spaces, not zeros: race 7 gives "CTS  7.txt".
    return QStringLiteral("CTS%1.txt").arg(race, 3);
}

QString eventHeatTraceName(int event, int heat)
{
    return QStringLiteral("CTS%1%2.txt").arg(event, 3).arg(heat, 3);
}

bool replyComplete(const QByteArray& reply, int minimum)
{
    const int n = static_cast<int>(reply.size());
    // A declared length short of or beyond the received size fails, so this can tell a reply still
    // arriving from a finished one.
    if (n < minimum || n < 4 || declaredLength(reply) != n)
        return false;
    const quint16 c = checksum(reply.left(n - 2));
    return byteAt(reply, n - 1) == (c & 0xFF) && byteAt(reply, n) == (c >> 8);
}

QByteArray meetListRequest(int slot)
{
    QByteArray command("Rs");
    command.append(static_cast<char>(slot));
    return frame(command);
}

QString meetListName(const QByteArray& reply)
{
    // Drops the two checksum bytes. The name then begins at the fourth byte and runs to a zero
    // byte, or to the end when there is none.
    const QByteArray body = reply.left(qMax<qsizetype>(0, reply.size() - 2));
    if (body.size() < 4)
        return QString();
    QByteArray name = body.mid(3);
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    return QString::fromLatin1(name);
}

namespace
{
QByteArray zeroFilled(const QByteArray& text, int width)
{
    QByteArray f = text.left(width);
    f.append(QByteArray(width - f.size(), '\0'));
    return f;
}
void addWord(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}
} // namespace

QByteArray meetNameFrame(int slot, const QByteArray& name)
{
    QByteArray command("Is");
    command.append(static_cast<char>(slot));
    // The name is cut or zero-filled to 20 bytes, and the extra zero ends it even when all 20 are
    // used.
    command.append(zeroFilled(name, 20));
    command.append('\0');
    return frame(command);
}

QByteArray textFrame(int table, int entry, const QByteArray& text)
{
    QByteArray command("It");
    command.append(static_cast<char>(table));
    command.append(static_cast<char>(entry));
    // Cutting at 15 before filling to 16 leaves room for at least one closing zero.
    command.append(zeroFilled(text.left(15), 16));
    return frame(command);
}

QByteArray eventFrame(int slot, const EventCodes& codes)
{
    QByteArray command("Iu");
    command.append(static_cast<char>(slot));
    addWord(command, codes.event);
    addWord(command, codes.distance);
    command.append(static_cast<char>(codes.gender));
    command.append(static_cast<char>(codes.ageGroup));
    command.append(static_cast<char>(codes.stroke));
    // The relay mark is a byte of its own with the value 16, separate from the stroke code.
    command.append(static_cast<char>(codes.relay ? 16 : 0));
    command.append(QByteArray(2, '\0'));
    return frame(command);
}

QByteArray blankEventFrame(int slot, int event)
{
    QByteArray command("Iu");
    command.append(static_cast<char>(slot));
    addWord(command, event);
    // Eight zeros stand for distance, gender, age group, stroke, relay and the two fillers of
    // eventFrame(), so both frames have the same length of 17.
    command.append(QByteArray(8, '\0'));
    return frame(command);
}

QByteArray closingFrame(int slot)
{
    QByteArray command("Ir");
    command.append(static_cast<char>(slot));
    return frame(command);
}

QStringList genderTexts()
{
    // The index is the code that genderCode() returns, so the order must not change.
    return {QString(),
            QStringLiteral("Mens"),
            QStringLiteral("Womens"),
            QStringLiteral("Boys"),
            QStringLiteral("Girls"),
            QStringLiteral("Mixed"),
            QStringLiteral("Masters"),
            QString(),
            QString(),
            QString(),
            QString()};
}

QStringList strokeTexts()
{
    return {QString(),
            QStringLiteral("Freestyle"),
            QStringLiteral("Backstroke"),
            QStringLiteral("Breaststroke"),
            QStringLiteral("Butterfly"),
            QStringLiteral("IM"),
            QStringLiteral("Medley"),
            QStringLiteral("Relay"),
            QStringLiteral("1M Diving"),
            QStringLiteral("3M Diving"),
            QStringLiteral("Platform Diving")};
}

int genderCode(const QString& eventSex)
{
    const QString sex = eventSex.toUpper();
    const QStringList names = genderTexts();
    // Runs downwards because "WOMENS" contains "MENS": testing 1 first would report women's events
    // as men's.
    for (int g = 6; g >= 1; --g)
        if (sex.contains(names.at(g).toUpper()))
            return g;
    return 7;
}

int strokeCode(const QString& strokeName)
{
    const QString stroke = strokeName.trimmed().toUpper();
    // Comes before the loop, where "Individual Medley" would match "MEDLEY" and give 15. 14 is the
    // code the loop gives for "IM", 9 + 5.
    if (stroke.contains(QLatin1String("INDIVIDUAL")))
        return 14;
    if (stroke.contains(QLatin1String("DIVING")))
        return 17;
    const QStringList names = strokeTexts();
    // The first match wins, so "Freestyle Relay" gives 10 and "Medley Relay" 15; 16 is left for a
    // relay naming no earlier stroke.
    for (int k = 1; k <= 7; ++k)
        if (stroke.contains(names.at(k).toUpper()))
            return 9 + k;
    return 1;
}

int replyCode(const QByteArray& reply)
{
    // A reply shorter than three bytes gives 0.
    return byteAt(reply, 3);
}
} // namespace colorado
