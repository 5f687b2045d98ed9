#include "ui/ConfigUnit.h"

#include <cstdint>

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

// What a screen reader says of an edit box, and of its spinner, which is the same value.
//
// An edit box is named by the label before it, trimmed. The same letters label a row of "Range"
// and of "Start Point", so the range boxes say which end they hold, and every description starts
// with its group's caption; the group box is also each box's accessible parent.
//
// A label is related to its box (label-for, labelled-by) only where it names the box on its own:
// a reader speaks the related label before the box's name, and "X" or "To" before "X maximum"
// would only repeat or puzzle.
struct ReaderName {
    QString name;
    QString description;
    tk::Label* label = nullptr;  // none where the caption does not name the box
};

void NameForScreenReaders(QWidget* control, const ReaderName& reader) {
    control->setAccessibleName(reader.name);
    control->setAccessibleDescription(reader.description);
}

void NameBox(tk::Edit* edit, const ReaderName& reader) {
    if (reader.label != nullptr) {
        reader.label->setBuddy(edit);
    }
    NameForScreenReaders(edit, reader);
}

// An edit box with its spinner right against its right edge, on one row of a group box; the edit
// box starts with the plain text of the initial position.
void MakeSpinner(QWidget* parent, tk::Edit*& edit, const char* editName, tk::UpDown*& upDown,
                 const char* upDownName, QRect bounds, tk::UpDown::Settings settings,
                 const ReaderName& reader) {
    edit = new tk::Edit(parent, QString::fromLatin1(editName), QString::number(settings.Position),
                        bounds);
    upDown = new tk::UpDown(edit, QString::fromLatin1(upDownName), settings);
    NameBox(edit, reader);
    NameForScreenReaders(upDown, reader);
}

// Labels are 13 pixels high, two pixels below the top of their row.
tk::Label* MakeLabel(QWidget* parent, const char* name, const QString& caption, int x, int rowY,
                     tk::Label::Weight weight = tk::Label::Weight::Normal) {
    return new tk::Label(parent, QString::fromLatin1(name), caption, {x, rowY + 2}, weight);
}

}  // namespace

