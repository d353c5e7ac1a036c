#!/usr/bin/env bash
# The program finds its libraries only where the system keeps them: its dynamic section names no library
# search path that is empty or relative (the loader reads both as the working directory), and it still starts
# from a directory holding a junk copy of a library it links.
# usage: runpath_test.sh <pokorin>
set -euo pipefail
program=$(realpath "$1")

failures=0
fail() {
    echo "runpath_test: $*" >&2
    failures=$((failures + 1))
}

# A line of readelf -d reads: 0x... (RUNPATH)  Library runpath: [a:b:c]
while IFS= read -r line; do
    paths=${line#*[}
    paths=${paths%]}
    IFS=: read -r -a entries <<<"$paths:"
    for entry in "${entries[@]}"; do
        if [[ $entry != /* ]]; then
            fail "its library search path [$paths] has the entry \"$entry\", not an absolute directory"
            break
        fi
    done
done < <(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home"
echo "not a library" >"$scratch/libQt6Widgets.so.6"
status=0
(cd "$scratch" && HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/home QT_QPA_PLATFORM=offscreen \
    timeout 3 "$program" >/dev/null 2>"$scratch/stderr") || status=$?
# It runs until closed: still running when the timeout ends it is a start.
[ "$status" -eq 124 ] ||
    fail "started beside a junk libQt6Widgets.so.6, it exited with status $status: $(cat "$scratch/stderr")"

[ "$failures" -eq 0 ]
