#include "toolkit/WindowFrame.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLatin1String>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace tk {

namespace {

// Long enough for a busy window manager, short enough that a window does not visibly lag when
// one says it answers and then does not.
constexpr auto kAnswerWait = std::chrono::milliseconds(1000);

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The frame extents the window manager has set on the window, in device pixels.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto cookie = xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<QMargins> margins;
    if (reply != nullptr && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        margins = QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                           static_cast<int>(value[1]), static_cast<int>(value[3]));
    }
    std::free(reply);
    return margins;
}

// _MOTIF_WM_HINTS as window managers read it: which of the functions and decorations fields
// count, and in each the bits of what is offered, or, with its first bit set, of what is not.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    std::uint32_t inputMode = 0;
    std::uint32_t status = 0;
};
constexpr std::uint32_t kMotifFunctions = 1U << 0;
constexpr std::uint32_t kMotifDecorations = 1U << 1;
constexpr std::uint32_t kMotifAllBut = 1U << 0;
// Functions: resize, move, minimize, maximize, close.
constexpr std::uint32_t kMotifResize = 1U << 1;
constexpr std::uint32_t kMotifMaximize = 1U << 4;
constexpr std::uint32_t kMotifEveryFunction = 0x3eU;
// Decorations: border, resize handles, title, menu, minimize box, maximize box.
constexpr std::uint32_t kMotifResizeHandles = 1U << 2;
constexpr std::uint32_t kMotifMaximizeBox = 1U << 6;
constexpr std::uint32_t kMotifEveryDecoration = 0x7eU;

// A window without Motif hints leaves everything to the window manager.
MotifHints ReadMotifHints(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom) {
    const auto cookie = xcb_get_property(connection, 0, window, atom, atom, 0, 5);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    MotifHints hints;
    if (reply != nullptr && reply->type == atom && reply->format == 32 &&
        xcb_get_property_value_length(reply) >= 12) {
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        hints.flags = value[0];
        hints.functions = value[1];
        hints.decorations = value[2];
        if (xcb_get_property_value_length(reply) >= 20) {
            hints.inputMode = value[3];
            hints.status = value[4];
        }
    }
    std::free(reply);
    return hints;
}

// A set of functions or decorations as the bits of what it offers.
std::uint32_t Offered(std::uint32_t set, std::uint32_t every) {
    return (set & kMotifAllBut) != 0 ? every & ~set : set;
}

bool WindowManagerSupports(xcb_connection_t* connection, xcb_atom_t atom) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const auto cookie =
        xcb_get_property(connection, 0, RootOf(connection), supported, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool found = false;
    if (reply != nullptr && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == atom;
        }
    }
    std::free(reply);
    return found;
}

// The windows waiting for the window manager's answer, and what each does with it, and the
// windows whose frame is watched. The answer is _NET_FRAME_EXTENTS set on the window, seen in
// Qt's own event stream, so nothing waits for it; the window manager sets it again whenever it
// frames the window anew (on mapping it, maximizing it, restoring it).
//
// While working out the frame, openbox also sends the window a synthetic ConfigureNotify placing
// it in a frame that is never mapped: at (left, top), at the size the window had then. Qt takes a
// window manager's notice as the truth and would move and resize the form to that stale geometry
// after showing it. Such notices, up to the answer, are dropped; where the wait was given up, up
// to the answer that comes late, or until the window is mapped, after which the window manager's
// notices are of the frame it has.
class FrameAnswers : public QAbstractNativeEventFilter {
public:
    static FrameAnswers& Installed() {
        static FrameAnswers answers;
        static QPointer<QCoreApplication> installedOn;
        if (installedOn != QCoreApplication::instance()) {
            installedOn = QCoreApplication::instance();
            installedOn->installNativeEventFilter(&answers);
        }
        return answers;
    }

    void Await(QWindow* window, xcb_atom_t answer, WindowFrame::Answered answered) {
        answer_ = answer;
        const auto id = static_cast<xcb_window_t>(window->winId());
        awaiting_[id] = Waiting{window, std::move(answered)};
        // A window manager that says it answers and does not gets what Qt knows of the frame.
        QTimer::singleShot(kAnswerWait, window, [this, id] { GiveUp(id); });
    }

