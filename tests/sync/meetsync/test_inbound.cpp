/*
 * Feeds replies of the service to a meet sync and checks which rows are added, changed, skipped or
 * refused. A test puts in local rows, wraps XML elements with event and reply, calls sync, and
 * reads the outcome with col. The sync is expected to succeed even when it refuses an element, so
 * the tests also look at errormessages through reported. Steps within a test share one database,
 * and later ones often rely on rows that earlier ones stored. The last test turns to the outgoing
 * document and the change flags.
 */
#include "meetsyncfixture.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "sync/meetsyncer.h"
#include "sync/syncencode.h"

namespace
{

class InboundTest : public MeetSyncTest
{
protected:
    void set(const QString& sql, const QVariantList& params = {}) { db().execute(sql, params); }
    static QByteArray event(int dbid, const QByteArray& attributes, const QByteArray& children = {})
    {
        return "<Event dbid=\"" + QByteArray::number(dbid) + "\" " + attributes + ">" + children + "</Event>";
    }
    bool reported(const QString& element, int dbid)
    {
        for (const QString& r : errorRows()) {
            // Only the start of the message is compared, since the reason follows the colon. The
            // text after the number keeps 60 from matching a message about 601.
            if (r.startsWith(QStringLiteral("%1 %2 of the reply was not applied: ").arg(element).arg(dbid)))
                return true;
        }
        return false;
    }
};

// The attributes are split at single blanks by the function below, so no value here may contain
// one.
const QByteArray Base = "number=\"5\" gender=\"M\" ageLow=\"8\" ageHigh=\"0\" course=\"Y\" day=\"1\" distance=\"100\" "
                        "entryFee=\"4.00\" relay=\"0\" stroke=\"Fr\"";

// An empty value still writes the attribute, as in ageHigh="", which is a different case from
// leaving it out with "-". A replaced attribute moves to the end.
QByteArray with(const QByteArray& name, const QByteArray& value)
{
    // The base attributes with one replaced (or dropped when value is "-").
    QByteArray out;
    for (const QByteArray& part : Base.split(' ')) {
        // Comparing with the equals sign included keeps a name from matching a longer one that
        // starts the same way.
        if (part.startsWith(name + "="))
            continue;
        out += part + ' ';
    }
    if (value != "-")
        out += name + "=\"" + value + "\"";
    return out;
}

TEST_F(InboundTest, EventsAreFoundByServiceIdOrAdded)
{
    struct Case {
        const char* what;
        QByteArray attributes;
        QString check; // over the events row of the case's dbid, `?`
        QString expected;
        bool applied;
    };
    const Case cases[] = {
        {"new event", Base,
         QStringLiteral("SELECT eventnum||sx||eventsex||Low||'/'||High||Course||Day||eventdist||fee||IR||strokecodeBW "
                        "FROM events WHERE dbid = ?"),
         QStringLiteral("5MBOYS8/109Y11004.00IFr"), true},
        {"upper age 18", with("ageHigh", "18"), QStringLiteral("SELECT High FROM events WHERE dbid = ?"),
         QStringLiteral("18"), true},
        {"upper age OPEN", with("ageHigh", "OPEN"), QStringLiteral("SELECT count(*) FROM events WHERE dbid = ?"),
         QStringLiteral("0"), false},
        {"upper age empty", with("ageHigh", ""), QStringLiteral("SELECT count(*) FROM events WHERE dbid = ?"),
         QStringLiteral("0"), false},
        {"lower age 1000", with("ageLow", "1000"), QStringLiteral("SELECT count(*) FROM events WHERE dbid = ?"),
         QStringLiteral("0"), false},
        {"mixed", with("gender", "X"), QStringLiteral("SELECT sx||eventsex FROM events WHERE dbid = ?"),
         QStringLiteral("XMIXED"), true},
        {"girls", with("gender", "F"), QStringLiteral("SELECT sx||eventsex FROM events WHERE dbid = ?"),
         QStringLiteral("FGIRLS"), true},
        {"lower-case m", with("gender", "m"), QStringLiteral("SELECT sx||eventsex FROM events WHERE dbid = ?"),
         QStringLiteral("mGIRLS"), true},
        {"relay", with("relay", "1"), QStringLiteral("SELECT IR FROM events WHERE dbid = ?"), QStringLiteral("R"),
         true},
        {"relay 2", with("relay", "2"), QStringLiteral("SELECT IR FROM events WHERE dbid = ?"), QStringLiteral("I"),
         true},
        {"no distance", with("distance", "-"), QStringLiteral("SELECT count(*) FROM events WHERE dbid = ?"),
         QStringLiteral("0"), true},
        {"no number", with("number", "-"), QStringLiteral("SELECT eventnum FROM events WHERE dbid = ?"),
         QStringLiteral("0"), true},
        {"no entry fee", with("entryFee", "-"), QStringLiteral("SELECT count(*) FROM events WHERE dbid = ?"),
         QStringLiteral("0"), false},
    };
    int dbid = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh service id makes each case take the path that adds an event. The first case
        // becomes 601, which the update steps after the loop rely on.
        ++dbid;
        EXPECT_TRUE(sync(reply(event(dbid, c.attributes))));
        EXPECT_EQ(col(c.check, {dbid}), c.expected);
        EXPECT_EQ(reported(QStringLiteral("Event"), dbid), !c.applied) << errorRows().join('|').toStdString();
    }

