#include <algorithm>
#include <cstdint>
#include <optional>

#include "walk/internal/SystemMemory.h"

namespace walk::internal {

// Swap is left out on Windows too: the physical memory is the reading, as MemAvailable is on
// Linux. The job's limits count committed memory, which a path's pages are once it grows.
std::uint64_t WindowsAvailableMemory(const WindowsMemoryReading& reading) {
    const auto left = [](std::uint64_t limit, std::uint64_t used) {
        return limit > used ? limit - used : 0;
    };
    std::uint64_t room = reading.availablePhysical;
    if (reading.jobLimit) {
        room = std::min(room, left(*reading.jobLimit, reading.jobCommitted));
    }
    if (reading.processLimit) {
        room = std::min(room, left(*reading.processLimit, reading.processCommitted));
    }
    return room;
}

}  // namespace walk::internal
