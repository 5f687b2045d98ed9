#!/usr/bin/env bash
# Renders the fixed-size icons from the scalable one. Run it again after editing the SVG and commit
# the PNGs: the build only installs them, so it needs no SVG renderer.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
id=io.github.randomwalk.RandomWalk
for size in 48; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/$id.png" "scalable/$id.svg"
done
