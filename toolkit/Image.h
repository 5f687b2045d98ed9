#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QWidget>

#include "toolkit/Dock.h"

class QPaintEvent;

namespace tk {

class Canvas;

// A picture control. It shows its canvas's bitmap unscaled at its top-left corner; where there is
// no bitmap, the parent shows through. The bitmap comes into being on the first call of Canvas(),
// with the control's size at that moment, and keeps that size when the control is resized later.
// What is drawn reaches the screen once the event loop runs again, in a single repaint of the
// changed rectangle. The bitmap is in logical pixels: on a screen scaled by a whole factor, each
// of its pixels is shown as a solid block of device pixels.
class Image : public QWidget {
    Q_OBJECT

public:
    Image(QWidget* parent, const QString& name, Dock dock);
    ~Image() override;

    tk::Canvas& Canvas();

    // The control's current size, which need not be the bitmap's.
    int Width() const { return width(); }
    int Height() const { return height(); }
    // A null image until Canvas() is first called.
    const QImage& Bitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RepaintChanges();

    std::unique_ptr<tk::Canvas> canvas_;
};

}  // namespace tk
