#pragma once

#include "sync/replytable.h"

#include <QString>

#include <optional>

// The channel to the web service: one XML document per post, wrapped in its opening and closing
// tags, sent as a multipart HTTPS POST, the reply read by the one reply reader (ReplyTable).
// Everything runs on the user-interface thread; a post waits for its reply (idle time-out 300 s,
// 840 s at most). The certificate is always verified, only https addresses are used, and no
// redirect is followed.
//
// Logs: the request (without the password) goes to "CVUPLOAD.txt", a complete status-200 reply to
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
    // response, no connection, a transfer that broke off, a reply over MaxReplyBytes or no endpoint
    // configured; an empty table for another status whose text names the product; else the reply as
    // the reader read it (empty and refused when it is not well-formed, carries a document type, nests
    // too deep or has an element of too many attributes). A connection closed before the answer's
    // headers end is no connection; the post is never sent a second time.
    std::optional<ReplyTable> doServerInteraction(const QString& action, const QString& xml);

    // The URL an action posts to, or empty text when this installation names no endpoint.
    QString actionUrl(const QString& action) const;
    // The https base address (no trailing "/") of the endpoint a server mode letter chooses ("T" test,
    // "S" staging, else production, regional when CountryVersion is "1"); empty when not configured.
    static QString endpointBase(const QString& mode);
    // Tells why an action has no URL: no address set, or one set that is not https or names no server.
    static void tellNoEndpoint(const QString& mode);
    // The one HTTP path of the sync: a multipart body posted with its Content-Type, the certificate
    // verified, no redirect followed, idle time-out 300 s, 840 s at most.
    struct Posted {
        int status = 0; // 0: no answer (no connection, a refused certificate, a time-out)
        QByteArray body;
        bool complete = false; // the whole answer arrived (a 2xx status)
        bool tooLarge = false; // the answer passed MaxReplyBytes and was not read
    };
    // The longest reply read; a longer one is dropped unread.
    static constexpr qint64 MaxReplyBytes = 64ll << 20;
    // The client's message for an answer that did not come whole: too large, or no connection.
    static void tellNoAnswer(const Posted& posted);
    static Posted postMultipart(const QString& url, const QString& body);
    // A sync log written whole, readable by the user alone, ending with CR LF; skipped when it cannot be written.
    static void writeLog(const QString& path, const QString& text);
    // The multipart body for an opening tag, a document and a closing tag.
    static QString multipartBody(const QString& openTag, const QString& xml, const QString& closeTag);

    double lastDownload() const { return m_stamp; }
    // The last doServerInteraction found no endpoint configured (or one that is not https).
    bool notConfigured() const { return m_notConfigured; }

private:
    enum class Outcome { Nothing, Empty, Reply };
    // Posts and applies the reply table; `reply` holds the text of a complete status-200 answer.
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
// Ours: an address of the service that is not https, or names no server, is never used.
inline constexpr const char* NotHttps =
    "The address of the Halvorsite service set in this installation does not start with https:// "
    "followed by a server name, so nothing was sent. The web sync uses only https addresses.";
inline constexpr const char* ReplyTooLarge =
    "The reply of the Halvorsite service is larger than 64 MB, so it was not read. Nothing of it was applied.";
inline constexpr const char* UploadLog = "CVUPLOAD.txt";
inline constexpr const char* DownloadLog = "CVDOWNLOAD.txt";
} // namespace synctext

// The two copies of a sync log: in the base folder and, when setup element 29 names a meet folder
// of the base folder, in that folder.
QStringList syncLogPaths(const QString& name);
