/*
 * Serves the grid's cells to Qt's views and tells them what changed. Reads through data and
 * headerData shift view positions to grid ones and end in Cell. Writes arrive as a dirty range:
 * PostNotification opens it and queues NotifyViews, which splits it into corner, header and table
 * signals.
 */
#include "toolkit/StringGridModel.h"

#include <algorithm>

#include <QList>
#include <QMetaObject>

namespace tk {

StringGridModel::StringGridModel(int colCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent),
      colCount_(std::max(colCount, 1)),
      rowCount_(std::max(rowCount, 1)),
      texts_(static_cast<std::size_t>(colCount_) * static_cast<std::size_t>(rowCount_)),
      numbers_(texts_.size()),
      kinds_(texts_.size()) {}

QString StringGridModel::Cell(int col, int row) const {
    if (!Contains(col, row)) {
        return {};
    }
    const std::size_t slot = Slot(col, row);
    // kinds_ decides, since storing a text leaves any earlier number in numbers_.
    return kinds_[slot] == Kind::Number ? QString::number(numbers_[slot]) : texts_[slot];
}

// Replaces the old range, already reported, instead of widening it; until NotifyViews runs,
// MarkDirty widens this one without queuing another call.
void StringGridModel::PostNotification(int left, int top, int right, int bottom) {
    notificationPosted_ = true;
    dirtyLeft_ = left;
    dirtyTop_ = top;
    dirtyRight_ = right;
    dirtyBottom_ = bottom;
    QMetaObject::invokeMethod(this, &StringGridModel::NotifyViews, Qt::QueuedConnection);
}

void StringGridModel::NotifyViews() {
    notificationPosted_ = false;
    if (dirtyTop_ == 0 && dirtyLeft_ == 0) {
        emit cornerChanged();
    }
    // Past the fixed row and column, whatever of the range is left.
    const int left = std::max(dirtyLeft_, 1);
    const int top = std::max(dirtyTop_, 1);
    // Columns 0 to 3, rows 0 to 2 give horizontal sections 0 to 2, vertical sections 0 to 1 and
    // cells (1, 1) to (3, 2). A range within column 0 has no horizontal section to report.
    if (dirtyTop_ == 0 && dirtyRight_ >= 1) {
        emit headerDataChanged(Qt::Horizontal, SectionOf(left), SectionOf(dirtyRight_));
    }
    if (dirtyLeft_ == 0 && dirtyBottom_ >= 1) {
        emit headerDataChanged(Qt::Vertical, SectionOf(top), SectionOf(dirtyBottom_));
    }
    if (dirtyRight_ >= 1 && dirtyBottom_ >= 1) {
        emit dataChanged(IndexOf(left, top), IndexOf(dirtyRight_, dirtyBottom_), {Qt::DisplayRole});
    }
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // Table cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rowCount_ - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_ - 1;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    const GridCell cell = CellOf(index);
    return Cell(cell.Col, cell.Row);
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    return orientation == Qt::Horizontal ? Cell(CellOfSection(section), 0)
                                         : Cell(0, CellOfSection(section));
}

}  // namespace tk
