/*
 * Runs the event functions of the store, for deleting, combining, separating and heading, against
 * rows the tests insert into a meet database. A test fills tables with exec, calls the function
 * with its numbers in qint16 variables, then reads the tables back through count, scalar or list.
 * Answers such as combined, separated and heading come back in variables passed to the call, so
 * the tests give most of them a start value that the right answer would replace. Truth is stored
 * the Visual Basic way, -1 for yes and 0 for no, in the haschanged column as in the answer of
 * IsCombined.
 */
#include "meetdbtest.h"

#include "platform/db/database.h"
#include "store/combinedevents.h"
#include "store/deleteevent.h"
#include "store/eventheader.h"

#include <gtest/gtest.h>

namespace
{

class EventChanges : public MeetDbTest
{
protected:
    // Joins the rows of the inner query into one text, so that one comparison checks values,
    // number and order together. The inner query must name its column v. group_concat skips NULL,
    // and no rows give a NULL that reads as empty text.
    QString list(const QString& sql, const QVariantList& params = {})
    {
        return scalar(QStringLiteral("SELECT group_concat(v, ',') FROM (%1)").arg(sql), params).toString();
    }
};

TEST_F(EventChanges, DeletingAnEventLeavesNothingOfItBehind)
{
    // Event 7 split into a main row and two sub age groups, with everything that hangs on it;
    // event 8 beside it must stay whole.
    exec(QStringLiteral(
        "INSERT INTO events (eventnum, sub, dbid) VALUES (7, '', -12), (7, 'A', 0), (7, 'B', 540), "
        "(8, '', 9)"));
    // Two rows for event 7 and one for event 8, so the counts after the delete are 0 and 1.
    for (const char* table : {"records", "messages", "cuts", "cuts1", "relaynames", "splits"})
        exec(QStringLiteral("INSERT INTO %1 (event) VALUES (7), (7), (8)").arg(QString::fromLatin1(table)));
    exec(QStringLiteral(
        "INSERT INTO allsequences (evnum, ev, sequ) VALUES (7, 'BOYS P', 1), (7, 'BOYS F', 2), "
        "(8, 'GIRLS', 1)"));
    // The event number is written here as text, once with a leading blank; both forms must be
    // found as event 7.
    exec(QStringLiteral("INSERT INTO sequence (event) VALUES (' 7'), ('7'), ('8')"));
    exec(QStringLiteral(
        "INSERT INTO entries (event, ri) VALUES (7, 'I'), (7, 'R'), (7, 'X'), (7, NULL), (8, 'I')"));

    qint16 ev = 7;
    DeleteEvent(ev);

    for (const char* table : {"records", "messages", "cuts", "cuts1", "relaynames", "splits", "entries"}) {
        const QString t = QString::fromLatin1(table);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE event = 7").arg(t)), 0) << table;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE event = 8").arg(t)), 1) << table;
    }
    // This table names the event evnum, not event, so it stays out of the loop above. Two of its
    // three rows belonged to event 7.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM allsequences")), 1);
    EXPECT_EQ(list(QStringLiteral("SELECT event AS v FROM sequence")), QStringLiteral("8"));
    EXPECT_EQ(list(QStringLiteral("SELECT eventnum AS v FROM events")), QStringLiteral("8"));
    // One "Event" row for each event row that had a sync id, provisional or the service's.
    EXPECT_EQ(
        list(QStringLiteral("SELECT Entity || ':' || DID || ':' || OK AS v FROM deletions ORDER BY rowid")),
        QStringLiteral("Event:-12:Y,Event:540:Y"));
    EXPECT_TRUE(prompts->messages().empty());

    // A number that nothing holds changes nothing.
    ev = 31;
    DeleteEvent(ev);
    // Still the two lines logged for event 7.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletions")), 2);
}

