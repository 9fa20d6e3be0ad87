/*
 * Builds a small meet in the fixture's database, runs the sync encoders over it and compares the
 * XML text they return, either whole or by fragments. Most cases follow one path: helpers insert
 * teams, athletes, events and entries, plain SQL puts the columns under test in place, and the
 * encoder reads the tables again. Encoding the whole meet also writes: it removes deletions that
 * have no service id and reports which local rows went out, so the tests check tables and reported
 * sets as well as text. One test goes through the syncer, from a check-in answer to the posted
 * document.
 */
#include "meetsyncfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "sync/meetsyncer.h"
#include "sync/synccheckin.h"
#include "sync/syncencode.h"

#include <QDomDocument>

namespace
{

// Puts short names on the encoder calls so that a case reads as data, call and expectation. The
// rows come from the inherited helpers, and encoders and SQL share the same db(), so a change made
// by set() is seen by the next encode.
class SyncEncodeTest : public MeetSyncTest
{
protected:
    // Encodes the whole meet and keeps only the text. The call changes the deletions table as a
    // side effect, and the record of sent rows is lost, so tests that need that record call
    // encodeMeet themselves.
    QString body() { return encodeMeet(db()).body; }
    // The element of one entry, alone.
    QString entryText(qint64 eid) { return encodeEntry(db(), eid); }
    // Runs one statement at once. Values go in through params in the order of the question marks,
    // while the case tables further down paste whole assignments into the SQL text instead.
    void set(const QString& sql, const QVariantList& params = {}) { db().execute(sql, params); }
};

// Fixes the full text of a first sync, spaces and line ends included, so a change to the layout of
// an element shows up here even where the XML would mean the same. The meet holds one individual
// and one relay event, which brings both kinds of entry, splits, points, a standard and a sponsor
// into one document.
TEST_F(SyncEncodeTest, AFirstSyncBodyIsWrittenCharacterForCharacter)
{
    set(QStringLiteral("INSERT INTO deletions (Entity, DID, OK) VALUES ('IEntry', 12, 'Y'), ('Swimmer', -3, 'Y')"));
    // The last argument is the service id. A negative one marks a row the service does not know
    // yet. Ids are separate for each kind of row: team, swimmer, session and event all go out as
    // -1 here without a clash.
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), -1);
    // The apostrophe in the last name tests escaping: it has to appear as &apos; in the expected
    // text.
    const qint64 sean = addSwimmer(team, QStringLiteral("Sean"), QStringLiteral("O'Neil"), -1);
    // Ann, Bo and Cy already have positive ids and no changes, so the body holds no Swimmer
    // element for them. They appear only as ids 101 to 103 in the relay.
    const qint64 ann = addSwimmer(team, QStringLiteral("Ann"), QStringLiteral("Lee"), 101);
    const qint64 bo = addSwimmer(team, QStringLiteral("Bo"), QStringLiteral("Lee"), 102);
    const qint64 cy = addSwimmer(team, QStringLiteral("Cy"), QStringLiteral("Lee"), 103);
    set(QStringLiteral("INSERT INTO sequences (SID, DAY, START, AmPm, NAMEE, \"BETWEEN\", BETWEENevents, ExtraBack, "
                       "MaxInd, MaxRel, MaxComb, DBID, haschanged) "
                       "VALUES (1, 1, '0230', 'P', 'Session 1', 30, 60, 120, 3, 2, 5, -1, 0)"));
    addEvent(1, -1);
    set(QStringLiteral("INSERT INTO cuts (event, CUT, TYPE, Sub) VALUES (1, '65.49', '1', '')"));
    set(QStringLiteral("INSERT INTO messages (event, MESSAGE1) VALUES (1, 'Fish & Chips')"));
    // The last argument is the final time, so 65.43 becomes time="6543" in the result. The seed
    // time 6610 in the expected text is not set in this test; it comes from the helper.
    const qint64 entry = addEntry(sean, 1, -1, QStringLiteral("65.43"));
    set(QStringLiteral("UPDATE entries SET FinalHeat = 1, FinalLane = 4, FinalPlace = 1, finalpoints = '20', "
                       "FinalResultDBID = -1 WHERE EID = ?"),
        {entry});
    // Splits are running times, numbered from 1. The second equals the final time, and the two go
    // out as "3120,6543".
    addSplit(1, sean, QStringLiteral("F"), 1, QStringLiteral("31.20"));
    addSplit(1, sean, QStringLiteral("F"), 2, QStringLiteral("65.43"));
    addEvent(2, -2, QStringLiteral("R"), 200);
    // A relay entry points to a relay team where an individual entry points to a swimmer, and its
    // splits below are stored under that relay team too.
    const qint64 relayTeam = addRelayTeam(team, QStringLiteral("A"));
    const qint64 relay = addEntry(relayTeam, 2, -2, QStringLiteral("128.50"));
    set(QStringLiteral("UPDATE entries SET FinalHeat = 1, FinalLane = 3, FinalPlace = 1, finalpoints = '40', "
                       "FinalResultDBID = -2, ri = 'R' WHERE EID = ?"),
        {relay});
    int position = 0;
    // Sean swims first and is new, so his leg goes out with the negative id -1 and the others with
    // 101, 102 and 103. Positions start at 1, and a leg at position 0 would suppress the swimmer
    // lines, as the relay cases show.
    for (qint64 leg : {sean, ann, bo, cy})
        addLeg(relay, leg, ++position, QStringLiteral("F"), 2);
    // Running times again: the first, 30.10, is also the lead-off time, because four splits over
    // four legs give one split per leg. It appears twice in the expected result, as leadLeg="3010"
    // and as the first of the splits.
    const char* legSplits[] = {"30.10", "62.00", "95.50", "128.50"};
    for (int i = 0; i < 4; ++i)
        addSplit(2, relayTeam, QStringLiteral("F"), i + 1, QString::fromLatin1(legSplits[i]));

    // Double spaces, blanks before line ends and the order of the attributes are part of the
    // comparison. The gap after entryFee is wider where standards or a sponsor are left out, as
    // the second event shows.
    const QString expected = QStringLiteral(
        "\n"
        "          <DELETE dbid=\"12\" entity=\"IEntry\" meet_dbid=\"-1\" /> \n   "
        "\n"
        "<Meet dbid=\"-1\" name=\"Harbor Invitational\" address=\" \"  city=\"Newport\" state=\"RI\"  graded=\"0\" "
        "startDate=\"2026-03-14\" endDate=\"2026-03-15\" ageUpDate=\"2026-03-14\" courseOrder=\"YSL\"         "
        "enforceQtimes=\"0\" relayCourseConversion=\"0\" miniQtimeForNonConform=\"0\"  > \n"
        " <Team dbid=\"-1\" name=\"Harbor Sharks\" city=\"Newport\" state=\"RI\" orgKey1=\"NE\" orgKey2=\"HS\" "
        "unattached=\"0\" > \n   "
        "     <Swimmer dbid=\"-1\" dob=\"2005-03-09\" gender=\"M\" firstName=\"Sean\" lastName=\"O&apos;Neil\" "
        "middleName=\" \" orgSwimmerID=\"030905SEAO\" /> \n "
        "</Team>\n"
        "     <Session dbid=\"-1\" name=\"Session 1\" dayNo=\"1\" sessionNo=\"1\" startTime=\"14:30\" "
        "secsBtHeats=\"30\" secsBtEvents=\"60\" secsBfBackstroke=\"120\" maxInd=\"3\" maxRel=\"2\" maxComb=\"5\" /> \n "
        "<Event dbid=\"-1\" number=\"1\"  session=\"1\" course=\"Y\" day=\"1\" gender=\"M\" relay=\"0\" stroke=\"Fr\" "
        "distance=\"100\" ageLow=\"11\" ageHigh=\"12\" entryFee=\"5.00\"      SCYle=\"6549\" "
        "sponsor=\"Fish &amp; Chips\" combinedWithDBID=\"0\" > \n"
        "          <IEntry dbid=\"-1\" swimmerID=\"-1\" seedTime=\"6610\" seedCourse=\"Y\" heat=\"1\" lane=\"4\" "
        "finalsHeat=\"-1\" finalsLane=\"-1\" bonus=\"0\" teamID=\"-1\" exhibition=\"0\" >    \n"
        "               <Result progression=\"F\" time=\"6543\" splits=\"3120,6543\" swimmerIDs=\"-1\" rank=\"1\" "
        "points=\"20.00\" course=\"Y\" dbid=\"-1\" />  \n"
        "          </IEntry>\n"
        "</Event>\n"
        "<Event dbid=\"-2\" number=\"2\"  session=\"1\" course=\"Y\" day=\"1\" gender=\"M\" relay=\"1\" stroke=\"Fr\" "
        "distance=\"200\" ageLow=\"11\" ageHigh=\"12\" entryFee=\"5.00\"        combinedWithDBID=\"0\" > \n"
        "     <REntry dbid=\"-2\" teamName=\"A\" seedTime=\"6610\" seedCourse=\"Y\" heat=\"1\" lane=\"3\" "
        "finalsHeat=\"-1\" finalsLane=\"-1\" teamID=\"-1\"  >    \n"
        " <RSwimmer swimmerID=\"-1\" position=\"1\"   />  \n"
        " <RSwimmer swimmerID=\"101\" position=\"2\"   />  \n"
        " <RSwimmer swimmerID=\"102\" position=\"3\"   />  \n"
        " <RSwimmer swimmerID=\"103\" position=\"4\"   />  \n"
        "               <Result progression=\"F\" time=\"12850\" leadLeg=\"3010\" splits=\"3010,6200,9550,12850\" "
        "swimmerIDs=\"-1,101,102,103\" rank=\"1\" points=\"40.00\" course=\"Y\" dbid=\"-2\"  />  \n"
        "     </REntry>\n"
        "</Event>\n"
        "</Meet>\n");
    // Encoded once and kept, because the checks below need the text, the sent rows and the state
    // of the deletions table from the same run.
    const MeetDocument doc = encodeMeet(db());
    EXPECT_EQ(doc.body.toStdString(), expected.toStdString());
    // The deletion without a service id is gone; the sent one waits for the reply.
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(DID) FROM deletions")).toString(), QStringLiteral("12"));
    // One of the two deletions was sent: DID 12 is counted, while -3 was dropped from the table
    // without being reported.
    EXPECT_EQ(doc.sent.deletions.size(), 1);
    // The sets hold local row ids, not service ids. That keeps the rows apart even though new rows
    // carry negative placeholders.
    EXPECT_EQ(doc.sent.entries, (QSet<qint64>{entry, relay}));
    // Only Sean had a Swimmer element. The other relay swimmers were merely referred to, so they
    // do not count as sent.
    EXPECT_EQ(doc.sent.athletes, (QSet<qint64>{sean}));
}