    // An existing event: updated in place; a new gender changes sx only; no distance leaves it.
    EXPECT_TRUE(sync(reply(event(601, with("gender", "F").replace("number=\"5\"", "number=\"6\"")))));
    // The text is one row, number 6, sx F and the old label BOYS. A count of 2 would mean the
    // event was added again instead of updated.
    EXPECT_EQ(col(QStringLiteral("SELECT count(*)||eventnum||sx||eventsex FROM events WHERE dbid = 601")),
              QStringLiteral("16FBOYS"));
    EXPECT_TRUE(sync(reply(event(601, with("distance", "-").replace("number=\"5\"", "number=\"9\"")))));
    // The number 9 came without a distance, so the row keeps 6.
    EXPECT_EQ(col(QStringLiteral("SELECT eventnum FROM events WHERE dbid = 601")), QStringLiteral("6"));
}

TEST_F(InboundTest, EventStandardsGoIntoCuts)
{
    set(QStringLiteral("INSERT INTO cuts (event, CUT, TYPE, Name, Sub) VALUES (5, '40.00', '1', 'Mine', ''), "
                       "(5, '41.00', '1', 'Second', '')"));
    // A standard of 0 blanks the CUT of the first type 1 row but keeps the row and its name; the
    // second type 1 row is not touched. 6549 is added as 65.49, and 50 as .50 without a leading
    // zero.
    EXPECT_TRUE(sync(reply(event(700, Base + " SCYle=\"0\" SCMle=\"6549\" LCMgt=\"50\""))));
    // The inner select fixes the order of the rows, so that the joined text can be compared.
    EXPECT_EQ(col(QStringLiteral("SELECT group_concat(CUT || '|' || TYPE || '|' || Name || '|' || ifnull(Sub, 'null'), "
                                 "';') FROM (SELECT * FROM cuts ORDER BY rowid)")),
              QStringLiteral(" |1|Mine|;41.00|1|Second|;65.49|3|SCM Less|;.50|6|LCM Greater|"));
}

