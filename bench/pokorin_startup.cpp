// Start-up harness of the drill: the real main window, started as app/main.cpp starts it and timed to its
// first frame. With --breakdown, the fonts, the style and the pictures are loaded first, each timed apart,
// so the window's own phase shows what is left.
#include "app/form1.h"
#include "bench/picture_set.h"
#include "bench/startup_probe.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>

#include <cstdio>

namespace {

// The window's controls ask for this font, which makes fontconfig load its whole database.
void resolveWindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(12);
    QFontMetrics(font).horizontalAdvance(QStringLiteral("たしざんれんしゅう"));
}

void loadWindowStyle() {
    QPushButton button(QStringLiteral("OK"));
    button.sizeHint();
}

} // namespace

int main(int argc, char* argv[]) {
    StartupProbe probe;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pokorin"));
    QApplication::setDesktopFileName(QStringLiteral("pokorin"));
    probe.mark("application");
    if (QApplication::arguments().contains(QStringLiteral("--breakdown"))) {
        QFontDatabase::families();
        probe.mark("font_database");
        resolveWindowFont();
        probe.mark("window_font");
        loadWindowStyle();
        probe.mark("style");
        const auto pictures = loadDistinctPictures();
        if (decodeAll(pictures) != static_cast<int>(pictures.size())) {
            std::fputs("pokorin_startup: a picture does not decode\n", stderr);
            return 1;
        }
        probe.mark("pictures");
    }
    TForm1 form;
    probe.mark("form");
    probe.reportFirstFrame(&form);
    form.showCentred();
    probe.mark("show");
    return QApplication::exec();
}
