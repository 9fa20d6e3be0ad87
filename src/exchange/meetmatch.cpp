/*
 * Decides how the records of a results or entries file meet what the database already holds. One
 * group of functions edits a record's list of values, setting to null or zero what the file should
 * not bring along. SdifFinalLineUps gathers finals heats and lanes over all records and writes
 * them only at the end, because one record alone cannot tell whether the file carries a line-up.
 * The relay part pairs a block's relays with stored ones, first by name and then by their
 * swimmers, and replaces their legs round by round. Text is mostly compared trimmed and in upper
 * case.
 */
#include "exchange/meetmatch.h"

#include "exchange/sdifmatch.h"
#include "exchange/sdifwriter.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace
{
QString upperTrim(const QString& s)
{
    return s.trimmed().toUpper();
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The sub-event of a multi-age event whose age code (as the export writes it) is `code`; empty when
// the event has no sub-events or none of that code.
QString subEventOfCode(Database& db, int event, const QString& code)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT SUB, SubAgeGroup, Sublow, Subhigh, multiage FROM events WHERE EVENTNUM = ? "
                       "ORDER BY SUB"),
        {event});
    for (; !rs.eof(); rs.moveNext()) {
        const QString sub = text(rs.field(0)).trimmed();
        if (sub.isEmpty() || upperTrim(text(rs.field(4))) != QLatin1String("YES"))
            continue;
        // A blank SubAgeGroup gives "UNOV" whatever Sublow and Subhigh hold; otherwise the code is
        // the low part followed by the high part. It must be built exactly as the export builds
        // it, since the comparison below is for equality.
        const QString subCode = text(rs.field(1)).trimmed().isEmpty()
                                    ? QStringLiteral("UNOV")
                                    : sdif::agePart(text(rs.field(2)), "UN", false) +
                                          sdif::agePart(text(rs.field(3)), "OV", true);
        if (subCode == code)
            return sub;
    }
    return QString();
}
} // namespace

// An empty lookup age fits everyone. The school year counts only in a high school meet and only
// when no age is stored: a blank age with year "SR" fits "SR", but age "17" with year "SR" does
// not.
bool sdifOfAge(const QString& storedAge, const QString& storedSchoolYear, const QString& lookupAge,
               bool highSchool)
{
    const QString age = storedAge.trimmed();
    if (lookupAge.isEmpty() || age == lookupAge)
        return true;
    return highSchool && age.isEmpty() && storedSchoolYear.trimmed() == lookupAge;
}

namespace
{
// Positions in the values list that the functions below share. The list must hold all eleven
// values in this order, as at() needs a valid index.
enum EntryValue {
    SeedCourse = 0,
    SeedTime = 1,
    PrelimTime = 2,
    FinalTime = 3,
    PrelimHeat = 4,
    PrelimLane = 5,
    FinalHeat = 6,
    FinalLane = 7,
    EventNumber = 8,
    FinalPlace = 9,
    PrelimPlace = 10
};

// Null, an empty string and blanks all count as no time, so the single blank that
// sdifClearFinalResult stores reads as blank too.
bool blankRound(const QVariantList& values, int time)
{
    return values.at(time).toString().trimmed().isEmpty();
}
} // namespace

// Clears a blank round's place along with its time, so that no place remains without a result.
// Null is used instead of 0 to keep "nothing given" apart from a real zero. With finalPosition
// set, the finals heat and lane survive a blank final time, as a line-up not yet swum needs.
void sdifKeepBlankRounds(QVariantList& values, bool finalPosition)
{
    // The other computer may not have swum a round this one did.
    if (blankRound(values, PrelimTime))
        values[PrelimTime] = values[PrelimPlace] = values[PrelimHeat] = values[PrelimLane] = QVariant();
    if (blankRound(values, FinalTime)) {
        values[FinalTime] = values[FinalPlace] = QVariant();
        if (!finalPosition)
            values[FinalHeat] = values[FinalLane] = QVariant();
    }
}

// A null heat or lane also reads as 0, so values that sdifKeepBlankRounds has already nulled pass
// this test just as zeros from the record do.
bool sdifOutOfSwumFinal(const QVariantList& values)
{
    return blankRound(values, FinalTime) && values.at(FinalHeat).toInt() == 0 &&
           values.at(FinalLane).toInt() == 0;
}

// Resets time, places and points of the final together. FINALHEAT and FINALLANE are left alone, so
// the entry keeps its position in the final.
void sdifClearFinalResult(Database& db, qint64 entry)
{
    db.execute(QStringLiteral(
                   "UPDATE entries SET FINALTIME = ' ', FINALPLACE = 0, scoreplace = 0, FINALJDPLACE = 0, "
                   "timeplacefinal = 0, FINALPOINTS = '0' WHERE EID = ?"),
               {entry});
}

