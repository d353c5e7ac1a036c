// Start-up: the application object, the main window centred on the screen, and the message loop. A window
// system that cannot be reached ends the program with one line on stderr saying which, and status 2. SIGTERM
// ends the message loop as closing the window does, with status 0.
#include "app/form1.h"
#include "app/startup/font_check.h"
#include "app/startup/font_configuration.h"
#include "app/startup/qt_translations.h"
#include "app/startup/window_system.h"
#include "app/window_fonts.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Qt 6.4 settles whether it reports to screen readers as the application object is made, and one that asks
// later is never heard: where the accessibility bus already runs (its address is given, or its launcher's
// socket lies in the runtime directory), the reports are on from the start. A value the user set is kept.
void reportToScreenReadersWhenTheirBusRuns() {
    bool busRuns = environmentValue("AT_SPI_BUS_ADDRESS") != nullptr;
    if (const char* runtime = environmentValue("XDG_RUNTIME_DIR"); runtime != nullptr && !busRuns) {
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(runtime) / "at-spi", error)) {
            busRuns = busRuns || entry.path().filename().string().starts_with("bus");
        }
    }
    if (busRuns) {
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
    }
}

// A session that ends, a service manager or a user's `kill` sends SIGTERM: the program then leaves as when
// its window is closed. The handler only writes a byte to a pipe that the message loop watches, and the loop
// quits.
int terminationPipe[2] = {-1, -1};

void quitOnTermination() {
    if (pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(terminationPipe[1], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "pokorin: %s\n", noDisplaySetProblem().c_str());
        return kNoWindowSystemStatus;
    }
    reportToScreenReadersWhenTheirBusRuns();
    startFontconfig();
    holdQtMessages(argc, argv);
    QApplication application(argc, argv);
    passOnHeldQtMessages();
    installQtTranslations(application);
    warnWhenJapaneseFontMissing();
    // The application's font is the window's: an edit box lays out its first, empty text in the
    // application's font before it takes its own, which would load the desktop's font for nothing, and the
    // menus Qt opens (an edit box's) read in the window's typeface.
    QApplication::setFont(roleFont(FontRole::Default));
    QApplication::setApplicationName(QStringLiteral("pokorin"));
    QApplication::setDesktopFileName(QStringLiteral("pokorin"));
    quitOnTermination();
    TForm1 form;
    form.showCentred();
    return QApplication::exec();
}
