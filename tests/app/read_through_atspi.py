"""Drives the running program through AT-SPI only, as a screen reader would.

Finds "Run" and "Config" by name, presses "Run" through its action, reads rows 0 to 3 of the
step table, presses "Config" and reads "Total", then steps the "Steps" spinner through its
action and reads "Total" again. Prints what it read; exits non-zero on the first thing that is
not as it should be.

Usage: read_through_atspi.py <application name>
"""

import sys
import time

import pyatspi

TIMEOUT = 60.0
POLL = 0.1
DIRECTIONS = {"Left", "Right", "Up", "Down"}
EDIT_ROLES = {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT}
# A box with a spinner is a spin button with the box's text; the spinner's arrows beside it are
# a spin button of the same name without text.
BOX_ROLES = EDIT_ROLES | {pyatspi.ROLE_SPIN_BUTTON}


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    """Polls probe() until it gives something true; the accessibility tree fills in while the
    program starts, and a press reaches the program a moment after it is asked for."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            found = probe()
        except Exception:  # an object went away while it was looked at; look again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"timed out after {TIMEOUT:.0f} s waiting for {what}")
        time.sleep(POLL)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def has_text(node):
    return "Text" in pyatspi.listInterfaces(node)


def find(root, name, roles, with_text=False):
    """The first control below root with this name and one of these roles, and a text if asked
    for. Tables are not entered: there is no control in one."""
    pending = [root]
    while pending:
        node = pending.pop(0)
        if node is None:
            continue
        if node.name == name and node.getRole() in roles and (not with_text or has_text(node)):
            return node
        if node.getRole() != pyatspi.ROLE_TABLE:
            pending.extend(children(node))
    return None


def walk_whole(root, table):
    """Visits every object below root, depth first, as a screen reader searching a window for
    its focus does (Orca 48 as the main window comes back from the dialog), and checks that each
    child of the table names the table as its parent, at the index it was reached by. Returns
    how many objects it met, stopping past 1,000."""
    met = 0
    pending = [root]
    while pending and met <= 1000:
        node = pending.pop()
        met += 1
        for i, child in enumerate(children(node)):
            if child is None:
                continue
            if node == table and (child.parent != table or child.getIndexInParent() != i):
                fail(f"child {i} of the table, {child.name!r}, has parent {child.parent!r} "
                     f"and index {child.getIndexInParent()}")
            pending.append(child)
    return met


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in children(desktop) if app is not None and app.name == name), None)


def window(app, title):
    return next((w for w in children(app) if w is not None and w.name == title), None)


def step_table(name):
    """The step table of the running program called name, once the accessibility bus has it."""
    app = wait_for(f'the application "{name}" on the accessibility bus', lambda: application(name))
    main_window = wait_for('the window "MainForm"', lambda: window(app, "MainForm"))
    return wait_for('the table "Step table"',
                    lambda: find(main_window, "Step table", {pyatspi.ROLE_TABLE}))


def do_action(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, action_name in enumerate(names):
        if action_name.lower() == wanted.lower():
            action.doAction(i)
            return
    fail(f'"{node.name}" has no action "{wanted}", only {names}')


def row(table, index):
    cells = table.queryTable()
    return [cells.getAccessibleAt(index, col).name for col in range(cells.nColumns)]


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def check_rows(rows, step_size):
    if rows[0] != ["Step", "Dir", "X", "Y"]:
        fail(f"row 0 is {rows[0]}, not the titles")
    x, y = 0, 0
    for number, (step, direction, to_x, to_y) in enumerate(rows[1:], start=1):
        if step != str(number) or direction not in DIRECTIONS:
            fail(f"row {number} is {rows[number]}")
        dx, dy = int(to_x) - x, int(to_y) - y
        expected = {"Left": (-step_size, 0), "Right": (step_size, 0),
                    "Up": (0, step_size), "Down": (0, -step_size)}[direction]
        if (dx, dy) != expected:
            fail(f"row {number} moves {dx}, {dy} for {direction}")
        x, y = int(to_x), int(to_y)


def main():
    app = wait_for(f'the application "{sys.argv[1]}" on the accessibility bus',
                   lambda: application(sys.argv[1]))
    main_window = wait_for('the window "MainForm"', lambda: window(app, "MainForm"))
    run = wait_for('the button "Run"', lambda: find(main_window, "Run", {pyatspi.ROLE_PUSH_BUTTON}))
    config = wait_for('the button "Config"',
                      lambda: find(main_window, "Config", {pyatspi.ROLE_PUSH_BUTTON}))
    table = wait_for('the table "Step table"',
                     lambda: find(main_window, "Step table", {pyatspi.ROLE_TABLE}))
    shape = table.queryTable()
    print(f'found "{run.name}" and "{config.name}"; "{table.name}" has '
          f"{shape.nRows} rows of {shape.nColumns} cells")

    do_action(run, "Press")
    wait_for("row 1 of the table after Run", lambda: row(table, 1)[0] == "1")
    rows = [row(table, i) for i in range(4)]
    for i, cells in enumerate(rows):
        print(f"table row {i}: {' | '.join(cells)}")
    check_rows(rows, step_size=2)

    # One call over the bus for each object: the controls and the cells in view are some
    # hundreds, the cells of a run 40,000, every one still read through the table.
    met = walk_whole(main_window, table)
    if met > 1000:
        fail(f"a walk of the whole main window meets more than 1,000 objects: the table's cells "
             f"out of view are among them")
    print(f"a walk of the whole main window meets {met} objects")
    last = shape.getAccessibleAt(shape.nRows - 1, shape.nColumns - 1)
    if last is None or last.parent != table:
        fail("the last cell of the table is not reached through it")

    do_action(config, "Press")
    dialog = wait_for('the window "Configuration"', lambda: window(app, "Configuration"))
    total = wait_for('the box "Total"', lambda: find(dialog, "Total", EDIT_ROLES, with_text=True))
    wait_for('"Total" showing 50000', lambda: text_of(total) == "50000")
    print(f'"Total" reads {text_of(total)}')

    # A box with a spinner is one spin button, as the focus reaches it.
    for name in ("X minimum", "X"):
        box = wait_for(f'the box "{name}"',
                       lambda: find(dialog, name, {pyatspi.ROLE_SPIN_BUTTON}, with_text=True))
        print(f'"{name}" in "{box.parent.name}" reads {text_of(box)}: {box.description}')

    steps = wait_for('the spinner "Steps"',
                     lambda: find(dialog, "Steps", {pyatspi.ROLE_SPIN_BUTTON}, with_text=True))
    do_action(steps, "Increase")
    wait_for('"Total" showing 50500 after Increase on "Steps"',
             lambda: text_of(total) == "50500")
    print(f'"Steps" spinner now {steps.queryValue().currentValue:g}; "Total" reads {text_of(total)}')
    print("ok")


if __name__ == "__main__":
    main()
