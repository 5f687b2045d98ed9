#pragma once

#include <QRgb>

// The colours of the main window's plot. The walk's line has a colour of its own, apart from the
// frame's, though both are black: ClearPlot draws the frame and then takes up the walk's pen.
// The plot's accessible description (MainUnit.cpp) tells a screen reader these colours in words.
namespace plot_colours {

// Inside the frame, and where the plot area reaches past its bitmap.
inline constexpr QRgb kBackground = qRgb(0xFF, 0xFF, 0xFF);
inline constexpr QRgb kFrame = qRgb(0x00, 0x00, 0x00);
inline constexpr QRgb kWalk = qRgb(0x00, 0x00, 0x00);

}  // namespace plot_colours
