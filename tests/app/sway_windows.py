"""Drives the program under sway with the real pointer and checks its windows as sway shows them.

sway's tree (swaymsg -t get_tree) tells where each window is, whether it floats, which has the
focus and whether sway shows it; AT-SPI tells where the buttons and arrows are inside a window
(on Wayland Qt knows nothing of its windows' place on the screen, so it reports them from the
window's corner) and reads the values back; grim's screenshots show what is really on top.

In turn: the main window is tiled over the whole output; a click on "Config" shows the dialog
floating and focused; a click on "Run" then takes the focus to the main window and the dialog
still shows over it; with the main window fullscreen sway still shows the dialog, which it does
only for a window transient for the fullscreen one; the dialog's close request hides it while the
program goes on, and "Config" brings it back in front; a click on the up arrow of "Steps" steps it
once, and the arrow held down repeats until it is let go; the main window's close request ends
the program with status 0. Both windows are known to sway by the app id that names the desktop
entry, its file name without ".desktop", by which task bars find their name and icon. Prints one
line of what it measured.

Usage: sway_windows.py <randomwalk> <folder for its output and pictures of a failure>
                       <the desktop entry>
"""

import json
import os
import signal
import subprocess
import sys
import time

import pyatspi

import read_through_atspi as atspi
from virtual_pointer import VirtualPointer

TIMEOUT = 45.0
POLL = 0.1
# The share of the dialog's pixels that must be as they were when it was first shown for it to
# count as shown: an inactive dialog draws its focus frame differently (99% stay alike), while
# the main window there instead leaves 5% (the plot's white is close to the dialog's grey, so a
# pixel counts as alike only within a few levels).
ALIKE = 0.9
LEVELS = 4
# A value the held arrow has not changed for this long has stopped: Qt repeats every 150 ms.
SETTLED = 0.6
# Presses "Run" of the program whose main window has the title given, through AT-SPI.
PRESS_RUN = """
import sys, pyatspi, read_through_atspi as atspi
app = next(app for app in atspi.children(pyatspi.Registry.getDesktop(0))
           if app is not None and atspi.window(app, sys.argv[1]) is not None)
run = atspi.find(atspi.window(app, sys.argv[1]), "Run", {pyatspi.ROLE_PUSH_BUTTON})
atspi.do_action(run, "Press")
"""
# A run long enough to be seen: 30,000,000 points.
LONG_RUN = ("10000", "3000")
# A square about the pointer that the cursors are drawn in, within the command strip: the
# strip is 41 pixels high and the pointer at its middle, and below it the plot changes.
CURSOR_BOX = 24


def swaymsg(*words):
    return subprocess.run(["swaymsg", *words], check=True, capture_output=True, text=True,
                          timeout=30).stdout


def layout(pid):
    """The output's rectangle, and the program's windows in sway's tree by title, each with the
    workspace it is on and whether it floats (its place in floating_nodes, which sway always
    draws above the workspace's tiled windows)."""
    output, windows = None, {}

    def walk(node, workspace, floating):
        nonlocal output
        if node["type"] == "output" and node["name"] != "__i3":  # __i3 holds the scratchpad
            output = node["rect"]
        if node["type"] == "workspace":
            workspace = node["name"]
        if node.get("pid") == pid:
            windows[node["name"]] = dict(node, workspace=workspace, floating=floating)
        for child in node["nodes"]:
            walk(child, workspace, floating)
        for child in node["floating_nodes"]:
            walk(child, workspace, True)

    walk(json.loads(swaymsg("-t", "get_tree")), None, False)
    return output, windows


def describe(pid):
    """The program's windows as sway shows them, for a failure message."""
    output, windows = layout(pid)
    parts = []
    for title, node in windows.items():
        rect = node["rect"]
        flags = [word for word, on in (("floating", node["floating"]), ("focused", node["focused"]),
                                       ("visible", node["visible"]),
                                       ("fullscreen", node["fullscreen_mode"])) if on]
        parts.append(f'"{title}" on workspace {node["workspace"]} at {rect["x"]},{rect["y"]} '
                     f'{rect["width"]}x{rect["height"]} {" ".join(flags) or "tiled, hidden"}')
    return "; ".join(parts) or "no window of the program"


