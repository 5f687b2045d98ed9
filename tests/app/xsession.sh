# A private X display with a small window manager, for checks of the real program's windows.
# Source it, then: start_x_session; ...; the session ends with the shell (trap).
set -euo pipefail

start_x_session() {
    local width=${1:-1280} height=${2:-800}
    local ready
    ready=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "${width}x${height}x24" -nolisten tcp >"$ready" 2>/dev/null &
    X_PID=$!
    for _ in $(seq 100); do
        [ -s "$ready" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$ready")"
    rm -f "$ready"
    trap stop_x_session EXIT
    # Without a window manager nothing maximizes a window.
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

stop_x_session() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "${X_PID:-}" ] && kill "$X_PID" 2>/dev/null || true
}

# Starts a program in the session and waits for its window with the given title.
# Sets APP_PID and WINDOW.
start_program() {
    local title=$1
    shift
    "$@" &
    APP_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
}

# Whether the window manager shows the window maximized both ways.
is_maximized() {
    local state
    state=$(xprop -id "$1" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# Clicks at a point of a window's client area.
click_in_window() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
