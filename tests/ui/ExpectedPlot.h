#pragma once

#include <array>
#include <cstddef>
#include <ostream>

#include <QImage>
#include <QSize>
#include <QString>

#include "ui/PlotAndTable.h"
#include "walk/Path.h"
#include "walk/Points.h"

namespace ui::test {

inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

// What a run must leave on a bitmap that held `before`: the area's rectangle with a border in the
// plot's frame colour and its background inside, then one pixel in the walk's colour per pixel
// the path passes, each segment without its end pixel, everything outside the bitmap clipped.
// Drawn independently of the program's canvas.
QImage ExpectedPlot(const QImage& before, QSize area, const walk::Path<walk::T2DP>& path);

QImage WhiteImage(QSize size);

bool SamePixels(const QImage& a, const QImage& b);

// The four cells of the step table's row `row` after a first run along `path`: the move's
// number, its direction and the point it reached, worked out from the path; blank past the
// path's last move.
std::array<QString, 4> ExpectedStepRow(const walk::Path<walk::T2DP>& path, int row);

// The step table as the program makes it, whatever the run: row 0 the titles, rows 1 to kLastRow
// the first moves. One test says what the figure is; the others follow it from here.
inline constexpr int kTableRows = static_cast<int>(PlotAndTable::kTableRows);
inline constexpr int kLastRow = kTableRows - 1;

// A first run of the size typed into "Steps" and the factor: shorter than the table, exactly as
// long, and longer.
struct TableRun {
    const char* name;
    int baseSteps;
    int factor;
    std::size_t points;
};

inline void PrintTo(const TableRun& run, std::ostream* out) {
    *out << run.name;
}

// A run fills the table exactly when "Steps" times a factor of 10 is its rows, and "Steps" takes
// 10 to 10,000.
inline constexpr int kFillingSteps = kTableRows / 10;
static_assert(kFillingSteps * 10 == kTableRows && kFillingSteps >= 10 && kFillingSteps <= 10000,
              "no run of Steps times 10 points fills the step table exactly");

inline constexpr TableRun kTableRuns[] = {
    {"ShorterThanTheTable", 10, 10, 100},
    {"ExactlyFillingTheTable", kFillingSteps, 10, std::size_t{kTableRows}},
    {"InitialValues", 1000, 50, 50000},
};
static_assert(kTableRuns[0].points < std::size_t{kTableRows} &&
                  kTableRuns[2].points > std::size_t{kTableRows},
              "the runs no longer reach either side of the step table's size");

}  // namespace ui::test
