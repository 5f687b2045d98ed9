// The fast walk reads its moves off the generator's cycle instead of drawing them, and writes a
// long path on several threads. These cases hold both forms of it, on one thread and on several,
// to the plain definition, bit for bit: the path, every output effect in order, and the
// generator's state afterwards, on runs that cross the cycle's end several times, that are large
// enough to be written with streaming stores, and on settings the lookup must leave to the draws.
// Every case also checks which method ran, so that it cannot compare the draws with themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "MoveMethodName.h"
#include "RecordingOutput.h"
#include "WalkFixtures.h"
#include "support/PlentyOfMemory.h"
#include "walk/internal/CycleLookup.h"
#include "walk/internal/LatticeCycle.h"
#include "walk/internal/StoreOnThreads.h"
#include "walk/internal/Walk2D.h"

namespace walk::internal {
namespace {

using testing::HashingOutput;

constexpr std::uint32_t kLap = LatticeCycle::kLength;

struct LookupCase {
    const char* name;
    std::uint32_t points;
    std::int32_t step;
    float startX;
    float startY;
    std::time_t seed;
    bool exact;  // whether the lookup reproduces the draws, and so runs when asked for
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

// The two forms of the lookup that the cases ask for by name.
constexpr MoveMethod kLookUps[] = {MoveMethod::LookUp, MoveMethod::LookUpOnThreads};

template <class Case>
std::string CaseAndMethod(const ::testing::TestParamInfo<std::tuple<Case, MoveMethod>>& tested) {
    return std::string(std::get<0>(tested.param).name) + "_" +
           MethodName(std::get<1>(tested.param));
}

struct RunResult {
    Path<T2DP> path{testing::PlentyOfMemory()};
    HashingOutput output;
    Generator generator;
    MoveMethod ran = MoveMethod::Fastest;  // until a run has chosen its method
};

WalkSettings SettingsOf(const LookupCase& c) {
    WalkSettings settings = testing::DialogDefaults();
    settings.NSteps = c.points;
    settings.StepSize = c.step;
    settings.XStart = c.startX;
    settings.YStart = c.startY;
    return settings;
}

// Runs the case and, should the output give up, keeps what the run left.
void RunWith(const WalkSettings& settings, std::time_t seed, MoveMethod wanted, RunResult& result) {
    try {
        Walk2D(
            settings, result.path, result.output, result.generator, [seed] { return seed; }, wanted,
            &result.ran);
    } catch (const HashingOutput::GaveUp&) {
    }
}

void ExpectSameRuns(const RunResult& fast, const RunResult& drawn) {
    ASSERT_EQ(fast.path.size(), drawn.path.size());
    if (!fast.path.empty()) {
        EXPECT_EQ(std::memcmp(fast.path.data(), drawn.path.data(), fast.path.size() * sizeof(T2DP)),
                  0);
    }
    EXPECT_EQ(fast.output.calls, drawn.output.calls);
    EXPECT_EQ(fast.output.hash, drawn.output.hash);
    EXPECT_EQ(fast.generator, drawn.generator);
}

class MoveLookup : public ::testing::TestWithParam<std::tuple<LookupCase, MoveMethod>> {};

TEST_P(MoveLookup, GivesExactlyWhatDrawingEachMoveGives) {
    const auto& [c, lookUp] = GetParam();
    RunResult fast, drawn;
    RunWith(SettingsOf(c), c.seed, lookUp, fast);
    RunWith(SettingsOf(c), c.seed, MoveMethod::DrawEachMove, drawn);

    EXPECT_EQ(fast.ran, c.exact ? lookUp : MoveMethod::DrawEachMove);
    EXPECT_EQ(drawn.ran, MoveMethod::DrawEachMove);
    EXPECT_EQ(fast.path.size(), c.points);
    ExpectSameRuns(fast, drawn);
}

// With start 0 the lookup holds while step x the cycle's span of 433 stays within int32.
constexpr std::int32_t kLargestExactStep = 4'959'546;

// Where one thread's share of a long path ends and the next one's begins.
constexpr std::uint32_t kChunk = kStoreChunkPoints;

INSTANTIATE_TEST_SUITE_P(
    Walk2D, MoveLookup,
    ::testing::Combine(
        ::testing::Values(
            LookupCase{"ThreeLapsAndAPart", 3 * kLap + 12345, 2, 0, 0, 1000, true},
            LookupCase{"ExactlyOneLapOfMoves", kLap + 1, 2, 0, 0, 7, true},
            LookupCase{"OneLapOfPoints", kLap, 3, 1, -1, 4'000'000'000, true},
            LookupCase{"OnePointNoMove", 1, 2, 5, 6, 99, true},
            LookupCase{"NoPointAtAll", 0, 2, 5, 6, 99, true},
            LookupCase{"TwoPoints", 2, 1, 0, 0, 0, true},
            LookupCase{"SmallEnoughToGoThroughTheCache", 10000, 2, 0, 0, 77, true},
            LookupCase{"LargerThanTheCachesSoStreamed", 2'000'000, 100, -5000, 5000, 1'766'000'000,
                       true},
            LookupCase{"NegativeStep", 70000, -7, 3, 4, 123, true},
            LookupCase{"ZeroStep", 70000, 0, 3, 4, 123, true},
            LookupCase{"StartBetweenWholeNumbers", 70000, 2, 0.5f, -0.25f, 5, false},
            LookupCase{"StartAtNegativeZero", 70000, 2, -0.0f, -0.0f, 5, false},
            LookupCase{"StepThatReachesFarButWithinInt32", 3 * kLap, 1'000'000, -5000, 0, 8, true},
            LookupCase{"LargestExactStep", 3 * kLap, kLargestExactStep, 0, 0, 1000, true},
            LookupCase{"OneStepTooFarForTheLookup", 3 * kLap, kLargestExactStep + 1, 0, 0, 1000,
                       false},
            LookupCase{"LargestExactStepFromTheLargestExactStart", 3 * kLap, kLargestExactStep, 229,
                       0, 1000, true},
            LookupCase{"LargestExactStepFromOneFurther", 3 * kLap, kLargestExactStep, 0, -230, 1000,
                       false},
            LookupCase{"EndingWhereAShareEnds", 4 * kChunk, 2, 0, 0, 31, true},
            LookupCase{"OnePointIntoAShare", 4 * kChunk + 1, 2, 0, 0, 31, true},
            LookupCase{"OnePointShortOfAShare", 4 * kChunk - 1, 2, 0, 0, 31, true},
            LookupCase{"StreamedFromAnOddStart", 2'000'001, 5, 7, -9, 65535, true}),
        ::testing::ValuesIn(kLookUps)),
    CaseAndMethod<LookupCase>);

// An output that gives up part way has taken none of the span it gave up on, and leaves behind
// what a run that made only the moves of the spans before would: their points, the later points as
// they were, the generator after their draws. So the lookup's run is held to a run drawing each
// move, one move to a span, that gives up at the first move of the span the lookup gave up on. The
// run is large enough to be streamed, and the moves are chosen around the edges of the blocks: the
// start, the first move, the last of the first block, the first of the second, the edges of a
// thread's share, one in the middle of a block further on.
struct GiveUpCase {
    const char* name;
    std::uint64_t atMove;
};

void PrintTo(const GiveUpCase& c, std::ostream* out) {
    *out << c.name;
}

class AnOutputThatGivesUp : public ::testing::TestWithParam<std::tuple<GiveUpCase, MoveMethod>> {
protected:
    std::uint64_t AtMove() const { return std::get<0>(GetParam()).atMove; }
    MoveMethod LookUp() const { return std::get<1>(GetParam()); }
    // Giving up at the start comes before a method is chosen.
    MoveMethod Ran(MoveMethod method) const { return AtMove() == 0 ? MoveMethod::Fastest : method; }

    // Runs the lookup giving up at AtMove(), then the draws giving up where it did.
    void RunBoth(const WalkSettings& settings, std::time_t seed, RunResult& fast,
                 RunResult& drawn) const {
        fast.output.throwAtMove = AtMove();
        RunWith(settings, seed, LookUp(), fast);
        const std::uint64_t gaveUpAt = fast.output.gaveUpAt;
        ASSERT_LE(gaveUpAt, AtMove()) << "gave up on a span after the one holding the move";
        ASSERT_LT(AtMove() - gaveUpAt, std::uint64_t{CycleLookup::kBlockMoves})
            << "gave up on a span before the one holding the move";
        drawn.output.throwAtMove = gaveUpAt;
        RunWith(settings, seed, MoveMethod::DrawEachMove, drawn);
        ASSERT_EQ(drawn.output.gaveUpAt, gaveUpAt);
        EXPECT_EQ(fast.ran, Ran(LookUp()));
        EXPECT_EQ(drawn.ran, Ran(MoveMethod::DrawEachMove));
    }
};

constexpr std::uint32_t kStreamedPoints = 2'000'000;

TEST_P(AnOutputThatGivesUp, LeavesWhatDrawingEachMoveLeaves) {
    WalkSettings settings = testing::DialogDefaults();
    settings.NSteps = kStreamedPoints;
    RunResult fast, drawn;
    ASSERT_NO_FATAL_FAILURE(RunBoth(settings, 42, fast, drawn));

    ExpectSameRuns(fast, drawn);
    // The points from the first move not made on are still the fresh default ones.
    const std::uint64_t notMade = std::max<std::uint64_t>(fast.output.gaveUpAt, 1);
    for (std::size_t i = notMade; i < fast.path.size(); i += 997) {
        ASSERT_EQ(fast.path[i].x, 0.0) << i;
        ASSERT_EQ(fast.path[i].y, 0.0) << i;
    }
}

TEST_P(AnOutputThatGivesUp, WhileReusingALongerRunsPathLeavesItsLaterPoints) {
    WalkSettings longer = testing::DialogDefaults();
    longer.NSteps = kStreamedPoints + 100'000;
    WalkSettings settings = longer;
    settings.NSteps = kStreamedPoints;
    RunResult fast, drawn;
    RunWith(longer, 7, MoveMethod::Fastest, fast);
    RunWith(longer, 7, MoveMethod::Fastest, drawn);
    const std::vector<T2DP> earlier(fast.path.begin(), fast.path.end());

    fast.ran = drawn.ran = MoveMethod::Fastest;
    ASSERT_NO_FATAL_FAILURE(RunBoth(settings, 1'766'000'000, fast, drawn));

    ExpectSameRuns(fast, drawn);
    const std::size_t kept = std::max<std::uint64_t>(fast.output.gaveUpAt, 1);
    ASSERT_LT(kept, fast.path.size());
    EXPECT_EQ(std::memcmp(fast.path.data() + kept, earlier.data() + kept,
                          (fast.path.size() - kept) * sizeof(T2DP)),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Walk2D, AnOutputThatGivesUp,
    ::testing::Combine(
        ::testing::Values(GiveUpCase{"AtTheStart", 0}, GiveUpCase{"AtTheFirstMove", 1},
                          GiveUpCase{"AtTheLastMoveOfTheFirstBlock", CycleLookup::kBlockMoves},
                          GiveUpCase{"AtTheFirstMoveOfTheSecondBlock",
                                     CycleLookup::kBlockMoves + 1},
                          GiveUpCase{"AtTheLastPointOfAShare", 2 * kChunk - 1},
                          GiveUpCase{"AtTheFirstPointOfAShare", 2 * kChunk},
                          GiveUpCase{"InsideALaterBlock", 1'500'001}),
        ::testing::ValuesIn(kLookUps)),
    CaseAndMethod<GiveUpCase>);

// Asked for the fastest, a run writes a long path on every core the machine has and a short one on
// its own thread, and both read the moves off the cycle.
TEST(MoveLookup, TheFastestRunsOnThreadsOnlyForALongPath) {
    const bool severalCores = MachineStoreThreads() > 1;
    for (const std::uint32_t points : {kThreadedPoints - 1, kThreadedPoints}) {
        WalkSettings settings = testing::DialogDefaults();
        settings.NSteps = points;
        RunResult fast;
        RunWith(settings, 5, MoveMethod::Fastest, fast);
        EXPECT_EQ(fast.ran, points >= kThreadedPoints && severalCores ? MoveMethod::LookUpOnThreads
                                                                      : MoveMethod::LookUp)
            << points << " points";
    }
}

TEST(MoveLookup, ALapLaterTheWalkOnlyRetracesItsOwnSegmentsAndSaysSo) {
    WalkSettings settings = testing::DialogDefaults();
    settings.NSteps = 2 * kLap + 5000;
    constexpr std::uint32_t first = CycleLookup::kFirstRetracedMove;
    ASSERT_EQ(first, kLap + 1);
    for (const std::time_t seed : {0, 1000, 1'766'000'000}) {
        Path<T2DP> path(testing::PlentyOfMemory());
        Generator generator;
        testing::RecordingOutput output;
        ASSERT_NE(Walk2D(settings, path, output, generator, [&] { return seed; }),
                  MoveMethod::DrawEachMove);
        for (const testing::BlockSeen& block : output.blocks) {
            ASSERT_EQ(block.retraced, block.first >= first)
                << "seed " << seed << ", block " << block.first;
            ASSERT_TRUE(block.first >= first || block.first + block.count <= first);
        }
        for (std::uint32_t i = first; i < settings.NSteps; ++i) {
            ASSERT_EQ(path[i - 1].x, path[i - 1 - kLap].x) << "seed " << seed << ", move " << i;
            ASSERT_EQ(path[i - 1].y, path[i - 1 - kLap].y) << "seed " << seed << ", move " << i;
            ASSERT_EQ(path[i].x, path[i - kLap].x) << "seed " << seed << ", move " << i;
            ASSERT_EQ(path[i].y, path[i - kLap].y) << "seed " << seed << ", move " << i;
        }
    }
}

TEST(MoveLookup, DrawingEachMoveClaimsNoRetracing) {
    WalkSettings settings = testing::DialogDefaults();
    settings.NSteps = kLap + 100;
    settings.XStart = 0.5f;
    Path<T2DP> path(testing::PlentyOfMemory());
    Generator generator;
    testing::RecordingOutput output;
    ASSERT_EQ(Walk2D(settings, path, output, generator, [] { return std::time_t{3}; }),
              MoveMethod::DrawEachMove);
    for (const testing::BlockSeen& block : output.blocks) {
        ASSERT_FALSE(block.retraced) << block.first;
    }
}

}  // namespace
}  // namespace walk::internal
