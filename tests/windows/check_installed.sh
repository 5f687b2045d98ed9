#!/usr/bin/env bash
# The installed Windows program as a person meets it, under Wine on Xvfb with openbox: installs
# the installer silently for everyone into a fresh Wine prefix, starts the program from Program
# Files and checks its windows, runs a walk and compares its plot with the Linux program's, runs
# it again on a machine with too little memory for the walk, closes it, and uninstalls. Needs
# root (a mount namespace for the machine's memory). Given the certificate a signed build was
# signed with, it verifies the signatures of the installed program and its uninstaller.
# Usage: check_installed.sh <setup.exe> <Linux randomwalk> <folder for screenshots> [<certificate.pem>]
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/xsession.sh"
source "$here/../lib/wine.sh"
setup=$1 linux_program=$2 out=$(realpath -m "$3") certificate=${4:-}
rm -rf "$out"
mkdir -p "$out"

new_wine_prefix "$out/prefix"

program_files="$WINEPREFIX/drive_c/Program Files/Random Walk"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Random Walk.lnk"

windows_command "\"$(windows_path "$setup")\" /S /AllUsers" || fail "the installer ended with status $?"
[ -f "$program_files/randomwalk.exe" ] || fail "the installer put no randomwalk.exe into Program Files"
[ -f "$start_menu" ] || fail "the installer made no Start menu entry"
entry=$(uninstall_entry HKLM)
for value in "DisplayName    REG_SZ    Random Walk" "Publisher    REG_SZ    The Random Walk developers" \
             "DisplayIcon    REG_SZ    C:\\Program Files\\Random Walk\\randomwalk.exe,0" \
             "UninstallString    REG_SZ" "DisplayVersion    REG_SZ    "; do
    [[ $entry == *"$value"* ]] || fail "the installed-apps entry lacks \"$value\": $entry"
done
echo "installed: $(cd "$program_files" && find . -type f | sort | tr '\n' ' ')"
# The uninstaller is written by the installer, and is seen only once installed.
manifest=$(wrestool -x --raw --type=24 --name=1 "$program_files/Uninstall.exe")
[[ $manifest == *'<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>'* ]] ||
    fail "the uninstaller is not DPI aware: $manifest"
echo "manifest of Uninstall.exe: $manifest"
if [ -n "$certificate" ]; then
    for file in randomwalk.exe Uninstall.exe; do
        osslsigncode verify -CAfile "$certificate" -in "$program_files/$file" >"$out/verify-$file.txt" 2>&1 ||
            fail "the installed $file is not signed as it should be: $(cat "$out/verify-$file.txt")"
    done
    echo "signatures: the installed randomwalk.exe and Uninstall.exe verify"
fi

start_x_session 1280 800
# A clock stopped at one second: the walk's seed is the time, so the Windows program and the Linux
# one walk the same walk. Only the calendar stops; Wine's and Qt's timers go on.
library=$(faketime_library)
faketime=(env TZ=UTC LD_PRELOAD="$library"
          FAKETIME="2026-01-01 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)

# The plot of a screenshot, threshold at mid grey: "x y width height" of the plot ($2 to $5)
# into $6.
plot_image() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 50% "$6"
}

# The Linux program, for the reference plot.
start_program MainForm "${faketime[@]}" "$linux_program"
[ -n "$WINDOW" ] || fail "the Linux program's main window did not appear"
wait_until_maximized "$WINDOW" || fail "the Linux program's main window was not maximized"
read -r lx ly lw lh < <(client_geometry "$WINDOW")
click_run "$WINDOW"
read -r px py pw ph < <(plot_rectangle "$lx" "$ly" "$lw" "$lh")
share=$(wait_for_walk root "$out/linux-run.png" "$px" "$py" "$pw" "$ph")
! is_below "$share" 0.005 || fail "the Linux program drew no walk"
# With room around the Windows plot's middle, wherever the two plots' sizes differ.
plot_image "$out/linux-run.png" $((px + 8)) $((py + 8)) $((pw - 16)) $((ph - 16)) "$out/linux-plot.png"
wmctrl -c MainForm
timeout 30 tail --pid="$APP_PID" -f /dev/null
APP_PID=

# The Start menu's entry starts the program.
# (start.exe returns at once; its own status is no judge under load, as windows_batch says.)
wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Random Walk.lnk' || true
WINDOW=$(wait_for_window 60 MainForm)
[ -n "$WINDOW" ] || fail "the Start menu's entry started no program"
wmctrl -c MainForm
wait_until 30 "the program started from the Start menu to close" no_window_titled MainForm
echo "start menu: its entry starts the program"

exe='C:\Program Files\Random Walk\randomwalk.exe'
start_program MainForm "${faketime[@]}" wine cmd /c "$(windows_batch program "\"$exe\"")"
[ -n "$WINDOW" ] || fail "the Windows program's main window did not appear"
wait_until_maximized "$WINDOW" || fail "the Windows program's main window was not maximized"
read -r _ _ ww wh < <(client_geometry "$WINDOW")
[ "$ww x $wh" = "1280 x 800" ] || fail "the maximized main window is $ww x $wh, not the screen's 1280 x 800"
until window_is_drawn "$WINDOW"; do sleep 0.2; done
import -window root "$out/main-window.png"
echo "main window: maximized, $ww x $wh with its frame"

