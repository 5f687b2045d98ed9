/*
 * Feeds made-up memory readings to WindowsAvailableMemory and checks the room it reports, so the
 * arithmetic is tested without a real job or a machine short of memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "walk/internal/SystemMemory.h"

namespace walk::internal {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// A case names only the reading's fields it needs. The others keep their defaults, which must not
// limit the room, as the case with physical memory alone shows.
struct ReadingCase {
    const char* name;
    WindowsMemoryReading reading;
    std::uint64_t room;
};

class WindowsReading : public testing::TestWithParam<ReadingCase> {};

// The room is the tightest of the machine and the job's two limits, and a limit already used up
// leaves none rather than wrapping around to a huge number.
TEST_P(WindowsReading, LeavesTheTightestRoom) {
    EXPECT_EQ(WindowsAvailableMemory(GetParam().reading), GetParam().room);
}

// A limit's room is what it allows less what is committed. In ProcessLimitTightest the machine
// leaves 8 GiB, the job 6 - 1 = 5 and the process 2 - 0.5 = 1.5, so 1.5 GiB is the answer. In
// JobOverItsLimit, 1 - 2 would wrap in unsigned arithmetic, and the answer has to be 0.
INSTANTIATE_TEST_SUITE_P(
    WindowsMemoryReading, WindowsReading,
    testing::Values(
        ReadingCase{"InNoJobThePhysicalMemory", {.availablePhysical = 8 * kGiB}, 8 * kGiB},
        ReadingCase{"JobLimitBelowTheMachine",
                    {.availablePhysical = 8 * kGiB, .jobLimit = 3 * kGiB, .jobCommitted = kGiB},
                    2 * kGiB},
        ReadingCase{"JobLimitAboveTheMachine",
                    {.availablePhysical = 2 * kGiB, .jobLimit = 16 * kGiB, .jobCommitted = kGiB},
                    2 * kGiB},
        ReadingCase{"ProcessLimitTightest",
                    {.availablePhysical = 8 * kGiB,
                     .jobLimit = 6 * kGiB,
                     .jobCommitted = kGiB,
                     .processLimit = 2 * kGiB,
                     .processCommitted = kGiB / 2},
                    kGiB + kGiB / 2},
        ReadingCase{"JobOverItsLimit",
                    {.availablePhysical = 8 * kGiB, .jobLimit = kGiB, .jobCommitted = 2 * kGiB},
                    0},
        ReadingCase{
            "ProcessOverItsLimit",
            {.availablePhysical = 8 * kGiB, .processLimit = kGiB, .processCommitted = 3 * kGiB},
            0}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace walk::internal
