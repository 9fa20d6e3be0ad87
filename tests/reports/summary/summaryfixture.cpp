/*
 * Prepares the test meet for the summary report tests and writes the rows those reports read.
 * SetUp empties the tables, then the helpers insert teams, athletes, events, entries, relay legs
 * and sequences straight through SQL, with no checks of their own. The ids that team, athlete and
 * entry return link the rows together, so a team is written before its swimmers and a swimmer
 * before the entries and legs. rowsOf runs one report and hands back what it built.
 */
#include "summaryfixture.h"

void SummaryTest::SetUp()
{
    MeetTest::SetUp();
    // The meet table is not in this list, so a test that wants no meet row has to delete it
    // itself.
    for (const char* t : {"teams", "athletes", "entries", "events", "relaynames", "sequences", "allsequences", "cuts",
                          "hstable", "generic"})
        db().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    meetState().ReportFolder = home();
}

qint32 SummaryTest::team(const QString& name)
{
    // The initials are the first four characters of the name: "Sharks" gives "Shar".
    db().execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS) VALUES (?, ?)"), {name, name.left(4)});
    return qint32(db().lastInsertRowId());
}

qint32 SummaryTest::athlete(const Athlete& a)
{
    // A null dob is stored as null. A date is stored as a date and time, and the invalid QTime()
    // makes that midnight.
    db().execute(QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR, BIRTHDATE, DOB, REG, MI) "
                                "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                 {a.first, a.last, a.sex, a.age, a.club, a.ir, a.birthdate,
                  a.dob.isNull() ? QVariant() : QVariant(QDateTime(a.dob.toDate(), QTime())), a.reg, a.mi});
    return qint32(db().lastInsertRowId());
}

qint32 SummaryTest::swimmer(const QString& first, const QString& last, const QString& sex, const QString& age,
                            qint32 club)
{
    Athlete a;
    a.first = first;
    a.last = last;
    a.sex = sex;
    a.age = age;
    a.club = club;
    return athlete(a);
}

void SummaryTest::event(int number, const QString& sx, const QString& low, const QString& high,
                        const QString& ageGroup, int distance, const QString& stroke, const QString& ir,
                        const QString& eventSex, const QString& sub)
{
    // DESC is an SQL keyword and has to be quoted. New events get '1' there, and a test that needs
    // another format updates the row afterwards.
    db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, SUB, SX, EVENTSEX, AGEGROUP, LOW, HIGH, EVENTDIST, "
                                "shortstroke, IR, \"DESC\") VALUES (?,?,?,?,?,?,?,?,?,?,'1')"),
                 {number, sub, sx, eventSex, ageGroup, low, high, distance, stroke, ir});
}

qint32 SummaryTest::entry(qint32 athleteId, int eventNumber, const QString& seed, const QString& final, int scr,
                          int bonus)
{
    // RI is 'I' here even when the athlete row stands for a relay, so relay entries are changed to
    // 'R' after the insert.
    db().execute(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, FINALTIME, scr, Bonus, RI) "
                                "VALUES (?,?,?,?,?,?,'I')"),
                 {athleteId, eventNumber, seed, final, scr, bonus});
    return qint32(db().lastInsertRowId());
}

void SummaryTest::leg(qint32 relayEntry, qint32 teamId, int eventNumber, int position, qint32 swimmerId,
                      const QString& round)
{
    db().execute(QStringLiteral("INSERT INTO relaynames (RELAYID, TEAM, LETTER, EVENT, POSITION, NAMEE, ROUND) "
                                "VALUES (?,?,'A',?,?,?,?)"),
                 {relayEntry, teamId, eventNumber, position, swimmerId, round});
}

qint16 SummaryTest::sequence(const QString& name, const QList<int>& events)
{
    // MAX over an empty table is null. COALESCE turns that into 0, so the first sequence gets id
    // 1.
    const qint16 sid = qint16(db().scalar(QStringLiteral("SELECT COALESCE(MAX(sid), 0) + 1 FROM sequences")).toInt());
    db().execute(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (?, ?, 1)"), {sid, name});
    int order = 0;
    // The order counts from 1, and each event is written as an 'F' round: {4, 5, 6} gives orders
    // 1, 2 and 3.
    for (int e : events)
        db().execute(QStringLiteral("INSERT INTO allsequences (Sequ, \"ORDER\", evnum, PF) VALUES (?, ?, ?, 'F')"),
                     {sid, ++order, e});
    return sid;
}

void SummaryTest::meetRow(const QVariant& ageUp, const QString& limits, const QString& surcharges)
{
    if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM meet")).toInt() == 0)
        db().execute(QStringLiteral("INSERT INTO meet (NAMEE) VALUES ('Harbor Invitational')"));
    // There is no WHERE, so a call with the defaults also overwrites values that an earlier call
    // wrote.
    db().execute(QStringLiteral("UPDATE meet SET AgeUp = ?, EventLimits = ?, Surcharges = ?"),
                 {ageUp.isNull() ? QVariant() : QVariant(QDateTime(ageUp.toDate(), QTime())), limits, surcharges});
}

QVector<SummaryRow> SummaryTest::rowsOf(int (*report)(const SummaryChoices&, SummaryState&, QVector<SummaryRow>*),
                                        const SummaryChoices& c)
{
    QVector<SummaryRow> rows;
    report(c, m_state, &rows);
    return rows;
}
