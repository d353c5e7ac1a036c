// What the command line asks of the program besides its window: the help, the history written out as CSV, or
// no history kept. Qt's own options (-platform, -display…) are left to Qt.
#pragma once

#include <filesystem>
#include <optional>

struct CommandLine {
    bool help = false;
    bool exportHistory = false;
    bool noHistory = false;
};
CommandLine readCommandLine(int argc, char* argv[]);

// The text of --help.
const char* helpText();

// The file the history is kept in, from the environment; none where it is not to be kept: --no-history, or
// POKORIN_NO_HISTORY set to anything but empty or 0 (a kiosk's setting).
std::optional<std::filesystem::path> historyFileToKeep(const CommandLine& command);

// Writes the kept history as CSV to standard output; the program's status.
int exportHistory();
