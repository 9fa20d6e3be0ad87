/*
 * Puts the meet database into a known state for scoring tests and gives them short SQL helpers.
 * SetUp must run first: it checks that the database is open, and the other methods use
 * MeetDatabase without testing it again. The insert helpers go through exec, and value and column
 * read from that same database.
 */
#include "scoringtest.h"

#include "platform/db/database.h"
#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"

void ScoringTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.MastersMeet = 0;
    s.MeetTypeCode = 1;
    // Leaves exactly one meet row, which setPoolLength relies on, as its UPDATE has no WHERE
    // clause.
    exec(QStringLiteral("DELETE FROM meet"));
    exec(QStringLiteral("INSERT INTO meet (NAMEE, POOLLENGTH) VALUES ('Spring Open', '25 YARDS')"));
    registerScoringWindows();
}

QVariant ScoringTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void ScoringTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QStringList ScoringTest::column(const QString& sql, const QVariantList& params)
{
    QStringList out;
    Recordset rs = meetState().MeetDatabase->openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

void ScoringTest::addEvent(const Event& e)
{
    // The 17 values are bound by position, so both lists must keep the same order. A null separate
    // is stored as SQL NULL.
    exec(QStringLiteral(
             "INSERT INTO events (eventnum, sx, eventsex, IR, LOW, HIGH, agegroup, eventdist, strokename, "
             "shortstroke, COURSE, SUB, Sublow, Subhigh, SubAgeGroup, Separate, combinedwith) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {e.number, e.sx, e.sex, e.ir, e.low, e.high, e.agegroup, e.distance, e.stroke, e.shortStroke,
          e.course, e.sub, e.subLow, e.subHigh, e.subAgeGroup,
          e.separate.isNull() ? QVariant() : QVariant(e.separate), e.combinedWith});
}

void ScoringTest::addTeam(int id, const QString& name, const QString& initials)
{
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (?, ?, ?, 'OH')"),
         {id, name, initials});
}

void ScoringTest::setPoolLength(const QString& pool)
{
    exec(QStringLiteral("UPDATE meet SET POOLLENGTH = ?"), {pool});
}
