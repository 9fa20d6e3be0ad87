#include "events/eventops.h"

#include "events/eventcatalogue.h"
#include "platform/db/database.h"
#include "platform/val.h"
#include "store/eventlines.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace
{
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// One place a number refers to an event: the table and its field, and whether it is text.
struct NumberField {
    const char* table;
    const char* field;
    bool isText;
    bool isLink;       // links move with the events but are not checked for collisions
    bool followsEvent; // bookkeeping of printing and deleted teams: moves only with an existing event
};

// The ten tables that refer to an event by its number, the bookkeeping tables, then the fields
// that point at one.
const NumberField kNumberFields[] = {
    {"events", "eventnum", false, false, false},     {"messages", "event", false, false, false},
    {"cuts", "event", false, false, false},          {"cuts1", "event", false, false, false},
    {"records", "event", false, false, false},       {"entries", "event", false, false, false},
    {"sequence", "event", true, false, false},       {"allsequences", "evnum", false, false, false},
    {"relaynames", "event", false, false, false},    {"splits", "event", false, false, false},
    {"deletedentries", "EVENT", false, false, true}, {"printed", "EV", false, false, true},
    {"labeltable", "EVNUM", true, false, true},      {"events", "combinedwith", true, true, false},
    {"events", "CEvent", true, true, false},         {"entries", "combineevent", true, true, false},
};

bool hasField(const char* table, const char* field)
{
    Database& db = meetDatabase();
    if (!db.tableExists(QString::fromLatin1(table)))
        return false;
    for (const FieldDef& f : db.tableDef(QString::fromLatin1(table)).fields)
        if (f.name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Text numbers count only when the whole trimmed text is digits (a gender word in CEvent is no
// event number); the older sequence table keeps its leading-digit reading.
bool textNumber(const NumberField& f, const QString& s, int& n)
{
    const QString t = s.trimmed();
    if (QLatin1String(f.table) == QLatin1String("sequence")) {
        if (t.isEmpty() || !t.at(0).isDigit())
            return false;
        n = ValInt(t);
        return true;
    }
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    bool ok = false;
    n = t.toInt(&ok);
    return ok;
}

// The event numbers a field holds between lo and hi.
QSet<int> numbersIn(const NumberField& f, int lo, int hi)
{
    const QString table = QString::fromLatin1(f.table);
    const QString field = QString::fromLatin1(f.field);
    QSet<int> found;
    if (!f.isText) {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 BETWEEN ? AND ?").arg(table, field),
            {lo, hi});
        for (; !rs.eof(); rs.moveNext())
            found.insert(rs.field(0).toInt());
        return found;
    }
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL").arg(table, field));
    for (; !rs.eof(); rs.moveNext()) {
        int n = 0;
        if (textNumber(f, text(rs.field(0)), n) && n >= lo && n <= hi)
            found.insert(n);
    }
    return found;
}

// Moves the numbers lo..hi of one field by delta, only those in `only` when it is given; returns the
// rows changed.
int moveField(const NumberField& f, int lo, int hi, int delta, bool markEvents, const QSet<int>* only)
{
    const QString table = QString::fromLatin1(f.table);
    const QString field = QString::fromLatin1(f.field);
    if (!f.isText && !only) {
        const QString extra = markEvents ? QStringLiteral(", haschanged = -1") : QString();
        return meetDatabase().execute(
            QStringLiteral("UPDATE %1 SET %2 = %2 + ?%3 WHERE %2 BETWEEN ? AND ?").arg(table, field, extra),
            {delta, lo, hi});
    }
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT rowid, %2 FROM %1 WHERE %2 IS NOT NULL").arg(table, field));
    QList<QPair<qint64, int>> changes;
    for (; !rs.eof(); rs.moveNext()) {
        int n = rs.field(1).toInt();
        if (f.isText && !textNumber(f, text(rs.field(1)), n))
            continue;
        if (n >= lo && n <= hi && (!only || only->contains(n)))
            changes.append({rs.field(0).toLongLong(), n + delta});
    }
    rs.close();
    int moved = 0;
    for (const auto& c : changes)
        moved += meetDatabase().execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, field),
            {f.isText ? QVariant(QString::number(c.second)) : QVariant(c.second), c.first});
    return moved;
}
// A combined event's session label: a label that begins with a sex word is marked MIXED in its
// place; the rest after the first blank stays as it stands (a one-word label stays whole).
QString combinedSessionLabel(const QString& label)
{
    static const char* const kSexWords[] = {"BOYS", "GIRLS", "MIXED", "MENS", "WOMEN"};
    constexpr int kLabelWidth = 40;
    bool sexWord = false;
    for (const char* w : kSexWords)
        sexWord = sexWord || label.startsWith(QLatin1String(w));
    if (!sexWord)
        return label;
    const int blank = label.indexOf(QLatin1Char(' '));
    return (QStringLiteral("MIXED ") + (blank < 0 ? label : label.mid(blank + 1))).left(kLabelWidth);
}
} // namespace

