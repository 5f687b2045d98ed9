#include "walk/Generator.h"

namespace walk {

void Generator::discard(std::uint64_t draws) {
    // One draw is the affine map s -> a s + c (mod 2^32); squaring the map halves what is left.
    std::uint32_t multiplier = kRandMultiplier;
    std::uint32_t increment = kRandIncrement;
    while (draws != 0) {
        if (draws & 1u) {
            state_ = state_ * multiplier + increment;
        }
        increment = increment * multiplier + increment;
        multiplier = multiplier * multiplier;
        draws >>= 1;
    }
}

}  // namespace walk
