/*
 * Runs a Walker through DispatchWalk and checks what a run leaves behind: the calls its output
 * recorded, its three paths and its generator. The parameterised cases walk once with the default
 * settings, then switch coordinate system and dimension on the same walker, so a mode that does
 * nothing shows as an unchanged path. The other tests cover a new walker's state, reseeding
 * between runs, and settings that must not affect the output. Runs use a fixed clock, which makes
 * their draws repeatable.
 */
#include "walk/Walker.h"

#include <gtest/gtest.h>

#include "RecordingOutput.h"
#include "WalkFixtures.h"
#include "support/PlentyOfMemory.h"

namespace walk {
namespace {

using testing::RecordingOutput;

struct ModeCase {
    const char* name;
    bool cartesian;
    int dimension;
    // Whether a dispatch in this mode is expected to produce a walk; when false, the output must
    // stay empty and the earlier path intact.
    bool walks;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class Dispatch : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Dispatch, OnlyTheCartesianPlaneWalks) {
    const ModeCase& c = GetParam();
    Walker walker;
    walker.SetMemoryPolicy(testing::PlentyOfMemory());
    walker.Clock = [] { return std::time_t{1000}; };
    walker.Settings = testing::DialogDefaults();
    walker.Settings.NSteps = 100;
    RecordingOutput previous;
    walker.DispatchWalk(previous);
    // Has to stop the test on failure, since the next line reads index 99.
    ASSERT_EQ(walker.Path2D.size(), 100u);
    const T2DP last = walker.Path2D[99];

    walker.Settings.IsCartesian = c.cartesian;
    walker.Settings.IsPolar = !c.cartesian;
    walker.Settings.Is1D = c.dimension == 1;
    walker.Settings.Is2D = c.dimension == 2;
    walker.Settings.Is3D = c.dimension == 3;
    // Differs from the first run's 100, so the path's size alone tells whether the second dispatch
    // walked.
    walker.Settings.NSteps = 200;
    RecordingOutput output;
    walker.DispatchWalk(output);

    if (c.walks) {
        // 200 points take 199 moves, at two recorded calls a move, plus three calls outside the
        // moves: 401.
        EXPECT_EQ(output.calls.size(), 3u + 2u * 199u);
        EXPECT_EQ(walker.Path2D.size(), 200u);
    } else {
        EXPECT_TRUE(output.calls.empty());
        ASSERT_EQ(walker.Path2D.size(), 100u);
        EXPECT_EQ(walker.Path2D[99].x, last.x);
        EXPECT_EQ(walker.Path2D[99].y, last.y);
    }
    EXPECT_TRUE(walker.Path1D.empty());
    EXPECT_TRUE(walker.Path3D.empty());
}

INSTANTIATE_TEST_SUITE_P(Walker, Dispatch,
                         ::testing::Values(ModeCase{"Cartesian1D", true, 1, false},
                                           ModeCase{"Cartesian2D", true, 2, true},
                                           ModeCase{"Cartesian3D", true, 3, false},
                                           ModeCase{"Polar1D", false, 1, false},
                                           ModeCase{"Polar2D", false, 2, false},
                                           ModeCase{"Polar3D", false, 3, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Walker, StartsWithZeroSettingsAndEmptyPaths) {
    const Walker walker;
    const WalkSettings& s = walker.Settings;
    EXPECT_FALSE(s.IsCartesian || s.IsPolar || s.Is1D || s.Is2D || s.Is3D);
    // The bitwise or is zero only if all three integers are zero.
    EXPECT_EQ(s.BaseSteps | s.NFactor | s.StepSize, 0);
    EXPECT_EQ(s.NSteps, 0u);
    for (const float value :
         {s.XStart, s.YStart, s.ZStart, s.XMin, s.XMax, s.YMin, s.YMax, s.ZMin, s.ZMax}) {
        EXPECT_EQ(value, 0.0f);
    }
    EXPECT_TRUE(walker.Path1D.empty() && walker.Path2D.empty() && walker.Path3D.empty());
}

TEST(Walker, OwnsTheGeneratorEveryRunReseeds) {
    Walker walker;
    walker.SetMemoryPolicy(testing::PlentyOfMemory());
    walker.Clock = [] { return std::time_t{1000}; };
    walker.Settings = testing::DialogDefaults();
    walker.Settings.NSteps = 7;
    RecordingOutput output;
    walker.DispatchWalk(output);
    Generator expected(1000);
    // Seven points need six moves, and each move takes one draw from the generator seeded with the
    // clock's 1000.
    expected.discard(6);
    EXPECT_EQ(walker.Random(), expected);

    walker.DispatchWalk(output);
    // Without reseeding, the second run would leave the generator twelve draws on instead of six.
    EXPECT_EQ(walker.Random(), expected);
}

TEST(Walker, RangeAndStartZChangeNothingARunShows) {
    Walker walker;
    walker.SetMemoryPolicy(testing::PlentyOfMemory());
    walker.Clock = [] { return std::time_t{31337}; };
    walker.Settings = testing::DialogDefaults();
    RecordingOutput plain;
    walker.DispatchWalk(plain);

    walker.Settings.ZStart = 4000;
    walker.Settings.XMin = walker.Settings.YMin = walker.Settings.ZMin = -10000;
    walker.Settings.XMax = walker.Settings.YMax = walker.Settings.ZMax = 1;
    RecordingOutput changed;
    walker.DispatchWalk(changed);
    EXPECT_EQ(plain.calls, changed.calls);
}

}  // namespace
}  // namespace walk
