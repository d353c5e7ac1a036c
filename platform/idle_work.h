// Work that a window does while it waits for input, a piece at a time.
#pragma once

#include <functional>
#include <vector>

class QWidget;

// The object name of a window's idle work while it has pieces left.
inline constexpr char kIdleWorkName[] = "idleWork";

// Runs the pieces in order, each on its own turn of the event loop when no other event waits (a zero-interval
// timer), so that input never waits behind more than one piece. While pieces are left, the work is a child
// of the window named kIdleWorkName; it deletes itself when done, or goes with the window.
void doWhileIdle(QWidget* window, std::vector<std::function<void()>> pieces);
