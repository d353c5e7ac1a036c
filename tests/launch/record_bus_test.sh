#!/usr/bin/env bash
# The record as a screen reader gets it from the real program, with the keyboard alone: two 10-problem drills,
# the first with one sum missed at the first try, the second clean, whose results say "しんきろく"; then the
# record page, whose map is a table of 10 rows and columns with headers, where the missed sum's cell tells
# fewer first tries than showings and a sum never shown says so, whose chart tells today's two drills, whose
# stamp is today's and whose best of 10 is there; then the drill of the weakest sums, which asks the missed
# sum alone.
# usage: record_bus_test.sh <pokorin>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
a11y_timeout=240

source "$here/a11y_session.sh"

full_width() { sed 'y/0123456789/０１２３４５６７８９/' <<<"$1"; }
ascii() { sed 'y/０１２３４５６７８９/0123456789/' <<<"$1"; }
# The line of the events file the next wait starts from.
mark() { wc -l <"$events"; }
# Waits until problem $1 is spoken after line $2 of the events, and prints its two addends.
problem_after() {
    local pattern line
    pattern="^said	もんだい $(full_width "$1"): [^ 	]+ たす [^ 	]+ は？"
    for _ in $(seq 300); do
        line=$(tail -n +"$(($2 + 1))" "$events" | grep -P "$pattern" | head -n1 || true)
        if [ -n "$line" ]; then
            ascii "$line" | sed -E 's/.*: ([0-9]+) たす ([0-9]+) .*/\1 \2/'
            return 0
        fi
        sleep 0.1
    done
    echo "problem $1 was never spoken" >&2
    cat "$events" >&2
    exit 1
}
# Waits until a line matching $2 is in the events after line $1.
wait_after() {
    for _ in $(seq 300); do
        tail -n +"$(($1 + 1))" "$events" | grep -qP "$2" && return 0
        sleep 0.1
    done
    echo "never on the bus after line $1: $2" >&2
    cat "$events" >&2
    exit 1
}

# 10 problems: the radio group has the focus on its item of 100 as the window opens.
xdotool key Up Up Up
# One drill of 10 problems; the first is missed once when $1 is "miss", its addends then in $missed.
missed=()
drill() {
    local start first second
    tab_to たしざんれんしゅう
    start=$(mark)
    xdotool key space
    for n in $(seq 10); do
        read -r first second < <(problem_after "$n" "$start")
        if [ "$n" = 1 ] && [ "$1" = miss ]; then
            local before
            before=$(mark)
            xdotool key $(((first + second + 1) % 10))
            wait_after "$before" "^said	ちがうよ"
            xdotool key c
            missed=("$first" "$second")
        fi
        xdotool key $((first + second))
    done
    wait_after "$start" "^said	もんだいの かず １０、"
}
drill miss
missed_first=${missed[0]}
missed_second=${missed[1]}
before_best=$(mark)
drill clean
wait_after "$before_best" "^said	もんだいの かず １０、.*しんきろく"

tab_to きろく
before_page=$(mark)
xdotool key space
wait_after "$before_page" "^focus:	table cell	"
/usr/bin/python3 "$here/a11y_bus.py" table pokorin >"$scratch/table"
failures=0
expect() {
    grep -qP "$1" "$scratch/table" || {
        echo "the map does not read: $1" >&2
        failures=$((failures + 1))
    }
}
expect "^size	10	10$"
expect "^row	3	.+"
expect "^column	4	.+"
cell="$(full_width "$missed_first")たす$(full_width "$missed_second")"
line=$(grep -P "^cell	$missed_first	$missed_second	" "$scratch/table" || true)
read -r shown right < <(ascii "$line" | sed -nE 's/.*: ([0-9]+)かい ちゅう ([0-9]+)かい .*/\1 \2/p')
if [[ "$line" != *"$cell"* ]] || [ -z "${shown:-}" ] || [ "$right" -ge "$shown" ]; then
    echo "the missed sum's cell does not tell its miss: $line" >&2
    failures=$((failures + 1))
fi
# Twenty problems leave most of the 55 sums unshown.
grep -qP "^cell	[0-9]	[0-9]	[０-９]たす[０-９]: まだ" "$scratch/table" || {
    echo "no cell says its sum was never shown" >&2
    failures=$((failures + 1))
}
# The days and the bests, as the page's tree gives them: two drills today, both done to their end, and the
# clean one the best of 10.
/usr/bin/python3 "$here/a11y_bus.py" tree pokorin >"$scratch/tree"
for expected in $'^description\tこの３０日間に 練習した日は １日、練習は 全部で ２回。.*今日は ２回' \
    $'\tスタンプ １こ: きょう$' $'^label\t0ふん [0-9]+びょう$' $'^label\tまだ ない$'; do
    grep -qP "$expected" "$scratch/tree" || {
        echo "not in the record's tree: $expected" >&2
        failures=$((failures + 1))
    }
done
[ "$failures" -eq 0 ] || {
    cat "$scratch/table" "$scratch/tree" >&2
    exit 1
}

tab_to "にがてな もんだい を れんしゅう"
before_weak=$(mark)
xdotool key space
read -r first second < <(problem_after 1 "$before_weak")
if [ "$first $second" != "$missed_first $missed_second" ]; then
    echo "the weakest sums' drill asks $first + $second, not the missed $missed_first + $missed_second" >&2
    exit 1
fi
echo "record_bus_test: しんきろく heard, the map read as a 10×10 table with headers and the missed sum's cell, the weak sum drilled"
