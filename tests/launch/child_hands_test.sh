#!/usr/bin/env bash
# A child's hands on the real program, through the X server: Return on the focused start button starts a
# 10-problem drill; a wrong key held down while the server repeats it is one wrong answer; then each problem is
# answered right by a double click on its key (two clicks 120 ms apart), by its digit typed twice 100 ms
# apart, or by its key held down for a second and a half. The results must read 10 problems, 9 at the first
# try, 1 wrong and 90 %. The problems and the results are read from the accessibility bus, as a screen reader
# hears them.
# usage: child_hands_test.sh <pokorin> <print_layout>
set -euo pipefail
program=$1
print_layout=$2
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8

source "$here/a11y_session.sh"
load_layout "$print_layout"

fullwidth() {
    sed 'y/0123456789/０１２３４５６７８９/' <<<"$1"
}
# The sum of problem n, as the bus heard it.
sum_of() {
    local pattern problem first second
    pattern="もんだい $(fullwidth "$1"): [^ \t]+ たす [^ \t]+ は？"
    wait_event "$(said "$pattern")"
    problem=$(grep -oP "$pattern" "$events" | head -n1 | sed 'y/０１２３４５６７８９/0123456789/')
    read -r first second < <(sed -E 's/.*: ([0-9]+) たす ([0-9]+) .*/\1 \2/' <<<"$problem")
    echo $((first + second))
}
hold() {
    xdotool keydown "$1"
    sleep 1.5
    xdotool keyup "$1"
}

control_centre radio-10 centre
xdotool mousemove --window "$window" "${centre[@]}" click 1
tab_to たしざんれんしゅう
xdotool key Return
sum=$(sum_of 1)
hold $(((sum + 1) % 10))
wait_event "$(said 'ちがうよ、こたえ [^ \t]+')"
xdotool key c
for n in $(seq 10); do
    [ "$n" -gt 1 ] && sum=$(sum_of "$n")
    case $((n % 3)) in
    0)
        control_centre "key-$sum" centre
        xdotool mousemove --window "$window" "${centre[@]}" click --repeat 2 --delay 120 1
        ;;
    1) xdotool key --delay 100 "$sum" "$sum" ;;
    2) hold "$sum" ;;
    esac
done
wait_event "$(said 'もんだいの かず １０、１かいで できた かず ９、まちがった かず １、１かいで できた わりあい ９０%、まちがえた もんだい: [^\t]+、[^ \t]+分 [^ \t]+秒')"

echo "a held wrong key, a double click, a doubled digit and held right keys give 10 / 9 / 1 / 90 %"
