/*
 * Opens the test meet and gives the session tests short SQL helpers, which all work on the one
 * open meet database.
 */
#include "sessiontest.h"

#include "platform/db/database.h"
#include "store/meetstate.h"


void SessionTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    // A fatal failure in SetUp keeps the test body from running, so db() can dereference the
    // handle without a check of its own.
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
}

Database& SessionTest::db() const
{
    return *meetState().MeetDatabase;
}

QVariant SessionTest::scalar(const QString& sql, const QVariantList& params) const
{
    return db().scalar(sql, params);
}

void SessionTest::addEvent(int number, const QString& sex, const QString& ageGroup, int dist,
                           const QString& stroke, const QString& rounds, const QString& low,
                           const QString& high, const QString& sub, int dbid) const
{
    // The stroke fills both shortstroke and strokename, and "desc" becomes 4 for P/F and 1 for any
    // other rounds.
    db().execute(
        QStringLiteral("INSERT INTO events (eventnum, eventsex, agegroup, eventdist, shortstroke, "
                       "strokename, ir, rounds, low, high, sub, multiage, \"desc\", dbid, haschanged) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'I', ?, ?, ?, ?, 'NO', ?, ?, 0)"),
        {number, sex, ageGroup, dist, stroke, stroke, rounds, low, high, sub,
         rounds == QLatin1String("P/F") ? QStringLiteral("4") : QStringLiteral("1"), dbid});
}

QStringList SessionTest::rows(const QString& sql, const QVariantList& params) const
{
    QStringList out;
    Recordset rs = db().openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int c = 0; c < rs.fieldCount(); ++c)
            cols << rs.field(c).toString();
        // An empty column keeps its separator, so the position of a value in the text still tells
        // its column.
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}