TEST_F(InboundTest, TeamsAndSwimmers)
{
    set(QStringLiteral("UPDATE meet SET AgeUp = '2016-01-01 00:00:00'"));
    set(QStringLiteral("INSERT INTO deletedteams (TeamID, namee, dbid) VALUES (44, 'Gone', 700)"));
    const qint64 old = addTeam(QStringLiteral("Old Club"), 710);
    // This swimmer starts in the old club and comes back under team 701 in the reply, which must
    // move the existing row to that team.
    const qint64 mover = addSwimmer(old, QStringLiteral("Moe"), QStringLiteral("Ver"), 811);
    meetState().CountryVersion = QStringLiteral("0");
    // Three outcomes are mixed in one reply. Team 700 is in deletedteams, so it and its swimmer
    // are skipped without a report. Team 701 is stored. Team 702 is refused and reported for its
    // seven-character orgKey2, and its swimmer is not stored either.
    EXPECT_TRUE(sync(reply(
        "<Team dbid=\"700\" name=\"Gone\" orgKey2=\"GN\"><Swimmer dbid=\"800\" firstName=\"No\" lastName=\"Body\" "
        "dob=\"2005-03-09\"/></Team>"
        "<Team dbid=\"701\" name=\"A Name Of Twenty-Five Chr\" city=\"Austin\" state=\"Texas\" orgKey1=\"STX\" "
        "orgKey2=\"abc\"><Swimmer dbid=\"801\" firstName=\"Ann\" lastName=\"Lee\" gender=\"Female\" middleName=\"jo\" "
        "orgSwimmerID=\"050309ANNL\" dob=\"2005-03-09\"/>"
        "<Swimmer dbid=\"811\" firstName=\"Moe\" lastName=\"Ver\" dob=\"2005-03-09\"/></Team>"
        "<Team dbid=\"702\" name=\"Long\" orgKey2=\"SEVENCH\"><Swimmer dbid=\"802\" firstName=\"Not\" "
        "lastName=\"Stored\" dob=\"2005-03-09\"/></Team>")));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM teams WHERE dbid IN (700, 702)")), QStringLiteral("0"));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM athletes WHERE dbid IN (800, 802)")), QStringLiteral("0"));
    EXPECT_TRUE(reported(QStringLiteral("Team"), 702));
    EXPECT_FALSE(reported(QStringLiteral("Team"), 700));
    // Values are cut to fit: the name to 20 characters, Texas to Te and STX to ST. The initials
    // are put in upper case, and haschanged is 0 so that the row is not sent straight back.
    EXPECT_EQ(col(QStringLiteral("SELECT namee||'|'||City||'|'||State||'|'||LSC||'|'||INITIALS||'|'||haschanged "
                                 "FROM teams WHERE dbid = 701")),
              QStringLiteral("A Name Of Twenty-Fiv|Austin|Te|ST|ABC|0"));
    const QString team = col(QStringLiteral("SELECT TeamID FROM teams WHERE dbid = 701"));
    // Female becomes F and the middle name jo the initial J. Born on 9 March 2005, the swimmer is
    // still 10 on the AgeUp date of 1 January 2016, though turning 11 later that year.
    EXPECT_EQ(col(QStringLiteral("SELECT First||'|'||Last||'|'||SEX||'|'||MI||'|'||Reg||'|'||birthdate||'|'||"
                                 "date(DOB)||'|'||Age||'|'||Club||'|'||IR FROM athletes WHERE dbid = 801")),
              QStringLiteral("Ann|Lee|F|J|050309ANNL|03/09/2005|2005-03-09|10|%1|I").arg(team));
    EXPECT_EQ(col(QStringLiteral("SELECT Club FROM athletes WHERE ID = ?"), {mover}), team);

    // The regional setting keeps three characters.
    meetState().CountryVersion = QStringLiteral("1");
    EXPECT_TRUE(sync(reply("<Team dbid=\"703\" name=\"Sydney\" state=\"NSW\" orgKey1=\"NSWX\" orgKey2=\"SY\"/>")));
    // With the setting at 0 both values would be cut to NS; here NSW stays whole and NSWX loses
    // its last letter.
    EXPECT_EQ(col(QStringLiteral("SELECT State||LSC FROM teams WHERE dbid = 703")), QStringLiteral("NSWNSW"));
    meetState().CountryVersion = QStringLiteral("0");

    // A date of birth that is not yyyy-mm-dd: told once, after the reply is stored.
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Athlete Bo Lee has no date of birth.\rThis data must be added for proper syncing to take "
                             "place."),
              vb::OK);
    EXPECT_TRUE(sync(reply("<Team dbid=\"701\" name=\"Austin\" orgKey2=\"AU\"><Swimmer dbid=\"804\" firstName=\"Bo\" "
                           "lastName=\"Lee\" dob=\"2005-3-9\" orgSwimmerID=\"123\"/></Team>")));
    // The month and day lack their leading zeros, so no birthdate is stored, yet the swimmer is
    // added with the other data.
    EXPECT_EQ(col(QStringLiteral("SELECT Reg||'|'||ifnull(birthdate, 'none') FROM athletes WHERE dbid = 804")),
              QStringLiteral("123|none"));

    // A day-first meet keeps the day first, and sends the date back as it came.
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_TRUE(sync(reply("<Team dbid=\"701\" name=\"Austin\" orgKey2=\"AU\"><Swimmer dbid=\"801\" firstName=\"Ann\" "
                           "lastName=\"Lee\" orgSwimmerID=\"050309ANNL\" dob=\"2005-03-09\"/></Team>")));
    // The same date was stored as 03/09/2005 earlier in this test, while the format was month
    // first.
    EXPECT_EQ(col(QStringLiteral("SELECT birthdate FROM athletes WHERE dbid = 801")), QStringLiteral("09/03/2005"));
    set(QStringLiteral("UPDATE athletes SET haschanged = -1 WHERE dbid = 801"));
    // The swimmer is sent only because the flag was set again just before. Reading 09/03/2005
    // month first would give 2005-09-03 here.
    EXPECT_TRUE(encodeMeet(db()).body.contains(QStringLiteral("dob=\"2005-03-09\"")));
}

