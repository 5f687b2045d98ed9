#pragma once

namespace tk {

// The busy cursor over every window of the program for as long as the object lives: a handler
// that holds the event loop (a run) declares one, and the cursor comes back however the handler
// ends, an exception included. Nested ones stack.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace tk
