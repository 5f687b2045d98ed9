#pragma once

#include <cstdint>

#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/StringGrid.h"
#include "walk/Direction.h"
#include "walk/Walker.h"

namespace tk {
class Canvas;
}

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
    void DrawSegmentTo(std::int32_t x, std::int32_t y);

    // The table: row 0 holds the titles, row i the move i. Moves past the last row are drawn
    // only.
    void WriteHeader();
    void WriteStepRow(std::uint32_t index, walk::Direction direction, std::int32_t x, std::int32_t y);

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
    void RunButtonClick();
    void ConfigButtonClick();

    tk::Canvas* canvas_ = nullptr;
    int centreX_ = 0;
    int centreY_ = 0;
};

extern TMainForm* MainForm;
