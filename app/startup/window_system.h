// Reaching the window system: whether one is named, and Qt's messages held back while the application object
// is made, so that a window system that cannot be reached ends the program with one line saying which.
#pragma once

#include <string>

inline constexpr int kNoWindowSystemStatus = 2;

// A variable of the environment, or nullptr where it is unset or empty.
const char* environmentValue(const char* name);

// A display or a platform is named in the environment.
bool displayAvailable();
// The line to print when none is.
std::string noDisplaySetProblem();

// Before the application object is made, on main()'s thread: holds Qt's messages back, and turns its fatal
// message of an unreachable window system into one line on stderr and kNoWindowSystemStatus.
void holdQtMessages(int argc, char** argv);
// Once the application object exists: passes the held messages on as they would have gone, all but those of
// the platform plugins that Qt tried and passed over on its own list when the user named none.
void passOnHeldQtMessages();
