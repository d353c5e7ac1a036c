// Start-up harness of the baseline: an empty Qt window of the drill's size, timed to its first frame.
#include "bench/startup_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    StartupProbe probe;
    QApplication application(argc, argv);
    probe.mark("application");
    QWidget window;
    window.resize(890, 696);
    probe.mark("form");
    probe.reportFirstFrame(&window);
    window.show();
    probe.mark("show");
    return QApplication::exec();
}
