/*
 * Presents the grid as a table of cell objects made on demand, reached by two routes. cellAt takes
 * a grid address and reaches every cell; child and indexOfChild number only the cells in view and
 * must stay exact inverses of each other. Both routes end in Cell, which makes a cell once and
 * remembers its id in cells_ until the destructor. Selection methods translate between grid
 * numbers, which count the fixed row and column, and the sections of the model, through
 * StringGridModel.
 */
#include "toolkit/AccessibleStringGrid.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPoint>

#include "toolkit/AccessibleGridCell.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StringGridModel.h"

namespace tk {

AccessibleStringGrid::AccessibleStringGrid(StringGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

// The cells have no QObject whose end would make Qt drop them, so they are deleted here by id;
// otherwise they would stay in Qt's cache after the table is gone.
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

namespace {

// Where a row or column stands among those in view: the fixed one first, then the scrolling
// ones shown; -1 for one scrolled away.
int PlaceInView(int line, const StringGrid::Lines& showing) {
    if (line == 0) {
        return 0;
    }
    return showing.Holds(line) ? line - showing.First + 1 : -1;
}

}  // namespace

int AccessibleStringGrid::childCount() const {
    // Without this an empty grid would still count a fixed row and column through the two "1 +"
    // below.
    if (Grid()->ColCount() == 0 || Grid()->RowCount() == 0) {
        return 0;
    }
    return (1 + Grid()->RowsShowing().Count()) * (1 + Grid()->ColsShowing().Count());
}

QAccessibleInterface* AccessibleStringGrid::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // The index runs along each row in view. With 4 scrolling columns showing from column 3 and
    // rows showing from 10, across is 5, so index 7 is place 1 down and 2 across: row 10, column
    // 4. indexOfChild turns that back into 1 * 5 + 2 = 7.
    const int across = 1 + Grid()->ColsShowing().Count();
    const int rowInView = index / across;
    const int colInView = index % across;
    const int row = rowInView == 0 ? 0 : Grid()->RowsShowing().First + rowInView - 1;
    const int col = colInView == 0 ? 0 : Grid()->ColsShowing().First + colInView - 1;
    return Cell(row, col);
}

int AccessibleStringGrid::indexOfChild(const QAccessibleInterface* child) const {
    // The cell interfaces are ours, but a reader may hand back any interface.
    auto* asked = const_cast<QAccessibleInterface*>(child);
    QAccessibleTableCellInterface* cell = asked != nullptr ? asked->tableCellInterface() : nullptr;
    // A cell of another grid has a row and column too, and would get a believable index here if
    // its table were not compared.
    if (cell == nullptr || cell->table() != this) {
        return -1;
    }
    const StringGrid::Lines cols = Grid()->ColsShowing();
    const int rowInView = PlaceInView(cell->rowIndex(), Grid()->RowsShowing());
    const int colInView = PlaceInView(cell->columnIndex(), cols);
    if (rowInView < 0 || colInView < 0) {
        return -1;
    }
    return rowInView * (1 + cols.Count()) + colInView;
}

// Does no range check: callers pass an address inside the grid. A column of ColCount or more would
// share its key with a cell of the next row. With 5 columns, row 2, column 3 has key 13.
QAccessibleInterface* AccessibleStringGrid::Cell(int row, int column) const {
    const int key = row * Grid()->ColCount() + column;
    if (const auto known = cells_.constFind(key); known != cells_.constEnd()) {
        return QAccessible::accessibleInterface(*known);
    }
    auto* cell = new AccessibleGridCell(Grid(), column, row);
    // Registering hands the cell to Qt's cache, which owns it from then on; only the id is kept
    // here, and later calls look the same object up by it.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* AccessibleStringGrid::childAt(int x, int y) const {
    // The point comes in screen coordinates, and CellAt is given the grid's own.
    const std::optional<GridCell> cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
    return cell ? cellAt(cell->Row, cell->Col) : nullptr;
}

QAccessibleInterface* AccessibleStringGrid::focusChild() const {
    const std::optional<GridCell> current = Grid()->CurrentCell();
    // The grid keeps a current cell without having the focus, so both are needed before a cell is
    // reported as focused.
    if (!Grid()->hasFocus() || !current) {
        return nullptr;
    }
    return cellAt(current->Row, current->Col);
}

// The checked way to a cell by grid address: anything outside the grid gives null, before Cell
// could work out a misleading key.
QAccessibleInterface* AccessibleStringGrid::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    return Cell(row, column);
}

