#!/usr/bin/env bash
# Signs an upgrade archive with the maker's Ed25519 key: writes <archive>.sig (the 64 raw signature
# bytes) beside it. Publish both: corvalenupgrade.zip and corvalenupgrade.zip.sig, side by side in
# the upgrade source; for the manual path, copy both files to the flash drive.
#
# usage: tools/sign-upgrade.sh private-key.pem corvalenupgrade.zip
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 private-key.pem corvalenupgrade.zip" >&2
    exit 2
fi
key=$1
archive=$2
openssl pkeyutl -sign -inkey "$key" -rawin -in "$archive" -out "$archive.sig"
# Check it at once with the public half, as the program will.
openssl pkey -in "$key" -pubout -out "$archive.pub.tmp"
trap 'rm -f "$archive.pub.tmp"' EXIT
openssl pkeyutl -verify -pubin -inkey "$archive.pub.tmp" -rawin -in "$archive" -sigfile "$archive.sig" >/dev/null
echo "signed: $archive.sig"
