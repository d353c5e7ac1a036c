#!/usr/bin/env bash
# Started where no window system can be reached, the program says what is wrong in one line on stderr, naming
# the display or platform it was given, and exits with status 2: never Qt's abort with advice to reinstall.
# usage: no_display_test.sh <pokorin>
set -euo pipefail
program=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"

# A display number that no X server has taken, neither by its socket (a file or an abstract one, both listed
# in /proc/net/unix) nor by its lock file; high, as servers that pick their own number take the lowest free.
free_display() {
    local number
    for number in $(seq 390 499); do
        [ -e "/tmp/.X$number-lock" ] && continue
        grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix && continue
        (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + number))") 2>/dev/null && continue
        echo "$number"
        return 0
    done
    echo "no free display number" >&2
    exit 1
}
number=$(free_display)

# Each case: the environment it runs in, the program's arguments, then each text that its one line must hold.
cases=(
    "DISPLAY=:$number||DISPLAY=:$number"
    "DISPLAY=127.0.0.1:$number||DISPLAY=127.0.0.1:$number"
    "WAYLAND_DISPLAY=wayland-$number||WAYLAND_DISPLAY=wayland-$number"
    "QT_QPA_PLATFORM=bogus||QT_QPA_PLATFORM=bogus|offscreen"
    "DISPLAY=:$number QT_QPA_PLATFORM=bogus||QT_QPA_PLATFORM=bogus"
    "DISPLAY=:$number|-platform bogus|-platform bogus|offscreen"
    "||DISPLAY is not set"
)

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$case"
    settings=${fields[0]}
    arguments=${fields[1]}
    expected=("${fields[@]:2}")
    status=0
    # Unquoted: each setting and each argument is a word of its own.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" $settings \
        timeout 30 "$program" $arguments >/dev/null 2>"$scratch/stderr" || status=$?
    problems=()
    [ "$status" -eq 2 ] || problems+=("exit status $status, not 2")
    lines=$(wc -l <"$scratch/stderr")
    [ "$lines" -eq 1 ] || problems+=("$lines lines on stderr, not one")
    for text in "${expected[@]}"; do
        grep -qF -- "$text" "$scratch/stderr" || problems+=("stderr does not name $text")
    done
    ! grep -q "Reinstalling" "$scratch/stderr" || problems+=("stderr advises reinstalling")
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "no_display_test: with [${settings:-nothing set}${arguments:+ and $arguments}]:" >&2
        printf '  %s\n' "${problems[@]}" >&2
        sed 's/^/  stderr: /' "$scratch/stderr" >&2
    fi
done
[ "$failures" -eq 0 ]
