#include "sync/syncclient.h"

#include "meet/catalogue.h"
#include "platform/db/database.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "sync/syncflags.h"
#include "sync/syncsettings.h"
#include "sync/synctext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>

namespace
{

const QString CRLF = QStringLiteral("\r\n");

// Without the password: the same template with that attribute and its blank left out.
const QString MeetSyncTemplate = QStringLiteral(" <Corvalen {0} {1} {2} {3} {4}  >  ");
const QString MeetSyncLogTemplate = QStringLiteral(" <Corvalen {0} {2} {3} {4}  >  ");
const QString CheckinTemplate = QStringLiteral(" <Checkin {0} {1} {2} {3} {4} {5} {6} {7}   >   ");
const QString CheckinLogTemplate = QStringLiteral(" <Checkin {0} {1} {2} {3} {5} {6} {7}   >   ");
const QString CheckinEndTemplate = QStringLiteral(" <Checkin {0} {1} {2} {3} {4}    >   ");
const QString CheckinEndLogTemplate = QStringLiteral(" <Checkin {0} {1} {2} {4}    >   ");
const QString BodyTemplate = QStringLiteral(
    "--{1}{0}Content-disposition: form-data; name=the_file; filename=syncup.xml{0}{0}{2}{3}{4}{0}--{1}--");

struct MeetRow {
    QString version;
    QString dbid;
    qint64 checkinDbid = 0;
};

MeetRow meetRow()
{
    MeetRow m;
    Database* db = meetState().MeetDatabase.get();
    if (!db)
        return m;
    resumeNext([&] {
        Recordset rs = db->openRecordset(
            QStringLiteral("SELECT VERSION, dbid, checkinDBID FROM meet ORDER BY rowid LIMIT 1"));
        if (rs.eof())
            return;
        m.version = rs.field(QStringLiteral("VERSION")).toString();
        m.dbid = rs.field(QStringLiteral("dbid")).toString();
        m.checkinDbid = rs.field(QStringLiteral("checkinDBID")).toLongLong();
    });
    return m;
}

QString attr(const char* name, const QString& value)
{
    return XmlAttr(QString::fromLatin1(name), value, true);
}

// Written whole through a file readable by the user alone; a log that cannot be written is skipped.
void writePrivateText(const QString& path, const QString& text)
{
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray bytes = toCp1252(text + CRLF);
    const bool written = f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         f.write(bytes) == bytes.size() && f.flush();
    f.close();
    std::error_code ec;
    if (written)
        std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(path).toStdString(), ec);
    if (!written || ec)
        QFile::remove(temp);
}

void writeLogs(const char* name, const QString& text)
{
    for (const QString& path : syncLogPaths(QString::fromLatin1(name)))
        writePrivateText(path, text);
}

bool postsAsMeetSync(const QString& action)
{
    return action == QLatin1String(SyncClient::MeetSyncAction) ||
           action == QLatin1String(SyncClient::MeetEntrySyncAction);
}

} // namespace

SyncFlags& syncFlags()
{
    static SyncFlags flags;
    return flags;
}

QStringList syncLogPaths(const QString& name)
{
    const MeetState& s = meetState();
    QStringList paths;
    if (!s.BasePath.isEmpty())
        paths.append(resolveCaseBlind(s.BasePath, name));
    const QString folder = s.SetupValues.value(SetupMeetFolder).trimmed();
    if (meetFolderNumber(folder) != 0) {
        const QString dir = meetFolderPath(folder);
        if (QFileInfo(dir).isDir())
            paths.append(resolveCaseBlind(dir, name));
    }
    return paths;
}

void SyncClient::setTestMode(const QString& isTestMode)
{
    m_testMode = isTestMode;
}

void SyncClient::setCredentials(const QString& uname, const QString& pword, const QString& teamAlias,
                                double lstime)
{
    m_email = uname;
    m_password = pword;
    m_alias = teamAlias;
    m_stamp = lstime;
}

bool SyncClient::testCredentials()
{
    const std::optional<ReplyTable> reply = doServerInteraction(QString::fromLatin1(MeetSyncAction), QString());
    if (!syncFlags().ServerReplyOk || !reply)
        return false;
    return reply->tagAttr(u"Corvalen", 0, u"success") == QLatin1String("1");
}

QString SyncClient::meetSyncTag(bool forLog)
{
    m_stamp = GetLastSync();
    const QStringList values{attr("email", m_email), attr("password", m_password), attr("alias", m_alias),
                             attr("lastDownload", plainNumber(m_stamp)), attr("version", meetRow().version)};
    return FormatArgs(forLog ? MeetSyncLogTemplate : MeetSyncTemplate, values);
}

QString SyncClient::startTag()
{
    return meetSyncTag(false);
}

QString SyncClient::checkinTag(bool forLog) const
{
    const SyncFlags& f = syncFlags();
    const QStringList values{attr("dbid", QString::number(f.CheckinDbid)),
                             attr("meetID", meetRow().dbid),
                             attr("alias", m_alias),
                             attr("email", m_email),
                             attr("password", m_password),
                             attr("timeLimit", f.CheckinMinutes),
                             attr("day", f.CheckinDay),
                             attr("session", f.CheckinSession)};
    return FormatArgs(forLog ? CheckinLogTemplate : CheckinTemplate, values);
}

QString SyncClient::startTagCheckin() const
{
    return checkinTag(false);
}

