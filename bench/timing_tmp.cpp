/*
 * Times a click on the Run button through the real main window, offscreen, and then the separate
 * layers beneath it, printing microseconds for each. The window is set up and clicked once
 * untimed, so that first-run costs stay out of the figures. Later timings drive a separate Walker
 * into the same image and table, without the form's own run.
 */
#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <vector>
#include "toolkit/Application.h"
#include "ui/ConfigUnit.h"
#include "ui/MainUnit.h"
#include "ui/PlotAndTable.h"
#include "walk/Walker.h"
// Runs f 300 times and returns the sorted times' element 30, the 31st fastest: near the best case,
// yet not resting on a single lucky run.
template <class F> double Best(F f) { std::vector<double> t; for (int i=0;i<300;i++){ auto a=std::chrono::steady_clock::now(); f(); t.push_back(std::chrono::duration<double,std::micro>(std::chrono::steady_clock::now()-a).count()); } std::sort(t.begin(), t.end()); return t[t.size()/10]; }
int main(int argc,char**argv){
  // Has to precede the application object, which picks its platform plugin on construction.
  qputenv("QT_QPA_PLATFORM","offscreen");
  tk::Application application(argc, argv);
  application.Initialize();
  application.CreateForm(MainForm);
  application.CreateForm(ConfigForm);
  MainForm->resize(1128, 750);
  MainForm->Show();
  QCoreApplication::processEvents();
  ConfigForm->BaseStepsEdit->SetText(QString::number(1000));
  ConfigForm->NFactorEdit->SetText(QString::number(50));
  QTest::mouseClick(MainForm->RunButton, Qt::LeftButton); QCoreApplication::processEvents(); MainForm->repaint();
  // Any argument selects this mode: 3000 walks in a row under a fixed clock, then an exit before
  // the timings, which gives a profiler one steady load.
  if (argc > 1) { PlotAndTable o(MainForm->Image, MainForm->SG); walk::Walker ww; ww.Settings = MainForm->Walker.Settings; ww.Clock=[]{return std::time_t{5};}; for (int i=0;i<3000;i++) ww.DispatchWalk(o); return 0; }
  printf("click+paint   %.0f us\n", Best([]{ QTest::mouseClick(MainForm->RunButton, Qt::LeftButton); QCoreApplication::processEvents(); MainForm->repaint(); }));
  printf("click only    %.0f us\n", Best([]{ QTest::mouseClick(MainForm->RunButton, Qt::LeftButton); }));
  printf("RunWalk       %.0f us\n", Best([]{ MainForm->RunWalk(); QCoreApplication::processEvents(); }));
  printf("RunWalk only  %.0f us\n", Best([]{ MainForm->RunWalk(); }));
  PlotAndTable out(MainForm->Image, MainForm->SG);
  // Takes over the form's settings, with the clock fixed so that the time does not vary between
  // walks.
  walk::Walker w; w.Settings = MainForm->Walker.Settings; w.Clock=[]{return std::time_t{5};};
  printf("engine+output %.0f us\n", Best([&]{ w.DispatchWalk(out); }));
  { QString left = QStringLiteral("Left");
    // Fills rows 1 to 9999, leaving row 0 alone; the next two timings split the same fill into its
    // number columns and its text column.
    printf("table rows    %.0f us\n", Best([&]{ for (int r=1;r<10000;r++){ MainForm->SG->SetCells(0,r,std::int64_t{r}); MainForm->SG->SetCells(1,r,left); MainForm->SG->SetCells(2,r,std::int64_t{r*2}); MainForm->SG->SetCells(3,r,std::int64_t{-r}); } }));
    printf("numbers only  %.0f us\n", Best([&]{ for (int r=1;r<10000;r++){ MainForm->SG->SetCells(0,r,std::int64_t{r}); MainForm->SG->SetCells(2,r,std::int64_t{r*2}); MainForm->SG->SetCells(3,r,std::int64_t{-r}); } }));
    printf("texts only    %.0f us\n", Best([&]{ for (int r=1;r<10000;r++){ MainForm->SG->SetCells(1,r,left); } })); }
  printf("clearplot     %.0f us\n", Best([&]{ out.ClearPlot(); }));
  // Press and release go to different buttons, so neither receives both halves of a click.
  printf("press only    %.0f us\n", Best([]{ QTest::mousePress(MainForm->RunButton, Qt::LeftButton); QTest::mouseRelease(MainForm->OpenButton, Qt::LeftButton);}));
  printf("events+paint  %.0f us\n", Best([]{ MainForm->RunWalk(); }) );
}
// perf mode