// Checks which rows are chosen rather than how they are written. A row goes out when it is new or
// changed and its data is complete; a container such as an event can still go out when its
// children are held back.
TEST_F(SyncEncodeTest, OnlyNewOrChangedRowsWithCompleteDataAreSelected)
{
    // A known team with one known swimmer and no changes: nothing of it may appear in the body.
    const qint64 known = addTeam(QStringLiteral("Known Team"), 57, QStringLiteral("KT"));
    addSwimmer(known, QStringLiteral("Quiet"), QStringLiteral("Swimmer"), 300);
    const qint64 fresh = addTeam(QStringLiteral("New Team"), -2, QStringLiteral("NT"));
    // The registration "12" is too short, which keeps this new swimmer out of the document even
    // though the negative id alone would select the row.
    const qint64 shortReg =
        addSwimmer(fresh, QStringLiteral("Short"), QStringLiteral("Reg"), -5, true, QStringLiteral("12"));
    addEvent(3, 44);
    // The entry is new as well, but it belongs to the left-out swimmer and has to stay behind with
    // her: sent alone, it would refer to a swimmer missing from the document. Its event, id 44, is
    // still written.
    const qint64 entry = addEntry(shortReg, 3, -9, QStringLiteral("61.00"));
    set(QStringLiteral("INSERT INTO sequences (SID, DAY, START, AmPm, DBID, haschanged) VALUES (2, 999, '0800', 'A', "
                       "-4, -1)"));
    // An entry moved into event 4 from event 5: event 4 goes out with no child.
    addEvent(4, 45);
    // The counterpart of event 4: the same kind of row, without entries, so no Event element is
    // expected for id 46.
    addEvent(5, 46);
    const qint64 quietAthlete = addSwimmer(known, QStringLiteral("Moved"), QStringLiteral("Swimmer"), 301);
    set(QStringLiteral("INSERT INTO entries (AthleteID, event, combineevent, dbid, haschanged, subb) "
                       "VALUES (?, 4, '4', 77, 0, '')"),
        {quietAthlete});

    // One encode serves all the cases below; they only search its text.
    const MeetDocument doc = encodeMeet(db());
    const QString& b = doc.body;
    // A piece of text and whether it must occur. The absent cases matter as much as the present
    // ones, since a row selected by mistake would otherwise go unnoticed.
    struct Case {
        const char* what;
        QString text;
        bool present;
    };
    const Case cases[] = {
        {"known team without changes", QStringLiteral("<Team dbid=\"57\""), false},
        {"new team, full tag and end", QStringLiteral("name=\"New Team\""), true},
        {"short registration: no swimmer", QStringLiteral("<Swimmer"), false},
        {"short registration: no entry", QStringLiteral("<IEntry"), false},
        {"event of the left-out entry", QStringLiteral("<Event dbid=\"44\""), true},
        {"deleted session", QStringLiteral("<Session"), false},
        {"event with moved entries", QStringLiteral("<Event dbid=\"45\""), true},
        {"event without changes", QStringLiteral("<Event dbid=\"46\""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.contains(c.text), c.present) << c.what;
    // The new team's only swimmer is held back, so the end tag follows the start tag directly. The
    // team is still written in full.
    EXPECT_TRUE(b.contains(QStringLiteral("unattached=\"0\" > \n   </Team>\n")));
    // The event with moved entries ends right after its tag.
    const qsizetype at = b.indexOf(QStringLiteral("<Event dbid=\"45\""));
    // Skips to the character after the line end of the event's tag. An entry element in between,
    // such as the unchanged entry 77, would make the check fail.
    EXPECT_TRUE(b.mid(b.indexOf(QLatin1Char('\n'), at) + 1).startsWith(QStringLiteral("</Event>")));
    // The sent sets have to agree with the body. A row listed here without having been written
    // would be taken as delivered.
    EXPECT_FALSE(doc.sent.entries.contains(entry));
    EXPECT_FALSE(doc.sent.athletes.contains(shortReg));
}

// Of four deletions, ids 7 and 5 go out while 0 and -2 are dropped, so zero counts as no service
// id just like a negative number.
TEST_F(SyncEncodeTest, DeletionsWithoutServiceIdAreRemovedAndNeverSent)
{
    set(QStringLiteral("INSERT INTO deletions (Entity, DID, OK) VALUES ('Session', 7, 'Y'), ('Event', 0, 'Y'), "
                       "('Team', 5, 'Y'), ('REntry', -2, 'Y')"));
    const QString b = body();
    // The session was inserted first, yet the team comes first in the body: the order does not
    // follow insertion.
    EXPECT_LT(b.indexOf(QStringLiteral("entity=\"Team\"")), b.indexOf(QStringLiteral("entity=\"Session\"")));
    EXPECT_EQ(b.count(QStringLiteral("<DELETE")), 2);
    // The inner ORDER BY gives group_concat a fixed order, so the comparison does not depend on
    // how the rows are stored.
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(DID) FROM (SELECT DID FROM deletions ORDER BY DID)")).toString(),
              QStringLiteral("5,7"));
}

// Runs one entry at a time through encodeEntry, each case changing just the columns it is about.
// Event 1 has a single round, event 2 has two, which decides both the heat and lane columns that
// count and the results that are written.
TEST_F(SyncEncodeTest, IndividualEntryCases)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 9);
    const qint64 swimmer = addSwimmer(team, QStringLiteral("Ann"), QStringLiteral("Lee"), 21);
    addEvent(1, 5);                                                      // timed final
    addEvent(2, 6, QStringLiteral("I"), 100, QStringLiteral("P/F"), "4"); // prelims and finals
    // The texts in has must all occur and those in hasNot must not. The search is case sensitive,
    // so "time=" does not match seedTime= or noTime=, and "heat=" does not match finalsHeat=.
    struct Case {
        const char* what;
        int event;
        QString set; // assignments to the entry
        QStringList has;
        QStringList hasNot;
    };
    // Some stored times are codes, not times. As a final time 9999.77 gives noTime="SCR" and
    // 9999.88 gives "DNS"; as a seed 9999.55 gives -1. The value .95 is sent as an ordinary
    // number, 95. A value without a decimal point, such as 58, leaves a result with neither time
    // nor noTime. Points of 0.5 become ".50", and points of 0 are left out while the rank stays.
    const Case cases[] = {
        {"scratched timed final", 1, QStringLiteral("finaltime = '9999.77', FinalHeat = 2, FinalLane = 3"),
         {QStringLiteral("heat=\"-1\" lane=\"-1\" finalsHeat=\"-1\" finalsLane=\"-1\""),
          QStringLiteral("noTime=\"SCR\"")},
         {}},
        {"scr mark", 1, QStringLiteral("scr = -1, FinalHeat = 2, FinalLane = 3"), {QStringLiteral("heat=\"-1\"")}, {}},
        {"before finals seeding", 2, QStringLiteral("PrelimHeat = 4, PrelimLane = 5"),
         {QStringLiteral("heat=\"4\" lane=\"5\"")}, {}},
        {"seed code", 1, QStringLiteral("seedtime = '9999.55'"), {QStringLiteral("seedTime=\"-1\"")}, {}},
        {"seed time", 1, QStringLiteral("seedtime = '65.43'"), {QStringLiteral("seedTime=\"6543\"")}, {}},
        {"empty seed", 1, QStringLiteral("seedtime = ''"), {QStringLiteral("seedTime=\"\"")}, {}},
        {"no show", 1, QStringLiteral("finaltime = '9999.88'"), {QStringLiteral("noTime=\"DNS\"")}, {}},
        {"diving no show", 1, QStringLiteral("finaltime = '.95'"), {QStringLiteral("time=\"95\"")}, {}},
        {"no point", 1, QStringLiteral("finaltime = '58'"), {QStringLiteral("<Result progression=\"F\"   swimmerIDs=\"21\"")},
         {QStringLiteral("time="), QStringLiteral("noTime=")}},
        {"points", 1, QStringLiteral("finaltime = '61.00', FinalPlace = 2, finalpoints = '0.5'"),
         {QStringLiteral("rank=\"2\" points=\".50\"")}, {}},
        {"place without points", 1, QStringLiteral("finaltime = '61.00', FinalPlace = 2, finalpoints = '0'"),
         {QStringLiteral("rank=\"2\"")}, {QStringLiteral("points=")}},
        {"timed final never sends prelims", 1, QStringLiteral("prelimtime = '60.00', finaltime = '61.00'"), {},
         {QStringLiteral("progression=\"P\"")}},
        {"both rounds, final first", 2,
         QStringLiteral("prelimtime = '60.00', PrelimPlace = 3, finaltime = '59.00', PrelimResultDBID = -4"),
         {QStringLiteral("progression=\"F\" time=\"5900\""),
          QStringLiteral("progression=\"P\" time=\"6000\"  swimmerIDs=\"21\" rank=\"3\" course=\"Y\" dbid=\"-4\"")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh entry per case, removed at the end of the round. Entries left behind could
        // change later cases, because a final heat held by one entry affects the others of the
        // same event.
        const qint64 eid = addEntry(swimmer, c.event, -1);
        set(QStringLiteral("UPDATE entries SET %1 WHERE EID = ?").arg(c.set), {eid});
        const QString text = entryText(eid);
        for (const QString& h : c.has)
            EXPECT_TRUE(text.contains(h)) << text.toStdString();
        for (const QString& h : c.hasNot)
            EXPECT_FALSE(text.contains(h)) << text.toStdString();
        // Where both rounds are present the final result has to come before the prelim result.
        if (c.event == 2 && text.contains(QStringLiteral("progression=\"P\""))) {
            EXPECT_LT(text.indexOf(QStringLiteral("progression=\"F\"")), text.indexOf(QStringLiteral("progression=\"P\"")));
        }
        set(QStringLiteral("DELETE FROM entries"));
    }

    // After finals seeding: the final heat and lane; an entry outside the final gets -1.
    const qint64 seeded = addEntry(swimmer, 2, -1);
    set(QStringLiteral("UPDATE entries SET PrelimHeat = 1, PrelimLane = 2, FinalHeat = 3, FinalLane = 4 WHERE EID = ?"),
        {seeded});
    // This entry has a prelim lane but did not reach the final. Because the other entry of the
    // event now holds a final heat, its prelim heat 1 and lane 5 no longer count and both go out
    // as -1.
    const qint64 out = addEntry(swimmer, 2, -2);
    set(QStringLiteral("UPDATE entries SET PrelimHeat = 1, PrelimLane = 5 WHERE EID = ?"), {out});
    EXPECT_TRUE(entryText(seeded).contains(QStringLiteral("heat=\"3\" lane=\"4\" finalsHeat=\"-1\"")));
    EXPECT_TRUE(entryText(out).contains(QStringLiteral("heat=\"-1\" lane=\"-1\"")));
}

// A scratched entry of a prelims/finals event swims in no heat, before and after its final is seeded,
// individual or relay; an unscratched one keeps its own heat and lane.
TEST_F(SyncEncodeTest, AScratchedPrelimsFinalsEntryGoesOutWithoutAHeatAndLane)
{
    // Before the final is seeded an entry takes its prelim heat and lane, afterwards its final
    // ones. A scratch overrides both, whether it comes from the scr column or from a code in the
    // prelim time.
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 9);
    const qint64 swimmer = addSwimmer(team, QStringLiteral("Ann"), QStringLiteral("Lee"), 21);
    addEvent(2, 6, QStringLiteral("I"), 100, QStringLiteral("P/F"), "4");
    addEvent(4, 8, QStringLiteral("R"), 200, QStringLiteral("P/F"), "4");
    struct Case {
        const char* what;
        bool seeded; // another entry of the event already holds a final heat and lane
        const char* set;
        const char* heatLane;
    };
    // The cases come in pairs: the same heat and lane with and without the scratch, so each -1 can
    // be traced to the scratch alone. In the seeded pair the entry has final heat 1 and lane 5 of
    // its own, and the scratch still wins.
    const Case cases[] = {
        {"checked out before the prelims", false, "scr = -1, PrelimHeat = 1, PrelimLane = 4",
         "heat=\"-1\" lane=\"-1\""},
        {"swimming before the prelims", false, "PrelimHeat = 1, PrelimLane = 4", "heat=\"1\" lane=\"4\""},
        {"scratched after the final is seeded", true,
         "scr = -1, PrelimHeat = 1, PrelimLane = 4, FinalHeat = 1, FinalLane = 5", "heat=\"-1\" lane=\"-1\""},
        {"in the final", true, "PrelimHeat = 1, PrelimLane = 4, FinalHeat = 1, FinalLane = 5",
         "heat=\"1\" lane=\"5\""},
        {"a scratch code in the prelims", false, "prelimtime = '9999.77', PrelimHeat = 1, PrelimLane = 4",
         "heat=\"-1\" lane=\"-1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seeded) {
            // The other entry exists only to make the final count as seeded. The entry under test
            // is added after it and encoded alone.
            const qint64 other = addEntry(swimmer, 2, -9);
            set(QStringLiteral(
                    "UPDATE entries SET PrelimHeat = 1, PrelimLane = 3, FinalHeat = 1, FinalLane = 4 WHERE "
                    "EID = ?"),
                {other});
        }
        const qint64 eid = addEntry(swimmer, 2, -1);
        set(QStringLiteral("UPDATE entries SET %1 WHERE EID = ?").arg(QString::fromLatin1(c.set)), {eid});
        const QString text = entryText(eid);
        // Searching for the heat and lane together with the attributes that follow pins their
        // order and shows that the finals attributes stay at -1 in every case here.
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.heatLane) +
                                  QStringLiteral(" finalsHeat=\"-1\" finalsLane=\"-1\"")))
            << text.toStdString();
        set(QStringLiteral("DELETE FROM entries"));
    }

    const qint64 relayTeam = addRelayTeam(team, QStringLiteral("A"));
    // The relay encoder is a separate function, so the rule is checked there too: prelim heat 2
    // and lane 3 must not appear.
    const qint64 relay = addEntry(relayTeam, 4, -1, QStringLiteral("118.00"));
    set(QStringLiteral("UPDATE entries SET scr = -1, PrelimHeat = 2, PrelimLane = 3 WHERE EID = ?"), {relay});
    const QString text = EncodeRelayEntry(db(), relay);
    EXPECT_TRUE(text.contains(QStringLiteral("heat=\"-1\" lane=\"-1\""))) << text.toStdString();
}

