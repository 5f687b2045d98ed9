#!/usr/bin/env bash
# The installed program's windows under Wine on Xvfb with openbox, as the X11 checks see the
# Linux program's (tests/app/dialog_ownership.sh, clipboard.sh): after "Run" in the maximized
# main window the dialog stays above it, and Ctrl+A, Ctrl+C in the table after a run put the whole
# table on the clipboard as Windows text, its lines ended by CR LF. The clipboard is read by a
# Windows program (clipboard_text.exe, built with the tests): Wine gives X programs its text with
# LF line ends. Holding the up arrow of "Steps" steps on to the end of its range and stays there.
# Installs for the person alone, silently, into a fresh Wine prefix, and uninstalls.
# Usage: check_program.sh <setup.exe> <clipboard_text.exe> <folder for screenshots>
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/xsession.sh"
source "$here/../lib/wine.sh"
setup=$1 reader=$2 out=$(realpath -m "$3")
rm -rf "$out"
mkdir -p "$out"
# The step table's rows, titles included, as the source the installer was built from sets them:
# under Wine no reader's interface reaches the table to ask (UI Automation stops at the top-level
# window), so the figure is read from the header the program is compiled with.
table_rows=$(sed -n "s/.*\bkTableRows = \([0-9][0-9']*\);.*/\1/p" "$here/../../ui/PlotAndTable.h" | tr -d "'")
[[ $table_rows =~ ^[0-9]+$ ]] || fail "the step table's rows could not be read from ui/PlotAndTable.h: '$table_rows'"

start_x_session 1280 800
new_wine_prefix "$out/prefix"
windows_command "\"$(windows_path "$setup")\" /S /CurrentUser" || fail "the installer ended with status $?"
folder="$(windows_variable LOCALAPPDATA)\\Programs\\Random Walk"
start_program MainForm wine cmd /c "$(windows_batch program "\"$folder\\randomwalk.exe\"")"
[ -n "$WINDOW" ] || fail "the installed program did not start"
wait_until_maximized "$WINDOW" || fail "the main window was not maximized"
until window_is_drawn "$WINDOW"; do sleep 0.2; done
read -r _ _ width _ < <(client_geometry "$WINDOW")

is_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}
dialog_above_main() {
    above "$dialog" "$WINDOW"
}

# "Config", then "Run" in the main window: the main window comes to the front, the dialog stays
# above it.
click_client "$WINDOW" 144 20
dialog=$(wait_for_dialog)
[ -n "$dialog" ] || fail "\"Config\" showed no dialog"
click_client "$WINDOW" 200 20
wait_until 30 "the main window active after Run" is_active "$WINDOW"
holds_for 1 "after Run, the dialog above the main window" dialog_above_main
import -window root "$out/after-run.png"
echo "dialog: above the main window after Run; stacking bottom to top: $(stacking | tr '\n' ' ')"

# The whole table, from a click on a cell: Ctrl+A, Ctrl+C.
table_holds_the_walk() {
    wine "$reader" >"$out/clipboard.txt" 2>/dev/null
    [ "$(tr -cd '\n' <"$out/clipboard.txt" | wc -c)" -eq $((table_rows - 1)) ]
}
click_client "$WINDOW" $((width - 2 * WINE_FRAME_LEFT - 320 + 65 * 2 + 32)) $((41 + 25 + 12))
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers ctrl+c
wait_until 60 "the whole table on the clipboard" table_holds_the_walk
python3 - "$out/clipboard.txt" "$table_rows" <<'EOF' || fail "the table's copy is not Windows text of the table, see $out/clipboard.txt"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-8")
lines = text.split("\r\n")
assert "\n" not in "".join(lines), "a line ends with LF alone"
rows = int(sys.argv[2])
assert len(lines) == rows, f"{len(lines)} lines, not {rows}"
assert lines[0] == "Step\tDir\tX\tY", repr(lines[0])
assert all(len(line.split("\t")) == 4 for line in lines), "a line without four cells"
assert lines[1].startswith("1\t") and lines[-1].startswith(f"{rows - 1}\t"), (lines[1], lines[-1])
print(f"clipboard: {len(lines)} lines ended by CR LF, first {lines[0]!r}, {lines[1]!r}, last {lines[-1]!r}")
EOF

# The "Steps" spinner, as tests/app/spinner_native.sh holds it on Linux: from 9900 typed into its
# box, its up arrow held down steps on to the end of the range, 10,000, and stays there. The box
# is at (72, 24) of the "Run Steps" group, at (16, 16) of the panel below the 41-pixel strip; the
# arrow right against it. The box's text is read back through the clipboard.
steps_box=(100 91) up_arrow=(138 85)
steps_text() {
    click_client "$dialog" "${steps_box[@]}"
    xdotool key --clearmodifiers ctrl+a
    xdotool key --clearmodifiers ctrl+c
    wine "$reader" 2>/dev/null
}
steps_box_picture() {
    import -window "$dialog" -crop "41x21+$((WINE_FRAME_LEFT + 88))+$((WINE_FRAME_TOP + 81))" \
        -depth 8 rgb:- 2>/dev/null | md5sum
}
click_client "$dialog" "${steps_box[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type 9900
typed=$(wait_for_output 9900 steps_text)
[ "$typed" = 9900 ] || fail "9900 typed into the Steps box reads back as '$typed'"
xdotool mousemove --window "$dialog" $((WINE_FRAME_LEFT + up_arrow[0])) $((WINE_FRAME_TOP + up_arrow[1])) mousedown 1
# Held until the box has shown the same for two seconds: the repeats have stopped, however slowly
# a busy machine let them come.
last="" steady=0 held_for=0
while [ "$steady" -lt 20 ] && [ "$held_for" -lt 600 ]; do
    now=$(steps_box_picture)
    if [ "$now" = "$last" ]; then steady=$((steady + 1)); else steady=0 last=$now; fi
    held_for=$((held_for + 1))
    sleep 0.1
done
xdotool mouseup 1
held=$(steps_text)
[[ $held =~ ^10[^0-9]?000$ ]] || fail "holding the up arrow of Steps from 9900 ended at '$held', not 10,000"
echo "spinner: held from 9900, the up arrow stepped on to '$held' and stayed"

close_program program
# The uninstaller copies itself away to remove its own folder, and returns at once.
windows_command "$(entry_value HKCU QuietUninstallString)" || fail "the uninstaller ended with status $?"
program_folder=$(unix_path "$folder")
wait_until 60 "the uninstaller to remove the program" test ! -e "$program_folder"
echo "uninstalled"
