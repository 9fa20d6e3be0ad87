/*
 * Runs SyncClient against the local HTTPS peer and checks both directions: the bytes posted, the
 * address chosen, and what becomes of a reply. A test sets the peer's answer, queues the message
 * box it expects, calls the client, and then compares the returned table, the ServerReplyOk flag,
 * the requests the peer saw and the two log files. The flag and the logs outlast a call, so loops
 * over cases clear or remove what the previous case left. The last tests cover the choice of
 * server and the loading of the settings.
 */
#include "syncfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "sync/class1.h"
#include "sync/syncclient.h"
#include "sync/syncflags.h"

namespace
{

const QString MeetSyncPath = QStringLiteral("/Corvalen/corvalenMeetSync");
const QString CheckinPath = QStringLiteral("/Corvalen/checkin");
const QString Product; // the program's own title

// Gives the client a fixed meet row and fixed credentials, so that the posted tags can be compared
// byte for byte.
class SyncClientTest : public SyncTest
{
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        // These columns come back in the posted tags: VERSION as version, lastSync as
        // lastDownload, dbid as meetID. A checkinDBID of 0 stands for no open check-in period.
        db().execute(QStringLiteral("UPDATE meet SET VERSION = '1.0', lastSync = 0, dbid = 77, checkinDBID = 0"));
        // The ampersand and the quote in the password must be escaped inside an attribute, giving
        // p&amp;w&quot;{3}; the braces must pass unchanged.
        client.setCredentials(QStringLiteral("coach@dsc.org"), QStringLiteral("p&w\"{3}"), QStringLiteral("DSC"), 0);
        // "L" is neither "T" nor "S", so the country decides between the production and the
        // regional address.
        client.setTestMode(QStringLiteral("L"));
    }
    // The copy in the meet's folder; the same log is also written one folder up.
    QString meetLog() const { return path(QStringLiteral("data1/CVUPLOAD.txt")); }

    SyncClient client;
};

TEST_F(SyncClientTest, TheCredentialsTestPostsTheEnvelopeByteForByteAndLogsItWithoutThePassword)
{
    answerCredentials("1");
    EXPECT_TRUE(client.testCredentials());
    EXPECT_TRUE(syncFlags().ServerReplyOk);
    // An assertion that stops the test, because first() below must not be called on an empty list.
    ASSERT_EQ(peer.requests().size(), 1);
    const LocalHttpsServer::Request r = peer.requests().first();
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(r.path, MeetSyncPath);
    EXPECT_EQ(r.header("Content-Type"), QByteArray("multipart/form-data; boundary=CORVALEN_MULTIPART_BOUNDARY"));
    const QByteArray open = " <Corvalen email=\"coach@dsc.org\" password=\"p&amp;w&quot;{3}\" alias=\"DSC\" "
                            "lastDownload=\"0\" version=\"1.0\"  >  ";
    // A credentials test carries no document: the closing tag follows the opening one directly.
    EXPECT_EQ(r.body, expectedBody(open, "", "</Corvalen>"));

    // Both logs hold the same body without the password attribute and its blank, ended by CR LF.
    const QByteArray logged = expectedBody(" <Corvalen email=\"coach@dsc.org\" alias=\"DSC\" lastDownload=\"0\" "
                                           "version=\"1.0\"  >  ",
                                           "", "</Corvalen>") +
                              "\r\n";
    for (const QString& log : {path(QStringLiteral("CVUPLOAD.txt")), meetLog()}) {
        EXPECT_EQ(fileBytes(log), logged) << log.toStdString();
        // Masking with both read bits must leave nothing, which means that neither the group nor
        // others can read a log that holds the account's address.
        EXPECT_EQ(QFileInfo(log).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions());
    }
    EXPECT_EQ(fileBytes(path(QStringLiteral("CVDOWNLOAD.txt"))), QByteArray("<Corvalen success=\"1\"></Corvalen>\r\n"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("data1/CVDOWNLOAD.txt"))),
              QByteArray("<Corvalen success=\"1\"></Corvalen>\r\n"));
}

