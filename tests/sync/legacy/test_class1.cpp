#include "../syncfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "sync/class1.h"
#include "sync/syncclient.h"
#include "sync/syncflags.h"
#include "sync/syncsettings.h"
#include "sync/synctext.h"

namespace
{

const QString Default;
const QString CheckinsMeetSync = QStringLiteral("/Corvalen/checkins/corvalenMeetSync");

class Class1Test : public SyncTest
{
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        db().execute(QStringLiteral("UPDATE meet SET VERSION = '1.0', lastSync = 0"));
        client.setCredentials(QStringLiteral("a@b.c"), QStringLiteral("pw"), QStringLiteral("SHK"), 0);
        client.setTestMode(QStringLiteral("L"));
    }
    void answer(const QByteArray& body, int status = 200) { peer.setAnswer(CheckinsMeetSync, body, status); }

    Class1 client;
};

TEST_F(Class1Test, ItPostsTheOlderEnvelopeToTheCheckinPathAndLogsItWithoutThePassword)
{
    answer("<Corvalen success=\"1\"/>");
    EXPECT_TRUE(client.testCredentials());
    ASSERT_EQ(peer.requests().size(), 1);
    const LocalHttpsServer::Request r = peer.requests().first();
    EXPECT_EQ(r.path, CheckinsMeetSync);
    EXPECT_EQ(r.header("Content-Type"), QByteArray("multipart/form-data; boundary=CORVALEN_MULTIPART_BOUNDARY"));
    EXPECT_EQ(r.body, QByteArray("--CORVALEN_MULTIPART_BOUNDARY\r\nContent-disposition: form-data; name=the_file; "
                                 "filename=syncup.xml\r\n\r\n <Corvalen email=\"a@b.c\" password=\"pw\" alias=\"SHK\" "
                                 "lastDownload=\"0\"  >  </Corvalen>\r\n--CORVALEN_MULTIPART_BOUNDARY--"));
    // The base folder's logs only; the upload is the same body without `password="pw" `.
    EXPECT_EQ(fileBytes(path(QStringLiteral("CVUPLOAD.txt"))),
              QByteArray("--CORVALEN_MULTIPART_BOUNDARY\r\nContent-disposition: form-data; name=the_file; "
                         "filename=syncup.xml\r\n\r\n <Corvalen email=\"a@b.c\" alias=\"SHK\" "
                         "lastDownload=\"0\"  >  </Corvalen>\r\n--CORVALEN_MULTIPART_BOUNDARY--\r\n"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("CVDOWNLOAD.txt"))), QByteArray("<Corvalen success=\"1\"/>\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data1/CVUPLOAD.txt"))));

    // An e-mail holding the word "password" keeps the password out of the log.
    client.setCredentials(QStringLiteral("password@x.org"), QStringLiteral("s3cr3t"), QStringLiteral("SHK"), 0);
    EXPECT_TRUE(client.testCredentials());
    EXPECT_TRUE(peer.requests().last().body.contains("password=\"s3cr3t\""));
    const QByteArray log = fileBytes(path(QStringLiteral("CVUPLOAD.txt")));
    EXPECT_TRUE(log.contains("email=\"password@x.org\""));
    EXPECT_FALSE(log.contains("s3cr3t"));

    // The stamp comes from the meet at every start tag.
    db().execute(QStringLiteral("UPDATE meet SET lastSync = 45123.5"));
    EXPECT_TRUE(client.startTag().contains(QStringLiteral("lastDownload=\"45123.5\"")));
    EXPECT_EQ(client.lastSync(), 45123.5);
}

