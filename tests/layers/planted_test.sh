#!/usr/bin/env bash
# The layer check catches a forbidden include planted in a copy of the sources, one layer at a time, and
# passes the copy again once the plant is gone.
#   planted_test.sh <source root> <check_layers.sh>
set -euo pipefail
root=${1:?usage: planted_test.sh <source root> <check_layers.sh>}
check=${2:?}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root"/{drill,history,platform,assets,app} "$scratch"/

# file to plant in | line planted
plants=(
    'drill/deck.cpp|#include "platform/colors.h"'
    'drill/drill_engine.h|#include <QString>'
    'history/history_store.cpp|#include "drill/drill_state.h"'
    'history/drill_record.h|#include <QtCore/QString>'
    'platform/announcer.cpp|#include "drill/drill_engine.h"'
    'platform/image_control.h|#include "app/form1.h"'
    'assets/picture_table.cpp|#include "platform/image_control.h"'
    'assets/render/svg_inline.cpp|#include "platform/announcer.h"'
    'app/keypad.cpp|#include "app/startup/termination.h"'
)
failures=0
for row in "${plants[@]}"; do
    file=${row%%|*}
    line=${row#*|}
    cp "$scratch/$file" "$scratch/$file.kept"
    printf '%s\n' "$line" >>"$scratch/$file"
    if out=$("$check" "$scratch" 2>&1); then
        echo "not caught: $line in $file"
        failures=$((failures + 1))
    elif ! grep -q "^$file:" <<<"$out"; then
        echo "caught, but the report does not name $file: $out"
        failures=$((failures + 1))
    fi
    mv "$scratch/$file.kept" "$scratch/$file"
done
# Includes a layer may make pass: the window and its start-up use the history.
allowed=(
    'app/form1.cpp|#include "history/history_store.h"'
    'app/startup/main.cpp|#include "history/drill_record.h"'
)
for row in "${allowed[@]}"; do
    file=${row%%|*}
    line=${row#*|}
    cp "$scratch/$file" "$scratch/$file.kept"
    printf '%s\n' "$line" >>"$scratch/$file"
    if ! out=$("$check" "$scratch" 2>&1); then
        echo "refused, though allowed: $line in $file: $out"
        failures=$((failures + 1))
    fi
    mv "$scratch/$file.kept" "$scratch/$file"
done
if ! "$check" "$scratch"; then
    echo "the copy without plants does not pass"
    failures=$((failures + 1))
fi
exit $((failures > 0))
