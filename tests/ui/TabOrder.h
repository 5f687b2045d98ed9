#pragma once

#include <vector>

namespace ui::test {

// The controls the Tab key stops at in each window, in the order it goes round them.
inline const std::vector<const char*> kMainWindowTabOrder = {"RunButton", "OpenButton",
                                                             "SaveButton", "ConfigButton", "SG"};

// Set, then group by group: "Run Steps", "Coordinate System" and "Dimension" beside it, then
// "Range" and "Start Point" below. "Total" only displays and is passed over; a radio group is one
// stop, at its checked choice. One name a line, so that a control added to the dialog is one line
// added here.
// clang-format off
inline const std::vector<const char*> kDialogTabOrder = {
    "SetButton",
    "BaseStepsEdit",
    "NFactorEdit",
    "StepSizeEdit",
    "CheckBox1",
    "CartesianRadioButton",
    "D2RadioButton",
    "XMinEdit",
    "XMaxEdit",
    "YMinEdit",
    "YMaxEdit",
    "ZMinEdit",
    "ZMaxEdit",
    "XStartEdit",
    "YStartEdit",
    "ZStartEdit",
};
// clang-format on

}  // namespace ui::test