// Applies to an entry whose SCR column is -1: a scratch code in the record then does not come in
// as a time, and its place goes with it. The two rounds are judged separately, so a real prelims
// time stays when only the final holds the code.
void sdifKeepScratchedRounds(Database& db, qint64 entry, QVariantList& values)
{
    const auto scratchCode = [&](int time) {
        const QString t = values.at(time).toString().trimmed();
        return !t.isEmpty() && (Val(t) == timecode::SCR || Val(t) == timecode::DivingSCR);
    };
    // Most records hold no scratch code, and this test spares them the database query.
    if (!scratchCode(PrelimTime) && !scratchCode(FinalTime))
        return;
    if (db.scalar(QStringLiteral("SELECT SCR FROM entries WHERE EID = ?"), {entry}).toInt() != -1)
        return;
    if (scratchCode(PrelimTime))
        values[PrelimTime] = values[PrelimPlace] = QVariant();
    if (scratchCode(FinalTime))
        values[FinalTime] = values[FinalPlace] = QVariant();
}

// Drops the seed and the finals position but leaves times, places and the prelims heat and lane in
// the list.
void sdifKeepStoredPlacing(QVariantList& values)
{
    values[SeedCourse] = values[SeedTime] = values[FinalHeat] = values[FinalLane] = QVariant();
}

// The order of the tests settles which source wins. Outside heat-and-lane meets, and for diving,
// the record stands as it is. An H in the seed field then goes before any numbers. After that a
// complete finals position beats a prelims one: in a prelims event, finals 2/5 with prelims 3/4
// gives Record, while finals 0/0 with prelims 3/4 gives Prelims. A heat without a lane counts as
// no position.
SdifPlacing sdifPlacing(bool heatLaneMeet, bool diving, const QString& seedField, int finalHeat,
                        int finalLane, bool prelimsEvent, int prelimHeat, int prelimLane)
{
    if (!heatLaneMeet || diving)
        return SdifPlacing::Record;
    const bool seedForm = seedField.contains(QLatin1Char('H'));
    if (prelimsEvent && seedForm)
        return SdifPlacing::Prelims;
    if (seedForm)
        return SdifPlacing::SeedForm;
    if (finalHeat > 0 && finalLane > 0)
        return SdifPlacing::Record;
    return prelimsEvent && prelimHeat > 0 && prelimLane > 0 ? SdifPlacing::Prelims : SdifPlacing::Missing;
}

// For an entry already stored, the values become null; for a new one, heat and lane become 0,
// since there is no stored position to fall back on. finalSwum leaves the finals heat and lane as
// they came in both cases.
void sdifPlaceWithoutFinal(QVariantList& values, bool existing, bool finalSwum)
{
    if (values.at(FinalHeat).toInt() > 0 && values.at(FinalLane).toInt() > 0)
        return; // the record's own finals heat and lane, and its seed, as any record's
    if (existing) {
        values[SeedCourse] = values[SeedTime] = QVariant();
        if (!finalSwum)
            values[FinalHeat] = values[FinalLane] = QVariant();
    } else if (!finalSwum) {
        values[FinalHeat] = values[FinalLane] = 0;
    }
}

void sdifNoteFinalsEvent(const QVariantList& values, QSet<int>& events)
{
    if (!blankRound(values, FinalTime))
        events.insert(values.at(EventNumber).toInt());
}

void sdifNotePrelimsEvent(const QVariantList& values, QSet<int>& events)
{
    if (!blankRound(values, PrelimTime))
        events.insert(values.at(EventNumber).toInt());
}

// Keeps only the events with a prelims and finals format, because a final time in any other event
// says nothing about a separate final. The format is the first letter of DESC in the event's first
// row, the same row the SdifFinalLineUps constructor goes by.
QSet<int> sdifFinalsSwumThere(Database& db, const QSet<int>& events)
{
    QSet<int> out;
    for (const int event : events) {
        const QVariant format = db.scalar(
            QStringLiteral("SELECT \"DESC\" FROM events WHERE EVENTNUM = ? ORDER BY rowid LIMIT 1"), {event});
        if (isPrelimFinalFormat(text(format).left(1)))
            out.insert(event);
    }
    return out;
}

// The age groups of an event are read once and kept in the caller's cache, so a cache must not
// outlive a change to the event's age groups.
QString sdifSubLetterOfAge(Database& db, QHash<int, SdifSubGroups>& cache, int event, qint64 athlete)
{
    auto found = cache.find(event);
    if (found == cache.end()) {
        SdifSubGroups g;
        qint16 number = static_cast<qint16>(event);
        GetSubAgeGroups(g.low, g.high, number, g.count);
        found = cache.insert(event, g);
    }
    // With fewer than two groups there is nothing to tell apart, so no letter is given and the
    // athlete's age is not looked up.
    if (found->count < 2)
        return QString();
    const QString age = db.scalar(QStringLiteral("SELECT AGE FROM athletes WHERE ID = ?"), {athlete}).toString();
    const int group = subGroupOfAge(found->low, found->high, found->count, Val(age));
    // Group 1 becomes "A" (64 + 1 = 65) and group 2 "B"; an age outside the groups gives 0 or less
    // and so no letter.
    return group > 0 ? QString(QChar(64 + group)) : QString();
}

