#!/usr/bin/env bash
# The built program natively on Wayland under sway (wlroots), headless with the pixman renderer,
# driven with the real pointer through swaymsg where weston's headless backend takes no input:
# the main window tiled over the output, the dialog floating above it and transient for it
# through "Config", "Run", the dialog's close request and "Config" again, a spinner arrow held
# down, and closing the main window ending the program with status 0; both windows known to
# sway by the desktop entry's name (sway_windows.py).
# Usage: sway.sh <randomwalk> <folder for logs and screenshots> <the desktop entry>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
program=$1
folder=$2
entry=$3
mkdir -p "$folder"
rm -f "$folder"/*.png "$folder"/*.ppm

# sway refuses to run as root ("Unable to drop root"), so as root it runs as nobody, in a
# runtime folder of nobody's; the program, swaymsg and grim stay root, with a runtime folder of
# their own (Qt warns about one owned by someone else) and the compositor's socket by its path.
COMPOSITOR_RUNTIME=$(mktemp -d)
CLIENT_RUNTIME=$COMPOSITOR_RUNTIME
as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
    CLIENT_RUNTIME=$(mktemp -d)
    chown nobody:nogroup "$COMPOSITOR_RUNTIME"
    as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$COMPOSITOR_RUNTIME" "$CLIENT_RUNTIME"
stop() {
    if [ -n "${SWAY_PID:-}" ]; then
        kill "$SWAY_PID" 2>/dev/null || true
        wait "$SWAY_PID" 2>/dev/null || true
    fi
    rm -rf "$COMPOSITOR_RUNTIME" "$CLIENT_RUNTIME"
}
at_exit stop

# One output the size the X checks use, no bar, no X server; a floating window transient for a
# fullscreen one stays shown (sway's default, which the check relies on).
cat >"$COMPOSITOR_RUNTIME/config" <<'EOF'
output HEADLESS-1 resolution 1280x800
xwayland disable
popup_during_fullscreen smart
EOF
chmod 644 "$COMPOSITOR_RUNTIME/config"
env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK XDG_RUNTIME_DIR="$COMPOSITOR_RUNTIME" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman \
    "${as_compositor[@]}" sway -c "$COMPOSITOR_RUNTIME/config" >"$folder/sway.log" 2>&1 &
SWAY_PID=$!

# sway names its sockets itself: the Wayland one wayland-N, the IPC one by its user and pid.
sway_sockets() {
    kill -0 "$SWAY_PID" 2>/dev/null || fail "sway ended at its start: $(tail -n 3 "$folder/sway.log")"
    WAYLAND_DISPLAY=$(find "$COMPOSITOR_RUNTIME" -maxdepth 1 -type s -name 'wayland-*' | head -n1)
    SWAYSOCK=$(find "$COMPOSITOR_RUNTIME" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n1)
    [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] &&
        SWAYSOCK=$SWAYSOCK swaymsg -t get_outputs >/dev/null 2>&1
}
wait_until 60 "sway's sockets" sway_sockets
export XDG_RUNTIME_DIR="$CLIENT_RUNTIME" WAYLAND_DISPLAY SWAYSOCK

if ! /usr/bin/python3 "$here/sway_windows.py" "$program" "$folder" "$entry"; then
    grim "$folder/failed.png" 2>/dev/null || true
    fail "see above; the screen as it was is $folder/failed.png, the program's output $folder/program.log"
fi
