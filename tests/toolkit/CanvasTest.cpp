#include "toolkit/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ReferenceLine.h"
#include "support/QtPrinters.h"

namespace tk {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;

// Every pixel of the bitmap that is not white.
Pixels Drawn(const Canvas& canvas) {
    Pixels drawn;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Bitmap().pixel(x, y) != kWhite) {
                drawn.insert({x, y});
            }
        }
    }
    return drawn;
}

struct RectangleCase {
    const char* name;
    int x1, y1, x2, y2;
};

void PrintTo(const RectangleCase& c, std::ostream* out) {
    *out << c.name;
}

class TkCanvasRectangle : public ::testing::TestWithParam<RectangleCase> {
protected:
    // On a 12 x 10 bitmap filled with `under`, the normalised rectangle covers [left, right) x
    // [top, bottom): its outer ring black, the rest in `brush`, nothing else touched.
    static void ExpectRectangle(QRgb under, QRgb brush) {
        const RectangleCase& c = GetParam();
        Canvas canvas(QSize(12, 10), {});
        canvas.SetPenColor(QColor::fromRgb(under));
        canvas.SetBrushColor(QColor::fromRgb(under));
        canvas.Rectangle(0, 0, 12, 10);
        canvas.SetPenColor(Qt::black);
        canvas.SetBrushColor(QColor::fromRgb(brush));
        canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);

        const std::int64_t left = std::min(c.x1, c.x2);
        const std::int64_t right = std::max(c.x1, c.x2);
        const std::int64_t top = std::min(c.y1, c.y2);
        const std::int64_t bottom = std::max(c.y1, c.y2);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                QRgb expected = under;
                if (x >= left && x < right && y >= top && y < bottom) {
                    const bool ring = x == left || x == right - 1 || y == top || y == bottom - 1;
                    expected = ring ? kBlack : brush;
                }
                ASSERT_EQ(canvas.Bitmap().pixel(x, y), expected) << "at " << x << ", " << y;
            }
        }
    }
};

TEST_P(TkCanvasRectangle, CoversCornerToCornerMinusOne) {
    ExpectRectangle(kWhite, kRed);
}

// White, whose four bytes are equal, is filled a row at a time rather than pixel by pixel: it
// covers the same pixels.
TEST_P(TkCanvasRectangle, AWhiteBrushCoversTheSamePixels) {
    ExpectRectangle(kRed, kWhite);
}

INSTANTIATE_TEST_SUITE_P(Cases, TkCanvasRectangle,
                         ::testing::Values(RectangleCase{"Inside", 2, 3, 7, 9},
                                           RectangleCase{"CornersSwapped", 7, 9, 2, 3},
                                           RectangleCase{"WholeBitmap", 0, 0, 12, 10},
                                           RectangleCase{"OnePixelWide", 4, 1, 5, 8},
                                           RectangleCase{"TwoPixelsHigh", 1, 4, 9, 6},
                                           RectangleCase{"EmptyWhenEdgesMeet", 5, 1, 5, 8},
                                           RectangleCase{"HangingOverTopLeft", -3, -3, 5, 5},
                                           RectangleCase{"BorderFarOutside", INT_MIN, INT_MIN,
                                                         INT_MAX, INT_MAX},
                                           RectangleCase{"EntirelyOutside", 20, 0, 30, 10}),
                         [](const auto& test) { return std::string(test.param.name); });

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class TkCanvasLine : public ::testing::TestWithParam<LineCase> {};

