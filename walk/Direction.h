#pragma once

#include <cstdint>
#include <string_view>

namespace walk {

// The code of one lattice move; the code is what the generator's two lowest bits pick.
enum class Direction : std::uint8_t { Left = 0, Right = 1, Up = 2, Down = 3 };

// "Left", "Right", "Up" or "Down", as the step table shows it.
std::string_view DirectionName(Direction direction);

}  // namespace walk
