#include "walk/Walk2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "RecordingOutput.h"
#include "WalkFixtures.h"

namespace walk {
namespace {

using testing::DialogDefaults;
using testing::OutputCall;
using testing::RecordingOutput;

std::time_t ClockAt1000() {
    return 1000;
}

const char* MethodName(MoveMethod method) {
    return method == MoveMethod::Fastest ? "Fastest" : "DrawEachMove";
}

}  // namespace

void PrintTo(MoveMethod method, std::ostream* out) {
    *out << MethodName(method);
}

namespace {

class Walk2DByMethod : public ::testing::TestWithParam<MoveMethod> {};

TEST_P(Walk2DByMethod, SeedThousandGivesTheKnownRowsInCallOrder) {
    WalkSettings settings = DialogDefaults();
    settings.NSteps = 7;
    Path<T2DP> path;
    RecordingOutput output;
    Walk2D(settings, path, output, ClockAt1000, GetParam());

    using C = OutputCall;
    const std::vector<OutputCall> expected{
        {C::WriteHeader},
        {C::ClearPlot},
        {C::MovePen, 0, -1, 0, 0},  //
        {C::DrawSegmentTo, 0, -1, 0, 2},
        {C::WriteStepRow, 1, 2, 0, 2},  // Up
        {C::DrawSegmentTo, 0, -1, 0, 0},
        {C::WriteStepRow, 2, 3, 0, 0},  // Down
        {C::DrawSegmentTo, 0, -1, 2, 0},
        {C::WriteStepRow, 3, 1, 2, 0},  // Right
        {C::DrawSegmentTo, 0, -1, 0, 0},
        {C::WriteStepRow, 4, 0, 0, 0},  // Left
        {C::DrawSegmentTo, 0, -1, -2, 0},
        {C::WriteStepRow, 5, 0, -2, 0},  // Left
        {C::DrawSegmentTo, 0, -1, -2, 2},
        {C::WriteStepRow, 6, 2, -2, 2},  // Up
    };
    EXPECT_EQ(output.calls, expected);
    ASSERT_EQ(path.size(), 7u);
    EXPECT_EQ(path[6].x, -2.0);
    EXPECT_EQ(path[6].y, 2.0);
}

TEST_P(Walk2DByMethod, DefaultRunMakesOneStepMovesOnTheEvenLattice) {
    const WalkSettings settings = DialogDefaults();
    Path<T2DP> path;
    RecordingOutput output;
    Walk2D(
        settings, path, output, [] { return std::time_t{1'700'000'000}; }, GetParam());

    ASSERT_EQ(path.size(), 50000u);
    ASSERT_EQ(output.calls.size(), 3u + 2u * 49999u);
    EXPECT_EQ(output.calls[2], (OutputCall{OutputCall::MovePen, 0, -1, 0, 0}));
    for (std::uint32_t i = 1; i < 50000; ++i) {
        const T2DP& before = path[i - 1];
        const T2DP& point = path[i];
        const double dx = std::fabs(point.x - before.x);
        const double dy = std::fabs(point.y - before.y);
        ASSERT_TRUE((dx == 2 && dy == 0) || (dx == 0 && dy == 2)) << "move " << i;
        ASSERT_EQ(point.reserved, 0u);

        const OutputCall& draw = output.calls[1 + 2 * i];
        const OutputCall& row = output.calls[2 + 2 * i];
        ASSERT_EQ(draw, (OutputCall{OutputCall::DrawSegmentTo, 0, -1, row.x, row.y}));
        ASSERT_EQ(row.kind, OutputCall::WriteStepRow);
        ASSERT_EQ(row.index, i);
        ASSERT_EQ(row.x, static_cast<std::int32_t>(point.x));
        ASSERT_EQ(row.y, static_cast<std::int32_t>(point.y));
        ASSERT_EQ(row.x % 2, 0);
        ASSERT_EQ(row.y % 2, 0);
    }
    EXPECT_EQ(output.calls.back().index, 49999);
}

TEST_P(Walk2DByMethod, StartOffTheCentreMovesTheWholeLattice) {
    WalkSettings settings = DialogDefaults();
    settings.NSteps = 5000;
    settings.StepSize = 7;
    settings.XStart = 100;
    settings.YStart = -50;
    Path<T2DP> path;
    RecordingOutput output;
    Walk2D(settings, path, output, ClockAt1000, GetParam());

    EXPECT_EQ(output.calls[2], (OutputCall{OutputCall::MovePen, 0, -1, 100, -50}));
    for (const T2DP& point : path) {
        ASSERT_EQ(std::fmod(point.x - 100, 7), 0);
        ASSERT_EQ(std::fmod(point.y + 50, 7), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Walk2D, Walk2DByMethod,
                         ::testing::Values(MoveMethod::Fastest, MoveMethod::DrawEachMove),
                         [](const auto& tested) { return MethodName(tested.param); });

std::vector<T2DP> Points(const Path<T2DP>& path) {
    return {path.begin(), path.end()};
}

bool SameBits(const std::vector<T2DP>& a, const Path<T2DP>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T2DP)) == 0;
}

TEST(Walk2D, RunsInTheSameSecondGiveTheSamePath) {
    const WalkSettings settings = DialogDefaults();
    Path<T2DP> path;
    RecordingOutput first, second, later;
    Walk2D(settings, path, first, ClockAt1000);
    const std::vector<T2DP> firstPoints = Points(path);
    Walk2D(settings, path, second, ClockAt1000);
    EXPECT_TRUE(SameBits(firstPoints, path));
    EXPECT_EQ(first.calls, second.calls);

    Walk2D(settings, path, later, [] { return std::time_t{1001}; });
    EXPECT_NE(first.calls, later.calls);
}

TEST(Walk2D, AShorterRunLeavesExactlyItsOwnPoints) {
    WalkSettings settings = DialogDefaults();
    Path<T2DP> path;
    RecordingOutput output;
    Walk2D(settings, path, output, ClockAt1000);

    settings.NSteps = 100;
    Walk2D(settings, path, output, [] { return std::time_t{2000}; });
    Path<T2DP> fresh;
    Walk2D(settings, fresh, output, [] { return std::time_t{2000}; });
    EXPECT_TRUE(SameBits(Points(fresh), path));

    // Growing again shows no point of the earlier, longer run before it is rewritten.
    path.resize(50000);
    for (std::size_t i = 100; i < path.size(); ++i) {
        ASSERT_EQ(path[i].x, 0.0);
        ASSERT_EQ(path[i].y, 0.0);
    }
}

TEST(Walk2D, WhenThePathCannotGrowOnlyTheHeaderAndTheClearHaveHappened) {
    WalkSettings settings = DialogDefaults();
    settings.NSteps = 1000;
    Path<T2DP> path;
    RecordingOutput output;
    Walk2D(settings, path, output, ClockAt1000);
    const std::vector<T2DP> before = Points(path);
    const std::uint32_t generatorBefore = GeneratorState();

    PathMemory::SetLimitForTesting(1 << 20);
    settings.NSteps = 100'000'000;
    RecordingOutput failed;
    EXPECT_THROW(Walk2D(settings, path, failed, ClockAt1000), PathAllocationError);
    PathMemory::SetLimitForTesting(SIZE_MAX);

    EXPECT_EQ(failed.calls,
              (std::vector<OutputCall>{{OutputCall::WriteHeader}, {OutputCall::ClearPlot}}));
    EXPECT_TRUE(SameBits(before, path));
    EXPECT_EQ(GeneratorState(), generatorBefore);
}

TEST(Walk2D, AFailedGrowthSaysHowMuchMemoryItNeeded) {
    PathMemory::SetLimitForTesting(1 << 20);
    Path<T2DP> path;
    try {
        path.resize(100'000'000);
        FAIL() << "the path grew past its limit";
    } catch (const PathAllocationError& error) {
        EXPECT_EQ(error.bytes(), 2'400'000'000u);
        EXPECT_STREQ(error.what(),
                     "The walk needs 2.4 GB of memory for its path, more than is free.");
    }
    PathMemory::SetLimitForTesting(SIZE_MAX);
}

}  // namespace
}  // namespace walk