    void Watch(QWindow* window, xcb_atom_t answer, WindowFrame::Answered changed) {
        answer_ = answer;
        watched_[static_cast<xcb_window_t>(window->winId())] = Waiting{window, std::move(changed)};
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if ((awaiting_.empty() && watched_.empty()) || eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const bool synthetic = (event->response_type & 0x80) != 0;
        switch (event->response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
                return synthetic &&
                       awaiting_.contains(
                           reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
            case XCB_MAP_NOTIFY: {
                const auto found =
                    awaiting_.find(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
                if (found != awaiting_.end() && found->second.answered == nullptr) {
                    awaiting_.erase(found);
                }
                return false;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (property->atom == answer_) {
                    // Answered from the event loop, not from inside Qt's event dispatch.
                    Schedule(awaiting_, property->window, &FrameAnswers::Deliver);
                    Schedule(watched_, property->window, &FrameAnswers::Tell);
                }
                return false;
            }
            default:
                return false;
        }
    }

private:
    struct Waiting {
        QPointer<QWindow> window;
        // Empty once called, for a window whose wait was given up.
        WindowFrame::Answered answered;
    };

    void Schedule(std::map<xcb_window_t, Waiting>& windows, xcb_window_t id,
                  void (FrameAnswers::*then)(xcb_window_t)) {
        const auto found = windows.find(id);
        if (found == windows.end()) {
            return;
        }
        if (found->second.window == nullptr) {
            windows.erase(found);  // gone, and its timer with it
        } else {
            QTimer::singleShot(0, found->second.window, [this, id, then] { (this->*then)(id); });
        }
    }

    // The answer, or the late answer to a wait given up.
    void Deliver(xcb_window_t id) {
        const auto found = awaiting_.find(id);
        if (found == awaiting_.end()) {
            return;  // answered already
        }
        Waiting waiting = std::move(found->second);
        awaiting_.erase(found);
        if (waiting.window != nullptr && waiting.answered != nullptr) {
            waiting.answered(WindowFrame::Current(waiting.window));
        }
    }

    // The window is answered with what Qt knows, and still waits for the window manager.
    void GiveUp(xcb_window_t id) {
        const auto found = awaiting_.find(id);
        if (found == awaiting_.end() || found->second.answered == nullptr) {
            return;
        }
        const WindowFrame::Answered answered = std::exchange(found->second.answered, nullptr);
        if (QWindow* window = found->second.window) {
            answered(WindowFrame::Current(window));
        }
    }

    void Tell(xcb_window_t id) {
        const auto found = watched_.find(id);
        if (found == watched_.end()) {
            return;
        }
        if (QWindow* window = found->second.window) {
            // A copy: the call may watch the window anew.
            const WindowFrame::Answered changed = found->second.answered;
            changed(WindowFrame::Current(window));
        } else {
            watched_.erase(found);
        }
    }

    xcb_atom_t answer_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, Waiting> awaiting_;
    std::map<xcb_window_t, Waiting> watched_;
};

}  // namespace

void WindowFrame::Request(QWindow* window, Answered answered) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        answered(window->frameMargins());
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (const std::optional<QMargins> known = FrameExtents(connection, id)) {
        answered(WindowFrame::ToLogical(*known, window));
        return;
    }
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!WindowManagerSupports(connection, request)) {
        answered(window->frameMargins());
        return;
    }
    FrameAnswers::Installed().Await(window, Atom(connection, "_NET_FRAME_EXTENTS"),
                                    std::move(answered));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void WindowFrame::OfferFixedSize(QWindow* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window->handle() == nullptr) {
        return;
    }
    // Qt offers resizing in the Motif hints of every framed window, and its flags only take the
    // maximize box away.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t motifHints = Atom(connection, "_MOTIF_WM_HINTS");
    MotifHints hints = ReadMotifHints(connection, id, motifHints);
    // Hints that leave the functions to the window manager offer them all; resizing and
    // maximizing go.
    const std::uint32_t functions = (hints.flags & kMotifFunctions) != 0
                                        ? Offered(hints.functions, kMotifEveryFunction)
                                        : kMotifEveryFunction;
    hints.flags |= kMotifFunctions;
    hints.functions = functions & ~(kMotifResize | kMotifMaximize);
    if ((hints.flags & kMotifDecorations) != 0) {
        hints.decorations = Offered(hints.decorations, kMotifEveryDecoration) &
                            ~(kMotifResizeHandles | kMotifMaximizeBox);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32,
                        sizeof(hints) / 4, &hints);
    xcb_flush(connection);
}

void WindowFrame::Watch(QWindow* window, Answered changed) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window->handle() == nullptr) {
        return;
    }
    FrameAnswers::Installed().Watch(window, Atom(connection, "_NET_FRAME_EXTENTS"),
                                    std::move(changed));
}

QMargins WindowFrame::Current(QWindow* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection != nullptr && window->handle() != nullptr) {
        if (const std::optional<QMargins> extents =
                FrameExtents(connection, static_cast<xcb_window_t>(window->winId()))) {
            return WindowFrame::ToLogical(*extents, window);
        }
    }
    return window->frameMargins();
}

}  // namespace tk
