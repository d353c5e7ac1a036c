// Start-up timing linked into an unchanged program: from the launch of the process to the first frame of
// its first window, in phases of wall and CPU time, with the peak memory then, printed as one line of
// name=value on stdout; then the program is made to quit.
#pragma once

// With POKORIN_STARTUP_BREAKDOWN=1 in the environment, work registered here runs when the program begins
// creating its first window, each piece timed as a phase of its own, so that what is left of the window's
// phase is its own work. Register from a namespace-scope constant:
//     const StartupWarmUp fonts("font_database", [] { QFontDatabase::families(); });
struct StartupWarmUp {
    StartupWarmUp(const char* phase, void (*work)());
};
