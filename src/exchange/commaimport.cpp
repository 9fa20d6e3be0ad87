#include "exchange/commaimport.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "exchange/fileseed.h"
#include "exchange/headersheetrun.h"
#include "exchange/notimported.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QFile>
#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

namespace
{

// Spreadsheet letters of the columns read, from 0.
enum Column {
    ColTeam = 0, // A
    ColInitials, // B
    ColFirst,    // C
    ColLast,     // D
    ColAge,      // E
    ColYear,     // F
    ColSex,      // G
    ColReg,      // H
    ColEvent,    // I
    ColSeed,     // J
    ColHeat,     // K
    ColLane,     // L
    ColLegs,     // M: eight swimmers of three columns, to AJ
    ColumnCount = ColLegs + 24,
};

void notValid(const QString& path)
{
    MsgBox(QString::fromLatin1(specialsheetmsg::NotValid) + path, vb::Exclamation,
           QString::fromLatin1(specialsheetmsg::NotValidTitle));
}

// Whether a quoted cell is still open at the end of `text`, read from `from` on in state `open`, as
// commaEntryColumns reads quotes: a cell quoted when its first character after blanks is a quote, a
// doubled quote inside it one quote.
bool quoteStillOpen(const QString& text, qsizetype from, bool open)
{
    const qsizetype size = text.size();
    qsizetype i = from;
    bool cellStart = !open && (from == 0 || text.at(from - 1) == QLatin1Char(','));
    while (i < size) {
        const QChar ch = text.at(i);
        if (open) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                    i += 2;
                    continue;
                }
                open = false;
            }
        } else if (ch == QLatin1Char(',')) {
            cellStart = true;
            ++i;
            continue;
        } else if (cellStart && ch == QLatin1Char('"')) {
            open = true;
        } else if (cellStart && ch.isSpace()) {
            ++i;
            continue;
        }
        cellStart = false;
        ++i;
    }
    return open;
}

// The records of the file's lines, one a spreadsheet row: a line whose quoted cell is still open at
// its end takes the next lines up to the closing quote, each line end kept inside the cell as a line
// feed. A quote open to the end of the file leaves its line a record of its own, and the lines after
// it are read again, each as a record.
QStringList commaRecords(const QStringList& lines)
{
    QStringList records;
    records.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString record = lines.at(i);
        bool open = quoteStillOpen(record, 0, false);
        qsizetype last = i;
        while (open && last + 1 < lines.size()) {
            const qsizetype from = record.size() + 1;
            record += QLatin1Char('\n') + lines.at(++last);
            open = quoteStillOpen(record, from, true);
        }
        if (open) {
            records << lines.at(i);
            continue;
        }
        records << record;
        i = last;
    }
    return records;
}

