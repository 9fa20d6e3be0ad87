/*
 * Each test fills a meet database with rows, has a local server give a scripted reply, runs a sync
 * and compares the resulting columns as text. Rows the service has not seen carry negative
 * provisional ids, and a REMAP element of the reply swaps such an id for the service's own. Most
 * tests go through the fixture's sync() or the SyncMeet driver; others call MeetSyncer directly,
 * down to a single ProcessRemap. Answers and expected prompts must be set up before the sync runs,
 * while postedDocument() and errorRows() are read after it.
 */
#include "meetsyncfixture.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "support/foreignlock.h"
#include "sync/meetsyncer.h"
#include "sync/replytable.h"
#include "sync/syncbackup.h"
#include "sync/syncmeet.h"

#include <QCryptographicHash>

namespace
{

const QString Default;

// Adds one session row and two helpers to the shared sync fixture, so the tests below start from
// the same meet.
class RoundTripTest : public MeetSyncTest
{
protected:
    void SetUp() override
    {
        // The insert below goes through db(), so the base fixture has to set itself up first.
        MeetSyncTest::SetUp();
        // The session has the provisional id -1 but no change flag. The first test can therefore
        // show that a Session remap is applied to a row that was not marked as changed.
        db().execute(QStringLiteral("INSERT INTO sequences (SID, DAY, START, AmPm, NAMEE, DBID, haschanged) "
                                    "VALUES (1, 1, '0800', 'A', 'Morning', -1, 0)"));
    }
    // Looks for backup files in slots 1 to 10 and returns true if at least one exists. A caller
    // that needs the number of files passes a pointer.
    bool anyArchive(int* count = nullptr) const
    {
        int n = 0;
        for (int i = 1; i <= 10; ++i)
            n += QFileInfo::exists(syncBackupPath(i)) ? 1 : 0;
        // The pointer defaults to null, so the count is written only when it was asked for.
        if (count)
            *count = n;
        return n > 0;
    }
    // A small meet the service has not seen: team, swimmer, event, entry with a final result.
    struct Small {
        // These are the local row keys (TeamID, ID and EID), not service ids. They stay the same
        // when a remap changes dbid, so checks can still find the row afterwards.
        qint64 team, swimmer, entry;
    };
    // Team, swimmer, event and entry all get the same provisional id -1. That works because
    // provisional ids are told apart by the entity name of the REMAP, not by the number alone.
    Small smallMeet()
    {
        Small s;
        s.team = addTeam(QStringLiteral("Harbor Sharks"), -1);
        s.swimmer = addSwimmer(s.team, QStringLiteral("Sean"), QStringLiteral("O'Neil"), -1);
        addEvent(1, -1);
        s.entry = addEntry(s.swimmer, 1, -1, QStringLiteral("65.43"));
        // Gives the final result its own provisional id and sets both flags to -1, the value that
        // marks a pending change. An accepted sync has to bring the flags to 0.
        db().execute(QStringLiteral("UPDATE entries SET FinalResultDBID = -1, FinalResultHasChanged = -1, "
                                    "haschanged = -1 WHERE EID = ?"),
                     {s.entry});
        return s;
    }
};

TEST_F(RoundTripTest, AnAcceptedFirstSyncThroughTheDriverTakesTheServiceIds)
{
    const Small s = smallMeet();
    // Has the positive id 77, so the service knows it and the reply below can delete it. It
    // belongs to the same swimmer and event as the small meet's entry, which must survive.
    const qint64 gone = addEntry(s.swimmer, 1, 77);
    // A deletion waiting to be sent. It must appear in the posted document as a DELETE with dbid
    // 12 and leave the table once the reply is accepted.
    db().execute(QStringLiteral("INSERT INTO deletions (Entity, DID, OK) VALUES ('Team', 12, 'Y')"));
    // Entity names come in mixed case and all the remaps use tmpid -1, so only the name picks the
    // table or column. The second delete names 901, the id that the same reply has just given to
    // the swimmer.
    answerSync(reply("<REMAP entity=\"Team\" tmpid=\"-1\" dbid=\"900\"/>"
                     "<REMAP entity=\"SWIMMER\" tmpid=\"-1\" dbid=\"901\"/>"
                     "<REMAP entity=\"Event\" tmpid=\"-1\" dbid=\"902\"/>"
                     "<REMAP entity=\"IEntry\" tmpid=\"-1\" dbid=\"903\"/>"
                     "<REMAP entity=\"iresult\" tmpid=\"-1\" dbid=\"904\"/>"
                     "<REMAP entity=\"Session\" tmpid=\"-1\" dbid=\"905\"/>"
                     "<REMAP entity=\"Meet\" tmpid=\"-1\" dbid=\"906\"/>"
                     "<Meet><DELETE entity=\"IEntry\" dbid=\"77\"/><delete entity=\"Swimmer\" dbid=\"901\"/></Meet>",
                     "success=\"1\" lastDownload=\"45123.75\""));
    // Starts as true so that the check after the call proves SyncMeet reported success, rather
    // than leaving the variable alone.
    bool failed = true;
    SyncMeet(failed);
    verifyPrompts();
    EXPECT_FALSE(failed);
    // Two credentials tests come before the meet itself, which makes three requests. With another
    // count the document checks below would mean little, so the test stops here.
    ASSERT_EQ(peer.requests().size(), 3);
    EXPECT_TRUE(postedDocument().contains("<DELETE dbid=\"12\" entity=\"Team\""));
    EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM teams WHERE TeamID = ?"), {s.team}), QStringLiteral("900"));
    EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM athletes WHERE ID = ?"), {s.swimmer}), QStringLiteral("901"));
    EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM events")), QStringLiteral("902"));
    // Entry and final result live in one row: the IEntry remap fills dbid with 903 and the iresult
    // remap fills FinalResultDBID with 904, though both named -1.
    EXPECT_EQ(col(QStringLiteral("SELECT dbid || ',' || FinalResultDBID || ',' || FinalResultHasChanged || ',' || "
                                 "haschanged FROM entries WHERE EID = ?"),
                  {s.entry}),
              QStringLiteral("903,904,0,0"));
    EXPECT_EQ(col(QStringLiteral("SELECT dbid || ',' || haschanged FROM sequences")), QStringLiteral("905,0"));
    // The stamp is the reply's lastDownload and keeps its fraction: 45123.75 is stored as it came.
    EXPECT_EQ(col(QStringLiteral("SELECT dbid || ',' || lastSync || ',' || haschanged FROM meet")),
              QStringLiteral("906,45123.75,0"));
    // The entry with id 77 is gone, but the swimmer stays although the reply asked for 901 to be
    // deleted: deletions from the service act on entries only.
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM entries WHERE EID = ?"), {gone}), QStringLiteral("0"));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM athletes WHERE ID = ?"), {s.swimmer}), QStringLiteral("1"));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM deletions")), QStringLiteral("0"));
    // One run of the driver leaves exactly one backup file in the ten slots.
    int archives = 0;
    anyArchive(&archives);
    EXPECT_EQ(archives, 1);

    // The next sync sends only what changed since: nothing of the synced rows.
    answerSync(reply(""));
    SyncMeet(failed);
    verifyPrompts();
    EXPECT_FALSE(postedDocument().contains("<IEntry"));
    EXPECT_FALSE(postedDocument().contains("<Swimmer"));
}

