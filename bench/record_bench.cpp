// The record page opened over a year of history: what it shows read from the file, then the page made (at
// its first opening) or kept (at a later one), filled and painted.
#include "app/record_page.h"
#include "bench/year_of_history.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_OpenRecordPageOverAYear(benchmark::State& state) {
    ScratchFile scratch;
    const auto store = yearOfHistory(state, scratch);
    if (!store) {
        return;
    }
    const bool first = state.range(0) == 0;
    std::unique_ptr<RecordPage> kept;
    for (auto _ : state) {
        const Progress progress = store->progress(kLastDayOfTheYear, 540);
        if (first || !kept) {
            kept = std::make_unique<RecordPage>(nullptr);
        }
        kept->showProgress(progress);
        const QImage painted = kept->grab().toImage();
        if (painted.isNull() || progress.days.back().drills != 1) {
            state.SkipWithError("the page did not show the year");
            return;
        }
        benchmark::DoNotOptimize(painted.constBits());
    }
}
BENCHMARK(BM_OpenRecordPageOverAYear)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
