#include "toolkit/Canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <utility>

#include "toolkit/LineStart.h"

namespace tk {

namespace {

// Format_RGB32 wants its unused alpha byte at 0xFF.
QRgb Opaque(const QColor& color) {
    return 0xFF000000u | color.rgb();
}

}  // namespace

Canvas::Canvas(const QSize& size, std::function<void()> changed)
    : bitmap_(size, QImage::Format_RGB32),
      width_(bitmap_.width()),
      height_(bitmap_.height()),
      pen_(Opaque(Qt::black)),
      brush_(Opaque(Qt::white)),
      changed_(std::move(changed)) {
    bitmap_.fill(Qt::white);
}

void Canvas::SetPenColor(const QColor& color) {
    pen_ = Opaque(color);
}

void Canvas::SetBrushColor(const QColor& color) {
    brush_ = Opaque(color);
}

QRgb* Canvas::TakePixels() {
    pixels_ = reinterpret_cast<QRgb*>(bitmap_.bits());
    stride_ = bitmap_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    return pixels_;
}

namespace {

// Where the quick way of drawing a walk's lines holds: [left, left + width) across, [top, top +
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

// How many lines of a walk are checked at once.
constexpr std::size_t kRunLines = 32;

// Whether each of points[0] to points[kRunLines - 1] lies in the area, `length` pixels along an
// axis from the point before it, `length` being 1 or 2; and either way, the bounds of the points,
// inclusive.
struct RunExtent {
    bool inside = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

RunExtent AxisLinesInside(const QPoint* points, unsigned length, QuickArea area) {
    // The bits and bounds are gathered, in arithmetic that wraps, and whether they are all in
    // order is asked only at the end.
    //
    // A line from (x0, y0) to (x, y) goes `length` along an axis when dx + dy and dx - dy are both
    // `length` or -`length`, that is, when adding `length` to each leaves 0 or 2 `length`, a
    // single bit. In wrapping arithmetic a far jump can look the same, but not one between two
    // points of the area, which lies on the bitmap.
    const unsigned otherBits = ~(2 * length);
    unsigned offAxis = 0;
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (std::size_t k = 0; k < kRunLines; ++k) {
        const int x = points[k].x();
        const int y = points[k].y();
        const unsigned dx = static_cast<unsigned>(x) - static_cast<unsigned>(points[k - 1].x());
        const unsigned dy = static_cast<unsigned>(y) - static_cast<unsigned>(points[k - 1].y());
        offAxis |= ((dx + dy + length) | (dx - dy + length)) & otherBits;
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
    // The area lies on the bitmap, so its far sides fit an int; an empty area holds no bounds.
    const bool inside = offAxis == 0 && left >= static_cast<int>(area.left) &&
                        right < static_cast<int>(area.left + area.width) &&
                        top >= static_cast<int>(area.top) &&
                        bottom < static_cast<int>(area.top + area.height);
    return {inside, left, top, right, bottom};
}

}  // namespace

// Draws lines from the canvas's pen on, with the bitmap's pixels looked up once for all of them.
//
// A walk's lines are all one or two pixels long, along an axis. Once a clear has marked the whole
// bitmap changed, those that start and end on the bitmap need neither clipping nor marking, only
// their pixels: that is the quick area, empty before any clear. The canvas draws the rest.
class Canvas::Polyline {
public:
    explicit Polyline(Canvas& canvas)
        : canvas_(canvas),
          pixels_(canvas.TakePixels()),
          stride_(canvas.stride_),
          pen_(canvas.pen_),
          quick_(QuickAreaNow()) {
        MoveTo(canvas.penX_, canvas.penY_);
    }
    Polyline(const Polyline&) = delete;
    Polyline& operator=(const Polyline&) = delete;

    // The canvas's pen moves to where the lines ended.
    void End() {
        canvas_.MoveTo(penX_, penY_);
        canvas_.pixels_ = nullptr;
    }

    void LineTo(int x, int y) {
        const int x0 = penX_;
        const int y0 = penY_;
        const qsizetype from = penOffset_;
        const bool startInQuickArea = penInQuickArea_;
        MoveTo(x, y);
        // Both ends lie in the area, which lies on the bitmap, and so does every pixel between
        // them. A walk's direction is random: it is chosen without a branch.
        if (startInQuickArea & penInQuickArea_ & ((x == x0) | (y == y0))) {
            const qsizetype unit = y == y0 ? 1 : stride_;
            const qsizetype advance = penOffset_ < from ? -unit : unit;
            QRgb* const end = pixels_ + penOffset_;
            for (QRgb* pixel = pixels_ + from; pixel != end; pixel += advance) {
                *pixel = pen_;
            }
            return;
        }
        canvas_.DrawLine(x0, y0, x, y);
        quick_ = QuickAreaNow();
        penInQuickArea_ = quick_.Holds(x, y);
    }

