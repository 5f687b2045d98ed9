#!/usr/bin/env bash
# The built program natively on Wayland: Qt's wayland platform under weston's headless
# compositor (pixman renderer), at scale 1 and at scale 2. It is driven through AT-SPI and
# checked from the compositor's screenshots (wayland_plot.py).
# Usage: wayland.sh <randomwalk> <folder for the screenshots>
if [ -z "${RANDOMWALK_PRIVATE_BUS:-}" ]; then
    RANDOMWALK_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
program=$1
shots=$2
mkdir -p "$shots"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

RUNTIME=$(mktemp -d)
chmod 700 "$RUNTIME"
# No panel: weston's desktop shell starts its panel after the compositor, and a window maximized
# before the panel is there comes out as tall as the whole output, its bottom off the screen.
printf '[shell]\npanel-position=none\n' >"$RUNTIME/weston.ini"
stop() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "${WESTON_PID:-}" ] && kill "$WESTON_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$RUNTIME"
}
trap stop EXIT

# One compositor at one scale, the program on it, Config and two runs.
check_scale() {
    local scale=$1 socket="randomwalk-$$-$1" folder="$shots/scale-$1"
    mkdir -p "$folder"
    XDG_RUNTIME_DIR="$RUNTIME" weston --config="$RUNTIME/weston.ini" \
        --backend=headless-backend.so --use-pixman --debug \
        --socket="$socket" --width=1280 --height=800 --scale="$scale" \
        >"$folder/weston.log" 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 100); do
        [ -S "$RUNTIME/$socket" ] && break
        sleep 0.1
    done
    [ -S "$RUNTIME/$socket" ] || fail "weston did not start: $(tail -n 3 "$folder/weston.log")"

    env -u DISPLAY XDG_RUNTIME_DIR="$RUNTIME" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$folder/program.log" 2>&1 &
    APP_PID=$!
    XDG_RUNTIME_DIR="$RUNTIME" WAYLAND_DISPLAY="$socket" \
        /usr/bin/python3 "$here/wayland_plot.py" "$(basename "$program")" "$scale" "$folder" |
        sed "s/^/scale $scale: /"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    kill "$WESTON_PID"
    wait "$WESTON_PID" 2>/dev/null || true
    unset APP_PID WESTON_PID
}

check_scale 1
check_scale 2
