#pragma once

#include <cstddef>

// The pages behind a path, as the system hands them out, one source file per platform. On Linux
// a grown path is a fresh mapping that the old pages move into (PathPagesLinux.cpp); on Windows
// the address space of the largest path is reserved once and pages are committed as the path
// grows (PathPagesWindows.cpp). Either way growing keeps the contents without copying them, and
// fresh pages are zero.
namespace walk::internal {

// The size a buffer of at least `bytes` is given: whole pages, and whole huge pages for large
// buffers where the system gives them without privileges. False when no buffer can be that large.
bool RoundPathBytes(std::size_t bytes, std::size_t& rounded);

// How much memory a growth from `from` to `to` bytes newly takes from the system.
std::size_t NewBytesOfGrowth(std::size_t from, std::size_t to);

// The buffer at `data`, `bytes` long (nullptr and 0 for none), grown to `rounded` bytes as
// RoundPathBytes gave them: the contents kept, the rest zero. Nullptr, with the buffer as it was,
// when the system cannot give the memory.
void* GrowPathPages(void* data, std::size_t bytes, std::size_t rounded);

void ReleasePathPages(void* data, std::size_t bytes);

}  // namespace walk::internal