def wait(pid, what, probe):
    """Polls probe() until it gives something true; fails naming the condition and the
    program's windows as sway shows them last."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            atspi.fail(f"timed out after {TIMEOUT:.0f} s waiting for {what}; sway shows: "
                       f"{describe(pid)}")
        time.sleep(POLL)


def tied_to_entry(node, app_id):
    """Fails unless sway knows the window by the desktop entry's app id."""
    if node.get("app_id") != app_id:
        atspi.fail(f'sway knows "{node["name"]}" by the app id {node.get("app_id")!r}, not by the '
                   f"desktop entry's {app_id!r}: task bars cannot find its name and icon")


def surface(node):
    """Where a window's own surface starts on the output: inside sway's title bar and border."""
    return (node["rect"]["x"] + node["window_rect"]["x"],
            node["rect"]["y"] + node["window_rect"]["y"])


def centre(node, control, down=0.5):
    """The output point at the middle of a control, or down that share of its height."""
    extents = control.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    left, top = surface(node)
    return left + extents.x + extents.width // 2, top + extents.y + int(extents.height * down)


def cursor(*words):
    swaymsg("seat", "seat0", "cursor", *words)


def click(point):
    cursor("set", str(point[0]), str(point[1]))
    cursor("press", "button1")
    cursor("release", "button1")


def picture(node):
    """The output's pixels over the window's surface, as bytes of RGB."""
    left, top = surface(node)
    size = node["window_rect"]
    data = subprocess.run(["grim", "-t", "ppm", "-g",
                           f'{left},{top} {size["width"]}x{size["height"]}', "-"],
                          check=True, capture_output=True, timeout=60).stdout
    return data.split(b"\n", 3)[3]  # grim writes P6, the size and 255 on lines of their own


def save(path, size, pixels):
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (size["width"], size["height"]) + pixels)


