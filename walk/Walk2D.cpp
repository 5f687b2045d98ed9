/*
 * Decides whether reading moves off the cycle is exact, by bounding the walk's farthest reach from
 * a whole-number start.
 */
#include "walk/Walk2D.h"

namespace walk::detail {
namespace {

bool IsPlainWholeNumber(double value)
{
    // Infinity equals its own truncation, hence the finite test.
    return std::isfinite(value) && std::trunc(value) == value && !(value == 0 && std::signbit(value));
}

}  // namespace

bool CycleLookupIsExact(const WalkSettings& settings)
{
    const double startX = settings.XStart;
    const double startY = settings.YStart;
    if (!IsPlainWholeNumber(startX) || !IsPlainWholeNumber(startY)) {
        return false;
    }
    const LatticeCycle& cycle = LatticeCycle::Instance();
    // The extra lap covers a partial one: 300000 points count as 2.
    const double laps = static_cast<double>(settings.NSteps / LatticeCycle::kLength + 1);
    const double step = std::fabs(static_cast<double>(settings.StepSize));
    // Span bounds the drift within a lap; the net lap move accumulates.
    const double reachX = step * (cycle.Span() + std::abs(cycle.LapX()) * laps);
    const double reachY = step * (cycle.Span() + std::abs(cycle.LapY()) * laps);
    constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
    return std::fabs(startX) + reachX <= kInt32Max && std::fabs(startY) + reachY <= kInt32Max;
}

}  // namespace walk::detail
