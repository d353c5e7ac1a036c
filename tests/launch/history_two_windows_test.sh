#!/usr/bin/env bash
# Two windows of the real program for one user, side by side on one screen, keep their drills in the one
# history file. Window A plays drills of 10 problems, window B drills of 20; steps chosen at random start or stop
# a drill in one window or stop both at once, the next step coming while the results before it are being
# saved, so that the two windows' saves meet. Neither window may stall: every start uncovers its keypad and
# every stop shows its results within two seconds, however the other window's save holds the file. Closed as a
# window manager closes them, both exit with status 0 and nothing on stderr, and the file holds every drill of
# each, by its size, and passes its integrity check.
# usage: history_two_windows_test.sh <pokorin> <wm_close> <print_layout> <results_watch> [drills per window]
set -euo pipefail
program=$1
wm_close=$2
print_layout=$3
drills=${5:-20}
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/window.sh"
source "$here/drill_window.sh"
declare -A pid=() window=() state=() watcher=() stops=() stopped_at=()
cleanup() {
    local name
    for name in "${!pid[@]}"; do
        kill -KILL "${pid[$name]}" 2>/dev/null || true
        wait "${pid[$name]}" 2>/dev/null || true
    done
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
# Wide enough for the two windows side by side, which clicks and the watch of each window's pixels need.
start_xvfb "$scratch" 1920x1080
unset QT_SCALE_FACTOR XDG_DATA_HOME POKORIN_NO_HISTORY
source "$here/sanitizer_options.sh"
load_drill_controls "$print_layout" "$4"
declare -A size_radio=([A]=radio-10 [B]=radio-20) left=([A]=0 [B]=960)

failures=0
fail() {
    echo "history_two_windows_test: $*" >&2
    failures=$((failures + 1))
}
deadline_ms=2000
slowest_ms=0
# Notes how long a start or a stop took to show, from the click to the watch's end, and fails when it was
# past the deadline. usage: took <window> <clicked> <seen> <watch's status> <what>
took() {
    local ms
    ms=$(awk -v from="$2" -v to="$3" 'BEGIN { printf "%d", (to - from) * 1000 }')
    slowest_ms=$((ms > slowest_ms ? ms : slowest_ms))
    if [ "$4" -ne 0 ]; then
        fail "window $1: $5 did not show within $deadline_ms ms"
    fi
}

home=$scratch/home
mkdir "$home"
for name in A B; do
    env HOME="$home" "$program" >/dev/null 2>"$scratch/stderr.$name" &
    pid[$name]=$!
done
# Where a window stands, as x,y.
position() {
    xdotool getwindowgeometry "$1" | awk '/Position/ { print $2 }'
}
for name in A B; do
    window[$name]=$(find_window "${pid[$name]}") || {
        fail "window $name never showed"
        exit 1
    }
    state[$name]=idle
    stops[$name]=0
done
# Each window moved to its side once it has stopped keeping itself centred, which it does for its first
# seconds; then its drill size chosen.
for name in A B; do
    for _ in $(seq 100); do
        xdotool windowmove "${window[$name]}" "${left[$name]}" 0
        sleep 0.3
        [ "$(position "${window[$name]}")" = "${left[$name]},0" ] && break
    done
    [ "$(position "${window[$name]}")" = "${left[$name]},0" ] || {
        fail "window $name stays at $(position "${window[$name]}"), not at ${left[$name]},0"
        exit 1
    }
    control_centre "${size_radio[$name]}" centre
    click "${window[$name]}" "${centre[@]}"
done

# The stop's results, watched in the background while the next steps go on, the watch's status and the time
# it ended left in a file; waited for before the window's next step and at the end.
results_due() {
    local name=$1 status seen
    [ -n "${watcher[$name]:-}" ] || return 0
    wait "${watcher[$name]}" || true
    watcher[$name]=
    read -r status seen <"$scratch/results.$name"
    took "$name" "${stopped_at[$name]}" "$seen" "$status" "the results of its drill ${stops[$name]}"
}
stop() {
    stops[$1]=$((stops[$1] + 1))
    stopped_at[$1]=$2
    state[$1]=idle
    (
        status=0
        key_7_is "${window[$1]}" covered "$deadline_ms" || status=$?
        echo "$status $EPOCHREALTIME" >"$scratch/results.$1"
    ) &
    watcher[$1]=$!
}
start() {
    local started status=0
    results_due "$1"
    started=$EPOCHREALTIME
    click "${window[$1]}" "${start_button[@]}" && key_7_is "${window[$1]}" white "$deadline_ms" || status=$?
    took "$1" "$started" "$EPOCHREALTIME" "$status" "the start of its drill $((stops[$1] + 1))"
    answer_randomly "${window[$1]}"
    state[$1]=running
}
# Whether the window has a step left: a drill to start, or its running drill to stop.
busy() {
    [ "${stops[$1]}" -lt "$drills" ] || [ "${state[$1]}" = running ]
}

together=0
while busy A || busy B; do
    if [ "${state[A]}" = running ] && [ "${state[B]}" = running ] && ((RANDOM % 2)); then
        # Both stop buttons in one command, well within a millisecond of each other, in either order.
        first=A second=B
        ((RANDOM % 2)) && first=B second=A
        now=$EPOCHREALTIME
        xdotool mousemove --window "${window[$first]}" "${stop_button[@]}" click --delay 0 1 \
            mousemove --window "${window[$second]}" "${stop_button[@]}" click --delay 0 1
        stop "$first" "$now"
        stop "$second" "$now"
        together=$((together + 1))
        continue
    fi
    name=A
    if ! busy A || { busy B && ((RANDOM % 2)); }; then
        name=B
    fi
    if [ "${state[$name]}" = idle ]; then
        start "$name"
    else
        now=$EPOCHREALTIME
        click "${window[$name]}" "${stop_button[@]}"
        stop "$name" "$now"
        # Up to 20 ms before the next step: the other window's click may come during this save.
        sleep "$(printf '0.%03d' $((RANDOM % 21)))"
    fi
done
results_due A
results_due B

# Both closed, as a window manager closes them, the one a moment after the other.
"$wm_close" "${window[A]}"
"$wm_close" "${window[B]}"
for name in A B; do
    status=0
    for _ in $(seq 300); do
        kill -0 "${pid[$name]}" 2>/dev/null || break
        [ "$(awk '{ print $3 }' "/proc/${pid[$name]}/stat" 2>/dev/null)" = Z ] && break
        sleep 0.1
    done
    wait "${pid[$name]}" || status=$?
    unset "pid[$name]"
    [ "$status" -eq 0 ] || fail "window $name ended with status $status"
    [ ! -s "$scratch/stderr.$name" ] || fail "window $name printed on stderr: $(cat "$scratch/stderr.$name")"
done

kept=$(/usr/bin/python3 "$here/history_check.py" "$home/.local/share/pokorin/history.sqlite3") ||
    fail "the history file is not sound"
[ "$kept" = "$((2 * drills)) 10:$drills 20:$drills" ] ||
    fail "the file holds '$kept' (drills, then size:count), not $drills of 10 from A and $drills of 20 from B"

[ "$failures" -eq 0 ] && echo "history_two_windows_test: $drills drills in each window, both stopped at once" \
    "$together times, all kept; the slowest start or results showed $slowest_ms ms after the click"
[ "$failures" -eq 0 ]
