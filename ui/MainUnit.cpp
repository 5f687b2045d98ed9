#include "ui/MainUnit.h"

#include <array>

#include <QColor>

#include "toolkit/BusyCursor.h"
#include "ui/ConfigUnit.h"

TMainForm* MainForm = nullptr;

namespace {

const QString& DirectionText(walk::Direction direction) {
    static const std::array<QString, 4> texts{QStringLiteral("Left"), QStringLiteral("Right"),
                                              QStringLiteral("Up"), QStringLiteral("Down")};
    return texts[static_cast<std::size_t>(direction) & 3u];
}

}  // namespace

TMainForm::TMainForm()
    : tk::Form(QStringLiteral("MainForm"), QStringLiteral("MainForm"), {153, 172, 1128, 750}) {
    TopPanel = new tk::Panel(this, QStringLiteral("TopPanel"), tk::Dock::Top(41));
    OpenButton = new tk::Button(TopPanel, QStringLiteral("OpenButton"), QStringLiteral("Open"),
                                {8, 8, 49, 25});
    SaveButton = new tk::Button(TopPanel, QStringLiteral("SaveButton"), QStringLiteral("Save"),
                                {64, 8, 49, 25});
    ConfigButton = new tk::Button(TopPanel, QStringLiteral("ConfigButton"),
                                  QStringLiteral("Config"), {120, 8, 49, 25});
    RunButton = new tk::Button(TopPanel, QStringLiteral("RunButton"), QStringLiteral("Run"),
                               {176, 8, 49, 25});

    ClientPanel = new tk::Panel(this, QStringLiteral("ClientPanel"), tk::Dock::Client());
    ClientPanel->SetColor(Qt::white);
    SG = new tk::StringGrid(ClientPanel, QStringLiteral("SG"), tk::Dock::Right(320),
                            {.ColCount = 4,
                             .RowCount = static_cast<int>(kTableRows),
                             .DefaultColWidth = 64,
                             .DefaultRowHeight = 24});
    Image = new tk::Image(ClientPanel, QStringLiteral("Image"), tk::Dock::Client());
    // Only once every control exists: the table, created last, would otherwise come between
    // Run and Open, since Qt leaves alone a pair that already follow each other round the chain.
    setTabOrder(RunButton, OpenButton);
    setTabOrder(OpenButton, SaveButton);
    setTabOrder(SaveButton, ConfigButton);
    setTabOrder(ConfigButton, SG);
    Image->setAccessibleName(QStringLiteral("Walk plot"));
    Image->setAccessibleDescription(
        QStringLiteral("The last walk as a black line on white, its start at the centre, y "
                       "pointing up, one unit one pixel. The step table lists the same moves."));
    SG->setAccessibleName(QStringLiteral("Step table"));
    SG->setAccessibleDescription(
        QStringLiteral("One row per move of the last walk: its number, its direction and the "
                       "point it reached"));

    RunButton->OnClick = [this] { RunButtonClick(); };
    ConfigButton->OnClick = [this] { ConfigButtonClick(); };
}

void TMainForm::RunButtonClick() {
    RunWalk();
}

void TMainForm::ConfigButtonClick() {
    ConfigForm->Show();
    ConfigForm->UpdateTotalSteps();
}

void TMainForm::RunWalk() {
    const tk::BusyCursor busy;  // a long run holds the loop: no repaint, no other sign of life
    ConfigForm->ApplySettings();
    DispatchWalk();
}

void TMainForm::ClearPlot() {
    const int width = Image->Width();
    const int height = Image->Height();
    canvas_ = &Image->Canvas();
    canvas_->SetPenColor(QColor(QRgb{0x000000}));
    canvas_->SetBrushColor(QColor(QRgb{0xFFFFFF}));
    canvas_->Rectangle(0, 0, width, height);
    centreX_ = width >> 1;
    centreY_ = height >> 1;
    segments_ = 0;
    firstRetracedSegment_ = walk::CycleLookup::FirstRetracedMove(Walker.Settings);
}

void TMainForm::MovePen(std::int32_t x, std::int32_t y) {
    canvas_->MoveTo(centreX_ + x, centreY_ - y);
}

void TMainForm::WriteHeader() {
    SG->Cells(0, 0) = QStringLiteral("Step");
    SG->Cells(1, 0) = QStringLiteral("Dir");
    SG->Cells(2, 0) = QStringLiteral("X");
    SG->Cells(3, 0) = QStringLiteral("Y");
}

// The grid keeps no rows past its last, so moves past it are not even looked at.
void TMainForm::ListMove(int row, walk::Direction direction, std::int32_t x, std::int32_t y) {
    SG->SetCells(0, row, std::int64_t{row});
    SG->SetCells(1, row, DirectionText(direction));
    SG->SetCells(2, row, std::int64_t{x});
    SG->SetCells(3, row, std::int64_t{y});
}
