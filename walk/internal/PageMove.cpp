/*
 * Copies a mapping's bytes before unmapping it, since the copy still reads the source.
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

}  // namespace walk::internal
