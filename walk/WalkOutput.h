#pragma once

#include <cstddef>
#include <cstdint>

#include "walk/Direction.h"

namespace walk {

// One move of a run: its number (the first move is 1), its direction and the point it reaches,
// in walk units.
struct Move {
    std::uint32_t index;
    Direction direction;
    std::int32_t x;
    std::int32_t y;
};

// Consecutive moves of a run, handed to an output at once so that the cost of a call is shared by
// thousands of moves. The output takes them in order; taking a move is what makes it. The engine
// stores a move's point only once the move has been taken, so an output that throws while it
// handles a move leaves the path as a run that stopped at that move would, and the moves it never
// took are not made. Moves an output returns without taking are made all the same.
//
// The block holds no pointer into the run's path: an output sees moves, never the path, which is
// written after the output has taken them.
class MoveBlock {
public:
    // Moves `first` to `first + count - 1`, move `first + k` reaching (baseX + step * offsets[2 k],
    // baseY + step * offsets[2 k + 1]) in 32-bit arithmetic, in direction directions[k]. Made by
    // the engine; the arrays outlive the block.
    MoveBlock(std::uint32_t first, std::uint32_t count, const std::int32_t* offsets,
              const std::uint8_t* directions, std::int32_t baseX, std::int32_t baseY,
              std::int32_t step, bool retraced)
        : offsets_(offsets),
          directions_(directions),
          first_(first),
          count_(count),
          baseX_(static_cast<std::uint32_t>(baseX)),
          baseY_(static_cast<std::uint32_t>(baseY)),
          step_(static_cast<std::uint32_t>(step)),
          retraced_(retraced) {}
    MoveBlock(const MoveBlock&) = delete;
    MoveBlock& operator=(const MoveBlock&) = delete;

    std::uint32_t First() const { return first_; }
    std::uint32_t Count() const { return count_; }
    std::uint32_t Taken() const { return taken_; }
    std::uint32_t Remaining() const { return count_ - taken_; }

    // True when every move of the block goes over a segment that an earlier move of this run went
    // over, from the same point to the same point: drawing it again would change no pixel. Once
    // a block of a run is retraced, every later block of that run is too.
    bool Retraced() const { return retraced_; }

    // The next move. Only while Remaining() is not zero.
    Move Take() {
        const std::uint32_t k = taken_++;
        return MoveAt(offsets_, directions_, first_, baseX_, baseY_, step_, k);
    }

    // Takes the next `count` moves (at most Remaining()) in order and hands each to `take`, as
    // `count` calls of Take would. Should `take` throw, the move it was handed has been taken.
    template <typename TakeMove>
    void TakeEach(std::uint32_t count, TakeMove&& take) {
        const std::uint32_t end = taken_ + count;
        while (taken_ != end) {
            take(Take());
        }
    }

    // Takes the next `count` moves (at most Remaining()), as TakeEach would, for an output that
    // needs only the points they reach, as a screen shows them: y pointing down, the walk's origin
    // at (originX, originY). Move k of them gives points[k] = Point(originX + x, originY - y), in
    // 32-bit arithmetic that wraps.
    template <typename Point>
    void TakeOnScreen(std::uint32_t count, std::int32_t originX, std::int32_t originY,
                      Point* points) {
        const std::int32_t* offsets = offsets_ + 2 * std::size_t{taken_};
        taken_ += count;
        const std::uint32_t leftX = static_cast<std::uint32_t>(originX) + baseX_;
        const std::uint32_t topY = static_cast<std::uint32_t>(originY) - baseY_;
        for (std::size_t k = 0; k < count; ++k) {
            points[k] = Point(static_cast<std::int32_t>(
                                  leftX + step_ * static_cast<std::uint32_t>(offsets[2 * k])),
                              static_cast<std::int32_t>(
                                  topY - step_ * static_cast<std::uint32_t>(offsets[2 * k + 1])));
        }
    }

    // Takes every move not taken yet and returns the last of the block, for an output that needs
    // only where the block ends. Only while Remaining() is not zero.
    Move TakeRest() {
        taken_ = count_ - 1;
        return Take();
    }

private:
    static Move MoveAt(const std::int32_t* offsets, const std::uint8_t* directions,
                       std::uint32_t first, std::uint32_t baseX, std::uint32_t baseY,
                       std::uint32_t step, std::uint32_t k) {
        return {
            first + k, static_cast<Direction>(directions[k]),
            static_cast<std::int32_t>(baseX + step * static_cast<std::uint32_t>(offsets[2 * k])),
            static_cast<std::int32_t>(baseY +
                                      step * static_cast<std::uint32_t>(offsets[2 * k + 1]))};
    }

    const std::int32_t* offsets_;
    const std::uint8_t* directions_;
    std::uint32_t first_;
    std::uint32_t count_;
    std::uint32_t taken_ = 0;
    // Unsigned, so that the sums wrap instead of overflowing; the engine makes blocks only where
    // every true coordinate fits 32 bits, so the wrapped sum is the coordinate.
    std::uint32_t baseX_;
    std::uint32_t baseY_;
    std::uint32_t step_;
    bool retraced_;
};

// Where a run's results go as they are made: the plot and the step table of the main window, or
// a test's recorder. All coordinates are in walk units. A run calls, in this order: WriteHeader,
// ClearPlot, MovePen to the start, then TakeMoves for every block of moves in turn. For each move
// it takes, an output does what drawing a segment to the move's point and then writing the move's
// table row does.
class WalkOutput {
public:
    virtual void WriteHeader() = 0;                            // write the table's column titles
    virtual void ClearPlot() = 0;                              // erase the plot, fix its centre
    virtual void MovePen(std::int32_t x, std::int32_t y) = 0;  // put the pen on a walk point
    virtual void TakeMoves(MoveBlock& moves) = 0;

protected:
    ~WalkOutput() = default;
};

}  // namespace walk
