#!/usr/bin/env bash
# Renders the fixed-size icons from the scalable one: the PNG the Linux desktops take, and the
# Windows icon of the program and its installer, which holds the sizes Windows shows (the task
# bar, the Start menu, Explorer's views). Run it again after editing the SVG and commit what it
# writes: the build only installs them, so it needs no SVG renderer.
# Needs rsvg-convert (Debian: librsvg2-bin) and icotool (Debian: icoutils).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
id=io.github.randomwalk.RandomWalk
for size in 48; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/$id.png" "scalable/$id.svg"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The two smallest are drawn for their size (windows/16x16.svg, windows/24x24.svg): scaled down,
# the scalable icon's lines fall between pixels and blur into grey.
sizes=(16 24 32 48 256)
for size in "${sizes[@]}"; do
    source=scalable/$id.svg
    [ ! -e "windows/${size}x$size.svg" ] || source=windows/${size}x$size.svg
    rsvg-convert --width "$size" --height "$size" --output "$work/$size.png" "$source"
done
mkdir -p windows
# The largest is kept as PNG inside the icon, as Windows expects of 256 pixels.
icotool --create --output windows/randomwalk.ico "$work"/{16,24,32,48}.png --raw="$work/256.png"
