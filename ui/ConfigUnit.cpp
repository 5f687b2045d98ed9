#include "ui/ConfigUnit.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include <QKeySequence>
#include <QPoint>
#include <QRect>
#include <QShortcut>
#include <QString>
#include <QWidget>

#include "toolkit/Dock.h"
#include "toolkit/Event.h"
#include "ui/MainUnit.h"
#include "walk/WalkSettings.h"
#include "walk/Walker.h"

TConfigForm* ConfigForm = nullptr;

namespace {

constexpr int kDesignedWidth = 460;
constexpr int kDesignedHeight = 392;

// An edit box with its spinner right against its right edge, on one row of a group box; the edit
// box starts with the plain text of the initial position.
void MakeSpinner(QWidget* parent, tk::Edit*& edit, const char* editName, tk::UpDown*& upDown,
                 const char* upDownName, QRect bounds, tk::UpDown::Settings settings) {
    edit = new tk::Edit(parent, QString::fromLatin1(editName), QString::number(settings.Position),
                        bounds);
    upDown = new tk::UpDown(edit, QString::fromLatin1(upDownName), settings);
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
    NameForScreenReaders();
    SetTabOrder();

    // Escape does what the close box does: the dialog hides and keeps its values.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    SetButton->OnClick = [this] { SetButtonClick(); };
    BaseStepsUpDown->OnMouseUp = [this] { BaseStepsUpDownMouseUp(); };
    NFactorUpDown->OnMouseUp = [this] { NFactorUpDownMouseUp(); };
    // The window manager offers no resizing or maximizing: the controls are placed for one size.
    SetResizable(false);
    OnResize = [this] { FormResize(); };
}

void TConfigForm::CreateRunSteps() {
    GroupBox1 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox1"), QStringLiteral("Run Steps"),
                                 {16, 16, 233, 129});
    StepsLabel = MakeLabel(GroupBox1, "StepsLabel", QStringLiteral("Steps   "), 16, 24);
    MakeSpinner(GroupBox1, BaseStepsEdit, "BaseStepsEdit", BaseStepsUpDown, "BaseStepsUpDown",
                {72, 24, 41, 21}, {10, 10000, 10, 1000});
    TimesLabel =
        MakeLabel(GroupBox1, "TimesLabel", QStringLiteral("X"), 136, 24, tk::Label::Weight::Bold);
    MakeSpinner(GroupBox1, NFactorEdit, "NFactorEdit", NFactorUpDown, "NFactorUpDown",
                {152, 24, 41, 21}, {1, 10000, 10, 50});

    TotalLabel = MakeLabel(GroupBox1, "TotalLabel", QStringLiteral("Total"), 16, 56);
    NStepsEdit =
        new tk::Edit(GroupBox1, QStringLiteral("NStepsEdit"), QString(), {72, 56, 137, 21});
    NStepsEdit->SetEnabled(false);

    StepSizeLabel = MakeLabel(GroupBox1, "StepSizeLabel", QStringLiteral("Step Size "), 16, 88);
    MakeSpinner(GroupBox1, StepSizeEdit, "StepSizeEdit", StepSizeUpDown, "StepSizeUpDown",
                {72, 88, 41, 21}, {1, 100, 1, 2});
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
    MakeSpinner(GroupBox2, XMinEdit, "XMinEdit", XMinUpDown, "XMinUpDown", {40, 32, 49, 21},
                {-10000, 0, 500, -500});
    XToLabel = to("XToLabel", 32);
    MakeSpinner(GroupBox2, XMaxEdit, "XMaxEdit", XMaxUpDown, "XMaxUpDown", {136, 32, 49, 21},
                {0, 10000, 500, 500});

    YRangeLabel = MakeLabel(GroupBox2, "YRangeLabel", QStringLiteral("Y"), 16, 64);
    MakeSpinner(GroupBox2, YMinEdit, "YMinEdit", YMinUpDown, "YMinUpDown", {40, 64, 49, 21},
                {-10000, 0, 1, -500});
    YToLabel = to("YToLabel", 64);
    MakeSpinner(GroupBox2, YMaxEdit, "YMaxEdit", YMaxUpDown, "YMaxUpDown", {136, 64, 49, 21},
                {0, 10000, 1, 500});

    ZRangeLabel = MakeLabel(GroupBox2, "ZRangeLabel", QStringLiteral("Z"), 16, 96);
    MakeSpinner(GroupBox2, ZMinEdit, "ZMinEdit", ZMinUpDown, "ZMinUpDown", {40, 96, 49, 21},
                {-10000, 0, 1, -500});
    ZToLabel = to("ZToLabel", 96);
    MakeSpinner(GroupBox2, ZMaxEdit, "ZMaxEdit", ZMaxUpDown, "ZMaxUpDown", {136, 96, 49, 21},
                {0, 10000, 1, 500});
}

