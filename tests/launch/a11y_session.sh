# Sourced by the tests that play the real program and listen to it on the accessibility bus, as a screen
# reader does. On first sourcing it runs the sourcing script again under a private session bus (with a private
# home and runtime directory, for at most $a11y_timeout seconds, 100 unless set), then starts an X server,
# switches the accessibility bus on, listens to the program's events into $events, runs the caller's
# before_program if it defines one (a screen reader to start first), starts the program ($program) and waits
# until its window ($window) is on the bus and has the focus. Gives wait_event <pattern>, tab_once,
# tab_to <button name> and said <text pattern>.
if [ -z "${a11y_scratch:-}" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/home" "$scratch/config" "$scratch/cache" "$scratch/data"
    # The bus launcher is started by the session bus and inherits its environment: a private home and
    # runtime directory keep its socket and settings away from every other run (the runtime directory itself
    # is made by the X server's helper).
    status=0
    HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
        XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime" a11y_scratch="$scratch" \
        timeout "${a11y_timeout:-100}" dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi

scratch=$a11y_scratch
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/window.sh"
pids=()
cleanup() {
    if [ ${#pids[@]} -gt 0 ]; then
        kill "${pids[@]}" 2>/dev/null || true
        wait "${pids[@]}" 2>/dev/null || true
    fi
    stop_xvfb
}
trap cleanup EXIT
start_xvfb "$scratch"
source "$here/sanitizer_options.sh"
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS

# A screen reader switches the bus on; asking for its address starts it.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.freedesktop.DBus.Properties.Set \
    org.a11y.Status IsEnabled '<true>' >/dev/null
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null

events=$scratch/events
/usr/bin/python3 -u "$here/a11y_bus.py" listen pokorin >"$events" 2>"$scratch/listen.err" &
pids+=($!)
for _ in $(seq 200); do
    grep -q READY "$events" && break
    sleep 0.05
done
grep -q READY "$events" || {
    echo "the listener never started:" >&2
    cat "$scratch/listen.err" >&2
    exit 1
}

if declare -F before_program >/dev/null; then
    before_program
fi
"$program" 2>"${POKORIN_ERR:-$scratch/pokorin.err}" &
program_pid=$!
pids+=("$program_pid")
/usr/bin/python3 "$here/a11y_bus.py" wait pokorin
window=$(find_window "$program_pid")
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# Polls the events for a line matching the pattern; fails after about thirty seconds, which a busy machine
# may take.
wait_event() {
    for _ in $(seq 300); do
        grep -qP "$1" "$events" && return 0
        sleep 0.1
    done
    echo "never on the bus: $1" >&2
    cat "$events" >&2
    exit 1
}
# Presses Tab once and waits until the bus reports where the focus went (the event's line is printed); fails
# when no control takes the focus within thirty seconds. Pressing on before that would run past the control
# wanted on a busy machine.
tab_once() {
    local before
    before=$(grep -c '^focus:' "$events" || true)
    xdotool key Tab
    for _ in $(seq 300); do
        if [ "$(grep -c '^focus:' "$events" || true)" -gt "$before" ]; then
            grep '^focus:' "$events" | tail -n1
            return 0
        fi
        sleep 0.1
    done
    echo "Tab moved the focus to no control" >&2
    exit 1
}
# Tabs until the push button named $1 has the focus.
tab_to() {
    local line
    for _ in $(seq 14); do
        line=$(tab_once) || exit 1
        grep -qP "^focus:\tpush button\t$1\t" <<<"$line" && return 0
    done
    echo "Tab never reached $1" >&2
    exit 1
}
# The pattern of a text that a screen reader speaks: a notification shown, or a text box's text as it takes the
# focus.
said() {
    printf '^said\t%s$' "$1"
}

