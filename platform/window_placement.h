// Where a top-level window opens on its screen, reckoned by its outer frame as the window manager draws it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of the frame: centred on the screen's available area when the frame fits in it, and
// otherwise pushed right and down just enough to keep the top-left corner, and with it the caption bar, on
// the screen; a frame wider or taller than the screen runs off its right or bottom edge only.
QPoint framePosition(const QRect& available, const QSize& frame);

// Shows the window placed so. A window manager's frame is known only once the window is shown, so the window
// is placed again as the frame turns out, until it stands where it belongs.
void showPlaced(QWidget* window);
