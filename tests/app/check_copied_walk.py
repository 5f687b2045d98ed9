"""Reads a copy of the whole step table from standard input and checks it is the table as shown
after a run with the dialog's initial values: as many lines as the table has rows, the titles,
then each row of moves holding its step number, a direction and the point that move reached from
the one before, cells separated by tabs and rows by line ends.

Usage: check_copied_walk.py <step size> <the table's rows, titles included> < copied.txt
"""

import sys

from read_through_atspi import check_rows, fail


def main():
    text = sys.stdin.read()
    lines = text.split("\n")
    rows_in_table = int(sys.argv[2])
    if len(lines) != rows_in_table:
        fail(f"the copy has {len(lines)} lines, not the titles and {rows_in_table - 1} rows")
    rows = [line.split("\t") for line in lines]
    for number, cells in enumerate(rows):
        if len(cells) != 4:
            fail(f"line {number + 1} of the copy has {len(cells)} cells: {lines[number]!r}")
    check_rows(rows, int(sys.argv[1]))
    print(f"ok: {len(lines)} lines, first {lines[0]!r}, {lines[1]!r}, last {lines[-1]!r}")


if __name__ == "__main__":
    main()
