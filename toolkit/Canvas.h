#pragma once

#include <cstdint>
#include <functional>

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
// Image learns that it has to repaint, once per batch rather than once per line.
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
    void MoveTo(int x, int y);
    // A one-pixel line from the pen to (x, y), without the pixel at (x, y), which is where the
    // next line starts; the pen moves to (x, y).
    void LineTo(int x, int y);

    // The pixels changed since the last call, or an empty rectangle.
    QRect TakeChanges();

private:
    void BeginChanges();
    void Mark(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // Inclusive bounds, clipped to the bitmap.
    void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              QRgb color);
    void SlopedLine(int x0, int y0, int x1, int y1);

    QImage bitmap_;
    int width_;
    int height_;
    QRgb* pixels_ = nullptr;
    qsizetype stride_ = 0;
    QRgb pen_;
    QRgb brush_;
    int penX_ = 0;
    int penY_ = 0;
    std::function<void()> changed_;
    bool changing_ = false;
    std::int64_t changedLeft_ = 0;
    std::int64_t changedTop_ = 0;
    std::int64_t changedRight_ = -1;
    std::int64_t changedBottom_ = -1;
};

}  // namespace tk
