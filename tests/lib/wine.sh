# shellcheck shell=bash
# What the checks of the Windows packages share under this machine's Wine: a fresh prefix, a
# Windows command line run as Windows runs it, the installed-apps entries, and the installer's
# windows. Source it after tests/lib/xsession.sh.

# Makes a fresh Wine prefix in the folder $1 and exports WINEPREFIX: what every Windows has and a
# fresh prefix lacks, the fonts, with Wine's own stand-ins for "MS Sans Serif" and Tahoma; and
# Wine drawing the windows' frames itself, as Windows does, rather than leaving them to the window
# manager, so that an X window is a window's whole outer rectangle. The prefix's Wine processes
# are ended with the script.
new_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot -i >/dev/null 2>&1
    wineserver -w
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 || true
    wineserver -w
    at_exit "WINEPREFIX='$WINEPREFIX' wineserver -k 2>/dev/null"
}

# Runs the Windows command line $1 as Windows's own shell runs it, and waits for it to end;
# returns its status. wine itself would quote any argument holding a space, where NSIS's "_?="
# must come bare and last.
windows_command() {
    local batch status
    batch=$(windows_batch command "$1")
    wine cmd /c "$batch" || true
    status=$(windows_status command) || exit 1
    return "$status"
}

# Writes a batch file that runs the Windows command line $2 and then writes its status, as
# Windows gives it, into a file named by $1; prints the batch file's Windows path, for
# `wine cmd /c`. Windows's shell waits in a batch file for a windowed program too. The status of
# the wine command itself is no judge of the program's: Wine's server kills a process that has
# not gone a second after it ended, as on a busy machine, and the wine command then ends with 137
# whatever the program's status.
windows_batch() {
    local temp="$WINEPREFIX/drive_c/windows/temp"
    rm -f "$temp/check-$1.status"
    printf '@%s\r\n@echo %%ERRORLEVEL%% >"C:\\windows\\temp\\check-%s.status"\r\n' "$2" "$1" \
        >"$temp/check-$1.cmd"
    echo "C:\\windows\\temp\\check-$1.cmd"
}
# The status the command of windows_batch $1 ended with, once it has ended (within 60 s of the
# call).
windows_status() {
    local file="$WINEPREFIX/drive_c/windows/temp/check-$1.status"
    wait_until 60 "the status of the Windows command \"$1\"" test -s "$file"
    tr -d ' \r\n' <"$file"
}

# Closes the main window of the program that start_program started through the command of
# windows_batch $1, as its close box does, and fails unless the program then ends with status 0.
close_program() {
    local status
    wmctrl -c MainForm
    status=$(windows_status "$1")
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    [ "$status" -eq 0 ] || fail "closing the main window ended the program ($1) with status $status"
}

# Windows's path of a file of this machine's, as the prefix's programs see it.
windows_path() {
    winepath -w "$1" 2>/dev/null || true
}

# The program's installed-apps entry under HKLM (for everyone) or HKCU (for one person), as
# "Name    REG_TYPE    value" lines; nothing where there is none. (The status of a wine command
# is no judge of the Windows program's, as windows_batch says: what it printed is.)
uninstall_entry() {
    { wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\RandomWalk" 2>/dev/null || true; } |
        tr -d '\r' | sed -n 's/^    //p'
}
# One value of that entry.
entry_value() {
    uninstall_entry "$1" | sed -n "s/^$2    REG_[A-Z_]*    //p"
}

# The Windows path $1 as this machine's path in the prefix.
unix_path() {
    winepath -u "$1" 2>/dev/null || true
}

# The value of the Windows environment variable $1 in the prefix.
windows_variable() {
    { wine cmd /c echo "%$1%" 2>/dev/null || true; } | tr -d '\r'
}

# The ids of the visible windows whose whole title matches the regular expression $1, one a
# line. NSIS puts a space after its pages' titles, but not after its message boxes'.
windows_titled() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# Waits up to 60 s for a window titled as windows_titled $1 matches, besides the windows $2...,
# and prints its id, or nothing: a message box carries its installer's title.
wait_for_new_window() {
    local title=$1 id known
    shift
    known=" $* "
    for _ in $(seq 600); do
        for id in $(windows_titled "$title"); do
            [[ $known == *" $id "* ]] || { echo "$id"; return 0; }
        done
        sleep 0.1
    done
}

# Where the client area of a window whose frame Wine draws (new_wine_prefix) starts in its X
# window, maximized, in a fresh prefix: 4 pixels in and 23 down (the borders, and the 19-pixel
# caption with its edge).
WINE_FRAME_LEFT=4
WINE_FRAME_TOP=23
# Clicks at a point of such a window's client area, as the program places its controls.
click_client() {
    click_in_window "$1" $((WINE_FRAME_LEFT + $2)) $((WINE_FRAME_TOP + $3))
}

# Presses keys in the window $1, as a person does once it is in front.
press_in() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
}

# Whether the picture of the window $1 differs from the picture file $2.
window_differs() {
    local now status=1
    now=$(mktemp --suffix=.png)
    if import -window "$1" "$now" 2>/dev/null &&
        [ "$(compare -metric AE "$now" "$2" null: 2>&1 || true)" != "0" ]; then
        status=0
    fi
    rm -f "$now"
    return "$status"
}

# Presses the keys $2... in the installer's window $1 and waits up to 60 s until it shows another
# page; fails naming the step $2 otherwise. Keys pressed while a page is still being made
# would reach the page before.
next_page() {
    local window=$1 what=$2 before
    shift 2
    before=$(mktemp --suffix=.png)
    import -window "$window" "$before"
    press_in "$window" "$@"
    wait_until 60 "the installer's page after $what" window_differs "$window" "$before"
    rm -f "$before"
}

# Whether an NSIS window $1 shows its last page: a wizard page, with the tall picture down its
# left side (dark blue, 100 pixels in from the left, half way down).
shows_last_page() {
    local width height colour
    read -r _ _ width height < <(client_geometry "$1")
    colour=$(import -window "$1" -crop "1x1+100+$((height / 2))" -depth 8 txt:- 2>/dev/null |
             sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p')
    [ -n "$colour" ] && [ $((16#${colour:0:2})) -lt 64 ] && [ $((16#${colour:4:2})) -gt 96 ]
}
