#!/usr/bin/env bash
# Outer (frame) geometry of both windows under a reparenting window manager, on a screen of the
# given size: the main window opens maximized and, restored, takes its designed outer bounds
# 1128 x 750 at (153, 172) where they fit the screen, and otherwise the bounds given, moved and
# shrunk into it. The dialog opens at its designed outer 460 x 392 at (451, 134), tells the
# window manager that its size is fixed (minimum and maximum size alike, and Motif hints without
# resizing and maximizing), so that resizing and maximizing are not offered while moving and
# closing are, and keeps its bounds when another client resizes or maximizes it
# and when a person drags its corner. The program is started with Qt's own window geometry
# options, which it must ignore.
#
# The program's clock stands still throughout: on a busy machine the window manager may take
# longer to tell the frame than the second the program waits for it before showing a window
# without, and the check is of the bounds once it has told.
#
# With "late frame", the window manager tells the main window's frame only after the program has
# given up waiting for it and shown the window without: the window manager stands stopped
# (SIGSTOP) until the program, its clock moved past the wait, has asked to map its window
# maximized. The restored window must still take its designed outer bounds, frame included.
# Usage: window_geometry.sh <randomwalk> <window manager: openbox, mutter, xfwm4> <screen width>
#        <screen height> [<the main window's restored outer x y width height> [late frame]]
# Without the restored bounds, those are the window manager's to choose (mutter's are its own).
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1
manager=$2
screen="$3x$4"
expected_restored=${5:-}
late_frame=${6:-}
designed_dialog="451 134 460 392"

start_x_session "$3" "$4" "$manager"
stop_program_clock
if [ "$late_frame" = "late frame" ]; then
    screen="$screen, frame told late"
    kill -STOP "$WM_PID"
    at_exit "kill -CONT $WM_PID 2>/dev/null"
    "${STOPPED_CLOCK[@]}" "$program" -qwindowgeometry 300x200+5+5 -geometry 300x200+5+5 &
    APP_PID=$!
    # Qt names the state it asks for on the window before it maps it.
    asked_maximized() {
        move_clock 2
        local window
        window=$(xdotool search --name '^MainForm$' 2>/dev/null | head -n1)
        [ -n "$window" ] && [[ $(xprop -id "$window" _NET_WM_STATE 2>/dev/null) == *MAXIMIZED_VERT* ]]
    }
    wait_until 60 "the main window asked to map maximized, its wait for the frame given up" asked_maximized
    kill -CONT "$WM_PID"
    WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^MainForm$' | head -n1) || true
else
    start_program MainForm "${STOPPED_CLOCK[@]}" "$program" -qwindowgeometry 300x200+5+5 -geometry 300x200+5+5
fi
[ -n "$WINDOW" ] || fail "$manager $screen: no window titled MainForm appeared"
wait_until_maximized "$WINDOW" ||
    fail "$manager $screen: the main window is not maximized: $(xprop -id "$WINDOW" _NET_WM_STATE)"
maximized=$(outer_geometry "$WINDOW")

wmctrl -i -r "$WINDOW" -b remove,maximized_vert,maximized_horz
wait_until 30 "the main window restored" eval '! is_maximized "$WINDOW"'
if [ -n "$expected_restored" ]; then
    restored=$(wait_for_output "$expected_restored" outer_geometry "$WINDOW")
    [ "$restored" = "$expected_restored" ] ||
        fail "$manager $screen: restored, the main window's outer x y width height are $restored," \
            "not $expected_restored; frame $(frame_extents "$WINDOW")"
else
    restored="$(outer_geometry "$WINDOW") (the window manager's choice)"
fi
restored_frame=$(frame_extents "$WINDOW")
wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
wait_until_maximized "$WINDOW" || fail "$manager $screen: the main window is not maximized"
dialog=$(show_dialog)
[ -n "$dialog" ] || fail "$manager $screen: Config showed no dialog"
first=$(wait_for_output "$designed_dialog" outer_geometry "$dialog")
[ "$first" = "$designed_dialog" ] ||
    fail "$manager $screen: first shown, the dialog's outer x y width height are $first, frame" \
        "$(frame_extents "$dialog")"