// The whole road: a check-in end brings the scratch of a prelims entry before its prelims; the next
// meet sync posts the entry without a heat and lane.
TEST_F(SyncEncodeTest, AnEntryCheckedOutBeforeItsPrelimsIsPostedAsScratched)
{
    // The entry's service id 104 ties the steps together: the check-in answer names it, and the
    // posted document is searched for it at the end.
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 9);
    const qint64 swimmer = addSwimmer(team, QStringLiteral("Ann"), QStringLiteral("Lee"), 21);
    addEvent(2, 6, QStringLiteral("I"), 100, QStringLiteral("P/F"), "4");
    const qint64 eid = addEntry(swimmer, 2, 104);
    set(QStringLiteral("UPDATE entries SET PrelimHeat = 1, PrelimLane = 4 WHERE EID = ?"), {eid});
    set(QStringLiteral("UPDATE meet SET checkinDBID = 777"));
    peer.setAnswer(QStringLiteral("/Corvalen/checkin"), "<Corvalen><SCR entryID=\"104\"/></Corvalen>");
    // The expected prompts are registered before the call that raises them. The count in both
    // texts is 1, for the single scratch in the answer, and answering Yes accepts it.
    expectMsg(QString::fromLatin1(checkintext::AcceptTitle), QString::fromLatin1(checkintext::AcceptQuestion).arg(1),
              vb::Yes);
    expectMsg(QString::fromLatin1(checkintext::ReceivedTitle), QString::fromLatin1(checkintext::Received).arg(1),
              vb::OK);
    MeetSyncer end;
    // This syncer handles only the end of the check-in. The meet sync below is a separate run, so
    // the scratch can reach it only through the database.
    end.doSetup(QStringLiteral("coach@dsc.org"), QStringLiteral("pw"), QStringLiteral("DSC"), QString(), 0);
    ASSERT_TRUE(end.syncCheckinEnd());
    verifyPrompts();
    // An assertion that stops the test: without the stored scratch, the check of the posted
    // document would say nothing about the encoder.
    ASSERT_EQ(col(QStringLiteral("SELECT scr FROM entries WHERE EID = ?"), {eid}), QStringLiteral("-1"));

    ASSERT_TRUE(sync(reply("")));
    const QByteArray posted = postedDocument();
    // The position is checked before use, since a missing entry gives -1 and the slice below would
    // then start in the wrong place.
    const qsizetype at = posted.indexOf("<IEntry dbid=\"104\"");
    ASSERT_GE(at, 0) << posted.toStdString();
    // Cuts the text at the end of this entry's start tag, so a heat of -1 in another element
    // cannot satisfy the check.
    EXPECT_TRUE(posted.mid(at, posted.indexOf('>', at) - at).contains("heat=\"-1\" lane=\"-1\""))
        << posted.mid(at, 300).toStdString();
}

