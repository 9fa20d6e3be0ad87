/*
 * Builds a small meet in the test database and compares the XML the meet entry syncer makes of it,
 * character for character, with expected text put together from constants and helpers. The base
 * fixture supplies the database and the local peer, SetUp fills in the meet row, and the add
 * helpers put in the event, teams, athletes and entries. The sign of an entry's dbid decides its
 * fate: a negative one is sent, a positive one is already known to the service. The last test goes
 * the other way and applies a reply's errors and id remaps to the same database.
 */
#include "../syncfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "sync/meetentrysyncer.h"
#include "sync/syncflags.h"

#include <QDomDocument>

namespace
{

const QString EntrySyncPath = QStringLiteral("/Corvalen/corvalenMeetEntrySync");
// Blanks and the line break are part of the comparison. The values mirror the row written by
// SetUp: '03/05/2010' goes out as 2010-03-05, and MEETTYPE 1 gives graded 0.
const QString MeetStart = QStringLiteral(
    "<corvalen><Meet dbid=\"12\" name=\"Spring Open\" address=\"1 Pool Rd\"  city=\"Town\" state=\"ST\"  graded=\"0\" "
    "startDate=\"2010-03-05\" endDate=\"2010-03-06\"  courseOrder=\"Y\"        >\n");
// With nothing to send, this follows directly on MeetStart.
const QString End = QStringLiteral("</Meet></corvalen>");

class MeetEntrySyncerTest : public SyncTest
{
protected:
    void SetUp() override
    {
        // The statement below only updates, so the base set-up must have put in the meet row
        // first.
        SyncTest::SetUp();
        db().execute(QStringLiteral("UPDATE meet SET dbid = 12, namee = 'Spring Open', address = '1 Pool Rd', "
                                    "City = 'Town', State = 'ST', MEETTYPE = 1, start = '03/05/2010', "
                                    "\"End\" = '03/06/2010', CourseOrder = 'Y'"));
        syncer.doSetup(&db(), QStringLiteral("a@b.c"), QStringLiteral("pw"), QStringLiteral("SHK"), QStringLiteral("L"), 0);
    }
    // A team, an athlete of it and one entry of event 5 (a timed final in session 2 of day 1).
    void addEntry(int team, const char* initials, const char* teamName, int athlete, int entryDbid,
                  const char* seed = "65.23")
    {
        // The select with NOT EXISTS adds nothing when the team is already there, so a test can
        // call addEntry twice for one team. The dbid is the negated team number: team 2 gets -2.
        // The number is bound three times because the parameters go by position.
        db().execute(QStringLiteral("INSERT INTO teams (teamid, namee, INITIALS, LSC, dbid) SELECT ?, ?, ?, 'PC', -?"
                                    " WHERE NOT EXISTS (SELECT 1 FROM teams WHERE teamid = ?)"),
                     {team, QString::fromLatin1(teamName), QString::fromLatin1(initials), team, team});
        db().execute(QStringLiteral("INSERT INTO athletes (id, first, last, club) VALUES (?, 'A', 'B', ?)"), {athlete, team});
        // The prelim heat and lane are filled although the event is a timed final; they come out
        // as heat="2" and lane="4".
        db().execute(QStringLiteral("INSERT INTO entries (event, athleteid, seedtime, SeedCourse, PrelimHeat, "
                                    "PrelimLane, dbid) VALUES (5, ?, ?, 'Y', 2, 4, ?)"),
                     {athlete, QString::fromLatin1(seed), entryDbid});
    }
    void addEvent()
    {
        db().execute(QStringLiteral("INSERT INTO events (eventnum, dbid, IR, sx, strokecodeBW, eventdist, Low, High, "
                                    "rounds, Sub) VALUES (5, 40, 'I', 'F', 'FR', 50, 9, 10, 'F', '')"));
        db().execute(QStringLiteral("INSERT INTO sequences (sid, day, namee) VALUES (2, 1, 'Morning')"));
        // Ties event 5 to session 2, whose row above supplies day 1. The event's session and day
        // attributes come from these two rows.
        db().execute(QStringLiteral("INSERT INTO allsequences (evnum, sequ, pf, sub) VALUES (5, 2, 'F', '')"));
    }
    // The event's start; `slot` (0 fee, 1 LCMgt ... 6 SCYle) holds `attribute` when given.
    static QString eventText(int slot = -1, const QString& attribute = QString())
    {
        // Seven cells joined by a blank always give six blanks, whether the cells are filled or
        // not. Slot 1 therefore yields one blank, the attribute and five blanks, and an attribute
        // in the wrong place breaks the comparison.
        QStringList cells(7);
        if (slot >= 0)
            cells[slot] = attribute;
        return QStringLiteral("  <Event dbid=\"40\" number=\"5\"  session=\"2\"  day=\"1\" gender=\"F\" relay=\"0\" "
                              "stroke=\"FR\" distance=\"50\" ageLow=\"9\" ageHigh=\"10\" ") +
               cells.join(QLatin1Char(' ')) + QStringLiteral(" > \n");
    }

