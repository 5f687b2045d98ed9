#include "toolkit/Form.h"

#include <utility>

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QWindow>

#include "toolkit/Application.h"
#include "toolkit/AreaFit.h"
#include "toolkit/WindowFrame.h"

namespace tk {

namespace {

// The layouts are in pixels for an 11-pixel "MS Sans Serif". Where that face is missing, faces
// with Arial's widths keep the captions within their designed boxes ("Cartesian" in 65 pixels);
// DejaVu Sans, wider, is the last resort.
QFont DesignedFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

}  // namespace

Form::Form(const QString& name, const QString& caption, const QRect& outerBounds)
    : designedOuterBounds_(outerBounds) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(DesignedFont());
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    // Until the frame is known (on the first show) the client area takes the whole bounds.
    resize(outerBounds.size());
    move(outerBounds.topLeft());
}

void Form::WhenFitted(std::function<void()> show) {
    if (fitted_) {
        OfferFixedSize();
        show();
        return;
    }
    // The latest wish wins: a Hide() while the window manager is asked cancels a Show().
    pendingShow_ = std::move(show);
    if (askingFrame_) {
        return;
    }
    askingFrame_ = true;
    // The window manager measures a native window, so it is made now, still unmapped. The
    // application keeps winId() from making the form's siblings native too (see Initialize).
    winId();
    WindowFrame::Request(windowHandle(), [form = QPointer<Form>(this)](const QMargins& frame) {
        if (form != nullptr) {
            form->Fit(frame);
        }
    });
}

void Form::Fit(const QMargins& frame) {
    fitted_ = true;
    askingFrame_ = false;
    promisedFrame_ = frame;
    PlaceOuter(designedOuterBounds_, frame);
    WindowFrame::Watch(windowHandle(), [form = QPointer<Form>(this)](const QMargins& told) {
        if (form != nullptr) {
            form->FrameTold(told);
        }
    });
    if (const std::function<void()> show = std::exchange(pendingShow_, nullptr)) {
        OfferFixedSize();
        show();
    }
}

void Form::OfferFixedSize() {
    // Told at every show: Qt writes the window's hints anew whenever its flags change.
    if (!resizable_) {
        WindowFrame::OfferFixedSize(windowHandle());
    }
}

void Form::Show() {
    WhenFitted([this] {
        show();
        raise();
        activateWindow();
    });
}

void Form::ShowMaximized() {
    // The bounds a maximized window is restored to are the ones it was mapped with.
    WhenFitted([this] {
        if (!isVisible()) {
            PlaceOuter(RestoredBounds(), Frame());
        }
        showMaximized();
    });
}

QRect Form::RestoredBounds() const {
    // The screen the form was designed on, where there are several.
    const QScreen* designedScreen = QGuiApplication::screenAt(designedOuterBounds_.center());
    const QScreen* screen = designedScreen != nullptr ? designedScreen : this->screen();
    return screen != nullptr ? FitWithin(designedOuterBounds_, screen->availableGeometry())
                             : designedOuterBounds_;
}

void Form::SetResizable(bool resizable) {
    resizable_ = resizable;
    // A maximize box on a window of fixed size would do nothing. The title, the window menu,
    // minimizing and closing stay as every form has them: Qt takes a window's boxes as given once
    // any is named.
    const bool shown = isVisible();
    Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowMaximizeButtonHint) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, resizable);
    setWindowFlags(flags);
    // New flags hide a shown window, as Qt gives a window its boxes when it maps it.
    if (shown) {
        show();
    }
    if (resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Fixed from the start: a window manager draws a window of fixed size with another
        // frame (openbox leaves out the bottom grip), and tells the frame it will draw when the
        // form is first shown. Fit then fixes the client size the frame leaves.
        setFixedSize(size());
    }
}

void Form::PlaceOuter(const QRect& outer, const QMargins& frame) {
    placedBounds_ = outer;
    placedFrame_ = frame;
    const QRect client = outer - frame;
    if (!resizable_) {
        setFixedSize(client.size());
    }
    setGeometry(client);
}

bool Form::ShowsNormal() const {
    // Minimized counts as normal: a minimized form keeps the frame of the state it was minimized
    // from, and mutter 48 calls a window hidden, which Qt reads as minimized, until the frame it
    // draws in a window of its own is up, and tells that frame then, the only time it does.
    return isVisible() &&
           (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == Qt::WindowNoState;
}

void Form::FrameTold(const QMargins& frame) {
    // Only a frame the window manager tells while the form shows in its normal state is the one
    // around its bounds: on restoring, openbox names the normal state before it tells the normal
    // frame, and a frame read then is still the maximized one. The first time the form shows
    // with the frame it was placed for, its bounds are the person's: a frame that changes after
    // that (another theme) leaves them where they are.
    if (!ShowsNormal()) {
        return;
    }
    if (frame == placedFrame_) {
        frameSettled_ = true;
    } else if (!frameSettled_) {
        PlaceOuter(placedBounds_, frame);
    }
}

void Form::SetClientSize(const QSize& size) {
    if (resizable_) {
        resize(size);
    } else {
        setFixedSize(size);
    }
}

void Form::Hide() {
    pendingShow_ = nullptr;
    hide();
}

QMargins Form::Frame() const {
    QWindow* window = windowHandle();
    if (window == nullptr || window->handle() == nullptr) {
        return promisedFrame_;
    }
    const QMargins current = WindowFrame::Current(window);
    return current.isNull() ? promisedFrame_ : current;
}

int Form::Width() const {
    const QMargins frame = Frame();
    return width() + frame.left() + frame.right();
}

int Form::Height() const {
    const QMargins frame = Frame();
    return height() + frame.top() + frame.bottom();
}

void Form::SetWidth(int outerWidth) {
    const QMargins frame = Frame();
    placedBounds_.setWidth(outerWidth);
    placedFrame_ = frame;
    const int clientWidth = outerWidth - frame.left() - frame.right();
    if (clientWidth != width()) {
        SetClientSize({clientWidth, height()});
    }
}

void Form::SetHeight(int outerHeight) {
    const QMargins frame = Frame();
    placedBounds_.setHeight(outerHeight);
    placedFrame_ = frame;
    const int clientHeight = outerHeight - frame.top() - frame.bottom();
    if (clientHeight != height()) {
        SetClientSize({width(), clientHeight});
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnResize();
}

void Form::closeEvent(QCloseEvent* event) {
    // Accepting only hides a window: the form stays alive for the next Show().
    event->accept();
    Application::FormClosed(this);
}

}  // namespace tk