// Final and prelim splits follow different rules. A gap in the final splits is filled with 0,
// while prelim splits are sent as a whole or not at all.
TEST_F(SyncEncodeTest, EntrySplitsAndSkippedAthletes)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 9);
    const qint64 a = addSwimmer(team, QStringLiteral("Ann"), QStringLiteral("Lee"), 21);
    addEvent(2, 6, QStringLiteral("I"), 100, QStringLiteral("P/F"), "4");
    const qint64 eid = addEntry(a, 2, -1, QStringLiteral("59.00"));
    set(QStringLiteral("UPDATE entries SET prelimtime = '60.00' WHERE EID = ?"), {eid});
    // Final splits 1, 2 and 4: the missing third is sent as 0.
    addSplit(2, a, QStringLiteral("F"), 1, QStringLiteral("14.00"));
    addSplit(2, a, QStringLiteral("F"), 2, QStringLiteral("29.00"));
    addSplit(2, a, QStringLiteral("F"), 4, QStringLiteral("59.00"));
    EXPECT_TRUE(entryText(eid).contains(QStringLiteral("splits=\"1400,2900,0,5900\"")));

    // For this 100 event one, two or four prelim splits are accepted. Three are not, nor is a set
    // containing a zero. Times without decimals are accepted here: "14" becomes 1400.
    struct Prelim {
        QStringList splits;
        QString expected; // empty: no splits attribute on the prelim result
    };
    const Prelim prelims[] = {
        {{QStringLiteral("60.00")}, QStringLiteral("6000")},
        {{QStringLiteral("29.00"), QStringLiteral("60.00")}, QStringLiteral("2900,6000")},
        {{QStringLiteral("14"), QStringLiteral("29"), QStringLiteral("44"), QStringLiteral("60")},
         QStringLiteral("1400,2900,4400,6000")},
        {{QStringLiteral("14"), QStringLiteral("29"), QStringLiteral("60")}, QString()},
        {{QStringLiteral("29.00"), QStringLiteral("0")}, QString()},
    };
    // Only the prelim splits are replaced. The final splits stay, so the final result keeps its
    // own splits attribute in every round.
    for (const Prelim& p : prelims) {
        set(QStringLiteral("DELETE FROM splits WHERE round = 'P'"));
        int n = 0;
        for (const QString& s : p.splits)
            addSplit(2, a, QStringLiteral("P"), ++n, s);
        const QString text = entryText(eid);
        // Starts at the prelim result, which is the last one written; the negative check then
        // looks at its first line only. Searching the whole element would find the final's splits
        // and fail.
        const QString line = text.mid(text.indexOf(QStringLiteral("progression=\"P\"")));
        if (p.expected.isEmpty())
            EXPECT_FALSE(line.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("splits="))) << n;
        else
            EXPECT_TRUE(line.contains(QStringLiteral("splits=\"%1\"").arg(p.expected))) << n;
    }

    // Athletes the service cannot take: no element.
    const qint64 shortReg = addSwimmer(team, QStringLiteral("Bo"), QStringLiteral("Lee"), 22, false, QStringLiteral("12"));
    // The registration is left at the helper's default here, so the service id of 0 is the only
    // reason for leaving this athlete out.
    const qint64 noId = addSwimmer(team, QStringLiteral("Cy"), QStringLiteral("Lee"), 0);
    EXPECT_TRUE(entryText(addEntry(shortReg, 2, -3)).isEmpty());
    EXPECT_TRUE(entryText(addEntry(noId, 2, -4)).isEmpty());
    // No swimmer has the id 9999, so the entry points to nothing. The result is empty text, as for
    // the other two.
    EXPECT_TRUE(entryText(addEntry(9999, 2, -5)).isEmpty());
}

