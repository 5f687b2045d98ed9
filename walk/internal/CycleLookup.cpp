#include "walk/internal/CycleLookup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "walk/Direction.h"
#include "walk/internal/PointStores.h"

namespace walk::internal {
namespace {

// A run never reads its path back, and the window's repaint comes right after it. So a path of
// this size or more is written with streaming stores, which write it without reading it first and
// leave alone what the repaint reads next: the default click's 1.2 MB path is stored in about half
// the time this way.
constexpr std::size_t kStreamingBytes = std::size_t{256} << 10;

bool IsPlainWholeNumber(double value) {
    return std::isfinite(value) && std::trunc(value) == value &&
           !(value == 0 && std::signbit(value));
}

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
      streaming_(StreamingStoresBuilt() && pathBytes >= kStreamingBytes),
      lapMoves_(std::make_unique_for_overwrite<Move[]>(
          std::min(count_ == 0 ? 0 : count_ - 1, LatticeCycle::kLength))) {
    // The seeded state is itself the result of a draw (the one srand discards), so it has a place
    // in the cycle; the first move is the place after it.
    const std::uint32_t seededPhase = LatticeCycle::Instance().PhaseOf(seededState);
    baseX_ = static_cast<std::int64_t>(settings.XStart) - step_ * offsets_[2 * seededPhase];
    baseY_ = static_cast<std::int64_t>(settings.YStart) - step_ * offsets_[2 * seededPhase + 1];
    firstMovePhase_ = (seededPhase + 1) & LatticeCycle::kMask;
}

bool CycleLookup::Next(Block& block) {
    if (next_ >= count_) {
        return false;
    }
    const std::uint32_t inLap = (next_ - 1) & LatticeCycle::kMask;
    const std::uint32_t count =
        std::min({count_ - next_, LatticeCycle::kLength - inLap, kBlockMoves});
    const bool retraced = next_ >= kFirstRetracedMove;
    if (!retraced) {
        FillLapMoves(inLap, count);
    }
    block.first = next_;
    block.moves = std::span<const Move>(lapMoves_.get() + inLap, count);
    block.retraced = retraced;
    next_ += count;
    return true;
}

void CycleLookup::FillLapMoves(std::uint32_t first, std::uint32_t count) {
    // The lookup runs only where it is exact, so the base, StepSize x any offset and every point
    // lie within the span of one lap around the start, and fit an int32.
    const auto step = static_cast<std::int32_t>(step_);
    const auto baseX = static_cast<std::int32_t>(baseX_);
    const auto baseY = static_cast<std::int32_t>(baseY_);
    Move* moves = lapMoves_.get() + first;
    std::uint32_t phase = (firstMovePhase_ + first) & LatticeCycle::kMask;
    // The offsets run to the end of the cycle and start again, so the moves are made lap by lap.
    while (count != 0) {
        const std::uint32_t inLap = std::min(count, LatticeCycle::kLength - phase);
        const std::int32_t* offsets = offsets_ + 2 * phase;
        const std::uint8_t* directions = directions_ + phase;
        for (std::uint32_t k = 0; k < inLap; ++k) {
            moves[k] = {baseX + step * offsets[2 * k], baseY + step * offsets[2 * k + 1],
                        static_cast<Direction>(directions[k])};
        }
        moves += inLap;
        count -= inLap;
        phase = 0;
    }
}

void CycleLookup::Store(Path<T2DP>& path, std::uint32_t first, std::uint32_t count) const {
    const auto baseX = static_cast<double>(baseX_);
    const auto baseY = static_cast<double>(baseY_);
    const auto step = static_cast<double>(step_);
    std::uint32_t phase = (firstMovePhase_ + first - 1) & LatticeCycle::kMask;
    // The offsets run to the end of the cycle and start again, so a range is stored lap by lap.
    while (count != 0) {
        const std::uint32_t inLap = std::min(count, LatticeCycle::kLength - phase);
        T2DP* points = path.data() + first;
        const std::int32_t* offsets = offsets_ + 2 * phase;
        if (streaming_) {
            StoreStreaming(points, first, offsets, inLap, baseX, baseY, step);
        } else {
            StorePlain(points, offsets, inLap, baseX, baseY, step);
        }
        first += inLap;
        count -= inLap;
        phase = 0;
    }
}

}  // namespace walk::internal
