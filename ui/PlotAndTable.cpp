/*
 * Turns the moves of a run into a line on the image's canvas and rows of the grid. ClearPlot has
 * to come first, since it fetches the canvas and sets the centre that MovePen and TakeMoves rely
 * on; until then the canvas pointer is null. Each TakeMoves call draws on from where the pen was
 * left, then passes List the moves that have a row.
 */
#include "ui/PlotAndTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <QChar>
#include <QColor>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QtGlobal>

#include "toolkit/Canvas.h"
#include "toolkit/Image.h"
#include "toolkit/StringGrid.h"
#include "ui/PlotColours.h"
#include "walk/Direction.h"

namespace {

// The texts point at storage of their own that lives as long as the program: a copy of such a
// string takes no reference count, and a run copies them into every row
// of the table.
const std::array<QString, 4>& DirectionTexts() {
    static const std::array<std::u16string, 4> storage = [] {
        std::array<std::u16string, 4> names;
        for (std::size_t code = 0; code < names.size(); ++code) {
            const std::string_view name = walk::DirectionName(static_cast<walk::Direction>(code));
            // Widens each char to one UTF-16 unit, which keeps the text intact only for ASCII
            // names.
            names[code].assign(name.begin(), name.end());
        }
        return names;
    }();
    static const std::array<QString, 4> texts = [] {
        std::array<QString, 4> names;
        for (std::size_t code = 0; code < names.size(); ++code) {
            // Points into the static storage, not a local copy: a short string may hold its
            // characters inside itself, so its address must not change.
            names[code] = QString::fromRawData(reinterpret_cast<const QChar*>(storage[code].data()),
                                               static_cast<qsizetype>(storage[code].size()));
        }
        return names;
    }();
    return texts;
}

}  // namespace

void PlotAndTable::ClearPlot() {
    const int width = image_->Width();
    const int height = image_->Height();
    canvas_ = &image_->Canvas();
    canvas_->SetPenColor(QColor(plot_colours::kFrame));
    canvas_->SetBrushColor(QColor(plot_colours::kBackground));
    canvas_->Rectangle(0, 0, width, height);
    canvas_->SetPenColor(QColor(plot_colours::kWalk));
    // Halves round down: a width of 801 puts the centre at 400.
    centreX_ = width >> 1;
    centreY_ = height >> 1;
}

void PlotAndTable::MovePen(std::int32_t x, std::int32_t y) {
    canvas_->MoveTo(centreX_ + x, centreY_ - y);
}

void PlotAndTable::WriteHeader() {
    grid_->Cells(0, 0) = QStringLiteral("Step");
    grid_->Cells(1, 0) = QStringLiteral("Dir");
    grid_->Cells(2, 0) = QStringLiteral("X");
    grid_->Cells(3, 0) = QStringLiteral("Y");
}

void PlotAndTable::TakeMoves(std::uint32_t first, std::span<const walk::Move> moves,
                             bool retraced) {
    // Calling back() on an empty span is undefined, so this test precedes it.
    if (moves.empty()) {
        return;
    }
    if (retraced) {
        // Drawing a segment again changes no pixel.
        canvas_->MoveTo(centreX_ + moves.back().x, centreY_ - moves.back().y);
    } else {
        // The first segment starts at the pen, so only the points reached are collected.
        std::vector<QPoint> points;
        points.reserve(moves.size());
        for (const walk::Move& move : moves) {
            points.emplace_back(centreX_ + move.x, centreY_ - move.y);
        }
        canvas_->LinesThrough(points.data(), points.size());
    }
    // The grid keeps no rows past its last, so the moves past it are only drawn.
    if (first < kTableRows) {
        // With first 9990 and 50 moves, min(50, 10) lists rows 9990 to 9999; the test above keeps
        // the unsigned subtraction from wrapping.
        List(first, moves.first(std::min<std::size_t>(moves.size(), kTableRows - first)));
    }
}

void PlotAndTable::List(std::uint32_t first, std::span<const walk::Move> moves) {
    const std::array<QString, 4>& directionTexts = DirectionTexts();
    tk::StringGrid::Batch rows(*grid_);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const walk::Move& move = moves[k];
        const auto index = static_cast<std::int64_t>(first + k);
        // The mask keeps the index within the four texts.
        rows.SetRow(static_cast<int>(index), index,
                    directionTexts[static_cast<std::size_t>(move.direction) & 3u],
                    std::int64_t{move.x}, std::int64_t{move.y});
    }
}
