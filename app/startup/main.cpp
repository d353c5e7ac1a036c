// Start-up: the application object, the main window centred on the screen, and the message loop. A window
// system that cannot be reached ends the program with one line on stderr saying which, and status 2. SIGTERM,
// SIGINT and SIGHUP end it as closing the window does, with status 0, or by their default action when it
// cannot close within two seconds.
#include "app/form1.h"
#include "app/history_keeper.h"
#include "app/startup/command_line.h"
#include "app/startup/font_check.h"
#include "app/startup/font_configuration.h"
#include "app/startup/process_state.h"
#include "app/startup/qt_translations.h"
#include "app/startup/termination.h"
#include "app/startup/window_system.h"
#include "app/window_fonts.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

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

// From the application object to the end of the message loop: the window and the application object are
// gone when it returns its status.
int run(int argc, char* argv[], const std::optional<std::filesystem::path>& historyFile) {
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
    // A termination signal during the start-up closes the program before it builds a window to close.
    if (terminationRequested()) {
        return 0;
    }
    // The keeper outlives the window, and writes what it was handed before the program ends.
    std::optional<HistoryKeeper> keeper;
    if (historyFile) {
        keeper.emplace(*historyFile);
    }
    DrillEngine engine(RewardCount);
    TForm1 form(engine, nullptr, keeper ? &*keeper : nullptr);
    form.showCentred();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    settleProcessState();
    const CommandLine command = readCommandLine(argc, argv);
    if (command.help) {
        std::fputs(helpText(), stdout);
        return 0;
    }
    if (command.exportHistory) {
        return exportHistory();
    }
    catchTerminationSignals();
    if (!displayAvailable(argc, argv)) {
        std::fprintf(stderr, "pokorin: %s\n", noDisplaySetProblem().c_str());
        return kNoWindowSystemStatus;
    }
    reportToScreenReadersWhenTheirBusRuns();
    startFontconfig();
    if (terminationRequested()) {
        return 0;
    }
    const int status = run(argc, argv, historyFileToKeep(command));
    terminationDone();
    return status;
}
