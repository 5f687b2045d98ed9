#!/usr/bin/env bash
# A window manager that says it tells a window's frame before the window is shown, and then never
# answers: the program must not hang waiting for it. Its first show of a window waits for the
# answer from the event loop, and gives up after a second, so a "Run" clicked just after "Config"
# is listed while the dialog is still waiting; the dialog then opens at its designed bounds,
# without frame.
#
# The program's clock stands still until the check moves it on: the program cannot give up
# before the check has seen what comes first, however slow the machine, and the check asserts
# the order of events, never the time between them.
# Usage: silent_window_manager.sh <randomwalk>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1

start_x_server 1280 800
at_exit stop_x_session
shot=$(mktemp --suffix=.png)
at_exit "rm -f '$shot'"
# No window manager runs; the root window only claims one that takes the frame request.
xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_REQUEST_FRAME_EXTENTS
stop_program_clock
# Whether the program has made a window of that title, mapped or not.
made() {
    [ -n "$(xdotool search --name "^$1\$" 2>/dev/null | head -n1)" ]
}
shown() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}
# Moves the clock on, again at every look, until the window shows: a window seen made may not
# have started its wait yet, and a wait started after a move needs the next one.
shown_as_clock_moves() {
    move_clock 2
    shown "$1"
}

"${STOPPED_CLOCK[@]}" "$program" &
APP_PID=$!
wait_until 60 "the main window shown once the answer is given up" shown_as_clock_moves MainForm
WINDOW=$(xdotool search --onlyvisible --name '^MainForm$' | head -n1)
wait_until 60 "the main window drawn" window_is_drawn "$WINDOW"

# The step table: the right 320 pixels of the client area, below the 41-pixel command strip.
read -r -a geometry < <(client_geometry "$WINDOW")
read -r -a table < <(table_rectangle "${geometry[@]}")
table_dark() {
    import -window root "$shot"
    dark_share "$shot" "${table[@]}"
}
empty=$(table_dark)
listed() {
    awk -v now="$(table_dark)" -v empty="$empty" 'BEGIN { exit !(now > empty + 0.01) }'
}

# Config, then Run: the dialog waits for the answer, and the run clicked after it is served
# meanwhile. The dialog's wait cannot end until the clock moves, so a walk listed while no
# dialog shows means the program went on serving the user during the wait.
click_config "$WINDOW"
wait_until 60 "the dialog made by Config" made Configuration
click_run "$WINDOW"
wait_until 60 "the walk listed in the table while the dialog waits" listed
! shown Configuration || fail "the dialog was shown before its wait for the answer was over"
wait_until 60 "the dialog shown once the window manager's answer is given up" \
    shown_as_clock_moves Configuration
dialog=$(xdotool search --onlyvisible --name '^Configuration$' | head -n1)
# Without a frame, the outer bounds are the window's own.
bounds=$(wait_for_output "451 134 460 392" client_geometry "$dialog")
[ "$bounds" = "451 134 460 392" ] || fail "the dialog opened at $bounds, not at 451 134 460 392"
echo "ok: with a window manager that never answers, Run was served while the dialog waited;" \
    "the dialog then opened at $bounds"
