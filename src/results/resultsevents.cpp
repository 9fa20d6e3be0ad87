/*
 * Turns the meet's events into fixed-width list lines and reads the event number, round mark and
 * sub letter back out of them by position. SetEvents takes the rows of the active session when it
 * has some and otherwise walks the whole events table. Both ways end in selectLine, which keeps
 * EventIndex, EventNumber and TxtEVentNum in step. Because the number is parsed from the line
 * text, eventLine and the reading functions must agree on the character positions.
 */
#include "results/resultsevents.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "store/currentevent.h"
#include "store/dbvalues.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <cmath>

namespace
{

QString padCut(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// Yields exactly one character, so a finished line keeps its length: "AB" gives "A" and an empty
// sub gives a blank.
QString subChar(const QString& sub)
{
    const QString t = sub.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t.left(1);
}

// The age group is passed in because the finals lines of a multi-age event show each sub event's
// own group instead of the event's.
QString describe(const Recordset& rs, const QString& ageGroup)
{
    return textField(rs, "eventsex") + QLatin1Char(' ') + ageGroup + QLatin1Char(' ') +
           QString::number(intField(rs, "eventdist")) + QLatin1Char(' ') + textField(rs, "shortstroke");
}

// An index outside the list, such as -1 for an empty one, leaves EventNumber at 0 and the text at
// "0".
void selectLine(ResultsScreenState& s, int index)
{
    s.EventIndex = index;
    s.EventNumber = index >= 0 && index < s.EventLines.size()
                        ? static_cast<qint16>(eventOfLine(s.EventLines.at(index)))
                        : qint16(0);
    s.TxtEVentNum = QString::number(s.EventNumber);
}

// The first of the first `count` lines whose event number is `number`, or -1.
int findEventLine(const QStringList& lines, int number, int count)
{
    for (int i = 0; i < count && i < lines.size(); ++i) {
        if (eventOfLine(lines.at(i)) == number)
            return i;
    }
    return -1;
}

void allEventsList(ResultsScreenState& s)
{
    s.ActiveSequence = 0;
    s.EventNumber = 0;
    qint16 highest = 0;
    GetLastEvent(highest);
    s.EventLines.clear();

    Database& db = meetDatabase();
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM events ORDER BY eventnum, ifnull(sub, '') COLLATE NOCASE"));
    int last = 0;
    bool lastSet = false;
    for (; !rs.eof(); rs.moveNext()) {
        const int n = intField(rs, "eventnum");
        const QString multi = textField(rs, "multiage");
        // Skipped before `last` is set, so such a row does not hide a later row with the same
        // event number.
        if (multi != QLatin1String("NO") && multi != QLatin1String("YES"))
            continue;
        // The sort puts rows of one number together; the first accepted one stands for the event.
        // `lastSet` is needed because `last` starts at 0, which would otherwise drop an event
        // numbered 0.
        if (lastSet && n == last)
            continue;
        const bool finals = isPrelimFinalFormat(textField(rs, "DESC"));
        const QString sub = textField(rs, "sub");
        // Outside an age-group meet a multi-age event has no sub events (see GetEventData).
        if (multi == QLatin1String("NO") || meetState().MeetTypeCode != 1) {
            const QString d = describe(rs, textField(rs, "agegroup"));
            if (finals)
                s.EventLines << eventLine(n, QStringLiteral("P"), d, sub);
            s.EventLines << eventLine(n, QStringLiteral("F"), d, sub);
        } else {
            // Reads all rows of the number, the current one included. With finals and three sub
            // rows the event gets four lines: one "P" for the joint prelims and one "F" for each
            // sub event.
            Recordset group = db.openRecordset(
                QStringLiteral(
                    "SELECT * FROM events WHERE eventnum = ? ORDER BY ifnull(sub, '') COLLATE NOCASE"),
                {n});
            if (!group.eof()) {
                if (!finals) {
                    s.EventLines << eventLine(n, QStringLiteral("F"), describe(rs, textField(rs, "agegroup")),
                                              sub);
                } else {
                    s.EventLines << eventLine(n, QStringLiteral("P"), describe(rs, textField(rs, "agegroup")),
                                              sub);
                    for (; !group.eof(); group.moveNext())
                        s.EventLines << eventLine(n, QStringLiteral("F"),
                                                  describe(group, textField(group, "subagegroup")),
                                                  textField(group, "sub"));
                }
            }
        }
        last = n;
        lastSet = true;
    }

    // An event with prelims is found at its "P" line, since that line was added first.
    const qint16 wanted = meetState().LastResultsEvent;
    int index = s.EventLines.isEmpty() ? -1 : 0;
    if (wanted >= 1 && wanted <= highest) {
        const int found = findEventLine(s.EventLines, wanted, static_cast<int>(s.EventLines.size()));
        if (found >= 0)
            index = found;
    }
    selectLine(s, index);
}

void sessionList(ResultsScreenState& s, Recordset& rows)
{
    s.EventLines.clear();
    for (; !rows.eof(); rows.moveNext()) {
        s.EventLines << eventLine(intField(rows, "evnum"), textField(rows, "PF").trimmed(),
                                  textField(rows, "Ev"), textField(rows, "sub"));
    }
    // Set before the search below, which uses it as its limit.
    s.SessionLineCount = static_cast<qint16>(s.EventLines.size());
    selectLine(s, s.EventLines.isEmpty() ? -1 : 0);

    // The remembered event is looked for up to the highest event number: a count of numbers would
    // miss events numbered above it.
    qint16 highest = 0;
    GetLastEvent(highest);
    const qint16 wanted = meetState().LastResultsEvent;
    if (wanted >= 1 && wanted <= highest) {
        const int found = findEventLine(s.EventLines, wanted, s.SessionLineCount);
        if (found >= 0)
            selectLine(s, found);
    }
    // Runs after the line is final, because the round choice below reads the format of the event
    // loaded here.
    GetEventData(s.EventNumber);
    if (s.EventIndex < 0)
        return;
    const QString mark = roundMarkOf(s.EventLines.at(s.EventIndex));
    const bool finals = isPrelimFinalFormat(currentEvent().CurEventFormat);
    // A timed final is marked "F" but has a single round, so it takes option 1. With finals, a
    // mark other than "P" or "F" leaves the option as it was.
    if (mark == QLatin1String("P") || !finals)
        s.RoundOption = 1;
    else if (mark == QLatin1String("F"))
        s.RoundOption = 2;
}

} // namespace

// Event 12, mark "P", sub "A" gives "12  P ", the description padded up to character 50, then "A".
// The mark must be one character, or everything after it shifts.
QString eventLine(int eventNumber, const QString& roundMark, const QString& description, const QString& sub)
{
    const QString head = padCut(QString::number(eventNumber), 4) + roundMark + QLatin1Char(' ') + description;
    return padCut(head, EventLineLength - 1) + subChar(sub);
}

int eventOfLine(const QString& line)
{
    // The digits before the round letter: a line's number never has a fraction or a sign.
    int n = 0;
    // "12  P" is read as 1, then 12, and stops at the blank; leading blanks are passed over.
    for (const QChar c : line.left(4)) {
        if (c == QLatin1Char(' ') && n == 0)
            continue;
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QString roundMarkOf(const QString& line)
{
    return line.mid(4, 1);
}

QString subLetterOf(const QString& line)
{
    return line.size() >= EventLineLength ? line.mid(EventLineLength - 1, 1) : QStringLiteral(" ");
}

void SetEvents(ResultsScreenState& s)
{
    s.ActiveSequence = static_cast<qint16>(ValInt(setupValue(SetupActiveSequenceId)));
    s.SessionLineCount = 0;
    s.EventNumber = 0;
    if (s.ActiveSequence >= 1) {
        Recordset rows = meetDatabase().openRecordset(
            QStringLiteral("SELECT * FROM allsequences WHERE sequ = ? ORDER BY \"order\""),
            {s.ActiveSequence});
        // A session without rows falls through to the whole meet's list, which also sets
        // ActiveSequence back to 0.
        if (!rows.eof()) {
            sessionList(s, rows);
            return;
        }
    }
    allEventsList(s);
}

int lineForTypedNumber(const ResultsScreenState& s, const QString& typed)
{
    const double n = Val(typed);
    if (n <= 0 || n == s.EventNumber)
        return -1;
    // A typed 12.5 must not be cut to 12 and find that event, so it skips the search and ends at
    // the first line.
    if (n == std::floor(n)) {
        const int found =
            findEventLine(s.EventLines, static_cast<int>(n), static_cast<int>(s.EventLines.size()));
        if (found >= 0)
            return found;
    }
    return s.EventLines.isEmpty() ? -1 : 0;
}
