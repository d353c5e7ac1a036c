# shellcheck shell=bash
# Sourced by the tests that play drills on the real window through the X server (after scripts/lib/window.sh)
# and watch for its results with results_watch: the keypad's 7 key shows its white glyph while a drill runs and
# is covered while the results show.
# load_drill_controls <print_layout> <results_watch>: reads where the start and stop buttons, the keys and the
#   7 key stand; call it before the others.
# click <window> <x> <y>: a click there, pressed and released at once.
# key_7_is <window> white|covered [timeout ms]: waits for the 7 key's glyph to show or be covered (twenty
#   seconds unless given); fails at the timeout, or at once when the window is gone.
# answer_randomly <window>: zero to two clicks on random keys other than the 7: wrong answers, or right ones
#   that bring the next problem.
# start_drill <window>: clicks the start button, waits for the keypad to uncover, and answers a little; fails
#   when the window is gone first.

# shellcheck disable=SC2034 # stop_button is for the tests
start_button=() stop_button=() key_7=() answer_keys=()
results_watch=
load_drill_controls() {
    local key centre=()
    load_layout "$1"
    results_watch=$2
    control_centre BitBtn1 start_button
    control_centre BitBtn2 stop_button
    control_rect key-7 key_7
    for key in 0 1 2 3 4 5 6 8 9; do
        control_centre "key-$key" centre
        answer_keys+=("${centre[*]}")
    done
}

click() {
    # xdotool's click waits its repeat delay even after a single click unless told not to.
    xdotool mousemove --window "$1" "$2" "$3" click --delay 0 1 2>/dev/null
}

key_7_is() {
    "$results_watch" wait "$1" "${key_7[@]}" "$2" "${3:-20000}"
}

answer_randomly() {
    local key
    for _ in $(seq $((RANDOM % 3))); do
        key=${answer_keys[RANDOM % ${#answer_keys[@]}]}
        # shellcheck disable=SC2086 # the key's x and y
        click "$1" $key || return 1
    done
}

start_drill() {
    click "$1" "${start_button[@]}" && key_7_is "$1" white && answer_randomly "$1"
}
