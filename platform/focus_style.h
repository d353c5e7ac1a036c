// The keyboard focus shown as a ring that reads on the window's green and on the push buttons' light faces.
#pragma once

class QWidget;

// Gives window and every control it holds a style that draws the focus as a ring of kFocusRingWidth pixels;
// unfocused, each control looks as the application's style draws it. The style lives as long as window.
void installFocusStyle(QWidget* window);

inline constexpr int kFocusRingWidth = 2;
