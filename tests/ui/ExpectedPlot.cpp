/*
 * Works out from a path alone the picture and the table row that a run should produce, for tests
 * to compare with the program's own. ExpectedPlot paints on a converted copy of the earlier
 * picture, so pixels outside the area survive from it. ExpectedStepRow reads the same path two
 * neighbouring points at a time.
 */
#include "ExpectedPlot.h"

#include "ui/PlotColours.h"

namespace ui::test {

QImage ExpectedPlot(const QImage& before, QSize area, const walk::Path<walk::T2DP>& path) {
    QImage image = before.convertToFormat(QImage::Format_RGB32);
    const auto set = [&image](int x, int y, QRgb colour) {
        if (image.rect().contains(x, y)) {
            image.setPixel(x, y, colour);
        }
    };
    for (int x = 0; x < area.width(); ++x) {
        for (int y = 0; y < area.height(); ++y) {
            const bool border = x == 0 || y == 0 || x == area.width() - 1 || y == area.height() - 1;
            set(x, y, border ? plot_colours::kFrame : plot_colours::kBackground);
        }
    }
    const int centreX = area.width() >> 1;
    const int centreY = area.height() >> 1;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Image rows grow downwards while the path's y grows upwards, hence the minus; the casts
        // drop fractions towards zero.
        int x = centreX + static_cast<int>(path[i - 1].x);
        int y = centreY - static_cast<int>(path[i - 1].y);
        const int toX = centreX + static_cast<int>(path[i].x);
        const int toY = centreY - static_cast<int>(path[i].y);
        while (x != toX || y != toY) {
            set(x, y, plot_colours::kWalk);
            // Each axis moves one pixel towards the target or stays: from (401, 351) to (401, 349)
            // rows 351 and 350 are painted.
            x += (toX > x) - (toX < x);
            y += (toY > y) - (toY < y);
        }
    }
    return image;
}

QImage WhiteImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

bool SamePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

std::array<QString, 4> ExpectedStepRow(const walk::Path<walk::T2DP>& path, int row) {
    const auto move = static_cast<std::size_t>(row);
    // A negative row, huge after the cast, is already caught by the first test.
    if (row < 1 || move >= path.size()) {
        return {};
    }
    const walk::T2DP& to = path[move];
    const walk::T2DP& from = path[move - 1];
    const char* direction = to.x < from.x   ? "Left"
                            : to.x > from.x ? "Right"
                            : to.y > from.y ? "Up"
                                            : "Down";
    return {QString::number(row), QString::fromLatin1(direction),
            QString::number(static_cast<int>(to.x)), QString::number(static_cast<int>(to.y))};
}

}  // namespace ui::test
