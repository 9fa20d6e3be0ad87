/*
 * Checks an upgrade archive against its detached Ed25519 signature with OpenSSL and answers with a
 * text: empty for a valid signature, otherwise the reason for the refusal. Both verify functions
 * end in verifyBytes, which accepts key and signature raw or as base64 and examines them in that
 * order before it looks at the message. verifyFile adds the reading of the signature and the
 * mapping or loading of the archive. No state is kept between calls.
 */
#include "app/upgradesignature.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>

#ifndef CORVALEN_UPGRADE_PUBLIC_KEY
#define CORVALEN_UPGRADE_PUBLIC_KEY ""
#endif

namespace upgradesignature
{

namespace
{

constexpr qsizetype KeySize = 32;
constexpr qsizetype SignatureSize = 64;
// Ed25519 signs the whole message at once, so the archive is read into memory (mapped when possible).
constexpr qint64 MaxSignedSize = qint64(1) << 30;

const QString NoKey = QStringLiteral("No valid key for checking upgrades is built into this program.");
const QString NoSignature = QStringLiteral("The upgrade file has no signature (corvalenupgrade.zip.sig).");
const QString BadSignatureFile = QStringLiteral("The signature of the upgrade file is damaged.");
const QString Mismatch =
    QStringLiteral("The signature of the upgrade file does not match: the file was not made "
                   "by the maker of Corvalen, or it was changed or damaged on its way.");

// 32 or 64 raw bytes, or their base64 (surrounding blanks and line ends allowed).
QByteArray rawOrBase64(const QByteArray& bytes, qsizetype size)
{
    // The exact raw size is tried first and left untrimmed, since a raw byte may happen to equal a
    // blank. The forms cannot be confused by length: 32 bytes make 44 base64 characters and 64
    // bytes make 88.
    if (bytes.size() == size)
        return bytes;
    const auto decoded =
        QByteArray::fromBase64Encoding(bytes.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == size)
        return decoded.decoded;
    return QByteArray();
}

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

QString verifyBytes(const uchar* data, size_t size, const QByteArray& signature, const QByteArray& publicKey)
{
    const QByteArray key = rawOrBase64(publicKey, KeySize);
    if (key.isEmpty())
        return NoKey;
    const QByteArray sig = rawOrBase64(signature, SignatureSize);
    if (sig.isEmpty())
        return BadSignatureFile;
    std::unique_ptr<EVP_PKEY, KeyFree> pkey(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
        size_t(key.size())));
    if (!pkey)
        return NoKey;
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    // The digest argument stays null because Ed25519 does its own hashing; OpenSSL refuses a named
    // digest here.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return Mismatch;
    static const unsigned char empty = 0;
    const int rc = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()),
                                    size_t(sig.size()), data ? data : &empty, size);
    // Only 1 means valid. OpenSSL gives 0 or a negative value for a wrong signature or an internal
    // error, and both count as a mismatch.
    return rc == 1 ? QString() : Mismatch;
}

} // namespace

QByteArray builtInPublicKey()
{
    return rawOrBase64(QByteArray(CORVALEN_UPGRADE_PUBLIC_KEY), KeySize);
}

QString verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey)
{
    return verifyBytes(reinterpret_cast<const uchar*>(data.constData()), size_t(data.size()), signature,
                       publicKey);
}

QString verifyFile(const QString& path, const QString& signaturePath, const QByteArray& publicKey)
{
    QFile sigFile(signaturePath);
    if (!sigFile.open(QIODevice::ReadOnly))
        return NoSignature;
    // The bound keeps an oversized file out of memory; 64 raw bytes or 88 base64 characters with
    // line ends fit easily.
    const QByteArray signature = sigFile.read(4096);
    sigFile.close();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxSignedSize)
        return Mismatch;
    // An empty file cannot be mapped, so it takes the in-memory path.
    if (file.size() == 0)
        return verify(QByteArray(), signature, publicKey);
    // The mapping lives as long as `file`, which is destroyed after the check has returned.
    if (const uchar* mapped = file.map(0, file.size()))
        return verifyBytes(mapped, size_t(file.size()), signature, publicKey);
    return verify(file.readAll(), signature, publicKey);
}

} // namespace upgradesignature
