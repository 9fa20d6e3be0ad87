/*
 * Builds the XML text of a meet upload from the database and records in SentRows which rows went
 * into it. encodeMeet drives the work: deletions, the meet tag, teams with swimmers, sessions,
 * then events with their entries. SyncEncoder holds the lookups these steps share and caches what
 * it reads per event number, while the free functions format single values and tags. The functions
 * for a single event or entry make a fresh SyncEncoder, which loads its tables on first use. Apart
 * from clearing deletions rows without a positive DID, the code just reads the database.
 */
#include "sync/syncencode.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/updsql.h"
#include "sync/synctext.h"

#include <QDateTime>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

using updsql::rows;
using updsql::text;

namespace
{

const QString LF = QStringLiteral("\n");

// Optional attributes are passed with forced = false, which lets XmlAttr leave them out; the
// others are written even when their value is empty.
QString attr(const char* name, const QString& value, bool forced = true)
{
    return XmlAttr(QString::fromLatin1(name), value, forced);
}

// A null stays visible as empty text here, while numOf below turns it into 0. Use this one for
// output and numOf for comparisons.
QString numText(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// Since null becomes 0, a test such as numOf(dbid) < 0 is false for a row whose dbid is null.
qint64 numOf(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

// A date field as year-month-day; empty text when it holds no value.
QString isoOfField(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // A value that Qt can read as a date is formatted directly; other text goes to IsoDate as a
    // second attempt.
    const QDate d = v.toDateTime().date();
    if (d.isValid())
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    return IsoDate(v.toString());
}

// Any nonzero number counts as set, so the -1 that the re-sync command stores and a plain 1 are
// treated alike.
bool flagSet(const QVariant& v)
{
    return !v.isNull() && v.toLongLong() != 0;
}

// An upper age of 109 is sent as 0. Just that exact text is replaced after trimming, so " 18 "
// gives 18.
QString trimmedHigh(const QString& high)
{
    const QString h = high.trimmed();
    return h == QLatin1String("109") ? QStringLiteral("0") : h;
}

// One entries row as the entry encoders read it.
struct EntryRow {
    qint64 eid = 0;
    qint64 athleteId = 0;
    qint64 event = 0;
    // These stay QVariant so that a null survives until an encoder formats it: a null dbid can
    // still become empty text through numText, which a qint64 of 0 could not.
    QVariant seedtime, seedcourse, prelimHeat, prelimLane, prelimtime, prelimPlace, finalHeat, finalLane,
        finaltime, finalPlace, finalpoints, scr, bonus, exhibition, dbid, prelimResultDbid, finalResultDbid;
};

// entryOf reads these columns by position, from EID at 0 to FinalResultDBID at 19. A column added,
// removed or moved here must be changed there in the same step, or values land in the wrong fields
// without an error.
const char* const EntryColumns =
    "EID, AthleteID, event, seedtime, SeedCourse, PrelimHeat, PrelimLane, prelimtime, PrelimPlace, "
    "FinalHeat, FinalLane, finaltime, FinalPlace, finalpoints, scr, BONUS, exhibition, dbid, "
    "PrelimResultDBID, FinalResultDBID";

EntryRow entryOf(const QVariantList& r)
{
    EntryRow e;
    e.eid = numOf(r.at(0));
    e.athleteId = numOf(r.at(1));
    e.event = numOf(r.at(2));
    e.seedtime = r.at(3);
    e.seedcourse = r.at(4);
    e.prelimHeat = r.at(5);
    e.prelimLane = r.at(6);
    e.prelimtime = r.at(7);
    e.prelimPlace = r.at(8);
    e.finalHeat = r.at(9);
    e.finalLane = r.at(10);
    e.finaltime = r.at(11);
    e.finalPlace = r.at(12);
    e.finalpoints = r.at(13);
    e.scr = r.at(14);
    e.bonus = r.at(15);
    e.exhibition = r.at(16);
    e.dbid = r.at(17);
    e.prelimResultDbid = r.at(18);
    e.finalResultDbid = r.at(19);
    return e;
}

// An entry moved by a combination: its combineevent names another event of the meet.
const char* const MovedByCombination =
    "(combineevent IS NOT NULL AND val(combineevent) <> event AND EXISTS (SELECT 1 FROM events c "
    "WHERE c.eventnum = val(entries.combineevent) AND c.IR = 'I'))";
// Of one entry: its new or changed state (the six tests).
const char* const ChangedEntry =
    "(HASCHANGED <> 0 OR DBID < 0 OR ifnull(FinalResultHasChanged, 0) <> 0 OR FinalResultDBID < 0 "
    "OR ifnull(PrelimResultHasChanged, 0) <> 0 OR PrelimResultDBID < 0)";

// eventOf reads these by position, from rowid at 0 to HASCHANGED at 18, so both must change
// together. DESC is quoted because it is an SQL keyword.
const char* const EventColumns =
    "rowid, dbid, eventnum, eventdist, Sub, Course, sx, CEvent, combinedwith, IR, strokecodeBW, Low, High, "
    "Sublow, Subhigh, fee, rounds, \"DESC\", HASCHANGED";

SyncEvent eventOf(const QVariantList& r)
{
    SyncEvent e;
    e.rowid = numOf(r.at(0));
    e.dbid = r.at(1);
    e.eventnum = r.at(2);
    e.eventdist = r.at(3);
    e.sub = text(r.at(4));
    e.course = text(r.at(5));
    e.sx = text(r.at(6));
    // The null state of sx, Low and High is kept beside the text, so a user of SyncEvent need not
    // infer it from an empty string.
    e.sxNull = r.at(6).isNull();
    e.cevent = text(r.at(7));
    e.combinedWith = text(r.at(8));
    e.ir = text(r.at(9));
    e.stroke = text(r.at(10));
    e.low = text(r.at(11));
    e.lowNull = r.at(11).isNull();
    e.high = text(r.at(12));
    e.highNull = r.at(12).isNull();
    e.subLow = text(r.at(13));
    e.subHigh = text(r.at(14));
    e.fee = text(r.at(15));
    e.rounds = text(r.at(16));
    e.desc = text(r.at(17));
    e.changed = flagSet(r.at(18));
    return e;
}

// num is the stored split number, which finalSplits expects to count from 1. dectime keeps the
// seconds as text and is turned into hundredths on output.
struct Split {
    int num = 0;
    QString dectime;
};

// athleteId is filled from the NAMEE column of relaynames, which is read as a number and looked up
// among the athletes' IDs.
struct Leg {
    qint64 athleteId = 0;
    int position = 0;
};

// What every entry of one event number asks again, read once.
struct EventContext {
    bool exists = false;
    // An event number without a row in events keeps these defaults, so its entries are handled as
    // a timed final on course Y.
    bool timedFinal = true;
    bool finalsSeeded = false;
    double distance = 0;
    QString rounds;
    QString course = QStringLiteral("Y");
    // splits by (athlete, round), ascending split number
    QHash<QPair<qint64, QString>, QList<Split>> splits;
    // legs by (relay id, round), in stored order
    QHash<QPair<qint64, QString>, QList<Leg>> legs;
};

} // namespace

// Everything the encoders look up, read once per document.
class SyncEncoder
{
public:
    // The encoder keeps a reference to the database, which therefore has to outlive it.
    explicit SyncEncoder(Database& db) : m_db(db) {}

    // Fills the athlete and team tables in one go. The accessors call it on first use and guard it
    // with m_peopleLoaded; a second call would append each team id to m_teamOrder again, and
    // encodeMeet would then write teams twice.
    void loadPeople()
    {
        for (const QVariantList& r :
             rows(m_db, QStringLiteral("SELECT ID, dbid, birthdate, SEX, First, Last, MI, Reg, IR, Club, HASCHANGED "
                                       "FROM athletes"))) {
            SyncAthlete a;
            a.id = numOf(r.at(0));
            a.dbid = r.at(1);
            a.hasBirthdate = !r.at(2).isNull();
            a.birthdate = text(r.at(2));
            a.sex = text(r.at(3));
            a.first = text(r.at(4));
            a.last = text(r.at(5));
            a.mi = text(r.at(6));
            a.reg = text(r.at(7));
            a.ir = text(r.at(8));
            a.club = numOf(r.at(9));
            a.changed = flagSet(r.at(10));
            m_athletes.insert(a.id, a);
        }
        for (const QVariantList& r :
             rows(m_db, QStringLiteral("SELECT TeamID, dbid, namee, City, State, LSC, INITIALS FROM teams "
                                       "ORDER BY TeamID"))) {
            SyncTeam t;
            t.teamId = numOf(r.at(0));
            t.dbid = r.at(1);
            t.name = text(r.at(2));
            t.city = text(r.at(3));
            t.state = text(r.at(4));
            t.lsc = text(r.at(5));
            t.initials = text(r.at(6));
            // QHash has no fixed order, so the order of the query is kept in this separate list.
            m_teamOrder.push_back(t.teamId);
            m_teams.insert(t.teamId, t);
        }
        m_peopleLoaded = true;
    }

    // Every split of the meet at once (the splits are indexed by athlete first, not by event).
    void loadSplits()
    {
        // The splits are grouped by event and then by athlete and round. The round is put in upper
        // case so that "f" and "F" share a key, and the query's order becomes the order inside
        // each list, which finalSplits relies on to find gaps.
        for (const QVariantList& r :
             rows(m_db, QStringLiteral("SELECT event, athlete, upper(ROUND), SPLITNUM, dectime FROM splits "
                                       "WHERE upper(ROUND) IN ('F', 'P') ORDER BY event, athlete, ROUND, SPLITNUM, "
                                       "rowid")))
            m_allSplits[numOf(r.at(0))][{numOf(r.at(1)), text(r.at(2))}].push_back(
                {int(numOf(r.at(3))), text(r.at(4))});
        m_splitsLoaded = true;
    }

    // Collects the event numbers that some entry's combineevent names. An entry that names its own
    // event puts that event in the set too, although MovedByCombination does not treat such an
    // entry as moved.
    void loadCombinedTargets()
    {
        for (const QVariantList& r : rows(m_db, QStringLiteral("SELECT DISTINCT val(combineevent) FROM entries "
                                                               "WHERE combineevent IS NOT NULL")))
            m_combinedTargets.insert(qRound64(r.at(0).toDouble()));
        m_targetsLoaded = true;
    }

    // A null event number is answered before the lookup, because toLongLong would turn it into 0
    // and could match a target of 0.
    bool isCombinedTarget(const QVariant& eventnum)
    {
        if (eventnum.isNull())
            return false;
        if (!m_targetsLoaded)
            loadCombinedTargets();
        return m_combinedTargets.contains(eventnum.toLongLong());
    }

    // Returns a pointer into m_athletes, or null for an unknown id. The pointer stays valid for
    // the encoder's life because the table is filled once and not changed afterwards; encodeMeet
    // and relayEntry hold such pointers across further calls.
    const SyncAthlete* athlete(qint64 id)
    {
        if (!m_peopleLoaded)
            loadPeople();
        const auto it = m_athletes.constFind(id);
        return it == m_athletes.constEnd() ? nullptr : &it.value();
    }

    // Null for an unknown team, so callers must choose a fallback: entry sends the club number and
    // relayEntry sends empty text.
    const SyncTeam* team(qint64 id)
    {
        if (!m_peopleLoaded)
            loadPeople();
        const auto it = m_teams.constFind(id);
        return it == m_teams.constEnd() ? nullptr : &it.value();
    }

    // The first request for an event number reads the event, its seeding, splits and relay legs;
    // later requests return the cached object. Changes made to the database in between are not
    // seen by the same encoder.
    const EventContext& context(qint64 eventnum)
    {
        auto it = m_contexts.find(eventnum);
        if (it != m_contexts.end())
            return it->second;
        EventContext c;
        // Several event rows can share one number and differ in Sub. The entries of all of them
        // use the first row's format, distance, rounds and course.
        const auto ev = rows(m_db,
                             QStringLiteral("SELECT \"DESC\", eventdist, rounds, Course FROM events WHERE eventnum = ? "
                                            "ORDER BY rowid LIMIT 1"),
                             {eventnum});
        if (!ev.empty()) {
            const QVariantList& r = ev.front();
            c.exists = true;
            const double format = Val(text(r.at(0)));
            // A format above 3 other than 7 means the event is not a timed final: 4 gives false
            // here, while 3 and 7 give true.
            c.timedFinal = !(format > 3 && format != 7);
            c.distance = r.at(1).isNull() ? 0 : r.at(1).toDouble();
            c.rounds = text(r.at(2));
            const QString course = text(r.at(3)).trimmed();
            // Any other course text, blank included, leaves the default Y in place.
            if (course == QLatin1String("Y") || course == QLatin1String("L") || course == QLatin1String("S"))
                c.course = course;
        }
        // One entry with both a final heat and a final lane is enough. From then on heatLane takes
        // the final heat and lane for all entries of the event, not the prelim ones.
        c.finalsSeeded =
            !m_db.scalar(QStringLiteral("SELECT 1 FROM entries WHERE event = ? AND FinalHeat > 0 AND FinalLane > 0 "
                                        "LIMIT 1"),
                         {eventnum})
                 .isNull();
        if (m_splitsLoaded) {
            // take moves the event's splits out of m_allSplits instead of copying them. That works
            // because the context is built once per event number; a second build would find
            // nothing.
            c.splits = m_allSplits.take(eventnum);
        } else {
            // Without loadSplits, as when a single entry is encoded, just this event's splits are
            // queried. Filter and order match loadSplits, so both ways give the same lists.
            for (const QVariantList& r :
                 rows(m_db,
                      QStringLiteral("SELECT athlete, upper(ROUND), SPLITNUM, dectime FROM splits WHERE event = ? "
                                     "AND upper(ROUND) IN ('F', 'P') ORDER BY athlete, ROUND, SPLITNUM, rowid"),
                      {eventnum}))
                c.splits[{numOf(r.at(0)), text(r.at(1))}].push_back({int(numOf(r.at(2))), text(r.at(3))});
        }
        // Legs are keyed by the entry's EID, unlike splits, which are keyed by the athlete's id.
        // relayEntry has to use the matching key for each.
        for (const QVariantList& r :
             rows(m_db,
                  QStringLiteral("SELECT RELAYID, upper(ROUND), POSITION, NAMEE FROM relaynames WHERE RELAYID IN "
                                 "(SELECT EID FROM entries WHERE event = ?) ORDER BY rowid"),
                  {eventnum}))
            c.legs[{numOf(r.at(0)), text(r.at(1))}].push_back({numOf(r.at(3)), int(numOf(r.at(2)))});
        // The returned reference stays valid when other events are added later, because std::map
        // does not move its elements.
        return m_contexts.emplace(eventnum, std::move(c)).first->second;
    }

    QString event(const SyncEvent& e);
    QString entry(const EntryRow& e);
    QString relayEntry(const EntryRow& e);

    const QList<qint64>& teamOrder()
    {
        if (!m_peopleLoaded)
            loadPeople();
        return m_teamOrder;
    }
    // Iteration order is not fixed; a caller that writes output from it must sort first, as
    // encodeMeet does.
    const QHash<qint64, SyncAthlete>& athletes()
    {
        if (!m_peopleLoaded)
            loadPeople();
        return m_athletes;
    }

private:
    struct HeatLane {
        QString heat, lane;
    };
    HeatLane heatLane(const EntryRow& e, const EventContext& c) const;

    Database& m_db;
    bool m_peopleLoaded = false;
    bool m_targetsLoaded = false;
    // Unlike the other two tables, the splits are not loaded on demand: this flag makes context
    // choose between the preloaded splits and a query of its own.
    bool m_splitsLoaded = false;
    QHash<qint64, QHash<QPair<qint64, QString>, QList<Split>>> m_allSplits;
    QHash<qint64, SyncAthlete> m_athletes;
    QHash<qint64, SyncTeam> m_teams;
    QList<qint64> m_teamOrder;
    QSet<qint64> m_combinedTargets;
    // std::map is needed here, not QHash, since context hands out references that must survive
    // later insertions.
    std::map<qint64, EventContext> m_contexts;
};

// Writes a number with up to 15 significant digits, without exponent or trailing zeros. Limiting
// the digits hides binary rounding noise: a product such as 6543.000000000001 comes out as 6543.
QString GeneralNumber(double value)
{
    // Zero and non-finite values leave early because the logarithm below gives no usable digit
    // count for them.
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    // The number of digits before the decimal point: 6543 gives 4, so 11 decimals follow, while
    // 0.25 gives 0 and gets 15.
    const int digits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    // The largest double has 309 digits in plain notation and the smallest need fewer than 350
    // characters, so neither is cut off.
    char buf[512];
    // With more than 15 digits the value is rounded in %.15g form first and then printed without
    // an exponent: 1234567890123456 becomes 1.23456789012346e+15 and then 1234567890123460.
    if (digits > 15) {
        std::snprintf(buf, sizeof buf, "%.15g", value);
        const double rounded = std::strtod(buf, nullptr);
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
        return QString::fromLatin1(buf);
    }
    std::snprintf(buf, sizeof buf, "%.*f", 15 - digits, value);
    QString s = QString::fromLatin1(buf);
    // Zeros are stripped just behind a decimal point. A value of exactly 15 digits is printed
    // without one, and stripping there would turn 100000000000000 into 1.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Times are stored in seconds and sent in hundredths: 65.43 becomes 6543. Finer parts are kept,
// not rounded, so 59.999 becomes 5999.9.
QString HundredthsForm(double seconds)
{
    return GeneralNumber(seconds * 100);
}

// Two decimals without a zero before the point: 0.5 gives ".50", -0.5 gives "-.50" and 12 gives
// "12.00".
QString PointsForm(double value)
{
    QString s = QString::number(value, 'f', 2);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

// The test a swimmer must pass before encodeMeet writes the swimmer or an individual entry.
// relayEntry applies it to each leg as well.
bool ValidSwimmerData(const SyncAthlete& a)
{
    if (!a.hasBirthdate)
        return false;
    const QString b = a.birthdate.trimmed();
    // The date must have ten characters, at least two slashes and no underscore. "03/07/2009"
    // passes, "3/7/2009" is too short and "12/__/2009" is rejected. Without a slash both searches
    // return -1, which also counts as equal and fails.
    if (b.size() != 10 || b.indexOf(QLatin1Char('/')) == b.lastIndexOf(QLatin1Char('/')) ||
        b.contains(QLatin1Char('_')))
        return false;
    if (a.first.trimmed().isEmpty() || a.last.trimmed().isEmpty())
        return false;
    return a.reg.trimmed().size() >= 3;
}

// A team with a negative dbid is described in full; any other goes out with its id alone, as a
// frame for its swimmers. The element is left open, so the caller must append the closing Team
// tag.
QString encodeTeam(const SyncTeam& t)
{
    if (numOf(t.dbid) < 0)
        return FormatArgs(QStringLiteral(" <Team {0} {1} {2} {3} {4} {5} {6} > {7}   "),
                          {attr("dbid", numText(t.dbid)), attr("name", t.name.trimmed()),
                           attr("city", t.city.trimmed()), attr("state", t.state.trimmed()), attr("orgKey1", t.lsc),
                           attr("orgKey2", t.initials),
                           attr("unattached", t.initials == QLatin1String("UNAT") ? QStringLiteral("1")
                                                                                   : QStringLiteral("0")),
                           LF});
    return FormatArgs(QStringLiteral(" <Team {0}  > {1} "), {attr("dbid", numText(t.dbid)), LF});
}

QString encodeAthlete(const SyncAthlete& a)
{
    // A blank middle name is sent as a single space, not as empty text.
    const QString mi = a.mi.trimmed().isEmpty() ? QStringLiteral(" ") : a.mi;
    return FormatArgs(QStringLiteral("     <Swimmer {0} {1} {2} {3} {4} {5} {6} /> {7} "),
                      {attr("dbid", numText(a.dbid)), attr("dob", IsoBirthDate(a.birthdate)),
                       attr("gender", a.sex.trimmed()), attr("firstName", a.first.trimmed()),
                       attr("lastName", a.last.trimmed()), attr("middleName", mi),
                       attr("orgSwimmerID", a.reg), LF});
}

// Turns a stored start time into 24-hour hh:mm. "0130" with P gives hour 1, then 13, then "1330"
// and finally "13:30"; "1215" with A becomes "00:15". Empty input stays empty.
QString SessionStartTime(const QString& start, const QString& ampm)
{
    QString t = start.trimmed();
    if (t.isEmpty())
        return t;
    const QString half = ampm.trimmed();
    const int hour = int(Val(t.left(2)));
    if (half == QLatin1String("P")) {
        // Noon to 12:59 is already an afternoon hour.
        const int h = hour == 12 ? 12 : hour + 12;
        t = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) + t.right(2);
    } else if (half == QLatin1String("A") && hour == 12 && !t.left(2).contains(QLatin1Char(':'))) {
        // Midnight to 00:59.
        t = QStringLiteral("00") + t.right(2);
    }
    // The conversions above leave four digits without a colon, so this branch sees times they did
    // not touch. "9:05" gets a leading zero and becomes "09:05".
    if (t.contains(QLatin1Char(':'))) {
        if (t.indexOf(QLatin1Char(':')) == 1)
            t.prepend(QLatin1Char('0'));
        return t;
    }
    return t.left(2) + QLatin1Char(':') + t.right(2);
}

namespace
{

// sessionOf reads these by position, and encodeMeet uses 0, 1 and 13 for the rowid, dbid and
// haschanged, so new columns belong at the end. BETWEEN is quoted because it is an SQL keyword.
const char* const SessionColumns =
    "rowid, dbid, namee, Day, SID, START, AmPm, \"BETWEEN\", BETWEENevents, ExtraBack, MaxInd, MaxRel, MaxComb, "
    "haschanged";

QString sessionOf(const QVariantList& r)
{
    return FormatArgs(QStringLiteral("     <Session {0} {1} {2} {3} {4} {5} {6} {7} {8} {9} {10} /> {11} "),
                      {attr("dbid", numText(r.at(1))), attr("name", text(r.at(2))), attr("dayNo", numText(r.at(3))),
                       attr("sessionNo", numText(r.at(4))),
                       attr("startTime", SessionStartTime(text(r.at(5)), text(r.at(6)))),
                       attr("secsBtHeats", numText(r.at(7))), attr("secsBtEvents", numText(r.at(8))),
                       attr("secsBfBackstroke", numText(r.at(9))), attr("maxInd", numText(r.at(10))),
                       attr("maxRel", numText(r.at(11))), attr("maxComb", numText(r.at(12))), LF});
}

} // namespace

// Encodes the row whatever its day or change mark; those filters are applied in encodeMeet. Empty
// text means there is no such row.
QString EncodeSession(Database& db, qint64 rowid)
{
    const auto r = rows(db, QStringLiteral("SELECT %1 FROM sequences WHERE rowid = ?").arg(QLatin1String(SessionColumns)),
                        {rowid});
    return r.empty() ? QString() : sessionOf(r.front());
}

// Returns just the opening Event tag; encodeMeet adds the entries and the closing tag.
QString SyncEncoder::event(const SyncEvent& e)
{
    // Gender: a combined target reports the gender it had before the combination.
    QString gender = e.sx;
    if (isCombinedTarget(e.eventnum)) {
        // The stored word is compared in upper case. A word other than these three leaves the
        // event's own sx as the gender.
        const QString word = e.cevent.toUpper();
        if (word == QLatin1String("BOYS"))
            gender = QStringLiteral("M");
        else if (word == QLatin1String("GIRLS"))
            gender = QStringLiteral("F");
        else if (word == QLatin1String("MIXED"))
            gender = QStringLiteral("X");
    }

    // combinedwith holds an event number, but the service is sent that event's dbid. No number, no
    // such event or a null dbid all end as 0.
    qint64 combinedDbid = 0;
    const double with = Val(e.combinedWith);
    if (with > 0) {
        const QVariant id = m_db.scalar(
            QStringLiteral("SELECT ifnull(dbid, 0) FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"),
            {QVariant(qint64(with))});
        combinedDbid = numOf(id);
    }

    // Seven slots let the types 1 to 6 serve as indexes directly; slot 0 stays empty. Type 1 is
    // written as SCYle and type 6 as LCMgt.
    QString standards[7];
    for (const QVariantList& r :
         rows(m_db, QStringLiteral("SELECT TYPE, CUT FROM cuts WHERE event = ? AND Sub = ? ORDER BY rowid"),
              {e.eventnum, e.sub})) {
        if (r.at(0).isNull() || r.at(1).isNull())
            continue;
        const double type = Val(text(r.at(0)));
        const double cut = Val(text(r.at(1)));
        // The range and whole-number tests keep the index inside the array. When a type occurs
        // twice, the row with the higher rowid wins; a cut of 0 or less leaves the slot as it was.
        if (type >= 1 && type <= 6 && type == std::floor(type) && cut > 0)
            standards[int(type)] = HundredthsForm(cut);
    }
    const QString sponsor = text(m_db.scalar(
        QStringLiteral("SELECT MESSAGE1 FROM messages WHERE event = ? ORDER BY rowid LIMIT 1"), {e.eventnum}));

    // An event not placed in a session is sent as day 1, session 1.
    QString day = QStringLiteral("1"), session = QStringLiteral("1");
    // Unless the event has finals alone, just rows with PF 'P' count, so a prelims event reports
    // the session of its prelims. The leading blank matters because the filter is pasted directly
    // after 999.
    const QString roundFilter = e.rounds == QLatin1String("F") ? QString() : QStringLiteral(" AND a.PF = 'P'");
    const auto placed = rows(m_db,
                             QStringLiteral("SELECT s.DAY, s.SID FROM allsequences a JOIN sequences s ON a.Sequ = s.SID "
                                            "WHERE a.evnum = ? AND ifnull(s.DAY, 0) <> 999%1 ORDER BY a.rowid, s.rowid "
                                            "LIMIT 1")
                                 .arg(roundFilter),
                             {e.eventnum});
    if (!placed.empty()) {
        day = numText(placed.front().at(0));
        session = numText(placed.front().at(1));
    }

    QString low = e.low.trimmed();
    QString high = trimmedHigh(e.high);
    // The sub-event's own ages replace the event's just when Sub and both of its limits are
    // filled. With ages 9 to 109 and a sub-event of 9 to 10, 9 and 10 are sent; if Subhigh is
    // blank, 9 and 0 are sent.
    if (!e.sub.trimmed().isEmpty() && !e.subLow.trimmed().isEmpty() && !e.subHigh.trimmed().isEmpty()) {
        low = e.subLow.trimmed();
        high = trimmedHigh(e.subHigh);
    }

    return FormatArgs(
        QStringLiteral("<Event {0} {1} {2} {3} {4} {5} {6} {7} {8} {9} {10} {11} {12} {13} {14} {15} {16} {17} {18} "
                       "{19} {20} > {21}"),
        {attr("dbid", e.dbid.isNull() ? QStringLiteral("0") : numText(e.dbid)), attr("number", numText(e.eventnum)),
         attr("sub", e.sub, false), attr("session", session), attr("course", e.course), attr("day", day),
         attr("gender", gender), attr("relay", e.ir == QLatin1String("R") ? QStringLiteral("1") : QStringLiteral("0")),
         attr("stroke", e.stroke), attr("distance", numText(e.eventdist)), attr("ageLow", low), attr("ageHigh", high),
         attr("entryFee", e.fee, false), attr("LCMgt", standards[6], false), attr("LCMle", standards[5], false),
         attr("SCMgt", standards[4], false), attr("SCMle", standards[3], false), attr("SCYgt", standards[2], false),
         attr("SCYle", standards[1], false), attr("sponsor", sponsor, false),
         attr("combinedWithDBID", QString::number(combinedDbid)), LF});
}

namespace
{

struct RoundTime {
    QString time; // hundredths form, empty when the round has no time
    QString code; // noTime text, empty when none
    // Decides whether an encoder writes the time or the noTime attribute.
    bool positive = false;
};

// Splits a stored result into a time or a code. "65.43" gives the time 6543, "9999.66" gives the
// code DQ without a time, and "65" gives neither because a time must contain a decimal point.
RoundTime roundTime(const QString& stored)
{
    RoundTime t;
    const double v = Val(stored);
    if (stored.contains(QLatin1Char('.')) && v < 9999) {
        t.time = HundredthsForm(v);
        t.positive = v * 100 > 0;
    }
    // Both sides go through Val, so the same digits give the same double and the equality test is
    // reliable.
    if (v == Val(QStringLiteral("9999.77")))
        t.code = QStringLiteral("SCR");
    else if (v == Val(QStringLiteral("9999.66")))
        t.code = QStringLiteral("DQ");
    else if (v == Val(QStringLiteral("9999.55")))
        t.code = QStringLiteral("NT");
    else if (v == Val(QStringLiteral("9999.88")))
        t.code = QStringLiteral("DNS");
    return t;
}

// Values above 9999 are sent as -1. "58.21" becomes 5821, while text without a decimal point is
// passed on as stored.
QString seedForm(const QVariant& seed)
{
    const QString s = text(seed);
    const double v = Val(s);
    if (v > 9999)
        return QStringLiteral("-1");
    if (s.contains(QLatin1Char('.')))
        return HundredthsForm(v);
    return s;
}

// A blank or zero heat or lane is sent as -1, the same value heatLane gives a scratched entry.
QString heatOrLane(const QVariant& v)
{
    const QString s = text(v).trimmed();
    if (s.isEmpty() || Val(s) == 0)
        return QStringLiteral("-1");
    return s;
}

// Gap-filled final splits: a missing split number gives "0".
QString finalSplits(const QList<Split>& list)
{
    // The list must be in ascending split number. Splits 1, 2 and 4 with 30.10, 62.50 and 130.00
    // give "3010,6250,0,13000": at the third item expected is 3, so one "0" is added before split
    // 4 is reached.
    QStringList out;
    int expected = 0;
    for (const Split& s : list) {
        ++expected;
        while (expected < s.num) {
            out << QStringLiteral("0");
            ++expected;
        }
        if (s.num == expected)
            out << (s.dectime.isEmpty() ? QStringLiteral("0") : HundredthsForm(Val(s.dectime)));
        else
            out << QStringLiteral("0");
    }
    return out.join(QLatin1Char(','));
}

// The division is done in doubles, so a distance that does not divide evenly matches no count. A
// distance of 200 accepts 4, 2 or 8 splits; 75 accepts 3, from the 25s.
bool completeSet(int count, double distance)
{
    return count == distance / 50 || count == distance / 100 || count == distance / 25;
}

// Prelim splits: only a complete set of 50s, 100s or 25s without a zero.
QString prelimSplits(const QList<Split>& list, double distance)
{
    QStringList out;
    for (const Split& s : list) {
        // One empty or zero split drops the whole list, where finalSplits would write a "0" and go
        // on.
        if (s.dectime.isEmpty() || Val(s.dectime) == 0)
            return QString();
        out << HundredthsForm(Val(s.dectime));
    }
    // context stores a null distance as 0, and without a distance the count cannot be checked.
    if (distance < 1)
        return QString();
    if (!out.isEmpty() && !completeSet(int(out.size()), distance))
        return QString();
    return out.join(QLatin1Char(','));
}

// A tag line: the head, each attribute after one blank (an omitted one leaves its blank), the tail.
QString tagLine(const QString& head, const QStringList& attributes, const QString& tail)
{
    // An empty attribute still adds its blank, so the spacing of the tag shows where one was left
    // out.
    QString s = head;
    for (const QString& a : attributes)
        s += QLatin1Char(' ') + a;
    return s + tail;
}

const QString Indent5 = QStringLiteral("     ");
const QString Indent10 = QStringLiteral("          ");
const QString Indent15 = QStringLiteral("               ");

} // namespace

SyncEncoder::HeatLane SyncEncoder::heatLane(const EntryRow& e, const EventContext& c) const
{
    const QString scratched = QStringLiteral("9999.77");
    // A scratched entry (its mark, or the scratch code in the round's time) swims in no heat, in
    // every branch: a checked-out prelims entry reaches the service as scratched too.
    const bool entryScratched = numOf(e.scr) == -1;
    HeatLane hl;
    // The event's state picks the round. A timed final uses the final heat and lane. An event with
    // prelims uses the prelim ones until context finds finals seeded, and the final ones
    // afterwards.
    if (c.timedFinal) {
        if (text(e.finaltime) == scratched || entryScratched)
            hl = {QStringLiteral("-1"), QStringLiteral("-1")};
        else
            hl = {text(e.finalHeat), text(e.finalLane)};
    } else if (!c.finalsSeeded) {
        if (text(e.prelimtime) == scratched || entryScratched)
            hl = {QStringLiteral("-1"), QStringLiteral("-1")};
        else
            hl = {text(e.prelimHeat), text(e.prelimLane)};
    } else {
        // Once finals are seeded, an entry that did not get a final heat has blank or zero values
        // here and leaves as -1.
        if (text(e.finaltime) == scratched || entryScratched)
            hl = {QStringLiteral("-1"), QStringLiteral("-1")};
        else
            hl = {text(e.finalHeat), text(e.finalLane)};
    }
    hl.heat = heatOrLane(hl.heat);
    hl.lane = heatOrLane(hl.lane);
    return hl;
}

// Returns empty text for an unknown athlete, one whose dbid is null or 0, or one with a
// registration under three characters. A negative dbid is accepted. encodeMeet does not record an
// entry as sent when the text is empty.
QString SyncEncoder::entry(const EntryRow& e)
{
    const EventContext& c = context(e.event);
    const SyncAthlete* a = athlete(e.athleteId);
    if (!a || a->dbid.isNull() || numOf(a->dbid) == 0 || a->reg.trimmed().size() < 3)
        return QString();
    const SyncTeam* t = team(a->club);
    // If the club has no team row, the club number itself is sent.
    const QString teamId = t ? numText(t->dbid) : QString::number(a->club);
    const HeatLane hl = heatLane(e, c);
    // finalsHeat and finalsLane are fixed at -1; the heat and lane chosen by heatLane travel in
    // the heat and lane attributes for either round.
    const QString minus1 = QStringLiteral("-1");
    const QString swimmer = numText(a->dbid);

    QString out = tagLine(Indent10 + QStringLiteral("<IEntry"),
                          {attr("dbid", numText(e.dbid)), attr("swimmerID", swimmer),
                           attr("seedTime", seedForm(e.seedtime)), attr("seedCourse", text(e.seedcourse)),
                           attr("heat", hl.heat, false), attr("lane", hl.lane, false), attr("finalsHeat", minus1, false),
                           attr("finalsLane", minus1, false),
                           attr("bonus", flagSet(e.bonus) ? QStringLiteral("1") : QStringLiteral("0")),
                           attr("teamID", teamId),
                           attr("exhibition", flagSet(e.exhibition) ? QStringLiteral("1") : QStringLiteral("0"))},
                          QStringLiteral(" >    "));

    const QString resultHead = Indent15 + QStringLiteral("<Result");
    const QString resultTail = QStringLiteral(" />  ");
    // A final result needs at least two characters of text; the prelim test further down needs
    // three.
    if (text(e.finaltime).trimmed().size() >= 2) {
        const RoundTime rt = roundTime(text(e.finaltime));
        const QString splits = finalSplits(c.splits.value({e.athleteId, QStringLiteral("F")}));
        const double place = Val(text(e.finalPlace));
        const double points = Val(text(e.finalpoints));
        QStringList list{attr("progression", QStringLiteral("F"))};
        // Rank and points go with a real time, and points need a rank as well: place 3 with 16
        // points sends both, place 0 with 5 points sends neither. Without a time the code takes
        // the place of all three.
        if (rt.positive) {
            list << attr("time", rt.time, false) << attr("splits", splits, false) << attr("swimmerIDs", swimmer);
            if (place > 0)
                list << attr("rank", GeneralNumber(place), false);
            if (place > 0 && points > 0)
                list << attr("points", PointsForm(points), false);
        } else {
            list << attr("noTime", rt.code, false) << attr("splits", splits, false) << attr("swimmerIDs", swimmer);
        }
        list << attr("course", c.course) << attr("dbid", GeneralNumber(Val(text(e.finalResultDbid))));
        out += LF + tagLine(resultHead, list, resultTail);
    }
    // Prelim results are sent just for events whose rounds text is exactly "P/F", even if the
    // entry holds a prelim time.
    if (c.rounds == QLatin1String("P/F") && text(e.prelimtime).trimmed().size() > 2) {
        const RoundTime rt = roundTime(text(e.prelimtime));
        const QString splits = prelimSplits(c.splits.value({e.athleteId, QStringLiteral("P")}), c.distance);
        const double place = Val(text(e.prelimPlace));
        QStringList list{attr("progression", QStringLiteral("P"))};
        if (rt.positive) {
            list << attr("time", rt.time, false) << attr("splits", splits, false) << attr("swimmerIDs", swimmer);
            if (place > 0)
                list << attr("rank", GeneralNumber(place), false);
        } else {
            list << attr("noTime", rt.code, false) << attr("splits", splits, false) << attr("swimmerIDs", swimmer);
        }
        list << attr("course", c.course) << attr("dbid", GeneralNumber(Val(text(e.prelimResultDbid))));
        out += LF + tagLine(resultHead, list, resultTail);
    }
    return out + LF + Indent10 + QStringLiteral("</IEntry>") + LF;
}

namespace
{

struct RelaySplits {
    QString splits, leadLeg;
};

// Returns the joined splits and the lead-off swimmer's time. Prelims need a count divisible by
// four from the start; finals are checked against the distance alone.
RelaySplits relaySplits(const QList<Split>& list, double distance, bool prelim)
{
    RelaySplits r;
    const int n = int(list.size());
    if (n == 0 || (prelim && n % 4 != 0))
        return r;
    QStringList out;
    for (const Split& s : list) {
        if (s.dectime.isEmpty() || Val(s.dectime) == 0)
            return RelaySplits();
        const QString h = HundredthsForm(Val(s.dectime));
        out << h;
        // With a count divisible by four, the first quarter of the list belongs to the first leg:
        // of 8 splits the second is the lead leg, of 4 the first.
        if (n % 4 == 0 && out.size() == n / 4)
            r.leadLeg = h;
    }
    r.splits = out.join(QLatin1Char(','));
    // Without a distance the list is dropped but the lead leg is kept, whereas a count that does
    // not fit the distance drops both.
    if (distance < 1)
        r.splits.clear();
    else if (!completeSet(int(out.size()), distance))
        return RelaySplits();
    return r;
}

} // namespace

// The relay is itself a row in athletes, whose First is sent as the team name. Unlike entry, this
// method refuses nothing: an unknown relay gives an empty name and team id, and some text comes
// back in each case.
QString SyncEncoder::relayEntry(const EntryRow& e)
{
    const EventContext& c = context(e.event);
    const HeatLane hl = heatLane(e, c);
    const QString minus1 = QStringLiteral("-1");
    const SyncAthlete* relay = athlete(e.athleteId);
    const SyncTeam* t = relay ? team(relay->club) : nullptr;

    QString out = tagLine(Indent5 + QStringLiteral("<REntry"),
                          {attr("dbid", numText(e.dbid)), attr("teamName", relay ? relay->first : QString()),
                           attr("seedTime", seedForm(e.seedtime)), attr("seedCourse", text(e.seedcourse)),
                           attr("heat", hl.heat), attr("lane", hl.lane), attr("finalsHeat", minus1),
                           attr("finalsLane", minus1), attr("teamID", t ? numText(t->dbid) : QString())},
                          QStringLiteral("  >    "));

    // The round's legs whose swimmer exists, in stored order.
    const auto legsOf = [&](const QString& round) {
        QList<std::pair<const SyncAthlete*, int>> legs;
        for (const Leg& l : c.legs.value({e.eid, round})) {
            if (const SyncAthlete* s = athlete(l.athleteId))
                legs.push_back({s, l.position});
        }
        return legs;
    };
    const auto idsOf = [&](const QString& round) {
        QStringList ids;
        for (const auto& [s, position] : legsOf(round)) {
            // At most eight ids are sent. A leg whose athlete is unknown does not use up a place,
            // because legsOf has already left it out.
            if (ids.size() == 8)
                break;
            ids << numText(s->dbid);
        }
        return ids.join(QLatin1Char(','));
    };

    // Events with finals alone show the legs of round F; with any other rounds text the prelim
    // legs are shown.
    const auto shown = legsOf(c.rounds == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("P"));
    // The swimmers are listed all or none: fewer than four legs, or one leg without an id,
    // position or valid data, drops them all. The relay entry and its results are still written.
    bool valid = shown.size() >= 4;
    for (const auto& [s, position] : shown) {
        if (numOf(s->dbid) == 0 || position == 0 || !ValidSwimmerData(*s))
            valid = false;
    }
    if (valid) {
        for (const auto& [s, position] : shown)
            out += LF + tagLine(QStringLiteral(" <RSwimmer"),
                                {attr("swimmerID", numText(s->dbid)), attr("position", QString::number(position))},
                                QStringLiteral("   />  "));
    }

    if (text(e.finaltime).trimmed().size() >= 2) {
        const RoundTime rt = roundTime(text(e.finaltime));
        // Splits are looked up by the relay's athlete id, while the leg ids next to them use the
        // entry's EID.
        const RelaySplits sp = relaySplits(c.splits.value({e.athleteId, QStringLiteral("F")}), c.distance, false);
        const QString ids = idsOf(QStringLiteral("F"));
        const double place = Val(text(e.finalPlace));
        const double points = Val(text(e.finalpoints));
        QStringList list{attr("progression", QStringLiteral("F"))};
        if (rt.positive) {
            list << attr("time", rt.time, false) << attr("leadLeg", sp.leadLeg, false)
                 << attr("splits", sp.splits, false) << attr("swimmerIDs", ids)
                 << attr("rank", place != 0 ? GeneralNumber(place) : QString(), false)
                 << attr("points", points != 0 ? PointsForm(points) : QString(), false);
        } else {
            list << attr("noTime", rt.code, false) << attr("leadLeg", sp.leadLeg, false)
                 << attr("splits", sp.splits, false) << attr("swimmerIDs", ids);
        }
        list << attr("course", c.course) << attr("dbid", GeneralNumber(Val(text(e.finalResultDbid))));
        // The two forms differ just in the blanks around the tag; the element and its attributes
        // are the same.
        if (rt.positive)
            out += LF + tagLine(Indent15 + QStringLiteral("<Result"), list, QStringLiteral("  />  "));
        else
            out += LF + tagLine(QStringLiteral(" <Result"), list, QStringLiteral(" />   "));
    }
    if (c.rounds == QLatin1String("P/F") && text(e.prelimtime).trimmed().size() > 2) {
        const RoundTime rt = roundTime(text(e.prelimtime));
        const RelaySplits sp = relaySplits(c.splits.value({e.athleteId, QStringLiteral("P")}), c.distance, true);
        const QString ids = idsOf(QStringLiteral("P"));
        const double place = Val(text(e.prelimPlace));
        QStringList list{attr("progression", QStringLiteral("P"))};
        if (rt.positive) {
            list << attr("time", rt.time, false) << attr("leadLeg", sp.leadLeg, false)
                 << attr("splits", sp.splits, false) << attr("swimmerIDs", ids);
            if (place > 0)
                list << attr("rank", GeneralNumber(place), false);
        } else {
            list << attr("noTime", rt.code, false) << attr("leadLeg", sp.leadLeg, false)
                 << attr("splits", sp.splits, false) << attr("swimmerIDs", ids);
        }
        list << attr("course", c.course) << attr("dbid", GeneralNumber(Val(text(e.prelimResultDbid))));
        out += LF + tagLine(QStringLiteral(" <Result"), list, QStringLiteral(" />  "));
    }
    return out + LF + Indent5 + QStringLiteral("</REntry>") + LF;
}

// Gives the opening Event tag without entries or a closing tag, or empty text when the row does
// not exist. The new encoder runs the lookups it needs on demand.
QString encodeEvent(Database& db, qint64 rowid)
{
    const auto r =
        rows(db, QStringLiteral("SELECT %1 FROM events WHERE rowid = ?").arg(QLatin1String(EventColumns)), {rowid});
    if (r.empty())
        return QString();
    SyncEncoder enc(db);
    return enc.event(eventOf(r.front()));
}

namespace
{

// One entry row encoded by `encode`; empty text when the entry is gone.
template <typename F> QString encodeOneEntry(Database& db, qint64 eid, F encode)
{
    const auto r =
        rows(db, QStringLiteral("SELECT %1 FROM entries WHERE EID = ?").arg(QLatin1String(EntryColumns)), {eid});
    if (r.empty())
        return QString();
    // A new encoder per call means nothing is cached between calls, at the price of reading the
    // full athletes and teams tables again.
    SyncEncoder enc(db);
    return encode(enc, entryOf(r.front()));
}

} // namespace

// Empty text has two causes: the row does not exist, or SyncEncoder::entry turned the swimmer
// down.
QString encodeEntry(Database& db, qint64 eid)
{
    return encodeOneEntry(db, eid, [](SyncEncoder& enc, const auto& e) { return enc.entry(e); });
}

// Here empty text means just that the row does not exist, since relayEntry accepts any row.
QString EncodeRelayEntry(Database& db, qint64 eid)
{
    return encodeOneEntry(db, eid, [](SyncEncoder& enc, const auto& e) { return enc.relayEntry(e); });
}

namespace
{

// Also hands the meet's dbid back through meetDbid, which the DELETE lines need.
QString meetElement(const QVariantList& r, const QStringList& names, qint64& meetDbid)
{
    const auto f = [&](const char* name) -> QVariant {
        // Columns are found by name, which the caller has put in upper case. A column the table
        // does not have reads as null instead of failing.
        const qsizetype i = names.indexOf(QString::fromLatin1(name));
        return i < 0 ? QVariant() : r.at(i);
    };
    // SURCHARGES and EVENTLIMITS pack several values into one text of fixed-width parts.
    // EVENTLIMITS "050207" gives 05 individual, 02 relay and 07 combined entries; SURCHARGES has
    // three parts of six characters in the order team, facility, athlete.
    const auto part = [&](const char* name, int from, int count) { return text(f(name)).mid(from, count).trimmed(); };
    meetDbid = numOf(f("DBID"));
    QString useSince = isoOfField(f("USESINCEDATE"));
    // This date is treated as no date, so the optional attribute is dropped.
    if (useSince == QLatin1String("1930-01-01"))
        useSince.clear();
    const auto yes = [&](const char* name) { return flagSet(f(name)) ? QStringLiteral("1") : QStringLiteral("0"); };
    // The arguments are matched to the placeholders by position. The bare QString() fills {15}, so
    // removing it would shift all later attributes by one.
    return FormatArgs(
        QStringLiteral("<Meet {0} {1} {2} {3} {4} {5} {6} {7} {8} {9} {10} {11} {12} {13} {14} {15} {16} {17} {18} "
                       "{19} {20} {21} {22} {23} > {24}"),
        {attr("dbid", QString::number(meetDbid)), attr("name", text(f("NAMEE"))), attr("address", QStringLiteral(" ")),
         attr("address2", text(f("ADDRESS2")), false), attr("city", text(f("CITY"))), attr("state", text(f("STATE"))),
         attr("zip", text(f("ZIP")), false),
         attr("graded", numOf(f("MEETTYPE")) == 2 ? QStringLiteral("1") : QStringLiteral("0")),
         attr("startDate", isoOfField(f("START"))), attr("endDate", isoOfField(f("END"))),
         attr("ageUpDate", isoOfField(f("AGEUP")), false), attr("courseOrder", text(f("COURSEORDER"))),
         attr("teamSurcharge", part("SURCHARGES", 0, 6), false),
         attr("athleteSurcharge", part("SURCHARGES", 12, 6), false),
         attr("facilitySurcharge", part("SURCHARGES", 6, 6), false), QString(),
         attr("useSinceDate", useSince, false), attr("maxCombinedEntries", part("EVENTLIMITS", 4, 2), false),
         attr("maxIndEntries", part("EVENTLIMITS", 0, 2), false),
         attr("maxRelayEntries", part("EVENTLIMITS", 2, 2), false), attr("enforceQtimes", yes("ENFORCEQTIMES")),
         attr("relayCourseConversion", yes("RELAYCOURSECONVERSION")),
         attr("miniQtimeForNonConform", yes("MINIQTIMEFORNONCONFORM")),
         attr("miniAgeForOpen", text(f("MINIAGEFOROPEN")).trimmed(), false), LF});
}

} // namespace

// A row's key is added to sent right after its element joins the body, so sent names what the text
// holds. Deletions, sessions and events are recorded by rowid; teams, athletes and entries by
// their own ids.
MeetDocument encodeMeet(Database& db)
{
    MeetDocument doc;
    SentRows& sent = doc.sent;
    QString& body = doc.body;
    body = LF;

    // The meet row (its id is every DELETE's meet_dbid).
    Recordset meet = db.openRecordset(QStringLiteral("SELECT * FROM meet ORDER BY rowid LIMIT 1"));
    // The meet row is read ahead of the deletions although its tag is written after them, because
    // each DELETE carries this id. Without a meet row it stays 0.
    qint64 meetDbid = 0;
    QString meetTag;
    if (!meet.eof()) {
        QStringList names;
        QVariantList values;
        for (int i = 0; i < meet.fieldCount(); ++i) {
            names << meet.fieldName(i).toUpper();
            values << meet.field(i);
        }
        meetTag = meetElement(values, names, meetDbid);
    }

    // The DELETE lines are written by kind in this order. A deletions row with a positive DID and
    // some other Entity is neither written nor recorded.
    static const char* const groups[] = {"Team", "IEntry", "REntry", "Swimmer", "Event", "Session"};
    for (const char* group : groups) {
        // Written only when there is something to remove, so a meet another computer holds stays as it is.
        if (QLatin1String(group) == QLatin1String("Session") &&
            !db.scalar(QStringLiteral("SELECT 1 FROM deletions WHERE ifnull(DID, 0) <= 0 LIMIT 1")).isNull())
            db.execute(QStringLiteral("DELETE FROM deletions WHERE ifnull(DID, 0) <= 0"));
        for (const QVariantList& r :
             rows(db, QStringLiteral("SELECT rowid, DID, Entity FROM deletions WHERE Entity = ? AND DID > 0 "
                                     "ORDER BY rowid"),
                  {QString::fromLatin1(group)})) {
            body += FormatArgs(QStringLiteral("          <DELETE {0} {1} {2} /> {3}   "),
                               {attr("dbid", numText(r.at(1))), attr("entity", text(r.at(2))),
                                attr("meet_dbid", QString::number(meetDbid)), LF});
            // The rowid of the deletions row is recorded, not the DID that was sent.
            sent.deletions << numOf(r.at(0));
        }
    }
    if (!meetTag.isEmpty())
        body += LF + meetTag;

    // The tables are loaded up front, before the first context is built, so that context takes
    // each event's splits from memory instead of running one splits query per event.
    SyncEncoder enc(db);
    enc.loadPeople();
    enc.loadCombinedTargets();
    enc.loadSplits();

    // Teams with their new or changed swimmers.
    QHash<qint64, QList<const SyncAthlete*>> swimmersOf;
    QList<qint64> changedIds;
    for (const SyncAthlete& a : enc.athletes()) {
        // The athletes table also holds relays, so just rows with IR "I" count as swimmers. A null
        // dbid reads as 0 and does not count as new by itself.
        if (a.ir.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0 && (numOf(a.dbid) < 0 || a.changed))
            changedIds << a.id;
    }
    // The hash gives the ids in no fixed order; sorting makes the same data produce the same text.
    std::sort(changedIds.begin(), changedIds.end());
    for (qint64 id : changedIds) {
        const SyncAthlete* a = enc.athlete(id);
        swimmersOf[a->club].push_back(a);
    }
    for (qint64 teamId : enc.teamOrder()) {
        const SyncTeam* t = enc.team(teamId);
        const QList<const SyncAthlete*> swimmers = swimmersOf.value(teamId);
        // A team that already has an id is written just to carry its new or changed swimmers; one
        // with a negative id goes out even without any.
        if (numOf(t->dbid) >= 0 && swimmers.isEmpty())
            continue;
        body += encodeTeam(*t);
        sent.teams.insert(teamId);
        for (const SyncAthlete* a : swimmers) {
            // A swimmer with incomplete data is left out of the text and of sent.athletes, while
            // the team element stays.
            if (!ValidSwimmerData(*a))
                continue;
            body += encodeAthlete(*a);
            sent.athletes.insert(a->id);
        }
        body += QStringLiteral("</Team>") + LF;
    }

    // Sessions never synced or changed; a deleted session (day 999) never.
    for (const QVariantList& r :
         rows(db, QStringLiteral("SELECT %1 FROM sequences WHERE ifnull(DAY, 0) <> 999 ORDER BY rowid")
                      .arg(QLatin1String(SessionColumns)))) {
        // A null dbid reads as 0 and so counts as not yet synced. The change mark must be exactly
        // -1 here, not just nonzero.
        if (numOf(r.at(1)) <= 0 || numOf(r.at(13)) == -1) {
            body += sessionOf(r);
            sent.sessions.insert(numOf(r.at(0)));
        }
    }

    // Individual events, then relay events.
    const QString entrySelect = QStringLiteral("SELECT %1 FROM entries WHERE %2 AND ")
                                    .arg(QLatin1String(EntryColumns), QLatin1String(ChangedEntry));
    // Events whose combinedwith reads as 0 sort ahead of those that name another event.
    for (const QVariantList& row :
         rows(db, QStringLiteral("SELECT %1 FROM events WHERE IR = 'I' ORDER BY val(ifnull(combinedwith, '')), "
                                 "eventnum, Sub")
                      .arg(QLatin1String(EventColumns)))) {
        const SyncEvent e = eventOf(row);
        // Each entry goes out once: under the event its combineevent names when that is another
        // event, else under the event it is filed in.
        const bool moved = enc.isCombinedTarget(e.eventnum);
        // An entry filed in event 5 with combineevent 12 is selected under 12 and left out under
        // 5, provided 12 is an individual event. SUBB must match the event's Sub in both queries,
        // so rows that share an event number each take their own entries. arg fills both uses of
        // %1 in the first query.
        const auto selected =
            moved ? rows(db,
                         entrySelect +
                             QStringLiteral("ifnull(trim(SUBB), '') = ? AND ((event = ? AND NOT %1) OR "
                                            "(val(combineevent) = ? AND %1)) ORDER BY rowid")
                                 .arg(QLatin1String(MovedByCombination)),
                         {e.sub.trimmed(), e.eventnum, e.eventnum})
                  : rows(db,
                         entrySelect + QStringLiteral("ifnull(trim(SUBB), '') = ? AND event = ? AND NOT %1 "
                                                      "ORDER BY rowid")
                                           .arg(QLatin1String(MovedByCombination)),
                         {e.sub.trimmed(), e.eventnum});
        // A combined target is written even when nothing in it has changed; other events need a
        // negative dbid, a change mark or a selected entry.
        if (!(numOf(e.dbid) < 0 || e.changed || !selected.empty() || moved))
            continue;
        body += enc.event(e);
        sent.events.insert(e.rowid);
        for (const QVariantList& r : selected) {
            const EntryRow entry = entryOf(r);
            const SyncAthlete* a = enc.athlete(entry.athleteId);
            // The entry is passed over but not recorded, so its event element can end up with
            // fewer entries than were selected, or with none.
            if (!a || a->ir.compare(QLatin1String("I"), Qt::CaseInsensitive) != 0 || !ValidSwimmerData(*a))
                continue;
            const QString element = enc.entry(entry);
            if (element.isEmpty())
                continue;
            body += element;
            sent.entries.insert(entry.eid);
        }
        body += QStringLiteral("</Event>") + LF;
    }
    for (const QVariantList& row :
         rows(db, QStringLiteral("SELECT %1 FROM events WHERE IR = 'R' ORDER BY eventnum, rowid")
                      .arg(QLatin1String(EventColumns)))) {
        const SyncEvent e = eventOf(row);
        // Relay entries are selected by event number alone; Sub and combineevent play no part
        // here.
        const auto selected = rows(db, entrySelect + QStringLiteral("event = ? ORDER BY rowid"), {e.eventnum});
        if (!(numOf(e.dbid) < 0 || e.changed || !selected.empty()))
            continue;
        body += enc.event(e);
        sent.events.insert(e.rowid);
        for (const QVariantList& r : selected) {
            const EntryRow entry = entryOf(r);
            // relayEntry returns text for any row, so there is no empty case to skip and each
            // selected relay is recorded as sent.
            body += enc.relayEntry(entry);
            sent.entries.insert(entry.eid);
        }
        body += QStringLiteral("</Event>") + LF;
    }
    body += QStringLiteral("</Meet>") + LF;
    return doc;
}