TEST_F(InboundTest, IndividualEntries)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 900);
    addSwimmer(team, QStringLiteral("Ann"), QStringLiteral("Lee"), 901);
    set(QStringLiteral("INSERT INTO deletedteams (TeamID, namee, dbid) VALUES (44, 'Gone', 950)"));
    addEvent(5, 905);
    addEvent(11, 911);
    addEvent(12, 912);
    set(QStringLiteral("UPDATE events SET combinedwith = '11' WHERE eventnum = 12"));
    // An empty seedCourse takes the first letter of this order, S, which the second case checks.
    meetState().MeetCourseOrder = QStringLiteral("SYL");
    const QByteArray ev5 = "number=\"5\" gender=\"M\" ageLow=\"8\" ageHigh=\"0\" distance=\"100\" entryFee=\"4\"";
    struct Case {
        const char* what;
        int eventDbid;
        QByteArray entry; // attributes after dbid
        QString expected; // seedtime|SeedCourse|event|combineevent|exhibition|BONUS|Subb|ri
        bool applied;
    };
    // Seed times come in hundredths: 6532 is stored as 65.32 and 50 as .50, while 0 and text that
    // is no number become 9999.55, the mark for no time. An exhibition of 1 is stored as -1. An
    // entry of event 12, which is combined with 11, is filed under 11 and remembers 12 in
    // combineevent; one of the main event has 11 in both. An entry for a deleted team is dropped
    // silently, but one with an unknown swimmer is reported.
    const Case cases[] = {
        {"seed 6532", 905, "swimmerID=\"901\" teamID=\"900\" seedTime=\"6532\" seedCourse=\"L\"",
         QStringLiteral("65.32|L|5|null|0|0| |I"), true},
        {"seed 50", 905, "swimmerID=\"901\" seedTime=\"50\" seedCourse=\"\"", QStringLiteral(".50|S|5|null|0|0| |I"),
         true},
        {"seed 0", 905, "swimmerID=\"901\" seedTime=\"0\" seedCourse=\"Y\"",
         QStringLiteral("9999.55|Y|5|null|0|0| |I"), true},
        {"seed abc", 905, "swimmerID=\"901\" seedTime=\"abc\" seedCourse=\"S\" exhibition=\"1\"",
         QStringLiteral("9999.55|S|5|null|-1|0| |I"), true},
        {"combined pair, second event", 912, "swimmerID=\"901\" seedTime=\"6000\" seedCourse=\"Y\"",
         QStringLiteral("60.00|Y|11|12|0|0| |I"), true},
        {"combined pair, main event", 911, "swimmerID=\"901\" seedTime=\"6000\" seedCourse=\"Y\"",
         QStringLiteral("60.00|Y|11|11|0|0| |I"), true},
        {"deleted team", 905, "swimmerID=\"901\" teamID=\"950\" seedTime=\"6000\"", QStringLiteral("<null>"), true},
        {"unknown swimmer", 905, "swimmerID=\"999\" seedTime=\"6000\"", QStringLiteral("<null>"), false},
        // Marks far below zero: clamped to the lowest 32-bit number, negated in 64 bits; they fit no mark
        // field, so the entry is reported and the rest of the reply applied.
        {"marks far below zero", 905, "swimmerID=\"901\" bonus=\"-3000000000\" exhibition=\"-3000000000\"",
         QStringLiteral("<null>"), false},
    };
    int dbid = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++dbid;
        const QByteArray element = "<IEntry dbid=\"" + QByteArray::number(dbid) + "\" " + c.entry + "/>";
        // The attributes for events 11 and 12 have no distance, so those event rows stay as they
        // are, but the entries inside them are still applied.
        const QByteArray attrs = c.eventDbid == 905 ? ev5
                                 : c.eventDbid == 911
                                     ? QByteArray("number=\"11\" gender=\"M\" ageLow=\"8\" ageHigh=\"0\"")
                                     : QByteArray("number=\"12\" gender=\"M\" ageLow=\"8\" ageHigh=\"0\"");
        EXPECT_TRUE(sync(reply(event(c.eventDbid, attrs, element))));
        // For an entry that was not stored the query finds no row, and col gives "<null>".
        EXPECT_EQ(col(QStringLiteral("SELECT seedtime||'|'||SeedCourse||'|'||event||'|'||ifnull(combineevent, 'null')||"
                                     "'|'||exhibition||'|'||BONUS||'|'||Subb||'|'||ri FROM entries WHERE dbid = ?"),
                      {dbid}),
                  c.expected);
        EXPECT_EQ(reported(QStringLiteral("IEntry"), dbid), !c.applied) << errorRows().join('|').toStdString();
    }
    meetState().MeetCourseOrder.clear();
    EXPECT_TRUE(sync(reply(event(905, ev5, "<IEntry dbid=\"2002\" swimmerID=\"901\" seedCourse=\"X\"/>"))));
    // Entry 2002 is the second case of the table and was stored with S, so Y shows that the
    // existing row was updated. With the order cleared, the course X ends up as Y.
    EXPECT_EQ(col(QStringLiteral("SELECT SeedCourse FROM entries WHERE dbid = 2002")), QStringLiteral("Y"));

    // Bonus entries: counted and told after the reply is stored.
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(synctext::BonusNotice).arg(2), vb::OK);
    // Two of the three entries carry the bonus mark, so the notice must say 2.
    EXPECT_TRUE(sync(reply(event(905, ev5,
                                 "<IEntry dbid=\"2100\" swimmerID=\"901\" bonus=\"1\"/>"
                                 "<IEntry dbid=\"2101\" swimmerID=\"901\" bonus=\"1\"/>"
                                 "<IEntry dbid=\"2102\" swimmerID=\"901\"/>"))));

    // Entries of an event the reply does not place are reported, never filed under the previous one.
    EXPECT_TRUE(sync(reply(event(905, ev5) + event(0, "", "<IEntry dbid=\"2200\" swimmerID=\"901\"/>"))));
    // The second event has dbid 0 and no attributes, so it matches no stored event. Its entry must
    // not slip into event 5, which comes just before it in the reply.
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM entries WHERE dbid = 2200")), QStringLiteral("0"));
    EXPECT_TRUE(reported(QStringLiteral("IEntry"), 2200));
}

