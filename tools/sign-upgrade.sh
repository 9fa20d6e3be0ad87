#!/usr/bin/env bash
# Signs an upgrade archive with the maker's Ed25519 key: writes <archive>.sig (the 64 raw signature
# bytes) beside it. Publish both: corvalenupgrade.zip and corvalenupgrade.zip.sig, side by side in
# the upgrade source; for the manual path, copy both files to the flash drive.
#
# The archive must carry its own version text: corvalenversion.txt at its root, the version on its
# first line. It is what the upgrade program reads as the version offered (a computer that takes the
# archive from a flash drive has no other); an archive without it is refused and nothing is signed.
#
# usage: tools/sign-upgrade.sh private-key.pem corvalenupgrade.zip
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 private-key.pem corvalenupgrade.zip" >&2
    exit 2
fi
key=$1
archive=$2
command -v unzip >/dev/null || { echo "unzip is needed to read the archive's version text" >&2; exit 1; }
# -C: the name in any letter case, as the program finds it.
version=$(unzip -C -p "$archive" corvalenversion.txt 2>/dev/null | head -n 1 | tr -d ' \t\r' || true)
# Some editors begin the file with a byte-order mark; the version follows it, and begins with a digit.
version=${version#$'\xEF\xBB\xBF'}
if [[ ! $version =~ ^[0-9] ]]; then
    echo "$archive carries no corvalenversion.txt with a version on its first line: not signed" >&2
    exit 1
fi
openssl pkeyutl -sign -inkey "$key" -rawin -in "$archive" -out "$archive.sig"
# Check it at once with the public half, as the program will.
openssl pkey -in "$key" -pubout -out "$archive.pub.tmp"
trap 'rm -f "$archive.pub.tmp"' EXIT
openssl pkeyutl -verify -pubin -inkey "$archive.pub.tmp" -rawin -in "$archive" -sigfile "$archive.sig" >/dev/null
echo "signed: $archive.sig"
