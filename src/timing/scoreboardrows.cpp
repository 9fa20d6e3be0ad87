/*
 * Answers a scoreboard request from the meet database. scoreboardReply splits the request and
 * passes its fields to the matching answer function, which reads the rows, the event and, where
 * the layout shows them, the record times, and hands them to a builder that returns the bytes.
 * Except for team scores, a missing number or an empty row list ends in an empty reply. The rows
 * are queried anew for each request; the lane count and meet type come from the shared meet state,
 * and the results screen's round letter comes in from the caller.
 */
#include "timing/scoreboardrows.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

#include <algorithm>

namespace
{

QString text(const Statement& st, int column)
{
    const QVariant v = st.value(column);
    return v.isNull() ? QString() : v.toString();
}

int number(const Statement& st, int column)
{
    return ValInt(text(st, column));
}

QString eventField(const Recordset& rs, const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (!rs.hasField(n))
        return QString();
    const QVariant v = rs.field(n);
    return v.isNull() ? QString() : v.toString();
}

// The round's columns; only these fixed names ever reach a statement.
struct RoundColumns {
    // Column names cannot be bound as statement values, so these go into the SQL text; event, heat
    // and place numbers are bound instead.
    const char* heat;
    const char* lane;
    const char* time;
};
RoundColumns roundColumns(bool finals)
{
    return finals ? RoundColumns{"finalheat", "finallane", "finaltime"}
                  : RoundColumns{"prelimheat", "prelimlane", "prelimtime"};
}

// NULL must be tested separately: in SQL, NULL <> -1 is not true, so a row whose flag was never
// set would drop out. The text expects the alias e for entries.
constexpr const char* NotScratched = "(e.scr IS NULL OR e.scr <> -1) AND (e.bonus IS NULL OR e.bonus <> -1)";

QVector<ScoreboardEntrant> readEntrants(const QString& sql, const QVariantList& values)
{
    Statement st = meetDatabase().prepare(sql);
    st.bindAll(values);
    QVector<ScoreboardEntrant> rows;
    while (st.step()) {
        ScoreboardEntrant e;
        // Columns are read by number, in the order entrantSelect lists them; a change to one needs
        // the same change in the other.
        e.first = text(st, 0);
        e.last = text(st, 1);
        e.initials = text(st, 2);
        e.lane = number(st, 3);
        e.heat = number(st, 4);
        e.time = text(st, 5);
        e.place = number(st, 6);
        e.age = text(st, 7);
        e.schoolYear = text(st, 8);
        rows.append(e);
    }
    return rows;
}

QString entrantSelect(const RoundColumns& c)
{
    // The INNER JOIN drops entries without an athlete, while the LEFT JOIN keeps athletes whose
    // club has no team row, with empty initials. finalplace is read for both rounds. The text ends
    // in a blank so that a WHERE clause can follow.
    return QStringLiteral(
               "SELECT a.first, a.last, t.initials, e.%1, e.%2, e.%3, e.finalplace, a.age, a.schoolyr "
               "FROM entries e INNER JOIN athletes a ON e.athleteid = a.id "
               "LEFT JOIN teams t ON a.club = t.teamid ")
        .arg(QLatin1String(c.lane), QLatin1String(c.heat), QLatin1String(c.time));
}

} // namespace

