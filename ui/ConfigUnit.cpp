#include "ui/ConfigUnit.h"

#include <cstdint>

#include "ui/MainUnit.h"

TConfigForm* ConfigForm = nullptr;

namespace {

constexpr int kDesignedWidth = 460;
constexpr int kDesignedHeight = 392;

// An edit box with its spinner right against its right edge, on one row of a group box.
struct Spinner {
    tk::Edit* edit;
    tk::UpDown* upDown;
};

Spinner MakeSpinner(QWidget* parent, const char* editName, const char* upDownName, QRect bounds,
                    tk::UpDown::Settings settings) {
    auto* edit = new tk::Edit(parent, QString::fromLatin1(editName),
                              QString::number(settings.Position), bounds);
    auto* upDown = new tk::UpDown(edit, QString::fromLatin1(upDownName), settings);
    return {edit, upDown};
}

// Labels are 13 pixels high, two pixels below the top of their row.
tk::Label* MakeLabel(QWidget* parent, const char* name, const QString& caption, int x, int rowY,
                     tk::Label::Weight weight = tk::Label::Weight::Normal) {
    return new tk::Label(parent, QString::fromLatin1(name), caption, {x, rowY + 2}, weight);
}

}  // namespace

TConfigForm::TConfigForm()
    : tk::Form(QStringLiteral("ConfigForm"), QStringLiteral("Configuration"),
               {451, 134, kDesignedWidth, kDesignedHeight}) {
    Panel1 = new tk::Panel(this, QStringLiteral("Panel1"), tk::Dock::Top(41));
    SetButton =
        new tk::Button(Panel1, QStringLiteral("SetButton"), QStringLiteral("Set"), {7, 8, 49, 25});
    Panel2 = new tk::Panel(this, QStringLiteral("Panel2"), tk::Dock::Client());
    CreateRunSteps();
    CreateRange();
    CreateStartPoint();
    CreateModes();

    SetButton->OnClick = [this] { SetButtonClick(); };
    BaseStepsUpDown->OnMouseUp = [this] { BaseStepsUpDownMouseUp(); };
    NFactorUpDown->OnMouseUp = [this] { NFactorUpDownMouseUp(); };
    OnResize = [this] { FormResize(); };
}

void TConfigForm::CreateRunSteps() {
    GroupBox1 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox1"), QStringLiteral("Run Steps"),
                                 {16, 16, 233, 129});
    StepsLabel = MakeLabel(GroupBox1, "StepsLabel", QStringLiteral("Steps   "), 16, 24);
    auto steps = MakeSpinner(GroupBox1, "BaseStepsEdit", "BaseStepsUpDown", {72, 24, 41, 21},
                             {10, 10000, 10, 1000});
    BaseStepsEdit = steps.edit;
    BaseStepsUpDown = steps.upDown;
    TimesLabel =
        MakeLabel(GroupBox1, "TimesLabel", QStringLiteral("X"), 136, 24, tk::Label::Weight::Bold);
    auto factor = MakeSpinner(GroupBox1, "NFactorEdit", "NFactorUpDown", {152, 24, 41, 21},
                              {1, 10000, 10, 50});
    NFactorEdit = factor.edit;
    NFactorUpDown = factor.upDown;

    TotalLabel = MakeLabel(GroupBox1, "TotalLabel", QStringLiteral("Total"), 16, 56);
    NStepsEdit =
        new tk::Edit(GroupBox1, QStringLiteral("NStepsEdit"), QString(), {72, 56, 137, 21});
    NStepsEdit->SetEnabled(false);

    StepSizeLabel = MakeLabel(GroupBox1, "StepSizeLabel", QStringLiteral("Step Size "), 16, 88);
    auto stepSize =
        MakeSpinner(GroupBox1, "StepSizeEdit", "StepSizeUpDown", {72, 88, 41, 21}, {1, 100, 1, 2});
    StepSizeEdit = stepSize.edit;
    StepSizeUpDown = stepSize.upDown;
    CheckBox1 = new tk::CheckBox(GroupBox1, QStringLiteral("CheckBox1"), QStringLiteral("Random"),
                                 {152, 88, 97, 17});
}

void TConfigForm::CreateRange() {
    GroupBox2 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox2"), QStringLiteral("Range"),
                                 {16, 160, 225, 137});
    const auto to = [this](const char* name, int rowY) {
        return MakeLabel(GroupBox2, name, QStringLiteral("To"), 112, rowY, tk::Label::Weight::Bold);
    };

    XRangeLabel = MakeLabel(GroupBox2, "XRangeLabel", QStringLiteral("X            "), 16, 32);
    auto xMin =
        MakeSpinner(GroupBox2, "XMinEdit", "XMinUpDown", {40, 32, 49, 21}, {-10000, 0, 500, -500});
    XToLabel = to("XToLabel", 32);
    auto xMax =
        MakeSpinner(GroupBox2, "XMaxEdit", "XMaxUpDown", {136, 32, 49, 21}, {0, 10000, 500, 500});

    YRangeLabel = MakeLabel(GroupBox2, "YRangeLabel", QStringLiteral("Y"), 16, 64);
    auto yMin =
        MakeSpinner(GroupBox2, "YMinEdit", "YMinUpDown", {40, 64, 49, 21}, {-10000, 0, 1, -500});
    YToLabel = to("YToLabel", 64);
    auto yMax =
        MakeSpinner(GroupBox2, "YMaxEdit", "YMaxUpDown", {136, 64, 49, 21}, {0, 10000, 1, 500});

    ZRangeLabel = MakeLabel(GroupBox2, "ZRangeLabel", QStringLiteral("Z"), 16, 96);
    auto zMin =
        MakeSpinner(GroupBox2, "ZMinEdit", "ZMinUpDown", {40, 96, 49, 21}, {-10000, 0, 1, -500});
    ZToLabel = to("ZToLabel", 96);
    auto zMax =
        MakeSpinner(GroupBox2, "ZMaxEdit", "ZMaxUpDown", {136, 96, 49, 21}, {0, 10000, 1, 500});

    XMinEdit = xMin.edit;
    XMinUpDown = xMin.upDown;
    XMaxEdit = xMax.edit;
    XMaxUpDown = xMax.upDown;
    YMinEdit = yMin.edit;
    YMinUpDown = yMin.upDown;
    YMaxEdit = yMax.edit;
    YMaxUpDown = yMax.upDown;
    ZMinEdit = zMin.edit;
    ZMinUpDown = zMin.upDown;
    ZMaxEdit = zMax.edit;
    ZMaxUpDown = zMax.upDown;
}

