/*
 * Looks up a move's display name by its code.
 */
#include "walk/Direction.h"

#include <array>
#include <cstddef>

namespace walk {

std::string_view DirectionName(Direction direction) {
    static constexpr std::array<std::string_view, 4> names{"Left", "Right", "Up", "Down"};
    // The mask keeps any code in range: 5 gives "Right".
    return names[static_cast<std::size_t>(direction) & 3u];
}

}  // namespace walk
