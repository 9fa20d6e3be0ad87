/*
 * Builds the requests and uploads for a Daktronics 6000 or 2000 console and takes its replies
 * apart, with functions that keep nothing between calls. Outgoing data goes through frame, which
 * adds header and check digits; lineupAnswer lays out its own frame by fixed positions. For a race
 * answer the caller starts with emptyLanes, passes the blocks in order to parse6000 or parse2000,
 * and calls the matching finish function after the last one. For an upload, event lines become
 * fixed-width records that message6000 or block2000 wraps. The parsers do not test check digits;
 * that is left to frameValid.
 */
#include "timing/daktronics.h"

#include "common/texthelpers.h"
#include "platform/textrules.h"
#include "platform/val.h"

#include <algorithm>
#include <span>
#include <utility>

namespace daktronics
{
namespace
{
// A position outside the bytes gives an empty array and a length past the end is shortened, so a
// cut-off reply can be read without a bounds test.
QByteArray mid(const QByteArray& bytes, int position, int length) // position from 1
{
    if (position < 1 || position > bytes.size())
        return QByteArray();
    return bytes.mid(position - 1, length);
}

int number(const QByteArray& bytes)
{
    return ValInt(QString::fromLatin1(bytes));
}

QByteArray padded(int value, int width)
{
    // Only the last `width` digits are kept: 7 in width 3 is "007", but 1234 becomes "234".
    return (QByteArray(width, '0') + QByteArray::number(value)).right(width);
}

// True when an EOT lies in the 4 characters at `position`, or the block ends there.
bool recordsEnd(const QByteArray& block, int position)
{
    if (position + 3 > block.size())
        return true;
    // A frame's tail is four characters (EOT, two check digits, ETB), so a position that falls on
    // it is not read as another record.
    return mid(block, position, 4).contains(EOT);
}
} // namespace

QByteArray checkDigits(const QByteArray& bytes)
{
    int sum = 0;
    // The cast keeps bytes above 127 from being added as negative numbers where char is signed.
    for (const char c : bytes)
        sum += static_cast<quint8>(c);
    // A sum of 266 leaves 10, which becomes "0A"; frameValid compares the text exactly, so case
    // and leading zero matter.
    return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

QByteArray frame(const QByteArray& code, const QByteArray& data, char kind)
{
    // SYN, kind, seven zeros and SOH fill positions 1-10, which puts the code at 11-13 and the
    // data from 14 on, where the reading functions look.
    QByteArray f;
    f.append(SYN);
    f.append(kind);
    f.append("0000000");
    f.append(SOH);
    f.append(code);
    f.append(data);
    f.append(EOT);
    // Taken after the EOT is added and before ETB, because the sum includes the first and not the
    // second; mid(1) leaves out SYN.
    f.append(checkDigits(f.mid(1)));
    f.append(ETB);
    return f;
}

bool frameValid(const QByteArray& reply)
{
    if (reply.size() <= 4)
        return false;
    const qsizetype eot = reply.indexOf(EOT);
    if (eot < 1)
        return false;
    // eot counts from 0, so mid(1, eot) runs from the second byte through the EOT itself. A reply
    // cut off right after the EOT has no two digits to compare and fails.
    return reply.mid(eot + 1, 2) == checkDigits(reply.mid(1, eot));
}

QByteArray code(const QByteArray& reply)
{
    return mid(reply, 11, 3);
}
QByteArray status(const QByteArray& reply)
{
    return mid(reply, 14, 2);
}
QByteArray blockNumber(const QByteArray& block)
{
    return mid(block, 11, 3);
}
QByteArray lastBlockNumber(const QByteArray& block)
{
    return mid(block, 14, 3);
}

bool moreBlocks(const QByteArray& latest)
{
    // Compared as text, which follows numeric order as long as both are zero-padded to three
    // digits: "009" is before "010". A block too short for either number gives false.
    return blockNumber(latest) < lastBlockNumber(latest);
}

int blockCount(int first, int last)
{
    // From an odd first number every block counts, so 1 to 4 is 4 blocks; from an even one every
    // second block does, so 2 to 6 is 3.
    return first % 2 != 0 ? last - first + 1 : (last - first) / 2 + 1;
}

QByteArray raceData(const QByteArray& consoleFile, int race)
{
    return consoleFile + padded(race, 4);
}

QByteArray heatData6000(const QByteArray& consoleFile, int event, const QString& heat)
{
    return consoleFile + padded(event, 3) + ("00" + heat.trimmed().toLatin1()).right(2);
}

QByteArray heatData2000(const QByteArray& consoleFile, int event, const QString& heat, const QString& round)
{
    // Event 12, heat "3" and round "F" add "012 03F" to the file name; the 6000 form has neither
    // the blank nor the round.
    return consoleFile + padded(event, 3) + " " + ("00" + heat.trimmed().toLatin1()).right(2) +
           round.toLatin1();
}

QString blankLeadingZeros(QString field)
{
    if (field.startsWith(QLatin1Char('0')))
        field[0] = QLatin1Char(' ');
    // The second zero goes only when the first place is blank, so "10:05.10" keeps its minutes.
    if (field.size() > 1 && field.at(0) == QLatin1Char(' ') && field.at(1) == QLatin1Char('0'))
        field[1] = QLatin1Char(' ');
    return field;
}

Lanes emptyLanes()
{
    // Thirteen entries make the lane number the index; the parsers write up to index 12 without
    // testing the list's size.
    return Lanes(13);
}

void parse6000(const QByteArray& block, Lanes& lanes)
{
    if (block.size() < 70)
        return;
    for (int p = 34; !recordsEnd(block, p); p += 9) {
        // Position 34 gives lane 1 and 43 gives lane 2; 142 would give 13 and ends the loop.
        const int lane = (p - 25) / 9;
        if (lane > 12)
            break;
        const QString field = blankLeadingZeros(QString::fromLatin1(mid(block, p, 8)));
        // An all-zero time looks like this once blanked. Skipping it leaves a lane with no other
        // time without a ".", which finish6000 relies on.
        if (field != QLatin1String("  :00.00"))
            lanes[lane] += field;
    }
}

void parse2000(const QByteArray& block, bool firstPass, bool firstBlock, Lanes& lanes)
{
    if (block.size() < 70)
        return;
    const int step = firstPass ? 10 : 9;
    for (int p = 38; !recordsEnd(block, p); p += step) {
        // Either step must start at lane 1: (38 - 28) / 10 and (38 - 29) / 9 are both 1, and the
        // next record, at 48 or 47, gives 2.
        const int lane = firstPass ? (p - 28) / 10 : (p - 29) / 9;
        if (lane > 12)
            break;
        QString field = blankLeadingZeros(QString::fromLatin1(mid(block, p, 8)));
        // Unlike on the 6000, a zero time keeps its eight columns as blanks, so later times stay
        // aligned between lanes.
        if (field == QLatin1String("  :00.00"))
            field = QString(8, QLatin1Char(' '));
        // The flag field is added once, ahead of the lane's first time. Its "Q" keeps finish2000
        // from overwriting a disqualified lane that has no time.
        if (firstBlock) {
            const QByteArray flag = mid(block, p + 9, 1);
            const bool dq = flag == "Q" || flag == "D";
            field.prepend(dq ? QStringLiteral("   DQ   ") : QString(8, QLatin1Char(' ')));
        }
        lanes[lane] += field;
    }
}

// Belongs after the last block: the mark replaces the lane's whole text, and a block parsed later
// would append its times behind it.
void finish6000(Lanes& lanes)
{
    for (int lane = 1; lane <= 12 && lane < lanes.size(); ++lane)
        if (!lanes[lane].contains(QLatin1Char('.')))
            lanes[lane] = QStringLiteral("   SCR  ");
}

void finish2000(Lanes& lanes)
{
    for (int lane = 1; lane <= 12 && lane < lanes.size(); ++lane)
        if (!lanes[lane].contains(QLatin1Char('.')) && !lanes[lane].contains(QLatin1Char('Q')))
            lanes[lane] = QStringLiteral("   NS   ");
}

int longestLane(const Lanes& lanes)
{
    int longest = 0;
    for (int lane = 1; lane <= 12 && lane < lanes.size(); ++lane)
        longest = std::max(longest, static_cast<int>(lanes[lane].size()));
    return longest;
}

int race2000(const QByteArray& block)
{
    return number(mid(block, 27, 4));
}
int event2000(const QByteArray& block)
{
    return number(mid(block, 31, 3));
}
int heat2000(const QByteArray& block)
{
    return number(mid(block, 35, 2));
}

QByteArray captureHead(int race, int event, int heat)
{
    // Values are cut as well as padded, so the head has 15 characters: race 7, event 12, heat 3
    // give "R7   E12  H3   ".
    const auto field = [](int v) { return QByteArray::number(v).leftJustified(4, ' ', true); };
    return "R" + field(race) + "E" + field(event) + "H" + field(heat);
}

QString traceName(int event, int race, int heat, int replyNumber, int pass)
{
    const auto field = [](int v) { return QString::number(v).leftJustified(3, QLatin1Char(' '), true); };
    // Event comes before race here, the reverse of captureHead: event 12, race 5, heat 3, reply 1,
    // pass 2 give "DAK12 5  3  1  2.txt".
    return QStringLiteral("DAK") + field(event) + field(race) + field(heat) + field(replyNumber) +
           QString::number(pass) + QStringLiteral(".txt");
}

LineupRequest parseLineupRequest(const QByteArray& request)
{
    // The added blanks give at(0) below a character to read when the request stops short of its
    // letter.
    const QByteArray text = request + QByteArray(20, ' ');
    LineupRequest r;
    if (mid(text, 11, 3) != "171")
        return r;
    r.event = number(mid(text, 14, 3));
    r.heat = number(mid(text, 18, 2));
    r.letter = QLatin1Char(mid(text, 20, 1).at(0));
    const bool flag = Val(QString::fromLatin1(mid(text, 21, 1))) == 1;
    // Event and heat are filled in even when this is false, so a caller has to look at valid
    // before using them.
    r.valid = flag && r.event >= 1 && r.heat >= 1;
    return r;
}

QByteArray lineupRecord(const LineupEntry& entry)
{
    // Names are cleaned before they are framed: an ETB or EOT inside one would end the frame early.
    const QString last = BlankControlCharacters(entry.last).trimmed();
    const QString first = BlankControlCharacters(entry.first).trimmed();
    // Up to 13 letters leave room for the initial and the point in 15 columns ("J.SMITH"); a
    // longer name is cut to 15 and stands alone.
    QString name = last.size() <= 13 ? first.left(1) + QLatin1Char('.') + last : last.left(15);
    QByteArray record = name.toUpper().toLatin1().leftJustified(15, ' ', true);
    record += BlankControlCharacters(entry.initials.left(5)).toUpper().toLatin1().leftJustified(5, ' ', true);
    record += QByteArray::number(entry.lane).rightJustified(2, ' ', true);
    // 15 + 5 + 2 + 14 make the 36 characters by which lineupAnswer steps.
    record += QByteArray(14, ' ');
    return record;
}

QByteArray lineupAnswer(int event, int heat, QChar kind, QVector<LineupEntry> entries)
{
    // The loop below only moves forward, so an entry behind a higher lane would be dropped. Stable
    // sorting lets the first of two entries in one lane win.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LineupEntry& a, const LineupEntry& b) { return a.lane < b.lane; });
    // Exactly a full frame: ten records of 36 from position 235 end at 594, then come EOT, two
    // check digits and ETB.
    QByteArray text(598, ' ');
    const auto put = [&text](int position, const QByteArray& bytes) {
        text.replace(position - 1, bytes.size(), bytes);
    };
    put(1, QByteArray(1, SYN) + "0" + "0000000" + QByteArray(1, SOH) + "004" + "0" + "1" + "00009" +
               QByteArray(1, STX));
    put(112, QByteArray::number(event).rightJustified(3, ' ', true));
    put(116, QByteArray::number(heat).rightJustified(2, ' ', true));
    put(138, QByteArray(1, kind.toLatin1()));
    int position = 235;
    int counter = 0;
    for (const LineupEntry& entry : entries) {
        // The frame has ten lane slots, one entry each.
        if (entry.lane < 1 || entry.lane > 10 || entry.lane <= counter)
            continue;
        ++counter;
        // Empty lanes before this one get blank records. With entries in lanes 2 and 4, lane 2
        // stands at 271, lane 3 is blank at 307 and lane 4 stands at 343.
        while (counter < entry.lane) {
            put(position, QByteArray(36, ' '));
            position += 36;
            ++counter;
        }
        put(position, lineupRecord(entry));
        position += 36;
    }
    put(position, QByteArray(1, EOT));
    // position counts from 1, so this covers position 2 through the EOT just written. Lanes after
    // the last entry get no record; without entries the frame has 238 characters.
    put(position + 1, checkDigits(text.mid(1, position - 1)));
    put(position + 3, QByteArray(1, ETB));
    return text.left(position + 3);
}

QByteArray DakChecksum(const QByteArray& throughEot)
{
    return checkDigits(throughEot.mid(1));
}

bool DakReplyValid(const QByteArray& reply)
{
    return frameValid(reply);
}

QByteArray testRequest()
{
    return frame("200");
}

QByteArray meetListRequest()
{
    return frame("207");
}

QList<QByteArray> meetFileNames(const QByteArray& reply, int width)
{
    QList<QByteArray> names;
    const qsizetype eot = reply.indexOf(EOT);
    // Cutting at the EOT keeps the check digits from being read as part of a name.
    const QByteArray data = eot < 0 ? reply : reply.left(eot);
    const int count = number(mid(data, 14, 2));
    for (int k = 0; k < count; ++k) {
        const int at = 16 + k * width;
        // A count larger than the data holds stops at the last whole name.
        if (at + width - 1 > data.size())
            break;
        names << mid(data, at, width);
    }
    return names;
}

namespace
{
QString item(const QString& display, const QByteArray& name)
{
    // Padding and cutting to 30 puts the name at column 31 whatever the display text.
    return display.leftJustified(30, QLatin1Char(' '), true) + QString::fromLatin1(name);
}
QString chars(const QByteArray& name, int position, int length)
{
    return QString::fromLatin1(mid(name, position, length));
}
} // namespace

QString meetFileItem6000(const QByteArray& name)
{
    if (name == "CURRFILE")
        return item(QStringLiteral("CURRFILE"), name);
    return item(chars(name, 1, 2) + QLatin1Char('/') + chars(name, 3, 2) + QLatin1Char(' ') + chars(name, 7, 2) +
                    QLatin1Char(':'),
                name);
}

QString meetFileItem2000(const QByteArray& name)
{
    // Names here are ten characters wide, so the eight-letter word is searched for within the
    // name.
    if (name.toUpper().contains("CURRFILE"))
        return item(QStringLiteral("CURRFILE"), name);
    // "0315240930" is shown as "03/15/2024   09:30".
    return item(chars(name, 1, 2) + QLatin1Char('/') + chars(name, 3, 2) + QStringLiteral("/20") +
                    chars(name, 5, 2) + QStringLiteral("   ") + chars(name, 7, 2) + QLatin1Char(':') +
                    chars(name, 9, 2),
                name);
}

namespace
{
QString column(const QString& line, int position, int length)
{
    return line.mid(position - 1, length);
}
// An age column: "0 " is how the event lines write a missing age.
QString age(const QString& line, int position)
{
    const QString a = column(line, position, 2).toUpper();
    return a == QLatin1String("0 ") ? QStringLiteral("  ") : a;
}
QByteArray distance(const QString& line)
{
    return (QByteArray("0000") + column(line, 16, 4).trimmed().toLatin1()).right(4);
}
} // namespace

QByteArray DakSexCode(const QString& line)
{
    const QString sex = column(line, 1, 8).toUpper();
    // The first match wins, so WOMEN has to stand before MEN, which it contains.
    static const std::pair<const char*, const char*> codes[] = {
        {"GIRLS", "01"}, {"BOYS", "02"}, {"WOMEN", "03"}, {"MEN", "04"}, {"MIXED", "05"}};
    for (const auto& [text, code] : codes)
        if (sex.contains(QLatin1String(text)))
            return code;
    return "00";
}

// The first match wins: fixed age groups, then the letter in column 49, then forms built from the
// ages. Moving a general test up would hide the special ones; 13 and over, for example, would
// become "1413+O". Each result has six characters, on which the record widths depend.
QByteArray DakAgeCode(const QString& line)
{
    const QString low = age(line, 10);
    const QString high = age(line, 13);
    const QString blank(2, QLatin1Char(' '));
    const auto has = [](const QString& field, const char* text) { return field.contains(QLatin1String(text)); };
    if (has(low, "17") && has(high, "18"))
        return "05    ";
    if (has(low, "15") && has(high, "16"))
        return "06    ";
    if (has(low, "13") && has(high, "14"))
        return "07    ";
    if (has(low, "11") && has(high, "12"))
        return "08    ";
    if (low == blank && has(high, "10"))
        return "09    ";
    if (has(low, "15") && has(high, "18"))
        return "10    ";
    if (has(low, "13") && high == blank)
        return "11    ";
    if (has(low, "9") && has(high, "10"))
        return "12    ";
    if (low == blank && Val(high) == 8)
        return "13    ";
    if (column(line, 49, 1) == QLatin1String("O"))
        return "01    ";
    if (column(line, 49, 1) == QLatin1String("S"))
        return "03    ";
    // A high age of 12 alone gives "1412+U"; a low age of 25 alone gives "1425+O" in the next
    // test.
    if (low == blank && high != blank)
        return "14" + high.toLatin1() + "+U";
    if (low != blank && high == blank)
        return "14" + low.toLatin1() + "+O";
    // "7 " and "8 " give "140708". A line too short for the age columns yields empty texts, which
    // differ from two blanks, so it lands here and gives "140000".
    if (low != blank && high != blank) {
        const auto two = [](const QString& a) { return (QByteArray("00") + a.trimmed().toLatin1()).right(2); };
        return "14" + two(low) + two(high);
    }
    return "00    ";
}

QByteArray DakStrokeCode(const QString& line)
{
    const QString stroke = column(line, 21, 20).toUpper();
    using Code = std::pair<const char*, const char*>;
    // Relays have their own numbers: FREE is "06" here and "01" for individuals. The individual
    // list finds a medley by INDIV.
    static const Code relay[] = {{"FREE", "06"},   {"MEDLEY", "07"}, {"BACK", "08"},
                                 {"BREAST", "09"}, {"FLY", "10"},    {"DIVING", "11"}};
    static const Code individual[] = {{"FREE", "01"}, {"BACK", "02"},  {"BREAST", "03"},
                                      {"FLY", "04"},  {"INDIV", "05"}, {"DIVING", "11"}};
    const bool isRelay = column(line, 50, 1) == QLatin1String("R");
    for (const Code& c : isRelay ? std::span<const Code>(relay) : std::span<const Code>(individual))
        if (stroke.contains(QLatin1String(c.first)))
            return c.second;
    return "00";
}

QByteArray record6000(const QString& line)
{
    // 4 + 2 + 6 + 2 + 2 characters make the 16, so each part has to keep its width.
    return distance(line) + DakSexCode(line) + DakAgeCode(line) + DakStrokeCode(line) + "00";
}

QByteArray record2000(int event, QChar round, const QString& line)
{
    // Five characters of event, blank and round, the 16 of the 6000 layout and nine blanks make
    // 30.
    return padded(event, 3) + ' ' + round.toLatin1() + distance(line) + DakSexCode(line) + DakAgeCode(line) +
           DakStrokeCode(line) + "00" + QByteArray(9, ' ');
}

QByteArray message6000(const QByteArray& records)
{
    return frame("206", records, '1');
}

QByteArray block2000(int firstSlot, int count, const QByteArray& records)
{
    // First slot 1 with a count of 25 opens the data with "001025".
    return frame("206", padded(firstSlot, 3) + padded(count, 3) + records, '1');
}
} // namespace daktronics
