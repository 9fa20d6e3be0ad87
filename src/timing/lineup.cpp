/*
 * Answers a console's request for a heat's swimmers. The request's letter decides which round's
 * heat and lane columns are read from the entries, and the rows are handed on in lane order.
 * lineupAnswerFor does this without touching the port; answerLineupRequest parses the buffer,
 * calls it, and deals with database errors and sending. Between the two, an empty byte array means
 * that nothing is to be sent.
 */
#include "timing/lineup.h"

#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

namespace
{
QVector<daktronics::LineupEntry> entriesOf(int event, int heat, bool finals)
{
    // Column names cannot be bound as parameters, so they are spliced in from these literals,
    // while event and heat are bound.
    const QString heatField = finals ? QStringLiteral("FINALHEAT") : QStringLiteral("PRELIMHEAT");
    const QString laneField = finals ? QStringLiteral("FINALLANE") : QStringLiteral("PRELIMLANE");
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT athletes.FIRST AS f, athletes.LAST AS l, teams.INITIALS AS i, entries.%2 AS lane "
            "FROM (entries INNER JOIN athletes ON entries.ATHLETEID = athletes.ID) "
            "INNER JOIN teams ON athletes.CLUB = teams.TEAMID "
            "WHERE entries.EVENT = ? AND entries.%1 = ? ORDER BY entries.%2")
            .arg(heatField, laneField),
        {event, heat});
    QVector<daktronics::LineupEntry> entries;
    for (; !rs.eof(); rs.moveNext())
        entries.append({rs.field("f").toString(), rs.field("l").toString(), rs.field("i").toString(),
                        rs.field("lane").toInt()});
    return entries;
}

// Sub-events other than A are left out. A row with a blank sub sorts ahead of A, and its format is
// then the one read.
bool prelimsAndFinals(int event)
{
    const QVariant desc = meetDatabase().scalar(
        QStringLiteral(
            "SELECT \"DESC\" FROM events WHERE eventnum = ? AND (length(trim(ifnull(sub, ''))) = 0 "
            "OR trim(sub) = 'A' COLLATE NOCASE) ORDER BY ifnull(trim(sub), '') COLLATE NOCASE"),
        {event});
    return isPrelimFinalFormat(desc.toString().left(1));
}
} // namespace

QByteArray lineupAnswerFor(const daktronics::LineupRequest& request)
{
    if (!request.valid)
        return QByteArray();
    QChar kind = request.letter;
    QVector<daktronics::LineupEntry> entries;
    if (kind == QLatin1Char('F')) {
        entries = entriesOf(request.event, request.heat, true);
    } else if (kind == QLatin1Char('P')) {
        entries = entriesOf(request.event, request.heat, false);
    } else if (kind == QLatin1Char(' ') || kind.isNull()) {
        // A request without a letter tries the finals first and falls back to the prelims only
        // when no finals entry exists and the event has both rounds. kind follows the round found,
        // because the answer is built with it.
        kind = QLatin1Char('F');
        entries = entriesOf(request.event, request.heat, true);
        if (entries.isEmpty() && prelimsAndFinals(request.event)) {
            kind = QLatin1Char('P');
            entries = entriesOf(request.event, request.heat, false);
        }
    } else {
        return QByteArray();
    }
    if (entries.isEmpty())
        return QByteArray();
    return daktronics::lineupAnswer(request.event, request.heat, kind, entries);
}

void answerLineupRequest(CommPort& port, QByteArray& buffer)
{
    const daktronics::LineupRequest request = daktronics::parseLineupRequest(buffer);
    if (!request.valid)
        return;
    QByteArray answer;
    {
        BusyPointer busy;
        try {
            answer = lineupAnswerFor(request);
        } catch (const DbError&) {
            // No answer: the console asks again.
            return;
        }
    }
    if (answer.isEmpty())
        return;
    // The early returns come before this line, so only a real answer replaces the request.
    buffer = answer;
    port.setInBufferCount(0);
    Pause();
    port.setOutBufferCount(0);
    Pause();
    port.output(answer);
}
