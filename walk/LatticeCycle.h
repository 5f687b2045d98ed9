#pragma once

#include <cstdint>
#include <vector>

#include "walk/Direction.h"

namespace walk {

// The one cycle of moves every walk follows. A move is rand() mod 4, which is bits 16 and 17 of
// the generator's state, and the low 18 bits of the state run through all 2^18 values in a fixed
// order whatever the high bits are. So the moves repeat every 2^18 draws, and a seed only picks
// where in this cycle a run enters it. Knowing the cycle, a walk can be read off tables instead of
// being drawn move by move.
class LatticeCycle {
public:
    static constexpr std::uint32_t kLength = 1u << 18;
    static constexpr std::uint32_t kMask = kLength - 1;

    // Built once, on first use (about a millisecond).
    static const LatticeCycle& Instance();

    // The place in the cycle of the move that a draw leaving `state` makes.
    std::uint32_t PhaseOf(std::uint32_t state) const { return phaseOfLowBits_[state & kMask]; }

    Direction DirectionAt(std::uint32_t phase) const {
        return static_cast<Direction>(directions_[phase]);
    }
    const std::uint8_t* Directions() const { return directions_.data(); }

    // Unit moves summed over the cycle's places 0 to `phase`, both included: x at 2 phase, y at
    // 2 phase + 1, side by side so that one load gives both.
    const std::int32_t* Offsets() const { return offsets_.data(); }

    // The net unit moves of one whole cycle, and the largest distance, in unit moves along either
    // axis, between any two places of the cycle.
    std::int32_t LapX() const { return lapX_; }
    std::int32_t LapY() const { return lapY_; }
    std::int32_t Span() const { return span_; }

private:
    LatticeCycle();

    std::vector<std::uint32_t> phaseOfLowBits_;
    std::vector<std::uint8_t> directions_;
    std::vector<std::int32_t> offsets_;
    std::int32_t lapX_ = 0;
    std::int32_t lapY_ = 0;
    std::int32_t span_ = 0;
};

}  // namespace walk