TEST_F(SyncClientTest, TheStampAndTheSuccessValueOfTheCredentialsTest)
{
    db().execute(QStringLiteral("UPDATE meet SET lastSync = 45123.5"));
    // The success value is compared as text with "1", neither trimmed nor turned into a number: "
    // 1" and "01" would pass a numeric comparison.
    const char* refused[] = {"0", "yes", "01", "", " 1"};
    for (const char* success : refused) {
        answerCredentials(success);
        EXPECT_FALSE(client.testCredentials()) << success;
    }
    // The fraction of the stamp must survive both in the client's own value and in the posted
    // attribute.
    EXPECT_EQ(client.lastDownload(), 45123.5);
    EXPECT_TRUE(peer.requests().last().body.contains("lastDownload=\"45123.5\""));
}

TEST_F(SyncClientTest, CheckinTagsGoToTheCheckinAddress)
{
    SyncFlags& f = syncFlags();
    // This number goes out as dbid, while the meet's own 77 goes out as meetID; different values
    // show that the two are not mixed up.
    f.CheckinDbid = -1;
    f.CheckinMinutes = QStringLiteral("30");
    f.CheckinDay = QStringLiteral("1");
    f.CheckinSession = QStringLiteral("2");
    peer.setAnswer(CheckinPath, "<Checkin dbid=\"555\"/>");
    ASSERT_TRUE(client.doServerInteraction(QString::fromLatin1(SyncClient::CheckinAction), QString()).has_value());
    EXPECT_EQ(peer.requests().last().path, CheckinPath);
    EXPECT_EQ(peer.requests().last().body,
              expectedBody(" <Checkin dbid=\"-1\" meetID=\"77\" alias=\"DSC\" email=\"coach@dsc.org\" "
                           "password=\"p&amp;w&quot;{3}\" timeLimit=\"30\" day=\"1\" session=\"2\"   >   ",
                           "", "</Checkin>"));
    EXPECT_FALSE(fileBytes(meetLog()).contains("password"));
    // Taking the password out also takes one blank with it, so a single blank is left between the
    // email and timeLimit attributes.
    EXPECT_TRUE(fileBytes(meetLog()).contains("email=\"coach@dsc.org\" timeLimit=\"30\""));

    // No period open: the end posts the closing tag alone.
    ASSERT_TRUE(client.doServerInteraction(QString::fromLatin1(SyncClient::CheckinEndAction), QString()).has_value());
    EXPECT_EQ(peer.requests().last().path, CheckinPath);
    EXPECT_EQ(peer.requests().last().body, expectedBody("", "", "</Checkin>"));

    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 555"));
    // With a number stored in the meet row, the end names that period in dbid and adds
    // complete="1". The test writes 555 itself and does not rely on the earlier reply having been
    // stored.
    ASSERT_TRUE(client.doServerInteraction(QString::fromLatin1(SyncClient::CheckinEndAction), QString()).has_value());
    EXPECT_EQ(peer.requests().last().body,
              expectedBody(" <Checkin dbid=\"555\" alias=\"DSC\" email=\"coach@dsc.org\" password=\"p&amp;w&quot;{3}\" "
                           "complete=\"1\"    >   ",
                           "", "</Checkin>"));
    EXPECT_FALSE(fileBytes(path(QStringLiteral("CVUPLOAD.txt"))).contains("password"));
}

