"""Selects rows of the step table through AT-SPI's table interface, as a screen reader does, and
reads back what the program says is selected.

Usage: select_through_atspi.py <application name> <row> [<row> ...]
Prints the selected rows as the table reports them, one line, separated by spaces.
"""

import sys

import pyatspi

from read_through_atspi import application, fail, find, wait_for, window


def main():
    app = wait_for(f'the application "{sys.argv[1]}" on the accessibility bus',
                   lambda: application(sys.argv[1]))
    main_window = wait_for('the window "MainForm"', lambda: window(app, "MainForm"))
    table = wait_for('the table "Step table"',
                     lambda: find(main_window, "Step table", {pyatspi.ROLE_TABLE}))
    cells = table.queryTable()
    for row in (int(r) for r in sys.argv[2:]):
        if not cells.addRowSelection(row):
            fail(f"the table refused to select row {row}")
    print(" ".join(str(r) for r in cells.getSelectedRows()))


if __name__ == "__main__":
    main()
