#pragma once

#include <cstdint>

#include "toolkit/Button.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/StringGrid.h"
#include "walk/Direction.h"
#include "walk/Walker.h"

// The main window: four commands along the top, the walk plot on the left and the step table on
// the right. It owns the walk settings and paths, and is itself the output a run draws and lists
// its moves on.
class TMainForm : public tk::Form {
    Q_OBJECT

public:
    TMainForm();

    // Applies the dialog's values, then runs the walk of the selected mode.
    void RunWalk();
    void DispatchWalk() { Walker.DispatchWalk(*this); }

    // The plot: walk point (x, y) is pixel (cx + x, cy - y), the centre fixed by ClearPlot.
    void ClearPlot();
    void MovePen(std::int32_t x, std::int32_t y);
    // Called once a move, so kept where a run can inline it. Once the walk only retraces lines
    // it has drawn in this run, drawing them again would change no pixel: the pen just follows.
    void DrawSegmentTo(std::int32_t x, std::int32_t y) {
        if (++segments_ < firstRetracedSegment_) {
            canvas_->LineTo(centreX_ + x, centreY_ - y);
        } else {
            canvas_->MoveTo(centreX_ + x, centreY_ - y);
        }
    }

    // The table: row 0 holds the titles, row i the move i. Moves past the last row are drawn
    // only.
    void WriteHeader();
    void WriteStepRow(std::uint32_t index, walk::Direction direction, std::int32_t x,
                      std::int32_t y) {
        if (index < kTableRows) {
            ListMove(static_cast<int>(index), direction, x, y);
        }
    }

    walk::Walker Walker;

    tk::Panel* TopPanel;
    tk::Button* OpenButton;
    tk::Button* SaveButton;
    tk::Button* ConfigButton;
    tk::Button* RunButton;
    tk::Panel* ClientPanel;
    tk::StringGrid* SG;
    tk::Image* Image;

private:
    static constexpr std::uint32_t kTableRows = 10000;

    void ListMove(int row, walk::Direction direction, std::int32_t x, std::int32_t y);
    void RunButtonClick();
    void ConfigButtonClick();

    tk::Canvas* canvas_ = nullptr;
    int centreX_ = 0;
    int centreY_ = 0;
    std::uint32_t segments_ = 0;  // drawn since the plot was cleared
    std::uint32_t firstRetracedSegment_ = 0;
};

extern TMainForm* MainForm;
