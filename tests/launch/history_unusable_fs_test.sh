#!/usr/bin/env bash
# The real program on a history folder it cannot write: the window works all the same (two drills start and
# show their results), stderr gets exactly one line, naming the history file, and the program closes with
# status 0. The folder (~/.local/share) is a small tmpfs of the test's own mount namespace:
#  - read-only, with no history yet, or with a history the program kept before it was made read-only, which
#    must then be left as it was, byte for byte;
#  - full, with no history yet, or with a history kept before it filled, which must keep its drills;
#  - filling while the program runs, after its first drill was kept; the drills after it are lost, said once.
# After each full case the space is freed, and the next start keeps its drill with nothing on stderr. Last, a
# folder stands at the history file's place, which needs no mount. The mounts need root or an unprivileged
# user namespace; where neither can be had, the mount cases are skipped (status 77) with the reason.
# usage: history_unusable_fs_test.sh <pokorin> <wm_close> <print_layout> <results_watch>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The test runs in a mount namespace of its own, so that its mounts need no cleaning up and nobody else sees
# them; as root without a user namespace, which would map the other users' files to nobody.
namespace_problem=
if [ -z "${POKORIN_TEST_MOUNT_NAMESPACE:-}" ]; then
    export POKORIN_TEST_MOUNT_NAMESPACE=1
    if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
        exec unshare --mount --propagation private "$0" "$@"
    elif unshare --map-root-user --mount true 2>/dev/null; then
        exec unshare --map-root-user --mount --propagation private "$0" "$@"
    fi
    namespace_problem=$(unshare --map-root-user --mount true 2>&1 || true)
    namespace_problem="no mount namespace can be made here (unshare: ${namespace_problem:-no reason given})"
fi

program=$1
wm_close=$2
print_layout=$3
scratch=$(mktemp -d)
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/window.sh"
source "$here/drill_window.sh"
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    stop_xvfb
    # The namespace's mounts go with it; the scratch folder's own are let go of first, so that it can be
    # removed here.
    while read -r mount; do
        umount "$mount" 2>/dev/null || true
    done < <(awk -v under="$scratch/" 'index($5, under) == 1 { print $5 }' /proc/self/mountinfo | sort -r)
    rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb "$scratch"
unset QT_SCALE_FACTOR XDG_DATA_HOME POKORIN_NO_HISTORY
source "$here/sanitizer_options.sh"
load_drill_controls "$print_layout" "$4"

failures=0
fail() {
    echo "history_unusable_fs_test: $*" >&2
    failures=$((failures + 1))
}

# A new home whose ~/.local/share is the given folder; sets $home, $data and $file.
new_home() {
    home=$(mktemp -d "$scratch/home.XXXX")
    data=$home/.local/share
    file=$data/pokorin/history.sqlite3
    mkdir -p "$data"
}
# A tmpfs of 1 MiB at $data, or the same made read-only (by the mount's own flag, which a user namespace
# may set where it may not remount the file system itself).
mount_data() {
    mount -t tmpfs -o size=1m,mode=0755 pokorin-test "$data"
}
read_only_data() {
    mount -o remount,bind,ro "$data"
}
# Fills $data until its file system has no room left, or frees it.
fill_data() {
    head -c 2M /dev/zero >"$data/filler" 2>/dev/null || true
    [ "$(df --output=avail "$data" | tail -n1)" -eq 0 ] || fail "$case_name: $data did not fill: $(df "$data")"
}
free_data() {
    rm -f "$data/filler"
}

