#pragma once

#include <cstddef>

// The pages behind a path, as the system hands them out, one source file per platform. On Linux
// and other systems of mappings a grown path is a fresh mapping that the old pages move into
// (PathPagesMapped.cpp, moving them as PageMove.h says); on Windows
// the address space of the largest path is reserved once and pages are committed as the path
// grows (PathPagesWindows.cpp). Either way growing keeps the contents without copying them, and
// fresh pages are zero. After a smaller walk the pages past it go back to the system while the
// buffer keeps its place and its size, so that a later longer walk grows into the same buffer.
namespace walk::internal {

// The size a buffer of at least `bytes` is given: whole pages, and whole huge pages for large
// buffers where the system gives them without privileges. False when no buffer can be that large.
bool RoundPathBytes(std::size_t bytes, std::size_t& rounded);

// How much memory a growth to `to` bytes newly takes from the system, when `held` bytes at the
// front of the buffer are held now.
std::size_t NewBytesOfGrowth(std::size_t held, std::size_t to);

// The buffer at `data`, `bytes` long (nullptr and 0 for none), of which the first `held` bytes
// are held and the rest given back, grown to `rounded` bytes as RoundPathBytes gave them: the
// contents kept, the rest zero. Nullptr, with the buffer as it was, when the system cannot give
// the memory.
void* GrowPathPages(void* data, std::size_t bytes, std::size_t held, std::size_t rounded);

void ReleasePathPages(void* data, std::size_t bytes);

// The front of a buffer `bytes` long to hold so that its first `keep` bytes stay: `keep` rounded
// up to the pages the buffer is made of, and no more than `bytes`.
std::size_t HeldPathBytes(std::size_t keep, std::size_t bytes);

// Gives the pages of bytes [from, to) of the buffer at `data` back to the system, keeping their
// place in the buffer; both ends are as HeldPathBytes gives them. They are zero once taken back.
// False, with the pages still held and as they were, when the system does not take them.
bool GiveBackPathPages(void* data, std::size_t from, std::size_t to);

// Takes the pages of bytes [from, to), given back earlier, from the system again, zero. False,
// with them still given back, when the system cannot give the memory.
bool TakeBackPathPages(void* data, std::size_t from, std::size_t to);

}  // namespace walk::internal
