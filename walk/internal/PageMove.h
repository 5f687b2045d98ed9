#pragma once

#include <cstddef>

// What the system does with the pages of a path's mapping, on every system but Windows, one source
// file per form chosen by CMake. Linux moves the pages themselves when a path grows, so the path
// is never held twice and nothing is copied, gives pages back in place and hands out huge pages
// (PageMoveLinux.cpp). Elsewhere the bytes are copied and the old mapping released, which holds
// both for the moment of the copy, and pages stay held (PageMoveCopying.cpp).
namespace walk::internal {

// `from` and `to` are page-aligned mappings of their own, `to` at least `bytes` long. Afterwards
// `to` starts with the old contents and `from` is gone; false, with both mappings as they were,
// when the pages cannot be moved. MovePages is this system's form; copying builds everywhere.
bool MovePages(void* from, std::size_t bytes, void* to);
bool MovePagesByCopying(void* from, std::size_t bytes, void* to);

// How much memory moving a buffer of which `held` bytes are held into a fresh mapping of `to`
// bytes newly takes from the system.
std::size_t NewBytesOfMove(std::size_t held, std::size_t to);

// Gives the pages of [data, data + bytes) back, keeping their place in the mapping: zero on the
// next touch. False, with the pages still held and as they were, where the system does not take
// them.
bool DropPages(void* data, std::size_t bytes);

// Asks for huge pages behind a mapping that starts on a huge page, where the system has them.
void AdviseHugePages(void* data, std::size_t bytes);

}  // namespace walk::internal
