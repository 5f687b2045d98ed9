#pragma once

#include <QObject>

#include "toolkit/Button.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioButton.h"
#include "toolkit/UpDown.h"

// The configuration dialog: a modeless window in which the user sets up a run. It keeps nothing
// but its controls; "Set", and every run, copy their values into the main window's settings.
class TConfigForm : public tk::Form {
    Q_OBJECT

public:
    TConfigForm();

    // Reads every control into the main window's walk settings.
    void ApplySettings();
    // Shows BaseSteps x NFactor in the "Total" box.
    void UpdateTotalSteps();

    tk::Panel* Panel1;
    tk::Button* SetButton;
    tk::Panel* Panel2;

    tk::GroupBox* GroupBox1;  // "Run Steps"
    tk::Label* StepsLabel;
    tk::Edit* BaseStepsEdit;
    tk::UpDown* BaseStepsUpDown;
    tk::Label* TimesLabel;
    tk::Edit* NFactorEdit;
    tk::UpDown* NFactorUpDown;
    tk::Label* TotalLabel;
    tk::Edit* NStepsEdit;
    tk::Label* StepSizeLabel;
    tk::Edit* StepSizeEdit;
    tk::UpDown* StepSizeUpDown;
    tk::CheckBox* CheckBox1;  // "Random"

    tk::GroupBox* GroupBox2;  // "Range"
    tk::Label* XRangeLabel;
    tk::Edit* XMinEdit;
    tk::UpDown* XMinUpDown;
    tk::Label* XToLabel;
    tk::Edit* XMaxEdit;
    tk::UpDown* XMaxUpDown;
    tk::Label* YRangeLabel;
    tk::Edit* YMinEdit;
    tk::UpDown* YMinUpDown;
    tk::Label* YToLabel;
    tk::Edit* YMaxEdit;
    tk::UpDown* YMaxUpDown;
    tk::Label* ZRangeLabel;
    tk::Edit* ZMinEdit;
    tk::UpDown* ZMinUpDown;
    tk::Label* ZToLabel;
    tk::Edit* ZMaxEdit;
    tk::UpDown* ZMaxUpDown;

    tk::GroupBox* GroupBox3;  // "Start Point"
    tk::Label* XStartLabel;
    tk::Edit* XStartEdit;
    tk::UpDown* XUpDown;
    tk::Label* YStartLabel;
    tk::Edit* YStartEdit;
    tk::UpDown* YUpDown;
    tk::Label* ZStartLabel;
    tk::Edit* ZStartEdit;
    tk::UpDown* ZUpDown;

    tk::GroupBox* GroupBox4;  // "Coordinate System"
    tk::RadioButton* CartesianRadioButton;
    tk::RadioButton* PolarRadioButton;

    tk::GroupBox* GroupBox5;  // "Dimension"
    tk::RadioButton* D1RadioButton;
    tk::RadioButton* D2RadioButton;
    tk::RadioButton* D3RadioButton;

private:
    void SetButtonClick();
    void BaseStepsUpDownMouseUp();
    void NFactorUpDownMouseUp();
    void FormResize();

    // The groups, each with its controls named for screen readers as they are made.
    void CreateRunSteps();
    void CreateModes();
    void CreateRange();
    void CreateStartPoint();
};

extern TConfigForm* ConfigForm;