int AccessibleStringGrid::selectedCellCount() const {
    const QItemSelectionModel* selection = Grid()->selectionModel();
    return selection != nullptr ? static_cast<int>(selection->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> AccessibleStringGrid::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    if (const QItemSelectionModel* selection = Grid()->selectionModel()) {
        // Makes an interface for each selected cell not yet asked for, so a large selection is
        // costly here; selectedCellCount only counts the model's indexes.
        for (const QModelIndex& index : selection->selectedIndexes()) {
            const GridCell cell = StringGridModel::CellOf(index);
            cells.append(cellAt(cell.Row, cell.Col));
        }
    }
    return cells;
}

QString AccessibleStringGrid::columnDescription(int column) const {
    // Cells takes the column first, so this reads the title in row 0.
    return Grid()->Cells(column, 0);
}

QString AccessibleStringGrid::rowDescription(int row) const {
    return Grid()->Cells(0, row);
}

QItemSelectionModel* AccessibleStringGrid::Selection() const {
    return Grid()->selectionModel();
}

int AccessibleStringGrid::selectedColumnCount() const {
    return static_cast<int>(selectedColumns().size());
}

int AccessibleStringGrid::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

QList<int> AccessibleStringGrid::selectedColumns() const {
    QList<int> columns;
    if (const QItemSelectionModel* selection = Selection()) {
        // Qt returns one index for each column whose cells are all selected; a partly selected
        // column is not among them.
        for (const QModelIndex& index : selection->selectedColumns()) {
            columns.append(StringGridModel::CellOf(index).Col);
        }
    }
    // The selection model promises no order, so the numbers are sorted for the reader.
    std::sort(columns.begin(), columns.end());
    return columns;
}

QList<int> AccessibleStringGrid::selectedRows() const {
    QList<int> rows;
    if (const QItemSelectionModel* selection = Selection()) {
        for (const QModelIndex& index : selection->selectedRows()) {
            rows.append(StringGridModel::CellOf(index).Row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool AccessibleStringGrid::isColumnSelected(int column) const {
    const QItemSelectionModel* selection = Selection();
    // The range is tested first, so that neither the fixed column 0 nor a number beyond the grid
    // is turned into a section.
    return column >= 1 && column < columnCount() && selection != nullptr &&
           selection->isColumnSelected(StringGridModel::SectionOf(column));
}

bool AccessibleStringGrid::isRowSelected(int row) const {
    const QItemSelectionModel* selection = Selection();
    return row >= 1 && row < rowCount() && selection != nullptr &&
           selection->isRowSelected(StringGridModel::SectionOf(row));
}

bool AccessibleStringGrid::selectRow(int row) {
    // Select without a clearing flag adds the row to what is already selected.
    return ChangeLine(row, Qt::Vertical, QItemSelectionModel::Select);
}

bool AccessibleStringGrid::selectColumn(int column) {
    return ChangeLine(column, Qt::Horizontal, QItemSelectionModel::Select);
}

bool AccessibleStringGrid::unselectRow(int row) {
    return ChangeLine(row, Qt::Vertical, QItemSelectionModel::Deselect);
}

bool AccessibleStringGrid::unselectColumn(int column) {
    return ChangeLine(column, Qt::Horizontal, QItemSelectionModel::Deselect);
}

bool AccessibleStringGrid::ChangeLine(int line, Qt::Orientation orientation,
                                      QItemSelectionModel::SelectionFlags how) {
    // As with Qt's headers, vertical stands for rows and horizontal for columns.
    const bool row = orientation == Qt::Vertical;
    QItemSelectionModel* selection = Selection();
    if (line < 1 || line >= (row ? rowCount() : columnCount()) || selection == nullptr) {
        return false;
    }
    // One cell of the line is enough: the Rows or Columns flag below widens the change to the
    // whole line.
    const QModelIndex first = row ? selection->model()->index(StringGridModel::SectionOf(line), 0)
                                  : selection->model()->index(0, StringGridModel::SectionOf(line));
    selection->select(first,
                      how | (row ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
    // Reports that the request was carried out, not that anything changed: selecting a selected
    // row also gives true.
    return true;
}

int AccessibleStringGrid::columnCount() const {
    return Grid()->ColCount();
}

int AccessibleStringGrid::rowCount() const {
    return Grid()->RowCount();
}

}  // namespace tk