bool sdifHoldsSubGroup(Database& db, qint64 entry)
{
    return Val(db.scalar(QStringLiteral("SELECT MULTI FROM entries WHERE EID = ?"), {entry}).toString()) > 0;
}

void sdifNoteResultEvent(const QVariantList& values, QSet<int>& events)
{
    if (!values.at(PrelimTime).toString().trimmed().isEmpty() || !values.at(FinalTime).toString().trimmed().isEmpty())
        events.insert(values.at(EventNumber).toInt());
}

// Takes a picture of the stored line-ups before the file's records are applied. Events that are
// not prelims and finals, or whose final the other computer has swum, stay out of m_events, and
// note then ignores their records.
SdifFinalLineUps::SdifFinalLineUps(Database& db, const QSet<int>& finalsSwumThere)
{
    Recordset events = db.openRecordset(
        QStringLiteral("SELECT EVENTNUM, \"DESC\", MultiAge, SUB FROM events ORDER BY rowid"));
    QSet<int> seen;
    for (; !events.eof(); events.moveNext()) {
        const int event = events.field(0).toInt();
        if (seen.contains(event))
            continue; // an event's first row holds its format
        seen.insert(event);
        if (!isPrelimFinalFormat(text(events.field(1)).left(1)) || finalsSwumThere.contains(event))
            continue;
        m_events.insert(event);
        if (upperTrim(text(events.field(2))) == QLatin1String("YES"))
            m_multiAge.insert(event);
    }
    Recordset entries = db.openRecordset(QStringLiteral(
        "SELECT EID, EVENT, FINALHEAT, FINALLANE, MULTI, PRELIMHEAT, PRELIMLANE, PRELIMTIME, FINALTIME FROM entries "
        "ORDER BY EID"));
    for (; !entries.eof(); entries.moveNext()) {
        const int event = entries.field(1).toInt();
        if (!m_events.contains(event))
            continue;
        const Stored s{ValInt(text(entries.field(2))), ValInt(text(entries.field(3))),
                       ValInt(text(entries.field(4)))};
        m_stored.insert(entries.field(0).toLongLong(), s);
        // A final is seeded from swum prelims: before them, finals fields that repeat the prelims heat
        // and lane hold the heat and lane entered (older entry screens kept them there), no line-up.
        const bool prelimsSwum = !text(entries.field(7)).trimmed().isEmpty();
        const bool entered = s.heat == ValInt(text(entries.field(5))) && s.lane == ValInt(text(entries.field(6)));
        // Line-ups are held by event and sub-event, so one sub-event already seeded does not keep
        // the file's line-up out of another. Example: finals 2/4 with prelims 2/4 and no prelims
        // time is no line-up; once a prelims time is there, it is.
        if ((s.heat > 0 || s.lane > 0) && (prelimsSwum || !entered))
            m_held.insert({event, subOf(event, s.multi)});
        if (!text(entries.field(8)).trimmed().isEmpty())
            m_swumHere.insert(event);
    }
}

// Call this for each record before apply or differing. It collects only records of entries that
// exist and have no final time in the file; a swum final is no line-up.
void SdifFinalLineUps::note(const QVariantList& values, qint64 existing, const QVariant& multi)
{
    const int event = values.at(EventNumber).toInt();
    if (existing <= 0 || !m_events.contains(event) || !blankRound(values, FinalTime))
        return;
    const int heat = values.at(FinalHeat).toInt();
    const int lane = values.at(FinalLane).toInt();
    // A single heat or lane above 0 shows that the file carries a line-up for the whole event.
    if (heat > 0 || lane > 0)
        m_carried.insert(event);
    const auto stored = m_stored.constFind(existing);
    // An entry added after the constructor ran is not in m_stored, so its sub-event comes from the
    // multi passed in.
    const int sub = subOf(event, stored != m_stored.cend() ? stored->multi : ValInt(text(multi)));
    if (!m_held.contains({event, sub})) {
        // Heat 0 and lane 0 are noted as well: in an event that is carried, apply then clears the
        // position of a swimmer who is not in the file's final.
        m_taken.insert(existing, {event, heat, lane});
        return;
    }
    if (stored != m_stored.cend() && (stored->heat != heat || stored->lane != lane))
        m_apart.insert(event);
}

