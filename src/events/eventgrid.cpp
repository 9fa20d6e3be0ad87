/*
 * Keeps a copy of the events table in memory for the grid and writes back the one column that can
 * be edited. A header click becomes an order clause, load() reads the rows in that order, and the
 * accessors then answer from the copy without asking the database again. An edit goes the other
 * way: setValue() writes the database in a transaction and changes the copy only after the commit,
 * so a failed write leaves the grid as it was. Callers count lines from 0, while the copy counts
 * them from 1.
 */
#include "events/eventgrid.h"

#include "events/eventcatalogue.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "store/meetstate.h"

#include <QList>
#include <QPair>

namespace m = eventlistmsg;

namespace
{

// The position is the key: load() fills column c from entry c, the accessors read the number and
// the sub as columns 0 and 1, and the order tables below follow the same positions. A column that
// moves here has to move in all of them.
const EventGridColumn kColumns[EventGridColumnCount] = {
    {"EV#", "eventnum", 400, true},
    {"Sub", "Sub", 400, false},
    {"Gender", "eventsex", 900, false},
    {"Agegroup", "AgeGroup", 800, true},
    {"Sub Age", "subagegroup", 800, true},
    {"Dist", "eventdist", 500, true},
    {"Stroke", "ShortStroke", 1200, false},
    {"Rounds", "rounds", 700, true},
    {"Lanes", "lanes", 600, true},
    {"I/R", "IR", 400, true},
    {"Fee", "fee", 500, true},
    {"DESCRIPTION", "DESC", 1200, true},
    {"Prelims", "prelims", 700, true},
    {"Finals", "finals", 700, true},
    {"Type", "Type", 1300, true},
    {"Score", "Score", 600, true},
    {"Multi-Age", "MultiAge", 800, true},
    {"ALT.HTS", "alternatingevents", 700, true},
    {"SPLIT", "splitevent", 700, true},
};

// The order of each column's header click, ascending and descending (the first key only).
const char* const kAscending[] = {
    "   eventnum,sub ",
    " sub ,eventnum ",
    " eventsex ,sub,val(high),val(low) ",
    " val(high) ,val(low),sub ",
    " val(format(subagegroup)) ",
    " val(eventdist) ,sub,val(high) ,val(low) ",
    " shortstroke ,sub,val(high) ,val(low) ",
    " rounds ,sub,val(high) ,val(low) ",
    " val(lanes) ,sub,val(high) ,val(low) ",
    " ir ,sub,val(high) ,val(low) ",
    " val(fee) ,sub,val(high) ,val(low) ",
    " events. desc,sub,val(high) ,val(low) ",
    " prelims ,sub,val(high) ,val(low) ",
    " finals ,sub,val(high) ,val(low) ",
    " type ,sub,val(high) ,val(low) ",
    " score ,sub,val(high) ,val(low) ",
    " multiage ,sub,val(high) ,val(low) ",
    " format(alternatingevents)  ",
};
// Has to keep the length and positions of kAscending, because the range check in eventGridOrder()
// measures only that table.
const char* const kDescending[] = {
    "   eventnum desc ,sub ",
    " sub desc,eventnum ",
    "eventsex desc,sub,val(high),val(low) ",
    " val(high) desc,val(low),sub ",
    " val(format(subagegroup)) desc ",
    " val(eventdist) desc,sub,val(high) ,val(low) ",
    " shortstroke desc,sub,val(high) ,val(low) ",
    " rounds desc,sub,val(high) ,val(low) ",
    " val(lanes) desc,sub,val(high) ,val(low) ",
    " ir desc,sub,val(high) ,val(low) ",
    " val(fee) desc,sub,val(high) ,val(low) ",
    " events.desc desc,sub,val(high) ,val(low) ",
    " prelims desc,sub,val(high) ,val(low) ",
    " finals desc,sub,val(high) ,val(low) ",
    " type desc,sub,val(high) ,val(low) ",
    " score desc,sub,val(high) ,val(low) ",
    " multiage desc,sub,val(high) ,val(low) ",
    " format(alternatingevents)  desc ",
};
// This comes to 18, one less than the grid's columns, so column 18 (SPLIT) gets the default order.
constexpr int kSortedColumns = int(sizeof(kAscending) / sizeof(kAscending[0]));

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

const EventGridColumn& eventGridColumn(int col)
{
    // A position out of range is clamped: -1 gives the first column and 40 the last.
    return kColumns[qBound(0, col, EventGridColumnCount - 1)];
}

QString eventGridOrder(int column, int toggle)
{
    // Stays in force when the column has no entry in the tables.
    QString order = QStringLiteral(" eventnum,sub ");
    if (column >= 0 && column < kSortedColumns)
        order = QString::fromLatin1(toggle == 0 ? kAscending[column] : kDescending[column]);
    // the database's own forms: format(x) is the field as text, and the field named DESC is quoted
    order.replace(QLatin1String("format(subagegroup)"), QLatin1String("COALESCE(subagegroup, '')"));
    order.replace(QLatin1String("format(alternatingevents)"),
                  QLatin1String("COALESCE(alternatingevents, '')"));
    // The ascending clause has a blank after the point and the descending one has none, so each of
    // these two replacements meets only its own form. The quotes keep the field name from being
    // read as the keyword DESC.
    order.replace(QLatin1String("events. desc,"), QLatin1String("events.\"desc\","));
    order.replace(QLatin1String("events.desc desc"), QLatin1String("events.\"desc\" desc"));
    return order;
}

bool EventGridSource::load(const QString& order)
{
    try {
        // The order comes from the fixed table above, never from outside.
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM events ORDER BY ") + order);
        const int n = rs.recordCount();
        // One line is made even for no rows, so the grid has a line to show; its cells stay unset.
        GridArray rows(1, qMax(n, 1), 0, EventGridColumnCount - 1);
        int line = 1;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++line)
            for (int c = 0; c < EventGridColumnCount; ++c)
                rows.setValue(line, c, rs.field(QString::fromLatin1(kColumns[c].field)));
        // The copy is replaced only after the whole read, so an error halfway leaves the earlier
        // lines in place.
        m_rows = std::move(rows);
        m_empty = n == 0;
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(m::GridNotRead).arg(failureReason(e)), vb::Exclamation);
        return false;
    }
}

