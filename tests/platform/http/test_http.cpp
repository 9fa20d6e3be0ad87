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
    const Http::Response r = Http::get(url(QStringLiteral("/missing")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(Http::getText(url(QStringLiteral("/missing"))).isEmpty());
}

TEST_F(HttpTest, AServerOfAnUnknownAuthorityIsRefused)
{
    Http::setExtraCaCertificates({});
    m_server.setAnswer(QStringLiteral("/v.txt"), "1.3");
    const Http::Response r = Http::get(url(QStringLiteral("/v.txt")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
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

TEST(Http, OnlyWebAddressesAreFetched)
{
    EXPECT_FALSE(Http::get(QUrl(QStringLiteral("file:///etc/hostname"))).ok);
    EXPECT_FALSE(Http::get(QUrl(QStringLiteral("not an address"))).ok);
}
