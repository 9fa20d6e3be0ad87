#pragma once

#include <QByteArray>
#include <QString>

// The origin check of upgrade archives: an Ed25519 signature over the archive's bytes, made with the
// maker's private key and published beside the archive ("corvalenupgrade.zip.sig": the 64 signature
// bytes, raw or in base64). It is checked with the maker's public key built into the program (the
// build option CORVALEN_UPGRADE_PUBLIC_KEY, base64 of the 32 raw key bytes).
namespace upgradesignature
{

// The maker's public key built into the program (32 raw bytes; empty when the build has none).
QByteArray builtInPublicKey();

// Checks the signature file `signaturePath` over the file `path` with `publicKey` (32 raw bytes, or
// their base64). Returns the empty text when the signature is valid, else why it is not.
QString verifyFile(const QString& path, const QString& signaturePath, const QByteArray& publicKey);

// The same over bytes in memory.
QString verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);

} // namespace upgradesignature
