#!/usr/bin/env bash
# Launches the real program many times under a real window manager (openbox) while both cores are kept busy,
# on a screen that holds the window and on one too small for it, and checks where each window lands once
# framed: on the large screen its whole client area is on the screen and its frame is centred, on the small
# one its frame's top-left corner, and with it the title bar, is. Prints the spread of the positions.
# usage: placement_launch_test.sh <pokorin> [launches per screen]
set -euo pipefail
program=$1
launches=${2:-10}

scratch=$(mktemp -d)
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../scripts/lib/window.sh"
load_pids=()
wm_pid=
stop_all() {
    if [ ${#load_pids[@]} -gt 0 ]; then
        kill "${load_pids[@]}" 2>/dev/null || true
        wait "${load_pids[@]}" 2>/dev/null || true
    fi
    load_pids=()
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        wm_pid=
    fi
    stop_xvfb
}
trap 'stop_all; rm -rf "$scratch"' EXIT
unset QT_SCALE_FACTOR WAYLAND_DISPLAY
source "$(dirname "$0")/sanitizer_options.sh"

# The window's frame as the window manager drew it: left, right, top and bottom, from _NET_FRAME_EXTENTS.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ','
}

# The client area's absolute top-left corner and size: x y width height.
client_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { if (x != "" && y != "") print x, y, w, h }'
}

failures=0
total=0
positions=()
# launch <number> <screen width> <screen height>
launch() {
    local number=$1 screen_w=$2 screen_h=$3 pid window geometry="" last="" same=0 extents
    local -a g e
    "$program" >"$scratch/stdout" 2>"$scratch/stderr" &
    pid=$!
    total=$((total + 1))
    fail() {
        echo "launch $number on ${screen_w}x${screen_h}: $*" >&2
        failures=$((failures + 1))
    }
    if ! window=$(find_window "$pid"); then
        fail "no window"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return
    fi
    # Once framed, the window lies still: wait until its place and frame have not changed for half a second.
    for _ in $(seq 100); do
        geometry="$(client_geometry "$window") / $(frame_extents "$window")"
        if [ "$geometry" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 5 ] && break
        else
            same=0
            last=$geometry
        fi
        sleep 0.1
    done
    read -r -a g <<<"$(client_geometry "$window")"
    extents=$(frame_extents "$window")
    read -r -a e <<<"${extents:-0 0 0 0}"
    positions+=("${g[0]},${g[1]}")
    if [ "${#g[@]}" -ne 4 ]; then
        fail "no geometry"
    elif [ "${g[2]}" -le "$screen_w" ] && [ "${g[3]}" -le "$screen_h" ]; then
        if [ "${g[0]}" -lt 0 ] || [ "${g[1]}" -lt 0 ] || [ $((g[0] + g[2])) -gt "$screen_w" ] ||
            [ $((g[1] + g[3])) -gt "$screen_h" ]; then
            fail "the client area ${g[2]}x${g[3]} at (${g[0]}, ${g[1]}) is not all on the screen"
        fi
        # Centred by its frame, as the window manager drew it.
        local dx=$((2 * (g[0] - e[0]) + g[2] + e[0] + e[1] - screen_w))
        local dy=$((2 * (g[1] - e[2]) + g[3] + e[2] + e[3] - screen_h))
        if [ "${dx#-}" -gt 4 ] || [ "${dy#-}" -gt 4 ]; then
            fail "the frame around the client area at (${g[0]}, ${g[1]}) is not centred (off by $dx/2, $dy/2)"
        fi
    elif [ $((g[0] - e[0])) -lt 0 ] || [ $((g[1] - e[2])) -lt 0 ] || [ $((g[0] - e[0])) -ge "$screen_w" ]; then
        fail "the frame's top-left corner ($((g[0] - e[0])), $((g[1] - e[2]))) is off the screen"
    fi
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

for screen in ${SCREENS:-1280x1024 1024x600}; do
    rm -f "$scratch/display"
    start_xvfb "$scratch" "$screen"
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    # Both cores busy, for a bounded time even if this script is killed.
    for _ in $(seq "$(($(nproc) * 2))"); do
        timeout 1800 sh -c 'while :; do :; done' &
        load_pids+=($!)
    done
    positions=()
    for number in $(seq "$launches"); do
        launch "$number" "${screen%x*}" "${screen#*x}"
    done
    echo "$screen: client top-left corners (count position): $(printf '%s\n' "${positions[@]}" | sort | uniq -c |
        awk '{ printf "%s %s; ", $1, $2 }')"
    stop_all
    rm -rf "$XDG_RUNTIME_DIR"
done
echo "$((total - failures)) of $total launches placed whole on the screen"
[ "$failures" -eq 0 ]