// A line end kept inside a quoted cell: in the team, initials or a name the record cannot be read
// (true); in any other cell it reads as one blank.
bool cellsCutByLineEnds(QStringList& c)
{
    bool cut = false;
    for (int i = 0; i < c.size(); ++i) {
        if (!c.at(i).contains(QLatin1Char('\n')))
            continue;
        if (i == ColTeam || i == ColInitials || i == ColFirst || i == ColLast)
            cut = true;
        c[i].replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return cut;
}

QString countText(const char* what, qint32 n)
{
    return QString::fromLatin1(what) + QString::number(n);
}

// What one event of the meet gives a line, loaded once per run.
struct EventInfo {
    bool exists = false;
    QString ir = QStringLiteral("I");
    QString sex;
    QString format;
    bool diving = false;
    QString low, high; // of the event's first row
    QString title;     // the short description, at most 35
};

class Events
{
public:
    Events()
    {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT DISTINCT EVENTNUM FROM events"));
        for (; !rs.eof(); rs.moveNext())
            m_numbers.insert(rs.field(0).toInt());
    }
    // Valid: an event bears the number (and it fits the 16-bit event number).
    bool valid(qint64 number) const { return number > 0 && number <= 32767 && m_numbers.contains(int(number)); }

    const EventInfo& info(qint64 number)
    {
        static const EventInfo none;
        if (!valid(number))
            return none;
        auto it = m_info.find(int(number));
        if (it != m_info.end())
            return *it;
        EventInfo e;
        GetEventData(static_cast<qint16>(number));
        const CurrentEvent& ce = currentEvent();
        e.exists = true;
        e.ir = ce.CurEventIR == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("I");
        e.sex = ce.CurEventSex;
        e.format = ce.CurEventFormat;
        e.diving = ce.CurDiving != 0;
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT LOW, HIGH FROM events WHERE EVENTNUM = ? ORDER BY rowid LIMIT 1"), {int(number)});
        if (!rs.eof()) {
            e.low = rs.field(0).toString().trimmed();
            e.high = rs.field(1).toString().trimmed();
        }
        QString text, line;
        bool found = true;
        GetEventName(static_cast<qint16>(number), true, text, found, line);
        e.title = found ? text.left(35) : QString();
        return *m_info.insert(int(number), e);
    }

    // The event's age for an athlete of the line: its upper age, or its lower age for an open event;
    // the line's own age when the event gives none.
    QString age(qint64 number, const QString& lineAge)
    {
        const EventInfo& e = info(number);
        if (!e.exists)
            return lineAge;
        const bool open = e.high == QLatin1String("109");
        if (!open && Val(e.high) > 0 && Val(e.low) >= 0)
            return e.high;
        if (Val(e.low) > 0)
            return e.low;
        return lineAge;
    }

private:
    QSet<int> m_numbers;
    QHash<int, EventInfo> m_info;
};

// The event number of column I: its value to the nearest whole number, halves to the even one.
qint64 eventNumber(const QString& column)
{
    const double v = Val(column);
    if (!std::isfinite(v) || std::fabs(v) > 1e15)
        return v > 0 ? std::numeric_limits<qint32>::max() : 0;
    return qint64(std::nearbyint(v));
}

// Heat or lane text: empty for a blank column, else the whole number not above its value.
QString wholeText(const QString& column)
{
    if (column.isEmpty())
        return QString();
    const double v = std::floor(Val(column));
    return std::fabs(v) < 1e9 ? QString::number(qint64(v)) : QStringLiteral("1000000000");
}

// Heat and lane of a line in a meet entered by heat and lane; false (both 1) when the director is
// to be told.
bool heatLane(const QString& k, const QString& l, QString& heat, QString& lane)
{
    heat = wholeText(k);
    lane = wholeText(l);
    // A heat or lane below 1 is as impossible as one above 99.
    const auto bad = [](const QString& t) { return t.isEmpty() || Val(t) > 99 || Val(t) < 1; };
    if (bad(heat) || bad(lane)) {
        heat = lane = QStringLiteral("1");
        return false;
    }
    return true;
}

// A name or text as a note quotes it: its first characters only, so a cell of any length makes a
// box of a few lines.
QString quoted(const QString& text)
{
    return text.left(commaimportmsg::NoteMostQuoted);
}

void heatLaneNote(const QString& first, const QString& last)
{
    MsgBox(QString::fromLatin1(commaimportmsg::HeatLaneNote).arg(quoted(first), quoted(last)));
}

// A seed typed with a point as the time text that TimeToSeconds reads by its positions (" 1:05.32",
// "  :29.50"), or, in a diving event, the score as typed; empty when the text is no well-formed time.
// Well-formed: seconds with one or two decimals ("65.32", "29.5") or with a bare point ("65."); at
// most two minute digits, ":", two second digits, "." and two digits ("1:05.32", ":59.10"); either of
// the first two with the course letter Y, L or S after it, as results lists print times
// ("1:05.32Y"); the minutes form after hours of 0 or 00, as a spreadsheet's time cell writes it
// ("0:01:05.32"). A score is digits with one or two decimals. "1:5.3", "65.325", "N.T." and "." are
// none of these.
QString wellFormedSeed(const QString& typed, bool diving)
{
    static const QRegularExpression secondsForm(QStringLiteral("^(\\d{1,4})\\.(?:(\\d{1,2})[YLS]?)?$"));
    static const QRegularExpression minutesForm(QStringLiteral("^(\\d{0,2}):(\\d\\d)\\.(\\d\\d)[YLS]?$"));
    static const QRegularExpression hoursForm(QStringLiteral("^00?:(\\d\\d):(\\d\\d)\\.(\\d\\d)$"));
    static const QRegularExpression scoreForm(QStringLiteral("^\\d{1,5}\\.\\d{1,2}$"));
    if (diving)
        return scoreForm.match(typed).hasMatch() ? typed : QString();
    const auto number = [](const QRegularExpressionMatch& m, int n) { return m.captured(n).toLongLong(); };
    qint64 hundredths = 0;
    if (const QRegularExpressionMatch m = secondsForm.match(typed); m.hasMatch())
        hundredths = number(m, 1) * 100 + m.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    else if (const QRegularExpressionMatch t = minutesForm.match(typed); t.hasMatch())
        hundredths = number(t, 1) * 6000 + number(t, 2) * 100 + number(t, 3);
    else if (const QRegularExpressionMatch h = hoursForm.match(typed); h.hasMatch())
        hundredths = number(h, 1) * 6000 + number(h, 2) * 100 + number(h, 3);
    // The 8-character time text holds at most 99:59.99.
    if (hundredths <= 0 || hundredths >= 100 * 6000)
        return QString();
    const qint64 minutes = hundredths / 6000;
    const qint64 rest = hundredths % 6000;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes > 0 ? QString::number(minutes) : QString(), 2)
        .arg(rest / 100, 2, 10, QLatin1Char('0'))
        .arg(rest % 100, 2, 10, QLatin1Char('0'));
}

