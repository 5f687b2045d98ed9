# shellcheck shell=bash
# What the checks' shell scripts share: the test scripts under tests/ and the long checks under
# scripts/. Source it; tests/lib/xsession.sh sources it too.

# Ends the check with one line naming what was not as it should be.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command again every 0.1 s until it succeeds, for at most $1 seconds, and fails naming
# the condition $2 if it never does: windows and processes come and go a moment after they are
# asked to, and a fixed pause would be either too short on a busy machine or wasted time.
wait_until() {
    local limit=$1 what=$2 deadline
    shift 2
    deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after $limit s waiting for $what"
        sleep 0.1
    done
}

# Runs a command every 0.1 s for $1 seconds and fails naming the condition $2 the first time it
# does not succeed: for what must stay so, such as a held arrow that must not step past the end.
holds_for() {
    local period=$1 what=$2 deadline
    shift 2
    deadline=$((SECONDS + period))
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" || fail "$what no longer held"
        sleep 0.1
    done
}

# Waits until a command's output equals the expected text, for at most 30 s; prints the last
# output either way, for the caller to compare and report.
wait_for_output() {
    local expected=$1 output="" deadline=$((SECONDS + 30))
    shift
    while :; do
        output=$("$@" 2>/dev/null || true)
        [ "$output" = "$expected" ] || [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    echo "$output"
}

# As wait_for_output, but the output must also stay the expected text for a second on end: for
# a state that a request made just before may still disturb for a moment, such as a window's
# size that another client has just asked to change.
wait_for_steady_output() {
    local expected=$1 output="" since="" deadline=$((SECONDS + 30))
    shift
    while :; do
        output=$("$@" 2>/dev/null || true)
        if [ "$output" = "$expected" ]; then
            since=${since:-$EPOCHREALTIME}
            awk -v now="$EPOCHREALTIME" -v since="$since" 'BEGIN { exit !(now - since >= 1) }' && break
        else
            since=""
        fi
        [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    echo "$output"
}

# Adds a command to those the script runs when it ends, however it ends; they run last added
# first. Helpers add theirs this way, so that no one replaces another's EXIT trap.
at_exit() {
    EXIT_ACTIONS+=("$1")
    trap run_exit_actions EXIT
}
EXIT_ACTIONS=()
run_exit_actions() {
    local i
    for ((i = ${#EXIT_ACTIONS[@]} - 1; i >= 0; i--)); do
        eval "${EXIT_ACTIONS[i]}" || true
    done
}

# The share of dark pixels, 0 to 1, in the rectangle x y width height of a picture file.
dark_share() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 50% -negate \
        -format '%[fx:mean]' info:
}

# The colour of the pixel at x y ($2, $3) of a picture file, as "srgb(r,g,b)".
pixel_colour() {
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# Whether the number $1 is below $2; shares are fractions, which the shell's own tests cannot
# compare.
is_below() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'
}

# The value of the key $2 in the [Desktop Entry] group of the desktop entry $1, as desktops read
# it; nothing if the group has no such key.
desktop_entry_value() {
    awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && !/^#/ && index($0, "=") {
            name = substr($0, 1, index($0, "=") - 1)
            value = substr($0, index($0, "=") + 1)
            sub(/[ \t]+$/, "", name)
            sub(/^[ \t]+/, "", value)
            if (name == key) { print value; exit }
        }' "$1"
}

# Runs the calling script again on a D-Bus session bus of its own ("$0" "$@" as arguments), and
# ends with its status. The session gets a runtime folder of its own as well: the accessibility
# bus it starts would otherwise put its socket in ~/.cache/at-spi, shared with every other
# session on the machine. Inside, the folder is XDG_RUNTIME_DIR; it goes with the session.
on_private_bus() {
    [ -n "${RANDOMWALK_PRIVATE_BUS:-}" ] && return 0
    local runtime status=0
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime RANDOMWALK_PRIVATE_BUS=1 dbus-run-session -- bash "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
}
