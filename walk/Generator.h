#pragma once

#include <cstdint>

namespace walk {

inline constexpr std::uint32_t kRandMultiplier = 22695477u;
inline constexpr std::uint32_t kRandIncrement = 1u;

// The walk's random source: the classic linear congruential generator of the C runtime the walk
// was first written for, reproduced exactly so that a seed always gives the same walk. A value
// with the shape of a standard random number engine: seeding it is srand, drawing from it is rand,
// and discard(n) jumps n draws ahead in O(log n). Whoever runs walks owns one.
class Generator {
public:
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0x7FFF; }

    // The state a C runtime starts with when nothing has seeded it.
    Generator() = default;
    explicit Generator(std::uint32_t seed) { this->seed(seed); }

    // Sets the state to the seed and discards one draw, as srand does.
    void seed(std::uint32_t seed) {
        state_ = seed;
        (*this)();
    }

    // Advances the state and returns its bits 16 to 30: a value from 0 to 32767.
    result_type operator()() {
        state_ = state_ * kRandMultiplier + kRandIncrement;
        return (state_ >> 16) & max();
    }

    // Moves the state on as `draws` draws would, without making them.
    void discard(std::uint64_t draws);

    std::uint32_t state() const { return state_; }

    friend bool operator==(const Generator&, const Generator&) = default;

private:
    std::uint32_t state_ = 1;
};

}  // namespace walk
