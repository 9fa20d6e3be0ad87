/*
 * Turns the bytes of an SD3 merge file into blocks, one for a C1 team line with D0 or E0 records
 * after it, and decodes single fields for whoever uses those blocks. The reader walks the lines
 * once, in file order, and sorts them into an individual and a relay list. D3 lines are not
 * stored: their content is written onto lines already in the block, so the order of records in the
 * file matters. Field positions are 1-based columns, and every stored line keeps its line number
 * in the file. The calls share no state, and a file found improper gives back no blocks at all.
 */
#include "exchange/mergefile.h"

#include "platform/val.h"

#include <QFile>

namespace
{
// Lengthens but does not cut, so a record longer than the width keeps its tail; fixed() is the one
// that also cuts.
QString padded(const QString& s, int width)
{
    return s.size() >= width ? s : s.leftJustified(width, QLatin1Char(' '));
}

QString fixed(const QString& s, int width)
{
    return s.leftJustified(width, QLatin1Char(' '), true);
}

// A record padded to the record width, then 30 blanks for what a D3 carries onto it.
MergeLine buffered(const QString& record, int number)
{
    return MergeLine{padded(record, MergeRecordWidth) + QString(30, QLatin1Char(' ')), number};
}

// Overwrites in place, so the length and all other columns stay as they were. The line must
// already reach the columns written, which is why records pass through buffered() before a D3 is
// carried onto them.
void putAt(QString& line, int first, const QString& text)
{
    line.replace(first - 1, text.size(), text);
}

MergeTeam teamOf(const QString& c1, int number)
{
    MergeTeam t;
    // Four characters from column 14 and a fifth from column 150, then 16 blanks: always 21
    // characters. Code that compares or shows it has to allow for the blanks.
    t.code = (mergeColumns(c1, 14, 4) + mergeColumns(c1, 150, 1) + QString(16, QLatin1Char(' '))).toUpper();
    t.name = mergeColumns(c1, 18, 20).toUpper();
    t.lsc = mergeColumns(c1, 12, 2).toUpper();
    t.addr1 = mergeColumns(c1, 64, 22);
    t.addr2 = mergeColumns(c1, 86, 22);
    t.city = mergeColumns(c1, 108, 20);
    t.state = mergeColumns(c1, 128, 2);
    t.zip = mergeColumns(c1, 130, 10).trimmed();
    t.line = number;
    return t;
}

// A D3 after individual records: its registration id and preferred name go onto the last line and
// every earlier line of the same swimmer: the same name (12-39) and, between two D0 records, the same
// birth date (56-63), so a D3 never reaches the lines of another swimmer of that name.
void carryOntoIndividual(QVector<MergeLine>& lines, const QString& d3)
{
    if (lines.isEmpty())
        return;
    const QString reg = mergeColumns(d3, 3, 14);
    const QString preferred = fixed(mergeColumns(d3, 17, 15).trimmed(), 15);
    const QString owner = lines.last().text;
    // G0 lines share the list with D0 lines. When either line is not a D0 the name alone decides,
    // because the birth date columns are compared only between two D0 records.
    auto sameSwimmer = [&](const QString& line) {
        const bool bothD0 = line.startsWith(QLatin1String("D0")) && owner.startsWith(QLatin1String("D0"));
        return mergeColumns(line, 12, 28) == mergeColumns(owner, 12, 28) &&
               (!bothD0 || mergeColumns(line, 56, 8) == mergeColumns(owner, 56, 8));
    };
    for (int i = lines.size() - 1; i >= 0; --i) {
        if (!sameSwimmer(lines[i].text))
            continue;
        // The id fills columns 163-176 and the name 178-192. Both lie beyond the columns
        // sameSwimmer compares, so writing them does not change which lines match.
        putAt(lines[i].text, 163, reg);
        putAt(lines[i].text, 178, preferred);
    }
}

// Unlike the individual case, only the last relay line is touched, so a D3 has to come directly
// after the record it belongs to. A blank preferred name leaves columns 178-192 as they are, while
// the id is written even when blank.
void carryOntoRelay(QVector<MergeLine>& lines, const QString& d3)
{
    if (lines.isEmpty())
        return;
    putAt(lines.last().text, 163, mergeColumns(d3, 3, 14));
    const QString preferred = mergeColumns(d3, 17, 15).trimmed();
    if (!preferred.isEmpty())
        putAt(lines.last().text, 178, fixed(preferred, 15));
}
} // namespace

