/*
 * Works out each pixel of a line directly from its step number, carrying no error term between
 * steps. The steps are first cut to those inside the bitmap along the longer axis; the shorter
 * axis is checked pixel by pixel.
 */
#include "ReferenceLine.h"

#include <algorithm>
#include <cstdint>

namespace tk {

Pixels ReferenceLine(int x0, int y0, int x1, int y1, int width, int height) {
    // Lines across the whole int range need products of 66 bits.
    __extension__ typedef __int128 Wide;
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const bool alongX = adx >= ady;
    const std::int64_t steps = std::max(adx, ady);
    // The steps i with 0 <= start + sign * i < limit along the longer axis.
    const std::int64_t start = alongX ? x0 : y0;
    const bool backwards = (alongX ? dx : dy) < 0;
    const std::int64_t limit = alongX ? width : height;
    // Going backwards from 12 with a limit of 10, steps 3 to 12 give 9 down to 0.
    const std::int64_t first = std::max<std::int64_t>(0, backwards ? start - (limit - 1) : -start);
    const std::int64_t last = std::min(steps, backwards ? start + 1 : limit - start);
    Pixels pixels;
    // A line of no length has no steps, so the divisions below never meet a zero extent.
    for (std::int64_t i = first; i < last; ++i) {
        std::int64_t x = 0;
        std::int64_t y = 0;
        if (alongX) {
            x = x0 + (dx < 0 ? -i : i);
            // Extents 4 and 2 at step 1 give (4 + 4) / 8 = 1, a half rounded up before the sign is
            // applied.
            const auto off = static_cast<std::int64_t>((2 * Wide{i} * ady + adx) / (2 * adx));
            y = y0 + (dy < 0 ? -off : off);
        } else {
            y = y0 + (dy < 0 ? -i : i);
            const auto off = static_cast<std::int64_t>((2 * Wide{i} * adx + ady) / (2 * ady));
            x = x0 + (dx < 0 ? -off : off);
        }
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return pixels;
}

}  // namespace tk
