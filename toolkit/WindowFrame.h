#pragma once

#include <QMargins>

class QWindow;

namespace tk {

// The frame a reparenting window manager puts around a top-level window: title bar and borders,
// in the window's logical pixels. Qt learns it only once the window is mapped and reparented;
// a form that must open at a designed outer size needs it before that.
class WindowFrame {
public:
    // Asks the window manager what frame it will give `window`, which has a native window but is
    // not shown yet, and waits a moment for the answer. On X11 this is the EWMH request for
    // _NET_FRAME_EXTENTS; elsewhere, and where the window manager does not answer, what Qt
    // knows of the frame (none on the offscreen platform).
    static QMargins Request(QWindow* window);

    // The frame the window has now: what the window manager last set on it, else what Qt knows.
    static QMargins Current(QWindow* window);
};

}  // namespace tk
