// A click on "Run" through the real main window, offscreen, from the click until the plot and
// the table are on screen again, against writing the largest path once. The window is repainted
// whole and at once after the click's events have run: an upper bound of what the event loop
// repaints.
#include <cstdint>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "MemsetFloor.h"
#include "RatioReporter.h"
#include "toolkit/Application.h"
#include "ui/ConfigUnit.h"
#include "ui/MainUnit.h"

namespace {

void SetPoints(std::int64_t points) {
    // 50,000 = 1,000 x 50; 1,000,000 = 1,000 x 1,000; 100,000,000 = 10,000 x 10,000.
    const std::int64_t base = points >= 100'000'000 ? 10000 : 1000;
    ConfigForm->BaseStepsEdit->SetText(QString::number(base));
    ConfigForm->NFactorEdit->SetText(QString::number(points / base));
}

void ClickRunAndRepaint() {
    QTest::mouseClick(MainForm->RunButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    MainForm->repaint();
}

void BM_RunClick(benchmark::State& state) {
    SetPoints(state.range(0));
    ClickRunAndRepaint();  // the first run of a size grows the path
    for (auto _ : state) {
        ClickRunAndRepaint();
    }
    if (MainForm->Walker.Path2D.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the run did not have the asked number of points");
    }
}

BENCHMARK(BM_RunClick)
    ->Arg(50'000)
    ->Arg(1'000'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memset)->Arg(100'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tk::Application application(argc, argv);
    application.Initialize();
    application.CreateForm(MainForm);
    application.CreateForm(ConfigForm);
    MainForm->resize(1128, 750);
    MainForm->Show();
    QCoreApplication::processEvents();
    return RunWithRatios(argc, argv,
                         {
                             {"BM_RunClick/50000", "BM_Memset/100000000", 0},
                             {"BM_RunClick/1000000", "BM_Memset/100000000", 0},
                             {"BM_RunClick/100000000", "BM_Memset/100000000", 1.6},
                         });
}
