#include "walk/internal/PageMove.h"

#include <cstddef>

namespace walk::internal {

bool MovePages(void* from, std::size_t bytes, void* to) {
    return MovePagesByCopying(from, bytes, to);
}

// The copy writes every byte of the fresh mapping's front, pages given back included.
std::size_t NewBytesOfMove(std::size_t /*held*/, std::size_t to) {
    return to;
}

// The advice to drop pages may keep them as they were here, so nothing is given back.
bool DropPages(void* /*data*/, std::size_t /*bytes*/) {
    return false;
}

void AdviseHugePages(void* /*data*/, std::size_t /*bytes*/) {}

}  // namespace walk::internal
