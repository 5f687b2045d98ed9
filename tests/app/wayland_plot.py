"""Drives the program through AT-SPI (nothing else reaches a Wayland window from outside) and
compares its plot, pixel by pixel, with a reference drawn by the same program on X11 at the same
plot size and scale.

  wayland_plot.py size <app> <scale> <out>
      The plot's size in logical pixels, written to <out> as "width height".
  wayland_plot.py reference <app> <scale> <size file> <out.pgm>
      On X11 without a window manager: sizes the main window so that its plot has that size,
      runs the walk, and writes the plot, cut from a screenshot of the X screen.
  wayland_plot.py check <app> <scale> <reference.pgm> <folder> run-first|config-first
      On Wayland: "run-first" runs, then opens the dialog and runs again; "config-first" opens
      the dialog before the first run and runs twice. After each run the compositor's screenshot
      must show exactly the reference plot, but where the dialog covers it, and the dialog must
      still be above the plot.

The plot is found on a screenshot by its black frame, whose left column runs the plot's whole
height; a plot left partly unrepainted shows a shorter frame or stale pixels. At scale 2 the
reference is in whole 2 x 2 blocks of pure black and white, so matching it means crisp lines.
"""

import glob
import os
import subprocess
import sys
import time

import read_through_atspi as atspi
import pyatspi

TIMEOUT = 60.0
# The compositor's output, in logical pixels, as wayland.sh starts it.
OUTPUT = (1280, 800)
TABLE_WIDTH = 320
# The windows' button-face grey, which the plot never has.
GREY = range(225, 246)


def grab(path):
    """A PNG of the whole screen: weston's screenshooter on Wayland, import on X11."""
    if os.environ.get("WAYLAND_DISPLAY"):
        folder = os.path.dirname(path) or "."
        for old in glob.glob(os.path.join(folder, "wayland-screenshot-*.png")):
            os.remove(old)
        subprocess.run(["timeout", "60", "weston-screenshooter"], cwd=folder, check=True)
        os.replace(glob.glob(os.path.join(folder, "wayland-screenshot-*.png"))[0], path)
    else:
        subprocess.run(["import", "-window", "root", path], check=True)
    return path


def gray(path):
    """The picture as (width, height, rows of 8-bit gray levels)."""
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
    return width, height, [data[offset + y * width:offset + (y + 1) * width] for y in range(height)]


def write_pgm(path, rows):
    with open(path, "wb") as out:
        out.write(b"P5\n%d %d\n255\n" % (len(rows[0]), len(rows)))
        out.write(b"".join(rows))


def plot_origin(rows, plot_height):
    """The top left corner of the plot: the top of the leftmost black column, within the left
    80 columns, that runs the plot's whole height. None if there is none."""
    for x in range(min(80, len(rows[0]))):
        run = 0
        for y, row in enumerate(rows):
            run = run + 1 if row[x] < 40 else 0
            if run >= plot_height:
                return x, y - run + 1
    return None


def longest_dark_run(rows):
    best = 0
    for x in range(min(80, len(rows[0]))):
        run = 0
        for row in rows:
            run = run + 1 if row[x] < 40 else 0
            best = max(best, run)
    return best


def cut(rows, origin, size):
    (x, y), (width, height) = origin, size
    return [row[x:x + width] for row in rows[y:y + height]]


def grey_box(plot):
    """The bounding box (left, top, right, bottom) of the grey in the plot: where the dialog
    lies over it, widened a little for its border and shadow. None without grey."""
    left = top = right = bottom = None
    for y, row in enumerate(plot):
        xs = [x for x, value in enumerate(row) if value in GREY]
        if xs:
            top = y if top is None else top
            bottom = y
            left = xs[0] if left is None else min(left, xs[0])
            right = xs[-1] if right is None else max(right, xs[-1])
    if top is None:
        return None
    margin = 16
    return left - margin, top - margin, right + margin, bottom + margin


