// What a parent may hand the program that it cannot work with: standard descriptors closed, signals blocked,
// and SIGPIPE's default action, which a reader gone from stderr turns into the program's end.
#pragma once

// The very first thing in main(), before anything opens a descriptor or installs a handler: opens /dev/null
// on each of descriptors 0, 1 and 2 that is closed (`pokorin >&- 2>&-`), so that no pipe or file of the
// program's own takes a standard stream's number; unblocks every signal (a launcher may exec the program with
// SIGTERM or SIGALRM blocked, and then nothing could end it); and ignores SIGPIPE, so that a write to a
// stderr nobody reads (`pokorin 2>&1 | true`) fails instead of killing the program.
void settleProcessState();
