#pragma once

#include <cstddef>

#include <QPoint>
#include <QRgb>
#include <QtGlobal>

namespace tk {

// The quick way a canvas draws a walk. A walk's lines are all one or two pixels long along an
// axis, and most of them lie on the bitmap: a run of them there needs neither clipping nor a box
// of changes per line, only its pixels and one box for the whole run. Each run is checked whole
// first; one that is not such a run is left to the canvas's own lines, and nothing is written.
inline constexpr std::size_t kWalkRunLines = 32;

// The bitmap as a run writes it: `width` x `height` pixels, rows `stride` pixels apart.
struct WalkBitmap {
    QRgb* pixels;
    qsizetype stride;
    int width;
    int height;
    QRgb pen;
};

struct WalkRun {
    enum class Outcome {
        Written,    // every line is drawn; the box holds exactly the pixels written
        OffBitmap,  // no line has a pixel on the bitmap; nothing is written
        Other,      // nothing is written: the lines are to be drawn one by one
    };
    Outcome outcome;
    // The box, inclusive; meaningful only where the run was written.
    int left;
    int top;
    int right;
    int bottom;
};

// The lines from run[0] through run[1] to run[kWalkRunLines], each without its end, which is
// where the next starts, exactly as Canvas::LineTo draws them one by one, where they are such a
// run.
WalkRun WriteWalkRun(const WalkBitmap& bitmap, const QPoint* run);

}  // namespace tk
