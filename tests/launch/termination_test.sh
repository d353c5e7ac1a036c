#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT end the real program whatever it is doing. Sent at moments spread over its
# start-up and its first seconds, each must end it as closing its window does: status 0, nothing on stderr.
# Sent while its main thread is blocked, by a bus that accepts and never answers or by an X server stopped
# with SIGSTOP, it must still end within the two seconds' deadline and a margin, by the signal's default
# action where the close cannot end; signals that follow the first must not put the deadline off. A parent's
# leftovers change none of this: signals blocked (a launcher that blocks them before exec), standard streams
# closed (none of the program's own pipes may take their numbers) or stderr a pipe nobody reads.
# usage: termination_test.sh <pokorin> [moments]
set -euo pipefail
program=$1
moments=${2:-18}
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/window.sh"
pids=()
cleanup() {
    [ -n "$xvfb_pid" ] && kill -CONT "$xvfb_pid" 2>/dev/null || true
    if [ ${#pids[@]} -gt 0 ]; then
        kill -KILL "${pids[@]}" 2>/dev/null || true
        wait "${pids[@]}" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb "$scratch"
unset QT_SCALE_FACTOR AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
source "$here/sanitizer_options.sh"

failures=0
fail() {
    echo "termination_test: $*" >&2
    failures=$((failures + 1))
    sed 's/^/  stderr: /' "$scratch/stderr" >&2
}

# Starts the program in the background with a fresh home, SIGINT at its default action (a background job of
# a script starts with it ignored, which the program keeps); sets $pid. Leading arguments that start with
# "--" are options of env (--block-signal=TERM). usage: launch [env options...] [settings...]
launch() {
    local home options=()
    while [[ ${1:-} == --* ]]; do
        options+=("$1")
        shift
    done
    home=$(mktemp -d "$scratch/home.XXXX")
    env --default-signal=INT "${options[@]}" HOME="$home" "$@" "$program" >/dev/null 2>"$scratch/stderr" &
    pid=$!
    pids+=("$pid")
}

# Waits for the process to end, at most the given seconds; sets $status, or fails and kills it.
# usage: ended_within <pid> <seconds>
ended_within() {
    local pid=$1 deadline
    deadline=$(awk -v now="$EPOCHREALTIME" -v limit="$2" 'BEGIN { printf "%.3f", now + limit }')
    while kill -0 "$pid" 2>/dev/null && awk -v now="$EPOCHREALTIME" -v end="$deadline" 'BEGIN { exit !(now < end) }'; do
        sleep 0.02
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return 1
    fi
    status=0
    wait "$pid" || status=$?
}

# Whether the process has a handler for the signal, from its mask of caught signals.
catches() {
    local mask
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((16#$mask >> ($(kill -l "$2") - 1)) & 1))
}

# Whether Qt has loaded a platform plugin: the program's own start-up is under way, well past the loading of
# its libraries, before which no program can have a handler.
qt_started() {
    grep -q '/platforms/libq' "/proc/$1/maps" 2>/dev/null
}

elapsed_ms() {
    awk -v from="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%d", (now - from) * 1000 }'
}

# How long the window takes to show here, so that the moments cover the start-up on a slow build too.
started=$EPOCHREALTIME
launch
find_window "$pid" >/dev/null || {
    fail "the window never showed"
    exit 1
}
window_ms=$(elapsed_ms "$started")
kill -TERM "$pid"
ended_within "$pid" 5 || fail "still running five seconds after SIGTERM with its window shown"
span_ms=$((window_ms * 3 / 2 > 400 ? window_ms * 3 / 2 : 400))

signals=(TERM HUP INT)
for number in $(seq 0 $((moments - 1))); do
    signal=${signals[number % 3]}
    delay_ms=$(((number * span_ms + RANDOM % span_ms) / moments))
    launch
    started=$EPOCHREALTIME
    sleep "$(awk -v ms="$delay_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    at_ms=$(elapsed_ms "$started")
    if ! kill -0 "$pid" 2>/dev/null; then
        ended_within "$pid" 1 || true
        fail "SIG$signal at ${at_ms} ms: the program had ended by itself with status $status"
        continue
    fi
    if ! catches "$pid" "$signal"; then
        # Asked again once Qt is seen started: a busy machine may hold this script between the two looks.
        if qt_started "$pid" && ! catches "$pid" "$signal"; then
            fail "SIG$signal at ${at_ms} ms: Qt was starting its platform, and the signal had no handler yet"
        else
            # Still loading its libraries: the moment comes once the program runs.
            for _ in $(seq 500); do
                catches "$pid" "$signal" && break
                sleep 0.01
            done
        fi
    fi
    kill -"$signal" "$pid"
    if ! ended_within "$pid" 4; then
        fail "SIG$signal at ${at_ms} ms: still running four seconds later"
    elif [ "$status" -ne 0 ] || [ -s "$scratch/stderr" ]; then
        fail "SIG$signal at ${at_ms} ms: exited with status $status$([ -s "$scratch/stderr" ] && echo ', printing on stderr')"
    fi
done
echo "SIGTERM, SIGHUP and SIGINT at $moments moments over the first ${span_ms} ms (the window shows after ${window_ms} ms)"

# A main thread that cannot answer: the signal ends the program within the deadline, repeated or not.
# usage: blocked_end <what blocks it> <pid>
blocked_end() {
    local what=$1 pid=$2
    started=$EPOCHREALTIME
    kill -TERM "$pid"
    sleep 0.7
    kill -TERM "$pid" 2>/dev/null || true
    sleep 0.7
    kill -TERM "$pid" 2>/dev/null || true
    if ! ended_within "$pid" 2; then
        fail "$what: still running $(elapsed_ms "$started") ms after three SIGTERMs"
    elif [ "$status" -ne 0 ] && [ "$status" -ne $((128 + $(kill -l TERM))) ]; then
        fail "$what: ended with status $status, neither closed nor ended by SIGTERM"
    else
        echo "$what: ended $(elapsed_ms "$started") ms after the first SIGTERM, with status $status"
    fi
}

# The accessibility bus and the session bus accept the connection and never answer: Qt waits for them on
# the main thread as the window's controls are made.
/usr/bin/python3 "$here/mute_server.py" "$scratch/bus" >"$scratch/bus.log" &
pids+=($!)
for _ in $(seq 200); do
    grep -q READY "$scratch/bus.log" && break
    sleep 0.05
done
launch AT_SPI_BUS_ADDRESS="unix:path=$scratch/bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/bus"
sleep 1.5
blocked_end "a bus that never answers" "$pid"

# The X server stopped once the window shows: closing the window waits for the server. The deadline's alarm
# comes even where the parent blocked SIGALRM.
for options in "" --block-signal=ALRM; do
    launch $options
    if find_window "$pid" >/dev/null; then
        kill -STOP "$xvfb_pid"
        blocked_end "a stopped X server${options:+ ($options)}" "$pid"
        kill -CONT "$xvfb_pid"
    else
        fail "${options:+$options: }the window never showed"
    fi
done

# Whether the process's main thread has the signal blocked, from its mask of blocked signals.
blocks() {
    local mask
    mask=$(awk '/^SigBlk:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((16#$mask >> ($(kill -l "$2") - 1)) & 1))
}

# Whether the signal is blocked in the main thread and stays so for two seconds. The C library's thread
# creation blocks every signal in the creating thread for its few microseconds (longer under the sanitizers),
# and threads are still being started after the window shows, so one look could land inside one of those.
stays_blocked() {
    for _ in $(seq 100); do
        blocks "$1" "$2" || return 1
        sleep 0.02
    done
}

# SIGTERM, SIGHUP, SIGINT and SIGALRM all blocked by the parent: each termination signal closes the shown
# window. A signal the program does not act on (SIGUSR1) stays blocked as the parent meant it.
for signal in TERM HUP INT; do
    launch --block-signal=TERM,HUP,INT,ALRM,USR1
    if ! find_window "$pid" >/dev/null; then
        fail "with SIGTERM, SIGHUP, SIGINT and SIGALRM blocked: the window never showed"
        continue
    fi
    for acted_on in TERM HUP INT ALRM; do
        if stays_blocked "$pid" "$acted_on"; then
            fail "SIG$acted_on, blocked by the parent, is still blocked in the shown window"
        fi
    done
    if ! blocks "$pid" USR1; then
        fail "SIGUSR1, blocked by the parent and not acted on, was unblocked"
    fi
    kill -"$signal" "$pid"
    if ! ended_within "$pid" 4; then
        fail "with SIGTERM, SIGHUP, SIGINT and SIGALRM blocked: still running four seconds after SIG$signal"
    elif [ "$status" -ne 0 ]; then
        fail "with SIGTERM, SIGHUP, SIGINT and SIGALRM blocked: SIG$signal ended it with status $status"
    fi
done

echo "signals blocked by the parent: checked"

# Standard streams closed or unread. The program starts with a warning of Qt's on stderr (a platform in the
# list that does not exist), which must neither reach a pipe of the program's own in a standard stream's place
# nor kill the program by SIGPIPE; each closed stream is /dev/null while it runs. $broken is a pipe whose
# reader has ended.
exec {broken}> >(:)
wait $!
stream_cases=(">&- 2>&-" "<&- 2>&-" "<&- >&- 2>&-" ">/dev/null 2>&$broken" ">&$broken 2>&$broken")
for redirections in "${stream_cases[@]}"; do
    # Nothing of an earlier launch's stderr shows with a failure here.
    : >"$scratch/stderr"
    home=$(mktemp -d "$scratch/home.XXXX")
    eval "env --default-signal=INT,PIPE HOME=\"\$home\" QT_QPA_PLATFORM='bogus;xcb' \"\$program\" $redirections &"
    pid=$!
    pids+=("$pid")
    if ! find_window "$pid" >/dev/null; then
        ended_within "$pid" 1 || true
        fail "with $redirections: the window never showed (status ${status:-none})"
        continue
    fi
    for descriptor in 0 1 2; do
        closing=("<&-" ">&-" "2>&-")
        [[ " $redirections" == *" ${closing[descriptor]}"* ]] || continue
        target=$(readlink "/proc/$pid/fd/$descriptor" || echo closed)
        [ "$target" = /dev/null ] || fail "with $redirections: descriptor $descriptor is $target, not /dev/null"
    done
    kill -TERM "$pid"
    if ! ended_within "$pid" 4; then
        fail "with $redirections: still running four seconds after SIGTERM"
    elif [ "$status" -ne 0 ]; then
        fail "with $redirections: SIGTERM ended it with status $status"
    fi
done
exec {broken}>&-
echo "standard streams closed or unread: checked"

[ "$failures" -eq 0 ]