void UpdateEventDbids()
{
    QString table = QStringLiteral("events");
    qint32 n = 0;
    NewDbid(table, n);
    Database& db = meetDatabase();
    Transaction t(db);
    QList<qint64> rows;
    {
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT rowid FROM events WHERE val(COALESCE(dbid, '')) <= 0"));
        for (; !rs.eof(); rs.moveNext())
            rows.append(rs.field(0).toLongLong());
    }
    for (qint64 r : rows) {
        --n;
        db.execute(QStringLiteral("UPDATE events SET dbid = ? WHERE rowid = ?"), {n, r});
    }
    t.commit();
}

void RemoveMultiRows(int eventNumber)
{
    Database& db = meetDatabase();
    QList<qint64> rows;
    {
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT rowid FROM events WHERE eventnum = ?"), {eventNumber});
        for (; !rs.eof(); rs.moveNext())
            rows.append(rs.field(0).toLongLong());
    }
    if (rows.isEmpty())
        return;
    Transaction t(db);
    for (int i = 0; i + 1 < rows.size(); ++i)
        db.execute(QStringLiteral("DELETE FROM events WHERE rowid = ?"), {rows[i]});
    db.execute(QStringLiteral(
                   "UPDATE events SET MultiAge = 'NO', Sub = '', subLow = '', subhigh = '' WHERE rowid = ?"),
               {rows.last()});
    t.commit();
}

void AddStandardRowsForNewEvent(int eventNumber)
{
    Database& db = meetDatabase();
    auto names = [&](const QString& sql) {
        QStringList out;
        Recordset rs = db.openRecordset(sql);
        for (; !rs.eof() && out.size() < 6; rs.moveNext())
            out << text(rs.field(0));
        return out;
    };
    const QStringList cuts = names(
        QStringLiteral("SELECT DISTINCT name FROM cuts WHERE TRIM(COALESCE(name, '')) <> '' "
                       "ORDER BY name COLLATE NOCASE, name"));
    const QStringList records = names(QStringLiteral(
        "SELECT DISTINCT namee FROM records WHERE TRIM(COALESCE(namee, '')) <> '' ORDER BY namee"));
    // Every row of a standard carries the standard's own type (the web sync reads it per row).
    for (const QString& n : cuts) {
        const QVariant type = db.scalar(QStringLiteral("SELECT Type FROM cuts WHERE name = ? AND "
                                                       "TRIM(COALESCE(Type, '')) <> '' ORDER BY rowid LIMIT 1"),
                                        {n});
        db.execute(QStringLiteral("INSERT INTO cuts (event, CUT, Type, name) VALUES (?, ' ', ?, ?)"),
                   {eventNumber, type.isNull() ? QStringLiteral("1") : type.toString(), n});
    }
    for (const QString& n : records)
        db.execute(QStringLiteral("INSERT INTO records (event, namee) VALUES (?, ?)"), {eventNumber, n});
}