TEST_F(EventChanges, DeletingAnEventIsAllOrNothing)
{
    // The event has a sync id, so a finished delete would log it; the zero count of deletions
    // below therefore means something.
    exec(QStringLiteral("INSERT INTO events (eventnum, dbid) VALUES (7, 3)"));
    exec(QStringLiteral("INSERT INTO entries (event, ri) VALUES (7, 'I')"));
    exec(QStringLiteral("DROP TABLE splits")); // the step after entries fails
    qint16 ev = 7;
    EXPECT_ANY_THROW(DeleteEvent(ev));
    // The entry went before the failing step, so finding it again shows that the whole delete was
    // rolled back.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM events")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletions")), 0);
}

TEST_F(EventChanges, CombineAndSeparateRoundTrip)
{
    // Events 5 (boys) and 6 (girls) combined into 5; 21 (mens) and 22 (womens) combined into 21.
    exec(
        QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, cevent, combinedwith, haschanged) VALUES "
                       "(5, 'MIXED', 'X', 'BOYS', '6', 0), (6, 'MIXED', 'X', 'GIRLS', '0', 0), "
                       "(21, 'MIXED', 'X', 'MENS', '22', 0), (22, 'MIXED', 'X', 'WOMENS', ' ', 0), "
                       "(30, 'GIRLS', 'F', ' ', '0', 0)"));
    exec(QStringLiteral("INSERT INTO entries (event, CombineEvent, haschanged) VALUES "
                        "(5, ' ', 0), (5, '6', 0), (5, '6', 0), (21, '22', 0), (21, ' ', 0)"));
    exec(
        QStringLiteral("INSERT INTO allsequences (evnum, ev, sequ) VALUES "
                       "(6, 'MIXED  9-10 100 FREE ', 1), (6, 'MIXED 9-10 100 FREE', 2), (5, 'OPEN 9-10', 1), "
                       "(22, 'MIXED OPEN 50 FLY', 1), (21, 'MIXED OPEN 50 FLY', 1)"));

    qint16 combined = 0;
    qint16 ev = 6;
    IsCombined(ev, combined);
    EXPECT_EQ(combined, -1); // named in event 5's combinedwith
    ev = 30;
    IsCombined(ev, combined);
    EXPECT_EQ(combined, 0);
    ev = 0;
    IsCombined(ev, combined);
    EXPECT_EQ(combined, -1);
    AnyCombined(combined);
    EXPECT_EQ(combined, -1);

    // separated starts at 7, which is neither of the answers 0 and 1, so a call that sets nothing
    // would show.
    qint16 a = 5, b = 6, separated = 7;
    // CombineEvent tells where an entry came from. Of the three entries in event 5, the two marked
    // '6' go back to event 6 and the one with a blank mark stays, which gives 5,6,6; the entries
    // of event 21 are not touched.
    SeparateEvents(a, b, separated);
    EXPECT_EQ(separated, 1);
    EXPECT_EQ(list(QStringLiteral("SELECT event AS v FROM entries ORDER BY EID")),
              QStringLiteral("5,6,6,21,21"));
    // One entry that stayed and two that moved, all with the mark blank.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE event IN (5, 6) AND CombineEvent = ' '")),
        3);
    // Only the moved entries are expected to be flagged as changed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE event = 6 AND haschanged = -1")), 2);
    // The sex comes back from the word saved in cevent: BOYS gives BOYS and M, GIRLS gives GIRLS
    // and F. Then cevent is blank, combinedwith is '0' and both rows are flagged -1.
    EXPECT_EQ(
        list(QStringLiteral("SELECT eventsex || '/' || sx || '/' || cevent || '/' || combinedwith || '/' || "
                            "haschanged AS v FROM events WHERE eventnum IN (5, 6) ORDER BY eventnum")),
        QStringLiteral("BOYS/M/ /0/-1,GIRLS/F/ /0/-1"));
    // Every round of event 6 gets its sex word back; a line beginning otherwise stays.
    EXPECT_EQ(list(QStringLiteral("SELECT ev AS v FROM allsequences WHERE evnum IN (5, 6) ORDER BY rowid")),
              QStringLiteral("GIRLS 9-10 100 FREE,GIRLS 9-10 100 FREE,OPEN 9-10"));

    // The second pair covers the adult words, and a partner whose combinedwith is blank instead of
    // '0'.
    a = 21;
    b = 22;
    SeparateEvents(a, b, separated);
    EXPECT_EQ(separated, 1);
    EXPECT_EQ(list(QStringLiteral("SELECT eventsex || '/' || sx AS v FROM events WHERE eventnum IN (21, 22) "
                                  "ORDER BY eventnum")),
              QStringLiteral("MENS/M,WOMENS/F"));
    EXPECT_EQ(list(QStringLiteral("SELECT ev AS v FROM allsequences WHERE evnum IN (21, 22) ORDER BY evnum")),
              QStringLiteral("MENS OPEN 50 FLY,WOMENS OPEN 50 FLY"));

    // Both pairs are apart now, so the general question and the one for event 6 both change from
    // -1 to 0.
    AnyCombined(combined);
    EXPECT_EQ(combined, 0);
    ev = 6;
    IsCombined(ev, combined);
    EXPECT_EQ(combined, 0);

    // Separating again finds nothing to move.
    a = 5;
    b = 6;
    // No entry carries a mark any more, so the answer goes from 1 to 0.
    SeparateEvents(a, b, separated);
    EXPECT_EQ(separated, 0);
}