TEST_F(InboundTest, RelayEntriesRebuildTheirLegs)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 900);
    // The swimmers get service ids 301 to 304, which the legs below refer to.
    for (int i = 0; i < 4; ++i)
        addSwimmer(team, QStringLiteral("S%1").arg(i), QStringLiteral("Lee"), 301 + i);
    addEvent(7, 907, QStringLiteral("R"), 200);
    // Event 8 has prelims and finals, so its legs from a reply are stored for round P, while those
    // of event 7 go to round F.
    addEvent(8, 908, QStringLiteral("R"), 200, QStringLiteral("P/F"), QStringLiteral("4"));
    set(QStringLiteral("UPDATE events SET Sub = 'B', multiage = 'YES' WHERE eventnum = 7"));
    const QByteArray ev7 = "number=\"7\" gender=\"M\" ageLow=\"8\" ageHigh=\"0\" distance=\"200\" entryFee=\"4\"";
    // No swimmer has id 999, so position 3 is left out and three legs remain. The other positions
    // keep their numbers.
    const QByteArray legs = "<RSwimmer swimmerID=\"301\" position=\"1\"/><RSwimmer swimmerID=\"302\" position=\"2\"/>"
                            "<RSwimmer swimmerID=\"999\" position=\"3\"/><RSwimmer swimmerID=\"304\" position=\"4\"/>";
    EXPECT_TRUE(sync(reply(event(907, ev7,
                                 "<REntry dbid=\"3001\" teamID=\"900\" teamName=\"A\" seedTime=\"12000\" seedCourse=\"\">" +
                                     legs + "</REntry>"))));
    // 12000 becomes 120.00, and an empty seed course stays empty. The B is the event's own Sub,
    // which the reply does not carry.
    EXPECT_EQ(col(QStringLiteral("SELECT seedtime||'|'||SeedCourse||'|'||Subb||'|'||ri FROM entries WHERE dbid = 3001")),
              QStringLiteral("120.00||B|R"));
    const QString relay = col(QStringLiteral("SELECT AthleteID FROM entries WHERE dbid = 3001"));
    // The relay team's row is made during the sync: its letter comes from teamName and its last
    // name from the stored team. It has no service id, because the id in the reply belongs to the
    // entry.
    EXPECT_EQ(col(QStringLiteral("SELECT First||'|'||Last||'|'||IR||'|'||ifnull(dbid, 'none') FROM athletes WHERE ID = ?"),
                  {relay}),
              QStringLiteral("A|Harbor Sharks|R|none"));
    // Each item is position, round, Sub and letter, so 1FBA is leg 1 of the final, Sub B, relay A.
    EXPECT_EQ(col(QStringLiteral("SELECT group_concat(position||ROUND||Sub||Letter, ',') FROM relaynames")),
              QStringLiteral("1FBA,2FBA,4FBA"));

    // A second new relay of the same team and letter gets its own relay-team row.
    EXPECT_TRUE(sync(reply(event(907, ev7, "<REntry dbid=\"3002\" teamID=\"900\" teamName=\"A\"/>"))));
    // Entry 3002 has the same team and letter as 3001, so a count of 1 would mean that the two
    // entries share a row.
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM athletes WHERE IR = 'R'")), QStringLiteral("2"));

    // A prelims-and-finals relay keeps its final legs when its prelim legs are rebuilt.
    EXPECT_TRUE(sync(reply(
        event(908, "number=\"8\" gender=\"M\" ageLow=\"8\" ageHigh=\"0\" distance=\"200\" entryFee=\"4\"",
              "<REntry dbid=\"3003\" teamID=\"900\" teamName=\"B\">" + legs + "</REntry>"))));
    // The legs are tied to the entry by its EID, so this is the id needed to add a final leg by
    // hand.
    const QString pf = col(QStringLiteral("SELECT EID FROM entries WHERE dbid = 3003"));
    set(QStringLiteral("INSERT INTO relaynames (RelayID, namee, position, ROUND) VALUES (?, 1, 1, 'F')"), {pf});
    // The same relay is sent again, so the entry is found by its dbid and its prelim legs are
    // replaced.
    EXPECT_TRUE(sync(reply(event(908, "number=\"8\" gender=\"M\" ageLow=\"8\" ageHigh=\"0\" distance=\"200\" entryFee=\"4\"",
                                 "<REntry dbid=\"3003\" teamID=\"900\" teamName=\"B\">" + legs + "</REntry>"))));
    // One final leg and three prelim legs remain. Six P would mean that the new legs were added to
    // the old ones, and a missing F that the final was cleared as well.
    EXPECT_EQ(col(QStringLiteral("SELECT group_concat(ROUND, '') FROM (SELECT ROUND FROM relaynames WHERE RelayID = ? "
                                 "ORDER BY ROUND)"),
                  {pf}),
              QStringLiteral("FPPP"));

    // A relay letter of two characters cannot be a leg's letter: the element is reported, nothing of it kept.
    EXPECT_TRUE(sync(reply(event(907, ev7, "<REntry dbid=\"3004\" teamID=\"900\" teamName=\"AB\">" + legs +
                                               "</REntry>"))));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM entries WHERE dbid = 3004")), QStringLiteral("0"));
    EXPECT_TRUE(reported(QStringLiteral("REntry"), 3004));
}

