#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>

namespace tk {

class StringGrid;

// What a screen reader sees of a string grid: a table of exactly the grid's cells, addressed as
// the grid addresses them (row 0 and column 0 included), rather than Qt's view of the scrolling
// cells with the fixed row and column as headers beside them. Qt's own table leaves the top-left
// cell out ("Step" in the step table), which is why the grid has this interface of its own.
// Row 0 reads as column headers, column 0 as row headers.
//
// Child i is the cell (i % ColCount, i / ColCount), the numbering Qt's views already use in the
// focus and selection events they send, so those reach the right cell.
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
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    // One cell at a time is all the grid selects.
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    // The grid never changes its shape, so there is nothing to renumber.
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

private:
    StringGrid* Grid() const;

    // Created as a reader asks for them: a run fills 40,000 cells that no one may ever read.
    mutable QHash<int, QAccessible::Id> cells_;
};

}  // namespace tk
