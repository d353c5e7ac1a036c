#!/usr/bin/env bash
# What Qt says while the program holds its messages back during start-up reaches stderr however Qt then ends
# the process: a Wayland compositor that hangs up while the program connects (Qt's Wayland plugin then ends
# the process with _exit, which no exit hook sees), and a fatal warning (QT_FATAL_WARNINGS=1: Qt aborts at
# its first warning), and the program's own two-second deadline after SIGTERM, its default action ending a
# start that waits on a stopped X server. An end with any status but 0 must say something.
# usage: held_messages_test.sh <pokorin> [launches per hang-up delay]
set -euo pipefail
program=$1
launches=${2:-4}
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
source "$here/../../scripts/lib/xvfb.sh"
server_pid=
program_pid=
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    if [ -n "$program_pid" ]; then
        kill -KILL "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill -CONT "$xvfb_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"
# In a sanitized build: what Qt's platform plugins keep until the process ends is not ours to free.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"

failures=0
# usage: check <what it ran with> <status>
check() {
    if [ "$2" -eq 124 ]; then
        echo "held_messages_test: with $1: still running after 20 seconds" >&2
        failures=$((failures + 1))
    elif [ "$2" -ne 0 ] && [ ! -s "$scratch/stderr" ]; then
        echo "held_messages_test: with $1: exited with status $2 and said nothing" >&2
        failures=$((failures + 1))
    fi
}

# usage: run <settings...>
run() {
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u QT_FATAL_WARNINGS \
        HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" "$@" \
        timeout 20 "$program" >/dev/null 2>"$scratch/stderr" || status=$?
    check "$*" "$status"
    cat "$scratch/stderr" >>"$scratch/said"
}

# A compositor that accepts the connection, never answers, and hangs up at once or while Qt waits for its
# first answer as the application object is made.
for delay in 0 0.05 0.2; do
    rm -f "$scratch/runtime/hang-up"
    /usr/bin/python3 "$here/mute_server.py" "$scratch/runtime/hang-up" "$delay" >"$scratch/server.log" &
    server_pid=$!
    for _ in $(seq 200); do
        grep -q READY "$scratch/server.log" && break
        sleep 0.05
    done
    for _ in $(seq "$launches"); do
        run QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=hang-up
    done
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=
done

run QT_FATAL_WARNINGS=1 QT_QPA_PLATFORM=bogus
grep -q 'Could not find the Qt platform plugin "bogus"' "$scratch/stderr" || {
    echo "held_messages_test: with QT_FATAL_WARNINGS=1 QT_QPA_PLATFORM=bogus, Qt's warning did not reach stderr" >&2
    failures=$((failures + 1))
}

# An X server stopped before the program connects: Qt waits for it as the application object is made, having
# warned of a platform in the list that does not exist. SIGTERM cannot close what is not made yet, so the
# deadline's default action ends the program, and the warning must be on stderr by then.
mkdir "$scratch/x"
start_xvfb "$scratch/x"
kill -STOP "$xvfb_pid"
env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_FATAL_WARNINGS --default-signal=INT,TERM \
    HOME="$scratch/home" QT_QPA_PLATFORM='bogus;xcb' "$program" >/dev/null 2>"$scratch/stderr" &
program_pid=$!
# The X11 plugin is loaded, so the warning came and the connection is under way.
for _ in $(seq 500); do
    grep -q '/platforms/libqxcb' "/proc/$program_pid/maps" 2>/dev/null && break
    sleep 0.02
done
kill -TERM "$program_pid"
status=
for _ in $(seq 250); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.02
done
kill -KILL "$program_pid" 2>/dev/null && status=timeout
code=0
wait "$program_pid" 2>/dev/null || code=$?
[ "$status" = timeout ] || status=$code
program_pid=
kill -CONT "$xvfb_pid"
if [ "$status" = timeout ]; then
    echo "held_messages_test: waiting on a stopped X server: still running five seconds after SIGTERM" >&2
    failures=$((failures + 1))
elif ! grep -q 'Could not find the Qt platform plugin "bogus"' "$scratch/stderr"; then
    echo "held_messages_test: waiting on a stopped X server, ended by SIGTERM's deadline with status $status:" \
        "Qt's warning did not reach stderr" >&2
    failures=$((failures + 1))
fi
cat "$scratch/stderr" >>"$scratch/said"

echo "what the launches said, each line once:"
sort -u "$scratch/said" | sed 's/^/  /'
[ "$failures" -eq 0 ]
