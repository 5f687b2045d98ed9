#include <windows.h>

#include <QGuiApplication>
#include <QWindow>

#include "toolkit/WindowFrame.h"

namespace tk {

namespace {

// The frame as Windows itself has it: the window's rectangle around its client area, as soon as
// the native window exists, before it is shown. Qt's own frameMargins() leave out the borders
// Windows 10 and later draw invisible, but a window's outer size, the one a form is designed
// at, is the whole rectangle the system moves and sizes, borders and all.
QMargins SystemFrame(QWindow* window) {
    // Only Qt's own Windows platform has system windows behind its windows. The offscreen one, as
    // the tests run, gives its windows numbers of its own, which the system takes for the handles
    // of unrelated windows.
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        return window->frameMargins();
    }
    const auto handle = reinterpret_cast<HWND>(window->winId());
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) ||
        !ClientToScreen(handle, &origin)) {
        return window->frameMargins();
    }
    const QMargins device(origin.x - outer.left, origin.y - outer.top,
                          outer.right - (origin.x + client.right),
                          outer.bottom - (origin.y + client.bottom));
    return WindowFrame::ToLogical(device, window);
}

}  // namespace

// Windows draws the frame itself and knows it from the window's style: there is no one to ask
// and nothing to wait for.
void WindowFrame::Request(QWindow* window, Answered answered) {
    answered(SystemFrame(window));
}

QMargins WindowFrame::Current(QWindow* window) {
    return SystemFrame(window);
}

// The frame follows the window's style, known before the window is shown: it never comes late.
void WindowFrame::Watch(QWindow* /*window*/, Answered /*changed*/) {}

// Windows draws the boxes the window's flags ask for: there is no one else to tell.
void WindowFrame::OfferFixedSize(QWindow* /*window*/) {}

}  // namespace tk
