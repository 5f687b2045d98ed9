#pragma once

// Writing a long path on several threads at once, for the engine and its tests only.

#include <cstdint>
#include <functional>

#include "walk/internal/LatticeCycle.h"

namespace walk::internal {

// A path this long or longer is written on every core; a shorter one is written by the run's own
// thread, block by block right after the output has taken each block's moves. On two cores, a
// path of one lap (6 MiB) is written faster that way, one of two laps already faster on both
// cores (walk_bench's BM_Walk2DOneThread against BM_Walk2DOnThreads).
inline constexpr std::uint32_t kThreadedPoints = 2 * LatticeCycle::kLength;

// More threads than this only add start-up cost: a handful of threads already write a path as fast
// as the machine's memory takes it.
inline constexpr unsigned kMaxStoreThreads = 8;

// The threads that write a long path on this machine: its hardware threads, at most
// kMaxStoreThreads, at least one.
unsigned MachineStoreThreads();

// Points [first, end) in chunks of this many, chunk c starting at point c x kStoreChunkPoints (the
// first chunk starts at `first`). A chunk is 6 MiB of 24-byte points, so on a path that starts on
// a huge page every chunk is whole huge pages, and no two threads write next to each other.
inline constexpr std::uint32_t kStoreChunkPoints = LatticeCycle::kLength;

using StoreRange = std::function<void(std::uint32_t first, std::uint32_t count)>;

// Calls `store` once for every chunk of [first, end), the chunks shared out as each thread becomes
// free, on up to `threads` threads: the calling one and threads of its own, which it joins before
// it returns. Should the system refuse a thread, the ones it has write the rest. Should `store`
// throw, the threads take no further chunk, and the first exception is rethrown here once every
// thread has been joined. Returns the number of threads that wrote.
unsigned StoreOnThreads(std::uint32_t first, std::uint32_t end, unsigned threads,
                        const StoreRange& store);

}  // namespace walk::internal
