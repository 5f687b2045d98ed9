#pragma once

#include <concepts>
#include <cstdint>

#include "walk/Direction.h"

namespace walk {

// Where a run's moves go as they are made: the plot and the step table of the main window, or
// a test's recorder. A run calls them directly, not through virtual calls, so an output that does
// little costs little even at a hundred million moves. All coordinates are in walk units. An
// output must not read the run's path while the run lasts: points may be stored a block of moves
// after the calls that report them.
template <class T>
concept WalkOutput = requires(T& output, std::int32_t x, std::int32_t y, std::uint32_t index,
                              Direction direction) {
    output.ClearPlot();          // erase the plot and fix its centre for this run
    output.MovePen(x, y);        // put the pen on a walk point without drawing
    output.DrawSegmentTo(x, y);  // draw from the pen to a walk point; the pen ends there
    output.WriteHeader();        // write the table's column titles
    output.WriteStepRow(index, direction, x, y);  // write the row of move `index`
};

}  // namespace walk
