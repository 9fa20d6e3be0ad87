#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

class QSslServer;

// A small HTTPS server on 127.0.0.1 for tests of the network clients. Its certificate is issued at
// test time by a test certificate authority (made with the openssl command once per test process);
// clients trust it only when they are given caCertificate(). It answers GET requests from a table of
// paths; any other path gets 404. It runs on the test's thread: a client that waits in a local event
// loop lets it answer.
class LocalHttpsServer : public QObject
{
public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    LocalHttpsServer();
    ~LocalHttpsServer() override;

    // False (with why) when openssl is missing or the server cannot listen.
    bool start(QString* why = nullptr);

    QString baseAddress() const; // "https://127.0.0.1:<port>"
    void setAnswer(const QString& path, const QByteArray& body, int status = 200);
    void removeAnswer(const QString& path);
    QStringList requestedPaths() const { return m_requested; }

    // The test certificate authority that issued the server's certificate.
    static QSslCertificate caCertificate();

private:
    void serve();

    QSslServer* m_server = nullptr;
    QHash<QString, Answer> m_answers;
    QStringList m_requested;
};