TEST_F(SyncClientTest, EachReplyStatusAsTheTableSays)
{
    using Delivery = LocalHttpsServer::Delivery;
    // The four results are separate because they do not move together. A body that is not
    // well-formed still counts as an accepted reply and is logged, but its table is empty. A 500
    // whose text names the product returns an empty table without a message, yet leaves
    // ServerReplyOk false and writes no log.
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        Delivery delivery;
        const char* message; // nullptr: none
        bool document;       // a reply table came back
        bool parsed;         // ... with elements
        bool replyOk;
        bool logged;         // the reply went to CVDOWNLOAD.txt
    };
    // The blanks alone fill the bound, so the two tags push the body over it.
    const QByteArray tooLarge = "<Corvalen success=\"1\">" +
                                QByteArray(SyncClient::MaxReplyBytes, ' ') + "</Corvalen>";
    const Case cases[] = {
        {"accepted", 200, "<Corvalen success=\"1\"><error message=\"x\"/></Corvalen>", Delivery::Whole, nullptr, true,
         true, true, true},
        {"not well-formed", 200, "<Corvalen success=\"1\"", Delivery::Whole, nullptr, true, false, true, true},
        // A transfer that breaks off after its status line is no reply, though its half is a whole element.
        {"cut off", 200, "<Corvalen success=\"1\"/>" + QByteArray(100, ' '), Delivery::CutOff,
         "No current internet connection", false, false, false, false},
        {"too large", 200, tooLarge, Delivery::Whole, synctext::ReplyTooLarge, false, false, false, false},
        {"not found", 404, "<html>gone</html>", Delivery::Whole, "Server currently not available.", false, false,
         false, false},
        {"error naming the product", 500, "corvalen failed", Delivery::Whole, nullptr, true, false, false, false},
        {"error", 500, "internal error", Delivery::Whole, "Invalid Response from Server.", false, false, false, false},
        // A redirect is not followed: the password never goes to another address.
        {"redirect", 302, "moved", Delivery::Whole, "Invalid Response from Server.", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.clearRequests();
        // A log left by the previous case would make the existence check below pass or fail
        // wrongly.
        QFile::remove(path(QStringLiteral("CVDOWNLOAD.txt")));
        peer.setAnswer(MeetSyncPath, c.body, c.status, c.delivery);
        if (c.message)
            expectMsg(Product, QString::fromLatin1(c.message), vb::OK);
        const auto table = client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
        verifyPrompts();
        EXPECT_EQ(table.has_value(), c.document);
        if (table) {
            // Asked just when a table came back, since reading an empty optional is undefined.
            EXPECT_EQ(!table->isEmpty(), c.parsed);
        }
        EXPECT_EQ(syncFlags().ServerReplyOk, c.replyOk);
        // One request per case: neither an error status nor a redirect makes the client post
        // again.
        EXPECT_EQ(peer.requests().size(), 1);
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("CVDOWNLOAD.txt"))), c.logged);
    }
}

TEST_F(SyncClientTest, AConnectionClosedBeforeTheHeadersEndIsNoAnswerAndThePostGoesOutOnce)
{
    using Delivery = LocalHttpsServer::Delivery;
    struct Case {
        const char* what;
        Delivery delivery;
        // Used with HeadCut: how many bytes of the head are sent. A negative number counts from
        // the end, so -1 holds back the last byte.
        int headBytes;
        bool reply; // a whole answer
    };
    const Case cases[] = {
        {"no answer at all", Delivery::HeadCut, 0, false},
        {"after the status line", Delivery::StatusLine, 0, false},
        {"30 bytes into the head", Delivery::HeadCut, 30, false},
        {"one byte before the head ends", Delivery::HeadCut, -1, false},
        {"inside the body", Delivery::CutOff, 0, false},
        {"whole", Delivery::Whole, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.clearRequests();
        QFile::remove(path(QStringLiteral("CVDOWNLOAD.txt")));
        // The first answer breaks; a post sent again would get the second, an accepted one.
        LocalHttpsServer::Answer broken;
        // The blanks make the cut harmless to the XML. The document is 57 bytes and the whole body
        // 157, so half of it, 78 bytes, still contains the complete document. Content alone cannot
        // give the break away; the client has to notice that the transfer ended early.
        broken.body = "<Corvalen success=\"1\"><error message=\"first\"/></Corvalen>" + QByteArray(100, ' ');
        broken.delivery = c.delivery;
        broken.headBytes = c.headBytes;
        peer.queueAnswer(MeetSyncPath, broken);
        peer.setAnswer(MeetSyncPath, "<Corvalen success=\"1\"><error message=\"again\"/></Corvalen>");
        if (!c.reply)
            expectMsg(Product, QString::fromLatin1(synctext::NoConnection), vb::OK);
        const auto table =
            client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
        verifyPrompts();
        EXPECT_EQ(peer.posts(), 1);
        EXPECT_EQ(syncFlags().ServerReplyOk, c.reply);
        ASSERT_EQ(table.has_value(), c.reply);
        if (table) {
            // The text "first" shows that the table was read from the queued answer and not from
            // the standing one. Each message in errors() ends with CR LF.
            EXPECT_EQ(table->errors(), QStringLiteral("first\r\n"));
        }
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("CVDOWNLOAD.txt"))), c.reply);
        peer.removeAnswer(MeetSyncPath);
    }
}