ScoreboardEvent readScoreboardEvent(int eventNumber)
{
    ScoreboardEvent ev;
    Database& db = meetDatabase();
    // Takes the event row with a blank sub or sub A; the blank one sorts first and wins when both
    // exist, as only the first row is read.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM events WHERE eventnum = ? AND (length(trim(ifnull(sub, ''))) = 0 "
                       "OR trim(sub) = 'A' COLLATE NOCASE) ORDER BY ifnull(trim(sub), '') COLLATE NOCASE"),
        {eventNumber});
    if (rs.eof())
        return ev;
    EventDataRow row;
    row.SUB = eventField(rs, "SUB");
    row.STROKENAME = eventField(rs, "STROKENAME");
    row.COURSE = eventField(rs, "COURSE");
    row.DESC = eventField(rs, "DESC");
    row.lanes = eventField(rs, "lanes");
    row.IR = eventField(rs, "IR");
    row.EVENTSEX = eventField(rs, "EVENTSEX");
    rs.close();
    const MeetState& meet = meetState();
    // The answer's own view of the event; the shared current event stays as the screens left it.
    const CurrentEvent cur = currentEventFromRow(row, QString(), meet.LaneCount, meet.MastersMeet != 0);
    ev.found = true;
    // A blank kind counts as individual, which selects the individual name form, and a blank
    // format as "1", which plusLineUpRound treats as finals only.
    ev.kind = row.IR.trimmed().isEmpty() ? QStringLiteral("I") : row.IR.trimmed();
    ev.format = cur.CurEventFormat.trimmed().isEmpty() ? QStringLiteral("1") : cur.CurEventFormat;
    ev.diving = cur.CurDiving != 0;
    QString title;
    QString line;
    bool found = false;
    GetEventName(static_cast<qint16>(eventNumber), true, title, found, line);
    if (found)
        ev.title = title;
    return ev;
}

QVector<ScoreboardEntrant> readHeatEntrants(int eventNumber, int heatNumber, bool finals)
{
    const RoundColumns c = roundColumns(finals);
    // writeLineUpRecords relies on this lane order; eid settles the order of entrants with the
    // same lane.
    return readEntrants(
        entrantSelect(c) +
            QStringLiteral("WHERE e.event = ? AND e.%1 = ? AND %2 ORDER BY e.%3, e.eid")
                .arg(QLatin1String(c.heat), QLatin1String(NotScratched), QLatin1String(c.lane)),
        {eventNumber, heatNumber});
}

bool prelimsIncomplete(int eventNumber)
{
    Statement st =
        meetDatabase().prepare(QStringLiteral("SELECT e.prelimtime FROM entries e WHERE e.event = ? AND %1")
                                   .arg(QLatin1String(NotScratched)));
    st.bindAll({eventNumber});
    while (st.step()) {
        // One entry with a time of 0 or none is enough, in any heat of the event. A stored 9999 or
        // more counts as done, and an event without entries is not incomplete.
        if (Val(text(st, 0)) == 0)
            return true;
    }
    return false;
}

QVector<ScoreboardEntrant> readResultsPageRows(int eventNumber, int firstPlace, int lastPlace)
{
    QVector<ScoreboardEntrant> rows = readEntrants(
        entrantSelect(roundColumns(true)) +
            QStringLiteral("WHERE e.event = ? AND e.finalplace BETWEEN ? AND ? ORDER BY e.finalplace, e.eid"),
        {eventNumber, firstPlace, lastPlace});
    // A place alone is not enough: rows whose stored value is 9999 or more are not times and are
    // left out, so a page may show fewer lines than it has places.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const ScoreboardEntrant& e) { return Val(e.time) >= 9999; }),
               rows.end());
    return rows;
}

QVector<ScoreboardEntrant> readRoundRows(int eventNumber, bool finals)
{
    const RoundColumns c = roundColumns(finals);
    // Untimed rows are still included; roundResults drops them. The eid order matters because it
    // decides between equal times there.
    return readEntrants(
        entrantSelect(c) +
            QStringLiteral("WHERE e.event = ? AND %1 ORDER BY e.eid").arg(QLatin1String(NotScratched)),
        {eventNumber});
}

ScoreboardRecordTimes readScoreboardRecordTimes(int eventNumber, const ScoreboardRecordSets& sets)
{
    auto timeOf = [&](const QString& setName) {
        if (setName.isEmpty())
            return QString();
        Statement st = meetDatabase().prepare(
            QStringLiteral("SELECT time FROM records WHERE namee = ? AND event = ? ORDER BY rowid LIMIT 1"));
        st.bindAll({setName, eventNumber});
        return st.step() ? text(st, 0) : QString();
    };
    return {timeOf(sets.first), timeOf(sets.second)};
}