// Covers the rules for legs, lead-off time and splits, which depend on each other. Swimmer lines
// need at least four legs, each with a service id and a position above 0; one bad leg removes all
// the lines, not just its own.
TEST_F(SyncEncodeTest, RelayEntryCases)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 9);
    QList<qint64> swimmers;
    // Ten swimmers with ids 100 to 109, so a leg's index can be read from its id in the expected
    // text.
    for (int i = 0; i < 10; ++i)
        swimmers << addSwimmer(team, QStringLiteral("S%1").arg(i), QStringLiteral("Lee"), 100 + i);
    const qint64 noId = addSwimmer(team, QStringLiteral("No"), QStringLiteral("Id"), 0);
    addEvent(1, 5, QStringLiteral("R"), 200);
    addEvent(2, 6, QStringLiteral("R"), 300);
    addEvent(3, 7, QStringLiteral("R"), 0);
    addEvent(4, 8, QStringLiteral("R"), 200, QStringLiteral("P/F"), "4");
    const qint64 relayTeam = addRelayTeam(team, QStringLiteral("B"));

    struct Case {
        const char* what;
        int event;
        std::vector<std::pair<qint64, int>> legs; // swimmer, position (round F, or P for event 4)
        QStringList splits;                       // final splits (prelim splits for event 4)
        QStringList has;
        QStringList hasNot;
    };
    // Builds four legs and varies only the third, so a case can spoil a single leg by its swimmer
    // or its position and leave the rest valid.
    const auto four = [&](qint64 third, int thirdPosition) {
        return std::vector<std::pair<qint64, int>>{
            {swimmers[0], 1}, {swimmers[1], 2}, {third, thirdPosition}, {swimmers[3], 4}};
    };
    const QStringList fourSplits{QStringLiteral("30"), QStringLiteral("61"), QStringLiteral("92"),
                                 QStringLiteral("120")};
    // Running times of 15, 30 and so on up to 120: two splits for each of four legs. The lead-off
    // time is therefore the second split, 3000, and not the first, 1500.
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight << QString::number(i * 15);
    // Six splits cannot be shared evenly among four legs, so no split marks the end of the first
    // leg. The case expects the splits to go out without a leadLeg.
    QStringList six;
    for (int i = 1; i <= 6; ++i)
        six << QString::number(i * 50);
    // More legs than the result takes: its swimmerIDs stop after the first eight, ids 100 to 107.
    std::vector<std::pair<qint64, int>> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({swimmers[i], i + 1});
    // With distance 0 the lead-off time is still written but the splits are not. A zero among the
    // splits removes both, unlike the final of an individual entry, where a gap is sent as 0.
    const Case cases[] = {
        {"three legs", 1, {{swimmers[0], 1}, {swimmers[1], 2}, {swimmers[2], 3}}, {}, {},
         {QStringLiteral("<RSwimmer")}},
        {"leg without service id", 1, four(noId, 3), {}, {}, {QStringLiteral("<RSwimmer")}},
        {"leg at position 0", 1, four(swimmers[2], 0), {}, {}, {QStringLiteral("<RSwimmer")}},
        {"four valid legs", 1, four(swimmers[2], 3), fourSplits,
         {QStringLiteral(" <RSwimmer swimmerID=\"102\" position=\"3\"   />  "), QStringLiteral("leadLeg=\"3000\""),
          QStringLiteral("splits=\"3000,6100,9200,12000\"")},
         {}},
        {"ten legs", 1, ten, eight,
         {QStringLiteral("swimmerIDs=\"100,101,102,103,104,105,106,107\""), QStringLiteral("leadLeg=\"3000\""),
          QStringLiteral("splits=\"1500,3000,4500,6000,7500,9000,10500,12000\"")},
         {}},
        {"300 relay, six splits", 2, four(swimmers[2], 3), six, {QStringLiteral("splits=\"5000,10000")},
         {QStringLiteral("leadLeg=")}},
        {"distance 0", 3, four(swimmers[2], 3), fourSplits, {QStringLiteral("leadLeg=\"3000\"")},
         {QStringLiteral("splits=")}},
        {"a zero split", 1, four(swimmers[2], 3),
         {QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("92"), QStringLiteral("120")}, {},
         {QStringLiteral("splits="), QStringLiteral("leadLeg=")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 eid = addEntry(relayTeam, c.event, -1, QStringLiteral("120.00"));
        // Legs belong to the entry, while the splits below belong to the event and the relay team.
        // Several cases share both of those, so the splits must be cleared between rounds or they
        // would leak into the next case.
        for (const auto& [s, p] : c.legs)
            addLeg(eid, s, p, QStringLiteral("F"), c.event);
        int n = 0;
        for (const QString& s : c.splits)
            addSplit(c.event, relayTeam, QStringLiteral("F"), ++n, s);
        const QString text = EncodeRelayEntry(db(), eid);
        // The element itself is written even when its legs are rejected; bad legs cost the swimmer
        // lines, not the entry.
        EXPECT_TRUE(text.startsWith(QStringLiteral("     <REntry dbid=\"-1\" teamName=\"B\"")));
        for (const QString& h : c.has)
            EXPECT_TRUE(text.contains(h)) << text.toStdString();
        for (const QString& h : c.hasNot)
            EXPECT_FALSE(text.contains(h)) << text.toStdString();
        set(QStringLiteral("DELETE FROM entries"));
        set(QStringLiteral("DELETE FROM relaynames"));
        set(QStringLiteral("DELETE FROM splits"));
    }

    // Prelims and finals: the prelim legs as RSwimmer lines, each round's legs in its own result.
    const qint64 pf = addEntry(relayTeam, 4, -1, QStringLiteral("118.00"));
    set(QStringLiteral("UPDATE entries SET prelimtime = '119.00' WHERE EID = ?"), {pf});
    // Different swimmers for each round: ids 100 to 103 in the prelims and 104 to 107 in the
    // final. That shows which round a list of ids was taken from.
    for (int i = 0; i < 4; ++i) {
        addLeg(pf, swimmers[i], i + 1, QStringLiteral("P"), 4);
        addLeg(pf, swimmers[i + 4], i + 1, QStringLiteral("F"), 4);
    }
    const QString text = EncodeRelayEntry(db(), pf);
    EXPECT_TRUE(text.contains(QStringLiteral("<RSwimmer swimmerID=\"100\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("<RSwimmer swimmerID=\"104\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("progression=\"F\" time=\"11800\"   swimmerIDs=\"104,105,106,107\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("progression=\"P\" time=\"11900\"   swimmerIDs=\"100,101,102,103\"")));

    // A relay whose relay-team row is missing goes out with an empty letter and team id.
    const qint64 orphan = addEntry(99999, 1, -7);
    // Unlike an individual entry with a missing athlete, which gives empty text, this one still
    // produces an element.
    EXPECT_TRUE(EncodeRelayEntry(db(), orphan).contains(QStringLiteral("teamName=\"\"")));
    EXPECT_TRUE(EncodeRelayEntry(db(), orphan).contains(QStringLiteral("teamID=\"\"  >")));
}

// Checks the start tag of one event in three parts: its own columns, its standards, and its day
// and session. The encoder reads the tables on each call, so one event can be changed and encoded
// again and again.
TEST_F(SyncEncodeTest, EventTagCases)
{
    set(QStringLiteral("INSERT INTO sequences (SID, DAY, START, AmPm, DBID, haschanged) VALUES (1, 1, '0800', 'A', 1, 0), "
                       "(3, 2, '0800', 'A', 3, 0), (4, 999, '0800', 'A', 4, 0)"));
    // The returned value is the rowid, not the event number. The updates and the encoder rely on
    // it, which lets one case set the number itself to NULL and still find the event.
    const qint64 e = addEvent(7, 512);
    const auto tag = [&] { return encodeEvent(db(), e); };
    struct Case {
        const char* what;
        QString set;
        QStringList has;
        QStringList hasNot;
    };
    // An upper age of 109 means no limit and is sent as 0. A sub group replaces the ages only if
    // its upper age is filled: with Subhigh empty the event's own 9 and 12 are used, not the 11
    // from Sublow. The event combined with number 7 refers to itself, which is enough to show that
    // a number is turned into the service id 512.
    const Case cases[] = {
        {"no upper limit", QStringLiteral("High = '109'"), {QStringLiteral("ageHigh=\"0\"")}, {}},
        {"trimmed age", QStringLiteral("High = ' 18'"), {QStringLiteral("ageHigh=\"18\"")}, {}},
        {"sub group", QStringLiteral("Sub = 'B', Sublow = '11', Subhigh = '109'"),
         {QStringLiteral("sub=\"B\""), QStringLiteral("ageLow=\"11\" ageHigh=\"0\"")}, {}},
        {"sub group without upper age", QStringLiteral("Sub = 'B', Low = '9', Sublow = '11', Subhigh = ''"),
         {QStringLiteral("ageLow=\"9\" ageHigh=\"12\"")}, {}},
        {"no fee", QStringLiteral("fee = NULL"), {}, {QStringLiteral("entryFee")}},
        {"combined target", QStringLiteral("sx = 'X', CEvent = 'GIRLS'"), {QStringLiteral("gender=\"F\"")}, {}},
        {"combined target, other word", QStringLiteral("sx = 'X', CEvent = 'MENS'"), {QStringLiteral("gender=\"X\"")},
         {}},
        {"combined with event 7", QStringLiteral("combinedwith = '7'"), {QStringLiteral("combinedWithDBID=\"512\"")},
         {}},
        {"combined with a missing event", QStringLiteral("combinedwith = '8'"),
         {QStringLiteral("combinedWithDBID=\"0\"")}, {}},
        {"no number", QStringLiteral("eventnum = NULL, dbid = NULL"),
         {QStringLiteral("<Event dbid=\"0\" number=\"\"")}, {}},
    };
    set(QStringLiteral("INSERT INTO entries (AthleteID, event, combineevent) VALUES (1, 7, '7')"));
    // The columns are put back to the defaults before each case, so a case states only what
    // differs and its order in the table does not matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(QStringLiteral("UPDATE events SET Sub = '', Low = '11', High = '12', Sublow = NULL, Subhigh = NULL, "
                           "fee = '5.00', sx = 'M', CEvent = NULL, combinedwith = NULL, eventnum = 7, dbid = 512"));
        set(QStringLiteral("UPDATE events SET %1 WHERE rowid = ?").arg(c.set), {e});
        const QString t = tag();
        for (const QString& h : c.has)
            EXPECT_TRUE(t.contains(h)) << t.toStdString();
        for (const QString& h : c.hasNot)
            EXPECT_FALSE(t.contains(h)) << t.toStdString();
    }
    set(QStringLiteral("UPDATE events SET Sub = '', sx = 'M', CEvent = NULL, combinedwith = NULL, eventnum = 7, "
                       "dbid = 512, fee = '5.00', Low = '11', High = '12'"));

    // Standards: types 1 and 6, two of type 2 (the last wins), type 7 and a sub group's row ignored.
    set(QStringLiteral("INSERT INTO cuts (event, CUT, TYPE, Sub) VALUES (7, '65.49', '1', ''), (7, '58.00', '6', ''), "
                       "(7, '31.10', '2', ''), (7, '30.95', '2', ''), (7, '20.00', '7', ''), (7, '0', '3', ''), "
                       "(7, '44.00', '4', NULL), (7, '45.00', '5', 'B')"));
    // The match runs from the fee to SCYle without a break, so a standard written between them for
    // an ignored row would make it fail. Of the two rows of type 2, 30.95 wins over 31.10 and
    // gives 3095.
    const QString t = tag();
    EXPECT_TRUE(t.contains(QStringLiteral("entryFee=\"5.00\" LCMgt=\"5800\"    SCYgt=\"3095\" SCYle=\"6549\" ")))
        << t.toStdString();

    // Day and session: timed final in session 3 of day 2; a deleted session counts as none.
    struct Placement {
        const char* rounds;
        std::vector<std::pair<int, const char*>> rows; // session, round
        const char* expected;
    };
    // A timed final takes its place from the F row, a prelims and finals event from the P row, and
    // without a usable row both fall back to session 1 of day 1. The fourth case gives the same
    // text as the fallback; only the last one, with P in session 3, proves that the P row is read.
    const Placement placements[] = {
        {"F", {{3, "F"}}, "session=\"3\" course=\"Y\" day=\"2\""},
        {"F", {{4, "F"}}, "session=\"1\" course=\"Y\" day=\"1\""},
        {"F", {}, "session=\"1\" course=\"Y\" day=\"1\""},
        {"P/F", {{1, "P"}, {3, "F"}}, "session=\"1\" course=\"Y\" day=\"1\""},
        {"P/F", {{3, "F"}}, "session=\"1\" course=\"Y\" day=\"1\""},
        {"P/F", {{3, "P"}}, "session=\"3\" course=\"Y\" day=\"2\""},
    };
    // The rows below are entered for event number 7, so the event must have its number back; the
    // reset before the standards sees to that.
    for (const Placement& p : placements) {
        set(QStringLiteral("DELETE FROM allsequences"));
        set(QStringLiteral("UPDATE events SET rounds = ?"), {QString::fromLatin1(p.rounds)});
        for (const auto& [session, round] : p.rows)
            set(QStringLiteral("INSERT INTO allsequences (evnum, sequ, pf) VALUES (7, ?, ?)"),
                {session, QString::fromLatin1(round)});
        EXPECT_TRUE(tag().contains(QString::fromLatin1(p.expected))) << p.rounds << " " << tag().toStdString();
    }
}

