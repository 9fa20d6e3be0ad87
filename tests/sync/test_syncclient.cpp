#include "syncfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "sync/syncclient.h"
#include "sync/syncflags.h"

namespace
{

const QString MeetSyncPath = QStringLiteral("/Corvalen/corvalenMeetSync");
const QString CheckinPath = QStringLiteral("/Corvalen/checkin");
const QString Product; // the program's own title

class SyncClientTest : public SyncTest
{
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        db().execute(QStringLiteral("UPDATE meet SET VERSION = '1.0', lastSync = 0, dbid = 77, checkinDBID = 0"));
        client.setCredentials(QStringLiteral("coach@dsc.org"), QStringLiteral("p&w\"{3}"), QStringLiteral("DSC"), 0);
        client.setTestMode(QStringLiteral("L"));
    }
    QString meetLog() const { return path(QStringLiteral("data1/CVUPLOAD.txt")); }

    SyncClient client;
};

TEST_F(SyncClientTest, TheCredentialsTestPostsTheEnvelopeByteForByteAndLogsItWithoutThePassword)
{
    answerCredentials("1");
    EXPECT_TRUE(client.testCredentials());
    EXPECT_TRUE(syncFlags().ServerReplyOk);
    ASSERT_EQ(peer.requests().size(), 1);
    const LocalHttpsServer::Request r = peer.requests().first();
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(r.path, MeetSyncPath);
    EXPECT_EQ(r.header("Content-Type"), QByteArray("multipart/form-data; boundary=CORVALEN_MULTIPART_BOUNDARY"));
    const QByteArray open = " <Corvalen email=\"coach@dsc.org\" password=\"p&amp;w&quot;{3}\" alias=\"DSC\" "
                            "lastDownload=\"0\" version=\"1.0\"  >  ";
    EXPECT_EQ(r.body, expectedBody(open, "", "</Corvalen>"));

    // Both logs hold the same body without the password attribute and its blank, ended by CR LF.
    const QByteArray logged = expectedBody(" <Corvalen email=\"coach@dsc.org\" alias=\"DSC\" lastDownload=\"0\" "
                                           "version=\"1.0\"  >  ",
                                           "", "</Corvalen>") +
                              "\r\n";
    for (const QString& log : {path(QStringLiteral("CVUPLOAD.txt")), meetLog()}) {
        EXPECT_EQ(fileBytes(log), logged) << log.toStdString();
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
    const char* refused[] = {"0", "yes", "01", "", " 1"};
    for (const char* success : refused) {
        answerCredentials(success);
        EXPECT_FALSE(client.testCredentials()) << success;
    }
    EXPECT_EQ(client.lastDownload(), 45123.5);
    EXPECT_TRUE(peer.requests().last().body.contains("lastDownload=\"45123.5\""));
}

TEST_F(SyncClientTest, CheckinTagsGoToTheCheckinAddress)
{
    SyncFlags& f = syncFlags();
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
    EXPECT_TRUE(fileBytes(meetLog()).contains("email=\"coach@dsc.org\" timeLimit=\"30\""));

    // No period open: the end posts the closing tag alone.
    ASSERT_TRUE(client.doServerInteraction(QString::fromLatin1(SyncClient::CheckinEndAction), QString()).has_value());
    EXPECT_EQ(peer.requests().last().path, CheckinPath);
    EXPECT_EQ(peer.requests().last().body, expectedBody("", "", "</Checkin>"));

    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 555"));
    ASSERT_TRUE(client.doServerInteraction(QString::fromLatin1(SyncClient::CheckinEndAction), QString()).has_value());
    EXPECT_EQ(peer.requests().last().body,
              expectedBody(" <Checkin dbid=\"555\" alias=\"DSC\" email=\"coach@dsc.org\" password=\"p&amp;w&quot;{3}\" "
                           "complete=\"1\"    >   ",
                           "", "</Checkin>"));
    EXPECT_FALSE(fileBytes(path(QStringLiteral("CVUPLOAD.txt"))).contains("password"));
}

TEST_F(SyncClientTest, EachReplyStatusAsTheTableSays)
{
    struct Case {
        int status;
        QByteArray body;
        const char* message; // nullptr: none
        bool document;       // a document came back
        bool parsed;         // ... with elements
        bool replyOk;
    };
    const Case cases[] = {
        {200, "<Corvalen success=\"1\"><error message=\"x\"/></Corvalen>", nullptr, true, true, true},
        {200, "<Corvalen success=\"1\"", nullptr, true, false, true},
        {404, "<html>gone</html>", "Server currently not available.", false, false, false},
        {500, "corvalen failed", nullptr, true, false, false},
        {500, "internal error", "Invalid Response from Server.", false, false, false},
        // A redirect is not followed: the password never goes to another address.
        {302, "moved", "Invalid Response from Server.", false, false, false},
    };
    for (const Case& c : cases) {
        peer.clearRequests();
        peer.setAnswer(MeetSyncPath, c.body, c.status);
        if (c.message)
            expectMsg(Product, QString::fromLatin1(c.message), vb::OK);
        const auto reply = client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
        verifyPrompts();
        EXPECT_EQ(reply.has_value(), c.document) << c.status;
        if (reply) {
            EXPECT_EQ(!reply->documentElement().isNull(), c.parsed) << c.status;
        }
        EXPECT_EQ(syncFlags().ServerReplyOk, c.replyOk) << c.status;
        EXPECT_EQ(peer.requests().size(), 1) << c.status;

        // The reply-table form of the same post follows the same table.
        peer.clearRequests();
        if (c.message)
            expectMsg(Product, QString::fromLatin1(c.message), vb::OK);
        const auto table = client.readServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
        verifyPrompts();
        EXPECT_EQ(table.has_value(), c.document) << c.status;
        if (table) {
            EXPECT_EQ(!table->isEmpty(), c.parsed) << c.status;
        }
        EXPECT_EQ(syncFlags().ServerReplyOk, c.replyOk) << c.status;
        EXPECT_EQ(peer.requests().size(), 1) << c.status;
    }
}

TEST_F(SyncClientTest, AServerWhoseCertificateIsNotTrustedIsNoConnection)
{
    answerCredentials("1");
    trustPeer(false);
    syncFlags().ServerReplyOk = true;
    expectMsg(Product, QStringLiteral("No current internet connection"), vb::OK);
    EXPECT_FALSE(client.testCredentials());
    EXPECT_FALSE(syncFlags().ServerReplyOk);
    EXPECT_TRUE(peer.requests().isEmpty());
    // Nothing came back, so nothing was logged as downloaded.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("CVDOWNLOAD.txt"))));
}

TEST_F(SyncClientTest, TheServerChoiceAndAnInstallationWithoutAddresses)
{
    SyncSettings s;
    s.productionBase = QStringLiteral("https://prod.example");
    s.regionalBase = QStringLiteral("https://region.example/");
    s.stagingBase = QStringLiteral("https://staging.example");
    s.testBase = QStringLiteral("https://test.example");
    setSyncSettings(&s);
    struct Case {
        const char* mode;
        const char* country;
        const char* url;
    };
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
    EXPECT_EQ(client.actionUrl(QString::fromLatin1(SyncClient::CheckinEndAction)),
              QStringLiteral("https://prod.example/Corvalen/checkin"));

    // Only https addresses are used; none at all means nothing is posted.
    meetState().CountryVersion = QStringLiteral("0");
    s.productionBase = QStringLiteral("http://prod.example");
    setSyncSettings(&s);
    EXPECT_EQ(client.actionUrl(QString::fromLatin1(SyncClient::MeetSyncAction)), QString());
    useAddresses(false);
    expectMsg(Product, QString::fromLatin1(synctext::NotConfigured), vb::OK);
    EXPECT_FALSE(client.testCredentials());
    EXPECT_TRUE(client.notConfigured());
    EXPECT_TRUE(peer.requests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("CVUPLOAD.txt"))));
}

TEST_F(SyncClientTest, SyncSettingsComeFromTheBuildAndSyncIni)
{
    QFile ini(path(QStringLiteral("sync.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nBaseAddress=https://prod.example\nRegionalBaseAddress=https://region.example\n"
              "TestBaseAddress=https://evil.example\nStagingBaseAddress=https://evil.example\n");
    ini.close();
    const SyncSettings s = SyncSettings::load(home());
    EXPECT_EQ(s.productionBase, QStringLiteral("https://prod.example"));
    EXPECT_EQ(s.regionalBase, QStringLiteral("https://region.example"));
    // No file names a test host.
    EXPECT_EQ(s.testBase, SyncSettings::load(QString()).testBase);
    EXPECT_EQ(s.stagingBase, SyncSettings::load(QString()).stagingBase);
}

} // namespace
