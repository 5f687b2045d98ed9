"""Clicks a spinner's arrow in the running program and prints the value-changed events a screen
reader gets from it, one value a line.

The program hears of a new listener over the bus, a moment after it registers, and sends no
event until then. So another spinner's arrow (at <warm-up x> <warm-up y>) is clicked first, again
until one of its events comes, and only then the spinner's own.

Usage: spinner_value_events.py <spinner name> <window id> <x> <y> <clicks> <warm-up x> <warm-up y>
"""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

WARM_UP_AGAIN_MS = 500  # another click on the other arrow while no event has come
SETTLE_MS = 1500  # for an event too many
GIVE_UP_MS = 60000


def main():
    name, window, x, y, clicks = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
    warm_up_x, warm_up_y = sys.argv[6], sys.argv[7]
    values = []
    heard = False

    def click_at(at_x, at_y):
        subprocess.run(["xdotool", "mousemove", "--window", window, at_x, at_y, "click", "1"],
                       check=True)

    def click():
        click_at(x, y)
        return False

    def warm_up():
        if heard:
            return False
        click_at(warm_up_x, warm_up_y)
        return True

    # The event names the spinner, not the value; it is read when the event comes, so the next
    # click waits for it. The box is where the focus is, and what a reader listens to; the
    # arrows beside it, a spin button of the same name without text, say the same.
    def on_value(event):
        nonlocal heard
        source = event.source
        if source is None or source.getRole() != pyatspi.ROLE_SPIN_BUTTON:
            return
        if source.name != name:
            if not heard:
                heard = True
                GLib.idle_add(click)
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
    GLib.idle_add(warm_up)
    GLib.timeout_add(WARM_UP_AGAIN_MS, warm_up)
    GLib.timeout_add(GIVE_UP_MS, stop)
    pyatspi.Registry.start()
    for value in values:
        print(f"{value:g}")


if __name__ == "__main__":
    main()
