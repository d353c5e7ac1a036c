// What the drill's start-up loads besides its window, timed apart under POKORIN_STARTUP_BREAKDOWN=1: the
// font database, the window's Japanese font, the widget style and the picture set.
#include "app/picture_set.h"
#include "app/window_fonts.h"
#include "bench/startup_probe.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>

namespace {

const StartupWarmUp fontDatabase("font_database", [] { QFontDatabase::families(); });

// The font the window's controls ask for.
const StartupWarmUp font("window_font", [] {
    QFontMetrics(roleFont(FontRole::Default)).horizontalAdvance(QStringLiteral("たしざんれんしゅう"));
});

const StartupWarmUp style("style", [] { QPushButton(QStringLiteral("OK")).sizeHint(); });

// Every picture decoded up front; the window then finds them all decoded.
const StartupWarmUp pictures("pictures", [] {
    for (const PictureRow& row : pictureTable()) {
        embeddedPicture(row);
    }
});

} // namespace
