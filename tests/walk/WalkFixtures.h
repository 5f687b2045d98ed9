#pragma once

#include <cstddef>
#include <cstdint>

#include "walk/PathMemory.h"
#include "walk/WalkSettings.h"

namespace walk::testing {

// The settings an apply of the configuration dialog's initial values gives.
inline WalkSettings DialogDefaults() {
    WalkSettings settings;
    settings.IsCartesian = true;
    settings.Is2D = true;
    settings.BaseSteps = 1000;
    settings.NFactor = 50;
    settings.NSteps = 50000;
    settings.StepSize = 2;
    settings.XMin = settings.YMin = settings.ZMin = -500;
    settings.XMax = settings.YMax = settings.ZMax = 500;
    return settings;
}

// Lets no path buffer grow beyond `bytes` while it lives, whatever the test does meanwhile.
class PathMemoryLimit {
public:
    explicit PathMemoryLimit(std::size_t bytes) { PathMemory::SetLimitForTesting(bytes); }
    ~PathMemoryLimit() { PathMemory::SetLimitForTesting(SIZE_MAX); }
    PathMemoryLimit(const PathMemoryLimit&) = delete;
    PathMemoryLimit& operator=(const PathMemoryLimit&) = delete;
};

}  // namespace walk::testing
