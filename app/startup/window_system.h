// Reaching the window system: whether one is named, and Qt's messages held back while the application object
// is made, so that a window system that cannot be reached ends the program with one line saying which.
#pragma once

#include <string>

inline constexpr int kNoWindowSystemStatus = 2;

// A variable of the environment, or nullptr where it is unset or empty.
const char* environmentValue(const char* name);

// A display or a platform is named, in the environment or by an argument.
bool displayAvailable(int argc, char** argv);
// The line to print when none is.
std::string noDisplaySetProblem();

// Before the application object is made, on main()'s thread: holds Qt's messages back, and turns its fatal
// message of an unreachable window system into one line on stderr, naming the setting that failed, and
// kNoWindowSystemStatus. Should Qt end the process otherwise while they are held (exit, abort, a fatal
// warning, a fault), what it said reaches stderr all the same.
void holdQtMessages(int argc, char** argv);
// Once the application object exists: where its platform gave no screen that can show the window (a frame
// buffer platform without its device, a scale factor that is not usable), ends the program with one line
// naming the setting and kNoWindowSystemStatus, the held messages dropped; otherwise passes them on as they
// would have gone, all but those of the platform plugins that Qt tried and passed over on its own list when
// the user named none.
void passOnHeldQtMessages();
