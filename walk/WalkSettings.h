#pragma once

#include <cstdint>

namespace walk {

// The parameters of a run, as last applied from the configuration dialog. A plain record: it
// enforces nothing, and every field is zero until the first apply.
struct WalkSettings {
    bool IsCartesian = false;
    bool IsPolar = false;
    bool Is1D = false;
    bool Is2D = false;
    bool Is3D = false;
    std::int32_t BaseSteps = 0;
    std::int32_t NFactor = 0;
    std::int32_t StepSize = 0;
    std::uint32_t NSteps = 0;  // points of a run, BaseSteps x NFactor
    float XStart = 0;
    float YStart = 0;
    float ZStart = 0;  // stored, read by no run
    float XMin = 0;    // the range bounds are stored, read by no run
    float XMax = 0;
    float YMin = 0;
    float YMax = 0;
    float ZMin = 0;
    float ZMax = 0;
};

// The number of points of a run for a base count and a factor: their product in 32 bits, as every
// apply computes NSteps and the dialog's "Total" shows it.
inline std::uint32_t TotalSteps(std::int32_t baseSteps, std::int32_t nFactor) {
    return static_cast<std::uint32_t>(baseSteps) * static_cast<std::uint32_t>(nFactor);
}

}  // namespace walk
