/*
 * Empties one mapping into the front of another, by copy or by remapping.
 */
#include "walk/internal/PageMove.h"

#include <sys/mman.h>

#include <cstring>

namespace walk::internal {

bool MovePagesByCopying(void* from, std::size_t bytes, void* to) {
    std::memcpy(to, from, bytes);
    munmap(from, bytes);
    return true;
}

#if WALK_MOVES_PAGES
bool MovePagesByRemapping(void* from, std::size_t bytes, void* to) {
    // MREMAP_FIXED replaces the pages already mapped at `to`.
    return mremap(from, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
}
#endif

}  // namespace walk::internal
