"""Drives the running program by keyboard only, as a blind user would with Orca running, and
checks what Orca said: after each key, the lines it must speak, in order, each as it is or as a
regular expression (the walk itself is random). Waits for each line to appear in Orca's debug
file rather than for a fixed time, and names the step and what Orca said instead when it does
not come.

Orca's words change between its versions; the lines are those of the version that runs, as
`orca --version` reports it (Orca 43 is Debian 12's, Orca 48 Debian 13's).

The step table is spoken with as many rows as the program tells a reader over AT-SPI.

Usage: screen_reader.py <application name> <Orca's debug file> [--refusal]
With --refusal the walk is made too large for the memory the program may use, and the message
that refuses it must be spoken and dismissed by keyboard.
"""

import ast
import bisect
import re
import subprocess
import sys
import time

from read_through_atspi import step_table

TIMEOUT = 60.0
POLL = 0.1
SPOKEN = re.compile(r"SPEECH OUTPUT: ('(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\")")
DIRECTION = r"(Left|Right|Up|Down)"
NUMBER = r"-?\d+"


class Exact(str):
    def matches(self, line):
        return line == self


class Pattern(str):
    def matches(self, line):
        return re.fullmatch(self, line) is not None


def spoken_lines(debug_file):
    with open(debug_file, encoding="utf-8", errors="replace") as debug:
        return [ast.literal_eval(m.group(1)) for m in SPOKEN.finditer(debug.read())]


def press(keys):
    for key in keys:
        if key.startswith("type:"):
            subprocess.run(["xdotool", "type", "--delay", "50", "--", key[5:]], check=True)
        else:
            subprocess.run(["xdotool", "key", key], check=True)


class Listener:
    def __init__(self, debug_file):
        self.debug_file = debug_file
        self.heard = 0  # lines already matched or passed over

    def expect(self, what, keys, lines):
        """Presses the keys, then waits until Orca has said every line, in this order, after
        what it said before."""
        press(keys)
        deadline = time.monotonic() + TIMEOUT
        while True:
            said = spoken_lines(self.debug_file)
            position, missing = self.heard, None
            for line in lines:
                found = next((i for i in range(position, len(said)) if line.matches(said[i])),
                             None)
                if found is None:
                    missing = line
                    break
                position = found + 1
            if missing is None:
                print(f"{what}: " + " | ".join(said[self.heard:position]))
                self.heard = position
                return
            if time.monotonic() > deadline:
                since = " | ".join(said[self.heard:]) or "nothing"
                print(f"FAIL: {what}: Orca did not say {missing!r} within {TIMEOUT:.0f} s; "
                      f"it said: {since}", file=sys.stderr)
                sys.exit(1)
            time.sleep(POLL)


def orca_version():
    """The major version of the Orca that runs: Orca 43 prints "43.1", Orca 48 "Orca version
    48.1, AT-SPI2 version: 2.56.2"."""
    said = subprocess.run(["/usr/bin/orca", "--version"], capture_output=True, text=True,
                          check=True).stdout
    found = re.search(r"(\d+)\.\d+", said)
    if found is None:
        print(f"FAIL: Orca gave no version: {said!r}", file=sys.stderr)
        sys.exit(1)
    return int(found.group(1))


class Orca43:
    """What Orca 43 says of each kind of control, line by line."""

    @staticmethod
    def key(name):
        return []

    @staticmethod
    def window(name, role):
        return [Exact(f"{name} {role}.")]

    @staticmethod
    def back_from_alert(name, role):
        """The window the focus comes back to as an alert closes."""
        return [Exact(f"{name} {role}.")]

    @staticmethod
    def button(name):
        return [Exact(f"{name} push button.")]

    @staticmethod
    def table(name, rows, columns, description):
        return [Exact(f"{name}."), Exact(f"table with {rows} rows {columns} columns.")]

    @staticmethod
    def next_row(number):
        """Down in the table: the new row's number, its direction and its point."""
        return [Exact(f"{number}."), Pattern(DIRECTION + r"\."), Pattern(NUMBER + r"\."),
                Pattern(NUMBER + r"\.")]

    @staticmethod
    def spin_button(name, value, panel=None, description=None):
        panels = [Exact(f"{panel} panel.")] if panel else []
        return panels + [Exact(f"{name} {value} spin button.")]

    @staticmethod
    def radio_button(name, group, panel=False):
        panels = [Exact(f"{group} panel.")] if panel else []
        return panels + [Exact(f"{name}."), Exact("selected radio button")]


class Orca48(Orca43):
    """Orca 48 speaks a role without "push" and after the value, a window's name and role without
    a full stop, a control's description after it, a panel it enters twice, and echoes each key
    that is not a letter."""

    @staticmethod
    def key(name):
        return [Exact(name)]

    @staticmethod
    def window(name, role):
        return [Exact(f"{name} {role}")]

    @staticmethod
    def back_from_alert(name, role):
        """Only its name, as it speaks the window the focus comes back to from an alert."""
        return [Exact(name)]

    @staticmethod
    def button(name):
        return [Exact(f"{name} button.")]

    @staticmethod
    def table(name, rows, columns, description):
        return [Exact(f"{name}."), Exact(f"table with {rows} rows {columns} columns {description}")]

    @staticmethod
    def next_row(number):
        """Cells in the row that are not selected, X and Y, say so: Down selects the new Dir."""
        return [Exact(f"{number}."), Pattern(DIRECTION + r"\."), Pattern(NUMBER + r"\."),
                Pattern(r"not selected " + NUMBER + r"\."), Exact("not selected")]

    @staticmethod
    def spin_button(name, value, panel=None, description=None):
        panels = [Exact(f"{panel} panel"), Exact(f"{panel} panel")] if panel else []
        described = [Exact(description)] if description else []
        return panels + [Exact(f"{name} spin button {value}.")] + described

    @staticmethod
    def radio_button(name, group, panel=False):
        panels = [Exact(f"{group} panel")] if panel else []
        return panels + [Exact(f"{group}."), Exact(f"{name} selected radio button.")]


