#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "HeldPages.h"
#include "walk/AvailableMemory.h"
#include "walk/MemoryPolicy.h"
#include "walk/Path.h"
#include "walk/PathMemory.h"
#include "walk/Points.h"

// Walks of any sizes in any order on one path, as a user meets them when they change the
// number of steps from run to run: each walk is refused exactly when the memory it must newly
// take is not free with the margin to spare, and what the path holds afterwards is what a plain
// account of its pages says. A smaller walk gives back the pages past it, so a later, longer one
// must find them free again, and one longer than any before must find free both those and the
// pages past the buffer's end.
namespace walk {
namespace {

constexpr std::size_t kPointBytes = sizeof(T2DP);
constexpr std::size_t kPageBytes = 4096;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
// The longest walk the orders reach: a buffer of huge pages well past the first ones, without
// asking the test machine for much.
constexpr std::size_t kMostPoints = 1'500'000;

std::size_t RoundUp(std::size_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
}

// The pages a buffer of `bytes` is made of. Linux gives a buffer of 2 MiB or more huge pages,
// and rounds a new buffer's size to the pages it will be made of; Windows has small pages only.
std::size_t PageOf(std::size_t bytes) {
#if defined(_WIN32)
    (void)bytes;
    return kPageBytes;
#else
    constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
    return bytes < kHugePageBytes ? kPageBytes : kHugePageBytes;
#endif
}

// The path's memory as a plain account: the buffer it has (its capacity), the front of it held
// from the system, and the walk it keeps.
struct PathAccount {
    std::size_t bufferBytes = 0;
    std::size_t heldBytes = 0;
    std::size_t points = 0;
};

// One walk of an order: its size, and what the system reads while it is sized.
struct WalkStep {
    std::size_t points = 0;
    std::uint64_t room = 0;  // what the process's memory group leaves
    std::optional<std::size_t> bufferLimit;
};

// What a walk of `points` takes from the system beyond what `account` holds, and the account it
// leaves when it goes ahead. A walk within what is held takes nothing; one within the buffer
// takes the pages it reaches again, whole pages of the buffer; one past the buffer takes a new
// buffer of whole pages, less only what is held, so that pages given back count as new.
struct Growth {
    std::size_t newBytes = 0;
    PathAccount after;
};

Growth GrowthOf(const PathAccount& account, std::size_t points) {
    const std::size_t bytes = points * kPointBytes;
    Growth growth{0, account};
    if (bytes > account.heldBytes) {
        if (bytes <= account.bufferBytes) {
            const std::size_t page = PageOf(account.bufferBytes);
            growth.after.heldBytes = std::min(RoundUp(bytes, page), account.bufferBytes);
        } else {
            growth.after.bufferBytes = RoundUp(bytes, PageOf(bytes));
            growth.after.heldBytes = growth.after.bufferBytes;
        }
        growth.newBytes = growth.after.heldBytes - account.heldBytes;
    } else if (points < account.points) {
        // The smaller walk keeps the pages its last point reaches, whole pages of the buffer.
        const std::size_t kept =
            std::min(RoundUp(bytes, PageOf(account.bufferBytes)), account.bufferBytes);
        growth.after.heldBytes = std::min(kept, account.heldBytes);
    }
    growth.after.points = points;
    return growth;
}

// Whether the walk goes ahead: what it takes newly must be free with the margin to spare, and a
// buffer limit set for a test refuses any walk that takes memory and is longer than the limit.
bool Accepted(const PathAccount& account, const WalkStep& step) {
    const Growth growth = GrowthOf(account, step.points);
    if (growth.newBytes == 0) {
        return true;
    }
    if (step.bufferLimit && step.points * kPointBytes > *step.bufferLimit) {
        return false;
    }
    return step.room >= kMemoryMargin && growth.newBytes <= step.room - kMemoryMargin;
}

// A machine with plenty available, whose process sits in a cgroup v2 group that leaves exactly
// `room` bytes, to the byte.
FileReader GroupLeaving(std::uint64_t room) {
    return [room](const std::string& file) -> std::optional<std::string> {
        constexpr std::uint64_t limit = 64 * kGiB;
        if (file == "/proc/meminfo") {
            return "MemTotal:       134217728 kB\nMemAvailable:   134217728 kB\n";
        }
        if (file == "/proc/self/cgroup") {
            return "0::/walks.scope\n";
        }
        if (file == "/sys/fs/cgroup/walks.scope/memory.max") {
            return std::to_string(limit) + "\n";
        }
        if (file == "/sys/fs/cgroup/walks.scope/memory.current") {
            return std::to_string(limit - room) + "\n";
        }
        return std::nullopt;
    };
}

// The orders of walks: growing, shrinking, growing back, growing past the longest yet, and sizes
// that end right on a page's edge or just past it. std::mt19937_64 draws the same numbers with
// every standard library, so a seed names one order everywhere.
class OrderOfWalks {
public:
    explicit OrderOfWalks(std::uint64_t seed) : random_(seed) {}

    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

