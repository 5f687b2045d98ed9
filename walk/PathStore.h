#pragma once

#include <bit>
#include <cstddef>

#include "walk/Points.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#define WALK_HAS_STREAMING_STORES 1
#else
#define WALK_HAS_STREAMING_STORES 0
#endif

namespace walk {

// Paths larger than the caches are written with streaming stores: writing through the cache would
// first read every line of the path only to overwrite it, doubling the memory traffic of a run.
inline constexpr std::size_t kStreamingStoreBytes = std::size_t{32} << 20;

inline bool UseStreamingStores(std::size_t bytes)
{
    return WALK_HAS_STREAMING_STORES && bytes >= kStreamingStoreBytes;
}

template <bool Streaming>
inline void StorePoint(T2DP& point, double x, double y)
{
#if WALK_HAS_STREAMING_STORES
    if constexpr (Streaming) {
        // A streaming store must fill whole cache lines to be cheap, so the point is written
        // whole; its third field is zero already and stays zero.
        auto* words = reinterpret_cast<long long*>(&point);
        _mm_stream_si64(words, std::bit_cast<long long>(x));
        _mm_stream_si64(words + 1, std::bit_cast<long long>(y));
        _mm_stream_si64(words + 2, 0);
        return;
    }
#endif
    point.x = x;
    point.y = y;
}

// Streaming stores are weakly ordered; fence them before anything else reads the path.
template <bool Streaming>
inline void FinishStores()
{
#if WALK_HAS_STREAMING_STORES
    if constexpr (Streaming) {
        _mm_sfence();
    }
#endif
}

}  // namespace walk
