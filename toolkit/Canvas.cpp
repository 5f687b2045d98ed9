#include "toolkit/Canvas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "toolkit/LineStart.h"
#include "toolkit/WalkRun.h"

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

void Canvas::LineTo(int x, int y) {
    TakePixels();
    DrawLine(penX_, penY_, x, y);
    MoveTo(x, y);
    pixels_ = nullptr;
}

void Canvas::LinesThrough(const QPoint* points, std::size_t count) {
    TakePixels();
    const WalkBitmap bitmap{pixels_, stride_, width_, height_, pen_};
    // The lines from run[0], the pen, to run[kWalkRunLines].
    const auto drawRun = [this, &bitmap](const QPoint* run) {
        const WalkRun written = WriteWalkRun(bitmap, run);
        if (written.outcome == WalkRun::Outcome::Written) {
            Mark({written.left, written.top, written.right, written.bottom});
        } else if (written.outcome == WalkRun::Outcome::Other) {
            for (std::size_t k = 1; k <= kWalkRunLines; ++k) {
                DrawLine(run[k - 1].x(), run[k - 1].y(), run[k].x(), run[k].y());
            }
        }
        MoveTo(run[kWalkRunLines].x(), run[kWalkRunLines].y());
    };
    std::size_t drawn = 0;
    // A run starts at the pen, which for the first is not among the points.
    if (count >= kWalkRunLines) {
        std::array<QPoint, kWalkRunLines + 1> first;
        first[0] = PenPos();
        std::copy_n(points, kWalkRunLines, first.begin() + 1);
        drawRun(first.data());
        drawn = kWalkRunLines;
    }
    for (; count - drawn >= kWalkRunLines; drawn += kWalkRunLines) {
        drawRun(points + drawn - 1);
    }
    for (; drawn < count; ++drawn) {
        DrawLine(penX_, penY_, points[drawn].x(), points[drawn].y());
        MoveTo(points[drawn].x(), points[drawn].y());
    }
    pixels_ = nullptr;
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
    // A walk's lines along an axis go in any of the four directions at random: all four are one
    // span from the lower pixel to the higher, along a row or down a column.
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