    // A walk's lines are checked kRunLines at a time, and a run of lines that all lie in the
    // quick area is drawn by writing each line's one or two pixels straight away.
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
    QuickArea QuickAreaNow() const {
        if (!canvas_.wholeBitmapChanged_) {
            return {};
        }
        return {0, 0, static_cast<unsigned>(canvas_.width_),
                static_cast<unsigned>(canvas_.height_)};
    }

    // Whether the box, inclusive, lies wholly off the bitmap.
    bool MissesBitmap(int left, int top, int right, int bottom) const {
        return right < 0 || bottom < 0 || left >= canvas_.width_ || top >= canvas_.height_;
    }

    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
        penOffset_ = qsizetype{y} * stride_ + x;
        penInQuickArea_ = quick_.Holds(x, y);
    }

    // The lines from run[0], the pen, through run[1] to run[kRunLines].
    void Run(const QPoint* run) {
        // The first line's length, which every line of a run must have. Far points give any
        // length, but fail the check.
        const unsigned length =
            (static_cast<unsigned>(run[1].x()) - static_cast<unsigned>(run[0].x())) +
            (static_cast<unsigned>(run[1].y()) - static_cast<unsigned>(run[0].y()));
        const unsigned shift = length == 2u || length == -2u ? 1 : 0;
        const RunExtent extent = AxisLinesInside(run + 1, 1u << shift, quick_);
        if (!(extent.inside & penInQuickArea_)) {
            // A walk that has wandered off the bitmap draws whole runs that miss it: no pixel of
            // a line lies outside the bounds of its ends.
            if (MissesBitmap(std::min(run[0].x(), extent.left), std::min(run[0].y(), extent.top),
                             std::max(run[0].x(), extent.right),
                             std::max(run[0].y(), extent.bottom))) {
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
        MoveTo(run[kRunLines].x(), run[kRunLines].y());
    }

    // The pixels of a run of lines `Length` pixels long, without their ends, which are the next
    // lines' starts: each line's first pixel, and for two pixels the one halfway, which is exact,
    // the two ends lying on the bitmap along one axis.
    template <int Length>
    void WriteRun(const QPoint* run) {
        QRgb* const pixels = pixels_;
        const qsizetype stride = stride_;
        const QRgb pen = pen_;
        qsizetype from = penOffset_;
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

void Canvas::LineTo(int x, int y) {
    Polyline line(*this);
    line.LineTo(x, y);
    line.End();
}

void Canvas::LinesThrough(const QPoint* points, std::size_t count) {
    Polyline lines(*this);
    lines.LinesThrough(points, count);
    lines.End();
}

Canvas::Box Canvas::Box::Intersection(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

Canvas::Box Canvas::Box::Union(const Box& other) const {
    if (other.Empty()) {
        return *this;
    }
    if (Empty()) {
        return other;
    }
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

void Canvas::BeginChanges() {
    changing_ = true;
    changes_ = {};
    if (changed_) {
        changed_();
    }
}

QRect Canvas::TakeChanges() {
    if (!changing_) {
        return {};
    }
    changing_ = false;
    wholeBitmapChanged_ = false;
    if (changes_.Empty()) {
        return {};
    }
    return QRect(QPoint(static_cast<int>(changes_.left), static_cast<int>(changes_.top)),
                 QPoint(static_cast<int>(changes_.right), static_cast<int>(changes_.bottom)));
}

void Canvas::Mark(const Box& box) {
    if (!changing_) {
        BeginChanges();
    }
    changes_ = changes_.Union(box);
    wholeBitmapChanged_ = changes_.left == 0 && changes_.top == 0 && changes_.right == width_ - 1 &&
                          changes_.bottom == height_ - 1;
}

void Canvas::WritePixels(const Box& box, QRgb color) {
    // A colour whose four bytes are equal, white among them, is written by memset, many times
    // faster than one pixel at a time: a clear of the plot is most of a short run's drawing.
    const bool bytesEqual = color == (color & 0xFFu) * 0x01010101u;
    for (std::int64_t y = box.top; y <= box.bottom; ++y) {
        QRgb* row = pixels_ + y * stride_;
        if (bytesEqual) {
            std::memset(row + box.left, static_cast<int>(color & 0xFFu),
                        static_cast<std::size_t>(box.right - box.left + 1) * sizeof(QRgb));
        } else {
            std::fill(row + box.left, row + box.right + 1, color);
        }
    }
}

void Canvas::Fill(Box box, QRgb color) {
    box = box.Intersection(WholeBitmap());
    if (box.Empty()) {
        return;
    }
    WritePixels(box, color);
    Mark(box);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t right = std::int64_t{std::max(x1, x2)} - 1;
    const std::int64_t bottom = std::int64_t{std::max(y1, y2)} - 1;
    if (left > right || top > bottom) {
        return;
    }
    TakePixels();
    Fill({left + 1, top + 1, right - 1, bottom - 1}, brush_);
    Fill({left, top, right, top}, pen_);
    Fill({left, bottom, right, bottom}, pen_);
    Fill({left, top, left, bottom}, pen_);
    Fill({right, top, right, bottom}, pen_);
    pixels_ = nullptr;
}

void Canvas::DrawLine(int x0, int y0, int x, int y) {
    const bool horizontal = y == y0;
    if (!horizontal && x != x0) {
        SlopedLine(x0, y0, x, y);
        return;
    }
    // The walk draws only axis-aligned segments, a hundred million of them, in random
    // directions. Everything below is chosen with min, max and selects rather than branches on
    // the direction, which the processor could not predict.
    const std::int64_t from = horizontal ? x0 : y0;
    const std::int64_t to = horizontal ? x : y;
    if (from == to) {
        return;
    }
    const std::int64_t across = horizontal ? y : x;
    const std::int64_t alongLimit = horizontal ? width_ : height_;
    const std::int64_t acrossLimit = horizontal ? height_ : width_;
    // From the start up to the pixel before the end, in increasing order.
    const std::int64_t low = std::max<std::int64_t>(std::min(from, to + 1), 0);
    const std::int64_t high = std::min(std::max(from, to - 1), alongLimit - 1);
    if (low > high ||
        static_cast<std::uint64_t>(across) >= static_cast<std::uint64_t>(acrossLimit)) {
        return;
    }
    const qsizetype step = horizontal ? 1 : stride_;
    QRgb* pixel = pixels_ + (horizontal ? across * stride_ + low : low * stride_ + across);
    for (std::int64_t n = high - low; n >= 0; --n) {
        *pixel = pen_;
        pixel += step;
    }
    const Box drawn = horizontal ? Box{low, across, high, across} : Box{across, low, across, high};
    Mark(drawn);
}

// Bresenham along the major axis: step i (0 <= i < major) is offset from the start along the
// minor axis by round(i * minor / major), halves rounded away from the start. Only the steps whose
// major coordinate lies on the bitmap are visited, each starting from its exact offset, so a line
// from far outside costs no more than one that starts on the bitmap and hits the same pixels.
void Canvas::SlopedLine(int x0, int y0, int x1, int y1) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t majorDelta = alongX ? dx : dy;
    const std::int64_t minorDelta = alongX ? dy : dx;
    const std::int64_t major = majorDelta < 0 ? -majorDelta : majorDelta;
    const std::int64_t minor = minorDelta < 0 ? -minorDelta : minorDelta;
    const std::int64_t majorStep = majorDelta < 0 ? -1 : 1;
    const std::int64_t minorStep = minorDelta < 0 ? -1 : 1;
    const std::int64_t majorStart = alongX ? x0 : y0;
    const std::int64_t minorStart = alongX ? y0 : x0;
    const std::int64_t majorLimit = alongX ? width_ : height_;
    const std::int64_t minorLimit = alongX ? height_ : width_;

    std::int64_t first = 0;
    std::int64_t last = major;
    if (majorStep > 0) {
        first = std::max<std::int64_t>(first, -majorStart);
        last = std::min(last, majorLimit - majorStart);
    } else {
        first = std::max(first, majorStart - majorLimit + 1);
        last = std::min(last, majorStart + 1);
    }
    if (first >= last) {
        return;
    }
    const std::int64_t twiceMajor = 2 * major;
    const std::int64_t twiceMinor = 2 * minor;
    const QuotientRemainder start = DivideProduct(first, twiceMinor, major, twiceMajor);
    std::int64_t offset = start.quotient;
    std::int64_t remainder = start.remainder;
    for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t m = majorStart + i * majorStep;
        const std::int64_t c = minorStart + offset * minorStep;
        if (c >= 0 && c < minorLimit) {
            const std::int64_t px = alongX ? m : c;
            const std::int64_t py = alongX ? c : m;
            Fill({px, py, px, py}, pen_);
        } else if ((minorStep > 0) == (c >= minorLimit)) {
            break;  // Past the bitmap for good: the minor coordinate only moves one way.
        }
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            ++offset;
        }
    }
}

}  // namespace tk
