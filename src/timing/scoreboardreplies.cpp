/*
 * Sorts a scoreboard's request into an answer kind and fields, and lays out rows that have already
 * been read as the bytes to send. Line-ups and Display Link 3 results start from a blank text of
 * fixed length whose columns are overwritten in place, while the results page, round results and
 * team scores grow by one fixed-width line per row. Without usable rows a builder returns an empty
 * array, meaning no reply, except that teamScores echoes the request. No state is kept between
 * calls.
 */
#include "timing/scoreboardreplies.h"

#include "common/namesdates.h"
#include "common/texthelpers.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <algorithm>

namespace
{

// Positions count from 1. The header fills 1 to 116 and ten records of 38 characters fill 117 to
// 496, so the closing numbers can start at 497 and end at 502.
constexpr int FirstRecordPosition = 117;
constexpr int RecordWidth = 38;
constexpr int RecordCount = 10; // records after the tenth would run into the event and heat numbers

// Every data field is cleaned as it is framed: a name or team holding CR, STX, EOT or another
// control character would end or split the scoreboard's frame.
QString fixed(const QString& text, int width)
{
    return fixWidth(BlankControlCharacters(text), width);
}

// Text that is too long keeps its left part: in a width of 3, 1234 becomes "123" and 12 becomes "
// 12".
QString rightAligned(const QString& data, int width)
{
    const QString text = BlankControlCharacters(data);
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

// Writes `text` left-aligned, padded or cut to `length`, at 1-based `position`.
void put(QString& reply, int position, const QString& text, int length)
{
    reply.replace(position - 1, length, fixed(text, length));
}

void putRight(QString& reply, int position, const QString& text, int length)
{
    reply.replace(position - 1, length, rightAligned(text, length));
}

QByteArray bytes(const QString& text)
{
    return text.toLatin1();
}

QString blankReply()
{
    QString reply(ScoreboardReplyLength, QLatin1Char(' '));
    reply[0] = QLatin1Char(ScoreboardCR);
    return reply;
}

QString laneCharacter(int lane)
{
    return QString::number(lane).left(1);
}

QString initials(const ScoreboardEntrant& e)
{
    return e.initials.trimmed().left(5);
}

// Entrants with a real time, fastest first; equal times keep their order.
QVector<ScoreboardEntrant> realTimesFastestFirst(const QVector<ScoreboardEntrant>& rows)
{
    QVector<ScoreboardEntrant> real;
    for (const ScoreboardEntrant& e : rows) {
        if (isRealScoreboardTime(e.time))
            real.append(e);
    }
    // Times are stored as text, so Val is needed for the order: as text, "10.02" would come before
    // "9.87".
    std::stable_sort(real.begin(), real.end(), [](const ScoreboardEntrant& a, const ScoreboardEntrant& b) {
        return Val(a.time) < Val(b.time);
    });
    return real;
}

// The lane records of a line-up: empty lanes before an entrant carry their number, the entrant its
// lane's first character, empty lanes after the last entrant the last digit of their number. Only
// the records that fit are written. `fill` writes the rest of an entrant's record.
template <typename Fill>
void writeLineUpRecords(QString& reply, const QVector<ScoreboardEntrant>& entrants, Fill fill)
{
    // Both counters rise together, so expected stays at record + 1. Entrants must come in
    // ascending lane order: with lanes 3 and 5, records 1 and 2 show the empty lanes 1 and 2,
    // record 3 the first entrant, record 4 the empty lane 4, record 5 the second entrant, and the
    // last loop marks 6 to 9 and 0.
    int expected = 1;
    int record = 0;
    auto at = [&] { return FirstRecordPosition + RecordWidth * record; };
    for (const ScoreboardEntrant& e : entrants) {
        while (expected < e.lane && record < RecordCount) {
            put(reply, at(), laneCharacter(expected), 1);
            ++expected;
            ++record;
        }
        // Filling empty lanes may have used up the last record; writing one more would overwrite
        // the numbers from position 497 on.
        if (record >= RecordCount)
            break;
        put(reply, at(), laneCharacter(e.lane), 1);
        fill(at(), e);
        ++expected;
        ++record;
    }
    while (expected <= 10 && record < RecordCount) {
        put(reply, at(), QString::number(expected % 10), 1);
        ++expected;
        ++record;
    }
}

} // namespace

int scoreboardNumber(const QByteArray& field)
{
    int i = 0;
    while (i < field.size() && field.at(i) == ' ')
        ++i;
    int value = 0;
    bool any = false;
    while (i < field.size() && field.at(i) >= '0' && field.at(i) <= '9' && value < 100000) {
        value = value * 10 + (field.at(i) - '0');
        any = true;
        ++i;
    }
    return any ? value : 0;
}

ScoreboardAnswer scoreboardAnswerFor(int linkType, const QByteArray& request)
{
    if (request.size() != ScoreboardRequestLength || !request.contains(ScoreboardSTX))
        return ScoreboardAnswer::None;
    const char kind = request.at(6);
    const bool stxFirst = request.at(0) == ScoreboardSTX;
    if (linkType == 1) {
        if (kind == '1')
            return ScoreboardAnswer::Link3LineUp;
        if (kind == '2')
            return ScoreboardAnswer::Link3Results;
    } else if (linkType == 2) {
        if (kind == '1')
            return stxFirst ? ScoreboardAnswer::PlusLineUp : ScoreboardAnswer::None;
        if (kind == '2')
            return ScoreboardAnswer::ResultsPage;
        if (kind == '6')
            return ScoreboardAnswer::RoundResults;
        if (kind == '7' || kind == '8' || kind == '9')
            return ScoreboardAnswer::TeamScores;
    }
    return ScoreboardAnswer::None;
}

ScoreboardRequest scoreboardRequest(const QByteArray& request)
{
    ScoreboardRequest r;
    // Offsets are one less than the header's positions. STX, " 12", " 3", "1" and one more
    // character give event 12, heat 3 and kind '1'. In a round request the letter in positions 5-6
    // makes heatNumber 0, and roundText carries it instead.
    r.eventNumber = scoreboardNumber(request.mid(1, 3));
    r.heatNumber = scoreboardNumber(request.mid(4, 2));
    r.roundText = QString::fromLatin1(request.mid(4, 2)).trimmed();
    r.kind = request.size() > 6 ? request.at(6) : 0;
    return r;
}

ScoreboardNameOptions scoreboardNameOptions(const QString& element34)
{
    // Padding to the full width first makes the fixed indexes valid even when the stored element
    // is short or empty; a missing option then reads as a blank, which is off.
    const QString e = fixWidth(element34, ScoreboardOption::Width);
    ScoreboardNameOptions o;
    o.firstNameFirst = e.at(0) == QLatin1Char('1');
    o.capitals = e.at(2) == QLatin1Char('1');
    o.initialOnly = e.at(4) == QLatin1Char('1');
    return o;
}

ScoreboardNameText ScoreboardName(const QString& first, const QString& last, const QString& eventKind,
                                  ScoreboardNameMode mode, const ScoreboardNameOptions& options)
{
    QString f = first.trimmed();
    QString l = last.trimmed();
    ProperName(f, l);
    if (options.capitals) {
        f = f.toUpper();
        l = l.toUpper();
    }
    if (options.initialOnly)
        f = f.left(1).toUpper();

    ScoreboardNameText name;
    name.first = fixWidth(f, 20);
    name.last = fixWidth(l, 20);
    const bool individual = eventKind == QLatin1String("I");
    if (!individual) {
        if (mode == ScoreboardNameMode::Separate) {
            // A relay in separate mode goes back to the text as passed in, so the team name and
            // relay letter bypass ProperName and the name options.
            name.first = fixWidth(first, 20);
            name.last = fixWidth(last, 20);
        } else {
            name.combined = fixWidth(l, 18) + QLatin1Char(' ') + fixWidth(f.left(1), 1);
        }
        return name;
    }
    if (mode == ScoreboardNameMode::Separate)
        return name;

    const bool ff = options.firstNameFirst;
    // Each step gives up a little more to stay within 20 characters. A first name of 11 letters
    // and a last name of 7 just fit with the two-character separator; 11 and 8 need the
    // one-character one; 11 and 9 reduce the first name to its initial. A last name of 19 letters
    // or more stands alone, cut at 20.
    if (f.size() + l.size() + 2 <= 20)
        name.combined = ff ? f + QLatin1String("  ") + l : l + QLatin1String(", ") + f;
    else if (f.size() + l.size() + 1 <= 20)
        name.combined = ff ? f + QLatin1Char(' ') + l : l + QLatin1Char(',') + f;
    else if (l.size() + 2 <= 20)
        name.combined = ff ? f.left(1) + QLatin1Char('.') + l : l + QLatin1Char(',') + f.left(1);
    else
        name.combined = l.left(20);
    return name;
}

ScoreboardRecordSets scoreboardRecordSets(const QString& element34)
{
    const QString e = fixWidth(element34, ScoreboardOption::Width);
    return {e.mid(10, 20).trimmed(), e.mid(30, 20).trimmed()};
}

bool isRealScoreboardTime(const QString& seconds)
{
    // Both bounds are exclusive. Empty text counts as 0 and so is not a time, and values from 9999
    // up are treated as result codes.
    const double v = Val(seconds);
    return v > 0 && v < 9999;
}

QString scoreboardTime(const QString& seconds, bool diving)
{
    // Swimming times above 0 and below 10 bypass SecondsToTime: 9.87 becomes "    9.87", while
    // 10.25 and diving scores go on to it.
    if (!diving && isRealScoreboardTime(seconds)) {
        const double v = Val(seconds);
        if (v < 10)
            return rightAligned(QString::number(v, 'f', 2), 8);
    }
    return SecondsToTime(seconds, diving);
}

QByteArray link3LineUp(int eventNumber, int heatNumber, const QString& title,
                       const QVector<ScoreboardEntrant>& entrants)
{
    if (entrants.isEmpty())
        return {};
    QString reply = blankReply();
    put(reply, 9, title, 30);
    writeLineUpRecords(reply, entrants,
                       [&](int at, const ScoreboardEntrant& e) { put(reply, at + 21, initials(e), 5); });
    // These two fields close the reply: 497 to 500 hold the event, 501 and 502 the heat.
    // plusLineUp divides the same six characters 3 and 3, so the two cannot share this step.
    putRight(reply, 497, QString::number(eventNumber), 4);
    putRight(reply, 501, QString::number(heatNumber), 2);
    return bytes(reply);
}

QByteArray link3Results(int eventNumber, int heatNumber, const QString& title,
                        const QVector<ScoreboardEntrant>& entrants, bool diving)
{
    if (entrants.isEmpty())
        return {};
    QString reply = blankReply();
    put(reply, 9, title, 30);
    put(reply, 39, QStringLiteral("Event %1  Heat %2").arg(eventNumber).arg(heatNumber), 78);

    QVector<ScoreboardEntrant> ordered = realTimesFastestFirst(entrants);
    // Counted before the rest is appended, because it later decides which lines get a place.
    // Stored times 31.20, empty and 30.50 give 30.50 as 1, 31.20 as 2 and the empty one without a
    // place.
    const int placed = ordered.size();
    // Result codes next in their stored order (NT, DQ, SCR, NS), empty times last.
    QVector<ScoreboardEntrant> rest;
    for (const ScoreboardEntrant& e : entrants) {
        if (!isRealScoreboardTime(e.time))
            rest.append(e);
    }
    // Empty times need their own test: as numbers they would be 0 and come before the codes.
    std::stable_sort(rest.begin(), rest.end(), [](const ScoreboardEntrant& a, const ScoreboardEntrant& b) {
        const bool aEmpty = a.time.trimmed().isEmpty();
        const bool bEmpty = b.time.trimmed().isEmpty();
        if (aEmpty != bEmpty)
            return bEmpty;
        return Val(a.time) < Val(b.time);
    });
    ordered += rest;
    for (int i = 0; i < ordered.size() && i < RecordCount; ++i) {
        const ScoreboardEntrant& e = ordered.at(i);
        const int at = FirstRecordPosition + RecordWidth * i;
        put(reply, at, laneCharacter(e.lane), 1);
        put(reply, at + 21, initials(e), 5);
        putRight(reply, at + 26, scoreboardTime(e.time, diving), 9);
        if (i < placed)
            put(reply, at + 35, QString::number(i + 1), 3);
    }
    putRight(reply, 497, QString::number(eventNumber), 4);
    putRight(reply, 501, QString::number(heatNumber), 2);
    return bytes(reply);
}

PlusRound plusLineUpRound(const QString& formatCode, bool finalsHeatHasEntrants, bool prelimsIncomplete)
{
    const int format = int(Val(formatCode));
    const bool prelimsAndFinals = format > 3 && format != 7;
    if (!prelimsAndFinals)
        return PlusRound::Finals;
    if (finalsHeatHasEntrants)
        return PlusRound::Finals;
    if (prelimsIncomplete)
        return PlusRound::Prelims;
    return PlusRound::None;
}

QByteArray plusLineUp(int eventNumber, int heatNumber, const QString& roundLetter, const QString& title,
                      const QString& eventKind, const ScoreboardRecordTimes& records,
                      const QVector<ScoreboardEntrant>& entrants, const ScoreboardNameOptions& options)
{
    if (entrants.isEmpty())
        return {};
    QString reply = blankReply();
    const QString heat = QString::number(heatNumber);
    put(reply, 2, QStringLiteral("001"), 3);
    put(reply, 5, roundLetter, 1);
    putRight(reply, 6, heat, 2);
    put(reply, 9, title, 30);
    put(reply, 39, QStringLiteral("HEAT ") + heat, 30);
    put(reply, 69, QStringLiteral("HEAT ") + heat + QLatin1Char(' ') + title, 30);
    putRight(reply, 99, records.first.trimmed(), 9);
    putRight(reply, 108, records.second.trimmed(), 9);
    writeLineUpRecords(reply, entrants, [&](int at, const ScoreboardEntrant& e) {
        put(reply, at + 1,
            ScoreboardName(e.first, e.last, eventKind, ScoreboardNameMode::Combined, options).combined, 20);
        put(reply, at + 21, initials(e), 5);
    });
    putRight(reply, 497, QString::number(eventNumber), 3);
    putRight(reply, 500, heat, 3);
    return bytes(reply);
}

// Pages count from 1: with 8 lanes, page 2 starts at place 9 and resultsPageLastPlace ends it at
// 16, so pages neither overlap nor leave a gap.
int resultsPageFirstPlace(int page, int laneCount)
{
    return (page - 1) * laneCount + 1;
}

int resultsPageLastPlace(int page, int laneCount)
{
    return page * laneCount;
}

QByteArray resultsPage(int eventNumber, int page, const QString& title, const ScoreboardRecordTimes& records,
                       const QVector<ScoreboardEntrant>& rows, const ScoreboardNameOptions& options,
                       bool diving)
{
    if (rows.isEmpty())
        return {};
    // This reply has no fixed length: 116 header characters, 38 per row and 6 closing ones, so
    // eight rows make 426. The event and page numbers follow the last row directly, wherever that
    // ends.
    QString header(116, QLatin1Char(' '));
    header[0] = QLatin1Char(ScoreboardCR);
    put(header, 9, title, 30);
    put(header, 39, QStringLiteral("Result"), 6);
    put(header, 69, QStringLiteral("EV#%1 %2").arg(eventNumber).arg(title), 30);
    putRight(header, 99, records.first.trimmed(), 9);
    putRight(header, 108, records.second.trimmed(), 9);

    QString reply = header;
    for (const ScoreboardEntrant& e : rows) {
        // Column 1, which holds the lane in the line-ups, stays blank. The place in 27 to 29 comes
        // before the time in 30 to 38, the reverse of link3Results, and it is the stored place,
        // not a count of the lines.
        QString line(RecordWidth, QLatin1Char(' '));
        // The page does not load the event's kind: every name takes the team form.
        put(line, 2,
            ScoreboardName(e.first, e.last, QString(), ScoreboardNameMode::Combined, options).combined, 20);
        put(line, 22, initials(e), 5);
        putRight(line, 27, QString::number(e.place), 3);
        putRight(line, 30, scoreboardTime(e.time, diving), 9);
        reply += line;
    }
    reply += rightAligned(QString::number(eventNumber), 3) + rightAligned(QString::number(page), 3);
    return bytes(reply);
}

QByteArray roundResults(const QString& roundText, const QString& title, const QString& eventKind,
                        const QVector<ScoreboardEntrant>& rows, const ScoreboardNameOptions& options,
                        bool ageGroupMeet, bool diving)
{
    const QString round = roundText.trimmed();
    const QVector<ScoreboardEntrant> ordered = realTimesFastestFirst(rows);
    if (round.isEmpty() || ordered.isEmpty())
        return {};
    // This is the highest heat number among the timed rows, not a count of different heats: heats
    // 1, 1 and 3 give 3. A round other than P or F leaves it at 0.
    int heatCount = 0;
    if (round == QLatin1String("P") || round == QLatin1String("F")) {
        for (const ScoreboardEntrant& e : ordered)
            heatCount = std::max(heatCount, e.heat);
    }
    QString reply(RecordWidth, QLatin1Char(' '));
    reply[0] = QLatin1Char(ScoreboardCR);
    put(reply, 2, QStringLiteral("006"), 3);
    put(reply, 5, round, 1);
    putRight(reply, 6, QString::number(heatCount), 2);
    put(reply, 9, title, 30);

    int number = 0;
    for (const ScoreboardEntrant& e : ordered) {
        const ScoreboardNameText name =
            ScoreboardName(e.first, e.last, eventKind, ScoreboardNameMode::Separate, options);
        // An age group meet falls back to the school year when the age is blank. Other meets never
        // show the age, so without a school year the column stays blank.
        QString age;
        if (ageGroupMeet && !e.age.trimmed().isEmpty())
            age = e.age.trimmed();
        else if (!e.schoolYear.trimmed().isEmpty())
            age = e.schoolYear.trimmed();
        // The columns are 3, 20, 20, 2, 16 and 9 wide, the last name before the first.
        // ScoreboardName has already padded both names, so they only need their control characters
        // blanked.
        reply += rightAligned(QString::number(++number), 3) + BlankControlCharacters(name.last) +
                 BlankControlCharacters(name.first) + fixed(age, 2) + fixed(e.initials.trimmed(), 16) +
                 rightAligned(scoreboardTime(e.time, diving), 9);
    }
    reply += QLatin1Char(ScoreboardEOT);
    return bytes(reply);
}

bool teamScoreRowMatches(char kind, const QString& gender)
{
    const QString g = gender.toUpper();
    switch (kind) {
    case '7':
        return g.contains(QLatin1String("COMBINED"));
    case '8':
        return g.contains(QLatin1String("FEMALE"));
    case '9':
        // FEMALE contains MALE, so without the second test a FEMALE row would also count for kind
        // '9'.
        return g.contains(QLatin1String("MALE")) && !g.contains(QLatin1String("FEMALE"));
    default:
        return false;
    }
}

QByteArray teamScores(char kind, const QByteArray& request, const QVector<ScoreboardTeamScore>& rows)
{
    if (rows.isEmpty())
        return request + ScoreboardEOT;
    const char* header = kind == '7'   ? "COMBINED THU EVENT# "
                         : kind == '8' ? "FEMALE THU EVENT# "
                                       : "MALE THU EVENT# ";
    const QString code = QString(QLatin1Char(kind));
    // For kind '7' this gives CR, "007", a blank, " 7" and a blank: eight characters, so the
    // heading starts at position 9 like the title in the other replies.
    QString reply = QLatin1Char(ScoreboardCR) + QStringLiteral("0") +
                    rightAligned(code, 2).replace(' ', '0') + QLatin1Char(' ') + rightAligned(code, 2) +
                    QLatin1Char(' ');
    reply += fixed(QString::fromLatin1(header) + rows.first().through, 30);
    for (const ScoreboardTeamScore& t : rows) {
        reply += rightAligned(t.rank.trimmed(), 3) + fixed(t.teamName, 25) + fixed(t.teamInitials, 5) +
                 fixed(t.teamScore, 5);
    }
    reply += QLatin1Char(ScoreboardEOT);
    return bytes(reply);
}
