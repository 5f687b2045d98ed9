#!/usr/bin/env bash
# The step table's moves taken into another program through the clipboard, in a real X window:
# after "Run", Ctrl+A and Ctrl+C copy the whole table as shown (the titles and every row of moves,
# as many lines as the table tells a reader it has rows, tab-separated); a click and a Shift+click
# copy a range of rows, and rows a screen reader selects over AT-SPI copy the same way, the first
# and the last row of moves too, once the table's edges have been tried over AT-SPI
# (select_through_atspi.py --edges). The clipboard is read as another program reads it (xclip).
# Usage: clipboard.sh <randomwalk> <folder for what was copied>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/xsession.sh"
program=$1
copies=$2
mkdir -p "$copies"

start_x_session 1280 800
dbus-update-activation-environment DISPLAY
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program MainForm "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"
wait_until_maximized "$WINDOW" || fail "the main window is not maximized"
read -r left top width height < <(client_geometry "$WINDOW")
read -r -a plot < <(plot_rectangle "$left" "$top" "$width" "$height")
click_run "$WINDOW"
wait_for_walk root "$copies/after-run.png" "${plot[@]}" >/dev/null

# The table's cell (col, row) in the window, scrolled to the top: 65 x 25 pixels a cell, grid
# lines included, the table docked right below the 41-pixel command strip.
click_cell() {
    xdotool mousemove --window "$WINDOW" $((width - 320 + 65 * $1 + 32)) $((41 + 25 * $2 + 12)) click 1
}
# Asks for a copy and prints the clipboard once it holds something other than $1.
copy() {
    local before=$1 text
    xdotool key --clearmodifiers ctrl+c
    for _ in $(seq 100); do
        text=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ -n "$text" ] && [ "$text" != "$before" ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

# The whole table, its rows as many as the program tells a reader over AT-SPI.
rows=$(/usr/bin/python3 "$here/select_through_atspi.py" "$(basename "$program")" --rows) || fail "the table's rows could not be read over AT-SPI"
last=$((rows - 1))
click_cell 2 1
xdotool key --clearmodifiers ctrl+a
copy "" >"$copies/whole.txt"
/usr/bin/python3 "$here/check_copied_walk.py" 2 "$rows" <"$copies/whole.txt" || fail "the copy of the whole table is not the walk (in $copies/whole.txt)"
line() { sed -n "$(($1 + 1))p" "$copies/whole.txt"; }

# A range of whole rows, from a click and a Shift+click.
click_cell 1 2
xdotool keydown shift
click_cell 3 4
xdotool keyup shift
range=$(copy "$(cat "$copies/whole.txt")")
expected=$(printf '%s\n%s\n%s' "$(line 2)" "$(line 3)" "$(line 4)")
[ "$range" = "$expected" ] || fail "a click and a Shift+click from (1, 2) to (3, 4) copied \"$range\", not \"$expected\""

# Rows a screen reader adds to that selection.
selected=$(/usr/bin/python3 "$here/select_through_atspi.py" "$(basename "$program")" 5 9) || fail "the rows could not be selected over AT-SPI"
[ "$selected" = "2 3 4 5 9" ] || fail "after rows 5 and 9 were added over AT-SPI the table reports rows \"$selected\" selected"
read_by_reader=$(copy "$range")
expected=$(for row in 2 3 4 5 9; do line "$row"; done)
[ "$read_by_reader" = "$expected" ] || fail "rows 2 to 4 with rows 5 and 9 added over AT-SPI copied \"$read_by_reader\", not \"$expected\""

# The table's edges over AT-SPI, selected and deselected by rows, columns and cells, which ends
# with the first and the last move selected alone: they copy as the table's first and last moves.
edges=$(/usr/bin/python3 "$here/select_through_atspi.py" "$(basename "$program")" --edges) ||
    fail "the table's first and last rows and columns did not hold over AT-SPI"
[ "$edges" = "1 $last" ] || fail "after its edges were tried over AT-SPI the table reports rows \"$edges\" selected"
first_and_last=$(copy "$read_by_reader")
expected=$(printf '%s\n%s' "$(line 1)" "$(line "$last")")
[ "$first_and_last" = "$expected" ] ||
    fail "rows 1 and $last selected over AT-SPI copied \"$first_and_last\", not \"$expected\""

echo "ok: the whole table copied as $(wc -l <"$copies/whole.txt") line ends, starting \"$(line 0)\" \"$(line 1)\"," \
    "ending \"$(line "$last")\"; rows 2 to 4 by click and Shift+click; rows 5 and 9 added over AT-SPI;" \
    "the table's edges over AT-SPI, and its first and last moves copied from there"
