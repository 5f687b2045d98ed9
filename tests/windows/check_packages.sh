#!/usr/bin/env bash
# The Windows packages' files as Windows reads them, without running them: every program file of
# the folder stripped of symbols and debugging information, and the sizes; the zip holding that
# folder, every entry dated alike; the manifests of randomwalk.exe and the installer as wrestool
# extracts them (what the installer asks of Windows is read here, since Wine grants every program
# an administrator's rights); the program's icon, its smallest sizes drawn for their size; and the
# signatures: none in an unsigned build, and in a signed one the program, in the folder and in the
# zip, and the installer signed, verified against the certificate given.
# Usage: check_packages.sh <unsigned packages folder> <signed packages folder> <certificate.pem>
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/checks.sh"
set -euo pipefail
unsigned=$1 signed=$2 certificate=$3
zip=$(cd "$unsigned" && ls randomwalk-*-x64-portable.zip)
base=${zip%-portable.zip}
setup=$base-setup.exe
stage=$unsigned/stage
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
    "$(stat -c %s "$unsigned/$zip"), the installer $(stat -c %s "$unsigned/$setup")"

# The zip is the folder.
python3 -m zipfile -e "$unsigned/$zip" "$work/unzipped"
diff -r "$stage" "$work/unzipped/$base" >/dev/null || fail "the zip does not hold the installed folder"
dates=$(python3 -c 'import sys, zipfile
print(*sorted({"%04d-%02d-%02d %02d:%02d:%02d" % i.date_time for i in zipfile.ZipFile(sys.argv[1]).infolist()}), sep="\n")' \
    "$unsigned/$zip")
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
manifest=$(wrestool -x --raw --type=24 --name=1 "$unsigned/$setup")
manifest_holds "$setup" "$manifest" "$as_invoker" "$windows_10" \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>'
echo "manifest of $setup: $manifest"

# The program's icon: the sizes Windows shows, the two smallest drawn for their size, their walk
# in whole black pixels. Scaled down from the scalable icon, its lines fell between pixels and
# left a smudge of greys between the black and the tile's light greys.
wrestool -x --type=14 -o "$work" "$stage/randomwalk.exe"
icotool -x -o "$work" "$work"/randomwalk.exe_14_*.ico
sizes=$(icotool -l "$work"/randomwalk.exe_14_*.ico | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | tr '\n' ' ')
[ "$sizes" = "16x16 24x24 32x32 48x48 256x256 " ] || fail "the program's icon holds $sizes"
for size in 16 24; do
    greys=$(convert "$work"/randomwalk.exe_14_*_"${size}x${size}"x32.png -background white -alpha remove \
        -fx '(abs(r-g)<0.04 && abs(g-b)<0.04 && r>0.16 && r<0.63) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:)
    [ "$greys" -eq 0 ] || fail "the program's ${size}x$size icon has $greys pixels of mid grey: not drawn for its size"
done
echo "icon: $sizes; at 16x16 and 24x24 no pixel of mid grey"

# The signatures.
for file in "$stage/randomwalk.exe" "$unsigned/$setup"; do
    ! osslsigncode verify -in "$file" >"$work/verify" 2>&1 || fail "the unsigned build's ${file##*/} is signed"
    grep -q "No signature found" "$work/verify" || fail "osslsigncode read no signature from ${file##*/} in another way: $(cat "$work/verify")"
done
python3 -m zipfile -e "$signed/$zip" "$work/signed-zip"
for file in "$signed/stage/randomwalk.exe" "$work/signed-zip/$base/randomwalk.exe" "$signed/$setup"; do
    osslsigncode verify -CAfile "$certificate" -in "$file" >"$work/verify" 2>&1 ||
        fail "the signature of the signed build's ${file##*/} does not verify: $(cat "$work/verify")"
done
echo "signatures: none in the unsigned build; in the signed one randomwalk.exe (folder and zip) and" \
    "$setup signed by \"$(sed -n 's/^[[:space:]]*Subject: //p' "$work/verify" | head -n1)\" and verified"
