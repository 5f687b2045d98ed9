#!/bin/sh
# Signs a Windows program file in place (Authenticode, SHA-256) with the code-signing certificate
# and key of the PKCS#12 file that RANDOMWALK_SIGNING_CERTIFICATE names, whose password is in
# RANDOMWALK_SIGNING_PASSWORD, and verifies the signature against the certificate authorities of
# RANDOMWALK_SIGNING_CA_FILE (osslsigncode's own list where it is not set). The signing time is
# the release's (SOURCE_DATE_EPOCH), so that a file signed twice is signed alike.
# Usage: sign.sh <file.exe>
set -eu
file=$1
: "${RANDOMWALK_SIGNING_CERTIFICATE:?names no certificate to sign with}"
: "${SOURCE_DATE_EPOCH:?gives no release time to sign at}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 077
# The password goes to osslsigncode in a file of this user's alone: on a command line any process
# of the machine could read it. printf is the shell's own, so it is on none either.
printf '%s' "${RANDOMWALK_SIGNING_PASSWORD-}" >"$work/password"
if ! osslsigncode sign -pkcs12 "$RANDOMWALK_SIGNING_CERTIFICATE" -readpass "$work/password" \
        -h sha256 -n "Random Walk" -time "$SOURCE_DATE_EPOCH" -in "$file" -out "$work/signed" \
        >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "FAIL: osslsigncode could not sign $file" >&2
    exit 1
fi
if ! osslsigncode verify ${RANDOMWALK_SIGNING_CA_FILE:+-CAfile "$RANDOMWALK_SIGNING_CA_FILE"} \
        -in "$work/signed" >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "FAIL: the signature of $file does not verify" >&2
    exit 1
fi
cat "$work/signed" >"$file"
echo "signed: $file"
