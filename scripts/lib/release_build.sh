# Sourced by scripts/run and by the install test: the Release build of the program, without the tests, as
# scripts/run makes it on a parent's machine, so that the test installs from the very build a parent has.
# build_release <build directory>: configures it and builds the default target: the program, and what
#   `cmake --install` installs with it (icons, manual page), so that the install that follows finds every
#   file; before a first build, says in English and Japanese that it takes a few minutes.

release_build_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

build_release() {
    local build=$1
    if [ ! -x "$build/pokorin" ]; then
        echo "scripts/run: building ポコリン for the first time; this takes a few minutes"
        echo "scripts/run: ポコリンを初めて組み立てます。数分かかります。"
    fi
    cmake -S "$release_build_source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOKORIN_TESTS=OFF
    cmake --build "$build" -j "$(nproc)"
}
