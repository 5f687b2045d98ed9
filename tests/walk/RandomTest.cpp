/*
 * Pins down the generator's draws, their range and its state, and checks that StateAfterDraws
 * lands where repeated rand() calls do. The calls share one state, so each test sets it first.
 */
#include "walk/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace walk {
namespace {

TEST(Random, SeedThousandGivesTheKnownDraws) {
    srand(1000);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) {
        draws.push_back(rand());
    }
    EXPECT_EQ(draws, (std::vector<int>{14062, 5795, 15161, 15600, 27360, 32062}));
}

TEST(Random, SrandDiscardsOneDraw) {
    srand(1000);
    // The state is already one step past the seed, so the first rand() returns the second step's
    // draw.
    EXPECT_EQ(GeneratorState(), 1000u * kRandMultiplier + kRandIncrement);
}

TEST(Random, DrawsStayInTheirRange) {
    srand(0xFFFFFFFFu);
    for (int i = 0; i < 100000; ++i) {
        const int draw = rand();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, kRandMax);
    }
}

TEST(Random, JumpingAheadMatchesDrawingOneByOne) {
    for (const std::uint64_t draws :
         {0ull, 1ull, 2ull, 3ull, 1000ull, 262143ull, 262144ull, 1000003ull}) {
        // Set directly, since srand would advance the state once and zero draws must leave 12345.
        SetGeneratorState(12345u);
        for (std::uint64_t i = 0; i < draws; ++i) {
            rand();
        }
        EXPECT_EQ(StateAfterDraws(12345u, draws), GeneratorState()) << draws << " draws";
    }
    // The state's full period is 2^32.
    EXPECT_EQ(StateAfterDraws(777u, std::uint64_t{1} << 32), 777u);
}

}  // namespace
}  // namespace walk
