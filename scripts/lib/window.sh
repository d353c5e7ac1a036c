# Sourced by the scripts that drive the real window on a display: finding it, and where its controls stand
# as the window itself gives them (print_layout), so that no script keeps pixel positions of its own.
# find_window <pid> [poll seconds]: prints the id of the process's visible window, looked for every tenth of a
#   second unless given; fails after thirty seconds without one (a healthy start shows it at once, a busy
#   machine can be slow) or when the process has ended.
# still_running <pid>: whether the process runs; a killed child stays a zombie until it is waited for, and
#   has ended all the same.
# load_layout <print_layout> [scale]: reads where the controls stand, on a screen of the given device pixel
#   ratio (QT_SCALE_FACTOR; default 1); call it before the two below.
# control_rect <name> <array>: sets the array to the left, top, width and height of a control in the window's
#   client area; ends the script when the window has no such control.
# control_centre <name> <array>: sets the array to the x and y of the control's centre.

find_window() {
    local pid=$1 poll=${2:-0.1} window
    for _ in $(seq "$(awk -v poll="$poll" 'BEGIN { printf "%d", 30 / poll }')"); do
        # --all: the process's window with the title, not any window that has either.
        # A server that takes the connection and never answers must not hold the caller for ever.
        window=$(timeout 10 xdotool search --all --onlyvisible --pid "$pid" --name 'ポコリン' 2>/dev/null |
            head -n1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        still_running "$pid" || return 1
        sleep "$poll"
    done
    return 1
}

still_running() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) && [ -n "$state" ] && [ "$state" != Z ]
}

declare -A layout=()
load_layout() {
    local lines name rect
    lines=$("$1") || {
        echo "$1 could not print the window's layout" >&2
        exit 1
    }
    while read -r name rect; do
        layout[$name]=$rect
    done < <(awk -v scale="${2:-1}" '{
        printf "%s", $1
        for (i = 2; i <= NF; ++i) printf " %d", $i * scale + 0.5
        printf "\n"
    }' <<<"$lines")
}

control_rect() {
    if [ -z "${layout[$1]:-}" ]; then
        echo "the window's layout has no control named $1" >&2
        exit 1
    fi
    read -r -a "$2" <<<"${layout[$1]}"
}

control_centre() {
    local -a _rect
    control_rect "$1" _rect
    read -r -a "$2" <<<"$((_rect[0] + _rect[2] / 2)) $((_rect[1] + _rect[3] / 2))"
}
