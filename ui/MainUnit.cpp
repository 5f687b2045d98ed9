#include "ui/MainUnit.h"

#include <QColor>
#include <QRect>
#include <QString>

#include "toolkit/BusyCursor.h"
#include "toolkit/Dock.h"
#include "toolkit/Event.h"
#include "ui/ConfigUnit.h"
#include "ui/PlotColours.h"

TMainForm* MainForm = nullptr;

// The caption is the form's name, as the window was designed: the window list, screen readers and
// the real-window checks (which find the window by it) all see "MainForm".
TMainForm::TMainForm()
    : tk::Form(QStringLiteral("MainForm"), QStringLiteral("MainForm"), {153, 172, 1128, 750}),
      TopPanel(new tk::Panel(this, QStringLiteral("TopPanel"), tk::Dock::Top(41))),
      OpenButton(new tk::Button(TopPanel, QStringLiteral("OpenButton"), QStringLiteral("Open"),
                                {8, 8, 49, 25})),
      SaveButton(new tk::Button(TopPanel, QStringLiteral("SaveButton"), QStringLiteral("Save"),
                                {64, 8, 49, 25})),
      ConfigButton(new tk::Button(TopPanel, QStringLiteral("ConfigButton"),
                                  QStringLiteral("Config"), {120, 8, 49, 25})),
      RunButton(new tk::Button(TopPanel, QStringLiteral("RunButton"), QStringLiteral("Run"),
                               {176, 8, 49, 25})),
      ClientPanel(new tk::Panel(this, QStringLiteral("ClientPanel"), tk::Dock::Client())),
      // The table takes its side of the client area before the plot fills the rest.
      SG(new tk::StringGrid(ClientPanel, QStringLiteral("SG"), tk::Dock::Right(320),
                            {.ColCount = 4,
                             .RowCount = static_cast<int>(PlotAndTable::kTableRows),
                             .DefaultColWidth = 64,
                             .DefaultRowHeight = 24})),
      Image(new tk::Image(ClientPanel, QStringLiteral("Image"), tk::Dock::Client())),
      output_(Image, SG) {
    // The panel shows through where there is no plot yet, and where the window has grown past it.
    ClientPanel->SetColor(QColor(plot_colours::kBackground));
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