void TConfigForm::CreateStartPoint() {
    GroupBox3 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox3"), QStringLiteral("Start Point"),
                                 {264, 160, 169, 137});
    // The start y steps by 1 like x and z: arrows that do nothing would only puzzle.
    XStartLabel = MakeLabel(GroupBox3, "XStartLabel", QStringLiteral("X            "), 16, 32);
    MakeSpinner(GroupBox3, XStartEdit, "XStartEdit", XUpDown, "XUpDown", {64, 32, 65, 21},
                {-5000, 5000, 1, 0});
    YStartLabel = MakeLabel(GroupBox3, "YStartLabel", QStringLiteral("Y"), 16, 64);
    MakeSpinner(GroupBox3, YStartEdit, "YStartEdit", YUpDown, "YUpDown", {64, 64, 65, 21},
                {-5000, 5000, 1, 0});
    ZStartLabel = MakeLabel(GroupBox3, "ZStartLabel", QStringLiteral("Z"), 16, 96);
    MakeSpinner(GroupBox3, ZStartEdit, "ZStartEdit", ZUpDown, "ZUpDown", {64, 96, 65, 21},
                {-5000, 5000, 1, 0});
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

// An edit box is named by the label before it, trimmed. The same letters label a row of
// "Range" and of "Start Point", so the range boxes say which end they hold, and every
// description starts with its group's caption; the group box is also each box's accessible
// parent. A spinner takes its edit box's name: it is the same value.
//
// A label is related to its box (label-for, labelled-by) only where it names the box on its
// own: a reader speaks the related label before the box's name, and "X" or "To" before "X
// maximum" would only repeat or puzzle.
void TConfigForm::NameForScreenReaders() {
    struct Naming {
        tk::Label* label;  // none where the caption does not name the box
        tk::Edit* edit;
        tk::UpDown* upDown;  // none for "Total"
        QString name;
        QString description;
    };
    const Naming namings[] = {
        {StepsLabel, BaseStepsEdit, BaseStepsUpDown, QStringLiteral("Steps"),
         QStringLiteral("Run Steps: Steps times Factor is the number of points")},
        {nullptr, NFactorEdit, NFactorUpDown, QStringLiteral("Factor"),
         QStringLiteral("Run Steps: Steps times Factor is the number of points")},
        {TotalLabel, NStepsEdit, nullptr, QStringLiteral("Total"),
         QStringLiteral("Run Steps: the number of points, Steps times Factor")},
        {StepSizeLabel, StepSizeEdit, StepSizeUpDown, QStringLiteral("Step Size"),
         QStringLiteral("Run Steps: the length of one move, in pixels")},
        {nullptr, XMinEdit, XMinUpDown, QStringLiteral("X minimum"),
         QStringLiteral("Range: the smallest x")},
        {nullptr, XMaxEdit, XMaxUpDown, QStringLiteral("X maximum"),
         QStringLiteral("Range: the largest x")},
        {nullptr, YMinEdit, YMinUpDown, QStringLiteral("Y minimum"),
         QStringLiteral("Range: the smallest y")},
        {nullptr, YMaxEdit, YMaxUpDown, QStringLiteral("Y maximum"),
         QStringLiteral("Range: the largest y")},
        {nullptr, ZMinEdit, ZMinUpDown, QStringLiteral("Z minimum"),
         QStringLiteral("Range: the smallest z")},
        {nullptr, ZMaxEdit, ZMaxUpDown, QStringLiteral("Z maximum"),
         QStringLiteral("Range: the largest z")},
        {XStartLabel, XStartEdit, XUpDown, QStringLiteral("X"),
         QStringLiteral("Start Point: the x the walk starts at, from the centre of the plot")},
        {YStartLabel, YStartEdit, YUpDown, QStringLiteral("Y"),
         QStringLiteral("Start Point: the y the walk starts at, from the centre of the plot")},
        {ZStartLabel, ZStartEdit, ZUpDown, QStringLiteral("Z"),
         QStringLiteral("Start Point: the z the walk starts at")},
    };
    for (const Naming& naming : namings) {
        if (naming.label != nullptr) {
            naming.label->setBuddy(naming.edit);
        }
        naming.edit->setAccessibleName(naming.name);
        naming.edit->setAccessibleDescription(naming.description);
        if (naming.upDown != nullptr) {
            naming.upDown->setAccessibleName(naming.name);
            naming.upDown->setAccessibleDescription(naming.description);
        }
    }
    // Read aloud, a bold "X" between two numbers is a letter; it stands for "times".
    TimesLabel->setAccessibleName(QStringLiteral("times"));
}

// Group by group as the dialog reads, left to right and top to bottom: the run's size, the two
// choices of mode beside it, then the range and the start point below. "Total" only displays.
void TConfigForm::SetTabOrder() {
    QWidget* const order[] = {
        SetButton,        BaseStepsEdit, NFactorEdit,
        StepSizeEdit,     CheckBox1,     CartesianRadioButton,
        PolarRadioButton, D1RadioButton, D2RadioButton,
        D3RadioButton,    XMinEdit,      XMaxEdit,
        YMinEdit,         YMaxEdit,      ZMinEdit,
        ZMaxEdit,         XStartEdit,    YStartEdit,
        ZStartEdit,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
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
    settings.NSteps = walk::TotalSteps(settings.BaseSteps, settings.NFactor);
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
    NStepsEdit->SetText(
        QString::number(walk::TotalSteps(BaseStepsUpDown->Position(), NFactorUpDown->Position())));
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
    // A window manager that resizes the dialog all the same, its fixed size notwithstanding, gets
    // the designed size back.
    SetWidth(kDesignedWidth);
    SetHeight(kDesignedHeight);
}
