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

struct ScreenPoint {
    ScreenPoint() = default;
    ScreenPoint(std::int32_t across, std::int32_t down) : x(across), y(down) {}
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The points on a screen are the moves' points with y turned down, from anywhere in a block and
// in runs both shorter and longer than the groups the points are worked out in, and the sums wrap
// as the moves' own do.
TEST(MoveBlock, PointsOnAScreenAreTheMovesPointsWithYTurnedDown) {
    constexpr std::uint32_t kMoves = 150;
    std::vector<std::int32_t> offsets(2 * kMoves);
    for (std::uint32_t k = 0; k < offsets.size(); ++k) {
        offsets[k] = static_cast<std::int32_t>(k * 7919 % 201) - 100;
    }
    const std::vector<std::uint8_t> directions(kMoves, 0);
    struct Case {
        std::int32_t baseX, baseY, step, originX, originY;
    };
    for (const Case& c : {Case{100, -50, 3, 400, 300},
                          Case{INT32_MAX - 5, INT32_MIN + 5, 100, INT32_MAX, INT32_MIN}}) {
        MoveBlock byMove(1, kMoves, offsets.data(), directions.data(), c.baseX, c.baseY, c.step,
                         false);
        MoveBlock onScreen(1, kMoves, offsets.data(), directions.data(), c.baseX, c.baseY, c.step,
                           false);
        std::vector<ScreenPoint> points(kMoves);
        std::uint32_t at = 0;
        for (const std::uint32_t count : {0u, 1u, 31u, 32u, 33u, 53u}) {
            onScreen.TakeOnScreen(count, c.originX, c.originY, points.data() + at);
            at += count;
            EXPECT_EQ(onScreen.Taken(), at);
        }
        ASSERT_EQ(onScreen.Remaining(), 0u);
        for (std::uint32_t k = 0; k < kMoves; ++k) {
            const Move move = byMove.Take();
            const auto wrapped = [](std::int64_t value) {
                return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
            };
            EXPECT_EQ(points[k].x, wrapped(std::int64_t{c.originX} + move.x)) << "move " << k;
            EXPECT_EQ(points[k].y, wrapped(std::int64_t{c.originY} - move.y)) << "move " << k;
        }
    }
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
