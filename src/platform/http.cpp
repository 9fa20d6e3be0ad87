#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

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

Http::Response send(Method method, const QUrl& url, const QList<Http::Header>& headers, const QByteArray& body,
                    const Http::Options& options)
{
    Http::Response response;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        response.error = QStringLiteral("The address %1 cannot be fetched.").arg(url.toDisplayString());
        return response;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(options.idleTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         method == Method::Get ? QNetworkRequest::NoLessSafeRedirectPolicy
                                               : QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCas().isEmpty())
        ssl.setCaCertificates(ssl.caCertificates() + extraCas());
    request.setSslConfiguration(ssl);
    for (const Http::Header& h : headers)
        request.setRawHeader(h.name, h.value);

    QNetworkReply* reply = method == Method::Get ? manager.get(request) : manager.post(request, body);
    QEventLoop loop;
    bool tooLarge = false;
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        response.body += reply->readAll();
        if (response.body.size() > options.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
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

    if (!tooLarge)
        response.body += reply->readAll();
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
    if (!response.ok && tooLarge)
        response.body.clear();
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
