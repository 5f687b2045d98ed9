/*
 * Steps through the range region by region with VirtualQuery and adds up the committed bytes; a
 * failed query ends the count with the sum so far.
 */
#include "HeldPages.h"

#include <windows.h>

namespace walk::testing {

std::size_t HeldBytes(const void* data, std::size_t bytes) {
    const char* const start = static_cast<const char*>(data);
    const char* const end = start + bytes;
    std::size_t held = 0;
    for (const char* at = start; at < end;) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(at, &region, sizeof region) == 0) {
            break;
        }
        const char* const regionEnd =
            static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        // A region can run past the range, so only its part before the end counts.
        const char* const stop = regionEnd < end ? regionEnd : end;
        if (region.State == MEM_COMMIT) {
            held += static_cast<std::size_t>(stop - at);
        }
        at = stop;
    }
    return held;
}

}  // namespace walk::testing
