#!/usr/bin/env bash
# The real program as a blind child hears it through Orca: a 10-problem drill played by keyboard alone, with a
# wrong key held down, a wrong key pressed twice 80 ms apart, right keys held down, one hint, Orca's "where am
# I" (KP_Enter) and the program's repeat key R; then the running list and the result boxes reached with Tab,
# and the missed sums once more, started from the keyboard. Orca speaks through a voice that writes down what
# it is asked to say and when (silent_voice.py), and the test reads that log. Each key waits until Orca has
# said, or the bus has shown, what the key needs, however long a busy machine takes.
# - each problem is spoken once as it is shown, and again only when asked for; the first of once more too,
#   with no other control taking the focus or being spoken on the way to the problem number's box;
# - each judgement once, with its answer: a key held down for 1.5 s types once, on a right or a wrong answer,
#   and two presses 80 ms apart type twice; the results once, with the time;
# - no text of the program replaces another of its own within a second, but where the child pressed twice;
# - "where am I" and R give the current problem;
# - the running list is read in order with its marks, and the result boxes as their numbers, none "selected";
# - Orca never speaks the English name of a role for what the program says ("notification");
# - the record page, opened from its button, reads the first cell of its map.
# Orca refuses to start while another Orca of the same user runs anywhere on the machine; the test says so.
# usage: orca_test.sh <pokorin>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
# Within the five minutes ctest gives it; a busy machine plays it in two.
a11y_timeout=280

command -v orca >/dev/null || {
    echo "orca is not installed (scripts/deps --test installs it)" >&2
    exit 1
}

before_program() {
    voice=$scratch/voice
    local others
    others=$(pgrep -u "$(id -u)" -x orca | tr '\n' ' ' || true)
    if [ -n "$others" ]; then
        echo "another Orca of this user runs on this machine (pid $others); Orca refuses to start beside it" >&2
        exit 1
    fi
    mkdir -p "$scratch/orca"
    cat >"$scratch/orca/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "silent_voice", "enableSpeech": true, "activeProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"]}}, "pronunciations": {}, "keybindings": {}}
JSON
    : >"$voice"
    SILENT_VOICE_LOG=$voice PYTHONPATH=$here orca -u "$scratch/orca" --debug-file "$scratch/orca.debug" \
        >"$scratch/orca.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        [ -s "$voice" ] && break
        sleep 0.1
    done
    [ -s "$voice" ] || {
        echo "Orca never spoke:" >&2
        cat "$scratch/orca.out" >&2
        exit 1
    }
}

source "$here/a11y_session.sh"

fail() {
    echo "$1" >&2
    echo "--- what Orca said (seconds, interrupts, text):" >&2
    cat "$voice" >&2
    exit 1
}
fullwidth() {
    sed 'y/0123456789/０１２３４５６７８９/' <<<"$1"
}
# Waits until Orca has said a line matching the pattern (after the first $2 lines of its log, if given); fails
# after thirty seconds.
heard() {
    local pattern=$1 after=${2:-0}
    for _ in $(seq 300); do
        tail -n +"$((after + 1))" "$voice" | cut -f3 | grep -qP "$pattern" && return 0
        sleep 0.1
    done
    fail "Orca never said: $pattern"
}
lines() {
    wc -l <"$voice"
}
# How often Orca said a line matching the pattern, in its first $2 lines (all, if not given).
said_lines() {
    head -n "${2:-$(lines)}" "$voice" | cut -f3 | grep -cP "$1" || true
}
# A key pressed once the program's last text has had the time to be heard, as an unhurried listener does.
press() {
    sleep 1.3
    xdotool key --delay 400 "$@"
}
# A key held down for a second and a half, long past the X server's first repeat.
hold() {
    sleep 1.3
    xdotool keydown "$1"
    sleep 1.5
    xdotool keyup "$1"
}
press_tab() {
    sleep 1.3
    tab_once >/dev/null
}
# The sum of the problem Orca said last with the number n (after the first $2 lines of its log), as
# "first second": sets first, second and problem.
read_problem() {
    local number
    number=$(fullwidth "$1")
    heard "^もんだい $number: [^ ]+ たす [^ ]+ は" "${2:-0}"
    problem=$(tail -n +"$((${2:-0} + 1))" "$voice" | cut -f3 | grep -oP "^もんだい $number: [^ ]+ たす [^ ]+ は" | tail -n1)
    read -r first second < <(sed -E 's/.*: ([0-9]+) たす ([0-9]+) .*/\1 \2/' <<<"$(sed 'y/０１２３４５６７８９/0123456789/' <<<"$problem")")
}

