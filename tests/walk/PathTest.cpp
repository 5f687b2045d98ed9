#include "walk/Path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "HeldPages.h"
#include "WalkFixtures.h"
#include "support/PlentyOfMemory.h"
#include "walk/AvailableMemory.h"
#include "walk/Points.h"

namespace walk {
namespace {

void Fill(Path<T2DP>& path, double from) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        path[i].x = from + static_cast<double>(i);
        path[i].y = -from;
    }
}

TEST(Path, GrowingKeepsThePointsAndAddsDefaultOnes) {
    Path<T2DP> path(testing::PlentyOfMemory());
    path.resize(1000);
    Fill(path, 1);
    // From a small buffer to one of huge pages: the old pages move, the new ones are fresh.
    path.resize(1'000'000);
    ASSERT_EQ(path.size(), 1'000'000u);
    for (std::size_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(path[i].x, 1.0 + static_cast<double>(i));
    }
    for (std::size_t i = 1000; i < path.size(); ++i) {
        ASSERT_EQ(path[i].x, 0.0);
        ASSERT_EQ(path[i].y, 0.0);
        ASSERT_EQ(path[i].reserved, 0u);
    }
}

TEST(Path, ShrinkingDropsTheTailForGood) {
    Path<T2DP> path(testing::PlentyOfMemory());
    path.resize(5000);
    Fill(path, 7);
    const std::size_t capacity = path.capacity();
    path.resize(10);
    EXPECT_EQ(path.size(), 10u);
    EXPECT_EQ(path.capacity(), capacity);
    path.resize(5000);
    EXPECT_EQ(path[9].x, 16.0);
    for (std::size_t i = 10; i < 5000; ++i) {
        ASSERT_EQ(path[i].x, 0.0) << i;
    }
}

