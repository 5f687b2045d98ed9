#!/usr/bin/env bash
# The Debian package that CPack makes for this machine's architecture, checked as every package
# of the program is (tests/lib/package.sh).
# Usage: debian_package.sh <build dir> <application id> <Debian version>
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/checks.sh"
source "$here/../lib/package.sh"
build=$1
id=$2
version=$3

out=$(mktemp -d)
at_exit "rm -rf '$out'"
deb=$(make_package "$build" "$out")
check_package "$deb" "$(dpkg --print-architecture)" "$id" "$version"
