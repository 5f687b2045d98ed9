/*
 * Turns a grid selection into tab-separated text in two passes over shared flags. The first marks,
 * from the selection's ranges, the selected cells and the rows and columns that hold one. The
 * marks of the fixed row and column are then derived from the others, and the second pass writes
 * the marked rows and columns in grid order.
 */
#include "toolkit/GridSelectionText.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include <QChar>
#include <QItemSelection>
#include <QList>
#include <QPersistentModelIndex>

#include "toolkit/StringGridModel.h"

namespace tk {

QString GridSelectionText(const StringGridModel& cells, const QItemSelection& selection) {
    // Which cells are selected, and which rows and columns hold one; the fixed ones never do. Read
    // from the ranges once: a reader that selects the rows one by one makes a range of each.
    const auto colCount = static_cast<std::size_t>(cells.ColCount());
    std::vector<bool> rows(static_cast<std::size_t>(cells.RowCount()), false);
    std::vector<bool> cols(colCount, false);
    std::vector<bool> selected(rows.size() * colCount, false);
    for (const QItemSelectionRange& range : selection) {
        const GridCell topLeft = StringGridModel::CellOf(range.topLeft());
        const GridCell bottomRight = StringGridModel::CellOf(range.bottomRight());
        std::fill(rows.begin() + topLeft.Row, rows.begin() + bottomRight.Row + 1, true);
        std::fill(cols.begin() + topLeft.Col, cols.begin() + bottomRight.Col + 1, true);
        for (int row = topLeft.Row; row <= bottomRight.Row; ++row) {
            const auto first = selected.begin() + static_cast<std::ptrdiff_t>(
                                                      static_cast<std::size_t>(row) * colCount);
            // Cells are stored row by row: with 5 columns, column 2 of row 3 is flag 17. The
            // range's last cell is included, hence the + 1.
            std::fill(first + topLeft.Col, first + bottomRight.Col + 1, true);
        }
    }
    // Must come before the fixed marks are set: a marked row proves that rows[0] and begin() + 1
    // exist.
    if (std::find(rows.begin(), rows.end(), true) == rows.end()) {
        return {};
    }
    // One selected cell in each other row is enough to bring in the titles; the row need not be
    // selected whole.
    rows[0] = std::find(rows.begin() + 1, rows.end(), false) == rows.end();
    cols[0] = std::find(cols.begin() + 1, cols.end(), false) == cols.end();

    QString text;
    bool firstLine = true;
    for (int row = 0; row < cells.RowCount(); ++row) {
        if (!rows[static_cast<std::size_t>(row)]) {
            continue;
        }
        if (!std::exchange(firstLine, false)) {
            text += u'\n';
        }
        bool firstField = true;
        for (int col = 0; col < cells.ColCount(); ++col) {
            if (!cols[static_cast<std::size_t>(col)]) {
                continue;
            }
            if (!std::exchange(firstField, false)) {
                text += u'\t';
            }
            const bool fixed = row == 0 || col == 0;
            // The tab is already written, so skipping the text keeps later fields in their
            // columns: A at (1, 1) and B at (2, 2) give "A\t\n\tB".
            if (fixed || selected[static_cast<std::size_t>(row) * colCount +
                                  static_cast<std::size_t>(col)]) {
                text += cells.Cell(col, row);
            }
        }
    }
    return text;
}

}  // namespace tk
