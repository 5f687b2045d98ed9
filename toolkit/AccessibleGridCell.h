#pragma once

#include <QAccessibleInterface>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include "toolkit/StringGrid.h"

class QObject;

namespace tk {

// One cell of a string grid as a screen reader sees it, by its grid address: its text, where it
// is on the screen, and the header cells of its row and column. Cells of row 0 are column headers
// and cells of column 0 row headers, as the grid draws them. A title in row 0 heads its own
// column: the platform bridge answers "the header of column c" with the header of cell (0, c).
class AccessibleGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleGridCell(StringGrid* grid, int col, int row);

    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    // The grid is read-only.
    void setText(QAccessible::Text /*type*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    bool IsFixed() const { return col_ == 0 || row_ == 0; }

    QPointer<StringGrid> grid_;
    int col_;
    int row_;
};

}  // namespace tk
