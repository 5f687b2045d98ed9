#!/usr/bin/env bash
# The built program as a screen reader sees it: under Xvfb, on a D-Bus session of its own with the
# accessibility bus, a client presses "Run" and "Config" through the accessibility interfaces
# and reads the table and the dialog back (read_through_atspi.py).
# Usage: accessibility.sh <randomwalk>

# A private session bus, so that nothing of the desktop the tests run in is seen or touched; the
# accessibility bus is started on it when the program first asks for it.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/xsession.sh"
program=$1

start_x_session 1280 800
# The accessibility bus is started by the session bus, which was started before the display.
dbus-update-activation-environment DISPLAY
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program MainForm "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"

# Debian's Python, which is where Debian's pyatspi is.
/usr/bin/python3 "$here/read_through_atspi.py" "$(basename "$program")"
