#pragma once

#include <cstdint>

#include "walk/CycleLookup.h"
#include "walk/Path.h"
#include "walk/Points.h"
#include "walk/Random.h"
#include "walk/WalkOutput.h"
#include "walk/WalkSettings.h"

namespace walk {

// How a run makes its moves. Both give the same path, the same output calls in the same order and
// leave the generator in the same state; the lookup is much faster and is used wherever it is
// exact, the draws are kept as the plain definition and for settings the lookup cannot reproduce.
enum class MoveMethod { Fastest, DrawEachMove };

namespace detail {

inline std::int32_t TruncToInt32(double value) {
    return static_cast<std::int32_t>(value);
}

// The walk as defined: one draw per move, each point from the one before.
template <WalkOutput Output>
void DrawEachMove(const WalkSettings& settings, Path<T2DP>& path, Output& output) {
    const double step = static_cast<double>(settings.StepSize);
    for (std::uint32_t i = 1; i < settings.NSteps; ++i) {
        const auto direction = static_cast<Direction>(rand() % 4);
        const T2DP& previous = path[i - 1];
        T2DP& point = path[i];
        point.x = previous.x;
        point.y = previous.y;
        switch (direction) {
            case Direction::Left:
                point.x = previous.x - step;
                break;
            case Direction::Right:
                point.x = previous.x + step;
                break;
            case Direction::Up:
                point.y = previous.y + step;
                break;
            case Direction::Down:
                point.y = previous.y - step;
                break;
        }
        const std::int32_t x = TruncToInt32(point.x);
        const std::int32_t y = TruncToInt32(point.y);
        output.DrawSegmentTo(x, y);
        output.WriteStepRow(i, direction, x, y);
    }
}

// Sets the generator to the state the draws of `moves` moves would have left, when it goes out of
// scope, so that the lookup leaves the generator as the draws would, even if an output throws.
class GeneratorCatchUp {
public:
    explicit GeneratorCatchUp(std::uint32_t seededState) : seededState_(seededState) {}
    ~GeneratorCatchUp() { SetGeneratorState(StateAfterDraws(seededState_, moves)); }
    GeneratorCatchUp(const GeneratorCatchUp&) = delete;
    GeneratorCatchUp& operator=(const GeneratorCatchUp&) = delete;

    std::uint32_t moves = 0;

private:
    std::uint32_t seededState_;
};

// The walk read off the cycle. A block's output calls come first and its points are stored after
// them; should an output throw, the points up to the failing move are stored before the exception
// goes on, so the path is what the draws would have left.
template <WalkOutput Output>
void LookUpMoves(const WalkSettings& settings, Path<T2DP>& path, Output& output) {
    GeneratorCatchUp catchUp(GeneratorState());
    CycleLookup lookup(settings, GeneratorState(), path.size() * sizeof(T2DP));
    for (MoveBlock block; lookup.Next(block);) {
        const CycleLookup::BlockMoves moves = lookup.Moves(block);
        const std::uint32_t first = block.first;
        const std::uint32_t count = block.count;
        std::uint32_t k = 0;
        try {
            for (; k < count; ++k) {
                const std::int32_t x = moves.X(k);
                const std::int32_t y = moves.Y(k);
                catchUp.moves = first + k;
                output.DrawSegmentTo(x, y);
                output.WriteStepRow(first + k, moves.DirectionOf(k), x, y);
            }
        } catch (...) {
            lookup.Store(path, block, k + 1);
            throw;
        }
        lookup.Store(path, block, count);
    }
    catchUp.moves = settings.NSteps == 0 ? 0 : settings.NSteps - 1;
}

}  // namespace detail

// The Cartesian two-dimensional walk: NSteps points from (XStart, YStart), each move one
// StepSize left, right, up or down. Writes the table header, clears the plot, sizes the path
// (which may throw PathAllocationError, leaving the path as it was), puts the pen on the start,
// seeds the generator from `now()`, then stores, draws and lists every move in turn.
template <WalkOutput Output, class Clock>
void Walk2D(const WalkSettings& settings, Path<T2DP>& path, Output& output, Clock&& now,
            MoveMethod method = MoveMethod::Fastest) {
    output.WriteHeader();
    output.ClearPlot();
    path.resize(settings.NSteps);
    const double startX = settings.XStart;
    const double startY = settings.YStart;
    if (!path.empty()) {
        path[0].x = startX;
        path[0].y = startY;
    }
    output.MovePen(detail::TruncToInt32(startX), detail::TruncToInt32(startY));
    srand(static_cast<std::uint32_t>(now()));

    if (method == MoveMethod::Fastest && CycleLookup::IsExactFor(settings)) {
        detail::LookUpMoves(settings, path, output);
    } else {
        detail::DrawEachMove(settings, path, output);
    }
}

}  // namespace walk
