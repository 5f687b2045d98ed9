#!/usr/bin/env bash
# The built program as a blind user meets it: the Orca screen reader runs on a private X display
# and D-Bus session, the program is driven by keyboard only, and what Orca says is checked line
# by line (screen_reader.py). Orca's speech is off (-d speech), but it still writes every line it
# would speak to its debug file.
#
# The walk is made too large for the memory the program may use, so that the message refusing it
# is heard too: the program runs in a memory control group of its own with a 1 GiB limit, where
# the system lets one be made (as root, with a memory controller). Elsewhere that part is left
# out, and said so.
# Usage: screen_reader.sh <randomwalk> <folder for Orca's debug file>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
on_private_bus "$0" "$@"

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/xsession.sh"
program=$1
logs=$2
mkdir -p "$logs"

# A child of this process's memory control group, limited to 1 GiB; prints its folder, or
# nothing where none can be made. cgroup v2 first, then the v1 memory hierarchy.
make_memory_group() {
    local own group
    own=$(sed -n 's/^0:://p' /proc/self/cgroup)
    group="/sys/fs/cgroup${own%/}/randomwalk-screen-reader-$$"
    if [ -n "$own" ] && mkdir "$group" 2>/dev/null; then
        if [ -e "$group/memory.max" ] && echo 1G >"$group/memory.max" 2>/dev/null; then
            echo "$group"
            return
        fi
        rmdir "$group"
    fi
    own=$(sed -n 's/^[0-9]*:memory:\(.*\)$/\1/p' /proc/self/cgroup)
    group="/sys/fs/cgroup/memory${own%/}/randomwalk-screen-reader-$$"
    if [ -n "$own" ] && mkdir "$group" 2>/dev/null; then
        if echo 1G >"$group/memory.limit_in_bytes" 2>/dev/null; then
            echo "$group"
            return
        fi
        rmdir "$group"
    fi
}

# Orca may still be busy with the last events and not heed SIGTERM; it is given 5 s. The shell
# would report its end by a signal, so that goes to /dev/null.
stop_orca() {
    [ -n "${ORCA_PID:-}" ] || return 0
    kill "$ORCA_PID" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$ORCA_PID" 2>/dev/null || break
        sleep 0.1
    done
    { kill -9 "$ORCA_PID"; wait "$ORCA_PID"; } 2>/dev/null || true
}
# Once the program has ended, with the X session.
remove_group_and_work() {
    [ -n "${GROUP:-}" ] && rmdir "$GROUP" 2>/dev/null || true
    [ -n "${WORK:-}" ] && rm -rf "$WORK"
}

# Orca's words, and the program's number format, are those of US English.
export LANG=en_US.UTF-8 LANGUAGE=en_US LC_ALL=
at_exit remove_group_and_work
start_x_session 1280 800
at_exit stop_orca
dbus-update-activation-environment DISPLAY
WORK=$(mktemp -d)
debug="$logs/orca-debug.txt"
rm -f "$debug"

# `orca --replace` ends every other Orca of the machine, another check's among them, whatever its
# display and bus: so checks of the screen reader take turns, each holding the lock while it runs.
exec {orca_turn}>"${TMPDIR:-/tmp}/randomwalk-screen-reader.lock"
flock "$orca_turn"

# Orca with the settings of a new user, kept out of the real home folder.
HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" \
    /usr/bin/python3 "$here/orca_line_buffered.py" --replace --debug-file="$debug" -d speech \
    >"$WORK/orca.out" 2>&1 &
ORCA_PID=$!
# Orca has started once it has told the desktop so and goes on to listen for events: Orca 43
# (Debian 12) then writes "Startup complete notification made", Orca 48 (Debian 13) writes
# "Starting Atspi main event loop" at that same point instead.
orca_started() {
    grep -qsE "ORCA: (Startup complete notification made|Starting Atspi main event loop)" "$debug"
}
for _ in $(seq 600); do
    orca_started && break
    kill -0 "$ORCA_PID" 2>/dev/null || break
    sleep 0.1
done
orca_started || fail "Orca did not start: $(tail -n 5 "$WORK/orca.out")"

GROUP=$(make_memory_group)
refusal=()
if [ -n "$GROUP" ]; then
    refusal=(--refusal)
else
    echo "no memory control group can be made here: the refused run is not checked"
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The program starts inside the group, so that everything it allocates counts there.
start_program MainForm sh -c '[ -z "$1" ] || echo $$ >"$1/cgroup.procs"; shift; exec "$@"' \
    sh "$GROUP" "$program"
[ -n "$WINDOW" ] || fail "no window titled MainForm appeared"

/usr/bin/python3 "$here/screen_reader.py" "$(basename "$program")" "$debug" "${refusal[@]}"
