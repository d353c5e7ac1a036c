#!/usr/bin/env bash
# The program as a Wayland client, under a headless Weston of its own: the start-up harness (the program's
# own main() with the start-up probe) must show its first frame and answer its first click through the
# window; the real program, asked for Wayland as a user or a Wayland desktop asks, must show its window on
# the compositor, print nothing at all, and exit with status 0 on SIGTERM; and where a Wayland session's
# compositor cannot be reached, it must open its window on X11 as silently. Exits with 77 (skipped) only where
# Weston is not installed.
# usage: wayland_test.sh <pokorin> [<pokorin_startup>, where the benchmarks are built]
set -euo pipefail
program=$1
startup=${2:-}

if ! command -v weston >/dev/null || ! command -v weston-screenshooter >/dev/null; then
    echo "wayland_test: weston is not installed (scripts/deps --test installs it); skipped"
    exit 77
fi

scratch=$(mktemp -d)
weston_pid=
cleanup() {
    stop_xvfb 2>/dev/null || true
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$scratch/shots"
# Nothing of the caller's session may leak in: no X display to fall back on, no session type, no scale.
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM QT_SCALE_FACTOR
socket=pokorin-test-$$
# In a sanitized build: what Qt's platform plugins keep until the process ends is not ours to free. Mesa's
# EGL loses an allocation in a driver it unloads, whose frames only the slow unwinder reaches the suppression
# through.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

# The pixman renderer draws the desktop in memory, and --debug lets weston-screenshooter read it.
weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 --use-pixman --debug \
    --idle-time=0 --log="$scratch/weston.log" 2>>"$scratch/weston.log" &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "wayland_test: weston did not start:" >&2
    cat "$scratch/weston.log" >&2
    exit 1
fi

failures=0
fail() {
    echo "wayland_test: $*" >&2
    failures=$((failures + 1))
}
show_output() {
    sed 's/^/  stdout: /' "$scratch/stdout" >&2
    sed 's/^/  stderr: /' "$scratch/stderr" >&2
}

# The start-up harness: first frame, then a click on the start button answered by a paint of another control.
if [ -n "$startup" ]; then
    status=0
    mkdir "$scratch/home"
    HOME=$scratch/home WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland timeout 60 "$startup" \
        >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
    if [ "$status" -ne 0 ] || [ -s "$scratch/stderr" ] ||
        ! grep -Eq '^first_frame_ms=[0-9.]+ vmhwm_kb=[1-9][0-9]* cpu_ms=[0-9.]+ first_input_ms=[0-9.]+ ' "$scratch/stdout"; then
        fail "the start-up harness exited with status $status, printed on stderr, or did not report its first frame and first input answered"
        show_output
    else
        echo "start-up harness: $(grep -Eo '(first_frame|first_input)_ms=[0-9.]+' "$scratch/stdout" | tr '\n' ' ')"
    fi
fi

# Fraction of the compositor's screen that shows the window's green. usage: window_green_fraction
window_green_fraction() {
    rm -f "$scratch/shots"/*.png
    (cd "$scratch/shots" && WAYLAND_DISPLAY=$socket timeout 10 weston-screenshooter >/dev/null 2>&1) || true
    local shot
    shot=$(find "$scratch/shots" -name '*.png' | head -n1)
    [ -n "$shot" ] || {
        echo 0
        return
    }
    convert "$shot" -fill white -opaque 'rgb(0,128,0)' -fill black +opaque white -format '%[fx:mean]' info:
}

# Ends the program with SIGTERM once its window has shown, and checks that it exited with status 0 and printed
# nothing. usage: terminate_and_check <pid> <what it ran with> <where the window showed, or "">
terminate_and_check() {
    local pid=$1 settings=$2 shown_on=$3 status=0 problems=()
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
        problems+=("still running ten seconds after SIGTERM")
    fi
    wait "$pid" || status=$?
    [ -n "$shown_on" ] || problems+=("its window never showed")
    [ "$status" -eq 0 ] || problems+=("exited with status $status on SIGTERM")
    [ ! -s "$scratch/stdout" ] || problems+=("printed on stdout")
    [ ! -s "$scratch/stderr" ] || problems+=("printed on stderr")
    if [ ${#problems[@]} -gt 0 ]; then
        fail "with $settings: $(printf '%s; ' "${problems[@]}")"
        show_output
    else
        echo "with $settings: shown on $shown_on, silent, status 0 on SIGTERM"
    fi
}

# The real program, each time with a fresh empty home: the settings that make it a Wayland client.
cases=(
    "QT_QPA_PLATFORM=wayland"
    # A Wayland desktop names its session type; Qt then takes its Wayland plugin by itself.
    "XDG_SESSION_TYPE=wayland"
)
for settings in "${cases[@]}"; do
    home=$(mktemp -d "$scratch/home.XXXX")
    # shellcheck disable=SC2086 # unquoted: each setting is a word of its own
    env HOME="$home" WAYLAND_DISPLAY="$socket" $settings "$program" >"$scratch/stdout" 2>"$scratch/stderr" &
    pid=$!
    # The window covers nearly half of the 1280x1024 screen, almost all of it in its green.
    shown_on=
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        if awk -v f="$(window_green_fraction)" 'BEGIN { exit !(f > 0.3) }'; then
            shown_on="the compositor"
            break
        fi
        sleep 0.2
    done
    terminate_and_check "$pid" "$settings" "$shown_on"
done

# A Wayland session whose compositor cannot be reached, with an X display beside it: Qt passes over its
# Wayland plugin for the X11 one, and the window opens there with nothing said about the plugin passed over.
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../scripts/lib/window.sh"
mkdir "$scratch/x11"
start_xvfb "$scratch/x11"
# In a sanitized build: the X keyboard library copies atom names with strndup() and their exact length (see
# sanitizer_options.sh), which strict string checks take for an overflow.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
settings="XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=$socket-gone DISPLAY=$DISPLAY"
# shellcheck disable=SC2086 # unquoted: each setting is a word of its own
env -u QT_QPA_PLATFORM HOME="$(mktemp -d "$scratch/home.XXXX")" $settings "$program" \
    >"$scratch/stdout" 2>"$scratch/stderr" &
pid=$!
shown_on=
find_window "$pid" >/dev/null && shown_on="X11"
terminate_and_check "$pid" "$settings" "$shown_on"

[ "$failures" -eq 0 ]
