#!/usr/bin/env bash
# The Debian package that CPack makes: its name and version, a dependency on Debian's Qt 6 widgets
# library, the program with its desktop files, manual page and changelog under /usr and nothing
# elsewhere, and no error or warning from lintian, Debian's own checker.
# Usage: debian_package.sh <build dir> <application id> <version>
set -euo pipefail
build=$1
id=$2
version=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }

shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} .deb files: ${debs[*]##*/}"
deb=${debs[0]}
[ "${deb##*/}" = "randomwalk_${version}_$(dpkg --print-architecture).deb" ] || fail "the package file is named ${deb##*/}"

dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Package)" = randomwalk ] || fail "the package is named $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 fonts-liberation2 fonts-dejavu-core; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done

dpkg-deb -c "$deb"
# The sixth column is the path: directories end in a slash, links continue with "-> target".
files=$(dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ {print $6}')
for path in usr/bin/randomwalk \
            usr/share/applications/$id.desktop \
            usr/share/icons/hicolor/scalable/apps/$id.svg \
            usr/share/icons/hicolor/48x48/apps/$id.png \
            usr/share/metainfo/$id.metainfo.xml \
            usr/share/man/man1/randomwalk.1.gz \
            usr/share/doc/randomwalk/changelog.gz \
            usr/share/doc/randomwalk/copyright; do
    grep -qxF "./$path" <<<"$files" || fail "the package does not hold /$path"
done
stray=$(grep -Ev '^\./usr/(bin|share)/' <<<"$files" || true)
[ -z "$stray" ] || fail "the package holds files outside /usr/bin and /usr/share:"$'\n'"$stray"

# The changelog's latest entry is this version, signed by the package's maintainer.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/randomwalk/changelog.gz | gunzip >"$out/changelog"
[ "$(dpkg-parsechangelog -l "$out/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is version $(dpkg-parsechangelog -l "$out/changelog" -S Version)"
[ "$(dpkg-parsechangelog -l "$out/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
    fail "the changelog is signed by $(dpkg-parsechangelog -l "$out/changelog" -S Maintainer), not the Maintainer"
# The manual page names this version.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/randomwalk.1.gz | gunzip | head -n1 |
    grep -qF "\"randomwalk $version\"" || fail "the manual page does not name version $version"

# Info tags (hardening and the like) are advice; errors and warnings are faults.
echo "lintian:"
lintian --fail-on error,warning --display-level '>=warning' "$deb" || fail "lintian finds errors or warnings"
echo "  no errors or warnings"