// A refused reply (success 0) still hands out ids, but must not count as delivery. The test runs
// three refusals, then a reply reporting no data, then an accepted one, and follows the same
// pending entry and deletion through all of them.
TEST_F(RoundTripTest, RefusedRepliesKeepWhatWasNotDelivered)
{
    const QByteArray region =
        "<error message=\"Region not found. Unable to create team in missing region. (any swimmers for this team "
        "were ignored as well)\"/>";
    const QString notice = QStringLiteral("The two-character region code for this team does not yet exist.  Please "
                                          "visit www.example.org and submit a support request to add this region "
                                          "code.");
    struct Case {
        const char* what;
        QByteArray errors;
        QStringList rows;
        bool regionNotice;
    };
    // Longer than the 200 characters kept of a message: of these 250 letters the first 200 are
    // expected in the table.
    const QString longMessage(250, QLatin1Char('x'));
    // The first case nests an error inside another element, and it is still found, in document
    // order. In the second a blank message ends the list, so "three" is not recorded after "one".
    // In the third both region messages are stored.
    const Case cases[] = {
        {"three messages",
         "<error message=\"one\"/><x><error message=\"two\"/></x><error message=\"" + longMessage.toUtf8() + "\"/>",
         {QStringLiteral("one"), QStringLiteral("two"), longMessage.left(200)}, false},
        {"an empty second message", "<error message=\"one\"/><error message=\" \"/><error message=\"three\"/>",
         {QStringLiteral("one")}, false},
        {"the region message twice", region + region,
         {QString::fromLatin1(synctext::RegionMissing), QString::fromLatin1(synctext::RegionMissing)}, true},
    };
    const Small s = smallMeet();
    db().execute(QStringLiteral("INSERT INTO deletions (Entity, DID, OK) VALUES ('Team', 12, 'Y')"));
    db().execute(QStringLiteral("UPDATE meet SET lastSync = 100"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Expected once although the reply carries the region message twice: the notice is shown
        // per reply, while the rows are stored per message.
        if (c.regionNotice)
            expectMsg(QStringLiteral("Error"), notice, vb::OK);
        // The result is true even with success 0, so it says that the reply was handled, not that
        // the service accepted the meet.
        EXPECT_TRUE(sync(reply(c.errors + "<REMAP entity=\"Team\" tmpid=\"-1\" dbid=\"900\"/>",
                               "success=\"0\" lastDownload=\"200\"")));
        EXPECT_EQ(errorRows(), c.rows);
        // Remaps still apply; the flags, the sent deletion and the stamp stay.
        EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM teams")), QStringLiteral("900"));
        // Undoes the remap just checked. Without it the next case's tmpid -1 would match no team
        // and its check for 900 would pass on the old value.
        db().execute(QStringLiteral("UPDATE teams SET dbid = -1"));
        EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM entries WHERE EID = ?"), {s.entry}), QStringLiteral("-1"));
        EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM deletions")), QStringLiteral("1"));
        EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("100"));
    }

    // "No data found" first in an accepted reply: nothing applied, the deletion kept.
    EXPECT_TRUE(sync(reply("<error message=\"No data found in your XML\"/><REMAP entity=\"Team\" tmpid=\"-1\" "
                           "dbid=\"900\"/>",
                           "success=\"1\" lastDownload=\"300\"")));
    // The team still has the -1 set by the last pass of the loop, and the stamp stays at 100
    // instead of 300, so success 1 alone is not enough to apply a reply.
    EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM teams")), QStringLiteral("-1"));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM deletions")), QStringLiteral("1"));
    EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("100"));

    // The refused rows go out again, and are cleared once accepted.
    EXPECT_TRUE(sync(reply("", "success=\"1\" lastDownload=\"400\"")));
    // The entry still goes out under -1, since no reply so far has held a REMAP for it.
    EXPECT_TRUE(postedDocument().contains("<IEntry dbid=\"-1\""));
    EXPECT_TRUE(postedDocument().contains("<DELETE dbid=\"12\""));
    // Acceptance alone clears the flag; the reply held no remap for the entry.
    EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM entries WHERE EID = ?"), {s.entry}), QStringLiteral("0"));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM deletions")), QStringLiteral("0"));
    EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("400"));
}

