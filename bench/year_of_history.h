// A year of a child's drills on a real file, for the benchmarks of the history and of the record page.
#pragma once

#include "history/history_store.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

// A folder of its own under the temporary folder, gone at the end.
class ScratchFile {
  public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::filesystem::path file() const { return folder_ / "history.sqlite3"; }

  private:
    std::filesystem::path folder_;
};

// Every one of the 55 sums at least once, or (`everySum` false) all but 9 + 0, which is then never shown.
DrillRecord hundredProblems(int64_t startedUtc, bool everySum = true);

inline constexpr int64_t kFirstDay = 1'797'552'000; // 2026-12-18 00:00 UTC
inline constexpr int kDaysInAYear = 365;
// An hour into the last day of the year.
inline constexpr int64_t kLastDayOfTheYear = kFirstDay + (kDaysInAYear - 1) * int64_t{86'400} + 3600;

// A year of daily 100-problem drills, saved and closed (its log checkpointed into the file), then reopened;
// none, and the benchmark skipped with the problem, when the file cannot be written.
std::unique_ptr<HistoryStore> yearOfHistory(benchmark::State& state, const ScratchFile& scratch,
                                            bool everySum = true);
