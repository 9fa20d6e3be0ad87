/*
 * Works out when the heats of a meet session start and end, and prints them as a time line.
 * TIMEFORMEET turns the chosen list item into one or more sessions, and buildSession reads a
 * session's rounds through takeSessionRound and readRound. The timeline functions then run one
 * counter of seconds over the finished session, and writeRows puts the resulting rows in the
 * scratch table the report prints. The rounds share one HeatSheetBuilder, which holds the event,
 * round code and entrants of the round last read, so they must be read one at a time and in order.
 */
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "sheets/othersheets.h"
#include "sheets/sheetscratch.h"
#include "sheets/sheetsteps.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace timeline
{

// The first row whose upTo reaches the distance gives the seconds, so the table must stay in
// ascending order. A distance of 150 passes the 100 row and takes 200 seconds; 1650 takes 2000. A
// distance of 0, which readRound passes for an event without one on record, takes the first row's
// 30.
qint32 defaultDuration(qint32 distance)
{
    static const struct {
        qint32 upTo, seconds;
    } table[] = {{25, 30}, {50, 60}, {100, 120}, {200, 200}, {400, 400}, {500, 420},
                 {800, 800}, {1000, 1000}, {1500, 1500}, {2000, 2000}};
    for (const auto& t : table)
        if (distance <= t.upTo)
            return t.seconds;
    // Longer swims: a second a unit of distance, as the table runs from 501 on.
    return distance;
}

// Cuts the last three characters, the point and the hundredths, and reads the rest: "65.32" is
// padded to eight characters, cut to "   65" and gives 65. The time must therefore carry two
// decimals. The padding keeps the cut length positive for short or blank text.
qint32 wholeSeconds(const QString& time)
{
    const QString t = time.trimmed().rightJustified(8, QLatin1Char(' '));
    return static_cast<qint32>(std::floor(Val(t.left(t.size() - 3))));
}

// When this is false, readRound uses the event's default seconds in place of the time.
bool usableTime(const QString& time)
{
    const QString t = time.trimmed();
    return !t.isEmpty() && !t.contains(QLatin1String("9999")) && Val(t) < 9999;
}

// Reads by position once the colon is out: "09:30" becomes "0930", hour 9 and minutes 30. The hour
// must fill two characters, or the minutes are not at the third.
Clock readStart(const QString& start)
{
    QString t = start.trimmed();
    const int colon = t.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        t.remove(colon, 1);
    Clock c;
    c.hour = static_cast<qint32>(Val(t.left(2)));
    c.minutes = static_cast<qint32>(Val(t.mid(2, 2)));
    c.valid = !t.isEmpty();
    return c;
}

// The counter holds seconds from the start hour, not from the start time, since sessionRows loads
// the start minutes into it. Start hour 11 with a counter of 5430 gives hour 12, minutes 90 % 60 =
// 30 and seconds 30: "12:30:30".
QString clockText(const Clock& c, qint32 counter)
{
    qint32 hour = c.hour + counter / 3600;
    // Folds to a twelve-hour clock without ever giving 0: 13 becomes 1, 24 becomes 12 and 25
    // becomes 1.
    if (hour > 12)
        hour = (hour - 1) % 12 + 1;
    const qint32 minutes = (counter / 60) % 60;
    const qint32 seconds = counter % 60;
    return (hour == 0 ? QString() : QString::number(hour)) + QLatin1Char(':') +
           QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

QString startText(const Clock& c)
{
    return QString::number(c.hour) + QLatin1Char(':') + QStringLiteral("%1").arg(c.minutes, 2, 10, QLatin1Char('0')) +
           QStringLiteral(":00");
}

// Example by heat: start "09:30", one round of two heats lasting 65 and 62 seconds, 20 between
// heats, a gap of 120. The counter starts at 1800, so heat 1 runs 9:30:00 to 9:31:05. Heat 2
// starts at 1885, 9:31:25, and ends at 1947, 9:32:27. The next round starts at 2067, 9:34:27. By
// event the same round is one row, 9:30:00 to 9:32:27.
QVector<Row> sessionRows(const Session& session, bool byEvent)
{
    QVector<Row> rows;
    const Clock clock = readStart(session.start);
    qint32 counter = clock.minutes * 60;
    QString next = startText(clock);
    bool backFlag = false;
    for (const Round& round : session.rounds) {
        // closeHeat adds extraback after the last heat of a back round too. When a round of
        // another kind follows, that last addition is taken off, and next must be formatted again
        // because it was made from the old counter.
        if (!round.back && backFlag) {
            counter -= session.extraback;
            next = clockText(clock, counter);
        }
        backFlag = round.back;
        if (round.entries.isEmpty())
            continue;
        bool firstRow = true;
        qint32 duration = 0;
        qint32 inHeat = 0;
        // Ends a heat whose duration is already in the counter. By heat, the row takes its end
        // time before the pause is added; the pause is session.between, or the round's gap after
        // the last heat. By event this adds just the pauses, as the row and the gap come after the
        // loop.
        const auto closeHeat = [&](qint32 heat) {
            const qint32 after = heat < round.heats ? session.between : 0;
            if (!byEvent) {
                Row r;
                if (firstRow)
                    r.message1 = round.title;
                firstRow = false;
                r.message2 = heat;
                r.record1 = next;
                r.record2 = clockText(clock, counter);
                r.record3 = inHeat;
                r.record6 = round.gap;
                rows << r;
                counter += heat < round.heats ? session.between : round.gap;
                if (round.back)
                    counter += session.extraback;
                next = clockText(clock, counter);
                return;
            }
            counter += after;
            if (round.back)
                counter += session.extraback;
        };
        qint32 previous = 0;
        bool first = true;
        for (const Entry& e : round.entries) {
            // A change of heat number closes the heat before it, so entries must arrive grouped by
            // heat. A change to heat 1 or lower closes nothing, and those entries join the heat
            // being counted.
            if (!first && e.heat != previous && e.heat > 1) {
                counter += duration;
                closeHeat(previous);
                inHeat = 0;
                duration = 0;
            }
            first = false;
            previous = e.heat;
            // The slowest entry sets the length of the heat: 58, 65 and 61 seconds give 65.
            duration = std::max(duration, e.seconds);
            ++inHeat;
        }
        // No later entry closes the last heat, so it is closed here. If its entries gave no
        // seconds, the event's default keeps it from taking no time.
        if (duration == 0)
            duration = round.defaultSeconds;
        counter += duration;
        closeHeat(previous);
        // Here next still holds the start of the round's first heat while the counter holds its
        // end, so the row must be filled before next is moved on.
        if (byEvent) {
            Row r;
            r.message1 = round.title;
            r.message2 = round.heats;
            r.record1 = next;
            r.record2 = clockText(clock, counter);
            r.record3 = static_cast<qint32>(round.entries.size());
            r.record6 = round.gap;
            rows << r;
            counter += round.gap;
            next = clockText(clock, counter);
        }
    }
    return rows;
}

} // namespace timeline

namespace
{

struct Pass {
    qint32 item = 0; // the list position under ALL, else 0
    qint16 id = 0;
    QString name;
};

bool allItem(const QString& item)
{
    return item.startsWith(QLatin1String("ALL for TimeLine/WarmUp"));
}

// The sessions the chosen list item covers: the one chosen, or every one under ALL.
QList<Pass> passesOf(const SheetChoices& choices)
{
    // A list item holds the session's name in its first 40 characters and its id in the next five.
    // An index outside the list gives empty text here.
    const QString chosen = choices.sequenceItems.value(choices.sequenceIndex);
    QList<Pass> passes;
    if (!allItem(chosen)) {
        passes.append({0, static_cast<qint16>(ValInt(chosen.mid(40, 5))), chosen.left(40).trimmed()});
        return passes;
    }
    // Starts at 1, so the first list item is left out whatever its text. k is kept as the pass's
    // item and ends up in the ID column.
    for (int k = 1; k < choices.sequenceItems.size(); ++k) {
        const QString item = choices.sequenceItems[k];
        if (!allItem(item))
            passes.append({k, static_cast<qint16>(ValInt(item.mid(40, 5))), item.left(40).trimmed()});
    }
    return passes;
}

// What every round of the run reads: the event list's titles and each event's distance.
struct RunData {
    HeatSheetOptions o;
    // True gives one row for a round, false one for a heat.
    bool byEvent = false;
    bool all = false;
    QStringList titles;
    // Event number to distance. When it is empty, buildSession stops the run with the NoEvents
    // message.
    QHash<qint32, qint32> distances;
};

// Kept adds the round to the session, PassedOver leaves it out and goes on with the next, and
// Stopped ends the whole run without a report.
enum class Step { Kept, PassedOver, Stopped };

// The round's title: "Ev " and the event's line of the event list, or its short name when that is
// longer than 35 characters.
QString roundTitle(const RunData& run, qint16 event)
{
    QString line;
    // The event number is read from the first three characters of a line, and the first match
    // wins. With no match the title is just "Ev".
    for (const QString& l : run.titles)
        if (!l.isEmpty() && ValInt(l.left(3)) == event) {
            line = l;
            break;
        }
    QString title = (QStringLiteral("Ev ") + line).trimmed();
    if (title.size() > 35) {
        QString text, stroke;
        bool found = true;
        GetEventName(event, true, text, found, stroke);
        title = QStringLiteral("Ev ") + QString::number(event) +
                QString(run.byEvent ? 5 : 2, QLatin1Char(' ')) + text.trimmed();
    }
    return title.left(35);
}

// Position p of the session: its event, round and gap from the session's rounds.
qint32 takeSessionRound(HeatSheetBuilder& s, const Pass& pass, const QVector<qint16>& orders, qint16 p,
                        qint32 betweenEvents)
{
    // s is reused from round to round, so the round code and format are reset first. Otherwise a
    // position without a sequence row would keep those of the round before.
    s.RangePos = p;
    s.InSequence = false;
    s.SeqRound = QStringLiteral(" ");
    s.SeqFormat = QStringLiteral(" ");
    // The order number stands in as the event number until a sequence row supplies evnum.
    s.EventNum = orders.value(p);
    qint32 gap = betweenEvents;
    Recordset row = meetDatabase().openRecordset(
        QStringLiteral("SELECT evnum, pf, fmt, break FROM allsequences WHERE \"order\" = ? AND sequ = ? "
                       "ORDER BY rowid"),
        {int(orders.value(p)), int(pass.id)});
    if (!row.eof()) {
        s.EventNum = static_cast<qint16>(ValInt(row.field(0).toString()));
        s.SeqRound = row.field(1).toString().trimmed().toUpper();
        s.RoundCode = s.SeqRound;
        s.SeqFormat = row.field(2).toString();
        // The row's break is in minutes, while gaps are counted in seconds: 10 becomes 600. A
        // break of 0 keeps the session's own gap.
        if (const qint32 b = ValInt(row.field(3).toString()); b != 0)
            gap = b * 60;
        s.InSequence = true;
    }
    return gap;
}

// The round of s.EventNum: its entries' heats and times. Passed over for a diving event, and under
// "Finals" for a prelims/finals event with a blank prelims time; stopped when its entries cannot be
// read or one is not seeded.
Step readRound(const RunData& run, HeatSheetBuilder& s, qint32 gap, timeline::Round& round)
{
    // Must come before the fields of currentEvent are read, since they have to describe this
    // round's event.
    GetEventData(s.EventNum);
    const CurrentEvent& e = currentEvent();
    if (e.CurDiving)
        return Step::PassedOver;
    const bool pf = isPrelimFinalFormat(e.CurEventFormat);
    // A timed final swims its own heats under either Type: the finals choice of the other documents,
    // which list nothing for it, does not pass it over here.
    HeatSheetOptions roundOptions = run.o;
    // Set on a copy, so run.o keeps the user's choice for later rounds and for the finals test at
    // the end.
    if (!pf)
        roundOptions.Opttimedfinal = 1;
    GetEntrants(roundOptions, s);
    if (s.QueryFailed)
        return Step::Stopped;
    const qint32 fallback = timeline::defaultDuration(run.distances.value(s.EventNum));
    QHash<qint64, QString> prelimTimes;
    {
        // Prelims times are matched to the entrants by eid. An entrant with no match reads as
        // empty text and so counts as a blank prelims time.
        Recordset pt = meetDatabase().openRecordset(
            QStringLiteral("SELECT eid, prelimtime FROM entries WHERE event = ?"), {int(s.EventNum)});
        for (; !pt.eof(); pt.moveNext())
            prelimTimes.insert(pt.field(0).toLongLong(), pt.field(1).toString());
    }
    round.back = e.CurStroke.toUpper().contains(QLatin1String("BACK"));
    round.gap = gap;
    round.defaultSeconds = fallback;
    qint32 maxFinal = 0, maxPrelim = 0;
    bool blankPrelim = false;
    // In a prelims/finals event any code but "P" counts as finals, a blank one included. A timed
    // final is not a finals round here, so its entries are timed by their seed times.
    const bool finalsRound = s.SeqRound != QLatin1String("P") && pf;
    Recordset& r = s.Entrants;
    for (; !r.eof(); r.moveNext()) {
        // Has to run before the entry is filled, as the entry takes its heat from s.CurHeat.
        GETHEATLANE(roundOptions, s);
        if (s.StopBuild) {
            // Lowered here because s belongs to the caller's context and outlives this run, so a
            // raised flag would be carried into the next build.
            s.StopBuild = false;
            return Step::Stopped;
        }
        const QString prelim = prelimTimes.value(r.field(QStringLiteral("eid")).toLongLong());
        if (prelim.trimmed().isEmpty())
            blankPrelim = true;
        maxFinal = std::max(maxFinal, ValInt(r.field(QStringLiteral("finalheat")).toString()));
        maxPrelim = std::max(maxPrelim, ValInt(r.field(QStringLiteral("prelimheat")).toString()));
        timeline::Entry entry;
        entry.heat = s.CurHeat;
        if (finalsRound) {
            // A final is timed by the entrant's prelims time. Hundredths are dropped, not rounded:
            // 58.90 counts as 58.
            if (s.SeqRound == QLatin1String("F"))
                entry.seconds = timeline::usableTime(prelim) ? timeline::wholeSeconds(prelim) : fallback;
        } else {
            const QString seed = r.field(QStringLiteral("seedtime")).toString();
            entry.seconds = timeline::usableTime(seed) ? timeline::wholeSeconds(seed) : fallback;
        }
        round.entries << entry;
    }
    // The heats the round swims, whichever Type is chosen: the prelim heats of a prelims round, the
    // final heats of a final or a timed final.
    round.heats = pf && !finalsRound ? maxPrelim : maxFinal;
    // Tested after the loop because one blank prelims time among the entrants passes the whole
    // round over.
    if (finalsChosen(run.o) && pf && blankPrelim)
        return Step::PassedOver;
    round.title = roundTitle(run, s.EventNum);
    return Step::Kept;
}

// rowNumber is the caller's counter and runs on from session to session, so Order keeps rising
// across an ALL run instead of restarting.
void writeRows(ScratchWriter& w, const RunData& run, const Pass& pass, const timeline::Session& session,
               qint32& rowNumber)
{
    for (const timeline::Row& t : timeline::sessionRows(session, run.byEvent)) {
        w.begin();
        if (!t.message1.isEmpty())
            w.set(QStringLiteral("Message1"), t.message1);
        w.set(QStringLiteral("message2"), QString::number(t.message2));
        w.set(QStringLiteral("record1"), t.record1);
        w.set(QStringLiteral("record2"), t.record2);
        w.set(QStringLiteral("record3"), QString::number(t.record3));
        w.set(QStringLiteral("record5"), QString::number(session.between));
        w.set(QStringLiteral("record6"), QString::number(t.record6));
        // Under ALL the rows carry the session's id here and its list position in ID. For a single
        // session this is empty and ID is 0.
        w.set(QStringLiteral("cut1"), run.all ? QString::number(pass.id) : QString());
        w.set(QStringLiteral("Order"), ++rowNumber);
        w.set(QStringLiteral("cut2"), pass.name);
        w.set(QStringLiteral("ID"), run.all ? pass.item : 0);
        w.set(QStringLiteral("NewPage"), run.o.ChkNewPage ? QStringLiteral("Y") : QStringLiteral("N"));
        w.write();
    }
}

void tell(const char* text, const char* title)
{
    MsgBox(QString::fromLatin1(text), vb::Critical, QString::fromLatin1(title));
}

// One session's rounds into rows; false when the run stops (after its message).
bool buildSession(ScratchWriter& w, const RunData& run, HeatSheetBuilder& s, const Pass& pass,
                  qint32& rowNumber)
{
    Recordset seq = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT start, \"between\", betweenevents, extraback FROM sequences WHERE val(day) <> 999 "
            "AND sid = ? ORDER BY rowid"),
        {int(pass.id)});
    // Returning false ends the loop in TIMEFORMEET, so under ALL one session without its row ends
    // the whole run.
    if (pass.id == 0 || seq.eof()) {
        tell(othersheetmsg::NoData, othersheetmsg::NoDataTitle);
        return false;
    }
    if (run.distances.isEmpty()) {
        tell(othersheetmsg::NoEvents, othersheetmsg::NoEventsTitle);
        return false;
    }
    timeline::Session session;
    session.start = seq.field(0).toString();
    session.between = ValInt(seq.field(1).toString());
    const qint32 betweenEvents = ValInt(seq.field(2).toString());
    session.extraback = ValInt(seq.field(3).toString());
    s.ActiveSequenceId = pass.id;
    qint16 count = 0;
    QVector<qint16> orders;
    bool missing = false;
    GetSequenceOrder(count, orders, pass.id, missing);
    // A session without a usable order is not an error: it adds no rows, and an ALL run goes on
    // with the next session.
    if (missing || count < 1)
        return true;
    s.SequenceOrders = orders;
    // Positions count from 1, so the element at index 0 of orders is not used.
    for (qint16 p = 1; p <= count; ++p) {
        const qint32 gap = takeSessionRound(s, pass, orders, p, betweenEvents);
        timeline::Round round;
        const Step step = readRound(run, s, gap, round);
        if (step == Step::Stopped)
            return false;
        if (step == Step::Kept)
            session.rounds << round;
    }
    s.EventNum = 0;
    // Rows are written after the last round is read, so a stop midway leaves none of this
    // session's rows behind.
    writeRows(w, run, pass, session, rowNumber);
    return true;
}

} // namespace