RenumberResult renumberEvents(int start, int end, int amount, bool add)
{
    RenumberResult result;
    Database& db = meetDatabase();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE eventnum BETWEEN ? AND ?"), {start, end})
            .toInt() == 0) {
        result.outcome = RenumberResult::NoEvents;
        return result;
    }
    const int delta = add ? amount : -amount;
    // The checks and the moves see one state of the meet.
    Transaction t(db);
    // Only the numbers that moving rows take are looked up, and only outside the range (a number
    // inside it is left by the row that holds it now). Bookkeeping rows never block a move.
    for (const NumberField& f : kNumberFields) {
        if (f.isLink || f.followsEvent || !hasField(f.table, f.field))
            continue;
        QList<int> targets;
        for (int n : numbersIn(f, start, end))
            if (n + delta < start || n + delta > end)
                targets.append(n + delta);
        std::sort(targets.begin(), targets.end());
        for (int target : targets)
            if (!numbersIn(f, target, target).isEmpty()) {
                result.outcome = RenumberResult::Collision;
                result.collisionTable = QString::fromLatin1(f.table);
                result.collisionNumber = target;
                return result;
            }
    }
    // The bookkeeping of printing and deleted teams moves with the events that exist; rows of
    // events deleted long ago stay where they are.
    const QSet<int> existing = numbersIn(kNumberFields[0], start, end);
    QStringList moved;
    for (const NumberField& f : kNumberFields) {
        if (!hasField(f.table, f.field))
            continue;
        const bool markEvents = !f.isLink && QLatin1String(f.table) == QLatin1String("events");
        const int n = moveField(f, start, end, delta, markEvents, f.followsEvent ? &existing : nullptr);
        if (n > 0)
            moved << QStringLiteral("%1 %2.%3")
                         .arg(n)
                         .arg(QString::fromLatin1(f.table), QString::fromLatin1(f.field));
    }
    t.commit();
    result.summary = QStringLiteral("Events %1 - %2 are now %3 - %4.\r\rRows moved: %5.")
                         .arg(start)
                         .arg(end)
                         .arg(start + delta)
                         .arg(end + delta)
                         .arg(moved.join(QStringLiteral(", ")));
    return result;
}

CombineCheck checkCombine(int source, int target)
{
    CombineCheck c;
    Database& db = meetDatabase();
    auto name = [](int n) {
        QString t, line;
        bool found = false;
        GetEventName(static_cast<qint16>(n), true, t, found, line);
        return t;
    };
    c.sourceName = name(source);
    c.targetName = name(target);
    auto refuse = [&](const QString& message, const char* title) {
        c.message = message;
        c.title = QString::fromLatin1(title);
        return c;
    };
    const QString cr = QStringLiteral("\r");
    if (!eventExists(target))
        return refuse(QStringLiteral("No such event %1.").arg(target), "Aborted");
    if (!eventExists(source))
        return refuse(QStringLiteral("No such event %1.").arg(source), "Aborted");
    if (entryCount(source) == 0)
        return refuse(QStringLiteral("No entries in event %1.").arg(source), "Aborted");
    if (entryCount(target) == 0)
        return refuse(QStringLiteral("No entries in event %1.").arg(target), "Aborted");
    const QVariant shared =
        db.scalar(QStringLiteral("SELECT t.athleteid FROM entries t WHERE t.event = ? AND EXISTS "
                                 "(SELECT 1 FROM entries s WHERE s.event = ? AND s.athleteid = t.athleteid) "
                                 "ORDER BY t.rowid LIMIT 1"),
                  {target, source});
    if (!shared.isNull()) {
        Recordset a =
            db.openRecordset(QStringLiteral("SELECT First, Last FROM athletes WHERE ID = ?"), {shared});
        QString first, last;
        if (!a.eof()) {
            first = text(a.field(0));
            last = text(a.field(1));
        }
        return refuse(QStringLiteral("The same athlete is entered in the two events to be combined.") + cr +
                          cr + QStringLiteral("The athlete is: ") + first + QLatin1Char(' ') + last +
                          QLatin1Char('.') + cr + cr +
                          QStringLiteral("As a result of this, these two events may NOT be combined."),
                      "Reminder");
    }
    auto row = [&](int n) {
        QStringList v;
        Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT eventsex, eventdist, strokecode, IR, MultiAge, DESC FROM events WHERE eventnum = ? "
                "ORDER BY rowid LIMIT 1"),
            {n});
        for (int i = 0; i < 6; ++i)
            v << text(rs.field(i));
        return v;
    };
    const QStringList s = row(source);
    const QStringList t = row(target);
    if (s[4] == QLatin1String("YES") || t[4] == QLatin1String("YES"))
        return refuse(QStringLiteral("Multi-age events may not be combined."), "Reminder");
    if (!isTimedFinalCode(s[5]) || !isTimedFinalCode(t[5]))
        return refuse(QStringLiteral("Only Timed Final events may be combined."), "Reminder");
    if (s[1] != t[1] || s[2] != t[2] || s[3] != t[3])
        return refuse(QStringLiteral("Strokes and distances and whether or not a relay must match to be "
                                     "combined must be the same."),
                      "Aborted");
    for (int n : {source, target}) {
        const int combined =
            db.scalar(
                  QStringLiteral(
                      "SELECT COUNT(*) FROM entries WHERE event = ? AND val(COALESCE(combineevent, '')) > 0"),
                  {n})
                .toInt();
        if (combined > 0)
            return refuse(
                QStringLiteral("Event # %1 is already part of a combined event so it cannot be further "
                               "combined.")
                    .arg(n),
                "Aborted");
    }
    c.ok = true;
    return c;
}

