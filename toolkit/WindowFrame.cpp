#include "toolkit/WindowFrame.h"

#include <QWindow>
#include <QtGlobal>
#include <QtMath>

namespace tk {

// Scaled, a frame of odd device pixels has no whole logical size. Rounding each axis's total
// rather than each side keeps the outer size within one device pixel of the designed one.
QMargins WindowFrame::ToLogical(const QMargins& device, const QWindow* window) {
    const qreal ratio = window->devicePixelRatio();
    const int left = qFloor(device.left() / ratio);
    const int top = qFloor(device.top() / ratio);
    return QMargins(left, top, qRound((device.left() + device.right()) / ratio) - left,
                    qRound((device.top() + device.bottom()) / ratio) - top);
}

}  // namespace tk