    MeetEntrySyncer syncer;
};

TEST_F(MeetEntrySyncerTest, TheMeetElementAloneAndInEitherDateOrder)
{
    EXPECT_EQ(syncer.encodeMeet(), MeetStart + End);
    // A day-first meet's typed dates go out as the same days.
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
    // Read month first, these would be 3 May and 3 June, so the unchanged expected text proves
    // that DateFormat is used.
    db().execute(QStringLiteral("UPDATE meet SET start = '05/03/2010', \"End\" = '06/03/2010'"));
    EXPECT_EQ(syncer.encodeMeet(), MeetStart + End);
    // Stored as dates, the format does not matter.
    db().execute(QStringLiteral("UPDATE meet SET start = ?, \"End\" = ?"), {QDate(2010, 3, 5), QDate(2010, 3, 6)});
    // The day-first format is still set here, and the bound QDate values give the same text.
    EXPECT_EQ(syncer.encodeMeet(), MeetStart + End);
    db().execute(QStringLiteral("UPDATE meet SET MEETTYPE = 2"));
    EXPECT_TRUE(syncer.encodeMeet().contains(QStringLiteral(" graded=\"1\" ")));
}

TEST_F(MeetEntrySyncerTest, TeamsAndTheirEntriesInOrderWithTheirEvents)
{
    addEvent();
    // Team 2 goes in before team 1 but is expected after it, so the document does not follow the
    // order of insertion.
    addEntry(2, "UNAT", "Unattached", 21, -3);
    // The name holds the characters that XML must escape, and braces, which must come through
    // unchanged.
    addEntry(1, "DSC", "A&B \"<{7}>'", 11, -4, "9999.55");
    addEntry(1, "DSC", "A&B \"<{7}>'", 12, 50); // known to the service: not sent
    const QString entry3 = QStringLiteral(
        "  <IEntry dbid=\"-3\" SeedTime=\"6523\" SeedCourse=\"Y\" heat=\"2\" lane=\"4\"   ></IEntry></Event>  \n  ");
    const QString entry4 = QStringLiteral(
        "  <IEntry dbid=\"-4\" SeedTime=\"999955\" SeedCourse=\"Y\" heat=\"2\" lane=\"4\"   ></IEntry></Event>  \n  ");
    const QString team1 = QStringLiteral(" <team dbid=\"-1\" name=\"A&amp;B &quot;&lt;{7}&gt;&apos;\"   orgkey1=\"PC\" "
                                         "orgkey2=\"DSC\" unattached=\"0\" > \n   ");
    const QString team2 = QStringLiteral(" <team dbid=\"-2\" name=\"Unattached\"   orgkey1=\"PC\" orgkey2=\"UNAT\" "
                                         "unattached=\"1\" > \n   ");
    const QString doc = syncer.encodeMeet();
    // An event is written again inside each team that has entries in it, and the entry text closes
    // that event itself.
    EXPECT_EQ(doc, MeetStart + team1 + eventText() + entry4 + QStringLiteral("</team>") + team2 + eventText() + entry3 +
                       QStringLiteral("</team>") + End);
    // An exact match would not show that the expected text is well-formed XML; parsing it does.
    QDomDocument parsed;
    EXPECT_TRUE(bool(parsed.setContent(doc))) << doc.toStdString();
}

TEST_F(MeetEntrySyncerTest, TheFirstCutRowGivesItsAttribute)
{
    addEvent();
    addEntry(1, "DSC", "Dolphins", 11, -3);
    struct Case {
        const char* type;
        const char* cut;
        int slot; // -1: no cut attribute
        const char* attribute;
    };
    // 35.5 goes out as 3550 and 61.25 as 6125. Type 7 has no attribute, and a cut of 0 gives none
    // either.
    const Case cases[] = {{"1", "35.5", 6, "SCYle=\"3550\""}, {"6", "61.25", 1, "LCMgt=\"6125\""},
                          {"7", "35.5", -1, ""},                {"2", "0", -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this the row of an earlier case would stay the first one and be read again.
        db().execute(QStringLiteral("DELETE FROM cuts"));
        // Only the first row is read: the second one's SCYgt never shows.
        db().execute(QStringLiteral("INSERT INTO cuts (event, Type, cut) VALUES (5, ?, ?), (5, '2', '40')"),
                     {QString::fromLatin1(c.type), QString::fromLatin1(c.cut)});
        const QString doc = syncer.encodeMeet();
        EXPECT_TRUE(doc.contains(eventText(c.slot, QString::fromLatin1(c.attribute)))) << doc.toStdString();
    }
}

TEST_F(MeetEntrySyncerTest, APrelimFinalEventTakesTheCheckinDayAndSession)
{
    addEvent();
    addEntry(1, "DSC", "Dolphins", 11, -3);
    db().execute(QStringLiteral("INSERT INTO events (eventnum, dbid, rounds, Sub) VALUES (6, 41, 'P', '')"));
    db().execute(QStringLiteral("INSERT INTO sequences (sid, day, namee) VALUES (7, 2, 'Prelims')"));
    // Event 6 is in two sessions, its final in 2 and its prelims in 7. Without check-in flags the
    // prelim row wins, giving session 7 and day 2.
    db().execute(QStringLiteral("INSERT INTO allsequences (evnum, sequ, pf, sub) VALUES (6, 2, 'F', ''), (6, 7, 'P', '')"));
    db().execute(QStringLiteral("INSERT INTO athletes (id, first, last, club) VALUES (12, 'C', 'D', 1)"));
    db().execute(QStringLiteral("INSERT INTO entries (event, athleteid, seedtime, dbid) VALUES (6, 12, '', -4)"));
    struct Case {
        const char* day;
        const char* session;
        const char* prelim; // the prelim/final event's session and day
    };
    // Day 3 with session 4 replaces the event's own values, but a session of 0 counts as not set,
    // and then the day is ignored too.
    const Case cases[] = {{"", "", "session=\"7\"  day=\"2\""}, {"3", "4", "session=\"4\"  day=\"3\""},
                          {"3", "0", "session=\"7\"  day=\"2\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        syncFlags().CheckinDay = QString::fromLatin1(c.day);
        syncFlags().CheckinSession = QString::fromLatin1(c.session);
        const QString doc = syncer.encodeMeet();
        EXPECT_TRUE(doc.contains(QStringLiteral("number=\"6\"  ") + QString::fromLatin1(c.prelim))) << doc.toStdString();
        EXPECT_TRUE(doc.contains(eventText())) << doc.toStdString(); // the timed final keeps its session
        EXPECT_TRUE(doc.contains(QStringLiteral("dbid=\"-4\" SeedTime=\"0\"")));
    }
}

TEST(SyncHundredths, TimesTimesOneHundredInWholeNumbers)
{
    // In binary floating point 0.29 * 100 is 28.999..., so cutting off the fraction would give 28
    // instead of 29; 4.35 has the same trouble. Blanks inside the text are dropped, a trailing
    // letter is ignored and empty text is 0.
    const std::pair<const char*, const char*> cases[] = {
        {"9999.55", "999955"}, {"65.23", "6523"}, {"35.5", "3550"}, {"", "0"}, {" 1 2.3", "1230"}, {"0.29", "29"},
        {"4.35x", "435"},      {"-0.5", "-50"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(syncHundredths(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

TEST_F(MeetEntrySyncerTest, TheReplyGivesItsErrorsAndItsRemapsAreApplied)
{
    addEvent();
    addEntry(1, "DSC", "Dolphins", 11, -3);
    db().execute(QStringLiteral("INSERT INTO events (eventnum, dbid) VALUES (6, -5)"));
    struct Case {
        const char* name;
        QByteArray reply;
        const char* result;
    };
    // The order of the cases matters, since both use one database. The first remaps entry -3 to
    // 90, so the second has no entry left to send. Error messages come back only when the reply
    // has a Team element.
    const Case cases[] = {
        {"failure", "<Corvalen><Team success=\"0\"/><error message=\"one\"/><error message=\"two\"/>"
                    "<REMAP entity=\"Event\" tmpid=\"-5\" dbid=\"812\"/><REMAP entity=\"IEntry\" tmpid=\"-3\" dbid=\"90\"/>"
                    "<REMAP entity=\"Swimmer\" tmpid=\"-11\" dbid=\"7\"/><REMAP entity=\"event\" tmpid=\"x\" dbid=\"1\"/>"
                    "</Corvalen>",
         "one\r\ntwo\r\n"},
        {"no team", "<Corvalen><error message=\"one\"/></Corvalen>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the count at one for each case, and leaves the second post as the only request
        // after the loop.
        peer.clearRequests();
        peer.setAnswer(EntrySyncPath, c.reply);
        EXPECT_EQ(syncer.syncMeetEntry(), QString::fromLatin1(c.result));
        ASSERT_EQ(peer.requests().size(), 1);
        EXPECT_TRUE(peer.requests()[0].body.contains("<IEntry dbid=\"-3\"") ||
                    std::string(c.name) == "no team");
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dbid FROM events WHERE eventnum = 6")).toInt(), 812);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dbid FROM entries WHERE athleteid = 11")).toInt(), 90);
    // addEntry gives the athlete no dbid, which reads as 0; the Swimmer remap must not change
    // that.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dbid FROM athletes WHERE id = 11")).toInt(), 0);
    // The remapped entry is not sent again.
    EXPECT_FALSE(peer.requests()[0].body.contains("<IEntry"));
    // The tag is matched without regard to case here, and a tag with no table gives the text
    // ERROR.
    EXPECT_EQ(MeetEntrySyncer::getTableNameFromTagName(QStringLiteral("MEET")), QStringLiteral("meet"));
    EXPECT_EQ(MeetEntrySyncer::getTableNameFromTagName(QStringLiteral("Swimmer")), QStringLiteral("ERROR"));
}

} // namespace