# Its size hints fix the client size, and the window manager offers neither resizing nor
# maximizing.
read -r _ _ width height < <(client_geometry "$dialog")
hints=$(xprop -id "$dialog" WM_NORMAL_HINTS)
grep -q "minimum size: $width by $height" <<<"$hints" && grep -q "maximum size: $width by $height" <<<"$hints" ||
    fail "$manager $screen: the dialog's size hints do not fix its client size ${width}x$height: $hints"
actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
! grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$actions" ||
    fail "$manager $screen: the window manager offers to resize or maximize the dialog: $actions"
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && grep -q _NET_WM_ACTION_MOVE <<<"$actions" ||
    fail "$manager $screen: the window manager does not offer to close and move the dialog: $actions"
# Window managers read the Motif hints beside the size hints: they must offer moving and
# closing, a border, a title bar and its window menu, and neither resizing nor maximizing, nor
# the handles and box for them. (openbox's own layout,
# whatever the hints, still draws a maximize box that does nothing where the minimize box lies
# between it and the title, as in its default "NLIMC": the picture is not checked.)
offers=$(motif_offers "$dialog")
[[ $offers =~ ^functions:\ ([a-z ]*)\;\ decorations:\ ([a-z ]*)$ ]] ||
    fail "$manager $screen: the dialog's Motif hints leave its functions or decorations to the window manager: $offers"
functions=" ${BASH_REMATCH[1]} " decorations=" ${BASH_REMATCH[2]} "
[[ $functions == *" move "* && $functions == *" close "* && $functions != *" resize "* &&
   $functions != *" maximize "* && $decorations == *" border "* && $decorations == *" title "* &&
   $decorations == *" menu "* && $decorations != *" resizeh "* && $decorations != *" maximize "* ]] ||
    fail "$manager $screen: the dialog's Motif hints (_MOTIF_WM_HINTS) offer $offers;" \
        "they must offer to move and close it with its border, title and menu, and neither to" \
        "resize nor to maximize it"

# Another client asks for a new size; the window manager refuses it, or grants it and the dialog
# takes it back.
xdotool windowsize "$dialog" 700 600
resized=$(wait_for_steady_output "$designed_dialog" outer_geometry "$dialog")
[ "$resized" = "$designed_dialog" ] || fail "$manager $screen: after a resize to 700 x 600 the dialog is $resized"

# Another client asks to maximize it, as a task bar's menu would.
wmctrl -i -r "$dialog" -b add,maximized_vert,maximized_horz
unmaximized=$(wait_for_steady_output "$designed_dialog" outer_geometry "$dialog")
[ "$unmaximized" = "$designed_dialog" ] && ! is_maximized "$dialog" ||
    fail "$manager $screen: asked to maximize, the dialog is at $unmaximized, $(xprop -id "$dialog" _NET_WM_STATE)"

# A person drags the frame's lower right corner 90 right and 75 down.
read -r x y w h < <(outer_geometry "$dialog")
xdotool mousemove $((x + w - 2)) $((y + h - 2)) mousedown 1
# A drag, as a hand makes it: a few motions, a moment apart.
for step in 1 2 3 4 5; do
    xdotool mousemove $((x + w - 2 + 18 * step)) $((y + h - 2 + 15 * step))
    sleep 0.05
done
xdotool mouseup 1
# Its size stays; a window manager may take a drag on the frame of a window that cannot be
# resized as a move (xfwm4 does), which then moves it by the drag.
moved="$((x + 90)) $((y + 75)) $w $h"
dragged=$(wait_for_steady_output "$designed_dialog" outer_geometry "$dialog")
[ "$dragged" = "$designed_dialog" ] || [ "$dragged" = "$moved" ] ||
    fail "$manager $screen: after a drag of its corner the dialog is $dragged"

echo "ok: $manager on $screen: main window maximized at outer $maximized, restored to outer $restored" \
    "(frame $restored_frame); dialog first shown at outer $first (frame $(frame_extents "$dialog"))," \
    "client size fixed by its hints, allowed actions ${actions#*= }, Motif hints offering $offers;" \
    "$resized after a resize to" \
    "700x600, $unmaximized asked to maximize, $dragged after a corner drag;" \
    "Qt's -qwindowgeometry/-geometry ignored"
