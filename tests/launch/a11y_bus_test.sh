#!/usr/bin/env bash
# The real program as a screen reader hears it: on a private session bus with the accessibility bus switched
# on, a keyboard-only drill must bring the problem, "ちがうよ", "ＯＫ!" and the results to the bus as
# notifications (the first problem as the text of the box that the start moves the focus to), and the tree must hold the window as a frame (the top-level window of the bus, where Qt
# reports a plain widget as a filler) and the result boxes under their captions.
# usage: a11y_bus_test.sh <pokorin>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8

source "$here/a11y_session.sh"

tab_to たしざんれんしゅう
xdotool key space
wait_event "$(said 'もんだい １: [^ \t]+ たす [^ \t]+ は？')"
problem=$(grep -oP "もんだい １: [^ \t]+ たす [^ \t]+ は？" "$events" | head -n1 | sed 'y/０１２３４５６７８９/0123456789/')
read -r first second < <(sed -E 's/.*: ([0-9]+) たす ([0-9]+) .*/\1 \2/' <<<"$problem")
sum=$((first + second))
wrong=$(((sum + 1) % 10))

xdotool key "$wrong"
wait_event "$(said 'ちがうよ、こたえ [^ \t]+')"
xdotool key c "$sum"
wait_event "$(said 'ＯＫ! [^ \t]+')"
wait_event "$(said 'もんだい ２: .*')"
tab_to とちゅうでやめる
xdotool key space
wait_event "$(said 'もんだいの かず [^ \t]+、１かいで できた かず [^ \t]+、まちがった かず １、.*、[^ \t]+分 [^ \t]+秒')"

/usr/bin/python3 "$here/a11y_bus.py" tree pokorin >"$scratch/tree"
for expected in $'^frame\tポコリン' $'^text\tもんだいの かず$' $'^text\t１かいで できた かず$' \
    $'^text\tまちがった かず$' $'^text\t１かいで できた わりあい$' $'^text\t分$' $'^text\t秒$'; do
    grep -qP "$expected" "$scratch/tree" || {
        echo "not in the tree: $expected" >&2
        cat "$scratch/tree" >&2
        exit 1
    }
done
echo "the problem, the judgements, the results and the named result boxes reach the accessibility bus"