// Stored times are on a 12-hour clock with a separate A or P. Noon and midnight are the edges:
// 1230 P stays 12:30 instead of becoming 24:30, and 1215 A becomes 00:15. A start that already
// contains a colon is accepted and padded to two digits.
TEST_F(SyncEncodeTest, SessionStartTimes)
{
    struct Case {
        const char* start;
        const char* ampm;
        const char* expected;
    };
    const Case cases[] = {
        {"0230", "P", "14:30"}, {"0830", "A", "08:30"}, {"1230", "P", "12:30"},
        {"1215", "A", "00:15"}, {"8:30", "A", "08:30"}, {"1000", "A", "10:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionStartTime(QString::fromLatin1(c.start), QString::fromLatin1(c.ampm)),
                  QString::fromLatin1(c.expected))
            << c.start << c.ampm;
}

// HundredthsForm multiplies by 100 and does not round to a whole number: 0.955 gives 95.5.
// PointsForm keeps two decimals and drops the zero before the point, so 0.5 gives .50.
TEST_F(SyncEncodeTest, TheNumberForms)
{
    EXPECT_EQ(HundredthsForm(65.43), QStringLiteral("6543"));
    EXPECT_EQ(HundredthsForm(120.5), QStringLiteral("12050"));
    EXPECT_EQ(HundredthsForm(0.955), QStringLiteral("95.5"));
    EXPECT_EQ(PointsForm(0.5), QStringLiteral(".50"));
    EXPECT_EQ(PointsForm(12), QStringLiteral("12.00"));
}

// The other tests compare text; this one lets a parser judge it. Names and a message with an
// ampersand, angle brackets and quotes would break the markup if they were written as they are.
TEST_F(SyncEncodeTest, TheWholeDocumentParsesAsXml)
{
    const qint64 team = addTeam(QStringLiteral("Smith & Sons"), -1);
    const qint64 a = addSwimmer(team, QStringLiteral("A<B"), QStringLiteral("Lee"), -1);
    addEvent(1, -1);
    addEntry(a, 1, -1, QStringLiteral("61.00"));
    set(QStringLiteral("INSERT INTO messages (event, MESSAGE1) VALUES (1, '\"Quoted\" <b>')"));
    const QString b = body();
    QDomDocument doc;
    QString why;
    // The body is wrapped in one root element, because it can hold DELETE elements beside the Meet
    // and an XML document allows a single root.
    EXPECT_TRUE(doc.setContent(QStringLiteral(" <Corvalen a=\"1\">") + b + QStringLiteral("</Corvalen>"), &why))
        << why.toStdString();
    // The parser turns the escapes back, so getting the original text shows that it was escaped
    // exactly once. Escaped twice, the name would read A&lt;B here.
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("Swimmer")).at(0).toElement().attribute(QStringLiteral("firstName")),
              QStringLiteral("A<B"));
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("Team")).at(0).toElement().attribute(QStringLiteral("name")),
              QStringLiteral("Smith & Sons"));
}

} // namespace