# Ten problems, chosen with the arrow keys; the focus starts on the selected length.
heard 'だい'
press Up Up Up
heard '^１０だい'
tab_to たしざんれんしゅう
heard 'たしざんれんしゅう push button'
press space

declare -a sums problems
for n in $(seq 10); do
    read_problem "$n"
    sum=$((first + second))
    problems[n]=$problem
    sums[n]="$(fullwidth "$first")＋$(fullwidth "$second")=$(fullwidth "$sum")"
    # A wrong digit other than 0, which in front of another the drill judges by a rule of its own.
    wrong=$((sum % 9 + 1))
    case $n in
    3)
        # Held down while the X server repeats it, and Orca passes each key on: one wrong answer.
        mark=$(lines)
        hold "$wrong"
        heard "^ちがうよ、こたえ $(fullwidth "$wrong")" "$mark"
        press c
        heard '^こたえ' "$mark"
        [ "$(said_lines "^ちがうよ、こたえ $(fullwidth "$wrong$wrong")")" = 0 ] || fail "the held wrong key typed twice"
        heard '^こたえ\.?$' "$mark"
        ;;
    4)
        mark=$(lines)
        press KP_Enter
        heard "^$problem" "$mark"
        ;;
    5)
        mark=$(lines)
        press r
        heard "^$problem" "$mark"
        ;;
    6)
        # From the problem's box to the hint button; the answer is typed there, where the focus stays.
        press Tab Tab Tab
        heard '^わかんない push button'
        press space
        heard "^ヒント: ひだり $(fullwidth "$first")こ、みぎ $(fullwidth "$second")こ"
        ;;
    7)
        # Pressed twice on purpose: two digits, each judged.
        twice_from=$(lines)
        sleep 1.3
        xdotool key --delay 80 "$wrong" "$wrong"
        heard "^ちがうよ、こたえ $(fullwidth "$wrong$wrong")" "$twice_from"
        twice_to=$(lines)
        press c
        heard "^こたえ $(fullwidth "$wrong")\.?$" "$twice_to"
        mark=$(lines)
        press c
        heard '^こたえ\.?$' "$mark"
        ;;
    esac
    case $n in
    8 | 9) hold "$sum" ;;
    *) press "$sum" ;;
    esac
    heard "^ＯＫ! ${sums[n]}"
done
heard '^もんだいの かず １０、１かいで できた かず ８、まちがった かず ３、１かいで できた わりあい ８０%、.+、[^ ]+分 [^ ]+秒'
results_at=$(lines)

# The running list, from its stop after the hint button, and by "where am I".
press_tab
list=""
for n in $(seq 10); do
    mark=○
    case $n in 3 | 7) mark=△ ;; esac
    list+="${list:+、}${sums[n]} $mark"
done
heard "^できた もんだい read only text" "$results_at"
heard "^$list\.?$" "$results_at"
mark=$(lines)
press KP_Enter
heard "^$list\.?$" "$mark"

# The result boxes, counts first, each as its caption and its number.
boxes_at=$(lines)
for box in 'もんだいの かず:^10' '１かいで できた かず:^8' 'まちがった かず:^3' '１かいで できた わりあい:^80%' '分:' '秒:'; do
    mark=$(lines)
    press_tab
    heard "${box%%:*} read only text" "$mark"
    [ -z "${box#*:}" ] || heard "${box#*:}\.?$" "$mark"
