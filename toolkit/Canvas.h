#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tk {

// The drawing surface of an Image: a bitmap of fixed size, white at first, drawn on with a
// one-pixel solid pen and a solid brush. Coordinates may be any int, far outside the bitmap;
// whatever falls outside is clipped without error.
//
// Drawing writes straight into the bitmap's scanlines and only widens a rectangle of changes;
// the first drawing after TakeChanges() calls the `changed` hook once, which is how the owning
// Image learns that it has to repaint, once per batch rather than once per line. The canvas looks
// up the bitmap's pixels afresh for every drawing call (or Polyline), and so never writes into
// a copy of Bitmap() taken in between: the copy keeps the pixels it was taken with.
//
// The inside of the latest Rectangle is remembered as a region of one colour, along with where
// it has been drawn over since: the bounds of it all, and band by band of rows, the columns. A
// Rectangle of that colour over the same region then writes only those columns: clearing the
// plot for a new walk rewrites where the last walk went, not the whole bitmap. What the bitmap
// shows is the same either way.
class Canvas {
    // How many lines a polyline checks at once.
    static constexpr std::size_t kRunLines = 32;

    // Where a polyline's lines take the quick way: [left, left + width) across, [top, top +
    // height) down, in unsigned arithmetic so that one comparison checks both sides.
    struct QuickArea {
        unsigned left = 0;
        unsigned top = 0;
        unsigned width = 0;
        unsigned height = 0;

        bool Holds(int x, int y) const {
            return (static_cast<unsigned>(x) - left < width) &
                   (static_cast<unsigned>(y) - top < height);
        }
    };

public:
    Canvas(const QSize& size, std::function<void()> changed);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const QImage& Bitmap() const { return bitmap_; }

    QColor PenColor() const { return QColor::fromRgb(pen_); }
    void SetPenColor(const QColor& color);
    QColor BrushColor() const { return QColor::fromRgb(brush_); }
    void SetBrushColor(const QColor& color);
    QPoint PenPos() const { return {penX_, penY_}; }

