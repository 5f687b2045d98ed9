#include "toolkit/AccessibleStringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "toolkit/AccessibleGridCell.h"
#include "toolkit/StringGrid.h"

namespace tk {

AccessibleStringGrid::AccessibleStringGrid(StringGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

AccessibleStringGrid::~AccessibleStringGrid() {
    for (const QAccessible::Id id : std::as_const(cells_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

StringGrid* AccessibleStringGrid::Grid() const {
    return static_cast<StringGrid*>(widget());
}

void* AccessibleStringGrid::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

int AccessibleStringGrid::childCount() const {
    return Grid()->ColCount() * Grid()->RowCount();
}

QAccessibleInterface* AccessibleStringGrid::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    if (const auto known = cells_.constFind(index); known != cells_.constEnd()) {
        return QAccessible::accessibleInterface(*known);
    }
    const int cols = Grid()->ColCount();
    auto* cell = new AccessibleGridCell(Grid(), index % cols, index / cols);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int AccessibleStringGrid::indexOfChild(const QAccessibleInterface* child) const {
    // The cell interfaces are ours, but a reader may hand back any interface.
    auto* asked = const_cast<QAccessibleInterface*>(child);
    QAccessibleTableCellInterface* cell = asked != nullptr ? asked->tableCellInterface() : nullptr;
    if (cell == nullptr || cell->table() != this) {
        return -1;
    }
    return cell->rowIndex() * Grid()->ColCount() + cell->columnIndex();
}

int AccessibleStringGrid::IndexAt(QPoint position) const {
    const StringGrid* grid = Grid();
    const QHeaderView* top = grid->horizontalHeader();
    const QHeaderView* left = grid->verticalHeader();
    const QWidget* cells = grid->viewport();
    int col = -1;
    int row = -1;
    if (cells->geometry().contains(position)) {
        const QModelIndex index = grid->indexAt(position - cells->pos());
        if (index.isValid()) {
            col = index.column() + 1;
            row = index.row() + 1;
        }
    } else if (top->geometry().contains(position)) {
        const int section = top->logicalIndexAt(position.x() - top->x());
        col = section < 0 ? -1 : section + 1;
        row = 0;
    } else if (left->geometry().contains(position)) {
        const int section = left->logicalIndexAt(position.y() - left->y());
        col = 0;
        row = section < 0 ? -1 : section + 1;
    } else if (QRect(left->x(), top->y(), left->width(), top->height()).contains(position)) {
        col = 0;
        row = 0;
    }
    return col < 0 || row < 0 ? -1 : row * grid->ColCount() + col;
}

QAccessibleInterface* AccessibleStringGrid::childAt(int x, int y) const {
    return child(IndexAt(Grid()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface* AccessibleStringGrid::focusChild() const {
    const StringGrid* grid = Grid();
    const QModelIndex current = grid->currentIndex();
    if (!grid->hasFocus() || !current.isValid()) {
        return nullptr;
    }
    return cellAt(current.row() + 1, current.column() + 1);
}

QAccessibleInterface* AccessibleStringGrid::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    return child(row * Grid()->ColCount() + column);
}

int AccessibleStringGrid::selectedCellCount() const {
    const QItemSelectionModel* selection = Grid()->selectionModel();
    return selection != nullptr ? static_cast<int>(selection->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> AccessibleStringGrid::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    if (const QItemSelectionModel* selection = Grid()->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes()) {
            cells.append(cellAt(index.row() + 1, index.column() + 1));
        }
    }
    return cells;
}

QString AccessibleStringGrid::columnDescription(int column) const {
    return Grid()->Cells(column, 0);
}

QString AccessibleStringGrid::rowDescription(int row) const {
    return Grid()->Cells(0, row);
}

int AccessibleStringGrid::columnCount() const {
    return Grid()->ColCount();
}

int AccessibleStringGrid::rowCount() const {
    return Grid()->RowCount();
}

}  // namespace tk
