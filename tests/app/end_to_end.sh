#!/usr/bin/env bash
# The built program in a real X window: it opens maximized, "Run" is clicked, and the plot area of
# a screenshot then holds the walk, starting at the area's centre. The program runs under strace
# throughout: it must write no file of its own and open no network connection. Both windows
# carry the window class the desktop entry names, by which a desktop ties them to the entry.
# Usage: end_to_end.sh <randomwalk> <folder for the screenshots> <the desktop entry>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1
shots=$2
entry=$3
mkdir -p "$shots"

start_x_session 1280 800
trace="$shots/strace.log"
# LeakSanitizer cannot look for leaks under ptrace, and would end a sanitized build with status 1
# at exit: it is left out of this one run, whose ending is checked below.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    start_program MainForm strace -f -qq -e trace=%file,%network -o "$trace" "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"

wait_until_maximized "$WINDOW" || fail "the main window is not maximized: $(xprop -id "$WINDOW" _NET_WM_STATE)"

read -r left top width height < <(client_geometry "$WINDOW")
[ "$width" -ge 1200 ] && [ "$height" -ge 700 ] || fail "the maximized window is only ${width}x${height}"
read -r -a plot < <(plot_rectangle "$left" "$top" "$width" "$height")

# The window is drawn once the plot shows white.
plot_is_empty() {
    import -window root "$shots/before-run.png"
    is_below "$(dark_share "$shots/before-run.png" "${plot[@]}")" 0.0005
}
wait_until 10 "an empty plot area before the run" plot_is_empty

click_run "$WINDOW"
share=$(wait_for_walk root "$shots/after-run.png" "${plot[@]}")
awk -v s="$share" 'BEGIN { exit !(s > 0.005 && s < 0.5) }' || fail "the plot area does not hold a walk ($share dark)"

# The walk starts at the centre of the drawing area.
centre_x=$((left + (width - 320) / 2))
centre_y=$((top + 41 + (height - 41) / 2))
centre=$(dark_share "$shots/after-run.png" $((centre_x - 4)) $((centre_y - 4)) 9 9)
awk -v s="$centre" 'BEGIN { exit !(s > 0) }' || fail "nothing is drawn at the centre of the plot"

# Config opens the dialog too, then the program is left alone until it is idle, for its trace
# to be read: until the trace has not grown for half a second.
click_config "$WINDOW"
dialog=$(wait_for_dialog)
[ -n "$dialog" ] || fail "Config showed no dialog"
trace_size=-1
trace_is_still() {
    local before=$trace_size
    sleep 0.5
    trace_size=$(stat -c %s "$trace")
    [ "$trace_size" -eq "$before" ]
}
wait_until 20 "the program to be idle after Config" trace_is_still

# An X11 desktop finds the entry a window belongs to, for its task-bar name and icon, by the
# entry's StartupWMClass: it must be both the instance and the class of each window's WM_CLASS.
wm_class=$(desktop_entry_value "$entry" StartupWMClass)
[ -n "$wm_class" ] || fail "the desktop entry $entry names no StartupWMClass"
for window in "MainForm $WINDOW" "Configuration $dialog"; do
    read -r title id <<<"$window"
    classes=$(xprop -id "$id" WM_CLASS)
    [ "$classes" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
        fail "\"$title\" has $classes, not the desktop entry's StartupWMClass $wm_class as its" \
            "instance and class"
done

# The windows' icon, as an X11 window manager and task bar show it: the program's own picture,
# pixel for pixel (run from the build tree, nothing of it installed, the picture it carries;
# installed, the same picture, which the package puts in the hicolor theme beside the entry's
# folder).
icon_name=$(desktop_entry_value "$entry" Icon)
picture="$(dirname "$entry")/icons/48x48/$icon_name.png"
[ -f "$picture" ] || picture="$(dirname "$entry")/../icons/hicolor/48x48/apps/$icon_name.png"
[ -f "$picture" ] || fail "the desktop entry's icon $icon_name has no picture $picture"
for window in "MainForm $WINDOW" "Configuration $dialog"; do
    read -r title id <<<"$window"
    window_icons "$id" | grep -qxF "$(picture_as_icon "$picture")" ||
        fail "\"$title\" does not carry the program's icon $picture; its icons: $(window_icons "$id" | cut -d' ' -f1)"
done

# Network: nothing but local sockets (the X server, the system's name service).
if grep -E 'socket\(AF_INET6?|sa_family=AF_INET6?' "$trace"; then
    fail "the program used the network"
fi
# Files: written, created or removed only where Qt and the system keep their run-time scratch.
# The kernel's reports under /proc and /sys/fs/cgroup are read, never written. Fontconfig, in
# the program's process, brings its cache up to date where fonts changed since it was last
# made: that cache is the font library's, not the program's.
changed=$(grep -E '(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|^[0-9]+ +(creat|mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|truncate|link|linkat|symlink|symlinkat)\(' "$trace" |
    grep -v -E '= -1 E' | grep -o -E '"[^"]*"' | tr -d '"' |
    grep -v -E '^(/dev/|/tmp/runtime-|/run/user/|/tmp/\.X11-unix/|/var/cache/fontconfig/|'"$HOME"'/\.cache/fontconfig/)' || true)
[ -z "$changed" ] || fail "the program wrote files of its own: $changed"
# Before its path grew, the run asked the kernel how much memory it can have.
grep -qE 'open(at)?\(.*"/proc/meminfo", O_RDONLY' "$trace" || fail "the run did not read /proc/meminfo"

# Installed, the icon is the one in the desktop's icon theme, where the package puts it (hicolor):
# here a theme whose picture of that name is not the one the program carries.
# The main window's close box ends the program, and strace with it.
wmctrl -i -c "$WINDOW"
wait "$APP_PID" || fail "closed, the program ended with status $?"
theme=$(mktemp -d)
at_exit "rm -rf '$theme'"
mkdir -p "$theme/icons/hicolor/48x48/apps"
printf '[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n' \
    >"$theme/icons/hicolor/index.theme"
themed="$theme/icons/hicolor/48x48/apps/$icon_name.png"
convert -size 48x48 xc:'#3070b0' "$themed"
# The theme's folder stands alone in XDG_DATA_DIRS: with the package installed, hicolor in
# /usr/share holds the program's own picture under the same name and size, and of two such
# pictures Qt 6.4 takes the one in the later folder, though desktops let the earlier one win.
start_program MainForm env XDG_DATA_DIRS="$theme" "$program"
[ -n "$WINDOW" ] || fail "with the icon in a theme, no window titled MainForm appeared"
themed_icon() {
    window_icons "$WINDOW" | grep -qxF "$(picture_as_icon "$themed")"
}
wait_until 30 "the main window with the icon theme's picture $themed" themed_icon

echo "ok: maximized ${width}x${height}, plot ${share} dark after Run; both windows of class $wm_class," \
    "the desktop entry's, with its icon $icon_name, from the program and from the theme; no file written, no network"
