/*
 * Connects the walker's settings, paths and generator to the routines that make a run; of these,
 * only the Cartesian two-dimensional one does any work.
 */
#include "walk/Walker.h"

#include "walk/internal/Walk2D.h"

namespace walk {

void Walker::DispatchWalk(WalkOutput& output) {
    if (Settings.IsCartesian && Settings.Is1D) {
        Walk1D();
    }
    // With Is1D and Is2D both set, Walk1D returns at once and this walk still runs.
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

void Walker::SetMemoryPolicy(const MemoryPolicy& policy) noexcept {
    Path1D.SetMemoryPolicy(policy);
    Path2D.SetMemoryPolicy(policy);
    Path3D.SetMemoryPolicy(policy);
}

void Walker::Walk2D(WalkOutput& output) {
    internal::Walk2D(Settings, Path2D, output, generator_, Clock);
}

}  // namespace walk