// Has to run after the last note, because the record that marks an event as carried may come after
// others of the same event. Events in prelimsApart are left out, and an event with only zeros in
// the file is not written at all, so such a file wipes no positions.
void SdifFinalLineUps::apply(Database& db, const QList<int>& prelimsApart) const
{
    QSet<int> carried = m_carried;
    for (const int event : prelimsApart)
        carried.remove(event);
    if (carried.isEmpty())
        return;
    Statement update = db.prepare(QStringLiteral("UPDATE entries SET FINALHEAT = ?, FINALLANE = ? WHERE EID = ?"));
    for (auto it = m_taken.cbegin(); it != m_taken.cend(); ++it)
        if (carried.contains(it->event))
            update.execute({it->heat, it->lane, it.key()});
}

QList<int> SdifFinalLineUps::differing() const
{
    QList<int> out;
    // A final swum here is no line-up waiting: the other computer takes it from this one's file.
    for (const int event : m_apart)
        if (m_carried.contains(event) && !m_swumHere.contains(event))
            out << event;
    // A QSet has no fixed order; sorting gives the caller the events in ascending number.
    std::sort(out.begin(), out.end());
    return out;
}

// A team added as claimed is bound to its code from the start, so a file team of the same name
// with another code cannot take it.
void SdifTeamChoice::add(qint64 id, const QString& name, const QString& code, bool claimed)
{
    m_teams.push_back({id, upperTrim(name), upperTrim(code)});
    if (claimed)
        m_claimed.insert(id, upperTrim(code));
}

// Returns the id of the stored team for a team of the file, or 0 when none fits, and binds that
// team to the file's code. A name held by one team is enough even if the codes differ; a name held
// by several needs the code as well. Example: stored "SHARKS"/"SHK" is chosen for "Sharks"/"SH2"
// and is then bound to SH2, so a later "Sharks"/"SH3" gets 0.
qint64 SdifTeamChoice::choose(const QString& name, const QString& code)
{
    const QString n = upperTrim(name);
    const QString c = upperTrim(code);
    std::vector<const Team*> named;
    for (const Team& t : m_teams)
        if (t.name == n)
            named.push_back(&t);
    const Team* found = nullptr;
    // The default value c lets a team without a claim pass, and one claimed with the same code can
    // be chosen again.
    if (named.size() == 1 && m_claimed.value(named.front()->id, c) == c) {
        found = named.front();
    } else {
        for (const Team* t : named)
            if (t->code == c && m_claimed.value(t->id, c) == c) {
                found = t;
                break;
            }
    }
    if (!found)
        return 0;
    m_claimed.insert(found->id, c);
    return found->id;
}

// The number behind a sub-event letter: "A" gives 1 and "c" gives 3. Anything that does not start
// with A to Z gives null, not 0.
QVariant SdifStoredRelay::multi() const
{
    const QString letter = upperTrim(sub).left(1);
    if (letter.isEmpty() || letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char('Z'))
        return QVariant();
    return letter.at(0).unicode() - 'A' + 1;
}

namespace
{
// A relay of the file as the duplicate check sees it.
struct RelayKey {
    QString letter, age, gender, sub;
};

RelayKey relayKey(const SdifRelayQuery& q, const QString& sub)
{
    return {upperTrim(q.letter), q.age.trimmed(), upperTrim(q.gender), sub};
}

// The stored relay's letter (and in a masters meet age group, in a multi-age event sub-event) is the
// record's.
bool sameNamedRelay(const QString& letter, const QString& age, const QString& sub, const RelayKey& k,
                    bool masters)
{
    if (upperTrim(letter) != k.letter)
        return false;
    // Only the first three characters of the stored age are compared, so a stored "120-159" fits a
    // record's "120". A record without an age fits any age group.
    if (masters && !k.age.isEmpty() && age.trimmed().left(3).trimmed() != k.age)
        return false;
    return k.sub.isEmpty() || upperTrim(sub) == upperTrim(k.sub);
}

QString recordSub(Database& db, const SdifRelayQuery& q, bool masters)
{
    // As the relay entries screen: a masters relay is told by its age group (and gender), any other
    // by its sub-event in a multi-age event.
    return masters ? QString() : subEventOfCode(db, q.event, q.ageCode);
}

// The values a relay of the file takes as a new relay: its age, the legs' gender in a masters meet
// (else the event's sex) and its sub-event.
SdifStoredRelay newRelay(const SdifRelayQuery& q, const QString& sub, bool masters)
{
    SdifStoredRelay out;
    out.masters = masters;
    const QString age = q.age.trimmed();
    const QString gender = upperTrim(q.gender);
    // A blank age is stored as four blanks, not as an empty string.
    out.age = age.isEmpty() ? QStringLiteral("    ") : age;
    out.sex = masters && !gender.isEmpty() ? gender : q.eventSex;
    out.sub = sub;
    return out;
}

// Any text that is not blank counts as a result, codes for scratches and the like included.
bool holdsResult(const QVariant& stored)
{
    return !sdifBlankResult(text(stored));
}
} // namespace

bool sdifBlankResult(const QString& text)
{
    return text.trimmed().isEmpty();
}