    // Past the longest walk by up to half again, so that an order grows its buffer many times
    // before it reaches kMostPoints; the edges are drawn from as far.
    std::size_t NextPoints(std::size_t current, std::size_t longest, std::size_t capacity) {
        const std::size_t reach = std::min(longest + longest / 2 + 4096, kMostPoints);
        switch (Below(11)) {
            case 0:
            case 1:  // smaller, often much smaller
                return Below(2) == 0 ? Below(current) : Below(current / 16 + 1);
            case 2:  // back up towards the longest, within the buffer
                return current + Below(longest - current + 1);
            case 3:
            case 4:
            case 5:  // past the longest yet
                return std::min(longest + 1 + Below(reach - longest), kMostPoints);
            case 6: {  // a walk whose points end on a small page's edge, or one point past it
                const std::size_t edge = 512 * (1 + Below(reach / 512));
                return std::min(edge + Below(2), kMostPoints);
            }
            case 7: {  // on an edge of the huge pages (three of them hold 262144 points)
                const std::size_t edge = 262'144 * (1 + Below(reach / 262'144 + 1));
                return std::min(edge - 1 + Below(3), kMostPoints);
            }
            case 8: {  // smaller, ending right on an edge of the pages the buffer is made of
                const std::size_t edge = 3 * PageOf(capacity * kPointBytes) / kPointBytes;
                return edge * Below(current / edge + 1);
            }
            case 9:  // the whole buffer, or a point either side of it
                return std::min(capacity + Below(3) - (capacity > 0 ? 1 : 0), kMostPoints);
            default:
                return current;
        }
    }

    // Around what the walk needs: exactly the margin and its new memory, a byte short, plenty,
    // less than the margin, or anywhere up to twice what it needs.
    std::uint64_t NextRoom(std::size_t newBytes) {
        const std::uint64_t needed = kMemoryMargin + newBytes;
        switch (Below(5)) {
            case 0:
                return needed;
            case 1:
                return needed - 1;
            case 2:
                return needed + Below(kGiB);
            case 3:
                return Below(kMemoryMargin);
            default:
                return Below(2 * needed + 1);
        }
    }

    // Mostly none; otherwise the walk's own size, a byte less, or anything up to the longest.
    std::optional<std::size_t> NextBufferLimit(std::size_t points) {
        switch (Below(12)) {
            case 0:
                return points * kPointBytes;
            case 1:
                return points * kPointBytes - (points > 0 ? 1 : 0);
            case 2:
                return Below(kMostPoints * kPointBytes);
            default:
                return std::nullopt;
        }
    }

private:
    std::mt19937_64 random_;
};

std::string Describe(const WalkStep& step) {
    std::ostringstream text;
    text << step.points << " points, room " << step.room;
    if (step.bufferLimit) {
        text << ", buffer limit " << *step.bufferLimit;
    }
    return text.str();
}

// Each point holds the stamp of the walk that last wrote it, and points never written are zero.
void Stamp(Path<T2DP>& path, double stamp) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        path[i].x = stamp + static_cast<double>(i);
        path[i].y = -stamp;
    }
}

