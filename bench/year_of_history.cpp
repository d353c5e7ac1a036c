// A year of a child's drills on a real file.
#include "bench/year_of_history.h"

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

ScratchFile::ScratchFile() {
    std::string pattern = (fs::temp_directory_path() / "pokorin-history-bench-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, so the pattern has to be a writable
    // string.
    if (mkdtemp(pattern.data())) {
        folder_ = pattern;
    }
}

ScratchFile::~ScratchFile() {
    std::error_code error;
    // With an error_code a failed removal is not thrown out of the destructor.
    fs::remove_all(folder_, error);
}

DrillRecord hundredProblems(int64_t startedUtc, bool everySum) {
    DrillRecord drill{startedUtc, startedUtc + 600, 540, DrillKind::Deck, 100, 100, 0, 0, 15, {}};
    for (int k = 0; k < 100; ++k) {
        const int32_t a = k % 10 == 9 && !everySum ? 8 : k % 10;
        const int32_t wrong = k % 7 == 0 ? 1 : 0;
        // The tens of k pick the second operand, wrapped at 10 - a so that no sum passes 9: k = 37
        // gives 7 + 0, k = 17 gives 7 + 1. Every seventh k from 0 is a miss, 15 in the hundred.
        drill.answers.push_back({a, (k / 10) % (10 - a), wrong == 0, wrong, 2.5 + k % 5});
        drill.firstTry += wrong == 0 ? 1 : 0;
        drill.wrongAnswers += wrong;
    }
    return drill;
}

std::unique_ptr<HistoryStore> yearOfHistory(benchmark::State& state, const ScratchFile& scratch,
                                            bool everySum) {
    std::string problem;
    {
        auto store = HistoryStore::open(scratch.file(), problem);
        for (int day = 0; store && day < kDaysInAYear; ++day) {
            if (!store->save(hundredProblems(kFirstDay + day * 86'400, everySum), problem)) {
                // Dropping the store ends the loop and leads to the skip below, with the problem
                // save reported.
                store.reset();
            }
        }
        if (!store) {
            state.SkipWithError(problem.c_str());
            return nullptr;
        }
    }
    // Measured between the two opens, once the block above has closed the store.
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(scratch.file()));
    auto store = HistoryStore::open(scratch.file(), problem);
    if (!store) {
        state.SkipWithError(problem.c_str());
    }
    return store;
}
