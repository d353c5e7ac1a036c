# Sourced by the bench scripts: builds the targets they time in a Release build; `start_xvfb "$scratch"`
# then starts one Xvfb for all their runs, so that no run pays for a server's start. Sets $repo, $build and
# $scratch; stops the server on exit.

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

source "$repo/scripts/lib/xvfb.sh"
cleanup() {
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
