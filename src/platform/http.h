#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QSslCertificate;
class QUrl;

// Synchronous HTTP(S) GET for the upgrade check and the web services. The call waits in a local event
// loop that lets window repaints run but no user input. TLS certificates are always verified against
// the system's certificate authorities (plus any set with setExtraCaCertificates); a certificate error
// fails the request, it is never ignored. Only http and https addresses are fetched.
class Http
{
public:
    struct Options {
        int idleTimeoutMs = 60000;    // no data for this long ends the request
        int totalTimeoutMs = 600000;  // the whole request may not take longer
        qint64 maxBytes = 64ll << 20; // a longer answer (or one announcing more) is cut off and fails
    };

    struct Response {
        bool ok = false; // true for a complete 2xx answer
        int status = 0;  // HTTP status, 0 when none arrived
        QByteArray body; // the answer as received (also of an error status)
        QString error;   // why it failed
        bool tooLarge = false; // the answer passed maxBytes (its body is dropped)
    };

    static Response get(const QUrl& url, const Options& options);
    static Response get(const QUrl& url) { return get(url, Options()); }

    // A POST of `body` with the given headers. Unlike get it follows no redirect: a 3xx answer comes
    // back as it is (status and body), so the body never goes to another address. `ok` and `error`
    // as for get; `status` is 0 only when no answer arrived (no connection, a refused certificate, a
    // time-out, a connection that closed before the answer's headers ended). The request goes out at
    // most once: a connection that breaks is never answered by sending the post again.
    struct Header {
        QByteArray name;
        QByteArray value;
    };
    static Response post(const QUrl& url, const QList<Header>& headers, const QByteArray& body,
                         const Options& options);

    // The body as text (UTF-8), or the empty text when the request failed.
    static QString getText(const QUrl& url, const Options& options);
    static QString getText(const QUrl& url) { return getText(url, Options()); }

    // Certificate authorities trusted besides the system's (a private server, tests). Process-wide.
    static void setExtraCaCertificates(const QList<QSslCertificate>& certificates);
    static QList<QSslCertificate> extraCaCertificates();
};
