/*
 * Moves the web-sync credentials between the base folder's file, the keychain and memory, and has
 * them checked before they are stored. A new set goes through checkAndStoreCredentials to the
 * installed checker, then to SaveCredentials, and last to the meet row. CheckCredentials sends the
 * stored set down the same path, filled by ReadCredentials. The store, the checker and the
 * run-only passwords live in function statics that the whole program shares. Passwords are filed
 * under credentialsSecretKey, so BasePath must be set before anything is read or saved.
 */
#include "app/credentialstore.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "store/busyretry.h"
#include "store/meetstate.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <qt6keychain/keychain.h>

#include <array>
#include <filesystem>

namespace
{

// Part of the address of each stored password: with another service name, the entries already in
// the keychain are no longer found.
const QString KeychainService = QStringLiteral("Corvalen");
// Credentials files on disk depend on these amounts and their order; a changed cycle misreads
// files written earlier.
constexpr std::array<int, 6> ScrambleCycle{3, 1, 4, 1, 5, 2};

// Returns the pointer by reference so that installSecretStore can assign through it; null stands
// for the keychain.
SecretStore*& installedStore()
{
    static SecretStore* store = nullptr;
    return store;
}

// Passwords the keychain refused, kept in memory for this run only.
QHash<QString, QString>& runOnlyPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

// Stands in until a checker is installed. Its answer is not Accepted, so checkAndStoreCredentials
// stores nothing, and with report false it stays silent.
CredentialCheck notAvailable(const Credentials&, bool report)
{
    if (report)
        MsgBox(QString::fromLatin1(credentialtext::NotAvailable), vb::OKOnly + vb::Information,
               QString::fromLatin1(credentialtext::NotAvailableTitle));
    return CredentialCheck::NotAvailable;
}

CredentialChecker& checker()
{
    static CredentialChecker c = notAvailable;
    return c;
}

// Control characters would break the file's lines once shifted; no credential holds one.
QString withoutControls(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c.unicode() >= 32)
            out.append(c);
    }
    return out;
}

// Example with direction +1: "AB" becomes "DC", since A (65) is raised by 3 and B (66) by 1; the
// seventh byte starts again with 3. Direction -1 takes the same amounts off, so both calls must
// see a character at the same position.
QString shifted(const QString& value, int direction)
{
    QByteArray bytes = toCp1252(value);
    for (int i = 0; i < bytes.size(); ++i) {
        const int amount = ScrambleCycle[static_cast<size_t>(i) % ScrambleCycle.size()];
        // The sum wraps within one byte. Going up, 255 + 5 gives 4 at most, so a wrapped byte
        // cannot turn into a CR or LF and split the line.
        bytes[i] = static_cast<char>((static_cast<unsigned char>(bytes[i]) + direction * amount) & 0xFF);
    }
    return fromCp1252(bytes);
}

// Writes the lines through a temporary file that is readable by the owner alone from its creation
// and then replaces the old file.
bool writePrivateFile(const QString& path, const QStringList& lines)
{
    const QString temp = path + QStringLiteral(".tmp");
    // A leftover from a broken-off run goes first, because truncating it would keep its old
    // permissions.
    QFile::remove(temp);
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The permissions are set before the first byte is written; if they cannot be set, the write
    // is given up and the old file stays.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.close();
        QFile::remove(temp);
        return false;
    }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toCp1252(line) + "\r\n";
    // The flush brings out a failure of buffered data, such as a full disk, before the old file is
    // replaced.
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    std::error_code ec;
    // The temporary file lies in the same folder, so the rename swaps the names without copying.
    // With the error code passed in, a failed rename is reported instead of thrown.
    if (written)
        std::filesystem::rename(temp.toStdString(), path.toStdString(), ec);
    if (!written || ec) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

void bindMeetToAlias(const QString& alias)
{
    Database* db = meetState().MeetDatabase.get();
    if (!db)
        return;
    // An alias wider than the field, or a file that stays locked: the next sync binds it.
    resumeNext([&] {
        // The retry sits inside resumeNext, so a locked file is tried again before the error is
        // dropped. An empty meet table gives a null rowid and no row is updated.
        retryWhenBusy([&] {
            db->execute(
                QStringLiteral(
                    "UPDATE meet SET teamcredentials = ? WHERE rowid = (SELECT min(rowid) FROM meet)"),
                {alias});
        });
    });
}

// Runs the job on `key` until the keychain has answered, without the library's plain-text fallback.
void runKeychainJob(QKeychain::Job& job, const QString& key)
{
    // The job lives on the caller's stack, so the library must not delete it; the caller reads its
    // error and text afterwards.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    // Connected before the start, so that the end of the job cannot be missed. While the loop
    // waits, other events of the program are handled too.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

} // namespace

bool KeychainSecretStore::read(const QString& key, QString& secret)
{
    QKeychain::ReadPasswordJob job(KeychainService);
    runKeychainJob(job, key);
    // On failure `secret` keeps what the caller had in it.
    if (job.error() != QKeychain::NoError)
        return false;
    secret = job.textData();
    return true;
}

QString KeychainSecretStore::write(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(KeychainService);
    job.setTextData(secret);
    runKeychainJob(job, key);
    if (job.error() == QKeychain::NoError)
        return QString();
    // An empty text would mean success to the caller, so an error without a description gets a
    // wording of its own.
    return job.errorString().isEmpty() ? QStringLiteral("no keychain service is available")
                                       : job.errorString();
}

