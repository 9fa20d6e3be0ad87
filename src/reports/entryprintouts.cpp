/*
 * Prints the entry reports of a meet: name lists, events with times, exception lists, entry labels
 * and team address labels. printEntries checks the choices and passes them on to the grid, the
 * labels or a roster report. For labels and roster reports, rows are read from the meet database,
 * shaped in memory, written to a table of the report database and then printed through a named
 * template. ROSTER carries the lists and GENERIC both kinds of label. Each write empties its table
 * first, so the table must be filled before its template prints and holds one run at a time.
 */
#include "reports/entryprintouts.h"

#include "common/namesdates.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "reports/reportrows.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/enteredheatlane.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <climits>
#include <optional>

namespace
{
// Turns the plain message and template constants into QString, byte for byte as Latin-1.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

using reportrows::fixed;
using reportrows::reportDb;
using reportrows::setMid;
using reportrows::textOf;

// VB's Mid(text, start, length) with start counted from 1.
QString mid(const QString& text, int start, int length)
{
    // The event lines and combo texts are read by 1-based columns, so mid("ABCDE", 2, 3) gives
    // "BCD". A start beyond the end gives an empty string, which lets callers cut columns from the
    // one-blank line of an unknown event.
    return text.mid(start - 1, length);
}

// Shared by the catch blocks below; the caller still has to return its own failure value
// afterwards.
void tell(const DbError& e)
{
    MsgBox(S(entryprintmsg::DatabaseFailed).arg(e.reason()), vb::OKOnly + vb::Critical);
}

// The template of the report folder; callers pass names only.
void printTemplate(const char* name, qint16 destination)
{
    PrintReport(S(name), destination, 0);
}

// The event lines without titles, indexed by event number; a number outside them reads one blank,
// like a number without an event of its own.
struct EventLines {
    // The list index is the event number itself, so index 0 is never handed out by line().
    QStringList lines;
    QHash<int, bool> diving; // by event number: the stroke name holds "DIVING"

