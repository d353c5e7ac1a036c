#!/usr/bin/env bash
# Counts the instructions the drill's start-up executes, with callgrind, under one Xvfb: from exec to the
# first frame flushed, against an empty Qt window of the same size and against the floor (the first frame's
# texts alone, as plain labels in IPA P Gothic; bench/floor_startup.cpp); and from the first click on the
# start button to its effect painted, against the window with one push button whose click changes a label,
# once clicked when the window has decoded its pictures in its idle time (whose count it prints too) and once
# clicked at once after the first frame, before that.
# Unlike time, the counts hardly move from run to run or with the machine's load, so they show what a change
# to the start-up saves. The probe (bench/startup_probe.cpp) has callgrind dump its counts at the first frame
# and at the first input answered, and ends the process there.
# usage: bench/instructions.sh [runs]   (default 1: the counts are stable to about 0.1 %; with more, the
# median of each; POKORIN_BENCH_BUILD chooses the Release build directory)
set -euo pipefail
runs=${1:-1}
source "$(dirname "$0")/xvfb.sh"
command -v valgrind >/dev/null || {
    echo "bench/instructions.sh needs valgrind (apt-get install valgrind)" >&2
    exit 1
}
build_targets pokorin_startup empty_startup floor_startup
start_xvfb "$scratch"

# What varies from run to run and is no part of the program: Qt's hash seed, a home with leftovers, an
# accessibility bus or a session.
export QT_HASH_SEED=0
export HOME=$scratch/home
mkdir -p "$HOME"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER QT_SCALE_FACTOR

# One run of a harness under callgrind; appends "first_frame=<Ir> first_input=<Ir>" to $scratch/<name>.runs.
# usage: count_once <name> <harness> [arguments...]
count_once() {
    local name=$1 harness=$2 part frame=0 input=0 idle=0
    shift 2
    rm -f "$scratch"/callgrind.*
    POKORIN_STARTUP_INSTRUCTIONS=1 valgrind -q --tool=callgrind --callgrind-out-file="$scratch/callgrind.%p" \
        "$build/bench/$harness" "$@" >"$scratch/line" 2>"$scratch/stderr" || {
        echo "$harness failed under callgrind:" >&2
        cat "$scratch/stderr" >&2
        exit 1
    }
    for part in "$scratch"/callgrind.*; do
        case $(sed -n 's/^desc: Trigger: Client Request: //p' "$part") in
        first_frame) frame=$(sed -n 's/^summary: //p' "$part") ;;
        first_input) input=$(sed -n 's/^summary: //p' "$part") ;;
        idle_work) idle=$(sed -n 's/^summary: //p' "$part") ;;
        esac
    done
    if [ "$frame" = 0 ]; then
        echo "$harness never reached its first frame under callgrind" >&2
        cat "$scratch/stderr" >&2
        exit 1
    fi
    echo "first_frame=$frame first_input=$input idle_work=$idle" >>"$scratch/$name.runs"
}

# Median of one name=value field over the runs in a file.
median() {
    sed -n "s/.*\\b$2=\\([0-9]*\\).*/\\1/p" "$scratch/$1.runs" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A first run fills the page cache and fontconfig's cache, which callgrind would count otherwise.
count_once warm pokorin_startup
for _ in $(seq "$runs"); do
    count_once drill pokorin_startup
    POKORIN_STARTUP_CLICK_WHEN_IDLE=1 count_once drill_idle pokorin_startup
    count_once floor floor_startup
    count_once empty empty_startup
    count_once button empty_startup --button
done

# The largest difference between two runs of one harness, in per cent of its median.
spread() {
    sed -n "s/.*\\b$2=\\([0-9]*\\).*/\\1/p" "$scratch/$1.runs" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.2f", NR ? 100 * (v[NR] - v[1]) / v[int((NR + 1) / 2)] : 0 }'
}

awk -v runs="$runs" \
    -v d="$(median drill first_frame)" -v f="$(median floor first_frame)" -v e="$(median empty first_frame)" \
    -v di="$(median drill first_input)" -v bi="$(median button first_input)" \
    -v dw="$(median drill_idle first_input)" -v iw="$(median drill_idle idle_work)" \
    -v spread="$(spread drill first_frame) $(spread floor first_frame) $(spread empty first_frame)" 'BEGIN {
    m = 1e6
    printf "instructions (callgrind, millions), median of %d run(s) each, under Xvfb at %s\n", runs,
        ENVIRON["DISPLAY"]
    printf "%-34s %9s\n", "exec to first frame", "Ir (M)"
    printf "%-34s %9.1f\n", "  pokorin", d / m
    printf "%-34s %9.1f\n", "  floor (its first frame'"'"'s texts)", f / m
    printf "%-34s %9.1f\n", "  empty window", e / m
    printf "%-34s %9.2f  %s\n", "  pokorin / floor", d / f, (d <= 1.10 * f ? "<= 1.10 met" : "<= 1.10 MISSED")
    printf "%-34s %9.2f  %s\n", "  pokorin / empty window", d / e, (d <= 3.3 * e ? "<= 3.30 met" : "<= 3.30 MISSED")
    printf "%-34s %9.2f\n", "  floor / empty window", f / e
    if (runs > 1) {
        split(spread, s, " ")
        printf "  largest difference between runs: pokorin %s %%, floor %s %%, empty window %s %%\n", s[1], s[2], s[3]
    }
    printf "%-34s %9s\n", "first click to its effect painted", "Ir (M)"
    printf "%-34s %9.1f  %s\n", "  pokorin, idle decoding done", dw / m, (dw <= 3 * m ? "<= 3.0 met" : "<= 3.0 MISSED")
    printf "%-34s %9.1f\n", "  pokorin, at once after the frame", di / m
    printf "%-34s %9.1f\n", "  window with one push button", bi / m
    printf "%-34s %9.2f\n", "  pokorin idle / push-button window", dw / bi
    printf "%-34s %9.1f\n", "idle decoding after the frame (M)", iw / m
}'