// The bound itself is still allowed. A reply announcing exactly MaxReplyBytes passes the size test
// and then fails as a broken connection, while one byte more is refused for its size, so the
// message shown tells which test stopped it.
TEST_F(SyncClientTest, AReplyAnnouncingMoreThanTheBoundIsRefusedUnread)
{
    struct Case {
        const char* what;
        // 64 bits wide, because the far case announces 1 << 40 bytes, more than an int holds.
        qint64 announced;
        const char* message;
    };
    // The peer sends the short body only: a reader that waited for the announced length would find the
    // connection closed.
    const Case cases[] = {
        {"one byte over", SyncClient::MaxReplyBytes + 1, synctext::ReplyTooLarge},
        {"far over", qint64(1) << 40, synctext::ReplyTooLarge},
        {"at the bound, cut short", SyncClient::MaxReplyBytes, synctext::NoConnection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.clearRequests();
        LocalHttpsServer::Answer answer;
        answer.body = "<Corvalen success=\"1\"/>";
        answer.announced = c.announced;
        peer.setAnswer(MeetSyncPath, answer);
        expectMsg(Product, QString::fromLatin1(c.message), vb::OK);
        EXPECT_FALSE(client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString())
                         .has_value());
        verifyPrompts();
        EXPECT_FALSE(syncFlags().ServerReplyOk);
        EXPECT_EQ(peer.posts(), 1);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("CVDOWNLOAD.txt"))));
    }
}

TEST_F(SyncClientTest, AServerWhoseCertificateIsNotTrustedIsNoConnection)
{
    answerCredentials("1");
    trustPeer(false);
    // Set beforehand so that the false below proves that a failed connection clears the flag.
    syncFlags().ServerReplyOk = true;
    expectMsg(Product, QStringLiteral("No current internet connection"), vb::OK);
    EXPECT_FALSE(client.testCredentials());
    EXPECT_FALSE(syncFlags().ServerReplyOk);
    // The handshake fails before the request is sent, so the credentials do not leave the client.
    EXPECT_TRUE(peer.requests().isEmpty());
    // Nothing came back, so nothing was logged as downloaded.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("CVDOWNLOAD.txt"))));
}

