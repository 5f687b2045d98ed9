#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "walk/LatticeCycle.h"
#include "walk/Path.h"
#include "walk/PathStore.h"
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

inline std::int32_t TruncToInt32(double value) { return static_cast<std::int32_t>(value); }

// The walk as defined: one draw per move, each point from the one before.
template <WalkOutput Output>
void DrawEachMove(const WalkSettings& settings, Path<T2DP>& path, Output& output)
{
    const double step = static_cast<double>(settings.StepSize);
    for (std::uint32_t i = 1; i < settings.NSteps; ++i) {
        const auto direction = static_cast<Direction>(rand() % 4);
        const T2DP& previous = path[i - 1];
        T2DP& point = path[i];
        point.x = previous.x;
        point.y = previous.y;
        switch (direction) {
        case Direction::Left: point.x = previous.x - step; break;
        case Direction::Right: point.x = previous.x + step; break;
        case Direction::Up: point.y = previous.y + step; break;
        case Direction::Down: point.y = previous.y - step; break;
        }
        const std::int32_t x = TruncToInt32(point.x);
        const std::int32_t y = TruncToInt32(point.y);
        output.DrawSegmentTo(x, y);
        output.WriteStepRow(i, direction, x, y);
    }
}

// True when reading the moves off the cycle reproduces DrawEachMove bit for bit: the start is a
// whole number (not -0, which the draws would keep until the first move along that axis) and every
// point the walk can reach is a whole number that double arithmetic and int32 hold exactly.
bool CycleLookupIsExact(const WalkSettings& settings);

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

// The walk read off the cycle: point i is the start plus StepSize times the cycle's offset between
// the run's entry place and i places further on. No draw, no dependence of a point on the one
// before, so the loop runs at the speed of storing the path.
template <bool Streaming, WalkOutput Output>
void LookUpMoves(const WalkSettings& settings, Path<T2DP>& path, Output& output)
{
    const LatticeCycle& cycle = LatticeCycle::Instance();
    const std::int16_t* offsetX = cycle.OffsetsX();
    const std::int16_t* offsetY = cycle.OffsetsY();
    const std::uint8_t* directions = cycle.Directions();
    const std::int64_t step = settings.StepSize;
    const auto startX = static_cast<std::int64_t>(settings.XStart);
    const auto startY = static_cast<std::int64_t>(settings.YStart);
    const std::uint32_t count = settings.NSteps;

    GeneratorCatchUp catchUp(GeneratorState());
    std::uint32_t phase = cycle.PhaseOf(GeneratorState());
    std::int64_t baseX = startX - step * offsetX[phase];
    std::int64_t baseY = startY - step * offsetY[phase];
    ++phase;
    T2DP* points = path.data();
    for (std::uint32_t i = 1; i < count;) {
        if (phase == LatticeCycle::kLength) {
            phase = 0;
            baseX += step * cycle.LapX();
            baseY += step * cycle.LapY();
        }
        const std::uint32_t run = std::min(count - i, LatticeCycle::kLength - phase);
        for (std::uint32_t k = 0; k < run; ++k) {
            const std::uint32_t at = phase + k;
            const std::int64_t x = baseX + step * offsetX[at];
            const std::int64_t y = baseY + step * offsetY[at];
            StorePoint<Streaming>(points[i + k], static_cast<double>(x), static_cast<double>(y));
            catchUp.moves = i + k;
            output.DrawSegmentTo(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
            output.WriteStepRow(i + k, static_cast<Direction>(directions[at]), static_cast<std::int32_t>(x),
                                static_cast<std::int32_t>(y));
        }
        i += run;
        phase += run;
    }
    catchUp.moves = count == 0 ? 0 : count - 1;
    FinishStores<Streaming>();
}

}  // namespace detail

// The Cartesian two-dimensional walk: NSteps points from (XStart, YStart), each move one
// StepSize left, right, up or down. Writes the table header, clears the plot, sizes the path
// (which may throw PathAllocationError, leaving the path as it was), puts the pen on the start,
// seeds the generator from `now()`, then stores, draws and lists every move in turn.
template <WalkOutput Output, class Clock>
void Walk2D(const WalkSettings& settings, Path<T2DP>& path, Output& output, Clock&& now,
            MoveMethod method = MoveMethod::Fastest)
{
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

    if (method == MoveMethod::DrawEachMove || !detail::CycleLookupIsExact(settings)) {
        detail::DrawEachMove(settings, path, output);
    } else if (UseStreamingStores(path.size() * sizeof(T2DP))) {
        detail::LookUpMoves<true>(settings, path, output);
    } else {
        detail::LookUpMoves<false>(settings, path, output);
    }
}

}  // namespace walk
