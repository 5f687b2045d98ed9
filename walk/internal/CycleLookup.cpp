#include "walk/internal/CycleLookup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#define WALK_STREAMING_STORES 1
#else
#define WALK_STREAMING_STORES 0
#endif

namespace walk::internal {
namespace {

// Paths larger than the caches are written with streaming stores: writing through the cache would
// first read every line of the path only to overwrite it, doubling the memory traffic of a run.
constexpr std::size_t kStreamingBytes = std::size_t{32} << 20;

bool IsPlainWholeNumber(double value) {
    return std::isfinite(value) && std::trunc(value) == value &&
           !(value == 0 && std::signbit(value));
}

void StoreCached(T2DP* points, const std::int32_t* offsets, std::uint32_t count, double baseX,
                 double baseY, double step) {
    for (std::uint32_t k = 0; k < count; ++k) {
        points[k].x = baseX + step * offsets[2 * k];
        points[k].y = baseY + step * offsets[2 * k + 1];
    }
}

#if WALK_STREAMING_STORES
// A streaming store must fill whole cache lines to be cheap, so points are written whole, their
// third field included: it is zero already and stays zero.
void StreamOne(T2DP& point, double x, double y) {
    auto* words = reinterpret_cast<long long*>(&point);
    _mm_stream_si64(words, std::bit_cast<long long>(x));
    _mm_stream_si64(words + 1, std::bit_cast<long long>(y));
    _mm_stream_si64(words + 2, 0);
}

// Two points are 48 bytes, three aligned 16-byte stores: (x0, y0), (0, x1), (y1, 0).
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
    // Streaming stores are weakly ordered; fence them before anything else reads the path.
    _mm_sfence();
}
#endif

}  // namespace

bool CycleLookup::IsExactFor(const WalkSettings& settings) {
    const double startX = settings.XStart;
    const double startY = settings.YStart;
    if (!IsPlainWholeNumber(startX) || !IsPlainWholeNumber(startY)) {
        return false;
    }
    // Every lap ends where it started, so however long the run, its points lie within the span
    // of one lap around the point the seed entered at.
    const double reach = std::fabs(static_cast<double>(settings.StepSize)) *
                         static_cast<double>(LatticeCycle::Instance().Span());
    constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
    return std::fabs(startX) + reach <= kInt32Max && std::fabs(startY) + reach <= kInt32Max;
}

CycleLookup::CycleLookup(const WalkSettings& settings, std::uint32_t seededState,
                         std::size_t pathBytes)
    : offsets_(LatticeCycle::Instance().Offsets()),
      directions_(LatticeCycle::Instance().Directions()),
      step_(settings.StepSize),
      count_(settings.NSteps),
      phase_(LatticeCycle::Instance().PhaseOf(seededState)),
      streaming_(WALK_STREAMING_STORES && pathBytes >= kStreamingBytes) {
    // The seeded state is itself the result of a draw (the one srand discards), so it has a place
    // in the cycle; the first move is the place after it.
    baseX_ = static_cast<std::int64_t>(settings.XStart) - step_ * offsets_[2 * phase_];
    baseY_ = static_cast<std::int64_t>(settings.YStart) - step_ * offsets_[2 * phase_ + 1];
    phase_ = (phase_ + 1) & LatticeCycle::kMask;
}

bool CycleLookup::Next(Block& block) {
    if (next_ >= count_) {
        return false;
    }
    const bool retraced = next_ >= kFirstRetracedMove;
    const std::uint32_t untilRetraced = retraced ? UINT32_MAX : kFirstRetracedMove - next_;
    block.first = next_;
    block.count =
        std::min({count_ - next_, LatticeCycle::kLength - phase_, kBlockMoves, untilRetraced});
    block.phase = phase_;
    block.retraced = retraced;
    next_ += block.count;
    phase_ = (phase_ + block.count) & LatticeCycle::kMask;
    return true;
}

void CycleLookup::Store(Path<T2DP>& path, const Block& block, std::uint32_t count) const {
    T2DP* points = path.data() + block.first;
    const std::int32_t* offsets = offsets_ + 2 * block.phase;
    const auto baseX = static_cast<double>(baseX_);
    const auto baseY = static_cast<double>(baseY_);
    const auto step = static_cast<double>(step_);
#if WALK_STREAMING_STORES
    if (streaming_) {
        StoreStreaming(points, block.first, offsets, count, baseX, baseY, step);
        return;
    }
#endif
    StoreCached(points, offsets, count, baseX, baseY, step);
}

}  // namespace walk::internal
