/*
 * Prepares the database state that the reference tests start from and gives them short ways to
 * write and read it. SetUp has to run first, because the helpers go straight through the
 * MeetDatabase pointer without checking it. Writes pass through exec and reads through value or
 * rows, so a test can compare stored data with plain strings.
 */
#include "referencetest.h"

#include "platform/db/database.h"
#include "reference/ui/referencewindows.h"
#include "store/meetstate.h"

void ReferenceTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so the helpers
    // are not reached with a null pointer.
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.NoviceUser = 0;
    // Emptying the table first leaves one meet row, whatever the base class put there.
    exec(QStringLiteral("DELETE FROM meet"));
    exec(QStringLiteral("INSERT INTO meet (NAMEE, HEAD1, START, END, COURSE, LANES, VERSION) "
                        "VALUES ('Spring Open', 'Hosted by Lakeside', ?, ?, 'Y', 8, '1.2105')"),
         {QStringLiteral("2013-03-05 00:00:00"), QStringLiteral("2013-03-06 00:00:00")});
    registerReferenceWindows();
}

QVariant ReferenceTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void ReferenceTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

// An empty string field leaves nothing between its bars, so it stays distinct from Null and from a
// single space.
QStringList ReferenceTest::rows(const QString& sql, const QVariantList& params)
{
    QStringList out;
    Recordset rs = meetState().MeetDatabase->openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << (rs.field(i).isNull() ? QStringLiteral("~") : rs.field(i).toString());
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

void ReferenceTest::addEvent(int number, const QString& sub, const QString& ir, const QString& stroke)
{
    // The sub argument sets three columns together: "A" stores YES, A and 9-10, while an empty one
    // stores NO and two blanks. ShortStroke is the first four letters, FREE for FREESTYLE.
    exec(QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, eventdist, strokename, ShortStroke, strokecode, "
                        "IR, AgeGroup, Low, High, DESC, rounds, lanes, MultiAge, Sub, subagegroup, Course, dbid) "
                        "VALUES (?, 'GIRLS', 'F', 50, ?, ?, 'A', ?, '9-10', '9', '10', '1', 'F', '8', ?, ?, ?, "
                        "'Y', -1)"),
         {number, stroke, stroke.left(4), ir, sub.isEmpty() ? QStringLiteral("NO") : QStringLiteral("YES"), sub,
          sub.isEmpty() ? QString() : QStringLiteral("9-10")});
}

void ReferenceTest::addFourEventRows()
{
    addEvent(1);
    addEvent(2);
    addEvent(3, QStringLiteral("A"));
    addEvent(3, QStringLiteral("B"));
}
