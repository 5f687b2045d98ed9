#include "walk/Random.h"

namespace walk {
namespace {

std::uint32_t generatorState = 1;

}  // namespace

int rand() {
    generatorState = generatorState * kRandMultiplier + kRandIncrement;
    return static_cast<int>((generatorState >> 16) & kRandMax);
}

void srand(std::uint32_t seed) {
    generatorState = seed;
    rand();
}

std::uint32_t GeneratorState() {
    return generatorState;
}

void SetGeneratorState(std::uint32_t state) {
    generatorState = state;
}

std::uint32_t StateAfterDraws(std::uint32_t state, std::uint64_t draws) {
    // One draw is the affine map s -> a s + c (mod 2^32); squaring the map halves what is left.
    std::uint32_t multiplier = kRandMultiplier;
    std::uint32_t increment = kRandIncrement;
    while (draws != 0) {
        if (draws & 1u) {
            state = state * multiplier + increment;
        }
        increment = increment * multiplier + increment;
        multiplier = multiplier * multiplier;
        draws >>= 1;
    }
    return state;
}

}  // namespace walk
