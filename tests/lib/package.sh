# shellcheck shell=bash
# The checks of a Debian package that CPack has made, for any architecture: the native package's
# test (tests/packaging/debian_package.sh) and the arm64 long check (scripts/arm64-check). Source
# it after checks.sh.
source "$(dirname "${BASH_SOURCE[0]}")/appstream.sh"

# Makes the package of the build folder $1 into the folder $2 and prints the .deb's path; fails
# unless cpack made exactly one.
make_package() {
    local build=$1 out=$2 debs
    cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
        { cat "$out/cpack.log" >&2; fail "cpack failed"; }
    debs=("$out"/*.deb)
    [ ${#debs[@]} -gt 0 ] && [ -e "${debs[0]}" ] || fail "cpack made no .deb in $out"
    [ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} .deb files: ${debs[*]##*/}"
    echo "${debs[0]}"
}

# Whether the comma-separated relation field $1 names the package $2. Split at the commas, so
# that names such as libstdc++6 are compared as they are, not as patterns.
names_package() {
    tr ',' '\n' <<<"$1" | awk '{print $1}' | grep -qxF "$2"
}

# What a newer Debian's lintian asks of debian/ that Debian 12's own tools refuse: the same debian/
# builds on Debian 12, 13 and unstable, so it stays as Debian 12 needs it. A tag and why, a line.
LINTIAN_KEPT_FOR_DEBIAN_12=(
    "package-uses-old-debhelper-compat-version:its debhelper offers no compat level above 13"
    "redundant-priority-optional-field:its lintian, and Debian 13's, warn where Priority is missing"
    "redundant-rules-requires-root-no-field:its dpkg builds the package as root, under fakeroot, unless the field says no"
)

# The lintian options that waive what only a published project and an upload can mend, and what
# LINTIAN_KEPT_FOR_DEBIAN_12 keeps, given the changelog $1, the package's Homepage field $2 (empty
# where it has none), the tags the lintian to run knows, one a line ($3, from
# lintian-explain-tags --list-tags: it stops at a tag it does not know), and, where there is one,
# the report of appstreamcli validate-tree --no-net on the package's files ($4). Waived: while the
# changelog closes no bug, the initial upload's warning that it should close the ITP (Intent To
# Package) bug, which only Debian's bug tracker can give the number of; while the project has no
# public home, the tag asking for the Homepage that would name it, and lintian's AppStream
# validation where AppStream's only complaint is the missing homepage URL (docs/packaging.md). One
# argument a line; says what it waives and why on standard error.
lintian_waived() {
    local changelog=$1 homepage=$2 known=$3 appstream=${4:-} candidates=() tags=() entry
    [ -n "$(dpkg-parsechangelog -l "$changelog" -S Closes)" ] ||
        candidates+=("initial-upload-closes-no-bugs:until the changelog closes the ITP bug")
    if [ -z "$homepage" ]; then
        candidates+=("no-homepage-field:until the project has a public home for a Homepage field to name")
        # lintian's check fails on any warning or error of the same validation.
        if [ -n "$appstream" ] && appstream_complains_only_of_homepage "$appstream"; then
            candidates+=("appstream-metadata-validation-failed:until then too, AppStream's one complaint being url-homepage-missing")
        fi
    fi
    for entry in "${LINTIAN_KEPT_FOR_DEBIAN_12[@]}"; do
        candidates+=("${entry%%:*}:so that the same debian/ serves Debian 12: ${entry#*:}")
    done
    for entry in "${candidates[@]}"; do
        grep -qxF "${entry%%:*}" "$known" || continue
        echo "lintian: waived ${entry%%:*} ${entry#*:}" >&2
        tags+=("${entry%%:*}")
    done
    [ ${#tags[@]} -eq 0 ] || printf '%s\n' --suppress-tags "$(IFS=,; echo "${tags[*]}")"
}

# The package $1 for the architecture $2, of the application id $3 at the Debian version $4 (the
# upstream version and a revision): its file name and fields, its dependencies, the files it holds
# and nothing else, its changelog and manual page, the binary's library search, and no error or
# warning from lintian, Debian's own checker.
check_package() {
    local deb=$1 architecture=$2 id=$3 version=$4 field depends files stray scratch dynamic waived
    scratch=$(mktemp -d)
    at_exit "rm -rf '$scratch'"

    [ "${deb##*/}" = "randomwalk_${version}_${architecture}.deb" ] || fail "the package file is named ${deb##*/}"
    dpkg-deb -I "$deb"
    for field in "Package randomwalk" "Version $version" "Architecture $architecture"; do
        [ "$(dpkg-deb -f "$deb" "${field%% *}")" = "${field#* }" ] ||
            fail "the package's ${field%% *} is $(dpkg-deb -f "$deb" "${field%% *}"), not ${field#* }"
    done
    # The libraries are read off the binary by dpkg-shlibdeps; the fonts are the package's own
    # choice, for the text to draw as designed. Debian 13 renamed the libraries whose interface
    # changed with the 64-bit time_t by adding "t64" (libqt6core6t64): either name serves.
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 fonts-dejavu-core; do
        names_package "$depends" "$package" || names_package "$depends" "${package}t64" ||
            fail "Depends does not name $package: $depends"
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
                usr/share/doc/randomwalk/changelog.Debian.gz \
                usr/share/doc/randomwalk/copyright; do
        grep -qxF "./$path" <<<"$files" || fail "the package does not hold /$path"
    done
    stray=$(grep -Ev '^\./usr/(bin|share)/' <<<"$files" || true)
    [ -z "$stray" ] || fail "the package holds files outside /usr/bin and /usr/share:"$'\n'"$stray"

    # The changelog's latest entry is this version, signed by the package's maintainer.
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/randomwalk/changelog.Debian.gz | gunzip >"$scratch/changelog"
    [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
        fail "the changelog's latest entry is version $(dpkg-parsechangelog -l "$scratch/changelog" -S Version)"
    [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
        fail "the changelog is signed by $(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer), not the Maintainer"
    # The manual page names the program's version, which is the upstream part.
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/randomwalk.1.gz | gunzip | head -n1 |
        grep -qF "\"randomwalk ${version%-*}\"" || fail "the manual page does not name version ${version%-*}"
    # The program finds its libraries where the system keeps them: a RUNPATH would search first
    # wherever it points.
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/randomwalk >"$scratch/randomwalk"
    dynamic=$(readelf -d "$scratch/randomwalk")
    grep -qF '(NEEDED)' <<<"$dynamic" || fail "readelf reads no dynamic section in the program"
    ! grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic" || fail "the installed program has a library search path"

    # Info tags (hardening and the like) are advice; errors and warnings are faults.
    echo "lintian:"
    lintian-explain-tags --list-tags >"$scratch/lintian-tags"
    # The package's files as lintian's AppStream check validates them, so that the waiver of a
    # missing homepage URL is decided on the same report.
    if command -v appstreamcli >/dev/null; then
        dpkg-deb -x "$deb" "$scratch/tree"
        appstreamcli validate-tree --no-net "$scratch/tree" >"$scratch/appstream" 2>&1 || true
    fi
    mapfile -t waived < <(lintian_waived "$scratch/changelog" "$(dpkg-deb -f "$deb" Homepage)" "$scratch/lintian-tags" \
        "$([ ! -e "$scratch/appstream" ] || echo "$scratch/appstream")")
    lintian --fail-on error,warning --display-level '>=warning' "${waived[@]}" "$deb" ||
        fail "lintian finds errors or warnings"
    echo "  no errors or warnings"
}
