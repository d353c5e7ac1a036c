#!/usr/bin/env bash
# Started where no window system can be reached, or where the one reached gives no screen the window can show
# on, the program says what is wrong in one line on stderr, naming the setting that failed (the display or
# platform it was given, by argument or variable, or the scale factor), and exits with status 2: never Qt's
# abort with advice to reinstall, nor a line that blames a setting Qt did not use. Where the window opens, on
# Qt's minimal platform, it says nothing, no word of a missing font that is installed.
# usage: no_display_test.sh <pokorin>
set -euo pipefail
program=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"
# In a sanitized build: see lsan.supp.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"

# A display number that no X server has taken, neither by its socket (a file or an abstract one, both listed
# in /proc/net/unix) nor by its lock file; high, as servers that pick their own number take the lowest free.
# usage: free_display [lowest number]
free_display() {
    local number
    for number in $(seq "${1:-390}" 499); do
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
other=$(free_display $((number + 1)))
# A frame buffer and a graphics card that are not there, so that no run takes over the machine's screen.
echo '{ "device": "'"$scratch"'/no-card" }' >"$scratch/kms.json"
kms="QT_QPA_EGLFS_INTEGRATION=eglfs_kms QT_QPA_EGLFS_KMS_CONFIG=$scratch/kms.json"

# Each case: the environment it runs in, the program's arguments, then each text that its one line must hold,
# or, after a "!", must not.
cases=(
    "DISPLAY=:$number||DISPLAY=:$number"
    "DISPLAY=127.0.0.1:$number||DISPLAY=127.0.0.1:$number"
    "WAYLAND_DISPLAY=wayland-$number||WAYLAND_DISPLAY=wayland-$number|DISPLAY is not set"
    "QT_QPA_PLATFORM=bogus||QT_QPA_PLATFORM=bogus|offscreen"
    "DISPLAY=:$number QT_QPA_PLATFORM=bogus||QT_QPA_PLATFORM=bogus"
    "DISPLAY=:$number|-platform bogus|-platform bogus|offscreen"
    "||DISPLAY is not set"
    "DISPLAY=:$number QT_QPA_PLATFORM=wayland||QT_QPA_PLATFORM=wayland|WAYLAND_DISPLAY is not set|!DISPLAY=:"
    "DISPLAY=:$number WAYLAND_DISPLAY=wayland-$number|-platform wayland|-platform wayland|WAYLAND_DISPLAY=wayland-$number|!DISPLAY=:"
    "DISPLAY=:$number|-display :$other|-display :$other|!DISPLAY=:"
    "DISPLAY=:$number|--display :$other|-display :$other|!DISPLAY=:"
    "DISPLAY=:$number QT_QPA_PLATFORM=eglfs $kms||QT_QPA_PLATFORM=eglfs|!DISPLAY=:"
    "DISPLAY=:$number QT_QPA_PLATFORM=linuxfb:fb=$scratch/no-frame-buffer||QT_QPA_PLATFORM=linuxfb|no screen|!DISPLAY=:"
    "QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=0||QT_SCALE_FACTOR=0"
    "QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=nan||QT_SCALE_FACTOR=nan"
    "QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1e-9||QT_SCALE_FACTOR=1e-9"
    "QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=-2||QT_SCALE_FACTOR=-2"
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
        if [[ $text == !* ]]; then
            ! grep -qF -- "${text#!}" "$scratch/stderr" || problems+=("stderr names ${text#!}")
        else
            grep -qF -- "$text" "$scratch/stderr" || problems+=("stderr does not name $text")
        fi
    done
    ! grep -q "Reinstalling" "$scratch/stderr" || problems+=("stderr advises reinstalling")
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "no_display_test: with [${settings:-nothing set}${arguments:+ and $arguments}]:" >&2
        printf '  %s\n' "${problems[@]}" >&2
        sed 's/^/  stderr: /' "$scratch/stderr" >&2
    fi
done

# With stderr a pipe whose reader has ended (`pokorin 2>&1 | true`), the line cannot be written, and the
# status is 2 all the same, not that of SIGPIPE.
exec {broken}> >(:)
wait $!
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM --default-signal=PIPE HOME="$scratch/home" \
    XDG_RUNTIME_DIR="$scratch/runtime" timeout 30 "$program" >&"$broken" 2>&"$broken" || status=$?
exec {broken}>&-
if [ "$status" -ne 2 ]; then
    failures=$((failures + 1))
    echo "no_display_test: without a display, with stderr a pipe nobody reads: exit status $status, not 2" >&2
fi

# scripts/run stops before it installs or builds anything, with its line in English and in Japanese.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$(dirname "$0")/../../scripts/run" >"$scratch/stdout" 2>"$scratch/stderr" ||
    status=$?
if [ "$status" -ne 2 ] || [ -s "$scratch/stdout" ] || [ "$(wc -l <"$scratch/stderr")" -ne 2 ] ||
    ! grep -q "neither DISPLAY nor WAYLAND_DISPLAY is set" "$scratch/stderr" ||
    ! grep -q "デスクトップの端末から実行してください" "$scratch/stderr"; then
    failures=$((failures + 1))
    echo "no_display_test: scripts/run without a display exited with status $status, saying:" >&2
    sed 's/^/  /' "$scratch/stdout" "$scratch/stderr" >&2
fi

# Qt's minimal platform has no fonts of its own, and the program runs on it until it is ended.
for arguments in "-platform minimal"; do
    status=0
    # shellcheck disable=SC2086 # unquoted: each argument is a word of its own
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
        timeout 3 "$program" $arguments >/dev/null 2>"$scratch/stderr" || status=$?
    if [ "$status" -ne 124 ] || [ -s "$scratch/stderr" ]; then
        failures=$((failures + 1))
        echo "no_display_test: with $arguments: exited with status $status, or said something:" >&2
        sed 's/^/  stderr: /' "$scratch/stderr" >&2
    fi
done
[ "$failures" -eq 0 ]
