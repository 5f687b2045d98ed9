"""Drives the program on a Wayland compositor through AT-SPI (nothing else reaches a Wayland
window from outside) and checks the compositor's screenshots: after "Config" and then "Run", and
after a second "Run", the plot's black frame runs the whole height of the plot, which Qt reports
to screen readers, times the compositor's scale, and the dialog is still above the plot: at
least half of its area shows there in its button-face grey, which the plot itself never has. A
plot left partly unrepainted shows a shorter frame; a main window raised over its dialog shows
no grey.

Usage: wayland_plot.py <application name> <scale> <folder for the screenshots>
"""

import glob
import os
import subprocess
import sys
import time

import read_through_atspi as atspi
import pyatspi

TIMEOUT = 20.0


def screenshot(folder):
    """A PNG of the whole output, through weston's screenshooter (weston runs with --debug)."""
    for old in glob.glob(os.path.join(folder, "wayland-screenshot-*.png")):
        os.remove(old)
    subprocess.run(["timeout", "20", "weston-screenshooter"], cwd=folder, check=True)
    return glob.glob(os.path.join(folder, "wayland-screenshot-*.png"))[0]


def gray(path):
    """The picture as rows of 8-bit gray levels."""
    data = subprocess.run(["convert", path, "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                          check=True, capture_output=True).stdout
    fields, offset = [], 0
    while len(fields) < 4:  # P5, width, height, maximum
        while data[offset:offset + 1].isspace():
            offset += 1
        end = offset
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[offset:end])
        offset = end
    offset += 1
    width, height = int(fields[1]), int(fields[2])
    return [data[offset + y * width:offset + (y + 1) * width] for y in range(height)]


def longest_dark_column(rows, columns):
    """The longest vertical run of black pixels in these columns: (length, column, last row)."""
    best = (0, -1, -1)
    for x in columns:
        run = 0
        for y, row in enumerate(rows):
            run = run + 1 if row[x] < 40 else 0
            if run > best[0]:
                best = (run, x, y)
    return best


def grey_in(rows, left, top, width, height):
    """How many pixels of the rectangle have the windows' button-face grey."""
    return sum(1 for row in rows[top:top + height] for value in row[left:left + width]
               if 225 <= value <= 245)


def check_shot(what, folder, plot_size, dialog_area):
    plot_width, plot_height = plot_size
    deadline = time.monotonic() + TIMEOUT
    while True:
        shot = screenshot(folder)
        rows = gray(shot)
        length, column, last = longest_dark_column(rows, range(0, 80))
        grey = grey_in(rows, column, last - length + 1, plot_width, length)
        if length >= plot_height - 1 and grey >= dialog_area // 2:
            os.replace(shot, os.path.join(folder, what.replace(" ", "-") + ".png"))
            print(f"{what}: the plot's frame runs {length} pixels down column {column}, "
                  f"to row {last}; the plot is {plot_height} high; {grey} pixels of the "
                  f"dialog's {dialog_area} show above it")
            return
        if time.monotonic() > deadline:
            kept = os.path.join(folder, what.replace(" ", "-") + "-failed.png")
            os.replace(shot, kept)
            atspi.fail(f"{what}: the plot's frame runs {length} of {plot_height} pixels "
                       f"(column {column}, ending at row {last}), and {grey} pixels of the "
                       f"dialog's {dialog_area} show above the plot; see {kept}")
        time.sleep(0.5)


def main():
    name, scale, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    app = atspi.wait_for(f'the application "{name}"', lambda: atspi.application(name))
    main_window = atspi.wait_for('the window "MainForm"', lambda: atspi.window(app, "MainForm"))
    buttons = {caption: atspi.wait_for(f'the button "{caption}"',
                                       lambda: atspi.find(main_window, caption,
                                                          {pyatspi.ROLE_PUSH_BUTTON}))
               for caption in ("Config", "Run")}
    table = atspi.wait_for('the table "Step table"',
                           lambda: atspi.find(main_window, "Step table", {pyatspi.ROLE_TABLE}))
    plot = atspi.wait_for('the plot "Walk plot"',
                          lambda: atspi.find(main_window, "Walk plot", {pyatspi.ROLE_IMAGE}))
    plot_size = tuple(side * scale for side in plot.queryComponent().getSize())

    atspi.do_action(buttons["Config"], "Press")
    dialog = atspi.wait_for('the window "Configuration"',
                            lambda: atspi.window(app, "Configuration"))
    dialog_width, dialog_height = dialog.queryComponent().getSize()
    dialog_area = dialog_width * dialog_height * scale * scale
    for run in ("the first run after Config", "a second run"):
        atspi.do_action(buttons["Run"], "Press")
        atspi.wait_for(f"row 1 of the table after {run}", lambda: atspi.row(table, 1)[0] == "1")
        check_shot(run, folder, plot_size, dialog_area)
    print("ok")


if __name__ == "__main__":
    main()
