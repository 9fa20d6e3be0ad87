/*
 * Runs Http against a local HTTPS server and checks what a Response holds after success, a refusal
 * or a broken connection. A test usually scripts an answer for a path with setAnswer, fetches or
 * posts to that path, and compares ok, status, body and error; some then ask the server which
 * requests reached it. The extra CA certificates are set through a static call and so outlive a
 * test: SetUp adds the server's authority and TearDown empties the list again.
 */
#include "platform/http.h"
#include "support/localhttpsserver.h"

#include <QSslCertificate>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

class HttpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString why;
        // The skip returns from SetUp at once, so where the server cannot start neither the
        // certificates nor the test body are reached; TearDown still runs.
        if (!m_server.start(&why))
            GTEST_SKIP() << "no local HTTPS server: " << why.toStdString();
        Http::setExtraCaCertificates({LocalHttpsServer::caCertificate()});
    }
    void TearDown() override { Http::setExtraCaCertificates({}); }

    QUrl url(const QString& path) const { return QUrl(m_server.baseAddress() + path); }

    LocalHttpsServer m_server;
};

} // namespace

TEST_F(HttpTest, FetchesTextAndBytesFromAServerItTrusts)
{
    // The body holds a NUL, so its length comes from the array, not from the text.
    static constexpr char body[] = "PK\x03\x04\0\xff binary";
    // The array has 14 bytes; less its closing NUL, 13 remain. Built from the pointer alone, the
    // byte array would stop at the inner NUL and hold 4.
    const QByteArray bytes(body, sizeof body - 1);
    m_server.setAnswer(QStringLiteral("/v.txt"), "1.3\r\nnotes\r\n");
    m_server.setAnswer(QStringLiteral("/b.bin"), bytes);
    EXPECT_EQ(Http::getText(url(QStringLiteral("/v.txt"))), QStringLiteral("1.3\r\nnotes\r\n"));
    const Http::Response r = Http::get(url(QStringLiteral("/b.bin")));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, bytes);
}

TEST_F(HttpTest, AnErrorStatusIsNoAnswer)
{
    // No answer is set for this path, and the server replies 404. The status is kept beside ok =
    // false, while getText can tell of the failure only by an empty text.
    const Http::Response r = Http::get(url(QStringLiteral("/missing")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(Http::getText(url(QStringLiteral("/missing"))).isEmpty());
}

TEST_F(HttpTest, AServerOfAnUnknownAuthorityIsRefused)
{
    // Takes back the authority SetUp added, so the server's certificate no longer leads to a known
    // one.
    Http::setExtraCaCertificates({});
    m_server.setAnswer(QStringLiteral("/v.txt"), "1.3");
    const Http::Response r = Http::get(url(QStringLiteral("/v.txt")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
    // The TLS handshake fails before a request is sent, so the server has seen no path.
    EXPECT_TRUE(m_server.requestedPaths().isEmpty());
}

TEST_F(HttpTest, AnAnswerBeyondTheLimitFails)
{
    m_server.setAnswer(QStringLiteral("/big"), QByteArray(200000, 'x'));
    Http::Options options;
    options.maxBytes = 1000;
    const Http::Response r = Http::get(url(QStringLiteral("/big")), options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.isEmpty());
}

// Needs no server, so it stands outside the fixture and runs even where the other tests are
// skipped.
TEST(Http, OnlyWebAddressesAreFetched)
{
    EXPECT_FALSE(Http::get(QUrl(QStringLiteral("file:///etc/hostname"))).ok);
    EXPECT_FALSE(Http::get(QUrl(QStringLiteral("not an address"))).ok);
}

TEST_F(HttpTest, APostGoesOutOnceWhereverTheConnectionBreaks)
{
    using Delivery = LocalHttpsServer::Delivery;
    struct Case {
        const char* what;
        Delivery delivery;
        // With HeadCut, how many bytes of the head go out; -1 stops one byte before its end. The
        // other deliveries leave it at 0.
        int headBytes;
        int status; // 0: no answer
        bool ok;
    };
    const Case cases[] = {
        {"closed with nothing sent", Delivery::HeadCut, 0, 0, false},
        {"closed after the status line", Delivery::StatusLine, 0, 0, false},
        {"closed 30 bytes into the head", Delivery::HeadCut, 30, 0, false},
        {"closed one byte before the head ends", Delivery::HeadCut, -1, 0, false},
        // After the head: a broken body and a whole answer.
        {"closed inside the body", Delivery::CutOff, 0, 200, false},
        {"whole", Delivery::Whole, 0, 200, true},
    };
    const QByteArray body = "<Corvalen success=\"1\"/>" + QByteArray(100, ' ');
    const QByteArray posted = "--B\r\nname=the_file\r\n\r\n<Corvalen/>\r\n--B--";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server collects requests across cases, so the count below holds for one case only
        // after this.
        m_server.clearRequests();
        LocalHttpsServer::Answer answer;
        answer.body = body;
        answer.delivery = c.delivery;
        answer.headBytes = c.headBytes;
        m_server.setAnswer(QStringLiteral("/post"), answer);
        const Http::Response r = Http::post(url(QStringLiteral("/post")), {{"Content-Type", "text/plain"}},
                                            posted, Http::Options());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.body, c.ok ? body : r.body);
        // One post even after a break: a silent second try could deliver the same submission
        // twice. ASSERT, because first() below needs an entry.
        ASSERT_EQ(m_server.posts(), 1);
        EXPECT_EQ(m_server.requests().first().body, posted);
    }
    // A request of its own for every post: the next one goes out whole after a broken one.
    m_server.clearRequests();
    m_server.setAnswer(QStringLiteral("/post"), body);
    EXPECT_TRUE(Http::post(url(QStringLiteral("/post")), {}, posted, Http::Options()).ok);
    EXPECT_EQ(m_server.posts(), 1);
}

TEST_F(HttpTest, AnAnswerOverTheBoundIsRefusedWhetherAnnouncedOrNot)
{
    using Server = LocalHttpsServer;
    struct Case {
        const char* what;
        qsizetype bodyBytes;
        qint64 announced;
        bool tooLarge;
    };
    const Case cases[] = {
        // Announced beyond the bound: refused before the body, which here never comes whole.
        {"announces more, sends little", 10, 1001, true},
        {"announces more, sends it", 1001, Server::BodyLength, true},
        {"no length, sends more", 1001, Server::NoLength, true},
        {"announces the bound, sends it", 1000, Server::BodyLength, false},
        {"no length, sends the bound", 1000, Server::NoLength, false},
    };
    Http::Options options;
    // The bound itself still passes: 1000 bytes are accepted, 1001 refused.
    options.maxBytes = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpsServer::Answer answer;
        answer.body = QByteArray(c.bodyBytes, 'x');
        answer.announced = c.announced;
        m_server.setAnswer(QStringLiteral("/big"), answer);
        const Http::Response got = Http::get(url(QStringLiteral("/big")), options);
        const Http::Response posted = Http::post(url(QStringLiteral("/big")), {}, "x", options);
        for (const Http::Response& r : {got, posted}) {
            EXPECT_EQ(r.tooLarge, c.tooLarge);
            EXPECT_EQ(r.ok, !c.tooLarge);
            EXPECT_EQ(r.body, c.tooLarge ? QByteArray() : answer.body);
        }
        // A refused post reports status 0, as if no answer had come, though the server did send a
        // head.
        EXPECT_EQ(posted.status, c.tooLarge ? 0 : 200);
    }
}
