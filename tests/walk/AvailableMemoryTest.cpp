#include "walk/AvailableMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "walk/MemoryPolicy.h"
#include "walk/PathMemory.h"

namespace walk {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// The system's files as a test sets them; a file not in the table cannot be read.
using Files = std::map<std::string, std::string>;

std::string Meminfo(std::uint64_t availableBytes) {
    return "MemTotal:       24683536 kB\nMemFree:        21000000 kB\nMemAvailable:   " +
           std::to_string(availableBytes / 1024) + " kB\nBuffers:           12345 kB\n";
}

// A machine with 8 GiB available, in a cgroup v2 group with no limit of its own.
Files Machine() {
    return {{"/proc/meminfo", Meminfo(8 * kGiB)},
            {"/proc/self/cgroup", "0::/user.slice/app.scope\n"},
            {"/sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
            {"/sys/fs/cgroup/user.slice/app.scope/memory.current", "52000768\n"}};
}

Files With(Files files, const Files& changes) {
    for (const auto& [path, text] : changes) {
        files[path] = text;
    }
    return files;
}

Files Without(Files files, const std::string& path) {
    files.erase(path);
    return files;
}

const std::string kOwnGroup = "/sys/fs/cgroup/user.slice/app.scope/";
const std::string kV1Group = "/sys/fs/cgroup/memory/session/app/";

// The own group limited to 1 GiB with 256 MiB in use: 768 MiB left, less than the machine has.
Files GroupWith768MiBLeft() {
    return With(Machine(), {{kOwnGroup + "memory.max", std::to_string(kGiB) + "\n"},
                            {kOwnGroup + "memory.current", std::to_string(256 * kMiB) + "\n"}});
}

// The same under cgroup v1, as a hybrid system lists it beside an empty v2 line.
Files V1GroupWith768MiBLeft() {
    return {{"/proc/meminfo", Meminfo(8 * kGiB)},
            {"/proc/self/cgroup", "9:name=systemd:/session/app\n4:memory:/session/app\n0::/\n"},
            {kV1Group + "memory.limit_in_bytes", std::to_string(kGiB) + "\n"},
            {kV1Group + "memory.usage_in_bytes", std::to_string(256 * kMiB) + "\n"},
            {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
            {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "3000000000\n"}};
}

// The same, with the memory controller mounted beside others, last in its hierarchy's list.
Files V1MemorySharingItsHierarchy() {
    return With(V1GroupWith768MiBLeft(),
                {{"/proc/self/cgroup",
                  "9:name=systemd:/session/app\n4:cpu,cpuacct,memory:/session/app\n0::/\n"}});
}

FileReader ReaderOf(Files files) {
    return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        if (found == files.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

struct GrowthCase {
    const char* name;
    Files files;
    std::uint64_t growth;
    bool fits;
};

void PrintTo(const GrowthCase& c, std::ostream* out) {
    *out << c.name;
}

class GrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthTest, FitsOnlyWithTheMarginToSpare) {
    const MemoryPolicy policy = MemoryPolicyReading(ReaderOf(GetParam().files));
    EXPECT_EQ(policy.Fits(GetParam().growth, GetParam().growth), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    AvailableMemory, GrowthTest,
    ::testing::Values(
        GrowthCase{"PlentyFree", Machine(), 1 * kGiB, true},
        GrowthCase{"JustEnough", Machine(), 8 * kGiB - kMemoryMargin, true},
        GrowthCase{"AByteShort", Machine(), 8 * kGiB - kMemoryMargin + 1, false},
        GrowthCase{"GroupTighterThanTheMachineJustEnough", GroupWith768MiBLeft(),
                   768 * kMiB - kMemoryMargin, true},
        GrowthCase{"GroupTighterThanTheMachineAByteShort", GroupWith768MiBLeft(),
                   768 * kMiB - kMemoryMargin + 1, false},
        GrowthCase{"V1GroupTighterThanTheMachineJustEnough", V1GroupWith768MiBLeft(),
                   768 * kMiB - kMemoryMargin, true},
        GrowthCase{"V1GroupTighterThanTheMachineAByteShort", V1GroupWith768MiBLeft(),
                   768 * kMiB - kMemoryMargin + 1, false},
        GrowthCase{"V1MemorySharingItsHierarchyJustEnough", V1MemorySharingItsHierarchy(),
                   768 * kMiB - kMemoryMargin, true},
        GrowthCase{"V1MemorySharingItsHierarchyAByteShort", V1MemorySharingItsHierarchy(),
                   768 * kMiB - kMemoryMargin + 1, false},
        // "max" sets no limit, however much the group uses: only the machine counts.
        GrowthCase{"NoGroupLimitLeavesTheMachine",
                   With(Machine(), {{kOwnGroup + "memory.current", std::to_string(6 * kGiB)}}),
                   8 * kGiB - kMemoryMargin, true},
        GrowthCase{"NoV1LimitLeavesTheMachine",
                   With(V1GroupWith768MiBLeft(),
                        {{kV1Group + "memory.limit_in_bytes", "9223372036854771712\n"}}),
                   8 * kGiB - kMemoryMargin, true},
        // A desktop session limits its slice, not each program's own scope.
        GrowthCase{
            "AParentGroupsLimitHolds",
            With(Machine(),
                 {{"/sys/fs/cgroup/user.slice/memory.max", std::to_string(2 * kGiB)},
                  {"/sys/fs/cgroup/user.slice/memory.current", std::to_string(kGiB + 256 * kMiB)}}),
            768 * kMiB - kMemoryMargin + 1, false},
        GrowthCase{"AGroupOverItsLimitHasNoRoom",
                   With(GroupWith768MiBLeft(),
                        {{kOwnGroup + "memory.current", std::to_string(kGiB + 4096)}}),
                   4096, false},
        GrowthCase{"LessThanTheMarginLeftHasNoRoom",
                   With(Machine(), {{"/proc/meminfo", Meminfo(kMemoryMargin - kMiB)}}), 4096,
                   false},
        GrowthCase{"NothingReadableTriesTheAllocation", Files{}, 1024 * kGiB, true},
        GrowthCase{"UnreadableMeminfoLeavesTheGroup",
                   Without(GroupWith768MiBLeft(), "/proc/meminfo"), 768 * kMiB - kMemoryMargin + 1,
                   false},
        GrowthCase{"UnreadableGroupLeavesTheMachine", Without(Machine(), "/proc/self/cgroup"),
                   8 * kGiB - kMemoryMargin + 1, false},
        GrowthCase{"UnreadableGroupFilesLeaveTheMachine",
                   Without(GroupWith768MiBLeft(), kOwnGroup + "memory.current"),
                   8 * kGiB - kMemoryMargin, true},
        // Kernels before 3.14 have no MemAvailable; MemFree would leave out the page cache.
        GrowthCase{
            "MeminfoWithoutMemAvailableTriesTheAllocation",
            Without(With(Machine(), {{"/proc/meminfo", "MemTotal: 1000 kB\nMemFree: 10 kB\n"}}),
                    "/proc/self/cgroup"),
            1024 * kGiB, true},
        // Of the group's 256 MiB in use, 192 MiB are page cache and 128 MiB of that inactive: 896
        // MiB left.
        GrowthCase{"AGroupsInactivePageCacheIsRoom",
                   With(GroupWith768MiBLeft(),
                        {{kOwnGroup + "memory.stat",
                          "anon 100000\nfile " + std::to_string(192 * kMiB) + "\nactive_file " +
                              std::to_string(64 * kMiB) + "\ninactive_file " +
                              std::to_string(128 * kMiB) + "\n"}}),
                   896 * kMiB - kMemoryMargin, true},
        GrowthCase{
            "AGroupsInactivePageCacheIsRoomAndNoMore",
            With(GroupWith768MiBLeft(), {{kOwnGroup + "memory.stat",
                                          "inactive_file " + std::to_string(128 * kMiB) + "\n"}}),
            896 * kMiB - kMemoryMargin + 1, false},
        GrowthCase{"AV1GroupsInactivePageCacheIsRoom",
                   With(V1GroupWith768MiBLeft(),
                        {{kV1Group + "memory.stat", "inactive_file 1\ntotal_inactive_file " +
                                                        std::to_string(128 * kMiB) + "\n"}}),
                   896 * kMiB - kMemoryMargin, true},
        // v1's own-level inactive_file is not the hierarchy's total, and counts for nothing.
        GrowthCase{
            "AV1GroupsOwnLevelInactiveIsNotItsTotal",
            With(V1GroupWith768MiBLeft(), {{kV1Group + "memory.stat",
                                            "inactive_file " + std::to_string(384 * kMiB) + "\n"}}),
            768 * kMiB - kMemoryMargin + 1, false},
        // A stat that claims more inactive pages than the usage frees no more than the usage.
        GrowthCase{
            "InactiveBeyondTheUsageFreesOnlyTheUsage",
            With(GroupWith768MiBLeft(),
                 {{kOwnGroup + "memory.stat", "inactive_file " + std::to_string(4 * kGiB) + "\n"}}),
            kGiB - kMemoryMargin + 1, false},
        GrowthCase{"GarbledLimitLeavesTheMachine",
                   With(Machine(), {{kOwnGroup + "memory.max", "lots\n"}}),
                   8 * kGiB - kMemoryMargin, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A machine whose control group has `room` bytes left below its 4 GiB limit.
auto GroupWithRoom(std::uint64_t room) {
    return ReaderOf(
        With(Machine(), {{kOwnGroup + "memory.max", std::to_string(4 * kGiB)},
                         {kOwnGroup + "memory.current", std::to_string(4 * kGiB - room)}}));
}

// Growing a path keeps the pages it holds, so a growth needs only the new part, not the whole.
TEST(AvailableMemoryTest, GrowingAPathNeedsOnlyTheDifference) {
    PathMemory memory(MemoryPolicyReading(ReaderOf(Machine())));
    memory.Reserve(32 * kMiB);
    void* const data = memory.data();
    {
        memory.SetPolicy(MemoryPolicyReading(GroupWithRoom(32 * kMiB + kMemoryMargin - 1)));
        try {
            memory.Reserve(64 * kMiB);
            ADD_FAILURE() << "a growth a byte short of the memory went ahead";
        } catch (const PathAllocationError& error) {
            EXPECT_STREQ(error.what(),
                         "The walk needs 67.1 MB of memory for its path, more than is free.");
        }
        EXPECT_EQ(memory.data(), data);
        EXPECT_EQ(memory.bytes(), 32 * kMiB);
    }

    memory.SetPolicy(MemoryPolicyReading(GroupWithRoom(32 * kMiB + kMemoryMargin)));
    memory.Reserve(64 * kMiB);
    EXPECT_EQ(memory.bytes(), 64 * kMiB);
}

// Pages given back after a smaller walk are taken from the system again by a later growth into
// them, and checked as new; the pages still held are not.
TEST(AvailableMemoryTest, GrowingBackNeedsWhatWasGivenBack) {
    PathMemory memory(MemoryPolicyReading(ReaderOf(Machine())));
    memory.Reserve(64 * kMiB);
    void* const data = memory.data();
    memory.GiveBackPast(32 * kMiB);
    EXPECT_EQ(memory.held(), 32 * kMiB);
    EXPECT_EQ(memory.bytes(), 64 * kMiB);
    {
        memory.SetPolicy(MemoryPolicyReading(GroupWithRoom(32 * kMiB + kMemoryMargin - 1)));
        try {
            memory.Reserve(64 * kMiB);
            ADD_FAILURE() << "growing back a byte short of the memory went ahead";
        } catch (const PathAllocationError& error) {
            EXPECT_STREQ(error.what(),
                         "The walk needs 67.1 MB of memory for its path, more than is free.");
        }
        EXPECT_EQ(memory.data(), data);
        EXPECT_EQ(memory.held(), 32 * kMiB);
        EXPECT_EQ(memory.bytes(), 64 * kMiB);
    }

    memory.SetPolicy(MemoryPolicyReading(GroupWithRoom(32 * kMiB + kMemoryMargin)));
    memory.Reserve(64 * kMiB);
    EXPECT_EQ(memory.data(), data);
    EXPECT_EQ(memory.held(), 64 * kMiB);
    EXPECT_EQ(memory.bytes(), 64 * kMiB);
}

// A default policy reads the system's own files: a growth the size of the address space is
// refused before any mapping is tried, which unreadable files would let through. No machine has
// that much free, so the answer does not depend on this one; whether a page fits would, and is
// left to the tables above.
TEST(AvailableMemoryTest, ADefaultPolicyReadsTheSystemsOwnFiles) {
    EXPECT_FALSE(MemoryPolicy().Fits(SIZE_MAX, SIZE_MAX));
}

}  // namespace
}  // namespace walk
