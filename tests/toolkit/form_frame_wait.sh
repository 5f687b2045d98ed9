#!/usr/bin/env bash
# Runs the form's tests on a bare X server whose root window claims a window manager that tells
# a window's frame on request, and which never does unless the test answers itself.
# Usage: form_frame_wait.sh <toolkit_form_frame_wait_tests>
# On a session bus of its own, as the program's checks are: without one, the D-Bus library Qt
# loads looks for the desktop's and keeps what its failed search allocated.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
tests=$1

start_x_server 1280 800
at_exit stop_x_session
xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_REQUEST_FRAME_EXTENTS
QT_QPA_PLATFORM=xcb "$tests"