// Covers two failures that look alike to the meet but not to the user: an HTTP error gives two
// prompts, an unreadable body gives one. The old message row must be gone afterwards even though
// no reply was read.
TEST_F(RoundTripTest, NoReplyAndAnEmptyReplyChangeNothing)
{
    smallMeet();
    db().execute(QStringLiteral("INSERT INTO errormessages (\"date\", \"time\", msg) VALUES ('2026-01-01', '1', 'old')"));
    const QString path = QStringLiteral("/Corvalen/corvalenMeetSync");
    MeetSyncer syncer;
    // One syncer makes both attempts, so a failed one must leave it usable without a second
    // doSetup.
    syncer.doSetup(QStringLiteral("coach@dsc.org"), QStringLiteral("pw"), QStringLiteral("DSC"), QString(), 0);
    peer.queueAnswer(path, "gone", 404);
    expectMsg(Default, QString::fromLatin1(synctext::ServerNotAvailable), vb::OK);
    expectMsg(Default, QString::fromLatin1(synctext::ErrorReceiving), vb::OK);
    EXPECT_FALSE(syncer.syncMeetStructure());
    verifyPrompts();
    peer.queueAnswer(path, "not xml <");
    expectMsg(Default, QString::fromLatin1(synctext::NoDataReturned), vb::OK);
    EXPECT_FALSE(syncer.syncMeetStructure());
    verifyPrompts();
    EXPECT_TRUE(errorRows().isEmpty());
    EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM teams")), QStringLiteral("-1"));
    EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM entries")), QStringLiteral("-1"));
}

