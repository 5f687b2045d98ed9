#!/usr/bin/env bash
# The Windows packages' files as Windows reads them, without running them: every program file of
# the folder stripped of symbols and debugging information, and the sizes; the zip holding that
# folder, every entry dated alike; and the manifests of randomwalk.exe and the installer as
# wrestool extracts them (what the installer asks of Windows is read here, since Wine grants every
# program an administrator's rights).
# Usage: check_packages.sh <packages folder>
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/checks.sh"
set -euo pipefail
packages=$1
zip=$(cd "$packages" && ls randomwalk-*-x64-portable.zip)
base=${zip%-portable.zip}
setup=$base-setup.exe
stage=$packages/stage
work=$(mktemp -d)
at_exit "rm -rf '$work'"

# Stripped.
while IFS= read -r -d '' file; do
    read -r symbols sections < <(python3 "$here/pe_sections.py" "$file")
    [ "$symbols" -eq 0 ] || fail "${file#"$stage"/} keeps $symbols symbols"
    [[ " $sections " != *" .debug"* ]] || fail "${file#"$stage"/} keeps debugging sections: $sections"
done < <(find "$stage" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
echo "stripped: no symbols and no debugging sections in $(find "$stage" -iname '*.dll' | wc -l) DLLs" \
    "and the program; the folder is $(du -sb "$stage" | cut -f1) bytes, the zip" \
    "$(stat -c %s "$packages/$zip"), the installer $(stat -c %s "$packages/$setup")"

# The zip is the folder.
python3 -m zipfile -e "$packages/$zip" "$work/unzipped"
diff -r "$stage" "$work/unzipped/$base" >/dev/null || fail "the zip does not hold the installed folder"
dates=$(python3 -c 'import sys, zipfile
print(*sorted({"%04d-%02d-%02d %02d:%02d:%02d" % i.date_time for i in zipfile.ZipFile(sys.argv[1]).infolist()}), sep="\n")' \
    "$packages/$zip")
[ "$(wc -l <<<"$dates")" -eq 1 ] || fail "the zip's entries are dated differently: $dates"
echo "zip: the installed folder, every entry dated $dates"

# The manifests.
manifest_holds() {
    local name=$1 manifest=$2
    shift 2
    for expected in "$@"; do
        [[ $manifest == *"$expected"* ]] || fail "the manifest of $name lacks $expected: $manifest"
    done
}
windows_10='<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
as_invoker='<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'
manifest=$(wrestool -x --raw --type=24 --name=1 "$stage/randomwalk.exe")
manifest_holds randomwalk.exe "$manifest" "$as_invoker" "$windows_10" \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
    '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>'
echo "manifest of randomwalk.exe: $(tr -s ' \n' ' ' <<<"$manifest")"
manifest=$(wrestool -x --raw --type=24 --name=1 "$packages/$setup")
manifest_holds "$setup" "$manifest" "$as_invoker" "$windows_10" \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>'
echo "manifest of $setup: $manifest"