QString noSeed(bool diving)
{
    return diving ? QStringLiteral(".95") : QStringLiteral("9999.55");
}

// The seed time stored for a line in a meet entered by time; text that makes no time (no
// well-formed time, none above 0, or a swim under 10 seconds) enters without a time, as a blank
// seed does.
QString seedSeconds(const QString& typed, bool diving)
{
    QString seconds;
    if (typed.contains(QLatin1Char('.'))) {
        QString time = wellFormedSeed(typed, diving);
        if (!time.isEmpty())
            seconds = TimeToSeconds(time, diving);
    } else if (Val(typed) > 0) {
        const QString time = DigitsToTime(typed, diving);
        if (!time.trimmed().isEmpty())
            seconds = TimeToSeconds(time, diving);
    }
    seconds = seconds.trimmed();
    if (!diving)
        seconds = swimSeedFromFile(seconds);
    return seconds.isEmpty() || seconds.size() > 10 || !(Val(seconds) > 0) ? noSeed(diving) : seconds;
}

// A seed text the director meant as a time: a point or a colon, and a digit above 0; in a swimming
// event also digits alone that stand for under 10 seconds ("0932", "999"). When such a text makes
// no time, the note names it; a blank, "NT", "0.00" or "." need no word.
bool meantAsTime(const QString& typed, bool diving)
{
    static const QRegularExpression digit(QStringLiteral("[1-9]"));
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if ((typed.contains(QLatin1Char('.')) || typed.contains(QLatin1Char(':'))) && typed.contains(digit))
        return true;
    return !diving && digits.match(typed).hasMatch() && Val(typed) > 0 && Val(typed) < 1000;
}

// A seed the director meant as a time that the import enters without one (the seed note names it).
bool seedRefused(const QString& typed, bool diving)
{
    return seedSeconds(typed, diving) == noSeed(diving) && meantAsTime(typed, diving);
}

} // namespace

QStringList commaEntryColumns(const QString& line, int count, bool* openQuote)
{
    QStringList cols;
    bool open = false;
    const qsizetype size = line.size();
    qsizetype at = 0;
    // One field per turn; a line of n commas holds n + 1 fields.
    for (bool more = true; more;) {
        qsizetype start = at;
        while (start < size && line.at(start).isSpace())
            ++start;
        QString value;
        if (start < size && line.at(start) == QLatin1Char('"')) {
            // Quoted: commas inside are the value's; a doubled quote is one quote.
            qsizetype i = start + 1;
            bool closed = false;
            while (i < size) {
                const QChar ch = line.at(i);
                if (ch == QLatin1Char('"')) {
                    if (i + 1 < size && line.at(i + 1) == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += ch;
                ++i;
            }
            if (!closed) {
                // A cell cut by a line end: the value and the fields after it are not read.
                open = true;
                break;
            }
            // Text after the closing quote, up to the comma, stays part of the value.
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            value += line.mid(i, comma < 0 ? -1 : comma - i);
            at = comma < 0 ? size : comma + 1;
            more = comma >= 0;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), at);
            value = line.mid(at, comma < 0 ? -1 : comma - at);
            at = comma < 0 ? size : comma + 1;
            more = comma >= 0;
        }
        if (cols.size() < count)
            cols << value.trimmed();
    }
    while (cols.size() < count)
        cols << QString();
    if (openQuote)
        *openQuote = open;
    return cols;
}

