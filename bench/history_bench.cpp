// The history of finished drills on a real file: saving the drill that just ended, and reading back a year of
// them as a parent's look at the history would.
#include "history/history_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A folder of its own under the temporary folder, gone at the end.
class ScratchFile {
  public:
    ScratchFile() {
        std::string pattern = (fs::temp_directory_path() / "pokorin-history-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder_ = pattern;
        }
    }
    ~ScratchFile() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    fs::path file() const { return folder_ / "history.sqlite3"; }

  private:
    fs::path folder_;
};

// Every one of the 55 sums at least once, or (`everySum` false) all but 9 + 0, which is then never shown.
DrillRecord hundredProblems(int64_t startedUtc, bool everySum = true) {
    DrillRecord drill{startedUtc, startedUtc + 600, 540, DrillKind::Deck, 100, 100, 0, 0, 15, {}};
    for (int k = 0; k < 100; ++k) {
        const int32_t a = k % 10 == 9 && !everySum ? 8 : k % 10;
        const int32_t wrong = k % 7 == 0 ? 1 : 0;
        drill.answers.push_back({a, (k / 10) % (10 - a), wrong == 0, wrong, 2.5 + k % 5});
        drill.firstTry += wrong == 0 ? 1 : 0;
        drill.wrongAnswers += wrong;
    }
    return drill;
}

constexpr int64_t kFirstDay = 1'797'552'000; // 2026-12-18 00:00 UTC
constexpr int kDaysInAYear = 365;

void BM_SaveHundredProblemDrill(benchmark::State& state) {
    ScratchFile scratch;
    std::string problem;
    auto store = HistoryStore::open(scratch.file(), problem);
    if (!store) {
        state.SkipWithError(problem.c_str());
        return;
    }
    int64_t started = kFirstDay;
    for (auto _ : state) {
        if (!store->save(hundredProblems(started += 86'400), problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
}
BENCHMARK(BM_SaveHundredProblemDrill)->Unit(benchmark::kMillisecond);

// A year of daily 100-problem drills, saved and closed (its log checkpointed into the file), then reopened.
std::unique_ptr<HistoryStore> yearOfHistory(benchmark::State& state, const ScratchFile& scratch,
                                            bool everySum = true) {
    std::string problem;
    {
        auto store = HistoryStore::open(scratch.file(), problem);
        for (int day = 0; store && day < kDaysInAYear; ++day) {
            if (!store->save(hundredProblems(kFirstDay + day * 86'400, everySum), problem)) {
                store.reset();
            }
        }
        if (!store) {
            state.SkipWithError(problem.c_str());
            return nullptr;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(scratch.file()));
    auto store = HistoryStore::open(scratch.file(), problem);
    if (!store) {
        state.SkipWithError(problem.c_str());
    }
    return store;
}

// Opening checks the whole file (PRAGMA quick_check) before it trusts it: the cost at start-up.
void BM_OpenYearOfHistory(benchmark::State& state) {
    ScratchFile scratch;
    if (!yearOfHistory(state, scratch)) {
        return;
    }
    std::string problem;
    for (auto _ : state) {
        if (!HistoryStore::open(scratch.file(), problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
}
BENCHMARK(BM_OpenYearOfHistory)->Unit(benchmark::kMillisecond);

void BM_ReadYearOfHistory(benchmark::State& state) {
    ScratchFile scratch;
    const auto store = yearOfHistory(state, scratch);
    if (!store) {
        return;
    }
    for (auto _ : state) {
        const auto drills = store->drills();
        if (drills.size() != kDaysInAYear || drills.back().answers.size() != 100) {
            state.SkipWithError("the year did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(drills.data());
    }
    state.counters["answers"] = kDaysInAYear * 100;
}
BENCHMARK(BM_ReadYearOfHistory)->Unit(benchmark::kMillisecond);

// What the record page shows of a year: each sum's latest showings, the last 30 days, the bests. With every
// sum shown lately it reads back only as far as their showings reach; with a sum never shown (argument 0) it
// reads every answer of the year, the slowest case.
void BM_YearProgress(benchmark::State& state) {
    ScratchFile scratch;
    const bool everySum = state.range(0) != 0;
    const auto store = yearOfHistory(state, scratch, everySum);
    if (!store) {
        return;
    }
    const int64_t now = kFirstDay + (kDaysInAYear - 1) * int64_t{86'400} + 3600;
    for (auto _ : state) {
        const Progress progress = store->progress(now, 540);
        if (progress.days.back().drills != 1 ||
            (masteryOf(progress.sums.back()) == Mastery::NeverShown) == everySum) {
            state.SkipWithError("the year's progress is not what was saved");
            return;
        }
        benchmark::DoNotOptimize(progress.sums.data());
    }
}
BENCHMARK(BM_YearProgress)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ExportYearAsCsv(benchmark::State& state) {
    ScratchFile scratch;
    const auto store = yearOfHistory(state, scratch);
    if (!store) {
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        store->exportCsv(out);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["csv_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportYearAsCsv)->Unit(benchmark::kMillisecond);

} // namespace
