#pragma once

#include <set>
#include <utility>

namespace tk {

using Pixels = std::set<std::pair<int, int>>;

// A line's pixels by the closed form of the rule, on an unbounded plane, then cut to a bitmap of
// `width` x `height`: step i along the longer axis is round(i * minor / major) off the start along
// the shorter one, halves away from the start, and the end point is not drawn. Only the steps
// that reach the bitmap along the longer axis are worked out, so a line from far away costs no
// more than the bitmap is wide.
Pixels ReferenceLine(int x0, int y0, int x1, int y1, int width, int height);

}  // namespace tk
