// The window's font roles, and the request for its typeface.
#include "app/window_fonts.h"

#include "platform/colors.h"

#include <QFontDatabase>

// Turns a role into a pixel height, weight and colour, and builds the QFont from the first two
// alone, so whoever applies roleFont must take the colour from fontStyle.
FontStyle fontStyle(FontRole role) {
    switch (role) {
    case FontRole::ProblemNumber:
        return {19, false, clWhite};
    case FontRole::Button:
        return {12, true, clGreen};
    case FontRole::RadioGroup:
        return {16, false, clWhite};
    case FontRole::ResultCaption:
        return {21, false, clWhite};
    case FontRole::MissedSums:
        return {24, false, clYellow};
    case FontRole::Default:
        // Leaves the switch for the return below it, which also serves any value outside the
        // enumerators.
        break;
    }
    return {12, false, clWhite};
}

QStringList windowFamilies(std::span<const char* const> preferred, const QStringList& installed) {
    QStringList families;
    for (const char* family : preferred) {
        families.append(QString::fromUtf8(family));
        // Tests the name just appended, so a hit drops the misses before it: with only IPAPGothic
        // installed, the third pass returns that one name.
        if (installed.contains(families.last(), Qt::CaseInsensitive)) {
            return {families.last()};
        }
    }
    return families;
}

QFont windowFont(int pixelHeight, bool bold) {
    // The fonts installed are read once, as Qt reads them once.
    static const QStringList families = windowFamilies(kPreferredFamilies, QFontDatabase::families());
    QFont font;
    font.setFamilies(families);
    // Pixels, not points, keep text in step with a layout given in pixels, whatever the screen's
    // DPI; the height must be above 0.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont roleFont(FontRole role) {
    const FontStyle style = fontStyle(role);
    return windowFont(style.pixelHeight, style.bold);
}
