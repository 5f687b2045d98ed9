#pragma once

#include <functional>

namespace tk {

// One event of a control (OnClick, OnMouseUp, OnResize): the form assigns a handler, the control
// fires it. Firing goes through Application::CallHandler, so an exception thrown by a handler is
// shown to the user and never unwinds into Qt. Firing an event with no handler does nothing.
class Event {
public:
    using Handler = std::function<void()>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator=(Handler handler);
    explicit operator bool() const { return static_cast<bool>(handler_); }

    void operator()() const;

private:
    Handler handler_;
};

}  // namespace tk
