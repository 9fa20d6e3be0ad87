/*
 * Surrounds the meet that MeetTest opens with what a sync needs, and takes it away again. SetUp
 * swaps process-wide state (secret store, sync flags, sync settings, extra certificates) for test
 * values, and starts the peer before its address goes into the settings. TearDown resets that
 * state so that the next test does not inherit it. The other helpers write rows into the open
 * meet, set the peer's answer or read files back.
 */
#include "syncfixture.h"

#include "app/ui/appwindows.h"
#include "app/ui/areawindows.h"
#include "platform/db/database.h"
#include "platform/http.h"
#include "store/meetstate.h"
#include "sync/syncflags.h"

void SyncTest::SetUp()
{
    MeetTest::SetUp();
    m_unanswered = std::make_unique<Unanswered>();
    // The store installed before is kept so that TearDown can put it back while the in-memory
    // keychain still exists.
    m_previousStore = installSecretStore(&keychain);
    registerAreaWindows();
    installAppServices();
    syncFlags() = SyncFlags();
    addMeetRow();
    QString why;
    // A failed start leaves SetUp here, before the peer's address is read.
    ASSERT_TRUE(peer.start(&why)) << why.toStdString();
    trustPeer(true);
    useAddresses(true);
}

void SyncTest::TearDown()
{
    setSyncSettings(nullptr);
    Http::setExtraCaCertificates({});
    setCredentialChecker(nullptr);
    installSecretStore(m_previousStore);
    syncFlags() = SyncFlags();
    MeetTest::TearDown();
    m_unanswered.reset();
}

void SyncTest::addMeetRow()
{
    db().execute(QStringLiteral("INSERT INTO meet (namee, dbid, lastSync) VALUES ('Harbor Invitational', -1, 0)"));
}

Database& SyncTest::db()
{
    return *meetState().MeetDatabase;
}

void SyncTest::storeCredentials(const QString& alias, const QString& email, const QString& password)
{
    ASSERT_TRUE(SaveCredentials(alias, email, password));
}

void SyncTest::answerCredentials(const char* success)
{
    peer.setAnswer(QStringLiteral("/Corvalen/corvalenMeetSync"),
                   QByteArray("<Corvalen success=\"") + success + "\"></Corvalen>");
}

void SyncTest::addSessionedEvent(int number)
{
    db().execute(QStringLiteral("INSERT INTO events (eventnum, rounds, Sub) VALUES (?, 'F', '')"), {number});
    db().execute(QStringLiteral("INSERT INTO allsequences (evnum, sequ, pf, sub) VALUES (?, 1, 'F', '')"), {number});
}

void SyncTest::useAddresses(bool usePeer)
{
    SyncSettings s;
    if (usePeer) {
        s.productionBase = s.regionalBase = s.stagingBase = s.testBase = peer.baseAddress();
        s.makerSite = QStringLiteral("www.example.org");
    }
    setSyncSettings(&s);
}

void SyncTest::trustPeer(bool trusted)
{
    if (trusted)
        Http::setExtraCaCertificates({LocalHttpsServer::caCertificate()});
    else
        Http::setExtraCaCertificates({});
}

QByteArray SyncTest::fileBytes(const QString& path) const
{
    QFile f(path);
    // A file that cannot be opened reads as empty; test for existence where the difference
    // matters.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray expectedBody(const QByteArray& openTag, const QByteArray& xml, const QByteArray& closeTag)
{
    // Nothing follows the closing boundary, so a comparison with a log has to add the log's own CR
    // LF.
    return "--CORVALEN_MULTIPART_BOUNDARY\r\n"
           "Content-disposition: form-data; name=the_file; filename=syncup.xml\r\n\r\n" +
           openTag + xml + closeTag + "\r\n--CORVALEN_MULTIPART_BOUNDARY--";
}
