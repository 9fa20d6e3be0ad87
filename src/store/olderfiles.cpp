/*
 * Reads and writes small files in the current meet's folder: fixed-width records, comma-delimited
 * items and plain lines, decoded with fromCp1252. The path helpers take BasePath and the folder
 * name from the shared meetState(), and an unfit name yields an empty path that the readers treat
 * like a missing file. Lists handed in and out count from 1; index 0 is spare or, in
 * GetSwDataEntries, carries a mode in and a team mark out. Swimmer records are cut into pieces by
 * column and put together again in the layout asked for. Only CheckSwDataHeader and WriteEventFile
 * change files.
 */
#include "store/olderfiles.h"

#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

// ---- paths and records ---------------------------------------------------------------------------

namespace
{

// An empty result is the one sign of failure, whether BasePath, the folder or the file name is at
// fault, so callers test for it before they open anything.
QString fileInFolder(const QString& folder, const QString& fileName)
{
    const QString base = meetState().BasePath;
    if (base.isEmpty() || folder.trimmed().isEmpty() || fileName.isEmpty() ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.contains(QChar(0)) || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return QString();
    const QString joined = safeJoin(QStringLiteral("x"), folder.trimmed());
    // The one slash allowed is the one between x and the folder; a folder such as a/b would bring
    // a second and is turned down.
    if (joined.isEmpty() || joined.count(QLatin1Char('/')) != 1)
        return QString(); // a plain folder name only
    return resolveCaseBlind(base, folder.trimmed() + QLatin1Char('/') + fileName);
}

// Text padded with blanks or cut to n characters.
QString padCut(const QString& text, int n)
{
    // The last argument makes leftJustified cut as well as pad, so the result has exactly n
    // characters; the fixed columns built from it depend on that.
    return text.leftJustified(n, QLatin1Char(' '), true);
}

// 1-based column slice as the system's Mid reads it: shorter when the text ends early.
QString mid(const QString& text, int column, int length)
{
    if (column < 1 || column > text.size())
        return QString();
    return text.mid(column - 1, length);
}

// Replaces columns column..column+len-1 of `line` by `piece` (padded/cut to len); the line is
// extended with blanks when it is shorter.
void setColumns(QString& line, int column, const QString& piece, int len)
{
    // The line must reach the end of the range before the replacement: column 55 with length 10
    // needs 64 characters. As the piece is exactly len long, columns behind the range keep their
    // places. The column must be at least 1.
    if (line.size() < column - 1 + len)
        line = line.leftJustified(column - 1 + len, QLatin1Char(' '));
    line.replace(column - 1, len, padCut(piece, len));
}

// Right-aligns text in n columns. Longer text loses its left end: in 4 columns "7" gets three
// blanks before it, and "12345" becomes "2345".
QString rightIn(const QString& text, int n)
{
    return (QString(n, QLatin1Char(' ')) + text).right(n);
}

// Reads the whole of an existing file, read-only. False when missing or unreadable.
bool readWhole(const QString& path, QByteArray& bytes)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    // readAll gives back whatever it got, so only the error state tells a failed read from a short
    // one. An empty file counts as read.
    return f.error() == QFileDevice::NoError;
}

// Record r (1-based) of fixed length `len`; a record not wholly in `bytes` is filled with `fill`
// from where the file ends.
QByteArray record(const QByteArray& bytes, qint64 r, int len, char fill)
{
    QByteArray out(len, fill);
    if (r < 1)
        return out;
    const qint64 start = (r - 1) * len;
    if (start >= bytes.size())
        return out;
    // The part may be shorter than a record: with 12 bytes and len 5, record 3 starts at 10, takes
    // 2 bytes and keeps 3 fill characters.
    const QByteArray part = bytes.mid(start, len);
    out.replace(0, part.size(), part);
    return out;
}

// The items of a text file read the way the system reads comma-delimited values: separated by
// commas or line ends, blanks around an item dropped, a quoted item taken without its quotes.
QStringList items(const QString& text)
{
    QStringList out;
    int i = 0;
    const int n = text.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // Each round takes one item and the delimiter behind it. A delimiter that ends the text opens
    // no further item, so "a,b," gives two items, while "a,,b" gives three with an empty one
    // between.
    while (i < n) {
        while (i < n && isBlank(text.at(i)))
            ++i;
        QString item;
        if (i < n && text.at(i) == QLatin1Char('"')) {
            ++i;
            // Commas and line ends inside quotes belong to the item. Without a closing quote the
            // item runs to the end of the text.
            while (i < n && text.at(i) != QLatin1Char('"'))
                item += text.at(i++);
            if (i < n)
                ++i; // closing quote; what follows up to the delimiter is not part of the item
            while (i < n && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char('\r') &&
                   text.at(i) != QLatin1Char('\n'))
                ++i;
        } else {
            while (i < n && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char('\r') &&
                   text.at(i) != QLatin1Char('\n'))
                item += text.at(i++);
            while (!item.isEmpty() && isBlank(item.back()))
                item.chop(1);
        }
        out << item;
        if (i < n) {
            if (text.at(i) == QLatin1Char(',')) {
                ++i;
            } else {
                // CR and LF together are one delimiter; taken singly, each line end would add an
                // empty item.
                if (text.at(i) == QLatin1Char('\r'))
                    ++i;
                if (i < n && text.at(i) == QLatin1Char('\n'))
                    ++i;
            }
        }
    }
    return out;
}

} // namespace

