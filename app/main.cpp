// Start-up: the application object, the main window centred on the screen, and the message loop.
#include "app/font_check.h"
#include "app/form1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
// Without a display Qt aborts with a long message; say what is wrong in one line instead.
bool displayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fputs(
            "pokorin: no display to open the window on (DISPLAY is not set); on a machine without one, "
            "run it as: xvfb-run -s '-screen 0 1280x1024x24' pokorin\n",
            stderr);
        return 2;
    }
    QApplication application(argc, argv);
    warnWhenJapaneseFontMissing();
    QApplication::setApplicationName(QStringLiteral("pokorin"));
    QApplication::setDesktopFileName(QStringLiteral("pokorin"));
    TForm1 form;
    form.showCentred();
    return QApplication::exec();
}
