#pragma once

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

}  // namespace walk::testing