// On a 40 x 30 bitmap.
TEST_P(TkCanvasLine, DrawsTheRulesPixelsClippedAndMovesThePen) {
    const LineCase& c = GetParam();
    Canvas canvas(QSize(40, 30), {});
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(Drawn(canvas), ReferenceLine(c.x0, c.y0, c.x1, c.y1, 40, 30));
    EXPECT_EQ(canvas.PenPos(), QPoint(c.x1, c.y1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkCanvasLine,
    ::testing::Values(LineCase{"Right", 5, 5, 9, 5}, LineCase{"Left", 9, 5, 5, 5},
                      LineCase{"Down", 5, 5, 5, 9}, LineCase{"Up", 5, 9, 5, 5},
                      LineCase{"OneStep", 5, 5, 6, 5}, LineCase{"NoLength", 5, 5, 5, 5},
                      LineCase{"Diagonal", 2, 3, 12, 13}, LineCase{"ShallowUpLeft", 30, 20, 3, 11},
                      LineCase{"SteepDownLeft", 20, 1, 13, 28}, LineCase{"TiesHalfway", 0, 0, 4, 2},
                      LineCase{"SlopedFromOutsideToOutside", -300, -17, 400, 90},
                      LineCase{"SteepCrossingBitmap", 15, -200, 35, 260},
                      LineCase{"HorizontalAboveBitmap", -50, -1, 90, -1},
                      LineCase{"VerticalRightOfBitmap", 40, 0, 40, 29},
                      LineCase{"EndingOnTheEdge", 39, 3, 30, 3}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TkCanvas, LinesAcrossTheWholeIntRangeFillTheirRowOrColumn) {
    Canvas canvas(QSize(40, 30), {});
    canvas.MoveTo(INT_MIN, 12);
    canvas.LineTo(INT_MAX, 12);
    canvas.MoveTo(7, INT_MAX);
    canvas.LineTo(7, INT_MIN);
    Pixels expected;
    for (int x = 0; x < 40; ++x) {
        expected.insert({x, 12});
    }
    for (int y = 0; y < 30; ++y) {
        expected.insert({7, y});
    }
    EXPECT_EQ(Drawn(canvas), expected);
    EXPECT_EQ(canvas.PenPos(), QPoint(7, INT_MIN));
}

TEST(TkCanvas, FarDiagonalIsClippedExactly) {
    Canvas canvas(QSize(40, 30), {});
    canvas.MoveTo(-1'000'000'000, -1'000'000'000);
    canvas.LineTo(1'000'000'000, 1'000'000'000);
    Pixels diagonal;
    for (int k = 0; k < 30; ++k) {
        diagonal.insert({k, k});
    }
    EXPECT_EQ(Drawn(canvas), diagonal);

    Canvas steep(QSize(40, 30), {});
    steep.MoveTo(INT_MIN, INT_MIN);
    steep.LineTo(INT_MAX, INT_MAX - 3);
    EXPECT_FALSE(Drawn(steep).empty());
}

// A walk's path: each segment starts on the pixel the last one left out, so the polyline is
// connected, no pixel is drawn twice and only the final point is missing.
TEST(TkCanvas, ConsecutiveSegmentsJoinIntoOnePolyline) {
    Canvas canvas(QSize(40, 30), {});
    const std::vector<QPoint> path = {{20, 15}, {22, 15}, {22, 13}, {20, 13},
                                      {20, 11}, {20, 13}, {18, 13}, {18, 17}};
    canvas.MoveTo(path[0].x(), path[0].y());
    Pixels expected;
    for (std::size_t i = 1; i < path.size(); ++i) {
        canvas.LineTo(path[i].x(), path[i].y());
        const Pixels segment =
            ReferenceLine(path[i - 1].x(), path[i - 1].y(), path[i].x(), path[i].y(), 40, 30);
        expected.insert(segment.begin(), segment.end());
    }
    const Pixels drawn = Drawn(canvas);
    EXPECT_EQ(drawn, expected);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_TRUE(drawn.count({path[i].x(), path[i].y()})) << "vertex " << i;
    }
    EXPECT_FALSE(drawn.count({18, 17}));
}

TEST(TkCanvas, ReportsOneBatchOfChangesAtATime) {
    int batches = 0;
    Canvas canvas(QSize(40, 30), [&] { ++batches; });
    canvas.MoveTo(-10, 5);
    canvas.LineTo(3, 5);
    canvas.LineTo(3, 20);
    canvas.MoveTo(100, 100);
    canvas.LineTo(200, 100);  // Off the bitmap: no change.
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(canvas.TakeChanges(), QRect(QPoint(0, 5), QPoint(3, 19)));
    EXPECT_EQ(canvas.TakeChanges(), QRect());

    canvas.Rectangle(30, 25, 50, 50);
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(canvas.TakeChanges(), QRect(QPoint(30, 25), QPoint(39, 29)));
}

// The bitmap handed out is a snapshot once copied: drawing after that does not reach the copy.
TEST(TkCanvas, CopiesOfTheBitmapKeepTheirPixels) {
    Canvas canvas(QSize(10, 10), {});
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 0);
    canvas.TakeChanges();
    const QImage copy = canvas.Bitmap();
    canvas.LineTo(5, 5);
    EXPECT_EQ(copy.pixel(5, 2), kWhite);
    EXPECT_EQ(canvas.Bitmap().pixel(5, 2), kBlack);
}

// As between two runs, before the event loop has taken the first run's changes: a copy taken then
// must still keep its own pixels.
TEST(TkCanvas, CopiesTakenBeforeTheChangesAreTakenKeepTheirPixels) {
    Canvas canvas(QSize(20, 20), {});
    const auto run = [&canvas](int y) {
        canvas.Rectangle(0, 0, 20, 20);
        canvas.MoveTo(2, y);
        const QPoint walk[] = {{15, y}, {15, y + 3}};
        canvas.LinesThrough(walk, 2);
    };
    run(5);
    const QImage first = canvas.Bitmap();
    const QImage expected = first.copy();
    run(10);
    canvas.LineTo(3, 13);
    EXPECT_TRUE(first == expected);
    EXPECT_EQ(canvas.Bitmap().pixel(10, 5), kWhite);
    EXPECT_EQ(canvas.Bitmap().pixel(10, 10), kBlack);
    EXPECT_EQ(canvas.Bitmap().pixel(4, 13), kBlack);
}

// Lines through many points at once are checked a run at a time, with arithmetic that wraps.
// There a jump by (2^31 + 1, 2^31) looks like a step of one pixel, and two such jumps in a row
// like two steps. Among single steps inside the bitmap, such jumps, a diagonal and a start off
// the bitmap must still be drawn as the lines they are.
TEST(TkCanvas, LinesThroughManyPointsAreTheLinesOneByOne) {
    const auto jump = [](QPoint from) {
        return QPoint(static_cast<int>(static_cast<unsigned>(from.x()) + 0x80000001u),
                      static_cast<int>(static_cast<unsigned>(from.y()) + 0x80000000u));
    };
    std::vector<QPoint> square;  // round and round a square of two pixels a side
    QPoint at(20, 10);
    for (int k = 0; k < 200; ++k) {
        if (k == 40 || k == 100) {
            square.push_back(jump(at));
            at += QPoint(2, 0);
        } else if (k == 70) {
            at += QPoint(1, 1);
        } else {
            const QPoint sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            at += sides[k / 2 % 4];
        }
        square.push_back(at);
    }
    std::vector<QPoint> inFromTheLeft;
    for (int x = 0; x < 40; ++x) {
        inFromTheLeft.emplace_back(x, 20);
    }
    std::vector<QPoint> overTheRightEdge;  // in and out by a pixel, then on well off the bitmap
    for (int k = 0; k < 40; ++k) {
        overTheRightEdge.emplace_back(80 - k % 2, 30);
    }
    for (int x = 81; x < 160; ++x) {
        overTheRightEdge.emplace_back(x, 30);
    }
    overTheRightEdge.emplace_back(79, 30);

    const auto draw = [&](bool atOnce) {
        Canvas canvas(QSize(80, 40), {});
        canvas.Rectangle(-1, -1, 81, 41);  // every pixel of the bitmap inside
        const auto through = [&canvas, atOnce](const std::vector<QPoint>& points) {
            if (atOnce) {
                canvas.LinesThrough(points.data(), points.size());
                return;
            }
            for (const QPoint& point : points) {
                canvas.LineTo(point.x(), point.y());
            }
        };
        canvas.MoveTo(20, 10);
        through(square);
        // Lines along the left edge, then a walk in from beyond it.
        canvas.MoveTo(0, 22);
        for (const int x : {16, 32, 48}) {
            canvas.LineTo(x, 22);
        }
        canvas.MoveTo(-1, 20);
        through(inFromTheLeft);
        canvas.MoveTo(79, 30);
        through(overTheRightEdge);
        return canvas.Bitmap().copy();
    };
    const QImage oneByOne = draw(false);
    const QImage atOnce = draw(true);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(atOnce.pixel(x, y), oneByOne.pixel(x, y)) << "at " << x << ", " << y;
        }
    }
}

