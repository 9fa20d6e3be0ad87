/*
 * Answers HTTPS requests on a loopback port with scripted replies, under a certificate chain that
 * the openssl command issues at run time. start() must succeed first: it fetches the chain, picks
 * the port and hooks up serve(). From then on each request is gathered, recorded and answered from
 * the event loop, and its connection is closed. An answer queued for a path is used up before the
 * standing one in the table is consulted.
 */
#include "support/localhttpsserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

namespace
{

// Either ok is true and all three parts were parsed, or why says what failed.
struct TestPki {
    bool ok = false;
    QString why;
    QSslCertificate ca;
    QSslCertificate server;
    QSslKey serverKey;
};

bool runOpenssl(const QStringList& args, const QString& folder, QString* why)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), args);
    // waitForFinished() also returns false when the program could not be started, so a missing
    // openssl ends here too.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QStringLiteral("openssl %1 failed: %2")
                   .arg(args.value(0), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

// An unreadable file gives empty bytes, which parse to a null certificate or key; makePki() checks
// for those at its end.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TestPki makePki()
{
    TestPki pki;
    // The folder and its key files vanish when this function returns, so everything needed later
    // is loaded into memory before that.
    QTemporaryDir dir;
    const QString d = dir.path();
    QFile ext(d + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) {
        pki.why = QStringLiteral("cannot write the certificate extensions");
        return pki;
    }
    // The address clients use is an IP address, so the certificate has to carry it as an IP
    // alternative name for the host check to pass.
    ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
    // Closing flushes the text to disk before openssl reads it as a separate process.
    ext.close();
    // Shared by both requests. Without -nodes openssl would ask for a passphrase to encrypt the
    // new key.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The order matters: signing needs the authority's key and certificate from the first call and
    // the request from the second. The first failure skips the rest and leaves its reason in why.
    // The authority lasts 3 days and the server certificate 2, so the issuer does not expire
    // first.
    if (!runOpenssl(
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                            QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("3"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=Corvalen Test CA"),
                            QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign")},
            d, &pki.why) ||
        !runOpenssl(QStringList{QStringLiteral("req")} + ec +
                        QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                    QStringLiteral("-out"), QStringLiteral("server.csr"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
                    d, &pki.why) ||
        !runOpenssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                     QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                     QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                     QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                     QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                    d, &pki.why))
        return pki;
    pki.ca = QSslCertificate(readAll(d + QStringLiteral("/ca.pem")));
    pki.server = QSslCertificate(readAll(d + QStringLiteral("/server.pem")));
    pki.serverKey = QSslKey(readAll(d + QStringLiteral("/server.key")), QSsl::Ec);
    pki.ok = !pki.ca.isNull() && !pki.server.isNull() && !pki.serverKey.isNull();
    if (!pki.ok)
        pki.why = QStringLiteral("the test certificates cannot be read");
    return pki;
}

const TestPki& pki()
{
    // Built on first use and kept for the process, a failure included: later calls get the same
    // result without running openssl again.
    static const TestPki p = makePki();
    return p;
}

} // namespace

LocalHttpsServer::LocalHttpsServer() = default;

LocalHttpsServer::~LocalHttpsServer()
{
    // The server has no parent, so it is freed here. Connections it handed out are its children
    // and go with it.
    delete m_server;
}

QSslCertificate LocalHttpsServer::caCertificate()
{
    return pki().ca;
}

bool LocalHttpsServer::start(QString* why)
{
    const TestPki& p = pki();
    if (!p.ok) {
        if (why)
            *why = p.why;
        return false;
    }
    m_server = new QSslServer;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(p.server);
    conf.setPrivateKey(p.serverKey);
    // Clients are not asked for a certificate of their own.
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(conf);
    // This signal comes once a connection is in the pending queue, after the TLS handshake, so
    // serve() can take it at once.
    QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &LocalHttpsServer::serve);
    // Port 0 lets the system pick a free one, so servers running side by side do not collide.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        if (why)
            *why = m_server->errorString();
        return false;
    }
    return true;
}

QString LocalHttpsServer::baseAddress() const
{
    // The port is 0 until start() has succeeded, so ask for the address afterwards.
    return QStringLiteral("https://127.0.0.1:%1").arg(m_server ? m_server->serverPort() : 0);
}

