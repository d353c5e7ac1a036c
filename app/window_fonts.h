// The window's fonts: the typeface it was laid out for, and each role's size, weight and colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include <span>

enum class FontRole {
    Default,       // the window's font: 12 px, white
    ProblemNumber, // 19 px, white
    Button,        // 12 px, bold, green
    RadioGroup,    // 16 px, white
    ResultCaption, // 21 px, white
    MissedSums,    // 24 px, yellow: read from a step back
};

struct FontStyle {
    int pixelHeight;
    bool bold;
    QColor color;
};
FontStyle fontStyle(FontRole role);
// The typefaces the window was laid out for, the most preferred first.
inline constexpr const char* kPreferredFamilies[] = {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic",
                                                     "Noto Sans CJK JP"};
// The families a font of the window asks for: the first of `preferred` that `installed` names (in any case),
// alone, or where none is, all of `preferred` in order.
QStringList windowFamilies(std::span<const char* const> preferred, const QStringList& installed);
// The window's typeface at a height in pixels: the first preferred family installed, alone. A request that
// names families that are not installed, or several, has Qt ask fontconfig for each one's fallbacks, a sort
// of all installed fonts each time; a glyph the family lacks still comes from fontconfig's fallbacks.
// Needs the application object.
QFont windowFont(int pixelHeight, bool bold = false);
// The font of a role, without its colour. Needs the application object.
QFont roleFont(FontRole role);
