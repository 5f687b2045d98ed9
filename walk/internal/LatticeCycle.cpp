/*
 * Steps the generator's low 18 bits once round from zero, recording each place's direction and
 * running position and, inversely, the place each state belongs to. Instance hands the tables out
 * only after the closing checks pass.
 */
#include "walk/internal/LatticeCycle.h"

#include <algorithm>
#include <stdexcept>

#include "walk/Direction.h"
#include "walk/Generator.h"

namespace walk::internal {

const LatticeCycle& LatticeCycle::Instance() {
    // Should the constructor throw, the next call tries the build again.
    static const LatticeCycle cycle;
    return cycle;
}

LatticeCycle::LatticeCycle()
    : phaseOfLowBits_(kLength), directions_(kLength), offsets_(2 * kLength) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::uint32_t lowBits = 0;
    for (std::uint32_t phase = 0; phase < kLength; ++phase) {
        // Masking early loses nothing: the low bits of a product or sum depend only on the
        // operands' low bits.
        lowBits = (lowBits * kRandMultiplier + kRandIncrement) & kMask;
        phaseOfLowBits_[lowBits] = phase;
        const auto direction = static_cast<Direction>((lowBits >> 16) & 3u);
        directions_[phase] = static_cast<std::uint8_t>(direction);
        switch (direction) {
            case Direction::Left:
                --x;
                break;
            case Direction::Right:
                ++x;
                break;
            case Direction::Up:
                ++y;
                break;
            case Direction::Down:
                --y;
                break;
        }
        offsets_[2 * phase] = x;
        offsets_[2 * phase + 1] = y;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The extremes start at 0, a point the closed lap itself reaches, so the origin does not widen
    // the span.
    span_ = std::max(maxX - minX, maxY - minY);
    if (x != 0 || y != 0) {
        throw std::logic_error("the generator's cycle of moves does not end where it starts");
    }
    if (span_ > kMaxSpan) {
        throw std::logic_error("the generator's cycle of moves spreads wider than expected");
    }
}

}  // namespace walk::internal