namespace
{
// The lookup of one record whose sub-event (recordSub) is known.
SdifStoredRelay findRelayOfSub(Database& db, const SdifRelayQuery& q, const QString& sub, bool masters)
{
    const RelayKey key = relayKey(q, sub);
    std::vector<SdifStoredRelay> candidates;
    Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT e.EID, a.ID, a.AGE, a.SEX, e.SUBB, e.FINALTIME FROM entries e INNER JOIN athletes a "
            "ON a.ID = e.ATHLETEID WHERE e.EVENT = ? AND a.CLUB = ? AND a.IR = 'R' AND "
            "upper(trim(a.FIRST)) = ? ORDER BY e.EID"),
        {q.event, q.team, key.letter});
    for (; !rs.eof(); rs.moveNext()) {
        SdifStoredRelay c;
        c.masters = masters;
        c.entry = rs.field(0).toLongLong();
        c.relayTeam = rs.field(1).toLongLong();
        c.age = text(rs.field(2));
        c.sex = text(rs.field(3));
        c.sub = text(rs.field(4)).trimmed();
        c.finalResult = holdsResult(rs.field(5));
        if (sameNamedRelay(key.letter, c.age, c.sub, key, masters))
            candidates.push_back(c);
    }
    // Gender is used only to choose between several masters relays. A single candidate is taken
    // whatever its gender, while several of which none has the right gender lead to a new relay.
    if (masters && candidates.size() > 1 && !key.gender.isEmpty()) {
        std::vector<SdifStoredRelay> ofGender;
        for (const SdifStoredRelay& c : candidates)
            if (upperTrim(c.sex) == key.gender)
                ofGender.push_back(c);
        candidates = ofGender;
    }
    return candidates.empty() ? newRelay(q, sub, masters) : candidates.front();
}
} // namespace

SdifStoredRelay findSdifRelay(Database& db, const SdifRelayQuery& q)
{
    const bool masters = meetState().MastersMeet != 0;
    return findRelayOfSub(db, q, recordSub(db, q, masters), masters);
}

// All records of a block must belong to one team, as storedOf reads the team from the first. The
// sizes of m_matched and m_joined come from m_records after the move, so m_records has to be
// declared before them in the class. An index of -1 means no stored relay.
SdifBlockRelays::SdifBlockRelays(Database& db, std::vector<SdifRelayRecord> records)
    : m_db(db), m_records(std::move(records)), m_matched(m_records.size(), -1),
      m_joined(m_records.size(), -1), m_masters(meetState().MastersMeet != 0)
{
    // A team's relays of one event mostly share its age code: each sub-event is looked up once.
    QHash<QPair<int, QString>, QString> subs;
    for (const SdifRelayRecord& r : m_records) {
        const QPair<int, QString> code(r.query.event, r.query.ageCode);
        auto found = subs.find(code);
        if (found == subs.end())
            found = subs.insert(code, recordSub(db, r.query, m_masters));
        m_subs.push_back(*found);
    }
    // match needs m_subs to be complete, and join works on what match left at -1, so the order is
    // fixed.
    match();
    join();
}

// Loads the team's relays of an event on first use and hands out the same vector from then on.
// m_matched and m_joined are indexes into it, so its rows must not be reordered or removed; later
// changes in the database do not show in it.
std::vector<SdifBlockRelays::Stored>& SdifBlockRelays::storedOf(int event)
{
    const auto found = m_stored.find(event);
    if (found != m_stored.end())
        return *found;
    std::vector<Stored>& out = m_stored[event];
    if (m_records.empty())
        return out;
    Recordset rs = m_db.openRecordset(
        QStringLiteral(
            "SELECT e.EID, a.ID, a.FIRST, a.AGE, a.SEX, e.SUBB, e.FINALTIME FROM entries e INNER JOIN "
            "athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = ? AND a.CLUB = ? AND a.IR = 'R' "
            "ORDER BY e.EID"),
        {event, m_records.front().query.team});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.field(0).toLongLong(),
                       rs.field(1).toLongLong(),
                       text(rs.field(2)),
                       text(rs.field(3)),
                       text(rs.field(4)),
                       text(rs.field(5)).trimmed(),
                       holdsResult(rs.field(6)),
                       {}});
    return out;
}

// Gives indexes into storedOf, in EID order, so front() is the oldest fitting row by EID.
std::vector<int> SdifBlockRelays::candidates(size_t k)
{
    const SdifRelayRecord& r = m_records[k];
    const RelayKey key = relayKey(r.query, m_subs[k]);
    const std::vector<Stored>& stored = storedOf(r.query.event);
    std::vector<int> out;
    for (size_t i = 0; i < stored.size(); ++i)
        if (sameNamedRelay(stored[i].letter, stored[i].age, stored[i].sub, key, m_masters))
            out.push_back(int(i));
    return out;
}

