#!/usr/bin/env bash
# Starts the real program many times under its own Xvfb, as a user does, each time with a fresh empty home:
# every launch must show its window, answer a click on the start button by uncovering the keypad, show a
# typed digit in the answer slot, close when asked as a window manager asks, exit with status 0, and print
# nothing at all on stderr. The last launches run while every core is kept busy, when a start-up race is most
# likely to show.
# usage: launch_test.sh <pokorin> <wm_close> <print_layout> [launches] [of them under load]
set -euo pipefail
program=$1
wm_close=$2
print_layout=$3
launches=${4:-24}
loaded=${5:-8}

scratch=$(mktemp -d)
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../scripts/lib/window.sh"
load_pids=()
stop_load() {
    if [ ${#load_pids[@]} -gt 0 ]; then
        kill "${load_pids[@]}" 2>/dev/null || true
        wait "${load_pids[@]}" 2>/dev/null || true
    fi
    load_pids=()
}
cleanup() {
    stop_load
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb "$scratch"
unset QT_SCALE_FACTOR
source "$(dirname "$0")/sanitizer_options.sh"

# The start button, the 7 key (covered until the start) and the answer's first place, where a digit shows.
load_layout "$print_layout"
control_centre BitBtn1 start_button
control_rect key-7 key_7
control_rect answer answer_place

# Fraction of the pixels in a rectangle of the window whose every channel is near white: the strokes of a
# digit or a key's glyph. usage: white_fraction <png> <x> <y> <width> <height>
white_fraction() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -threshold 80% -format '%[fx:mean]' info:
}

# Polls until the rectangle shows some white, or gives up after about twenty seconds: a healthy window
# answers at once, and a long wait only costs a broken one time, while a busy machine can be slow.
# usage: wait_for_white <window> <name> <x> <y> <width> <height>
wait_for_white() {
    local window=$1 name=$2 fraction
    shift 2
    for _ in $(seq 200); do
        import -window "$window" "$scratch/shot.png" 2>/dev/null || true
        if [ -s "$scratch/shot.png" ]; then
            fraction=$(white_fraction "$scratch/shot.png" "$@")
            awk -v f="$fraction" 'BEGIN { exit !(f > 0.02) }' && return 0
        fi
        sleep 0.1
    done
    echo "$name never showed (white fraction ${fraction:-none})" >&2
    return 1
}

failures=0
launch() {
    local number=$1 home runtime pid window="" status=0
    home=$(mktemp -d "$scratch/home.XXXX")
    runtime=$(mktemp -d "$scratch/runtime.XXXX")
    HOME=$home XDG_RUNTIME_DIR=$runtime "$program" >"$scratch/stdout" 2>"$scratch/stderr" &
    pid=$!
    fail() {
        echo "launch $number: $*" >&2
        failures=$((failures + 1))
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        sed 's/^/  stderr: /' "$scratch/stderr" >&2
    }
    window=$(find_window "$pid") || {
        fail "no window within thirty seconds, or the program ended before it showed one"
        return
    }
    # Before the start the cover hides the keys: the 7 key shows no white glyph.
    import -window "$window" "$scratch/shot.png"
    if awk -v f="$(white_fraction "$scratch/shot.png" "${key_7[@]}")" 'BEGIN { exit !(f > 0.02) }'; then
        fail "the keypad is uncovered before the start"
        return
    fi
    xdotool mousemove --window "$window" "${start_button[@]}" click 1
    wait_for_white "$window" "the uncovered keypad after a click on the start button" "${key_7[@]}" ||
        { fail "the start button did not answer"; return; }
    xdotool key 3
    wait_for_white "$window" "the typed digit" "${answer_place[@]}" ||
        { fail "a typed digit did not show"; return; }
    "$wm_close" "$window"
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "still running thirty seconds after the window was asked to close"
        return
    fi
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        fail "exited with status $status"
        return
    fi
    if [ -s "$scratch/stderr" ]; then
        fail "printed on stderr"
        return
    fi
    rm -rf "$home" "$runtime"
}

for number in $(seq "$launches"); do
    if [ "$number" -eq $((launches - loaded + 1)) ]; then
        for _ in $(seq "$(($(nproc) * 2))"); do
            (while :; do :; done) &
            load_pids+=($!)
        done
    fi
    launch "$number"
done
stop_load
echo "$((launches - failures)) of $launches launches answered and closed cleanly ($loaded under load)"
[ "$failures" -eq 0 ]
