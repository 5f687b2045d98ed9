#include "toolkit/WindowFrame.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <thread>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QtMath>

#include <xcb/xcb.h>

namespace tk {

namespace {

// Long enough for a busy window manager, short enough that start-up does not visibly hang when
// one says it answers and then does not.
constexpr auto kAnswerWait = std::chrono::milliseconds(1000);
constexpr auto kPoll = std::chrono::milliseconds(2);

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

// While working out the frame it will give a window that asked, openbox sends that window a
// synthetic ConfigureNotify placing it in a frame that is never mapped: at (left, top), at the
// size the window had then. Qt takes a window manager's notice as the truth, but reads it only
// after the window is shown, and would then move and resize the dialog to that stale geometry.
// Such notices for a window, up to the answer (_NET_FRAME_EXTENTS set on it), are dropped; the
// window's map, which comes after them, ends the wait as well.
class FrameAnswerFilter : public QAbstractNativeEventFilter {
public:
    static FrameAnswerFilter& Installed() {
        static FrameAnswerFilter filter;
        static QPointer<QCoreApplication> installedOn;
        if (installedOn != QCoreApplication::instance()) {
            installedOn = QCoreApplication::instance();
            installedOn->installNativeEventFilter(&filter);
        }
        return filter;
    }

    void Expect(xcb_window_t window, xcb_atom_t answer) {
        answer_ = answer;
        awaiting_.insert(window);
    }

    // The answer never came: later notices are the window manager's real ones.
    void Forget(xcb_window_t window) { awaiting_.erase(window); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (awaiting_.empty() || eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const bool synthetic = (event->response_type & 0x80) != 0;
        switch (event->response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
                return synthetic &&
                       awaiting_.contains(
                           reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
            case XCB_PROPERTY_NOTIFY: {
                const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (property->atom == answer_) {
                    awaiting_.erase(property->window);
                }
                return false;
            }
            case XCB_MAP_NOTIFY:
                awaiting_.erase(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
                return false;
            default:
                return false;
        }
    }

private:
    xcb_atom_t answer_ = XCB_ATOM_NONE;
    std::set<xcb_window_t> awaiting_;
};

// Scaled, a frame of odd device pixels has no whole logical size. Rounding each axis's total
// rather than each side keeps the outer size within one device pixel of the designed one.
QMargins ToLogical(const QMargins& device, const QWindow* window) {
    const qreal ratio = window->devicePixelRatio();
    const int left = qFloor(device.left() / ratio);
    const int top = qFloor(device.top() / ratio);
    return QMargins(left, top, qRound((device.left() + device.right()) / ratio) - left,
                    qRound((device.top() + device.bottom()) / ratio) - top);
}

}  // namespace

QMargins WindowFrame::Request(QWindow* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return window->frameMargins();
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (const std::optional<QMargins> known = FrameExtents(connection, id)) {
        return ToLogical(*known, window);
    }
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!WindowManagerSupports(connection, request)) {
        return window->frameMargins();
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    FrameAnswerFilter& filter = FrameAnswerFilter::Installed();
    filter.Expect(id, Atom(connection, "_NET_FRAME_EXTENTS"));
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The answer is a property on the window; polling it keeps Qt's own event queue untouched.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::optional<QMargins> answer = FrameExtents(connection, id)) {
            return ToLogical(*answer, window);
        }
        std::this_thread::sleep_for(kPoll);
    }
    filter.Forget(id);
    return window->frameMargins();
}

QMargins WindowFrame::Current(QWindow* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection != nullptr && window->handle() != nullptr) {
        if (const std::optional<QMargins> extents =
                FrameExtents(connection, static_cast<xcb_window_t>(window->winId()))) {
            return ToLogical(*extents, window);
        }
    }
    return window->frameMargins();
}

}  // namespace tk
