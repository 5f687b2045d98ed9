#pragma once

#include <cstddef>

// Moving a path's pages to the front of a larger fresh mapping when the path grows. Linux moves
// the pages themselves (mremap), so the path is never held twice and nothing is copied; elsewhere
// the bytes are copied and the old mapping released, which holds both for the moment of the copy.
// Either way the new mapping starts with the old contents and the old mapping is gone.
#if defined(__linux__)
#define WALK_MOVES_PAGES 1
#else
#define WALK_MOVES_PAGES 0
#endif

namespace walk::internal {

// `from` and `to` are page-aligned mappings of their own, `to` at least `bytes` long. False, with
// both mappings as they were, when the pages cannot be moved.
bool MovePagesByCopying(void* from, std::size_t bytes, void* to);
#if WALK_MOVES_PAGES
bool MovePagesByRemapping(void* from, std::size_t bytes, void* to);
#endif

// The form this build uses.
inline bool MovePages(void* from, std::size_t bytes, void* to) {
#if WALK_MOVES_PAGES
    return MovePagesByRemapping(from, bytes, to);
#else
    return MovePagesByCopying(from, bytes, to);
#endif
}

}  // namespace walk::internal
