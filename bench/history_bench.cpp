// The history of finished drills on a real file: saving the drill that just ended, and reading back a year of
// them as a parent's look at the history would.
#include "bench/year_of_history.h"
#include "history/history_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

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
    for (auto _ : state) {
        const Progress progress = store->progress(kLastDayOfTheYear, 540);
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