// What the owner is told after taking the changes of a run: every later line is marked again,
// whether or not a new clear came, over the walk or away from it, drawn line by line or through
// many points at once.
enum class LineWay { LineTo, LinesThrough };

struct AfterTakenCase {
    const char* name;
    LineWay way;
    std::vector<QPoint> points;  // from the first, through each of the rest
};

void PrintTo(const AfterTakenCase& c, std::ostream* out) {
    *out << c.name;
}

// A walk of `moves` moves of `length` pixels round a square of `side` moves from `start`.
std::vector<QPoint> RoundASquare(QPoint start, int length, int side, int moves) {
    const QPoint sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<QPoint> points{start};
    for (int k = 0; k < moves; ++k) {
        points.push_back(points.back() + length * sides[k / side % 4]);
    }
    return points;
}

class TkCanvasAfterTheChangesAreTaken : public ::testing::TestWithParam<AfterTakenCase> {};

TEST_P(TkCanvasAfterTheChangesAreTaken, ALineWithoutANewClearIsMarkedChanged) {
    constexpr int kWidth = 60;
    constexpr int kHeight = 40;
    int batches = 0;
    Canvas canvas(QSize(kWidth, kHeight), [&batches] { ++batches; });
    // A run's clear and its walk, which goes round (20, 10) to (28, 18).
    canvas.SetPenColor(Qt::white);
    canvas.Rectangle(0, 0, kWidth, kHeight);
    canvas.SetPenColor(Qt::black);
    const std::vector<QPoint> walk = RoundASquare({20, 10}, 2, 4, 64);
    canvas.MoveTo(walk[0].x(), walk[0].y());
    canvas.LinesThrough(walk.data() + 1, walk.size() - 1);
    ASSERT_EQ(canvas.TakeChanges(), QRect(0, 0, kWidth, kHeight));
    ASSERT_EQ(batches, 1);

    const AfterTakenCase& c = GetParam();
    Pixels expected;
    for (std::size_t k = 1; k < c.points.size(); ++k) {
        const Pixels line = ReferenceLine(c.points[k - 1].x(), c.points[k - 1].y(), c.points[k].x(),
                                          c.points[k].y(), kWidth, kHeight);
        expected.insert(line.begin(), line.end());
    }
    ASSERT_FALSE(expected.empty());
    QRect bounds;
    for (const auto& [x, y] : expected) {
        bounds |= QRect(x, y, 1, 1);
    }

    canvas.MoveTo(c.points[0].x(), c.points[0].y());
    if (c.way == LineWay::LineTo) {
        for (std::size_t k = 1; k < c.points.size(); ++k) {
            canvas.LineTo(c.points[k].x(), c.points[k].y());
        }
    } else {
        canvas.LinesThrough(c.points.data() + 1, c.points.size() - 1);
    }
    for (const auto& [x, y] : expected) {
        ASSERT_EQ(canvas.Bitmap().pixel(x, y), kBlack) << "at " << x << ", " << y;
    }
    EXPECT_EQ(batches, 2) << "the owner was not told of the new batch";
    EXPECT_EQ(canvas.TakeChanges(), bounds);
    EXPECT_EQ(canvas.TakeChanges(), QRect());
}