TEST(Path, AFailedGrowthLeavesEverythingAsItWas) {
    Path<T2DP> path(testing::PlentyOfMemory());
    path.resize(3000);
    Fill(path, 3);
    const std::size_t capacity = path.capacity();
    const T2DP* data = path.data();

    path.SetMemoryPolicy(testing::PlentyOfMemory().WithPathLimit(1 << 20));
    EXPECT_THROW(path.resize(100'000), PathAllocationError);
    path.SetMemoryPolicy(testing::PlentyOfMemory());
    EXPECT_THROW(path.resize(SIZE_MAX / 8), PathAllocationError);

    EXPECT_EQ(path.size(), 3000u);
    EXPECT_EQ(path.capacity(), capacity);
    EXPECT_EQ(path.data(), data);
    for (std::size_t i = 0; i < 3000; ++i) {
        ASSERT_EQ(path[i].x, 3.0 + static_cast<double>(i));
    }
}

// A walk, a smaller one, then a larger one again. The smaller walk gives back the memory past
// its points, keeping at most the page its last point falls in (the largest pages a path uses are
// 2 MiB), and the larger one grows into the same buffer: the points the smaller walk kept as they
// were, every point after them zero, stale ones of the first walk included.
struct ShrinkCase {
    const char* name;
    std::size_t first;
    std::size_t smaller;
    std::size_t heldAfterShrinkAtMost;
    std::size_t then;
};

void PrintTo(const ShrinkCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr std::size_t kLargestPage = std::size_t{2} << 20;

class PathShrinking : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(PathShrinking, GivesBackThePagesPastTheSmallerWalkAndGrowsInPlaceAgain) {
    const ShrinkCase& c = GetParam();
    Path<T2DP> path(testing::PlentyOfMemory());
    path.resize(c.first);
    Fill(path, 1);
    const T2DP* const data = path.data();
    const std::size_t capacity = path.capacity();
    const std::size_t buffer = capacity * sizeof(T2DP);
    ASSERT_GE(testing::HeldBytes(data, buffer), c.first * sizeof(T2DP));

    path.resize(c.smaller);
    EXPECT_LE(testing::HeldBytes(data, buffer), c.heldAfterShrinkAtMost);
    EXPECT_EQ(path.size(), c.smaller);
    EXPECT_EQ(path.capacity(), capacity);
    EXPECT_EQ(path.data(), data);

    path.resize(c.then);
    ASSERT_EQ(path.size(), c.then);
    EXPECT_EQ(path.capacity(), capacity);
    EXPECT_EQ(path.data(), data);
    for (std::size_t i = 0; i < c.smaller; ++i) {
        ASSERT_EQ(path[i].x, 1.0 + static_cast<double>(i)) << i;
        ASSERT_EQ(path[i].y, -1.0) << i;
    }
    for (std::size_t i = c.smaller; i < c.then; ++i) {
        ASSERT_EQ(path[i].x, 0.0) << i;
        ASSERT_EQ(path[i].y, 0.0) << i;
        ASSERT_EQ(path[i].reserved, 0u) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Path, PathShrinking,
    ::testing::Values(
        ShrinkCase{"HugePagesToTheDialogsWalk", 2'000'000, 50'000,
                   50'000 * sizeof(T2DP) + kLargestPage, 2'000'000},
        ShrinkCase{"HugePagesToNothing", 2'000'000, 0, 0, 2'000'000},
        // The smaller walk ends on a boundary of the largest pages: nothing past it stays.
        ShrinkCase{"HugePagesToAWholeHugePage", 2'000'000, 3 * kLargestPage / sizeof(T2DP),
                   3 * kLargestPage, 2'000'000},
        ShrinkCase{"HugePagesToTheDialogsWalkThenPartWayUp", 2'000'000, 50'000,
                   50'000 * sizeof(T2DP) + kLargestPage, 1'000'000},
        // A buffer of small pages keeps the one small page its ten points are in.
        ShrinkCase{"SmallPagesToTenPoints", 5000, 10, 4096, 5000}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Pages given back are memory the path takes again when it grows back, so growing back is
// checked against the free memory as any growth is, and refused the same way.
TEST(Path, GrowingBackIntoPagesGivenBackIsRefusedWhenMemoryIsShort) {
    Path<T2DP> path(testing::PlentyOfMemory());
    path.resize(2'000'000);
    Fill(path, 5);
    path.resize(50'000);
    const T2DP* const data = path.data();
    const std::size_t capacity = path.capacity();
    // The margin and a megabyte: far too little for the 46 MB given back.
    path.SetMemoryPolicy(
        MemoryPolicyReading([](const std::string& file) -> std::optional<std::string> {
            if (file == "/proc/meminfo") {
                return "MemTotal:        4000000 kB\nMemAvailable:     " +
                       std::to_string((kMemoryMargin >> 10) + 1024) + " kB\n";
            }
            return std::nullopt;
        }));
    try {
        path.resize(2'000'000);
        ADD_FAILURE() << "growing back went ahead without the memory for it";
    } catch (const PathAllocationError& error) {
        EXPECT_EQ(error.bytes(), 2'000'000 * sizeof(T2DP));
    }
    EXPECT_EQ(path.size(), 50'000u);
    EXPECT_EQ(path.capacity(), capacity);
    EXPECT_EQ(path.data(), data);
    for (std::size_t i = 0; i < path.size(); ++i) {
        ASSERT_EQ(path[i].x, 5.0 + static_cast<double>(i)) << i;
    }

    path.SetMemoryPolicy(testing::PlentyOfMemory());
    path.resize(2'000'000);
    EXPECT_EQ(path.data(), data);
    EXPECT_EQ(path[49'999].x, 5.0 + 49'999.0);
    EXPECT_EQ(path[50'000].x, 0.0);
}

TEST(Path, MovingHandsOverTheBuffer) {
    Path<float> path(testing::PlentyOfMemory());
    path.resize(4);
    path[3] = 2.5f;
    Path<float> other = std::move(path);
    EXPECT_EQ(other.size(), 4u);
    EXPECT_EQ(other[3], 2.5f);
}

TEST(Path, AMovedFromPathIsEmptyAndCanGrowAgain) {
    Path<T2DP> path(testing::PlentyOfMemory());
    path.resize(5000);
    path[4999].x = 1;
    Path<T2DP> taken = std::move(path);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(path.capacity(), 0u);
    EXPECT_EQ(path.data(), nullptr);
    EXPECT_EQ(path.begin(), path.end());

    Path<T2DP> assigned(testing::PlentyOfMemory());
    assigned.resize(10);
    assigned = std::move(taken);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(taken.capacity(), 0u);
    ASSERT_EQ(assigned.size(), 5000u);
    EXPECT_EQ(assigned[4999].x, 1.0);

    path.resize(3000);
    ASSERT_EQ(path.size(), 3000u);
    for (const T2DP& point : path) {
        ASSERT_EQ(point.x, 0.0);
    }
}

// A path's policy goes with its points when it is moved, and the moved-from path is sized again
// under the policy it had: neither may grow past the limit.
TEST(Path, APolicyHoldsOnBothSidesOfAMove) {
    constexpr std::size_t kLimit = std::size_t{1} << 20;
    Path<T2DP> path(testing::PlentyOfMemory().WithPathLimit(kLimit));
    path.resize(1000);
    Path<T2DP> taken = std::move(path);
    EXPECT_THROW(taken.resize(kLimit / sizeof(T2DP) + 1), PathAllocationError);
    EXPECT_EQ(taken.size(), 1000u);
    EXPECT_THROW(path.resize(kLimit / sizeof(T2DP) + 1), PathAllocationError);
    path.resize(kLimit / sizeof(T2DP));
    EXPECT_EQ(path.size(), kLimit / sizeof(T2DP));

    Path<T2DP> assigned(testing::PlentyOfMemory());
    assigned = std::move(taken);
    EXPECT_THROW(assigned.resize(kLimit / sizeof(T2DP) + 1), PathAllocationError);
    EXPECT_EQ(assigned.size(), 1000u);
}

// A refusal names the size in a unit that fits it.
struct SizeCase {
    const char* name;
    std::size_t bytes;
    const char* said;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class PathAllocationErrorFor : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PathAllocationErrorFor, SaysTheSizeInAUnitThatFitsIt) {
    EXPECT_EQ(std::string(PathAllocationError(GetParam().bytes).what()),
              std::string("The walk needs ") + GetParam().said +
                  " of memory for its path, more than is free.");
}

INSTANTIATE_TEST_SUITE_P(
    Path, PathAllocationErrorFor,
    ::testing::Values(SizeCase{"AFewPoints", 240, "240 bytes"},
                      SizeCase{"TwoThousandPoints", 48'000, "48.0 kB"},
                      SizeCase{"JustUnderAMegabyteOnceRounded", 999'949, "999.9 kB"},
                      SizeCase{"AMegabyteOnceRounded", 999'950, "1.0 MB"},
                      SizeCase{"ThirtyMillionPoints", 720'000'000, "720.0 MB"},
                      SizeCase{"AGigabyteOnceRounded", 999'950'000, "1.0 GB"},
                      SizeCase{"AHundredMillionPoints", 2'400'000'000, "2.4 GB"},
                      SizeCase{"AllThereIs", SIZE_MAX, "18446744073.7 GB"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace walk
