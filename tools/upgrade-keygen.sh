#!/usr/bin/env bash
# Makes the maker's Ed25519 signing key for upgrade archives and prints the public key in the form
# that the build takes:  cmake -DCORVALEN_UPGRADE_PUBLIC_KEY=<printed value> ...
# The private key file stays with the maker: keep it offline, never in the source tree.
#
# usage: tools/upgrade-keygen.sh private-key.pem
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 private-key.pem" >&2
    exit 2
fi
key=$1
if [ -e "$key" ]; then
    echo "$key exists already; not overwritten" >&2
    exit 1
fi
(umask 077 && openssl genpkey -algorithm ed25519 -out "$key")
# The DER form of an Ed25519 public key ends in its 32 raw bytes.
openssl pkey -in "$key" -pubout -outform DER | tail -c 32 | base64