// The walk lies round (20, 10) to (28, 18); the clear's inside is (1, 1) to (58, 38).
INSTANTIATE_TEST_SUITE_P(
    Cases, TkCanvasAfterTheChangesAreTaken,
    ::testing::Values(
        AfterTakenCase{"LineToOverTheWalk", LineWay::LineTo, {{20, 10}, {28, 10}}},
        AfterTakenCase{"LineToInsideTheWalksBounds", LineWay::LineTo, {{23, 13}, {23, 16}}},
        AfterTakenCase{"LineToAwayFromTheWalk", LineWay::LineTo, {{40, 30}, {40, 35}}},
        AfterTakenCase{"LineToOffTheBitmap", LineWay::LineTo, {{50, 5}, {70, 5}}},
        AfterTakenCase{"LineToSloped", LineWay::LineTo, {{5, 30}, {15, 34}}},
        AfterTakenCase{"LineToRoundTheWalk", LineWay::LineTo, RoundASquare({20, 10}, 2, 4, 6)},
        AfterTakenCase{"LineToRoundAwayFromTheWalk", LineWay::LineTo,
                       RoundASquare({40, 25}, 1, 3, 10)},
        AfterTakenCase{"LinesThroughOverTheWalk", LineWay::LinesThrough,
                       RoundASquare({20, 10}, 2, 4, 100)},
        AfterTakenCase{"LinesThroughAwayFromTheWalkOneStepLines", LineWay::LinesThrough,
                       RoundASquare({40, 25}, 1, 5, 100)},
        AfterTakenCase{"LinesThroughAwayFromTheWalkTwoStepLines", LineWay::LinesThrough,
                       RoundASquare({40, 25}, 2, 3, 100)},
        AfterTakenCase{"LinesThroughFromTheWalkOutward", LineWay::LinesThrough,
                       RoundASquare({28, 18}, 1, 20, 70)}),
    [](const auto& test) { return std::string(test.param.name); });

