#!/usr/bin/env bash
# The README's two commands for parents, in order: the build scripts/run makes (the same lines, from
# scripts/lib/release_build.sh, in a build folder of the test's own), then `cmake --install` of it, here into
# a DESTDIR. The install must succeed and lay down exactly the listed files, each whole: the program as built,
# the desktop entry and metainfo as packaged, the icons at their sizes, the manual page compressed. A first
# build must say, in English and Japanese, that it takes a few minutes.
# usage: install_test.sh <build folder>
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/release_build.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "install_test: $*" >&2
    failures=$((failures + 1))
}

first_build=false
[ -x "$build/pokorin" ] || first_build=true
build_release "$build" >"$scratch/build.log" 2>&1 || {
    cat "$scratch/build.log" >&2
    fail "the build of scripts/run failed"
    exit 1
}
if $first_build; then
    for said in "this takes a few minutes" "数分かかります"; do
        grep -qF "$said" "$scratch/build.log" || fail "the first build does not say \"$said\""
    done
fi

root=$scratch/root
DESTDIR=$root cmake --install "$build" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log" >&2
    fail "cmake --install after the build of scripts/run failed"
}

prefix=$root$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
icon_sizes=(16 24 32 48 64 128 256)
expected=(
    bin/pokorin
    share/applications/pokorin.desktop
    share/metainfo/pokorin.metainfo.xml
    share/icons/hicolor/scalable/apps/pokorin.svg
    share/man/man1/pokorin.1.gz
    share/doc/pokorin/copyright
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/pokorin.png")
done
installed=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
listed=$(printf "${prefix#"$root/"}/%s\n" "${expected[@]}" | sort)
[ "$installed" = "$listed" ] ||
    fail "the installed files differ from the list (< installed, > listed):
$(diff <(echo "$installed") <(echo "$listed") | grep '^[<>]')"

source_dir=$here/../..
cmp -s "$build/pokorin" "$prefix/bin/pokorin" || fail "bin/pokorin is not the program built"
cmp -s "$source_dir/packaging/pokorin.desktop" "$prefix/share/applications/pokorin.desktop" ||
    fail "the desktop entry is not packaging/pokorin.desktop"
cmp -s "$source_dir/packaging/pokorin.metainfo.xml" "$prefix/share/metainfo/pokorin.metainfo.xml" ||
    fail "the metainfo is not packaging/pokorin.metainfo.xml"
for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/pokorin.png
    [ -f "$icon" ] || continue
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "the ${size}x${size} icon is $(file -b "$icon")"
done
manual_page=$prefix/share/man/man1/pokorin.1.gz
[ ! -f "$manual_page" ] || zcat "$manual_page" | cmp -s - "$source_dir/packaging/pokorin.1" ||
    fail "share/man/man1/pokorin.1.gz is not packaging/pokorin.1 compressed"
grep -q '^License: MIT' "$prefix/share/doc/pokorin/copyright" 2>/dev/null || fail "the copyright file has no MIT licence"

[ "$failures" -eq 0 ]