QString meetFolderFile(const QString& fileName)
{
    // The folder name is setup value 29. A shorter list gives an empty folder and so an empty
    // path.
    const QStringList& setup = meetState().SetupValues;
    return fileInFolder(setup.size() > 29 ? setup.at(29) : QString(), fileName);
}

// ---- swdata.qv -----------------------------------------------------------------------------------

namespace
{

QByteArray freshSwDataHeader()
{
    // The ten characters are two fields of five, as headerNumbers reads them: 790, then a count of
    // 0. Blanks fill the rest of the first record.
    return QByteArray("790  0    ") + QByteArray(SwDataRecordLength - 10, ' ');
}

// Header numbers of a file's first bytes; a short file reads as blanks.
void headerNumbers(const QByteArray& bytes, int& recordLength, int& count)
{
    const QString head = fromCp1252(record(bytes, 1, 30, ' '));
    recordLength = ValInt(head.left(5));
    count = ValInt(head.mid(5, 5));
}

} // namespace

// Reads the header of swdata.qv, or creates the file when it is absent or empty. Both outputs stay
// 0 when there is no path, when reading fails, and also after a fresh header was written; a
// foreign layout shows as its own length with count 0.
void CheckSwDataHeader(int& recordLength, int& count)
{
    count = 0;
    recordLength = 0;
    const QString path = meetFolderFile(QStringLiteral("swdata.qv"));
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.exists() && info.size() > 0) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return; // cannot be read: never written over
        const QByteArray head = f.read(30);
        if (f.error() != QFileDevice::NoError)
            return;
        headerNumbers(head, recordLength, count);
        if (recordLength != SwDataRecordLength)
            count = 0; // another layout: reported through the length, the file stays as it is
        return;
    }
    // Something other than a regular file bears the name, such as a directory; it is left alone.
    if (info.exists() && !info.isFile())
        return;
    // A new or empty file gets the fresh header.
    QFile f(path);
    // Truncate costs no data, because this point is reached only when the file was absent or had
    // size 0.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    if (f.write(freshSwDataHeader()) != SwDataRecordLength)
        return;
    f.close();
}