// A plain model of what each drawing call must leave, pixel by pixel: which pixels it covers and
// in what colour, the batches of changes the owner is told of (a batch begins at the first pixel
// drawn after the changes were taken), and the bounds of every pixel drawn since they were taken.
class CanvasModel {
public:
    CanvasModel(int width, int height)
        : width_(width), height_(height), pixels_(width * height, kWhite) {}

    void Rectangle(int x1, int y1, int x2, int y2, QRgb pen, QRgb brush) {
        const int left = std::min(x1, x2);
        const int right = std::max(x1, x2);
        const int top = std::min(y1, y2);
        const int bottom = std::max(y1, y2);
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
                const bool ring = x == left || x == right - 1 || y == top || y == bottom - 1;
                Draw(x, y, ring ? pen : brush);
            }
        }
    }
    void Line(int x0, int y0, int x1, int y1, QRgb pen) {
        for (const auto& [x, y] : ReferenceLine(x0, y0, x1, y1, width_, height_)) {
            Draw(x, y, pen);
        }
    }
    void MoveTo(int x, int y) { pen_ = {x, y}; }
    void LineTo(int x, int y, QRgb pen) {
        Line(pen_.x(), pen_.y(), x, y, pen);
        pen_ = {x, y};
    }
    QRect TakeChanges() { return std::exchange(changes_, QRect()); }
    int Batches() const { return batches_; }
    const std::vector<QRgb>& Colours() const { return pixels_; }

    void ExpectSameAs(const QImage& bitmap, const std::vector<QRgb>& pixels, int call,
                      const char* what) const {
        for (int y = 0; y < height_; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
            for (int x = 0; x < width_; ++x) {
                if (row[x] != pixels[y * width_ + x]) {
                    ADD_FAILURE() << what << " at " << x << ", " << y << " after call " << call
                                  << ": " << std::hex << row[x] << " where the model has "
                                  << pixels[y * width_ + x];
                    return;
                }
            }
        }
    }

private:
    void Draw(int x, int y, QRgb colour) {
        pixels_[y * width_ + x] = colour;
        if (changes_.isNull()) {
            ++batches_;
        }
        changes_ |= QRect(x, y, 1, 1);
    }

    int width_;
    int height_;
    std::vector<QRgb> pixels_;
    QPoint pen_;
    QRect changes_;
    int batches_ = 0;
};

