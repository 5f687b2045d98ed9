#pragma once

#include <ctime>
#include <functional>

#include "walk/Path.h"
#include "walk/Points.h"
#include "walk/Walk2D.h"
#include "walk/WalkOutput.h"
#include "walk/WalkSettings.h"

namespace walk {

// What a run needs besides its outputs: the settings, the three paths and the clock that seeds
// the generator. The main window holds one by value; it is all zero and empty when created.
class Walker {
public:
    WalkSettings Settings;
    Path<float> Path1D;  // kept for the one-dimensional mode; no run fills it
    Path<T2DP> Path2D;   // the path of the last two-dimensional run
    Path<T3DP> Path3D;   // kept for the three-dimensional mode; no run fills it

    // Calendar time in whole seconds; tests set it to make a run repeatable.
    std::function<std::time_t()> Clock = [] { return std::time(nullptr); };

    // Runs the routine of each selected mode. The tests are independent, so settings that break the
    // one-choice-per-group rule may run two; polar with one dimension has no routine.
    template <WalkOutput Output>
    void DispatchWalk(Output& output) {
        if (Settings.IsCartesian && Settings.Is1D) {
            Walk1D();
        }
        if (Settings.IsCartesian && Settings.Is2D) {
            Walk2D(output);
        }
        if (Settings.IsCartesian && Settings.Is3D) {
            Walk3D();
        }
        if (Settings.IsPolar && Settings.Is2D) {
            PolarWalk2D();
        }
        if (Settings.IsPolar && Settings.Is3D) {
            PolarWalk3D();
        }
    }

    template <WalkOutput Output>
    void Walk2D(Output& output) {
        walk::Walk2D(Settings, Path2D, output, Clock);
    }

    // The modes that are not implemented: they compute nothing and touch no output.
    void Walk1D() {}
    void Walk3D() {}
    void PolarWalk2D() {}
    void PolarWalk3D() {}
};

}  // namespace walk
