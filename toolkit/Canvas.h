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
// Image learns that it has to repaint, once per batch rather than once per line. The canvas looks
// up the bitmap's pixels afresh for every drawing call (or Polyline), and so never writes into
// a copy of Bitmap() taken in between: the copy keeps the pixels it was taken with.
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

    // Many lines in a row from the pen, as LineTo draws them, with the bitmap's pixels looked up
    // once for all of them. The pixel pointer lives only as long as the polyline: while one
    // exists, draw only through it and take no copy of Bitmap(); a copy taken at any other time
    // keeps its pixels.
    class Polyline {
    public:
        explicit Polyline(Canvas& canvas);
        ~Polyline() { canvas_.pixels_ = nullptr; }
        Polyline(const Polyline&) = delete;
        Polyline& operator=(const Polyline&) = delete;

        void MoveTo(int x, int y) { canvas_.MoveTo(x, y); }
        void LineTo(int x, int y) {
            Canvas& c = canvas_;
            const int x0 = c.penX_;
            const int y0 = c.penY_;
            c.penX_ = x;
            c.penY_ = y;
            // A walk draws hundreds of thousands of short axis-aligned lines, almost all of them
            // on the bitmap after a clear has marked all of it changed: those need neither
            // clipping nor marking, only their pixels, and are drawn here without a call or a
            // branch on the direction, which the processor could not predict.
            const std::int64_t dx = std::int64_t{x} - x0;
            const std::int64_t dy = std::int64_t{y} - y0;
            if (c.wholeBitmapChanged_ & ((dx == 0) | (dy == 0)) & c.OnBitmap(x0, y0) &
                c.OnBitmap(x, y)) {
                const std::int64_t sum = dx + dy;  // one of the two is zero
                const std::int64_t length = (sum ^ (sum >> 63)) - (sum >> 63);
                const qsizetype advance = (dx > 0) - (dx < 0) + ((dy > 0) - (dy < 0)) * stride_;
                QRgb* pixel = pixels_ + y0 * stride_ + x0;
                const QRgb pen = c.pen_;
                for (std::int64_t n = 0; n < length; ++n, pixel += advance) {
                    *pixel = pen;
                }
                return;
            }
            c.DrawLine(x0, y0, x, y);
        }

    private:
        Canvas& canvas_;
        QRgb* pixels_;
        qsizetype stride_;
    };

    // The pixels changed since the last call, or an empty rectangle.
    QRect TakeChanges();

private:
    bool OnBitmap(int x, int y) const {
        return (static_cast<unsigned>(x) < static_cast<unsigned>(width_)) &
               (static_cast<unsigned>(y) < static_cast<unsigned>(height_));
    }
    // The bitmap's pixels for one drawing call; taking them detaches the bitmap from any copy.
    void TakePixels();
    void DrawLine(int x0, int y0, int x, int y);
    void BeginChanges();
    void Mark(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // Inclusive bounds, clipped to the bitmap.
    void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              QRgb color);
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
    std::int64_t changedLeft_ = 0;
    std::int64_t changedTop_ = 0;
    std::int64_t changedRight_ = -1;
    std::int64_t changedBottom_ = -1;
};

}  // namespace tk