void combineEvents(int source, int target)
{
    Database& db = meetDatabase();
    Transaction t(db);
    const QString sourceSex = text(db.scalar(
        QStringLiteral("SELECT eventsex FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"), {source}));
    const QString targetSex = text(db.scalar(
        QStringLiteral("SELECT eventsex FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"), {target}));
    if (sourceSex != targetSex) {
        db.execute(
            QStringLiteral(
                "UPDATE events SET CEvent = eventsex, eventsex = 'MIXED', sx = 'X' WHERE eventnum = ?"),
            {target});
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT rowid, Ev FROM allsequences WHERE evnum = ? ORDER BY rowid LIMIT 1"),
            {target});
        if (!rs.eof()) {
            const qint64 id = rs.field(0).toLongLong();
            const QString ev = text(rs.field(1));
            rs.close();
            const QString relabelled = combinedSessionLabel(ev);
            if (relabelled != ev)
                db.execute(QStringLiteral("UPDATE allsequences SET Ev = ? WHERE rowid = ?"),
                           {relabelled, id});
        }
    }
    db.execute(QStringLiteral("UPDATE entries SET combineevent = ? WHERE event = ?"),
               {QString::number(target), target});
    db.execute(QStringLiteral("UPDATE entries SET combineevent = ?, event = ? WHERE event = ?"),
               {QString::number(source), target, source});
    db.execute(QStringLiteral("UPDATE events SET haschanged = -1, combinedwith = ? WHERE rowid = "
                              "(SELECT rowid FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1)"),
               {QString::number(target), source});
    t.commit();
}

int entryCount(int eventNumber)
{
    return meetDatabase()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE event = ?"), {eventNumber})
        .toInt();
}

bool eventExists(int eventNumber)
{
    return meetDatabase()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE eventnum = ?"), {eventNumber})
               .toInt() > 0;
}

int moveEntries(int from, int to)
{
    Database& db = meetDatabase();
    Transaction t(db);
    const int n = db.execute(QStringLiteral("UPDATE entries SET event = ? WHERE event = ?"), {to, from});
    t.commit();
    return n;
}

int applySplitToAll(const QString& splits, const QString& minimum)
{
    const bool none = boxValue(splits) == 0 && boxValue(minimum) == 0;
    const QString value =
        none ? QStringLiteral(" ") : splits.trimmed() + QLatin1Char('/') + minimum.trimmed();
    Database& db = meetDatabase();
    Transaction t(db);
    const int n = db.execute(
        QStringLiteral(
            "UPDATE events SET splitevent = ? WHERE (val(COALESCE(DESC, '')) <= 3 OR val(DESC) = 7) "
            "AND COALESCE(MultiAge, '') <> 'YES'"),
        {value});
    t.commit();
    return n;
}

bool storeSplitData(const QString& value)
{
    Database& db = meetDatabase();
    const QVariant id = db.scalar(QStringLiteral("SELECT rowid FROM meet ORDER BY rowid LIMIT 1"));
    if (id.isNull())
        return false;
    db.execute(QStringLiteral("UPDATE meet SET SplitData = ? WHERE rowid = ?"), {value, id});
    return true;
}

