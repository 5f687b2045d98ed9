#!/usr/bin/env bash
# Without a display to reach the program says so in one line and ends with status 1, instead of
# Qt's page of advice and an abort.
# Usage: no_display.sh <randomwalk>
set -uo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
runtime=$(mktemp -d)
at_exit "rm -rf '$runtime'"

# $1: what the case is; the rest: the environment to start the program in.
expect_refusal() {
    local what=$1 output status
    shift
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" \
        "$program" 2>&1 </dev/null)
    status=$?
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1; it printed: $output"
    [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "$what: more than one line: $output"
    [[ $output == randomwalk:* ]] || fail "$what: the line does not name the program: $output"
    echo "$what: $output"
}

expect_refusal "nothing set"
expect_refusal "an X display nobody serves" DISPLAY=:87
expect_refusal "a Wayland display nobody serves" WAYLAND_DISPLAY=wayland-87
expect_refusal "Wayland named by QT_QPA_PLATFORM" QT_QPA_PLATFORM=wayland
