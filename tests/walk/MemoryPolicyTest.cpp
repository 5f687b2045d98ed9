#include "walk/MemoryPolicy.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "RecordingOutput.h"
#include "support/PlentyOfMemory.h"
#include "walk/PathMemory.h"
#include "walk/Points.h"
#include "walk/Walker.h"

namespace walk {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

MemoryPolicy Reading(std::optional<std::uint64_t> free) {
    return MemoryPolicy([free] { return free; });
}

// Whether a path may hold `pathBytes` in all, `newBytes` of them taken now: the limit counts the
// whole path, the free memory only what is new, and less the margin.
struct FitCase {
    const char* name;
    MemoryPolicy policy;
    std::size_t pathBytes;
    std::size_t newBytes;
    bool fits;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class MemoryPolicyFits : public ::testing::TestWithParam<FitCase> {};

TEST_P(MemoryPolicyFits, RefusesPastTheLimitOrPastTheFreeMemoryLessTheMargin) {
    EXPECT_EQ(GetParam().policy.Fits(GetParam().pathBytes, GetParam().newBytes), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    MemoryPolicy, MemoryPolicyFits,
    ::testing::Values(
        FitCase{"UpToTheLimit", testing::PlentyOfMemory().WithPathLimit(64 * kMiB), 64 * kMiB,
                64 * kMiB, true},
        FitCase{"AByteOverTheLimit", testing::PlentyOfMemory().WithPathLimit(64 * kMiB),
                64 * kMiB + 1, 1, false},
        FitCase{"TheLimitCountsTheWholePath", testing::PlentyOfMemory().WithPathLimit(64 * kMiB),
                65 * kMiB, 0, false},
        FitCase{"JustTheFreeMemoryLessTheMargin", Reading(kMemoryMargin + 32 * kMiB), 96 * kMiB,
                32 * kMiB, true},
        FitCase{"AByteOverTheFreeMemoryLessTheMargin", Reading(kMemoryMargin + 32 * kMiB),
                96 * kMiB, 32 * kMiB + 1, false},
        FitCase{"LessThanTheMarginFreeLeavesNoRoom", Reading(kMemoryMargin - 1), 4096, 1, false},
        FitCase{"NoReadingLeavesItToTheAllocation", Reading(std::nullopt), SIZE_MAX, SIZE_MAX,
                true},
        // A limit laid on a tight reading keeps the reading.
        FitCase{"ALimitKeepsTheReading", Reading(kMemoryMargin + kMiB).WithPathLimit(64 * kMiB),
                2 * kMiB, 2 * kMiB, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The policy a walker is given holds for each of its paths, and a run is refused by it with the
// path as it was.
TEST(MemoryPolicy, AWalkersPolicyHoldsForEachOfItsPaths) {
    Walker walker;
    walker.SetMemoryPolicy(testing::PlentyOfMemory().WithPathLimit(kMiB));
    constexpr std::size_t kPointsOverTheLimit = kMiB / sizeof(T2DP) + 1;
    EXPECT_THROW(walker.Path1D.resize(kMiB / sizeof(float) + 1), PathAllocationError);
    EXPECT_THROW(walker.Path2D.resize(kPointsOverTheLimit), PathAllocationError);
    EXPECT_THROW(walker.Path3D.resize(kMiB / sizeof(T3DP) + 1), PathAllocationError);
    walker.Path2D.resize(kMiB / sizeof(T2DP));
    EXPECT_EQ(walker.Path2D.size(), kMiB / sizeof(T2DP));

    walker.Clock = [] { return std::time_t{1000}; };
    walker.Settings.IsCartesian = walker.Settings.Is2D = true;
    walker.Settings.NSteps = static_cast<std::uint32_t>(kPointsOverTheLimit);
    walker.Settings.StepSize = 1;
    testing::RecordingOutput output;
    EXPECT_THROW(walker.Walk2D(output), PathAllocationError);
    EXPECT_EQ(walker.Path2D.size(), kMiB / sizeof(T2DP));
}

}  // namespace
}  // namespace walk