QString mergeColumns(const QString& line, int first, int width)
{
    // The result has exactly the asked width even when the line ends early, so a short record
    // gives blanks instead of a shorter string.
    return fixed(line.mid(first - 1, width), width);
}

int mergeNumber(const QString& line, int first, int width)
{
    return int(Val(line.mid(first - 1, width)));
}

MergeFileContents readMergeFile(const QString& path, int lineBound)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        MergeFileContents c;
        c.outcome = MergeFileContents::Unreadable;
        return c;
    }
    return readMergeText(f.readAll(), lineBound);
}

// Runs in three steps: the A0 line, a search for the first C1, then one pass of the outer loop per
// team block. The outcome is set only when something is wrong; otherwise the default of
// MergeFileContents stands.
MergeFileContents readMergeText(const QByteArray& bytes, int lineBound)
{
    MergeFileContents c;
    // Records are plain ASCII; Latin-1 keeps any other byte as one character, so columns hold.
    QList<QByteArray> raw = bytes.split('\n');
    // A file ending in a line feed splits into one empty piece too many. Dropping it keeps atEnd()
    // true right after the last real line; an empty file becomes an empty list and ends as NotSd3.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    int next = 0; // index of the next line to read
    int counter = 0;
    auto atEnd = [&] { return next >= raw.size(); };
    auto readLine = [&] {
        QByteArray b = raw.at(next++);
        if (b.endsWith('\r'))
            b.chop(1);
        // Counts each line read, so after the call it is the 1-based number of that line, used for
        // stored records and for error reports.
        ++counter;
        return QString::fromLatin1(b);
    };
    auto improper = [&] {
        c.outcome = MergeFileContents::Improper;
        c.line = counter;
        // Teams parsed before the error are thrown away too, so a caller can't merge half a file.
        c.blocks.clear();
        return c;
    };
    // A file that ends before its Z0 was cut short (a copy broken off, a full disk): none of it is
    // merged, so no results are lost without a word.
    auto cutShort = [&] { return improper(); };

    if (atEnd() || !readLine().startsWith(QLatin1String("A0"))) {
        c.outcome = MergeFileContents::NotSd3;
        c.line = 1;
        return c;
    }
    // The first team record.
    QString current;
    int currentNumber = 0;
    for (;;) {
        if (atEnd()) {
            c.outcome = MergeFileContents::Corrupted;
            c.line = counter;
            return c;
        }
        current = readLine();
        // Tested after the read: a line numbered exactly lineBound is still accepted, the next one
        // is not.
        if (counter > lineBound)
            return improper();
        if (current.startsWith(QLatin1String("C1"))) {
            currentNumber = counter;
            break;
        }
        if (current.startsWith(QLatin1String("Z0"))) {
            c.outcome = MergeFileContents::Corrupted; // closed before any team
            c.line = counter;
            return c;
        }
    }

    bool stop = false;
    // On entry to each pass, current holds a C1 line already read but not yet used, and
    // currentNumber its line number.
    while (!stop) {
        MergeBlock block;
        block.team = teamOf(current, currentNumber);
        // The kind of the latest D0 or E0. G0 and D3 lines are routed by it, so E0, F0, D0, G0
        // puts the F0 with the relays and the G0 with the individuals.
        bool relayKind = false;
        // Up to the block's first D0 or E0; a later C1 is the block's team instead.
        bool started = false;
        while (!atEnd()) {
            const QString line = readLine();
            if (counter > lineBound)
                return improper();
            const QString type = line.left(2);
            if (type == QLatin1String("C1")) {
                block.team = teamOf(line, counter);
            } else if (type == QLatin1String("D0")) {
                block.individual.append(buffered(line, counter));
                started = true;
                break;
            } else if (type == QLatin1String("E0")) {
                block.relay.append(buffered(line, counter));
                relayKind = true;
                started = true;
                break;
            } else if (type == QLatin1String("Z0")) {
                // Earlier blocks are returned and the one just begun is not added; a file with
                // teams but no records gives an empty list.
                return c; // a team without records closes the file
            }
        }
        if (!started)
            return cutShort();
        bool closedByTeam = false;
        while (!atEnd()) {
            const QString line = readLine();
            if (counter > lineBound)
                return improper();
            const QString type = line.left(2);
            if (type == QLatin1String("E0")) {
                relayKind = true;
                block.relay.append(buffered(line, counter));
            } else if (type == QLatin1String("D0")) {
                // Some writers put individual records after relays: they are merged all the same.
                relayKind = false;
                block.individual.append(buffered(line, counter));
            } else if (type == QLatin1String("G0")) {
                (relayKind ? block.relay : block.individual).append(buffered(line, counter));
            } else if (type == QLatin1String("F0")) {
                // An F0 that follows an individual record has no relay to belong to and is
                // skipped.
                if (relayKind)
                    block.relay.append(buffered(line, counter));
            } else if (type == QLatin1String("D3")) {
                if (relayKind)
                    carryOntoRelay(block.relay, padded(line, MergeRecordWidth));
                else
                    carryOntoIndividual(block.individual, padded(line, MergeRecordWidth));
            } else if (type == QLatin1String("C1")) {
                // The C1 that ends this block has already been consumed, so it is handed to the
                // next pass here; otherwise that team would be lost and its records would go under
                // the wrong one.
                current = line;
                currentNumber = counter;
                closedByTeam = true;
                break;
            } else if (type == QLatin1String("Z0")) {
                stop = true;
                break;
            }
        }
        // Neither a C1 nor a Z0 ended the loop, so the lines ran out.
        if (!closedByTeam && !stop)
            return cutShort();
        c.blocks.append(block);
        if (!closedByTeam)
            stop = true;
    }
    return c;
}

