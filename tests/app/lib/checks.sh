# What the checks' shell scripts share. Source it.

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

# The share of dark pixels, 0 to 1, in the rectangle x y width height of a picture file.
dark_share() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 50% -negate \
        -format '%[fx:mean]' info:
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
