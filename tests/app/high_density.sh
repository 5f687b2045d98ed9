#!/usr/bin/env bash
# The built program on a high-density screen: a 2560 x 1600 display with Qt scaling by 2. After
# "Run", every pixel of the plot on the screen is pure black or pure white (no grey from
# smoothing), and the picture is made of 2 x 2 blocks of device pixels: one walk unit is one
# logical pixel, drawn whole. Also saves both windows for a look.
# Usage: high_density.sh <randomwalk> <folder for the screenshots>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1
shots=$2
mkdir -p "$shots"
scale=2

start_x_session 2560 1600
export QT_SCALE_FACTOR=$scale
start_program MainForm "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"
wait_until_maximized "$WINDOW" || fail "the main window is not maximized"

# Device pixels, as X sees them.
read -r left top width height < <(client_geometry "$WINDOW")
[ "$width" -ge 2400 ] && [ "$height" -ge 1400 ] || fail "the maximized window is only ${width}x${height}"

# The plot starts at an even device offset from the window, so each logical pixel is one aligned
# 2 x 2 block.
read -r plot_left plot_top plot_width plot_height < <(plot_rectangle "$left" "$top" "$width" "$height" "$scale")
crop="${plot_width}x${plot_height}+${plot_left}+${plot_top}"

click_run "$WINDOW" "$scale"
share=$(wait_for_walk root "$shots/hidpi-after-run.png" "$plot_left" "$plot_top" "$plot_width" "$plot_height")
awk -v s="$share" 'BEGIN { exit !(s > 0.005 && s < 0.5) }' || fail "the plot area does not hold a walk ($share dark)"

convert "$shots/hidpi-after-run.png" -crop "$crop" +repage "$shots/hidpi-plot.png"
colours=$(convert "$shots/hidpi-plot.png" -depth 8 -unique-colors txt:- | awk 'NR > 1 {print $3}' | sort -u | tr '\n' ' ')
[ "$colours" = "#000000 #FFFFFF " ] || fail "the plot holds colours other than black and white: $colours"

# Shrinking by taking one pixel of each block and growing back by repeating it changes nothing
# only if every block is one colour.
convert "$shots/hidpi-plot.png" -sample 50% -sample 200% "$shots/hidpi-plot-blocks.png"
differing=$(compare -metric AE "$shots/hidpi-plot.png" "$shots/hidpi-plot-blocks.png" null: 2>&1 || true)
# The count comes first; ImageMagick 7.1.2 adds it as a share of the picture, in brackets.
[ "${differing%% *}" = "0" ] || fail "$differing plot pixels are not in whole 2 x 2 blocks"

import -window "$WINDOW" -frame "$shots/hidpi-main-window.png"
click_config "$WINDOW" "$scale"
dialog=$(wait_for_dialog)
[ -n "$dialog" ] || fail "the dialog did not appear"
read -r dialog_width dialog_height < <(xwininfo -id "$dialog" | awk '/Width/ {w=$NF} /Height/ {h=$NF} END {print w, h}')
# Its designed outer size is 460 x 392 logical pixels; the frame is the window manager's.
[ "$dialog_width" -ge $((scale * 400)) ] || fail "the dialog is only ${dialog_width} pixels wide"
wait_until 10 "the dialog drawn" window_is_drawn "$dialog"
import -window "$dialog" -frame "$shots/hidpi-config-dialog.png"

echo "ok: ${width}x${height} at scale $scale, plot ${share} dark, only $colours, all in 2x2 blocks"
