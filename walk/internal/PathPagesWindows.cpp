#include <windows.h>

#include <cstdint>

#include "walk/Points.h"
#include "walk/internal/PathPages.h"

namespace walk::internal {
namespace {

constexpr std::size_t kPageBytes = 4096;

// The largest path a run makes: 2^32 two-dimensional points, as the point count is 32 bits. Its
// address space is reserved whole on the first growth, which costs no memory, and pages are
// committed as the path grows, so the path never moves and growing never copies. Large pages
// need a privilege no ordinary user holds, so Windows paths do without them.
constexpr std::size_t kLargestPathBytes = (std::size_t{1} << 32) * sizeof(T2DP);

std::size_t RoundUp(std::size_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
}

}  // namespace

bool RoundPathBytes(std::size_t bytes, std::size_t& rounded) {
    if (bytes > kLargestPathBytes) {
        return false;
    }
    rounded = RoundUp(bytes, kPageBytes);
    return true;
}

std::size_t NewBytesOfGrowth(std::size_t held, std::size_t to) {
    return to - held;
}

// Pages decommitted after a smaller walk are committed again with the new ones.
void* GrowPathPages(void* data, std::size_t /*bytes*/, std::size_t held, std::size_t rounded) {
    const bool reserved = data == nullptr;
    if (reserved) {
        data = VirtualAlloc(nullptr, kLargestPathBytes, MEM_RESERVE, PAGE_NOACCESS);
        if (data == nullptr) {
            return nullptr;
        }
    }
    // The commit fails at once when the system cannot back the pages, so a failed growth
    // leaves the committed part as it was.
    if (!TakeBackPathPages(data, held, rounded)) {
        if (reserved) {
            VirtualFree(data, 0, MEM_RELEASE);
        }
        return nullptr;
    }
    return data;
}

void ReleasePathPages(void* data, std::size_t /*bytes*/) {
    VirtualFree(data, 0, MEM_RELEASE);
}

std::size_t HeldPathBytes(std::size_t keep, std::size_t bytes) {
    const std::size_t held = RoundUp(keep, kPageBytes);
    return held < bytes ? held : bytes;
}

// Decommitted, the pages stay reserved: the path keeps its address and its size. A size of
// zero would decommit the whole reservation, so an empty range is left alone.
bool GiveBackPathPages(void* data, std::size_t from, std::size_t to) {
    return from == to || VirtualFree(static_cast<char*>(data) + from, to - from, MEM_DECOMMIT) != 0;
}

bool TakeBackPathPages(void* data, std::size_t from, std::size_t to) {
    return from == to || VirtualAlloc(static_cast<char*>(data) + from, to - from, MEM_COMMIT,
                                      PAGE_READWRITE) != nullptr;
}

}  // namespace walk::internal
