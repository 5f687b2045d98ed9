#pragma once

#include <functional>

#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include "toolkit/Event.h"

class QCloseEvent;
class QResizeEvent;
class QSize;

namespace tk {

// A top-level window of the program. It opens with its designed caption, outer position and
// outer size, on the button-face background, in the font the layouts were designed for ("MS Sans
// Serif" 8 pt, 11 pixels high, or a sans-serif face where that is missing). Its children are
// placed in pixels from its client area's top-left corner. Closing it with its close box hides
// it; the form itself lives until the application ends.
//
// Outer means frame included: the window manager's title bar and borders are asked for before
// the form is first shown, so the first show already has the designed outer size, and a form
// shown maximized returns to its designed outer bounds when restored, as far as they fit the
// screen's available area (see ShowMaximized). Where the window manager is asked (X11), the first
// show comes from the event loop once it has answered, or once the form has waited long enough.
// A frame told after the form was placed (an answer that came after that wait, or a window
// manager that frames it only on mapping it) places it again at the outer bounds it was given,
// when it shows in its normal state with that frame, until it has shown there once with the
// frame it was placed for.
class Form : public QWidget {
    Q_OBJECT

public:
    Form(const QString& name, const QString& caption, const QRect& outerBounds);

    void Show();
    // Restored, the form takes its designed outer bounds where they fit the available area of
    // its screen, and is otherwise moved, then shrunk, into it: a window restored with its title
    // bar or close box off the screen could not be moved back or closed.
    void ShowMaximized();
    void Hide();

    // A form that is not resizable tells the window manager that its outer size is fixed
    // (minimum and maximum size alike, once the frame is known), so that it offers neither
    // resizing nor maximizing. Forms are resizable until told otherwise.
    void SetResizable(bool resizable);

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
    // Where the window manager reads more than the size limits, tells it that the size of a form
    // that is not resizable is fixed.
    void OfferFixedSize();
    // Sets the client area's bounds for the outer bounds within the frame, or its size, and keeps
    // the size fixed there when the form is not resizable.
    void PlaceOuter(const QRect& outer, const QMargins& frame);
    void SetClientSize(const QSize& size);
    QRect RestoredBounds() const;
    // A frame the window manager told after the form was placed: a late answer to the first
    // show's question, or the frame of a window it has just framed.
    void FrameTold(const QMargins& frame);
    // Shown, and neither maximized nor full screen: in the state whose frame is around its
    // bounds.
    bool ShowsNormal() const;

    QRect designedOuterBounds_;
    bool fitted_ = false;
    bool askingFrame_ = false;
    bool resizable_ = true;
    std::function<void()> pendingShow_;
    // What the window manager said it will put around the form, for platforms where the window
    // itself does not tell until it is mapped.
    QMargins promisedFrame_;
    // Where the program last put the form, frame included, and the frame it counted on then.
    QRect placedBounds_;
    QMargins placedFrame_;
    // Whether the window manager has told, while the form showed in its normal state, the frame
    // it was placed for.
    bool frameSettled_ = false;
};

}  // namespace tk
