#pragma once

#include <QHash>
#include <QString>

#include <functional>

// The web-sync credentials of the team: alias, e-mail address and password.
//
// The alias and the e-mail address live in `cccc.old` in the base folder (three lines, each
// scrambled by a position-dependent shift, code page 1252, CR LF), readable by the user alone. The
// password never goes into that file (its line stays empty): it is kept in the system's keychain
// through a SecretStore, under a key that names the base folder. Tests install an in-memory store.

struct Credentials {
    QString alias;
    QString email;
    QString password;
};

// Where secrets are kept. Calls block until the store has answered.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // True with `secret` set when an entry exists; false when there is none or it cannot be read.
    virtual bool read(const QString& key, QString& secret) = 0;
    // Empty text when written; otherwise why not.
    virtual QString write(const QString& key, const QString& secret) = 0;
    virtual void remove(const QString& key) = 0;
};

// The system keychain (QtKeychain, service "Corvalen"), without the library's plain-text fallback.
class KeychainSecretStore final : public SecretStore
{
public:
    bool read(const QString& key, QString& secret) override;
    QString write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;
};

// A store in memory for tests.
class InMemorySecretStore final : public SecretStore
{
public:
    bool read(const QString& key, QString& secret) override;
    QString write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;
    QHash<QString, QString> entries;
};

// The installed store (the keychain unless one was installed).
SecretStore& secretStore();
// Installs s (not owned; nullptr restores the keychain). Returns the one it replaced.
SecretStore* installSecretStore(SecretStore* s);

inline constexpr const char* CredentialsFileName = "cccc.old";

// The credentials file of the current base folder, and the keychain key of its password.
QString credentialsFilePath();
QString credentialsSecretKey();

// Empties the three, then reads alias and e-mail from the file and the password from the store;
// each trimmed. Anything missing stays empty. No message.
void ReadCredentials(QString& alias, QString& email, QString& password);

// Writes alias and e-mail to the file (owner read/write only) and the password to the store (an
// empty password removes the entry). When the keychain refuses the password the director is told
// and the password is kept for this run only. False when the file could not be written.
bool SaveCredentials(const QString& alias, const QString& email, const QString& password);

// The answer of the web service to a set of credentials.
enum class CredentialCheck {
    Accepted,
    Refused,     // the service refused them
    NoAnswer,    // the service could not be reached
    NotAvailable // no check is built in this program yet
};

// The check with the web service (the sync installs it). With `report` set, it tells the director
// why a set was not accepted. Until one is installed, the check says that it is not available;
// an empty checker restores that one.
using CredentialChecker = std::function<CredentialCheck(const Credentials& c, bool report)>;
void setCredentialChecker(CredentialChecker checker);

// Checks the given set; when accepted, stores it and binds the meet to the alias (teamcredentials
// of the first meet row). Nothing is stored otherwise.
CredentialCheck checkAndStoreCredentials(const Credentials& c, bool report);

// The sync's test of the stored credentials: flag in (not 0 = report), -1 accepted / 0 refused out.
// A missing value: "Faulty credentials. Re-enter credentials under FILE." and the flag 0. A failure
// during the test or the store is told ("In order to verify credentials ...") and answers 0.
void CheckCredentials(qint16& flag);

namespace credentialtext
{
inline constexpr const char* NotAvailable =
    "Checking the credentials with Brellwick is not available in this version of Corvalen.\r"
    "The credentials have not been stored.";
inline constexpr const char* NotAvailableTitle = "Sign In";
inline constexpr const char* Faulty = "Faulty credentials. Re-enter credentials under FILE.";
inline constexpr const char* FaultyTitle = "Reminder";
inline constexpr const char* KeychainRefused =
    "The password could not be kept in the system keychain:\r%1\r"
    "It is kept until Corvalen ends and must be entered again at the next start.";
inline constexpr const char* KeychainTitle = "Sign In";
inline constexpr const char* VerifyFailed =
    "In order to verify credentials there must be an active internet connection...";
inline constexpr const char* VerifyFailedTitle = "Reminder";
} // namespace credentialtext

// The scramble of the credentials file: each character's code raised (scramble) or lowered
// (unscramble) by an amount that depends on its position, in code page 1252.
QString scrambleCredential(const QString& value);
QString unscrambleCredential(const QString& line);
