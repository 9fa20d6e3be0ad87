/*
 * Wraps a caller's XML in the service's envelope, posts it and sorts the answer into a parsed
 * reply, an empty document or nothing. The credentials test and outside callers alike go through
 * doServerInteraction, which takes its opening tag from tag() and logs the upload before posting.
 * Mode and credentials have to be set first, while the stamp is read afresh for each tag. Whether
 * a full status 200 came back is also left in the shared ServerReplyOk flag.
 */
#include "sync/class1.h"

#include "platform/paths.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "sync/syncclient.h"
#include "sync/syncflags.h"
#include "sync/synctext.h"

namespace
{

// The logged form is the same template without the password attribute, never a search of the body.
const QString StartTemplate = QStringLiteral(" <Corvalen {0} {1} {2} {3}  >  ");
// Place {1} is skipped rather than renumbered, so tag() can hand the same list of values to both
// templates.
const QString StartLogTemplate = QStringLiteral(" <Corvalen {0} {2} {3}  >  ");
const QString CloseTag = QStringLiteral("</Corvalen>");

void tell(const char* text)
{
    MsgBox(QString::fromLatin1(text), vb::OKOnly, QString());
}

QString basePathLog(const char* name)
{
    const QString base = meetState().BasePath;
    return base.isEmpty() ? QString() : resolveCaseBlind(base, QString::fromLatin1(name));
}

} // namespace

void Class1::setTestMode(const QString& mode)
{
    m_mode = mode;
}

void Class1::setCredentials(const QString& email, const QString& password, const QString& alias, double lastSync)
{
    m_email = email;
    m_password = password;
    m_alias = alias;
    m_lastSync = lastSync;
}

QString Class1::tag(bool forLog)
{
    // Replaces the stamp given to setCredentials, so the tag and lastSync() carry what GetLastSync
    // returns now.
    m_lastSync = GetLastSync();
    const QStringList values{XmlAttr(QStringLiteral("email"), m_email, true),
                             XmlAttr(QStringLiteral("password"), m_password, true),
                             XmlAttr(QStringLiteral("alias"), m_alias, true),
                             XmlAttr(QStringLiteral("lastDownload"), plainNumber(m_lastSync), true)};
    return FormatArgs(forLog ? StartLogTemplate : StartTemplate, values);
}

QString Class1::startTag()
{
    return tag(false);
}

bool Class1::testCredentials()
{
    const std::optional<QDomDocument> reply =
        doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString());
    if (!syncFlags().ServerReplyOk || !reply)
        return false;
    return GetTagAttr(*reply, QStringLiteral("Corvalen"), 0, QStringLiteral("success")) == QLatin1String("1");
}

std::optional<QDomDocument> Class1::doServerInteraction(const QString& action, const QString& xml)
{
    SyncFlags& flags = syncFlags();
    // Cleared before the first exit, so a call that fails cannot leave the success of an earlier
    // one standing.
    flags.ServerReplyOk = false;
    const QString base = SyncClient::endpointBase(m_mode);
    if (base.isEmpty()) {
        SyncClient::tellNoEndpoint(m_mode);
        return std::nullopt;
    }
    const QString body = SyncClient::multipartBody(tag(false), xml, CloseTag);
    const QString upload = basePathLog(synctext::UploadLog);
    if (!upload.isEmpty())
        SyncClient::writeLog(upload, SyncClient::multipartBody(tag(true), xml, CloseTag));

    const SyncClient::Posted r = SyncClient::postMultipart(base + QStringLiteral("/Corvalen/checkins/") + action, body);
    // A transfer that broke off after its status line failed while reading the reply.
    if (r.status == 0 || (r.status == 200 && !r.complete)) {
        SyncClient::tellNoAnswer(r);
        return std::nullopt;
    }
    if (r.status == 200) {
        flags.ServerReplyOk = true;
        const QString download = basePathLog(synctext::DownloadLog);
        if (!download.isEmpty())
            SyncClient::writeLog(download, QString::fromUtf8(r.body));
        return parseSyncReply(r.body);
    }
    if (r.status == 404) {
        tell(synctext::ServerNotAvailable);
        return std::nullopt;
    }
    // An empty document still counts as a value in the optional while ServerReplyOk stays false,
    // so a caller such as testCredentials has to look at the flag as well.
    if (QString::fromUtf8(r.body).toUpper().contains(QLatin1String("CORVALEN")))
        return QDomDocument();
    tell(synctext::InvalidResponseShort);
    return std::nullopt;
}
