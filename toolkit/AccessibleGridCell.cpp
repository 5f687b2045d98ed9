/*
 * Describes one cell by holding only its address and a guarded pointer to the grid; text, place
 * and state are read from the grid at each call. A reader may keep a cell after the grid is
 * destroyed, when grid_ turns null and the methods answer with empty results or an invalid state.
 * Header cells are fetched through the table's interface, so they are the same objects the table
 * gives out.
 */
#include "toolkit/AccessibleGridCell.h"

#include <optional>

#include <QPoint>

#include "toolkit/StringGrid.h"
#include "toolkit/StringGridModel.h"

namespace tk {

// Takes column before row, while the table's cellAt takes row before column.
AccessibleGridCell::AccessibleGridCell(StringGrid* grid, int col, int row)
    : grid_(grid), col_(col), row_(row) {}

void* AccessibleGridCell::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool AccessibleGridCell::isValid() const {
    // Only upper bounds are tested; the address must not be negative when the cell is made.
    return grid_ != nullptr && col_ < grid_->ColCount() && row_ < grid_->RowCount();
}

QAccessibleInterface* AccessibleGridCell::parent() const {
    return table();
}

QAccessibleInterface* AccessibleGridCell::table() const {
    // Gives null once the grid is gone, which the header methods below check for.
    return QAccessible::queryAccessibleInterface(grid_.data());
}

QString AccessibleGridCell::text(QAccessible::Text type) const {
    if (type != QAccessible::Name || grid_ == nullptr) {
        return {};
    }
    return grid_->Cells(col_, row_);
}

QRect AccessibleGridCell::rect() const {
    if (grid_ == nullptr || !grid_->isVisible()) {
        return {};
    }
    return grid_->CellRect(col_, row_).translated(grid_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role AccessibleGridCell::role() const {
    // Row 0 is tested first, so the top-left cell is a column header.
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
    // A cell scrolled out of view is not on the screen; the fixed row and column are in view
    // beside the scrolling cells that are.
    state.invisible = !grid_->isVisible() || (row_ != 0 && !grid_->RowsShowing().Holds(row_)) ||
                      (col_ != 0 && !grid_->ColsShowing().Holds(col_));
    state.readOnly = true;
    // Fixed cells are left without these flags, so a reader does not offer to select or focus
    // them.
    if (!IsFixed()) {
        const std::optional<GridCell> current = grid_->CurrentCell();
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused =
            grid_->hasFocus() && current && current->Col == col_ && current->Row == row_;
    }
    return state;
}

bool AccessibleGridCell::isSelected() const {
    return grid_ != nullptr && grid_->IsSelected(col_, row_);
}

QList<QAccessibleInterface*> AccessibleGridCell::columnHeaderCells() const {
    QAccessibleInterface* grid = table();
    if (grid == nullptr) {
        return {};
    }
    // A cell of row 0 gets itself as its header.
    return {grid->tableInterface()->cellAt(0, col_)};
}

QList<QAccessibleInterface*> AccessibleGridCell::rowHeaderCells() const {
    QAccessibleInterface* grid = table();
    // A cell of column 0 is itself the row header and so has none.
    if (col_ == 0 || grid == nullptr) {
        return {};
    }
    return {grid->tableInterface()->cellAt(row_, 0)};
}

}  // namespace tk
