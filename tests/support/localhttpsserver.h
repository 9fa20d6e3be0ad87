#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <utility>

class QSslServer;

// A small HTTPS server on 127.0.0.1 for tests of the network clients. Its certificate is issued at
// test time by a test certificate authority (made with the openssl command once per test process);
// clients trust it only when they are given caCertificate(). It answers GET requests from a table of
// paths; any other path gets 404. POST requests are answered the same way, and every request is
// recorded whole (method, path, headers, body), so a test can check what a client sent and how often.
// An answer can also break off: after half the body (the head announcing the whole), after the status
// line, or some bytes into the head; then the connection is closed. It runs on the test's thread: a
// client that waits in a local event loop lets it answer.
class LocalHttpsServer : public QObject
{
public:
    enum class Delivery {
        Whole,
        CutOff,     // half the body, then the connection closes
        StatusLine, // the status line alone (with its line end), then the connection closes
        HeadCut,    // the first headBytes bytes of the head (below 0: all but that many), then it closes
    };
    // The head: "HTTP/1.1 <status> X", Content-Length, Content-Type, "Connection: close", a blank line.
    static constexpr qint64 BodyLength = -1; // Content-Length announces the body's own length
    static constexpr qint64 NoLength = -2;   // no Content-Length: the body ends with the connection
    struct Answer {
        int status = 200;
        QByteArray body;
        Delivery delivery = Delivery::Whole;
        int headBytes = 0;             // for HeadCut
        qint64 announced = BodyLength; // the Content-Length sent, or one of the two above
    };

    LocalHttpsServer();
    ~LocalHttpsServer() override;

    // False (with why) when openssl is missing or the server cannot listen.
    bool start(QString* why = nullptr);

    QString baseAddress() const; // "https://127.0.0.1:<port>"
    void setAnswer(const QString& path, const QByteArray& body, int status = 200,
                   Delivery delivery = Delivery::Whole);
    void setAnswer(const QString& path, const Answer& answer);
    void removeAnswer(const QString& path);
    QStringList requestedPaths() const { return m_requested; }

    // Answers given once, in order, before the table's answer for that path.
    void queueAnswer(const QString& path, const QByteArray& body, int status = 200,
                     Delivery delivery = Delivery::Whole);
    void queueAnswer(const QString& path, const Answer& answer);

    struct Request {
        QByteArray method;
        QString path;
        QList<std::pair<QByteArray, QByteArray>> headers; // names as sent
        QByteArray body;
        QByteArray header(const QByteArray& name) const; // by name, any case; empty when absent
    };
    QList<Request> requests() const { return m_requests; }
    // The POST requests received whole, to any path.
    int posts() const;
    void clearRequests()
    {
        m_requests.clear();
        m_requested.clear();
    }

    // The test certificate authority that issued the server's certificate.
    static QSslCertificate caCertificate();

private:
    void serve();

    QSslServer* m_server = nullptr;
    QHash<QString, Answer> m_answers;
    QHash<QString, QList<Answer>> m_queued;
    QStringList m_requested;
    QList<Request> m_requests;
};