// Masters records with known leg genders go first, so that a record without legs cannot take a
// relay that another record identifies. Example: with a women's and a men's "A" relay stored, a
// record with four women takes the first, and an "A" record without legs is then given the men's.
void SdifBlockRelays::match()
{
    // (event, stored relay) taken by a record of the block
    QSet<QPair<int, int>> taken;
    // Mixed legs count as known too, since they give "X"; only a record without any legs gives an
    // empty gender.
    auto gendered = [&](size_t k) { return !sdifLegsGender(m_records[k].legs.sexes).isEmpty(); };
    // Outside masters meets, and for masters records whose legs tell their gender, as the lookup
    // of one record.
    for (size_t k = 0; k < m_records.size(); ++k) {
        if (m_masters && !gendered(k))
            continue;
        std::vector<int> found = candidates(k);
        if (m_masters && found.size() > 1) {
            const QString gender = sdifLegsGender(m_records[k].legs.sexes);
            const std::vector<Stored>& stored = storedOf(m_records[k].query.event);
            std::vector<int> ofGender;
            for (int i : found)
                if (upperTrim(stored[size_t(i)].sex) == gender)
                    ofGender.push_back(i);
            found = ofGender;
        }
        if (!found.empty()) {
            m_matched[k] = found.front();
            taken.insert({m_records[k].query.event, found.front()});
        }
    }
    if (!m_masters)
        return;
    // A masters record without legs: the first of its letter and age group no other record took.
    for (size_t k = 0; k < m_records.size(); ++k) {
        if (gendered(k))
            continue;
        const std::vector<int> found = candidates(k);
        if (found.empty())
            continue;
        const int event = m_records[k].query.event;
        // If every candidate is already taken, the first one remains the choice.
        int chosen = found.front();
        for (int i : found)
            if (!taken.contains({event, i})) {
                chosen = i;
                break;
            }
        m_matched[k] = chosen;
        taken.insert({event, chosen});
    }
}

// Recognises a relay that has a different name in the file by its four finals swimmers. Only
// records that match left over and stored relays that no record matched take part.
void SdifBlockRelays::join()
{
    // The leftover records by event and the swimmers of their final legs 1 to 4.
    QHash<int, std::vector<size_t>> leftover;
    for (size_t k = 0; k < m_records.size(); ++k)
        if (m_matched[k] < 0)
            leftover[m_records[k].query.event].push_back(k);
    if (leftover.isEmpty())
        return;
    Statement finals = m_db.prepare(QStringLiteral(
        "SELECT NAMEE FROM relaynames WHERE RELAYID = ? AND \"ROUND\" = 'F' AND POSITION BETWEEN 1 AND 4"));
    for (auto it = leftover.begin(); it != leftover.end(); ++it) {
        const int event = it.key();
        std::vector<Stored>& stored = storedOf(event);
        std::vector<bool> matched(stored.size(), false);
        for (size_t k = 0; k < m_records.size(); ++k)
            if (m_matched[k] >= 0 && m_records[k].query.event == event)
                matched[size_t(m_matched[k])] = true;
        for (size_t i = 0; i < stored.size(); ++i) {
            if (matched[i])
                continue;
            finals.reset();
            finals.bindAll({stored[i].entry});
            while (finals.step())
                stored[i].finals.push_back(finals.value(0).toLongLong());
            // Sorted as finalSwimmers sorts them, so the comparison ignores leg order: a stored
            // 11, 12, 13, 14 equals a record's 14, 12, 11, 13.
            std::sort(stored[i].finals.begin(), stored[i].finals.end());
        }
        for (size_t k : *it) {
            const std::vector<qint64> swimmers = m_records[k].legs.finalSwimmers();
            // A relay without legs, or with a swimmer the meet does not hold, is joined to none.
            if (swimmers.empty() || swimmers.front() <= 0)
                continue;
            int records = 0;
            for (size_t other : *it)
                records += m_records[other].legs.finalSwimmers() == swimmers ? 1 : 0;
            int found = -1, relays = 0;
            for (size_t i = 0; i < stored.size(); ++i)
                if (!matched[i] && stored[i].finals == swimmers) {
                    found = int(i);
                    ++relays;
                }
            // The count of records includes this one, so 1 means no other has the same swimmers.
            // If two records or two stored relays share them, the pairing is ambiguous and none is
            // made.
            if (records == 1 && relays == 1)
                m_joined[k] = found;
        }
    }
}