def differences(plot, reference, box):
    """The pixels that differ from the reference outside the box: (count, first (x, y))."""
    count, first = 0, None
    for y, (row, expected) in enumerate(zip(plot, reference)):
        if row == expected:
            continue
        for x, (value, wanted) in enumerate(zip(row, expected)):
            covered = box is not None and box[0] <= x <= box[2] and box[1] <= y <= box[3]
            if value != wanted and not covered:
                count += 1
                first = first or (x, y)
    return count, first


def table_file(reference_file):
    return reference_file.replace(".pgm", "-table.pgm")


def table_rect(origin, size, scale):
    """The step table's place: right of the plot, 320 logical pixels wide, as tall as the plot."""
    x, y = origin
    return (x + size[0] * scale, y), (TABLE_WIDTH * scale, size[1] * scale)


def plot_size(main_window):
    """The plot's size in logical pixels, as Qt tells screen readers."""
    plot = atspi.wait_for('the plot "Walk plot"',
                          lambda: atspi.find(main_window, "Walk plot", {pyatspi.ROLE_IMAGE}))
    return tuple(plot.queryComponent().getSize())


class Program:
    """The program's main window and the controls the checks press and read."""

    def __init__(self, name):
        self.app = atspi.wait_for(f'the application "{name}"', lambda: atspi.application(name))
        self.main_window = atspi.wait_for('the window "MainForm"',
                                          lambda: atspi.window(self.app, "MainForm"))
        self.buttons = {caption: atspi.wait_for(
            f'the button "{caption}"',
            lambda: atspi.find(self.main_window, caption, {pyatspi.ROLE_PUSH_BUTTON}))
            for caption in ("Config", "Run")}
        self.table = atspi.wait_for(
            'the table "Step table"',
            lambda: atspi.find(self.main_window, "Step table", {pyatspi.ROLE_TABLE}))

    def run(self, what):
        atspi.do_action(self.buttons["Run"], "Press")
        atspi.wait_for(f"row 1 of the table after {what}", lambda: atspi.row(self.table, 1)[0] == "1")

    def config(self):
        atspi.do_action(self.buttons["Config"], "Press")
        atspi.wait_for('the window "Configuration"', lambda: atspi.window(self.app, "Configuration"))


def size(name, scale, out):
    program = Program(name)
    # Maximized, it fills the output but for the title bar and borders Qt draws around it; at its
    # designed size it would be 1128 x 750 less those.
    window = tuple(program.main_window.queryComponent().getSize())
    if window[0] < OUTPUT[0] - 16 or window[1] < OUTPUT[1] - 48:
        atspi.fail(f"the main window is drawn {window[0]} x {window[1]}: not maximized on the "
                   f"{OUTPUT[0]} x {OUTPUT[1]} output")
    print(f"the main window starts maximized: drawn {window[0]} x {window[1]} on the "
          f"{OUTPUT[0]} x {OUTPUT[1]} output")
    width, height = plot_size(program.main_window)
    with open(out, "w") as file:
        file.write(f"{width} {height}\n")


def reference(name, scale, size_file, out):
    with open(size_file) as file:
        wanted = tuple(int(side) for side in file.read().split())
    program = Program(name)
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^MainForm$"],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    # At the screen's corner the plot is the black frame nearest the left edge.
    subprocess.run(["xdotool", "windowmove", window, "0", "0"], check=True)
    plot = atspi.find(program.main_window, "Walk plot", {pyatspi.ROLE_IMAGE})
    have = plot.queryComponent().getSize()
    client = program.main_window.queryComponent().getSize()
    subprocess.run(["xdotool", "windowsize", window,
                    str((client[0] + wanted[0] - have[0]) * scale),
                    str((client[1] + wanted[1] - have[1]) * scale)], check=True)
    atspi.wait_for(f"a plot of {wanted[0]} x {wanted[1]} on X11",
                   lambda: tuple(plot.queryComponent().getSize()) == wanted)
    program.run("the reference run")
    height = wanted[1] * scale
    deadline = time.monotonic() + TIMEOUT
    while True:
        _, _, rows = gray(grab(out + ".png"))
        origin = plot_origin(rows, height)
        if origin is not None:
            break
        if time.monotonic() > deadline:
            atspi.fail(f"the reference plot shows no frame of {height} pixels")
        time.sleep(0.3)
    plot_rows = cut(rows, origin, (wanted[0] * scale, height))
    values = set(b"".join(plot_rows))
    if not values <= {0, 255}:
        atspi.fail(f"the reference plot holds grey levels {sorted(values - {0, 255})[:8]}")
    write_pgm(out, plot_rows)
    write_pgm(table_file(out), cut(rows, *table_rect(origin, wanted, scale)))
    os.remove(out + ".png")
    print(f"reference: {wanted[0]} x {wanted[1]} logical pixels at scale {scale}, drawn on X11")


