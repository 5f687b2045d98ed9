/*
 * Runs Walk2D with a fixed clock and checks what a run leaves behind: the calls made to its
 * output, the points in its path and the state of its generator. The clock's value seeds the
 * generator, so a run can be repeated exactly and held against known rows or against a second run.
 * RecordingOutput keeps the calls, while MovesTaken keeps the moves and can throw part way, so
 * that an interrupted run can be compared with an unbroken one. Parameterised suites repeat the
 * same checks for the different ways of making the moves. The last suite covers the conversion of
 * a coordinate to the int32 that the rows carry.
 */
#include "walk/internal/Walk2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "MoveMethodName.h"
#include "RecordingOutput.h"
#include "WalkFixtures.h"
#include "support/PlentyOfMemory.h"
#include "walk/internal/CycleLookup.h"

namespace walk::internal {
namespace {

using testing::DialogDefaults;
using testing::OutputCall;
using testing::RecordingOutput;

// The walk takes its seed from the clock, so a constant time makes the moves the same on every
// run.
std::time_t ClockAt1000() {
    return 1000;
}

// Each case runs once with the lookup and once drawing each move, and checks that the method asked
// for is the one that ran.
class Walk2DByMethod : public ::testing::TestWithParam<MoveMethod> {
protected:
    void Run(const WalkSettings& settings, Path<T2DP>& path, RecordingOutput& output,
             std::time_t seed) {
        // The lookup is not asked for by name: Fastest is requested and must resolve to LookUp for
        // the settings used here. Drawing each move is requested outright.
        const MoveMethod wanted =
            GetParam() == MoveMethod::LookUp ? MoveMethod::Fastest : MoveMethod::DrawEachMove;
        EXPECT_EQ(Walk2D(
                      settings, path, output, generator_, [seed] { return seed; }, wanted),
                  GetParam());
    }

private:
    // GoogleTest builds a new fixture for each test, so no generator state passes from one test to
    // the next.
    Generator generator_;
};

TEST_P(Walk2DByMethod, SeedThousandGivesTheKnownRowsInCallOrder) {
    WalkSettings settings = DialogDefaults();
    settings.NSteps = 7;
    Path<T2DP> path(testing::PlentyOfMemory());
    RecordingOutput output;
    Run(settings, path, output, 1000);

    using C = OutputCall;
    // Seven points are the start and six moves. Three opening calls come first, then a draw and a
    // row for each move. A row holds the move's number, its direction (0 Left, 1 Right, 2 Up, 3
    // Down) and the point reached; the other calls carry 0 and -1 in the first two places. The
    // last move, Up, goes from (-2, 0) to (-2, 2).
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
    // Stops the test here on a wrong size, since the next lines index the seventh point.
    ASSERT_EQ(path.size(), 7u);
    EXPECT_EQ(path[6].x, -2.0);
    EXPECT_EQ(path[6].y, 2.0);
}

TEST_P(Walk2DByMethod, DefaultRunMakesOneStepMovesOnTheEvenLattice) {
    const WalkSettings settings = DialogDefaults();
    Path<T2DP> path(testing::PlentyOfMemory());
    RecordingOutput output;
    Run(settings, path, output, 1'700'000'000);

    ASSERT_EQ(path.size(), 50000u);
    // 50000 points make 49999 moves, so the count is 3 + 99998 = 100001 calls. The loop below
    // relies on it for its indexing.
    ASSERT_EQ(output.calls.size(), 3u + 2u * 49999u);
    EXPECT_EQ(output.calls[2], (OutputCall{OutputCall::MovePen, 0, -1, 0, 0}));
    for (std::uint32_t i = 1; i < 50000; ++i) {
        const T2DP& before = path[i - 1];
        const T2DP& point = path[i];
        // Exact comparison of doubles holds here because the coordinates are small whole numbers,
        // which a double represents exactly.
        const double dx = std::fabs(point.x - before.x);
        const double dy = std::fabs(point.y - before.y);
        ASSERT_TRUE((dx == 2 && dy == 0) || (dx == 0 && dy == 2)) << "move " << i;
        // SameBits and the memcmp further down compare whole points, this field included, so a
        // stray value in it would make equal paths look different.
        ASSERT_EQ(point.reserved, 0u);

        // After the three opening calls, move i has its draw at 1 + 2i and its row at 2 + 2i: move
        // 1 is at 3 and 4, move 49999 at 99999 and 100000, the last call.
        const OutputCall& draw = output.calls[1 + 2 * i];
        const OutputCall& row = output.calls[2 + 2 * i];
        ASSERT_EQ(draw, (OutputCall{OutputCall::DrawSegmentTo, 0, -1, row.x, row.y}));
        ASSERT_EQ(row.kind, OutputCall::WriteStepRow);
        ASSERT_EQ(row.index, i);
        ASSERT_EQ(row.x, static_cast<std::int32_t>(point.x));
        ASSERT_EQ(row.y, static_cast<std::int32_t>(point.y));
        // Starting at 0 with steps of 2, both coordinates stay even.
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
    Path<T2DP> path(testing::PlentyOfMemory());
    RecordingOutput output;
    Run(settings, path, output, 1000);

    // The pen is put at the start itself, before any move is drawn.
    EXPECT_EQ(output.calls[2], (OutputCall{OutputCall::MovePen, 0, -1, 100, -50}));
    for (const T2DP& point : path) {
        // Taking the start away leaves a multiple of the step. To the left of the start fmod gives
        // -0.0, as for 93 - 100 = -7, and that still compares equal to 0.
        ASSERT_EQ(std::fmod(point.x - 100, 7), 0);
        ASSERT_EQ(std::fmod(point.y + 50, 7), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Walk2D, Walk2DByMethod,
                         ::testing::Values(MoveMethod::LookUp, MoveMethod::DrawEachMove),
                         [](const auto& tested) { return MethodName(tested.param); });

// An output that gives up when handed a span: by the time it throws it has taken every move of
// the spans before and none of that one. It gives up either on the span that holds a given move
// or on the n-th span it is handed, whatever that span's first move is for the method at hand.
struct GiveUpOnSpanCase {
    const char* name;
    std::uint32_t move;  // gives up on the span holding this move; 0 for none
    std::uint32_t span;  // or on this span (the first is 1); 0 for none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const GiveUpOnSpanCase& c, std::ostream* out) {
    *out << c.name;
}

struct MovesTaken : WalkOutput {
    // A type of its own, so that EXPECT_THROW cannot take some other exception for the deliberate
    // one.
    struct GaveUp {};
    struct Taken {
        std::uint32_t index;
        Move move;
    };

    // Matches no span: spans are counted from 1 and moves are numbered from 1, so neither zero is
    // ever met. The unbroken reference run uses this default.
    GiveUpOnSpanCase giveUp{"Never", 0, 0};
    std::vector<Taken> taken;
    std::uint32_t spans = 0;
    std::uint32_t gaveUpAt = 0;  // the first move of the span it gave up on, once it has

    void WriteHeader() override {}
    void ClearPlot() override {}
    void MovePen(std::int32_t, std::int32_t) override {}
    void TakeMoves(std::uint32_t first, std::span<const Move> moves, bool) override {
        ++spans;
        // The span holds moves first to first + size - 1. Testing giveUp.move >= first beforehand
        // keeps the unsigned subtraction from wrapping. With move 2 wanted, a span of one move
        // starting at 1 fails as 1 < 1, and the next one, starting at 2, matches as 0 < 1. The
        // throw comes before anything is stored, so taken ends with the previous span.
        if (spans == giveUp.span || (giveUp.move >= first && giveUp.move - first < moves.size())) {
            gaveUpAt = first;
            throw GaveUp{};
        }
        for (std::size_t k = 0; k < moves.size(); ++k) {
            taken.push_back({first + static_cast<std::uint32_t>(k), moves[k]});
        }
    }
};

constexpr std::uint32_t kBlock = CycleLookup::kBlockMoves;
// One point is the start, so there are 3 * kBlock + 99 moves. With spans of at most kBlock moves a
// third span is certain to come, and move 2 * kBlock + 77 lies within the run.
constexpr std::uint32_t kGiveUpPoints = 3 * kBlock + 100;
// Fits in 32 bits, so the cast that seeds the comparison generator below loses nothing.
constexpr std::time_t kGiveUpSeed = 1'766'000'000;

class AnOutputThatGivesUpOnASpan
    : public ::testing::TestWithParam<std::tuple<GiveUpOnSpanCase, MoveMethod>> {};

// What the moves taken leave is exactly what a run of only those moves would: their points, their
// draws and nothing more, so that the generator's next draw is the first move of the span given up
// on. Drawing each move hands one move to a span, so it gives up exactly at the move.
TEST_P(AnOutputThatGivesUpOnASpan, LeavesThePathAndTheGeneratorWhereTheTakenMovesEnd) {
    const auto& [giveUp, method] = GetParam();
    WalkSettings settings = DialogDefaults();
    settings.NSteps = kGiveUpPoints;
    const auto clock = [] { return kGiveUpSeed; };

    // The unbroken run that serves as the reference, with a path, an output and a generator of its
    // own so that it shares no state with the interrupted run.
    Path<T2DP> whole(testing::PlentyOfMemory());
    Generator unused;
    MovesTaken all;
    ASSERT_EQ(Walk2D(settings, whole, all, unused, clock, method), method);
    ASSERT_EQ(all.taken.size(), kGiveUpPoints - 1);
    for (std::uint32_t i = 0; i < all.taken.size(); ++i) {
        // The moves must arrive without a gap or a repeat whichever method made them, threads
        // included. Move n is then at taken[n - 1], which the later comparisons use.
        ASSERT_EQ(all.taken[i].index, i + 1) << "the numbers of the moves in turn";
    }

    Path<T2DP> path(testing::PlentyOfMemory());
    Generator generator;
    MovesTaken output;
    output.giveUp = giveUp;
    // The exception takes the place of the return value, so the method is reported through the
    // pointer. Fastest is not among the methods tested, so a value left unwritten fails the check.
    MoveMethod ran = MoveMethod::Fastest;
    EXPECT_THROW(Walk2D(settings, path, output, generator, clock, method, &ran),
                 MovesTaken::GaveUp);
    EXPECT_EQ(ran, method);

    // Moves 1 to next - 1 were taken, and next is the first one that was not.
    const std::uint32_t next = output.gaveUpAt;
    // gaveUpAt stays 0 if nothing was thrown, and next - 1 would then wrap. The upper bound keeps
    // all.taken[next - 1] in range.
    ASSERT_GE(next, 1u);
    ASSERT_LT(next, kGiveUpPoints);
    // Cases that name a span by its count have no move to compare with. For the others the span
    // must start at or before the wanted move and less than a block away from it.
    if (giveUp.move != 0) {
        EXPECT_LE(next, giveUp.move);
        EXPECT_LT(giveUp.move - next, kBlock);
        if (method == MoveMethod::DrawEachMove) {
            EXPECT_EQ(next, giveUp.move);
        }
    }
    ASSERT_EQ(output.taken.size(), next - 1);
    for (std::uint32_t i = 0; i + 1 < next; ++i) {
        ASSERT_EQ(output.taken[i].index, all.taken[i].index);
        ASSERT_EQ(output.taken[i].move.x, all.taken[i].move.x) << "move " << i + 1;
        ASSERT_EQ(output.taken[i].move.y, all.taken[i].move.y) << "move " << i + 1;
    }

    // One draw makes one move, so seeding and skipping next - 1 draws gives the expected state.
    // Giving up on the very first move skips none and leaves the state just after seeding.
    Generator afterTheTakenMoves(static_cast<std::uint32_t>(kGiveUpSeed));
    afterTheTakenMoves.discard(next - 1);
    EXPECT_EQ(generator.state(), afterTheTakenMoves.state())
        << "the generator's state after giving up on the span from move " << next;
    // This draw advances the generator, so it has to follow the state comparison above. The
    // remainder by 4 is the direction's number.
    EXPECT_EQ(DirectionName(static_cast<Direction>(generator() % 4)),
              DirectionName(all.taken[next - 1].move.direction))
        << "the generator's next draw against move " << next;

    ASSERT_EQ(path.size(), kGiveUpPoints);
    // Compares next points, the start and the next - 1 moves taken.
    EXPECT_EQ(std::memcmp(path.data(), whole.data(), next * sizeof(T2DP)), 0)
        << "the points up to move " << next - 1;
    // The path already has its full size when the output throws, so the points not reached must
    // read as zero and not as moves computed ahead.
    for (std::uint32_t i = next; i < kGiveUpPoints; ++i) {
        ASSERT_EQ(path[i].x, 0.0) << "point " << i << " of a move not made";
        ASSERT_EQ(path[i].y, 0.0) << "point " << i << " of a move not made";
    }
}

// Seven cases by three methods give 21 tests. When each move is drawn a span is one move, so
// TheSecondSpan and TheThirdSpan give up on moves 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Walk2D, AnOutputThatGivesUpOnASpan,
    ::testing::Combine(
        ::testing::Values(GiveUpOnSpanCase{"HoldingTheFirstMove", 1, 0},
                          GiveUpOnSpanCase{"HoldingTheSecondMove", 2, 0},
                          GiveUpOnSpanCase{"HoldingTheLastMoveOfABlock", kBlock, 0},
                          GiveUpOnSpanCase{"TheSecondSpan", 0, 2},
                          GiveUpOnSpanCase{"TheThirdSpan", 0, 3},
                          GiveUpOnSpanCase{"HoldingAMoveInsideALaterBlock", 2 * kBlock + 77, 0},
                          GiveUpOnSpanCase{"HoldingTheLastMove", kGiveUpPoints - 1, 0}),
        ::testing::Values(MoveMethod::LookUp, MoveMethod::LookUpOnThreads,
                          MoveMethod::DrawEachMove)),
    [](const auto& tested) {
        return std::string(std::get<0>(tested.param).name) + "_" +
               MethodName(std::get<1>(tested.param));
    });

// A copy, since the next run into the same path overwrites the points.
std::vector<T2DP> Points(const Path<T2DP>& path) {
    return {path.begin(), path.end()};
}

// Stricter than comparing the values: 0.0 and -0.0 differ here. The sizes are compared first so
// that memcmp does not read past the shorter one.
bool SameBits(const std::vector<T2DP>& a, const Path<T2DP>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T2DP)) == 0;
}

TEST(Walk2D, RunsInTheSameSecondGiveTheSamePath) {
    const WalkSettings settings = DialogDefaults();
    Path<T2DP> path(testing::PlentyOfMemory());
    Generator generator;
    RecordingOutput first, second, later;
    Walk2D(settings, path, first, generator, ClockAt1000);
    const std::vector<T2DP> firstPoints = Points(path);
    // The generator is the one the first run has already advanced, so equal results show that a
    // run seeds it afresh from the clock and does not carry on from where it stood.
    Walk2D(settings, path, second, generator, ClockAt1000);
    EXPECT_TRUE(SameBits(firstPoints, path));
    EXPECT_EQ(first.calls, second.calls);

    Walk2D(settings, path, later, generator, [] { return std::time_t{1001}; });
    EXPECT_NE(first.calls, later.calls);
}

TEST(Walk2D, AShorterRunLeavesExactlyItsOwnPoints) {
    WalkSettings settings = DialogDefaults();
    Path<T2DP> path(testing::PlentyOfMemory());
    Generator generator;
    RecordingOutput output;
    Walk2D(settings, path, output, generator, ClockAt1000);

    settings.NSteps = 100;
    Walk2D(settings, path, output, generator, [] { return std::time_t{2000}; });
    // A path that never held the longer run shows what the reused one should contain, in size as
    // well as in points.
    Path<T2DP> fresh(testing::PlentyOfMemory());
    Walk2D(settings, fresh, output, generator, [] { return std::time_t{2000}; });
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
    Path<T2DP> path(testing::PlentyOfMemory());
    Generator generator;
    RecordingOutput output;
    Walk2D(settings, path, output, generator, ClockAt1000);
    const std::vector<T2DP> before = Points(path);
    // After 999 moves this state is no longer the freshly seeded one. Seeding again with 1000
    // before the failure would therefore change it and be caught at the end.
    const Generator generatorBefore = generator;

    settings.NSteps = 100'000'000;
    RecordingOutput failed;
    // The limit is set after the first run, so that the path holds 1000 points that the failed
    // growth must leave alone.
    path.SetMemoryPolicy(testing::PlentyOfMemory().WithPathLimit(1 << 20));
    EXPECT_THROW(Walk2D(settings, path, failed, generator, ClockAt1000), PathAllocationError);

    EXPECT_EQ(failed.calls,
              (std::vector<OutputCall>{{OutputCall::WriteHeader}, {OutputCall::ClearPlot}}));
    EXPECT_TRUE(SameBits(before, path));
    EXPECT_EQ(generator, generatorBefore);
}

TEST(Walk2D, AFailedGrowthSaysHowMuchMemoryItNeeded) {
    Path<T2DP> path(testing::PlentyOfMemory().WithPathLimit(1 << 20));
    try {
        path.resize(100'000'000);
        // Without this, a growth that succeeded would pass the test with nothing checked.
        FAIL() << "the path grew past its limit";
    } catch (const PathAllocationError& error) {
        // 100,000,000 points of 24 bytes each. The message gives the same number in decimal
        // gigabytes.
        EXPECT_EQ(error.bytes(), 2'400'000'000u);
        EXPECT_STREQ(error.what(),
                     "The walk needs 2.4 GB of memory for its path, more than is free.");
    }
}

// A step of the largest int32 from near the edge of the dialog's start range: the seed-1000 moves
// Up, Down, Right, Left, Left, Up take x and y past both int32 limits, where the table and the
// plot get the nearest limit and the path keeps the true value.
TEST(Walk2D, CoordinatesBeyondInt32AreListedAtTheNearestLimit) {
    WalkSettings settings = DialogDefaults();
    settings.NSteps = 7;
    settings.StepSize = std::numeric_limits<std::int32_t>::max();
    settings.XStart = -5000;
    settings.YStart = 5000;
    Path<T2DP> path(testing::PlentyOfMemory());
    Generator generator;
    RecordingOutput output;
    // A step this large makes the walk draw each move, though the call names no method.
    EXPECT_EQ(Walk2D(settings, path, output, generator, ClockAt1000), MoveMethod::DrawEachMove);

    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    using C = OutputCall;
    // Move 1 reaches 5000 + 2147483647 = 2147488647, past the largest int32, and is listed as
    // kMax. Move 2 comes back to exactly 5000, so the limited value is not fed back into the
    // position. Move 5 reaches -2147488647, below the smallest int32, and is listed as kMin.
    const std::vector<OutputCall> rows{
        {C::WriteStepRow, 1, 2, -5000, kMax},       {C::WriteStepRow, 2, 3, -5000, 5000},
        {C::WriteStepRow, 3, 1, kMax - 5000, 5000}, {C::WriteStepRow, 4, 0, -5000, 5000},
        {C::WriteStepRow, 5, 0, kMin, 5000},        {C::WriteStepRow, 6, 2, kMin, kMax},
    };
    std::vector<OutputCall> listed;
    for (const OutputCall& call : output.calls) {
        if (call.kind == C::WriteStepRow) {
            listed.push_back(call);
        }
    }
    EXPECT_EQ(listed, rows);
    // Subtracting from a double keeps the expected value out of int arithmetic, which would
    // overflow.
    EXPECT_EQ(path[6].x, -5000.0 - kMax);
    EXPECT_EQ(path[6].y, 5000.0 + kMax);
}

struct TruncCase {
    const char* name;
    double value;
    std::int32_t expected;
};

void PrintTo(const TruncCase& c, std::ostream* out) {
    *out << c.name;
}

class TruncToInt32Of : public ::testing::TestWithParam<TruncCase> {};

// A plain cast of a double outside the int32 range is undefined in C++, so the limits, the
// infinities and NaN each need a defined result.
TEST_P(TruncToInt32Of, GoesTowardZeroAndStopsAtTheLimits) {
    EXPECT_EQ(TruncToInt32(GetParam().value), GetParam().expected);
}

// -2.75 gives -2, where rounding down would give -3. The fractions just past either limit still
// truncate onto it, while 2147483648.0 and -2147483649.0 are the first whole values that have to
// be held back. NaN gives 0. The smallest int32 is written -2147483647 - 1 because 2147483648 does
// not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Walk2D, TruncToInt32Of,
    ::testing::Values(TruncCase{"Zero", 0.0, 0}, TruncCase{"NegativeFraction", -2.75, -2},
                      TruncCase{"Max", 2147483647.0, 2147483647},
                      TruncCase{"JustBelowMaxPlusOne", 2147483647.999, 2147483647},
                      TruncCase{"MaxPlusOne", 2147483648.0, 2147483647},
                      TruncCase{"FarAbove", 1e300, 2147483647},
                      TruncCase{"Infinity", std::numeric_limits<double>::infinity(), 2147483647},
                      TruncCase{"Min", -2147483648.0, -2147483647 - 1},
                      TruncCase{"JustAboveMinMinusOne", -2147483648.999, -2147483647 - 1},
                      TruncCase{"MinMinusOne", -2147483649.0, -2147483647 - 1},
                      TruncCase{"MinusInfinity", -std::numeric_limits<double>::infinity(),
                                -2147483647 - 1},
                      TruncCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace walk::internal
