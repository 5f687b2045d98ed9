#pragma once

// The cycle of moves every walk follows, for the engine and its tests only.

#include <cstdint>
#include <vector>

namespace walk::internal {

// The one cycle of moves every walk follows. A move is rand() mod 4, which is bits 16 and 17 of
// the generator's state, and the low 18 bits of the state run through all 2^18 values in a fixed
// order whatever the high bits are. So the moves repeat every 2^18 draws, and a seed only picks
// where in this cycle a run enters it. Knowing the cycle, a walk can be read off tables instead of
// being drawn move by move.
//
// Two facts about the cycle make that cheap, and the constructor checks both, so that a change to
// the generator cannot quietly break them: a lap ends where it started (its moves cancel out, so
// a run never drifts and repeats itself after one lap), and its span is small (a run stays within
// a few hundred steps of its start, which keeps every point of every run exact).
class LatticeCycle {
public:
    static constexpr std::uint32_t kLength = 1u << 18;
    static constexpr std::uint32_t kMask = kLength - 1;
    // Far more than the cycle's span, and far less than any step could stretch out of int32.
    static constexpr std::int32_t kMaxSpan = 1024;

    // Built once, on first use (about a millisecond). Throws std::logic_error when the cycle does
    // not close or spreads wider than kMaxSpan.
    static const LatticeCycle& Instance();

    // The place in the cycle of the move that a draw leaving `state` makes.
    std::uint32_t PhaseOf(std::uint32_t state) const { return phaseOfLowBits_[state & kMask]; }

    // The direction code of the move at each place.
    const std::uint8_t* Directions() const { return directions_.data(); }

    // Unit moves summed over the cycle's places 0 to `phase`, both included: x at 2 phase, y at
    // 2 phase + 1, side by side so that one load gives both. The last place sums to (0, 0).
    const std::int32_t* Offsets() const { return offsets_.data(); }

    // The largest distance, in unit moves along either axis, between any two places of the cycle.
    std::int32_t Span() const { return span_; }

private:
    LatticeCycle();

    std::vector<std::uint32_t> phaseOfLowBits_;
    std::vector<std::uint8_t> directions_;
    std::vector<std::int32_t> offsets_;
    std::int32_t span_ = 0;
};

}  // namespace walk::internal
