// How well two colours read against each other: the contrast ratio of their relative luminances (WCAG).
#pragma once

#include <QColor>

// From 1 (the same luminance) to 21 (black against white).
double contrastRatio(QColor a, QColor b);
