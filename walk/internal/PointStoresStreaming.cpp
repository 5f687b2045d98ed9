#include "walk/internal/PointStores.h"

#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "walk/Points.h"

namespace walk::internal {
namespace {

// Points are written whole, their third field included: it is zero already and stays zero.
void StreamOne(T2DP& point, double x, double y) {
    auto* words = reinterpret_cast<long long*>(&point);
    _mm_stream_si64(words, std::bit_cast<long long>(x));
    _mm_stream_si64(words + 1, std::bit_cast<long long>(y));
    _mm_stream_si64(words + 2, 0);
}

}  // namespace

bool StreamingStoresBuilt() {
    return true;
}

// Two points are 48 bytes of the path, written in three pieces: (x0, y0), (0, x1), (y1, 0).
void StoreStreaming(T2DP* points, std::size_t firstIndex, const std::int32_t* offsets,
                    std::uint32_t count, double baseX, double baseY, double step) {
    std::uint32_t k = 0;
    if (firstIndex % 2 != 0 && count != 0) {
        StreamOne(points[0], baseX + step * offsets[0], baseY + step * offsets[1]);
        k = 1;
    }
    const __m128d base = _mm_set_pd(baseY, baseX);
    const __m128d scale = _mm_set1_pd(step);
    const __m128d zero = _mm_setzero_pd();
    for (; k + 1 < count; k += 2) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + 2 * k));
        const __m128d first = _mm_add_pd(base, _mm_mul_pd(scale, _mm_cvtepi32_pd(pair)));
        const __m128d second =
            _mm_add_pd(base, _mm_mul_pd(scale, _mm_cvtepi32_pd(_mm_srli_si128(pair, 8))));
        double* out = &points[k].x;
        _mm_stream_pd(out, first);
        _mm_stream_pd(out + 2, _mm_unpacklo_pd(zero, second));
        _mm_stream_pd(out + 4, _mm_unpackhi_pd(second, zero));
    }
    if (k < count) {
        StreamOne(points[k], baseX + step * offsets[2 * k], baseY + step * offsets[2 * k + 1]);
    }
    // Whatever reads the path next sees every point.
    _mm_sfence();
}

}  // namespace walk::internal
