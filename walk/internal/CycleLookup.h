#pragma once

// Reading a walk off the generator's cycle, for the engine and its tests only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "walk/Path.h"
#include "walk/Points.h"
#include "walk/WalkOutput.h"
#include "walk/WalkSettings.h"
#include "walk/internal/LatticeCycle.h"

namespace walk::internal {

// Reads a run's moves off the cycle, block by block: point i is the start plus StepSize times the
// cycle's offset between the place the seed entered and i places further on. No draw is made and
// no point depends on the one before, so storing the path is the whole cost of a run.
class CycleLookup {
public:
    // A run hands its output this many moves at a time, and stores their points right after: a
    // block is small enough that storing it straight after the output has taken it is quick, and
    // large enough that a call's cost is shared by thousands of moves (walk_bench's BM_Walk2D).
    static constexpr std::uint32_t kBlockMoves = 4096;

    // Consecutive moves of a run, within one lap of it: moves[k] is move first + k.
    struct Block {
        std::uint32_t first = 0;
        std::span<const Move> moves;
        bool retraced = false;
    };

    // True when the lookup reproduces drawing each move bit for bit: the start is a whole number
    // (and not -0, which the draws keep until the first move along its axis) and every point the
    // walk can reach is a whole number that double arithmetic and int32 hold exactly.
    static bool IsExactFor(const WalkSettings& settings);

    // From this move on, every move of a run retraces the move one lap of the cycle earlier: the
    // same segment, from the same point to the same point, since a lap ends where it started.
    static constexpr std::uint32_t kFirstRetracedMove = LatticeCycle::kLength + 1;

    // `seededState` is the generator's state after seeding, before the first move. Only for
    // settings the lookup is exact for.
    CycleLookup(const WalkSettings& settings, std::uint32_t seededState, std::size_t pathBytes);

    // The next block of moves; false once every move has been handed out. The moves stay valid
    // as long as the lookup. A block never spans the first retraced move, so that a block is
    // retraced either whole or not at all.
    bool Next(Block& block);

    // Stores the points [first, first + count) into the path. Stores of ranges that do not
    // overlap may run on different threads at once.
    void Store(Path<T2DP>& path, std::uint32_t first, std::uint32_t count) const;

private:
    void FillLapMoves(std::uint32_t first, std::uint32_t count);

    const std::int32_t* offsets_;
    const std::uint8_t* directions_;
    std::int64_t step_;
    std::uint32_t count_;  // the run's number of points
    std::uint32_t next_ = 1;
    std::uint32_t firstMovePhase_;  // the cycle place of move 1
    // A point is base + StepSize x the cycle's offset at its place; a lap ends where it started,
    // so the base is the same in every lap.
    std::int64_t baseX_;
    std::int64_t baseY_;
    bool streaming_;
    // The moves of the run's first lap, move m at (m - 1) mod the cycle's length, written as the
    // first lap's blocks are handed out. Every later lap makes the same moves to the same points,
    // so its blocks are handed out of the same moves; only their numbers differ.
    std::unique_ptr<Move[]> lapMoves_;
};

}  // namespace walk::internal
