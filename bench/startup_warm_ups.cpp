// What the drill's start-up loads besides its window, timed apart under POKORIN_STARTUP_BREAKDOWN=1: the
// font database, the window's Japanese font, the widget style and the picture set.
#include "app/picture_set.h"
#include "bench/startup_probe.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>

namespace {

const StartupWarmUp fontDatabase("font_database", [] { QFontDatabase::families(); });

// The window's controls ask for these families, in this order.
const StartupWarmUp windowFont("window_font", [] {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(12);
    QFontMetrics(font).horizontalAdvance(QStringLiteral("たしざんれんしゅう"));
});

const StartupWarmUp style("style", [] { QPushButton(QStringLiteral("OK")).sizeHint(); });

// Every picture decoded up front; the window then finds them all decoded.
const StartupWarmUp pictures("pictures", [] {
    for (const PictureRow& row : pictureTable()) {
        embeddedPicture(row);
    }
});

} // namespace
