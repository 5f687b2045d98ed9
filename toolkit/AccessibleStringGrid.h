#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QList>
#include <QString>

namespace tk {

class StringGrid;

// What a screen reader sees of a string grid: a table of exactly the grid's cells, addressed as
// the grid addresses them (row 0 and column 0 included), rather than Qt's view of the scrolling
// cells with the fixed row and column as headers beside them. Qt's own table leaves the top-left
// cell out ("Step" in the step table), which is why the grid has this interface of its own.
// Row 0 reads as column headers, column 0 as row headers.
//
// Its children are the cells in view alone: the fixed row and column and the scrolling cells the
// grid shows, row by row, top-left first. A reader that searches a window's whole tree for what
// has the focus (Orca does, as a window comes back) so meets some hundred cells, not all 40,000
// of a run, one call over the bus each; every cell stays reachable through the table's cellAt.
// A cell scrolled out of view is no child until it is shown again: its parent is still the
// table, and its index there -1.
class AccessibleStringGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleStringGrid(StringGrid* grid);
    ~AccessibleStringGrid() override;

    void* interface_cast(QAccessible::InterfaceType type) override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    // Whole rows and columns of scrolling cells, by their grid numbers; the fixed row and column
    // are never selected, and cannot be.
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // Add to the selection or take from it, as a reader's table selection does; what was
    // selected stays selected, and Ctrl+C copies the whole of it.
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    // The grid never changes its shape, so there is nothing to renumber.
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

private:
    StringGrid* Grid() const;
    QItemSelectionModel* Selection() const;
    // Selects or deselects a row or column of scrolling cells; false for a fixed one.
    bool ChangeLine(int line, Qt::Orientation orientation, QItemSelectionModel::SelectionFlags how);

    // The cell at (row, column) of the grid, made the first time a reader asks for it.
    QAccessibleInterface* Cell(int row, int column) const;

    // Created as a reader asks for them, by row * ColCount + column: a run fills 40,000 cells
    // that no one may ever read.
    mutable QHash<int, QAccessible::Id> cells_;
};

}  // namespace tk
