#pragma once

#include "sync/replytable.h"

#include <QDomDocument>
#include <QString>

#include <optional>

// The channel to the web service: one XML document per post, wrapped in its opening and closing
// tags, sent as a multipart HTTPS POST, the reply parsed. Everything runs on the user-interface
// thread; a post waits for its reply (idle time-out 300 s, 840 s at most). The certificate is always
// verified, only https addresses are used, and no redirect is followed.
//
// Logs: the request (without the password) goes to "CVUPLOAD.txt", a status-200 reply to
// "CVDOWNLOAD.txt", each in the base folder and in the current meet folder, written whole and
// readable by the user alone.
class SyncClient
{
public:
    // Actions of doServerInteraction; there are no others.
    static constexpr const char* MeetSyncAction = "corvalenMeetSync";
    // The entries-only syncer's action, posted as the meet sync is.
    static constexpr const char* MeetEntrySyncAction = "corvalenMeetEntrySync";
    static constexpr const char* CheckinAction = "Checkin";
    static constexpr const char* CheckinEndAction = "CheckinEND";
    static constexpr const char* Boundary = "CORVALEN_MULTIPART_BOUNDARY";

    void setTestMode(const QString& isTestMode);
    void setCredentials(const QString& uname, const QString& pword, const QString& teamAlias, double lstime);

    // An empty meet sync: true when the reply was read and its first Corvalen element's success is "1".
    bool testCredentials();

    // Opening tags; the password attribute is left out of the logged form.
    QString startTag(); // keeps GetLastSync() as the client's stamp
    QString startTagCheckin() const;
    QString StartTagCheckinEnd() const;

    // Posts `xml` wrapped in the action's tags. Nothing (after its message) for 404, an invalid
    // response, no connection or no endpoint configured; an empty document for another status whose
    // text names the product, or a reply that is not well-formed; else the parsed reply.
    std::optional<QDomDocument> doServerInteraction(const QString& action, const QString& xml);
    // The same post and reply table, the reply read into a flat table instead of a DOM (several
    // times faster for a large reply); an empty table where doServerInteraction gives an empty document.
    std::optional<ReplyTable> readServerInteraction(const QString& action, const QString& xml);

    // The URL an action posts to, or empty text when this installation names no endpoint.
    QString actionUrl(const QString& action) const;
    // The https base address (no trailing "/") of the endpoint a server mode letter chooses ("T" test,
    // "S" staging, else production, regional when CountryVersion is "1"); empty when not configured.
    static QString endpointBase(const QString& mode);
    // The one HTTP path of the sync: a multipart body posted with its Content-Type, the certificate
    // verified, no redirect followed, idle time-out 300 s, 840 s at most.
    struct Posted {
        int status = 0; // 0: no answer (no connection, a refused certificate, a time-out)
        QByteArray body;
    };
    static Posted postMultipart(const QString& url, const QString& body);
    // A sync log written whole, readable by the user alone, ending with CR LF; skipped when it cannot be written.
    static void writeLog(const QString& path, const QString& text);
    // The multipart body for an opening tag, a document and a closing tag.
    static QString multipartBody(const QString& openTag, const QString& xml, const QString& closeTag);

    double lastDownload() const { return m_stamp; }
    // The last doServerInteraction found no endpoint configured.
    bool notConfigured() const { return m_notConfigured; }

private:
    enum class Outcome { Nothing, Empty, Reply };
    // Posts and applies the reply table; `reply` holds the text of a status-200 answer.
    Outcome exchange(const QString& action, const QString& xml, QByteArray& reply);
    QString meetSyncTag(bool forLog);
    QString checkinTag(bool forLog) const;
    QString checkinEndTag(bool forLog) const;
    QString baseAddress() const;

    QString m_email;
    QString m_password;
    QString m_alias;
    QString m_testMode;
    double m_stamp = 0;
    bool m_notConfigured = false;
};

namespace synctext
{
inline constexpr const char* ServerNotAvailable = "Server currently not available.";
inline constexpr const char* InvalidResponse = "Invalid Response from Server.";
inline constexpr const char* NoConnection = "No current internet connection";
inline constexpr const char* NotConfigured =
    "The web sync is not configured in this installation: no address of the Halvorsite service is set.";
inline constexpr const char* UploadLog = "CVUPLOAD.txt";
inline constexpr const char* DownloadLog = "CVDOWNLOAD.txt";
} // namespace synctext

// The two copies of a sync log: in the base folder and, when setup element 29 names a meet folder
// of the base folder, in that folder.
QStringList syncLogPaths(const QString& name);
