#!/usr/bin/env bash
# The dialog belongs to the main window, as the window manager sees it: transient for it, a
# dialog, above it after "Run" is clicked in the maximized main window, and both windows still
# answer. It is not above other programs: a window of another program opened later covers it.
# Usage: dialog_ownership.sh <randomwalk>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1

is_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

start_x_session 1280 800
start_program MainForm "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"
wait_until_maximized "$WINDOW" || fail "the main window is not maximized"

dialog=$(show_dialog)
[ -n "$dialog" ] || fail "Config showed no dialog"
transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*# *//p')
[ "$((transient))" = "$((WINDOW))" ] || fail "the dialog is transient for '$transient', not the main window"
type=$(xprop -id "$dialog" _NET_WM_WINDOW_TYPE | sed 's/.*= *//; s/,.*//')
[ "$type" = "_NET_WM_WINDOW_TYPE_DIALOG" ] || fail "the dialog's window type is $type"

# The maximized main window is clicked: it comes to the front, the dialog stays above it. The
# dialog asks to be activated as it is mapped, and that request can overtake a click made just
# then, so the click is tried again.
for _ in 1 2 3; do
    click_run "$WINDOW"
    [ "$(wait_for_output "$WINDOW" xdotool getactivewindow)" = "$WINDOW" ] && break
done
[ "$(xdotool getactivewindow)" = "$WINDOW" ] || fail "Run did not activate the main window"
above "$dialog" "$WINDOW" || fail "after Run the main window covers the dialog: $(stacking | tr '\n' ' ')"
xdotool search --onlyvisible --name '^Configuration$' >/dev/null || fail "the dialog is hidden after Run"
after_run=$(stacking | tr '\n' ' ')

# The dialog still answers: its Set button takes the focus there, and Run again keeps it above.
click_in_window "$dialog" 30 20   # Set
[ "$(wait_for_output "$dialog" xdotool getactivewindow)" = "$dialog" ] || fail "a click on the dialog did not activate it"
click_run "$WINDOW"
wait_until 10 "the main window active after a second Run" is_active "$WINDOW"
holds_for 1 "after a second Run, the dialog above the main window" above "$dialog" "$WINDOW"

# Another program's window goes above both.
xmessage -name other -geometry 300x100+500+200 "another program" &
at_exit "kill $! 2>/dev/null"
other=$(timeout 10 xdotool search --sync --onlyvisible --classname '^other$' | head -n1)
[ -n "$other" ] || fail "the other program's window did not appear"
xdotool windowactivate --sync "$other" 2>/dev/null || true
other_above() {
    above "$other" "$dialog"
}
wait_until 10 "another program's window above the dialog" other_above
with_other=$(stacking | tr '\n' ' ')

echo "ok: dialog $(printf '0x%x' "$dialog") transient for main $(printf '0x%x' "$WINDOW"), type $type;" \
    "stacking after Run (bottom to top): $after_run; with another program's window: $with_other"