QVector<ScoreboardTeamScore> readTeamScores(char kind)
{
    struct Row {
        int div;
        double rank;
        ScoreboardTeamScore score;
    };
    QVector<Row> rows;
    Statement st = meetDatabase().prepare(
        QStringLiteral("SELECT rank, teamname, teaminitials, teamscore, gender, through, div FROM teamscores "
                       "ORDER BY rowid"));
    while (st.step()) {
        if (!teamScoreRowMatches(kind, text(st, 4)))
            continue;
        Row r;
        r.score.rank = text(st, 0);
        r.score.teamName = text(st, 1);
        r.score.teamInitials = text(st, 2);
        r.score.teamScore = text(st, 3);
        r.score.through = text(st, 5);
        r.div = number(st, 6);
        r.rank = Val(r.score.rank);
        rows.append(r);
    }
    // Rank is compared as a number, since "10" sorts before "2" as text. Rows with the same div
    // stay together, and the first row of this order supplies the through text of the heading in
    // teamScores.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.div != b.div ? a.div < b.div : a.rank < b.rank;
    });
    QVector<ScoreboardTeamScore> result;
    result.reserve(rows.size());
    for (const Row& r : rows)
        result.append(r.score);
    return result;
}

// Display Link 3 reads the round of the results screen; with none shown yet, the requested event's
// format decides: finals first for an event with prelims and finals, then its prelims.
namespace
{
QVector<ScoreboardEntrant> link3Entrants(int eventNumber, int heatNumber, const QString& roundLetter)
{
    if (roundLetter == QLatin1String("F"))
        return readHeatEntrants(eventNumber, heatNumber, true);
    if (roundLetter == QLatin1String("P"))
        return readHeatEntrants(eventNumber, heatNumber, false);
    const ScoreboardEvent ev = readScoreboardEvent(eventNumber);
    // The prelims are read only when this finals heat has no entrants, so once a finals heat is
    // filled it hides the prelims heat of the same number.
    QVector<ScoreboardEntrant> rows = readHeatEntrants(eventNumber, heatNumber, true);
    if (rows.isEmpty() && isPrelimFinalFormat(ev.format))
        rows = readHeatEntrants(eventNumber, heatNumber, false);
    return rows;
}
} // namespace

QByteArray answerLink3LineUp(int eventNumber, int heatNumber, const QString& roundLetter)
{
    // scoreboardNumber gives 0 for a field without digits, so such a request ends here with no
    // reply.
    if (eventNumber <= 0 || heatNumber <= 0)
        return {};
    const QVector<ScoreboardEntrant> rows = link3Entrants(eventNumber, heatNumber, roundLetter);
    if (rows.isEmpty())
        return {};
    return link3LineUp(eventNumber, heatNumber, readScoreboardEvent(eventNumber).title, rows);
}

QByteArray answerLink3Results(int eventNumber, int heatNumber, const QString& roundLetter)
{
    if (eventNumber <= 0 || heatNumber <= 0)
        return {};
    const QVector<ScoreboardEntrant> rows = link3Entrants(eventNumber, heatNumber, roundLetter);
    if (rows.isEmpty())
        return {};
    const ScoreboardEvent ev = readScoreboardEvent(eventNumber);
    return link3Results(eventNumber, heatNumber, ev.title, rows, ev.diving);
}