namespace
{
QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// mm/dd/20yy, the century always written as 20.
QString meetDate(const QVariant& v)
{
    const QDate d = dateOf(v);
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1/%2/20%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

QString surcharge(const QString& slot)
{
    const QString t = slot.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? QString::number(v, 'f', 2) : t;
}

QString cutText(const QString& seconds, bool diving)
{
    QString t = SecondsToTime(seconds, diving).trimmed();
    if (t.startsWith(QLatin1Char(':')))
        t.remove(0, 1);
    return t;
}

bool clean(const QString& s)
{
    return !s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
}
} // namespace

QString structureFileProposedName()
{
    const QVariant start =
        meetDatabase().scalar(QStringLiteral("SELECT START FROM meet ORDER BY rowid LIMIT 1"));
    const QDate d = dateOf(start);
    QString datePart;
    if (d.isValid())
        datePart = QStringLiteral("%1-%2-20%3")
                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                       .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("Meet-Structure") + datePart + QStringLiteral(".EV3");
}

bool buildStructureLines(const QString& today, QStringList& lines, QString& badField)
{
    Database& db = meetDatabase();
    lines.clear();
    QStringList meet;
    QString course, total, indiv, relay;
    {
        Recordset m = db.openRecordset(QStringLiteral(
            "SELECT NAMEE, HEAD1, START, END, AgeUp, CourseOrder, Surcharges, EventLimits, COURSE FROM meet "
            "ORDER BY rowid LIMIT 1"));
        const bool has = !m.eof();
        auto f = [&](int i) { return has ? text(m.field(i)) : QString(); };
        const QString sur = f(6);
        const QString lim = f(7);
        total = lim.mid(4, 2).trimmed();
        indiv = lim.mid(0, 2).trimmed();
        relay = lim.mid(2, 2).trimmed();
        course = f(8);
        meet << f(0).trimmed() << f(1).trimmed() << (has ? meetDate(m.field(2)) : QString())
             << (has ? meetDate(m.field(3)) : QString()) << (has ? meetDate(m.field(4)) : QString()) << f(5)
             << surcharge(sur.mid(0, 6)) << surcharge(sur.mid(12, 6)) << surcharge(sur.mid(6, 6))
             << QStringLiteral("Created by Corvalen") << setupValue(SetupHostTeam).trimmed()
             << QString::fromLatin1(ProgramVersion) << today << QStringLiteral("A") << QStringLiteral(" ")
             << QStringLiteral("0") << today << QStringLiteral("0") << total << indiv << relay
             << QStringLiteral("0") << QStringLiteral("A") << today << QStringLiteral(" ")
             << QStringLiteral(" ");
    }
    static const char* const kMeetFields[] = {
        "meet name", "first headline", "", "", "", "course order", "", "", "", "", "host team"};
    for (int i = 0; i < meet.size(); ++i)
        if (!clean(meet[i])) {
            badField = i < 11 && *kMeetFields[i] ? QString::fromLatin1(kMeetFields[i])
                                                 : QStringLiteral("meet field %1").arg(i + 1);
            return false;
        }
    lines << meet.join(QLatin1Char(';'));

    Recordset ev = db.openRecordset(QStringLiteral("SELECT EVENTNUM, SUB, rounds, IR, EVENTSEX, LOW, HIGH, "
                                                   "EVENTDIST, strokecode, FEE, strokename FROM events "
                                                   "ORDER BY EVENTNUM"));
    for (; !ev.eof(); ev.moveNext()) {
        const QString num = ev.field(0).isNull() ? QString() : QString::number(ev.field(0).toInt());
        const QString sex = text(ev.field(4));
        const bool pf = text(ev.field(2)) == QLatin1String("P/F");
        QStringList f;
        f << num << text(ev.field(1)) << (pf ? QStringLiteral("P") : QStringLiteral("F"))
          << (pf ? QStringLiteral("2") : QStringLiteral("1")) << text(ev.field(3))
          << (sex == QLatin1String("MIXED") ? QStringLiteral("X") : sex.left(1)) << text(ev.field(5))
          << text(ev.field(6)) << (ev.field(7).isNull() ? QString() : QString::number(ev.field(7).toInt()))
          << text(ev.field(8)) << QString() << QString() << QString() << QStringLiteral("N")
          << text(ev.field(9));
        // cut times in the event's own unit (diving scores or swim times)
        const bool diving = isDivingStroke(text(ev.field(10)));
        Recordset cuts =
            db.openRecordset(QStringLiteral("SELECT TYPE, CUT FROM cuts WHERE EVENT = ?"), {ev.field(0)});
        QList<QPair<QString, QString>> rows;
        for (; !cuts.eof(); cuts.moveNext())
            rows.append({text(cuts.field(0)), text(cuts.field(1))});
        for (int type = 6; type >= 1; --type) {
            if (rows.isEmpty()) {
                f << QStringLiteral(" ");
                continue;
            }
            QString value;
            for (const auto& r : rows)
                if (Val(r.first) == type && !r.first.trimmed().isEmpty())
                    value = cutText(r.second, diving);
            f << value;
        }
        f << QStringLiteral("1") << num << QStringLiteral("1") << QStringLiteral("09:00AM") << course << total
          << indiv << relay << QStringLiteral(" ");
        for (int i = 0; i < f.size(); ++i)
            if (!clean(f[i])) {
                badField = QStringLiteral("event %1, field %2").arg(num).arg(i + 1);
                return false;
            }
        lines << f.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    return true;
}
