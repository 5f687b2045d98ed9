#pragma once

#include <cstdint>

#include "walk/WalkOutput.h"

namespace tk {
class Canvas;
class Image;
class StringGrid;
}  // namespace tk

// The main window's plot and step table as the output of a run. It is given the two controls and
// nothing else of the window, so while a run lasts it sees the moves the run hands it and cannot
// reach the path being written.
class PlotAndTable final : public walk::WalkOutput {
public:
    static constexpr std::uint32_t kTableRows = 10000;

    PlotAndTable(tk::Image* image, tk::StringGrid* grid) : image_(image), grid_(grid) {}

    // The plot: walk point (x, y) is pixel (cx + x, cy - y), the centre fixed by ClearPlot.
    // ClearPlot fills the plot with its background inside a one-pixel frame, then takes the
    // walk's colour for every line drawn after it (ui/PlotColours.h).
    void ClearPlot() override;
    void MovePen(std::int32_t x, std::int32_t y) override;

    // The table: row 0 holds the titles, row i the move i.
    void WriteHeader() override;

    // Each move: a one-pixel segment from the pen to its point, then its row of the table (step,
    // direction, x, y), the rows written in batches that the table hears of once, when the event
    // loop next runs. Moves past the last row are drawn only, and once the run says its moves
    // only retrace what it has drawn, the pen just follows.
    //
    // The moves are taken a chunk at a time, then drawn all at once, then listed in one batch,
    // rather than each move drawn and listed in turn. Neither drawing nor listing can fail once
    // the plot has been cleared, so no one can tell that a chunk's moves are all taken before the
    // first is drawn.
    void TakeMoves(walk::MoveBlock& moves) override;

private:
    static constexpr std::uint32_t kChunkMoves = 512;

    void List(const walk::Move* moves, std::uint32_t count);

    tk::Image* image_;
    tk::StringGrid* grid_;
    tk::Canvas* canvas_ = nullptr;
    int centreX_ = 0;
    int centreY_ = 0;
};