// The canvas drawn on as a run and its user might, at random: rectangles of any colour and place,
// lines on and off the bitmap, and walks that cross its edges, with the owner taking the changes
// and copies of the bitmap in between, as a repaint does. After every call the bitmap, and a copy
// taken earlier, must equal the model's.
TEST(TkCanvas, DrawsWhatAPlainModelDrawsInLongSequencesOfCalls) {
    constexpr int kWidth = 48;
    constexpr int kHeight = 36;
    const QRgb colours[] = {kWhite, kBlack, kRed, 0xFF00FF00u};
    int batches = 0;
    Canvas canvas(QSize(kWidth, kHeight), [&batches] { ++batches; });
    CanvasModel model(kWidth, kHeight);
    QImage copy = canvas.Bitmap();
    std::vector<QRgb> copied = model.Colours();
    std::mt19937 random(20261217);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int call = 0; call < 400; ++call) {
        const QRgb pen = colours[pick(0, 3)];
        const QRgb brush = colours[pick(0, 3)];
        canvas.SetPenColor(QColor::fromRgb(pen));
        canvas.SetBrushColor(QColor::fromRgb(brush));
        switch (pick(0, 5)) {
            case 0:  // the whole bitmap, as a run's clear
                canvas.Rectangle(0, 0, kWidth, kHeight);
                model.Rectangle(0, 0, kWidth, kHeight, pen, brush);
                break;
            case 1: {  // any rectangle, partly off the bitmap or not at all on it
                const int x1 = pick(-10, kWidth + 10);
                const int y1 = pick(-10, kHeight + 10);
                const int x2 = pick(-10, kWidth + 10);
                const int y2 = pick(-10, kHeight + 10);
                canvas.Rectangle(x1, y1, x2, y2);
                model.Rectangle(x1, y1, x2, y2, pen, brush);
                break;
            }
            case 2: {  // a line of any slope, from anywhere
                const int x0 = pick(-20, kWidth + 20);
                const int y0 = pick(-20, kHeight + 20);
                const int x1 = pick(-20, kWidth + 20);
                const int y1 = pick(-20, kHeight + 20);
                canvas.MoveTo(x0, y0);
                canvas.LineTo(x1, y1);
                model.Line(x0, y0, x1, y1, pen);
                break;
            }
            default: {  // a walk through one polyline, in and out across the edges
                int x = pick(-5, kWidth + 5);
                int y = pick(-5, kHeight + 5);
                const int step = pick(1, 3);
                // Line by line, or all its points at once; now and then a step of another
                // length, or a jump anywhere near.
                const bool atOnce = pick(0, 1) == 1;
                canvas.MoveTo(x, y);
                std::vector<QPoint> points;
                for (int move = pick(1, 300); move > 0; --move) {
                    const int x0 = x;
                    const int y0 = y;
                    const int length = pick(0, 40) == 0 ? pick(0, 3) : step;
                    switch (pick(0, 50) == 0 ? 4 : pick(0, 3)) {
                        case 0:
                            x -= length;
                            break;
                        case 1:
                            x += length;
                            break;
                        case 2:
                            y -= length;
                            break;
                        case 3:
                            y += length;
                            break;
                        default:
                            x = pick(-5, kWidth + 5);
                            y = pick(-5, kHeight + 5);
                            break;
                    }
                    if (atOnce) {
                        points.emplace_back(x, y);
                    } else {
                        canvas.LineTo(x, y);
                    }
                    model.Line(x0, y0, x, y, pen);
                }
                canvas.LinesThrough(points.data(), points.size());
                break;
            }
        }
        model.ExpectSameAs(canvas.Bitmap(), model.Colours(), call, "the bitmap");
        model.ExpectSameAs(copy, copied, call, "a copy of the bitmap");
        if (::testing::Test::HasFailure()) {
            return;
        }
        ASSERT_EQ(batches, model.Batches()) << "batches of changes told after call " << call;
        // Now and then the owner repaints, which takes the changes and, now and then, a copy of
        // the bitmap; the next call may draw with or without a clear first.
        if (pick(0, 2) == 0) {
            ASSERT_EQ(canvas.TakeChanges(), model.TakeChanges()) << "after call " << call;
            if (pick(0, 3) == 0) {
                copy = canvas.Bitmap();
                copied = model.Colours();
            }
        }
    }
    EXPECT_EQ(canvas.TakeChanges(), model.TakeChanges()) << "at the end";
}

// The public calls a caller makes, each a step of a sequence drawn on the canvas and its model
// alike: a run's clear; rectangles; lines; walks from wherever the pen is, drawn line by line or
// through many points at once, inside the bitmap or across its edges; the owner taking the
// changes, as a repaint does; a copy of the bitmap; and a change of pen.
struct CanvasStep {
    const char* name;
    std::function<void(Canvas&, CanvasModel&)> run;
};

constexpr int kStepsWidth = 40;
constexpr int kStepsHeight = 30;

// A walk of `moves` moves of `length` pixels from the pen, turning as `turns` says, each move
// checked against the model as it goes.
void Walk(Canvas& canvas, CanvasModel& model, bool atOnce, int length, int moves, int seed) {
    const QPoint sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::mt19937 random(static_cast<unsigned>(seed));
    QPoint at = canvas.PenPos();
    std::vector<QPoint> points;
    for (int k = 0; k < moves; ++k) {
        at += length * sides[random() % 4];
        points.push_back(at);
        model.LineTo(at.x(), at.y(), 0xFF000000u | canvas.PenColor().rgb());
    }
    if (atOnce) {
        canvas.LinesThrough(points.data(), points.size());
    } else {
        for (const QPoint& point : points) {
            canvas.LineTo(point.x(), point.y());
        }
    }
}