QString SyncClient::checkinEndTag(bool forLog) const
{
    const MeetRow m = meetRow();
    if (m.checkinDbid <= 0)
        return QString();
    const QStringList values{attr("dbid", QString::number(m.checkinDbid)), attr("alias", m_alias),
                             attr("email", m_email), attr("password", m_password),
                             attr("complete", QStringLiteral("1"))};
    return FormatArgs(forLog ? CheckinEndLogTemplate : CheckinEndTemplate, values);
}

QString SyncClient::StartTagCheckinEnd() const
{
    return checkinEndTag(false);
}

QString SyncClient::baseAddress() const
{
    return endpointBase(m_testMode);
}

namespace
{

// The base address a server mode letter chooses, as configured.
QString configuredBase(const QString& mode)
{
    const SyncSettings s = syncSettings();
    QString base;
    if (mode == QLatin1String("T"))
        base = s.testBase;
    else if (mode == QLatin1String("S"))
        base = s.stagingBase;
    else if (meetState().CountryVersion == QLatin1String("1"))
        base = s.regionalBase;
    else
        base = s.productionBase;
    return base.trimmed();
}

} // namespace

void SyncClient::tellNoEndpoint(const QString& mode)
{
    // An address that is set but cannot be used is told as such, whatever is wrong with it.
    const bool set = !configuredBase(mode).isEmpty();
    MsgBox(QString::fromLatin1(set && endpointBase(mode).isEmpty() ? synctext::NotHttps
                                                                   : synctext::NotConfigured),
           vb::OKOnly, QString());
}

QString SyncClient::endpointBase(const QString& mode)
{
    QString base = configuredBase(mode);
    const QUrl url(base);
    if (base.isEmpty() || !url.isValid() || url.scheme().toLower() != QLatin1String("https") ||
        url.host().isEmpty())
        return QString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString SyncClient::actionUrl(const QString& action) const
{
    const QString base = baseAddress();
    if (base.isEmpty())
        return QString();
    const QString tail = postsAsMeetSync(action) ? action : QStringLiteral("checkin");
    return base + QStringLiteral("/Corvalen/") + tail;
}

SyncClient::Posted SyncClient::postMultipart(const QString& url, const QString& body)
{
    Http::Options options;
    options.idleTimeoutMs = 300000;
    options.totalTimeoutMs = 840000;
    options.maxBytes = MaxReplyBytes;
    const QByteArray contentType = QByteArray("multipart/form-data; boundary=") + Boundary;
    const Http::Response r = Http::post(QUrl(url), {{"Content-Type", contentType}}, body.toUtf8(), options);
    return {r.status, r.body, r.ok, r.tooLarge};
}

void SyncClient::tellNoAnswer(const Posted& posted)
{
    MsgBox(QString::fromLatin1(posted.tooLarge ? synctext::ReplyTooLarge : synctext::NoConnection), vb::OKOnly,
           QString());
}

void SyncClient::writeLog(const QString& path, const QString& text)
{
    writePrivateText(path, text);
}

QString SyncClient::multipartBody(const QString& openTag, const QString& xml, const QString& closeTag)
{
    return FormatArgs(BodyTemplate, {CRLF, QString::fromLatin1(Boundary), openTag, xml, closeTag});
}

SyncClient::Outcome SyncClient::exchange(const QString& action, const QString& xml, QByteArray& reply)
{
    SyncFlags& flags = syncFlags();
    m_notConfigured = false;
    QString open, openForLog, close;
    if (postsAsMeetSync(action)) {
        open = meetSyncTag(false);
        openForLog = meetSyncTag(true);
        close = QStringLiteral("</Corvalen>");
    } else if (action == QLatin1String(CheckinAction)) {
        open = checkinTag(false);
        openForLog = checkinTag(true);
        close = QStringLiteral("</Checkin>");
    } else if (action == QLatin1String(CheckinEndAction)) {
        open = checkinEndTag(false);
        openForLog = checkinEndTag(true);
        close = QStringLiteral("</Checkin>");
    } else {
        flags.ServerReplyOk = false;
        return Outcome::Nothing;
    }

    const QString url = actionUrl(action);
    if (url.isEmpty()) {
        flags.ServerReplyOk = false;
        m_notConfigured = true;
        tellNoEndpoint(m_testMode);
        return Outcome::Nothing;
    }

    const QString body = multipartBody(open, xml, close);
    writeLogs(synctext::UploadLog, multipartBody(openForLog, xml, close));

    const Posted r = postMultipart(url, body);
    flags.ServerReplyOk = false;
    // A transfer that broke off after its status line is no reply: its half text could read as an
    // empty one and lose what the service has already closed (a check-in period).
    if (r.status == 0 || (r.status == 200 && !r.complete)) {
        tellNoAnswer(r);
        return Outcome::Nothing;
    }
    if (r.status == 200) {
        flags.ServerReplyOk = true;
        writeLogs(synctext::DownloadLog, QString::fromUtf8(r.body));
        reply = r.body;
        return Outcome::Reply;
    }
    if (r.status == 404) {
        MsgBox(QString::fromLatin1(synctext::ServerNotAvailable), vb::OKOnly, QString());
        return Outcome::Nothing;
    }
    if (QString::fromUtf8(r.body).toUpper().contains(QLatin1String("CORVALEN")))
        return Outcome::Empty;
    MsgBox(QString::fromLatin1(synctext::InvalidResponse), vb::OKOnly, QString());
    return Outcome::Nothing;
}

std::optional<ReplyTable> SyncClient::doServerInteraction(const QString& action, const QString& xml)
{
    QByteArray reply;
    switch (exchange(action, xml, reply)) {
    case Outcome::Nothing:
        return std::nullopt;
    case Outcome::Empty:
        return ReplyTable();
    case Outcome::Reply:
        break;
    }
    return ReplyTable::parse(reply);
}
