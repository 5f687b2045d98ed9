/*
 * Keeps one handler per event: assigning replaces the former one, and an empty function clears it.
 */
#include "toolkit/Event.h"

#include <utility>

#include "toolkit/Application.h"

namespace tk {

Event& Event::operator=(Handler handler) {
    handler_ = std::move(handler);
    return *this;
}

void Event::operator()() const {
    if (handler_) {
        Application::CallHandler(handler_);
    }
}

}  // namespace tk
