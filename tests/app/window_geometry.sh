#!/usr/bin/env bash
# Outer (frame) geometry of both windows under a reparenting window manager: the main window
# opens maximized and, restored, takes its designed outer bounds 1128 x 750 at (153, 172); the
# dialog opens at its designed outer 460 x 392 at (451, 134), and keeps that size when another
# client resizes it and when a person drags its corner. The program is started with Qt's own
# window geometry options, which it must ignore.
#
# The program's clock stands still throughout: on a busy machine the window manager may take
# longer to tell the frame than the second the program waits for it before showing a window
# without, and the check is of the bounds once it has told.
# Usage: window_geometry.sh <randomwalk>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1

start_x_session 1280 800
stop_program_clock
start_program MainForm "${STOPPED_CLOCK[@]}" "$program" -qwindowgeometry 300x200+5+5 -geometry 300x200+5+5
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"
wait_until_maximized "$WINDOW" || fail "the main window is not maximized: $(xprop -id "$WINDOW" _NET_WM_STATE)"
maximized=$(outer_geometry "$WINDOW")

wmctrl -i -r "$WINDOW" -b remove,maximized_vert,maximized_horz
restored=$(wait_for_output "153 172 1128 750" outer_geometry "$WINDOW")
[ "$restored" = "153 172 1128 750" ] ||
    fail "restored, the main window's outer x y width height are $restored, frame $(frame_extents "$WINDOW")"
restored_frame=$(frame_extents "$WINDOW")
wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
wait_until_maximized "$WINDOW" || fail "the main window is not maximized"
dialog=$(show_dialog)
[ -n "$dialog" ] || fail "Config showed no dialog"
first=$(wait_for_output "451 134 460 392" outer_geometry "$dialog")
[ "$first" = "451 134 460 392" ] ||
    fail "first shown, the dialog's outer x y width height are $first, frame $(frame_extents "$dialog")"

# Another client asks for a new size; the window manager grants it, the dialog takes it back.
xdotool windowsize "$dialog" 700 600
resized=$(wait_for_steady_output "451 134 460 392" outer_geometry "$dialog")
[ "$resized" = "451 134 460 392" ] || fail "after a resize to 700 x 600 the dialog is $resized"

# A person drags the frame's lower right corner 90 right and 75 down.
read -r x y w h < <(outer_geometry "$dialog")
xdotool mousemove $((x + w - 2)) $((y + h - 2)) mousedown 1
# A drag, as a hand makes it: a few motions, a moment apart.
for step in 1 2 3 4 5; do
    xdotool mousemove $((x + w - 2 + 18 * step)) $((y + h - 2 + 15 * step))
    sleep 0.05
done
xdotool mouseup 1
dragged=$(wait_for_steady_output "451 134 460 392" outer_geometry "$dialog")
[ "$dragged" = "451 134 460 392" ] || fail "after a drag of its corner the dialog is $dragged"

echo "ok: main window maximized at outer $maximized, restored to outer $restored (frame $restored_frame);" \
    "dialog first shown at outer $first (frame $(frame_extents "$dialog")), $resized after a resize to 700x600," \
    "$dragged after a corner drag; Qt's -qwindowgeometry/-geometry ignored"
