#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace
{

QList<QSslCertificate>& extraCas()
{
    static QList<QSslCertificate> list;
    return list;
}

} // namespace

void Http::setExtraCaCertificates(const QList<QSslCertificate>& certificates)
{
    extraCas() = certificates;
}

QList<QSslCertificate> Http::extraCaCertificates()
{
    return extraCas();
}

namespace
{

enum class Method { Get, Post };

// The body of a post, read once from the start: it cannot be rewound after its first byte went out,
// so the network layer never sends the post again by itself (it would after a connection that closes
// before the answer's headers end, posting twice what the service may already have applied).
class BodyReadOnce : public QIODevice
{
public:
    explicit BodyReadOnce(const QByteArray& bytes) : m_bytes(bytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }
    // Rewinding a body that has not been read yet sends nothing twice.
    bool reset() override { return m_read == 0; }
    bool seek(qint64 pos) override { return pos == 0 && reset(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_read >= m_bytes.size())
            return -1; // the end
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        if (n <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + m_read, static_cast<size_t>(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// Qt's own buffer of an answer not yet taken: small beside the bound, so a long answer never sits
// twice in memory.
constexpr qint64 ReadBufferBytes = 1 << 20;

// What the exchange has taken of the answer so far, never more than the bound allows.
struct Taken {
    QByteArray body;
    bool tooLarge = false;
};

// Grows `body` to hold `needed` bytes without passing the bound (an append would double it).
void makeRoom(QByteArray& body, qint64 needed, qint64 bound)
{
    if (needed <= body.capacity())
        return;
    const qint64 doubled = std::max<qint64>(needed, 2 * qint64(body.capacity()));
    body.reserve(static_cast<qsizetype>(std::min(bound, std::max<qint64>(doubled, 4096))));
}

// Takes what the reply holds; an answer that passes the bound is marked, its body dropped (the caller
// ends the request once out of the reply's signal).
void take(QNetworkReply* reply, Taken& taken, qint64 bound)
{
    while (!taken.tooLarge) {
        const qint64 available = reply->bytesAvailable();
        if (available <= 0)
            return;
        const qint64 size = taken.body.size();
        if (available > bound - size) {
            taken.tooLarge = true;
            taken.body = QByteArray();
            return;
        }
        makeRoom(taken.body, size + available, bound);
        taken.body.resize(static_cast<qsizetype>(size + available));
        const qint64 read = reply->read(taken.body.data() + size, available);
        taken.body.resize(static_cast<qsizetype>(size + std::max<qint64>(read, 0)));
        if (read <= 0)
            return;
    }
}

// An answer whose announced length passes the bound is refused before any of it is read.
void checkAnnouncedLength(QNetworkReply* reply, Taken& taken, qint64 bound)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || taken.tooLarge)
        return;
    const qint64 announced = length.toLongLong();
    if (announced > bound) {
        taken.tooLarge = true;
        taken.body = QByteArray();
    } else if (announced > 0) {
        makeRoom(taken.body, announced, bound);
    }
}

QNetworkRequest makeRequest(Method method, const QUrl& url, const QList<Http::Header>& headers,
                            qint64 bodySize, const Http::Options& options)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(options.idleTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         method == Method::Get ? QNetworkRequest::NoLessSafeRedirectPolicy
                                               : QNetworkRequest::ManualRedirectPolicy);
    if (method == Method::Post) {
        // The body is handed over as it is sent, never kept for a second sending, over HTTP/1.1, the
        // transport whose behaviour on a broken connection is the one described above.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setHeader(QNetworkRequest::ContentLengthHeader, bodySize);
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCas().isEmpty())
        ssl.setCaCertificates(ssl.caCertificates() + extraCas());
    request.setSslConfiguration(ssl);
    for (const Http::Header& h : headers)
        request.setRawHeader(h.name, h.value);
    return request;
}

Http::Response send(Method method, const QUrl& url, const QList<Http::Header>& headers,
                    const QByteArray& body, const Http::Options& options)
{
    Http::Response response;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        response.error = QStringLiteral("The address %1 cannot be fetched.").arg(url.toDisplayString());
        return response;
    }

    BodyReadOnce upload(body);
    // A manager of its own for every request: with no second sending, a kept-alive connection of an
    // earlier request that has gone stale would fail this one.
    QNetworkAccessManager manager;
    const QNetworkRequest request = makeRequest(method, url, headers, body.size(), options);
    QNetworkReply* reply = method == Method::Get ? manager.get(request) : manager.post(request, &upload);
    reply->setReadBufferSize(std::min(ReadBufferBytes, options.maxBytes + 1));
    QEventLoop loop;
    Taken taken;
    bool timedOut = false;
    // An answer over the bound ends the wait; the request is aborted after it, not inside the reply's
    // own signal (Qt then reports the abort twice).
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        checkAnnouncedLength(reply, taken, options.maxBytes);
        if (taken.tooLarge)
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        take(reply, taken, options.maxBytes);
        if (taken.tooLarge)
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(options.totalTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    take(reply, taken, options.maxBytes);
    if (taken.tooLarge && !reply->isFinished())
        reply->abort();
    const bool tooLarge = taken.tooLarge;
    response.body = tooLarge ? QByteArray() : taken.body;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.tooLarge = tooLarge;
    if (tooLarge) {
        response.error = QStringLiteral("The answer from %1 is too large.").arg(url.host());
    } else if (timedOut) {
        response.error = QStringLiteral("%1 did not answer in time.").arg(url.host());
    } else if (reply->error() != QNetworkReply::NoError) {
        response.error = reply->errorString();
    } else if (response.status < 200 || response.status > 299) {
        response.error = QStringLiteral("%1 answered with status %2.").arg(url.host()).arg(response.status);
    } else {
        response.ok = true;
    }
    // A post cut off by its time-out or size bound got no answer.
    if (method == Method::Post && (tooLarge || timedOut))
        response.status = 0;
    delete reply;
    return response;
}

} // namespace

Http::Response Http::get(const QUrl& url, const Options& options)
{
    return send(Method::Get, url, {}, QByteArray(), options);
}

Http::Response Http::post(const QUrl& url, const QList<Header>& headers, const QByteArray& body,
                          const Options& options)
{
    return send(Method::Post, url, headers, body, options);
}

QString Http::getText(const QUrl& url, const Options& options)
{
    const Response r = get(url, options);
    return r.ok ? QString::fromUtf8(r.body) : QString();
}
