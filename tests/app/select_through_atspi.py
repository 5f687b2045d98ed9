"""Selects rows of the step table through AT-SPI's table interface, as a screen reader does, and
reads back what the program says is selected.

Usage: select_through_atspi.py <application name> <row> [<row> ...]
Prints the selected rows as the table reports them, one line, separated by spaces.

Usage: select_through_atspi.py <application name> --edges
Tries the table at its edges, after a run: the first and last rows and columns of moves are
selected and deselected, whole and cell by cell, the titles, the step numbers and the lines past
the ends are refused, and the cells at the corners are where the table draws them and are found
there. Ends with the first and last rows of moves selected, alone, and prints them as above.

Usage: select_through_atspi.py <application name> --rows
Prints how many rows the table has, its titles among them, as the program tells a reader.
"""

import sys

import pyatspi

from read_through_atspi import fail, step_table

# The step table's columns: the step numbers, then a move's direction, x and y. Its rows, the
# titles and the first moves of a run, are as many as the program says over AT-SPI.
COLUMNS = 4


def selected(cells):
    return list(cells.getSelectedRows()), list(cells.getSelectedColumns())


def expect_selection(cells, rows, columns, after):
    if selected(cells) != (rows, columns):
        fail(f"after {after} the table reports rows {selected(cells)[0]} and columns"
             f" {selected(cells)[1]} selected, not rows {rows} and columns {columns}")


def probed_rows(cells):
    """The rows whose cells are looked at one by one: the edges and their neighbours."""
    return (0, 1, 2, cells.nRows - 2, cells.nRows - 1)


def expect_cells(cells, wanted, after):
    """Each probed cell is selected, through the table and in its own state, exactly where
    wanted(row, col) says so: the step numbers and titles never are."""
    for row in probed_rows(cells):
        for col in range(COLUMNS):
            through_table = bool(cells.isSelected(row, col))
            in_state = cells.getAccessibleAt(row, col).getState().contains(pyatspi.STATE_SELECTED)
            if (through_table, in_state) != (wanted(row, col),) * 2:
                fail(f"after {after} cell (row {row}, column {col}) says selected {through_table}"
                     f" to the table and {in_state} in its state, not {wanted(row, col)}")


def try_rows(cells):
    for row in (0, cells.nRows):
        if cells.addRowSelection(row):
            fail(f"the table took row {row} for selection")
        if cells.isRowSelected(row):
            fail(f"row {row} says it is selected")
    expect_selection(cells, [], [], "refusing rows 0 and past the last")
    last = cells.nRows - 1
    for row in (1, last):
        if not cells.addRowSelection(row):
            fail(f"the table refused to select row {row}")
        if not cells.isRowSelected(row) or cells.isRowSelected(row + 1 if row == 1 else row - 1):
            fail(f"selecting row {row} is not reported for that row alone")
    expect_selection(cells, [1, last], [], f"selecting rows 1 and {last}")
    if cells.nSelectedRows != 2:
        fail(f"rows 1 and {last} selected, the table counts {cells.nSelectedRows} selected rows")
    expect_cells(cells, lambda r, c: r in (1, last) and c >= 1, f"selecting rows 1 and {last}")
    for row, left in ((1, [last]), (last, [])):
        if not cells.removeRowSelection(row):
            fail(f"the table refused to deselect row {row}")
        expect_selection(cells, left, [], f"deselecting row {row}")


def try_columns(cells):
    for col in (0, COLUMNS):
        if cells.addColumnSelection(col):
            fail(f"the table took column {col} for selection")
        if cells.isColumnSelected(col):
            fail(f"column {col} says it is selected")
    last = COLUMNS - 1
    for col in (1, last):
        if not cells.addColumnSelection(col):
            fail(f"the table refused to select column {col}")
        if not cells.isColumnSelected(col):
            fail(f"column {col} does not say it is selected")
    if cells.isColumnSelected(2):
        fail("column 2 says it is selected with columns 1 and 3")
    # A row is selected when the whole of it is: with column 2 left out, none is.
    expect_selection(cells, [], [1, last], f"selecting columns 1 and {last}")
    expect_cells(cells, lambda r, c: r >= 1 and c in (1, last), f"selecting columns 1 and {last}")
    # Every column of moves is every row of moves, the first and the last among them.
    if not cells.addColumnSelection(2):
        fail("the table refused to select column 2")
    rows, columns = selected(cells)
    if columns != [1, 2, last] or rows != list(range(1, cells.nRows)):
        fail(f"after selecting every column of moves the table reports columns {columns} and"
             f" {len(rows)} rows ({rows[:2]} ... {rows[-2:]}) selected")
    if not cells.removeColumnSelection(2):
        fail("the table refused to deselect column 2")
    for col, left in ((1, [last]), (last, [])):
        if not cells.removeColumnSelection(col):
            fail(f"the table refused to deselect column {col}")
        if selected(cells)[1] != left:
            fail(f"after deselecting column {col} the table reports columns {selected(cells)[1]}")
    expect_selection(cells, [], [], "deselecting both columns")


