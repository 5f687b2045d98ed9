#!/usr/bin/env bash
# The spinners as a person uses them in a real window, in two locales: one click on the up arrow
# of "Steps" shows 1000 + 10 with the locale's group separator; a number typed with that
# separator is taken; holding the arrow down then repeats the step up to the end of the range,
# 10,000, and stays there; releasing it refreshes "Total". The texts are read back through the
# accessibility bus, as a screen reader reads them, and each click on an arrow sends the screen
# reader the spinner's new value.
# Usage: spinner_native.sh <randomwalk>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/common.sh"
source "$here/../lib/xsession.sh"
program=$1

generate_locales "${TEST_LOCALES[@]}"

# Where the controls are in the dialog's client area: "Run Steps" at (16, 16) of the panel below
# the 41-pixel strip, the "Steps" box at (72, 24) in it, 41 x 21, its spinner right against it.
steps_box=(100 91)
up_arrow=(138 85)
# "Step Size" 64 pixels lower, its arrow below that of "Steps".
step_size_up_arrow=(138 149)

texts() {
    /usr/bin/python3 "$here/read_texts.py" "$(basename "$program")" Configuration "$@" | tr '\n' ' ' | sed 's/ $//'
}

steps_show() {
    [ "$(texts Steps)" = "$1" ]
}

# One locale: $1 the locale, $2 its separator.
check_locale() {
    local locale=$1 separator=$2 dialog shown clicked held stays total
    LANG=$locale LC_ALL= LC_NUMERIC= start_program MainForm "$program"
    [ -n "$WINDOW" ] || fail "no window titled MainForm appeared under $locale"
    click_config "$WINDOW"
    dialog=$(wait_for_dialog)
    [ -n "$dialog" ] || fail "Config showed no dialog under $locale"
    # The dialog takes clicks once a screen reader can read it; until a step, the edit box keeps
    # its first text, ungrouped.
    shown=$(wait_for_output "1000 50000" texts Steps Total)
    [ "$shown" = "1000 50000" ] || fail "under $locale the dialog shows Steps and Total as '$shown'"

    click_in_window "$dialog" "${up_arrow[@]}"
    clicked=$(wait_for_output "1${separator}010 50500" texts Steps Total)
    [ "$clicked" = "1${separator}010 50500" ] || fail "under $locale one click shows Steps and Total as '$clicked'"

    click_in_window "$dialog" "${steps_box[@]}"
    xdotool key ctrl+a
    xdotool type -- "9${separator}900"
    xdotool mousemove --window "$dialog" "${up_arrow[@]}" mousedown 1
    held=$(wait_for_output "10${separator}000" texts Steps)
    [ "$held" = "10${separator}000" ] || fail "under $locale holding the arrow from 9${separator}900 reached '$held'"
    holds_for 1 "under $locale, the held arrow at the end: Steps $held" steps_show "10${separator}000"
    stays=$(texts Steps)
    xdotool mouseup 1
    total=$(wait_for_output "500000" texts Total)
    [ "$total" = "500000" ] || fail "under $locale Total is '$total' after the release"

    echo "$locale: one click '$clicked', typed 9${separator}900 and held: '$held', a second later '$stays', Total on release '$total'"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    unset APP_PID
}

start_x_session 1280 800
dbus-update-activation-environment DISPLAY
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
de=$(check_locale de_DE.UTF-8 .)
en=$(check_locale en_US.UTF-8 ,)
# A screen reader listening for value changes hears every step, once the program has heard of
# it: "Step Size" is clicked until its own event comes.
start_program MainForm "$program"
click_config "$WINDOW"
dialog=$(wait_for_dialog)
[ -n "$dialog" ] || fail "Config showed no dialog"
events=$(/usr/bin/python3 "$here/spinner_value_events.py" Steps "$dialog" "${up_arrow[@]}" 3 \
    "${step_size_up_arrow[@]}" | tr '\n' ' ' | sed 's/ $//')
[ "$events" = "1010 1020 1030" ] || fail "three clicks on the arrow of Steps sent the values '$events'"

echo "ok: $de; $en; value-changed events for three clicks: $events"
