"""Prints the texts of named edit boxes of the running program's window, one a line, as a
screen reader reads them.

Usage: read_texts.py <application name> <window title> <edit name>...
"""

import sys

import read_through_atspi as atspi


def main():
    app_name, title, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    app = atspi.wait_for(f"the application {app_name}", lambda: atspi.application(app_name))
    frame = atspi.wait_for(f"the window {title}", lambda: atspi.window(app, title))
    for name in names:
        edit = atspi.wait_for(f"the edit box {name}",
                              lambda: atspi.find(frame, name, atspi.BOX_ROLES, with_text=True))
        print(atspi.text_of(edit))


if __name__ == "__main__":
    main()