// Documents that the reader turns away all end the same way: one prompt, no message rows, and no
// change to ids, flags or stamp. The stamp starts at 100 so that a stored 200 would show.
TEST_F(RoundTripTest, RepliesTheReaderRefusesChangeNothing)
{
    smallMeet();
    db().execute(QStringLiteral("UPDATE meet SET lastSync = 100"));
    // Each would remap the team and store a stamp if it were read.
    const QByteArray applied = "<REMAP entity=\"Team\" tmpid=\"-1\" dbid=\"900\"/>";
    // Puts the byte order mark FF FE before the text's 16-bit units, copied in the machine's own
    // order, so mark and text agree on a little-endian host. There "<C" becomes FF FE 3C 00 43 00.
    // The length is in bytes, two for each unit.
    const auto utf16 = [](const QString& text) {
        return QByteArray("\xff\xfe", 2) +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    };
    // If the entity were expanded, the error element would put INJECTED into the message table,
    // which the check for empty errorRows() would catch. In UTF-16 a zero byte follows each of
    // these letters, so a plain byte search for the document type would not find it.
    const QString doctype = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE Corvalen [<!ENTITY x "
                                           "\"INJECTED\">]><Corvalen success=\"%1\" lastDownload=\"200\">"
                                           "<error message=\"&x;\"/>%2</Corvalen>");
    // Builds attributes a0 to a99999. The names must differ, because a repeated attribute is not
    // well-formed XML and the reply would then be refused for another reason.
    QByteArray wide = "<Team";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i % 10) + "\"";
    wide += "/>";
    struct Case {
        const char* what;
        QByteArray body;
    };
    // The valid remap comes before the faulty or oversized part, so a reader that applied elements
    // as it met them would be caught. The deep case is properly closed and fails by depth alone.
    // The success 0 case matters because a readable refusal would still apply its remaps.
    const Case cases[] = {
        {"not well-formed", "<Corvalen success=\"1\" lastDownload=\"200\">" + applied},
        {"40,000 deep", "<Corvalen success=\"1\" lastDownload=\"200\">" + applied +
                            QByteArray("<x>").repeated(40000) + QByteArray("</x>").repeated(40000) +
                            "</Corvalen>"},
        {"UTF-16 with a document type",
         utf16(doctype.arg(QStringLiteral("1"), QString::fromLatin1(applied)))},
        {"UTF-16 with a document type, refused",
         utf16(doctype.arg(QStringLiteral("0"), QString::fromLatin1(applied)))},
        // An element with very many attributes is refused before the reader spends minutes on it.
        {"100,000 attributes on one element",
         "<Corvalen success=\"1\" lastDownload=\"200\">" + applied + wide + "</Corvalen>"},
        {"100,000 attributes in UTF-16",
         utf16(QStringLiteral("<Corvalen success=\"1\" lastDownload=\"200\">") +
               QString::fromLatin1(applied + wide) + QStringLiteral("</Corvalen>"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectMsg(Default, QString::fromLatin1(synctext::NoDataReturned), vb::OK);
        EXPECT_FALSE(sync(c.body));
        EXPECT_TRUE(errorRows().isEmpty());
        EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM teams")), QStringLiteral("-1"));
        EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM entries")), QStringLiteral("-1"));
        EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("100"));
    }
}

// The service may already have taken in a post whose answer is lost, so the meet must not be
// posted a second time by itself. Each case cuts the answer at another point and expects one post,
// two prompts and an unchanged meet.
TEST_F(RoundTripTest, AConnectionClosedBeforeTheHeadersEndAppliesNothingAndPostsTheMeetOnce)
{
    using Delivery = LocalHttpsServer::Delivery;
    smallMeet();
    db().execute(QStringLiteral("UPDATE meet SET lastSync = 100"));
    const QString path = QStringLiteral("/Corvalen/corvalenMeetSync");
    const QByteArray applied =
        reply("<REMAP entity=\"Team\" tmpid=\"-1\" dbid=\"900\"/>", "success=\"1\" lastDownload=\"200\"");
    struct Case {
        const char* what;
        Delivery delivery;
        int headBytes;
    };
    // The head length counts from the start when positive and from the end when negative, as in 30
    // bytes in or one byte short. A cut in the body must be treated like one in the head.
    const Case cases[] = {
        {"closed with no answer at all", Delivery::HeadCut, 0},
        {"after the status line", Delivery::StatusLine, 0},
        {"30 bytes into the head", Delivery::HeadCut, 30},
        {"one byte before the head ends", Delivery::HeadCut, -1},
        {"inside the body", Delivery::CutOff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes posts() count this case alone; without it the expected 1 would hold only for the
        // first pass.
        peer.clearRequests();
        LocalHttpsServer::Answer broken;
        // White space is allowed after the root element, so the padding lengthens the body without
        // making the reply itself invalid.
        broken.body = applied + QByteArray(200, ' ');
        broken.delivery = c.delivery;
        broken.headBytes = c.headBytes;
        peer.queueAnswer(path, broken);
        // A post sent again would get a whole answer and apply it.
        peer.setAnswer(path, applied);
        MeetSyncer syncer;
        syncer.doSetup(QStringLiteral("coach@dsc.org"), QStringLiteral("pw"), QStringLiteral("DSC"),
                       QString(), 0);
        expectMsg(Default, QString::fromLatin1(synctext::NoConnection), vb::OK);
        expectMsg(Default, QString::fromLatin1(synctext::ErrorReceiving), vb::OK);
        EXPECT_FALSE(syncer.syncMeetStructure());
        verifyPrompts();
        // The service received the provisional ids once.
        EXPECT_EQ(peer.posts(), 1);
        EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM teams")), QStringLiteral("-1"));
        EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM entries")), QStringLiteral("-1"));
        EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("100"));
    }
    // Takes away the standing answer of the loop before answerSync sets up the answers for the
    // driver.
    peer.removeAnswer(path);

    // A whole answer through the driver: the two credentials tests and the meet, one post each.
    peer.clearRequests();
    answerSync(applied);
    bool failed = true;
    SyncMeet(failed);
    verifyPrompts();
    EXPECT_FALSE(failed);
    EXPECT_EQ(peer.posts(), 3);
    EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM teams")), QStringLiteral("900"));
    EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("200"));
}

