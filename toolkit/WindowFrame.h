#pragma once

#include <functional>

#include <QMargins>

class QWindow;

namespace tk {

// The frame around a top-level window: title bar and borders, in the window's logical pixels. On
// X11 a reparenting window manager draws it, and Qt learns it only once the window is mapped and
// reparented; a form that must open at a designed outer size needs it before that. On Windows the
// system draws it, and it is known from the window's style (WindowFrameWindows.cpp).
class WindowFrame {
public:
    using Answered = std::function<void(const QMargins&)>;

    // Asks the window manager what frame it will give `window`, which has a native window but is
    // not shown yet, and calls `answered` with it. On X11 this is the EWMH request for
    // _NET_FRAME_EXTENTS, answered from the event loop once the window manager has set it, or
    // after a moment with what Qt knows; nothing waits meanwhile. Where there is nothing to ask
    // (Windows, another platform, a frame already known, a window manager that does not take the
    // request), `answered` is called at once with what is known (no frame offscreen).
    // `answered` is not called if the window goes first.
    static void Request(QWindow* window, Answered answered);

    // Calls `changed` with the window's frame whenever the window manager tells it anew, for as
    // long as the window lives: on X11 when it sets _NET_FRAME_EXTENTS, as it does on framing the
    // window (which may come after an answer given up on) and when the frame changes (maximized,
    // restored). Where the system draws the frame (Windows) it is never late, and `changed` is
    // not called. A second call for the same window replaces the first.
    static void Watch(QWindow* window, Answered changed);

    // The frame the window has now: what the window manager last set on it, else what Qt knows.
    static QMargins Current(QWindow* window);

    // Tells the window manager that `window`, which has a native window, has a fixed size, before
    // it is shown: on X11 its Motif hints, which window managers read beside the size limits, then
    // offer neither resizing nor maximizing, and moving, minimizing and closing as Qt's window
    // flags have them. Elsewhere the window's flags and size limits are all the system reads.
    static void OfferFixedSize(QWindow* window);

    // A frame the system gives in device pixels, in the window's logical pixels.
    static QMargins ToLogical(const QMargins& device, const QWindow* window);
};

}  // namespace tk