def rows_outside(rows, band):
    """The rows above and below a band of rows (top, bottom); all of them without a band."""
    if band is None:
        return rows
    return rows[:max(band[0], 0)] + rows[band[1] + 1:]


def check_shot(what, scale, folder, reference_rows, reference_table, dialog_shown):
    width, height = len(reference_rows[0]), len(reference_rows)
    name = what.replace(" ", "-")
    deadline = time.monotonic() + TIMEOUT
    while True:
        shot = grab(os.path.join(folder, name + ".png"))
        _, _, rows = gray(shot)
        origin = plot_origin(rows, height)
        if origin is not None:
            plot = cut(rows, origin, (width, height))
            box = grey_box(plot)
            count, first = differences(plot, reference_rows, box)
            covered = 0 if box is None else (
                (min(box[2], width - 1) - max(box[0], 0) + 1) *
                (min(box[3], height - 1) - max(box[1], 0) + 1))
            dialog_ok = (box is not None and covered >= width * height // 20) if dialog_shown \
                else box is None
            # The table is compared above and below the dialog: its header cells are grey too.
            band = None if box is None else (box[1], box[3])
            table = cut(rows, *table_rect(origin, (width // scale, height // scale), scale))
            table_seen = rows_outside(table, band)
            table_same = table_seen == rows_outside(reference_table, band)
            if count == 0 and dialog_ok and table_same:
                compared = width * height - covered
                print(f"{what}: {compared} of the plot's {width * height} pixels compared, all "
                      f"equal to the reference; " +
                      (f"the dialog covers the other {covered}" if dialog_shown else
                       "no dialog over the plot") +
                      f"; the table's {len(table_seen)} of {len(table)} rows of pixels outside "
                      f"the dialog equal too")
                return
        if time.monotonic() > deadline:
            failed = os.path.join(folder, name + "-failed.png")
            os.replace(shot, failed)
            if origin is None:
                atspi.fail(f"{what}: the plot's frame runs only {longest_dark_run(rows)} of its "
                           f"{height} pixels; see {failed}")
            atspi.fail(f"{what}: {count} pixels of the plot differ from the reference, the "
                       f"first at {first} from its corner {origin}; the dialog "
                       f"{'covers ' + str(box) if box else 'is not over the plot'}; the table "
                       f"{'is' if table_same else 'is not'} as in the reference; see {failed}")
        time.sleep(0.5)


def check(name, scale, reference_file, folder, order):
    _, _, reference_rows = gray(reference_file)
    _, _, table = gray(table_file(reference_file))
    program = Program(name)
    if order == "run-first":
        program.run("the first run")
        check_shot("the first run", scale, folder, reference_rows, table, dialog_shown=False)
        program.config()
        program.run("a run after Config")
        check_shot("a run after Config", scale, folder, reference_rows, table, dialog_shown=True)
    else:
        program.config()
        program.run("the first run after Config")
        check_shot("the first run after Config", scale, folder, reference_rows, table, dialog_shown=True)
        program.run("a second run")
        check_shot("a second run", scale, folder, reference_rows, table, dialog_shown=True)


def main():
    command, name, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if command == "size":
        size(name, scale, sys.argv[4])
    elif command == "reference":
        reference(name, scale, sys.argv[4], sys.argv[5])
    else:
        check(name, scale, sys.argv[4], sys.argv[5], sys.argv[6])


if __name__ == "__main__":
    main()
