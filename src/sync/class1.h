#pragma once

#include <QDomDocument>
#include <QString>

#include <optional>

// The older sync client: one document wrapped in the multipart envelope and posted to the web
// service's check-in path (base + "/Corvalen/checkins/" + action) through SyncClient's one HTTP
// path. Its start tag carries no program version; its two logs are written in the base folder only.
// Messages have an OK button and no title of their own.
class Class1
{
public:
    // "T" the test endpoint, "S" staging, anything else production.
    void setTestMode(const QString& mode);
    void setCredentials(const QString& email, const QString& password, const QString& alias, double lastSync);
    // An empty document under "corvalenMeetSync": true for status 200 with success "1" on the first Corvalen.
    bool testCredentials();
    // " <Corvalen email password alias lastDownload  >  "; refreshes the stamp from the meet.
    QString startTag();
    // Nothing (after its message) for 404, another status without "CORVALEN", no connection or no
    // endpoint; an empty document for another status whose text names the product; else the reply.
    std::optional<QDomDocument> doServerInteraction(const QString& action, const QString& xml);

    double lastSync() const { return m_lastSync; }

private:
    QString tag(bool forLog);

    QString m_mode;
    QString m_email;
    QString m_password;
    QString m_alias;
    double m_lastSync = 0;
};

namespace synctext
{
inline constexpr const char* InvalidResponseShort = "Invalid Response.";
} // namespace synctext
