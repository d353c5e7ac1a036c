// The window library's named colours. clGreen is also the window's own colour, the plain green that the
// pictures stand on.
#pragma once

#include <QColor>

inline constexpr QColor clGreen{0, 128, 0};
inline constexpr QColor clWhite{255, 255, 255};
inline constexpr QColor clYellow{255, 255, 0};
inline constexpr QColor clBlack{0, 0, 0};
