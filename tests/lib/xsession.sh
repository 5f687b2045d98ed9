# shellcheck shell=bash
# A private X display with a small window manager, for checks of the real program's windows, and
# where the program's controls are in them. Source it, then: start_x_session; ...; the session
# ends with the shell.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Starts a bare X server of the given size and exports its DISPLAY; sets X_PID. It is the
# caller's to end. The server keeps what a check sets on it (-noreset) when the last client goes.
#
# With RANDOMWALK_GIVEN_DISPLAY=1 the server is the one DISPLAY names, started by whoever runs
# the check (xvfb-run, as a distribution's test runner does, started with -noreset too): it is
# used as it is and X_PID stays empty, so that the session never ends a server it did not start.
# Its screen must be the size asked for, since what the checks measure follows from that size.
start_x_server() {
    local width=${1:-1280} height=${2:-800}
    local ready
    if [ "${RANDOMWALK_GIVEN_DISPLAY:-}" = 1 ]; then
        use_given_x_server "$width" "$height"
        return
    fi
    ready=$(mktemp)
    Xvfb -displayfd 1 -noreset -screen 0 "${width}x${height}x24" -nolisten tcp >"$ready" 2>/dev/null &
    X_PID=$!
    for _ in $(seq 600); do
        [ -s "$ready" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$ready")"
    rm -f "$ready"
}

use_given_x_server() {
    local width=$1 height=$2 size
    [ -n "${DISPLAY:-}" ] || fail "RANDOMWALK_GIVEN_DISPLAY is set, but no DISPLAY names the X server"
    size=$(xwininfo -root 2>/dev/null | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (w) print w "x" h}')
    [ -n "$size" ] || fail "the given X display $DISPLAY does not answer"
    [ "$size" = "${width}x${height}" ] ||
        fail "the given X display $DISPLAY is $size, and this check needs a screen of ${width}x${height}"
    X_PID=
}

# Starts an X server of the given size (default 1280 800) with a window manager (default
# openbox; mutter and xfwm4 need a D-Bus session: see on_private_bus), and waits until the window
# manager has taken over. Sets X_PID and WM_PID; the session ends with the shell.
start_x_session() {
    local width=${1:-1280} height=${2:-800} manager=${3:-openbox}
    start_x_server "$width" "$height"
    at_exit stop_x_session
    case $manager in
        openbox) start_openbox ;;
        mutter) start_window_manager "mutter" mutter --x11 --replace --sm-disable ;;
        xfwm4) start_window_manager "xfwm4" xfwm4 --replace --compositor=off --sm-client-disable ;;
        *) fail "no window manager $manager for the X session" ;;
    esac
}

# Whether a window manager has named itself on the root window.
window_manager_named() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

start_openbox() {
    # Without a window manager nothing maximizes a window. Now and then openbox never takes over
    # a fresh server; a second one started after 15 s (a busy machine's start) does. openbox
    # names itself on the root window before it has loaded its theme, and a request for a
    # window's frame made meanwhile goes unanswered: it is ready once the theme is named too.
    for _ in 1 2; do
        openbox >/dev/null 2>&1 &
        WM_PID=$!
        for _ in $(seq 150); do
            window_manager_named && xprop -root _OB_THEME 2>/dev/null | grep -q ' = ' && return 0
            sleep 0.1
        done
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    done
    echo "FAIL: the window manager did not start on $DISPLAY" >&2
    return 1
}

# Starts the window manager $2... named $1 and waits up to 60 s for it to name itself.
start_window_manager() {
    local name=$1
    shift
    "$@" >/dev/null 2>&1 &
    WM_PID=$!
    wait_until 60 "$name to take over the X server" window_manager_named
}

# Ends what the session started, and waits for it, so that the next session starts on a server
# of its own rather than beside one still shutting down. A given X server (X_PID empty) is left
# running: it is its starter's to end.
stop_x_session() {
    local pid
    for pid in "${APP_PID:-}" "${WM_PID:-}" "${X_PID:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "${APP_PID:-}" "${WM_PID:-}" "${X_PID:-}"; do
        [ -n "$pid" ] && timeout 5 tail --pid="$pid" -f /dev/null 2>/dev/null || true
    done
}

