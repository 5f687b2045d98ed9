/*
 * Builds a memory policy on a constant reading.
 */
#include "support/PlentyOfMemory.h"

#include <cstdint>
#include <optional>

namespace walk::testing {

MemoryPolicy PlentyOfMemory() {
    // Widened before the shift, since 2^36 overflows a 32-bit int.
    return MemoryPolicy([]() -> std::optional<std::uint64_t> { return std::uint64_t{64} << 30; });
}

}  // namespace walk::testing
