#!/usr/bin/env bash
# Times the drill from exec to its first painted frame against an empty Qt window of the same size, and from
# exec to its first input answered (a click on the start button, its effect painted) against the same window
# with one push button whose click changes a label, all under one Xvfb, alternating, and prints the medians
# of time, CPU time and peak memory with their ratios, then the median phases of each start-up. The empty
# window with one Japanese label is for reference: what showing any text costs. A harness whose start-up
# is unsound or whose window does not answer fails the whole measurement. The drill's harness is the program built with a probe; the "broken down" runs
# (POKORIN_STARTUP_BREAKDOWN=1) load the fonts, the style and the pictures first, each timed apart.
# usage: bench/startup.sh [runs]   (default 15; POKORIN_BENCH_BUILD chooses the Release build directory)
set -euo pipefail
runs=${1:-15}
source "$(dirname "$0")/xvfb.sh"
build_targets pokorin_startup empty_startup
start_xvfb "$scratch"

# One run of a harness: appends "wall_ms=... <the harness's report>" to $scratch/<runs>.runs.
# usage: run_once <runs> <harness> [arguments...]
run_once() {
    local runs_file=$scratch/$1.runs harness=$2
    shift 2
    local launched=$EPOCHREALTIME
    POKORIN_LAUNCH_EPOCH=$launched "$build/bench/$harness" "$@" >"$scratch/line" 2>"$scratch/stderr" || {
        echo "$harness failed:" >&2
        cat "$scratch/stderr" >&2
        exit 1
    }
    local ended=$EPOCHREALTIME
    local wall_us=$((${ended/./} - ${launched/./}))
    echo "wall_ms=$((wall_us / 1000)).$(printf '%03d' $((wall_us % 1000))) $(cat "$scratch/line")" \
        >>"$runs_file"
}

# Median of one name=value field over the runs in a file.
median() {
    sed -n "s/.*\\b$2=\\([0-9.]*\\).*/\\1/p" "$1" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A first run of each fills the page cache and fontconfig's cache.
run_once warm empty_startup
run_once warm pokorin_startup
for _ in $(seq "$runs"); do
    run_once empty empty_startup
    run_once drill pokorin_startup
    run_once text empty_startup --text
    run_once button empty_startup --button
done
for _ in $(seq "$runs"); do
    POKORIN_STARTUP_BREAKDOWN=1 run_once breakdown pokorin_startup
done

drill=$scratch/drill.runs
empty=$scratch/empty.runs
text=$scratch/text.runs
button=$scratch/button.runs
awk -v runs="$runs" \
    -v df="$(median "$drill" first_frame_ms)" -v ef="$(median "$empty" first_frame_ms)" \
    -v dw="$(median "$drill" wall_ms)" -v ew="$(median "$empty" wall_ms)" \
    -v dc="$(median "$drill" cpu_ms)" -v ec="$(median "$empty" cpu_ms)" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" \
    -v dm="$(median "$drill" vmhwm_kb)" -v em="$(median "$empty" vmhwm_kb)" \
    -v tf="$(median "$text" first_frame_ms)" -v tc="$(median "$text" cpu_ms)" \
    -v tm="$(median "$text" vmhwm_kb)" \
    -v di="$(median "$drill" first_input_ms)" -v bi="$(median "$button" first_input_ms)" \
    -v dic="$(median "$drill" first_input_cpu_ms)" -v bic="$(median "$button" first_input_cpu_ms)" 'BEGIN {
    printf "medians of %d runs each, under Xvfb at %s; load average %s\n", runs, ENVIRON["DISPLAY"], load
    printf "%-28s %10s %10s %10s  %s\n", "", "pokorin", "empty", "ratio", "target"
    printf "%-28s %10.1f %10.1f %10.2f  %s\n", "exec to first frame (ms)", df, ef, df / ef,
        (df <= 1.25 * ef ? "<= 1.25 met" : "<= 1.25 MISSED")
    printf "%-28s %10.1f %10.1f %10.2f\n", "exec to exit (ms)", dw, ew, dw / ew
    printf "%-28s %10.1f %10.1f %10.2f  %s\n", "CPU to first frame (ms)", dc, ec, dc / ec,
        (dc <= 1.35 * ec ? "<= 1.35 met" : "<= 1.35 MISSED")
    printf "%-28s %10.1f %10.1f %+10.1f  %s\n", "peak RSS (MB)", dm / 1024, em / 1024, (dm - em) / 1024,
        ((dm - em) / 1024 <= 8 ? "<= +8 MB met" : "<= +8 MB MISSED")
    printf "%-28s %10.1f %10.1f %10.2f  (against the window with one push button)\n",
        "exec to first input (ms)", di, bi, di / bi
    printf "%-28s %10.1f %10.1f %10.2f\n", "CPU to first input (ms)", dic, bic, dic / bic
    printf "for reference, the empty window with one Japanese label: first frame %.1f ms, CPU %.1f ms, " \
        "peak RSS %.1f MB\n", tf, tc, tm / 1024
}'

# Median wall and CPU time of each phase, one column pair per kind of run; "-" where a run lacks the phase.
phase_table() {
    local files=("$@") phase file
    printf "%-16s" "phase (ms)"
    printf " %24s" "pokorin" "pokorin, broken down" "empty window" "empty window --text" "empty window --button"
    printf "\n%-16s" ""
    for _ in "${files[@]}"; do printf " %12s%12s" wall cpu; done
    echo
    for phase in $(grep -o ' [a-z_]*_cpu_ms=' "${files[1]}" | sed 's/^ //; s/_cpu_ms=//' | grep -vx 'first_input' | awk '!seen[$0]++'); do
        printf "%-16s" "$phase"
        for file in "${files[@]}"; do
            if grep -q " ${phase}_cpu_ms=" "$file"; then
                printf " %12.1f%12.1f" "$(median "$file" "${phase}_ms")" "$(median "$file" "${phase}_cpu_ms")"
            else
                printf " %12s%12s" - -
            fi
        done
        echo
    done
}
echo
phase_table "$drill" "$scratch/breakdown.runs" "$empty" "$text" "$button"
