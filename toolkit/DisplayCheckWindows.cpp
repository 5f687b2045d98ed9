#include "toolkit/DisplayCheck.h"

namespace tk {

// A Windows program always has the desktop of the session it runs in to show its windows on.
std::optional<std::string> WhyNoSystemDisplay() {
    return std::nullopt;
}

}  // namespace tk
