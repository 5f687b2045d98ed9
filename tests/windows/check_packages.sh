#!/usr/bin/env bash
# The Windows packages' files as Windows reads them, without running them: every program file of
# the folder stripped of symbols and debugging information, and the sizes.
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
