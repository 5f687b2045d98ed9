#include "walk/internal/PointStores.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace walk::internal {
namespace {

// A path's memory starts on a page, so its even points start on 16 bytes.
struct AlignedPoints {
    explicit AlignedPoints(std::size_t count)
        : points(new (std::align_val_t{64}) T2DP[count]()), size(count) {}
    ~AlignedPoints() { ::operator delete[](points, std::align_val_t{64}); }
    AlignedPoints(const AlignedPoints&) = delete;
    AlignedPoints& operator=(const AlignedPoints&) = delete;

    T2DP* points;
    std::size_t size;
};

TEST(PointStores, PlainStoresPutBasePlusStepTimesOffset) {
    const std::int32_t offsets[] = {0, 0, -1, 0, -1, 1, 2, -3};
    AlignedPoints path(4);
    StorePlain(path.points, offsets, 4, 10, -20, 2);
    const double expected[4][2] = {{10, -20}, {8, -20}, {8, -18}, {14, -26}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(path.points[k].x, expected[k][0]) << k;
        EXPECT_EQ(path.points[k].y, expected[k][1]) << k;
        EXPECT_EQ(path.points[k].reserved, 0u) << k;
    }
}

// Large paths take the streaming form where the build has it, the plain one elsewhere: for every
// block a run can hand over (odd or even first point, any count) both leave the same bytes.
TEST(PointStores, StreamingAndPlainStoresLeaveTheSameBytes) {
    if (!StreamingStoresBuilt()) {
        GTEST_SKIP() << "this build stores every path plainly";
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> offset(-300, 300);
    std::vector<std::int32_t> offsets(2 * 4101);
    for (std::int32_t& value : offsets) {
        value = offset(random);
    }
    for (const std::size_t first : {0u, 1u, 2u, 3u}) {
        for (const std::uint32_t count : {0u, 1u, 2u, 3u, 4u, 5u, 4096u, 4097u}) {
            AlignedPoints plain(first + count + 1);
            AlignedPoints streamed(first + count + 1);
            StorePlain(plain.points + first, offsets.data(), count, -5000, 4096, 7);
            StoreStreaming(streamed.points + first, first, offsets.data(), count, -5000, 4096, 7);
            EXPECT_EQ(std::memcmp(plain.points, streamed.points, plain.size * sizeof(T2DP)), 0)
                << "first point " << first << ", " << count << " points";
        }
    }
}

}  // namespace
}  // namespace walk::internal
