#include "ui/PlotAndTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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
// string takes no reference count, and a run copies them into 10,000 cells.
const std::array<QString, 4>& DirectionTexts() {
    static const std::array<std::u16string, 4> storage = [] {
        std::array<std::u16string, 4> names;
        for (std::size_t code = 0; code < names.size(); ++code) {
            const std::string_view name = walk::DirectionName(static_cast<walk::Direction>(code));
            names[code].assign(name.begin(), name.end());
        }
        return names;
    }();
    static const std::array<QString, 4> texts = [] {
        std::array<QString, 4> names;
        for (std::size_t code = 0; code < names.size(); ++code) {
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

void PlotAndTable::TakeMoves(walk::MoveBlock& moves) {
    // Drawing a segment again changes no pixel, and these rows are never shown.
    if (moves.Retraced() && moves.First() >= kTableRows) {
        const walk::Move last = moves.TakeRest();
        canvas_->MoveTo(centreX_ + last.x, centreY_ - last.y);
        return;
    }
    std::array<QPoint, kChunkMoves> points;
    std::array<walk::Move, kChunkMoves> listed;
    while (moves.Remaining() != 0) {
        const std::uint32_t first = moves.First() + moves.Taken();
        const std::uint32_t count = std::min(moves.Remaining(), kChunkMoves);
        // The grid keeps no rows past its last, so the moves past it are only drawn.
        const std::uint32_t listing = first < kTableRows ? std::min(count, kTableRows - first) : 0;
        QPoint* point = points.data();
        walk::Move* move = listed.data();
        moves.TakeEach(listing, [this, &point, &move](const walk::Move& taken) {
            *point++ = QPoint(centreX_ + taken.x, centreY_ - taken.y);
            *move++ = taken;
        });
        moves.TakeOnScreen(count - listing, centreX_, centreY_, point);
        canvas_->LinesThrough(points.data(), count);
        if (listing != 0) {
            List(listed.data(), listing);
        }
    }
}

void PlotAndTable::List(const walk::Move* moves, std::uint32_t count) {
    const std::array<QString, 4>& directionTexts = DirectionTexts();
    tk::StringGrid::Batch rows(*grid_);
    for (std::uint32_t i = 0; i < count; ++i) {
        const walk::Move& move = moves[i];
        rows.SetRow(static_cast<int>(move.index), std::int64_t{move.index},
                    directionTexts[static_cast<std::size_t>(move.direction) & 3u],
                    std::int64_t{move.x}, std::int64_t{move.y});
    }
}
