#!/usr/bin/env bash
# `cmake --install` into an empty prefix: each file where desktops and software centres look for it,
# named by the one application id, and accepted by desktop-file-validate and appstreamcli; the
# Debian changelog and copyright under share/doc where the tree holds its Debian packaging.
# Usage: install_tree.sh <build dir> <application id> <version> with-debian-docs|without-debian-docs
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/appstream.sh"
build=$1
id=$2
version=$3
debian_docs=$4

prefix=$(mktemp -d)
at_exit "rm -rf '$prefix'"
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; fail "cmake --install failed"; }
rm "$prefix/install.log"
echo "Installed:"
(cd "$prefix" && find . -type f | sort)

program=$prefix/bin/randomwalk
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
png=$prefix/share/icons/hicolor/48x48/apps/$id.png
docs=$prefix/share/doc/randomwalk
for file in "$desktop" "$metainfo" "$svg" "$png" "$prefix/share/man/man1/randomwalk.1.gz"; do
    [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
case $debian_docs in
    with-debian-docs)
        for file in "$docs/copyright" "$docs/changelog.Debian.gz"; do
            [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
        done ;;
    without-debian-docs) [ ! -e "$docs" ] || fail "Debian's docs installed without its packaging: $(ls "$docs")" ;;
    *) fail "with-debian-docs or without-debian-docs, not '$debian_docs'" ;;
esac
[ -f "$program" ] && [ -x "$program" ] || fail "no executable bin/randomwalk"

# An installed binary that still looks for libraries in the build tree works only on this machine.
if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "bin/randomwalk keeps a run path into the build tree: $(readelf -d "$program" | grep -E 'R(UN)?PATH')"
fi

# The 48x48 icon: a PNG whose header (IHDR, right after the signature) gives 48 by 48 pixels.
read -r -a head <<<"$(od -An -v -tu1 -N24 "$png" | tr -s ' \n' ' ')"
[ "${head[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || fail "${png#"$prefix"/} is not a PNG"
width=$(( (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19] ))
height=$(( (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23] ))
[ "$width" -eq 48 ] && [ "$height" -eq 48 ] || fail "the 48x48 icon is ${width}x${height}"
grep -q '<svg[^>]*viewBox="0 0 48 48"' "$svg" || fail "${svg#"$prefix"/} is not a square SVG drawing"

# The desktop entry starts the installed program and shows the installed icon.
grep -qx 'Exec=randomwalk' "$desktop" || fail "the desktop entry does not run randomwalk: $(grep '^Exec=' "$desktop")"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id: $(grep '^Icon=' "$desktop")"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release entry for version $version"

echo "desktop-file-validate:"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects the desktop entry:"$'\n'"$report"
# It passes warnings with status 0: the entry is to have none.
[ -z "$report" ] || fail "desktop-file-validate finds fault with the desktop entry:"$'\n'"$report"
echo "  no errors, warnings or hints"

echo "appstreamcli validate --no-net:"
appstream_validate validate "$metainfo" "$metainfo" || fail "appstreamcli rejects the metainfo"
# The tree as a whole: the metainfo finds its desktop entry and icons where they were installed.
echo "appstreamcli validate-tree --no-net:"
appstream_validate validate-tree "$prefix" "$metainfo" || fail "appstreamcli rejects the install tree"