int EventGridSource::rowCount() const
{
    return m_rows.count(1);
}

int EventGridSource::columnCount() const
{
    return m_rows.count(2);
}

QVariant EventGridSource::value(int row, int col) const
{
    return m_rows.value(m_rows.lowerBound(1) + row, col);
}

int EventGridSource::eventNumber(int row) const
{
    return boxValue(text(value(row, 0)));
}

QString EventGridSource::sub(int row) const
{
    return text(value(row, 1));
}

int EventGridSource::rowOfEvent(int number) const
{
    // Number 0 stands for a line without an event, so it is not searched for.
    if (number > 0)
        for (int r = 0; r < rowCount(); ++r)
            if (eventNumber(r) == number)
                return r;
    return -1;
}

bool EventGridSource::isMainRow(int row) const
{
    // The main row of an event has no sub or the sub "A"; rows with other subs do not carry the
    // pairing.
    const QString s = sub(row);
    return s.isEmpty() || s == QLatin1String("A");
}

void EventGridSource::writeAlternating(int eventNumber, const QString& sub, const QString& value)
{
    // The inner SELECT narrows the update to one row, the one with the lowest rowid, should a
    // number and sub occur twice.
    meetDatabase().execute(
        QStringLiteral("UPDATE events SET alternatingevents = ? WHERE rowid = (SELECT rowid FROM events "
                       "WHERE eventnum = ? AND COALESCE(Sub, '') = ? ORDER BY rowid LIMIT 1)"),
        {value, eventNumber, sub});
}

void EventGridSource::showAlternating(int row, const QString& value)
{
    m_rows.setValue(m_rows.lowerBound(1) + row, EventGridAltColumn, value);
}

bool EventGridSource::setValue(int row, int col, const QVariant& v)
{
    m_error.clear();
    if (col != EventGridAltColumn || row < 0 || row >= rowCount()) {
        m_error = QStringLiteral("Only the ALT.HTS column can be changed here.");
        return false;
    }
    const int typed = boxValue(v.toString());
    const int self = eventNumber(row);
    // Taken before any write, because unpairing finds the former partner through it.
    const QString previous = text(value(row, col));
    // The cells to show once the writes are in: the edited cell is emptied first.
    QList<QPair<int, QString>> shown{{row, QString()}};
    try {
        Database& d = meetDatabase();
        Transaction t(d);
        // The event's own number, as 12 typed on event 12, only clears the entry of the edited
        // line.
        if (self == typed) {
            writeAlternating(self, sub(row), QString());
        } else if (typed != 0 || self < 1) {
            // Typing 15 on event 12 stores "12" in the main row of 15 and "15" in the main row of
            // 12. The two flags stop at the first main row of each event, and one pass finds both
            // in whatever order the grid is sorted.
            bool partnerDone = false;
            bool selfDone = false;
            for (int r = 0; r < rowCount(); ++r) {
                if (!partnerDone && eventNumber(r) == typed && isMainRow(r)) {
                    writeAlternating(typed, sub(r), QString::number(self));
                    shown.append({r, QString::number(self)});
                    partnerDone = true;
                }
                if (!selfDone && eventNumber(r) == self && isMainRow(r)) {
                    writeAlternating(self, sub(r), QString::number(typed));
                    shown.append({r, QString::number(typed)});
                    selfDone = true;
                }
            }
            if (!selfDone) // the edited line is a sub age group: pair the event's main row
                writeAlternating(self, QStringLiteral("A"), QString::number(typed));
        } else {
            // Typing 0 or nothing clears both sides. With "15" in the edited cell of event 12,
            // first the main row of 15 and then that of 12 is emptied.
            if (!previous.trimmed().isEmpty()) {
                const int old = boxValue(previous);
                for (int r = 0; r < rowCount(); ++r)
                    if (eventNumber(r) == old && isMainRow(r)) {
                        writeAlternating(old, sub(r), QString());
                        shown.append({r, QString()});
                        break;
                    }
            }
            for (int r = 0; r < rowCount(); ++r)
                if (eventNumber(r) == self && isMainRow(r)) {
                    writeAlternating(self, sub(r), QString());
                    shown.append({r, QString()});
                    break;
                }
        }
        t.commit();
    } catch (const std::exception& e) {
        m_error = QString::fromLatin1(m::AltNotSaved).arg(failureReason(e));
        return false;
    }
    // Applied in order, so a main row that was emptied by the first item takes its new number from
    // a later one, while an edited sub row stays empty.
    for (const auto& [r, value] : shown)
        showAlternating(r, value);
    return true;
}
