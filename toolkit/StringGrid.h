#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QTableView>

#include "toolkit/Dock.h"
#include "toolkit/StringGridModel.h"

class QAbstractButton;
class QEvent;
class QItemSelection;
class QKeyEvent;
class QModelIndex;
class QPoint;

namespace tk {

// A read-only grid of text cells addressed by (column, row), with row 0 and column 0 fixed: they
// are drawn as headers in the button-face colour and stay in view while the rest scrolls. Grid
// lines are one pixel; scroll bars appear as needed on both sides. Cells are written one at a
// time, and the screen follows once the event loop runs again (see StringGridModel). The arrow
// keys move between cells and Tab on to the next control; screen readers see every cell,
// fixed ones included (see AccessibleStringGrid).
//
// A person selects a range of cells as in a spreadsheet: by dragging, Shift with a click or the
// arrow keys, a title or step number for its whole column or row, and the corner or Ctrl+A for
// the whole grid. Ctrl+C copies the range as a spreadsheet pastes it (see GridSelectionText).
//
//     grid->Cells(1, row) = u"Left"_s;   // any text
//     grid->SetCells(0, row, step);      // numbers: the fast way for a whole run of rows
class StringGrid : public QTableView {
    Q_OBJECT

public:
    struct Settings {
        int ColCount = 5;
        int RowCount = 5;
        // The cell itself; the grid line below and right of it comes on top.
        int DefaultColWidth = 64;
        int DefaultRowHeight = 24;
    };

    // One cell, for reading it and writing it with `=`.
    class CellReference {
    public:
        CellReference& operator=(const QString& text);
        // Copies the text of another cell, as `=` between cells reads.
        CellReference& operator=(const CellReference& other);
        operator QString() const;

    private:
        friend class StringGrid;
        CellReference(StringGridModel& cells, int col, int row)
            : cells_(cells), col_(col), row_(row) {}

        StringGridModel& cells_;
        int col_;
        int row_;
    };

    StringGrid(QWidget* parent, const QString& name, Dock dock, const Settings& settings);

    int ColCount() const;
    int RowCount() const;

    // Outside the grid, reading gives "" and writing does nothing.
    CellReference Cells(int col, int row) { return {*cells_, col, row}; }
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    void SetCells(int col, int row, std::int64_t number) { cells_->SetCell(col, row, number); }

    // Many cells at once, written as SetCells writes them, the views told of the range they cover
    // once, when the batch ends, rather than once a cell: a run writes 40,000 cells.
    class Batch {
    public:
        explicit Batch(StringGrid& grid) : cells_(*grid.cells_), writer_(cells_.Writer()) {}
        ~Batch() {
            if (left_ <= right_) {
                cells_.MarkDirty(left_, top_, right_, bottom_);
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        void SetCells(int col, int row, std::int64_t number) {
            if (writer_.Store(col, row, number)) {
                Widen(col, row);
            }
        }
        void SetCells(int col, int row, const QString& text) {
            if (writer_.Store(col, row, text)) {
                Widen(col, row);
            }
        }

        // Cells 0, 1, ... of a row, as SetCells would write them one by one, the range widened
        // once: the cells stored are the columns of the grid up to the last value.
        template <typename... Values>
        void SetRow(int row, const Values&... values) {
            constexpr int kValues = static_cast<int>(sizeof...(values));
            if (!writer_.HoldsRow(row) || kValues == 0) {
                return;
            }
            // A row that fits, as a run's rows do, is written with no check per cell.
            if (kValues <= writer_.ColCount()) {
                int col = 0;
                (writer_.StoreInGrid(col++, row, values), ...);
                WidenRows(row, kValues - 1);
                return;
            }
            const int stored = writer_.ColCount();
            if (stored == 0) {
                return;
            }
            int col = 0;
            ((col < stored ? writer_.StoreInGrid(col, row, values) : void(), ++col), ...);
            WidenRows(row, stored - 1);
        }

    private:
        void Widen(int col, int row) {
            left_ = std::min(left_, col);
            right_ = std::max(right_, col);
            top_ = std::min(top_, row);
            bottom_ = std::max(bottom_, row);
        }
        // Columns 0 to `right` of the row.
        void WidenRows(int row, int right) {
            left_ = 0;
            right_ = std::max(right_, right);
            top_ = std::min(top_, row);
            bottom_ = std::max(bottom_, row);
        }

        StringGridModel& cells_;
        const StringGridModel::CellWriter writer_;
        int left_ = INT_MAX;
        int top_ = INT_MAX;
        int right_ = -1;
        int bottom_ = -1;
    };

    // Where a cell is, in the grid's own coordinates: in the corner, in a header or among the
    // scrolling cells, following the scrolling. Empty outside the grid.
    QRect CellRect(int col, int row) const;
    // The cell drawn at a point, if any.
    std::optional<GridCell> CellAt(QPoint position) const;
    // The scrolling rows, or columns, in view, each cell at least in part, by their grid numbers
    // from First to Last; none where Last < First. The fixed row and column are in view beside
    // them.
    struct Lines {
        int First = 1;
        int Last = 0;
        int Count() const { return Last < First ? 0 : Last - First + 1; }
        bool Holds(int line) const { return line >= First && line <= Last; }
    };
    Lines RowsShowing() const;
    Lines ColsShowing() const;
    // The scrolling cell with the keyboard focus, if any, and whether a cell is selected (a
    // fixed one never is).
    std::optional<GridCell> CurrentCell() const;
    bool IsSelected(int col, int row) const;

    // What Ctrl+C puts on the clipboard: the selection's text, or the current cell's where
    // nothing is selected.
    QString SelectedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A screen reader hears of the cell that has the focus, or was selected, by the cell itself
    // (see TellReaders).
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    // The top-left cell, where Qt would put its select-all button.
    QRect CornerRect() const;
    void PaintCorner();
    // Qt's table names a cell to a reader by its number among all the cells, but a reader sees
    // as children of the grid only the cells in view (see AccessibleStringGrid); the event
    // names the cell itself instead.
    void TellReaders(const QModelIndex& index, QAccessible::Event event) const;

    StringGridModel* cells_;
    QAbstractButton* corner_ = nullptr;
};

}  // namespace tk
