#pragma once

#include <cstddef>
#include <cstdint>

#include "walk/Points.h"

// The two ways a block's points reach the path. Point k is base + step x offset k, the offsets
// holding x and y side by side. Plain stores go through the cache and build everywhere; streaming
// stores (SSE2 on x86-64) bypass the cache, for paths larger than it, and build only there. Both
// leave the same bytes in a path whose points were zero.
#if defined(__x86_64__) && defined(__SSE2__)
#define WALK_STREAMING_STORES 1
#else
#define WALK_STREAMING_STORES 0
#endif

namespace walk::internal {

void StorePlain(T2DP* points, const std::int32_t* offsets, std::uint32_t count, double baseX,
                double baseY, double step);

#if WALK_STREAMING_STORES
// `points` is path point `firstIndex` of a path that starts on a 16-byte boundary. Fenced before it
// returns, so whatever reads the path next sees every point.
void StoreStreaming(T2DP* points, std::size_t firstIndex, const std::int32_t* offsets,
                    std::uint32_t count, double baseX, double baseY, double step);
#endif

}  // namespace walk::internal