void LocalHttpsServer::setAnswer(const QString& path, const QByteArray& body, int status, Delivery delivery)
{
    // Replaces the path's earlier answer. headBytes is 0 here, so HeadCut through this overload
    // sends nothing at all; use the Answer overload to choose the cut.
    m_answers.insert(path, Answer{status, body, delivery, 0, BodyLength});
}

void LocalHttpsServer::setAnswer(const QString& path, const Answer& answer)
{
    m_answers.insert(path, answer);
}

void LocalHttpsServer::removeAnswer(const QString& path)
{
    m_answers.remove(path);
}

void LocalHttpsServer::queueAnswer(const QString& path, const QByteArray& body, int status, Delivery delivery)
{
    m_queued[path].append(Answer{status, body, delivery, 0, BodyLength});
}

void LocalHttpsServer::queueAnswer(const QString& path, const Answer& answer)
{
    m_queued[path].append(answer);
}

int LocalHttpsServer::posts() const
{
    int n = 0;
    for (const Request& r : m_requests)
        n += r.method == "POST" ? 1 : 0;
    return n;
}

namespace
{

// The bytes an answer puts on the wire before the connection closes.
QByteArray wireBytes(const LocalHttpsServer::Answer& answer)
{
    using Delivery = LocalHttpsServer::Delivery;
    // Kept apart from the head because one delivery stops right after it.
    const QByteArray statusLine = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
    QByteArray head = statusLine;
    // An explicit length is sent as given, even if it contradicts the body: announcing 20 for a
    // body of 10 bytes leaves the client waiting for 10 more.
    if (answer.announced != LocalHttpsServer::NoLength)
        head += "Content-Length: " +
                QByteArray::number(answer.announced == LocalHttpsServer::BodyLength ? answer.body.size()
                                                                                    : answer.announced) +
                "\r\n";
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    // With an 11-byte body, CutOff sends 5 bytes under a head that still announces 11 by default.
    switch (answer.delivery) {
    case Delivery::Whole:
        return head + answer.body;
    case Delivery::CutOff:
        return head + answer.body.left(answer.body.size() / 2);
    case Delivery::StatusLine:
        return statusLine;
    case Delivery::HeadCut:
        // A value of -2 drops the last line end, so the blank line that finishes the head never
        // arrives.
        return head.left(answer.headBytes >= 0 ? answer.headBytes : head.size() + answer.headBytes);
    }
    return head;
}

} // namespace

QByteArray LocalHttpsServer::Request::header(const QByteArray& name) const
{
    // The first match wins when a header was sent twice.
    for (const auto& h : headers) {
        if (h.first.toLower() == name.toLower())
            return h.second;
    }
    return QByteArray();
}

void LocalHttpsServer::serve()
{
    // Several connections may be waiting by the time this runs, so the queue is emptied.
    while (m_server->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        // Outlives single readyRead calls, since a request may come in pieces; it is freed
        // together with the socket.
        auto* request = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, this, [request] { delete request; });
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request r;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes. value() yields an empty string for a missing part, so a malformed request
            // line ends in a 404 unless an answer is set for the empty path.
            const QList<QByteArray> lines = request->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            r.method = first.value(0);
            // The query is part of the key: "/a?x=1" and "/a" have separate answers.
            r.path = QString::fromLatin1(first.value(1));
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
                if (line.left(colon).trimmed().toLower() == "content-length")
                    length = line.mid(colon + 1).trimmed().toLongLong();
            }
            // The body may arrive after the head.
            if (request->size() < end + 4 + length)
                return;
            // Skips the four bytes of the blank line: with end at 80 and a length of 10, the body
            // is bytes 84 to 93.
            r.body = request->mid(end + 4, length);
            // Recorded before the answer goes out, so requests met with a 404 or a broken reply
            // count as well.
            m_requested.append(r.path);
            m_requests.append(r);
            Answer answer{404, QByteArray("<html>Not Found</html>"), Delivery::Whole, 0, BodyLength};
            // A reference, so that taking the first answer really shortens the stored queue.
            QList<Answer>& queued = m_queued[r.path];
            if (!queued.isEmpty())
                answer = queued.takeFirst();
            else
                answer = m_answers.value(r.path, answer);
            // Otherwise further bytes on this connection would match the old head and record the
            // request twice.
            request->clear();
            socket->write(wireBytes(answer));
            // Pending data is written before the connection closes.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    }
}
