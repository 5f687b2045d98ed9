#pragma once

namespace tk {

// Where a control sits inside its parent when the parent's size decides its size: a strip along
// the top edge, a strip along the right edge, or whatever the strips leave over. A control that
// is not docked keeps the position and size it was given.
struct Dock {
    enum class Edge { Top, Right, Client };

    Edge edge = Edge::Client;
    // The height of a top strip or the width of a right strip; unused for the client.
    int extent = 0;

    static constexpr Dock Top(int height) { return {Edge::Top, height}; }
    static constexpr Dock Right(int width) { return {Edge::Right, width}; }
    static constexpr Dock Client() { return {Edge::Client, 0}; }
};

}  // namespace tk
