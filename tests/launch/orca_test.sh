#!/usr/bin/env bash
# The real program as a blind child hears it through Orca: a 10-problem drill played by keyboard alone, with one
# wrong answer, one hint, Orca's "where am I" (KP_Enter) and the program's repeat key R, then the running list
# and the result boxes reached with Tab. Orca speaks through a voice that writes down what it is asked to say
# and when (silent_voice.py), and the test reads that log:
# - each problem is spoken once as it is shown, and again only when asked for;
# - each judgement once, with its answer; the results once, with the time;
# - no text of the program replaces another of its own within a second;
# - "where am I" and R give the current problem;
# - the running list is read in order with its marks, and the result boxes as their numbers, none "selected";
# - Orca never speaks the English name of a role for what the program says ("notification").
# usage: orca_test.sh <pokorin>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
a11y_timeout=240

command -v orca >/dev/null || {
    echo "orca is not installed (scripts/deps --test installs it)" >&2
    exit 1
}

before_program() {
    voice=$scratch/voice
    mkdir -p "$scratch/orca"
    cat >"$scratch/orca/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "silent_voice", "enableSpeech": true, "activeProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"]}}, "pronunciations": {}, "keybindings": {}}
JSON
    : >"$voice"
    SILENT_VOICE_LOG=$voice PYTHONPATH=$here orca -u "$scratch/orca" --debug-file "$scratch/orca.debug" \
        >"$scratch/orca.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do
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
# Waits until Orca has said a line matching the pattern (after the first $2 lines of its log, if given).
heard() {
    local pattern=$1 after=${2:-0}
    for _ in $(seq 150); do
        tail -n +"$((after + 1))" "$voice" | cut -f3 | grep -qP "$pattern" && return 0
        sleep 0.1
    done
    fail "Orca never said: $pattern"
}
lines() {
    wc -l <"$voice"
}
# A key pressed once the program's last text has had the time to be heard, as an unhurried listener does.
press() {
    sleep 1.3
    xdotool key --delay 400 "$@"
}

# Ten problems, chosen with the arrow keys; the focus starts on the selected length.
heard 'だい'
press Up Up Up
heard '^１０だい'
for _ in $(seq 6); do
    xdotool key Tab
    sleep 0.5
    tail -n 1 "$voice" | grep -q 'たしざんれんしゅう' && break
done
heard 'たしざんれんしゅう push button'
press space

declare -a sums problems
for n in $(seq 10); do
    number=$(fullwidth "$n")
    heard "^もんだい $number: [^ ]+ たす [^ ]+ は"
    problem=$(cut -f3 "$voice" | grep -oP "^もんだい $number: [^ ]+ たす [^ ]+ は" | head -n1)
    read -r first second < <(sed -E 's/.*: ([0-9]+) たす ([0-9]+) .*/\1 \2/' <<<"$(sed 'y/０１２３４５６７８９/0123456789/' <<<"$problem")")
    sum=$((first + second))
    problems[n]=$problem
    sums[n]="$(fullwidth "$first")＋$(fullwidth "$second")=$(fullwidth "$sum")"
    case $n in
    3)
        wrong=$(((sum + 1) % 10))
        press "$wrong"
        heard "^ちがうよ、こたえ $(fullwidth "$wrong")"
        press c
        heard '^こたえ\.?$'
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
    esac
    press "$sum"
    heard "^ＯＫ! ${sums[n]}"
done
heard '^もんだいの かず １０、１かいで できた かず ９、まちがった かず １、１かいで できた わりあい ９０%、まちがえた もんだい: [^ ]+、[^ ]+分 [^ ]+秒'
results_at=$(lines)

# The running list, from its stop after the hint button, and by "where am I".
press Tab
list=""
for n in $(seq 10); do
    mark=○
    [ "$n" = 3 ] && mark=△
    list+="${list:+、}${sums[n]} $mark"
done
heard "^できた もんだい read only text" "$results_at"
heard "^$list\.?$" "$results_at"
mark=$(lines)
press KP_Enter
heard "^$list\.?$" "$mark"

# The result boxes, counts first.
mark=$(lines)
for _ in $(seq 6); do
    press Tab
done
sleep 1.5
for expected in 'もんだいの かず read only text' '^10\.?$' '１かいで できた かず read only text' '^9\.?$' \
    'まちがった かず read only text' '^1\.?$' '１かいで できた わりあい read only text' '^90%' '分 read only text' \
    '秒 read only text'; do
    heard "$expected" "$mark"
done
tail -n +"$((mark + 1))" "$voice" | grep -q 'selected' && fail "a result box was read as selected"

# What was said, counted.
said_lines() {
    cut -f3 "$voice" | grep -cP "$1" || true
}
for n in $(seq 10); do
    expected=1
    case $n in 4 | 5) expected=2 ;; esac
    count=$(said_lines "^${problems[n]}")
    [ "$count" = "$expected" ] || fail "problem $n was said $count times, not $expected"
    count=$(said_lines "^ＯＫ! ${sums[n]}\.?$")
    [ "$count" = 1 ] || fail "the judgement of problem $n was said $count times"
done
[ "$(said_lines '^ちがうよ、こたえ [０-９]+\.?$')" = 1 ] || fail "the wrong answer was not judged once"
[ "$(said_lines '^もんだいの かず １０、')" = 1 ] || fail "the results were not said once"
grep -qi 'notification' "$voice" && fail "Orca spoke the name of the notification role"

# The program's own texts, not Orca's readings of a control it reached (which come with the control's name and
# role at the same moment): none may follow the one before it within a second, which with a real voice cuts it.
awk -F'\t' '
    / read only text\.?$| push button\.?$/ { reading = $1; next }
    !/^[0-9.]+\t[01]\t(もんだい [０-９]+:|ＯＫ!|ちがうよ|こたえ|ヒント:|もんだいの かず [０-９])/ { next }
    $1 - reading < 0.005 { next }
    {
        if (last != "" && $1 - last < 1.0 && $2 == 1) {
            printf "\"%s\" was cut after %.2f s by \"%s\"\n", text, $1 - last, $3
            bad = 1
        }
        last = $1; text = $3
    }
    END { exit bad }' "$voice" || fail "an utterance of the program was replaced by another within a second"

echo "Orca speaks each problem once, each judgement once with its answer, the results with the time, the problem" \
    "again at where-am-I and R, the list with its marks and the result boxes as numbers"
