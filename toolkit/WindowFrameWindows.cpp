#include <QWindow>

#include "toolkit/WindowFrame.h"

namespace tk {

// Windows draws the frame itself, and Qt knows it from the window's style as soon as the native
// window exists, before it is shown: there is no one to ask and nothing to wait for.
void WindowFrame::Request(QWindow* window, Answered answered) {
    answered(window->frameMargins());
}

QMargins WindowFrame::Current(QWindow* window) {
    return window->frameMargins();
}

}  // namespace tk
