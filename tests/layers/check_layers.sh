#!/usr/bin/env bash
# Checks that each folder of the program includes only the folders below it, and that the drill engine and the
# history have no Qt. Prints one line per forbidden include (file, line, header) and fails if there is any.
#   check_layers.sh <source root>
set -euo pipefail
root=${1:?usage: check_layers.sh <source root>}
cd "$root"

# The folders (or single headers) a folder's sources may include besides its own; the most specific folder
# of a file decides.
declare -A allowed=(
    [drill]=""
    [history]=""
    [platform]=""
    [assets]=""
    [assets/render]="assets platform/colors.h"
    [app]="drill platform assets history"
    [app/startup]="app drill platform assets history"
)

# Sets `layer` to the layer of a path from the root.
layer_of() {
    case $1 in
    app/startup/*) layer=app/startup ;;
    assets/render/*) layer=assets/render ;;
    *) layer=${1%%/*} ;;
    esac
}

status=0
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    header=${text#*\"}
    header=${header%%\"*}
    # A header beside its source, or one that the build generates (assets/pictures.h), is its own layer's.
    [[ $header == */* ]] || continue
    layer_of "$file"
    own=$layer
    layer_of "$header"
    ok=false
    for place in "$own" ${allowed[$own]}; do
        if [[ $place == "$layer" || $place == "$header" ]]; then
            ok=true
            break
        fi
    done
    if ! $ok; then
        echo "$file:$line: the $own layer may not include \"$header\""
        status=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' drill history platform assets app \
    --include='*.cpp' --include='*.h' --include='*.h.in' || true)

# The engine and the history are plain C++: no Qt header, however it is spelt.
for plain in drill history; do
    while IFS= read -r hit; do
        echo "$hit: the $plain layer may not include Qt"
        status=1
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q|qt)' "$plain" | cut -d: -f1,2 || true)
done
exit $status
