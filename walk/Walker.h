#pragma once

#include <ctime>
#include <functional>

#include "walk/Generator.h"
#include "walk/MemoryPolicy.h"
#include "walk/Path.h"
#include "walk/Points.h"
#include "walk/WalkOutput.h"
#include "walk/WalkSettings.h"

namespace walk {

// The walk engine as its users see it: the settings, the three paths, the clock that seeds a run
// and the dispatch that runs the selected mode against an output. The main window holds one by
// value; it is all zero and empty when created. How a run finds its moves is the engine's own.
class Walker {
public:
    WalkSettings Settings;
    Path<float> Path1D;  // kept for the one-dimensional mode; no run fills it
    Path<T2DP> Path2D;   // the path of the last two-dimensional run
    Path<T3DP> Path3D;   // kept for the three-dimensional mode; no run fills it

    // Gives the three paths `policy`, which decides from then on whether a run's path may have
    // the memory it needs.
    void SetMemoryPolicy(const MemoryPolicy& policy) noexcept;

    // Calendar time in whole seconds; tests set it to make a run repeatable.
    std::function<std::time_t()> Clock = [] { return std::time(nullptr); };

    // Runs the routine of each selected mode. The tests are independent, so settings that break the
    // one-choice-per-group rule may run two; polar with one dimension has no routine.
    void DispatchWalk(WalkOutput& output);

    // The Cartesian two-dimensional walk: NSteps points from (XStart, YStart), each move one
    // StepSize left, right, up or down. Writes the table header, clears the plot, sizes Path2D
    // (which may throw PathAllocationError, leaving the path as it was), puts the pen on the
    // start, seeds the generator from Clock, then makes, draws and lists every move in turn,
    // handing the output a span of moves at a time. Should the output throw, it has taken none of
    // the span it was handed: the exception leaves here with the path and the generator as a run
    // that made only the moves of the spans before would leave them.
    void Walk2D(WalkOutput& output);

    // The modes that are not implemented: they compute nothing and touch no output.
    void Walk1D() {}
    void Walk3D() {}
    void PolarWalk2D() {}
    void PolarWalk3D() {}

    // The generator runs share; every two-dimensional run reseeds it.
    const Generator& Random() const { return generator_; }

private:
    Generator generator_;
};

}  // namespace walk