// Unlike CheckSwDataHeader this takes the folder from the setup passed in, creates nothing, and
// hands on the count even when the record length is a different one. BasePath still comes from
// meetState().
void ReadSwDataCounts(int& recordLength, int& count, const QStringList& setup)
{
    recordLength = 0;
    count = 0;
    const QString path =
        fileInFolder(setup.size() > 29 ? setup.at(29) : QString(), QStringLiteral("swdata.qv"));
    QFile f(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return;
    headerNumbers(f.read(30), recordLength, count);
}

// Sorts entries 1 to count in place by a slice of their text, ignoring case; entry 0 stays where
// it is. Equal keys may change their order, since exchanges reach across a gap.
void SortFixedStrings(QStringList& list, int count, int keyStart, int keyLength)
{
    // Index 0 is not an entry, so a list of size 11 has at most 10 to sort whatever count says.
    const int n = std::min(count, static_cast<int>(list.size()) - 1);
    if (n < 2)
        return;
    auto key = [&](int x) {
        return list.at(x).toUpper().mid(std::max(keyStart, 1) - 1, std::max(keyLength, 0));
    };
    // The gaps are one less than a power of two: for n = 10 the start value grows to 16, and the
    // passes use 7, 3 and 1.
    int gap = 1;
    while (gap <= n)
        gap *= 2;
    while (gap > 1) {
        gap = (gap - 1) / 2;
        bool exchanged = true;
        // Passes with one gap repeat until none exchanges anything. The last gap is 1, so
        // neighbours are then in order and the whole list is sorted.
        while (exchanged) {
            exchanged = false;
            for (int i = 1; i <= n - gap; ++i) {
                const int j = i + gap;
                // Only a strictly greater key is exchanged; exchanging equal ones would keep the
                // passes going for ever.
                if (QString::compare(key(i), key(j), Qt::CaseSensitive) > 0) {
                    list.swapItemsAt(i, j);
                    exchanged = true;
                }
            }
        }
    }
}

namespace
{

// One swimmer record with its matching entry slot, cut into the pieces the layouts use.
struct SwimmerPieces {
    QString rec;
    // 0 means no slot matched, and the pieces cut through at() have no meaning until it is set.
    int slot = 0; // column of the slot's first character

    QString col(int c, int len) const { return rec.mid(c - 1, len); }
    // Offsets count from 0 within the slot, unlike the columns of col(), which count from 1.
    // Offsets 0 to 2 hold the event number that GetSwDataEntries searches for.
    QString at(int offset, int len) const { return rec.mid(slot - 1 + offset, len); }

    QString person() const { return col(3, 55); }
    QString shortPerson() const { return col(3, 50); }
    QString team16() const { return col(33, 16); }
    QString teamName() const { return col(33, 20); }
    QString age() const { return col(53, 5); }
    QString seed(int w) const { return at(3, w); }
    QString result1(int w) const { return at(18, w); }
    QString result2(int w) const { return at(33, w); }
    QString heatLane1() const { return at(13, 5); }
    QString heatLane2() const { return at(28, 5); }
    QString heatLane3() const { return at(43, 5); }
    QString heat2() const { return at(28, 3); }
    QString lane2() const { return at(31, 2); }
    QString heat3() const { return at(43, 3); }
    bool xMark() const { return at(49, 1) == QLatin1String("X"); }

    QString displayName() const
    {
        const QString first = col(3, 10).trimmed();
        const QString last = col(13, 20).trimmed();
        // Both names and a blank must fit 22 characters, so their sum may be 21 at most. Otherwise
        // one initial, a point and up to 20 characters of the second name fill the same 22.
        if (first.size() + last.size() < 22)
            return padCut(first + QLatin1Char(' ') + last, 22);
        return padCut(first.left(1) + QLatin1Char('.') + last, 22);
    }
};

// Makes a line of 82 columns: the pieces in 1 to 74, the number right-aligned in 75 to 78, then
// four blanks. Layout 8 adds its extra block from column 83.
QString longFrame(const QString& pieces, const QString& number)
{
    return padCut(pieces, 74) + rightIn(number, 4) + QString(4, QLatin1Char(' '));
}

// The pieces take 46 columns: 16, a blank, 5, a blank, 22 and a blank. Column 46 is the one layout
// 6 marks with X, and 55 to 64 are free for a time.
QString layout6Base(const SwimmerPieces& p, const QString& number)
{
    return longFrame(p.team16() + QLatin1Char(' ') + p.age() + QLatin1Char(' ') + p.displayName() +
                         QLatin1Char(' '),
                     number);
}

bool startsWithP(const QStringList& lines)
{
    return !lines.isEmpty() && (lines.at(0) + QLatin1Char(' ')).startsWith(QLatin1Char('P'));
}

} // namespace

void GetSwDataEntries(const QVector<int>& swimmers, QStringList& lines, int& count, int eventNumber,
                      int layout, const QString& legacy42)
{
    const int entries = std::min(count, static_cast<int>(swimmers.size()) - 1);
    int counter = 0;
    QFile f(meetFolderFile(QStringLiteral("swdata.qv")));
    const bool open =
        !f.fileName().isEmpty() && QFileInfo(f.fileName()).isFile() && f.open(QIODevice::ReadOnly);
    const qint64 fileSize = open ? f.size() : 0;
    const int last = static_cast<int>(lines.size()) - 1;
    // Lines beyond the room are dropped, yet counter still goes up, so the returned count can be
    // larger than the last index.
    auto store = [&](int index, const QString& line) {
        if (index >= 0 && index <= last)
            lines[index] = line;
    };
    auto teamCheck = [&](const SwimmerPieces& p, int column) {
        if (counter > 1 && last >= 1 && p.teamName() != mid(lines.at(1), column, 20))
            store(0, QStringLiteral("1"));
    };
    const bool legacyY = (legacy42 + QLatin1Char(' ')).startsWith(QLatin1Char('Y'));

    for (int k = 1; k <= entries; ++k) {
        const int number = swimmers.at(k);
        QByteArray bytes(SwDataRecordLength, ' ');
        // Record 1 is the header, so swimmer 1 has record 2 and starts one record length into the
        // file.
        const qint64 start = (static_cast<qint64>(number) + 1 - 1) * SwDataRecordLength;
        if (open && number >= 0 && start < fileSize && f.seek(start)) {
            const QByteArray part = f.read(SwDataRecordLength);
            // Only the bytes read are replaced; a cut-off record, or one past the end, keeps its
            // blanks and full width.
            bytes.replace(0, part.size(), part);
        }
        SwimmerPieces p;
        p.rec = fromCp1252(bytes);
        // The fourteen slots start at columns 91, 141 and so on up to 741. The first with the
        // event number wins.
        for (int n = 1; n <= 14 && p.slot == 0; ++n) {
            const int c = 91 + 50 * (n - 1);
            if (Val(p.rec.mid(c - 1, 3)) == eventNumber)
                p.slot = c;
        }
        if (p.slot == 0)
            continue;
        const QString flag = p.xMark() ? QStringLiteral("1") : QStringLiteral("0");
        const QString num = QString::number(number);
        const QString blanks5(5, QLatin1Char(' '));
        // Counted before the layout is chosen, because store needs the new index. A layout that
        // leaves the swimmer out must take the count back, or a gap would remain.
        ++counter;
        switch (layout) {
        case 1:
            store(counter, p.person() + blanks5 + p.seed(8));
            break;
        case 2:
            store(counter, num);
            break;
        case 3:
        case 5: {
            // These two layouts fill lines the caller has prepared: the first five characters,
            // heat and lane, decide which line the swimmer takes. A swimmer without a matching
            // line is still counted.
            for (int i = 1; i <= last; ++i) {
                if (lines.at(i).left(5) != p.heatLane1())
                    continue;
                if (layout == 3) {
                    lines[i] = p.heatLane1() + p.person() + p.seed(8) + rightIn(num, 5);
                } else {
                    const QString heat = padCut(lines.at(i).left(3).trimmed(), 3);
                    const QString lane = padCut(lines.at(i).mid(3, 2).trimmed(), 2);
                    QString line = longFrame(p.team16() + QLatin1Char(' ') + p.age() + QLatin1Char(' ') +
                                                 p.displayName() +
                                                 (p.xMark() ? QStringLiteral("X") : QStringLiteral(" ")) +
                                                 QLatin1Char('H') + heat + QLatin1Char('L') + lane,
                                             num);
                    if (last >= 0 && lines.at(0) == QLatin1String("seed"))
                        setColumns(line, 55, p.seed(8) + QStringLiteral("  "), 10);
                    else
                        setColumns(line, 55, p.result1(10), 10);
                    lines[i] = line;
                }
                break;
            }
            break;
        }
        case 4:
            store(counter, blanks5 + p.person() + p.seed(8));
            break;
        case 6: {
            QString line = layout6Base(p, num);
            setColumns(line, 46, p.xMark() ? QStringLiteral("X") : QStringLiteral(" "), 1);
            setColumns(line, 55, p.result1(10), 10);
            store(counter, line);
            break;
        }
        case 7:
        case 8: {
            QString line;
            if (layout == 7) {
                line = blanks5 + p.person() + p.result1(8) + rightIn(num, 5);
            } else {
                line = layout6Base(p, num) + QString(15, QLatin1Char(' '));
                setColumns(line, 55, p.result2(10), 10);
                setColumns(line, 83, p.result1(10) + p.heatLane3(), 15);
            }
            const QString r = p.result1(10);
            if (r.contains(QLatin1Char('S')) || r.contains(QLatin1Char('D')) || flag == QLatin1String("1")) {
                // Blanks the line first, so that old text does not stay there when no later
                // swimmer takes this index again.
                store(counter, QString(90, QLatin1Char(' ')));
                --counter;
            } else {
                store(counter, line);
            }
            break;
        }
        case 9: {
            QString line = layout6Base(p, num);
            setColumns(line, 55, p.result2(10), 10);
            store(counter, line);
            break;
        }
        case 10: {
            const QString r = p.result1(8);
            // Without the Y setting only swimmers with a point in the result and no X mark are
            // kept; with it everyone is kept.
            if (!legacyY && (!r.contains(QLatin1Char('.')) || flag == QLatin1String("1"))) {
                --counter;
                break;
            }
            QString line = p.person() + r + p.heat2() + p.lane2() + QLatin1Char(' ');
            const QString s = p.seed(8);
            // The person, result, heat and lane fill 68 columns, so the star takes the blank in
            // 69. The comparison is of text, not numbers: seed "   25.10" against result "
            // 24.90" sets it.
            if (legacyY && flag != QLatin1String("1") && s.contains(QLatin1Char('.')) &&
                r.contains(QLatin1Char('.')) && QString::compare(s, r, Qt::CaseSensitive) > 0)
                setColumns(line, 69, QStringLiteral("*"), 1);
            store(counter, line);
            break;
        }
        case 11:
            if (!p.result2(8).contains(QLatin1Char('S')) && flag != QLatin1String("1"))
                store(counter, p.person() + p.result2(8));
            else
                --counter;
            break;
        case 12:
            store(counter, blanks5 + p.person() + p.result1(8));
            break;
        case 13: {
            const QString r = p.result1(10);
            const bool p0 = startsWithP(lines);
            const bool bad = !r.contains(QLatin1Char('.')) || r.contains(QLatin1String("SCR")) ||
                             r.contains(QLatin1String("NS")) || r.contains(QLatin1String("DQ")) ||
                             r.contains(QLatin1String("SF")) || flag == QLatin1String("1");
            if (!p0 && bad)
                --counter;
            else
                store(counter, p.shortPerson() + r + QString(10, QLatin1Char(' ')) + flag + p.age() +
                                   p.heatLane2() + padCut(num, 5) + p.seed(10));
            if (!p0)
                teamCheck(p, 31);
            break;
        }
        case 14:
            store(counter, p.shortPerson() + p.result2(10) + QString(10, QLatin1Char(' ')) + flag + p.age() +
                               p.heatLane3() + padCut(num, 5));
            if (!startsWithP(lines))
                teamCheck(p, 31);
            break;
        case 15:
            store(counter, padCut(num, 4) + flag + p.person() + p.result1(10) +
                               rightIn(p.heat2().trimmed(), 3) + p.seed(10));
            break;
        case 16:
            if (p.result2(8) != QString(8, QLatin1Char(' ')))
                store(counter, padCut(num, 5) + p.person() + p.result2(10) + p.heat3());
            else
                --counter;
            break;
        case 17:
            // Same columns as layout 14, with the seed in place of the second result and the first
            // heat and lane in place of the third.
            store(counter, p.shortPerson() + p.seed(10) + QString(10, QLatin1Char(' ')) + flag + p.age() +
                               p.heatLane1() + padCut(num, 5));
            if (!startsWithP(lines))
                teamCheck(p, 31);
            break;
        case 18:
            store(counter, padCut(num, 4) + flag + p.person() + p.result1(10) + p.heatLane2() + p.seed(10));
            teamCheck(p, 36);
            break;
        default:
            break;
        }
    }
    count = counter;
}

// ---- E<n> ----------------------------------------------------------------------------------------

namespace
{

constexpr int kEventRecord = 5;
// Limits the list allocated from a count that is read from the file.
constexpr int kMaxListCount = 32767;

QString eventFile(int event)
{
    return meetFolderFile(QStringLiteral("E") + QString::number(event));
}

QByteArray numberRecord(int value)
{
    return QByteArray::number(value).leftJustified(kEventRecord, ' ', true);
}

} // namespace

// One file holds up to three interleaved lists. With base 1 the count is in record 1 and the
// values in 4, 7, 10; base 2 uses 2, 5, 8. The base must be at least 1.
void ReadEventFile(int event, QVector<int>& values, int& count, int base)
{
    // After a failure the list has eleven zeros, while a successful read sizes it to count + 1;
    // callers should go by count, not by the size.
    values = QVector<int>(11, 0);
    count = 0;
    QByteArray bytes;
    if (base < 1 || !readWhole(eventFile(event), bytes))
        return;
    count = std::clamp(ValInt(fromCp1252(record(bytes, base, kEventRecord, ' '))), 0, kMaxListCount);
    values = QVector<int>(count + 1, 0);
    for (int i = 1; i <= count; ++i)
        values[i] = ValInt(fromCp1252(record(bytes, base + 3LL * i, kEventRecord, ' ')));
}

// Stores the list in the spacing ReadEventFile expects. False means that a path, open, seek or
// write failed, and part of the list may already be in the file.
bool WriteEventFile(int event, int count, const QVector<int>& values, int base)
{
    const QString path = eventFile(event);
    if (path.isEmpty() || base < 1)
        return false;
    QFile f(path);
    // Opened without Truncate, because the records between belong to the lists of other bases and
    // must survive.
    if (!f.open(QIODevice::ReadWrite))
        return false;
    auto put = [&](qint64 r, int value) {
        return f.seek((r - 1) * kEventRecord) && f.write(numberRecord(value)) == kEventRecord;
    };
    bool ok = put(base, count);
    const int n = std::min(count, static_cast<int>(values.size()) - 1);
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        // Values left out close up: 12, 0, 7 are stored as 12 and 7 in records base + 3 and base +
        // 6.
        if (values.at(i) > 0 && values.at(i) <= 99999) { // wider values do not fit a record
            ++k;
            // put stands before ok so that the remaining values are still written after one has
            // failed.
            ok = put(base + 3LL * k, values.at(i)) && ok;
        }
    }
    // Replaces the count written at the start by the number really stored. Records of a longer
    // earlier list may remain behind it, but the count keeps readers from them.
    ok = put(base, k) && ok;
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

// ---- names.qv + item<n>.qv -----------------------------------------------------------------------

void ReadItemLists(QStringList& names, QStringList& texts, int& count, int event)
{
    static const QString markers = QStringLiteral("#$%&@^");
    constexpr int room = 6;
    names = QStringList(room + 1);
    texts = QStringList(room + 1);
    count = 0;
    QByteArray bytes;
    if (!readWhole(meetFolderFile(QStringLiteral("names.qv")), bytes))
        return;
    const QStringList all = items(fromCp1252(bytes));
    if (all.isEmpty())
        return;
    // Only the first six names fit the lists and have a marker; later names are not read.
    const int n = std::clamp(ValInt(all.at(0)), 0, std::min<int>(room, all.size() - 1));
    // The marker follows the place in names.qv, as the 16th character: the first name gets #, the
    // second $. It stays with the name when the list closes up below.
    for (int i = 1; i <= n; ++i)
        names[i] = padCut(all.at(i), 15) + markers.at(i - 1);
    int kept = 0;
    for (int i = 1; i <= n; ++i) {
        QByteArray item;
        if (!readWhole(meetFolderFile(QStringLiteral("item") + QString::number(i) + QStringLiteral(".qv")),
                       item))
            continue;
        // Events count from record 2 on. The null filling makes a record that the file does not
        // wholly contain recognisable further down.
        const QString rec = fromCp1252(record(item, static_cast<qint64>(event) + 1, 60, '\0'));
        if (!rec.mid(42, 8).contains(QLatin1Char('.')))
            continue;
        const QString text = rec.mid(0, 20) + QLatin1Char(' ') + rec.mid(21, 20) + QLatin1Char(' ') +
                             rec.mid(42, 8) + QLatin1Char(' ') + rec.mid(51, 8);
        if (text.contains(QChar(0)))
            continue; // an unwritten record
        ++kept;
        // kept is never greater than i, so no name is overwritten before it is read. If items 1
        // and 3 remain, name 3 moves to 2 and also stays at 3; only entries up to count are valid.
        names[kept] = names.at(i);
        texts[kept] = text;
    }
    count = kept;
}

// ---- RELAY<n>.QV, SP<x><n>.QV --------------------------------------------------------------------

void ReadRelayFile(int& count, QStringList& out, int event)
{
    constexpr int step = 50;
    constexpr int maxLines = 1001;
    out = QStringList(step + 1);
    count = 0;
    QByteArray bytes;
    if (!readWhole(meetFolderFile(QStringLiteral("RELAY") + QString::number(event) + QStringLiteral(".QV")),
                   bytes))
        return;
    const QStringList all = splitLines(fromCp1252(bytes));
    const int n = std::min<int>(all.size(), maxLines);
    while (out.size() - 1 < n)
        out.resize(out.size() + step);
    for (int i = 1; i <= n; ++i)
        out[i] = all.at(i - 1);
    // A file of a single line counts as empty, though its text stays in out[1].
    count = n < 2 ? 0 : n;
    if (count % 11 != 0) {
        // Lines come in groups of eleven, and an unfinished group is filled with blank lines. For
        // 25 lines end is 33, so 26 to 33 become blanks while count stays 25.
        const int end = 11 * (count / 11) + 11;
        out.resize(end + 1);
        for (int i = count + 1; i <= end; ++i)
            out[i] = QString(24, QLatin1Char(' '));
    }
}

void ReadSplitFile(int& count, QStringList& values, int event, const QString& prefix)
{
    constexpr int step = 50;
    values = QStringList(step + 1);
    count = 0;
    QByteArray bytes;
    if (!readWhole(
            meetFolderFile(QStringLiteral("SP") + prefix + QString::number(event) + QStringLiteral(".QV")),
            bytes))
        return;
    const QStringList all = items(fromCp1252(bytes));
    // Grows in steps of 50 until the last item has an index; index 0 stays unused, and the entries
    // behind the items are empty.
    while (values.size() - 1 < all.size())
        values.resize(values.size() + step);
    // Each value gets exactly eight columns, right-aligned; a longer item keeps its last eight
    // characters.
    for (int i = 1; i <= all.size(); ++i)
        values[i] = rightIn(all.at(i - 1), 8);
    // Fewer than two items count as none, even though a single one has been put into values[1].
    count = all.size() < 2 ? 0 : static_cast<int>(all.size());
}