void TConfigForm::CreateStartPoint() {
    GroupBox3 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox3"), QStringLiteral("Start Point"),
                                 {264, 160, 169, 137});
    // The start y steps by 1 like x and z: arrows that do nothing would only puzzle.
    XStartLabel = MakeLabel(GroupBox3, "XStartLabel", QStringLiteral("X            "), 16, 32);
    auto x = MakeSpinner(GroupBox3, "XStartEdit", "XUpDown", {64, 32, 65, 21}, {-5000, 5000, 1, 0});
    YStartLabel = MakeLabel(GroupBox3, "YStartLabel", QStringLiteral("Y"), 16, 64);
    auto y = MakeSpinner(GroupBox3, "YStartEdit", "YUpDown", {64, 64, 65, 21}, {-5000, 5000, 1, 0});
    ZStartLabel = MakeLabel(GroupBox3, "ZStartLabel", QStringLiteral("Z"), 16, 96);
    auto z = MakeSpinner(GroupBox3, "ZStartEdit", "ZUpDown", {64, 96, 65, 21}, {-5000, 5000, 1, 0});
    XStartEdit = x.edit;
    XUpDown = x.upDown;
    YStartEdit = y.edit;
    YUpDown = y.upDown;
    ZStartEdit = z.edit;
    ZUpDown = z.upDown;
}

void TConfigForm::CreateModes() {
    GroupBox4 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox4"),
                                 QStringLiteral("Coordinate System"), {264, 16, 169, 57});
    CartesianRadioButton = new tk::RadioButton(GroupBox4, QStringLiteral("CartesianRadioButton"),
                                               QStringLiteral("Cartesian"), {16, 24, 65, 17});
    PolarRadioButton = new tk::RadioButton(GroupBox4, QStringLiteral("PolarRadioButton"),
                                           QStringLiteral("Polar"), {104, 24, 57, 17});
    CartesianRadioButton->SetChecked(true);

    GroupBox5 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox5"), QStringLiteral("Dimension"),
                                 {264, 88, 169, 57});
    D1RadioButton = new tk::RadioButton(GroupBox5, QStringLiteral("D1RadioButton"),
                                        QStringLiteral("1D"), {16, 28, 41, 17});
    D2RadioButton = new tk::RadioButton(GroupBox5, QStringLiteral("D2RadioButton"),
                                        QStringLiteral("2D"), {64, 28, 41, 17});
    D3RadioButton = new tk::RadioButton(GroupBox5, QStringLiteral("D3RadioButton"),
                                        QStringLiteral("3D"), {112, 28, 41, 17});
    D2RadioButton->SetChecked(true);
}

void TConfigForm::ApplySettings() {
    walk::WalkSettings& settings = MainForm->Walker.Settings;
    settings.IsCartesian = CartesianRadioButton->Checked();
    settings.IsPolar = PolarRadioButton->Checked();
    settings.Is1D = D1RadioButton->Checked();
    settings.Is2D = D2RadioButton->Checked();
    settings.Is3D = D3RadioButton->Checked();
    settings.BaseSteps = BaseStepsUpDown->Position();
    settings.NFactor = NFactorUpDown->Position();
    settings.NSteps = static_cast<std::uint32_t>(settings.BaseSteps) *
                      static_cast<std::uint32_t>(settings.NFactor);
    settings.StepSize = StepSizeUpDown->Position();
    settings.XStart = XUpDown->Position();
    settings.YStart = YUpDown->Position();
    settings.ZStart = ZUpDown->Position();
    settings.XMin = XMinUpDown->Position();
    settings.YMin = YMinUpDown->Position();
    settings.ZMin = ZMinUpDown->Position();
    settings.XMax = XMaxUpDown->Position();
    settings.YMax = YMaxUpDown->Position();
    settings.ZMax = ZMaxUpDown->Position();
}

void TConfigForm::UpdateTotalSteps() {
    NStepsEdit->SetText(QString::number(BaseStepsUpDown->Position() * NFactorUpDown->Position()));
}

void TConfigForm::SetButtonClick() {
    ApplySettings();
}

void TConfigForm::BaseStepsUpDownMouseUp() {
    UpdateTotalSteps();
}

void TConfigForm::NFactorUpDownMouseUp() {
    UpdateTotalSteps();
}

void TConfigForm::FormResize() {
    // The dialog keeps its designed size whatever the user drags.
    SetWidth(kDesignedWidth);
    SetHeight(kDesignedHeight);
}
