#include "toolkit/WalkRun.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "ReferenceLine.h"
#include "support/QtPrinters.h"

namespace tk {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

using Points = std::vector<QPoint>;  // kWalkRunLines + 1 points, the pen first

// What a run left on a white bitmap, and what the rule says its lines cover.
struct Drawing {
    WalkRun written;
    Pixels drawn;
    Pixels expected;
};

Drawing Draw(const Points& run) {
    QImage bitmap(kWidth, kHeight, QImage::Format_RGB32);
    bitmap.fill(kWhite);
    const WalkBitmap target{reinterpret_cast<QRgb*>(bitmap.bits()),
                            bitmap.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)), kWidth,
                            kHeight, kBlack};
    Drawing drawing{WriteWalkRun(target, run.data()), {}, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (bitmap.pixel(x, y) != kWhite) {
                drawing.drawn.insert({x, y});
            }
        }
    }
    for (std::size_t k = 1; k < run.size(); ++k) {
        const Pixels line =
            ReferenceLine(run[k - 1].x(), run[k - 1].y(), run[k].x(), run[k].y(), kWidth, kHeight);
        drawing.expected.insert(line.begin(), line.end());
    }
    return drawing;
}

QRect Bounds(const Pixels& pixels) {
    QRect bounds;
    for (const auto& [x, y] : pixels) {
        bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// What each outcome promises: a written run drew exactly its lines' pixels and gives their bounds;
// a run off the bitmap has no pixel on it; neither of the others wrote anything.
void ExpectKept(const Drawing& drawing) {
    switch (drawing.written.outcome) {
        case WalkRun::Outcome::Written:
            EXPECT_EQ(drawing.drawn, drawing.expected);
            EXPECT_EQ(QRect(QPoint(drawing.written.left, drawing.written.top),
                            QPoint(drawing.written.right, drawing.written.bottom)),
                      Bounds(drawing.expected));
            break;
        case WalkRun::Outcome::OffBitmap:
            EXPECT_TRUE(drawing.expected.empty()) << "a run said to miss the bitmap draws on it";
            EXPECT_TRUE(drawing.drawn.empty());
            break;
        case WalkRun::Outcome::Other:
            EXPECT_TRUE(drawing.drawn.empty());
            break;
    }
}

// A walk round and round a square of `side` lines of `length` pixels, from `start`.
Points Square(QPoint start, int length, int side) {
    const QPoint sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    Points run{start};
    for (std::size_t k = 0; k < kWalkRunLines; ++k) {
        run.push_back(run.back() + length * sides[k / static_cast<std::size_t>(side) % 4]);
    }
    return run;
}

// Back and forth between `start` and `start` + `step`.
Points BackAndForth(QPoint start, QPoint step) {
    Points run;
    for (std::size_t k = 0; k <= kWalkRunLines; ++k) {
        run.push_back(k % 2 == 0 ? start : start + step);
    }
    return run;
}

Points Straight(QPoint start, QPoint step) {
    Points run{start};
    for (std::size_t k = 0; k < kWalkRunLines; ++k) {
        run.push_back(run.back() + step);
    }
    return run;
}

Points With(Points run, std::size_t index, QPoint point) {
    run[index] = point;
    return run;
}

// The points from `from` on moved by (2^31 + 1, 2^31), which in arithmetic that wraps round the
// int range looks like no move at all next to a step of one pixel.
Points WrappedFrom(Points run, std::size_t from) {
    for (std::size_t k = from; k < run.size(); ++k) {
        run[k] = QPoint(static_cast<int>(static_cast<std::uint32_t>(run[k].x()) + 0x80000001u),
                        static_cast<int>(static_cast<std::uint32_t>(run[k].y()) + 0x80000000u));
    }
    return run;
}

struct RunCase {
    const char* name;
    Points run;
    WalkRun::Outcome outcome;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class TkWalkRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(TkWalkRun, TakesTheQuickWayWhereItHoldsAndDrawsTheLinesExactly) {
    const RunCase& c = GetParam();
    ASSERT_EQ(c.run.size(), kWalkRunLines + 1);
    const Drawing drawing = Draw(c.run);
    EXPECT_EQ(drawing.written.outcome, c.outcome);
    ExpectKept(drawing);
}

using Outcome = WalkRun::Outcome;

INSTANTIATE_TEST_SUITE_P(
    Cases, TkWalkRun,
    ::testing::Values(
        RunCase{"OnePixelLinesRoundASquare", Square({10, 10}, 1, 4), Outcome::Written},
        RunCase{"TwoPixelLinesRoundASquare", Square({10, 10}, 2, 3), Outcome::Written},
        RunCase{"TwoPixelLinesBackAndForthOnTheRightEdge", BackAndForth({39, 28}, {-2, 0}),
                Outcome::Written},
        // Its last line's halfway pixel lies right of every line's start.
        RunCase{"TwoPixelLinesTurningRightAtTheEnd",
                With(BackAndForth({10, 5}, {0, 2}), kWalkRunLines, {12, 7}), Outcome::Written},
        RunCase{"AlongTheTopEdge", BackAndForth({5, 0}, {1, 0}), Outcome::Written},
        RunCase{"InTheBottomRightCorner", Square({38, 28}, 1, 1), Outcome::Written},
        RunCase{"InTheTopLeftCorner", Square({0, 0}, 2, 1), Outcome::Written},
        RunCase{"EndingJustPastTheRightEdge", Straight({8, 5}, {1, 0}), Outcome::Other},
        RunCase{"StartingJustPastTheLeftEdge", Straight({-1, 5}, {1, 0}), Outcome::Other},
        RunCase{"TwoPixelLinesEndingPastTheBottomEdge",
                With(BackAndForth({3, 27}, {0, 2}), kWalkRunLines, {3, 31}), Outcome::Other},
        RunCase{"ALineOfAnotherLength", With(Square({10, 10}, 1, 4), 32, {10, 9}), Outcome::Other},
        RunCase{"ADiagonalLine", With(Square({10, 10}, 1, 4), 9, {12, 13}), Outcome::Other},
        RunCase{"AJumpThatWrapsRoundToLookLikeAStep", WrappedFrom(Square({10, 10}, 1, 4), 12),
                Outcome::Other},
        RunCase{"ReachingTheLeftEdgeFromOutside", Square({-4, 10}, 1, 4), Outcome::Other},
        RunCase{"WhollyLeftOfTheBitmap", Square({-20, 10}, 1, 4), Outcome::OffBitmap},
        RunCase{"WhollyBelowTheBitmap", Square({10, 30}, 2, 2), Outcome::OffBitmap},
        RunCase{"JustAboveTheTopEdge", Square({10, -5}, 1, 4), Outcome::OffBitmap},
        RunCase{"FarOff", Square({1'000'000'000, -1'000'000'000}, 2, 4), Outcome::OffBitmap},
        RunCase{"AtTheEndsOfTheIntRange", Square({INT_MIN, INT_MAX - 4}, 1, 4),
                Outcome::OffBitmap}),
    [](const auto& test) { return std::string(test.param.name); });

// Runs of a random walk near and across the edges, with now and then a line of another length or
// a jump: whatever the outcome, it keeps its promise, and each outcome comes up.
TEST(TkWalkRun, RandomRunsAcrossTheEdgesKeepWhatTheyPromise) {
    std::mt19937 random(20261230);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const QPoint sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int outcomes[3] = {};
    for (int trial = 0; trial < 3000; ++trial) {
        const int length = pick(1, 2);
        Points run{{pick(-20, kWidth + 20), pick(-20, kHeight + 20)}};
        for (std::size_t k = 0; k < kWalkRunLines; ++k) {
            if (pick(0, 200) == 0) {
                run.emplace_back(pick(-20, kWidth + 20), pick(-20, kHeight + 20));
            } else {
                const int thisLength = pick(0, 200) == 0 ? pick(0, 3) : length;
                run.push_back(run.back() + thisLength * sides[pick(0, 3)]);
            }
        }
        const Drawing drawing = Draw(run);
        ++outcomes[static_cast<int>(drawing.written.outcome)];
        ExpectKept(drawing);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "trial " << trial;
            return;
        }
    }
    EXPECT_GT(outcomes[static_cast<int>(Outcome::Written)], 0);
    EXPECT_GT(outcomes[static_cast<int>(Outcome::OffBitmap)], 0);
    EXPECT_GT(outcomes[static_cast<int>(Outcome::Other)], 0);
}

}  // namespace
}  // namespace tk
