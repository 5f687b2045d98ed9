#!/bin/sh
# Runs the crash probe through the build's Wine runner, as ctest runs every Windows test, and
# passes only if it started, crashed and ended with a crash's status. With --on-display it runs
# on an X display of its own, where Wine's own crash handler would show a dialog and wait.
# Usage: crash_fails.sh [--on-display] <wine-run> <crash_probe.exe>
if [ "$1" = --on-display ]; then
    shift
    exec xvfb-run -a sh "$0" "$@"
fi
output=$("$1" "$2" 2>&1)
status=$?
printf '%s\n' "$output"
case $output in
    *"writing through a null pointer"*) ;;
    *) echo "FAIL: the probe never started"; exit 1 ;;
esac
case $output in
    *"still running after the write"*) echo "FAIL: the probe did not crash"; exit 1 ;;
esac
[ "$status" -eq 5 ] || { echo "FAIL: the crashed probe ended with status $status, not 5 (an access violation)"; exit 1; }
echo "ok: the crashed probe ended with status 5"
