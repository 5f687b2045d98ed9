#pragma once

#include <cstdint>

#include "walk/Direction.h"
#include "walk/LatticeCycle.h"
#include "walk/Path.h"
#include "walk/Points.h"
#include "walk/WalkSettings.h"

namespace walk {

// A stretch of a run's moves that lies within one lap of the cycle and is small enough to stay
// in the first-level cache while its output calls are made and its points stored.
struct MoveBlock {
    std::uint32_t first = 0;  // the index of its first move
    std::uint32_t count = 0;
    std::uint32_t phase = 0;  // the cycle place of its first move
    std::int64_t baseX = 0;   // a point is base + StepSize x the cycle's offset at its place
    std::int64_t baseY = 0;
};

// Reads a run's moves off the cycle, block by block: point i is the start plus StepSize times the
// cycle's offset between the place the seed entered and i places further on. No draw is made and
// no point depends on the one before, so storing the path is the whole cost of a run.
class CycleLookup {
public:
    static constexpr std::uint32_t kBlockMoves = 4096;

    // True when the lookup reproduces drawing each move bit for bit: the start is a whole number
    // (and not -0, which the draws keep until the first move along its axis) and every point the
    // walk can reach is a whole number that double arithmetic and int32 hold exactly.
    static bool IsExactFor(const WalkSettings& settings);

    // From this move on, every move of a run retraces the move one lap of the cycle earlier: the
    // same segment, from the same point to the same point. A plot need not draw those again.
    // kNever when the settings leave that unproven.
    static constexpr std::uint32_t kNever = UINT32_MAX;
    static std::uint32_t FirstRetracedMove(const WalkSettings& settings);

    // `seededState` is the generator's state after seeding, before the first move.
    CycleLookup(const WalkSettings& settings, std::uint32_t seededState, std::size_t pathBytes);

    // The next block of moves; false once every move has been handed out.
    bool Next(MoveBlock& block);

    // The moves of one block, by value so that a run keeps them in registers while it calls its
    // outputs. The sums wrap, but every true coordinate fits int32 (IsExactFor), so the wrapped sum
    // is the coordinate.
    struct BlockMoves {
        const std::int32_t* offsets;
        const std::uint8_t* directions;
        std::uint32_t baseX;
        std::uint32_t baseY;
        std::uint32_t step;

        std::int32_t X(std::uint32_t k) const {
            return static_cast<std::int32_t>(baseX +
                                             step * static_cast<std::uint32_t>(offsets[2 * k]));
        }
        std::int32_t Y(std::uint32_t k) const {
            return static_cast<std::int32_t>(baseY +
                                             step * static_cast<std::uint32_t>(offsets[2 * k + 1]));
        }
        Direction DirectionOf(std::uint32_t k) const {
            return static_cast<Direction>(directions[k]);
        }
    };
    BlockMoves Moves(const MoveBlock& block) const {
        return {offsets_ + 2 * block.phase, directions_ + block.phase,
                static_cast<std::uint32_t>(block.baseX), static_cast<std::uint32_t>(block.baseY),
                static_cast<std::uint32_t>(step_)};
    }

    // Stores the block's first `count` points into the path.
    void Store(Path<T2DP>& path, const MoveBlock& block, std::uint32_t count) const;

private:
    const LatticeCycle& cycle_;
    const std::int32_t* offsets_;
    const std::uint8_t* directions_;
    std::int64_t step_;
    std::uint32_t count_;  // the run's number of points
    std::uint32_t next_ = 1;
    std::uint32_t phase_;
    std::int64_t baseX_;
    std::int64_t baseY_;
    bool streaming_;
};

}  // namespace walk
