"""Drives the running program by keyboard only, as a blind user would with Orca running, and
checks what Orca said: after each key, the lines it must speak, in order, each as it is or as a
regular expression (the walk itself is random). Waits for each line to appear in Orca's debug
file rather than for a fixed time, and names the step and what Orca said instead when it does
not come.

Usage: screen_reader.py <Orca's debug file> [--refusal]
With --refusal the walk is made too large for the memory the program may use, and the message
that refuses it must be spoken and dismissed by keyboard.
"""

import ast
import re
import subprocess
import sys
import time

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


def main():
    debug_file, refusal = sys.argv[1], "--refusal" in sys.argv[2:]
    orca = Listener(debug_file)
    E, P = Exact, Pattern

    # The main window: its buttons in their tab order, a run, and the table read by arrow keys.
    orca.expect("the main window is activated", [], [E("MainForm frame."), E("Run push button.")])
    orca.expect("Return runs, Tab goes to Open", ["Return", "Tab"], [E("Open push button.")])
    orca.expect("Tab", ["Tab"], [E("Save push button.")])
    orca.expect("Tab", ["Tab"], [E("Config push button.")])
    orca.expect("Tab into the table", ["Tab"],
                [E("Step table."), E("table with 10000 rows 4 columns.")])
    orca.expect("Down reads the next row", ["Down"],
                [E("2."), P(DIRECTION + r"\."), P(NUMBER + r"\."), P(NUMBER + r"\.")])
    orca.expect("Right reads the next cell with its column's title", ["Right"],
                [P(r"X column header " + NUMBER + r"\.")])
    orca.expect("Right", ["Right"], [P(r"Y column header " + NUMBER + r"\.")])
    orca.expect("Left twice", ["Left", "Left"], [P(r"Dir column header " + DIRECTION + r"\.")])
    orca.expect("Tab leaves the table", ["Tab"], [E("Run push button.")])

    # The dialog: every control as Tab reaches it, a spinner stepped by the arrow keys, the check
    # box and the choices with their state.
    orca.expect("Tab", ["Tab"], [E("Open push button.")])
    orca.expect("Tab", ["Tab"], [E("Save push button.")])
    orca.expect("Tab", ["Tab"], [E("Config push button.")])
    orca.expect("Return on Config opens the dialog", ["Return"],
                [E("Configuration dialog."), E("Set push button.")])
    orca.expect("Tab to Steps", ["Tab"], [E("Run Steps panel."), E("Steps 1000 spin button.")])
    orca.expect("Up steps it", ["Up"], [E("1,010")])
    orca.expect("Down steps it back", ["Down"], [E("1,000")])
    if refusal:
        press(["ctrl+a", "type:10000"])
    orca.expect("Tab to Factor", ["Tab"], [E("Factor 50 spin button.")])
    if refusal:
        press(["ctrl+a", "type:10000"])
    orca.expect("Tab to Step Size", ["Tab"], [E("Step Size 2 spin button.")])
    orca.expect("Tab to Random", ["Tab"], [E("Random check box not checked.")])
    orca.expect("Space checks it", ["space"], [E("checked")])
    orca.expect("Tab to the coordinate system", ["Tab"],
                [E("Coordinate System panel."), E("Cartesian."), E("selected radio button")])
    orca.expect("Tab to the dimension, at its choice", ["Tab"],
                [E("Dimension panel."), E("2D."), E("selected radio button")])
    orca.expect("Right chooses 3D", ["Right"], [E("3D."), E("selected radio button")])
    orca.expect("Left chooses 2D again", ["Left"], [E("2D."), E("selected radio button")])
    orca.expect("Tab to the range", ["Tab"],
                [E("Range panel."), E("X minimum -500 spin button.")])
    orca.expect("Escape hides the dialog", ["Escape"],
                [E("MainForm frame."), E("Config push button.")])

    if refusal:
        orca.expect("Tab", ["Tab"], [E("Step table.")])
        orca.expect("Tab", ["Tab"], [E("Run push button.")])
        orca.expect("Return runs 100,000,000 points", ["Return"],
                    [P(r"alert .*"),
                     P(r"The walk needs [0-9.]+ GB of memory for its path, more than is free\."),
                     E("OK push button.")])
        orca.expect("Return dismisses the message", ["Return"],
                    [E("MainForm frame."), E("Run push button.")])
    print("ok")


if __name__ == "__main__":
    main()