std::optional<QStringList> readCommaEntryFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return commaRecords(splitLines(fromUtf8Or1252(bytes)));
}

QString commaImportSummary(const CommaImportCounts& c)
{
    return QString::fromLatin1(commaimportmsg::Summary).arg(c.individual).arg(c.relays).arg(c.athletes).arg(c.failed);
}

// ---- the preview

bool PreviewCommaEntries(const QString& path, const CommaCounters& counters)
{
    const auto show = [&](const QString& a, const QString& b) {
        if (counters)
            counters(a, b);
    };
    Database& report = *meetState().ReportDatabase;
    try {
        report.execute(QStringLiteral("DELETE FROM hstable"));
    } catch (const DbError&) {
        notValid(path);
        return false;
    }
    const bool byHeat = meetState().HeatLaneEntry != 0;
    std::optional<QStringList> lines;
    QList<QVariantList> rows;
    bool ok = true;
    {
        BusyPointer busy;
        show(QStringLiteral("x"), QStringLiteral("x"));
        lines = readCommaEntryFile(path);
        ok = lines.has_value();
        qint32 individual = 0, relay = 0;
        try {
            Events events;
            for (qsizetype n = 0; ok && lines && n < lines->size(); ++n) {
                QStringList c = commaEntryColumns(lines->at(n), ColumnCount);
                cellsCutByLineEnds(c);
                const QString team = c[ColTeam].left(30);
                const QString letter = c[ColFirst].left(1).toUpper();
                QString name = (c[ColLast] + QLatin1Char(',') + c[ColFirst]).left(30);
                const double value = Val(c[ColEvent]);
                qint64 number = 0;
                QString evnum = QStringLiteral(" ");
                if (value > 0) {
                    number = eventNumber(c[ColEvent]);
                    evnum = c[ColEvent];
                }
                // A value too long for its column, or beyond the event numbers, ends the preview.
                if (evnum.size() > 6 || number > 32767) {
                    ok = false;
                    break;
                }
                const EventInfo& ev = events.info(number);
                QString time;
                if (byHeat) {
                    QString heat, lane;
                    if (!heatLane(c[ColHeat], c[ColLane], heat, lane))
                        heatLaneNote(c[ColFirst], c[ColLast]);
                    time = QLatin1Char('H') + heat.left(3) + QStringLiteral(" L") + lane.left(2);
                } else if (number < 1) {
                    time = QStringLiteral(" ");
                } else if (ev.exists && seedRefused(c[ColSeed], ev.diving)) {
                    // The import will enter it without a time: shown as typed, marked.
                    time = c[ColSeed].right(10 - 2) + QStringLiteral(" ?");
                } else if (c[ColSeed].contains(QLatin1Char('.'))) {
                    time = c[ColSeed].right(10);
                } else if (Val(c[ColSeed]) > 0) {
                    time = DigitsToTime(c[ColSeed], ev.diving).left(10);
                } else {
                    time = QStringLiteral("NT");
                }
                QVariantList legs;
                // Lines of an event the meet lacks are individual lines.
                if (ev.exists && ev.ir == QLatin1String("R")) {
                    ++relay;
                    name = (team + QLatin1Char(' ') + letter).left(30);
                    for (int leg = 0; leg < 8; ++leg) {
                        const QString first = c[ColLegs + 3 * leg];
                        const QString last = c[ColLegs + 3 * leg + 1];
                        const QString age = c[ColLegs + 3 * leg + 2];
                        legs << ((first.isEmpty() && last.isEmpty())
                                     ? QStringLiteral(" ")
                                     : (first.left(1) + QLatin1Char('.') + last + age).left(20));
                    }
                } else {
                    ++individual;
                    for (int leg = 0; leg < 8; ++leg)
                        legs << QVariant();
                }
                QVariantList row{team,
                                 c[ColInitials].left(4),
                                 name,
                                 c[ColAge].left(4),
                                 c[ColYear].left(4),
                                 c[ColSex].left(1),
                                 c[ColReg].left(20),
                                 evnum,
                                 time.left(10),
                                 number >= 1 && ev.exists ? ev.title : QStringLiteral(" ")};
                row << legs;
                rows << row;
                show(countText(commaimportmsg::Individual, individual), countText(commaimportmsg::Relay, relay));
            }
        } catch (const DbError&) {
            ok = false;
        }
        if (ok)
            show(QString(), QString());
    }
    try {
        retryWhenBusy([&] {
            Transaction t(report);
            Statement insert = report.prepare(QStringLiteral(
                "INSERT INTO hstable (TEAM, EX1, NAMEE, AGE, RECORD2, SEX, text1, EVNUM, TIME, EVENT, RELAY1, RELAY2, "
                "RELAY3, RELAY4, RELAY5, RELAY6, RELAY7, RELAY8) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?)"));
            for (const QVariantList& row : std::as_const(rows))
                insert.execute(row);
            t.commit();
        });
        if (ok)
            SetReportHeader();
    } catch (const DbError&) {
        ok = false;
    }
    if (!ok) {
        notValid(path);
        return false;
    }
    PrintReport(QString::fromLatin1(commaimportmsg::Template), 0, 0);
    return true;
}