void TIMEFORMEET(const SheetChoices& choices, SheetContext& context)
{
    if (!context.meetTimes) {
        MsgBox(QString::fromLatin1(othersheetmsg::FormatMissing), vb::OKOnly + vb::Information, QString());
        return;
    }
    HeatSheetBuilder& s = context.state;
    s.PsychMode = false;
    // False ends the run without a message.
    if (!context.meetTimes())
        return;
    RunData run;
    run.byEvent = setupValue(SetupDurationBy).trimmed() == QLatin1String("1");
    run.o = choices.options;
    run.o.opt = sheetdoc::MeetDuration;
    run.all = allItem(choices.sequenceItems.value(choices.sequenceIndex));
    const QList<Pass> passes = passesOf(choices);

    // The lambda returns no value, so a stop inside it reaches the test below through this flag.
    bool stopped = false;
    const bool built = sheetwork::buildRows(context, [&](Database& report) {
        // These are the column names writeRows sets, so the two lists must be changed together.
        ScratchWriter w(report, s.ReportTableName,
                        {QStringLiteral("Message1"), QStringLiteral("message2"), QStringLiteral("record1"),
                         QStringLiteral("record2"), QStringLiteral("record3"), QStringLiteral("record5"),
                         QStringLiteral("record6"), QStringLiteral("cut1"), QStringLiteral("Order"),
                         QStringLiteral("cut2"), QStringLiteral("ID"), QStringLiteral("NewPage")});
        // Done once, before the sessions, because those of an ALL run add to the same table.
        w.clear();
        FillEventList(run.titles, false, 0);
        {
            Recordset rs = meetDatabase().openRecordset(
                QStringLiteral("SELECT eventdist, eventnum FROM events ORDER BY eventnum"));
            for (; !rs.eof(); rs.moveNext())
                run.distances.insert(ValInt(rs.field(1).toString()), ValInt(rs.field(0).toString()));
        }
        qint32 rowNumber = 0;
        for (const Pass& pass : passes) {
            if (!buildSession(w, run, s, pass, rowNumber)) {
                stopped = true;
                return;
            }
        }
        s.Entrants.close();
    });
    if (!built || stopped)
        return;
    // If the header cannot be stored, the error is shown and nothing is printed.
    try {
        SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    PrintReport(QStringLiteral("zarnschedule"), 0, 0);
}
