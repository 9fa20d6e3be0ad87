#include "exchange/meetmatch.h"

#include "exchange/sdifmatch.h"
#include "exchange/sdifwriter.h"
#include "store/meetstate.h"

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
enum EntryValue { PrelimTime = 2, FinalTime = 3, EventNumber = 8, FinalPlace = 9, PrelimPlace = 10 };
} // namespace

void sdifKeepBlankRounds(QVariantList& values)
{
    // The other computer may not have swum a round this one did.
    if (values.at(PrelimTime).toString().trimmed().isEmpty())
        values[PrelimTime] = values[PrelimPlace] = QVariant();
    if (values.at(FinalTime).toString().trimmed().isEmpty())
        values[FinalTime] = values[FinalPlace] = QVariant();
}

void sdifNoteResultEvent(const QVariantList& values, QSet<int>& events)
{
    if (!values.at(PrelimTime).toString().trimmed().isEmpty() || !values.at(FinalTime).toString().trimmed().isEmpty())
        events.insert(values.at(EventNumber).toInt());
}

void SdifTeamChoice::add(qint64 id, const QString& name, const QString& code, bool claimed)
{
    m_teams.push_back({id, upperTrim(name), upperTrim(code)});
    if (claimed)
        m_claimed.insert(id, upperTrim(code));
}

qint64 SdifTeamChoice::choose(const QString& name, const QString& code)
{
    const QString n = upperTrim(name);
    const QString c = upperTrim(code);
    std::vector<const Team*> named;
    for (const Team& t : m_teams)
        if (t.name == n)
            named.push_back(&t);
    const Team* found = nullptr;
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

QVariant SdifStoredRelay::multi() const
{
    const QString letter = upperTrim(sub).left(1);
    if (letter.isEmpty() || letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char('Z'))
        return QVariant();
    return letter.at(0).unicode() - 'A' + 1;
}

SdifStoredRelay findSdifRelay(Database& db, const SdifRelayQuery& q)
{
    SdifStoredRelay out;
    out.masters = meetState().MastersMeet != 0;
    const QString age = q.age.trimmed();
    const QString gender = upperTrim(q.gender);
    // As the relay entries screen: a masters relay is told by its age group (and gender), any other
    // by its sub-event in a multi-age event.
    const QString sub = out.masters ? QString() : subEventOfCode(db, q.event, q.ageCode);
    struct Candidate {
        qint64 entry, relayTeam;
        QString age, sex, sub;
    };
    std::vector<Candidate> candidates;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT e.EID, a.ID, a.AGE, a.SEX, e.SUBB FROM entries e INNER JOIN athletes a ON "
                       "a.ID = e.ATHLETEID WHERE e.EVENT = ? AND a.CLUB = ? AND a.IR = 'R' AND "
                       "upper(trim(a.FIRST)) = ? ORDER BY e.EID"),
        {q.event, q.team, upperTrim(q.letter)});
    for (; !rs.eof(); rs.moveNext()) {
        Candidate c{rs.field(0).toLongLong(), rs.field(1).toLongLong(), text(rs.field(2)), text(rs.field(3)),
                    text(rs.field(4)).trimmed()};
        if (out.masters && !age.isEmpty() && c.age.trimmed().left(3).trimmed() != age)
            continue;
        if (!sub.isEmpty() && upperTrim(c.sub) != upperTrim(sub))
            continue;
        candidates.push_back(c);
    }
    if (out.masters && candidates.size() > 1 && !gender.isEmpty()) {
        std::vector<Candidate> ofGender;
        for (const Candidate& c : candidates)
            if (upperTrim(c.sex) == gender)
                ofGender.push_back(c);
        candidates = ofGender;
    }
    if (!candidates.empty()) {
        const Candidate& c = candidates.front();
        out.relayTeam = c.relayTeam;
        out.entry = c.entry;
        out.age = c.age;
        out.sex = c.sex;
        out.sub = c.sub;
        return out;
    }
    out.age = age.isEmpty() ? QStringLiteral("    ") : age;
    out.sex = out.masters && !gender.isEmpty() ? gender : q.eventSex;
    out.sub = sub;
    return out;
}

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

void SdifLegRounds::add(const QString& prelimOrder, const QString& finalOrder, const QString& sex)
{
    const SdifLegOrders orders = sdifLegOrders(prelimOrder, finalOrder);
    if (orders.prelim == 0 && orders.final == 0 && !orders.finalAtCount)
        return; // not on the relay in either round
    prelims = prelims || orders.prelim > 0;
    finals = finals || orders.final > 0 || orders.finalAtCount;
    sexes << (sex == QLatin1String("M") || sex == QLatin1String("F") ? sex : QStringLiteral("X"));
}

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
    : m_delete(db.prepare(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ? AND \"ROUND\" = ?"))),
      m_insert(db.prepare(QStringLiteral("INSERT INTO relaynames (EVENT, TEAM, LETTER, SUB, SEX, AGE, NAMEE, "
                                         "RELAYID, POSITION, \"ROUND\", AGEE, GENDER) "
                                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")))
{
}

void SdifRelayLegs::clear(qint64 entry, const SdifLegRounds& rounds)
{
    if (rounds.prelims)
        m_delete.execute({entry, QStringLiteral("P")});
    if (rounds.finals)
        m_delete.execute({entry, QStringLiteral("F")});
}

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