TEST_F(InboundTest, ALeftOutAthletesEntryIsSentOnceTheAthleteIsComplete)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 900);
    // The registration 12 is what makes this swimmer incomplete; the other values are the helper's
    // complete defaults. The row is marked as changed, so it is due to be sent.
    const qint64 sw = addSwimmer(team, QStringLiteral("Ann"), QStringLiteral("Lee"), 901, true, QStringLiteral("12"));
    addEvent(5, 905);
    // addEntry stores the entry as unchanged, so the flag has to be set separately below.
    const qint64 entry = addEntry(sw, 5, 77);
    set(QStringLiteral("UPDATE entries SET haschanged = -1 WHERE EID = ?"), {entry});
    EXPECT_TRUE(sync(reply("", "success=\"1\" lastDownload=\"5\"")));
    EXPECT_FALSE(postedDocument().contains("<IEntry"));
    // The reply reports success, but the entry and its athlete were left out of the post. Both
    // flags must stay at -1, or the next sync would not pick them up.
    EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM entries WHERE EID = ?"), {entry}), QStringLiteral("-1"));
    EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM athletes WHERE ID = ?"), {sw}), QStringLiteral("-1"));
    set(QStringLiteral("UPDATE athletes SET Reg = '050309ANNL' WHERE ID = ?"), {sw});
    EXPECT_TRUE(sync(reply("", "success=\"1\" lastDownload=\"6\"")));
    EXPECT_TRUE(postedDocument().contains("<IEntry dbid=\"77\""));
    // The swimmer goes out in the same post as the entry, now that the registration is complete.
    EXPECT_TRUE(postedDocument().contains("<Swimmer dbid=\"901\""));
    // The flag is cleared only after a sync that really sent the entry.
    EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM entries WHERE EID = ?"), {entry}), QStringLiteral("0"));
}

} // namespace