// ---- the import

namespace
{

// One line of the file as the import reads it.
struct Line {
    int number = 0; // in the file, from 1
    QString team;   // A, first 20
    QString initials;
    QString first, last;
    QString letter; // C's first character in capitals
    QString age;    // a blank age is a single blank
    QString year, sex, reg;
    qint64 event = 0;
    bool complete = false;
    bool nameCut = false; // a line end inside the team, initials or a name: no team is made of it
    bool valid = false;   // complete, and an event bears the number
    QString kind = QStringLiteral("I");
    QString seed;         // stored seconds text
    qint32 heat = 0, lane = 0;
    QStringList legs;     // eight swimmers: first, last, age
};

QString sexLetter(const QString& column, bool& known)
{
    const QString c = column.left(1).toUpper();
    known = true;
    if (c == QLatin1String("G") || c == QLatin1String("W") || c == QLatin1String("F"))
        return QStringLiteral("F");
    if (c == QLatin1String("B") || c == QLatin1String("M"))
        return QStringLiteral("M");
    known = false;
    return QStringLiteral("F");
}

// One note for the file naming each line whose seed was meant as a time and made none.
void seedNote(const QStringList& named)
{
    if (named.isEmpty())
        return;
    QStringList shown = named.mid(0, commaimportmsg::SeedNoteMostNamed);
    if (named.size() > shown.size())
        shown << QString::fromLatin1(commaimportmsg::SeedNoteMore).arg(named.size() - shown.size());
    MsgBox(QString::fromLatin1(commaimportmsg::SeedNote).arg(shown.join(QLatin1Char('\r'))));
}

// Reads every line and tells the notes in line order; nothing is written here.
QVector<Line> planLines(const QStringList& lines, Events& events)
{
    const bool byHeat = meetState().HeatLaneEntry != 0;
    QVector<Line> out;
    out.reserve(lines.size());
    QStringList unread; // seeds meant as times that make none
    int number = 0;
    for (const QString& text : lines) {
        bool openQuote = false;
        QStringList c = commaEntryColumns(text, ColumnCount, &openQuote);
        const bool nameCut = cellsCutByLineEnds(c);
        Line l;
        l.number = ++number;
        l.team = c[ColTeam].left(20);
        l.initials = c[ColInitials];
        l.first = c[ColFirst];
        l.last = c[ColLast];
        l.letter = l.first.left(1).toUpper();
        l.age = c[ColAge].isEmpty() ? QStringLiteral(" ") : c[ColAge];
        l.year = c[ColYear];
        l.reg = c[ColReg];
        bool known = true;
        l.sex = sexLetter(c[ColSex], known);
        if (!known)
            MsgBox(QString::fromLatin1(commaimportmsg::GenderNote).arg(quoted(l.first), quoted(l.last)));
        l.event = eventNumber(c[ColEvent]);
        // A line cut inside a quoted cell is listed for entry by hand, whatever it read before.
        l.nameCut = nameCut;
        l.complete = !openQuote && !nameCut && !l.team.trimmed().isEmpty() && !l.initials.isEmpty() &&
                     !l.first.isEmpty() && !l.last.isEmpty();
        l.valid = l.complete && events.valid(l.event);
        if (l.valid) {
            const EventInfo& ev = events.info(l.event);
            l.kind = ev.ir;
            if (byHeat) {
                QString heat, lane;
                if (!heatLane(c[ColHeat], c[ColLane], heat, lane))
                    heatLaneNote(l.first, l.last);
                l.heat = heat.toInt();
                l.lane = lane.toInt();
                l.seed = QStringLiteral("9999.55");
            } else {
                l.seed = seedSeconds(c[ColSeed], ev.diving);
                if (seedRefused(c[ColSeed], ev.diving))
                    unread << QString::fromLatin1(commaimportmsg::SeedNoteLine)
                                  .arg(quoted(l.first), quoted(l.last), quoted(c[ColSeed]));
            }
            if (l.kind == QLatin1String("R"))
                l.legs = c.mid(ColLegs, 24);
        }
        out << l;
    }
    seedNote(unread);
    return out;
}

QString key(const QString& a)
{
    return a.trimmed().toUpper();
}

// One attempt at the import: everything it reads and writes lives here, so a retry starts afresh.
class Importer
{
public:
    Importer(Database& db, Events& events, const CommaCounters& counters)
        : m_db(db), m_events(events), m_counters(counters), m_ageGroup(meetState().MeetTypeCode == 1),
          m_school(meetState().MeetTypeCode == 2), m_byHeat(meetState().HeatLaneEntry != 0)
    {
    }