QByteArray answerPlusLineUp(int eventNumber, int heatNumber, const QString& element34)
{
    if (eventNumber <= 0 || heatNumber <= 0)
        return {};
    const ScoreboardEvent ev = readScoreboardEvent(eventNumber);
    QVector<ScoreboardEntrant> rows;
    QString letter = QStringLiteral("F");
    if (isPrelimFinalFormat(ev.format)) {
        // Formats 4, 5 and 6 give 1, 2 and 3 final heats. With format 4, heat 2 can only be a
        // prelims heat, so the finals are not searched.
        const int finalHeats = int(Val(ev.format)) - 3;
        if (heatNumber <= finalHeats)
            rows = readHeatEntrants(eventNumber, heatNumber, true);
        // The last argument asks the database only when the finals heat is empty. For format 5 and
        // heat 2 with no finalists and a prelims time still open, the round is Prelims and the
        // letter P; once the prelims are complete it is None, rows stays empty and nothing is
        // sent.
        const PlusRound round =
            plusLineUpRound(ev.format, !rows.isEmpty(), rows.isEmpty() && prelimsIncomplete(eventNumber));
        if (round == PlusRound::Prelims) {
            rows = readHeatEntrants(eventNumber, heatNumber, false);
            letter = QStringLiteral("P");
        }
    } else {
        rows = readHeatEntrants(eventNumber, heatNumber, true);
    }
    if (rows.isEmpty())
        return {};
    const ScoreboardRecordTimes records =
        readScoreboardRecordTimes(eventNumber, scoreboardRecordSets(element34));
    return plusLineUp(eventNumber, heatNumber, letter, ev.title, ev.kind, records, rows,
                      scoreboardNameOptions(element34));
}

QByteArray answerResultsPage(int eventNumber, int page, const QString& element34)
{
    if (eventNumber <= 0 || page <= 0)
        return {};
    const int lanes = meetState().LaneCount;
    const QVector<ScoreboardEntrant> rows = readResultsPageRows(
        eventNumber, resultsPageFirstPlace(page, lanes), resultsPageLastPlace(page, lanes));
    if (rows.isEmpty())
        return {};
    const ScoreboardEvent ev = readScoreboardEvent(eventNumber);
    const ScoreboardRecordTimes records =
        readScoreboardRecordTimes(eventNumber, scoreboardRecordSets(element34));
    return resultsPage(eventNumber, page, ev.title, records, rows, scoreboardNameOptions(element34),
                       ev.diving);
}

QByteArray answerRoundResults(int eventNumber, const QString& roundText, const QString& element34)
{
    const QString round = roundText.trimmed();
    if (eventNumber <= 0 || round.isEmpty())
        return {};
    const ScoreboardEvent ev = readScoreboardEvent(eventNumber);
    // Any round text except "P" reads the finals columns. Missing rows need no test here, since
    // roundResults returns nothing for them.
    const QVector<ScoreboardEntrant> rows = readRoundRows(eventNumber, round != QLatin1String("P"));
    return roundResults(round, ev.title, ev.kind, rows, scoreboardNameOptions(element34),
                        meetState().MeetTypeCode == 1, ev.diving);
}

QByteArray answerTeamScores(const QByteArray& request)
{
    const char kind = request.size() > 6 ? request.at(6) : 0;
    return teamScores(kind, request, readTeamScores(kind));
}

QByteArray scoreboardReply(ScoreboardAnswer answer, const QByteArray& request, const QString& element34,
                           const QString& roundLetter)
{
    // heatNumber serves as the page number for ResultsPage, and the round letter matters to the
    // Display Link 3 answers only. TeamScores gets the raw request because it may have to echo it.
    const ScoreboardRequest r = scoreboardRequest(request);
    switch (answer) {
    case ScoreboardAnswer::Link3LineUp:
        return answerLink3LineUp(r.eventNumber, r.heatNumber, roundLetter);
    case ScoreboardAnswer::Link3Results:
        return answerLink3Results(r.eventNumber, r.heatNumber, roundLetter);
    case ScoreboardAnswer::PlusLineUp:
        return answerPlusLineUp(r.eventNumber, r.heatNumber, element34);
    case ScoreboardAnswer::ResultsPage:
        return answerResultsPage(r.eventNumber, r.heatNumber, element34);
    case ScoreboardAnswer::RoundResults:
        return answerRoundResults(r.eventNumber, r.roundText, element34);
    case ScoreboardAnswer::TeamScores:
        return answerTeamScores(request);
    case ScoreboardAnswer::None:
        break;
    }
    return {};
}