# By the first version each applies to.
WORDS = {43: Orca43, 48: Orca48}


def words_of(version):
    known = sorted(WORDS)
    place = bisect.bisect_right(known, version)
    if place == 0:
        print(f"FAIL: Orca {version} is older than any whose words are known here",
              file=sys.stderr)
        sys.exit(1)
    return WORDS[known[place - 1]]


def main():
    application, debug_file, refusal = sys.argv[1], sys.argv[2], "--refusal" in sys.argv[3:]
    table_rows = step_table(application).queryTable().nRows
    version = orca_version()
    w = words_of(version)
    print(f"Orca {version}")
    orca = Listener(debug_file)
    E, P = Exact, Pattern
    steps = "Run Steps: Steps times Factor is the number of points."

    # The main window: its buttons in their tab order, a run, and the table read by arrow keys.
    orca.expect("the main window is activated", [],
                w.window("MainForm", "frame") + w.button("Run"))
    orca.expect("Return runs, Tab goes to Open", ["Return", "Tab"],
                w.key("return") + w.key("tab") + w.button("Open"))
    orca.expect("Tab", ["Tab"], w.key("tab") + w.button("Save"))
    orca.expect("Tab", ["Tab"], w.key("tab") + w.button("Config"))
    orca.expect("Tab into the table", ["Tab"],
                w.key("tab") + w.table("Step table", table_rows, 4,
                                       "One row per move of the last walk: its number, its "
                                       "direction and the point it reached."))
    orca.expect("Down reads the next row", ["Down"], w.next_row(2))
    orca.expect("Right reads the next cell with its column's title", ["Right"],
                [P(r"X column header " + NUMBER + r"\.")])
    orca.expect("Right", ["Right"], [P(r"Y column header " + NUMBER + r"\.")])
    orca.expect("Left twice", ["Left", "Left"], [P(r"Dir column header " + DIRECTION + r"\.")])
    orca.expect("Tab leaves the table", ["Tab"], w.key("tab") + w.button("Run"))

    # The dialog: every control as Tab reaches it, a spinner stepped by the arrow keys, the check
    # box and the choices with their state.
    orca.expect("Tab", ["Tab"], w.key("tab") + w.button("Open"))
    orca.expect("Tab", ["Tab"], w.key("tab") + w.button("Save"))
    orca.expect("Tab", ["Tab"], w.key("tab") + w.button("Config"))
    orca.expect("Return on Config opens the dialog", ["Return"],
                w.key("return") + w.window("Configuration", "dialog") + w.button("Set"))
    orca.expect("Tab to Steps", ["Tab"],
                w.key("tab") + w.spin_button("Steps", "1000", panel="Run Steps",
                                             description=steps))
    orca.expect("Up steps it", ["Up"], [E("1,010")])
    orca.expect("Down steps it back", ["Down"], [E("1,000")])
    if refusal:
        press(["ctrl+a", "type:10000"])
    orca.expect("Tab to Factor", ["Tab"],
                w.key("tab") + w.spin_button("Factor", "50", description=steps))
    if refusal:
        press(["ctrl+a", "type:10000"])
    orca.expect("Tab to Step Size", ["Tab"],
                w.key("tab") + w.spin_button("Step Size", "2",
                                             description="Run Steps: the length of one move, "
                                             "in pixels."))
    orca.expect("Tab to Random", ["Tab"], w.key("tab") + [E("Random check box not checked.")])
    orca.expect("Space checks it", ["space"], w.key("space") + [E("checked")])
    orca.expect("Tab to the coordinate system", ["Tab"],
                w.key("tab") + w.radio_button("Cartesian", "Coordinate System", panel=True))
    orca.expect("Tab to the dimension, at its choice", ["Tab"],
                w.key("tab") + w.radio_button("2D", "Dimension", panel=True))
    orca.expect("Right chooses 3D", ["Right"], w.radio_button("3D", "Dimension"))
    orca.expect("Left chooses 2D again", ["Left"], w.radio_button("2D", "Dimension"))
    orca.expect("Tab to the range", ["Tab"],
                w.key("tab") + w.spin_button("X minimum", "-500", panel="Range",
                                             description="Range: the smallest x."))
    orca.expect("Escape hides the dialog", ["Escape"],
                w.window("MainForm", "frame") + w.key("escape") + w.button("Config"))

    if refusal:
        orca.expect("Tab", ["Tab"], w.key("tab") + [E("Step table.")])
        orca.expect("Tab", ["Tab"], w.key("tab") + w.button("Run"))
        # The message comes up while Orca still handles the key: it may echo Return before the
        # message or after it.
        orca.expect("Return runs 100,000,000 points", ["Return"],
                    [P(r"alert .*"),
                     P(r"The walk needs [0-9.]+ GB of memory for its path, more than is free\."),
                     ] + w.button("OK"))
        orca.expect("Return dismisses the message", ["Return"],
                    w.key("return") + w.back_from_alert("MainForm", "frame") + w.button("Run"))
    print("ok")


if __name__ == "__main__":
    main()