    CommaImportCounts counts;
    std::vector<NotImportedRow> failed;
    int line = 0;

    void run(const QVector<Line>& lines)
    {
        for (const char* table : {"teams", "athletes", "entries"}) {
            QString name = QString::fromLatin1(table);
            qint32 id = 0;
            NewDbid(name, id);
            (name == QLatin1String("teams") ? m_teamId : name == QLatin1String("athletes") ? m_athleteId : m_entryId) =
                id;
        }
        loadTeams();
        loadAthletes();
        loadEntries();
        m_addTeam = m_db.prepare(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS, DBID) VALUES (?, ?, ?)"));
        m_addAthlete = m_db.prepare(QStringLiteral(
            "INSERT INTO athletes (CLUB, FIRST, LAST, AGE, MI, SCHOOLYR, SEX, REG, IR, DBID) VALUES (?, ?, ?, ?, '', "
            "?, ?, ?, ?, ?)"));
        m_setAge = m_db.prepare(QStringLiteral("UPDATE athletes SET AGE = ? WHERE ID = ?"));
        m_addEntry = m_db.prepare(QStringLiteral(
            "INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, FINALHEAT, FINALLANE, EXHIBITION, RI, DBID) "
            "VALUES (?, ?, ?, ?, ?, 0, ?, ?)"));
        m_deleteLegs = m_db.prepare(QStringLiteral("DELETE FROM relaynames WHERE EVENT = ? AND TEAM = ? AND RELAYID = ?"));
        m_addLeg = m_db.prepare(QStringLiteral("INSERT INTO relaynames (EVENT, TEAM, LETTER, SEX, RELAYID, \"ROUND\", "
                                               "NAMEE, POSITION, AGE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Line& l : lines) {
            line = l.number;
            handle(l);
            if (m_counters)
                m_counters(countText(commaimportmsg::Individual, counts.individual),
                           countText(commaimportmsg::Relay, counts.relays));
        }
    }

private:
    struct Athlete {
        qint64 id = 0;
        QString age;
    };

    void loadTeams()
    {
        Recordset rs = m_db.openRecordset(QStringLiteral("SELECT TEAMID, NAMEE FROM teams ORDER BY TEAMID"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = key(rs.field(1).toString());
            if (!m_teams.contains(name))
                m_teams.insert(name, rs.field(0).toLongLong());
        }
    }

    static QString athleteKey(qint64 club, const QString& first, const QString& last, const QString& sex,
                              const QString& ir)
    {
        return QString::number(club) + QChar(1) + key(first) + QChar(1) + key(last) + QChar(1) + key(sex) +
               QChar(1) + key(ir);
    }
    static QString nameKey(const QString& first, const QString& last) { return key(first) + QChar(1) + key(last); }

    void loadAthletes()
    {
        Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT ID, CLUB, FIRST, LAST, SEX, IR, AGE FROM athletes ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(0).toLongLong();
            const QString first = rs.field(2).toString(), last = rs.field(3).toString();
            remember(athleteKey(rs.field(1).toLongLong(), first, last, rs.field(4).toString(), rs.field(5).toString()),
                     nameKey(first, last), id, rs.field(6).toString());
        }
    }

    void loadEntries()
    {
        Recordset rs = m_db.openRecordset(QStringLiteral("SELECT EID, ATHLETEID, EVENT FROM entries ORDER BY EID"));
        for (; !rs.eof(); rs.moveNext()) {
            const QPair<qint64, qint64> k{rs.field(1).toLongLong(), rs.field(2).toLongLong()};
            if (!m_entries.contains(k))
                m_entries.insert(k, rs.field(0).toLongLong());
        }
    }

    void remember(const QString& full, const QString& names, qint64 id, const QString& age)
    {
        if (!m_athletes.contains(full))
            m_athletes.insert(full, Athlete{id, age});
        if (!m_byName.contains(names))
            m_byName.insert(names, id);
    }

    qint64 team(const Line& l)
    {
        const QString k = key(l.team);
        auto it = m_teams.constFind(k);
        if (it != m_teams.constEnd())
            return *it;
        m_addTeam.execute({l.team, l.initials.left(4), m_teamId--});
        const qint64 id = m_db.lastInsertRowId();
        m_teams.insert(k, id);
        return id;
    }

    qint64 addAthlete(qint64 club, const QString& first, const QString& last, const QString& age, const QString& year,
                      const QString& sex, const QString& reg, const QString& ir)
    {
        m_addAthlete.execute({club, first.left(15), last.left(20), age.left(4), year.left(4), sex.left(1), reg.left(20),
                              ir, m_athleteId--});
        const qint64 id = m_db.lastInsertRowId();
        remember(athleteKey(club, first.left(15), last.left(20), sex, ir), nameKey(first.left(15), last.left(20)), id,
                 age.left(4));
        if (ir == QLatin1String("I"))
            ++counts.athletes;
        return id;
    }

    void handle(const Line& l)
    {
        // A line without a team name adds no team with an empty name.
        if (l.team.trimmed().isEmpty() || !l.complete) {
            if (!l.team.trimmed().isEmpty() && !l.nameCut)
                team(l);
            NotImportedRow row;
            row.namee = (l.last + QLatin1Char(' ') + l.first).left(20);
            row.initials = l.initials.left(30);
            row.team = l.team;
            row.number = l.event >= -32768 && l.event <= 32767 ? l.event : 0;
            row.event = m_events.info(l.event).title; // the number is the list's EVNUM
            failed.push_back(row);
            ++counts.failed;
            return;
        }
        const qint64 club = team(l);
        const bool relay = l.valid && l.kind != QLatin1String("I");
        // The relay team is looked up by what is stored: the team name of column A.
        const QString first = relay ? l.letter : l.first.left(15);
        const QString last = relay ? l.team : l.last.left(20);
        const QString k = athleteKey(club, first, last, l.sex, l.kind);
        qint64 athlete = 0;
        auto it = m_athletes.find(k);
        if (it != m_athletes.end()) {
            athlete = it->id;
            if (it->age.trimmed().isEmpty() && !relay && Val(l.age) > 0) {
                m_setAge.execute({l.age.left(4), athlete});
                it->age = l.age.left(4);
            }
        } else {
            athlete = addAthlete(club, first, last, newAge(l), l.year, l.sex, l.reg, l.kind);
        }
        if (!l.valid)
            return;
        const QPair<qint64, qint64> ek{athlete, l.event};
        qint64 eid = m_entries.value(ek, 0);
        if (eid == 0) {
            m_addEntry.execute({athlete, l.event, l.seed, m_byHeat ? QVariant(l.heat) : QVariant(),
                                m_byHeat ? QVariant(l.lane) : QVariant(), l.kind, m_entryId--});
            eid = m_db.lastInsertRowId();
            m_entries.insert(ek, eid);
        }
        if (l.kind != QLatin1String("R")) {
            ++counts.individual;
            return;
        }
        ++counts.relays;
        legs(l, club, eid);
    }

    // The age of an athlete the line adds.
    QString newAge(const Line& l)
    {
        if (l.event == 0)
            return l.age.left(4);
        if (l.kind == QLatin1String("I") && m_ageGroup && l.event > 0) {
            if (Val(l.age) > 0)
                return l.age.left(4);
            return m_events.age(l.event, l.age).left(4);
        }
        return QStringLiteral(" ");
    }

    void legs(const Line& l, qint64 club, qint64 relayEntry)
    {
        // A relay without its first swimmer keeps the swimmers it has.
        if (l.legs.value(0).isEmpty())
            return;
        m_deleteLegs.execute({l.event, club, relayEntry});
        const EventInfo& ev = m_events.info(l.event);
        const bool prelims = isPrelimFinalFormat(ev.format);
        const QString lineAge = m_ageGroup ? m_events.age(l.event, l.age) : l.age;
        for (int leg = 0; leg < 8; ++leg) {
            const QString first = l.legs.value(3 * leg), last = l.legs.value(3 * leg + 1),
                          age = l.legs.value(3 * leg + 2);
            if (first.isEmpty() && last.isEmpty())
                continue;
            for (const char* round : {"P", "F"}) {
                if (!prelims && round[0] == 'P')
                    continue;
                QVariant legAge;
                const QString names = nameKey(first.left(15), last.left(20));
                qint64 swimmer = m_byName.value(names, 0);
                if (swimmer == 0) {
                    swimmer = addAthlete(club, first, last, age, m_school ? age : QString(), ev.sex, QString(),
                                         QStringLiteral("I"));
                    legAge = lineAge.left(4);
                }
                m_addLeg.execute({l.event, club, l.letter, ev.sex.left(1), relayEntry, QString::fromLatin1(round),
                                  swimmer, leg + 1, legAge});
            }
        }
    }

    Database& m_db;
    Events& m_events;
    const CommaCounters& m_counters;
    const bool m_ageGroup, m_school, m_byHeat;
    qint32 m_teamId = 0, m_athleteId = 0, m_entryId = 0;
    QHash<QString, qint64> m_teams;
    QHash<QString, Athlete> m_athletes;
    QHash<QString, qint64> m_byName;
    QHash<QPair<qint64, qint64>, qint64> m_entries;
    Statement m_addTeam, m_addAthlete, m_setAge, m_addEntry, m_deleteLegs, m_addLeg;
};

CommaImportOutcome finish(CommaImportOutcome outcome, const CommaImportCounts& c, CommaImportCounts* out)
{
    if (out)
        *out = c;
    return outcome;
}

} // namespace

CommaImportOutcome ImportCommaEntries(const QString& path, const CommaCounters& counters, CommaImportCounts* counts)
{
    if (MsgBox(QString::fromLatin1(specialsheetmsg::ImportQuestion), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(specialsheetmsg::ImportTitle)) != vb::Yes)
        return finish(CommaImportOutcome::NotAsked, {}, counts);
    const std::optional<QStringList> lines = readCommaEntryFile(path);
    if (!lines) {
        notValid(path);
        return finish(CommaImportOutcome::Refused, {}, counts);
    }
    Database& db = meetDatabase();
    int line = 0;
    CommaImportCounts done;
    std::vector<NotImportedRow> failed;
    try {
        Events events;
        // The notes come first, in line order: no question waits inside the write.
        const QVector<Line> plan = planLines(*lines, events);
        BusyPointer busy;
        if (counters)
            counters(countText(commaimportmsg::Individual, 0), countText(commaimportmsg::Relay, 0));
        // A meet file held from the start stops the import at its first line.
        line = plan.isEmpty() ? 0 : 1;
        retryWhenBusy([&] {
            Importer importer(db, events, counters);
            Transaction t(db);
            try {
                importer.run(plan);
                t.commit();
            } catch (...) {
                line = importer.line;
                throw;
            }
            done = importer.counts;
            failed = importer.failed;
        });
    } catch (const DbError& e) {
        if (counters)
            counters(QString(), QString());
        MsgBox(QString::fromLatin1(specialsheetmsg::Failed).arg(line).arg(notSavedReason(e)), vb::Critical,
               QString::fromLatin1(specialsheetmsg::FailedTitle));
        return finish(CommaImportOutcome::Failed, {}, counts);
    }
    if (counters)
        counters(QString(), QString());
    notifier().announce(&Notifier::countsChanged);
    bool shown = true;
    try {
        writeNotImportedRows(*meetState().ReportDatabase, failed);
    } catch (const DbError&) {
        shown = false;
    }
    MsgBox(commaImportSummary(done), vb::Information, QString::fromLatin1(commaimportmsg::SummaryTitle));
    if (shown && !failed.empty()) {
        MsgBox(QString::fromLatin1(commaimportmsg::FailedShown), vb::Exclamation,
               QString::fromLatin1(commaimportmsg::FailedShownTitle));
        resumeNext([] { SetReportHeader(); });
        PrintReport(QString::fromLatin1(commaimportmsg::Template), 0, 0);
    }
    return finish(CommaImportOutcome::Completed, done, counts);
}