// A service id may belong to one row of a table only. A remap that would break this is skipped and
// listed as a message, while the rest of the reply is applied as usual.
TEST_F(RoundTripTest, TwoRowsOfATableNeverShareAServiceId)
{
    const qint64 first = addTeam(QStringLiteral("Harbor Sharks"), -1);
    const qint64 second = addTeam(QStringLiteral("Bay Seals"), -2);
    const qint64 swimmer = addSwimmer(second, QStringLiteral("Sean"), QStringLiteral("Lee"), -7);
    const QString clash = QStringLiteral("REMAP 900 of the reply was not applied: another row of teams already holds "
                                         "the id 900; the row keeps its provisional id -2.");
    // Joins both ids into one string, such as "900 -2", so that one comparison shows which team
    // got the id and which kept its own.
    const auto teamIds = [&] {
        return col(QStringLiteral("SELECT dbid FROM teams WHERE TeamID = ?"), {first}) + QLatin1Char(' ') +
               col(QStringLiteral("SELECT dbid FROM teams WHERE TeamID = ?"), {second});
    };
    // Two replies: the second remap is not applied and is listed; the rest of its reply is.
    EXPECT_TRUE(sync(reply("<REMAP entity=\"Team\" tmpid=\"-1\" dbid=\"900\"/>")));
    // The first reply gave 900 to the first team, so the second team's remap clashes. The
    // swimmer's remap after it must still work, and the new stamp is stored.
    EXPECT_TRUE(sync(reply("<REMAP entity=\"Team\" tmpid=\"-2\" dbid=\"900\"/>"
                           "<REMAP entity=\"Swimmer\" tmpid=\"-7\" dbid=\"901\"/>",
                           "success=\"1\" lastDownload=\"300\"")));
    EXPECT_EQ(teamIds(), QStringLiteral("900 -2"));
    EXPECT_EQ(errorRows(), QStringList{clash});
    EXPECT_EQ(col(QStringLiteral("SELECT dbid FROM athletes WHERE ID = ?"), {swimmer}), QStringLiteral("901"));
    EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("300"));

    // Both in one reply; a remap of a row to the id it already holds is no clash.
    db().execute(QStringLiteral("UPDATE teams SET dbid = -1 WHERE TeamID = ?"), {first});
    // The remaps run in order: the first team takes 900, the second finds it taken, and the third
    // element meets the row that already holds 900. One message is expected in all, so the third
    // is not reported and the message of the sync before has been cleared.
    EXPECT_TRUE(sync(reply("<REMAP entity=\"Team\" tmpid=\"-1\" dbid=\"900\"/>"
                           "<REMAP entity=\"Team\" tmpid=\"-2\" dbid=\"900\"/>"
                           "<REMAP entity=\"Team\" tmpid=\"900\" dbid=\"900\"/>")));
    EXPECT_EQ(teamIds(), QStringLiteral("900 -2"));
    EXPECT_EQ(errorRows(), QStringList{clash});
}

