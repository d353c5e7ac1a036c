#!/usr/bin/env bash
# SIGKILL at any moment loses no drill whose results were shown, and never damages the history file. The
# real program runs again and again on a user's history (a new user every fourth launch), each launch killed:
#  - at the results: a watcher reads the 7 key about every millisecond and kills the program 0 to 3 ms after
#    the keypad's cover hides it, at the end of the launch's first, second or third drill (a new user's very
#    first drill, stopped as soon as it starts, whenever the file holds none yet); the file then holds every
#    drill of the launch, the one killed at its results included;
#  - at random: at a moment spread evenly over the launch's first seconds (its start-up, a drill, a few
#    answers, a stop and its save), or 0 to 40 ms after the click on the stop button of its first, second or
#    third drill; the file then holds at least the drills whose results showed, at most the drills stopped.
# After every kill the file passes PRAGMA integrity_check with every drill's answers (history_check.py), and
# the next launch, on the file as the kill left it, works and keeps its drills, prints nothing on stderr and
# moves no file aside. Last, a launch that is not killed keeps its drill and closes with status 0.
# usage: history_kill_test.sh <pokorin> <wm_close> <print_layout> <results_watch> [kills]
set -euo pipefail
program=$1
wm_close=$2
print_layout=$3
watch=$4
kills=${5:-120}
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/window.sh"
job=
killer=
cleanup() {
    if [ -n "$killer" ]; then
        kill "$killer" 2>/dev/null || true
    fi
    if [ -n "$job" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$job" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb "$scratch"
unset QT_SCALE_FACTOR XDG_DATA_HOME POKORIN_NO_HISTORY
source "$here/sanitizer_options.sh"
source "$here/drill_window.sh"
load_drill_controls "$print_layout" "$watch"

failures=0
fail() {
    echo "history_kill_test: $*" >&2
    failures=$((failures + 1))
    if [ "$failures" -ge 20 ]; then
        echo "history_kill_test: stopping after $failures failures" >&2
        exit 1
    fi
}

elapsed_ms() {
    awk -v from="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%d", (now - from) * 1000 }'
}
# A random number of milliseconds in [0, limit], written as seconds for sleep.
random_seconds() {
    awk -v ms="$((RANDOM * 32768 + RANDOM))" -v limit="$1" 'BEGIN { printf "%.4f", ms % (limit * 10 + 1) / 10000 }'
}

# Starts the program in the current home; sets $pid and $launched. It runs in a subshell of its own ($job)
# whose status is the program's, so that bash's word of each kill goes nowhere.
launch() {
    rm -f "$scratch/pid"
    (
        env HOME="$home" "$program" >/dev/null 2>"$scratch/stderr" &
        echo $! >"$scratch/pid"
        wait $!
    ) 2>/dev/null &
    job=$!
    until [ -s "$scratch/pid" ]; do
        sleep 0.001
    done
    pid=$(<"$scratch/pid")
    launched=$EPOCHREALTIME
}
# Sets $window to the program's visible window, looked for every 20 ms; fails once the program has ended or
# after thirty seconds.
window_of() {
    window=$(find_window "$pid" 0.02)
}
# A drill whose results show: started, answered a little, stopped. Counts the stop and the results seen.
whole_drill() {
    start_drill "$window" || return 1
    click "$window" "${stop_button[@]}" || return 1
    stopped=$((stopped + 1))
    launch_stopped=$((launch_stopped + 1))
    key_7_is "$window" covered || return 1
    seen=$((seen + 1))
    launch_seen=$((launch_seen + 1))
}

# A new user, whose first launch makes the history file, every fourth launch: the launches between run on the
# file as the kill before left it.
homes=0
drills=0
found=0
home_for() {
    if (($1 % 4 == 1)); then
        home=$(mktemp -d "$scratch/home.XXXX")
        file=$home/.local/share/pokorin/history.sqlite3
        homes=$((homes + 1))
        drills=0
    fi
}
# The drills the file holds, checked; none of its drills is ever lost, so a launch adds to the count before.
check_file() {
    local what=$1 now
    if ! now=$(/usr/bin/python3 "$here/history_check.py" "$file"); then
        fail "$what: the file is not sound"
        return
    fi
    now=${now%% *}
    if [ "$now" -lt $((drills + launch_seen)) ] || [ "$now" -gt $((drills + launch_stopped)) ]; then
        fail "$what: $now drills in the file after $drills, $launch_seen more shown, $launch_stopped more stopped"
    fi
    found=$((found + now - drills))
    drills=$now
    if compgen -G "$file.damaged-*" >/dev/null; then
        fail "$what: the file was moved aside: $(ls "$(dirname "$file")")"
        rm -f "$file".damaged-*
    fi
}
# Waits for the killed program; it must have died of the kill, with nothing said before.
reap() {
    local what=$1 status=0
    wait "$job" || status=$?
    job=
    [ "$status" -eq 137 ] || fail "$what: the program ended with status $status, not by SIGKILL"
    [ ! -s "$scratch/stderr" ] || fail "$what: stderr: $(cat "$scratch/stderr")"
}

seen=0
stopped=0
# The launches' time to their window, in all.
windows_ms=0

# At the results.
at_results=$((kills / 2))
for number in $(seq "$at_results"); do
    launch_seen=0
    launch_stopped=0
    what="kill at the results $number"
    home_for "$number"
    launch
    if ! window_of; then
        fail "$what: the window never showed"
        kill -KILL "$pid" 2>/dev/null || true
        reap "$what"
        continue
    fi
    ms=$(elapsed_ms "$launched")
    windows_ms=$((windows_ms + ms))
    # A new user's first drill, stopped as soon as it shows, is the one whose save opens the new file.
    before=$((RANDOM % 3))
    [ "$drills" -eq 0 ] && before=0
    for _ in $(seq "$before"); do
        whole_drill || fail "$what: a drill before the one killed did not show its results"
    done
    rm -f "$scratch/armed"
    "$watch" kill "$window" "${key_7[@]}" "$pid" 3000 20000 "$scratch/armed" >/dev/null &
    watcher=$!
    start_drill "$window" || fail "$what: the drill did not start"
    for _ in $(seq 4000); do
        [ -e "$scratch/armed" ] && break
        kill -0 "$watcher" 2>/dev/null || break
        sleep 0.005
    done
    clicked=$EPOCHREALTIME
    click "$window" "${stop_button[@]}" || fail "$what: no click on the stop button"
    stopped=$((stopped + 1))
    launch_stopped=$((launch_stopped + 1))
    if wait "$watcher"; then
        seen=$((seen + 1))
        launch_seen=$((launch_seen + 1))
        what="$what, $(elapsed_ms "$clicked") ms after the click on the stop button of drill $((before + 1))"
    else
        fail "$what: the results never showed"
        kill -KILL "$pid" 2>/dev/null || true
    fi
    reap "$what"
    check_file "$what"
done

# At random: over the launch's first moments, its time to the window here and a second more for a few drills,
# or just after a stop click, while its drill is saved.
span_ms=$((windows_ms / (at_results > 0 ? at_results : 1) + 1000))
at_random=$((kills - at_results))
for number in $(seq "$at_random"); do
    launch_seen=0
    launch_stopped=0
    home_for "$number"
    launch
    if ((number % 2)); then
        delay=$(random_seconds "$span_ms")
        what="kill at random $number, ${delay} s after the start"
        rm -f "$scratch/killed"
        (
            sleep "$delay"
            # The time is taken before the kill: the drills may see it before this subshell runs again.
            at=$EPOCHREALTIME
            kill -KILL "$pid" 2>/dev/null || true
            echo "$at" >"$scratch/killed"
        ) &
        killer=$!
        if window_of; then
            while [ ! -e "$scratch/killed" ] && whole_drill; do :; done
        fi
        broke=$EPOCHREALTIME
        wait "$killer"
        killer=
        if awk -v broke="$broke" -v killed="$(cat "$scratch/killed")" 'BEGIN { exit !(broke < killed) }'; then
            fail "$what: the drills stalled before the kill"
        fi
    else
        drills_before=$((RANDOM % 3))
        delay=$(random_seconds 40)
        what="kill at random $number, ${delay} s after the stop of drill $((drills_before + 1))"
        if window_of; then
            for _ in $(seq "$drills_before"); do
                whole_drill || fail "$what: a drill before the one killed did not show its results"
            done
            start_drill "$window" || fail "$what: the drill did not start"
            click "$window" "${stop_button[@]}" || fail "$what: no click on the stop button"
            stopped=$((stopped + 1))
            launch_stopped=$((launch_stopped + 1))
            sleep "$delay"
        else
            fail "$what: the window never showed"
        fi
        kill -KILL "$pid" 2>/dev/null || true
    fi
    reap "$what"
    check_file "$what"
done

# A launch on the file as the kills left it, closed as a window manager closes it.
launch_seen=0
launch_stopped=0
launch
if window_of && whole_drill; then
    "$wm_close" "$window"
else
    fail "the last launch did not show a drill's results"
    kill -KILL "$pid" 2>/dev/null || true
fi
status=0
for _ in $(seq 300); do
    still_running "$pid" || break
    sleep 0.1
done
wait "$job" || status=$?
job=
[ "$status" -eq 0 ] || fail "the last launch ended with status $status"
[ ! -s "$scratch/stderr" ] || fail "the last launch printed on stderr: $(cat "$scratch/stderr")"
check_file "the last launch"
[ "$launch_seen" -eq 1 ] || fail "the last launch showed $launch_seen drills' results, not 1"

[ "$failures" -eq 0 ] && echo "history_kill_test: $kills kills ($at_results 0-3 ms after the results showed;" \
    "$((at_random - at_random / 2)) at random in the first ${span_ms} ms, $((at_random / 2)) 0-40 ms after a stop):" \
    "$stopped drills stopped, $seen with their results seen, $found in the files of $homes users, sound after every kill"
[ "$failures" -eq 0 ]
