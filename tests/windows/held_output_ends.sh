#!/bin/sh
# Runs the held-output probe through the build's Wine runner, as ctest runs every Windows test,
# and passes only if the probe's output ends while the process it started, which inherited that
# output, still runs: the runner hands on what a program writes, and nothing a program starts
# keeps a test's output open after the program has ended.
# Usage: held_output_ends.sh <wine-run> <held_output_probe.exe>
folder=$(mktemp -d)
# The started process is let go, and the folder removed once it has ended.
release() {
    touch "$folder/release"
    for _ in $(seq 600); do
        [ -e "$folder/holding" ] || break
        sleep 0.1
    done
    rm -rf "$folder"
}
trap release EXIT
# Wine's drive Z: is the machine's root folder.
output=$("$1" "$2" "Z:$(printf '%s' "$folder" | tr / '\\')" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || { echo "FAIL: the probe ended with status $status"; exit 1; }
case $output in
    *"started a process that holds this output"*) ;;
    *) echo "FAIL: the probe started no process that held its output"; exit 1 ;;
esac
[ -e "$folder/holding" ] ||
    { echo "FAIL: the probe's output stayed open until the process it started had ended"; exit 1; }
echo "ok: the probe's output ended with the probe, while the process it started still ran"