def alike(first, second):
    """The share of pixels two pictures of one size have alike."""
    if len(first) != len(second):
        return 0.0
    same = sum(1 for i in range(0, len(first), 3)
               if max(abs(a - b) for a, b in zip(first[i:i + 3], second[i:i + 3])) <= LEVELS)
    return same / (len(first) // 3)


def spin_arrows(dialog, name):
    """The arrows of a spinner: the spin button of the box's name that has no text."""
    for node in atspi.children(dialog):
        if node.getRole() == pyatspi.ROLE_SPIN_BUTTON and node.name == name \
                and not atspi.has_text(node):
            return node
        found = spin_arrows(node, name)
        if found:
            return found
    return None


def main():
    program, folder = sys.argv[1], sys.argv[2]
    app_id = os.path.basename(sys.argv[3]).removesuffix(".desktop")
    atspi.TIMEOUT = TIMEOUT
    # The pointer is there before the program starts, so that Qt takes it as it sets up.
    pointer = VirtualPointer()
    atspi.wait_for("a pointer on sway's seat", lambda: any(
        seat["capabilities"] & 1 for seat in json.loads(swaymsg("-t", "get_seats"))))
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("DISPLAY", None)
    with open(os.path.join(folder, "program.log"), "wb") as log:
        process = subprocess.Popen([program], env=environment, stdout=log, stderr=log)
    try:
        measured = check(os.path.basename(program), process, folder, app_id)
        # The main window's close request, as its close button would send it.
        swaymsg('[title="^MainForm$"] kill')
        try:
            status = process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            atspi.fail(f"the program still runs {TIMEOUT:.0f} s after the main window's close "
                       f"request; sway shows: {describe(process.pid)}")
        if status != 0:
            atspi.fail(f"the program ended with status {status} when its main window was closed")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
            process.wait()
        pointer.close()
    print(f'ok: {measured}; "MainForm" closed: the program ended with status 0')


def check(name, process, folder, app_id):
    """All but the closing of the main window; gives what it measured."""
    pid = process.pid
    app = atspi.wait_for(f'the application "{name}"', lambda: atspi.application(name))
    main_window = atspi.wait_for('the window "MainForm"', lambda: atspi.window(app, "MainForm"))
    buttons = {caption: atspi.wait_for(f'the button "{caption}"',
                                       lambda: atspi.find(main_window, caption,
                                                          {pyatspi.ROLE_PUSH_BUTTON}))
               for caption in ("Config", "Run")}
    table = atspi.wait_for('the table "Step table"',
                           lambda: atspi.find(main_window, "Step table", {pyatspi.ROLE_TABLE}))

    def windows():
        return layout(pid)[1]

    # The main window fills the output as sway tiles it: its title bar and the window down to
    # the output's bottom edge, and Qt has drawn it at the size sway gave it.
    def tiled(fullscreen=False):
        output, found = layout(pid)
        main = found.get("MainForm")
        if not main or main["floating"] or bool(main["fullscreen_mode"]) != fullscreen:
            return None
        rect, title = main["rect"], 0 if fullscreen else main["deco_rect"]["height"]
        drawn = tuple(main_window.queryComponent().getSize())
        if (rect["x"], rect["y"] - title, rect["width"], rect["y"] + rect["height"]) \
                == (output["x"], output["y"], output["width"], output["y"] + output["height"]) \
                and drawn == (main["window_rect"]["width"], main["window_rect"]["height"]):
            return main
        return None

    main = wait(pid, '"MainForm" tiled over the whole output and drawn at the size sway gives it',
                tiled)
    tied_to_entry(main, app_id)
    output = layout(pid)[0]
    filled = (f'"MainForm" tiled over the {output["width"]}x{output["height"]} output under a '
              f'{main["deco_rect"]["height"]}-pixel title bar, drawn '
              f'{main["window_rect"]["width"]}x{main["window_rect"]["height"]}')

    def dialog_in_front():
        found = windows()
        dialog = found.get("Configuration")
        if dialog and dialog["floating"] and dialog["focused"] and dialog["visible"] \
                and dialog["workspace"] == found.get("MainForm", {}).get("workspace"):
            return dialog
        return None

    click(centre(main, buttons["Config"]))
    wait(pid, 'the dialog "Configuration" floating, focused and shown on the main window\'s '
         'workspace after a click on "Config"', dialog_in_front)
    # What the dialog looks like in front: its picture once two in a row agree, and sway's
    # place for it with them. Just after it is mapped sway now and then reports it for a moment
    # as if its title bar were part of the window.
    shots = [(None, None)]

    def settled():
        dialog = windows().get("Configuration")
        place = dialog and (dialog["rect"], dialog["window_rect"])
        shots.append((place, place and picture(dialog)))
        return place and shots[-1] == shots[-2] and dialog

    dialog = wait(pid, "the dialog's place and picture to settle after it is shown", settled)
    tied_to_entry(dialog, app_id)
    shown, first_size = shots[-1][1], dialog["window_rect"]
    floating = (f'"Config" clicked: the dialog floats, drawn {dialog["window_rect"]["width"]}x'
                f'{dialog["window_rect"]["height"]} at {",".join(map(str, surface(dialog)))}, '
                "focused")

    def dialog_drawn(what):
        """Waits until the output shows the dialog where sway has it, as it was first shown."""
        share, seen = [0.0], [None]

        def drawn():
            dialog = windows().get("Configuration")
            seen[0] = (dialog["window_rect"], picture(dialog)) if dialog else None
            share[0] = alike(shown, seen[0][1]) if dialog else 0.0
            return share[0] >= ALIKE

        deadline = time.monotonic() + TIMEOUT
        while not drawn():
            if time.monotonic() > deadline:
                save(os.path.join(folder, "dialog-shown.ppm"), first_size, shown)
                if seen[0]:
                    save(os.path.join(folder, "dialog-seen.ppm"), *seen[0])
                atspi.fail(f"{what}: only {share[0]:.0%} of the dialog's pixels show it "
                           f"(needs {ALIKE:.0%}), see dialog-shown.ppm and dialog-seen.ppm in "
                           f"{folder}; sway shows: {describe(pid)}")
            time.sleep(POLL)
        return share[0]

    # "Run" clicked in the main window: the focus goes there, and the dialog stays above it.
    click(centre(main, buttons["Run"]))
    atspi.wait_for('row 1 of the table after a click on "Run"', lambda: atspi.row(table, 1)[0] == "1")

    def main_focused_dialog_floating():
        found = windows()
        dialog = found.get("Configuration")
        return found.get("MainForm", {}).get("focused") and dialog and dialog["floating"] \
            and dialog["visible"]

    wait(pid, '"MainForm" focused after the click on "Run", the dialog still floating and shown',
         main_focused_dialog_floating)
    after_run = dialog_drawn('after a click on "Run"')

    # sway keeps showing a floating window over a fullscreen one only if it is transient for it
    # (popup_during_fullscreen smart): another window of the workspace is hidden.
    swaymsg(f'[pid={pid} title="^MainForm$"] fullscreen enable')
    wait(pid, '"MainForm" fullscreen over the whole output', lambda: tiled(fullscreen=True))
    if not windows()["Configuration"]["visible"]:
        atspi.fail('with "MainForm" fullscreen sway hides the dialog: it is not transient for the '
                   f"main window; sway shows: {describe(pid)}")
    over_fullscreen = dialog_drawn('with "MainForm" fullscreen')
    swaymsg(f'[pid={pid} title="^MainForm$"] fullscreen disable')
    main = wait(pid, '"MainForm" tiled again after fullscreen', tiled)

    # The dialog's close request, as its title bar's close button would send it.
    swaymsg('[title="^Configuration$"] kill')
    wait(pid, 'the dialog gone from the screen after its close request, "MainForm" still there',
         lambda: "Configuration" not in windows() and "MainForm" in windows())
    if process.poll() is not None:
        atspi.fail(f"the program ended with status {process.returncode} when the dialog was "
                   "asked to close")
    click(centre(main, buttons["Config"]))
    wait(pid, 'the dialog back, floating and focused, after a second click on "Config"',
         dialog_in_front)
    back = dialog_drawn('after the second click on "Config"')
    shots[:] = [(None, None)]
    dialog = wait(pid, "the dialog's place and picture to settle after it is shown again", settled)

    # The up arrow of "Steps", clicked once and then held down with the real pointer.
    frame = atspi.wait_for('the window "Configuration"', lambda: atspi.window(app, "Configuration"))
    steps = atspi.wait_for('the box "Steps"', lambda: atspi.find(
        frame, "Steps", {pyatspi.ROLE_SPIN_BUTTON}, with_text=True))
    factor = atspi.wait_for('the box "Factor"', lambda: atspi.find(
        frame, "Factor", {pyatspi.ROLE_SPIN_BUTTON}, with_text=True))
    total = atspi.wait_for('the box "Total"', lambda: atspi.find(
        frame, "Total", atspi.EDIT_ROLES, with_text=True))
    arrows = atspi.wait_for('the arrows of "Steps"', lambda: spin_arrows(frame, "Steps"))

    def value():
        return int(steps.queryValue().currentValue)

    up = centre(dialog, arrows, down=0.25)
    start = value()
    click(up)
    clicked = atspi.wait_for('"Steps" to change after a click on its up arrow',
                             lambda: value() != start and value())
    step = clicked - start
    if step <= 0:
        atspi.fail(f'a click on the up arrow of "Steps" took it from {start} down to {clicked}')
    cursor("set", str(up[0]), str(up[1]))
    cursor("press", "button1")
    pressed = time.monotonic()
    # The press itself steps once; two steps more are the arrow repeating.
    held = atspi.wait_for(f'"Steps" to climb past {clicked + 2 * step} with its up arrow held down',
                          lambda: value() >= clicked + 3 * step and value())
    held_for = time.monotonic() - pressed
    cursor("release", "button1")
    last = [value(), time.monotonic()]

    def stopped():
        now = value()
        if now != last[0]:
            last[:] = [now, time.monotonic()]
        return time.monotonic() - last[1] >= SETTLED

    atspi.wait_for('"Steps" to stop climbing once its arrow is let go', stopped)
    released = last[0]
    expected = released * int(factor.queryValue().currentValue)
    atspi.wait_for(f'"Total" showing {expected} once the arrow is let go',
                   lambda: int("".join(c for c in atspi.text_of(total) if c.isdigit()))
                   == expected)
    busy = busy_cursor(main, buttons["Run"], steps, factor, folder)
    return (f"both windows of app id {app_id}; {filled}; {floating}; after \"Run\" clicked "
            f"\"MainForm\" has the focus and {after_run:.0%} of the dialog still shows above it; "
            f"with \"MainForm\" fullscreen sway keeps the dialog shown ({over_fullscreen:.0%} of "
            f"it), as transient for it; its close request hid it, \"Config\" showed it again in "
            f"front ({back:.0%}); the up arrow of \"Steps\": a click {start} -> {clicked}, held "
            f"{held_for:.1f} s {clicked} -> {held}, stopped at {released} when let go, \"Total\" "
            f"{atspi.text_of(total)}; {busy}")


def pointer_picture(point):
    """The output's pixels at the pointer, the cursor drawn in (grim -c), as bytes of RGB."""
    data = subprocess.run(["grim", "-c", "-t", "ppm", "-g",
                           f"{point[0] - 8},{point[1] - 8} {CURSOR_BOX}x{CURSOR_BOX}", "-"],
                          check=True, capture_output=True, timeout=60).stdout
    return data.split(b"\n", 3)[3]


def busy_cursor(main, run, steps, factor, folder):
    """A long run clicked: the cursor over the main window's command strip, right of the
    buttons where nothing else changes, is another than the idle one while the program runs,
    and the idle one again once it is done. Gives what it saw."""
    steps.queryEditableText().setTextContents(LONG_RUN[0])
    factor.queryEditableText().setTextContents(LONG_RUN[1])
    button = centre(main, run)
    strip = (button[0] + 600, button[1])
    cursor("set", str(strip[0]), str(strip[1]))
    idle = atspi.wait_for("the cursor to hold still over the command strip", lambda: (
        lambda first: first == pointer_picture(strip) and first)(pointer_picture(strip)))
    # Pressed from another process, whose press returns only once the run is done, so that the
    # pointer stays where it is watched.
    presser = subprocess.Popen([sys.executable, "-c", PRESS_RUN, main["name"]],
                               cwd=os.path.dirname(os.path.abspath(__file__)))
    clicked = time.monotonic()
    # The press reaches the program a moment later: first the busy cursor, then, the run done,
    # the idle one again.
    busy_seen = 0
    while pointer_picture(strip) == idle:
        if time.monotonic() > clicked + TIMEOUT:
            shot = os.path.join(folder, "busy-failed.png")
            subprocess.run(["grim", "-c", shot], check=False, timeout=60)
            atspi.fail(f"a run of {LONG_RUN[0]} x {LONG_RUN[1]} points clicked: the cursor was "
                       f"still the idle one {TIMEOUT:.0f} s later; see {shot}")
    while True:
        shot = pointer_picture(strip)
        if shot == idle:
            break
        busy_seen += 1
        if time.monotonic() > clicked + 60:
            box = {"width": CURSOR_BOX, "height": CURSOR_BOX}
            save(os.path.join(folder, "cursor-idle.ppm"), box, idle)
            save(os.path.join(folder, "cursor-last.ppm"), box, shot)
            atspi.fail("the cursor was not the idle one again 60 s after a long run was clicked; "
                       f"see cursor-idle.ppm and cursor-last.ppm in {folder}")
    if presser.wait(timeout=TIMEOUT) != 0:
        atspi.fail('pressing "Run" through AT-SPI for the long run failed')
    return (f"a run of {LONG_RUN[0]} x {LONG_RUN[1]} points: another cursor than the idle one "
            f"on {busy_seen} screenshots over {time.monotonic() - clicked:.1f} s, then the "
            f"idle one")


if __name__ == "__main__":
    main()