def try_indexes(table, cells):
    """A cell in view is the table's child at its index, and its index gives back its row and
    column; a cell scrolled away is reached through the table but is no child (index -1)."""
    last_row, last_col = cells.nRows - 1, COLUMNS - 1
    for row, col in ((0, 0), (0, last_col), (last_row, 0), (1, 1), (1, last_col), (last_row, 1),
                     (last_row, last_col)):
        index = cells.getIndexAt(row, col)
        if row == last_row:
            if index != -1:
                fail(f"cell (row {row}, column {col}), scrolled away, has index {index}, not -1")
            continue
        child = table.getChildAtIndex(index) if index >= 0 else None
        if child is None or child.getIndexInParent() != index:
            fail(f"cell (row {row}, column {col}) has index {index}, which is no child of the table")
        # Qt's bridge answers the row and column of a title or a step number by its own rule
        # (no row for a title); a move's are the table's.
        if row == 0 or col == 0:
            continue
        if (cells.getRowAtIndex(index), cells.getColumnAtIndex(index)) != (row, col):
            fail(f"index {index} is row {cells.getRowAtIndex(index)}, column"
                 f" {cells.getColumnAtIndex(index)}, not row {row}, column {col}")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def try_extents(table, cells):
    tx, ty, tw, th = extents(table)
    corners = {}
    for row, col in ((0, 0), (0, COLUMNS - 1), (1, 0), (1, COLUMNS - 1)):
        cell = cells.getAccessibleAt(row, col)
        x, y, w, h = corners[row, col] = extents(cell)
        if w <= 0 or h <= 0 or x < tx or y < ty or x + w > tx + tw or y + h > ty + th:
            fail(f"cell (row {row}, column {col}) at {x, y, w, h} is not within the table at"
                 f" {tx, ty, tw, th}")
        if not cell.getState().contains(pyatspi.STATE_SHOWING):
            fail(f"cell (row {row}, column {col}) does not say it is showing")
        # A reader's pointer on the cell's middle finds that cell.
        found = table.queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2,
                                                           pyatspi.DESKTOP_COORDS)
        if found is None or found.getIndexInParent() != cells.getIndexAt(row, col):
            fail(f"the middle of cell (row {row}, column {col}) finds"
                 f" {None if found is None else found.getIndexInParent()}, not its index")
    # A pixel left of a move is its step number, and a pixel left of the corner is no cell.
    at = table.queryComponent()
    for (row, col), left_of in (((1, 1), cells.getIndexAt(1, 0)), ((1, 0), None), ((0, 0), None)):
        x, y, w, h = extents(cells.getAccessibleAt(row, col))
        found = at.getAccessibleAtPoint(x - 1, y + h // 2, pyatspi.DESKTOP_COORDS)
        index = None if found is None or found.getRole() == pyatspi.ROLE_TABLE else found.getIndexInParent()
        if index != left_of:
            fail(f"a pixel left of cell (row {row}, column {col}) finds {index}, not {left_of}")
    # Rows share their tops, columns their lefts, and the titles lie above the first move.
    (x00, y00, _, h00), (x03, y03, _, _) = corners[0, 0], corners[0, COLUMNS - 1]
    (x10, y10, _, _), (x13, y13, _, _) = corners[1, 0], corners[1, COLUMNS - 1]
    if y00 != y03 or y10 != y13 or x00 != x10 or x03 != x13 or y10 < y00 + h00 or x03 <= x00:
        fail(f"the corner cells are not in rows and columns: {corners}")
    for col in (0, COLUMNS - 1):
        last_row = cells.nRows - 1
        if cells.getAccessibleAt(last_row, col).getState().contains(pyatspi.STATE_SHOWING):
            fail(f"cell (row {last_row}, column {col}), scrolled away, says it is showing")


def edges(table, cells):
    # The titles, and moves enough that the first two and the last two are four rows.
    if cells.nColumns != COLUMNS or cells.nRows < 5:
        fail(f"the table has {cells.nRows} rows and {cells.nColumns} columns, not {COLUMNS}"
             f" columns and rows enough to try its edges")
    # From nothing selected: what was selected before is deselected row by row.
    for row in cells.getSelectedRows():
        if not cells.removeRowSelection(row):
            fail(f"the table refused to deselect row {row}")
    expect_selection(cells, [], [], "deselecting every selected row")
    try_rows(cells)
    try_columns(cells)
    try_indexes(table, cells)
    try_extents(table, cells)
    for row in (1, cells.nRows - 1):
        if not cells.addRowSelection(row):
            fail(f"the table refused to select row {row}")


def main():
    table = step_table(sys.argv[1])
    cells = table.queryTable()
    if sys.argv[2:] == ["--rows"]:
        print(cells.nRows)
        return
    if sys.argv[2:] == ["--edges"]:
        edges(table, cells)
    else:
        for row in (int(r) for r in sys.argv[2:]):
            if not cells.addRowSelection(row):
                fail(f"the table refused to select row {row}")
    print(" ".join(str(r) for r in cells.getSelectedRows()))


if __name__ == "__main__":
    main()