SdifStoredRelay SdifBlockRelays::relay(size_t k, const SdifRelayRowSource& rows)
{
    const SdifRelayQuery& q = m_records[k].query;
    // Asks the database again instead of the loaded rows, so a relay stored since the constructor
    // ran can still be found.
    if (m_matched[k] < 0 && m_joined[k] < 0)
        return findRelayOfSub(m_db, q, m_subs[k], m_masters);
    const Stored& s = storedOf(q.event)[size_t(m_matched[k] >= 0 ? m_matched[k] : m_joined[k])];
    SdifStoredRelay out;
    // A matched relay keeps its stored age, sex and sub-event, while a joined one takes those of
    // the file, which rename then writes to the database.
    if (m_matched[k] >= 0) {
        out.masters = m_masters;
        out.age = s.age;
        out.sex = s.sex;
        out.sub = s.sub;
    } else {
        out = newRelay(q, m_subs[k], m_masters);
    }
    out.entry = s.entry;
    out.relayTeam = s.relayTeam;
    out.finalResult = s.finalResult;
    if (m_joined[k] >= 0 && rows.db)
        rename(s, q, rows, out);
    return out;
}

// Gives a joined relay the file's letter, age, sex and sub-event in every table that repeats them.
// out must already hold the new values; its relayTeam changes when the entry moves to a new team
// row.
void SdifBlockRelays::rename(const Stored& s, const SdifRelayQuery& q, const SdifRelayRowSource& rows,
                             SdifStoredRelay& out)
{
    Database& db = *rows.db;
    const QVariant sub = out.sub.isEmpty() ? QVariant() : QVariant(out.sub);
    // The athletes row may serve relay entries in other events, and renaming it would rename those
    // as well. In that case this entry gets a row of its own, and its splits, which are keyed by
    // athlete and event, move with it.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE ATHLETEID = ? AND EID <> ?"),
                  {s.relayTeam, s.entry})
            .toInt() > 0) {
        // The counter is lowered before use and stays lowered for the caller: from -5, the new row
        // gets -6 and the next one -7.
        out.relayTeam = addSdifRelayTeam(db, out, q.letter, rows.teamName, q.team, --*rows.dbid);
        db.execute(QStringLiteral("UPDATE entries SET ATHLETEID = ? WHERE EID = ?"),
                   {out.relayTeam, s.entry});
        db.execute(QStringLiteral("UPDATE splits SET ATHLETE = ? WHERE ATHLETE = ? AND EVENT = ?"),
                   {out.relayTeam, s.relayTeam, q.event});
    } else {
        db.execute(
            QStringLiteral(
                "UPDATE athletes SET FIRST = ?, AGE = ?, SEX = ?, SUB = ?, HASCHANGED = -1 WHERE ID = ?"),
            {q.letter, out.age, out.sex, sub, s.relayTeam});
    }
    // Without a sub-event, the entry's SUBB and MULTI stay as stored.
    if (!out.sub.isEmpty())
        db.execute(QStringLiteral("UPDATE entries SET SUBB = ?, MULTI = ? WHERE EID = ?"),
                   {sub, out.multi(), s.entry});
    // The masters columns are cut and trimmed as SdifRelayLegs::add does it, so renamed legs and
    // newly added ones hold the same form.
    if (m_masters)
        db.execute(QStringLiteral(
                       "UPDATE relaynames SET LETTER = ?, SUB = ?, AGEE = ?, GENDER = ? WHERE RELAYID = ?"),
                   {q.letter, sub, out.age.trimmed().left(5), out.sex.trimmed(), s.entry});
    else
        db.execute(QStringLiteral("UPDATE relaynames SET LETTER = ?, SUB = ? WHERE RELAYID = ?"),
                   {q.letter, sub, s.entry});
}

// Four times "M" gives "M", "M" with "F" gives "X", and so does a sex that is neither. An empty
// list gives an empty string, which match reads as gender unknown.
QString sdifLegsGender(const QStringList& sexes)
{
    if (sexes.isEmpty())
        return QString();
    const QString first = upperTrim(sexes.front());
    for (const QString& s : sexes)
        if (upperTrim(s) != first)
            return QStringLiteral("X");
    return first == QLatin1String("M") || first == QLatin1String("F") ? first : QStringLiteral("X");
}

void SdifLegRounds::add(const QString& prelimOrder, const QString& finalOrder, const QString& sex,
                        qint64 swimmer)
{
    const SdifLegOrders orders = sdifLegOrders(prelimOrder, finalOrder);
    if (orders.prelim == 0 && orders.final == 0 && !orders.finalAtCount)
        return; // not on the relay in either round
    if (orders.prelim > 0) {
        prelims = true;
        legs.push_back({QStringLiteral("P"), orders.prelim, swimmer});
    }
    if (orders.final > 0 || orders.finalAtCount) {
        finals = true;
        // finalAtCount places the swimmer behind the finals legs added so far: after two of them,
        // the count is 3. Swimmers therefore have to be added in the order of the file.
        int count = 1;
        for (const SdifFileLeg& l : legs)
            count += l.round == QLatin1String("F") ? 1 : 0;
        legs.push_back({QStringLiteral("F"), orders.final > 0 ? orders.final : count, swimmer});
    }
    // One sex is noted per swimmer, even for one who swims both rounds, and none for a swimmer in
    // neither.
    sexes << (sex == QLatin1String("M") || sex == QLatin1String("F") ? sex : QStringLiteral("X"));
}

