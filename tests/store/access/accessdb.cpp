/*
 * Copies the test meet into the program folder and opens it before each test, then lets tests add
 * event, sequence and team rows straight to that database.
 */
#include "accessdb.h"

#include "support/testmeet.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

void AccessDbTest::SetUp()
{
    ProgramFolderTest::SetUp();
    copyTestMeet(home());
    openTestMeet(home());
    MeetState& meet = meetState();
    // Both names point at one database, so rows added through db() also show to code that reads
    // ReportDatabase.
    meet.ReportDatabase = meet.MeetDatabase;
}

Database& AccessDbTest::db() const
{
    return *meetState().MeetDatabase;
}

void AccessDbTest::addEvent(const QVariantMap& fields) const
{
    Recordset rs = db().openRecordset(QStringLiteral("events"));
    rs.addNew();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        rs.setField(it.key(), it.value());
    rs.update();
}

void AccessDbTest::addSequenceRow(int session, int order, int eventNumber, const QString& fmt) const
{
    // order is an SQL keyword and needs its quotes.
    db().execute(
        QStringLiteral("INSERT INTO allsequences (sequ, \"order\", evnum, fmt, pf) VALUES (?, ?, ?, ?, 'F')"),
        {session, order, eventNumber, fmt});
}

void AccessDbTest::addTeam(const QString& name, const QString& initials, const QString& lsc) const
{
    db().execute(QStringLiteral("INSERT INTO teams (namee, initials, lsc) VALUES (?, ?, ?)"),
                 {name, initials, lsc});
}
