#pragma once

// The two-dimensional walk behind Walker::Walk2D, for the engine and its tests only.

#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>

#include "walk/Generator.h"
#include "walk/Path.h"
#include "walk/Points.h"
#include "walk/WalkOutput.h"
#include "walk/WalkSettings.h"

namespace walk::internal {

// How a run makes its moves. All give the same path, hand the output the same moves in the same
// order and leave the generator in the same state; only how many moves a span holds differs.
// Reading the moves off the generator's cycle is much faster and is used wherever it is exact, its
// points written on the run's own thread (LookUp) or, for a long path, on every core
// (LookUpOnThreads); drawing each move is the plain definition, kept for the settings the lookup
// cannot reproduce. Fastest asks for the fastest method that is exact.
enum class MoveMethod { Fastest, LookUp, LookUpOnThreads, DrawEachMove };

// Runs the walk and returns the method it used, never Fastest. `ran`, when given, is set
// to that method before the first move, so that it is known even when an output throws.
MoveMethod Walk2D(const WalkSettings& settings, Path<T2DP>& path, WalkOutput& output,
                  Generator& generator, const std::function<std::time_t()>& now,
                  MoveMethod wanted = MoveMethod::Fastest, MoveMethod* ran = nullptr);

// Toward zero, and to the nearest int32 limit for values beyond them, so that a walk that leaves
// the int32 range is still drawn and listed without undefined behaviour. NaN, which no walk
// reaches, gives 0.
inline std::int32_t TruncToInt32(double value) {
    // Every double strictly between these two truncates to an int32.
    constexpr double kBelowMin = -2147483649.0;
    constexpr double kAboveMax = 2147483648.0;
    if (value > kBelowMin && value < kAboveMax) {
        return static_cast<std::int32_t>(value);
    }
    if (value >= kAboveMax) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return value <= kBelowMin ? std::numeric_limits<std::int32_t>::min() : 0;
}

}  // namespace walk::internal
