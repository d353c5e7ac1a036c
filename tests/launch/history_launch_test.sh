#!/usr/bin/env bash
# The real program keeps its drills in the user's history file: a drill stopped on the real window is there,
# for `--export-history` to write out while the window still runs, in a file only its user may read; with
# `--no-history`, or POKORIN_NO_HISTORY=1 for a kiosk, no file or folder is made at all; `--help` names both
# options without a display.
# usage: history_launch_test.sh <pokorin> <wm_close> <print_layout>
set -euo pipefail
program=$1
wm_close=$2
print_layout=$3

scratch=$(mktemp -d)
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../scripts/lib/window.sh"
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill -9 "$pid" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb "$scratch"
unset QT_SCALE_FACTOR XDG_DATA_HOME POKORIN_NO_HISTORY
source "$(dirname "$0")/sanitizer_options.sh"
load_layout "$print_layout"
control_centre BitBtn1 start_button
control_centre BitBtn2 stop_button
control_rect key-7 key_7

# Whether the 7 key shows its white glyph: uncovered while a drill runs, covered on the results.
key_7_white() {
    import -window "$window" "$scratch/shot.png" 2>/dev/null &&
        awk -v f="$(convert "$scratch/shot.png" -crop "${key_7[2]}x${key_7[3]}+${key_7[0]}+${key_7[1]}" +repage \
            -threshold 80% -format '%[fx:mean]' info:)" 'BEGIN { exit !(f > 0.02) }'
}
# Polls the command for about twenty seconds. usage: wait_until <command...>
wait_until() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

failures=0
fail() {
    echo "history_launch_test: $*" >&2
    failures=$((failures + 1))
}

# Starts the program with a fresh home and the given options, starts a drill and stops it at once (one
# problem shown, none answered), and waits until the condition holds; then closes the window and checks that
# the program ended cleanly. usage: drill_and_close <environment setting or ""> <condition> [options...]
drill_and_close() {
    local setting=$1 condition=$2 status=0
    shift 2
    home=$(mktemp -d "$scratch/home.XXXX")
    env HOME="$home" XDG_RUNTIME_DIR="$scratch" ${setting:+"$setting"} "$program" "$@" \
        >"$scratch/stdout" 2>"$scratch/stderr" &
    pid=$!
    window=$(find_window "$pid") || { fail "no window ($*)"; return; }
    xdotool mousemove --window "$window" "${start_button[@]}" click 1
    wait_until key_7_white || fail "the start did not uncover the keypad ($setting $*)"
    xdotool mousemove --window "$window" "${stop_button[@]}" click 1
    wait_until "$condition" || fail "$condition never held ($setting $*)"
    "$wm_close" "$window"
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exited with status $status ($setting $*)"
    if [ -s "$scratch/stderr" ]; then
        fail "printed on stderr ($setting $*): $(cat "$scratch/stderr")"
    fi
}

file_of() { echo "$home/.local/share/pokorin/history.sqlite3"; }

# The stopped drill's one problem, written out while the window runs: a header and one row.
one_problem_exported() {
    HOME=$home "$program" --export-history >"$scratch/export.csv" 2>"$scratch/export.err" &&
        [ "$(wc -l <"$scratch/export.csv")" -eq 2 ]
}
drill_and_close "" one_problem_exported
file=$(file_of)
[ -f "$file" ] || fail "no history file at $file"
[ "$(stat -c %a "$file")" = 600 ] || fail "the history file's mode is $(stat -c %a "$file"), not 600"
[ "$(stat -c %a "$(dirname "$file")")" = 700 ] || fail "the history folder's mode is not 700"
[ ! -s "$scratch/export.err" ] || fail "--export-history printed on stderr: $(cat "$scratch/export.err")"

# Kept nothing, opened nothing: the results showed (the keypad is covered again) and no folder was made.
results_shown() { ! key_7_white; }
for setting in "" POKORIN_NO_HISTORY=1; do
    if [ -n "$setting" ]; then
        drill_and_close "$setting" results_shown
    else
        drill_and_close "" results_shown --no-history
    fi
    if [ -e "$home/.local/share/pokorin" ]; then
        fail "${setting:---no-history} made $home/.local/share/pokorin"
    fi
done

# The help, without a display.
if ! help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help); then
    fail "--help did not exit with status 0"
fi
for option in --no-history --export-history; do
    grep -q -- "$option" <<<"$help" || fail "--help does not name $option"
done

[ "$failures" -eq 0 ] && echo "history_launch_test: a stopped drill kept and exported; none kept without history"
[ "$failures" -eq 0 ]