    void load()
    {
        qint16 count = 0;
        LoadEventLines(lines, count, 0);
        diving.clear();
        // Sub-events other than 'A' are left out, so the flag comes from an event's main row.
        // COALESCE makes a Null sub count as blank; without it the length test would yield Null
        // and drop the row.
        Statement st = meetDatabase().prepare(
            QStringLiteral("SELECT eventnum, strokename FROM events WHERE sub = 'A' OR length(trim(COALESCE(sub, ''))) = 0"));
        while (st.step())
            diving.insert(st.value(0).toInt(), textOf(st.value(1)).toUpper().contains(QLatin1String("DIVING")));
    }
    QString line(int event) const
    {
        // Both ends are checked because event numbers come from entries and relay legs, which may
        // name an event that has no line.
        if (event < 1 || event >= lines.size())
            return QStringLiteral(" ");
        return lines.at(event);
    }
    // The printed seed time by the entry's own event.
    QString seed(int event, const QVariant& seconds) const
    {
        // An event number missing from the hash is treated as not diving, so its seed is formatted
        // as an ordinary time.
        return SecondsToTime(textOf(seconds), diving.value(event, false));
    }
};

// One ROSTER row; an unset field stays Null.
struct RosterRow {
    QVariant CODE, EVNUM, ATHLETE, AGE, SEX, REG, TEAM, EVENT, R1, R2, R3, R4, FEE, NEWPAGE, SEED, IIRR;
};

// ROSTER emptied and the rows written, in one transaction of the report database.
void writeRoster(const QVector<RosterRow>& rows)
{
    Database& db = reportDb();
    // The delete and the inserts share one block, so if the block is run again it starts by
    // emptying ROSTER and no row is written twice.
    retryWhenBusy([&] {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM ROSTER"));
        Statement ins = db.prepare(QStringLiteral(
            "INSERT INTO ROSTER (CODE, EVNUM, ATHLETE, AGE, SEX, REG, TEAM, EVENT, R1, R2, R3, R4, FEE, NEWPAGE, SEED, "
            "IIRR) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // Cuts a value to the width given for its column. Null is passed through untouched,
        // because toString() would turn it into an empty string and the report could no longer
        // tell an unset field from a blank one.
        const auto cut = [](const QVariant& v, int width) {
            return v.isNull() ? v : QVariant(v.toString().left(width));
        };
        for (const RosterRow& r : rows)
            ins.execute({r.CODE, r.EVNUM, cut(r.ATHLETE, 25), cut(r.AGE, 5), cut(r.SEX, 1), cut(r.REG, 15),
                         cut(r.TEAM, 20), cut(r.EVENT, 30), cut(r.R1, 20), cut(r.R2, 20), cut(r.R3, 20),
                         cut(r.R4, 20), cut(r.FEE, 10), cut(r.NEWPAGE, 10), cut(r.SEED, 10), cut(r.IIRR, 1)});
        t.commit();
    });
}

// GENERIC emptied and the label rows written (LINE1.. in field order), in one transaction.
void writeGeneric(const QVector<QVariantList>& rows)
{
    Database& db = reportDb();
    retryWhenBusy([&] {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM GENERIC"));
        QStringList fields, marks;
        // Builds the column list LINE1 to LINE20 and a matching run of 20 placeholders; both come
        // from the same loop, so their counts can't drift apart.
        for (int i = 1; i <= 20; ++i) {
            fields << QStringLiteral("LINE%1").arg(i);
            marks << QStringLiteral("?");
        }
        Statement ins = db.prepare(QStringLiteral("INSERT INTO GENERIC (") + fields.join(QLatin1Char(',')) +
                                   QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        // The row is taken by value, so padding and cutting leave the caller's rows as they were.
        // Short rows are filled with Null up to 20 values, since the statement has 20
        // placeholders: an address row of 5 values gets 15 Nulls.
        for (QVariantList values : rows) {
            while (values.size() < 20)
                values << QVariant();
            for (QVariant& v : values)
                if (!v.isNull())
                    v = v.toString().left(75);
            // Values beyond the twentieth are dropped. An entry label fits exactly, with 2 heading
            // lines and up to 18 event lines.
            ins.execute(values.mid(0, 20));
        }
        t.commit();
    });
}

// One athlete row of the athletes query.
struct AthleteRow {
    // Sex, age and registration are held twice: as text for keys and label lines, and as the
    // database value so that a Null reaches ROSTER as Null.
    qint32 id = 0;
    QString ir, first, last, nickname, sex, age, reg, team, initials;
    QVariant sexValue, ageValue, regValue;
};

// One entry of the meet, as the lists read it.
struct EntryRow {
    qint32 athlete = 0;
    int event = 0;
    QString ri;
    QVariant seed, finalHeat, finalLane;
};

// One relay leg of RELAYNAMES.
struct LegRow {
    int event = 0;
    QString round, letter;
    QVariant position;
};

// The printed name of the list reports, exactly 25 characters.
QString athleteName(const AthleteRow& a, bool capitals)
{
    // The nickname replaces the first name only when the meet prefers it and it isn't blank, so an
    // athlete without one still prints under the first name.
    QString first = a.first;
    if (meetState().PreferredEntry != 0 && !a.nickname.trimmed().isEmpty())
        first = a.nickname;
    QString last = a.last;
    if (capitals)
        return fixed(last.trimmed() + QStringLiteral(", ") + first.trimmed(), 25).toUpper();
    // ProperName works on the local copies, so the AthleteRow keeps its stored spelling for later
    // use, such as in nameKey.
    ProperName(first, last);
    return fixed(last.trimmed() + QStringLiteral(", ") + first.trimmed(), 25);
}

// A relay team's row: "TEAM, A" in capitals.
QString relayTeamName(const AthleteRow& a)
{
    return fixed(a.team.trimmed() + QStringLiteral(", ") + a.first.trimmed(), 25).toUpper();
}

// Picks the printed name by the kind of row: an 'R' row stands for a relay team and shows team and
// first-name field, while other rows show the athlete name the caller has already built.
QString listName(const AthleteRow& a, const QString& athleteName)
{
    return a.ir == QLatin1String("R") ? relayTeamName(a) : athleteName;
}

// Sets the NEWPAGE value that goes into the rows. A single chosen team or ChkNewPager gives "Y";
// otherwise a list not sorted by team (Option2 other than 2) gives "N", and a list sorted by team
// leaves the field Null.
QVariant markNewPage(const EntryPrintChoices& c)
{
    if (c.comboteamIndex > 0 || c.ChkNewPager)
        return QStringLiteral("Y");
    if (c.Option2 != 2)
        return QStringLiteral("N");
    return QVariant();
}

// Reads the team id from columns 26 to 35 of the chosen combo text; what stands before column 26
// is ignored. entryTeamItems cuts its items at 35 characters, just where this field ends, so the
// two widths must change together.
qint32 chosenTeamId(const EntryPrintChoices& c)
{
    return RoundHalfEven(Val(mid(c.comboteam, 26, 10)));
}

// The athletes query of the list reports and the labels: columns, filters and order.
QVector<AthleteRow> selectAthletes(const EntryPrintChoices& c)
{
    QString order;
    // Splitting by sex isn't offered to the list of Option1 0, which has its own fixed order by
    // sex and age under Option2 3.
    const bool sep = c.ChkSepSex && c.Option1 != 0;
    switch (c.Option2) {
    case 0:
        order = QStringLiteral(" ORDER BY athletes.id");
        break;
    case 1:
        // Sorting on ir puts individuals ('I') ahead of relay teams ('R'). The name order also
        // matters to namesRows, which drops repeats only when they stand next to each other.
        order = sep ? QStringLiteral(" ORDER BY athletes.sex, athletes.ir, athletes.last, athletes.first")
                    : QStringLiteral(" ORDER BY athletes.ir, athletes.last, athletes.first");
        break;
    case 2:
        order = sep ? QStringLiteral(" ORDER BY teams.namee, athletes.ir, athletes.sex, athletes.last, athletes.first")
                    : QStringLiteral(" ORDER BY teams.namee, athletes.ir, athletes.last, athletes.first");
        break;
    case 3:
        // Age is stored as text, so it's sorted through val(); compared as text, "10" would come
        // before "9".
        if (c.Option1 == 0)
            order = QStringLiteral(" ORDER BY athletes.sex, val(athletes.age)");
        else
            order = sep ? QStringLiteral(" ORDER BY athletes.sex, val(athletes.age), athletes.ir, athletes.last, "
                                         "athletes.first")
                        : QStringLiteral(" ORDER BY val(athletes.age), athletes.ir, athletes.last, athletes.first");
        break;
    default:
        break;
    }
    // Rows that tie keep the order of their ids, so a run always lists them alike.
    order += order.isEmpty() ? QStringLiteral(" ORDER BY athletes.id") : QStringLiteral(", athletes.id");
    // Relay teams join the list on request, except for Option1 5, which stays with individuals.
    // Both forms begin with WHERE, so the team filter below can simply add its AND.
    QString where = c.chkrelays && c.Option1 != 5 ? QStringLiteral(" WHERE (athletes.ir = 'I' OR athletes.ir = 'R')")
                                                   : QStringLiteral(" WHERE athletes.ir = 'I'");
    QVariantList params;
    if (c.comboteamIndex > 0) {
        where += QStringLiteral(" AND teams.teamid = ?");
        // The parameter is added together with its placeholder; without a chosen team the
        // statement has none and the list stays empty.
        params << chosenTeamId(c);
    }
    // The inner join leaves out an athlete whose club matches no team.
    Statement st = meetDatabase().prepare(
        QStringLiteral("SELECT athletes.id, athletes.ir, athletes.first, athletes.last, athletes.nickname, athletes.sex, "
                       "athletes.age, athletes.reg, teams.namee, teams.initials FROM teams INNER JOIN athletes ON "
                       "teams.teamid = athletes.club") +
        where + order);
    st.bindAll(params);
    QVector<AthleteRow> rows;
    while (st.step()) {
        AthleteRow a;
        a.id = st.value(0).toInt();
        a.ir = textOf(st.value(1));
        a.first = textOf(st.value(2));
        a.last = textOf(st.value(3));
        a.nickname = textOf(st.value(4));
        a.sexValue = st.value(5);
        a.sex = textOf(a.sexValue);
        a.ageValue = st.value(6);
        a.age = textOf(a.ageValue);
        a.regValue = st.value(7);
        a.reg = textOf(a.regValue);
        a.team = textOf(st.value(8));
        a.initials = textOf(st.value(9));
        rows << a;
    }
    return rows;
}

// Every entry of the meet by athlete, in event order (the lists read one athlete's at a time). In a
// meet entered by heat and lane its heat and lane are the entered ones (a prelims/finals event's
// prelims).
QHash<qint32, QVector<EntryRow>> entriesByAthlete()
{
    QHash<qint32, QVector<EntryRow>> out;
    const bool heatLane = meetState().HeatLaneEntry != 0;
    // Stays empty when the meet isn't entered by heat and lane, so the replacement in the loop
    // below never runs for such a meet.
    const QSet<int> prelimsEvents = heatLane ? prelimsFinalsEvents(meetDatabase()) : QSet<int>();
    Statement st = meetDatabase().prepare(
        QStringLiteral("SELECT athleteid, event, ri, seedtime, finalheat, finallane, prelimheat, prelimlane, "
                       "prelimtime FROM entries ORDER BY athleteid, event, eid"));
    while (st.step()) {
        EntryRow e;
        e.athlete = st.value(0).toInt();
        e.event = st.value(1).toInt();
        e.ri = textOf(st.value(2));
        e.seed = st.value(3);
        e.finalHeat = st.value(4);
        e.finalLane = st.value(5);
        // For a prelims/finals event the stored final heat and lane give way to what
        // enteredHeatLane picks from both pairs. Its last argument tells whether a prelims time is
        // already recorded.
        if (prelimsEvents.contains(e.event)) {
            const EnteredHeatLane entered =
                enteredHeatLane(true, st.value(6).toInt(), st.value(7).toInt(), e.finalHeat.toInt(),
                                e.finalLane.toInt(), !textOf(st.value(8)).trimmed().isEmpty());
            e.finalHeat = entered.heat;
            e.finalLane = entered.lane;
        }
        out[e.athlete] << e;
    }
    return out;
}

// Every relay leg by the athlete who swims it, in event order.
QHash<qint32, QVector<LegRow>> legsByAthlete()
{
    QHash<qint32, QVector<LegRow>> out;
    // The column namee holds the athlete's id here, not a name, and becomes the key of the hash.
    // Ordering by event is what lets eventsAndTimesRows merge the legs with the entries in one
    // pass.
    Statement st = meetDatabase().prepare(
        QStringLiteral("SELECT namee, event, round, letter, position FROM relaynames ORDER BY namee, event, rowid"));
    while (st.step()) {
        LegRow l;
        l.event = st.value(1).toInt();
        l.round = textOf(st.value(2));
        l.letter = textOf(st.value(3));
        l.position = st.value(4);
        out[st.value(0).toInt()] << l;
    }
    return out;
}

// The athlete fields every list row carries.
RosterRow athleteRow(const AthleteRow& a, const QString& name)
{
    // R1 to R4, EVNUM, EVENT, FEE, SEED and NEWPAGE stay Null here; each list fills in those it
    // needs.
    RosterRow r;
    r.CODE = a.id;
    r.ATHLETE = name;
    r.TEAM = a.team;
    r.IIRR = a.ir;
    r.SEX = a.sexValue;
    r.AGE = a.ageValue;
    r.REG = a.regValue;
    return r;
}

// ---- Names lists ----

QString nameKey(const AthleteRow& a)
{
    // Compares rows by name, sex and age in capitals, whatever the print options. It uses the
    // first name even where a nickname is printed, and cutting to 25 characters makes longer names
    // equal if they differ only past that point.
    return fixed(a.last.trimmed() + QStringLiteral(", ") + a.first.trimmed(), 25).toUpper() +
           fixed(a.sex, 1) + fixed(a.age, 5);
}

// Writes one row per run of neighbours with the same nameKey. Two rows "LEE, ANN", F, 12 in a row
// become one, carrying the id and team of the first; the same pair with another athlete between
// them would give two rows.
void namesRows(const EntryPrintChoices& c, const QVector<AthleteRow>& athletes, QVector<RosterRow>& rows)
{
    for (int i = 0; i < athletes.size();) {
        const AthleteRow& a = athletes.at(i);
        RosterRow r = athleteRow(a, listName(a, athleteName(a, c.ChkCapital)));
        r.NEWPAGE = markNewPage(c);
        rows << r;
        // Rows that repeat the name, sex and age just written are passed over.
        const QString key = nameKey(a);
        ++i;
        while (i < athletes.size() && nameKey(athletes.at(i)) == key)
            ++i;
    }
}

// ---- Events and times, with the relay legs among the entries ----

QString legRound(const QString& line)
{
    // Prelims for the prelims-and-finals codes 4 to 6; a timed final (7) and codes 1 to 3 are finals.
    const int code = ValInt(mid(line, 51, 1));
    return code > 3 && code != 7 ? QStringLiteral("P") : QStringLiteral("F");
}

// Makes the short event text of the list. MarkAgeRange must come first, as it works on the fixed
// columns 10 to 14 that Shrink then cuts out and joins to the stroke. The argument isn't changed,
// so callers can still read the fee from column 61 of the full line.
QString ageRangeForm(const QString& line)
{
    QString t = line;
    MarkAgeRange(t);
    Shrink(t);
    return t.left(30);
}

// Fills the seed column for a relay leg, which has no time of its own: letter A and position 2
// give "R A 2".
QString legSeed(const LegRow& l)
{
    return QStringLiteral("R ") + l.letter.trimmed() + QLatin1Char(' ') + textOf(l.position).trimmed();
}

// Merges two lists that are both sorted by event, the athlete's entries and relay legs, into one
// run of rows. legAt marks the next leg to look at and listCounter the last event dealt with; both
// start afresh for each athlete.
void eventsAndTimesRows(const EntryPrintChoices& c, const QVector<AthleteRow>& athletes, const EventLines& ev,
                        QVector<RosterRow>& rows)
{
    const QHash<qint32, QVector<EntryRow>> entries = entriesByAthlete();
    QHash<qint32, QVector<LegRow>> legs;
    // Without this option the leg hash stays empty, so addRelayLegs finds nothing and the entries
    // are listed alone.
    if (c.ChkRelayEvents)
        legs = legsByAthlete();
    const bool heatLane = meetState().HeatLaneEntry != 0;
    for (const AthleteRow& a : athletes) {
        const QString name = listName(a, athleteName(a, c.ChkCapital));
        const QVector<EntryRow> mine = entries.value(a.id);
        const QVector<LegRow> myLegs = legs.value(a.id);
        int listCounter = 0;
        int legAt = 0;
        bool legsWritten = false;
        // Every leg of the wanted round whose event lies after the last line written and before `before`.
        const auto addRelayLegs = [&](int before) {
            // Legs at or below the last listed event are passed over first. With individual
            // entries in events 5 and 12 and legs in 3, 5, 9 and 20, all of the wanted round, leg
            // 3 goes before entry 5, leg 9 before entry 12 and leg 20 after the last entry. Leg 5
            // is skipped, because the entry already stands for that event.
            while (legAt < myLegs.size() && myLegs.at(legAt).event <= listCounter)
                ++legAt;
            for (; legAt < myLegs.size() && myLegs.at(legAt).event < before; ++legAt) {
                const LegRow& l = myLegs.at(legAt);
                const QString line = ev.line(l.event);
                // A leg may be stored for prelims and for finals; taking just the round that fits
                // the event's code keeps one swim from showing twice.
                if (l.round.trimmed() != legRound(line))
                    continue;
                RosterRow r = athleteRow(a, name);
                r.EVNUM = l.event;
                r.EVENT = ageRangeForm(line);
                r.FEE = mid(line, 61, 5);
                r.SEED = legSeed(l);
                r.NEWPAGE = markNewPage(c);
                rows << r;
                legsWritten = true;
            }
            if (legAt > 0)
                listCounter = std::max(listCounter, myLegs.at(legAt - 1).event);
        };
        // An individual without entries may still swim relays, so the legs are tried first and "NO
        // ENTRIES" is written when none came out. A relay team without entries gets no row at all.
        if (mine.isEmpty()) {
            if (a.ir != QLatin1String("I"))
                continue;
            addRelayLegs(INT_MAX);
            if (!legsWritten) {
                RosterRow r = athleteRow(a, name);
                r.EVENT = QStringLiteral("NO ENTRIES");
                r.NEWPAGE = markNewPage(c);
                rows << r;
            }
            continue;
        }
        for (const EntryRow& e : mine) {
            if (e.ri == QLatin1String("I"))
                addRelayLegs(e.event);
            const QString line = ev.line(e.event);
            RosterRow r = athleteRow(a, name);
            r.EVNUM = e.event;
            r.EVENT = ageRangeForm(line);
            // Set after addRelayLegs has run for this entry, since that call needs the event of
            // the line before.
            listCounter = e.event;
            r.FEE = mid(line, 61, 5);
            // In a meet entered by heat and lane the seed column shows the place instead of the
            // time, for example "H 3 L 5".
            if (heatLane)
                r.SEED = QStringLiteral("H ") + textOf(e.finalHeat).trimmed() + QStringLiteral(" L ") +
                         textOf(e.finalLane).trimmed();
            else
                r.SEED = ev.seed(e.event, e.seed);
            r.NEWPAGE = markNewPage(c);
            rows << r;
        }
        // Legs in events after the last entry are still waiting here; INT_MAX lets them all
        // through.
        addRelayLegs(INT_MAX);
    }
}

// ---- Exceptions by athlete ----

void exceptionsByAthleteRows(const EntryPrintChoices& c, const QVector<AthleteRow>& athletes, const EventLines& ev,
                             QVector<RosterRow>& rows)
{
    const QHash<qint32, QVector<EntryRow>> entries = entriesByAthlete();
    // Read whatever ChkRelayEvents says, because the relay and total limits count the legs.
    const QHash<qint32, QVector<LegRow>> legs = legsByAthlete();
    const double indivLimit = Val(c.TXTMAXINDIV);
    const double relayLimit = Val(c.TXTMAXRELAY);
    const double totalLimit = Val(c.TXTMAXTOT);
    for (const AthleteRow& a : athletes) {
        const QVector<EntryRow> mine = entries.value(a.id);
        const QVector<LegRow> myLegs = legs.value(a.id);
        const int indivCount = int(mine.size());
        const int relayCount = int(myLegs.size());
        // A limit is exceeded, not reached: with 4 set, 4 entries pass and 5 are listed. A blank
        // or 0 limit isn't tested. The total is checked on its own, so limits of 4, 2 and 5 list
        // an athlete with 4 entries and 2 legs, since 6 is over 5.
        const bool over = (indivLimit > 0 && indivCount > indivLimit) || (relayLimit > 0 && relayCount > relayLimit) ||
                          (totalLimit > 0 && indivCount + relayCount > totalLimit);
        if (!over)
            continue;
        const QString name = listName(a, athleteName(a, c.ChkCapital));
        // Builds the part that entry and leg rows have in common. The limits in force are repeated
        // on every row in R2 to R4, and a limit that isn't set leaves its field Null.
        const auto base = [&](int event) {
            RosterRow r = athleteRow(a, name);
            r.EVNUM = event;
            const QString line = ev.line(event);
            // shrinkit changes its argument, so it gets a copy; the fee is still read from column
            // 61 of the full line.
            QString t = line;
            shrinkit(t);
            r.EVENT = t.left(30);
            r.FEE = mid(line, 61, 5);
            r.NEWPAGE = markNewPage(c);
            r.R1 = QStringLiteral("EXCEPTIONS REPORT");
            if (indivLimit > 0)
                r.R2 = c.TXTMAXINDIV.trimmed();
            if (relayLimit > 0)
                r.R3 = c.TXTMAXRELAY.trimmed();
            if (totalLimit > 0)
                r.R4 = c.TXTMAXTOT.trimmed();
            return r;
        };
        for (const EntryRow& e : mine) {
            RosterRow r = base(e.event);
            r.SEED = ev.seed(e.event, e.seed);
            rows << r;
        }
        for (const LegRow& l : myLegs) {
            RosterRow r = base(l.event);
            // A leg without a position above zero prints plain "RELAY" instead of its letter and
            // position.
            r.SEED = Val(textOf(l.position).trimmed()) > 0 ? legSeed(l) : QStringLiteral("RELAY");
            rows << r;
        }
    }
}

// ---- Exceptions by event ----

void exceptionsByEventRows(const EntryPrintChoices& c, const EventLines& ev, QVector<RosterRow>& rows)
{
    const double indivMax = Val(c.TxtMaxTeamPerIndiv);
    const double relayMax = Val(c.TxtMaxTeamPerRelay);
    // Teams are read in full before the entries query runs for each of them. The team named
    // UNATTACHED is left out, as is one whose name is Null, since the comparison then isn't true.
    struct TeamRow {
        qint32 id;
        QString name;
    };
    QVector<TeamRow> teams;
    {
        Statement st = meetDatabase().prepare(
            QStringLiteral("SELECT namee, teamid FROM teams WHERE upper(trim(namee)) <> 'UNATTACHED' ORDER BY namee, "
                           "teamid"));
        while (st.step())
            teams.push_back({st.value(1).toInt(), textOf(st.value(0))});
    }
    Statement st = meetDatabase().prepare(
        QStringLiteral("SELECT entries.ri, entries.event, entries.seedtime, athletes.first, athletes.last FROM entries "
                       "INNER JOIN athletes ON entries.athleteid = athletes.id WHERE athletes.club = ? ORDER BY "
                       "entries.event, entries.eid"));
    // The field order must match the braces in push_back below, which differ from the column order
    // of the query: kind, first, last, event, seed.
    struct Swim {
        QString ri, first, last;
        int event;
        QVariant seed;
    };
    for (const TeamRow& team : teams) {
        // One prepared statement serves all teams, so it has to be reset before the next team id
        // is bound.
        st.reset();
        st.bindAll({team.id});
        QVector<Swim> swims;
        while (st.step())
            swims.push_back({textOf(st.value(0)), textOf(st.value(3)), textOf(st.value(4)), st.value(1).toInt(),
                             st.value(2)});
        // Walks the swims in groups of one event, which works because the query sorts by event.
        // The swim at from always matches itself, so to moves on by at least one and the loop
        // ends.
        for (int from = 0; from < swims.size();) {
            int to = from;
            int indiv = 0, relay = 0;
            while (to < swims.size() && swims.at(to).event == swims.at(from).event) {
                (swims.at(to).ri == QLatin1String("I") ? indiv : relay)++;
                ++to;
            }
            // A maximum left blank or 0 sets no limit for its kind.
            const bool indivOver = indivMax > 0 && indiv > indivMax;
            // The individual limit is looked at first, and it decides how names print for the
            // whole group.
            const bool relayOver = !indivOver && relayMax > 0 && relay > relayMax;
            if (indivOver || relayOver) {
                const QString line = ev.line(swims.at(from).event);
                QString t = line;
                shrinkit(t);
                // Every swim of the group is listed, not just those beyond the limit: with a
                // maximum of 3 and 5 swimmers entered, 5 rows are written. A relay prints the
                // first letter of its first-name field, as in "A RELAY".
                for (int i = from; i < to; ++i) {
                    const Swim& s = swims.at(i);
                    RosterRow r;
                    r.ATHLETE = indivOver ? (s.first.trimmed() + QLatin1Char(' ') + s.last.trimmed()).left(25)
                                          : s.first.trimmed().left(1) + QStringLiteral(" RELAY");
                    r.TEAM = team.name;
                    r.EVNUM = s.event;
                    r.EVENT = t.left(30);
                    r.SEED = ev.seed(s.event, s.seed);
                    rows << r;
                }
            }
            from = to;
        }
    }
}

// ---- Athlete entry labels ----

// A label has room for 18 event lines (LINE3 to LINE20).
constexpr int LabelLines = 18;

// Carries the label rows together with the figure runEntryLabels uses to choose the template.
struct LabelRun {
    QVector<QVariantList> rows;
    int widest = 0; // the most event lines on one label
};

LabelRun entryLabelRows(const EntryPrintChoices& c, const QVector<AthleteRow>& athletes, const EventLines& ev)
{
    LabelRun run;
    Database& db = meetDatabase();
    // One entry as the label query reads it: finals lane and heat, prelims heat and lane, event, seed.
    struct LabelEntry {
        // Six values in the order of the query after its two ids; event() depends on the event
        // being the fifth, at index 4.
        QVariantList values;
        int event() const { return values.at(4).toInt(); }
    };
    QHash<qint32, QVector<LabelEntry>> own;  // by athlete, in the order the database keeps them
    QHash<qint32, LabelEntry> byEid;          // every entry, for the relays that list an athlete
    {
        Statement st = db.prepare(QStringLiteral("SELECT eid, athleteid, finallane, finalheat, prelimheat, prelimlane, "
                                                 "event, seedtime FROM entries ORDER BY athleteid, eid"));
        while (st.step()) {
            LabelEntry e{{st.value(2), st.value(3), st.value(4), st.value(5), st.value(6), st.value(7)}};
            own[st.value(1).toInt()] << e;
            byEid.insert(st.value(0).toInt(), e);
        }
    }
    QHash<qint32, QVector<qint32>> relaysOf; // athlete -> the relay entries that list him or her
    if (c.ChkRelayEvents) {
        Statement st = db.prepare(QStringLiteral("SELECT namee, relayid FROM relaynames ORDER BY namee, rowid"));
        while (st.step())
            relaysOf[st.value(0).toInt()] << st.value(1).toInt();
    }
    // Joins all six values into one key for finding identical entries. The separator keeps
    // "1","23" apart from "12","3", and the marker keeps Null apart from an empty text.
    const auto keyOf = [](const LabelEntry& e) {
        QStringList parts;
        for (const QVariant& v : e.values)
            parts << (v.isNull() ? QStringLiteral("\x01") : v.toString());
        return parts.join(QLatin1Char('\x02'));
    };
    for (const AthleteRow& a : athletes) {
        QString first = a.first;
        QString last = a.last;
        QString name;
        if (c.ChkCapital) {
            name = fixed(last.trimmed() + QStringLiteral(", ") + first.trimmed(), 25).toUpper();
        } else {
            // Unlike athleteName, labels don't look at the nickname; the stored first name is
            // printed.
            ProperName(first, last);
            name = fixed(last.trimmed() + QStringLiteral(", ") + first.trimmed(), 25);
        }
        const QString line2 = a.initials + QLatin1Char(' ') + a.reg.trimmed() + QStringLiteral("  ") + a.age.trimmed();
        // Entries start out in entry id order and stay so unless ChkRelayEvents is set, when they
        // are sorted by event number.
        QVector<LabelEntry> mine = own.value(a.id);
        if (c.ChkRelayEvents) {
            // The athlete's entries with the entries of every relay that lists the athlete, identical
            // rows once, by event number.
            for (qint32 relay : relaysOf.value(a.id))
                if (byEid.contains(relay))
                    mine << byEid.value(relay);
            QSet<QString> seen;
            QVector<LabelEntry> unique;
            for (const LabelEntry& e : std::as_const(mine))
                if (!seen.contains(keyOf(e))) {
                    seen.insert(keyOf(e));
                    unique << e;
                }
            // A stable sort keeps entries of the same event in the order they were gathered, the
            // athlete's own before those of relays.
            std::stable_sort(unique.begin(), unique.end(),
                             [](const LabelEntry& x, const LabelEntry& y) { return x.event() < y.event(); });
            mine = unique;
        }
        QStringList lines;
        for (const LabelEntry& e : std::as_const(mine)) {
            QString t = ev.line(e.event());
            shrinkit(t);
            // Three characters of event number and eight of event text make a line of 11. shrinkit
            // yields exactly eight for a stroke it knows; text it leaves alone is cut here.
            lines << fixed(QString::number(e.event()), 3) + fixed(t, 8);
        }
        // An athlete with more lines than a label holds goes on over further labels, the name repeated.
        int at = 0;
        // Runs at least once, so an athlete without entries still gets a label with the name and
        // second line. With 20 event lines the first label takes 18 and a second takes the other
        // 2.
        do {
            QVariantList row{name, line2};
            const int n = std::min<int>(LabelLines, int(lines.size()) - at);
            for (int i = 0; i < n; ++i)
                row << lines.at(at + i);
            at += n;
            run.widest = std::max(run.widest, n - 1);
            run.rows << row;
        } while (at < lines.size());
    }
    return run;
}

// Returns false without a message when no athlete matches, and leaves GENERIC as it was in that
// case. A database error is reported before false is returned.
bool runEntryLabels(const EntryPrintChoices& c)
{
    LabelRun run;
    try {
        const QVector<AthleteRow> athletes = selectAthletes(c);
        if (athletes.isEmpty())
            return false;
        // Lives inside the try block, so it's gone before the catch shows its message and before
        // printing starts.
        BusyPointer busy;
        EventLines ev;
        ev.load();
        run = entryLabelRows(c, athletes, ev);
        writeGeneric(run.rows);
    } catch (const DbError& e) {
        tell(e);
        return false;
    }
    // The template depends on the fullest label of the run, not on each one: a label with 10 event
    // lines gives widest 9 and selects the first, while 9 lines at most give 8 and select the
    // second.
    printTemplate(run.widest > 8 ? "zarnentrylabel.rpt" : "zarnentrylabel2.rpt", 0);
    return true;
}
} // namespace

// Builds the items of the team choice. "ALL TEAMS" comes first, at index 0, which matches the
// tests of comboteamIndex above 0 for a single team. On a database error that item alone is
// returned after the message.
QStringList entryTeamItems()
{
    QStringList items{QStringLiteral("ALL TEAMS")};
    try {
        QStringList lines;
        qint16 count = 0;
        LoadTeamList(lines, count);
        // Lines count from 1, so team line i becomes item i, and the second test guards against a
        // count larger than the list.
        for (int i = 1; i <= count && i < lines.size(); ++i)
            items << lines.at(i).left(35);
    } catch (const DbError& e) {
        tell(e);
    }
    return items;
}

// Cuts an event line down to the eight characters a label or exception row shows: columns 16 to 19
// followed by a four-character stroke code. A line with "100 " there and FREESTYLE after it
// becomes "100   FR". Where no word matches, the text stays as it was, so callers cut it
// themselves.
void shrinkit(QString& eventText)
{
    static const char* const words[] = {"MEDLEY RELAY", "FREESTYLE RELAY", "FREESTYLE", "BACK",
                                        "BREAST",       "BUTTER",          "INDIV",     "DIVING"};
    static const char* const codes[] = {"M.R.", "F.R.", "  FR", "  BK", "  BR", " FLY", "  IM", "DIVE"};
    const QString slice = mid(eventText, 20, 20);
    // The first match wins, so "FREESTYLE RELAY" must stand before "FREESTYLE", which it contains;
    // the other way round relays would print as "  FR".
    for (int i = 0; i < 8; ++i) {
        if (slice.contains(QLatin1String(words[i]))) {
            eventText = mid(eventText, 16, 4) + QLatin1String(codes[i]);
            return;
        }
    }
}

// Makes the longer form for the events list, keeping columns 10 to 20 and adding the stroke. Those
// columns include the age range, so MarkAgeRange has to be applied before this cut. As in
// shrinkit, the relay words must come first in the table.
void Shrink(QString& eventText)
{
    static const char* const words[] = {"MEDLEY RELAY", "FREESTYLE RELAY", "FREESTYLE", "BACK",
                                        "BREAST",       "BUTTER",          "INDIV",     "DIVING"};
    static const char* const forms[] = {"MED. REL", "FREE REL", " FREE", " BACK", " BREAST", " FLY", " IM", " DIVE"};
    const QString slice = mid(eventText, 21, 20);
    const QString head = mid(eventText, 10, 11);
    for (int i = 0; i < 8; ++i) {
        if (!slice.contains(QLatin1String(words[i])))
            continue;
        // The two relay forms follow the uncut columns; the others have their own leading blank,
        // so the columns are trimmed first to leave a single gap.
        eventText = i < 2 ? head + QLatin1String(forms[i]) : head.trimmed() + QLatin1String(forms[i]);
        return;
    }
    // A line without a known stroke keeps its whole text, merely trimmed; ageRangeForm then limits
    // it to 30 characters.
    eventText = eventText.trimmed();
}

// Rewrites the age limits in place, the low age in columns 10 and 11 and the high age in 13 and
// 14. Ages 11 and 12 become "11-12", a low age of 15 with no high age becomes "15&OV", and a high
// age of 10 with no low age becomes "10&UN". With neither age the text is left alone.
void MarkAgeRange(QString& eventText)
{
    const double low = Val(mid(eventText, 10, 2));
    const double high = Val(mid(eventText, 13, 2));
    if (low > 0 && high > 0)
        setMid(eventText, 12, QStringLiteral("-"));
    else if (low > 0 && (high >= 99 || high == 0))
        setMid(eventText, 12, QStringLiteral("&OV"));
    else if (low == 0 && high > 0)
        setMid(eventText, 10, mid(eventText, 13, 2) + QStringLiteral("&UN"));
}

// Returns true once a report has gone to the printer call, and false when a check fails, nothing
// matches or the database reports an error. The grid choice is looked at first, so none of the
// limit checks below apply to it.
bool printEntries(const EntryPrintChoices& c, const EntryGridProgress& progress)
{
    if (c.chkgrid)
        return PrintGrid(c, progress);
    // An exceptions list needs at least one limit above zero; otherwise no athlete could be over
    // and the list would come out empty.
    if (c.Option1 == 4 && Val(c.TXTMAXTOT) == 0 && Val(c.TXTMAXRELAY) == 0 && Val(c.TXTMAXINDIV) == 0) {
        MsgBox(S(entryprintmsg::EnterLimits), vb::OKOnly + vb::Critical, S(entryprintmsg::ReminderTitle));
        return false;
    }
    if (c.OptExcByEvent && Val(c.TxtMaxTeamPerIndiv) == 0 && Val(c.TxtMaxTeamPerRelay) == 0) {
        MsgBox(S(entryprintmsg::EnterLimits), vb::OKOnly + vb::Critical, S(entryprintmsg::ReminderTitle));
        return false;
    }
    // Labels leave here because they use GENERIC and templates of their own; what follows deals
    // with ROSTER.
    if (!c.OptExcByEvent && (c.Option1 == 2 || c.Option1 == 3))
        return runEntryLabels(c);
    const char* templateName = nullptr;
    if (c.Option1 == 0)
        templateName = "zarnbycode2.rpt";
    else if (c.Option1 == 1 || c.Option1 == 4)
        templateName = "zarnroster3.rpt";
    else if (c.Option1 == 5)
        templateName = "zarnbyreg.rpt";
    else if (c.OptExcByEvent)
        templateName = "zarnroster4.rpt";
    QVector<RosterRow> rows;
    try {
        // Optional so that the pointer starts once there is work to do, yet lasts to the end of
        // the try block, past the branch that creates it. It ends before a message box or the
        // printing.
        std::optional<BusyPointer> busy;
        EventLines ev;
        ev.load();
        if (c.OptExcByEvent) {
            busy.emplace();
            exceptionsByEventRows(c, ev, rows);
        } else {
            const QVector<AthleteRow> athletes = selectAthletes(c);
            if (!athletes.isEmpty())
                busy.emplace();
            if (c.Option1 == 0 || c.Option1 == 5)
                namesRows(c, athletes, rows);
            else if (c.Option1 == 4)
                exceptionsByAthleteRows(c, athletes, ev, rows);
            else if (c.Option1 == 1)
                eventsAndTimesRows(c, athletes, ev, rows);
        }
        // Written even when no rows were found, so ROSTER doesn't keep the rows of an earlier
        // report.
        writeRoster(rows);
        // The header is set just for a report that will print, and inside the try so that a
        // DbError from it is reported too.
        if (!rows.isEmpty() && templateName)
            SetReportHeader();
    } catch (const DbError& e) {
        tell(e);
        return false;
    }
    // templateName stays null for an Option1 outside the known values, and the user then gets the
    // same note as for an empty list.
    if (rows.isEmpty() || !templateName) {
        MsgBox(S(entryprintmsg::NoData), vb::OKOnly + vb::Information, S(entryprintmsg::NoteTitle));
        return false;
    }
    printTemplate(templateName, 0);
    return true;
}

// Fills GENERIC with one row per team, LINE1 to LINE5 holding the two address lines, city, state
// and zip. It shares the table with the entry labels and so replaces their rows.
bool printAddressLabels()
{
    QVector<QVariantList> rows;
    try {
        Statement st = meetDatabase().prepare(
            QStringLiteral("SELECT addr1, addr2, city, state, zip FROM teams WHERE initials <> 'UNAT' ORDER BY namee, "
                           "teamid"));
        // Records that the query found a team, not that a label was made; with no team at all the
        // method ends without touching GENERIC.
        bool any = false;
        while (st.step()) {
            any = true;
            // A team is passed over when both address lines are blank; one filled line is enough
            // for a label.
            if (textOf(st.value(0)).trimmed().isEmpty() && textOf(st.value(1)).trimmed().isEmpty())
                continue;
            rows << QVariantList{st.value(0), st.value(1), st.value(2), st.value(3), st.value(4)};
        }
        if (!any)
            return false;
        BusyPointer busy;
        writeGeneric(rows);
    } catch (const DbError& e) {
        tell(e);
        return false;
    }
    printTemplate("zarnTeamLabel.rpt", 0);
    return true;
}

// Empties GENERIC, the table of both label reports, and leaves ROSTER alone. It shows no message
// of its own and gives the caller no result to check.
void clearEntryLabels()
{
    resumeNext([] { reportDb().execute(QStringLiteral("DELETE FROM GENERIC")); });
}
