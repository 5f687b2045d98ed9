// Preloaded into the program by the checks that compare its plot across starts: a run seeds its
// walk from time(), in seconds, so with this clock stopped at RANDOMWALK_STOPPED_CLOCK every run
// of every start draws the same walk. Nothing else of the clock changes: Qt's timers and the
// display's timestamps go on as usual.
#include <cstdlib>
#include <ctime>

extern "C" std::time_t time(std::time_t* out) noexcept {
    const char* stoppedAt = std::getenv("RANDOMWALK_STOPPED_CLOCK");
    const std::time_t now = stoppedAt != nullptr ? std::strtoll(stoppedAt, nullptr, 10) : 0;
    if (out != nullptr) {
        *out = now;
    }
    return now;
}