// Tab goes round the controls in the order they are made, so the groups are made as the dialog
// reads, left to right and top to bottom: the run's size, the two choices of mode beside it, then
// the range and the start point below. "Total" only displays, and Tab passes over it.
TConfigForm::TConfigForm()
    : tk::Form(QStringLiteral("ConfigForm"), QStringLiteral("Configuration"),
               {451, 134, kDesignedWidth, kDesignedHeight}) {
    Panel1 = new tk::Panel(this, QStringLiteral("Panel1"), tk::Dock::Top(41));
    SetButton =
        new tk::Button(Panel1, QStringLiteral("SetButton"), QStringLiteral("Set"), {7, 8, 49, 25});
    Panel2 = new tk::Panel(this, QStringLiteral("Panel2"), tk::Dock::Client());
    CreateRunSteps();
    CreateModes();
    CreateRange();
    CreateStartPoint();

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
    const QString stepsTimesFactor =
        QStringLiteral("Run Steps: Steps times Factor is the number of points");
    StepsLabel = MakeLabel(GroupBox1, "StepsLabel", QStringLiteral("Steps   "), 16, 24);
    MakeSpinner(GroupBox1, BaseStepsEdit, "BaseStepsEdit", BaseStepsUpDown, "BaseStepsUpDown",
                {72, 24, 41, 21}, {10, 10000, 10, 1000},
                {QStringLiteral("Steps"), stepsTimesFactor, StepsLabel});
    TimesLabel =
        MakeLabel(GroupBox1, "TimesLabel", QStringLiteral("X"), 136, 24, tk::Label::Weight::Bold);
    // Read aloud, a bold "X" between two numbers is a letter; it stands for "times".
    TimesLabel->setAccessibleName(QStringLiteral("times"));
    MakeSpinner(GroupBox1, NFactorEdit, "NFactorEdit", NFactorUpDown, "NFactorUpDown",
                {152, 24, 41, 21}, {1, 10000, 10, 50},
                {QStringLiteral("Factor"), stepsTimesFactor});

    TotalLabel = MakeLabel(GroupBox1, "TotalLabel", QStringLiteral("Total"), 16, 56);
    NStepsEdit =
        new tk::Edit(GroupBox1, QStringLiteral("NStepsEdit"), QString(), {72, 56, 137, 21});
    NStepsEdit->SetEnabled(false);
    NameBox(NStepsEdit,
            {QStringLiteral("Total"),
             QStringLiteral("Run Steps: the number of points, Steps times Factor"), TotalLabel});

    StepSizeLabel = MakeLabel(GroupBox1, "StepSizeLabel", QStringLiteral("Step Size "), 16, 88);
    MakeSpinner(GroupBox1, StepSizeEdit, "StepSizeEdit", StepSizeUpDown, "StepSizeUpDown",
                {72, 88, 41, 21}, {1, 100, 1, 2},
                {QStringLiteral("Step Size"),
                 QStringLiteral("Run Steps: the length of one move, in pixels"), StepSizeLabel});
    CheckBox1 = new tk::CheckBox(GroupBox1, QStringLiteral("CheckBox1"), QStringLiteral("Random"),
                                 {152, 88, 97, 17});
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

void TConfigForm::CreateRange() {
    GroupBox2 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox2"), QStringLiteral("Range"),
                                 {16, 160, 225, 137});
    const auto to = [this](const char* name, int rowY) {
        return MakeLabel(GroupBox2, name, QStringLiteral("To"), 112, rowY, tk::Label::Weight::Bold);
    };

    XRangeLabel = MakeLabel(GroupBox2, "XRangeLabel", QStringLiteral("X            "), 16, 32);
    MakeSpinner(GroupBox2, XMinEdit, "XMinEdit", XMinUpDown, "XMinUpDown", {40, 32, 49, 21},
                {-10000, 0, 500, -500},
                {QStringLiteral("X minimum"), QStringLiteral("Range: the smallest x")});
    XToLabel = to("XToLabel", 32);
    MakeSpinner(GroupBox2, XMaxEdit, "XMaxEdit", XMaxUpDown, "XMaxUpDown", {136, 32, 49, 21},
                {0, 10000, 500, 500},
                {QStringLiteral("X maximum"), QStringLiteral("Range: the largest x")});

    YRangeLabel = MakeLabel(GroupBox2, "YRangeLabel", QStringLiteral("Y"), 16, 64);
    MakeSpinner(GroupBox2, YMinEdit, "YMinEdit", YMinUpDown, "YMinUpDown", {40, 64, 49, 21},
                {-10000, 0, 1, -500},
                {QStringLiteral("Y minimum"), QStringLiteral("Range: the smallest y")});
    YToLabel = to("YToLabel", 64);
    MakeSpinner(GroupBox2, YMaxEdit, "YMaxEdit", YMaxUpDown, "YMaxUpDown", {136, 64, 49, 21},
                {0, 10000, 1, 500},
                {QStringLiteral("Y maximum"), QStringLiteral("Range: the largest y")});

    ZRangeLabel = MakeLabel(GroupBox2, "ZRangeLabel", QStringLiteral("Z"), 16, 96);
    MakeSpinner(GroupBox2, ZMinEdit, "ZMinEdit", ZMinUpDown, "ZMinUpDown", {40, 96, 49, 21},
                {-10000, 0, 1, -500},
                {QStringLiteral("Z minimum"), QStringLiteral("Range: the smallest z")});
    ZToLabel = to("ZToLabel", 96);
    MakeSpinner(GroupBox2, ZMaxEdit, "ZMaxEdit", ZMaxUpDown, "ZMaxUpDown", {136, 96, 49, 21},
                {0, 10000, 1, 500},
                {QStringLiteral("Z maximum"), QStringLiteral("Range: the largest z")});
}

void TConfigForm::CreateStartPoint() {
    GroupBox3 = new tk::GroupBox(Panel2, QStringLiteral("GroupBox3"), QStringLiteral("Start Point"),
                                 {264, 160, 169, 137});
    // The start y steps by 1 like x and z: arrows that do nothing would only puzzle.
    XStartLabel = MakeLabel(GroupBox3, "XStartLabel", QStringLiteral("X            "), 16, 32);
    MakeSpinner(
        GroupBox3, XStartEdit, "XStartEdit", XUpDown, "XUpDown", {64, 32, 65, 21},
        {-5000, 5000, 1, 0},
        {QStringLiteral("X"),
         QStringLiteral("Start Point: the x the walk starts at, from the centre of the plot"),
         XStartLabel});
    YStartLabel = MakeLabel(GroupBox3, "YStartLabel", QStringLiteral("Y"), 16, 64);
    MakeSpinner(
        GroupBox3, YStartEdit, "YStartEdit", YUpDown, "YUpDown", {64, 64, 65, 21},
        {-5000, 5000, 1, 0},
        {QStringLiteral("Y"),
         QStringLiteral("Start Point: the y the walk starts at, from the centre of the plot"),
         YStartLabel});
    ZStartLabel = MakeLabel(GroupBox3, "ZStartLabel", QStringLiteral("Z"), 16, 96);
    MakeSpinner(GroupBox3, ZStartEdit, "ZStartEdit", ZUpDown, "ZUpDown", {64, 96, 65, 21},
                {-5000, 5000, 1, 0},
                {QStringLiteral("Z"), QStringLiteral("Start Point: the z the walk starts at"),
                 ZStartLabel});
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
