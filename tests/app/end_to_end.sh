#!/usr/bin/env bash
# The built program in a real X window: it opens maximized, "Run" is clicked, and the plot area of
# a screenshot then holds the walk, starting at the area's centre. The program runs under strace
# throughout: it must write no file of its own and open no network connection.
# Usage: end_to_end.sh <randomwalk> <folder for the screenshots>
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
program=$1
shots=$2
mkdir -p "$shots"

source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

start_x_session 1280 800
trace="$shots/strace.log"
start_program MainForm strace -f -qq -e trace=%file,%network -o "$trace" "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"

wait_until_maximized "$WINDOW" || fail "the main window is not maximized: $(xprop -id "$WINDOW" _NET_WM_STATE)"

read -r left top width height < <(xwininfo -id "$WINDOW" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}')
[ "$width" -ge 1200 ] && [ "$height" -ge 700 ] || fail "the maximized window is only ${width}x${height}"

# The plot: below the 41-pixel command strip, left of the 320-pixel table.
plot_left=$((left + 4))
plot_top=$((top + 45))
plot_width=$((width - 320 - 8))
plot_height=$((height - 41 - 8))

# The share of dark pixels in a rectangle of the screen.
sleep 0.5
import -window root "$shots/before-run.png"
before=$(dark_share "$shots/before-run.png" $plot_left $plot_top $plot_width $plot_height)
awk -v s="$before" 'BEGIN { exit !(s < 0.0005) }' || fail "the plot area is not empty before the run ($before dark)"

click_in_window "$WINDOW" 200 20
share=0
for _ in $(seq 100); do
    sleep 0.2
    import -window root "$shots/after-run.png"
    share=$(dark_share "$shots/after-run.png" $plot_left $plot_top $plot_width $plot_height)
    awk -v s="$share" 'BEGIN { exit !(s > 0.005) }' && break
done
awk -v s="$share" 'BEGIN { exit !(s > 0.005 && s < 0.5) }' || fail "the plot area does not hold a walk ($share dark)"

# The walk starts at the centre of the drawing area.
centre_x=$((left + (width - 320) / 2))
centre_y=$((top + 41 + (height - 41) / 2))
centre=$(dark_share "$shots/after-run.png" $((centre_x - 4)) $((centre_y - 4)) 9 9)
awk -v s="$centre" 'BEGIN { exit !(s > 0) }' || fail "nothing is drawn at the centre of the plot"

# Config opens the dialog too, then the program is left alone for its trace to be read.
click_in_window "$WINDOW" 144 20
timeout 10 xdotool search --sync --onlyvisible --name '^Configuration$' >/dev/null || fail "Config showed no dialog"
sleep 0.5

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

echo "ok: maximized ${width}x${height}, plot ${share} dark after Run; no file written, no network"
