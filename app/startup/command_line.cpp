// Reading the program's own options, and writing the history out for a spreadsheet.
#include "app/startup/command_line.h"

#include "app/startup/window_system.h"
#include "history/history_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// Turns the arguments into flags, decides from them and the environment whether and where a
// history is kept, and writes that history out as CSV. Keeping and exporting both take their path
// from usersHistoryFile(), so in one environment they mean the same file. Turning the history off
// does not stop an export.
std::filesystem::path usersHistoryFile() {
    return historyFile(environmentValue("XDG_DATA_HOME"), environmentValue("HOME"));
}

} // namespace

CommandLine readCommandLine(int argc, char* argv[]) {
    CommandLine command;
    // Starts at 1 to pass over the program's name. An argument that matches nothing is skipped
    // without an error, which lets Qt's options through.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            command.help = true;
        } else if (std::strcmp(argument, "--export-history") == 0) {
            command.exportHistory = true;
        } else if (std::strcmp(argument, "--no-history") == 0) {
            command.noHistory = true;
        }
    }
    return command;
}

const char* helpText() {
    return "Usage: pokorin [--no-history] [Qt options]\n"
           "       pokorin --export-history > history.csv\n"
           "An addition drill for young children: the 55 sums a + b <= 9.\n"
           "\n"
           "  --no-history      keep no record of the drills and open no file (also POKORIN_NO_HISTORY=1)\n"
           "  --export-history  write the drills kept so far to standard output as CSV, one row per\n"
           "                    problem, and exit\n"
           "  -h, --help        show this and exit\n"
           "\n"
           "The drills are kept in $XDG_DATA_HOME/pokorin/history.sqlite3 (~/.local/share/pokorin/ when\n"
           "XDG_DATA_HOME is not set); see the manual page, pokorin(1).\n";
}

std::optional<std::filesystem::path> historyFileToKeep(const CommandLine& command) {
    const char* kiosk = environmentValue("POKORIN_NO_HISTORY");
    // Unset, empty and "0" keep the history; "1" and even "00" turn it off. The null test comes
    // first because the others read through the pointer.
    if (command.noHistory || (kiosk != nullptr && *kiosk != '\0' && std::strcmp(kiosk, "0") != 0)) {
        return std::nullopt;
    }
    return usersHistoryFile();
}

int exportHistory() {
    const std::filesystem::path file = usersHistoryFile();
    std::string problem;
    const std::unique_ptr<HistoryStore> store = HistoryStore::open(file, problem);
    // Printed whether or not a store came back; only a missing store ends the export.
    if (!problem.empty()) {
        std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
    }
    if (!store) {
        return 1;
    }
    // Through a string and stdio: the standard streams of <iostream> would be set up at every start, for an
    // option a parent uses now and then.
    std::ostringstream csv;
    store->exportCsv(csv);
    const std::string text = csv.str();
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Buffered text may fail only at the flush, as on a full disk, so status 0 needs both to
    // succeed.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
