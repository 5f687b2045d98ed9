#include "toolkit/AccessibleGridCell.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "toolkit/StringGrid.h"

namespace tk {

AccessibleGridCell::AccessibleGridCell(StringGrid* grid, int col, int row)
    : grid_(grid), col_(col), row_(row) {}

void* AccessibleGridCell::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool AccessibleGridCell::isValid() const {
    return grid_ != nullptr && col_ < grid_->ColCount() && row_ < grid_->RowCount();
}

QAccessibleInterface* AccessibleGridCell::parent() const {
    return table();
}

QAccessibleInterface* AccessibleGridCell::table() const {
    return QAccessible::queryAccessibleInterface(grid_.data());
}

QString AccessibleGridCell::text(QAccessible::Text type) const {
    if (type != QAccessible::Name || grid_ == nullptr) {
        return {};
    }
    return grid_->Cells(col_, row_);
}

QRect AccessibleGridCell::LocalRect() const {
    const QHeaderView* top = grid_->horizontalHeader();
    const QHeaderView* left = grid_->verticalHeader();
    if (col_ == 0 && row_ == 0) {
        return {left->x(), top->y(), left->width(), top->height()};
    }
    if (row_ == 0) {
        return {top->x() + top->sectionViewportPosition(col_ - 1), top->y(),
                top->sectionSize(col_ - 1), top->height()};
    }
    if (col_ == 0) {
        return {left->x(), left->y() + left->sectionViewportPosition(row_ - 1), left->width(),
                left->sectionSize(row_ - 1)};
    }
    const QModelIndex index = grid_->model()->index(row_ - 1, col_ - 1);
    return grid_->visualRect(index).translated(grid_->viewport()->pos());
}

QRect AccessibleGridCell::rect() const {
    if (grid_ == nullptr || !grid_->isVisible()) {
        return {};
    }
    return LocalRect().translated(grid_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role AccessibleGridCell::role() const {
    if (row_ == 0) {
        return QAccessible::ColumnHeader;
    }
    return col_ == 0 ? QAccessible::RowHeader : QAccessible::Cell;
}

QAccessible::State AccessibleGridCell::state() const {
    QAccessible::State state;
    if (grid_ == nullptr) {
        state.invalid = true;
        return state;
    }
    // A cell scrolled out of its part of the grid is not on the screen.
    const QHeaderView* top = grid_->horizontalHeader();
    const QHeaderView* left = grid_->verticalHeader();
    QRect shown = grid_->viewport()->geometry();
    if (row_ == 0) {
        shown =
            col_ == 0 ? QRect(left->x(), top->y(), left->width(), top->height()) : top->geometry();
    } else if (col_ == 0) {
        shown = left->geometry();
    }
    state.invisible = !grid_->isVisible() || !shown.intersects(LocalRect());
    state.readOnly = true;
    if (!IsFixed()) {
        const QModelIndex index = grid_->model()->index(row_ - 1, col_ - 1);
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = grid_->hasFocus() && grid_->currentIndex() == index;
    }
    return state;
}

bool AccessibleGridCell::isSelected() const {
    if (grid_ == nullptr || IsFixed() || grid_->selectionModel() == nullptr) {
        return false;
    }
    return grid_->selectionModel()->isSelected(grid_->model()->index(row_ - 1, col_ - 1));
}

QList<QAccessibleInterface*> AccessibleGridCell::columnHeaderCells() const {
    QAccessibleInterface* grid = table();
    if (grid == nullptr) {
        return {};
    }
    return {grid->tableInterface()->cellAt(0, col_)};
}

QList<QAccessibleInterface*> AccessibleGridCell::rowHeaderCells() const {
    QAccessibleInterface* grid = table();
    if (col_ == 0 || grid == nullptr) {
        return {};
    }
    return {grid->tableInterface()->cellAt(row_, 0)};
}

}  // namespace tk
