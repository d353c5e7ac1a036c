#!/usr/bin/env bash
# Starts the Release program under Xvfb and reports the CPU it uses, in % of one core, while it waits
# for a child with its two 100 ms timers ticking, and then while a drill runs and nobody types.
# usage: bench/idle_cpu.sh [seconds]   (default 20 per phase; POKORIN_BENCH_BUILD chooses the build)
set -euo pipefail
seconds=${1:-20}
source "$(dirname "$0")/xvfb.sh"
source "$repo/scripts/lib/window.sh"
build_targets pokorin print_layout
start_xvfb "$scratch"
load_layout "$build/print_layout"
control_centre BitBtn1 start_button

program_pid=
stop_all() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    cleanup
}
trap stop_all EXIT

"$build/pokorin" 2>"$scratch/stderr" &
program_pid=$!
window=$(find_window "$program_pid") || {
    echo "the program's window did not appear:" >&2
    cat "$scratch/stderr" >&2
    exit 1
}
# Let start-up work (fonts, first paints) finish before measuring.
sleep 2

# Run time of all the program's threads in ns (schedstat), its CPU ticks (utime + stime) and its
# context switches, which count how often it wakes up.
sample() {
    local run_ns=0 switches=0 task
    for task in /proc/"$program_pid"/task/*; do
        run_ns=$((run_ns + $(cut -d' ' -f1 "$task/schedstat")))
        switches=$((switches + $(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")))
    done
    local stat
    stat=$(sed 's/.*) //' /proc/"$program_pid"/stat)
    local ticks
    ticks=$(awk '{ print $12 + $13 }' <<<"$stat")
    echo "$EPOCHREALTIME $run_ns $ticks $switches"
}

measure() {
    local before after
    before=$(sample)
    sleep "$seconds"
    after=$(sample)
    awk -v label="$1" -v hz="$(getconf CLK_TCK)" -v b="$before" -v a="$after" 'BEGIN {
        split(b, x, " "); split(a, y, " ")
        wall = y[1] - x[1]
        cpu = (y[2] - x[2]) / 1e9 / wall * 100
        ticks = (y[3] - x[3]) / hz / wall * 100
        printf "%-34s CPU %.3f %% of one core (utime+stime: %.2f %%), %.1f wake-ups/s over %.0f s  %s\n",
            label, cpu, ticks, (y[4] - x[4]) / wall, wall, (cpu < 0.5 ? "target < 0.5 % met" : "target < 0.5 % MISSED")
    }'
}

measure "waiting, no drill:"
xdotool mousemove --window "$window" "${start_button[@]}" click 1
sleep 1
measure "drill running, nobody typing:"
