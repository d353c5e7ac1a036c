# shellcheck shell=bash
# Sourced by the tests that start the real program, which CI builds with AddressSanitizer. The X keyboard
# library copies atom names with strndup() and their exact length, as the X protocol sends them without a
# terminating NUL; strict string checks take that for an overflow. lsan.supp names the leaks of libraries the
# program does not own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0"
