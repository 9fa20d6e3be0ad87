/*
 * Builds the small meet that the relay tests run on, and the helpers that store relays, drive the
 * two relay dialogs and read the outcome back from grids and tables. SetUp() resets the shared
 * meet state and screen memory and refills the tables, so a test starts from the same data
 * whatever ran before it. Tests then add relays and legs directly in the database and pass a
 * script to openScreen() or runRelays(), which runs it while the dialog is up.
 */
#include "test_relays.h"

#include "app/ui/areawindows.h"
#include "entries/ui/frmrnames.h"
#include "platform/db/database.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

void RelaysTest::SetUp()
{
    MeetTest::SetUp();
    registerAreaWindows();
    // The view points into this fixture object, which ends with the test, so TearDown() must put
    // the earlier one back. It is saved before the ASSERT below because TearDown() also runs when
    // SetUp() fails there.
    m_previousView = installResultsScreenView(&m_results);
    // The memory outlives a screen; without the reset, one test's choices could reach the next.
    relayScreenMemory() = RelayScreenMemory();
    MeetState& s = meetState();
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.MeetTypeCode = 1;
    s.MastersMeet = 0;
    s.HeatLaneEntry = 0;
    s.PreferredEntry = 0;
    s.DateFormat = QStringLiteral("mm/dd/yyyy");
    for (const char* table : {"teams", "athletes", "entries", "events", "relaynames", "deletions"})
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    exec(QStringLiteral("DELETE FROM meet"));
    exec(QStringLiteral(
        "INSERT INTO meet (NAMEE, COURSE, MEETTYPE, TIMEHEAT, AGEUP, START) VALUES ('Relays', 'Y', 1, "
        "'1', '2024-12-31 00:00:00', '2024-06-01 00:00:00')"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, DBID) VALUES (1, 'Aqua', 'AQ', 0), "
                        "(2, 'Barracuda', 'BAR', 0), (3, ' UNAT ', 'UNAT', 0)"));
    // CLUB 1 and IR 'I' are fixed here: these are swimmers of Aqua. Relay teams share the table
    // with IR 'R', see addRelay().
    const QString athlete =
        QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, MI, SEX, AGE, SCHOOLYR, CLUB, "
                       "IR, DBID) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 'I', ?)");
    exec(athlete, {21, "Ann", "Adams", "", "F", "11", "10", -4});
    exec(athlete, {22, "Beth", "Baker", "K", "F", "12", "11", 301});
    exec(athlete, {23, "Cara", "Cole", "", "F", "10", "9", 0});
    exec(athlete, {24, "Dana", "Dunn", "", "F", "9", "12", 0});
    exec(athlete, {25, "Ed", "Evans", "", "M", "11", "10", 0});
    const QString event =
        QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, "
                       "STROKENAME, \"DESC\", SUB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
    // Event 5 has two rows that differ in LOW and HIGH alone; the multi-age tests turn them into
    // sub-events A and B.
    exec(event, {5, "GIRLS", "F", "R", "11", "12", 200, "Freestyle Relay", "2"});
    exec(event, {5, "GIRLS", "F", "R", "13", "14", 200, "Freestyle Relay", "2"});
    exec(event, {6, "BOYS", "M", "R", "15", "109", 400, " Medley Relay ", "1"});
    exec(event, {7, "GIRLS", "F", "R", "0", "10", 100, "Freestyle Relay", "4"});
    exec(event, {12, "GIRLS", "F", "I", "11", "12", 50, "Freestyle", "1"});
}

void RelaysTest::TearDown()
{
    installResultsScreenView(m_previousView);
    MeetTest::TearDown();
}

void RelaysTest::exec(const QString& sql, const QVariantList& params)
{
    meetDatabase().execute(sql, params);
}

QVariant RelaysTest::value(const QString& sql, const QVariantList& params)
{
    return meetDatabase().scalar(sql, params);
}

