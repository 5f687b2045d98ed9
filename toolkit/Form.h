#pragma once

#include <functional>

#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include "toolkit/Event.h"

namespace tk {

// A top-level window of the program. It opens with its designed caption, outer position and
// outer size, on the button-face background, in the font the layouts were designed for ("MS Sans
// Serif" 8 pt, 11 pixels high, or a sans-serif face where that is missing). Its children are
// placed in pixels from its client area's top-left corner. Closing it with its close box hides
// it; the form itself lives until the application ends.
//
// Outer means frame included: the window manager's title bar and borders are asked for before
// the form is first shown, so the first show already has the designed outer size, and a form
// shown maximized returns to its designed outer bounds when restored. Where the window manager
// is asked (X11), the first show comes from the event loop once it has answered.
class Form : public QWidget {
    Q_OBJECT

public:
    Form(const QString& name, const QString& caption, const QRect& outerBounds);

    void Show();
    void ShowMaximized();
    void Hide();

    // Outer size, frame included.
    int Width() const;
    int Height() const;
    void SetWidth(int outerWidth);
    void SetHeight(int outerHeight);

    // Whenever the form's size changes.
    Event OnResize;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMargins Frame() const;
    // Calls `show` once the form has its designed bounds, which the first time waits for the
    // window manager's frame without holding the event loop.
    void WhenFitted(std::function<void()> show);
    void Fit(const QMargins& frame);

    QRect designedOuterBounds_;
    bool fitted_ = false;
    bool askingFrame_ = false;
    std::function<void()> pendingShow_;
    // What the window manager said it will put around the form, for platforms where the window
    // itself does not tell until it is mapped.
    QMargins promisedFrame_;
};

}  // namespace tk