const std::vector<CanvasStep>& CanvasSteps() {
    static const std::vector<CanvasStep> steps{
        {"clear",
         [](Canvas& canvas, CanvasModel& model) {
             canvas.Rectangle(0, 0, kStepsWidth, kStepsHeight);
             model.Rectangle(0, 0, kStepsWidth, kStepsHeight, 0xFF000000u | canvas.PenColor().rgb(),
                             0xFF000000u | canvas.BrushColor().rgb());
             canvas.MoveTo(kStepsWidth / 2, kStepsHeight / 2);
             model.MoveTo(kStepsWidth / 2, kStepsHeight / 2);
         }},
        {"red rectangle over an edge",
         [](Canvas& canvas, CanvasModel& model) {
             const QColor brush = canvas.BrushColor();
             canvas.SetBrushColor(QColor::fromRgb(kRed));
             canvas.Rectangle(-4, 10, 14, 40);
             model.Rectangle(-4, 10, 14, 40, 0xFF000000u | canvas.PenColor().rgb(), kRed);
             canvas.SetBrushColor(brush);
         }},
        {"sloped line from off the bitmap",
         [](Canvas& canvas, CanvasModel& model) {
             canvas.MoveTo(-7, 3);
             model.MoveTo(-7, 3);
             canvas.LineTo(30, 26);
             model.LineTo(30, 26, 0xFF000000u | canvas.PenColor().rgb());
         }},
        {"line off the bitmap",
         [](Canvas& canvas, CanvasModel& model) {
             canvas.MoveTo(50, 5);
             model.MoveTo(50, 5);
             canvas.LineTo(50, 20);
             model.LineTo(50, 20, 0xFF000000u | canvas.PenColor().rgb());
         }},
        {"walk line by line",
         [](Canvas& canvas, CanvasModel& model) { Walk(canvas, model, false, 1, 40, 1); }},
        {"walk of one-pixel lines at once",
         [](Canvas& canvas, CanvasModel& model) { Walk(canvas, model, true, 1, 100, 2); }},
        {"walk of two-pixel lines at once",
         [](Canvas& canvas, CanvasModel& model) { Walk(canvas, model, true, 2, 100, 3); }},
        {"walk out over the right edge",
         [](Canvas& canvas, CanvasModel& model) {
             canvas.MoveTo(kStepsWidth - 3, 7);
             model.MoveTo(kStepsWidth - 3, 7);
             std::vector<QPoint> points;
             for (int k = 1; k <= 70; ++k) {
                 points.emplace_back(kStepsWidth - 3 + k, 7 + k % 2);
                 model.LineTo(points.back().x(), points.back().y(),
                              0xFF000000u | canvas.PenColor().rgb());
             }
             canvas.LinesThrough(points.data(), points.size());
         }},
        {"red pen",
         [](Canvas& canvas, CanvasModel&) { canvas.SetPenColor(QColor::fromRgb(kRed)); }},
        {"take the changes", {}},  // checked by the sequence itself
        {"copy the bitmap", {}},
    };
    return steps;
}

// Every sequence of four of the steps, from a new canvas: the canvas must draw what the model
// draws whatever came before, a clear or not, the changes taken or not, a copy taken or not.
TEST(TkCanvas, DrawsWhatAPlainModelDrawsAfterEverySequenceOfCalls) {
    constexpr int kLength = 4;
    const std::vector<CanvasStep>& steps = CanvasSteps();
    const std::size_t kinds = steps.size();
    std::size_t sequences = 1;
    for (int k = 0; k < kLength; ++k) {
        sequences *= kinds;
    }
    for (std::size_t sequence = 0; sequence < sequences; ++sequence) {
        int batches = 0;
        Canvas canvas(QSize(kStepsWidth, kStepsHeight), [&batches] { ++batches; });
        CanvasModel model(kStepsWidth, kStepsHeight);
        QImage copy = canvas.Bitmap();
        std::vector<QRgb> copied = model.Colours();
        std::string done;
        std::size_t rest = sequence;
        for (int k = 0; k < kLength; ++k, rest /= kinds) {
            const CanvasStep& step = steps[rest % kinds];
            done += done.empty() ? step.name : std::string(", ") + step.name;
            if (step.run) {
                step.run(canvas, model);
            } else if (step.name == std::string("take the changes")) {
                ASSERT_EQ(canvas.TakeChanges(), model.TakeChanges()) << done;
            } else {
                copy = canvas.Bitmap();
                copied = model.Colours();
            }
            SCOPED_TRACE(done);
            model.ExpectSameAs(canvas.Bitmap(), model.Colours(), k, "the bitmap");
            model.ExpectSameAs(copy, copied, k, "a copy of the bitmap");
            ASSERT_FALSE(::testing::Test::HasFailure());
            ASSERT_EQ(batches, model.Batches()) << "batches of changes told after " << done;
        }
        ASSERT_EQ(canvas.TakeChanges(), model.TakeChanges()) << "after " << done;
    }
}