// Leaves out alternates, which stand beyond position 4. Ids of 0 are kept, so that join can see
// that a swimmer is not known.
std::vector<qint64> SdifLegRounds::finalSwimmers() const
{
    std::vector<qint64> out;
    for (const SdifFileLeg& l : legs)
        if (l.round == QLatin1String("F") && l.position >= 1 && l.position <= 4)
            out.push_back(l.swimmer);
    std::sort(out.begin(), out.end());
    return out;
}

// Clearing the flag makes SdifRelayLegs::clear pass over the stored finals legs, and removing the
// legs keeps the file's from being added. The sexes stay, so the relay's gender does not change.
void SdifLegRounds::keepStoredFinals()
{
    finals = false;
    std::erase_if(legs, [](const SdifFileLeg& l) { return l.round == QLatin1String("F"); });
}

// The 'R' in IR and the team in CLUB are what the relay lookups select on. The row id must be read
// before any other insert on this connection.
qint64 addSdifRelayTeam(Database& db, const SdifStoredRelay& relay, const QString& letter,
                        const QString& teamName, qint64 team, qint32 dbid)
{
    db.execute(
        QStringLiteral("INSERT INTO athletes (FIRST, LAST, MI, SEX, AGE, SCHOOLYR, REG, CLUB, IR, BIRTHDATE, "
                       "DBID, HASCHANGED, SUB) VALUES (?,?,'',?,?,'','',?,'R','01/01/1990',?,-1,?)"),
        {letter, teamName, relay.sex, relay.age, team, dbid,
         relay.sub.isEmpty() ? QVariant() : QVariant(relay.sub)});
    return db.lastInsertRowId();
}

SdifRelayLegs::SdifRelayLegs(Database& db)
    : m_stored(db.prepare(QStringLiteral(
          "SELECT rowid, POSITION, NAMEE FROM relaynames WHERE RELAYID = ? AND \"ROUND\" = ?"))),
      m_delete(db.prepare(QStringLiteral("DELETE FROM relaynames WHERE rowid = ?"))),
      m_insert(db.prepare(QStringLiteral("INSERT INTO relaynames (EVENT, TEAM, LETTER, SUB, SEX, AGE, NAMEE, "
                                         "RELAYID, POSITION, \"ROUND\", AGEE, GENDER) "
                                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")))
{
}

// Run this before the file's legs are added, or it would delete them too. A round the file does
// not bring is left untouched. Example: if the file places swimmers 11 to 14 on legs 1 to 4, a
// stored alternate 13 on position 5 goes, while alternate 20 on position 6 stays.
void SdifRelayLegs::clear(qint64 entry, const SdifLegRounds& rounds)
{
    for (const char* round : {"P", "F"}) {
        const QString r = QString::fromLatin1(round);
        if (!(r == QLatin1String("P") ? rounds.prelims : rounds.finals))
            continue;
        QSet<int> positions;
        QSet<qint64> swimmers;
        for (const SdifFileLeg& l : rounds.legs)
            if (l.round == r) {
                positions.insert(l.position);
                // Ids of 0 are not collected; otherwise each stored alternate with id 0 would be
                // deleted as well.
                if (l.swimmer > 0)
                    swimmers.insert(l.swimmer);
            }
        // An alternate the file does not name stays; so no swimmer stands on the relay twice, one
        // the file places on a leg goes.
        std::vector<qint64> gone;
        m_stored.reset();
        m_stored.bindAll({entry, r});
        while (m_stored.step()) {
            const int p = m_stored.value(1).toInt();
            if ((p >= 1 && p <= 4) || positions.contains(p) ||
                swimmers.contains(m_stored.value(2).toLongLong()))
                gone.push_back(m_stored.value(0).toLongLong());
        }
        // Row ids are gathered first and the select is ended here, so no row is deleted while the
        // query is still stepping through the table.
        m_stored.reset();
        for (qint64 row : gone)
            m_delete.execute({row});
    }
}

// relay.entry must already be the EID of the stored entry, because legs are found by RELAYID later
// on. Age group and gender are filled only for masters relays and are null otherwise.
void SdifRelayLegs::add(const SdifStoredRelay& relay, int event, qint64 team, const QString& letter,
                        const QString& sex, const QString& age, qint64 swimmer, int position,
                        const QString& round)
{
    const QVariant sub = relay.sub.isEmpty() ? QVariant() : QVariant(relay.sub);
    const QVariant agee = relay.masters ? QVariant(relay.age.trimmed().left(5)) : QVariant();
    const QVariant gender = relay.masters ? QVariant(relay.sex.trimmed()) : QVariant();
    m_insert.execute(
        {event, team, letter, sub, sex, age, swimmer, relay.entry, position, round, agee, gender});
}
