// The window library's named colours.
#pragma once

#include <QColor>

inline const QColor clGreen{0, 128, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clBlack{0, 0, 0};
