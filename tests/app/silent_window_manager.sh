#!/usr/bin/env bash
# A window manager that says it tells a window's frame before the window is shown, and then never
# answers: the program must not hang waiting for it. Its first show of a window waits for the
# answer from the event loop, for a moment, so a "Run" clicked just after "Config" is listed
# while the dialog is still waiting; the dialog then opens at its designed bounds, without frame.
# Usage: silent_window_manager.sh <randomwalk>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1

start_x_server 1280 800
at_exit stop_x_session
shot=$(mktemp --suffix=.png)
at_exit "rm -f '$shot'"
# No window manager runs; the root window only claims one that takes the frame request.
xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_REQUEST_FRAME_EXTENTS
start_program MainForm "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"

# The step table: the right 320 pixels of the client area, below the 41-pixel command strip.
read -r -a geometry < <(client_geometry "$WINDOW")
read -r -a table < <(table_rectangle "${geometry[@]}")
table_dark() {
    import -window root "$shot"
    dark_share "$shot" "${table[@]}"
}
empty=$(table_dark)
dialog_shown() {
    xdotool search --onlyvisible --name '^Configuration$' >/dev/null 2>&1
}
listed() {
    awk -v now="$(table_dark)" -v empty="$empty" 'BEGIN { exit !(now > empty + 0.01) }'
}

click_config "$WINDOW"
click_run "$WINDOW"
# Looked at in this order, a table that is listed while no dialog shows can only mean the run
# came first.
wait_until 10 "the walk listed in the table" listed
! dialog_shown || fail "the dialog was shown before the run clicked after it was served"
wait_until 10 "the dialog shown once the window manager's answer is given up" dialog_shown
dialog=$(xdotool search --onlyvisible --name '^Configuration$' | head -n1)
# Without a frame, the outer bounds are the window's own.
bounds=$(wait_for_output "451 134 460 392" client_geometry "$dialog")
[ "$bounds" = "451 134 460 392" ] || fail "the dialog opened at $bounds, not at 451 134 460 392"
echo "ok: with a window manager that never answers, Run was served while the dialog waited;" \
    "the dialog then opened at $bounds"
