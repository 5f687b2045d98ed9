// The fast walk reads its moves off the generator's cycle instead of drawing them. These cases
// hold it to the plain definition, bit for bit: the path, every output call in order, and the
// generator's state afterwards, on runs that cross the cycle's end several times, that are large
// enough to be written with streaming stores, and on starts the lookup must leave to the draws.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "RecordingOutput.h"
#include "WalkFixtures.h"
#include "walk/LatticeCycle.h"
#include "walk/Walk2D.h"

namespace walk {
namespace {

using testing::HashingOutput;

struct LookupCase {
    const char* name;
    std::uint32_t points;
    std::int32_t step;
    float startX;
    float startY;
    std::time_t seed;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class MoveLookup : public ::testing::TestWithParam<LookupCase> {};

struct RunResult {
    Path<T2DP> path;
    HashingOutput output;
    std::uint32_t generator = 0;
};

void RunWith(const LookupCase& c, MoveMethod method, RunResult& result) {
    WalkSettings settings = testing::DialogDefaults();
    settings.NSteps = c.points;
    settings.StepSize = c.step;
    settings.XStart = c.startX;
    settings.YStart = c.startY;
    Walk2D(
        settings, result.path, result.output, [&] { return c.seed; }, method);
    result.generator = GeneratorState();
}

TEST_P(MoveLookup, GivesExactlyWhatDrawingEachMoveGives) {
    const LookupCase& c = GetParam();
    RunResult fast, drawn;
    RunWith(c, MoveMethod::Fastest, fast);
    RunWith(c, MoveMethod::DrawEachMove, drawn);

    ASSERT_EQ(fast.path.size(), c.points);
    ASSERT_EQ(drawn.path.size(), c.points);
    if (c.points != 0) {
        EXPECT_EQ(std::memcmp(fast.path.data(), drawn.path.data(), c.points * sizeof(T2DP)), 0);
    }
    EXPECT_EQ(fast.output.calls, drawn.output.calls);
    EXPECT_EQ(fast.output.hash, drawn.output.hash);
    EXPECT_EQ(fast.generator, drawn.generator);
}

constexpr std::uint32_t kLap = LatticeCycle::kLength;

INSTANTIATE_TEST_SUITE_P(
    Walk2D, MoveLookup,
    ::testing::Values(
        LookupCase{"ThreeLapsAndAPart", 3 * kLap + 12345, 2, 0, 0, 1000},
        LookupCase{"ExactlyOneLapOfMoves", kLap + 1, 2, 0, 0, 7},
        LookupCase{"OneLapOfPoints", kLap, 3, 1, -1, 4'000'000'000},
        LookupCase{"OnePointNoMove", 1, 2, 5, 6, 99}, LookupCase{"NoPointAtAll", 0, 2, 5, 6, 99},
        LookupCase{"TwoPoints", 2, 1, 0, 0, 0},
        LookupCase{"LargerThanTheCachesSoStreamed", 2'000'000, 100, -5000, 5000, 1'766'000'000},
        LookupCase{"NegativeStep", 70000, -7, 3, 4, 123},
        LookupCase{"ZeroStep", 70000, 0, 3, 4, 123},
        LookupCase{"StartBetweenWholeNumbers", 70000, 2, 0.5f, -0.25f, 5},
        LookupCase{"StartAtNegativeZero", 70000, 2, -0.0f, -0.0f, 5},
        LookupCase{"StepThatReachesFarButWithinInt32", 3 * kLap, 1'000'000, -5000, 0, 8}),
    [](const auto& tested) { return std::string(tested.param.name); });

// An output that gives up after a number of rows: a run can end early through its outputs.
struct ThrowingOutput : HashingOutput {
    std::uint64_t rowsLeft;
    explicit ThrowingOutput(std::uint64_t rows) : rowsLeft(rows) {}
    void WriteStepRow(std::uint32_t index, Direction direction, std::int32_t x, std::int32_t y) {
        if (rowsLeft-- == 0) {
            throw std::runtime_error("output gave up");
        }
        HashingOutput::WriteStepRow(index, direction, x, y);
    }
};

TEST(MoveLookup, AnOutputThatThrowsLeavesTheSameStateBehind) {
    WalkSettings settings = testing::DialogDefaults();
    settings.NSteps = 2 * kLap;
    Path<T2DP> fastPath, drawnPath;
    ThrowingOutput fast(kLap + 10), drawn(kLap + 10);
    EXPECT_THROW(Walk2D(settings, fastPath, fast, [] { return std::time_t{42}; }),
                 std::runtime_error);
    const std::uint32_t fastGenerator = GeneratorState();
    EXPECT_THROW(
        Walk2D(
            settings, drawnPath, drawn, [] { return std::time_t{42}; }, MoveMethod::DrawEachMove),
        std::runtime_error);

    EXPECT_EQ(fastGenerator, GeneratorState());
    EXPECT_EQ(fast.hash, drawn.hash);
    EXPECT_EQ(std::memcmp(fastPath.data(), drawnPath.data(), settings.NSteps * sizeof(T2DP)), 0);
}

TEST(MoveLookup, ALapLaterTheWalkOnlyRetracesItsOwnSegments) {
    WalkSettings settings = testing::DialogDefaults();
    settings.NSteps = 2 * kLap + 5000;
    const std::uint32_t first = CycleLookup::FirstRetracedMove(settings);
    ASSERT_EQ(first, kLap + 1);
    for (const std::time_t seed : {0, 1000, 1'766'000'000}) {
        Path<T2DP> path;
        testing::HashingOutput output;
        Walk2D(
            settings, path, output, [&] { return seed; }, MoveMethod::DrawEachMove);
        for (std::uint32_t i = first; i < settings.NSteps; ++i) {
            ASSERT_EQ(path[i - 1].x, path[i - 1 - kLap].x) << "seed " << seed << ", move " << i;
            ASSERT_EQ(path[i - 1].y, path[i - 1 - kLap].y) << "seed " << seed << ", move " << i;
            ASSERT_EQ(path[i].x, path[i - kLap].x) << "seed " << seed << ", move " << i;
            ASSERT_EQ(path[i].y, path[i - kLap].y) << "seed " << seed << ", move " << i;
        }
    }
    settings.XStart = 0.5f;
    EXPECT_EQ(CycleLookup::FirstRetracedMove(settings), CycleLookup::kNever);
}

}  // namespace
}  // namespace walk