# The X window holds the frame Wine draws.
frame_left=$WINE_FRAME_LEFT frame_top=$WINE_FRAME_TOP
click_main() {
    click_client "$WINDOW" "$@"
}
click_main 144 20
dialog=$(wait_for_dialog)
[ -n "$dialog" ] || fail "\"Config\" showed no dialog"
until window_is_drawn "$dialog"; do sleep 0.2; done
read -r dx dy dw dh < <(client_geometry "$dialog")
import -window root "$out/config-dialog.png"
[ "$dw x $dh" = "460 x 392" ] || fail "the dialog's outer size is $dw x $dh, not the designed 460 x 392"
echo "dialog: $dw x $dh with its frame, as designed"
# Closed with its caption's close button, 15 pixels in from the corner, so that it leaves the plot.
xdotool mousemove $((dx + dw - 15)) $((dy + 12)) click 1
wait_until 30 "the dialog's close button to close it" no_window_titled Configuration

click_main 200 20
read -r px py pw ph < <(plot_rectangle "$frame_left" "$frame_top" $((ww - 2 * frame_left)) \
    $((wh - frame_top - frame_left)))
share=$(wait_for_walk root "$out/windows-run.png" "$px" "$py" "$pw" "$ph")
! is_below "$share" 0.005 || fail "the Windows program drew no walk"
# The walk starts in the middle of each plot, and the plots differ in size by the frames around
# them: the middle of the Windows plot must be found, pixel for pixel, in the Linux one.
plot_image "$out/windows-run.png" $((px + 20)) $((py + 20)) $((pw - 40)) $((ph - 40)) "$out/windows-plot.png"
match=$(compare -metric AE -subimage-search "$out/linux-plot.png" "$out/windows-plot.png" null: 2>&1 || true)
[ "${match%% *}" = "0" ] ||
    fail "the Windows plot's middle is nowhere in the Linux plot (best: $match); see $out/*-plot.png"
echo "run: the walk is drawn pixel for pixel as on Linux ($((pw - 40)) x $((ph - 40)) pixels of the plot's middle, found at $match)"

# The table's fixed cells, the corner, a title and a step number (half way down each, right of
# its text), are in the button face, as the window's own background is, not in the cells' white.
table_left=$((frame_left + ww - 2 * frame_left - 320 + 4)) table_top=$((frame_top + 41))
face=$(pixel_colour "$out/windows-run.png" $((frame_left + 600)) $((frame_top + 20)))
cells=$(pixel_colour "$out/windows-run.png" $((table_left + 65 + 50)) $((table_top + 25 + 12)))
[ "$face" != "$cells" ] || fail "the window's background and the table's cells are both $face"
for point in "50 12" "115 12" "50 37"; do
    read -r x y <<<"$point"
    colour=$(pixel_colour "$out/windows-run.png" $((table_left + x)) $((table_top + y)))
    [ "$colour" = "$face" ] ||
        fail "the table's fixed cell at $x, $y is $colour, not the button face $face (cells: $cells)"
done
echo "table: the fixed cells in the button face $face, the cells $cells"

close_program program
echo "closed: status 0"

# On a machine with 100 MB free, which Wine reads from /proc/meminfo as Windows's physical
# memory available: too little for a walk with the margin the program leaves the rest of the
# system. (Wine 8 does not tell a process the limits of the job object it runs in, so the job's
# side is left to the engine's tests.)
sed 's/^\(MemAvailable\|MemFree\):.*/\1:  102400 kB/; s/^\(Buffers\|Cached\):.*/\1:  0 kB/' \
    /proc/meminfo >"$out/meminfo"
start_program MainForm unshare --mount sh -c \
    'mount --bind "$0" /proc/meminfo && exec wine cmd /c "$1"' "$out/meminfo" \
    "$(windows_batch short-of-memory "\"$exe\"")"
[ -n "$WINDOW" ] || fail "the program on a machine short of memory did not start"
until window_is_drawn "$WINDOW"; do sleep 0.2; done
click_main 200 20
box=$(wait_for_window 30 randomwalk)
[ -n "$box" ] || { import -window root "$out/not-refused.png"; fail "a walk beyond the free memory showed no message"; }
until window_is_drawn "$box"; do sleep 0.2; done
import -window root "$out/refused.png"
echo "refused: a message box over the main window, see $out/refused.png"
# The main window takes no close while the box is open above it.
press_in "$box" Return
wait_until 30 "the message box to close" test -z "$(windows_titled randomwalk)"
close_program short-of-memory

# The uninstaller copies itself away to remove its own folder, and returns at once.
windows_command '"C:\Program Files\Random Walk\Uninstall.exe" /S' || fail "the uninstaller ended with status $?"
removed() {
    [ ! -e "$program_files" ] && [ ! -e "$start_menu" ] && [ -z "$(uninstall_entry HKLM)" ]
}
wait_until 60 "the uninstaller to remove the folder, the Start menu entry and the installed-apps entry" removed
echo "uninstalled: nothing left in Program Files, the Start menu or the installed-apps list"
