#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QtGlobal>

namespace tk {

// The drawing surface of an Image: a bitmap of fixed size, white at first, drawn on with a
// one-pixel solid pen and a solid brush. Coordinates may be any int, far outside the bitmap;
// whatever falls outside is clipped without error.
//
// Drawing writes straight into the bitmap and widens a rectangle of changes; the first drawing
// after TakeChanges() calls the `changed` hook once, which is how the owning Image learns that it
// has to repaint, once per batch rather than once per line. A copy of Bitmap() keeps the pixels
// it was taken with, whatever is drawn afterwards.
class Canvas {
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
    // Lines from the pen through each of the points in turn, exactly as LineTo draws them one by
    // one, pixels and changes alike, whatever was drawn before: how a walk is drawn, hundreds of
    // thousands of short lines at a time. It asks nothing of the caller to be quick: lines of one
    // or two pixels along an axis that lie on the bitmap, as a walk's do, are drawn many at a
    // time, runs of them wholly off the bitmap only move the pen, and any other line costs what
    // LineTo does.
    void LinesThrough(const QPoint* points, std::size_t count);

    // The pixels changed since the last call, or an empty rectangle.
    QRect TakeChanges();

private:
    // Inclusive bounds; empty where left > right or top > bottom. An empty box made by default
    // lies past every side, so that taking min and max with a point's bounds gives the point.
    struct Box {
        std::int64_t left = INT64_MAX;
        std::int64_t top = INT64_MAX;
        std::int64_t right = INT64_MIN;
        std::int64_t bottom = INT64_MIN;

        bool Empty() const { return left > right || top > bottom; }
        Box Intersection(const Box& other) const;
        // The smallest box holding both; an empty box adds nothing.
        Box Union(const Box& other) const;
    };
    Box WholeBitmap() const { return {0, 0, width_ - 1, height_ - 1}; }

    // The bitmap's pixels for one drawing call; taking them detaches the bitmap from any copy.
    QRgb* TakePixels();
    void DrawLine(int x0, int y0, int x, int y);
    void BeginChanges();
    void Mark(const Box& box);
    // Writes the box, clipped to the bitmap, in `color`.
    void Fill(Box box, QRgb color);
    void WritePixels(const Box& box, QRgb color);
    void SlopedLine(int x0, int y0, int x1, int y1);

    QImage bitmap_;
    int width_;
    int height_;
    QRgb* pixels_ = nullptr;  // only during a drawing call
    qsizetype stride_ = 0;
    QRgb pen_;
    QRgb brush_;
    int penX_ = 0;
    int penY_ = 0;
    std::function<void()> changed_;
    bool changing_ = false;
    Box changes_;
};

}  // namespace tk