done
tail -n +"$((boxes_at + 1))" "$voice" | grep -q 'selected' && fail "a result box was read as selected"

# Once more, from the keyboard: the button hides as it is pressed, and the focus goes straight to the problem
# number's box, which reads the first problem.
mark=$(lines)
press_tab
heard '^まちがえた もんだいを もういちど push button' "$mark"
once_more_at=$(lines)
events_at=$(wc -l <"$events")
press space
read_problem 1 "$once_more_at"
took=$(tail -n +"$((events_at + 1))" "$events" | grep '^focus:' | cut -f2,3 | sort -u)
[ "$took" = "$(printf 'text\tもんだいの ばんごう')" ] || fail "once more gave the focus to: $took"
tail -n +"$((once_more_at + 1))" "$voice" | cut -f3 | grep -P '^[０-９]+だい|radio button' &&
    fail "Orca spoke another control on the way to the problem"
for k in 1 2; do
    [ "$k" = 1 ] || read_problem "$k" "$once_more_at"
    press $((first + second))
    heard "^ＯＫ! $(fullwidth "$first")＋$(fullwidth "$second")=$(fullwidth $((first + second)))" "$once_more_at"
done
heard '^もんだいの かず ２、１かいで できた かず ２、まちがった かず ０、' "$once_more_at"
first_of_once_more=$(tail -n +"$((once_more_at + 1))" "$voice" | cut -f3 | grep -cP '^もんだい １: ' || true)
[ "$first_of_once_more" = 1 ] || fail "once more's first problem was said $first_of_once_more times, not once"

# What the first drill said, counted.
for n in $(seq 10); do
    expected=1
    case $n in 4 | 5) expected=2 ;; esac
    count=$(said_lines "^${problems[n]}" "$once_more_at")
    [ "$count" = "$expected" ] || fail "problem $n was said $count times, not $expected"
    count=$(said_lines "^ＯＫ! ${sums[n]}\.?$" "$once_more_at")
    [ "$count" = 1 ] || fail "the judgement of problem $n was said $count times"
done
# Before the two quick presses, whose first judgement Orca may pass over for the second (the results count both).
count=$(said_lines '^ちがうよ、こたえ [０-９]+\.?$' "$twice_from")
[ "$count" = 1 ] || fail "the held wrong key was judged $count times, not once"
[ "$(said_lines '^もんだいの かず １０、')" = 1 ] || fail "the results were not said once"
grep -qi 'notification' "$voice" && fail "Orca spoke the name of the notification role"

# The program's own texts, not Orca's readings of a control it reached (which come with the control's name and
# role at the same moment): none may follow the one before it within a second, which with a real voice cuts it,
# but for the answers to the two presses 80 ms apart.
awk -F'\t' -v twice_from="$twice_from" -v twice_to="$twice_to" '
    / read only text\.?$| push button\.?$/ { reading = $1; next }
    !/^[0-9.]+\t[01]\t(もんだい [０-９]+:|ＯＫ!|ちがうよ|こたえ|ヒント:|もんだいの かず [０-９])/ { next }
    $1 - reading < 0.005 { next }
    NR > twice_from && NR <= twice_to { last = ""; next }
    {
        if (last != "" && $1 - last < 1.0 && $2 == 1) {
            printf "\"%s\" was cut after %.2f s by \"%s\"\n", text, $1 - last, $3
            bad = 1
        }
        last = $1; text = $3
    }
    END { exit bad }' "$voice" || fail "an utterance of the program was replaced by another within a second"

# The record, after the start button in the Tab order: its page opens on the map, whose first cell Orca reads.
record_at=$(lines)
tab_to きろく
press space
heard '^０たす０' "$record_at"

echo "Orca speaks each problem once, each judgement once with its answer (a held key types once, two presses" \
    "80 ms apart twice), the results with the time, the problem again at where-am-I and R, the list with its" \
    "marks, the result boxes as numbers, once more's first problem straight from its button, and the record's" \
    "first cell"