# Starts the program in $home, plays the given number of drills on it, each started and stopped with its
# results shown, closes it as a window manager does, and checks that it ended with status 0. The command
# given after the drills' count runs after its first drill. Leaves what it printed on stderr in
# $scratch/stderr. usage: run_drills <what> <drills> [command...]
run_drills() {
    local what=$1 drills=$2 status=0 window
    shift 2
    env HOME="$home" "$program" >/dev/null 2>"$scratch/stderr" &
    pid=$!
    if ! window=$(find_window "$pid"); then
        fail "$what: the window never showed"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=
        return
    fi
    for drill in $(seq "$drills"); do
        if ! start_drill "$window"; then
            fail "$what: drill $drill did not start"
        elif ! click "$window" "${stop_button[@]}" || ! key_7_is "$window" covered; then
            fail "$what: drill $drill did not show its results"
        fi
        if [ "$drill" -eq 1 ] && [ $# -gt 0 ]; then
            "$@"
        fi
    done
    "$wm_close" "$window"
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" = Z ] && break
        sleep 0.1
    done
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$what: the program ended with status $status"
}
# The history file is sound and holds the given number of drills. usage: holds <what> <drills>
holds() {
    local found
    found=$(/usr/bin/python3 "$here/history_check.py" "$file" | awk '{ print $1 }') || {
        fail "$1: the history file is not sound"
        return
    }
    [ "$found" = "$2" ] || fail "$1: the history file holds ${found:-no} drills, not $2"
}
# The program kept its drills: nothing on stderr, and the file holds the given number of drills.
# usage: kept <what> <drills>
kept() {
    [ ! -s "$scratch/stderr" ] || fail "$1: printed on stderr: $(cat "$scratch/stderr")"
    holds "$@"
}
# The program could not keep its drills and said so once: one line on stderr, naming the file.
said_once() {
    local lines
    lines=$(wc -l <"$scratch/stderr")
    if [ "$lines" -ne 1 ] || ! grep -qF "$file" "$scratch/stderr"; then
        fail "$1: stderr is not one line naming $file but $lines: $(cat "$scratch/stderr")"
    fi
}

# The cases: each makes its folder, runs the program twice or more, and checks what it said and kept.
read_only_new() {
    mount_data
    read_only_data
    run_drills "$case_name" 2
    said_once "$case_name"
    [ ! -e "$data/pokorin" ] || fail "$case_name: $data/pokorin was made on a read-only file system"
}
read_only_kept() {
    local before
    mount_data
    run_drills "$case_name, before" 1
    kept "$case_name, before" 1
    before=$(cd "$data/pokorin" && ls -la --time-style=+%s.%N && sha256sum ./*)
    read_only_data
    run_drills "$case_name" 2
    said_once "$case_name"
    [ "$(cd "$data/pokorin" && ls -la --time-style=+%s.%N && sha256sum ./*)" = "$before" ] ||
        fail "$case_name: the history folder changed"
    holds "$case_name, after" 1
}
full_new() {
    mount_data
    fill_data
    run_drills "$case_name" 2
    said_once "$case_name"
    free_data
    run_drills "$case_name, freed" 1
    kept "$case_name, freed" 1
}
full_kept() {
    mount_data
    run_drills "$case_name, before" 1
    kept "$case_name, before" 1
    fill_data
    run_drills "$case_name" 2
    said_once "$case_name"
    free_data
    holds "$case_name, after" 1
    run_drills "$case_name, freed" 1
    kept "$case_name, freed" 2
}
filling() {
    mount_data
    run_drills "$case_name" 3 fill_data
    said_once "$case_name"
    free_data
    holds "$case_name, after" 1
    run_drills "$case_name, freed" 1
    kept "$case_name, freed" 2
}
folder_in_place() {
    mkdir -p "$file"
    run_drills "$case_name" 2
    said_once "$case_name"
}

cases=(folder_in_place)
if [ -z "$namespace_problem" ]; then
    probe=$scratch/probe
    mkdir "$probe"
    if ! namespace_problem=$(mount -t tmpfs -o size=64k pokorin-test "$probe" 2>&1); then
        namespace_problem="no tmpfs can be mounted here (mount: $namespace_problem)"
    else
        umount "$probe"
        cases=(read_only_new read_only_kept full_new full_kept filling "${cases[@]}")
    fi
fi
for case_name in "${cases[@]}"; do
    new_home
    "$case_name"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "history_unusable_fs_test: one line naming the file, working drills and status 0 with each of" \
    "${cases[*]}"
if [ -n "$namespace_problem" ]; then
    echo "history_unusable_fs_test: the read-only and full file systems skipped: $namespace_problem"
    exit 77
fi