// The outcome is not passed on: the caller cannot tell a missing entry from a refused deletion.
void KeychainSecretStore::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(KeychainService);
    runKeychainJob(job, key);
}

bool InMemorySecretStore::read(const QString& key, QString& secret)
{
    const auto it = entries.constFind(key);
    if (it == entries.constEnd())
        return false;
    secret = *it;
    return true;
}

QString InMemorySecretStore::write(const QString& key, const QString& secret)
{
    entries.insert(key, secret);
    return QString();
}

void InMemorySecretStore::remove(const QString& key)
{
    entries.remove(key);
}

SecretStore& secretStore()
{
    static KeychainSecretStore keychain;
    SecretStore* s = installedStore();
    return s ? *s : keychain;
}

// Handing back the replaced pointer lets the caller put it back later. The installed store must
// outlive its use here.
SecretStore* installSecretStore(SecretStore* s)
{
    SecretStore* previous = installedStore();
    installedStore() = s;
    return previous;
}

QString scrambleCredential(const QString& value)
{
    return shifted(withoutControls(value), +1);
}

QString unscrambleCredential(const QString& line)
{
    return shifted(line, -1);
}

QString credentialsFilePath()
{
    return resolveCaseBlind(meetState().BasePath, QString::fromLatin1(CredentialsFileName));
}

QString credentialsSecretKey()
{
    // The path is made absolute and cleaned, so "meets/../data" and "data" give one key. A base
    // folder that is moved or renamed gets a new key, and its password must be entered again.
    return QStringLiteral("sync password ") +
           QDir::cleanPath(QFileInfo(meetState().BasePath).absoluteFilePath());
}

void ReadCredentials(QString& alias, QString& email, QString& password)
{
    alias.clear();
    email.clear();
    password.clear();
    const QStringList lines = readLines1252(credentialsFilePath()).value_or(QStringList());
    auto value = [&](int i) {
        const QString line = lines.value(i);
        // A missing line reads as empty. The line is unscrambled untrimmed, because losing a
        // leading character would move the others to wrong amounts.
        return line.trimmed().isEmpty() ? QString() : unscrambleCredential(line).trimmed();
    };
    alias = value(0);
    email = value(1);
    const QString key = credentialsSecretKey();
    QString secret;
    // A run-only password exists just when the last save was refused by the keychain, so it is
    // newer than any entry there and comes first.
    if (runOnlyPasswords().contains(key))
        password = runOnlyPasswords().value(key);
    else if (secretStore().read(key, secret))
        password = secret.trimmed();
}

bool SaveCredentials(const QString& alias, const QString& email, const QString& password)
{
    const QString key = credentialsSecretKey();
    // Dropped before the new password is stored; otherwise ReadCredentials would go on preferring
    // the old one.
    runOnlyPasswords().remove(key);
    if (password.isEmpty()) {
        secretStore().remove(key);
    } else {
        const QString why = secretStore().write(key, password);
        if (!why.isEmpty()) {
            runOnlyPasswords().insert(key, password);
            MsgBox(QString::fromLatin1(credentialtext::KeychainRefused).arg(why),
                   vb::OKOnly + vb::Exclamation, QString::fromLatin1(credentialtext::KeychainTitle));
        }
    }
    // The password's line stays empty: the file never holds it.
    return writePrivateFile(credentialsFilePath(),
                            {scrambleCredential(alias), scrambleCredential(email), QString()});
}

void setCredentialChecker(CredentialChecker c)
{
    // Calling an empty std::function throws, so an empty checker is replaced by the default here.
    checker() = c ? std::move(c) : CredentialChecker(notAvailable);
}

CredentialCheck checkAndStoreCredentials(const Credentials& c, bool report)
{
    const CredentialCheck result = checker()(c, report);
    if (result == CredentialCheck::Accepted) {
        // The meet is bound after the file is written, so a failed write leaves teamcredentials as
        // it was and answers NoAnswer.
        if (!SaveCredentials(c.alias, c.email, c.password)) {
            MsgBox(QString::fromLatin1(credentialtext::VerifyFailed), vb::OKOnly + vb::Critical,
                   QString::fromLatin1(credentialtext::VerifyFailedTitle));
            return CredentialCheck::NoAnswer;
        }
        bindMeetToAlias(c.alias);
    }
    return result;
}

void CheckCredentials(qint16& flag)
{
    const bool report = flag != 0;
    // Cleared after the report wish is read, so that the early return below already answers 0.
    // Example: flag 1 with accepted credentials comes back as -1.
    flag = 0;
    Credentials c;
    ReadCredentials(c.alias, c.email, c.password);
    if (c.alias.isEmpty() || c.email.isEmpty() || c.password.isEmpty()) {
        MsgBox(QString::fromLatin1(credentialtext::Faulty), vb::OKOnly + vb::Information,
               QString::fromLatin1(credentialtext::FaultyTitle));
        return;
    }
    try {
        flag = checkAndStoreCredentials(c, report) == CredentialCheck::Accepted ? -1 : 0;
    } catch (const std::exception&) {
        // The program goes on: the director is told and the answer is no.
        flag = 0;
        MsgBox(QString::fromLatin1(credentialtext::VerifyFailed), vb::OKOnly + vb::Critical,
               QString::fromLatin1(credentialtext::VerifyFailedTitle));
    }
}
