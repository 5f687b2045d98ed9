"""Clicks a spinner's arrow in the running program and prints the value-changed events a screen
reader gets from it, one value a line.

Usage: spinner_value_events.py <spinner name> <window id> <x> <y> <clicks>
"""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

LISTEN_FIRST_MS = 1500  # the program hears of a new listener over the bus, not at once
SETTLE_MS = 1500  # for an event too many
GIVE_UP_MS = 20000


def main():
    name, window, x, y, clicks = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
    values = []

    def click():
        subprocess.run(["xdotool", "mousemove", "--window", window, x, y, "click", "1"], check=True)
        return False

    # The event names the spinner, not the value; it is read when the event comes, so the next
    # click waits for it. The box is where the focus is, and what a reader listens to; the
    # arrows beside it, a spin button of the same name without text, say the same.
    def on_value(event):
        source = event.source
        if source is None or source.name != name or source.getRole() != pyatspi.ROLE_SPIN_BUTTON:
            return
        if "Text" not in pyatspi.listInterfaces(source):
            return
        values.append(source.queryValue().currentValue)
        if len(values) < clicks:
            GLib.idle_add(click)
        else:
            GLib.timeout_add(SETTLE_MS, stop)

    def stop():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    GLib.timeout_add(LISTEN_FIRST_MS, click)
    GLib.timeout_add(GIVE_UP_MS, stop)
    pyatspi.Registry.start()
    for value in values:
        print(f"{value:g}")


if __name__ == "__main__":
    main()
