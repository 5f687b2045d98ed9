#pragma once

#include <cstdint>
#include <span>

#include "walk/Direction.h"

namespace walk {

// One move of a run: its direction and the point it reaches, in walk units. Its number is not in
// it: a run hands its moves out in spans, and a span says the number of its first move.
struct Move {
    std::int32_t x;
    std::int32_t y;
    Direction direction;
};

// Where a run's results go as they are made: the plot and the step table of the main window, or
// a test's recorder. All coordinates are in walk units. A run calls, in this order: WriteHeader,
// ClearPlot, MovePen to the start, then TakeMoves for every span of moves in turn. For each move,
// an output does what drawing a segment to the move's point and then writing the move's table row
// does.
class WalkOutput {
public:
    virtual void WriteHeader() = 0;                            // write the table's column titles
    virtual void ClearPlot() = 0;                              // erase the plot, fix its centre
    virtual void MovePen(std::int32_t x, std::int32_t y) = 0;  // put the pen on a walk point

    // Consecutive moves of the run, handed over at once so that the cost of a call is shared by
    // thousands of moves: moves[k] is move number first + k (the first move of a run is 1). The
    // span is valid only during the call. `retraced` is true when every one of them goes over a
    // segment that an earlier move of this run went over, from the same point to the same point:
    // drawing them again would change no pixel. Once a span of a run is retraced, every later
    // span of that run is too.
    //
    // An output that throws has taken none of the span it was handed: the run ends, and the
    // exception leaves it, as a run that made only the moves of the spans before would end.
    virtual void TakeMoves(std::uint32_t first, std::span<const Move> moves, bool retraced) = 0;

protected:
    ~WalkOutput() = default;
};

}  // namespace walk
