#pragma once

#include <cstdint>

// The walk's random source: the classic linear congruential generator of the C runtime the walk
// was first written for, reproduced exactly so that a seed always gives the same walk. There is
// one state for the life of the program; the names live here, away from the C library's.
namespace walk {

inline constexpr std::uint32_t kRandMultiplier = 22695477u;
inline constexpr std::uint32_t kRandIncrement = 1u;
inline constexpr int kRandMax = 0x7FFF;

// Advances the state and returns its bits 16 to 30: a value from 0 to 32767.
int rand();

// Sets the state to the seed and discards one draw.
void srand(std::uint32_t seed);

std::uint32_t GeneratorState();
void SetGeneratorState(std::uint32_t state);

// The state that `draws` calls of rand() would leave, computed in O(log draws).
std::uint32_t StateAfterDraws(std::uint32_t state, std::uint64_t draws);

}  // namespace walk