TEST_F(Class1Test, EachReplyStatusAsItsTableSays)
{
    struct Case {
        int status;
        QByteArray body;
        const char* message; // nullptr: none
        bool document;
        bool credentials;
        bool empty; // the document has no element
    };
    // Replies the reply reader refuses give an empty document: nested too deep, and a document type
    // in UTF-16.
    const QByteArray deep = "<Corvalen success=\"1\">" + QByteArray("<x>").repeated(100) +
                            QByteArray("</x>").repeated(100) + "</Corvalen>";
    const QString doctype = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE Corvalen [<!ENTITY x "
                                           "\"1\">]><Corvalen success=\"&x;\"/>");
    const QByteArray utf16 =
        QByteArray("\xff\xfe", 2) +
        QByteArray(reinterpret_cast<const char*>(doctype.utf16()), doctype.size() * qsizetype(sizeof(char16_t)));
    const Case cases[] = {
        {200, "<Corvalen success=\"1\"/>", nullptr, true, true, false},
        {200, "<Corvalen success=\"0\"/>", nullptr, true, false, false},
        {200, "<Other success=\"1\"/>", nullptr, true, false, false},
        {200, deep, nullptr, true, false, true},
        {200, utf16, nullptr, true, false, true},
        {404, "gone", "Server currently not available.", false, false, true},
        {500, "Corvalen failed", nullptr, true, false, true},
        {500, "internal error", "Invalid Response.", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.body.left(40).toStdString());
        answer(c.body, c.status);
        if (c.message)
            expectMsg(Default, QString::fromLatin1(c.message), vb::OK);
        const auto reply = client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
        verifyPrompts();
        EXPECT_EQ(reply.has_value(), c.document);
        if (reply) {
            EXPECT_EQ(reply->documentElement().isNull(), c.empty);
        }
        EXPECT_EQ(syncFlags().ServerReplyOk, c.status == 200);
        if (c.message)
            expectMsg(Default, QString::fromLatin1(c.message), vb::OK);
        EXPECT_EQ(client.testCredentials(), c.credentials);
        verifyPrompts();
    }

    // A peer whose certificate is not trusted: nothing is sent.
    peer.clearRequests();
    trustPeer(false);
    expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
    EXPECT_FALSE(client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString()).has_value());
    verifyPrompts();
    EXPECT_TRUE(peer.requests().isEmpty());
    EXPECT_FALSE(syncFlags().ServerReplyOk);
}

TEST_F(Class1Test, AConnectionClosedBeforeTheHeadersEndIsNoAnswerAndThePostGoesOutOnce)
{
    using Delivery = LocalHttpsServer::Delivery;
    struct Case {
        const char* what;
        Delivery delivery;
        int headBytes;
        bool reply;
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
        LocalHttpsServer::Answer first;
        first.body = "<Corvalen success=\"1\"/>" + QByteArray(100, ' ');
        first.delivery = c.delivery;
        first.headBytes = c.headBytes;
        peer.queueAnswer(CheckinsMeetSync, first);
        // A post sent again would be answered with this one.
        answer("<Corvalen success=\"0\"/>");
        if (!c.reply)
            expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
        const auto reply =
            client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
        verifyPrompts();
        EXPECT_EQ(peer.posts(), 1);
        EXPECT_EQ(syncFlags().ServerReplyOk, c.reply);
        ASSERT_EQ(reply.has_value(), c.reply);
        if (reply) {
            EXPECT_EQ(GetTagAttr(*reply, QStringLiteral("Corvalen"), 0, QStringLiteral("success")),
                      QStringLiteral("1"));
        }
    }
}

TEST_F(Class1Test, AReplyWithAnElementOfVeryManyAttributesIsAnEmptyDocument)
{
    QByteArray wide = "<Corvalen success=\"1\"><Team";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"\"";
    wide += "/></Corvalen>";
    answer(wide);
    const auto reply = client.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->documentElement().isNull());
    EXPECT_FALSE(client.testCredentials());
}

TEST_F(Class1Test, TheModeLetterChoosesTheEndpoint)
{
    answer("<Corvalen success=\"1\"/>");
    SyncSettings s;
    s.testBase = peer.baseAddress();
    setSyncSettings(&s);
    client.setTestMode(QStringLiteral("T"));
    EXPECT_TRUE(client.testCredentials());
    EXPECT_EQ(peer.requests().size(), 1);
    // The old flag text "True" is no test mode: production, which this installation leaves unset.
    client.setTestMode(QStringLiteral("True"));
    expectMsg(Default, QString::fromLatin1(synctext::NotConfigured), vb::OK);
    EXPECT_FALSE(client.testCredentials());
    verifyPrompts();
    EXPECT_EQ(peer.requests().size(), 1);
}

} // namespace