// The first point, if any, of [from, to) that is not as stamped by `stamp`, or not zero for a
// stamp of nothing.
std::optional<std::size_t> FirstPointOtherThan(const Path<T2DP>& path, std::size_t from,
                                               std::size_t to, std::optional<double> stamp) {
    for (std::size_t i = from; i < to; ++i) {
        const T2DP& point = path[i];
        const bool asStamped = stamp ? point.x == *stamp + static_cast<double>(i) &&
                                           point.y == -*stamp && point.reserved == 0
                                     : point.x == 0 && point.y == 0 && point.reserved == 0;
        if (!asStamped) {
            return i;
        }
    }
    return std::nullopt;
}

class PathOverOrderOfWalks : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(PathOverOrderOfWalks, RefusesExactlyTheWalksWhoseNewMemoryIsNotFree) {
    const std::uint64_t seed = GetParam();
    OrderOfWalks order(seed);
    Path<T2DP> path;
    PathAccount account;
    std::size_t longest = 0;
    double stamp = 0;
    std::ostringstream walks;
    int accepted = 0;
    int refused = 0;

    for (int walk = 0; walk < 64; ++walk) {
        WalkStep step;
        step.points = order.NextPoints(account.points, longest, account.bufferBytes / kPointBytes);
        const Growth growth = GrowthOf(account, step.points);
        step.room = order.NextRoom(growth.newBytes);
        step.bufferLimit = order.NextBufferLimit(step.points);
        walks << "\n  walk " << walk << ": " << Describe(step);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", walks:" << walks.str());

        const bool expected = Accepted(account, step);
        const T2DP* const dataBefore = path.data();
        const std::size_t bufferBefore = account.bufferBytes;
        bool wentAhead = true;
        const MemoryPolicy policy = MemoryPolicyReading(GroupLeaving(step.room));
        path.SetMemoryPolicy(step.bufferLimit ? policy.WithPathLimit(*step.bufferLimit) : policy);
        try {
            path.resize(step.points);
        } catch (const PathAllocationError& error) {
            wentAhead = false;
            EXPECT_EQ(error.bytes(), step.points * kPointBytes);
        }
        ASSERT_EQ(wentAhead, expected)
            << (expected ? "refused although " : "went ahead although ") << growth.newBytes
            << " bytes newly needed, with " << account.heldBytes << " of a buffer of "
            << account.bufferBytes << " held";

        const std::size_t before = account.points;
        if (wentAhead) {
            account = growth.after;
            longest = std::max(longest, step.points);
            ++accepted;
        } else {
            ++refused;
        }
        ASSERT_EQ(path.size(), account.points);
        ASSERT_EQ(path.capacity(), account.bufferBytes / kPointBytes);
        // A refused walk leaves the path where it was, and one within the buffer keeps it there.
        if (!wentAhead || growth.after.bufferBytes == bufferBefore) {
            ASSERT_EQ(path.data(), dataBefore) << "the path moved";
        }
        if (path.data() != nullptr) {
            ASSERT_LE(testing::HeldBytes(path.data(), account.bufferBytes), account.heldBytes)
                << "the path holds pages past what its walks keep";
        }
        const std::size_t kept = std::min(before, account.points);
        const auto stale = FirstPointOtherThan(path, 0, kept, stamp);
        ASSERT_FALSE(stale) << "point " << *stale << " of the " << kept << " kept changed";
        const auto unzeroed = FirstPointOtherThan(path, kept, account.points, std::nullopt);
        ASSERT_FALSE(unzeroed) << "point " << *unzeroed << " past the " << kept
                               << " kept is not a default point";

        stamp = static_cast<double>(walk + 1) * 1e7;
        Stamp(path, stamp);
    }
    // An order that refused nothing or everything would not have tried the edge it is about.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Path, PathOverOrderOfWalks, ::testing::Range<std::uint64_t>(1, 17),
                         [](const auto& tested) { return "Seed" + std::to_string(tested.param); });

}  // namespace
}  // namespace walk