TEST_F(EventChanges, SeparatingAShortSavedWordOnlyClearsTheMarks)
{
    // Neither MEN nor MIXED is one of the four words restored above (BOYS, GIRLS, MENS, WOMENS),
    // so there is no sex to give back.
    exec(QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, cevent, combinedwith) VALUES "
                        "(3, 'MIXED', 'X', 'MEN', '4'), (4, 'MIXED', 'X', 'MIXED', '0')"));
    exec(QStringLiteral("INSERT INTO allsequences (evnum, ev) VALUES (3, 'MIXED OPEN 50 FREE')"));
    qint16 a = 3, b = 4, separated = 9;
    SeparateEvents(a, b, separated);
    EXPECT_EQ(separated, 0);
    // The marks are cleared all the same, while eventsex and sx keep MIXED and X.
    EXPECT_EQ(list(QStringLiteral("SELECT eventsex || '/' || sx || '/' || cevent || '/' || combinedwith AS v "
                                  "FROM events ORDER BY eventnum")),
              QStringLiteral("MIXED/X/ /0,MIXED/X/ /0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ev FROM allsequences")).toString(),
              QStringLiteral("MIXED OPEN 50 FREE"));
}

TEST_F(EventChanges, HeadingOfADivingEventAndOfAMissingOne)
{
    // Sub B is inserted before sub A, yet the heading expected below is that of A, so insertion
    // order must not decide which row is used.
    exec(QStringLiteral(
        "INSERT INTO events (eventnum, sub, eventsex, AgeGroup, eventdist, Course, strokename, "
        "ShortStroke) VALUES "
        "(14, 'B', 'BOYS', '13-14', 3, 'Y', '3M DIVING', '3M Div.'), "
        "(14, 'A', 'GIRLS', '13-14', 1, 'Y', '1M Diving', '1M Div.'), "
        "(15, '', NULL, NULL, NULL, NULL, NULL, NULL)"));
    qint16 ev = 14;
    QString heading = QStringLiteral("before");
    EventHeader(ev, heading);
    // The number fills six columns, "14" and four blanks. The course is Y, but a diving distance
    // is shown in metres, hence 1M.
    EXPECT_EQ(heading, QStringLiteral("14    GIRLS 13-14 1M 1M Div."));

    ev = 15; // empty fields read as empty text
    EventHeader(ev, heading);
    // Six blanks follow the 15: four pad the number, and one each follows the empty sex and the
    // empty age group. The empty distance reads as 0, the empty course as Y, and the blank before
    // the missing stroke stays.
    EXPECT_EQ(heading, QStringLiteral("15      0Y "));

    // An event that does not exist must leave the caller's text alone, not empty it.
    ev = 99;
    heading = QStringLiteral("kept as it was");
    EventHeader(ev, heading);
    EXPECT_EQ(heading, QStringLiteral("kept as it was"));
}

} // namespace
