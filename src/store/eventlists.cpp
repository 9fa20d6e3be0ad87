/*
 * Reads events, teams and session order from the meet database and hands them over as finished
 * lines or numbers. eventFields turns an events row into plain values for the text builders, so
 * the line layout stays out of this code. Returned lists begin with a placeholder in slot 0, and
 * each is built locally and assigned at the end, so a failing read leaves the caller's list as it
 * was.
 */
#include "store/eventlists.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/dbvalues.h"
#include "store/eventlines.h"
#include "store/meetstate.h"

#include <algorithm>
#include <limits>

namespace
{

// The fields of the current row that the event texts use; fields an older file lacks read empty.
EventFields eventFields(const Recordset& rs)
{
    // Only the text fields may be missing; EVENTNUM and EVENTDIST are read without this test.
    auto text = [&](const char* name) {
        return rs.hasField(QString::fromLatin1(name)) ? textField(rs, name) : QString();
    };
    EventFields e;
    e.EVENTNUM = intField(rs, "EVENTNUM");
    e.SUB = text("SUB");
    e.EVENTSEX = text("EVENTSEX");
    e.agegroup = text("agegroup");
    e.SubAgeGroup = text("SubAgeGroup");
    e.EVENTDIST = intField(rs, "EVENTDIST");
    e.COURSE = text("COURSE");
    e.STROKENAME = text("STROKENAME");
    e.shortstroke = text("shortstroke");
    e.IR = text("IR");
    e.LOW = text("LOW");
    e.HIGH = text("HIGH");
    e.SENIOR = text("SENIOR");
    e.DESC = text("DESC");
    e.PRESEED = text("PRESEED");
    e.FEE = text("FEE");
    return e;
}

// ifnull is needed because the length of a Null is Null, which would drop the main rows that store
// no sub code; "a" and " A " match too.
const QString kMainRows =
    QStringLiteral("(length(trim(ifnull(sub, ''))) = 0 OR trim(sub) = 'A' COLLATE NOCASE)");

qint16 toInt16(qint64 v)
{
    return static_cast<qint16>(
        std::clamp<qint64>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace

void GetEventName(qint16 eventNumber, bool abbreviate, QString& text, bool& found, QString& line)
{
    Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM events WHERE eventnum = ?"),
                                                {eventNumber});
    if (rs.eof()) {
        found = false;
        return;
    }
    const EventFields e = eventFields(rs);
    found = true;
    // The two outputs trade places: abbreviated, the description goes into text and the columns
    // into line; otherwise the columns go into text and the full description into line.
    if (abbreviate) {
        text = eventDescriptionAbbreviated(e);
        line = eventColumnLine(e);
    } else {
        text = eventColumnLine(e);
        line = eventDescription(e);
    }
}

void FillEventList(QStringList& lines, bool distanceOnly, qint16 selection)
{
    const QString sql = selection == MainEventsOnly
                            ? QStringLiteral("SELECT * FROM events WHERE ") + kMainRows +
                                  QStringLiteral(" ORDER BY eventnum, sub")
                            : QStringLiteral("SELECT * FROM events ORDER BY eventnum, sub");
    Recordset rs = meetDatabase().openRecordset(sql);
    QStringList out(1);
    for (; !rs.eof(); rs.moveNext())
        out << eventListLine(eventFields(rs), distanceOnly, selection);
    lines = out;
}

void LoadEventLines(QStringList& lines, qint16& count, qint16 titles)
{
    Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM events WHERE ") + kMainRows +
                                                QStringLiteral(" AND eventnum >= 0 ORDER BY eventnum"));
    count = 0;
    QStringList out(1);
    if (!rs.eof()) {
        rs.moveLast();
        // The rows are sorted by number, so the last one holds the highest and sizes the list.
        // Events 1, 2 and 5 give slots 0 to 5, with a single blank in 3 and 4 and a count of 3.
        const int upper = intField(rs, "EVENTNUM");
        rs.moveFirst();
        out = QStringList(upper + 1, QStringLiteral(" "));
        out[0] = QString();
        const QString course = meetState().MeetCourse;
        for (; !rs.eof(); rs.moveNext()) {
            const EventFields e = eventFields(rs);
            // Counts rows, not slots: two main rows with one number count twice, and the later one
            // takes the slot.
            ++count;
            const QString line = eventLine65(e, course);
            out[e.EVENTNUM] = titles == 1 ? eventLineTitleOf(line) : line;
        }
    }
    lines = out;
}

void CountEventNumbers(qint16& count)
{
    count = 0;
    try {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT DISTINCT eventnum FROM events"));
        count = toInt16(rs.recordCount());
    } catch (const DbError&) {
        count = 0;
    }
}

void LoadTeamList(QStringList& lines, qint16& count)
{
    Recordset rs = meetDatabase().openRecordset(QStringLiteral(
        "SELECT teams.namee, teams.initials, teams.lsc, teams.teamid FROM teams ORDER BY teams.namee"));
    QStringList out(1);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant id = rs.field(QStringLiteral("teamid"));
        out << teamLine43(textField(rs, "namee"), id.isNull() ? 0 : id.toLongLong(),
                          textField(rs, "initials"), textField(rs, "lsc"));
    }
    count = toInt16(out.size() - 1);
    lines = out;
}

void GetSequenceOrder(qint16& count, QVector<qint16>& positions, qint16 sessionId, bool& failed)
{
    // Set before the query, so a database error that leaves this method also leaves failed true.
    failed = true;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT * FROM allsequences WHERE sequ = ? ORDER BY \"order\""), {sessionId});
    QVector<qint16> out(1, 0);
    for (; !rs.eof(); rs.moveNext())
        out << toInt16(intField(rs, "order"));
    positions = out;
    count = toInt16(out.size() - 1);
    // By now positions holds just its zero slot, so a session without rows does not keep an
    // earlier order.
    if (count == 0) {
        MsgBox(QString::fromLatin1(EventSequenceNotFoundMessage), vb::OKOnly);
        return;
    }
    failed = false;
}
