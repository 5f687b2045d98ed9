#include "walk/WalkOutput.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace walk {
namespace {

// Five moves from (100, -50) with step 3, in 32-bit arithmetic.
struct FiveMoves {
    const std::int32_t offsets[10] = {1, 0, 1, 1, 0, 1, -1, 1, -1, 0};
    const std::uint8_t directions[5] = {1, 2, 2, 0, 3};

    MoveBlock Block() const { return MoveBlock(7, 5, offsets, directions, 100, -50, 3, false); }
};

bool operator==(const Move& a, const Move& b) {
    return a.index == b.index && a.direction == b.direction && a.x == b.x && a.y == b.y;
}

// An output may take a block's moves one at a time or all at once: the moves are the same.
TEST(MoveBlock, TakingEachMoveInOneLoopGivesTheMovesTakenOneByOne) {
    const FiveMoves moves;
    MoveBlock oneByOne = moves.Block();
    std::vector<Move> expected;
    while (oneByOne.Remaining() != 0) {
        expected.push_back(oneByOne.Take());
    }
    MoveBlock inLoops = moves.Block();
    std::vector<Move> taken;
    inLoops.TakeEach(2, [&taken](const Move& move) { taken.push_back(move); });
    EXPECT_EQ(inLoops.Taken(), 2u);
    inLoops.TakeEach(3, [&taken](const Move& move) { taken.push_back(move); });
    EXPECT_EQ(inLoops.Remaining(), 0u);
    ASSERT_EQ(taken.size(), expected.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_TRUE(taken[i] == expected[i]) << "move " << i;
    }
    EXPECT_EQ(taken.front().index, 7u);
    EXPECT_EQ(taken.front().x, 103);
    EXPECT_EQ(taken.back().y, -50);
}

// The engine stores the points of the moves an output took: one that fails on a move has taken
// it, and none after it.
TEST(MoveBlock, AMoveTheOutputFailsOnCountsAsTaken) {
    const FiveMoves moves;
    MoveBlock block = moves.Block();
    struct Failed {};
    EXPECT_THROW(block.TakeEach(5,
                                [](const Move& move) {
                                    if (move.index == 9) {
                                        throw Failed{};
                                    }
                                }),
                 Failed);
    EXPECT_EQ(block.Taken(), 3u);
    EXPECT_EQ(block.Take().index, 10u);
}

}  // namespace
}  // namespace walk
