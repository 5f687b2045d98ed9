/*
 * Pins the generator's number sequence, its state after seeding and its jump ahead, since a seeded
 * walk can be repeated only while these stay the same. Equality of two generators stands for equal
 * positions in the sequence.
 */
#include "walk/Generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace walk {
namespace {

TEST(Generator, SeedThousandGivesTheKnownDraws) {
    Generator generator(1000);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 6; ++i) {
        draws.push_back(generator());
    }
    EXPECT_EQ(draws, (std::vector<std::uint32_t>{14062, 5795, 15161, 15600, 27360, 32062}));
}

TEST(Generator, SeedingDiscardsOneDraw) {
    Generator generator;
    generator.seed(1000);
    // The product is unsigned and wraps modulo 2^32, as the state does.
    EXPECT_EQ(generator.state(), 1000u * kRandMultiplier + kRandIncrement);
    // Unseeded, it starts where a C runtime does.
    EXPECT_EQ(Generator().state(), 1u);
}

TEST(Generator, DrawsStayInTheirRange) {
    Generator generator(0xFFFFFFFFu);
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t draw = generator();
        ASSERT_LE(draw, Generator::max());
    }
}

TEST(Generator, DiscardMatchesDrawingOneByOne) {
    // 262143 is 2^18 - 1 and 262144 is 2^18, so a count with many bits set and one with a single
    // bit are both tried.
    for (const std::uint64_t draws :
         {0ull, 1ull, 2ull, 3ull, 1000ull, 262143ull, 262144ull, 1000003ull}) {
        Generator drawn(12345u);
        Generator jumped = drawn;
        for (std::uint64_t i = 0; i < draws; ++i) {
            drawn();
        }
        jumped.discard(draws);
        EXPECT_EQ(jumped, drawn) << draws << " draws";
    }
    // The state's full period is 2^32.
    Generator generator(777u);
    const Generator start = generator;
    generator.discard(std::uint64_t{1} << 32);
    EXPECT_EQ(generator, start);
}

static_assert(std::uniform_random_bit_generator<Generator>, "usable with <random>");

}  // namespace
}  // namespace walk
