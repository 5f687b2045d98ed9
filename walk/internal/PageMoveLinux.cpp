#include "walk/internal/PageMove.h"

#include <sys/mman.h>

#include <cstddef>

namespace walk::internal {

bool MovePages(void* from, std::size_t bytes, void* to) {
    return mremap(from, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
}

// Pages given back are moved with the rest and stay given back, so moving them takes nothing.
std::size_t NewBytesOfMove(std::size_t held, std::size_t to) {
    return to - held;
}

// Linux drops a private anonymous mapping's pages on MADV_DONTNEED and hands out zero pages on
// the next touch, in the same mapping.
bool DropPages(void* data, std::size_t bytes) {
    return madvise(data, bytes, MADV_DONTNEED) == 0;
}

void AdviseHugePages(void* data, std::size_t bytes) {
    madvise(data, bytes, MADV_HUGEPAGE);
}

}  // namespace walk::internal
