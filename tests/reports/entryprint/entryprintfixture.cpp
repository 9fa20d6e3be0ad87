/*
 * Prepares a meet with known contents for the entry printout tests and reads back what a printout
 * leaves behind. SetUp empties the tables, writes one meet row and starts catching previews; the
 * insert helpers then fill the meet database through exec. After a printout has run, rows and
 * count read the separate report database, while pdfText works from the caught reports. Rows are
 * linked by plain ids: athletes name their team, entries their athlete and event, and relay legs
 * the entry id that entry returned.
 */
#include "entryprintfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "store/meetstate.h"

void EntryPrintTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    // A failed fatal assertion returns from SetUp here, so none of the deletes below are tried
    // without an open meet database.
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.ReportFolder = home();
    s.MeetTypeCode = 2;
    s.MastersMeet = 0;
    s.HeatLaneEntry = 0;
    s.PreferredEntry = 0;
    for (const char* t : {"teams", "athletes", "entries", "events", "relaynames", "meet"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // These tables belong to the report database, which exec does not reach, so the statements go
    // to it directly.
    for (const char* t : {"ROSTER", "GENERIC", "hstable"})
        s.ReportDatabase->execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // Must follow the deletes, which also empty the meet table; this leaves exactly one meet row.
    exec(QStringLiteral("INSERT INTO meet (NAMEE, HEAD1, LOCATION) VALUES ('Harbor Invitational', 'Short course', "
                        "'Harbor Pool')"));
    // The previous preview handler is kept so that TearDown can put it back.
    m_oldPreview = catchPrintedReports(printed);
}

void EntryPrintTest::TearDown()
{
    installReportPreview(m_oldPreview);
    MeetTest::TearDown();
}

void EntryPrintTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

void EntryPrintTest::team(int id, const QString& name, const QString& initials, const QVariant& addr1,
                          const QVariant& addr2, const QVariant& city, const QVariant& state, const QVariant& zip)
{
    // Only a null initials string is replaced, so "Harbor" gives "HARB"; an empty but non-null
    // string is stored as given.
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, ADDR1, ADDR2, CITY, STATE, ZIP) VALUES "
                        "(?,?,?,?,?,?,?,?)"),
         {id, name, initials.isNull() ? name.left(4).toUpper() : initials, addr1, addr2, city, state, zip});
}

void EntryPrintTest::athlete(const Athlete& a)
{
    exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, CLUB, SEX, AGE, REG, IR, NICKNAME) VALUES "
                        "(?,?,?,?,?,?,?,?,?)"),
         {a.id, a.first, a.last, a.club, a.sex, a.age, a.reg, a.ir, a.nickname});
}

void EntryPrintTest::swimmer(int id, const QString& first, const QString& last, int club, const QString& sex,
                             const QString& age)
{
    Athlete a;
    a.id = id;
    a.first = first;
    a.last = last;
    a.club = club;
    a.sex = sex;
    a.age = age;
    athlete(a);
}

// Sex and age keep the struct's defaults, "F" and "12", so a relay row carries them too.
void EntryPrintTest::relayTeam(int id, const QString& letter, const QString& teamName, int club)
{
    Athlete a;
    a.id = id;
    a.first = letter;
    a.last = teamName;
    a.club = club;
    a.ir = QStringLiteral("R");
    athlete(a);
}

void EntryPrintTest::event(int number, const QString& stroke, int distance, const QString& low, const QString& high,
                           const QString& ir, const QString& desc, const QString& fee, const QString& sx)
{
    // Any sx other than "F" or "M", including an empty one, becomes MIXED, while SX itself stores
    // the text unchanged.
    const QString eventSex = sx == QLatin1String("F") ? QStringLiteral("GIRLS")
                             : sx == QLatin1String("M") ? QStringLiteral("BOYS")
                                                        : QStringLiteral("MIXED");
    exec(QStringLiteral("INSERT INTO events (EVENTNUM, SUB, SX, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, IR, "
                        "\"DESC\", FEE, COURSE) VALUES (?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"),
         {number, sx, eventSex, low, high, distance, stroke, ir, desc, fee});
}

int EntryPrintTest::entry(int athleteId, int eventNumber, const QString& seed, const QString& ri, int finalHeat,
                          int finalLane)
{
    // A null seed is passed as an invalid QVariant instead of a variant holding a null string; an
    // empty non-null seed stays text.
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, RI, FINALHEAT, FINALLANE) VALUES "
                        "(?,?,?,?,?,?)"),
         {athleteId, eventNumber, seed.isNull() ? QVariant() : QVariant(seed), ri, finalHeat, finalLane});
    // Read straight after the insert, since another insert on this connection would change the
    // value.
    return int(meetState().MeetDatabase->lastInsertRowId());
}

// NAMEE receives the swimmer's athlete id, not a name, and relayEntry is the value entry returned
// for the relay team.
void EntryPrintTest::leg(int relayEntry, int athleteId, int eventNumber, const QString& round, const QString& letter,
                         const QVariant& position)
{
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, EVENT, ROUND, LETTER, POSITION) VALUES "
                        "(?,?,?,?,?,?)"),
         {relayEntry, athleteId, eventNumber, round, letter, position});
}

QVector<QStringList> EntryPrintTest::rows(const QString& table, const QStringList& fields)
{
    QVector<QStringList> out;
    // Table and field names cannot be bound as parameters, so they are joined into the SQL; fields
    // must not be empty.
    Statement st = meetState().ReportDatabase->prepare(QStringLiteral("SELECT ") + fields.join(QLatin1Char(',')) +
                                                       QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    while (st.step()) {
        QStringList r;
        // The marker keeps a Null distinct from an empty string when rows are compared.
        for (int i = 0; i < fields.size(); ++i)
            r << (st.value(i).isNull() ? QStringLiteral("<null>") : st.value(i).toString());
        out << r;
    }
    return out;
}

int EntryPrintTest::count(const QString& table)
{
    return meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

EntryPrintChoices EntryPrintTest::choices(int option1)
{
    // Everything except Option1 stays at the defaults of EntryPrintChoices.
    EntryPrintChoices c;
    c.Option1 = option1;
    return c;
}

QString EntryPrintTest::pdfText()
{
    return lastPrintedPdfText(printed, path(QStringLiteral("report.pdf")));
}
