#!/usr/bin/env bash
# The built program on a high-density screen: a 2560 x 1600 display with Qt scaling by 2. After
# "Run", every pixel of the plot on the screen is pure black or pure white (no grey from
# smoothing), and the picture is made of 2 x 2 blocks of device pixels: one walk unit is one
# logical pixel, drawn whole. Also saves both windows for a look.
# Usage: high_density.sh <randomwalk> <folder for the screenshots>
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
program=$1
shots=$2
mkdir -p "$shots"
scale=2

source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

start_x_session 2560 1600
export QT_SCALE_FACTOR=$scale
start_program MainForm "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"
wait_until_maximized "$WINDOW" || fail "the main window is not maximized"

# Device pixels, as X sees them.
read -r left top width height < <(xwininfo -id "$WINDOW" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}')
[ "$width" -ge 2400 ] && [ "$height" -ge 1400 ] || fail "the maximized window is only ${width}x${height}"

# The plot in logical pixels: below the 41-pixel command strip, left of the 320-pixel table, a
# few pixels in from the panel's frame. On the screen it starts at an even device offset from
# the window, so each logical pixel is one aligned 2 x 2 block.
logical_width=$((width / scale))
logical_height=$((height / scale))
plot_left=$((left + scale * 4))
plot_top=$((top + scale * 45))
plot_width=$((scale * (logical_width - 320 - 8)))
plot_height=$((scale * (logical_height - 41 - 8)))
crop="${plot_width}x${plot_height}+${plot_left}+${plot_top}"

# "Run" is at (176, 8), 49 x 25 logical pixels.
xdotool mousemove --window "$WINDOW" $((scale * 200)) $((scale * 20)) click 1
share=0
for _ in $(seq 100); do
    sleep 0.2
    import -window root "$shots/hidpi-after-run.png"
    share=$(dark_share "$shots/hidpi-after-run.png" "$plot_left" "$plot_top" "$plot_width" "$plot_height")
    awk -v s="$share" 'BEGIN { exit !(s > 0.005) }' && break
done
awk -v s="$share" 'BEGIN { exit !(s > 0.005 && s < 0.5) }' || fail "the plot area does not hold a walk ($share dark)"

convert "$shots/hidpi-after-run.png" -crop "$crop" +repage "$shots/hidpi-plot.png"
colours=$(convert "$shots/hidpi-plot.png" -depth 8 -unique-colors txt:- | awk 'NR > 1 {print $3}' | sort -u | tr '\n' ' ')
[ "$colours" = "#000000 #FFFFFF " ] || fail "the plot holds colours other than black and white: $colours"

# Shrinking by taking one pixel of each block and growing back by repeating it changes nothing
# only if every block is one colour.
convert "$shots/hidpi-plot.png" -sample 50% -sample 200% "$shots/hidpi-plot-blocks.png"
differing=$(compare -metric AE "$shots/hidpi-plot.png" "$shots/hidpi-plot-blocks.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "$differing plot pixels are not in whole 2 x 2 blocks"

import -window "$WINDOW" -frame "$shots/hidpi-main-window.png"
xdotool mousemove --window "$WINDOW" $((scale * 144)) $((scale * 20)) click 1   # Config
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Configuration$' | head -n1)
[ -n "$dialog" ] || fail "the dialog did not appear"
read -r dialog_width dialog_height < <(xwininfo -id "$dialog" | awk '/Width/ {w=$NF} /Height/ {h=$NF} END {print w, h}')
# Its designed outer size is 460 x 392 logical pixels; the frame is the window manager's.
[ "$dialog_width" -ge $((scale * 400)) ] || fail "the dialog is only ${dialog_width} pixels wide"
sleep 0.5
import -window "$dialog" -frame "$shots/hidpi-config-dialog.png"

echo "ok: ${width}x${height} at scale $scale, plot ${share} dark, only $colours, all in 2x2 blocks"
