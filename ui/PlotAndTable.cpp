#include "ui/PlotAndTable.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <QColor>
#include <QString>

#include "walk/Direction.h"

namespace {

// The texts point at storage of their own that lives as long as the program: a copy of such a
// string takes no reference count, and a run copies them into 10,000 cells.
const QString& DirectionText(walk::Direction direction) {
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
    return texts[static_cast<std::size_t>(direction) & 3u];
}

}  // namespace

void PlotAndTable::ClearPlot() {
    const int width = image_->Width();
    const int height = image_->Height();
    canvas_ = &image_->Canvas();
    canvas_->SetPenColor(QColor(QRgb{0x000000}));
    canvas_->SetBrushColor(QColor(QRgb{0xFFFFFF}));
    canvas_->Rectangle(0, 0, width, height);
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
    // The grid keeps no rows past its last, so the moves past it are only drawn.
    if (moves.First() < kTableRows) {
        DrawAndList(moves, std::min(moves.Remaining(), kTableRows - moves.First()));
    }
    Draw(moves);
}

// Each loop has a polyline of its own, and the centre in locals: the compiler keeps them in
// registers while it writes pixels, which it could not do for members of this object.
void PlotAndTable::DrawAndList(walk::MoveBlock& moves, std::uint32_t count) {
    const int centreX = centreX_;
    const int centreY = centreY_;
    tk::Canvas::Polyline line(*canvas_);
    tk::StringGrid::Batch rows(*grid_);
    moves.TakeEach(count, [&](const walk::Move& move) {
        line.LineTo(centreX + move.x, centreY - move.y);
        rows.SetRow(static_cast<int>(move.index), std::int64_t{move.index},
                    DirectionText(move.direction), std::int64_t{move.x}, std::int64_t{move.y});
    });
}

void PlotAndTable::Draw(walk::MoveBlock& moves) {
    const int centreX = centreX_;
    const int centreY = centreY_;
    tk::Canvas::Polyline line(*canvas_);
    moves.TakeEach(moves.Remaining(), [&line, centreX, centreY](const walk::Move& move) {
        line.LineTo(centreX + move.x, centreY - move.y);
    });
}
