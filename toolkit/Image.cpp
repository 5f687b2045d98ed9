/*
 * Shows a bitmap that is drawn on through a canvas made on demand. The canvas's callback queues
 * RepaintChanges, which takes the changed rectangle and schedules an update; paintEvent then
 * copies the exposed part of the bitmap.
 */
#include "toolkit/Image.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>

#include "toolkit/Canvas.h"
#include "toolkit/DockLayout.h"

namespace tk {

Image::Image(QWidget* parent, const QString& name, Dock dock) : QWidget(parent) {
    setObjectName(name);
    DockLayout::Attach(this, dock);
}

// Defined here, where Canvas is a complete type, as unique_ptr needs to delete it.
Image::~Image() = default;

tk::Canvas& Image::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<tk::Canvas>(size(), [this] {
            QMetaObject::invokeMethod(this, &Image::RepaintChanges, Qt::QueuedConnection);
        });
    }
    return *canvas_;
}

const QImage& Image::Bitmap() const {
    // Static, since the caller gets a reference that must outlive this call.
    static const QImage none;
    return canvas_ ? canvas_->Bitmap() : none;
}

void Image::RepaintChanges() {
    const QRect changed = canvas_->TakeChanges();
    if (!changed.isEmpty()) {
        update(changed);
    }
}

void Image::paintEvent(QPaintEvent* event) {
    if (!canvas_) {
        return;
    }
    // The control may have grown past its bitmap, so only their overlap is drawn.
    const QRect area = event->rect() & canvas_->Bitmap().rect();
    if (area.isEmpty()) {
        return;
    }
    QPainter painter(this);
    // On a high-density screen each bitmap pixel covers a block of device pixels; smoothing
    // would blur the one-pixel lines into grey.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area.topLeft(), canvas_->Bitmap(), area);
}

}  // namespace tk