# Waits up to $1 seconds for a visible window whose whole title matches the regular expression
# $2 and that is a client's own, and prints its id, or nothing if none came. xdotool gives up on
# the X error that a window going away while it looks at it raises (BadWindow), as a program's
# passing windows do: it is asked again until the deadline. mutter 48 draws each window's frame
# in a window of another client, mutter-x11-frames, and titles that frame as the window it
# frames: what a check reads or clicks in a window of the program must be the program's own, not
# the frame around it.
wait_for_window() {
    local limit=$1 title=$2 deadline window class
    deadline=$((SECONDS + limit))
    while [ "$SECONDS" -lt "$deadline" ]; do
        for window in $(timeout $((deadline - SECONDS)) xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            class=$(xprop -id "$window" WM_CLASS 2>/dev/null) || continue
            [[ $class == *'"mutter-x11-frames"'* ]] || { echo "$window"; return 0; }
        done
        sleep 0.1
    done
}

# Whether no visible window's whole title matches the regular expression $1. An answer cut short
# by that X error (BadWindow) is no answer: a window was going away, maybe not the last one.
no_window_titled() {
    local errors
    errors=$(xdotool search --onlyvisible --name "^$1\$" 2>&1 >/dev/null) && return 1
    [[ $errors != *"X Error"* ]]
}

# Starts a program in the session and waits up to 60 s for its window with the given title.
# Sets APP_PID and WINDOW (empty if the window never came).
start_program() {
    local title=$1
    shift
    "$@" &
    APP_PID=$!
    WINDOW=$(wait_for_window 60 "$title")
}

# The client windows bottom to top, as the window manager stacks them: hexadecimal ids without
# leading zeros.
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# *//' | tr -d ',' | tr ' ' '\n' |
        while read -r id; do [ -n "$id" ] && printf '0x%x\n' "$id"; done
}

# Whether window $1 is stacked above window $2.
above() {
    local order a b ia ib
    order=$(stacking)
    a=$(printf '0x%x' "$1")
    b=$(printf '0x%x' "$2")
    ia=$(echo "$order" | grep -n -x "$a" | cut -d: -f1)
    ib=$(echo "$order" | grep -n -x "$b" | cut -d: -f1)
    [ -n "$ia" ] && [ -n "$ib" ] && [ "$ia" -gt "$ib" ]
}

