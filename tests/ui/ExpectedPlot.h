#pragma once

#include <array>
#include <cstddef>
#include <ostream>

#include <QImage>
#include <QSize>
#include <QString>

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

// A first run of the size typed into "Steps" and the factor. The step table has rows for moves 1
// to 9,999 whatever the run: these are shorter than the table, exactly as long, and longer.
struct TableRun {
    const char* name;
    const char* baseSteps;
    const char* factor;
    std::size_t points;
};

inline void PrintTo(const TableRun& run, std::ostream* out) {
    *out << run.name;
}

inline constexpr TableRun kTableRuns[] = {
    {"ShorterThanTheTable", "10", "10", 100},
    {"ExactlyFillingTheTable", "1000", "10", 10000},
    {"InitialValues", "1000", "50", 50000},
};

}  // namespace ui::test
