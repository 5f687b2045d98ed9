#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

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

void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowsReading : public testing::TestWithParam<ReadingCase> {};

// The room is the tightest of the machine and the job's two limits, and a limit already used up
// leaves none rather than wrapping around to a huge number.
TEST_P(WindowsReading, LeavesTheTightestRoom) {
    EXPECT_EQ(WindowsAvailableMemory(GetParam().reading), GetParam().room);
}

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
        // Both limits set, the process's the looser one: the job's still holds.
        ReadingCase{"JobLimitTighterThanTheProcessLimit",
                    {.availablePhysical = 8 * kGiB,
                     .jobLimit = 3 * kGiB,
                     .jobCommitted = kGiB,
                     .processLimit = 4 * kGiB,
                     .processCommitted = kGiB / 2},
                    2 * kGiB},
        ReadingCase{"MachineTighterThanBothLimits",
                    {.availablePhysical = kGiB,
                     .jobLimit = 6 * kGiB,
                     .jobCommitted = kGiB,
                     .processLimit = 4 * kGiB,
                     .processCommitted = kGiB},
                    kGiB},
        ReadingCase{"JobOverItsLimit",
                    {.availablePhysical = 8 * kGiB, .jobLimit = kGiB, .jobCommitted = 2 * kGiB},
                    0},
        ReadingCase{
            "ProcessOverItsLimit",
            {.availablePhysical = 8 * kGiB, .processLimit = kGiB, .processCommitted = 3 * kGiB},
            0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Readings of every kind: in no job, in a job with either limit or both, limits used up or far
// from it, values that tie, and values near the top of the range, where a wrong subtraction
// would wrap. std::mt19937_64 draws the same numbers with every standard library, so a seed
// names the same readings on Linux and on Windows.
class RandomReadings {
public:
    explicit RandomReadings(std::uint64_t seed) : random_(seed) {}

    WindowsMemoryReading Next() {
        // Values drawn near one another, so that every limit is sometimes the tightest.
        pivot_ = Value();
        WindowsMemoryReading reading;
        reading.availablePhysical = Near();
        if (random_() % 3 != 0) {
            reading.jobLimit = Near();
            reading.jobCommitted = Used();
        }
        if (random_() % 3 != 0) {
            reading.processLimit = Near();
            reading.processCommitted = Used();
        }
        return reading;
    }

private:
    std::uint64_t Value() {
        switch (random_() % 4) {
            case 0:
                return random_() % (64 * kGiB);
            case 1:
                return random_();
            case 2:
                return UINT64_MAX - random_() % kGiB;
            default:
                return random_() % 4096;
        }
    }

    std::uint64_t Near() {
        const std::uint64_t step = random_() % kGiB;
        switch (random_() % 4) {
            case 0:
                return pivot_;
            case 1:
                return pivot_ > UINT64_MAX - step ? UINT64_MAX : pivot_ + step;
            case 2:
                return pivot_ < step ? 0 : pivot_ - step;
            default:
                return Value();
        }
    }

    // Often little, sometimes more than a limit allows.
    std::uint64_t Used() { return random_() % 2 == 0 ? random_() % kGiB : Near(); }

    std::mt19937_64 random_;
    std::uint64_t pivot_ = 0;
};

std::string Describe(const WindowsMemoryReading& reading) {
    std::ostringstream text;
    text << "physical " << reading.availablePhysical;
    if (reading.jobLimit) {
        text << ", job limit " << *reading.jobLimit << " with " << reading.jobCommitted
             << " committed";
    }
    if (reading.processLimit) {
        text << ", process limit " << *reading.processLimit << " with " << reading.processCommitted
             << " committed";
    }
    return text.str();
}

// What each of the machine and the job's limits leaves on its own; a limit used up leaves none.
std::vector<std::uint64_t> WhatEachLeaves(const WindowsMemoryReading& reading) {
    std::vector<std::uint64_t> leaves{reading.availablePhysical};
    const auto left = [](std::uint64_t limit, std::uint64_t used) {
        return used >= limit ? 0 : limit - used;
    };
    if (reading.jobLimit) {
        leaves.push_back(left(*reading.jobLimit, reading.jobCommitted));
    }
    if (reading.processLimit) {
        leaves.push_back(left(*reading.processLimit, reading.processCommitted));
    }
    return leaves;
}

class WindowsRandomReadings : public testing::TestWithParam<std::uint64_t> {};

// Whatever Windows reports, a walk is never given more than any one of the machine and the
// job's limits leaves, and it is given all that the tightest of them leaves.
TEST_P(WindowsRandomReadings, TheRoomIsWhatTheTightestLeaves) {
    RandomReadings readings(GetParam());
    for (int drawn = 0; drawn < 2000; ++drawn) {
        const WindowsMemoryReading reading = readings.Next();
        SCOPED_TRACE(testing::Message() << "seed " << GetParam() << ", reading " << drawn << ": "
                                        << Describe(reading));
        const std::uint64_t room = WindowsAvailableMemory(reading);
        bool someLimitLeavesIt = false;
        for (const std::uint64_t leaves : WhatEachLeaves(reading)) {
            ASSERT_LE(room, leaves) << "more room than one limit leaves";
            someLimitLeavesIt = someLimitLeavesIt || room == leaves;
        }
        ASSERT_TRUE(someLimitLeavesIt) << "a room of " << room << " that no limit leaves";
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsMemoryReading, WindowsRandomReadings,
                         testing::Values(std::uint64_t{1}, std::uint64_t{20'260'101},
                                         std::uint64_t{0x5eed'c0de}),
                         [](const auto& tested) { return "Seed" + std::to_string(tested.param); });

}  // namespace
}  // namespace walk::internal