// "DOE, ANN B" gives last DOE, first ANN, initial B. Without a comma, or with one in the first
// column, the first 20 characters become the last name and the rest stays empty.
MergeName splitMergeName(const QString& field28)
{
    const QString field = fixed(field28, 28);
    MergeName n;
    const int comma = field.indexOf(QLatin1Char(','));
    if (comma <= 0) {
        n.last = field.left(20).trimmed();
        return n;
    }
    n.last = field.left(comma).left(20).trimmed();
    // Skips the comma and the one character after it, taken to be a blank.
    QString first = field.mid(comma + 2).left(15).trimmed();
    // A lone letter after a blank is the initial, but only from four characters up: "AL B" is
    // split, "A B" stays whole as the first name.
    if (first.size() > 3 && first.at(first.size() - 2) == QLatin1Char(' ')) {
        n.initial = first.right(1);
        first = first.left(first.size() - 2).trimmed();
    }
    n.first = first;
    return n;
}

// Brings times to one form so equal times compare equal: "01:05.23" becomes " 1:05.23", and both
// "00:59.10" and "   59.10" become "  :59.10". Text without a point, and diving scores, are only
// fitted to 8 characters.
QString normaliseMergeTime(const QString& field, bool diving)
{
    QString t = fixed(field, 8);
    if (diving || !t.contains(QLatin1Char('.')))
        return t;
    t[2] = QLatin1Char(':');
    if (t.at(0) == QLatin1Char('0'))
        t[0] = QLatin1Char(' ');
    // Works on the result of the step above: a second zero is blanked only once the first column
    // is blank, so "10:02.55" keeps its zero.
    if (t.at(0) == QLatin1Char(' ') && t.at(1) == QLatin1Char('0'))
        t[1] = QLatin1Char(' ');
    return t;
}