// Walks as the plot draws them, through many points at once a chunk at a time, against the model
// drawing them line by line: one- or two-pixel lines that wander off the bitmap and back, and now
// and then a jump far off, across the int range or by a step that wraps round it, or back near
// the bitmap. Before the walk the bitmap is cleared or not, and the clear's changes taken or not;
// during it the owner takes the changes now and then between chunks, as the repaint of a long
// walk does. After every chunk the pixels, and at every taking the changed rectangle, must be the
// model's.
struct RandomWalkCase {
    const char* name;
    int length;  // of a line
    bool clearFirst;
    bool clearTaken;  // the clear's changes taken before the walk
};

void PrintTo(const RandomWalkCase& c, std::ostream* out) {
    *out << c.name;
}

class TkCanvasRandomWalks : public ::testing::TestWithParam<RandomWalkCase> {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // The next point of a walk from `at`, in wrapping arithmetic as the ints of the plot's points.
    QPoint Next(QPoint at, int length) {
        const auto wrap = [](int from, std::int64_t by) {
            return static_cast<int>(static_cast<std::uint32_t>(from) +
                                    static_cast<std::uint32_t>(by));
        };
        switch (Pick(0, 300)) {
            case 0:  // far off, anywhere in the int range
                return {Pick(INT_MIN, INT_MAX), Pick(INT_MIN, INT_MAX)};
            case 1:  // a jump that wraps round to look like a step along an axis
                return {wrap(at.x(), 0x80000000LL + length), wrap(at.y(), 0x80000000LL)};
            case 2:
            case 3:  // back near the bitmap, or just past an edge
                return {Pick(-3, kWidth + 2), Pick(-3, kHeight + 2)};
            default:
                break;
        }
        const QPoint sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const QPoint side = sides[Pick(0, 3)];
        return {wrap(at.x(), side.x() * length), wrap(at.y(), side.y() * length)};
    }

    std::mt19937 random_{20261230};
};

TEST_P(TkCanvasRandomWalks, DrawWhatTheModelDrawsLineByLine) {
    const RandomWalkCase& c = GetParam();
    int batches = 0;
    Canvas canvas(QSize(kWidth, kHeight), [&batches] { ++batches; });
    CanvasModel model(kWidth, kHeight);
    for (int walk = 0; walk < 12; ++walk) {
        SCOPED_TRACE("walk " + std::to_string(walk));
        if (c.clearFirst) {
            canvas.SetPenColor(Qt::white);
            canvas.Rectangle(0, 0, kWidth, kHeight);
            model.Rectangle(0, 0, kWidth, kHeight, kWhite, kWhite);
        }
        if (c.clearTaken) {
            ASSERT_EQ(canvas.TakeChanges(), model.TakeChanges());
        }
        const QRgb pen = walk % 2 == 0 ? kBlack : kRed;
        canvas.SetPenColor(QColor::fromRgb(pen));
        QPoint at(Pick(0, kWidth - 1), Pick(0, kHeight - 1));
        canvas.MoveTo(at.x(), at.y());
        model.MoveTo(at.x(), at.y());
        for (int chunk = 0; chunk < 30; ++chunk) {
            std::vector<QPoint> points(static_cast<std::size_t>(Pick(1, 600)));
            for (QPoint& point : points) {
                at = Next(at, c.length);
                point = at;
                model.LineTo(at.x(), at.y(), pen);
            }
            canvas.LinesThrough(points.data(), points.size());
            ASSERT_EQ(canvas.PenPos(), at);
            model.ExpectSameAs(canvas.Bitmap(), model.Colours(), chunk, "the bitmap");
            ASSERT_FALSE(::testing::Test::HasFailure());
            ASSERT_EQ(batches, model.Batches()) << "batches of changes told after chunk " << chunk;
            if (Pick(0, 2) == 0) {
                ASSERT_EQ(canvas.TakeChanges(), model.TakeChanges()) << "after chunk " << chunk;
            }
        }
    }
    EXPECT_EQ(canvas.TakeChanges(), model.TakeChanges()) << "at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TkCanvasRandomWalks,
    ::testing::Values(
        RandomWalkCase{"OnePixelLinesAfterAClear", 1, true, false},
        RandomWalkCase{"OnePixelLinesAfterAClearWhoseChangesWereTaken", 1, true, true},
        RandomWalkCase{"OnePixelLinesWithoutAClear", 1, false, false},
        RandomWalkCase{"TwoPixelLinesAfterAClear", 2, true, false},
        RandomWalkCase{"TwoPixelLinesAfterAClearWhoseChangesWereTaken", 2, true, true},
        RandomWalkCase{"TwoPixelLinesWithoutAClear", 2, false, false},
        RandomWalkCase{"ThreePixelLinesAfterAClear", 3, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tk
