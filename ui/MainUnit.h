#pragma once

#include <QObject>

#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/StringGrid.h"
#include "ui/PlotAndTable.h"
#include "walk/Walker.h"

// The main window: four commands along the top, the walk plot on the left and the step table on
// the right. It owns the walk settings and paths; a run draws and lists its moves on the plot and
// the table through their output, which sees the moves and not the paths.
class TMainForm : public tk::Form {
    Q_OBJECT

public:
    TMainForm();

    // Applies the dialog's values, then runs the walk of the selected mode.
    void RunWalk();
    void DispatchWalk() { Walker.DispatchWalk(output_); }

    walk::Walker Walker;

    // The controls, in the order they are made: each is made from the ones before it, and the
    // run's output from the plot and the table.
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

    PlotAndTable output_;
};

extern TMainForm* MainForm;
