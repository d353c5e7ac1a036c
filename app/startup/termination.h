// Ending on SIGTERM, SIGINT and SIGHUP (a session's end, a parent's `kill`, Ctrl+C, a closed terminal): as
// closing the window does when the message loop answers, and by the signal's default action when it does not.
#pragma once

// First in main() after settleProcessState(), before any library starts a thread: from here on each of the
// three signals (but one the program was started with ignored, as nohup ignores SIGHUP) asks for the orderly
// close. Two seconds after the first, if the program has not ended by then, the signal's default action ends
// it: a main thread blocked in a frozen display server or a bus that never answers cannot keep it running.
void catchTerminationSignals();

// Whether such a signal has come.
bool terminationRequested();

// Once the application object exists: the message loop quits when a signal comes, or as soon as it runs if
// one came already.
void quitOnTermination();

// Once the window and the application object are gone: the close has ended, and what remains (the exit
// handlers, a sanitizer's leak check) is no longer on the two seconds' clock.
void terminationDone();
