#include "toolkit/WalkRun.h"

#include <algorithm>
#include <climits>

namespace tk {

namespace {

// Whether each line from run[k] to run[k + 1], k < kWalkRunLines, goes `length` pixels along an
// axis, `length` being 1 or 2, supposing that all the points lie on the bitmap; and either way,
// the bounds of the lines' starts, run[0] to run[kWalkRunLines - 1], inclusive.
struct RunShape {
    bool axisLines;
    int left;
    int top;
    int right;
    int bottom;
};

RunShape ShapeOf(const QPoint* run, unsigned length) {
    // Nearly all of a walk's runs pass, so the bits and bounds of the whole run are gathered, in
    // arithmetic that wraps, before any of it is judged.
    //
    // A line from (x0, y0) to (x, y) goes `length` along an axis when dx + dy and dx - dy are both
    // `length` or -`length`, that is, when adding `length` to each leaves 0 or 2 `length`, a
    // single bit. In wrapping arithmetic a far jump can look the same, but not one between two
    // points of the bitmap.
    const unsigned otherBits = ~(2 * length);
    unsigned offAxis = 0;
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (std::size_t k = 0; k < kWalkRunLines; ++k) {
        const int x = run[k].x();
        const int y = run[k].y();
        const unsigned dx = static_cast<unsigned>(run[k + 1].x()) - static_cast<unsigned>(x);
        const unsigned dy = static_cast<unsigned>(run[k + 1].y()) - static_cast<unsigned>(y);
        offAxis |= ((dx + dy + length) | (dx - dy + length)) & otherBits;
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
    return {offAxis == 0, left, top, right, bottom};
}

// The pixels of a run of lines `Length` pixels long, without their ends: each line's start, and
// for two pixels the one halfway, which is exact, the two ends lying on the bitmap along one axis.
template <int Length>
void WritePixels(const WalkBitmap& bitmap, const QPoint* run) {
    QRgb* const pixels = bitmap.pixels;
    const qsizetype stride = bitmap.stride;
    const QRgb pen = bitmap.pen;
    qsizetype from = qsizetype{run[0].y()} * stride + run[0].x();
    for (std::size_t k = 1; k <= kWalkRunLines; ++k) {
        const qsizetype to = qsizetype{run[k].y()} * stride + run[k].x();
        pixels[from] = pen;
        if constexpr (Length == 2) {
            pixels[(from + to) >> 1] = pen;
        }
        from = to;
    }
}

}  // namespace

WalkRun WriteWalkRun(const WalkBitmap& bitmap, const QPoint* run) {
    // The first line's length, which every line of a run must have. Far points give any length,
    // but fail the check.
    const unsigned length =
        (static_cast<unsigned>(run[1].x()) - static_cast<unsigned>(run[0].x())) +
        (static_cast<unsigned>(run[1].y()) - static_cast<unsigned>(run[0].y()));
    const bool twoPixels = length == 2u || length == -2u;
    const RunShape shape = ShapeOf(run, twoPixels ? 2u : 1u);
    const QPoint end = run[kWalkRunLines];
    const bool onBitmap = shape.left >= 0 && shape.top >= 0 && shape.right < bitmap.width &&
                          shape.bottom < bitmap.height &&
                          static_cast<unsigned>(end.x()) < static_cast<unsigned>(bitmap.width) &&
                          static_cast<unsigned>(end.y()) < static_cast<unsigned>(bitmap.height);
    if (!(shape.axisLines && onBitmap)) {
        // A walk that has wandered off the bitmap draws whole runs that miss it: no pixel of a
        // line lies outside the bounds of its ends.
        const bool misses = std::max(shape.right, end.x()) < 0 ||
                            std::max(shape.bottom, end.y()) < 0 ||
                            std::min(shape.left, end.x()) >= bitmap.width ||
                            std::min(shape.top, end.y()) >= bitmap.height;
        return {misses ? WalkRun::Outcome::OffBitmap : WalkRun::Outcome::Other, 0, 0, -1, -1};
    }
    WalkRun written{WalkRun::Outcome::Written, shape.left, shape.top, shape.right, shape.bottom};
    if (twoPixels) {
        WritePixels<2>(bitmap, run);
        // The last line's halfway pixel may lie past the starts; every other lies between two.
        const QPoint last = run[kWalkRunLines - 1];
        const int x = (last.x() + end.x()) >> 1;
        const int y = (last.y() + end.y()) >> 1;
        written.left = std::min(written.left, x);
        written.right = std::max(written.right, x);
        written.top = std::min(written.top, y);
        written.bottom = std::max(written.bottom, y);
    } else {
        WritePixels<1>(bitmap, run);
    }
    return written;
}

}  // namespace tk