int mergeEventNumber(const QString& field)
{
    return int(Val(field.trimmed()));
}

// Only a capital A to T at the end counts: "12C" gives C, while "12", "12c" and "12X" give an
// empty string.
QString mergeEventLetter(const QString& field)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return QString();
    const QChar last = t.back();
    return last >= QLatin1Char('A') && last <= QLatin1Char('T') ? QString(last) : QString();
}

// Results are two characters wide, hence the blank after 9. Other codes come back unchanged,
// including their case.
QString mergeGrade(const QString& code)
{
    if (code.trimmed().isEmpty())
        return code;
    const QString u = code.toUpper();
    if (u == QLatin1String("FR"))
        return QStringLiteral("9 ");
    if (u == QLatin1String("SO"))
        return QStringLiteral("10");
    if (u == QLatin1String("JR"))
        return QStringLiteral("11");
    if (u == QLatin1String("SR"))
        return QStringLiteral("12");
    return code;
}

QString mergeStrokeName(const QString& code)
{
    static const char* const names[] = {"FREESTYLE", "BACKSTROKE", "BREASTSTROKE", "BUTTERFLY",
                                        "INDIVIDUAL MEDLEY", "FREESTYLE RELAY", "MEDLEY RELAY"};
    if (code == QLatin1String("H"))
        return QStringLiteral("DIVING");
    // The size test comes first so that at(0) is not reached on an empty code. The digit is the
    // table index plus one: "5" gives INDIVIDUAL MEDLEY.
    if (code.size() == 1 && code.at(0) >= QLatin1Char('1') && code.at(0) <= QLatin1Char('7'))
        return QString::fromLatin1(names[code.at(0).unicode() - '1']);
    return QString();
}

// A number other than 0 is taken as given, without a look at eventLines. For 0 the event is
// searched by distance, ages, stroke and sex, and the first fit wins; the number stays 0 when
// nothing fits. The title is built from the file's own values either way.
MergeEventMatch matchMergeEvent(const QStringList& eventLines, const QString& strokeCode, int number,
                                const QString& letter, const QString& lowAge, const QString& highAge,
                                const QString& distance, const QString& sex)
{
    MergeEventMatch m;
    const QString stroke = mergeStrokeName(strokeCode);
    m.title = QStringLiteral("Event # ") + QString::number(number) + letter + QLatin1Char(' ') + lowAge +
              QLatin1Char(' ') + highAge + QLatin1Char(' ') + distance + QLatin1Char(' ') + stroke;
    m.number = number;
    if (number != 0)
        return m;
    const bool relay = stroke.contains(QLatin1String("RELAY"));
    // The index in the list is the event number, so the search starts at 1 and entry 0 is not
    // looked at.
    for (int e = 1; e < eventLines.size(); ++e) {
        const QString line = padded(eventLines.at(e), 40);
        if (Val(line.mid(15, 4)) != Val(distance) || Val(line.mid(9, 2)) != Val(lowAge) ||
            Val(line.mid(12, 2)) != Val(highAge))
            continue;
        const QString strokeColumns = line.mid(20, 20);
        // FREESTYLE is also found inside FREESTYLE RELAY, so containing the name is not enough:
        // both sides must also agree on being a relay.
        if (!strokeColumns.contains(stroke) || strokeColumns.contains(QLatin1String("RELAY")) != relay)
            continue;
        const QString words = line.left(8);
        bool fits = false;
        if (sex == QLatin1String("F"))
            fits = words.contains(QLatin1String("WOMEN")) || words.contains(QLatin1String("GIRL"));
        else if (sex == QLatin1String("M"))
            fits = !words.contains(QLatin1String("WOMEN")) &&
                   (words.contains(QLatin1String("MEN")) || words.contains(QLatin1String("BOY")));
        else if (sex == QLatin1String("X"))
            fits = words.contains(QLatin1String("MIXED")) || words.contains(QLatin1String("M/F"));
        if (fits) {
            m.number = e;
            return m;
        }
    }
    return m;
}
