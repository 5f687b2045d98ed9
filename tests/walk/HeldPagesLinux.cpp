/*
 * Asks mincore for one status byte per page and adds a whole page for each resident one; a failed
 * call gives 0.
 */
#include "HeldPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace walk::testing {

std::size_t HeldBytes(const void* data, std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounded up: with 4096-byte pages, 4097 bytes need two entries.
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(data), bytes, resident.data()) != 0) {
        return 0;
    }
    std::size_t held = 0;
    for (const unsigned char flags : resident) {
        if ((flags & 1) != 0) {
            held += page;
        }
    }
    return held;
}

}  // namespace walk::testing