# Whether the window manager shows the window maximized both ways.
is_maximized() {
    local state
    state=$(xprop -id "$1" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# Waits up to 30 s for the window manager to show the window maximized; fails if it never does.
wait_until_maximized() {
    for _ in $(seq 300); do
        is_maximized "$1" && return 0
        sleep 0.1
    done
    is_maximized "$1"
}

# Clicks at a point of a window's client area.
click_in_window() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The main window's command strip, in logical pixels of its client area: "Run" is 49 x 25 at
# (176, 8), "Config" left of it. An optional scale gives them in device pixels.
click_run() {
    local scale=${2:-1}
    click_in_window "$1" $((scale * 200)) $((scale * 20))
}
click_config() {
    local scale=${2:-1}
    click_in_window "$1" $((scale * 144)) $((scale * 20))
}

# Waits up to 30 s for the dialog to show and prints its window id, or nothing.
wait_for_dialog() {
    wait_for_window 30 Configuration
}

# Clicks "Config" in the main window $WINDOW and prints the dialog's window id, or nothing. A
# click that lands while the window manager is still settling the window is lost, so it is tried
# again; a second click on "Config" only shows the dialog that is already there.
show_dialog() {
    local dialog=""
    for _ in 1 2 3; do
        click_config "$WINDOW"
        dialog=$(wait_for_dialog)
        [ -n "$dialog" ] && break
    done
    echo "$dialog"
}

# The main window's plot and step table on the screen, from its client geometry "x y width
# height" (device pixels) and an optional scale: the plot lies below the 41-pixel command strip
# and left of the 320-pixel table, a few pixels in from its panel's frame; the table's rows are
# measured below its header. Each prints "x y width height".
plot_rectangle() {
    local x=$1 y=$2 width=$3 height=$4 scale=${5:-1}
    echo "$((x + scale * 4)) $((y + scale * 45)) $((scale * (width / scale - 320 - 8))) $((scale * (height / scale - 41 - 8)))"
}
table_rectangle() {
    local x=$1 y=$2 width=$3 height=$4 scale=${5:-1}
    echo "$((x + width - scale * 316)) $((y + scale * 70)) $((scale * 300)) $((scale * (height / scale - 41 - 40)))"
}

# Takes a picture of $1 ("root", or a window id) into the file $2 every 0.2 s, for at most 60 s,
# until the rectangle x y width height ($3 to $6) of it holds a drawn walk (more than 0.5 % of it
# dark); prints that rectangle's dark share in the last picture, for the caller to judge.
wait_for_walk() {
    local source=$1 shot=$2 share=0 deadline=$((SECONDS + 60))
    shift 2
    while :; do
        import -window "$source" "$shot"
        share=$(dark_share "$shot" "$@")
        ! is_below "$share" 0.005 || [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.2
    done
    echo "$share"
}

# Whether a window's picture on the screen is drawn: more than one colour, where a window that
# is mapped but not yet painted is all its background.
window_is_drawn() {
    [ "$(import -window "$1" -format '%k' info: 2>/dev/null || echo 0)" -gt 1 ]
}

# The frame the window manager has put around a window: "left right top bottom", once it has.
frame_extents() {
    local extents
    for _ in $(seq 50); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
        [ -n "$extents" ] && { echo "$extents"; return 0; }
        sleep 0.1
    done
    echo "0 0 0 0"
}

# A client window's own geometry on the screen, frame left out, as "x y width height".
client_geometry() {
    xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}'
}

# Outer (frame) geometry of a client window as "x y width height": xdotool and xwininfo give the
# client's, and the frame comes from _NET_FRAME_EXTENTS.
outer_geometry() {
    local x y w h left right top bottom
    read -r x y w h < <(client_geometry "$1")
    read -r left right top bottom < <(frame_extents "$1")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Stops the clock of the programs started with "${STOPPED_CLOCK[@]}" in front (libfaketime, the
# monotonic clock too, which Qt's timers run on): none of their timers fires until the check moves
# the clock on with move_clock. Where a check would race one of the program's timers, such as
# the second the program gives a window manager to tell a window's frame, the check decides
# what comes first instead, however slow the machine. The clock is read from a file at every
# look, replaced whole so that it is never read half written.
stop_program_clock() {
    local library
    library=$(faketime_library)
    PROGRAM_CLOCK=$(mktemp)
    at_exit "rm -f '$PROGRAM_CLOCK' '$PROGRAM_CLOCK.new'"
    PROGRAM_TIME=1767268800
    move_clock 0
    STOPPED_CLOCK=(env TZ=UTC LD_PRELOAD="$library" FAKETIME_TIMESTAMP_FILE="$PROGRAM_CLOCK"
                   FAKETIME_NO_CACHE=1
                   ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
}
# Prints the path of libfaketime for this machine's own architecture, which Debian keeps in that
# architecture's library folder (/usr/lib/<multiarch triplet>/faketime); its package's file list
# names it, so that dpkg, which every Debian system has, is all it takes to find it.
faketime_library() {
    local library
    library=$(dpkg-query -L "libfaketime:$(dpkg --print-architecture)" 2>/dev/null |
        grep -m1 '/faketime/libfaketime\.so\.1$' || true)
    [ -n "$library" ] && [ -e "$library" ] || fail "libfaketime is missing (Debian package libfaketime)"
    echo "$library"
}
# Moves the stopped clock on by $1 seconds, past every wait of the program shorter than that.
move_clock() {
    PROGRAM_TIME=$((PROGRAM_TIME + $1))
    TZ=UTC date -d "@$PROGRAM_TIME" '+%Y-%m-%d %H:%M:%S' >"$PROGRAM_CLOCK.new"
    mv "$PROGRAM_CLOCK.new" "$PROGRAM_CLOCK"
}

# The pictures a window carries for the window manager to show as its icon (_NET_WM_ICON), one
# line each: "WIDTHxHEIGHT" and then its pixels as 32-bit ARGB numbers, row by row; nothing if it
# carries none.
window_icons() {
    xprop -notype -id "$1" 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON *= *//p' | tr -d ',' |
        awk '{ for (i = 1; i + 1 <= NF; ) {
                   w = $i; h = $(i + 1); i += 2; line = w "x" h
                   for (n = 0; n < w * h; n++) line = line " " $(i++)
                   print line } }'
}

# A picture file as window_icons prints an icon of it, for a comparison pixel by pixel.
picture_as_icon() {
    local size
    size=$(identify -format '%wx%h' "$1")
    convert "$1" -depth 8 rgba:- | od -An -v -tu1 |
        awk -v size="$size" 'BEGIN { printf "%s", size }
            { for (i = 1; i <= NF; i++) { c[n++ % 4] = $i
                  if (n % 4 == 0) printf " %.0f", c[3] * 16777216 + c[0] * 65536 + c[1] * 256 + c[2] } }
            END { print "" }'
}

# What a window's Motif hints (_MOTIF_WM_HINTS), which openbox and other window managers follow,
# let the window manager offer: "functions: ...; decorations: ..." with the names of what is
# offered (resize move minimize maximize close; border resizeh title menu minimize maximize).
# A part the hints leave out is the window manager's to choose: "any". A set whose first bit
# ("all") is on offers all but the ones named, as the Motif convention has it.
motif_offers() {
    local values flags
    values=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p' | tr -d ',')
    [ -n "$values" ] || { echo "functions: any; decorations: any"; return 0; }
    read -r flags functions decorations _ <<<"$values"
    echo "functions: $(motif_names $((flags & 1)) "$functions" resize move minimize maximize close);" \
        "decorations: $(motif_names $((flags & 2)) "$decorations" border resizeh title menu minimize maximize)"
}
motif_names() {
    local given=$1 set=$(($2)) bit=2 names=()
    shift 2
    [ "$given" -ne 0 ] || { echo any; return 0; }
    # "All" offers everything the other bits do not name.
    [ $((set & 1)) -eq 0 ] || set=$((~set))
    for name in "$@"; do
        [ $((set & bit)) -eq 0 ] || names+=("$name")
        bit=$((bit * 2))
    done
    echo "${names[*]:-none}"
}
