#pragma once

#include <QImage>
#include <QSize>

#include "walk/Path.h"
#include "walk/Points.h"

namespace ui::test {

inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

// What a run must leave on a bitmap that held `before`: the area's rectangle with a black border
// and white inside, then one black pixel per pixel the path passes, each segment without its end
// pixel, everything outside the bitmap clipped. Drawn independently of the program's canvas.
QImage ExpectedPlot(const QImage& before, QSize area, const walk::Path<walk::T2DP>& path);

QImage WhiteImage(QSize size);

bool SamePixels(const QImage& a, const QImage& b);

}  // namespace ui::test
