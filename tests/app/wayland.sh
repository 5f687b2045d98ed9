#!/usr/bin/env bash
# The built program natively on Wayland: Qt's wayland platform under weston's headless
# compositor (pixman renderer), at scale 1 and at scale 2. It is driven through AT-SPI, and its
# plot on the compositor's screenshots is compared pixel by pixel with the plot the program draws
# on X11 at the same size and scale (wayland_plot.py): after a first run with and without the
# dialog opened before it, and after later runs. The compositor knows both windows by the app id
# that names the desktop entry, its file name without ".desktop".
# Usage: wayland.sh <randomwalk> <folder for the screenshots> <stopped_clock.so> <desktop entry>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/xsession.sh"
program=$1
shots=$2
clock=$3
app_id=$(basename "$4" .desktop)
name=$(basename "$program")
mkdir -p "$shots"

# The private bus's runtime folder holds the compositor's socket too.
RUNTIME=$XDG_RUNTIME_DIR
# No panel: weston's desktop shell starts its panel after the compositor, and a window maximized
# before the panel is there comes out as tall as the whole output, its bottom off the screen.
printf '[shell]\npanel-position=none\n' >"$RUNTIME/weston.ini"
stop() {
    local pid
    for pid in "${APP_PID:-}" "${WESTON_PID:-}" "${X_PID:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
at_exit stop

# A run seeds its walk from time(), in seconds; stopped there, every run of every start draws
# the same walk. A sanitized program would refuse a library loaded before its runtime.
stopped_clock=(RANDOMWALK_STOPPED_CLOCK=1767268800 LD_PRELOAD="$clock"
               ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")

# Starts the program on the compositor; sets APP_PID.
start_on_wayland() {
    env -u DISPLAY "${stopped_clock[@]}" WAYLAND_DISPLAY="$SOCKET" \
        QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >>"$1/program.log" 2>&1 &
    APP_PID=$!
}

end_program() {
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    unset APP_PID
}

on_wayland() {
    WAYLAND_DISPLAY="$SOCKET" /usr/bin/python3 "$here/wayland_plot.py" "$@"
}

# With both windows shown at scale $1: the compositor ties each to the desktop entry, for its
# name and icon in a task bar, by its app id. weston's scene graph names a window "top-level
# window 'TITLE' of APP_ID".
check_app_ids() {
    local scale=$1 labels title
    labels=$(WAYLAND_DISPLAY="$SOCKET" timeout 30 weston-debug scene-graph |
        grep -o "top-level window '[^']*'[^,]*" || true)
    for title in MainForm Configuration; do
        grep -qxF "top-level window '$title' of $app_id" <<<"$labels" ||
            fail "scale $scale: weston does not know \"$title\" by the desktop entry's app id" \
                "$app_id; its windows: ${labels//$'\n'/; }"
    done
    echo "scale $scale: both windows of app id $app_id"
}

# One compositor at one scale: the plot's size there, the reference drawn on X11 at that size,
# then the program twice: run first, and Config first.
check_scale() {
    local scale=$1 folder="$shots/scale-$1"
    SOCKET="randomwalk-$$-$1"
    mkdir -p "$folder"
    weston --config="$RUNTIME/weston.ini" \
        --backend=headless-backend.so --use-pixman --debug \
        --socket="$SOCKET" --width=1280 --height=800 --scale="$scale" \
        >"$folder/weston.log" 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 600); do
        [ -S "$RUNTIME/$SOCKET" ] && break
        sleep 0.1
    done
    [ -S "$RUNTIME/$SOCKET" ] || fail "weston did not start: $(tail -n 3 "$folder/weston.log")"

    start_on_wayland "$folder"
    on_wayland size "$name" "$scale" "$folder/plot-size" | sed "s/^/scale $scale: /"
    end_program

    start_x_server $((1600 * scale)) $((1000 * scale))
    env "${stopped_clock[@]}" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$program" >>"$folder/program.log" 2>&1 &
    APP_PID=$!
    /usr/bin/python3 "$here/wayland_plot.py" reference "$name" "$scale" \
        "$folder/plot-size" "$folder/reference.pgm" | sed "s/^/scale $scale: /"
    end_program
    kill "$X_PID"
    wait "$X_PID" 2>/dev/null || true
    unset X_PID

    local order
    for order in run-first config-first; do
        start_on_wayland "$folder"
        on_wayland check "$name" "$scale" "$folder/reference.pgm" "$folder" "$order" |
            sed "s/^/scale $scale: /"
        check_app_ids "$scale"
        end_program
    done
    kill "$WESTON_PID"
    wait "$WESTON_PID" 2>/dev/null || true
    unset WESTON_PID
}

check_scale 1
check_scale 2
echo "ok"
