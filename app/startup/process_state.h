// What a parent may hand the program that it cannot work with: standard descriptors closed, signals blocked,
// and SIGPIPE's default action, which a reader gone from stderr turns into the program's end.
#pragma once

// The very first thing in main(), before anything opens a descriptor or installs a handler: opens /dev/null
// on each of descriptors 0, 1 and 2 that is closed (`pokorin >&- 2>&-`), so that no pipe or file of the
// program's own takes a standard stream's number; unblocks the signals it acts on, SIGTERM, SIGINT, SIGHUP
// and SIGALRM (a launcher may exec the program with them blocked, and then nothing could end it), leaving any
// other as the launcher set it; and ignores SIGPIPE, so that a write to a stderr nobody reads
// (`pokorin 2>&1 | true`) fails instead of killing the program.
void settleProcessState();