    // Covers x1..x2-1 across and y1..y2-1 down (corners in either order): a one-pixel border in
    // the pen colour, the inside in the brush colour. The pen does not move.
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }
    // A one-pixel line from the pen to (x, y), without the pixel at (x, y), which is where the
    // next line starts; the pen moves to (x, y).
    void LineTo(int x, int y);

    // Many lines in a row from the pen, as LineTo draws them, with the bitmap's pixels looked up
    // once for all of them. The pixel pointer lives only as long as the polyline: while one
    // exists, draw only through it and take no copy of Bitmap(); a copy taken at any other time
    // keeps its pixels. The canvas's pen moves to the polyline's end when the polyline goes.
    //
    // A walk draws up to hundreds of thousands of short axis-aligned lines through one polyline.
    // Those that start and end inside the uniform region, after a clear has marked the whole
    // bitmap changed, need neither clipping nor marking, only their pixels and the ink they add.
    // The rest, which leave the region or come before any clear, are drawn by the canvas. The
    // polyline keeps what the quick way needs in members of its own rather than reading the
    // canvas's, which for all the compiler knows every pixel written could change.
    class Polyline {
    public:
        explicit Polyline(Canvas& canvas)
            : canvas_(canvas),
              pixels_(canvas.TakePixels()),
              stride_(canvas.stride_),
              pen_(canvas.pen_),
              quick_(canvas.CurrentQuickArea()) {
            MoveTo(canvas.penX_, canvas.penY_);
        }
        // Inlined on the exception path too, where the compiler would otherwise call it with
        // the polyline's address, and so keep the whole polyline in memory on every path.
        [[gnu::always_inline]] ~Polyline() { canvas_.EndPolyline(penX_, penY_); }
        Polyline(const Polyline&) = delete;
        Polyline& operator=(const Polyline&) = delete;

        void MoveTo(int x, int y) {
            penX_ = x;
            penY_ = y;
            penOffset_ = qsizetype{y} * stride_ + x;
            penInQuickArea_ = quick_.Holds(x, y);
        }
        void LineTo(int x, int y) {
            const int x0 = penX_;
            const int y0 = penY_;
            const qsizetype from = penOffset_;
            const bool startInQuickArea = penInQuickArea_;
            MoveTo(x, y);
            // Chosen without a branch on the direction, which the processor could not predict.
            // Both ends lie in the area, which lies on the bitmap, and so does every pixel
            // between them.
            if (startInQuickArea & penInQuickArea_ & ((x == x0) | (y == y0))) {
                const qsizetype unit = y == y0 ? 1 : stride_;
                const qsizetype advance = penOffset_ < from ? -unit : unit;
                QRgb* const end = pixels_ + penOffset_;
                for (QRgb* pixel = pixels_ + from; pixel != end; pixel += advance) {
                    *pixel = pen_;
                }
                canvas_.AddInkInside(x < x0 ? x : x0, y < y0 ? y : y0, x > x0 ? x : x0,
                                     y > y0 ? y : y0);
                return;
            }
            quick_ = canvas_.LineOutsideQuickArea(x0, y0, x, y);
            penInQuickArea_ = quick_.Holds(x, y);
        }

        // Lines from the pen through each of the points in turn, as LineTo draws them.
        //
        // A walk's lines are all one or two pixels long, along an axis, and almost all of them
        // lie inside the quick area. They are checked kRunLines at a time, in a loop that the
        // compiler runs on several points at once, and a run of such lines is drawn by writing
        // each line's one or two pixels straight away: checking each line as LineTo does costs
        // twice as much.
        void LinesThrough(const QPoint* points, std::size_t count) {
            std::size_t drawn = 0;
            // A run starts at the pen, which for the first is not among the points.
            if (count >= kRunLines) {
                std::array<QPoint, kRunLines + 1> first;
                first[0] = QPoint(penX_, penY_);
                std::copy_n(points, kRunLines, first.begin() + 1);
                Run(first.data());
                drawn = kRunLines;
            }
            for (; count - drawn >= kRunLines; drawn += kRunLines) {
                Run(points + drawn - 1);
            }
            for (; drawn < count; ++drawn) {
                LineTo(points[drawn].x(), points[drawn].y());
            }
        }

    private:
        // The lines from run[0], the pen, through run[1] to run[kRunLines].
        void Run(const QPoint* run) {
            // The first line's length, which every line of a run must have. Far points give
            // any length, but fail the check.
            const unsigned length =
                (static_cast<unsigned>(run[1].x()) - static_cast<unsigned>(run[0].x())) +
                (static_cast<unsigned>(run[1].y()) - static_cast<unsigned>(run[0].y()));
            const unsigned shift = length == 2u || length == -2u ? 1 : 0;
            const RunExtent extent = AxisLinesInside(run + 1, 1u << shift, quick_);
            // The bounds of the run's lines, the pen among their ends.
            const int left = std::min(run[0].x(), extent.left);
            const int top = std::min(run[0].y(), extent.top);
            const int right = std::max(run[0].x(), extent.right);
            const int bottom = std::max(run[0].y(), extent.bottom);
            if (!(extent.inside & penInQuickArea_)) {
                // A walk that has wandered off the bitmap draws whole runs that miss it: no
                // pixel of a line lies outside the bounds of its ends.
                if (canvas_.Misses(left, top, right, bottom)) {
                    MoveTo(run[kRunLines].x(), run[kRunLines].y());
                    return;
                }
                for (std::size_t k = 1; k <= kRunLines; ++k) {
                    LineTo(run[k].x(), run[k].y());
                }
                return;
            }
            if (shift != 0) {
                WriteRun<2>(run);
            } else {
                WriteRun<1>(run);
            }
            canvas_.AddInkInside(left, top, right, bottom);
            MoveTo(run[kRunLines].x(), run[kRunLines].y());
        }

        // The pixels of a run of lines `Length` pixels long, without their ends, which are the
        // next lines' starts: each line's first pixel, and for two pixels the one halfway, which
        // is exact, the two ends lying on the bitmap along one axis.
        template <int Length>
        void WriteRun(const QPoint* run) {
            // In locals, which the pixels written cannot change as far as the compiler knows.
            QRgb* const pixels = pixels_;
            const qsizetype stride = stride_;
            const QRgb pen = pen_;
            qsizetype from = penOffset_;
            // Unrolled whole: a run's length is fixed, and counting took a fifth of the loop.
#pragma GCC unroll 32
            for (std::size_t k = 1; k <= kRunLines; ++k) {
                const qsizetype to = qsizetype{run[k].y()} * stride + run[k].x();
                pixels[from] = pen;
                if constexpr (Length == 2) {
                    pixels[(from + to) >> 1] = pen;
                }
                from = to;
            }
        }

        Canvas& canvas_;
        QRgb* const pixels_;
        const qsizetype stride_;
        const QRgb pen_;
        QuickArea quick_;
        int penX_ = 0;
        int penY_ = 0;
        qsizetype penOffset_ = 0;  // of the pen's pixel from the first, wherever the pen is
        bool penInQuickArea_ = false;
    };

    // The pixels changed since the last call, or an empty rectangle.
    QRect TakeChanges();

