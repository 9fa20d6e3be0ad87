/*
 * Gives the event list tests a known meet to start from and short helpers for SQL on the meet
 * database. SetUp runs before each test; the helpers reach the open database through meetState(),
 * so they work only after it has succeeded.
 */
#include "eventlisttest.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QFile>

void EventListTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.LaneCount = 8;
    s.NoviceUser = 0;
    s.MastersMeet = 0;
    s.MeetTypeCode = 1;
    exec(QStringLiteral("DELETE FROM meet"));
    // The blanks inside the last two values matter: the export test expects 5.00 and 12.50, and
    // the limits 6, 4 and 2, to be read from them.
    exec(QStringLiteral(
             "INSERT INTO meet (NAMEE, HEAD1, START, END, AgeUp, COURSE, LANES, CourseOrder, Surcharges, "
             "EventLimits) VALUES ('Spring Open', 'Hosted by Lakeside', ?, ?, ?, 'Y', 8, 'YSL', ?, ?)"),
         {QStringLiteral("2013-03-05 00:00:00"), QStringLiteral("2014-01-02 00:00:00"),
          QStringLiteral("2012-12-31 00:00:00"), QStringLiteral("5     12.5        "),
          QStringLiteral("4 2 6 ")});
}

QVariant EventListTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void EventListTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

void EventListTest::addEventRow(int number, const QString& sex, int distance, const QString& stroke,
                                const QString& desc, const QString& sub)
{
    // Only a leading G gives sx F, so MIXED is stored with M. A desc of 4 to 6 means rounds P/F:
    // "5" gives P/F, while "1" or text that isn't a number gives F.
    exec(QStringLiteral(
             "INSERT INTO events (eventnum, eventsex, sx, eventdist, strokename, strokecode, IR, AgeGroup, "
             "Low, High, DESC, rounds, lanes, fee, MultiAge, Sub, Course, dbid) "
             "VALUES (?, ?, ?, ?, ?, 'A', 'I', '9-10', '9', '10', ?, ?, '8', '3.00', 'NO', ?, 'Y', -1)"),
         {number, sex, sex.left(1) == QLatin1String("G") ? QStringLiteral("F") : QStringLiteral("M"),
          distance, stroke, desc,
          desc.toInt() >= 4 && desc.toInt() <= 6 ? QStringLiteral("P/F") : QStringLiteral("F"), sub});
}

void EventListTest::addEntry(int event, int athlete)
{
    exec(QStringLiteral("INSERT INTO entries (athleteid, event) VALUES (?, ?)"), {athlete, event});
}

QByteArray EventListTest::databaseBytes()
{
    QFile f(meetState().MeetDatabase->path());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