TEST_F(SyncClientTest, TheServerChoiceAndAnInstallationWithoutAddresses)
{
    SyncSettings s;
    s.productionBase = QStringLiteral("https://prod.example");
    // This base ends in a slash and the others do not; the expected addresses have a single slash
    // before the path either way.
    s.regionalBase = QStringLiteral("https://region.example/");
    s.stagingBase = QStringLiteral("https://staging.example");
    s.testBase = QStringLiteral("https://test.example");
    setSyncSettings(&s);
    struct Case {
        const char* mode;
        const char* country;
        const char* url;
    };
    // The mode is looked at before the country: "S" gives the staging address even with country
    // "1". With a mode that is neither "T" nor "S", "1" chooses the regional base and "0" the
    // production base.
    const Case cases[] = {
        {"T", "0", "https://test.example/Corvalen/corvalenMeetSync"},
        {"S", "1", "https://staging.example/Corvalen/corvalenMeetSync"},
        {"t", "0", "https://prod.example/Corvalen/corvalenMeetSync"}, // exact comparison
        {"L", "1", "https://region.example/Corvalen/corvalenMeetSync"},
        {"", "0", "https://prod.example/Corvalen/corvalenMeetSync"},
    };
    for (const Case& c : cases) {
        client.setTestMode(QString::fromLatin1(c.mode));
        meetState().CountryVersion = QString::fromLatin1(c.country);
        EXPECT_EQ(client.actionUrl(QString::fromLatin1(SyncClient::MeetSyncAction)), QString::fromLatin1(c.url))
            << c.mode << c.country;
    }
    // The last case left an empty mode and country "0", hence the production base.
    EXPECT_EQ(client.actionUrl(QString::fromLatin1(SyncClient::CheckinEndAction)),
              QStringLiteral("https://prod.example/Corvalen/checkin"));

    // Only https addresses are used; none at all means nothing is posted.
    meetState().CountryVersion = QStringLiteral("0");
    s.productionBase = QStringLiteral("http://prod.example");
    setSyncSettings(&s);
    EXPECT_EQ(client.actionUrl(QString::fromLatin1(SyncClient::MeetSyncAction)), QString());
    // ... and an address that is not https is said to be one.
    expectMsg(Product, QString::fromLatin1(synctext::NotHttps), vb::OK);
    EXPECT_FALSE(client.testCredentials());
    // True for an unusable address as well as for an empty one; the message is what tells the two
    // apart.
    EXPECT_TRUE(client.notConfigured());
    verifyPrompts();
    // So is an https address that names no server, the sync's own and the older client's.
    for (const char* malformed : {"https:///Corvalen", "https://", "HTTPS:///"}) {
        SCOPED_TRACE(malformed);
        s.productionBase = QString::fromLatin1(malformed);
        setSyncSettings(&s);
        EXPECT_EQ(client.actionUrl(QString::fromLatin1(SyncClient::MeetSyncAction)), QString());
        expectMsg(Product, QString::fromLatin1(synctext::NotHttps), vb::OK);
        EXPECT_FALSE(client.testCredentials());
        EXPECT_TRUE(client.notConfigured());
        verifyPrompts();
        // The older client shares the settings but makes its own check, so it needs a message
        // queued for itself.
        Class1 older;
        older.setTestMode(QStringLiteral("L"));
        expectMsg(Product, QString::fromLatin1(synctext::NotHttps), vb::OK);
        EXPECT_FALSE(older.testCredentials());
        verifyPrompts();
    }
    useAddresses(false);
    expectMsg(Product, QString::fromLatin1(synctext::NotConfigured), vb::OK);
    EXPECT_FALSE(client.testCredentials());
    EXPECT_TRUE(client.notConfigured());
    EXPECT_TRUE(peer.requests().isEmpty());
    // The client gives up before it writes the upload log, so in none of these attempts does a
    // file appear.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("CVUPLOAD.txt"))));
}

TEST_F(SyncClientTest, SyncSettingsComeFromTheBuildAndSyncIni)
{
    QFile ini(path(QStringLiteral("sync.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The first two keys are to be taken over; the test and staging keys are there to be ignored.
    ini.write("[General]\nBaseAddress=https://prod.example\nRegionalBaseAddress=https://region.example\n"
              "TestBaseAddress=https://evil.example\nStagingBaseAddress=https://evil.example\n");
    // Closing flushes the text to disk; load() could otherwise find an incomplete file.
    ini.close();
    const SyncSettings s = SyncSettings::load(home());
    EXPECT_EQ(s.productionBase, QStringLiteral("https://prod.example"));
    EXPECT_EQ(s.regionalBase, QStringLiteral("https://region.example"));
    // No file names a test host.
    EXPECT_EQ(s.testBase, SyncSettings::load(QString()).testBase);
    EXPECT_EQ(s.stagingBase, SyncSettings::load(QString()).stagingBase);
}

} // namespace