private:
    // Whether each of points[0] to points[kRunLines - 1] lies in the area, `length` pixels along
    // an axis from the point before it, `length` being 1 or 2; and either way, the bounds of the
    // points, inclusive.
    struct RunExtent {
        bool inside = false;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    static RunExtent AxisLinesInside(const QPoint* points, unsigned length, QuickArea area);
    // Whether the box, inclusive, lies wholly off the bitmap.
    bool Misses(int left, int top, int right, int bottom) const {
        return right < 0 || bottom < 0 || left >= width_ || top >= height_;
    }

    // Inclusive bounds; empty where left > right or top > bottom. An empty box made by default
    // lies past every side, so that taking min and max with a point's bounds gives the point.
    struct Box {
        std::int64_t left = INT64_MAX;
        std::int64_t top = INT64_MAX;
        std::int64_t right = INT64_MIN;
        std::int64_t bottom = INT64_MIN;

        bool Empty() const { return left > right || top > bottom; }
        bool Inside(const Box& outer) const {
            return left >= outer.left && top >= outer.top && right <= outer.right &&
                   bottom <= outer.bottom;
        }
        Box Intersection(const Box& other) const;
        // The smallest box holding both; an empty box adds nothing.
        Box Union(const Box& other) const;
    };
    Box WholeBitmap() const {
        return {0, 0, width_ - 1, height_ - 1};
    }

    // The bitmap's pixels for one drawing call; taking them detaches the bitmap from any copy.
    QRgb* TakePixels();
    // Where a polyline's lines may be drawn without clipping or marking, adding only to the ink:
    // the uniform region, once the whole bitmap is marked changed; otherwise nowhere.
    QuickArea CurrentQuickArea() const;
    // A polyline's line that the quick way cannot draw; returns the quick area after it.
    QuickArea LineOutsideQuickArea(int x0, int y0, int x, int y);
    void EndPolyline(int penX, int penY);
    void DrawLine(int x0, int y0, int x, int y);
    void BeginChanges();
    void Mark(const Box& box);
    // Writes the box, clipped to the bitmap, in `color`: the whole of it, or, for a rectangle's
    // inside, what may not hold that colour yet.
    void Fill(Box box, QRgb color);
    void FillInside(Box box, QRgb color);
    void WritePixels(const Box& box, QRgb color);
    // Pixels in the box may no longer have the uniform region's colour.
    void AddInk(const Box& box);
    // The same for a box inside the uniform region, as a polyline draws there: the ink's bounds
    // grow to hold it, and so do the columns of the bands it crosses.
    void AddInkInside(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
        ink_.left = left < ink_.left ? left : ink_.left;
        ink_.top = top < ink_.top ? top : ink_.top;
        ink_.right = right > ink_.right ? right : ink_.right;
        ink_.bottom = bottom > ink_.bottom ? bottom : ink_.bottom;
        for (std::int64_t band = top >> kBandShift; band <= bottom >> kBandShift; ++band) {
            Columns& columns = inkColumns_[static_cast<std::size_t>(band)];
            columns.left = left < columns.left ? left : columns.left;
            columns.right = right > columns.right ? right : columns.right;
        }
    }
    void SlopedLine(int x0, int y0, int x1, int y1);

    QImage bitmap_;
    int width_;
    int height_;
    QRgb* pixels_ = nullptr;  // only during a drawing call or a Polyline
    qsizetype stride_ = 0;
    QRgb pen_;
    QRgb brush_;
    int penX_ = 0;
    int penY_ = 0;
    std::function<void()> changed_;
    bool changing_ = false;
    bool wholeBitmapChanged_ = false;  // the changes already cover every pixel
    Box changes_;
    // Every pixel of `uniform_` has `uniformColor_`, except perhaps those in `ink_`, which lies
    // inside it, and which in each band of 1 << kBandShift rows lie in that band's
    // `inkColumns_`. A walk's ink is a ragged blob: band by band, its columns cover well under
    // half of its bounds.
    static constexpr int kBandShift = 4;
    struct Columns {
        std::int64_t left = INT64_MAX;
        std::int64_t right = INT64_MIN;
    };
    Box uniform_;
    QRgb uniformColor_;
    Box ink_;
    std::vector<Columns> inkColumns_;
};

}  // namespace tk
