# Sourced by the bench scripts: builds the targets they time in a Release build and starts one Xvfb for
# all their runs. Sets $repo, $build, $scratch and $DISPLAY; stops the server on exit.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${POKORIN_BENCH_BUILD:-$repo/build-bench}
scratch=$(mktemp -d)

# Release build of the given targets, configured once.
build_targets() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOKORIN_BENCH=ON \
            -DPOKORIN_TESTS=OFF >/dev/null
    fi
    if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
        echo "$build is not a Release build; timings of it would mislead" >&2
        exit 1
    fi
    if ! cmake --build "$build" --target "$@" >"$scratch/build.log" 2>&1; then
        cat "$scratch/build.log" >&2
        exit 1
    fi
}

xvfb_pid=
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap stop_xvfb EXIT

# One server for every run, so that no run pays for a server's start; without a window manager, as on a
# bare X display.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$scratch/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$scratch/display")"
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