// Applies one REMAP at a time, without a sync around it, and checks a single value after each. It
// covers how entity names match, what happens to pending deletions of the same id, and which
// elements are ignored.
TEST_F(RoundTripTest, RemapCases)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 50);
    const qint64 sw = addSwimmer(team, QStringLiteral("Sean"), QStringLiteral("Lee"), -7, true);
    const qint64 evPos = addEvent(1, 33);
    const qint64 evNeg = addEvent(2, -4);
    const qint64 entry = addEntry(sw, 1, -3);
    db().execute(QStringLiteral("INSERT INTO deletions (Entity, DID, OK) VALUES ('Event', 33, 'Y'), ('Event', -4, 'Y'), "
                                "('REntry', -3, 'Y'), ('Swimmer', -7, 'Y')"));
    struct Case {
        const char* remap;
        QString check;
        QString expected;
    };
    // Names match in any letter case. Remapping the known id 33 leaves its deletion row at 33,
    // whereas a provisional id takes its deletion along, so -4 becomes 40 in both tables. An
    // ientry remap also moves the REntry deletion from -3 to 88. An unknown entity, a tmpid that
    // is no number and a negative new id change nothing.
    const Case cases[] = {
        {"<REMAP entity=\"sWiMmEr\" tmpid=\"-7\" dbid=\"120\"/>",
         QStringLiteral("SELECT dbid FROM athletes WHERE ID = %1").arg(sw), QStringLiteral("120")},
        {"<REMAP entity=\"Event\" tmpid=\"33\" dbid=\"34\"/>",
         QStringLiteral("SELECT dbid FROM events WHERE rowid = %1").arg(evPos), QStringLiteral("34")},
        {"<REMAP entity=\"Event\" tmpid=\"33\" dbid=\"34\"/>",
         QStringLiteral("SELECT count(*) FROM deletions WHERE DID = 33"), QStringLiteral("1")},
        {"<REMAP entity=\"Event\" tmpid=\"-4\" dbid=\"40\"/>",
         QStringLiteral("SELECT dbid FROM events WHERE rowid = %1").arg(evNeg), QStringLiteral("40")},
        {"<REMAP entity=\"Event\" tmpid=\"-4\" dbid=\"40\"/>",
         QStringLiteral("SELECT count(*) FROM deletions WHERE Entity = 'Event' AND DID = 40"), QStringLiteral("1")},
        {"<REMAP entity=\"ientry\" tmpid=\"-3\" dbid=\"88\"/>",
         QStringLiteral("SELECT dbid FROM entries WHERE EID = %1").arg(entry), QStringLiteral("88")},
        {"<REMAP entity=\"ientry\" tmpid=\"-3\" dbid=\"88\"/>",
         QStringLiteral("SELECT count(*) FROM deletions WHERE Entity = 'REntry' AND DID = 88"), QStringLiteral("1")},
        {"<REMAP entity=\"Coach\" tmpid=\"-7\" dbid=\"121\"/>",
         QStringLiteral("SELECT count(*) FROM athletes WHERE dbid = 121"), QStringLiteral("0")},
        {"<REMAP entity=\"Swimmer\" tmpid=\"abc\" dbid=\"121\"/>",
         QStringLiteral("SELECT count(*) FROM athletes WHERE dbid = 121"), QStringLiteral("0")},
        {"<REMAP entity=\"Swimmer\" tmpid=\"-7\" dbid=\"-5\"/>",
         QStringLiteral("SELECT count(*) FROM athletes WHERE dbid = -5"), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remap);
        // Each case on the same rows: the meet is put back between cases.
        db().execute(QStringLiteral("UPDATE athletes SET dbid = -7 WHERE ID = ?"), {sw});
        db().execute(QStringLiteral("UPDATE events SET dbid = 33 WHERE rowid = ?"), {evPos});
        db().execute(QStringLiteral("UPDATE events SET dbid = -4 WHERE rowid = ?"), {evNeg});
        db().execute(QStringLiteral("UPDATE entries SET dbid = -3 WHERE EID = ?"), {entry});
        // Clearing before inserting keeps a row moved by the case before, such as one now at 40,
        // from being counted again.
        db().execute(QStringLiteral("DELETE FROM deletions"));
        db().execute(QStringLiteral("INSERT INTO deletions (Entity, DID, OK) VALUES ('Event', 33, 'Y'), ('Event', -4, "
                                    "'Y'), ('REntry', -3, 'Y'), ('Swimmer', -7, 'Y')"));
        // Straight to the remap: the document's build would already have dropped the provisional deletions.
        const ReplyTable table = ReplyTable::parse(QByteArray(c.remap));
        // The REMAP is the root here and so is element 0; an empty table would have no element to
        // pass on.
        ASSERT_FALSE(table.isEmpty());
        // No doSetup is needed, as ProcessRemap gets by without account details.
        MeetSyncer syncer;
        syncer.ProcessRemap(table.element(0));
        EXPECT_EQ(col(c.check), c.expected);
    }
    // A swimmer's remap leaves its change flag to the round trip.
    EXPECT_EQ(col(QStringLiteral("SELECT haschanged FROM athletes WHERE ID = ?"), {sw}), QStringLiteral("-1"));
}

