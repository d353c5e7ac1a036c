// Start-up harness of the baseline: an empty Qt window of the drill's size, timed to its first frame. With
// --text it holds one label in the drill's Japanese font, which shows what drawing any text costs.
#include "bench/startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    StartupProbe probe;
    QApplication application(argc, argv);
    probe.mark("application");
    QWidget window;
    window.resize(890, 696);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("たしざんれんしゅう"), &window);
        QFont font;
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        font.setPixelSize(12);
        label->setFont(font);
        label->move(10, 10);
    }
    probe.mark("form");
    probe.reportFirstFrame(&window);
    window.show();
    probe.mark("show");
    return QApplication::exec();
}