// A relay takes two rows: an athletes row with IR 'R', the letter as FIRST and the team's name as
// LAST, and an entries row that points to it. The seed time starts as NT (9999.55). An empty age
// is stored as NULL.
int RelaysTest::addRelay(int team, const QString& letter, int event, const QString& sex, int dbid,
                         const QString& age)
{
    const QString teamName =
        value(QStringLiteral("SELECT NAMEE FROM teams WHERE TEAMID = ?"), {team}).toString();
    exec(QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, CLUB, IR, AGE) VALUES (?, ?, ?, ?, 'R', ?)"),
         {letter, teamName, sex, team, age.isEmpty() ? QVariant() : QVariant(age)});
    // Read before the next INSERT, which replaces the last row id with that of the entry.
    const int athlete = int(meetDatabase().lastInsertRowId());
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, EXHIBITION, DBID) "
                        "VALUES (?, ?, 'R', '9999.55', 'Y', 0, ?)"),
         {athlete, event, dbid});
    return int(meetDatabase().lastInsertRowId());
}

// Nothing here compares event, team and letter with the entry, so the caller must pass the values
// used for addRelay().
void RelaysTest::addLeg(int eid, int event, int team, const QString& letter, const QString& round,
                        int position, int athlete, const QString& sub)
{
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, EVENT, TEAM, LETTER, ROUND, POSITION, NAMEE, SUB) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {eid, event, team, letter, round, position, athlete, sub});
}

QStringList RelaysTest::legs(int eid, const QString& round)
{
    QStringList out;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT POSITION, NAMEE FROM relaynames WHERE RELAYID = ? AND ROUND = ? ORDER BY POSITION"),
        {eid, round});
    for (; !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1:%2").arg(rs.field(0).toInt()).arg(rs.field(1).toInt());
    return out;
}

void RelaysTest::openScreen(const std::function<void()>& script)
{
    // The handler is set before the open call, because the script has to run while the modal
    // screen holds that call.
    onModal(QStringLiteral("EnterRelays"), [&](QWidget*) { script(); });
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("mnurelayentries"), QStringLiteral("Rela&y Entries")));
}

QStringList RelaysTest::column(const QString& name, int col)
{
    QStringList out;
    // A grid that isn't found gives an empty list, the same as a grid without rows.
    if (Grid* g = grid(name))
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->text(r, col).trimmed();
    return out;
}

// Rows keep their number, counted from 1, so gaps stay visible: a finals leg in the second row
// alone gives "2 |Dunn, Dana".
QStringList RelaysTest::legRows(const QString& gridName)
{
    QStringList out;
    if (Grid* g = grid(gridName))
        for (int r = 0; r < g->rowCount(); ++r) {
            const QString p = g->text(r, 1).trimmed();
            const QString f = g->text(r, 3).trimmed();
            if (!p.isEmpty() || !f.isEmpty())
                out << QStringLiteral("%1 %2|%3").arg(r + 1).arg(p, f);
        }
    return out;
}

RelaysTest::NamesResult RelaysTest::runRelays(int team, int event, const QString& letter, int eid,
                                              const std::function<void()>& script, qint16 heat, qint16 lane,
                                              const QString& sex)
{
    onModal(QStringLiteral("frmRnames"), [&](QWidget*) { script(); });
    qint32 teamId = team;
    qint16 ev = qint16(event);
    QString l = letter;
    QString s = sex;
    QString description = QStringLiteral("GIRLS 200 Freestyle Relay");
    QVariant teamName = value(QStringLiteral("SELECT NAMEE FROM teams WHERE TEAMID = ?"), {team});
    qint32 id = eid;
    QString round = QStringLiteral("F");
    // relays() reports through prevNext and fl, which start at -1; a 0 after the call was
    // therefore written by the dialog.
    NamesResult r;
    QString age;
    QString mastersSex;
    qint32 eidd = eid;
    relays(teamId, ev, l, s, description, teamName, id, round, r.prevNext, age, mastersSex, heat, lane, eidd,
           r.fl);
    return r;
}
