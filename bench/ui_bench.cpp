// A click on "Run" through the real main window, offscreen, from the click until the plot and
// the table are on screen again, against writing the largest path once on every core, and against
// repainting the window alone. After the click's events have run, the window is repainted at once
// as well. BM_RepaintOnly repaints what a run changes, the same way, with the same plot and table
// and no click: the floor of a short run.
#include <cstdint>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "MemoryFloors.h"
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

void Repaint() {
    QCoreApplication::processEvents();
    MainForm->repaint();
}

void ClickRunAndRepaint() {
    QTest::mouseClick(MainForm->RunButton, Qt::LeftButton);
    Repaint();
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

// What a run leaves to repaint: the plot, the cells, both headers and the corner cell.
void MarkWhatARunChanges() {
    MainForm->Image->update();
    MainForm->SG->viewport()->update();
    MainForm->SG->horizontalHeader()->viewport()->update();
    MainForm->SG->verticalHeader()->viewport()->update();
    if (auto* corner = MainForm->SG->findChild<QAbstractButton*>()) {
        corner->update();
    }
}

void BM_RepaintOnly(benchmark::State& state) {
    SetPoints(50'000);
    ClickRunAndRepaint();
    for (auto _ : state) {
        MarkWhatARunChanges();
        Repaint();
    }
}

// A default click in two parts, each timed with the other left out: the click's own work (its
// events and the run), and the repaint after it. The repaint after a click does the same work as
// BM_RepaintOnly, yet takes a little longer than it does alone.
void BM_ClickWork(benchmark::State& state) {
    SetPoints(50'000);
    ClickRunAndRepaint();
    for (auto _ : state) {
        QTest::mouseClick(MainForm->RunButton, Qt::LeftButton);
        state.PauseTiming();
        Repaint();
        state.ResumeTiming();
    }
}

void BM_RepaintAfterClick(benchmark::State& state) {
    SetPoints(50'000);
    ClickRunAndRepaint();
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(MainForm->RunButton, Qt::LeftButton);
        state.ResumeTiming();
        Repaint();
    }
}

BENCHMARK(BM_RunClick)
    ->Arg(50'000)
    ->Arg(1'000'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickWork)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAfterClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memset)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetAllCores)->Arg(100'000'000)->Unit(benchmark::kMillisecond);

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
                             {"BM_RunClick/50000", "BM_RepaintOnly", 1.3},
                             {"BM_ClickWork", "BM_RepaintOnly", 0},
                             {"BM_RepaintAfterClick", "BM_RepaintOnly", 0},
                             {"BM_RunClick/1000000", "BM_MemsetAllCores/100000000", 0},
                             {"BM_RunClick/100000000", "BM_MemsetAllCores/100000000", 1.25},
                             {"BM_RunClick/100000000", "BM_Memset/100000000", 0},
                         });
}