// A prelims/finals meet the service knows but whose results it has not seen: each result's REMAP,
// prelim or final (the same entity names, the id telling them apart), stores the service's id and
// clears its flag, so the next document no longer carries it.
TEST_F(RoundTripTest, PrelimAndFinalResultsAreRemappedAndSentOnce)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 9);
    QList<qint64> swimmers;
    for (int i = 0; i < 4; ++i)
        swimmers << addSwimmer(team, QStringLiteral("S%1").arg(i), QStringLiteral("Lee"), 100 + i);
    // Event 2 is swum singly and event 4 as a relay, both with prelims and finals. This gives four
    // results to track: a final and a prelim under iresult, and the same under rresult.
    addEvent(2, 6, QStringLiteral("I"), 100, QStringLiteral("P/F"), "4");
    addEvent(4, 8, QStringLiteral("R"), 200, QStringLiteral("P/F"), "4");
    db().execute(QStringLiteral("INSERT INTO allsequences (evnum, sequ, pf, sub) VALUES (2, 1, 'F', ''), "
                                "(4, 1, 'F', '')"));
    const qint64 relayTeam = addRelayTeam(team, QStringLiteral("A"));
    const qint64 single = addEntry(swimmers[0], 2, 300, QStringLiteral("65.00"));
    const qint64 relay = addEntry(relayTeam, 4, 301, QStringLiteral("118.00"));
    for (int i = 0; i < 4; ++i) {
        addLeg(relay, swimmers[i], i + 1, QStringLiteral("P"), 4);
        addLeg(relay, swimmers[i], i + 1, QStringLiteral("F"), 4);
    }
    // Meet and session get positive ids, as for a meet the service already knows, which leaves the
    // results as the only provisional ids.
    db().execute(QStringLiteral("UPDATE meet SET dbid = 7"));
    db().execute(QStringLiteral("UPDATE sequences SET dbid = 5"));
    // The ids a results save gives: one pool below both columns.
    const auto unsynced = [&] {
        // The entry's own flag is 0, so only the result flags can bring it into the document. The
        // four result ids are all different because the remap does not say whether it means the
        // prelim or the final column.
        db().execute(QStringLiteral("UPDATE entries SET prelimtime = '66.00', FinalResultDBID = -12, "
                                    "PrelimResultDBID = -13, FinalResultHasChanged = -1, "
                                    "PrelimResultHasChanged = -1, haschanged = 0 WHERE EID = ?"),
                     {single});
        db().execute(QStringLiteral("UPDATE entries SET prelimtime = '119.00', FinalResultDBID = -15, "
                                    "PrelimResultDBID = -19, FinalResultHasChanged = -1, "
                                    "PrelimResultHasChanged = -1, haschanged = 0 WHERE EID = ?"),
                     {relay});
    };
    // Shows final then prelim, each as id and flag: "5012/0 -13/-1" is a mapped final beside a
    // prelim that is still pending.
    const auto results = [&](qint64 eid) {
        return col(
            QStringLiteral("SELECT FinalResultDBID || '/' || FinalResultHasChanged || ' ' || "
                           "PrelimResultDBID || '/' || PrelimResultHasChanged FROM entries WHERE EID = ?"),
            {eid});
    };
    const QByteArray finals = "<REMAP entity=\"iresult\" tmpid=\"-12\" dbid=\"5012\"/>"
                              "<REMAP entity=\"rresult\" tmpid=\"-15\" dbid=\"5015\"/>";
    const QByteArray prelims = "<REMAP entity=\"iresult\" tmpid=\"-13\" dbid=\"5013\"/>"
                               "<REMAP entity=\"rresult\" tmpid=\"-19\" dbid=\"5019\"/>";
    // When one result of an entry is pending, both go out again. With only the finals mapped, the
    // next document therefore holds 5012 and 5015 beside -13 and -19, four results in all; with
    // everything mapped it holds none.
    const struct {
        const char* what;
        QByteArray remaps;
        QString single, relay;
        QStringList resent; // the result ids of the next document, each in one Result
    } cases[] = {
        {"every result",
         finals + prelims,
         QStringLiteral("5012/0 5013/0"),
         QStringLiteral("5015/0 5019/0"),
         {}},
        {"only the final results",
         finals,
         QStringLiteral("5012/0 -13/-1"),
         QStringLiteral("5015/0 -19/-1"),
         {QStringLiteral("5012"), QStringLiteral("-13"), QStringLiteral("5015"), QStringLiteral("-19")}},
        {"only the prelim results",
         prelims,
         QStringLiteral("-12/-1 5013/0"),
         QStringLiteral("-15/-1 5019/0"),
         {QStringLiteral("-12"), QStringLiteral("5013"), QStringLiteral("-15"), QStringLiteral("5019")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the provisional ids and flags back, so each case starts from unsent results
        // whatever the case before mapped.
        unsynced();
        answerSync(reply(c.remaps));
        bool failed = true;
        SyncMeet(failed);
        verifyPrompts();
        ASSERT_FALSE(failed);
        const QByteArray sent = postedDocument();
        for (const char* id : {"dbid=\"-12\"", "dbid=\"-13\"", "dbid=\"-15\"", "dbid=\"-19\""})
            EXPECT_EQ(sent.count(id), 1) << id;
        EXPECT_EQ(results(single), c.single);
        EXPECT_EQ(results(relay), c.relay);

        // This reply is accepted but maps nothing. A result with a provisional id must keep its
        // flag all the same, since only a remap clears it; otherwise its service id would never be
        // asked for again.
        answerSync(reply(""));
        SyncMeet(failed);
        verifyPrompts();
        const QString next = QString::fromUtf8(postedDocument());
        EXPECT_EQ(next.count(QStringLiteral("<Result")), c.resent.size()) << next.toStdString();
        for (const QString& id : c.resent)
            EXPECT_EQ(next.count(QStringLiteral("dbid=\"%1\"").arg(id)), 1) << id.toStdString();
        // What the first reply did not map is still provisional and offered again.
        EXPECT_EQ(results(single), c.single);
        EXPECT_EQ(results(relay), c.relay);
    }

    // A prelim result changed after it was mapped goes out once, under its stored id.
    unsynced();
    answerSync(reply(finals + prelims));
    bool failed = true;
    SyncMeet(failed);
    // Changes the prelim only, after both results have their service ids, and sets its flag as a
    // later edit would.
    db().execute(
        QStringLiteral("UPDATE entries SET prelimtime = '65.50', PrelimResultHasChanged = -1 WHERE EID = ?"),
        {single});
    answerSync(reply(""));
    SyncMeet(failed);
    verifyPrompts();
    const QString changed = QString::fromUtf8(postedDocument());
    // Two results, because the unchanged final goes out along with the changed prelim.
    EXPECT_EQ(changed.count(QStringLiteral("<Result")), 2) << changed.toStdString();
    // Times are sent in hundredths of a second, so 65.50 appears as 6550.
    EXPECT_EQ(changed.count(QStringLiteral("progression=\"P\" time=\"6550\"")), 1) << changed.toStdString();
    EXPECT_EQ(changed.count(QStringLiteral("dbid=\"5013\"")), 1);
    // Here the accepted reply does clear the flag without a remap, because the result already had
    // the service id 5013.
    EXPECT_EQ(results(single), QStringLiteral("5012/0 5013/0"));
    answerSync(reply(""));
    SyncMeet(failed);
    verifyPrompts();
    EXPECT_FALSE(postedDocument().contains("<Result")) << postedDocument().toStdString();
}

// Deletions in a reply work on entries with a positive id and nothing else. Swimmers, events,
// provisional rows and rows without an id must stay, whatever the reply says.
TEST_F(RoundTripTest, ServerDeletionsApplyToEntriesOnly)
{
    const qint64 team = addTeam(QStringLiteral("Harbor Sharks"), 50);
    const qint64 sw = addSwimmer(team, QStringLiteral("Sean"), QStringLiteral("Lee"), 60);
    addEvent(1, 33);
    addEntry(sw, 1, 70);
    // A second entry with the same id 70: the deletion has to remove both rows.
    addEntry(sw, 1, 70);
    const qint64 provisional = addEntry(sw, 1, -3);
    // Would be lost if the id 0, or the text "x" read as the number 0, were taken as a real id.
    addEntry(sw, 1, 0);
    addLeg(provisional, sw, 1);
    EXPECT_TRUE(sync(reply("<Meet><Delete entity=\"IEntry\" dbid=\"70\"/><delete entity=\"Swimmer\" dbid=\"60\"/>"
                           "<delete entity=\"Event\" dbid=\"33\"/><delete entity=\"IEntry\" dbid=\"-3\"/>"
                           "<delete entity=\"IEntry\" dbid=\"0\"/><delete entity=\"IEntry\" dbid=\"x\"/></Meet>")));
    // The sorted subquery fixes the order in which the ids are joined. Both rows with 70 are gone;
    // -3 and 0 remain.
    EXPECT_EQ(col(QStringLiteral("SELECT group_concat(dbid) FROM (SELECT dbid FROM entries ORDER BY dbid)")),
              QStringLiteral("-3,0"));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM athletes WHERE dbid = 60")), QStringLiteral("1"));
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM events WHERE dbid = 33")), QStringLiteral("1"));
    // The leg belongs to the provisional entry, so it must stay along with that entry.
    EXPECT_EQ(col(QStringLiteral("SELECT count(*) FROM relaynames")), QStringLiteral("1"));
}

// The reply arrives intact but the database file is locked when it is to be stored. The sync has
// to fail with one message and leave the file unchanged byte for byte.
TEST_F(RoundTripTest, AReplyThatCannotBeStoredLeavesTheMeetAsItWas)
{
    smallMeet();
    db().execute(QStringLiteral("UPDATE events SET dbid = 5"));
    // The lock is held for the whole attempt, so a short wait of 50 milliseconds keeps the test
    // from stalling on it.
    db().setBusyTimeout(50);
    const QString file = db().path();
    // The document is built, posted and answered; then another computer holds the file.
    peer.queueAnswer(QStringLiteral("/Corvalen/corvalenMeetSync"),
                     reply("<REMAP entity=\"Team\" tmpid=\"-1\" dbid=\"900\"/>", "success=\"1\" lastDownload=\"9\""));
    encodeMeet(db()); // the build's own clean-up is done before the hold
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Hashing the raw file catches a write in any table, not only in the columns the test reads.
    // It has to come after encodeMeet, whose own writes would otherwise count as a change.
    const QByteArray before = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    f.close();
    ForeignLock other(file);
    // Without the lock the reply would simply be stored and the test would prove nothing.
    ASSERT_TRUE(other.held());
    // The message ends with a reason that this test does not fix in advance, so the prompt is
    // collected here and compared by its beginning instead of being declared with expectMsg.
    ScriptedPrompts quiet(ScriptedPrompts::Mode::Lenient);
    quiet.install();
    MeetSyncer syncer;
    syncer.doSetup(QStringLiteral("coach@dsc.org"), QStringLiteral("pw"), QStringLiteral("DSC"), QString(), 0);
    EXPECT_FALSE(syncer.syncMeetStructure());
    quiet.uninstall();
    // Released before the file and the database are read again below.
    other.release();
    ASSERT_EQ(quiet.messages().size(), 1u);
    EXPECT_TRUE(quiet.messages().front().text.startsWith(
        QStringLiteral("The reply of the web service could not be stored in the meet: ")))
        << quiet.messages().front().text.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), before);
    f.close();
    // Still the starting value 0, not the 9 that the reply carried.
    EXPECT_EQ(col(QStringLiteral("SELECT lastSync FROM meet")), QStringLiteral("0"));
}

} // namespace
